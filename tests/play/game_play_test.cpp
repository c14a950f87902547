// The play scene played as a player plays it: taps on docks and dialog
// buttons, frames, then the dump, the settings and the yard.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "audio/components/music_manager.h"
#include "platform/services/advertising_service.h"
#include "play_test_support.h"
#include "solver/solution_finder_v2.h"
#include "tools/daily/daily_puzzle.h"

namespace shunter::testing {
namespace {

using D = GamePlay::Dialog;
using Rows = std::vector<std::vector<int>>;

int countObjects(World& world, const std::string& name) {
    int n = 0;
    for (ObjectHandle h : world.allObjects())
        if (world.get(h)->name == name) ++n;
    return n;
}

std::string labelText(World& world, const char* tag) {
    auto* label = world.component<TextLabel>(world.findWithTag(tag));
    return label ? label->text : "<none>";
}

// A grid sorted but for one wagon: moving row 1's wagon onto row 0 wins.
const Rows OneMoveFromTheWin = {{0, 0, 0, -1}, {0, -1, -1, -1}};
// Goes through rowDock because levels above four may put their rows on shuffled docks. The move
// fills row 0 with four wagons of colour 0 and leaves row 1 empty, which sorts the grid.
void winInOneMove(PlayFixture& f) {
    playGrid(f, OneMoveFromTheWin);
    f.move(rowDock(f, 1), rowDock(f, 0));
}

// Numbers come out in rising order, so results can be compared with sorted lists whatever order
// the level's rows were given their docks in.
std::vector<int> docksInPlay(PlayFixture& f) {
    std::vector<int> used;
    for (int n = 1; n <= GamePlay::DockCount; ++n)
        if (f.dock(n).status != dockarea::NotInPlay) used.push_back(n);
    return used;
}

TEST(GamePlayTest, TutorialLevelOnePlayedToTheWinWritesProgressAndOpensTheWinDialog) {
    PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", 1}});
    ASSERT_EQ(f.dump()["level"], 1);
    EXPECT_EQ(f.wagons(4), (std::vector<int>{1, 1, 1, 2}));
    // A dock gives its last wagon. The 2 leaves dock 4, which then holds 1, 1, 1 and has the place
    // that the wagon from dock 10 needs in the second move.
    f.move(4, 9);
    EXPECT_FALSE(f.play()->stopCondition);
    f.move(10, 4);
    auto play = f.dump();
    EXPECT_TRUE(play["stopCondition"]);
    EXPECT_TRUE(play["paused"]);
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"GameWinGamePlayPrefab"});
    EXPECT_FALSE(f.world.alive(f.play()->SkipTutorialButtonObject)) << "nothing is left to skip";
    // A win writes two things: the next level is opened (LVL2) and the one just played is marked
    // as completed (LVLCOMPL1).
    EXPECT_EQ(f.store.getInt("LVL2", 0), 1);
    EXPECT_EQ(f.store.getInt("LVLCOMPL1", 0), 1);
    EXPECT_EQ(play["undo"], nlohmann::json::parse("[[4,9],[10,4]]"));
    // The locomotives take the sorted docks away.
    f.seconds(8);
    for (int n : {3, 4, 9}) EXPECT_TRUE(f.dock(n).vagons.empty()) << "dock " << n;
}

TEST(GamePlayTest, TheTutorialRefusesTouchesOffItsScriptUntilSkipped) {
    PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", 2}});
    // The script's first move is tutorial dock 4 to 1: dock 10 to dock 3.
    f.tapDock(4);
    // Dock 4 is not where the script's move starts, so not even a selection is made.
    EXPECT_EQ(f.dump()["selectorA"], 0);
    f.tapDock(10);
    EXPECT_EQ(f.dump()["selectorA"], 10);
    f.tapDock(9);
    EXPECT_EQ(f.dump()["selectorA"], 10) << "a wrong target keeps the selection";
    EXPECT_TRUE(f.dump()["undo"].empty());
    f.tapDock(3);
    // Gives the wagon time to arrive before the record is read and the undo button is tried.
    f.seconds(1.5f);
    EXPECT_EQ(f.dump()["undo"], nlohmann::json::parse("[[10,3]]"));
    f.tap("UndoButton");
    EXPECT_TRUE(f.dialogs().empty()) << "no undo while the tutorial runs";
    f.tap("SkipTutorial");
    EXPECT_FALSE(f.world.alive(f.play()->SkipTutorialButtonObject));
    f.tapDock(4);
    EXPECT_EQ(f.dump()["selectorA"], 4) << "every touch is allowed after the skip";
    // Dock 4 is full with 2, 2, 2, 1, so a second tap on it just drops the selection and records
    // nothing. The undo offered next is still that of the move from 10 to 3.
    f.tapDock(4);
    f.tap("UndoButton");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"UndoPrefab"});
}

TEST(GamePlayTest, TheNextLevelButtonStartsTheNextLevelOfTheList) {
    PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", 1}});
    f.move(4, 9);
    f.move(10, 4);
    f.tap("LevelWinNext");
    f.frames(2);
    auto play = f.dump();
    EXPECT_EQ(play["level"], 2);
    // The new level is stored as well as shown, so entering the scene again would go on with level
    // 2.
    EXPECT_EQ(f.store.getInt("selectedLevel0", 0), 2);
    EXPECT_FALSE(play["stopCondition"]);
    EXPECT_FALSE(play["paused"]);
    // Nothing of the won level may carry over; a kept undo record would take back moves that the
    // new level's wagons never made.
    EXPECT_TRUE(play["undo"].empty());
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_EQ(f.wagons(4), (std::vector<int>{2, 2, 2, 1}));
    EXPECT_TRUE(f.world.alive(f.play()->SkipTutorialButtonObject)) << "the next tutorial level can be skipped again";
}

TEST(GamePlayTest, AFourRowLevelUsesTheMiddleDocksAndBlocksTheOthers) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 3}});
    EXPECT_EQ(docksInPlay(f), (std::vector<int>{3, 4, 9, 10}));
    // Twelve docks less the four in play leave eight to be blocked.
    EXPECT_EQ(countObjects(f.world, "DockAreaBlockedPrefab(Clone)"), 8);
    // Rows are laid onto docks 3, 4, 9 and 10 in this order: the first row stands on dock 3 and
    // the last, with its single wagon, on dock 10.
    EXPECT_EQ(f.wagons(3), (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(f.wagons(10), (std::vector<int>{2}));
    for (int n = 1; n <= GamePlay::DockCount; ++n) EXPECT_EQ(f.dock(n).MAX_VAGONS_IN_DOCK, 4);
}

TEST(GamePlayTest, LevelsAboveFourShuffleOnlyTheFrontOfTheDockOrder) {
    struct Case {
        int rows;
        std::set<int> allowed;  // docks the first build may use
    };
    // The allowed sets are the first 4, 8 and 12 entries of the start order used below. A grid of
    // 6 rows must therefore pick its 6 docks from the first eight, never 1, 12, 6 or 7.
    const std::vector<Case> cases = {
        {4, {3, 4, 9, 10}},
        {6, {3, 4, 9, 10, 2, 5, 11, 8}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        // A single seed could keep to the allowed docks by luck, so several are tried.
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
            f.random = SeededRandom(seed);
            // The scene's first build is already done; reset the order as a fresh visit has it.
            const std::array<int, 12> start = {3, 4, 9, 10, 2, 5, 11, 8, 1, 12, 6, 7};
            // start holds dock numbers counted from 1 while yard.docks is indexed from 0: the
            // first entry, 3, takes yard.docks[2].
            for (int i = 0; i < 12; ++i) f.play()->docks[size_t(i)] = f.yard.docks[size_t(start[size_t(i)] - 1)];
            // One wagon in each row is enough, as this test looks at how many rows there are and
            // not at what they hold.
            Rows rows(size_t(c.rows), std::vector<int>{0, -1, -1, -1});
            playGrid(f, rows);
            std::vector<int> used = docksInPlay(f);
            EXPECT_EQ(int(used.size()), c.rows);
            for (int n : used) EXPECT_TRUE(c.allowed.count(n)) << c.rows << " rows used dock " << n;
        }
    }
}

TEST(GamePlayTest, RestartNeverChangesTheLevelsColours) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
    const Delivery start = f.play()->LevelConfig1;
    // Repeated, because a restart that altered the stored start a little would pass once and drift
    // on the next attempt.
    for (int attempt = 0; attempt < 3; ++attempt) {
        f.tap("RestartButton");
        EXPECT_EQ(f.dialogs(), std::vector<std::string>{"RestartPrefab"});
        f.tap("RestartConfirm");
        f.frames(2);
        EXPECT_EQ(f.play()->LevelToPlay, start);
        EXPECT_EQ(f.play()->LevelConfig1, start);
        // A Delivery is made of rows and carries no dock numbers, so the comparison holds even
        // when a restart puts the rows on other docks.
        EXPECT_EQ(f.play()->createDeliveryFromCurrentState(), start);
        EXPECT_TRUE(f.dialogs().empty());
    }
}

TEST(GamePlayTest, RefusedMovesShowTheSignOfTheirReasonWhenEasyModeIsOn) {
    // Dock 3 full of colour 0, dock 4 ends in 0, dock 9 ends in 1, dock 1 out of play.
    const Rows rows = {{0, 0, 0, 0}, {1, 0, -1, -1}, {1, -1, -1, -1}, {-1, -1, -1, -1}};
    struct Case {
        const char* name;
        int from, to;
        std::string easyMode;
        const char* sign;  // the copy expected, or nullptr
    };
    // The colour is judged before the room: from dock 9 to dock 3 the target is both full and of
    // another colour, and the sign is the one for the colour. A dock out of play and a tap on the
    // same full dock are no mistakes worth a sign. Values other than ON, such as "no", leave the
    // signs off.
    const std::vector<Case> cases = {
        {"full dock of the same colour", 4, 3, "ON", "TrackFullPrefab(Clone)"},
        {"different colour", 9, 3, "ON", "NotAllowedPrefab(Clone)"},
        {"dock out of play", 9, 1, "ON", nullptr},
        {"the full dock itself", 3, 3, "ON", nullptr},
        {"full dock, signs off", 4, 3, "OFF", nullptr},
        {"different colour, signs off", 9, 3, "no", nullptr},
    };
    for (const Case& c : cases) {
        PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}}, {{"EasyMode", c.easyMode}});
        playGrid(f, rows);
        const Delivery before = f.play()->createDeliveryFromCurrentState();
        f.tapDock(c.from);
        f.tapDock(c.to);
        auto play = f.dump();
        // Outside the tutorial a refused target drops the selection; the tutorial keeps it so that
        // the right target can follow.
        EXPECT_EQ(play["selectorA"], 0) << c.name;
        EXPECT_TRUE(play["undo"].empty()) << c.name;
        EXPECT_FALSE(f.dock(c.from).selected) << c.name;
        EXPECT_EQ(f.play()->createDeliveryFromCurrentState(), before) << c.name;
        int trackFull = countObjects(f.world, "TrackFullPrefab(Clone)");
        int notAllowed = countObjects(f.world, "NotAllowedPrefab(Clone)");
        // Both signs are counted together, so a second sign beside the expected one is caught as
        // well.
        EXPECT_EQ(trackFull + notAllowed, c.sign ? 1 : 0) << c.name;
        if (c.sign) {
            EXPECT_EQ(countObjects(f.world, c.sign), 1) << c.name;
            ObjectHandle sign = f.world.find(c.sign);
            Vec3 at = f.world.get(sign)->position();
            // The sign stands over the last wagon of the dock that refused the move, not over the
            // dock the move came from.
            Vec3 last = f.world.get(f.dock(c.to).getLastVagonRef())->position();
            EXPECT_FLOAT_EQ(at.x, last.x) << c.name;
            EXPECT_FLOAT_EQ(at.z, -5) << c.name;
        }
    }
}

TEST(GamePlayTest, TapsThatCannotSelectAreIgnored) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    // The rows stand on docks 3, 4, 9 and 10 in this order, so dock 4 is the empty row, dock 9
    // holds a wagon that can be given, and dock 7 has no row at all.
    playGrid(f, {{0, -1, -1, -1}, {-1, -1, -1, -1}, {1, -1, -1, -1}, {1, -1, -1, -1}});
    f.tapDock(4);  // empty
    EXPECT_EQ(f.dump()["selectorA"], 0);
    f.tapDock(7);  // out of play
    EXPECT_EQ(f.dump()["selectorA"], 0);
    f.tapDock(9);
    EXPECT_EQ(f.dump()["selectorA"], 9);
    EXPECT_TRUE(f.dock(9).selected);
}

TEST(GamePlayTest, ADockWithAWagonOnItsWayTakesAnotherButGivesNone) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    // Docks 3, 4 and 9 all end in colour 0 and dock 10 is empty, so it can take a wagon from dock
    // 3 and, with the first still travelling, another from dock 4.
    playGrid(f, {{0, -1, -1, -1}, {0, -1, -1, -1}, {1, 1, 0, -1}, {-1, -1, -1, -1}});
    f.tapDock(3);
    f.tapDock(10);
    EXPECT_EQ(f.dock(10).status, dockarea::WagonArriving);
    f.tapDock(10);  // cannot give while its wagon travels
    EXPECT_EQ(f.dump()["selectorA"], 0);
    f.tapDock(4);
    f.tapDock(10);
    // A dock lists a wagon from the moment the move is made, not from its arrival. That is why the
    // second wagon can be matched and given a place while the first is still on its way.
    EXPECT_EQ(f.wagons(10), (std::vector<int>{0, 0}));
    EXPECT_EQ(f.dump()["undo"], nlohmann::json::parse("[[3,10],[4,10]]"));
    f.seconds(2);
    EXPECT_EQ(f.dock(10).status, dockarea::Ready);
}

TEST(GamePlayTest, TwoDocksTappedInOneFrameAreHandledInTableOrder) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    playGrid(f, {{0, -1, -1, -1}, {0, -1, -1, -1}, {1, -1, -1, -1}, {-1, -1, -1, -1}});
    InputState input;
    // The touches are given in the opposite order on purpose. Taken as they come, the empty dock
    // 10 would select nothing and dock 3 would merely be selected; by table order dock 3 is
    // selected first and dock 10 becomes its target, all in one frame.
    for (int n : {10, 3}) {
        TouchPoint t;
        t.phase = TouchPhase::Began;
        // Touches are in screen coordinates, so the dock's place in the world has to go through
        // the camera.
        t.position = f.world.camera().worldToScreen(f.world.get(f.yard.docks[size_t(n - 1)])->position());
        input.touches.push_back(t);
    }
    f.frames(1, input);
    EXPECT_EQ(f.dump()["undo"], nlohmann::json::parse("[[3,10]]"));
}

TEST(GamePlayTest, ASameDockTapWithRoomIsARecordedMoveThatCostsNoMove) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 7}});
    ASSERT_EQ(f.dump()["movesLeft"], 50);
    int n = 0;
    // Which docks level 7 uses may vary, as its order is shuffled, so a suitable one is looked
    // for: ready, not empty and with a free place. The room matters, since a second tap on a full
    // dock drops the selection without recording a move.
    for (int d = 1; d <= 12 && n == 0; ++d)
        if (f.dock(d).status == dockarea::Ready && !f.dock(d).vagons.empty() &&
            int(f.dock(d).vagons.size()) < f.dock(d).MAX_VAGONS_IN_DOCK)
            n = d;
    ASSERT_NE(n, 0);
    const Delivery before = f.play()->createDeliveryFromCurrentState();
    f.tapDock(n);
    f.tapDock(n);
    EXPECT_EQ(f.dump()["undo"], nlohmann::json::parse("[[" + std::to_string(n) + "," + std::to_string(n) + "]]"));
    // The record has grown by one entry while the move counter still shows the level's full 50.
    EXPECT_EQ(f.dump()["movesLeft"], 50);
    EXPECT_EQ(f.play()->createDeliveryFromCurrentState(), before);
}

TEST(GamePlayTest, UndoDuringTravelSendsTheWagonBack) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    playGrid(f, {{0, 1, -1, -1}, {0, -1, -1, -1}, {1, -1, -1, -1}, {-1, -1, -1, -1}});
    // Bare taps and no waiting, so that the wagon is still between the docks when the undo is
    // asked for.
    f.tapDock(3);
    f.tapDock(9);
    EXPECT_EQ(f.dock(9).status, dockarea::WagonArriving);
    f.tap("UndoButton");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"UndoPrefab"});
    EXPECT_TRUE(f.dump()["paused"]);
    f.tap("UndoConfirm");
    // The lists change at once: dock 3 owns the wagon again although it has yet to travel back,
    // which is what the WagonArriving status below says.
    EXPECT_EQ(f.wagons(3), (std::vector<int>{0, 1}));
    EXPECT_EQ(f.wagons(9), (std::vector<int>{1}));
    EXPECT_EQ(f.dock(3).status, dockarea::WagonArriving);
    auto play = f.dump();
    EXPECT_TRUE(play["undo"].empty());
    EXPECT_FALSE(play["paused"]);
    // The scene starts with five free coins, and the undo took one of them.
    EXPECT_EQ(play["freeCoins"], 4);
    f.seconds(2);
    EXPECT_EQ(f.dock(3).status, dockarea::Ready);
}

TEST(GamePlayTest, UndosSpendTheFreeCoinsFirstThenTheStoredBalance) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 3}});
    // Level 3 starts with no move to another dock; same-dock taps are moves all the same.
    for (int i = 0; i < 6; ++i) {
        // Even rounds use dock 10 and odd ones dock 9. Six moves are one more than the five free
        // coins can take back, so the last undo has to reach the stored balance.
        f.tapDock(i % 2 ? 9 : 10);
        f.tapDock(i % 2 ? 9 : 10);
    }
    ASSERT_EQ(f.dump()["undo"].size(), 6u);
    EXPECT_EQ(labelText(f.world, "fakeCoins"), "+5");
    struct Step {
        std::string coins, free;
        int stored;  // -1: the key is still absent
    };
    // Five undos run the free coins down from +5 to an empty label while the balance shows its
    // default of 5 and its key stays unwritten. The sixth takes one from that default and stores
    // 4.
    const std::vector<Step> steps = {{"5", "+4", -1}, {"5", "+3", -1}, {"5", "+2", -1},
                                     {"5", "+1", -1}, {"5", "", -1},   {"4", "", 4}};
    for (const Step& s : steps) {
        f.tap("UndoButton");
        f.tap("UndoConfirm");
        EXPECT_EQ(labelText(f.world, "CoinsCounter"), s.coins);
        EXPECT_EQ(labelText(f.world, "fakeCoins"), s.free);
        // Reading with -1 as the default tells an absent key from a stored number; a default of 5
        // would hide whether the free undos had written the balance.
        EXPECT_EQ(f.store.getInt("bani", -1), s.stored);
    }
    EXPECT_TRUE(f.dump()["undo"].empty());
    // Nothing left to undo: the button opens nothing.
    f.tap("UndoButton");
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_FALSE(f.dump()["paused"]);
}

TEST(GamePlayTest, UndoWithoutCoinsOpensTheShopAndKeepsTheRecord) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 3}, {"bani", 0}});
    // The stored balance is 0 from the start; the free coins have to be emptied separately, or
    // they would pay.
    f.play()->fakeCoins = 0;
    f.tapDock(10);
    f.tapDock(10);
    f.tap("UndoButton");
    f.tap("UndoConfirm");
    auto play = f.dump();
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"ShopInGamePlayPrefab"});
    EXPECT_TRUE(play["paused"]);
    // The move stays on record, so it can still be undone once there are coins.
    EXPECT_EQ(play["undo"].size(), 1u);
    // The shop keeps what it was opened for: 0 after an undo, 1 after a time-out.
    EXPECT_EQ(f.play()->ShopInGameGoodsRequested, 0);
    EXPECT_EQ(f.store.getInt("bani", -1), 0);
    f.tap("CancelWatchVideo");
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_FALSE(f.dump()["paused"]);
}

TEST(GamePlayTest, ADeadEndLightsTheWarningOnceAndItsUndoPutsItOut) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    const Rows rows = {{0, 1, 2}, {0, 2, 0}, {1, 1, 2}, {-1, -1, -1}};
    // The test's premise is checked with the solver itself: the start can be solved, but after the
    // last wagon of row 1 goes to the empty row 3 the position cannot.
    ASSERT_TRUE(SolutionFinderV2(Delivery::fromRows(rows)).findSolution());
    ASSERT_FALSE(SolutionFinderV2(Delivery::fromRows({{0, 1, 2}, {0, 2, -1}, {1, 1, 2}, {0, -1, -1}})).findSolution());
    playGrid(f, rows);
    EXPECT_FALSE(f.dump()["semaphore"]);
    // Docks 4 and 10 carry rows 1 and 3, so this is the move into the dead end checked above.
    f.move(4, 10);
    EXPECT_TRUE(f.dump()["semaphore"]);
    EXPECT_FALSE(f.dump()["thinking"]);
    // The handle is kept to be compared after 30 frames. A light made anew during them would have
    // another handle even though it looked the same.
    ObjectHandle light = f.play()->dialogObject(D::Semafore);
    f.frames(30);
    EXPECT_EQ(f.play()->dialogObject(D::Semafore), light) << "the light is made once";
    // Tapping the light offers the undo; confirming it goes back to a solvable position.
    f.tap("SemaforeClick");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"UndoSemaforePrefab"});
    EXPECT_TRUE(f.dump()["paused"]);
    f.tap("UndoConfirm");
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_FALSE(f.dump()["paused"]);
    // The undo starts a check of its own, and the warning can be judged only after that one has
    // answered.
    f.waitForCheck();
    f.frames(30);
    EXPECT_FALSE(f.dump()["semaphore"]);
    EXPECT_TRUE(f.dump()["undo"].empty());
}

TEST(GamePlayTest, AMoveOutOfADeadEndPutsTheWarningOut) {
    // The search calls one position a dead end and every other one solvable,
    // so a further move (not only an undo) leaves it.
    const Delivery deadEnd = Delivery::fromRows({{0, 0, 0, -1}, {1, 1, 1, -1}, {0, -1, -1, -1}, {1, -1, -1, -1}});
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    playGrid(f, {{0, 0, 0, -1}, {1, 1, 1, -1}, {0, 1, -1, -1}, {-1, -1, -1, -1}});
    // The real search is replaced, so the verdict depends on this one position alone and not on
    // whether the grid can truly be solved.
    f.play()->setSolvabilitySearch([&](const Delivery& d, const std::atomic<bool>&) { return !(d == deadEnd); });
    // Row 2 holds 0, 1. Its last wagon goes to the empty row 3, which gives exactly the deadEnd
    // position.
    f.move(rowDock(f, 2), rowDock(f, 3));
    ASSERT_EQ(f.play()->createDeliveryFromCurrentState(), deadEnd);
    EXPECT_TRUE(f.dump()["semaphore"]);
    // The 0 left in row 2 joins the three in row 0. The position is now another one, which the
    // replaced search calls solvable.
    f.move(rowDock(f, 2), rowDock(f, 0));
    f.frames(30);
    EXPECT_FALSE(f.dump()["semaphore"]);
    EXPECT_FALSE(f.world.alive(f.play()->dialogObject(D::Semafore)));
    EXPECT_EQ(f.dump()["undo"].size(), 2u);
}

TEST(GamePlayTest, OnlyTheLastCheckOfTwoQuickMovesIsShown) {
    // The check of the position after the first move would find no solution,
    // but only when it is left to run out; every other position is solvable.
    const Delivery afterFirst = Delivery::fromRows({{0, 0, 0, -1}, {1, 1, 1, -1}, {0, -1, -1, -1}, {1, -1, -1, -1}});
    // Declared before the fixture because the search below holds it by reference. Locals are
    // destroyed in reverse order, so it is still there if a worker is running while the fixture
    // goes away.
    std::atomic<bool> firstCheckStarted{false};
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    playGrid(f, {{0, 0, 0, -1}, {1, 1, 1, -1}, {0, 1, -1, -1}, {-1, -1, -1, -1}});
    f.play()->setSolvabilitySearch([&](const Delivery& d, const std::atomic<bool>& stop) {
        // Positions other than the one after the first move are solvable at once. That one spins
        // until it is stopped and then says there is no solution, a late verdict that must not
        // light the warning.
        if (!(d == afterFirst)) return true;
        firstCheckStarted = true;
        while (!stop.load()) std::this_thread::yield();
        return false;
    });
    // Taps alone, without waiting for the check, so that the second move can come while the first
    // check is still running.
    f.tapDock(9);
    f.tapDock(10);
    // Either sign will do: the worker may have been started without having reached the search yet.
    ASSERT_TRUE(firstCheckStarted.load() || f.play()->checkRunning());
    f.frames(3);
    EXPECT_TRUE(f.dump()["thinking"]);
    // Row 2's remaining 0 goes onto row 0. The new position needs a new check, and the first one
    // has to be stopped for the wait below to end.
    f.tapDock(9);
    f.tapDock(3);
    f.waitForCheck();
    f.frames(10);
    auto play = f.dump();
    EXPECT_FALSE(play["semaphore"]);
    EXPECT_FALSE(play["thinking"]);
    EXPECT_EQ(play["undo"], nlohmann::json::parse("[[9,10],[9,3]]"));
}

TEST(GamePlayTest, ATimeOutFailsTheLevelAndBoughtSecondsResumeIt) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 5}});
    auto play = f.dump();
    ASSERT_EQ(f.play()->HaveTimer, true);
    // Level 5 is limited by time and not by moves, so the dump has no number of moves to give.
    EXPECT_TRUE(play["movesLeft"].is_null());
    // A dialog holds the clock.
    f.tap("MenuMenuButton");
    const int held = f.dump()["timer"];
    EXPECT_GE(held, 89);
    // Five seconds pass behind the open menu and must not be taken from the clock.
    f.fastForward(5);
    EXPECT_EQ(f.dump()["timer"], held);
    f.tap("PausePlayButton");
    f.fastForward(90);
    play = f.dump();
    EXPECT_EQ(play["timer"], 0);
    EXPECT_TRUE(play["stopCondition"]);
    EXPECT_TRUE(play["paused"]);
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"GameFailedPrefab"});
    ObjectHandle failed = f.play()->dialogObject(D::GameFailed);
    // The failure dialog gets a label that tells its cause: a time label here, a move label when
    // the moves run out.
    EXPECT_FALSE(f.world.get(failed)->findChild("TimeLabel(Clone)").isNone());
    // Taps on the yard stay with the dialog's backdrop.
    f.tapDock(3);
    EXPECT_EQ(f.dump()["selectorA"], 0);
    f.tap("BuyGoodsForCoins");
    play = f.dump();
    const int bought = play["timer"];
    // The dump gives whole seconds, so a frame that has passed since the purchase may already make
    // the 30 bought seconds read 29.
    EXPECT_GE(bought, 29);
    EXPECT_LE(bought, 30);
    EXPECT_FALSE(play["stopCondition"]);
    EXPECT_FALSE(play["paused"]);
    EXPECT_TRUE(f.dialogs().empty());
    // The seconds cost one coin, taken from the five free ones.
    EXPECT_EQ(play["freeCoins"], 4);
    f.seconds(2);
    EXPECT_EQ(f.dump()["timer"], bought - 2);
}

TEST(GamePlayTest, ATimeOutWithAnEmptyWalletOpensTheShopForTime) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 5}, {"bani", 0}});
    // The stored balance is already 0, and with the free coins gone as well the purchase must be
    // refused and lead to the shop.
    f.play()->fakeCoins = 0;
    f.fastForward(91);
    f.tap("BuyGoodsForCoins");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"ShopInGamePlayPrefab"});
    // 1 marks a shop opened for time, so a video watched there can refill the clock.
    EXPECT_EQ(f.play()->ShopInGameGoodsRequested, 1);
    EXPECT_TRUE(f.dump()["paused"]);
    // Cancelling brings the failure back.
    f.tap("CancelWatchVideo");
    // The failure dialog is looked for a frame after the shop has closed.
    f.frames(1);
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"GameFailedPrefab"});
}

TEST(GamePlayTest, TheLastAllowedMoveWinsOrFails) {
    struct Case {
        const char* name;
        int fromRow, toRow;
        const char* dialog;
    };
    // Both moves are legal. Row 1's wagon completes row 0 in the first case; in the second it goes
    // to the empty row 3, which leaves the colour split.
    const std::vector<Case> cases = {
        {"a winning last move", 1, 0, "GameWinGamePlayPrefab"},
        {"a last move that does not win", 1, 3, "GameFailedPrefab"},
    };
    for (const Case& c : cases) {
        PlayFixture f({{"world", 1}, {"selectedLevel1", 7}});
        playGrid(f, {{0, 0, 0, -1}, {0, -1, -1, -1}, {1, 1, 1, 1}, {-1, -1, -1, -1}});
        // Leaves a single move, so the next one is the last that is allowed.
        f.world.component<MoveCounterController>(f.play()->MovesObject)->setMovesValue(1);
        f.move(rowDock(f, c.fromRow), rowDock(f, c.toRow));
        // The counter reaches 0 in both cases, so the win has to take precedence over having run
        // out of moves.
        EXPECT_EQ(f.dump()["movesLeft"], 0) << c.name;
        EXPECT_EQ(f.dialogs(), std::vector<std::string>{c.dialog}) << c.name;
        if (std::string(c.dialog) == "GameFailedPrefab") {
            ObjectHandle failed = f.play()->dialogObject(D::GameFailed);
            EXPECT_FALSE(f.world.get(failed)->findChild("MoveLabel(Clone)").isNone());
            f.tap("BuyGoodsForCoins");
            EXPECT_EQ(f.dump()["movesLeft"], 10);
            EXPECT_FALSE(f.dump()["stopCondition"]);
            auto* counter = f.world.component<MoveCounterController>(f.play()->MovesObject);
            // The ten moves bought become the new whole: the share left is 10 of 10, not 10 of the
            // level's original 50.
            EXPECT_FLOAT_EQ(counter->getRemainedMovesPercent(), 1.f);
        }
    }
}

TEST(GamePlayTest, TheBackKeyOpensThePauseMenuAndClosesEveryDialog) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
    f.pressBack();
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"MenuPrefab"});
    EXPECT_TRUE(f.dump()["paused"]);
    f.tap("PauseRestartButton");
    // The restart question takes the menu's place; the two are not stacked.
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"RestartPrefab"});
    // Back closes the question and returns to the running game, not to the pause menu it was
    // opened from.
    f.pressBack();
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_FALSE(f.dump()["paused"]);
}

TEST(GamePlayTest, ThePauseMenusSwitchesTurnTheSignsAndTheSoundOff) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}});
    f.tap("MenuMenuButton");
    // Neither setting is stored at first, and absent counts as on, so one tap on each switch
    // stores OFF.
    f.tap("SwitchEasyMode");
    f.tap("SwitchMusic");
    EXPECT_EQ(f.store.getString("EasyMode", ""), "OFF");
    EXPECT_EQ(f.store.getString("CommonMusic", ""), "OFF");
    EXPECT_FALSE(f.world.component<musicManager>(f.play()->MusicManager)->CommonMusicState);
    f.tap("PausePlayButton");
    // Dock 4 ends in colour 2, dock 3 in 0: refused, and no sign now.
    f.tapDock(4);
    f.tapDock(3);
    // The tap was a real mismatch of colours, which would show this sign if the signs were on.
    EXPECT_EQ(countObjects(f.world, "NotAllowedPrefab(Clone)"), 0);
    f.tap("MenuMenuButton");
    f.tap("SwitchMusic");
    EXPECT_EQ(f.store.getString("CommonMusic", ""), "ON");
}

TEST(GamePlayTest, ThePauseMenusLevelSelectLeavesForTheWorldsSelectionScreen) {
    struct Case {
        int world;
        const char* scene;
    };
    for (const Case& c : std::vector<Case>{{0, "LevelSelect"}, {1, "LevelSelectChallenge"}}) {
        PlayFixture f({{"world", c.world}, {"world_sub", 1}, {"selectedLevel0", 5}, {"selectedLevel1", 6}});
        f.tap("MenuMenuButton");
        f.tap("PauseLevelSelectButton");
        f.frames(3);
        EXPECT_EQ(f.world.sceneName(), c.scene);
    }
}

TEST(GamePlayTest, TheLastLevelOfAListEndsTheWorldOrTheTutorial) {
    struct Case {
        int sub, level;
        const char* dialog;  // or the scene loaded
        const char* scene;
    };
    // The tutorial's list ends with level 4 and the main list with 121. The first has no closing
    // dialog and goes straight to the world selector; the second shows its dialog and leaves when
    // that is confirmed.
    const std::vector<Case> cases = {{0, 4, nullptr, "WorldSelector"}, {1, 121, "GamesLevelCompletePrefab", "LevelSelect"}};
    for (const Case& c : cases) {
        PlayFixture f({{"world", 0}, {"world_sub", c.sub}, {"selectedLevel0", c.level}});
        winInOneMove(f);
        if (c.dialog) {
            EXPECT_EQ(f.dialogs(), std::vector<std::string>{c.dialog});
            f.tap("ComplettePrefabOKButton");
        } else {
            // The loading screen waits for the last move and the departure:
            // it comes only once every train has left the view.
            EXPECT_TRUE(f.play()->TouchBlocked);
            // True while at least one dock's train is still on its way; the test needs it both
            // before the wait and at the moment loading begins.
            auto trainsOut = [&] {
                for (int n = 1; n <= GamePlay::DockCount; ++n)
                    if (f.dock(n).trainOnItsWay()) return true;
                return false;
            };
            // Without this check the loop below could also pass in a yard whose trains had never
            // set off.
            EXPECT_TRUE(trainsOut()) << "the trains were not seen leaving";
            // Frames are run singly so that the trains can be examined in the very frame in which
            // loading starts. The limit of 600 keeps a scene that never loads from hanging the
            // test; the check after the loop then fails.
            for (int i = 0; i < 600 && !f.world.isLoading(); ++i) {
                f.frames(1);
                if (f.world.isLoading()) {
                    EXPECT_FALSE(trainsOut()) << "the loading screen covered a leaving train";
                }
            }
            EXPECT_TRUE(f.world.isLoading());
        }
        f.frames(3);
        EXPECT_EQ(f.world.sceneName(), c.scene) << c.level;
        EXPECT_EQ(f.store.getInt("LVLCOMPL" + std::to_string(c.level), 0), 1);
    }
}

TEST(GamePlayTest, WinningWritesTheProgressOfItsWorld) {
    struct Case {
        int world, sub, level;
        std::vector<std::pair<std::string, int>> keys;  // expected afterwards; 0 = absent
    };
    // The next level follows the list, not the number: in the main list 140 comes after 4, while
    // the tutorial goes from 3 to 4. Level 121 is the last and opens nothing. World 1 keeps its
    // progress under its own key, with the number padded to three digits, and must not write
    // LVLCOMPL.
    const std::vector<Case> cases = {
        {0, 1, 4, {{"LVL140", 1}, {"LVLCOMPL4", 1}}},
        {0, 0, 3, {{"LVL4", 1}, {"LVLCOMPL3", 1}}},
        {0, 1, 121, {{"LVLCOMPL121", 1}}},
        {1, 1, 1, {{"Mode1.001", 1}, {"LVLCOMPL1", 0}}},
    };
    for (const Case& c : cases) {
        PlayFixture f({{"world", c.world}, {"world_sub", c.sub}, {"selectedLevel0", c.level}, {"selectedLevel1", c.level}});
        winInOneMove(f);
        for (auto& [key, value] : c.keys) EXPECT_EQ(f.store.getInt(key, 0), value) << key;
    }
}

TEST(GamePlayTest, BonusesArePaidOncePerKey) {
    struct Case {
        int world, sub, level;
        int coinsAfterFirst, coinsAfterSecond, shower;
        std::string key;
    };
    // From the default balance of 5, level 20 pays 5 and level 10 of the main list pays 10, while
    // level 21 pays nothing. The shower is not a count of the coins paid: ten coins bring eight on
    // the screen. The key names the world, then the sub-world where there is one, then the level.
    const std::vector<Case> cases = {
        {1, 1, 20, 10, 10, 5, "bonus|1|20"},
        {1, 1, 21, 5, 5, 0, ""},
        {0, 1, 10, 15, 15, 8, "bonus|0|1|10"},
    };
    for (const Case& c : cases) {
        PlayFixture f({{"world", c.world}, {"world_sub", c.sub}, {"selectedLevel0", c.level}, {"selectedLevel1", c.level}});
        // The second round wins the same level again. The key written by the first must stop
        // another payment, so the balance stays where it was.
        for (int round = 0; round < 2; ++round) {
            playGrid(f, OneMoveFromTheWin);
            // Taps without further waiting, so the shower is counted before its coins reach the
            // counter and disappear.
            f.tapDock(rowDock(f, 1));
            f.tapDock(rowDock(f, 0));
            if (round == 0) {
                EXPECT_EQ(countObjects(f.world, "Coin(Clone)"), c.shower) << c.level;
                // Every coin of the shower ends its way in the coin counter.
                const Vec3 counter = f.world.get(f.world.findWithTag("CoinsCounter"))->position();
                std::vector<std::pair<ObjectHandle, Vec3>> last;
                for (ObjectHandle h : f.world.allObjects())
                    if (f.world.get(h)->name == "Coin(Clone)") last.push_back({h, {}});
                for (int i = 0; i < 300 && countObjects(f.world, "Coin(Clone)") > 0; ++i) {
                    // A coin's place is noted while it exists and keeps its last value once the
                    // coin is gone. That value is where its flight ended, which is compared with
                    // the counter below.
                    for (auto& [h, at] : last)
                        if (const GameObject* o = f.world.get(h)) at = o->position();
                    f.frames(1);
                }
                for (auto& [h, at] : last) {
                    // A tolerance is needed, as the last place seen is from a frame before the
                    // coin was removed.
                    EXPECT_NEAR(at.x, counter.x, 0.3f) << c.level;
                    EXPECT_NEAR(at.y, counter.y, 0.3f) << c.level;
                }
            }
            f.seconds(1.5f);
            EXPECT_EQ(f.store.getInt("bani", 5), round == 0 ? c.coinsAfterFirst : c.coinsAfterSecond) << c.level;
        }
        if (!c.key.empty()) {
            EXPECT_EQ(f.store.getInt(c.key, 0), 1);
        }
        f.seconds(5);
        EXPECT_EQ(countObjects(f.world, "Coin(Clone)"), 0) << "coins are gone within a few seconds";
    }
}

TEST(GamePlayTest, TheHelpButtonStandsOnTheEasyListsFirstLevelsOnly) {
    struct Case {
        int world, sub, level;
        bool help;
    };
    // The place in the list decides and not the level's number: 140 stands third in the main list
    // and has the button, 5 stands ninth and has not. Level 3 has it in the main list but not in
    // the tutorial or, as 140 shows, in world 1.
    const std::vector<Case> cases = {{0, 1, 140, true}, {0, 1, 3, true}, {0, 1, 5, false}, {1, 1, 140, false},
                                     {0, 0, 3, false}};
    for (const Case& c : cases) {
        PlayFixture f({{"world", c.world}, {"world_sub", c.sub}, {"selectedLevel0", c.level}, {"selectedLevel1", c.level}});
        EXPECT_EQ(f.world.alive(f.play()->TutorialButtonObject), c.help) << c.level;
        // The skip button belongs to the tutorial, world 0 with sub-world 0, and to nothing else
        // in this table.
        EXPECT_EQ(f.world.alive(f.play()->SkipTutorialButtonObject), c.sub == 0 && c.world == 0) << c.level;
    }
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 3}});
    f.tap("GPTutorialButton");
    f.frames(3);
    EXPECT_EQ(f.world.sceneName(), "InfoHelp");
    EXPECT_EQ(f.store.getInt("InGameTutorialCalled", 0), 1);
}

TEST(GamePlayTest, TheLevelLabelShowsTheNumberAndTheBossMark) {
    struct Case {
        int world, sub, level;
        std::string text;
        bool boss;
    };
    // World 1 shows the level's own number, and of its two levels here just 20 is a boss. The main
    // list of world 0 shows the place in the list: 140 reads "3" and 5 reads "9".
    const std::vector<Case> cases = {
        {1, 1, 20, "20", true}, {1, 1, 21, "21", false}, {0, 1, 140, "3", false}, {0, 1, 5, "9", false},
        // No sub-world's list holds it (the scene opened straight onto the level): its own number.
        {0, 9, 5, "5", false}};
    for (const Case& c : cases) {
        PlayFixture f({{"world", c.world}, {"world_sub", c.sub}, {"selectedLevel0", c.level}, {"selectedLevel1", c.level}});
        auto* label = f.world.component<LevelNumberIndicator>(f.play()->LevelNumberIndicatorObject);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(f.world.component<TextLabel>(label->noLabel)->text, f.texts.localizationGetString("LABEL_Level") + " " + c.text);
        EXPECT_EQ(f.world.get(label->bossLabel)->activeSelf(), c.boss);
    }
}

TEST(GamePlayTest, AStoredLevelTheCatalogueLacksPlaysTheFirstLevel) {
    // Zero, a negative number and one beyond the end must all fall back to level 1.
    for (int stored : {0, -4, 999}) {
        PlayFixture f({{"world", 1}, {"selectedLevel1", stored}});
        EXPECT_EQ(f.dump()["level"], 1) << stored;
        EXPECT_FALSE(f.dump()["stopCondition"]) << stored;
        // The fallback has to be a real level laid out on the yard, not merely the number 1 in the
        // dump.
        EXPECT_EQ(docksInPlay(f).size(), 4u) << stored;
    }
}

TEST(GamePlayTest, TheCommonMusicPlaysOnWhenThePlaySceneIsEnteredAgain) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 5}});
    // The play scene is entered twice more, once from each of two other screens, since each entry
    // is a chance to make another music object.
    for (const char* scene : {"LevelSelect", "GamePlay", "WorldSelector", "GamePlay"}) {
        f.world.loadScene(scene);
        f.frames(4);
    }
    // Exactly one: none would mean that the music was lost on the way, two that it plays over
    // itself.
    EXPECT_EQ(f.world.findAllWithTag("MenuBackMusic").size(), 1u);
}

// Videos that are always ready and end as the test says.
class ScriptedAdverts : public AdvertisingService {
public:
    // Set by the test before the video is asked for; show() hands it on as it is.
    ShowResult result = ShowResult::Finished;
    int shown = 0;
    void initialize(const std::string&) override {}
    bool isReady(const std::string& placement) const override { return placement == "rewardedVideo"; }
    // The callback runs inside show(), before it returns, so the payment and the dialogs can be
    // checked right after the tap that started the video.
    void show(const std::string&, ResultCallback onResult) override {
        ++shown;
        onResult(result);
    }
};

// This world is given no advertising service, so the button cannot start a video and has to
// explain itself in a dialog instead.
TEST(GamePlayTest, WithoutVideosTheMenusVideoButtonSaysTheNetworkIsMissing) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
    f.tap("MenuMenuButton");
    f.tap("WatchVideo");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"InternetUnavailablePrefab"});
    EXPECT_TRUE(f.dump()["paused"]);
    f.tap("WatchFullVideoOK");
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_FALSE(f.dump()["paused"]);
    EXPECT_EQ(f.dump()["coins"], 5);
}

TEST(GamePlayTest, AWatchedVideoPaysByWhatTheShopWasOpenedFor) {
    using R = AdvertisingService::ShowResult;
    struct Case {
        const char* name;
        bool afterTimeOut;
        R result;
        int coins;
        const char* dialog;  // open afterwards, or nullptr
        bool timerRefilled;
    };
    // From the menu a finished video adds five coins to the default 5. After a time-out the wallet
    // is empty: the result of 4 is five coins paid less one for the seconds, which refill the
    // clock at once. A skipped or failed video changes no balance and asks for a whole view.
    const std::vector<Case> cases = {
        {"coins from the pause menu", false, R::Finished, 10, nullptr, false},
        {"time after a time-out", true, R::Finished, 4, nullptr, true},
        {"a skipped video", false, R::Skipped, 5, "WatchFullVideoPrefab", false},
        {"a failed video", true, R::Failed, 0, "WatchFullVideoPrefab", false},
    };
    for (const Case& c : cases) {
        // Declared before the fixture, whose world is given a plain pointer to it, so that it
        // outlives that world.
        ScriptedAdverts adverts;
        adverts.result = c.result;
        // A counter of 1 is well short of the fifth start, so no periodic video is added to the
        // shown count checked below.
        PlayFixture f({{"world", 1}, {"selectedLevel1", 5}, {"ADCounter", 1}});
        f.world.provide<AdvertisingService>(&adverts);
        if (c.afterTimeOut) {
            // Both purses are emptied before the time runs out, so that buying seconds leads to
            // the shop and the video is watched from there.
            f.store.setInt("bani", 0);
            f.play()->fakeCoins = 0;
            f.fastForward(91);
            f.tap("BuyGoodsForCoins");
            ASSERT_EQ(f.dialogs(), std::vector<std::string>{"ShopInGamePlayPrefab"}) << c.name;
        } else {
            f.tap("MenuMenuButton");
        }
        f.tap("WatchVideo");
        EXPECT_EQ(adverts.shown, 1) << c.name;
        EXPECT_EQ(f.store.getInt("bani", 5), c.coins) << c.name;
        if (c.dialog) {
            EXPECT_EQ(f.dialogs(), std::vector<std::string>{c.dialog}) << c.name;
        } else {
            EXPECT_TRUE(f.dialogs().empty()) << c.name;
            EXPECT_FALSE(f.dump()["paused"]) << c.name;
        }
        if (c.timerRefilled) {
            // The clock holds 30 seconds after the refill; 29 allows for a frame that has already
            // passed.
            EXPECT_GE(f.dump()["timer"].get<int>(), 29) << c.name;
            EXPECT_FALSE(f.dump()["stopCondition"]) << c.name;
        }
    }
}

TEST(GamePlayTest, EveryFifthLevelStartShowsAVideoWhenOneIsReady) {
    ScriptedAdverts adverts;
    PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
    f.world.provide<AdvertisingService>(&adverts);
    EXPECT_EQ(f.store.getInt("ADCounter", -1), 2) << "the scene's start counted";
    // The scene's start left the counter at 2. The third start after it wraps from 4 to 0 and
    // shows the video; the one that follows counts on from there. Four starts therefore bring one
    // video.
    for (int expected : {3, 4, 0, 1}) {
        // Marks the level as over without playing it, so that the step to the next level can be
        // called directly.
        f.play()->stopCondition = true;
        f.play()->proceed_to_NextLevel();
        f.frames(2);
        EXPECT_EQ(f.store.getInt("ADCounter", -1), expected);
    }
    EXPECT_EQ(adverts.shown, 1);
}

TEST(GamePlayTest, TheDumpNamesThePlaySceneState) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 7}});
    auto play = f.dump();
    // These names are what readers of the dump, the tests here among them, look up. A renamed key
    // would otherwise just read as null.
    for (const char* key : {"world", "sub", "level", "daily", "docks", "selectorA", "undo", "stopCondition", "paused",
                            "dialogs", "coins", "freeCoins", "timer", "movesLeft", "semaphore", "thinking"})
        EXPECT_TRUE(play.contains(key)) << key;
    EXPECT_TRUE(play["daily"].is_null());
    EXPECT_EQ(play["world"], 1);
    EXPECT_EQ(play["level"], 7);
    EXPECT_EQ(play["coins"], 5);
    EXPECT_EQ(play["freeCoins"], 5);
    // Limits that a level does not have are null and not 0, since 0 means that the limit has been
    // used up. Level 7 is limited by moves alone.
    EXPECT_TRUE(play["timer"].is_null());
    EXPECT_EQ(play["movesLeft"], 50);
    ASSERT_EQ(play["docks"].size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        // The list is in order of dock number, with dock n at index n - 1. Docks that are out of
        // play are listed too, which makes it twelve for any level.
        const auto& d = play["docks"][size_t(n - 1)];
        EXPECT_EQ(d["number"], n);
        EXPECT_EQ(d["capacity"], 4);
        for (const char* key : {"status", "wagons", "selected"}) EXPECT_TRUE(d.contains(key));
    }
}

// Asked for a day, the scene plays that day's puzzle whatever world and level
// are stored: no limits, no list; its shortest line wins it, and the win is the
// day's, not a catalogue level's.
TEST(GamePlayTest, TheDailyPuzzleIsPlayedToTheWinAgainstItsShortestLine) {
    PlayFixture f({{"world", 1}, {"selectedLevel1", 7}}, {{"daily.play", "2026-12-25"}});
    auto play = f.dump();
    EXPECT_EQ(play["daily"], "2026-12-25");
    // The stored world is 1, yet the day's puzzle reports world 0, so world 1's limits and
    // progress do not apply to it.
    EXPECT_EQ(play["world"], 0);
    // The date written as one number, year, month and day, serves as the level's number and comes
    // back in the key of the day's win.
    EXPECT_EQ(play["level"], 20261225);
    EXPECT_TRUE(play["timer"].is_null());
    EXPECT_TRUE(play["movesLeft"].is_null());
    // Reading the request empties it. Left in place, it would bring the same puzzle at the next
    // start instead of the stored level. The "?" default tells an emptied key from a missing one.
    EXPECT_EQ(f.store.getString("daily.play", "?"), "") << "the request is taken";
    // The puzzle is made a second time from the date alone and compared with what the scene shows,
    // so the same date must give the same grid and the same line.
    const DailyPuzzle puzzle = makeDailyPuzzle({2026, 12, 25});
    EXPECT_EQ(f.play()->DailyShortest, puzzle.shortest);
    for (int row = 0; row < puzzle.grid.docks; ++row) {
        std::vector<int> wagons;
        // A negative cell is an empty slot and wagons fill a row from its start, so the first one
        // ends the row.
        for (int slot = 0; slot < puzzle.grid.slots && puzzle.grid.at(row, slot) >= 0; ++slot)
            wagons.push_back(puzzle.grid.at(row, slot));
        EXPECT_EQ(f.wagons(rowDock(f, row)), wagons) << "row " << row;
    }
    EXPECT_EQ(docksInPlay(f).size(), size_t(puzzle.grid.docks));
    auto* number = f.world.component<TextLabel>(
        f.world.component<LevelNumberIndicator>(f.play()->LevelNumberIndicatorObject)->noLabel);
    EXPECT_EQ(number->text, "2026-12-25");

    // The line names rows of the grid, which rowDock translates into the docks they stand on.
    for (const design::Move& move : puzzle.line) f.move(rowDock(f, move.from), rowDock(f, move.to));
    play = f.dump();
    EXPECT_TRUE(play["stopCondition"]);
    EXPECT_EQ(play["undo"].size(), size_t(puzzle.shortest));
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"GameWinGamePlayPrefab"});
    GameObject* dialog = f.world.get(f.play()->dialogObject(D::GameWinGamePlay));
    ASSERT_TRUE(dialog);
    // A frame is run first, so that a button removed while the dialog was being set up is really
    // gone when it is looked for.
    f.frames(1);
    EXPECT_TRUE(dialog->findChild("LevelWinNext").isNone() || !f.world.alive(dialog->findChild("LevelWinNext")))
        << "one puzzle a day";
    // The win is stored under its date and begins a streak of one day.
    EXPECT_EQ(f.store.getInt("daily.20261225", 0), 1);
    EXPECT_EQ(f.store.getInt("daily.streak", 0), 1);
    // The date number must not slip into the progress keys of either world's levels.
    EXPECT_FALSE(f.store.hasKey("LVLCOMPL20261225"));
    EXPECT_FALSE(f.store.hasKey("Mode1.20261225"));
}

TEST(GamePlayTest, ADailyRequestThatIsNoDatePlaysTheStoredLevel) {
    // The text has the form of a date, but February has no 30th day, so the form alone must not be
    // enough.
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 5}}, {{"daily.play", "2026-02-30"}});
    EXPECT_TRUE(f.dump()["daily"].is_null());
    EXPECT_EQ(f.dump()["level"], 5);
    // A request that cannot be used is emptied all the same, or it would be tried again at the
    // next start.
    EXPECT_EQ(f.store.getString("daily.play", "?"), "");
}

TEST(GamePlayTest, LeavingTheSceneDuringALongCheckStopsItAndWaitsForIt) {
    // They stand outside the block because the worker writes to them through references, possibly
    // as late as the fixture's own destruction.
    std::atomic<bool> stopped{false}, ended{false};
    {
        PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
        // A check that would take as long as it may; it ends early only when stopped.
        f.play()->setSolvabilitySearch([&](const Delivery&, const std::atomic<bool>& stop) {
            // Left alone, the search would sleep for at least 100 seconds in steps of a
            // millisecond. Looking at the stop flag between the steps lets it end soon after it is
            // told to.
            for (int i = 0; i < 100000 && !stop.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = stop.load();
            ended = true;
            return false;
        });
        int n = 0;
        // Any ready dock with a wagon will do; the two taps on it below are there to set off a
        // check.
        for (int d = 1; d <= 12 && n == 0; ++d)
            if (f.dock(d).status == dockarea::Ready && !f.dock(d).vagons.empty()) n = d;
        f.tapDock(n);
        f.tapDock(n);
        // With no worker running at this point, leaving the scene would prove nothing.
        ASSERT_TRUE(f.play()->checkRunning());
        f.world.loadScene("LevelSelect");
        f.frames(3);
        EXPECT_EQ(f.world.sceneName(), "LevelSelect");
        // If the scene went away without waiting, the worker could still be running here and go on
        // using what the scene had given it.
        EXPECT_TRUE(ended.load()) << "the scene waited for the worker";
        // Separates the two ways of ending: a search that had run its full length would have
        // stored false.
        EXPECT_TRUE(stopped.load()) << "the worker was stopped, not waited out";
    }
}

}  // namespace
}  // namespace shunter::testing
