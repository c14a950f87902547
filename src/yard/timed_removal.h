// Removes its object after a while: the refusal signs use it to go away by
// themselves, since nothing else tracks their copies. The countdown runs on
// the frame time from the object's first frame; templates never count down.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class TimedRemoval : public Component {
public:
    float lifetime = 1.5f;  // seconds left

    void update() override;

private:
    bool removing_ = false;
};

}  // namespace shunter
