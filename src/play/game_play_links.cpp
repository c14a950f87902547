// GamePlay: what it asks of the scene's other components: the in-game
// tutorial, the music manager's sounds, the pause menu's switches, and the
// background solvability check with its warning light and thinking indicator.
#include "platform/engine/world.h"
#include "platform/services/debug_log.h"
#include "platform/engine/text_label.h"
#include "play/game_play.h"
#include "menus/switch_control.h"
#include "tutorial/components/in_game_tutorial_manager.h"
#include "audio/components/music_manager.h"
#include "solver/background_check.h"

namespace shunter {

namespace {

// Null when the scene has no tutorial, so each caller tests the result.
InGameTutorialManager* tutorialOf(const World& world, ObjectHandle tutorial) {
    return world.component<InGameTutorialManager>(tutorial);
}

}  // namespace

// Without a tutorial in the scene every touch is allowed and undo is never refused.
bool GamePlay::tutorialOn() const {
    auto* t = tutorialOf(world(), Tutorial);
    return t && t->tutorialON;
}

bool GamePlay::tutorialCheckStepA(int dockNo) {
    auto* t = tutorialOf(world(), Tutorial);
    return !t || t->checkStepA(dockNo);
}

bool GamePlay::tutorialCheckStepB(int dockNo) {
    auto* t = tutorialOf(world(), Tutorial);
    return !t || t->checkStepB(dockNo);
}

// An empty answer leaves updateHelp with the hint its own search found.
std::optional<std::array<int, 2>> GamePlay::tutorialMove() const {
    auto* t = tutorialOf(world(), Tutorial);
    return t ? t->guide().taughtMove() : std::nullopt;
}

void GamePlay::tutorialReset(int level) {
    if (auto* t = tutorialOf(world(), Tutorial)) t->reset(level);
}

void GamePlay::tutorialSkip() {
    if (auto* t = tutorialOf(world(), Tutorial)) t->skipTurorial();
}

void GamePlay::playClick() {
    if (auto* m = world().component<musicManager>(MusicManager)) m->PlayClick();
}

void GamePlay::playWin() {
    if (auto* m = world().component<musicManager>(MusicManager)) m->PlayGameWin();
}

void GamePlay::playWarning() {
    if (auto* m = world().component<musicManager>(MusicManager)) m->PlayWarningDing();
}
void GamePlay::flipSwitch(std::string_view tag) {
    if (auto* control = world().component<switchControl>(world().findWithTag(tag))) control->switchValue();
    if (tag == "SwitchMusic")
        if (auto* m = world().component<musicManager>(MusicManager)) m->commonMusicSwitcher();
    // Comes after the flip because refreshHelp reads the HelpMode setting afresh and starts or
    // cancels the search by it.
    if (tag == "SwitchHelpMode") refreshHelp();
}

// Swaps the solver behind the background check for the given function. The old check has to stand
// still before its memo is read and the object replaced; the memo's keys are then carried over to
// the new check.
void GamePlay::setSolvabilitySearch(std::function<bool(const Delivery&, const std::atomic<bool>& stop)> search) {
    check_->stopAndWait();
    std::vector<int32_t> memo = check_->memo().keys();
    check_ = std::make_unique<BackgroundSolvabilityCheck>(
        [search](const Delivery& snapshot, const DeliveryStampMemo&, const std::atomic<bool>& stop) {
            BackgroundSolvabilityCheck::Outcome outcome;
            outcome.solved = search(snapshot, stop);
            // Read after the search returns, so that an unsolved result from a search told to stop
            // can be told from a real verdict.
            outcome.stopped = stop.load();
            return outcome;
        });
    check_->uploadDeliveryStampMatrix(memo);
}

// Restarts the check for the position as it is now. The wagons and UndoPath must already be up to
// date, as undoFunction leaves them, because the snapshot is taken here and refreshHelp sizes its
// records by UndoPath.
void GamePlay::checkForCurrentStateExistedSolution() {
    if (check_->running()) {
        // The running search judges a position that no longer counts, so it ends and its indicator
        // goes before the new one opens.
        check_->stopAndWait();
        destroyDialog(Dialog::Thinking);
    }
    Delivery snapshot = createDeliveryFromCurrentState();
    openDialogCopy(Dialog::Thinking);
    DebugLog* log = world().service<DebugLog>();
    // The pointer is captured by value because the callback outlives this call; it may be null,
    // hence the test inside.
    check_->setLog([log](std::string_view line) {
        if (log) log->write(line);
    });
    check_->start(snapshot);
    refreshHelp();
}

// Acts only when the verdict and semaforShown disagree, so the warning sounds once when the light
// appears, not on every call while it stays lit.
void GamePlay::checkOnUpdateIfSemaforeToBeShown() {
    check_->update();
    const bool due = check_->noSolution();
    // A reference to the slot in dialogObjects, so destroyCopy below works on the stored handle
    // and not on a copy.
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
    // The way back is offered only when help is on, the position is proved lost and the losing
    // move is known; otherwise the dialog offers a plain undo.
    if (!help.on || !help.deadEnd || !help.wentWrongAt) {
        showUndoPrice(openDialogCopy(Dialog::UndoSemafore));
        return;
    }
    // Help knows where the play went wrong: the way back there is offered too.
    ObjectHandle dialog = openDialogCopy(Dialog::UndoSemaforeHelp);
    showUndoPrice(dialog);
    // Records are counted from zero: with 7 records and wentWrongAt 4, 3 undos leave records 0 to
    // 3, the position before the wrong move. The label then shows 3, and the docks of record 4
    // pulse.
    const size_t back = UndoPath.size() - size_t(*help.wentWrongAt);
    if (GameObject* d = world().get(dialog))
        if (auto* count = world().component<TextLabel>(d->findChild("UndoBackToHere/Count")))
            count->setText("\u00d7" + std::to_string(back));
    // "Here" is the move that went wrong: its docks pulse as a hint's do.
    lightDocks(UndoPath[size_t(*help.wentWrongAt)]);
}

// Updates the check before asking, as the semaphore step does. The method can be const because
// check_ is a pointer and only what it points to changes.
bool GamePlay::checkRunning() const {
    check_->update();
    return check_->running();
}

}  // namespace shunter
