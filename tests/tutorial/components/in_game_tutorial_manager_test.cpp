// The in-game tutorial's hand pointer over the docks of the script, the taps
// it refuses, and the skip.
#include <gtest/gtest.h>

#include "tutorial/components/in_game_tutorial_manager.h"
#include "support/component_world.h"

namespace shunter {
namespace {

using testing::ComponentWorld;

// The four places differ from each other, so comparing the hand's position also tells which dock
// it points at.
const Vec3 OverDock3{-3, 1, -2}, OverDock4{-3, -1, -2}, OverDock9{3, -1, -2}, OverDock10{3, 1, -2};

// Builds a scene with one tutorial manager whose dock positions and hand template are set while
// the scene is loaded. The tests then call the manager directly, as taps would, and read the
// position of the hand object it made from the template.
class TutorialFixture : public ::testing::Test {
protected:
    void SetUp() override {
        t.load("GamePlay", [this](World& w) {
            ObjectHandle handTemplate = w.createTemplate("TutorialHand");
            auto& m = w.get(w.createObject("Tutorial"))->addComponent<InGameTutorialManager>();
            m.Dock3 = OverDock3;
            m.Dock4 = OverDock4;
            m.Dock9 = OverDock9;
            m.Dock10 = OverDock10;
            m.Hand = handTemplate;
        });
        manager = t.world.component<InGameTutorialManager>(t.world.find("Tutorial"));
    }
    Vec3 handAt() const { return t.world.get(manager->hand())->position(); }
    void expectHandAt(Vec3 p) const {
        Vec3 h = handAt();
        EXPECT_FLOAT_EQ(h.x, p.x);
        EXPECT_FLOAT_EQ(h.y, p.y);
        EXPECT_FLOAT_EQ(h.z, p.z);
    }

    ComponentWorld t;
    InGameTutorialManager* manager = nullptr;
};

TEST_F(TutorialFixture, HandIsMadeHiddenUntilALevelIsGuided) {
    ASSERT_TRUE(t.world.alive(manager->hand()));
    expectHandAt(InGameTutorialManager::HiddenHandPosition);
    EXPECT_FALSE(manager->tutorialON);
    // While no level is guided both checks accept any dock, so the tutorial does not get in the
    // way of normal play.
    EXPECT_TRUE(manager->checkStepA(7));
    EXPECT_TRUE(manager->checkStepB(1));
}

TEST_F(TutorialFixture, LevelOneLeadsTapByTap) {
    manager->reset(1);
    EXPECT_TRUE(manager->tutorialON);
    expectHandAt(OverDock4);
    // Each tap in turn: the dock, whether it is accepted, where the hand goes.
    struct Tap {
        bool second;  // the tap that sends the selected wagon
        int dock;
        bool accepted;
        Vec3 handAfter;
    };
    // The script of level 1 is 2 to 3, then 4 to 2 in tutorial docks, which is 4 to 9, then 10 to
    // 4 in the yard's. A refused tap leaves the hand where it is. An accepted first tap sends it
    // to the target dock, an accepted second tap to the source of the next move, and the last one
    // hides it.
    const Tap taps[] = {
        {false, 3, false, OverDock4},  {false, 1, false, OverDock4}, {false, 4, true, OverDock9},
        {true, 10, false, OverDock9},  {true, 9, true, OverDock10},  {false, 10, true, OverDock4},
        {true, 4, true, InGameTutorialManager::HiddenHandPosition},
    };
    for (size_t i = 0; i < std::size(taps); ++i) {
        SCOPED_TRACE(i);
        const Tap& tap = taps[i];
        EXPECT_EQ(tap.second ? manager->checkStepB(tap.dock) : manager->checkStepA(tap.dock), tap.accepted);
        expectHandAt(tap.handAfter);
    }
    EXPECT_FALSE(manager->tutorialON);
    EXPECT_TRUE(manager->checkStepA(12));
}

TEST_F(TutorialFixture, AfterLevelTwoEveryTapIsAccepted) {
    manager->reset(2);
    // 4 -> 1, 3 -> 4, 2 -> 3, 4 -> 2 in tutorial docks; 10, 3, 9, 4 in the yard's.
    const int moves[][2] = {{10, 3}, {9, 10}, {4, 9}, {10, 4}};
    for (const auto& move : moves) {
        EXPECT_TRUE(manager->checkStepA(move[0]));
        EXPECT_TRUE(manager->checkStepB(move[1]));
    }
    expectHandAt(InGameTutorialManager::HiddenHandPosition);
    EXPECT_FALSE(manager->tutorialON);
    // Once the script has ended the checks no longer compare docks, so all twelve pass as source
    // and as target.
    for (int dock = 1; dock <= 12; ++dock) {
        EXPECT_TRUE(manager->checkStepA(dock));
        EXPECT_TRUE(manager->checkStepB(dock));
    }
}

TEST_F(TutorialFixture, SkipAndRestart) {
    manager->reset(3);
    // Dock 3 is the source of the first move of level 3. The skip thus comes in the middle of a
    // move, with the second tap still open.
    EXPECT_TRUE(manager->checkStepA(3));
    manager->skipTurorial();
    EXPECT_FALSE(manager->tutorialON);
    expectHandAt(InGameTutorialManager::HiddenHandPosition);
    EXPECT_TRUE(manager->checkStepB(12));
    // A restart of the level teaches it from its first move again.
    manager->reset(3);
    EXPECT_TRUE(manager->tutorialON);
    // The half-made move from before the skip is forgotten: the guide is back at step 0 and the
    // hand over the source dock, not the target.
    EXPECT_EQ(manager->guide().currentStep(), 0);
    expectHandAt(OverDock3);
    // A level without a script guides nothing.
    manager->reset(9);
    EXPECT_FALSE(manager->tutorialON);
    expectHandAt(InGameTutorialManager::HiddenHandPosition);
}

TEST_F(TutorialFixture, DockNumbersAndHandMoves) {
    // Only docks 3, 4, 9 and 10 have a tutorial number of their own. Any other number tried here
    // gives 1, the same as dock 3, so a result of 1 does not prove that the dock belongs to the
    // tutorial.
    const int tutorialDock[][2] = {{3, 1}, {4, 2}, {9, 3}, {10, 4}, {1, 1}, {12, 1}, {0, 1}, {-5, 1}};
    for (const auto& row : tutorialDock)
        EXPECT_EQ(InGameTutorialManager::transformGameDockNo_to_tutorialDocNo(row[0]), row[1]) << row[0];
    // The argument is a tutorial dock number, so 3 means the yard's dock 9. Numbers without a dock
    // leave the hand in place, and only -1 hides it.
    manager->MoveHandTo(3);
    expectHandAt(OverDock9);
    for (int other : {0, 5, -2, 100}) {
        manager->MoveHandTo(other);
        expectHandAt(OverDock9);
    }
    manager->MoveHandTo(-1);
    expectHandAt(InGameTutorialManager::HiddenHandPosition);
}

}  // namespace
}  // namespace shunter
