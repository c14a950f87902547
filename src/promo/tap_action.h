// `TapAction`: the click action of a button that stands on its own rather
// than among a screen's named buttons (the promotion banner's advert button,
// which any screen may carry). A tap is a touch, or a mouse press, that goes
// down on the object's box collider and comes up on it again; each tap calls
// `action` once. The collider must be the frontmost one at both points, so
// whatever is drawn over the button and can be hit takes the tap instead.
// Main thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class TapAction : public Component {
public:
    std::function<void()> action;

    void update() override;
    void onDisable() override;

private:
    bool hits(Vec2 screen) const;

    std::vector<int> fingersDown_;  // touches that went down on the button
    bool mouseDown_ = false;
};

}  // namespace shunter
