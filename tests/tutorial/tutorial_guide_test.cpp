/*
 * Checks the guide that leads a player through the built-in tutorial scripts, with touches given
 * as yard dock numbers and the hand read back as a tutorial dock number. reset picks the script of
 * a level. Each move then needs two accepted touches in order, checkStepA for the dock to take
 * from and checkStepB for the dock to put on, and the hand goes to the next dock after each. When
 * the script has ended, was skipped or does not exist, the hand is hidden and touches are no
 * longer refused.
 */
#include "tutorial/tutorial_guide.h"

#include <gtest/gtest.h>

#include "tutorial/built_in_tutorial_scripts.h"

namespace shunter::tutorial {
namespace {

constexpr int YardDocks = 12;

// The first move goes from yard dock 4 to 9 and the second starts at 10. The hand speaks in
// tutorial numbers, so it is converted before it is compared.
TEST(TutorialGuideTest, LevelOneShowsTheHandAndRefusesOtherDocks) {
    TutorialGuide guide;
    guide.reset(builtInTutorialScripts(), 1);
    ASSERT_TRUE(guide.tutorialON());
    EXPECT_EQ(gameDockNoOfTutorialDock(guide.handDock()), 4);
    EXPECT_FALSE(guide.checkStepA(3));
    EXPECT_EQ(gameDockNoOfTutorialDock(guide.handDock()), 4);
    EXPECT_TRUE(guide.checkStepA(4));
    EXPECT_EQ(gameDockNoOfTutorialDock(guide.handDock()), 9);
    EXPECT_TRUE(guide.checkStepB(9));
    EXPECT_EQ(gameDockNoOfTutorialDock(guide.handDock()), 10);
    EXPECT_EQ(guide.currentStep(), 1);
}

class TaughtLevelGuideTest : public testing::TestWithParam<int> {};

// Walks the whole script of a level; at every touch each wrong dock of the
// yard is refused without moving the lesson on, and the right one is accepted.
TEST_P(TaughtLevelGuideTest, AcceptsOnlyTheShownDockUntilTheScriptEnds) {
    const int level = GetParam();
    const TutorialScript& script = *tutorialScriptForLevel(level);
    TutorialGuide guide;
    guide.reset(builtInTutorialScripts(), level);
    for (std::size_t step = 0; step < script.moves.size(); ++step) {
        SCOPED_TRACE("move " + std::to_string(step + 1));
        ASSERT_TRUE(guide.tutorialON());
        const int from = gameDockNoOfTutorialDock(script.moves[step].from);
        const int to = gameDockNoOfTutorialDock(script.moves[step].to);
        // Docks 0 and 13 lie just outside the yard and must be refused as well.
        for (int dock = 0; dock <= YardDocks + 1; ++dock) {
            if (dock != from) {
                EXPECT_FALSE(guide.checkStepA(dock)) << "take from " << dock;
            }
        }
        EXPECT_EQ(guide.handDock(), script.moves[step].from);
        EXPECT_TRUE(guide.checkStepA(from));
        for (int dock = 0; dock <= YardDocks + 1; ++dock) {
            if (dock != to) {
                EXPECT_FALSE(guide.checkStepB(dock)) << "put on " << dock;
            }
        }
        EXPECT_EQ(guide.handDock(), script.moves[step].to);
        EXPECT_TRUE(guide.checkStepB(to));
    }
    EXPECT_FALSE(guide.tutorialON());
    EXPECT_EQ(guide.handDock(), HiddenHand);
    for (int dock = 1; dock <= YardDocks; ++dock) {
        EXPECT_TRUE(guide.checkStepA(dock));
        EXPECT_TRUE(guide.checkStepB(dock));
    }
}

INSTANTIATE_TEST_SUITE_P(TutorialLevels, TaughtLevelGuideTest, testing::Values(1, 2, 3, 4));

TEST(TutorialGuideTest, SkipSwitchesOffAndResetStartsAgain) {
    TutorialGuide guide;
    guide.reset(builtInTutorialScripts(), 2);
    ASSERT_TRUE(guide.checkStepA(10));
    guide.skipTurorial();
    EXPECT_FALSE(guide.tutorialON());
    EXPECT_EQ(guide.handDock(), HiddenHand);
    EXPECT_TRUE(guide.checkStepB(1));

    // The touch accepted before the skip is forgotten: the hand is back on tutorial dock 4, which
    // is yard dock 10.
    guide.reset(builtInTutorialScripts(), 2);
    EXPECT_TRUE(guide.tutorialON());
    EXPECT_EQ(guide.currentStep(), 0);
    EXPECT_EQ(guide.handDock(), 4);
    EXPECT_FALSE(guide.checkStepB(3));
}

TEST(TutorialGuideTest, ALevelWithoutAScriptIsNotGuided) {
    for (int level : {0, 5, -3, 91}) {
        TutorialGuide guide;
        guide.reset(builtInTutorialScripts(), level);
        EXPECT_FALSE(guide.tutorialON()) << level;
        EXPECT_EQ(guide.handDock(), HiddenHand) << level;
        EXPECT_TRUE(guide.checkStepA(7)) << level;
    }
    // A guide that was never reset acts like one that is switched off, so it needs no script to be
    // asked.
    TutorialGuide unused;
    EXPECT_FALSE(unused.tutorialON());
    EXPECT_TRUE(unused.checkStepA(3));
}

}  // namespace
}  // namespace shunter::tutorial
