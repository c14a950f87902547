// `ObjectLifeTime`: destroys its object once `lifeTime` seconds of frames have
// passed (the first frame on which the remaining time falls below 0). Used for
// short-lived effects. Main thread only.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class ObjectLifeTime : public Component {
public:
    float lifeTime = 1;  // seconds

    void update() override;
};

}  // namespace shunter
