// A pointing hand that touches the dock under its fingertip where a player's
// finger should go: on the dock's last wagon, the one a tap takes or couples
// to, and on the dock's track where the dock is empty. The object stands at
// the resting fingertip (so whoever places it names the dock by a point on
// it); the drawing is the child `finger`, moved each frame along the dock so
// that its tip lands on that wagon. Set up by the play scene on the tutorial's
// hand; reads the docks' `dockarea` components and moves nothing else.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class WagonPointer : public Component {
public:
    // --- set in the scene ---
    std::vector<ObjectHandle> docks;  // the docks it may rest on (their colliders name them)
    ObjectHandle finger;              // the drawing, a child of this object
    Vec2 tip;                         // the fingertip relative to the drawing's position, world units

    // Where the fingertip is this frame (world units).
    Vec3 aim() const;

    void update() override;
    void afterCopy(const CopyMap& copy) override;

private:
    ObjectHandle dockUnderTip() const;
};

}  // namespace shunter
