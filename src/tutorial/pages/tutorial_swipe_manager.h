// `TutorialSwipeManager`: the controller of the rule pages ("InfoHelp"). The
// pages stand one under the other in a column (`TutorialPlaceHolder`); a
// swipe up moves the column up by `stepPage` (the next page comes into view),
// a swipe down moves it back, each move taking 1 / TutorialHolderNavigationSpeed
// seconds. A move never takes the column's y past the limits: one that finds
// the y above 25 (going up) or below 0.5 (going down) on any of its frames
// ends there, so the pages are laid out between them. A swipe made while the
// column moves waits and starts the next move when this one has ended.
// While the column moves the six demonstrations are paused; when it stops
// they start again from the beginning.
//
// "Back" (the button's `buttonTag`) or the Back key leaves, with the click:
// to "GamePlay" when the play scene sent the player here
// ("InGameTutorialCalled" = 1), else to "MainMenu"; the setting is cleared on
// the way out and every later touch is ignored. The page indicator's dots
// (`PageDots`, one a page) show which page is in view. The dump's "pages".
#pragma once

#include <array>
#include <vector>

#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class TutorStepTimeline;

class TutorialSwipeManager : public TapRouter {
public:
    static constexpr float TopLimit = 25, BottomLimit = 0.5f;
    static constexpr int PageCount = 6;

    ObjectHandle TutorialPlaceHolder;            // the column of pages
    float stepPage = 8;                          // world units a page move covers
    float TutorialHolderNavigationSpeed = 1;     // page moves a second
    std::array<ObjectHandle, PageCount> Step{};  // Step1 ... Step6: the pages' demonstrations
    ObjectHandle MusicManager;                   // carries the musicManager
    std::vector<ObjectHandle> PageDots;          // the indicator's dots, first page first
    // Shown only while there is a page below the one in view (the hint to swipe up).
    ObjectHandle MorePagesHint;

    void SwipeCallbackMethod(Gesture iDirection, Vec2 Position);
    void PauseTutorialSteps(bool PauseState);
    void swipeUp();
    void swipeDown();

    void start() override;
    void update() override;
    void dumpState(nlohmann::json& dump) const override;

    // The page in view (0 to 5), from the column's y; the nearest while it moves.
    int page() const;
    bool moving() const { return swipeUpEventS || swipeDownEventS; }

protected:
    bool touchEvents(const std::string& buttonTag) override;
    void swiped(Gesture gesture, Vec2 screen) override { SwipeCallbackMethod(gesture, screen); }

private:
    TutorStepTimeline* demonstration(int index) const;
    float columnY() const;
    void setColumnY(float y);
    void endMove(bool& underWay);
    void showPage();
    void leave();

    float tParam = 0;
    float currentPosition = 0;
    bool swipeUpEvent = false, swipeDownEvent = false;
    bool swipeUpEventS = false, swipeDownEventS = false;
    float firstPageY_ = 0;  // the column's y at the start: the first page
    int shownPage_ = -1;
};

}  // namespace shunter
