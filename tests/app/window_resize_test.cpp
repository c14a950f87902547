// A window resized while the game runs, through the runner's `size` line: the
// view refits on the frame the size changes, in the play scene (the yard, the
// HUD along the window's edges, an open dialog in its middle) and on the
// other screens, as if the game had started at that size.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/shunter_game.h"
#include "core/settings_store.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"
#include "scenes/yard_layout.h"
#include "support/drawn_bounds.h"
#include "ui/screen_anchor.h"
#include "yard/dock_area.h"

namespace shunter {
namespace {

struct Game {
    GameDescription description = shunterGame();  // holds the services the game was installed with
    SoftwareRenderer renderer{1280, 720};
    MemorySettingsStore store;
    World world{&renderer, nullptr};
    std::ostringstream out, err;
    HeadlessRunner runner{world, renderer, store, RunnerOptions{}, out, err};

    Game() {
        world.provide<SettingsStore>(&store);
        description.install(world);
    }
    void run(const std::string& line) {
        ASSERT_EQ(runner.executeLine(line, 1), HeadlessRunner::Outcome::Continue) << line << ": " << err.str();
        ASSERT_EQ(runner.failures(), 0) << line << ": " << err.str();
    }
    // Opens level `level` of the first world's group `sub` in the play scene,
    // in a window of `size` when one is given.
    void playLevel(int sub, int level, const std::string& size = {}) {
        store.setInt("world", 0);
        store.setInt("world_sub", sub);
        store.setInt("selectedLevel0", level);
        if (!size.empty()) run("size " + size);
        ASSERT_TRUE(runner.loadScene("GamePlay"));
        run("wait 1");
    }
    // The sizes a phone turning, a split screen and a dragged corner give.
    static std::vector<std::string> sizes() {
        return {"1024x768", "1280x720", "1680x720", "720x1280", "2560x1080", "800x600", "390x844", "1280x720"};
    }
};

bool inside(const Bounds& inner, const Bounds& outer) {
    constexpr float Slack = 1e-3f;
    return inner.min().x >= outer.min().x - Slack && inner.max().x <= outer.max().x + Slack &&
           inner.min().y >= outer.min().y - Slack && inner.max().y <= outer.max().y + Slack;
}

using testing::drawnBounds;

// Seen whole and answering a finger: its drawing inside the view, and a tap
// at its collider's centre lands on it, inside the window.
void expectTappable(World& world, ObjectHandle h, const std::string& what) {
    GameObject* o = world.get(h);
    ASSERT_NE(o, nullptr) << what;
    const Bounds view = world.camera().visibleArea();
    EXPECT_TRUE(inside(drawnBounds(world, h), view)) << what << " is cut by the view";
    const auto* box = o->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << what;
    const Vec3 at = o->transformPoint({box->offset.x, box->offset.y, 0});
    const Vec2 pixel = world.camera().worldToScreen(at);
    EXPECT_TRUE(pixel.x >= 0 && pixel.x < float(world.screenWidth()) && pixel.y >= 0 &&
                pixel.y < float(world.screenHeight()))
        << what << " is off the window";
    EXPECT_EQ(world.raycast(at.xy()).object, h) << what << " does not take the tap";
}

TEST(WindowResize, ThePlaySceneRefitsOnEveryFrameTheWindowChanges) {
    Game game;
    game.playLevel(1, 12);
    World& world = game.world;
    for (const std::string& size : Game::sizes()) {
        SCOPED_TRACE(size);
        game.run("size " + size);
        game.run("frames 1");
        // As a start at this size frames it.
        const Camera& camera = world.camera();
        {
            Game fresh;
            fresh.playLevel(1, 12, size);
            EXPECT_FLOAT_EQ(camera.orthoSize, fresh.world.camera().orthoSize);
            EXPECT_NEAR(camera.position.x, fresh.world.camera().position.x, 1e-4f);
            EXPECT_NEAR(camera.position.y, fresh.world.camera().position.y, 1e-4f);
        }
        const Bounds view = camera.visibleArea();
        // In the bar, or where the bar has no room for them at a finger's
        // width, in a column down the right edge or a row under the bar.
        const auto strip = world.get(world.find("Right"))->getComponent<ScreenAnchor>()->stripped();
        for (const char* tag : {"UndoButton", "RestartButton", "MenuMenuButton"}) {
            ObjectHandle button = world.findWithTag(tag);
            expectTappable(world, button, tag);
            // Along the window's edge, not where the last shape had it.
            const Bounds drawn = drawnBounds(world, button);
            if (strip == ScreenAnchor::Strip::Column)
                EXPECT_LT(view.max().x - drawn.max().x, 1.f) << tag;
            else
                EXPECT_LT(view.max().y - drawn.max().y, strip == ScreenAnchor::Strip::Row ? 3.f : 1.f) << tag;
        }
        EXPECT_LT(view.max().x - drawnBounds(world, world.findWithTag("MenuMenuButton")).max().x, 1.5f);
        for (const char* name : {"CoinsCounter", "LevelNumberIndicator(Clone)"}) {
            ObjectHandle h = world.find(name);
            ASSERT_FALSE(h.isNone()) << name;
            const Bounds d = drawnBounds(world, h);
            EXPECT_TRUE(inside(d, view)) << name << " is cut by the view";
            EXPECT_LT(view.max().y - d.max().y, 1.5f) << name << " left the top edge";
        }
        EXPECT_LT(drawnBounds(world, world.find("LevelNumberIndicator(Clone)")).min().x - view.min().x, 1.5f)
            << "the level label left the left edge";
        int inPlay = 0;
        for (int n = 1; n <= YardLayout::DockCount; ++n) {
            ObjectHandle dock = world.find("Dock" + std::to_string(n));
            const auto* area = world.component<dockarea>(dock);
            ASSERT_NE(area, nullptr);
            if (area->status == 1) continue;
            ++inPlay;
            expectTappable(world, dock, "Dock" + std::to_string(n));
            for (ObjectHandle wagon : area->vagons)
                EXPECT_TRUE(inside(drawnBounds(world, wagon), view)) << "a wagon of dock " << n << " is cut";
        }
        EXPECT_GT(inPlay, 0);
    }

    // An open dialog stays in the middle of the view and its buttons in reach.
    game.run("tap MenuMenuButton");
    game.run("wait 0.5");
    for (const std::string& size : Game::sizes()) {
        SCOPED_TRACE("menu open at " + size);
        game.run("size " + size);
        game.run("frames 1");
        ObjectHandle menu = world.find("MenuPrefab(Clone)");
        ASSERT_FALSE(menu.isNone());
        const Vec3 centre = world.get(world.get(menu)->findChild("Panel"))->position();
        EXPECT_NEAR(centre.x, world.camera().position.x, 1e-3f);
        EXPECT_NEAR(centre.y, world.camera().position.y, 1e-3f);
        for (const char* button : {"PausePlayButton", "PauseRestartButton", "PauseLevelSelectButton"})
            expectTappable(world, world.get(menu)->findChild(button), button);
    }
    game.run("tap PausePlayButton");
    game.run("frames 2");
    EXPECT_TRUE(world.find("MenuPrefab(Clone)").isNone());
}

TEST(WindowResize, TheOtherScreensKeepTheirButtonsInView) {
    Game game;
    for (const char* scene : {"WorldSelector", "MainMenu"}) {
        if (!game.world.hasScene(scene)) continue;
        SCOPED_TRACE(scene);
        ASSERT_TRUE(game.runner.loadScene(scene));
        for (const std::string& size : Game::sizes()) {
            SCOPED_TRACE(size);
            game.run("size " + size);
            game.run("frames 1");
            int buttons = 0;
            for (ObjectHandle h : game.world.findAllWithTag("Button")) {
                ++buttons;
                expectTappable(game.world, h, game.world.get(h)->name);
            }
            EXPECT_GT(buttons, 0);
        }
    }
}

// The share of the window a world box covers through a camera.
float shareOfWindow(const Camera& camera, const Bounds& b) {
    const Vec2 lo = camera.worldToScreen(b.min()), hi = camera.worldToScreen(b.max());
    return (hi.x - lo.x) * (hi.y - lo.y) / (float(camera.screenWidth()) * float(camera.screenHeight()));
}

// The box around the colliders of the docks in play.
Bounds docksInPlay(World& world) {
    Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    for (int n = 1; n <= YardLayout::DockCount; ++n) {
        ObjectHandle dock = world.find("Dock" + std::to_string(n));
        const auto* area = world.component<dockarea>(dock);
        if (!area || area->status == dockarea::NotInPlay) continue;
        const auto* box = world.get(dock)->getComponent<BoxCollider>();
        const Vec3 c = world.get(dock)->transformPoint({box->offset.x, box->offset.y, 0});
        const Vec2 half = box->worldSize() * 0.5f;
        lo = {std::min(lo.x, c.x - half.x), std::min(lo.y, c.y - half.y), 0};
        hi = {std::max(hi.x, c.x + half.x), std::max(hi.y, c.y + half.y), 0};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

TEST(WindowResize, AFourDockLevelFillsTheViewAndFollowsTheWindow) {
    struct Case {
        const char* size;
        float gain;  // at least this many times the share the whole yard gave its docks
    };
    const Case cases[] = {{"1280x720", 1.3f}, {"960x720", 1.3f}, {"1680x720", 2.f}, {"640x360", 1.3f},
                          {"844x390", 1.6f},  {"390x844", 1.2f}, {"1280x720", 1.3f}};
    Game game;
    game.playLevel(0, 1);
    World& world = game.world;
    int inPlay = 0;
    for (int n = 1; n <= YardLayout::DockCount; ++n)
        if (const auto* a = world.component<dockarea>(world.find("Dock" + std::to_string(n))); a && a->status != 1)
            ++inPlay;
    ASSERT_EQ(inPlay, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        game.run(std::string("size ") + c.size);  // mid-level
        game.run("frames 1");
        const Bounds docks = docksInPlay(world);
        Camera wholeYard = world.camera();
        fitCameraToYard(wholeYard);
        const float share = shareOfWindow(world.camera(), docks), before = shareOfWindow(wholeYard, docks);
        EXPECT_GE(share, c.gain * before) << "share " << share << ", the whole yard's " << before;
        // Every dock in reach and clear of the HUD: a tap on each of its
        // wagons lands on the dock.
        for (int n = 1; n <= YardLayout::DockCount; ++n) {
            ObjectHandle dock = world.find("Dock" + std::to_string(n));
            const auto* area = world.component<dockarea>(dock);
            if (area->status == dockarea::NotInPlay) continue;
            expectTappable(world, dock, "Dock" + std::to_string(n));
            for (ObjectHandle wagon : area->vagons) {
                const Bounds w = drawnBounds(world, wagon);
                EXPECT_TRUE(inside(w, world.camera().visibleArea())) << "a wagon of dock " << n << " is cut";
                EXPECT_EQ(world.raycast(w.centre.xy()).object, dock) << "a wagon of dock " << n << " is covered";
            }
        }
    }
}

// A button's drawn box in pixels.
Vec2 pixelSize(World& world, ObjectHandle h) {
    const Bounds d = drawnBounds(world, h);
    const Camera& camera = world.camera();
    const Vec2 lo = camera.worldToScreen(d.min()), hi = camera.worldToScreen(d.max());
    return {hi.x - lo.x, hi.y - lo.y};
}

TEST(WindowResize, TheHudsButtonsStayAFingerWideOnAPhoneAndClearOfTheCounters) {
    // A level with a move limit: the move counter stands in the bar's middle.
    struct Case {
        const char* size;
        float smallest;  // pixels, both ways
    };
    // Phones on their side (a pixel a point), and a desktop window where the
    // buttons were already larger.
    // The two smallest leave the bar no room for such buttons: they stand
    // in a column down the right edge, and in a row under the bar in portrait.
    // A desktop window at 4:3 keeps them in the bar a little smaller.
    const Case cases[] = {{"844x390", 44}, {"800x360", 44}, {"932x430", 44},  {"640x360", 44},
                          {"390x844", 44}, {"960x720", 37}, {"1680x720", 49}, {"1280x720", 49}};
    Game game;
    game.store.setInt("world", 1);
    game.store.setInt("selectedLevel1", 7);
    ASSERT_TRUE(game.runner.loadScene("GamePlay"));
    game.run("wait 1");
    World& world = game.world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        game.run(std::string("size ") + c.size);
        game.run("frames 1");
        std::vector<Bounds> buttons;
        for (const char* tag : {"UndoButton", "RestartButton", "MenuMenuButton"}) {
            ObjectHandle button = world.findWithTag(tag);
            expectTappable(world, button, tag);
            const Vec2 px = pixelSize(world, button);
            EXPECT_GE(px.x, c.smallest - 0.01f) << tag;
            EXPECT_GE(px.y, c.smallest - 0.01f) << tag;
            buttons.push_back(drawnBounds(world, button));
        }
        for (size_t i = 1; i < buttons.size(); ++i) EXPECT_FALSE(buttons[i - 1].overlaps2D(buttons[i]));
        const Bounds coins = drawnBounds(world, world.find("Coins"));
        const Bounds moves = drawnBounds(world, world.find("MovesPrefab(Clone)"));
        const Bounds level = drawnBounds(world, world.find("LevelNumberIndicator(Clone)"));
        for (const Bounds& b : buttons) {
            EXPECT_FALSE(coins.overlaps2D(b)) << "the coins run under a button";
            EXPECT_FALSE(moves.overlaps2D(b)) << "a button covers the move counter";
            EXPECT_FALSE(level.overlaps2D(b)) << "a button covers the level label";
        }
        EXPECT_FALSE(coins.overlaps2D(moves)) << "the coins run into the move counter";
        EXPECT_FALSE(level.overlaps2D(moves)) << "the level label runs into the move counter";
        EXPECT_TRUE(inside(coins, world.camera().visibleArea()));
    }
    // Back on the desktop, laid out as designed.
    EXPECT_NEAR(pixelSize(world, world.findWithTag("UndoButton")).y, 50, 1);
}

}  // namespace
}  // namespace shunter
