/*
 * Renders notes, noise bursts and drum hits by summing them into a Track's buffer, where they may
 * overlap. A tone reads its Wavetable with a 32-bit phase while its Envelope scales the result;
 * noise and thumps go through add, which deals with looping and the buffer's ends. Sums can pass
 * -1..1, so normalise belongs after the last sound is added. fadeEnds comes after that, because
 * taking the mean away would shift ends already faded to zero.
 */
#include "audio/synth.h"

#include <algorithm>
#include <cmath>

namespace shunter::synth {

namespace {
constexpr double TwoPi = 6.283185307179586;
}

double midiToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

Wavetable::Wavetable(std::initializer_list<float> harmonics) : cycle_(std::size_t(1) << SizeBits, 0.f) {
    float peak = 0.f;
    for (std::size_t i = 0; i < cycle_.size(); ++i) {
        const double x = TwoPi * double(i) / double(cycle_.size());
        double v = 0;
        int n = 1;
        for (float a : harmonics) v += double(a) * std::sin(x * n++);
        cycle_[i] = float(v);
        peak = std::max(peak, std::fabs(cycle_[i]));
    }
    // A table with no harmonics, or only zero ones, stays silent instead of being divided by zero.
    if (peak > 0)
        for (float& s : cycle_) s /= peak;
}

// The top 12 bits pick the entry and the low 20 bits blend it with the next: 0x80080000 lies
// halfway between entries 2048 and 2049. The mask joins entry 4095 back to entry 0.
float Wavetable::atTurn(uint32_t turn) const {
    constexpr int FracBits = 32 - SizeBits;
    const uint32_t i = turn >> FracBits;
    const float frac = float(turn & ((1u << FracBits) - 1)) * (1.f / float(1u << FracBits));
    const float a = cycle_[i];
    const float b = cycle_[(i + 1) & ((1u << SizeBits) - 1)];
    return a + (b - a) * frac;
}

// A zero state would stay zero for ever, which is why the constructor replaces a zero seed.
float Noise::next() {
    // xorshift32: tiny, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(double(state_) / 2147483647.5 - 1.0);
}

float Envelope::level(float t, float held) const {
    auto holding = [this](float at) {
        if (at < attack) return attack > 0 ? at / attack : 1.f;
        const float since = at - attack;
        return sustain + (1.f - sustain) * (decay > 0 ? std::exp(-since / decay) : 0.f);
    };
    if (t < 0) return 0.f;
    if (t < held) return holding(t);
    if (release <= 0 || t >= held + release) return 0.f;
    // A squared fade: soft at its end, with no corner where it reaches silence.
    const float left = 1.f - (t - held) / release;
    // The release starts from the level reached at `held`, even in mid-attack. With attack 0.1 and
    // held 0.05 that is 0.5, and halfway through the release it is 0.5 * 0.25 = 0.125.
    return holding(held) * left * left;
}

void Track::add(int64_t i, float v) {
    const auto n = int64_t(samples_.size());
    if (n == 0) return;
    if (loop_) {
        i %= n;
        // The remainder keeps the sign in C++: -1 on a loop of 100 samples stays -1 and becomes 99
        // here.
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    samples_[std::size_t(i)] += v;
}

void Track::addTone(double startSeconds, const Tone& tone) {
    if (!tone.table || samples_.empty()) return;
    const auto n = int64_t(samples_.size());
    const auto first = int64_t(std::llround(startSeconds * sampleRate_));
    const auto count = int64_t(double(tone.envelope.length(tone.held)) * sampleRate_);
    const double dt = 1.0 / sampleRate_;
    // The envelope, glide and vibrato change slowly: they are worked out once a
    // block and the level is drawn straight between blocks.
    constexpr int64_t Block = 32;
    auto frequencyAt = [&tone](float t) {
        double hz = tone.hz;
        if (tone.glideTime > 0 && t < tone.glideTime) {
            const float g = t / tone.glideTime;
            // Eases out: halfway through the glide, three quarters of the way is done, so a start
            // at 0.96 has reached 0.99.
            hz *= double(tone.glideFrom + (1.f - tone.glideFrom) * (1.f - (1.f - g) * (1.f - g)));
        }
        if (tone.vibratoDepth > 0 && t > tone.vibratoDelay) {
            const float fadeIn = std::min(1.f, (t - tone.vibratoDelay) / 0.3f);
            hz *= 1.0 + double(tone.vibratoDepth * fadeIn) * std::sin(TwoPi * tone.vibratoHz * t);
        }
        return hz;
    };
    int64_t at = first;
    if (loop_) {
        at %= n;
        if (at < 0) at += n;
    }
    uint32_t phase = 0;  // a full turn is 2^32
    // Carried from block to block, so each ramp begins where the last one ended and no step is
    // heard.
    float levelNow = tone.envelope.level(0.f, tone.held) * tone.gain;
    for (int64_t blockStart = 0; blockStart < count; blockStart += Block) {
        const int64_t blockEnd = std::min(count, blockStart + Block);
        const float tEnd = float(double(blockEnd) * dt);
        const float levelEnd = tone.envelope.level(tEnd, tone.held) * tone.gain;
        // The share of a turn per sample, scaled to 2^32: 441 Hz at 44100 gives 0.01 turn, or
        // 42949673.
        const auto step = uint32_t(std::llround(frequencyAt(float(double(blockStart) * dt)) * dt * 4294967296.0));
        const float levelStep = (levelEnd - levelNow) / float(blockEnd - blockStart);
        float level = levelNow;
        for (int64_t k = blockStart; k < blockEnd; ++k) {
            // Outside a one-shot buffer nothing is written, yet phase and level still advance, so
            // a tone that starts before the buffer enters it at the right point.
            if (at >= 0 && at < n) samples_[std::size_t(at)] += tone.table->atTurn(phase) * level;
            ++at;
            if (loop_ && at == n) at = 0;
            level += levelStep;
            phase += step;  // wraps round by itself
        }
        levelNow = levelEnd;
    }
}

void Track::addNoiseBurst(double startSeconds, float seconds, float decay, float gain, float cutoffHz, bool highPass,
                          Noise& noise) {
    const auto first = int64_t(std::llround(startSeconds * sampleRate_));
    const auto count = int64_t(double(seconds) * sampleRate_);
    const float alpha = cutoffHz > 0 ? float(1.0 - std::exp(-TwoPi * cutoffHz / sampleRate_)) : 1.f;
    float low = 0;
    for (int64_t k = 0; k < count; ++k) {
        const float t = float(k) / float(sampleRate_);
        // Draws from the caller's generator, so bursts sharing one differ, and changing their
        // order changes the samples.
        const float raw = noise.next();
        low += alpha * (raw - low);
        const float shaped = highPass ? raw - low : low;
        // A 1 ms rise keeps the burst from clicking.
        const float env = std::min(1.f, t / 0.001f) * std::exp(-t / decay) * (1.f - float(k) / float(count));
        add(first + k, shaped * env * gain);
    }
}

void Track::addThump(double startSeconds, float fromHz, float toHz, float seconds, float gain) {
    const auto first = int64_t(std::llround(startSeconds * sampleRate_));
    const auto count = int64_t(double(seconds) * sampleRate_);
    double phase = 0;
    for (int64_t k = 0; k < count; ++k) {
        const float t = float(k) / float(sampleRate_);
        const float sweep = std::exp(-t / 0.03f);
        const double hz = toHz + (fromHz - toHz) * sweep;
        const float env = std::min(1.f, t / 0.002f) * std::exp(-t / (seconds * 0.3f)) * (1.f - float(k) / float(count));
        add(first + k, float(std::sin(TwoPi * phase)) * env * gain);
        // Summing the phase step by step keeps the sine unbroken while its pitch falls.
        phase += hz / sampleRate_;
    }
}

void Track::normalise(float peak) {
    if (samples_.empty()) return;
    double sum = 0;
    for (float s : samples_) sum += s;
    // The mean goes first because it alters the peak: 0.5, 0.1, 0 become 0.3, -0.1, -0.2, and a
    // peak of 0.6 then doubles them.
    const auto mean = float(sum / double(samples_.size()));
    float largest = 0;
    for (float& s : samples_) {
        s -= mean;
        largest = std::max(largest, std::fabs(s));
    }
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& s : samples_) s *= scale;
}

void Track::fadeEnds(float seconds) {
    // At most half the buffer, so the two fades never overlap on a short clip.
    const auto n = std::min(samples_.size() / 2, std::size_t(double(seconds) * sampleRate_));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

}  // namespace shunter::synth
