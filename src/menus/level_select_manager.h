// `levelSelectManager`: the paged grid of world-0 levels 1-40 by catalogue
// number, three pages of up to eighteen that slide sideways under a swipe or
// the arrow buttons. The "LevelSelect" scene carries it in designer mode
// ("edit" = 1), so that a designer always has levels to pick whatever
// sub-world was chosen last. It opens on the page of "selectedLevel0"; a page
// move takes 1 / `menuNavigationSpeed` seconds, with taps and swipes blocked
// until it ends. A level button starts the level as the sub-world grid's do;
// "Home" and the Back key go back to "WorldSelector"; "Generator" opens the
// level generator ("LevelGenerator"). Main thread only.
#pragma once

#include <string>

#include "menus/level_buttons.h"
#include "menus/level_grid.h"
#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class levelSelectManager : public TapRouter {
public:
    PagedGridLayout layout;  // cells, pages and the backgrounds' thresholds
    int currentPage = 1;
    ObjectHandle openedPrefab, closedPrefab, CompletteLabel;  // templates
    ObjectHandle LevelsPlaceHolder;                         // slides between pages
    ObjectHandle ButtonLeftPrefab, ButtonRightPrefab;       // arrow templates
    ObjectHandle ButtonLeftObject, ButtonRightObject;       // their copies
    ObjectHandle MusicManagerPrefab;
    ObjectHandle SubstrateTutorial, SubstrateEasy, SubstrateHard, SubstrateExpert;  // page backgrounds
    float menuNavigationSpeed = 1;

    void start() override;
    void update() override;
    void redrawMenu();
    int findPageToOpen() const;
    void updateNavigationButtons();

    void dumpState(nlohmann::json& dump) const override;

protected:
    bool touchEvents(const std::string& buttonTag) override;
    void swiped(Gesture gesture, Vec2 screen) override;

private:
    // Slides the holder one page towards `direction` (+1: to the left page's
    // place, showing the page before; -1: the page after).
    void slide(bool& running, int direction);

    bool swipeLeftEvent = false, swipeLeftEventS = false;
    bool swipeRightEvent = false, swipeRightEventS = false;
    float currentPosition = 0, tParam = 0;
    bool needUpdateButtons = false;
};

}  // namespace shunter
