#include "scenes/stand_in_scenes.h"

#include <gtest/gtest.h>

#include "levels/levels_db.h"
#include "scenes/template_test_support.h"

namespace shunter {
namespace {

using testing::DrawingWorld;

struct StandInWorld : DrawingWorld {
    StandInWorld() {
        world.registerScene("GamePlay", [](World& w) { w.createObject("PlayScene"); });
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
        const char* then;
    };
    const Case cases[] = {
        {"LevelSelect", "Play", "GamePlay"},
        {"LevelSelect", "Home", "WorldSelector"},
        {"LevelSelect", nullptr, "WorldSelector"},
        {"LevelSelectChallenge", "Play", "GamePlay"},
        {"LevelSelectChallenge", "BACK", "WorldSelector"},
        {"LevelSelectChallenge", nullptr, "WorldSelector"},
        {"WorldSelector", "BACK", "GamePlay"},
        {"WorldSelector", nullptr, "GamePlay"},
        {"InfoHelp", "Back", "GamePlay"},
        {"InfoHelp", nullptr, "GamePlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + (c.button ? c.button : "Back key"));
        StandInWorld w;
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
    }
}

TEST(StandInScenesTest, TheWorldSelectorStartsTheChosenWorldAtItsFirstOpenLevel) {
    struct Case {
        const char* button;
        int world, sub;
        std::vector<int> completed;
        int level;  // "selectedLevel0" afterwards; 0: left alone
    };
    MemorySettingsStore empty;
    LevelsDB catalogue(empty);
    const std::vector<int>& easy = catalogue.LevelsEasy;
    ASSERT_GE(easy.size(), 3u);
    const Case cases[] = {
        {"ButtonTutorial", 0, EvolutionTutorial, {}, catalogue.LevelsTutorial.front()},
        {"ButtonEasy", 0, EvolutionEasy, {easy[0], easy[1]}, easy[2]},
        {"ButtonMedium", 0, EvolutionMedium, {}, catalogue.LevelsMedium.front()},
        {"ButtonHard", 0, EvolutionHard, {}, catalogue.LevelsHard.front()},
        {"CAREER", 1, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StandInWorld w;
        for (int level : c.completed) w.store.setInt("LVLCOMPL" + std::to_string(level), 1);
        w.open("WorldSelector");
        w.tap(c.button);
        EXPECT_EQ(w.world.sceneName(), "GamePlay");
        EXPECT_EQ(w.store.getInt("world", -1), c.world);
        EXPECT_EQ(w.store.getInt("world_sub", -1), c.sub);
        EXPECT_EQ(w.store.getInt("selectedLevel0", 0), c.level);
    }
}

TEST(StandInScenesTest, ASecondTapDuringTheLoadDoesNothing) {
    StandInWorld w;
    w.open("WorldSelector");
    ObjectHandle selector = w.world.find("WorldSelector");
    auto* controller = w.world.component<StandInSceneController>(selector);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->choose("CAREER"));
    EXPECT_FALSE(controller->choose("ButtonEasy"));
    EXPECT_FALSE(w.store.hasKey("world_sub"));
}

TEST(StandInScenesTest, AllLevelsOfASubWorldDoneStartsItsFirstAgain) {
    StandInWorld w;
    MemorySettingsStore empty;
    LevelsDB catalogue(empty);
    for (int level : catalogue.LevelsHard) w.store.setInt("LVLCOMPL" + std::to_string(level), 1);
    EXPECT_EQ(firstOpenLevelOf(w.world, EvolutionHard), catalogue.LevelsHard.front());
    EXPECT_EQ(firstOpenLevelOf(w.world, 7), 1);
}

}  // namespace
}  // namespace shunter
