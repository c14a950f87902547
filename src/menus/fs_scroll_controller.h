// `FSScrollController`: scrolls its object (the holder of a level grid or of
// the career map) up and down with the finger, the mouse held down, or the
// wheel, with a coast after a flick and clamps at both ends (ScrollMotion).
// The first touch counts wherever it is on the screen; without a touch the
// mouse stands in for the finger. The owner of the holder sets contentHeight
// (or contentOverflowY) before the first frame and reads scrollVelocity.
// Runs every frame; main thread only.
#pragma once

#include "menus/scroll_motion.h"
#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class FSScrollController : public Component, public ScrollMotion {
public:
    Vec3 scrollPosition;  // the object's position at the last frame

    void update() override;

    void dumpState(nlohmann::json& dump) const override;

private:
    ScrollPointer pointer();

    bool mouseWasHeld_ = false;
    Vec2 lastMouse_;
    double lastMouseTime_ = 0;
};

}  // namespace shunter
