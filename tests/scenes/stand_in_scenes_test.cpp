/*
 * Leaves a screen by its button or by the Back key and checks which scene is current afterwards.
 * The fixture registers one-object scenes under the destination names, so a load can finish
 * without the real screens. A case writes the stored InGameTutorialCalled value first, opens the
 * screen, acts, and then runs a few frames, because the scene changes only while frames run.
 */
#include "scenes/stand_in_scenes.h"

#include <gtest/gtest.h>

#include "scenes/template_test_support.h"

namespace shunter {
namespace {

using testing::DrawingWorld;

struct StandInWorld : DrawingWorld {
    StandInWorld() {
        for (const char* scene : {"GamePlay", "MainMenu", "LevelSelect"})
            world.registerScene(scene, [](World& w) { w.createObject("Scene"); });
        registerStandInScenes(world);
    }
    void open(const std::string& scene) {
        ASSERT_TRUE(world.loadScene(scene)) << scene;
        frames(3);
        ASSERT_EQ(world.sceneName(), scene);
    }
    // Taps the button named `tag` where it is drawn, then lets the load run.
    void tap(const std::string& tag) {
        ObjectHandle button = world.find(tag);
        ASSERT_TRUE(world.alive(button)) << tag;
        tapAt(world.get(button)->position());
        liftAt(world.get(button)->position());
        frames(3);
    }
};

TEST(StandInScenesTest, EachButtonLeadsWhereItsScreenWould) {
    struct Case {
        const char* scene;
        const char* button;  // nullptr: the Back key
        int tutorialCalled;  // "InGameTutorialCalled" before; -1: absent
        const char* then;
    };
    const Case cases[] = {
        {"InfoHelp", "Back", 1, "GamePlay"},
        {"InfoHelp", nullptr, 1, "GamePlay"},
        {"InfoHelp", "Back", 0, "MainMenu"},
        {"InfoHelp", nullptr, -1, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + (c.button ? c.button : "Back key") + " " +
                     std::to_string(c.tutorialCalled));
        StandInWorld w;
        // With -1 nothing is written, so that case covers a store in which the key is absent; it
        // must lead to MainMenu just as a stored 0 does.
        if (c.tutorialCalled >= 0) w.store.setInt("InGameTutorialCalled", c.tutorialCalled);
        w.open(c.scene);
        w.picture(std::string("stand_in_") + c.scene);
        if (c.button) {
            w.tap(c.button);
        } else {
            InputState back;
            back.backPressed = true;
            w.frame(back);
            w.frames(3);
        }
        EXPECT_EQ(w.world.sceneName(), c.then);
        // The rule pages clear the way back into a level as they are left.
        if (std::string(c.scene) == "InfoHelp") {
            // The fallback of -1 differs from the expected 0, so a key that was never written
            // fails here.
            EXPECT_EQ(w.store.getInt("InGameTutorialCalled", -1), 0);
        }
    }
}

TEST(StandInScenesTest, ASecondTapDuringTheLoadDoesNothing) {
    StandInWorld w;
    w.store.setInt("InGameTutorialCalled", 1);
    w.open("InfoHelp");
    ObjectHandle help = w.world.find("InfoHelp");
    auto* controller = w.world.component<StandInSceneController>(help);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->choose("Back"));
    // No frame has run since the first choice, so its load is still pending and the second must be
    // refused.
    EXPECT_FALSE(controller->choose("Back"));
    w.frames(3);
    EXPECT_EQ(w.world.sceneName(), "GamePlay");
}

}  // namespace
}  // namespace shunter
