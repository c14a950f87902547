// GamePlay: the win test and the win sequence, the time and move limits, the
// failure tests and the buttons that lead out of a finished level.
#include <utility>

#include "levels/daily_progress.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "play/level_labels.h"
#include "play/play_counters.h"
#include "ui/dialog_entrance.h"
#include "ui/label_localization.h"
#include "yard/dock_area.h"

namespace shunter {

// Empty docks are passed over, so a yard without a single wagon counts as won.
bool GamePlay::CheckForWinnCondidionFULL() const {
    int unsorted = 0;
    for (ObjectHandle d : Dock) {
        const dockarea* dock = dockAt(d);
        if (dock && !dock->vagons.empty() && !dock->checkForWinnConditions()) ++unsorted;
    }
    return unsorted == 0;
}

// Runs its sequence once per attempt: stopCondition, set below, turns later calls away and makes
// UserAction ignore taps until a restart clears it.
void GamePlay::verifyForWinCondition() {
    if (stopCondition || !CheckForWinnCondidionFULL()) return;
    for (ObjectHandle d : Dock)
        if (dockarea* dock = dockAt(d); dock && !dock->vagons.empty()) dock->clearDocksBecauseOfWin();
    playWin();
    stopCondition = true;
    // A won level has nothing left to skip, and the button would stand under
    // the dialog's dim like a choice the player still had.
    destroyCopy(SkipTutorialButtonObject);
    const int level = registryGetSelectedLevel();
    LevelsDB* db = catalogue();
    // The daily case comes first because its SelectedLevel is the day's number, which must not be
    // looked up as a catalogue level.
    if (Daily) {
        recordDailySolved(settings(), *Daily);
        openDialog_DAILYWIN();
    } else if (db && db->checkNextLevelExists(GameMode, level)) {
        openDialog_LEVELWIN();
        manageBonuses();
    } else if (GameMode == 1 || GameModeSub != 0) {
        openDialog_GAMELEVELSCOMPLETE();
    } else {
        // The last level of sub-world 0 opens no dialog. The scene's name is only stored here;
        // watchTheTrainsLeave loads it, and touches stay blocked meanwhile.
        TouchBlocked = true;
        sceneAfterTrains = "WorldSelector";
    }
    // The trains are the reward: the dialog's panel waits until they are gone.
    trainsLeaving = true;
    for (Dialog d : {Dialog::GameWinGamePlay, Dialog::GamesLevelComplete})
        if (auto* entrance = world().component<DialogEntrance>(dialogObject(d))) entrance->hold();
    // Called after the hold above, since with no train on its way it releases the panel at once.
    watchTheTrainsLeave();
    // A daily puzzle belongs to no list: its record is the day's.
    if (!Daily) registryCompleteLevel();
}

// Does nothing until no dock has a train on its way, then clears trainsLeaving first, so the
// release and the scene change happen once per win.
void GamePlay::watchTheTrainsLeave() {
    if (!trainsLeaving) return;
    for (ObjectHandle d : Dock)
        if (const dockarea* dock = dockAt(d); dock && dock->trainOnItsWay()) return;
    trainsLeaving = false;
    for (Dialog d : {Dialog::GameWinGamePlay, Dialog::GamesLevelComplete})
        if (auto* entrance = world().component<DialogEntrance>(dialogObject(d))) entrance->release();
    // The name is emptied as it is read, so a later win cannot load it again.
    if (!sceneAfterTrains.empty()) loadScene(std::exchange(sceneAfterTrains, {}));
}

// Covers all twelve docks, not just those in play, because the next fill may use others.
void GamePlay::clearAllDockZones() {
    for (ObjectHandle d : Dock)
        if (dockarea* dock = dockAt(d)) dock->resetDockZone();
}

void GamePlay::registryCompleteLevel() {
    const int level = registryGetSelectedLevel();
    if (GameMode == 1) {
        // The level map's record: one star, unless the level is still locked.
        std::string previous = keys::careerLevelKey(level - 1);
        // Winning level 7 is recorded only if level 6 has a nonzero entry; the fallback decides
        // when that entry was never written. Level 1 has no predecessor and always passes.
        if (level <= 1 || settings().getInt(previous, keys::CareerLevelFallbackForLevelMap) != 0)
            settings().setInt(keys::careerLevelKey(level), 1);
        return;
    }
    // Here -1 means there is no next level to unlock; the level itself is still marked completed.
    int next = catalogue() ? catalogue()->getNextLevel(0, level) : -1;
    if (next != -1) settings().setInt(keys::levelUnlockedKey(next), 1);
    settings().setInt(keys::levelCompletedKey(level), 1);
}

// Sets GameMode from the stored world, and only the career world goes on to build limits.
// Otherwise it returns early and leaves the timer, the counter and their flags as they were.
void GamePlay::updateTimeAndMoves() {
    if (Daily || keys::read(settings(), keys::World) == 0) {
        GameMode = 0;
        return;
    }
    GameMode = 1;
    // Moving to the next level gets here twice, directly and again through the restart, so old
    // copies go first or two timers would stand on screen.
    destroyCopy(TimerObject);
    destroyCopy(MovesObject);
    HaveTimer = HaveMoveRestriction = false;
    const int level = registryGetSelectedLevel();
    LevelsDB* db = catalogue();
    const int time = db ? db->getTimes(1, level) : 0;
    const int moves = db ? db->getMoves(1, level) : 0;
    // Zero or less means no limit, and so does a missing catalogue. A level with time 90 and moves
    // 0 gets a timer and no counter.
    if (time > 0) {
        TimerObject = world().instantiate(TimerPrefab);
        if (auto* timer = world().component<TimerController>(TimerObject)) timer->setTimerValueAndStart(time);
        HaveTimer = true;
    }
    if (moves > 0) {
        MovesObject = world().instantiate(MovesPrefab);
        if (auto* counter = world().component<MoveCounterController>(MovesObject)) counter->setMovesValue(moves);
        HaveMoveRestriction = true;
    }
}

// Neither limit is tested while the game is paused. Running out of time fails the level without
// looking at the yard; running out of moves does look, so a last move that sorts the yard is not
// taken as a failure.
void GamePlay::checkForFailure() {
    auto* timer = world().component<TimerController>(TimerObject);
    if (HaveTimer && !GamePaused && timer && timer->getTimerValueInt() <= 0) {
        PauseGameForHUDoperations();
        stopCondition = true;
        tutorialSkip();
        ObjectHandle dialog = openDialogCopy(Dialog::GameFailed);
        if (auto* failed = world().component<LevelFailedManager>(dialog)) failed->showLabelTime();
    }
    auto* moves = world().component<MoveCounterController>(MovesObject);
    if (HaveMoveRestriction && !GamePaused && moves && moves->MovesRemained <= 0 && !CheckForWinnCondidionFULL()) {
        PauseGameForHUDoperations();
        stopCondition = true;
        ObjectHandle dialog = openDialogCopy(Dialog::GameFailed);
        if (auto* failed = world().component<LevelFailedManager>(dialog)) failed->showLabelMove();
    }
}

void GamePlay::openDialog_LEVELWIN() {
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::GameWinGamePlay);
}

// Borrows the ordinary win dialog and changes the copy just opened, so the dialog must exist
// before its caption and button are touched.
void GamePlay::openDialog_DAILYWIN() {
    openDialog_LEVELWIN();
    GameObject* dialog = world().get(dialogObject(Dialog::GameWinGamePlay));
    if (!dialog) return;
    if (auto* caption = world().component<LabelLocalization>(dialog->findChild("LevelCaption"))) {
        caption->Key = "LABEL_Shortest";
        caption->forceRedrawText();
    }
    // Its number is GetLevelNo's, which shows the shortest line for a daily
    // puzzle; the dialog's entrance would show a hidden button again.
    world().destroy(dialog->findChild("LevelWinNext"));
}

void GamePlay::openDialog_GAMELEVELSCOMPLETE() {
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::GamesLevelComplete);
}

// The scene to return to depends on the mode: the career's own level screen or the common list.
void GamePlay::dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED() {
    PauseGameForHUDoperations();
    TouchBlocked = true;
    destroyDialog(Dialog::GamesLevelComplete);
    loadScene(GameMode == 1 ? "LevelSelectChallenge" : "LevelSelect");
}

void GamePlay::GoToTutorialScene() {
    keys::write(settings(), keys::InGameTutorialCalled, 1);
    loadScene("InfoHelp");
}

void GamePlay::button_SKIPTUTORIAL_event_pressed() {
    tutorialSkip();
    destroyCopy(SkipTutorialButtonObject);
}

}  // namespace shunter
