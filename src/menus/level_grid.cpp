/*
 * Works out the buttons of two level screens from the settings store. Both grids walk the levels
 * in order, compute a place for each and let cellFor() add its open and completed state.
 * findPageToOpen() does the reverse for the paged grid, from a level number to its page, so its
 * arithmetic must match the way pagedGrid() fills pages.
 */
#include "menus/level_grid.h"
#include "levels/settings_keys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace shunter {

namespace {

LevelCell cellFor(const SettingsStore& store, int shown, int level, bool openByDefault, float x, float y) {
    LevelCell cell;
    cell.shown = shown;
    cell.level = level;
    cell.open = store.getInt(keys::levelUnlockedKey(level), keys::LevelUnlockedFallback) != 0 || openByDefault;
    // A completion stored for a level that isn't open is ignored.
    cell.completed = cell.open && store.getInt(keys::levelCompletedKey(level), keys::LevelCompletedFallback) == 1;
    cell.x = x;
    cell.y = y;
    return cell;
}

}  // namespace

SubWorldGrid subWorldGrid(const LevelsDB& catalogue, const SettingsStore& store, SubWorldGridLayout layout,
                          float cameraOrthoSize) {
    SubWorldGrid grid;
    const std::vector<int> list = catalogue.GetLevelsList();
    const int count = int(list.size());
    const int columns = std::max(layout.Columns, 1);
    // Rounds up: 10 levels in 6 columns make 2 rows.
    grid.rows = count / columns + (count % columns != 0 ? 1 : 0);
    if (catalogue.isTutorialLevel()) {
        // `layout` is a copy, so this shift doesn't reach the caller.
        layout.baseYpos = 0;
        layout.baseXpos += layout.stepX;
    }
    float lastY = 0;
    for (int i = 1; i <= count; ++i) {
        const int row = (i - 1) / columns, column = (i - 1) % columns;
        const float x = layout.baseXpos + layout.stepX * float(column);
        lastY = layout.baseYpos - layout.stepY * float(row);
        grid.cells.push_back(cellFor(store, i, list[size_t(i - 1)], i <= layout.openedLevelsByDefault, x, lastY));
    }
    // With 10 levels, the default layout and a camera size of 5, the last y is -1 and the height 1
    // + 1 + 5 = 7.
    grid.contentHeight = std::fabs(lastY) + layout.stepY + cameraOrthoSize;
    return grid;
}

PagedGrid pagedGrid(const SettingsStore& store, const PagedGridLayout& layout) {
    PagedGrid grid;
    int currentLevel = 1;
    for (int p = 0; p < layout.pages; ++p) {
        // Chosen by the first level the page will hold: 1, 5 and 23 with the defaults, giving
        // Tutorial, Easy and Easy.
        PageBackground background = PageBackground::Expert;
        if (currentLevel <= layout.TutorialLevels)
            background = PageBackground::Tutorial;
        else if (currentLevel <= layout.EasyLevels)
            background = PageBackground::Easy;
        else if (currentLevel <= layout.HardLeveles)
            background = PageBackground::Hard;
        grid.backgrounds.push_back(background);
        for (int r = 0; r < layout.rows; ++r) {
            if (r == 0 && currentLevel <= layout.TutorialLevels) continue;
            for (int c = 0; c < layout.columns; ++c) {
                // The first page leaves column 0 empty and stops after the tutorial levels. With
                // the defaults it takes levels 1-4, the second page 5-22 and the third 23-40.
                if (p == 0 && (c == 0 || currentLevel > layout.TutorialLevels)) continue;
                const float x = layout.baseXpos + layout.stepX * float(c) + layout.stepPage * float(p);
                const float y = layout.baseYpos - layout.stepY * float(r);
                grid.cells.push_back(cellFor(store, currentLevel, currentLevel,
                                             currentLevel <= layout.openedLevelsByDefault, x, y));
                ++currentLevel;
            }
        }
    }
    return grid;
}

int findPageToOpen(const SettingsStore& store, const PagedGridLayout& layout) {
    const int n = keys::read(store, keys::SelectedLevel0ForPageFinder);
    if (n < 5 || n <= layout.TutorialLevels) return 0;
    const int perPage = std::max(layout.columns * layout.rows, 1);
    // With 18 a page, level 22 gives 17 / 18 + 1 = 1 and level 23 gives 2; level 60 would give 4
    // and is held at 2.
    return std::clamp((n - 5) / perPage + 1, 0, std::max(layout.pages - 1, 0));
}

}  // namespace shunter
