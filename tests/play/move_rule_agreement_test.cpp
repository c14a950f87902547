// The yard and the puzzle core agree on the move rule: on catalogue levels of
// both worlds, random tap pairs between two docks in play, each made with the
// yard at rest, move a wagon exactly when the core's rule lets the position
// move it, and leave the yard's grid where the core's move leaves the position.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/delivery.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "play_test_support.h"

namespace shunter {
namespace {

using testing::PlayFixture;

struct PlayedLevel {
    int world, sub, level;
};

// Levels past the tutorial's first four, whose taps the tutorial steers.
std::vector<PlayedLevel> randomLevels(std::mt19937& random, int count) {
    MemorySettingsStore noProgress;
    LevelsDB catalogue(noProgress);
    const std::vector<int>* lists[] = {&catalogue.LevelsEasy, &catalogue.LevelsMedium, &catalogue.LevelsHard};
    std::vector<PlayedLevel> levels;
    while (int(levels.size()) < count) {
        if (random() % 2 == 0) {
            const int sub = int(random() % 3);
            const std::vector<int>& list = *lists[sub];
            const int level = list[random() % list.size()];
            if (level > 4) levels.push_back({0, sub + 1, level});
        } else {
            levels.push_back({1, -1, 5 + int(random() % unsigned(catalogue.World2LEVELSCount - 4))});
        }
    }
    return levels;
}

bool yardAtRest(PlayFixture& f) {
    for (int n = 1; n <= GamePlay::DockCount; ++n) {
        const int status = f.dock(n).status;
        if (status != dockarea::Ready && status != dockarea::NotInPlay) return false;
    }
    return true;
}

// Frames until no wagon travels (ten seconds at most), then the check's answer.
void settle(PlayFixture& f) {
    for (int i = 0; i < 600 && !yardAtRest(f); ++i) f.frames(1);
    f.waitForCheck();
}

TEST(MoveRuleAgreement, TheYardMovesExactlyWhenTheCoreRuleAllowsAndEndsOnTheCoresGrid) {
    std::mt19937 random(20261225);
    int accepted = 0, refused = 0;
    for (const PlayedLevel& played : randomLevels(random, 12)) {
        std::vector<std::pair<std::string, int>> ints = {
            {std::string(keys::World.key), played.world},
            {std::string(keys::selectedLevel(played.world).key), played.level}};
        if (played.sub >= 0) ints.push_back({std::string(keys::WorldSub.key), played.sub});
        PlayFixture f(ints);
        GamePlay* play = f.play();
        ASSERT_NE(play, nullptr);
        for (int pair = 0; pair < 20 && !play->stopCondition; ++pair) {
            SCOPED_TRACE("world " + std::to_string(played.world) + " level " + std::to_string(played.level) +
                         ", pair " + std::to_string(pair));
            ASSERT_TRUE(yardAtRest(f));
            const Delivery before = play->createDeliveryFromCurrentState();
            // Rows of the grid are docks in play, row i on play->docks[i].
            std::vector<int> sources;
            for (int row = 0; row < before.docks; ++row)
                if (getLastTubeElemNo(before, row) >= 0) sources.push_back(row);
            ASSERT_FALSE(sources.empty());
            const int from = sources[random() % sources.size()];
            // Most pairs would be refused; every other pair aims at a dock the
            // rule accepts, when there is one.
            std::vector<int> targets;
            for (int row = 0; row < before.docks; ++row)
                if (row != from && (pair % 2 == 1 || isPossibleToPlace(before, row, getLastTubeElem(before, from))))
                    targets.push_back(row);
            if (targets.empty())
                for (int row = 0; row < before.docks; ++row)
                    if (row != from) targets.push_back(row);
            const int to = targets[random() % targets.size()];

            const bool allowed = isPossibleToPlace(before, to, getLastTubeElem(before, from));
            const Delivery expected = allowed ? *moveAtoB(before, from, to) : before;
            const size_t movesBefore = play->UndoPath.size();
            f.tapDock(f.world.component<dockarea>(play->docks[size_t(from)])->DocNumber);
            f.tapDock(f.world.component<dockarea>(play->docks[size_t(to)])->DocNumber);
            const bool moved = play->UndoPath.size() == movesBefore + 1;
            settle(f);

            EXPECT_EQ(moved, allowed) << ::testing::PrintToString(before.rows()) << " row " << from << " to row "
                                      << to;
            EXPECT_EQ(play->createDeliveryFromCurrentState(), expected)
                << ::testing::PrintToString(before.rows()) << " row " << from << " to row " << to;
            (moved ? accepted : refused)++;
        }
    }
    // The random pairs tried both sides of the rule.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace shunter
