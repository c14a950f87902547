// A sound on an object: one clip of the AudioOutput, played once or looped.
// With no audio output (or none that works) everything is a quiet no-op.
#pragma once

#include "platform/audio_output.h"
#include "platform/engine/component.h"

namespace shunter {

class AudioSource : public Component {
public:
    ClipId clip = 0;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    void play();     // from the start; a voice already playing is stopped first
    void stop();
    // Sets `loop` and applies it to the voice already sounding, which carries
    // on where it is (a sound started when its object was made may be asked
    // to loop only once its scene starts).
    void setLooping(bool looping);
    bool isPlaying() const;
    float clipLength() const;  // seconds, 0 without a clip

    void awake() override;
    void onDestroy() override;

private:
    VoiceId voice_ = 0;
};

}  // namespace shunter
