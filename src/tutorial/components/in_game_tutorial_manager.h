// `InGameTutorialManager`: the move-by-move tutorial of the first four levels
// of the tutorial sub-world, on a scene object of the play scene. A hand
// pointer rests over the dock to take a wagon from, then over the dock to put
// it on; the play scene asks before every first and second tap and ignores a
// refused one. The lesson itself is a tutorial::TutorialGuide; this component
// moves the hand copy to the guide's dock after every step.
//
// What the play scene calls (main thread):
//   reset(level)           at every (re)start of a world-0, sub-world-0 level;
//                          in other worlds it calls skipTurorial() instead;
//   checkStepA(dockNo)     before a tap selects a wagon (levels 1-4): false = ignore the tap;
//   checkStepB(dockNo)     before a tap sends the selected wagon: false = ignore it;
//   tutorialON             undo is refused while it is true;
//   skipTurorial()         the skip button ("SkipTutorial") and a failure by time.
// Dock numbers are the yard's (1-12); tutorial docks 1-4 are docks 3, 4, 9, 10.
#pragma once

#include "platform/engine/component.h"
#include "platform/math_types.h"
#include "tutorial/tutorial_guide.h"

namespace shunter {

class InGameTutorialManager : public Component {
public:
    // Where the hand goes when hidden.
    static constexpr Vec3 HiddenHandPosition{-1000, -1000, -9};

    // --- set in the scene ---
    // World positions of the hand over docks 3, 4, 9 and 10.
    Vec3 Dock3, Dock4, Dock9, Dock10;
    ObjectHandle Hand;  // the hand pointer's template

    // --- state ---
    bool tutorialON = false;
    int level = 1;


    // Makes the hand copy, hidden; the scripts are the built-in ones.
    void awake() override;
    void onDestroy() override;

    void reset(int Level);
    bool checkStepA(int GameDockNo);
    bool checkStepB(int GameDockNo);
    void skipTurorial();

    static int transformGameDockNo_to_tutorialDocNo(int GameDockNo);
    // 1-4: the hand over that tutorial dock; -1: hidden; anything else: stays.
    void MoveHandTo(int DockNo);

    ObjectHandle hand() const { return hand_; }
    const tutorial::TutorialGuide& guide() const { return guide_; }

    void dumpState(nlohmann::json& dump) const override;

private:
    void followGuide();

    tutorial::TutorialGuide guide_;
    ObjectHandle hand_;
};

}  // namespace shunter
