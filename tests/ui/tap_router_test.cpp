/*
 * Drives a tap router with simulated touches and records what gets through to its screen.
 * ScreenWorld builds a scene whose buttons each lack or have one thing the router asks for, turns
 * a button's name into a screen position and plays a touch there over two frames. The router
 * passes the name of a hit button to touchEvents and a swipe to swiped, and the recording screen
 * writes both into lists that ScreenWorld owns. Once the screen has asked to leave, its
 * TouchBlocked flag holds back further presses until the next scene is loaded.
 */
#include "ui/tap_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

using testing::step;

// A screen of three buttons that writes down what reaches it; "Off" is a
// button its screen does not know.
class RecordingScreen : public TapRouter {
public:
    // Both lists belong to ScreenWorld and are used unchecked, so the scene builder sets them
    // before any touch is played.
    std::vector<std::string>* pressed = nullptr;
    std::vector<Gesture>* swipes = nullptr;

protected:
    // "Off" is refused before it is recorded, so it leaves no trace in the list. "Leave" is
    // recorded first and then starts the scene change.
    bool touchEvents(const std::string& tag) override {
        if (tag == "Off") return false;
        pressed->push_back(tag);
        if (tag == "Leave") leaveFor("Other");
        return true;
    }
    void swiped(Gesture g, Vec2) override { swipes->push_back(g); }
};

struct ScreenWorld {
    ScreenWorld() : world(nullptr, nullptr) {
        // Fixes the pixel size that tap() relies on when it converts a button's position to a
        // screen point.
        world.camera().setScreenSize(1280, 720);
        world.registerScene("Screen", [this](World& w) {
            // Tag and script are chosen separately, so "Untagged" lacks only the tag and
            // "NoScript" only the script. Buttons stand 3 apart with colliders 2 wide, which
            // leaves a gap of 1 and lets a tap hit one button at most.
            auto button = [&w](const std::string& name, float x, const char* tag, bool script) {
                ObjectHandle h = w.createObject(name);
                GameObject* o = w.get(h);
                o->tag = tag;
                o->setPosition({x, 0, 0});
                o->addComponent<BoxCollider>().size = {2, 2};
                if (script) o->addComponent<ButtonScript>().buttonTag = name;
            };
            button("Play", -6, "Button", true);
            button("Leave", -3, "Button", true);
            button("Off", 0, "Button", true);
            button("Untagged", 3, "Untagged", true);
            button("NoScript", 6, "Button", false);
            auto& screen = w.get(w.createObject("Screen"))->addComponent<RecordingScreen>();
            screen.pressed = &pressed;
            screen.swipes = &swipes;
        });
        world.registerScene("Other", [](World& w) { w.createObject("OtherScene"); });
        world.loadScene("Screen");
        // Two frames let the requested scene load and its objects start before the first touch.
        step(world);
        step(world);
    }
    void touch(TouchPhase phase, Vec2 at) {
        InputState input;
        input.touches.push_back({0, phase, at, {}, 0});
        step(world, 1.f / 60, input);
    }
    // Press and lift happen at the same point in two successive frames, so the touch has no travel
    // that could make it a swipe.
    void tap(const std::string& name) {
        const Vec2 at = world.camera().worldToScreen(world.get(world.find(name))->position());
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    RecordingScreen& screen() { return *world.component<RecordingScreen>(world.find("Screen")); }

    World world;
    std::vector<std::string> pressed;
    std::vector<Gesture> swipes;
};

TEST(TapRouterTest, HandsATappedButtonsNameToItsScreen) {
    ScreenWorld w;
    ASSERT_TRUE(w.world.alive(w.world.find(SwipeControllerName)));  // made for the screen
    // "Play" is tapped again at the end to show that the three taps without effect did not block
    // the router.
    for (const char* name : {"Play", "Off", "Untagged", "NoScript", "Play"}) w.tap(name);
    EXPECT_EQ(w.pressed, (std::vector<std::string>{"Play", "Play"}));
    EXPECT_FALSE(w.screen().TouchBlocked);
}

TEST(TapRouterTest, SwipesGoToTheScreenAndNotAsPresses) {
    ScreenWorld w;
    const Vec2 at = w.world.camera().worldToScreen(w.world.get(w.world.find("Play"))->position());
    w.touch(TouchPhase::Began, at);
    // The finger starts on "Play" but lifts 300 pixels lower, so the gesture wins over the press.
    w.touch(TouchPhase::Ended, at + Vec2{0, -300});
    EXPECT_TRUE(w.pressed.empty());
    EXPECT_EQ(w.swipes, std::vector<Gesture>{Gesture::Down});
}

TEST(TapRouterTest, NothingReachesTheScreenOnceItLeaves) {
    ScreenWorld w;
    w.tap("Leave");
    ASSERT_TRUE(w.screen().TouchBlocked);
    EXPECT_FALSE(w.screen().press("Play"));  // a second tap in the frame before the load
    EXPECT_EQ(w.pressed, std::vector<std::string>{"Leave"});
    step(w.world);
    step(w.world);
    EXPECT_EQ(w.world.sceneName(), "Other");
}

}  // namespace
}  // namespace shunter
