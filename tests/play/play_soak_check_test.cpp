#include "play/play_soak_check.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace shunter::testing
