// The column of rule pages: page moves and their limits, swipes made during
// a move, the demonstrations paused while it moves, the sound controller, and
// leaving by "Back" or the Back key.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levels/settings_keys.h"
#include "support/component_world.h"
#include "tutorial/pages/tutor_step_managers.h"
#include "tutorial/pages/tutorial_button_sound_controller.h"
#include "tutorial/pages/tutorial_swipe_manager.h"

namespace shunter {
namespace {

using testing::ComponentWorld;
using testing::FrameTime;

// The controller with the default page step (8) and speed (1), its column
// at `startY`, and one demonstration of the second kind on the first page.
struct Pages {
    ComponentWorld t;
    // The world owns both components, so these pointers are borrowed and serve only while the
    // scene that made them is loaded. The column is kept as a handle instead and looked up again
    // on each call of y().
    TutorialSwipeManager* pages = nullptr;
    TutorStep2Manager* demo = nullptr;
    ObjectHandle column;

    explicit Pages(float startY = 0.5f) {
        for (const char* scene : {"GamePlay", "MainMenu"}) t.world.registerScene(scene, [](World&) {});
        t.load("InfoHelp", [&](World& w) {
            column = w.createObject("TutorialPlaceHolder");
            w.get(column)->setPosition({0, startY, 0});
            ObjectHandle step = w.createObject("Step1", column);
            demo = &w.get(step)->addComponent<TutorStep2Manager>();
            demo->GlobalDelay = -1;
            pages = &w.get(w.createObject("InfoHelp"))->addComponent<TutorialSwipeManager>();
            pages->TutorialPlaceHolder = column;
            pages->Step[0] = step;
        });
    }
    float y() const { return t.world.get(column)->position().y; }
    void swipe(Gesture g) { pages->SwipeCallbackMethod(g, {640, 360}); }
    void frame() { t.frames(1); }
};

// With a step of 8 and a speed of 1 the column travels 8 units a second, so its first frame covers
// 8 * FrameTime. Starting at 8.5 leaves a whole page free both ways: up ends at 16.5 and down at
// 0.5.
TEST(TutorialSwipeManager, AMoveCoversOnePageInOneSecondAndStopsExactlyThere) {
    for (const Gesture g : {Gesture::Up, Gesture::Down}) {
        Pages p(8.5f);
        p.swipe(g);
        p.frame();
        EXPECT_TRUE(p.pages->moving());
        EXPECT_NEAR(p.y(), 8.5f + (g == Gesture::Up ? 8 : -8) * FrameTime, 1e-4);
        p.t.seconds(1.1f);
        EXPECT_FALSE(p.pages->moving());
        EXPECT_FLOAT_EQ(p.y(), g == Gesture::Up ? 16.5f : 0.5f);
    }
}

// A swipe whose full page would cross a limit is still accepted, and the limit cuts the move
// short: from 24 the column passes 25 after an eighth of a second and stops there instead of going
// on to 32. A column already beyond the limit in the swipe's direction, such as 25.5 going up,
// stays put.
TEST(TutorialSwipeManager, AMovePastALimitStopsOnItsFirstFrameBeyondIt) {
    struct Case {
        const char* name;
        float startY;
        Gesture gesture;
        float low, high;  // where the column ends
    };
    // The gap between low and high is the overshoot allowed: at most one frame's travel, 8 *
    // FrameTime, plus a little for rounding. Sideways and diagonal swipes move nothing, so there
    // low and high coincide.
    const Case cases[] = {
        {"up from 24", 24, Gesture::Up, 25, 25 + 8 * FrameTime + 1e-4f},
        {"up from 25.5", 25.5f, Gesture::Up, 25.5f, 25.5f},
        {"down from 1", 1, Gesture::Down, 0.5f - 8 * FrameTime - 1e-4f, 0.5f},
        {"down from 0.4", 0.4f, Gesture::Down, 0.4f, 0.4f},
        {"sideways", 8, Gesture::Left, 8, 8},
        {"diagonal", 8, Gesture::UpRight, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages p(c.startY);
        p.swipe(c.gesture);
        p.t.seconds(1.5f);
        EXPECT_FALSE(p.pages->moving());
        EXPECT_GT(p.y(), c.low - 1e-5f);
        EXPECT_LE(p.y(), c.high + 1e-5f);
        // The slack under c.low would accept a column resting exactly on 25. The stop comes beyond
        // the limit, so this asks for strictly more.
        if (c.gesture == Gesture::Up && c.startY < 25) {
            EXPECT_GT(p.y(), 25);
        }
    }
}

TEST(TutorialSwipeManager, ASwipeDuringAMoveStartsTheNextMoveWhenItEnds) {
    struct Case {
        const char* name;
        Gesture second;
        float middle, end;  // the column after the first move and after the second
    };
    // Pages lie 8 apart: 0.5 to 8.5, then on to 16.5 or back to 0.5. If both later swipes were
    // kept, "two up" would end at 24.5 instead.
    const Case cases[] = {
        {"two up", Gesture::Up, 8.5f, 16.5f},
        {"up, then down", Gesture::Down, 8.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages p(0.5f);
        p.swipe(Gesture::Up);
        p.t.seconds(0.2f);
        p.swipe(c.second);
        p.swipe(c.second);  // a third swipe adds nothing: one move waits at most
        // The first move ends on its own page before the second begins.
        bool sawMiddle = false;
        // Stepped one frame at a time because the column may rest at the middle height for a
        // single frame. The narrow tolerance is there to tell arriving at 8.5 from merely passing
        // near it.
        for (int i = 0; i < 200; ++i) {
            p.frame();
            sawMiddle = sawMiddle || std::fabs(p.y() - c.middle) < 1e-5f;
        }
        EXPECT_TRUE(sawMiddle);
        EXPECT_FALSE(p.pages->moving());
        EXPECT_FLOAT_EQ(p.y(), c.end);
    }
}

TEST(TutorialSwipeManager, TheDemonstrationsPauseWhileTheColumnMovesAndStartAgainAfter) {
    Pages p(0.5f);
    // Lets the demonstration's clock run past 1.5 seconds, so that the value below 0.1 checked at
    // the end means a fresh start and not a pause that was lifted.
    p.t.seconds(2);
    p.swipe(Gesture::Up);
    p.frame();  // the demonstration made before the controller may still count this frame
    const float before = p.demo->TimeFlow;
    ASSERT_GT(before, 1.5f);
    p.t.seconds(0.5f);
    EXPECT_TRUE(p.demo->paused());
    EXPECT_FLOAT_EQ(p.demo->TimeFlow, before);  // frozen
    const nlohmann::json dump = nlohmann::json::parse(p.t.world.dumpJson());
    EXPECT_TRUE(dump["pages"]["moving"]);
    EXPECT_TRUE(dump["pages"]["demonstrations"][0]["paused"]);
    // One frame, 0.5 and 0.55 seconds add up to just over the one second of the move. The
    // demonstration has then run again for about 0.05 seconds and a frame, which keeps it under
    // the 0.1 checked below.
    p.t.seconds(0.55f);
    EXPECT_FALSE(p.demo->paused());
    EXPECT_LT(p.demo->TimeFlow, 0.1f);  // from the beginning
    const nlohmann::json after = nlohmann::json::parse(p.t.world.dumpJson())["pages"];
    EXPECT_EQ(after["page"], 1);
    EXPECT_FALSE(after["moving"]);
    EXPECT_FLOAT_EQ(after["columnY"].get<float>(), 8.5f);
    ASSERT_EQ(after["demonstrations"].size(), 1u);
    EXPECT_EQ(after["demonstrations"][0]["name"], "Step1");
}

// A stored 1 leads back to GamePlay, while 0 or no key at all leads to MainMenu. The button and
// the Back key must share one guard, since either may come again before the scene has changed.
TEST(TutorialSwipeManager, BackLeavesOnceForWhereThePlayerCameFrom) {
    struct Case {
        const char* name;
        int called;  // "InGameTutorialCalled" before; -1: absent
        bool backKey;
        const char* then;
    };
    const Case cases[] = {
        {"from a level, Back", 1, false, "GamePlay"},
        {"from a level, the Back key", 1, true, "GamePlay"},
        {"from the menu, Back", 0, false, "MainMenu"},
        {"never set, the Back key", -1, true, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages p;
        if (c.called >= 0) keys::write(p.t.store, keys::InGameTutorialCalled, c.called);
        InputState back;
        back.backPressed = true;
        if (c.backKey) {
            p.t.world.frame(FrameTime, back, 1280, 720);
        } else {
            EXPECT_TRUE(p.pages->press("Back"));
            EXPECT_FALSE(p.pages->press("Back"));  // pressed twice: the second is ignored
        }
        EXPECT_TRUE(p.pages->TouchBlocked);
        // The default of -1 tells a written 0 from a missing key, so this also proves that the
        // flag is stored where it was absent before.
        EXPECT_EQ(p.t.store.getInt("InGameTutorialCalled", -1), 0);
        // The Back key held on into the frame the scene goes: ignored too.
        p.t.world.frame(FrameTime, back, 1280, 720);
        EXPECT_EQ(p.t.countNamed("SoundClick"), 1);
        p.t.frames(3);
        EXPECT_EQ(p.t.world.sceneName(), c.then);
    }
}

TEST(TutorialSwipeManager, OtherButtonsMeanNothing) {
    Pages p;
    EXPECT_FALSE(p.pages->press("Play"));
    EXPECT_FALSE(p.pages->TouchBlocked);
}

TEST(TutorialButtonSoundController, StartsItsSoundAfterItsDelayOrAtOnceToOutliveTheScene) {
    struct Case {
        const char* name;
        bool keepAlive;
        float delay;
        bool playingAt0_1, playingAt0_6;
    };
    // The second row has a delay of 2 seconds yet must sound at 0.1, which shows that keepAlive
    // overrides the delay. The first is silent at 0.1 and sounds at 0.6, once its 0.5 seconds are
    // over.
    const Case cases[] = {
        {"delayed", false, 0.5f, false, true},
        {"kept alive", true, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentWorld t;
        ObjectHandle sound;
        t.load("InfoHelp", [&](World& w) {
            sound = w.createObject("Horn");
            auto& source = w.get(sound)->addComponent<AudioSource>();
            source.clip = w.findClip(TrainHornClipName);
            auto& controller = w.get(sound)->addComponent<TutorialButtonSoundController>();
            controller.keepAlive = c.keepAlive;
            controller.soundDelayer = c.delay;
        });
        auto* source = t.world.component<AudioSource>(sound);
        t.seconds(0.1f);
        EXPECT_EQ(source->isPlaying(), c.playingAt0_1);
        t.seconds(0.5f);
        EXPECT_EQ(source->isPlaying(), c.playingAt0_6);
        t.load("MainMenu", [](World&) {});
        EXPECT_EQ(t.world.alive(sound), c.keepAlive);
    }
}

}  // namespace
}  // namespace shunter
