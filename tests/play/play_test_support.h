// The play scene in a world of its own, for the controller's tests: the yard
// of the layout, the controller and the catalogue, and plain dialog and HUD
// templates whose buttons carry the touch table's tags. Taps land where a
// player's finger would: at the screen point of the tagged object, through
// the camera and the ray cast.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "menus/switch_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/rigid_body.h"
#include "platform/services/debug_log.h"
#include "platform/services/random_source.h"
#include "play/game_play.h"
#include "play/help_hud.h"
#include "play/level_labels.h"
#include "play/play_counters.h"
#include "scenes/gameplay_scene.h"
#include "scenes/yard_layout.h"
#include "yard/dock_area.h"
#include "yard/vagon.h"
#include "yard/yard_test_support.h"

namespace shunter::testing {

// Dialog buttons stand in a row in front of a backdrop that catches every
// other tap; HUD buttons stand along the top, above the yard.
inline constexpr float DialogZ = -20, ButtonZ = -21;
inline constexpr float HudY = 8, HudZ = -1;

inline ObjectHandle tappable(World& world, ObjectHandle parent, const std::string& tag, Vec3 local, Vec2 size = {1.2f, 1.2f}) {
    ObjectHandle h = world.createObject(tag, parent);
    GameObject* o = world.get(h);
    o->tag = tag;
    o->setLocalPosition(local);
    o->addComponent<BoxCollider>().size = size;
    return h;
}

// A dialog template: a full-screen "SkipTouchZone" backdrop (unless it is a
// light or an indicator) and its buttons.
inline ObjectHandle dialogTemplate(World& world, const std::string& name, const std::vector<std::string>& buttons,
                                   bool backdrop = true) {
    ObjectHandle t = world.createTemplate(name);
    if (backdrop) tappable(world, t, "SkipTouchZone", {0, 0, DialogZ}, {200, 200});
    float x = -float(buttons.size() - 1) * 1.5f / 2;
    for (const std::string& tag : buttons) {
        tappable(world, t, tag, {x, 0, ButtonZ});
        x += 1.5f;
    }
    return t;
}

inline void buildTestTemplates(World& world, GamePlay& play) {
    using D = GamePlay::Dialog;
    auto set = [&](D d, ObjectHandle t) { play.dialogPrefabs[size_t(d)] = t; };
    set(D::Undo, dialogTemplate(world, "UndoPrefab", {"UndoConfirm", "UndoCancel"}));
    set(D::Restart, dialogTemplate(world, "RestartPrefab", {"RestartConfirm", "RestartCancel"}));
    ObjectHandle menu = dialogTemplate(world, "MenuPrefab",
                                       {"PausePlayButton", "PauseLevelSelectButton", "PauseUndoButton",
                                        "PauseRestartButton", "WatchVideo"});
    for (auto [tag, key, x] : {std::tuple{"SwitchEasyMode", keys::EasyMode, -2.f},
                               {"SwitchMusic", keys::CommonMusic, 2.f},
                               {"SwitchHelpMode", keys::HelpMode, -4.f},
                               {"SwitchSound", keys::SoundEffects, 4.f}}) {
        auto& control = world.get(tappable(world, menu, tag, {x, 2, ButtonZ}))->addComponent<switchControl>();
        control.switchKey = key.key;
        control.fallback = key.fallback;
        control.switchON = "lamp_green";
        control.switchOFF = "lamp_red";
    }
    set(D::Menu, menu);
    set(D::UndoSemafore, dialogTemplate(world, "UndoSemaforePrefab", {"UndoConfirm", "UndoCancel"}));
    set(D::UndoSemaforeHelp,
        dialogTemplate(world, "UndoSemaforeHelpPrefab", {"UndoConfirm", "UndoCancel", "UndoBackToHere"}));
    set(D::ShopInGamePlay, dialogTemplate(world, "ShopInGamePlayPrefab", {"WatchVideo", "CancelWatchVideo"}));
    set(D::GameWinGamePlay, dialogTemplate(world, "GameWinGamePlayPrefab", {"LevelWinNext"}));
    set(D::WatchFullVideo, dialogTemplate(world, "WatchFullVideoPrefab", {"WatchFullVideoOK"}));
    set(D::GamesLevelComplete, dialogTemplate(world, "GamesLevelCompletePrefab", {"ComplettePrefabOKButton"}));
    set(D::VideoUnavailable, dialogTemplate(world, "VideoUnavailablePrefab", {"WatchFullVideoOK"}));
    set(D::InternetUnavailable, dialogTemplate(world, "InternetUnavailablePrefab", {"WatchFullVideoOK"}));
    set(D::Semafore, dialogTemplate(world, "SemaforePrefab", {"SemaforeClick"}, false));
    set(D::Thinking, dialogTemplate(world, "ThinkingPrefab", {}, false));

    ObjectHandle failed = dialogTemplate(world, "GameFailedPrefab", {"BuyGoodsForCoins", "RestartButton"});
    auto& manager = world.get(failed)->addComponent<LevelFailedManager>();
    manager.TimeLabelPrefab = world.createTemplate("TimeLabel");
    manager.MoveLabelPrefab = world.createTemplate("MoveLabel");
    set(D::GameFailed, failed);

    auto counter = [&](auto& component) {
        component.bar = world.createObject("Bar", component.handle());
        world.get(component.bar)->template addComponent<ProgressBar>();
        component.label = world.createObject("Text", component.handle());
        world.get(component.label)->template addComponent<TextLabel>();
    };
    play.TimerPrefab = world.createTemplate("TimerPrefab");
    counter(world.get(play.TimerPrefab)->addComponent<TimerController>());
    play.MovesPrefab = world.createTemplate("MovesPrefab");
    counter(world.get(play.MovesPrefab)->addComponent<MoveCounterController>());

    play.LevelNumberIndicator = world.createTemplate("LevelNumberIndicator");
    auto& number = world.get(play.LevelNumberIndicator)->addComponent<LevelNumberIndicator>();
    number.noLabel = world.createObject("Number", play.LevelNumberIndicator);
    world.get(number.noLabel)->addComponent<TextLabel>();
    number.bossLabel = world.createObject("Boss", play.LevelNumberIndicator);

    play.TutorialButtonPrefab = world.createTemplate("TutorialButtonPrefab");
    tappable(world, play.TutorialButtonPrefab, "GPTutorialButton", {-10, HudY, HudZ});
    play.SkipTutorialButtonPrefab = world.createTemplate("SkipTutorialButtonPrefab");
    tappable(world, play.SkipTutorialButtonPrefab, "SkipTutorial", {10, HudY, HudZ});

    play.Coin = world.createTemplate("Coin");
    world.get(play.Coin)->addComponent<RigidBody>();
    world.get(play.Coin)->addComponent<coin>();

    // The help mode's HUD group, hidden until help is on, and the hint's pulse.
    play.HelpHudObject = world.createObject("HelpHud");
    auto& help = world.get(play.HelpHudObject)->addComponent<HelpHud>();
    help.value = world.createObject("MovesToGo", play.HelpHudObject);
    world.get(help.value)->addComponent<TextLabel>();
    help.hintButton = tappable(world, play.HelpHudObject, "HintButton", {4, HudY, HudZ});
    world.get(play.HelpHudObject)->setActive(false);
    play.HintLightPrefab = world.createTemplate("HintLightPrefab");
    world.get(play.HintLightPrefab)->addComponent<ProgressBar>();
    world.get(play.HintLightPrefab)->addComponent<HintPulse>();

    ObjectHandle hud = world.createObject("Hud");
    tappable(world, hud, "UndoButton", {-4, HudY, HudZ});
    tappable(world, hud, "RestartButton", {-2, HudY, HudZ});
    tappable(world, hud, "MenuMenuButton", {0, HudY, HudZ});
    for (const char* tag : {"CoinsCounter", "fakeCoins"}) {
        ObjectHandle label = world.createObject(tag, hud);
        world.get(label)->tag = tag;
        world.get(label)->addComponent<TextLabel>();
    }
}

class PlayFixture {
public:
    MemorySettingsStore store;
    SeededRandom random{7};
    MemoryLog log;
    World world{nullptr, nullptr};
    YardLayout yard;
    localization::LocalizationTables texts;

    // Settings to write before the scene starts (world, level, coins...).
    explicit PlayFixture(const std::vector<std::pair<std::string, int>>& ints = {},
                         const std::vector<std::pair<std::string, std::string>>& strings = {}) {
        for (auto& [k, v] : ints) store.setInt(k, v);
        for (auto& [k, v] : strings) store.setString(k, v);
        world.provide<SettingsStore>(&store);
        world.provide<RandomSource>(&random);
        world.provide<DebugLog>(&log);
        addStandInSprites(world);
        texts.loadStartingTables();
        world.registerScene("GamePlay", [this](World& w) {
            yard = buildYardLayout(w, texts);
            GamePlay& p = buildGamePlayController(w, yard);
            buildTestTemplates(w, p);
        });
        for (const char* name : {"LevelSelect", "LevelSelectChallenge", "WorldSelector", "InfoHelp"})
            world.registerScene(name, [](World&) {});
        world.loadScene("GamePlay");
        frames(4);
        waitForCheck();
    }

    GamePlay* play() { return world.component<GamePlay>(world.find("GamePlay")); }
    dockarea& dock(int number) { return *world.component<dockarea>(yard.docks[size_t(number - 1)]); }

    void frames(int n, const InputState& input = {}) {
        for (int i = 0; i < n; ++i) world.frame(FrameTime, input, ScreenW, ScreenH);
    }
    void seconds(float s) { frames(int(s / FrameTime + 0.5f)); }
    // Long waits at rest in quarter-second frames.
    void fastForward(float s) {
        for (int i = 0; i < int(s * 4 + 0.5f); ++i) world.frame(0.25f, {}, ScreenW, ScreenH);
    }

    // One frame whose mouse went down on the object with that tag (or name).
    void tap(const std::string& tagOrName) {
        ObjectHandle h = world.findWithTag(tagOrName);
        if (h.isNone()) h = world.find(tagOrName);
        ASSERT_FALSE(h.isNone()) << "nothing to tap: " << tagOrName;
        tapAt(world.get(h)->position());
    }
    void tapAt(Vec3 at) {
        InputState input;
        input.mouseDownThisFrame = true;
        input.mousePosition = world.camera().worldToScreen(at);
        frames(1, input);
    }
    void tapDock(int number) { tap("dock" + std::to_string(number)); }
    // A move: the two taps, then frames until the wagon has arrived.
    void move(int from, int to) {
        tapDock(from);
        tapDock(to);
        seconds(1.5f);
        waitForCheck();
    }
    void pressBack() {
        InputState input;
        input.backPressed = true;
        frames(1, input);
    }
    // Frames until the background check has answered.
    void waitForCheck() {
        for (int i = 0; i < 600 && play() && play()->checkRunning(); ++i) frames(1);
        frames(1);
    }

    nlohmann::json dump() {
        nlohmann::json out;
        world.dump(out);
        return out.contains("play") ? out["play"] : nlohmann::json();
    }
    std::vector<std::string> dialogs() { return dump()["dialogs"].get<std::vector<std::string>>(); }
    std::vector<int> wagons(int dockNumber) {
        std::vector<int> out;
        for (ObjectHandle w : dock(dockNumber).vagons) out.push_back(world.component<vagon>(w)->color);
        return out;
    }
};

// Replaces the level's grid and starts a fresh attempt on it; the in-game
// tutorial, whose script is the level's own, is skipped.
inline void playGrid(PlayFixture& f, const std::vector<std::vector<int>>& rows) {
    f.play()->LevelConfig1 = Delivery::fromRows(rows);
    f.play()->restartGameFunction();
    f.play()->tutorialSkip();
    f.frames(2);
    f.waitForCheck();
}

// The number of the dock that row `row` of the grid went to.
inline int rowDock(PlayFixture& f, int row) { return f.play()->getDockAreaNo(f.play()->docks[size_t(row)]); }

}  // namespace shunter::testing
