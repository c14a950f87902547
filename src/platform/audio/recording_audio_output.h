// The headless backend's sound: nothing is heard, everything is written down.
// Tests and the runner read the log of what was started, stopped, paused and
// resumed. Voices run on the virtual clock: advance() moves every voice on by
// the frame's duration, so a clip that is not looped ends after its length
// (and not while output is paused). Main thread only.
#pragma once

#include "platform/audio_output.h"

#include <string>
#include <vector>

namespace shunter {

class RecordingAudioOutput : public AudioOutput {
public:
    enum class EventKind { Play, Stop, PauseAll, ResumeAll };

    struct Event {
        EventKind kind = EventKind::Play;
        std::string clipName;  // Play and Stop: the name of the voice's clip
        VoiceId voice = 0;     // Play and Stop
        bool loop = false;     // Play
        float volume = 1;      // Play
    };

    ClipId addClip(const AudioClip& clip) override;
    float clipLength(ClipId clip) const override;
    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void pauseAll() override;
    void resumeAll() override;
    bool paused() const override { return paused_; }

    // A sound started once can be set to loop later without starting again.
    void setLooping(VoiceId voice, bool loop) override;

    // Moves the virtual clock on; negative or non-finite durations count as 0.
    void advance(float seconds);

    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // How many voices are sounding now.
    int playingCount() const { return int(voices_.size()); }
    // Whether a sounding voice loops now (set when it started or later);
    // false for a voice that has ended.
    bool isLooping(VoiceId voice) const;
    // The names of the clips that have been started, in order.
    std::vector<std::string> playedClipNames() const;
    const AudioClip* clip(ClipId clip) const;

private:
    struct Voice {
        VoiceId id = 0;
        ClipId clip = 0;
        bool loop = false;
        float elapsed = 0;
    };

    std::vector<AudioClip> clips_;  // ClipId n lives at n - 1
    std::vector<Voice> voices_;
    std::vector<Event> events_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace shunter
