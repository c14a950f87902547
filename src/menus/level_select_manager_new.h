// `LevelSelectManagerNew`: the "LevelSelect" scene's list of the current
// world-0 sub-world ("world_sub"): a grid that scrolls up and down under the
// finger (the `FSScrollController` of `LevelsPlaceHolderCommon`), titled by
// the sub-world, each button numbered by its place in the list, locked until
// the level before it is won, marked once completed. A level button starts
// the level ("GamePlay", or "GamePlayEditor" in designer mode), but only while
// the grid is not coasting upwards, nor was when the finger came down, so
// that a flick, or the tap that stops one, is not taken for a choice. "Home" and the Back key go back to "WorldSelector" (the Back key
// even while a level loads). Built once when the scene starts. Main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "menus/level_buttons.h"
#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class LevelSelectManagerNew : public TapRouter {
public:
    ObjectHandle OpenedLevelPrefab, ClosedLevelPrefab, CompletteLabel;  // templates
    ObjectHandle LevelsPlaceHolderCommon;  // holds the buttons, the title label and the scroll controller
    ObjectHandle MusicManagerPrefab;
    int Columns = 6;
    float baseXpos = 0, baseYpos = 0, stepX = 1, stepY = 1;
    int openedLevelsByDefault = 4;

    void start() override;
    void update() override;
    void redrawTitle();
    void redrawMenu();

    void dumpState(nlohmann::json& dump) const override;

protected:
    bool touchEvents(const std::string& buttonTag) override;

private:
    std::vector<LevelCell> shown_;  // what the grid shows, for the dump
};

}  // namespace shunter
