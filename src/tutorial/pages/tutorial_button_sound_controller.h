// `TutorialButtonSoundController`: a sound of the rule pages that needs more
// than a button's click. With `keepAlive` its object's sound starts as soon as
// the object is made and the object outlives the scene change, so the sound
// plays to its end on the next screen. A sound without it starts once, after
// `soundDelayer` seconds of the scene. Plays the object's AudioSource; main
// thread only.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class TutorialButtonSoundController : public Component {
public:
    bool keepAlive = false;
    float soundDelayer = 2;  // seconds before the sound starts

    void awake() override;
    void update() override;

    bool fired() const { return fired_; }
    bool begun() const { return AudioBegin; }

private:
    bool AudioBegin = false;
    bool fired_ = false;
};

}  // namespace shunter
