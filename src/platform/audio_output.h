// The sound card as the game sees it: clips of samples go in, voices come out.
// The desktop backend plays through SDL's audio device (or stays silent when
// there is none, as on build machines); the headless backend records what was
// started so that tests can check it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shunter {

// Mono 32-bit float samples, -1..1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float lengthSeconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
};

using ClipId = uint32_t;   // 0 is "no clip"
using VoiceId = uint32_t;  // 0 is "no voice"

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Keeps a copy of the clip; 0 when it cannot be kept.
    virtual ClipId addClip(const AudioClip& clip) = 0;
    virtual float clipLength(ClipId clip) const = 0;

    // Starts the clip from its beginning; 0 when nothing can play (no device is
    // not an error: the game carries on silently).
    virtual VoiceId play(ClipId clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Switches looping on or off for a voice that is already playing (a sound
    // started when its object was made loops only once its scene starts).
    // It carries on from where it is; an unknown or finished voice is ignored.
    virtual void setLooping(VoiceId voice, bool loop) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;

    // Holds and releases every voice at once (the pause of the whole game).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool paused() const = 0;
};

}  // namespace shunter
