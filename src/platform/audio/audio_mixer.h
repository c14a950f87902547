// The voices of the sound card, mixed into blocks of samples. The SDL output
// keeps one of these and calls mix() from its device callback under the device
// lock; everything else is called from the main thread under the same lock. The
// mixer itself knows nothing of devices, so it is tested on its own.
#pragma once

#include "platform/audio_output.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace shunter {

class AudioMixer {
public:
    // Clips are resampled to this rate when they are added.
    explicit AudioMixer(int sampleRate);

    int sampleRate() const { return sampleRate_; }

    ClipId addClip(const AudioClip& clip);
    // Seconds of the clip as it was given; 0 for an unknown clip.
    float clipLength(ClipId clip) const;

    // 0 for an unknown or empty clip.
    VoiceId play(ClipId clip, bool loop, float volume);
    void stop(VoiceId voice);
    // A voice that is not looped ends by itself after its last sample.
    bool isPlaying(VoiceId voice) const;
    // Turns looping on or off for a voice that is sounding; it carries on from
    // where it is.
    void setLooping(VoiceId voice, bool loop);

    // While paused every voice holds its place and mix() gives silence.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Fills `frames` frames of `channels` interleaved samples (the same signal
    // on every channel), overwriting what was there. Never allocates, so it is
    // safe on the device's thread.
    void mix(float* out, std::size_t frames, int channels);

private:
    struct Clip {
        float lengthSeconds = 0;
        std::vector<float> samples;
    };
    struct Voice {
        VoiceId id = 0;
        ClipId clip = 0;
        std::size_t position = 0;
        bool loop = false;
        float volume = 1;
    };

    const Clip* findClip(ClipId clip) const;

    int sampleRate_;
    bool paused_ = false;
    std::vector<Clip> clips_;          // ClipId n lives at n - 1
    std::vector<Voice> voices_;        // capacity reserved so mix() never grows it
    VoiceId nextVoice_ = 1;
};

// Linear resampling of mono samples from one rate to another.
std::vector<float> resampleLinear(const std::vector<float>& samples, int fromRate, int toRate);

}  // namespace shunter
