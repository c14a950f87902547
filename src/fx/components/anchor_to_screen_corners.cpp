/*
 * Pins an object to an edge or corner of the camera's visible area. place() records in placedFor_
 * the view it used and update() compares the current one with it, so the object moves only when
 * the view's centre or size differs. Between such changes other code may move the object without
 * its being pulled back.
 */
#include "fx/components/anchor_to_screen_corners.h"

#include "platform/engine/world.h"

namespace shunter {

void AnchorToScreenCorners::start() { place(); }

void AnchorToScreenCorners::update() {
    const Bounds view = world().camera().visibleArea();
    if (view.centre.x != placedFor_.centre.x || view.centre.y != placedFor_.centre.y ||
        view.size.x != placedFor_.size.x || view.size.y != placedFor_.size.y)
        place();
}

void AnchorToScreenCorners::place() {
    // The picture's corners; on the menus' cameras, centred on the origin,
    // these are (+-X, +-Y) for the top-right corner (X, Y).
    const Bounds view = world().camera().visibleArea();
    // Recorded before the None check, so that an object without an anchor does not call place()
    // again on every frame.
    placedFor_ = view;
    if (Ancor == myEnum::None) return;
    const float left = view.min().x, right = view.max().x, bottom = view.min().y, top = view.max().y;
    Vec3 p = object().position();
    switch (Ancor) {
        case myEnum::TopLeft: p.x = left; p.y = top; break;
        case myEnum::TopCenter: p.y = top; break;
        case myEnum::TopRight: p.x = right; p.y = top; break;
        case myEnum::CenterLeft: p.x = left; break;
        case myEnum::CenterRight: p.x = right; break;
        case myEnum::BottomLeft: p.x = left; p.y = bottom; break;
        case myEnum::BottomCenter: p.y = bottom; break;
        case myEnum::BottomRight: p.x = right; p.y = bottom; break;
        case myEnum::None: break;
    }
    object().setPosition(p);
}

}  // namespace shunter
