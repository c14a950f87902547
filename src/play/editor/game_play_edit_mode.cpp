// GamePlayEditMode: scene start, the frame, the restart and the dump.
#include "play/editor/game_play_edit_mode.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "adverts/game_services.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "menus/difficulty_control.h"
#include "menus/em_sitcher_status.h"
#include "platform/engine/renderer.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "play/level_labels.h"
#include "play/play_counters.h"
#include "solver/background_check.h"

namespace shunter {

// Found by object name, so later scenes get the same store. The first call makes the object, and
// without keepAcrossLoads() the edits would go with the scene.
EditedLevels& EditedLevels::of(World& world) {
    if (auto* kept = world.component<EditedLevels>(world.find("EditedLevels"))) return *kept;
    GameObject& object = *world.get(world.createObject("EditedLevels"));
    object.keepAcrossLoads();
    return object.addComponent<EditedLevels>();
}

GamePlayEditMode::GamePlayEditMode() {
    firstStartTimer = FirstStartDelay;
    shufflesDocks = false;
    framesDocksInPlay = false;
    nudgesDock6Marker = false;
}

void GamePlayEditMode::start() {
    world().setKeepScreenAwake(true);
    // The fixed dock order: grid row realDockPositionInDelivery(n) goes to dock n.
    for (int n = 1; n <= DockCount; ++n) docks[size_t(realDockPositionInDelivery(n))] = Dock[size_t(n - 1)];
    const int worldNumber = keys::read(settings(), keys::World);
    if (LevelsDB* db = catalogue()) {
        db->load(worldNumber);
        GameModeSub = db->GetLevelsSubNo();
    }
    // Any world but 0 is mode 1. This and the loading of the catalogue have to precede
    // takeLevel(), which looks up both the catalogue and the edited grids by GameMode.
    GameMode = worldNumber != 0 ? 1 : 0;
    // The editor keeps its level under the world-0 key whatever the world.
    takeLevel(keys::read(settings(), keys::SelectedLevel0));
    if (GameMode == 0) logLine("Here" + std::to_string(SelectedLevel));
    ObjectHandle menuMusic = world().find("MainMenuMusic(Clone)");
    if (GameObject* music = world().get(menuMusic); music && music->tag != "MenuBackMusic") world().destroy(menuMusic);
    Tutorial = world().findWithTag("Tutorial");
    // No connectivity check names the game to the advertising service here.
    if (AdvertisingService* ads = world().service<AdvertisingService>()) ads->initialize(advertsGameId(world()));
}

void GamePlayEditMode::takeLevel(int level) {
    SelectedLevel = level;
    LevelsDB* db = catalogue();
    // With no catalogue the grid stays an empty Delivery, and the fallback to level 1 below is
    // skipped.
    LevelConfig1 = db ? db->getLevel(GameMode, level) : Delivery{};
    // As in the play scene, a level the catalogue does not hold would be an
    // empty yard: the first level is edited instead.
    if (LevelConfig1.docks == 0 && db) {
        logLine("No level " + std::to_string(level) + " in world " + std::to_string(GameMode) + "; editing level 1");
        SelectedLevel = 1;
        LevelConfig1 = db->getLevel(GameMode, SelectedLevel);
    }
    // An edited grid is taken up only if its slots still agree with the catalogue's level. It is
    // then copied into the catalogue as well, since load() in start() may have brought back the
    // unedited grid.
    const auto& edited = EditedLevels::of(world()).grids;
    if (auto it = edited.find({GameMode, SelectedLevel});
        it != edited.end() && it->second.slots == LevelConfig1.slots) {
        LevelConfig1 = it->second;
        if (db) db->getLevel(GameMode, SelectedLevel) = LevelConfig1;
    }
}

void GamePlayEditMode::update() {
    if (!GameWIN && !lastKnownEditMode) GameTime += world().deltaTime();
    if (const EMSitcherStatus* editSwitch_ = editSwitch(); editSwitch_ && editSwitch_->STATUS != lastKnownEditMode) {
        // Stored before the restart, because restartGameFunction() reads it to decide what to
        // reset and whether to show the zone bands.
        lastKnownEditMode = editSwitch_->STATUS;
        restartGameFunction();
        playClick();
    }
    showTotals();
    // Taps, the Back key, the help and the time limit wait until the delayed first start is over;
    // the totals above already show.
    if (firstStartPending()) return;
    updateTouchDetection();
    handleEditorBackKey();
    checkOnUpdateIfSemaforeToBeShown();
    updateHelp();
    checkTimeLimit();
}

void GamePlayEditMode::showTotals() {
    setLabel("TotalMoves", std::to_string(GameMoves));
    char time[32];
    // One decimal, so 12.34 seconds reads 12.3.
    std::snprintf(time, sizeof time, "%.1f", double(GameTime));
    setLabel("TotalTime", time);
}

void GamePlayEditMode::handleEditorBackKey() {
    if (!world().input().backPressed) return;
    // Behind a video the Back key would unpause the game under it.
    if (advertShowing) return;
    // While the game is paused, Back only closes the menu and resumes; it takes another press to
    // leave the scene.
    if (GamePaused) {
        GamePaused = false;
        destroyDialog(Dialog::Menu);
        return;
    }
    destroyDialog(Dialog::Menu);
    TouchBlocked = true;
    loadScene("LevelSelect");
}

void GamePlayEditMode::checkTimeLimit() {
    auto* timer = world().component<TimerController>(TimerObject);
    if (!HaveTimer || GamePaused || !timer || timer->getTimerValueInt() > 0) return;
    // Also keeps this from running again: the next frame returns early on GamePaused, so a second
    // failure dialog does not open.
    GamePaused = true;
    tutorialSkip();
    ObjectHandle dialog = openDialogCopy(Dialog::GameFailed);
    if (auto* failed = world().component<LevelFailedManager>(dialog)) failed->showLabelTime();
}

void GamePlayEditMode::restartGameFunction() {
    // A restart in play mode begins a fresh attempt, with the solver's table emptied and the fail
    // count and difficulty at 0. In edit mode this block leaves all three alone, so they outlast
    // the rebuild.
    if (!lastKnownEditMode) {
        solvabilityCheck().uploadDeliveryStampMatrix({});
        setFailCounter(0);
        if (DifficultyControl* difficulty = difficultyControl()) {
            difficulty->Difficulty = 0;
            difficulty->updateControl();
        }
    }
    rebuildYard();
    UserCoinsCount = keys::read(settings(), keys::CoinsForEditor);
    UpdateCoinsInfo();
    selectorA = 0;
    GameWIN = false;
    GameTime = 0;
    GameMoves = 0;
    stopCondition = false;
    // -1 means no slot is picked; a selection made in the old yard must not carry over to the
    // rebuilt one.
    modifierA = modifierB = -1;
    startCheckAndLimits();
    UnPauseGameFromHUDOperations();
    tutorialSkip();
    // Checked against the rebuilt yard, as a start that is already sorted counts as won before any
    // move.
    GameWIN = CheckForWinnCondidionFULL();
    // The bands of the slot zones show while the designer edits.
    for (int zone = 1; zone <= SlotZoneCount; ++zone)
        if (GameObject* band = world().get(world().findWithTag("PH" + std::to_string(zone))))
            if (Renderer* r = band->renderer()) r->setEnabled(lastKnownEditMode);
}

// Looked up by tag on each call rather than held. In a scene without the switch it is null, and
// update() then keeps the last known mode.
EMSitcherStatus* GamePlayEditMode::editSwitch() const {
    return world().component<EMSitcherStatus>(world().findWithTag("EMSwitcher"));
}

DifficultyControl* GamePlayEditMode::difficultyControl() const {
    return world().component<DifficultyControl>(world().find("DifficultyController"));
}

// The label's text is the store of the count. "3" gives 3; text that does not start with a number,
// or a number too big for int, makes stoi throw and counts as 0.
int GamePlayEditMode::failCounter() const {
    const auto* label = world().component<TextLabel>(world().find("FAILCOUNTER"));
    if (!label) return 0;
    try {
        return std::stoi(label->text);
    } catch (const std::exception&) {
        return 0;
    }
}

void GamePlayEditMode::setFailCounter(int count) { setLabel("FAILCOUNTER", std::to_string(count)); }

void GamePlayEditMode::setLabel(std::string_view name, const std::string& text) {
    if (auto* label = world().component<TextLabel>(world().find(std::string(name)))) label->setText(text);
}

void GamePlayEditMode::dumpState(nlohmann::json& dump) const {
    GamePlay::dumpState(dump);
    nlohmann::json editor;
    editor["editMode"] = lastKnownEditMode;
    editor["modifierA"] = modifierA;
    editor["selectorA"] = selectorA;
    editor["failCounter"] = failCounter();
    editor["gameMoves"] = GameMoves;
    editor["gameTime"] = GameTime;
    editor["gameWin"] = GameWIN;
    const DifficultyControl* difficulty = difficultyControl();
    // The dump shows 0 both for difficulty 0 and for a scene without the control.
    editor["difficulty"] = difficulty ? difficulty->Difficulty : 0;
    editor["grid"] = LevelConfig1.rows();
    dumpHelp(editor);
    dump["editor"] = editor;
}

}  // namespace shunter
