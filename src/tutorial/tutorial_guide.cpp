/*
 * Leads the player through a level's scripted moves by accepting only a touch on the dock the hand
 * shows. reset() picks the script; after that an accepted checkStepA() moves the lesson to the
 * to-dock and an accepted checkStepB() to the next move. Both compare with the same dockNoToCheck_
 * and neither knows which half of the move is due, so the caller must alternate them, A first.
 */
#include "tutorial/tutorial_guide.h"

namespace shunter::tutorial {

void TutorialGuide::reset(const TutorialScriptList& scripts, int Level) {
    level_ = Level;
    currentStep_ = 0;
    // Index 0 is only a placeholder, and a script without moves counts as none, so makeStepA() can
    // rely on a first move.
    const bool hasScript = Level >= 1 && Level < static_cast<int>(scripts.size()) &&
                           !scripts[static_cast<std::size_t>(Level)].moves.empty();
    script_ = hasScript ? &scripts[static_cast<std::size_t>(Level)] : nullptr;
    tutorialON_ = hasScript;
    handDock_ = HiddenHand;
    makeStepA();
}

bool TutorialGuide::checkStepA(int GameDockNo) {
    if (!tutorialON_) return true;
    if (!touchesShownDock(GameDockNo)) return false;
    makeStepB();
    return true;
}

bool TutorialGuide::checkStepB(int GameDockNo) {
    if (!tutorialON_) return true;
    if (!touchesShownDock(GameDockNo)) return false;
    ++currentStep_;
    if (currentStep_ < static_cast<int>(script_->moves.size())) {
        makeStepA();
    } else {
        // currentStep_ now equals the number of moves, so the guide must go off before
        // taughtMove() could index past the end.
        skipTurorial();
    }
    return true;
}

std::optional<std::array<int, 2>> TutorialGuide::taughtMove() const {
    if (!tutorialON_) return std::nullopt;
    const auto& move = script_->moves[static_cast<std::size_t>(currentStep_)];
    return std::array<int, 2>{gameDockNoOfTutorialDock(move.from), gameDockNoOfTutorialDock(move.to)};
}

void TutorialGuide::skipTurorial() {
    tutorialON_ = false;
    handDock_ = HiddenHand;
}

void TutorialGuide::makeStepA() {
    if (!tutorialON_) return;
    dockNoToCheck_ = script_->moves[static_cast<std::size_t>(currentStep_)].from;
    handDock_ = dockNoToCheck_;
}

void TutorialGuide::makeStepB() {
    dockNoToCheck_ = script_->moves[static_cast<std::size_t>(currentStep_)].to;
    handDock_ = dockNoToCheck_;
}

bool TutorialGuide::touchesShownDock(int GameDockNo) const {
    // The comparison is in yard numbers: with the hand on tutorial dock 2, only yard dock 4
    // matches.
    return gameDockNoOfTutorialDock(dockNoToCheck_) == GameDockNo;
}

}  // namespace shunter::tutorial
