// Where the level buttons of the two world-0 selection screens stand and what
// each shows, worked out apart from the objects that draw them:
//
// - the sub-world grid (`LevelSelectManagerNew`): the levels of the current
//   sub-world ("world_sub") in rows of `Columns`, numbered by their position
//   in the list, the tutorial's single row moved one column right at y = 0;
// - the paged grid (`levelSelectManager`): catalogue levels 1-40 on three
//   pages of up to eighteen, the first page holding the four tutorial levels
//   in its second row, and the page a screen opens on for "selectedLevel0".
//
// A level is open when "LVL"<n> is non-zero or its place is within the
// screen's always-open count, and marked completed when "LVLCOMPL"<n> is 1.
// Reads the settings store; no engine.
#pragma once

#include <vector>

#include "core/settings_store.h"
#include "levels/levels_db.h"

namespace shunter {

struct LevelCell {
    int shown = 0;   // the number on the button: the place in the list, or the catalogue number
    int level = 0;   // catalogue number
    bool open = false;
    bool completed = false;  // only ever set on an open level
    float x = 0, y = 0;      // local to the grid's holder
};

struct SubWorldGridLayout {
    int Columns = 6;
    float baseXpos = 0, baseYpos = 0, stepX = 1, stepY = 1;
    int openedLevelsByDefault = 4;
};

struct SubWorldGrid {
    std::vector<LevelCell> cells;
    int rows = 0;
    // The scroll controller's content: |y of the last button| + stepY + the
    // camera's half height; with no buttons the last y counts as 0.
    float contentHeight = 0;
};

SubWorldGrid subWorldGrid(const LevelsDB& catalogue, const SettingsStore& store, SubWorldGridLayout layout,
                          float cameraOrthoSize);

struct PagedGridLayout {
    float baseXpos = -12.5f, baseYpos = 5.52f, stepX = 5, stepY = 4.76f;
    int columns = 6, rows = 3, pages = 3;
    int openedLevelsByDefault = 4;
    float stepPage = 32;  // distance between pages
    int TutorialLevels = 4, EasyLevels = 40, HardLeveles = 76, ExpertLevels = 112;
};

enum class PageBackground { Tutorial, Easy, Hard, Expert };

struct PagedGrid {
    std::vector<PageBackground> backgrounds;  // one per page, page p at x = stepPage * p
    std::vector<LevelCell> cells;
};

PagedGrid pagedGrid(const SettingsStore& store, const PagedGridLayout& layout);

// The page (from 0) that holds "selectedLevel0" (0 when absent): 0 for the
// tutorial levels, else (n - 5) / (columns * rows) + 1, kept within the pages
// the grid has, so that a level beyond them opens the last page rather than an
// empty stretch.
int findPageToOpen(const SettingsStore& store, const PagedGridLayout& layout);

}  // namespace shunter
