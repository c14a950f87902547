#include "play/play_soak_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "play_test_support.h"

namespace shunter::testing {
namespace {

// Frames with the check asked after each, as the soak does; the first finding.
std::string checkedFrames(PlayFixture& f, const std::function<std::string(World&)>& check, int frames) {
    for (int i = 0; i < frames; ++i) {
        f.frames(1);
        std::string broken = check(f.world);
        if (!broken.empty()) return broken;
    }
    return {};
}

// A level played to its win, the sorted docks taken away and the next level
// set up: the invariants hold at every frame.
TEST(PlaySoakCheck, HoldsThroughAWholeAttempt) {
    PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", 1}});
    auto check = makePlaySoakCheck();
    EXPECT_EQ(check(f.world), "");
    f.tapDock(4);
    f.tapDock(9);
    EXPECT_EQ(checkedFrames(f, check, 90), "");
    f.tapDock(10);
    f.tapDock(4);
    EXPECT_EQ(checkedFrames(f, check, 600), "");
    EXPECT_TRUE(f.play()->stopCondition);
}

TEST(PlaySoakCheck, FindsAWagonThatAppearsOrVanishes) {
    PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", 1}});
    auto check = makePlaySoakCheck();
    EXPECT_EQ(check(f.world), "");
    f.move(4, 9);
    ASSERT_EQ(check(f.world), "");
    // A wagon lost from a dock: a colour is short by less than a dock.
    std::vector<ObjectHandle>& wagons = f.dock(4).vagons;
    ASSERT_FALSE(wagons.empty());
    const ObjectHandle lost = wagons.back();
    wagons.pop_back();
    EXPECT_NE(check(f.world).find("wagons after 1 moves"), std::string::npos) << check(f.world);
    // The same wagon in two docks: a colour has more than it started with.
    wagons.push_back(lost);
    f.dock(9).vagons.push_back(lost);
    EXPECT_NE(check(f.world), "");
}

TEST(PlaySoakCheck, FindsADockOverItsCapacity) {
    PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", 1}});
    auto check = makePlaySoakCheck();
    dockarea& dock = f.dock(4);
    while (int(dock.vagons.size()) <= dock.MAX_VAGONS_IN_DOCK) dock.vagons.push_back(dock.vagons.front());
    EXPECT_NE(check(f.world).find("over its capacity"), std::string::npos) << check(f.world);
}

// Docks of two: row 0 holds 0 1, row 1 a 0, row 2 a 1, row 3 nothing.
const std::vector<std::vector<int>> SmallYard = {{0, 1}, {0, -1}, {1, -1}, {-1, -1}};

// Moves, an undo while its wagon is still travelling, a restart and a win:
// the yard is always what the undo path makes of the start.
TEST(PlaySoakCheck, TheUndoPathReplaysToTheYardThroughMovesUndoAndRestart) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    playGrid(f, SmallYard);
    auto check = makePlaySoakCheck();
    EXPECT_EQ(check(f.world), "");
    f.tapDock(rowDock(f, 0));
    f.tapDock(rowDock(f, 3));
    EXPECT_EQ(checkedFrames(f, check, 20), "");
    f.tap("UndoButton");
    f.tap("UndoConfirm");
    ASSERT_TRUE(f.play()->UndoPath.empty());
    EXPECT_EQ(checkedFrames(f, check, 120), "");
    f.tap("RestartButton");
    f.tap("RestartConfirm");
    EXPECT_EQ(checkedFrames(f, check, 60), "");
    // The win: 1 onto the row-2 dock, then 0 onto the row-0 dock; the sorted
    // docks then leave with their trains.
    for (auto [from, to] : {std::pair{0, 2}, std::pair{1, 0}}) {
        f.tapDock(rowDock(f, from));
        f.tapDock(rowDock(f, to));
        EXPECT_EQ(checkedFrames(f, check, 90), "");
    }
    EXPECT_EQ(f.play()->UndoPath.size(), 2u);
    EXPECT_EQ(checkedFrames(f, check, 600), "");
    EXPECT_TRUE(f.play()->stopCondition);
}

// A yard and an undo path that part ways, each as a fault in the game would
// leave them; the colours are conserved throughout, so only the replay sees it.
TEST(PlaySoakCheck, FindsAYardThatIsNotWhatTheUndoPathMakesOfTheStart) {
    struct Case {
        const char* fault;
        std::function<void(PlayFixture&)> make;
        const char* found;
    };
    const Case cases[] = {
        {"a move recorded but not made",
         [](PlayFixture& f) {
             f.play()->UndoPath.push_back({rowDock(f, 0), rowDock(f, 3)});
         },
         "but the start with the undo path's 1 moves gives"},
        {"a move made but not recorded",
         [](PlayFixture& f) { f.dock(rowDock(f, 3)).addVagon(f.dock(rowDock(f, 0)).removeVagon()); },
         "shows 0, but the start with the undo path's 0 moves gives 0 1"},
        {"a move against the rule, made and recorded",
         [](PlayFixture& f) {
             f.dock(rowDock(f, 1)).addVagon(f.dock(rowDock(f, 2)).removeVagon());
             f.play()->UndoPath.push_back({rowDock(f, 2), rowDock(f, 1)});
         },
         "cannot be made on the position the moves before it reach"},
        {"an undo that sent the wagon back but kept its record",
         [](PlayFixture& f) {
             f.move(rowDock(f, 0), rowDock(f, 3));
             f.dock(rowDock(f, 0)).addVagon(f.dock(rowDock(f, 3)).removeVagon());
         },
         "but the start with the undo path's 1 moves gives"},
    };
    for (const Case& c : cases) {
        PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
        playGrid(f, SmallYard);
        auto check = makePlaySoakCheck();
        ASSERT_EQ(check(f.world), "") << c.fault;
        c.make(f);
        const std::string found = check(f.world);
        EXPECT_NE(found.find(c.found), std::string::npos) << c.fault << ": " << found;
    }
}

// The check replays only the moves added since the frame before; a record
// changed in between (an undo and another move) is replayed from the start.
TEST(PlaySoakCheck, ARecordChangedBetweenFramesIsReplayedAfresh) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    playGrid(f, SmallYard);
    auto check = makePlaySoakCheck();
    f.move(rowDock(f, 0), rowDock(f, 3));
    ASSERT_EQ(check(f.world), "");
    f.play()->UndoPath.back() = {rowDock(f, 0), rowDock(f, 2)};
    EXPECT_NE(check(f.world).find("but the start with the undo path's 1 moves gives"), std::string::npos)
        << check(f.world);
}

}  // namespace
}  // namespace shunter::testing
