// `soundCore`: sits next to the AudioSource of a sound template. A copy with
// keepAlive starts its sound as soon as it is made and survives scene loads,
// so the music started by the first screen plays on and a click that leads to
// another screen is heard to its end. When its scene starts, a looping sound
// keeps looping; any other removes its object after the clip's length (at
// once when there is no clip or no audio output). Main thread only.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class soundCore : public Component {
public:
    bool keepAlive = false;
    bool loop = false;

    void awake() override;
    void start() override;

    // The sound has been started by this component.
    bool audioBegun() const { return AudioBegin; }

private:
    bool AudioBegin = false;
};

}  // namespace shunter
