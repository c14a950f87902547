// GamePlayEditMode: the free undo, the coins and adverts of the editor, its
// analytics events, the next level and "SAVE" with the designer's export.
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "platform/services/data_folder.h"
#include "play/editor/game_play_edit_mode.h"
#include "play/level_labels.h"
#include "play/play_counters.h"
#include "solver/background_check.h"
#include "tools/level_edit/level_export.h"
#include "ui/label_localization.h"

namespace shunter {

void GamePlayEditMode::sendEvent(const std::string& name, const AnalyticsService::Parameters& parameters) {
    if (AnalyticsService* analytics = world().service<AnalyticsService>()) analytics->customEvent(name, parameters);
}

// --- undo: free, counted on "FAILCOUNTER", and a move given back ---

void GamePlayEditMode::openDialog_UNDO() {
    // With no move to take back, the game is neither paused nor given a dialog.
    if (UndoPath.empty()) return;
    PauseGameForHUDoperations();
    showUndoPrice(openDialogCopy(Dialog::Undo));
}

void GamePlayEditMode::dialog_MAINMENU_event_UNDOBUTTONPRESSED() {
    PauseGameForHUDoperations();
    destroyDialog(Dialog::Menu);
    showUndoPrice(openDialogCopy(Dialog::Undo));
}

void GamePlayEditMode::dialog_UNDO_event_CONFIRMBUTTONPRESSED() {
    destroyDialog(Dialog::Undo);
    destroyDialog(Dialog::UndoSemafore);
    destroyDialog(Dialog::UndoSemaforeHelp);
    undoFunction();
    UnPauseGameFromHUDOperations();
}

void GamePlayEditMode::showUndoPrice(ObjectHandle dialog) {
    GameObject* d = world().get(dialog);
    if (!d) return;
    if (GameObject* label = world().get(d->findChild("Price/Free"))) label->setActive(true);
    if (GameObject* coin = world().get(d->findChild("Price/OneCoin"))) coin->setActive(false);
}

// Only reports the request: true lets the undo go ahead, and UserCoinsCount is left as it was.
bool GamePlayEditMode::chargeForUndo() {
    sendEvent("UndoRequested", {{"LevelNo", SelectedLevel}, {"CurrentCoinsNo", getAvailableCoins()}});
    return true;
}

// Gives back what countAcceptedMove() took from the move limit but leaves GameMoves alone, so
// "TotalMoves" still includes moves that were undone. The fail count lives in its label, so it is
// read from there, raised by one and written back.
void GamePlayEditMode::undoCarriedOut() {
    if (HaveMoveRestriction)
        if (auto* moves = world().component<MoveCounterController>(MovesObject)) moves->IncrementMove();
    UnPauseGameFromHUDOperations();
    setFailCounter(failCounter() + 1);
}

void GamePlayEditMode::countAcceptedMove(int, int) {
    if (HaveMoveRestriction)
        if (auto* moves = world().component<MoveCounterController>(MovesObject)) {
            // The last allowed move is still carried out, under the failure dialog.
            if (moves->MovesRemained <= 0) {
                // The test comes before the decrement: with 1 move left, an accepted move brings
                // the count to 0, and the next accepted one finds 0 and opens the failure dialog.
                GamePaused = true;
                ObjectHandle dialog = openDialogCopy(Dialog::GameFailed);
                if (auto* failed = world().component<LevelFailedManager>(dialog)) failed->showLabelMove();
            } else {
                moves->DecrementMove();
            }
        }
    // Reached after a failure too. GameWIN is worked out afresh on each accepted move, and both
    // the clock in update() and SAVE() go by it.
    ++GameMoves;
    GameWIN = CheckForWinnCondidionFULL();
}

// --- the restart, the next level, the help and the levels-complete buttons ---

void GamePlayEditMode::dialog_RESTART_event_CONFIRMBUTTONPRESSED() {
    sendEvent("RestartedLevel", {{"LevelNo", SelectedLevel}});
    GamePlay::dialog_RESTART_event_CONFIRMBUTTONPRESSED();
}

void GamePlayEditMode::proceed_to_NextLevel() {
    const int next = SelectedLevel + 1;
    // Stored because start() reads this key to choose the level on the next visit to the scene.
    keys::write(settings(), keys::SelectedLevel0, next);
    takeLevel(next);
    // Sent after takeLevel(), which may have fallen back to level 1, so LevelNo is the level
    // really taken.
    sendEvent(GameMode == 1 ? "NextLevel.Mode1" : "NextLevel.Mode0", {{"LevelNo", SelectedLevel}});
    restartGameFunction();
    // Has to follow the restart: restartGameFunction() unpauses the game, which would cancel the
    // pause made for the advert.
    PlayADVregulary();
}

void GamePlayEditMode::GoToTutorialScene() {
    TouchBlocked = true;
    sendEvent("InGameTutorialCalled", {{"LevelNo", SelectedLevel}});
    loadScene("InfoHelp");
}

void GamePlayEditMode::dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED() {
    sendEvent(GameMode == 1 ? "LevelsComplete.Mode1" : "LevelsComplete.Mode0", {{"Complete", GameMode}});
    GamePlay::dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED();
}

// --- coins and adverts ---

void GamePlayEditMode::UpdateCoinsInfo() {
    // Shows UserCoinsCount as it stands without reading the settings, so restartGameFunction() and
    // RewardPlayer() set the field before calling.
    if (auto* label = world().component<TextLabel>(world().findWithTag("CoinsCounter")))
        label->setText(std::to_string(UserCoinsCount));
    // The editor gives no free coins.
    if (auto* label = world().component<TextLabel>(world().findWithTag("fakeCoins"))) label->setText({});
}

void GamePlayEditMode::ShowRewardedAd() {
    sendEvent("AskedToShowVideo", {{"LevelNo", SelectedLevel}, {"CurrentCoinsNo", getAvailableCoins()}});
    if (rewardedVideoReady()) return GamePlay::ShowRewardedAd();
    // The callers here pause before asking for a video; with none ready, no video will end that
    // pause, so it is lifted at once.
    UnPauseGameFromHUDOperations();
}

void GamePlayEditMode::RewardPlayer() {
    // Adds to the stored balance, not to the field: 7 stored coins become 12, written back before
    // the label is redrawn.
    UserCoinsCount = keys::read(settings(), keys::CoinsForEditor) + VideoRewardCoins;
    keys::write(settings(), keys::CoinsForEditor, UserCoinsCount);
    UpdateCoinsInfo();
}

void GamePlayEditMode::analyticsEventVideoComplete() { sendEvent("VideoViewFinished", {{"LevelNo", SelectedLevel}}); }
void GamePlayEditMode::analyticsEventVideoSkipped() { sendEvent("VideoViewSkipped", {{"LevelNo", SelectedLevel}}); }
void GamePlayEditMode::analyticsEventVideoFailed() { sendEvent("VideoViewFailed", {{"LevelNo", SelectedLevel}}); }

void GamePlayEditMode::dialog_MAINMENU_event_WATCHVIDEOFORCOINSBUTTONPRESSED() {
    PauseGameForHUDoperations();
    destroyDialog(Dialog::ShopInGamePlay);
    ShowRewardedAd();
}

void GamePlayEditMode::dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED() {
    closeVideoNotices();
    UnPauseGameFromHUDOperations();
}

void GamePlayEditMode::PlayADVregulary() {
    const int count = keys::read(settings(), keys::AdvertCounter);
    // From a stored 0, ten calls count up to 10, and the eleventh starts over at 0 and asks for a
    // video. The count starts over even when none is ready.
    if (count < PeriodicAdvertEvery) {
        keys::write(settings(), keys::AdvertCounter, count + 1);
        return;
    }
    keys::write(settings(), keys::AdvertCounter, 0);
    PauseGameForHUDoperations();
    ShowRewardedAd();
}

// --- "SAVE" ---

void GamePlayEditMode::SAVE() {
    // GameWIN alone is not enough, since a restart in edit mode also sets it when the yard is
    // already sorted.
    if (lastKnownEditMode || !GameWIN) {
        world().instantiate(NotAllowedPrefab);
        return;
    }
    TouchBlocked = true;
    startRoutine(saveDelivery());
    exportEditedLevel();
}

Routine GamePlayEditMode::saveDelivery() { co_await nextFrame(); }

void GamePlayEditMode::exportEditedLevel() {
    // Both are cleared so that afterwards exactly one is filled, and the log, the title and the
    // text below can all choose by saveFailure alone.
    savedTo.clear();
    saveFailure.clear();
    const PlayerDataFolder* folder = world().service<PlayerDataFolder>();
    if (!folder || folder->path.empty()) {
        saveFailure = "no data folder in this run";
    } else if (!ensureFolder(folder->path)) {
        saveFailure = "cannot make the folder " + folder->path;
    } else {
        const std::string path = folder->path + "/" + editedLevelFileName(GameMode, SelectedLevel);
        const std::vector<int32_t>& stamps = solvabilityCheck().memo().keys();
        // An empty string from replaceFileWhole() means success, so its result serves as the
        // failure text unchanged.
        saveFailure = replaceFileWhole(path, editedLevelText(GameMode, SelectedLevel, LevelConfig1, stamps));
        if (saveFailure.empty()) savedTo = path;
    }
    logLine(saveFailure.empty() ? "Edited level saved to " + savedTo : "Edited level not saved: " + saveFailure);
    // Removing the previous message first keeps repeated saves from stacking copies.
    destroyCopy(SaveMessageObject);
    SaveMessageObject = world().instantiate(SaveMessagePrefab);
    GameObject* message = world().get(SaveMessageObject);
    if (!message) return;
    if (auto* title = world().component<LabelLocalization>(message->findChild("Title"))) {
        title->Key = saveFailure.empty() ? "DIALOG_LevelSaved" : "DIALOG_LevelNotSaved";
        // The key changes after the label was made, so the label is told to redraw.
        title->forceRedrawText();
    }
    if (auto* where = world().component<TextLabel>(message->findChild("Where")))
        where->setText(saveFailure.empty() ? savedTo : saveFailure);
}

}  // namespace shunter
