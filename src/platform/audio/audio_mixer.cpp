/*
 * Converts clips to the mixer's rate, tracks the sounding voices and sums them into interleaved
 * blocks. Because addClip() does the conversion up front, mix() moves a voice on by exactly one
 * stored sample per frame. Voices refer to clips by id, and clips are only ever added, so a
 * voice's clip stays available as long as the mixer does.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace shunter {

namespace {
// More voices than the game ever starts at once (music and a few effects); a
// play beyond it steals nothing and simply stays silent.
constexpr std::size_t MaxVoices = 32;
}  // namespace

std::vector<float> resampleLinear(const std::vector<float>& samples, int fromRate, int toRate) {
    if (fromRate <= 0 || toRate <= 0 || fromRate == toRate || samples.empty()) return samples;
    // Input samples per output sample: going from 22050 to 44100 gives 0.5, so 4 samples become
    // ceil(4 / 0.5) = 8.
    const double step = double(fromRate) / double(toRate);
    const auto count = std::size_t(std::ceil(double(samples.size()) / step));
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const auto left = std::size_t(at);
        const float frac = float(at - double(left));
        // Both neighbours are held at the last sample. In the example above, i = 7 reads at 3.5,
        // and its right neighbour, 4, would lie past the end.
        const float a = samples[std::min(left, samples.size() - 1)];
        const float b = samples[std::min(left + 1, samples.size() - 1)];
        out[i] = a + (b - a) * frac;
    }
    return out;
}

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
    voices_.reserve(MaxVoices);
}

ClipId AudioMixer::addClip(const AudioClip& clip) {
    if (clip.sampleRate <= 0) return 0;
    Clip kept;
    // Measured on the original samples, since the resampler rounds its count up.
    kept.lengthSeconds = clip.lengthSeconds();
    kept.samples = resampleLinear(clip.samples, clip.sampleRate, sampleRate_);
    clips_.push_back(std::move(kept));
    return ClipId(clips_.size());
}

const AudioMixer::Clip* AudioMixer::findClip(ClipId clip) const {
    if (clip == 0 || clip > clips_.size()) return nullptr;
    return &clips_[clip - 1];
}

float AudioMixer::clipLength(ClipId clip) const {
    const Clip* c = findClip(clip);
    return c ? c->lengthSeconds : 0.f;
}

VoiceId AudioMixer::play(ClipId clip, bool loop, float volume) {
    const Clip* c = findClip(clip);
    // The voice limit also keeps push_back() within the reserved capacity.
    if (!c || c->samples.empty() || voices_.size() >= MaxVoices) return 0;
    Voice v;
    v.id = nextVoice_++;
    // 0 means "no voice", so the counter skips it when it wraps.
    if (nextVoice_ == 0) nextVoice_ = 1;
    v.clip = clip;
    v.loop = loop;
    // std::clamp would let a NaN through and spoil the whole mix.
    v.volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    voices_.push_back(v);
    return v.id;
}

void AudioMixer::stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::setLooping(VoiceId voice, bool loop) {
    for (Voice& v : voices_)
        if (v.id == voice) v.loop = loop;
}

void AudioMixer::mix(float* out, std::size_t frames, int channels) {
    if (channels <= 0) return;
    std::fill(out, out + frames * std::size_t(channels), 0.f);
    if (paused_) return;
    for (Voice& v : voices_) {
        const std::vector<float>& samples = clips_[v.clip - 1].samples;
        for (std::size_t f = 0; f < frames; ++f) {
            // Tested before reading, so a looping voice that ended exactly with the last block
            // rewinds here. play() refuses empty clips, so position 0 is always readable.
            if (v.position >= samples.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            const float s = samples[v.position++] * v.volume;
            for (int ch = 0; ch < channels; ++ch) out[f * std::size_t(channels) + std::size_t(ch)] += s;
        }
    }
    std::erase_if(voices_, [this](const Voice& v) { return !v.loop && v.position >= clips_[v.clip - 1].samples.size(); });
    // Several loud voices at once must not wrap around: a soft knee above 0.8
    // keeps the sum inside the device's range without a hard click.
    for (std::size_t i = 0; i < frames * std::size_t(channels); ++i) {
        const float s = out[i];
        const float a = std::fabs(s);
        if (a > 0.8f) {
            const float over = a - 0.8f;
            // The fraction stays between 0 and 1, so the result never exceeds 1: a sum of 1.0
            // gives 0.8 + 0.2 * 0.5 = 0.9.
            const float limited = 0.8f + 0.2f * (over / (over + 0.2f));
            out[i] = std::copysign(limited, s);
        }
    }
}

}  // namespace shunter
