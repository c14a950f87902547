// The help mode played as a player plays it: the switch, the moves to go, the
// hint and its price, and the way back from a dead end; and the sound switch.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/components/music_manager.h"
#include "play_test_support.h"
#include "solver/shortest_line.h"
#include "support/dead_end_script.h"

namespace shunter::testing {
namespace {

using Rows = std::vector<std::vector<int>>;

// Passed as a fixture's stored text setting, so that help is already on when the scene builds its
// level. Without it the key is absent and the mode is off.
const std::pair<std::string, std::string> HelpOn{"HelpMode", "ON"};

nlohmann::json helpOf(PlayFixture& f) { return f.dump()["help"]; }

// Frames until the help search of the current position has answered.
nlohmann::json waitForHelp(PlayFixture& f) {
    // The limit is real time, not a number of frames, because a search may outlast many quick
    // frames. After 20 seconds the help is returned as it stands and the caller's checks decide.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (helpOf(f)["computing"] && std::chrono::steady_clock::now() < deadline) {
        f.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return helpOf(f);
}

// Plays the hint of every position to the end; the moves to go, before each move.
std::vector<int> followTheHints(PlayFixture& f) {
    std::vector<int> togo;
    // Ends at the win, at a position that offers no hint, or after 200 moves, so hints that went
    // in circles could not hang the test. Callers look at stopCondition to tell a win from the
    // other two ends.
    for (int guard = 0; guard < 200 && !f.play()->stopCondition; ++guard) {
        const nlohmann::json help = waitForHelp(f);
        if (!help["movesToGo"].is_number() || help["hint"].is_null()) break;
        // Taken before the move, so a level won in 2 moves gives {2, 1} and the list is as long as
        // the number of hints followed.
        togo.push_back(help["movesToGo"]);
        f.move(help["hint"][0], help["hint"][1]);
    }
    return togo;
}

// A price may come out of the free coins or the stored balance. The sum drops by one for one coin
// paid, whichever of them it left.
int coinsOf(PlayFixture& f) { return f.dump()["coins"].get<int>() + f.dump()["freeCoins"].get<int>(); }

// Names are compared whole, so a copy of a prefab is found only when "(Clone)" is part of the name
// asked for.
int countCopies(World& world, const std::string& name) {
    int n = 0;
    for (ObjectHandle h : world.allObjects())
        if (world.get(h)->name == name) ++n;
    return n;
}

TEST(GamePlayHelpTest, TheTutorialLevelsCountDownFromTheirScriptsLengthsToTheWin) {
    const int scriptLength[] = {2, 4, 6, 7};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", level}}, {HelpOn});
        // With the tutorial skipped, taps off its script are accepted too, so the hints can be
        // followed whichever shortest line they take.
        f.play()->tutorialSkip();
        const nlohmann::json help = waitForHelp(f);
        EXPECT_TRUE(help["on"]);
        EXPECT_EQ(help["movesToGo"], scriptLength[level - 1]);
        // For level 2 this gives {4, 3, 2, 1}: each hint followed must bring the win exactly one
        // move nearer.
        std::vector<int> expected;
        for (int left = scriptLength[level - 1]; left > 0; --left) expected.push_back(left);
        EXPECT_EQ(followTheHints(f), expected);
        EXPECT_TRUE(f.play()->stopCondition) << "the hints lead to the win";
    }
}

TEST(GamePlayHelpTest, WhileTheTutorialTeachesTheHintIsTheMoveItTakes) {
    // The tutorial ignores a tap off its script, so the hint must name the
    // script's move where the search found another as short (level 3 has one).
    const int scriptLength[] = {2, 4, 6, 7};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        PlayFixture f({{"world", 0}, {"world_sub", 0}, {"selectedLevel0", level}}, {HelpOn});
        ASSERT_TRUE(f.play()->tutorialOn());
        const std::vector<int> togo = followTheHints(f);
        // A refused tap would leave the position as it was, and the loop would repeat the same
        // hint until its guard ran out. An exact count therefore shows that no hint was refused;
        // the undo record below confirms it.
        EXPECT_EQ(int(togo.size()), scriptLength[level - 1]) << "every hinted move was taken";
        EXPECT_EQ(int(f.play()->UndoPath.size()), scriptLength[level - 1]);
        EXPECT_TRUE(f.play()->stopCondition) << "the hints lead to the win";
    }
}

TEST(GamePlayHelpTest, HintsFollowedWinCatalogueLevelsInExactlyTheMovesToGo) {
    for (int level : {12, 40, 77}) {
        SCOPED_TRACE(level);
        PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", level}}, {HelpOn});
        const std::vector<int> togo = followTheHints(f);
        ASSERT_FALSE(togo.empty());
        EXPECT_TRUE(f.play()->stopCondition) << "the hints lead to the win";
        // The number promised before the first move must equal the moves recorded at the win, and
        // the loop below allows no step other than one down.
        EXPECT_EQ(int(f.play()->UndoPath.size()), togo.front());
        for (size_t i = 1; i < togo.size(); ++i) EXPECT_EQ(togo[i], togo[i - 1] - 1);
        // The same as the search itself says of the level's start.
        EXPECT_EQ(findShortestLine(f.play()->LevelToPlay).length(), togo.front());
    }
}

TEST(GamePlayHelpTest, TheHintCostsACoinOnceAndOpensTheShopWithoutOne) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 12}, {"bani", 1}}, {HelpOn});
    nlohmann::json help = waitForHelp(f);
    ASSERT_TRUE(help["hint"].is_array());
    const int before = coinsOf(f);
    f.tap("HintButton");
    EXPECT_EQ(coinsOf(f), before - 1);
    EXPECT_TRUE(helpOf(f)["hintLit"]);
    // One pulse for the dock the wagon leaves and one for the dock it goes to.
    EXPECT_EQ(countCopies(f.world, "HintLightPrefab(Clone)"), 2);
    // Over the hint's two docks.
    for (int end = 0; end < 2; ++end) {
        bool found = false;
        // The hint names docks from 1 while Dock is indexed from 0, hence the minus one: dock 3 is
        // Dock[2].
        const Vec3 dock = f.world.get(f.play()->Dock[size_t(help["hint"][end].get<int>() - 1)])->position();
        for (ObjectHandle h : f.world.allObjects())
            if (f.world.get(h)->name == "HintLightPrefab(Clone)" && std::abs(f.world.get(h)->position().y - dock.y) < 1)
                found = true;
        EXPECT_TRUE(found) << "no pulse over dock " << help["hint"][end];
    }
    f.tap("HintButton");
    EXPECT_EQ(coinsOf(f), before - 1) << "a lit hint is not paid again";
    // The pulse goes by itself, and lighting it again for the same position is free.
    f.fastForward(9);
    EXPECT_FALSE(helpOf(f)["hintLit"]);
    f.tap("HintButton");
    EXPECT_EQ(coinsOf(f), before - 1);
    EXPECT_TRUE(helpOf(f)["hintLit"]);

    // The next position's hint costs again; with nothing left the shop opens.
    f.play()->fakeCoins = 0;
    // Both purses must be empty, since either could pay for the hint.
    f.store.setInt("bani", 0);
    f.move(help["hint"][0], help["hint"][1]);
    EXPECT_FALSE(helpOf(f)["hintLit"]) << "a move puts the hint out";
    // Waited for first, so that the tap meets a hint ready for sale and the lack of coins alone
    // decides what happens.
    ASSERT_TRUE(waitForHelp(f)["hint"].is_array());
    f.tap("HintButton");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"ShopInGamePlayPrefab"});
    EXPECT_TRUE(f.dump()["paused"]);
    EXPECT_FALSE(helpOf(f)["hintLit"]);
}

// A hint's pulse ends its own life; the move made in the very next frame puts
// the hint out without reaching for the gone pulse again.
TEST(GamePlayHelpTest, APulseThatEndedByItselfIsNotDestroyedAgain) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 12}, {"bani", 1}}, {HelpOn});
    const nlohmann::json help = waitForHelp(f);
    ASSERT_TRUE(help["hint"].is_array());
    f.tap("HintButton");
    ASSERT_EQ(countCopies(f.world, "HintLightPrefab(Clone)"), 2);
    // Tapping the first dock alone selects it without moving a wagon, so the position and its lit
    // hint stay until the pulses run out.
    f.tapDock(help["hint"][0]);
    // One frame at a time, to stop at the very frame in which the pulses are gone and make the
    // move right after it.
    for (int i = 0; i < 2000 && countCopies(f.world, "HintLightPrefab(Clone)") > 0; ++i) f.frames(1);
    ASSERT_EQ(countCopies(f.world, "HintLightPrefab(Clone)"), 0);
    const uint64_t stale = f.world.staleHandleUses();
    f.tapDock(help["hint"][1]);
    // The count is compared with the one taken just before the tap, so uses of gone objects during
    // earlier frames would not blur the result.
    EXPECT_EQ(f.world.staleHandleUses(), stale);
    EXPECT_EQ(f.dump()["undo"].size(), 1u) << "the move was made";
}

TEST(GamePlayHelpTest, TheNoSolutionDialogOffersTheWayBackToTheMoveThatWentWrong) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 1}, {"bani", 5}}, {HelpOn});
    playGrid(f, {{0, 1, 0}, {2, 2, 1}, {2, 1, 0}, {-1, -1, -1}});
    const std::vector<SolutionMove> script = scriptIntoADeadEnd(f.play()->createDeliveryFromCurrentState());
    ASSERT_EQ(script.size(), 3u);
    const std::vector<int> numbers = f.play()->snapshotDockNumbers();
    // The script names rows of the grid from 0; numbers translates a row into the dock it stands
    // on.
    for (const SolutionMove& m : script) f.move(numbers[size_t(m[0])], numbers[size_t(m[1])]);
    // One good move precedes the mistake, so the way back must leave exactly one entry in the undo
    // record.
    const int wentWrongAt = 1;
    const size_t played = f.dump()["undo"].size();
    const nlohmann::json help = waitForHelp(f);
    EXPECT_TRUE(help["deadEnd"]);
    EXPECT_TRUE(help["movesToGo"].is_null());
    EXPECT_EQ(help["wentWrongAt"], wentWrongAt);
    f.frames(2);
    ASSERT_TRUE(f.dump()["semaphore"]);

    // Paid as that many undos: the free coins first, then the balance; short
    // of coins, the shop opens and nothing is undone.
    const int back = int(played) - wentWrongAt;
    // With all three moves recorded, back is 3 - 1 = 2. One free coin and an empty balance are
    // then one coin short of the price.
    f.play()->fakeCoins = back > 1 ? 1 : 0;
    f.store.setInt("bani", back > 1 ? back - 2 : 0);
    f.tap("SemaforeClick");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"UndoSemaforeHelpPrefab"});
    EXPECT_EQ(countCopies(f.world, "HintLightPrefab(Clone)"), 2) << "the move that went wrong pulses";
    f.tap("UndoBackToHere");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"ShopInGamePlayPrefab"});
    EXPECT_EQ(f.dump()["undo"].size(), played);
    f.tap("CancelWatchVideo");

    // The free coin was not taken by the refused attempt. With one stored coin beside it the price
    // of 2 is met exactly, so both purses must end at 0.
    f.store.setInt("bani", back - 1);
    f.tap("SemaforeClick");
    f.tap("UndoBackToHere");
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_FALSE(f.dump()["paused"]);
    EXPECT_EQ(f.dump()["undo"].size(), size_t(wentWrongAt));
    EXPECT_EQ(f.dump()["coins"], 0);
    EXPECT_EQ(f.dump()["freeCoins"], 0);
    // Lets the wagons travel back and the check of the restored position finish before the help
    // and the warning light are read.
    f.seconds(1.5f);
    f.waitForCheck();
    EXPECT_TRUE(waitForHelp(f)["movesToGo"].is_number());
    f.frames(2);
    EXPECT_FALSE(f.dump()["semaphore"]);
}

TEST(GamePlayHelpTest, HelpOffShowsAndSearchesNothingUntilSwitchedOn) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 12}});
    // A move gives the scene a new position, a likely occasion for a search; the count of searches
    // below must still be 0.
    f.move(f.play()->snapshotDockNumbers()[0], f.play()->snapshotDockNumbers()[1]);
    const nlohmann::json off = helpOf(f);
    EXPECT_FALSE(off["on"]);
    EXPECT_TRUE(off["movesToGo"].is_null());
    EXPECT_TRUE(off["hint"].is_null());
    EXPECT_TRUE(off["wentWrongAt"].is_null());
    EXPECT_EQ(f.play()->helpSearchesStarted(), 0);
    EXPECT_FALSE(f.world.get(f.play()->HelpHudObject)->activeSelf());
    EXPECT_EQ(f.store.getString("HelpMode", "<absent>"), "<absent>") << "the default is not written";

    f.tap("MenuMenuButton");
    f.tap("SwitchHelpMode");
    EXPECT_EQ(f.store.getString("HelpMode", ""), "ON");
    f.tap("PausePlayButton");
    EXPECT_TRUE(f.world.get(f.play()->HelpHudObject)->activeSelf());
    EXPECT_TRUE(waitForHelp(f)["movesToGo"].is_number());
    // Exactly one: the frames spent waiting must not start another search for the same position.
    EXPECT_EQ(f.play()->helpSearchesStarted(), 1);

    f.tap("MenuMenuButton");
    f.tap("SwitchHelpMode");
    f.tap("PausePlayButton");
    EXPECT_FALSE(f.world.get(f.play()->HelpHudObject)->activeSelf());
    EXPECT_TRUE(helpOf(f)["movesToGo"].is_null());
}

TEST(GamePlayHelpTest, TheSoundSwitchSilencesTheEffectsAndKeepsTheMusic) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 12}});
    auto* music = f.world.component<musicManager>(f.play()->MusicManager);
    ASSERT_NE(music, nullptr);
    ObjectHandle click = music->PlayClick();
    EXPECT_TRUE(f.world.alive(click)) << "effects play by default";
    f.tap("MenuMenuButton");
    f.tap("SwitchSound");
    EXPECT_EQ(f.store.getString("SoundEffects", ""), "OFF");
    // With effects off, the handles these calls return must not lead to a living object. Four
    // different effects are tried, as each has its own method.
    for (ObjectHandle h : {music->PlayClick(), music->PlayWarningDing(), music->PlayGameWin(), music->PlayClockTick()})
        EXPECT_FALSE(f.world.alive(h));
    // The music has its own setting and state, which the effects' switch must leave alone.
    EXPECT_TRUE(music->CommonMusicState);
    EXPECT_EQ(f.store.getString("CommonMusic", "ON"), "ON");
    f.tap("SwitchSound");
    EXPECT_TRUE(f.world.alive(music->PlayClick()));
}

}  // namespace
}  // namespace shunter::testing
