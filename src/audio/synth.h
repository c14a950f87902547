// The small synthesiser the game's sounds are made with: wavetable voices with
// envelopes, vibrato and pitch glides, and seeded noise, all written into a
// buffer of mono float samples. Pure and deterministic: the same calls give the
// same samples on every run. A buffer can be rendered as a loop, in which case
// whatever sounds past its end comes round again at its start, so the loop has
// no seam.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace shunter::synth {

// Equal temperament, A4 (69) = 440 Hz.
double midiToHz(double midiNote);

// One cycle of a tone made of harmonics 1, 2, 3, ... with the given
// amplitudes, normalised to a peak of 1.
class Wavetable {
public:
    static constexpr int SizeBits = 12;
    explicit Wavetable(std::initializer_list<float> harmonics);
    // The tone at a point of its cycle, where 2^32 is one whole turn.
    float atTurn(uint32_t turn) const;

private:
    std::vector<float> cycle_;
};

// White noise in -1..1 from a small local generator.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next();

private:
    uint32_t state_;
};

// Attack to full level, decay towards the sustain level, held while the note
// is held, then a release to silence. Times in seconds.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.2f;    // time constant of the fall towards sustain
    float sustain = 1.f;   // 0..1
    float release = 0.1f;
    // Level at `t` seconds after the start of a note held for `held` seconds.
    float level(float t, float held) const;
    float length(float held) const { return held + release; }
};

struct Tone {
    const Wavetable* table = nullptr;
    double hz = 440;
    float held = 0.5f;           // seconds the note is held before its release
    Envelope envelope;
    float gain = 1.f;
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f;    // fraction of the frequency
    float vibratoDelay = 0.f;    // seconds before the vibrato fades in
    float glideFrom = 1.f;       // the note starts at hz·glideFrom ...
    float glideTime = 0.f;       // ... and reaches hz after this many seconds
};

// A buffer at a sample rate, played once or as a loop.
class Track {
public:
    Track(int sampleRate, std::size_t length, bool loop)
        : sampleRate_(sampleRate), loop_(loop), samples_(length, 0.f) {}

    int sampleRate() const { return sampleRate_; }
    std::size_t size() const { return samples_.size(); }
    std::vector<float>& samples() { return samples_; }

    // Adds v at sample index i: wrapped round on a loop, dropped beyond the
    // ends otherwise.
    void add(int64_t i, float v);
    void addTone(double startSeconds, const Tone& tone);
    // A noise burst through a one-pole low-pass (cutoff in Hz, 0 for none)
    // and, when highPass is set, with that low-pass taken away instead.
    void addNoiseBurst(double startSeconds, float seconds, float decay, float gain, float cutoffHz, bool highPass,
                       Noise& noise);
    // A soft drum: a sine whose pitch falls from `fromHz` to `toHz`.
    void addThump(double startSeconds, float fromHz, float toHz, float seconds, float gain);

    // Takes the mean away and scales so the largest sample is `peak`.
    void normalise(float peak);
    // Fades the first and last `seconds` in and out (for clips that are not loops).
    void fadeEnds(float seconds);

private:
    int sampleRate_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace shunter::synth
