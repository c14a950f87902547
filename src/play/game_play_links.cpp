// GamePlay: what it asks of the scene's other components: the in-game
// tutorial, the music manager's sounds, the pause menu's switches, and the
// background solvability check with its warning light and thinking indicator.
#include "platform/engine/world.h"
#include "platform/services/debug_log.h"
#include "play/game_play.h"
#include "play/play_solvability_check.h"

namespace shunter {

bool GamePlay::tutorialOn() const { return false; }
bool GamePlay::tutorialCheckStepA(int) { return true; }
bool GamePlay::tutorialCheckStepB(int) { return true; }
void GamePlay::tutorialReset(int) {}
void GamePlay::tutorialSkip() {}
void GamePlay::playClick() {}
void GamePlay::playWin() {}
void GamePlay::playWarning() {}
void GamePlay::flipSwitch(std::string_view) {}

void GamePlay::checkForCurrentStateExistedSolution() {
    if (check_->running()) {
        check_->waitForRunningCheck();
        destroyDialog(Dialog::Thinking);
    }
    Delivery snapshot = createDeliveryFromCurrentState();
    openDialogCopy(Dialog::Thinking);
    check_->setLog(world().service<DebugLog>());
    check_->start(snapshot);
}

void GamePlay::checkOnUpdateIfSemaforeToBeShown() {
    const bool due = check_->noSolution();
    ObjectHandle& light = dialogObjects[size_t(Dialog::Semafore)];
    if (due && !semaforShown) {
        openDialogCopy(Dialog::Semafore);
        playWarning();
        semaforShown = true;
    } else if (!due && semaforShown) {
        destroyCopy(light);
        semaforShown = false;
    }
    if (!check_->running()) destroyDialog(Dialog::Thinking);
}

void GamePlay::openDialog_SEMAFORE() {
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::UndoSemafore);
}

bool GamePlay::checkRunning() const { return check_->running(); }

}  // namespace shunter
