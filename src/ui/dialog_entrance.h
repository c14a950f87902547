// How a dialog of the play scene comes on screen: its veil catches taps from
// the first frame, while the panel and everything on it wait `delay` seconds
// inactive (so a won level's locomotives can be watched first; its buttons
// cannot be pressed before they are seen) and then grow from `startScale` to
// their own size on an overshooting curve; a dialog that waits for something
// on screen (a won level's trains leaving) is held, and shows once released
// and its delay has run. Sits on the root of a dialog
// template; every child but the veil ("SkipTouchZone") is the content. The
// dialog counts as open from the moment it is made. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class DialogEntrance : public Component {
public:
    float delay = 0;            // seconds before the content shows
    float duration = 0.22f;     // seconds of its growth
    float startScale = 0.82f;   // the content's size when it first shows, times its own

    void awake() override;
    void update() override;

    // The content stands at its own size and place.
    bool settled() const { return settled_; }
    // Keeps the content hidden until release(), however long the delay has run.
    void hold();
    void release() { held_ = false; }
    bool held() const { return held_; }
    // The content is on screen, so its buttons answer taps (it may still be growing).
    bool contentShown() const { return shown_; }

private:
    void adoptNewChildren();
    void apply(float scale);
    void showContent(bool shown);
    bool hidden() const { return held_ || elapsed_ < delay; }
    struct Part {
        ObjectHandle object;
        Vec3 position, scale;
    };
    std::vector<Part> content_;
    ObjectHandle veil_;
    float elapsed_ = 0;
    bool settled_ = false;
    bool held_ = false;
    bool shown_ = true;  // the content is active
};

}  // namespace shunter
