// The demo scene's two behaviours: DemoWagon rolls its wagon towards its slot
// on the siding (lifted when selected), and DemoYard turns taps into lifting,
// setting down and swapping wagons.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class DemoWagon : public Component {
public:
    int slot = 0;               // place on the siding, 0 at the left
    bool lifted = false;
    float restY = 0;            // centre height standing on the rails
    float slotPitch = 2;        // world units between slot centres
    float firstSlotX = -4;
    float liftHeight = 0.45f;
    float settleRate = 9;       // how fast it closes on its target, per second

    Vec2 target() const { return {firstSlotX + slot * slotPitch, restY + (lifted ? liftHeight : 0)}; }
    void update() override;
};

class DemoYard : public Component {
public:
    void awake() override;
    void update() override;
    void dumpState(nlohmann::json& dump) const override;

    // A tap at a world point, as the touch and the mouse both give it.
    void tapAt(Vec2 worldPoint);

private:
    std::vector<DemoWagon*> wagonsLeftToRight() const;
    DemoWagon* selectedWagon() const;

    ObjectHandle selected_;
    int taps_ = 0;
};

}  // namespace shunter
