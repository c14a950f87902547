#include "tutorial/built_in_tutorial_scripts.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/delivery.h"

namespace shunter::tutorial {
namespace {

TEST(BuiltInTutorialScriptsTest, AreTheFourTaughtLevels) {
    ASSERT_EQ(builtInTutorialScriptsError(), "");
    const TutorialScriptList expected{
        {},
        {{{2, 3}, {4, 2}}},
        {{{4, 1}, {3, 4}, {2, 3}, {4, 2}}},
        {{{1, 3}, {1, 4}, {3, 1}, {3, 1}, {4, 3}, {4, 3}}},
        {{{1, 2}, {3, 1}, {3, 4}, {2, 3}, {2, 3}, {2, 4}, {2, 4}}},
    };
    EXPECT_EQ(builtInTutorialScripts(), expected);
}

TEST(BuiltInTutorialScriptsTest, OnlyLevelsOneToFourHaveAScript) {
    for (int level = 1; level <= 4; ++level) EXPECT_NE(tutorialScriptForLevel(level), nullptr) << level;
    for (int level : {-1, 0, 5, 140}) EXPECT_EQ(tutorialScriptForLevel(level), nullptr) << level;
}

struct TaughtLevel {
    int level;
    std::vector<std::vector<int>> rows;  // the catalogue's grid, row i on tutorial dock i + 1
};

class TaughtLevelTest : public testing::TestWithParam<TaughtLevel> {};

// Every taught move is one the yard allows, and the last one, not before,
// wins the level: a player who follows the hand never meets a refusal and
// never reaches the win dialog before the hand has gone.
TEST_P(TaughtLevelTest, FollowingTheHandSortsTheLevel) {
    const TaughtLevel& c = GetParam();
    const TutorialScript* script = tutorialScriptForLevel(c.level);
    ASSERT_NE(script, nullptr);
    Delivery position = Delivery::fromRows(c.rows);
    for (std::size_t i = 0; i < script->moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        ASSERT_FALSE(checkForWinnConditions(position));
        const int from = script->moves[i].from - 1;
        const int to = script->moves[i].to - 1;
        ASSERT_NE(getLastTubeElem(position, from), -1);
        ASSERT_TRUE(isPossibleToPlace(position, to, getLastTubeElem(position, from)));
        const std::optional<Delivery> next = moveAtoB(position, from, to);
        ASSERT_TRUE(next.has_value());
        position = *next;
    }
    EXPECT_TRUE(checkForWinnConditions(position));
}

// Levels 1-4 of the catalogue, which the scripts are made for.
INSTANTIATE_TEST_SUITE_P(
    CatalogueGrids, TaughtLevelTest,
    testing::Values(TaughtLevel{1, {{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}}},
                    TaughtLevel{2, {{0, 0, 0, -1}, {2, 2, 2, 1}, {1, 1, 1, 2}, {0, -1, -1, -1}}},
                    TaughtLevel{3, {{1, 1, 2, 1}, {0, 0, 0, 0}, {2, 2, 1, -1}, {2, -1, -1, -1}}},
                    TaughtLevel{4, {{2, 2, 2, 1}, {0, 0, 1, -1}, {1, 1, 0, 2}, {0, -1, -1, -1}}}));

}  // namespace
}  // namespace shunter::tutorial
