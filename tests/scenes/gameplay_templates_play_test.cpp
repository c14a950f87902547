// The templates in the play scene itself: the yard, the controller and the
// dialogs, played by taps where a finger would land.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "play/game_play.h"
#include "scenes/gameplay_scene.h"
#include "scenes/gameplay_templates.h"
#include "scenes/template_test_support.h"
#include "scenes/yard_layout.h"
#include "yard/dock_area.h"

namespace shunter {
namespace {

struct PlayedScene : testing::DrawingWorld {
    explicit PlayedScene(const std::string& language = "EN", int width = Width, int height = Height)
        : DrawingWorld(language, width, height) {
        store.setInt("world", 0);
        store.setInt("world_sub", 1);
        store.setInt("selectedLevel0", 12);
        world.registerScene("GamePlay", [this](World& w) {
            YardLayout yard = buildYardLayout(w, texts());
            GamePlay& play = buildGamePlayController(w, yard);
            setGamePlayTemplates(play, buildGamePlayTemplates(w, texts()));
        });
        world.loadScene("GamePlay");
        frames(4);
        waitForCheck();
    }
    GamePlay& play() { return *world.component<GamePlay>(world.find("GamePlay")); }
    void waitForCheck() {
        for (int i = 0; i < 600 && play().checkRunning(); ++i) frame();
        frames(2);
    }
    void tap(const std::string& tag) {
        ObjectHandle h = world.findWithTag(tag);
        ASSERT_TRUE(world.alive(h)) << "nothing tagged " << tag;
        tapAt(world.get(h)->position());
        frames(2);
    }
    std::vector<std::string> dialogs() {
        nlohmann::json out;
        world.dump(out);
        return out["play"]["dialogs"].get<std::vector<std::string>>();
    }
    // The first dock in play with a wagon, and one it may move to.
    std::pair<int, int> someMove() {
        for (int a = 1; a <= GamePlay::DockCount; ++a)
            for (int b = 1; b <= GamePlay::DockCount; ++b) {
                auto* from = world.component<dockarea>(play().Dock[size_t(a - 1)]);
                auto* to = world.component<dockarea>(play().Dock[size_t(b - 1)]);
                if (a != b && from->canRemoveVagon() && to->canAddVagon(from->getLastVagonRef())) return {a, b};
            }
        return {0, 0};
    }
};

using Strings = std::vector<std::string>;

TEST(GamePlayTemplatesPlayTest, HudAndDialogButtonsAnswerTapsAndTheYardStaysOutOfReach) {
    struct Step {
        std::string tap;
        Strings dialogs;
        bool paused;
    };
    struct Script {
        const char* what;
        std::vector<Step> steps;
    };
    const Script scripts[] = {
        {"pause menu, then play on",
         {{"MenuMenuButton", {"MenuPrefab"}, true}, {"dock1", {"MenuPrefab"}, true}, {"PausePlayButton", {}, false}}},
        {"restart asked and cancelled",
         {{"RestartButton", {"RestartPrefab"}, true}, {"dock12", {"RestartPrefab"}, true},
          {"RestartCancel", {}, false}}},
        {"restart from the pause menu, confirmed",
         {{"MenuMenuButton", {"MenuPrefab"}, true}, {"PauseRestartButton", {"RestartPrefab"}, true},
          {"RestartConfirm", {}, false}}},
        {"nothing to undo after a restart", {{"UndoButton", {}, false}}},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.what);
        PlayedScene scene;
        for (const Step& step : s.steps) {
            SCOPED_TRACE(step.tap);
            scene.tap(step.tap);
            scene.waitForCheck();
            EXPECT_EQ(scene.dialogs(), step.dialogs);
            EXPECT_EQ(scene.play().GamePaused, step.paused);
            EXPECT_EQ(scene.play().selectorA, 0) << "a tap through the dialog reached a dock";
        }
    }
}

TEST(GamePlayTemplatesPlayTest, UndoThroughItsDialogTakesTheWagonBack) {
    PlayedScene scene;
    auto [from, to] = scene.someMove();
    ASSERT_NE(from, 0);
    scene.tap("dock" + std::to_string(from));
    scene.tap("dock" + std::to_string(to));
    scene.frames(90);
    scene.waitForCheck();
    ASSERT_EQ(scene.play().UndoPath.size(), 1u);
    scene.tap("UndoButton");
    EXPECT_EQ(scene.dialogs(), Strings{"UndoPrefab"});
    scene.picture("play_undo_dialog");
    scene.tap("UndoConfirm");
    scene.waitForCheck();
    EXPECT_TRUE(scene.play().UndoPath.empty());
    EXPECT_EQ(scene.dialogs(), Strings{});
}

TEST(GamePlayTemplatesPlayTest, TheSceneAsAPlayerSeesIt) {
    struct Case {
        const char* language;
        int width, height;
    };
    const Case cases[] = {{"EN", 1280, 720}, {"RU", 1280, 720}, {"EN", 1024, 768}, {"DE", 1024, 768}, {"FR", 1680, 720}};
    for (const Case& c : cases) {
        PlayedScene scene(c.language, c.width, c.height);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        scene.frames(2);
        scene.picture(std::string("play_start_") + c.language + "_" + size);
        scene.tap("MenuMenuButton");
        scene.picture(std::string("play_menu_") + c.language + "_" + size);
        // Every HUD button stays inside the view at this shape.
        const Bounds view = scene.world.camera().visibleArea();
        for (const char* tag : {"UndoButton", "RestartButton", "MenuMenuButton", "CoinsCounter"}) {
            const Vec3 p = scene.world.get(scene.world.findWithTag(tag))->position();
            EXPECT_TRUE(view.contains({p.x, p.y})) << tag << " at " << size;
        }
    }
}

}  // namespace
}  // namespace shunter
