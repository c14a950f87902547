// How a menu-like screen turns a tap into a button press. A button is an
// object tagged "Button" with a box collider and a `ButtonScript` naming it;
// the screen's controller derives from `TapRouter` and acts on the names in
// touchEvents(). The router registers with the swipe detector of the scene's
// "SwipeController" object (made when the scene has none), casts a ray at
// each tap and hands the hit button's `buttonTag` on; swipes go to swiped().
// While `TouchBlocked` is set (a controller sets it, through leaveFor(),
// before it leaves its scene) nothing is handed on; every press its screen
// handles plays the click, and the tapped button gives a short pulse.
//
// The play scene does not use it: its touch table dispatches on the objects'
// own tags (play/game_play_touch.cpp).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/swipe_detector.h"
#include "platform/math_types.h"

namespace shunter {

inline constexpr std::string_view ButtonObjectTag = "Button";

// Names the button it sits on for the screen's controller.
class ButtonScript : public Component {
public:
    std::string buttonTag;
};

class TapRouter : public Component {
public:
    TapRouter() = default;
    TapRouter(const TapRouter& other) : Component(other), TouchBlocked(other.TouchBlocked) {}

    bool TouchBlocked = false;

    // A derived controller that overrides these calls them too.
    void onEnable() override;
    void onDisable() override;

    // The press of the named button: nothing while touches are blocked, else
    // the screen's touchEvents, and the click when that handled it.
    bool press(const std::string& buttonTag);
    // The button under a screen point (pixels), nullptr when the frontmost
    // object there is not one.
    const ButtonScript* buttonAt(Vec2 screen) const;

protected:
    // The screen's handler: true when the tag meant something to it.
    virtual bool touchEvents(const std::string& buttonTag) = 0;
    virtual void swiped(Gesture gesture, Vec2 screen) { (void)gesture, (void)screen; }
    // Blocks touches and loads the scene.
    void leaveFor(const std::string& scene);

private:
    void gesture(Gesture g, Vec2 screen);

    ObjectHandle detector_;
    int listener_ = 0;
};

// Whether an object is a button whose `buttonTag` is that name: what the
// runner's taps look for beside object names and tags.
bool answersToButtonTag(const GameObject& object, std::string_view buttonTag);

// The click every handled button plays; it outlives the scene it was made
// in, as the player often leaves the scene with that very tap.
void playClickSound(World& world);
// The warning a refused button (a locked level) plays instead.
void playWarningSound(World& world);

}  // namespace shunter
