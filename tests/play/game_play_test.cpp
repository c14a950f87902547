// The play scene played as a player plays it: taps on docks and dialog
// buttons, frames, then the dump, the settings and the yard.
#include <gtest/gtest.h>

#include "play_test_support.h"
#include "solver/solution_finder_v2.h"

namespace shunter::testing {
namespace {

using D = GamePlay::Dialog;

// Replaces the level's grid and starts a fresh attempt on it.
void playGrid(PlayFixture& f, const std::vector<std::vector<int>>& rows) {
    f.play()->LevelConfig1 = Delivery::fromRows(rows);
    f.play()->restartGameFunction();
    f.frames(2);
    f.waitForCheck();
}

TEST(GamePlayTest, TutorialLevelOnePlayedToTheWinWritesProgressAndOpensTheWinDialog) {
    PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", 1}});
    ASSERT_EQ(f.dump()["level"], 1);
    EXPECT_EQ(f.wagons(4), (std::vector<int>{1, 1, 1, 2}));
    f.move(4, 9);
    EXPECT_FALSE(f.play()->stopCondition);
    f.move(10, 4);
    auto play = f.dump();
    EXPECT_TRUE(play["stopCondition"]);
    EXPECT_TRUE(play["paused"]);
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"GameWinGamePlayPrefab"});
    EXPECT_EQ(f.store.getInt("LVL2", 0), 1);
    EXPECT_EQ(f.store.getInt("LVLCOMPL1", 0), 1);
    EXPECT_EQ(play["undo"], nlohmann::json::parse("[[4,9],[10,4]]"));
}

}  // namespace
}  // namespace shunter::testing
