// The in-game tutorial's progress through one level's script: which dock the
// hand pointer shows and which touch the play scene may accept next. The
// engine's `InGameTutorialManager` owns one, moves its hand copy to the
// position of handDock() after each call and answers the play scene's
// checkStepA / checkStepB with the ones here. Pure; main thread only.
//
// One move is taught in two touches: the hand shows the from-dock; a touch
// there is accepted (the play scene selects the wagon) and the hand moves to
// the to-dock; a touch there is accepted (the move is made) and the next move
// is shown. After the last move the hand hides, the guide is off and every
// touch is accepted.
#pragma once

#include <array>
#include <optional>

#include "tutorial/tutorial_script.h"

namespace shunter::tutorial {

// handDock() while the hand is hidden: MoveHandTo(-1) parks it off screen.
inline constexpr int HiddenHand = -1;

class TutorialGuide {
public:
    // Off, with the hand hidden, until reset().
    TutorialGuide() = default;

    // Starts teaching `Level` from its first move, with the scripts given
    // (normally builtInTutorialScripts(); the list must outlive the guide).
    // A level without a script leaves the guide off and the hand hidden.
    void reset(const TutorialScriptList& scripts, int Level);

    // Whether a touch on the yard's dock GameDockNo may select its wagon; on a
    // true answer while on, the hand moves to the to-dock. Always true when off.
    bool checkStepA(int GameDockNo);
    // Whether a touch on GameDockNo may receive the selected wagon; on a true
    // answer while on, the next move is shown, or after the last the guide
    // goes off. Always true when off.
    bool checkStepB(int GameDockNo);
    // Off at once, hand hidden: the skip button, a failure by time.
    void skipTurorial();

    bool tutorialON() const { return tutorialON_; }
    int level() const { return level_; }
    // Index of the move being taught.
    int currentStep() const { return currentStep_; }
    // The tutorial dock number (1-4) the hand shows, or HiddenHand.
    int handDock() const { return handDock_; }
    // The move being taught, as the yard's dock numbers {from, to}; none when off.
    std::optional<std::array<int, 2>> taughtMove() const;

private:
    void makeStepA();
    void makeStepB();
    // Whether a touch on the yard's dock is on the dock the hand shows. Only
    // the four tutorial docks can be: a dock outside them never counts as
    // tutorial dock 1, so a touch on an unused dock cannot move the lesson on.
    bool touchesShownDock(int GameDockNo) const;

    const TutorialScript* script_ = nullptr;
    bool tutorialON_ = false;
    int level_ = 1;
    int currentStep_ = 0;
    int dockNoToCheck_ = 0;
    int handDock_ = HiddenHand;
};

}  // namespace shunter::tutorial
