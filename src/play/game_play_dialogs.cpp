// GamePlay: the pause, the undo record and the undo itself, the restart and
// pause-menu dialogs, the Back key and closing every dialog at once.
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "play/play_counters.h"
#include "yard/dock_area.h"

namespace shunter {

void GamePlay::PauseGameForHUDoperations() {
    GamePaused = true;
    if (auto* timer = world().component<TimerController>(TimerObject); timer && HaveTimer) timer->timerPause = true;
}

void GamePlay::UnPauseGameFromHUDOperations() {
    GamePaused = false;
    if (auto* timer = world().component<TimerController>(TimerObject); timer && HaveTimer) timer->timerPause = false;
}

void GamePlay::DestroyAllDialogs() {
    for (size_t i = 0; i < size_t(Dialog::Count); ++i)
        if (DialogKinds[i] == DialogKind::Closable) destroyDialog(Dialog(i));
}

bool GamePlay::undoFunction() {
    if (stopCondition) return true;
    if (UndoPath.empty()) {
        UnPauseGameFromHUDOperations();
        return true;
    }
    const auto [from, to] = UndoPath.back();
    dockarea* source = dockAt(getDockAreaByNo(to));
    dockarea* target = dockAt(getDockAreaByNo(from));
    // A wagon that can no longer be taken back (its dock was emptied in
    // between) is not charged for: the undo is refused and the record stays.
    if (!source || !target || source->vagons.empty()) {
        UnPauseGameFromHUDOperations();
        return true;
    }
    if (!chargeForUndo()) return false;
    UndoPath.pop_back();
    for (ObjectHandle d : Dock)
        if (dockarea* dock = dockAt(d)) dock->unSelectVagon();
    ObjectHandle path = getPathForVagon(to, from);
    ObjectHandle wagon = source->removeVagon();
    target->addVagon(wagon, path);
    checkForCurrentStateExistedSolution();
    selectorA = 0;
    undoCarriedOut();
    return true;
}

bool GamePlay::chargeForUndo() {
    if (debitOneCoin()) return true;
    openDialog_SHOPINGAME(0);
    return false;
}

void GamePlay::openDialog_UNDO() {
    if (UndoPath.empty() || tutorialOn()) {
        UnPauseGameFromHUDOperations();
        return;
    }
    PauseGameForHUDoperations();
    showUndoPrice(openDialogCopy(Dialog::Undo));
}

void GamePlay::showUndoPrice(ObjectHandle dialog) {
    GameObject* d = world().get(dialog);
    if (!d) return;
    // The free coins of the attempt are spent first (debitOneCoin).
    const bool free = fakeCoins > 0;
    if (GameObject* label = world().get(d->findChild("Price/Free"))) label->setActive(free);
    if (GameObject* coin = world().get(d->findChild("Price/OneCoin"))) coin->setActive(!free);
}

void GamePlay::dialod_UNDO_event_CANCELBUTTONPRESSED() {
    destroyDialog(Dialog::Undo);
    destroyDialog(Dialog::UndoSemafore);
    // The pulses that showed where the play went wrong go with their dialog.
    if (world().alive(dialogObject(Dialog::UndoSemaforeHelp))) clearHint();
    destroyDialog(Dialog::UndoSemaforeHelp);
    UnPauseGameFromHUDOperations();
}

void GamePlay::dialog_UNDO_event_CONFIRMBUTTONPRESSED() {
    destroyDialog(Dialog::Undo);
    destroyDialog(Dialog::UndoSemafore);
    destroyDialog(Dialog::UndoSemaforeHelp);
    if (undoFunction()) UnPauseGameFromHUDOperations();
}

void GamePlay::openDialog_RESTART() {
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::Restart);
}

void GamePlay::dialog_RESTART_event_CANCELBUTTONPRESSED() {
    destroyDialog(Dialog::Restart);
    UnPauseGameFromHUDOperations();
}

void GamePlay::dialog_RESTART_event_CONFIRMBUTTONPRESSED() {
    destroyDialog(Dialog::Restart);
    restartGameFunction();
}

void GamePlay::openDialog_MAINMENU() {
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::Menu);
}

void GamePlay::dialog_MAINMENU_event_PLAYBUTTONPRESSED() {
    destroyDialog(Dialog::Menu);
    UnPauseGameFromHUDOperations();
}

void GamePlay::dialog_MAINMENU_event_LEVELSELECTBUTTONPRESSED() {
    PauseGameForHUDoperations();
    TouchBlocked = true;
    destroyDialog(Dialog::Menu);
    loadScene(Daily ? DailyReturnScene : GameMode == 1 ? "LevelSelectChallenge" : "LevelSelect");
}

void GamePlay::dialog_MAINMENU_event_RESTARTBUTTONPRESSED() {
    PauseGameForHUDoperations();
    destroyDialog(Dialog::Menu);
    openDialogCopy(Dialog::Restart);
}

void GamePlay::dialog_MAINMENU_event_UNDOBUTTONPRESSED() {
    PauseGameForHUDoperations();
    destroyDialog(Dialog::Menu);
    openDialog_UNDO();
}

bool GamePlay::handleBackKey() {
    if (!world().input().backPressed) return true;
    if (stopCondition) return false;
    // Behind a video the Back key would unpause the game, and the level's
    // clock would run while the player watches.
    if (advertShowing) return true;
    if (GamePaused) {
        UnPauseGameFromHUDOperations();
        DestroyAllDialogs();
    } else {
        openDialog_MAINMENU();
    }
    return true;
}

}  // namespace shunter
