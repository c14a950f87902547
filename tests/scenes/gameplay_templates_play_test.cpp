// The templates in the play scene itself: the yard, the controller and the
// dialogs, played by taps where a finger would land.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_label.h"
#include "play/game_play.h"
#include "scenes/gameplay_scene.h"
#include "scenes/gameplay_templates.h"
#include "scenes/template_test_support.h"
#include "scenes/yard_layout.h"
#include "support/drawn_bounds.h"
#include "tools/daily/daily_puzzle.h"
#include "tutorial/components/in_game_tutorial_manager.h"
#include "yard/dock_area.h"
#include "yard/wagon_pointer.h"

namespace shunter {
namespace {

// Stores the choice of level, registers a GamePlay scene built from the real yard, controller and
// templates, loads it and runs frames until the level check is over. A test therefore starts with
// a yard that is ready for taps. The store, the texts, the frames and the pictures come from
// DrawingWorld.
struct PlayedScene : testing::DrawingWorld {
    explicit PlayedScene(const std::string& language = "EN", int width = Width, int height = Height, int sub = 1,
                         int level = 12, int worldNumber = 0)
        : DrawingWorld(language, width, height) {
        // These values must be in the store before loadScene below, because the scene is built for
        // the level they name. Both selectedLevel keys carry the same number, so the level is the
        // same whichever of the two is read.
        store.setInt("world", worldNumber);
        store.setInt("world_sub", sub);
        store.setInt("selectedLevel0", level);
        store.setInt("selectedLevel1", level);
        // The order inside matters: the controller is built from the yard, and the templates are
        // handed to the controller. The builder stays registered, so a test can change the store
        // and load the scene a second time, as the daily puzzle's test does.
        world.registerScene("GamePlay", [this](World& w) {
            YardLayout yard = buildYardLayout(w, texts());
            GamePlay& play = buildGamePlayController(w, yard);
            setGamePlayTemplates(play, buildGamePlayTemplates(w, texts()));
        });
        world.loadScene("GamePlay");
        frames(4);
        waitForCheck();
    }
    // Looks the controller up by name on each call and keeps no pointer, so it still finds the
    // right one after the scene has been loaded again. The result is dereferenced unchecked: the
    // scene has to be loaded first.
    GamePlay& play() { return *world.component<GamePlay>(world.find("GamePlay")); }
    // Gives up after 600 frames without failing the test, so a check that never ends shows up in
    // the expectations that follow. The two extra frames let the scene act on the finished check.
    void waitForCheck() {
        for (int i = 0; i < 600 && play().checkRunning(); ++i) frame();
        frames(2);
    }
    // Taps the place where the tagged object stands, not the object itself, so whatever lies on
    // top there gets the tap. That is how a test can try a dock through an open dialog. A missing
    // tag ends only this helper, since ASSERT returns from the function it stands in; the test
    // goes on with the failure recorded.
    void tap(const std::string& tag) {
        ObjectHandle h = world.findWithTag(tag);
        ASSERT_TRUE(world.alive(h)) << "nothing tagged " << tag;
        tapAt(world.get(h)->position());
        frames(2);
    }
    // Reads the names from the world's dump and not from the controller's fields, so the tests see
    // the open dialogs as an outside reader of the dump does.
    std::vector<std::string> dialogs() {
        nlohmann::json out;
        world.dump(out);
        return out["play"]["dialogs"].get<std::vector<std::string>>();
    }
    // The two moves of the first tutorial level (the scene made with sub 0, level 1).
    void winTheFirstTutorialLevel() {
        // Dock 4 first gives a wagon to dock 9 and then takes one from dock 10. The 60 frames in
        // between let the first move play out before dock 4 is used again. No wait follows the
        // last tap, so callers can watch the trains leave from the start.
        tap("dock4");
        tap("dock9");
        frames(60);
        tap("dock10");
        tap("dock4");
    }
    // The first dock in play with a wagon, and one it may move to.
    std::pair<int, int> someMove() {
        // Dock numbers start at 1, as in the tags "dock1" onward, while the Dock array starts at
        // 0, hence the minus one. The lowest giving dock wins, then the lowest dock that takes its
        // wagon, so the same yard yields the same move each time.
        for (int a = 1; a <= GamePlay::DockCount; ++a)
            for (int b = 1; b <= GamePlay::DockCount; ++b) {
                auto* from = world.component<dockarea>(play().Dock[size_t(a - 1)]);
                auto* to = world.component<dockarea>(play().Dock[size_t(b - 1)]);
                // The order of the conditions counts: a dock is asked for its last wagon only
                // after canRemoveVagon has said that it can give one.
                if (a != b && from->canRemoveVagon() && to->canAddVagon(from->getLastVagonRef())) return {a, b};
            }
        // 0 is no dock's number, so callers assert that the first value is not 0 before they make
        // a tag of it.
        return {0, 0};
    }
};

using Strings = std::vector<std::string>;

// Each script runs in a scene of its own, and its steps build on each other there. After each tap
// the test compares the list of open dialogs and the paused flag. In the first script, for
// example, the tap on dock1 must leave MenuPrefab open and the game paused, and only
// PausePlayButton ends both.
TEST(GamePlayTemplatesPlayTest, HudAndDialogButtonsAnswerTapsAndTheYardStaysOutOfReach) {
    // One tap and the state it must lead to: the complete list of dialogs open afterwards, empty
    // for none, and whether the game is paused.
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
            // A tap may set off a level check, so the state is read only once no check is running.
            scene.waitForCheck();
            EXPECT_EQ(scene.dialogs(), step.dialogs);
            EXPECT_EQ(scene.play().GamePaused, step.paused);
            // selectorA is 0 while no dock is picked. These scripts tap docks only with a dialog
            // open, so the value has to stay 0 through each step.
            EXPECT_EQ(scene.play().selectorA, 0) << "a tap through the dialog reached a dock";
        }
    }
}

// Follows one move through UndoPath: one entry once the wagon has travelled and the check has
// ended, still there while the dialog asks, and none after the confirmation, which also closes the
// dialog.
TEST(GamePlayTemplatesPlayTest, UndoThroughItsDialogTakesTheWagonBack) {
    PlayedScene scene;
    auto [from, to] = scene.someMove();
    ASSERT_NE(from, 0);
    scene.tap("dock" + std::to_string(from));
    scene.tap("dock" + std::to_string(to));
    scene.frames(90);
    scene.waitForCheck();
    // The move must have been recorded before the undo button is tapped: with nothing to undo, the
    // button opens no dialog, as the last script of the test above expects.
    ASSERT_EQ(scene.play().UndoPath.size(), 1u);
    scene.tap("UndoButton");
    EXPECT_EQ(scene.dialogs(), Strings{"UndoPrefab"});
    scene.picture("play_undo_dialog");
    scene.tap("UndoConfirm");
    scene.waitForCheck();
    EXPECT_TRUE(scene.play().UndoPath.empty());
    EXPECT_EQ(scene.dialogs(), Strings{});
}

// Selects a dock's wagon and compares the docks that glow with those whose canAddVagon accepts
// that wagon. With tips off the same selection must light none.
TEST(GamePlayTemplatesPlayTest, WithTipsOnTheDocksThatWouldTakeTheSelectedWagonGlow) {
    for (const char* tips : {"ON", "OFF"}) {
        SCOPED_TRACE(tips);
        PlayedScene scene;
        // The choice is stored after the scene has loaded, so the test also requires that it is
        // read later than that and not just while the scene is built.
        scene.store.setString("EasyMode", tips);
        auto [from, to] = scene.someMove();
        ASSERT_NE(from, 0);
        auto dockNumber = [&](int n) { return scene.world.component<dockarea>(scene.play().Dock[size_t(n - 1)]); };
        // Lists the glowing docks in rising order, the same order in which the takers are gathered
        // below, so the two lists can be compared directly.
        auto glowing = [&] {
            std::vector<int> out;
            for (int n = 1; n <= GamePlay::DockCount; ++n)
                if (dockNumber(n)->landingGlowShown()) out.push_back(n);
            return out;
        };
        scene.tap("dock" + std::to_string(from));
        std::vector<int> takers;
        ObjectHandle wagon = dockNumber(from)->getLastVagonRef();
        for (int n = 1; n <= GamePlay::DockCount; ++n)
            if (n != from && dockNumber(n)->canAddVagon(wagon)) takers.push_back(n);
        // With no takers, the expectation for tips on would be an empty list too, and the test
        // could not tell the two settings apart.
        ASSERT_FALSE(takers.empty());
        EXPECT_EQ(glowing(), std::string(tips) == "ON" ? takers : std::vector<int>{});
        if (std::string(tips) == "ON") {
            // Each glow lies where the wagon would stand, on its dock's line.
            const dockarea& target = *dockNumber(takers.front());
            // The glow is a child of the dock that would take the wagon. Its height must be the
            // dock's own plus 0.6, within 0.01.
            const GameObject* glow = scene.world.get(target.object().findChild("LandingGlow"));
            ASSERT_NE(glow, nullptr);
            EXPECT_NEAR(glow->position().y, target.object().position().y + 0.6f, 0.01f);
            scene.picture("landing_glow");
        }
        // Gone once the wagon is on its way, and with a selection put back.
        scene.tap("dock" + std::to_string(to));
        EXPECT_EQ(glowing(), std::vector<int>{});
        // The wagon needs these frames to arrive. After that the first tap on its new dock selects
        // it and the second tap on the same dock drops the selection, which must leave no glow
        // behind.
        scene.frames(60);
        scene.tap("dock" + std::to_string(to));
        scene.tap("dock" + std::to_string(to));
        EXPECT_EQ(glowing(), std::vector<int>{});
    }
}

// Finds each dock's track pieces by where they lie, then compares their opacity with the dock's
// status in both directions: pieces of unused docks must be see-through, and pieces of docks in
// play must be fully opaque.
TEST(GamePlayTemplatesPlayTest, TheTracksOfUnusedDocksRecedeAndTheirBarriersStayInSight) {
    PlayedScene scene("EN", PlayedScene::Width, PlayedScene::Height, 0, 1);  // the first tutorial level: four docks
    World& world = scene.world;
    const GameObject* rails = world.get(scene.play().RailsObject);
    ASSERT_NE(rails, nullptr);
    int unused = 0;
    for (ObjectHandle d : scene.play().Dock) {
        const Vec3 at = world.get(d)->position();
        const bool inPlay = world.component<dockarea>(d)->status != dockarea::NotInPlay;
        unused += inPlay ? 0 : 1;
        int pieces = 0;
        for (ObjectHandle h : rails->children()) {
            const GameObject* piece = world.get(h);
            const auto* sprite = piece->getComponent<SpriteRenderer>();
            // A piece belongs to a dock if it lies within 0.3 of the dock's height and on the same
            // side of the yard's middle. The product of the two x values tells the side: a dock at
            // -8 and a piece at 5 give -40, so that piece is left out.
            if (!sprite || piece->name != "Track" || std::fabs(piece->position().y - at.y) > 0.3f ||
                piece->position().x * at.x <= 0)
                continue;
            ++pieces;
            EXPECT_EQ(sprite->color.a < 1, !inPlay) << world.get(d)->name;
        }
        // Without at least one matching piece the opacity check would pass for this dock without
        // having looked at anything.
        EXPECT_GT(pieces, 0) << world.get(d)->name;
    }
    // Twelve docks less the four in play leave eight, and the count of barriers below must come to
    // the same number.
    EXPECT_EQ(unused, 8);
    int barriers = 0;
    for (ObjectHandle h : rails->children())
        if (const GameObject* marker = world.get(h); marker && marker->name == "DockAreaBlockedPrefab(Clone)") {
            ++barriers;
            // The barrier is slightly see-through but stays above half opacity, so that it can
            // still be made out on the faded track.
            const auto* sprite = world.component<SpriteRenderer>(marker->findChild("Barrier"));
            ASSERT_NE(sprite, nullptr);
            EXPECT_GT(sprite->color.a, 0.5f);
            EXPECT_LT(sprite->color.a, 1);
        }
    EXPECT_EQ(barriers, 8);
    scene.picture("blocked_tracks_recede");
}

// Makes a move so that there is something to undo, sets the number of free coins and opens the
// dialog. The price has two parts, "Free" and "OneCoin", and exactly the one the case names may be
// active.
TEST(GamePlayTemplatesPlayTest, TheUndoDialogSaysWhatTheUndoCosts) {
    struct Case {
        const char* language;
        int freeCoins;
        const char* shown;  // "Free" with the text, or "OneCoin"
        const char* text;
    };
    const Case cases[] = {{"EN", 1, "Free", "Free"}, {"DE", 3, "Free", "Gratis"}, {"EN", 0, "OneCoin", nullptr},
                          {"DE", 0, "OneCoin", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.freeCoins));
        PlayedScene scene(c.language);
        auto [from, to] = scene.someMove();
        ASSERT_NE(from, 0);
        scene.tap("dock" + std::to_string(from));
        scene.tap("dock" + std::to_string(to));
        scene.frames(60);
        // The coins are set after the move and right before the tap, so the dialog has to choose
        // its price when it opens.
        scene.play().fakeCoins = c.freeCoins;
        scene.tap("UndoButton");
        scene.frames(30);
        World& world = scene.world;
        ObjectHandle dialog = scene.play().dialogObject(GamePlay::Dialog::Undo);
        ASSERT_TRUE(world.alive(dialog));
        // Both parts must exist in the copy even though one of them is hidden. With 1 free coin
        // "Free" must be active and "OneCoin" not; with 0 it is the other way round.
        for (const char* part : {"Free", "OneCoin"}) {
            GameObject* o = world.get(world.get(dialog)->findChild(std::string("Price/") + part));
            ASSERT_NE(o, nullptr) << part;
            EXPECT_EQ(o->activeInHierarchy(), std::string(part) == c.shown) << part;
        }
        // A null text marks the cases where the coin is shown; there is no wording to compare
        // then.
        if (c.text) {
            const auto* label = world.component<TextLabel>(world.get(dialog)->findChild("Price/Free"));
            EXPECT_EQ(label->text, c.text);
        }
        scene.picture(std::string("undo_price_") + c.shown + "_" + c.language);
    }
}

// Loads a level of each group in three languages and checks the group's name, its place below the
// number, and that the whole label keeps off the counters.
TEST(GamePlayTemplatesPlayTest, TheLevelLabelNamesItsGroupWithTheNumber) {
    struct Case {
        int world, sub, level;
        const char* key;
    };
    // The last case has the same sub number as the "Easy" one but world 1, and expects the career
    // label: the world number decides before the sub number does.
    const Case cases[] = {{0, 0, 1, "LABEL_Tutorial"}, {0, 1, 12, "LABEL_Easy"}, {0, 2, 12, "LABEL_Medium"},
                          {0, 3, 12, "LABEL_Hard"},    {1, 1, 20, "LABEL_Career"}};
    for (const char* language : {"EN", "DE", "RU"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.key);
            // The constructor takes the sub number, the level and then the world, while Case lists
            // the world first. All are ints, so a mix-up would compile.
            PlayedScene scene(language, testing::DrawingWorld::Width, testing::DrawingWorld::Height, c.sub, c.level, c.world);
            World& world = scene.world;
            ObjectHandle indicator = scene.play().LevelNumberIndicatorObject;
            ASSERT_TRUE(world.alive(indicator));
            const auto* group = world.component<TextLabel>(world.get(indicator)->findChild("Group"));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->text, scene.texts().localizationGetString(c.key));
            const auto* number = world.component<TextLabel>(world.get(indicator)->findChild("Text"));
            EXPECT_LT(group->bounds().max().y, number->bounds().min().y + 0.1f) << "the group's name covers the number";
            // The whole label keeps clear of the counters beside it.
            const Bounds label = testing::drawnBounds(world, indicator);
            // A label outside the view would keep clear of the counters too, so the test first
            // makes sure that it can be seen.
            EXPECT_TRUE(world.camera().visibleArea().overlaps2D(label));
            // A level need not have both counters, so one that is not there is passed over.
            for (ObjectHandle counter : {scene.play().TimerObject, scene.play().MovesObject})
                if (world.alive(counter)) {
                    EXPECT_FALSE(label.overlaps2D(testing::drawnBounds(world, counter))) << world.get(counter)->name;
                }
            if (c.world == 1) scene.picture(std::string("level_group_") + language);
        }
}

// Whether any part of a dock's train (its locomotive and the wagons it
// hauls) lies in the view, faded or not.
bool trainInView(World& world, ObjectHandle dock) {
    // The wagons hang on the locomotive as its children, so the locomotive and its direct children
    // make up the train. One enabled renderer whose bounds touch the view is enough. A dock
    // without a locomotive counts as having no train in view.
    const Bounds view = world.camera().visibleArea();
    const GameObject* engine = world.get(world.get(dock)->findChild("Locomotive"));
    if (!engine) return false;
    std::vector<ObjectHandle> parts = engine->children();
    parts.push_back(engine->handle());
    for (ObjectHandle h : parts)
        if (const Renderer* r = world.get(h)->renderer(); r && r->enabled() && view.overlaps2D(r->bounds())) return true;
    return false;
}

// Wins the level at four window shapes and follows each dock's train frame by frame. Two things
// must hold: a train is out of the view by the time its trip ends, and the dialog's panel stays
// hidden until no train is on its way.
TEST(GamePlayTemplatesPlayTest, TheWinDialogWaitsUntilTheTrainsHaveLeftTheViewAtEveryShape) {
    for (auto [width, height] : {std::pair{1024, 768}, {1280, 720}, {1680, 720}, {2560, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PlayedScene scene("EN", width, height, 0, 1);  // the first tutorial level, won in two moves
        scene.winTheFirstTutorialLevel();
        ASSERT_TRUE(scene.play().stopCondition);
        World& world = scene.world;
        const ObjectHandle dialog = scene.play().dialogObject(GamePlay::Dialog::GameWinGamePlay);
        ASSERT_TRUE(world.alive(dialog));
        const ObjectHandle panel = world.get(dialog)->findChild("Panel");
        // Memory from one frame to the next, by dock index: hauled says that a trip out has been
        // seen, seenLast whether the train was in view at the latest frame of that trip.
        std::array<bool, GamePlay::DockCount> hauled{}, seenLast{};
        int frames = 0;
        // Does two jobs at each call: it tells whether any train is still on its way and judges
        // the trips that have just ended. It must run once per frame, since a skipped frame would
        // leave seenLast out of date.
        auto leaving = [&] {
            bool any = false;
            for (int n = 0; n < GamePlay::DockCount; ++n) {
                auto* dock = world.component<dockarea>(scene.play().Dock[size_t(n)]);
                const bool out = dock->trainOnItsWay();
                // The last picture of a trip out shows nothing of the train.
                if (hauled[size_t(n)] && !out) {
                    EXPECT_FALSE(seenLast[size_t(n)]) << "dock " << n + 1 << "'s train vanished in the view";
                    hauled[size_t(n)] = false;
                }
                if (out) {
                    // A dock that has only been seen as BeingCleared is not held to the rule about
                    // vanishing in the view, but it still keeps the loop going. Once set, the mark
                    // stays until the trip ends.
                    hauled[size_t(n)] = hauled[size_t(n)] || dock->status != dockarea::BeingCleared;
                    seenLast[size_t(n)] = trainInView(world, scene.play().Dock[size_t(n)]);
                }
                any = any || out;
            }
            return any;
        };
        // The dialog is checked after leaving() has found a train on its way and before the next
        // frame, so both describe the same picture. The limit of 900 frames ends the loop if a
        // train never gets away.
        while (leaving() && frames < 900) {
            EXPECT_FALSE(world.get(panel)->activeInHierarchy()) << "the dialog showed over a leaving train";
            scene.frame();
            ++frames;
        }
        // If no train ever set out, the loop would end at once and its checks would prove nothing.
        EXPECT_GT(frames, 60) << "no train was seen leaving";
        for (int i = 0; i < 60 && !world.get(panel)->activeInHierarchy(); ++i) scene.frame();
        EXPECT_TRUE(world.get(panel)->activeInHierarchy()) << "the dialog never showed";
        if (width == 1680) scene.picture("win_after_trains_21x9");
    }
}

// The won level's dialog is listed at once but held back while the trains
// leave, its veil eating taps: the dump says when its buttons answer, and a
// tap then leads on.
TEST(GamePlayTemplatesPlayTest, TheDumpSaysWhenTheWinDialogStartsToAnswerTaps) {
    PlayedScene scene("EN", PlayedScene::Width, PlayedScene::Height, 0, 1);
    scene.winTheFirstTutorialLevel();
    ASSERT_TRUE(scene.play().stopCondition);
    World& world = scene.world;
    // Takes a fresh dump on each call and looks for the win dialog under the given key, so that
    // "dialogs" and "dialogsReady" can be compared at any frame.
    auto listed = [&](const char* key) {
        nlohmann::json out;
        world.dump(out);
        const Strings names = out["play"][key].get<Strings>();
        return std::find(names.begin(), names.end(), "GameWinGamePlayPrefab") != names.end();
    };
    // The button is reached through the dialog and later tapped by position, because a search by
    // tag does not find it while the dialog is held back.
    const ObjectHandle next =
        world.get(scene.play().dialogObject(GamePlay::Dialog::GameWinGamePlay))->findChild("LevelWinNext");
    ASSERT_TRUE(listed("dialogs"));
    EXPECT_FALSE(listed("dialogsReady"));
    scene.tapAt(world.get(next)->position());
    scene.frames(2);
    EXPECT_EQ(scene.play().SelectedLevel, 1) << "a tap on the held dialog leads nowhere";
    int frames = 0;
    // Asks the dump before each frame, so the button must stay hidden for as long as
    // "dialogsReady" leaves the dialog out.
    for (; !listed("dialogsReady") && frames < 900; ++frames) {
        EXPECT_FALSE(world.get(next)->activeInHierarchy()) << "shown before the dump said so";
        scene.frame();
    }
    EXPECT_GT(frames, 30) << "held while the trains leave";
    EXPECT_TRUE(listed("dialogs"));
    ASSERT_TRUE(world.get(next)->activeInHierarchy());
    scene.tapAt(world.get(next)->position());
    scene.frames(2);
    EXPECT_EQ(scene.play().SelectedLevel, 2) << "the first tap once the dump says so leads on";
}

// Where the tutorial's fingertip is drawn: the hand's drawing plus its tip.
Vec2 drawnFingertip(World& world) {
    // With no tutorial, hand or pointer the answer is a point far outside the yard. No wagon's
    // bounds contain it, so the caller's check fails and prints that point.
    const auto* tutorial = world.component<InGameTutorialManager>(world.find("Tutorial"));
    const ObjectHandle hand = tutorial ? tutorial->hand() : ObjectHandle{};
    const auto* pointer = world.component<WagonPointer>(hand);
    if (!pointer) return {-1000, -1000};
    const Vec3 at = world.get(pointer->finger)->position();
    return {at.x + pointer->tip.x, at.y + pointer->tip.y};
}

TEST(GamePlayTemplatesPlayTest, TheTutorialsFingerTouchesTheWagonToTakeThenTheDockToPutItOn) {
    // Level 1 of the tutorial: dock 4's last wagon goes to dock 9, then dock
    // 10's to dock 4.
    PlayedScene scene("EN", 1280, 720, 0, 1);
    const int docks[] = {4, 9, 10, 4};
    // Before each tap the fingertip must lie on the last wagon of the dock about to be tapped.
    // That goes for the docks that receive a wagon too, so each of them needs to hold one already
    // when its turn comes.
    for (int dock : docks) {
        scene.frames(2);
        auto* area = scene.world.component<dockarea>(scene.play().Dock[size_t(dock - 1)]);
        ASSERT_NE(area, nullptr);
        const Vec2 tip = drawnFingertip(scene.world);
        const Renderer* wagon = scene.world.get(area->getLastVagonRef())->renderer();
        ASSERT_NE(wagon, nullptr);
        EXPECT_TRUE(wagon->bounds().contains(tip))
            << "dock " << dock << ": fingertip at " << tip.x << ", " << tip.y;
        scene.tap("dock" + std::to_string(dock));
        scene.frames(100);  // the wagon arrives before the next move is taught
    }
    EXPECT_TRUE(scene.play().stopCondition) << "the script ends in a won yard";
}

// The daily puzzle's win: the dialog's level row names the shortest line, the
// moves row the moves taken, and there is no next level to go to.
TEST(GamePlayTemplatesPlayTest, TheDailyWinShowsTheShortestLineAndNoNextLevel) {
    // The constructor loads an ordinary level first. Then the date goes into the store and the
    // scene is loaded again, which runs the registered builder once more, this time for the daily
    // puzzle.
    PlayedScene scene;
    scene.store.setString("daily.play", "2026-12-25");
    scene.world.loadScene("GamePlay");
    scene.frames(4);
    scene.waitForCheck();
    ASSERT_TRUE(scene.play().Daily);
    // The test makes the puzzle itself from the date it stored. This works only as long as one
    // date gives one puzzle, so that the line found here fits the yard in the scene.
    const DailyPuzzle puzzle = makeDailyPuzzle({2026, 12, 25});
    for (const design::Move& move : puzzle.line) {
        // The numbers in a puzzle's move index the docks array as they are, without the minus one
        // that dock tags need. The moves go straight to UserAction and not through taps.
        scene.play().UserAction(scene.play().docks[size_t(move.from)]);
        scene.play().UserAction(scene.play().docks[size_t(move.to)]);
        scene.frames(90);
        scene.waitForCheck();
    }
    // Time for the trains to leave and for the dialog to come in before its rows are read.
    scene.frames(300);
    EXPECT_EQ(scene.dialogs(), std::vector<std::string>{"GameWinGamePlayPrefab"});
    GameObject* dialog = scene.world.get(scene.play().dialogObject(GamePlay::Dialog::GameWinGamePlay));
    ASSERT_TRUE(dialog);
    auto text = [&](const char* child) {
        const auto* label = scene.world.component<TextLabel>(dialog->findChild(child));
        return label ? label->text : std::string("<none>");
    };
    EXPECT_EQ(text("LevelCaption"), "Shortest:");
    EXPECT_EQ(text("LevelNumber"), std::to_string(puzzle.shortest));
    EXPECT_EQ(text("Moves"), std::to_string(puzzle.line.size()));
    EXPECT_FALSE(scene.world.alive(dialog->findChild("LevelWinNext")));
    scene.picture("play_daily_win");
}

// Takes pictures of the start and of the open pause menu in several languages and window shapes,
// and checks that the centres of the HUD's buttons and of the coin counter lie in the view.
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
