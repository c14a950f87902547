// The editor's changes to a grid: where each dock's row is, which slot a tap
// names, and the pick-and-drop with its gap closing.
#include "tools/level_edit/level_edit.h"

#include <gtest/gtest.h>

#include <vector>

namespace shunter {
namespace {

using Rows = std::vector<std::vector<int>>;

TEST(LevelEdit, EachDockHasTheRowOfTheUnshuffledDockOrder) {
    // The yard's dock order, 3, 4, 9, 10, 2, 5, 11, 8, 1, 12, 6, 7: row i is its entry i.
    const int order[] = {3, 4, 9, 10, 2, 5, 11, 8, 1, 12, 6, 7};
    // The look-up is the inverse of the list: dock 9 is entry 2, so its row is 2.
    for (int row = 0; row < 12; ++row) EXPECT_EQ(realDockPositionInDelivery(order[row]), row) << order[row];
    // A number outside 1 to 12 gives row 0, which is also the row of dock 3, so the result alone
    // does not tell a caller that the dock was wrong.
    for (int outside : {0, -1, 13, 100}) EXPECT_EQ(realDockPositionInDelivery(outside), 0) << outside;
}

TEST(LevelEdit, TheFirstEmptySlotOfARow) {
    // The result 0 has three meanings here: an empty row, whose first free slot really is 0, a
    // full row, and a row that does not exist. A caller that must tell them apart has to look at
    // the grid.
    const Delivery d = Delivery::fromRows({{1, 2, -1, -1}, {1, 1, 1, 1}, {-1, -1, -1, -1}});
    EXPECT_EQ(getTrackElements(d, 0), 2);
    EXPECT_EQ(getTrackElements(d, 1), 0);  // full: none, read as 0
    EXPECT_EQ(getTrackElements(d, 2), 0);
    EXPECT_EQ(getTrackElements(d, 7), 0);  // no such row
}

// The grid is changed in place. In the first case the 5 in slot 1 of row 0 is dropped on slot 2 of
// row 1 but lands in slot 1, the first empty one; the remaining 5 of row 0 then slides from slot 2
// to slot 1, which leaves 3, 5 and two empty slots.
TEST(LevelEdit, ThePickAndTheDrop) {
    struct Case {
        const char* what;
        Rows before;
        int dockA, modifierA, dockB, modifierB;
        Rows after;
    };
    const Case cases[] = {
        {"a wagon dropped on an empty slot goes to the end of that row, and its gap closes",
         {{3, 5, 5, -1}, {2, -1, -1, -1}},
         0,
         1,
         1,
         2,
         {{3, 5, -1, -1}, {2, 5, -1, -1}}},
        {"the drop's own slot does not matter, only the row's first empty one",
         {{3, 5, 5, -1}, {2, -1, -1, -1}},
         0,
         0,
         1,
         3,
         {{5, 5, -1, -1}, {2, 3, -1, -1}}},
        {"a wagon dropped on a wagon swaps the two colours in place",
         {{3, 5, 5, -1}, {2, 4, -1, -1}},
         0,
         0,
         1,
         1,
         {{4, 5, 5, -1}, {2, 3, -1, -1}}},
        {"a swap within one row", {{1, 2, 3, 4}}, 0, 0, 0, 3, {{4, 2, 3, 1}}},
        {"dropped on an empty slot of its own row, a wagon moves to the row's end",
         {{3, 5, 5, -1}},
         0,
         0,
         0,
         3,
         {{5, 5, 3, -1}}},
        {"a last wagon dropped on its own row's empty slot stays", {{3, 5, -1, -1}}, 0, 1, 0, 3, {{3, 5, -1, -1}}},
        {"into an empty row", {{1, 1, 1, 2}, {-1, -1, -1, -1}}, 0, 3, 1, 2, {{1, 1, 1, -1}, {2, -1, -1, -1}}},
        {"five slots", {{1, 2, 3, 4, 5}, {6, -1, -1, -1, -1}}, 0, 2, 1, 4, {{1, 2, 4, 5, -1}, {6, 3, -1, -1, -1}}},
        {"a cell outside the grid changes nothing", {{1, 2, -1, -1}}, 0, 0, 3, 0, {{1, 2, -1, -1}}},
        {"a slot past the capacity changes nothing", {{1, 2, -1, -1}}, 0, 4, 0, 0, {{1, 2, -1, -1}}},
    };
    for (const Case& c : cases) {
        Delivery d = Delivery::fromRows(c.before);
        MODIFYINITIALDELIVERY(d, c.dockA, c.modifierA, c.dockB, c.modifierB);
        // The whole grid is compared, so a change to a row that the drop does not concern fails as
        // well.
        EXPECT_EQ(d.rows(), c.after) << c.what;
    }
}

// Zones 1 to 5 stand for slots 0 to 4 and zones 6 to 10 run back from slot 4 to slot 0. Zone 7 is
// therefore slot 10 - 7 = 3. Where zones overlap the higher number wins, so a tap in 6 and 7 is
// slot 3, and a tap in no zone gives -1.
TEST(LevelEdit, TheHighestNumberedZoneOfATapNamesItsSlot) {
    struct Case {
        std::vector<int> zones;  // 1-based zones that hold the tap
        int slot;
    };
    const Case cases[] = {
        {{}, -1},    {{1}, 0},     {{2}, 1},    {{5}, 4},
        {{6}, 4},    {{7}, 3},     {{10}, 0},   {{4, 5}, 4},  // between the left column's last two slots
        {{1, 2}, 1}, {{9, 10}, 0}, {{6, 7}, 3},
    };
    for (const Case& c : cases) {
        // The braces set every zone to false, so only the zones listed in the case hold the tap.
        std::array<bool, SlotZoneCount> inZone{};
        for (int z : c.zones) inZone[size_t(z - 1)] = true;
        EXPECT_EQ(slotOfTap(inZone), c.slot) << ::testing::PrintToString(c.zones);
    }
}

}  // namespace
}  // namespace shunter
