// The rule pages as built: on every page the hand stands still over its
// track at each tap of the timeline, and each page's demonstration is the
// one its place in the column calls for.
#include <gtest/gtest.h>

#include <string>

#include "scenes/info_help_scene.h"
#include "scenes/template_test_support.h"
#include "tutorial/pages/tutor_step_managers.h"
#include "tutorial/pages/tutorial_swipe_manager.h"
#include "yard/target_walker_full.h"

namespace shunter {
namespace {

using testing::DrawingWorld;

TEST(InfoHelpScene, OnEveryPageTheHandWaitsOverItsTrackAtEachTap) {
    DrawingWorld w;
    registerInfoHelpScene(w.world);
    ASSERT_TRUE(w.world.loadScene(InfoHelpSceneName));
    w.frames(2);
    auto* pages = w.world.component<TutorialSwipeManager>(w.world.find(InfoHelpSceneName));
    ASSERT_NE(pages, nullptr);
    const int taps[] = {2, 2, 2, 2, 2, 6};
    for (int page = 0; page < TutorialSwipeManager::PageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        if (page > 0) {
            pages->SwipeCallbackMethod(Gesture::Up, {});
            for (int i = 0; i < 120 && (i == 0 || pages->moving()); ++i) w.frame();
        }
        ASSERT_EQ(pages->page(), page);
        GameObject* step = w.world.get(w.world.find("Step" + std::to_string(page + 1)));
        ASSERT_NE(step, nullptr);
        auto* timeline = step->getComponent<TutorStepTimeline>();
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(page == 5, step->getComponent<TutorStep6Manager>() != nullptr);
        EXPECT_EQ(page >= 2 && page <= 4, step->getComponent<TutorStep3Manager>() != nullptr);
        auto* hand = w.world.component<TargetWalkerFull>(timeline->hand);
        ASSERT_NE(hand, nullptr);
        const std::vector<float>& m = timeline->milestones();
        for (int tap = 0; tap < taps[page]; ++tap) {
            SCOPED_TRACE("tap " + std::to_string(tap + 1));
            const float at = m[size_t(1 + 2 * tap)];
            while (timeline->TimeFlow < at) w.frame();
            EXPECT_TRUE(hand->pausing());
            EXPECT_EQ(hand->CurrentNode(), tap + 1);
        }
        // Back at rest before the cycle ends.
        while (timeline->TimeFlow < m.back() - 0.1f) w.frame();
        EXPECT_FALSE(hand->m_running);
    }
}

}  // namespace
}  // namespace shunter
