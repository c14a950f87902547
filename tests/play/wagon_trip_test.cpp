// How long a wagon travels between two docks, for every ordered pair of the
// twelve: from the far end of one track to the far end of the other (the
// longest trip a move can make), and from the middle of a track to the middle
// of another (a move in the thick of a level). A quick trip keeps a steady
// player's taps: while a wagon is arriving its dock cannot be picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "play_test_support.h"

namespace shunter::testing {
namespace {

// The frames from the second tap until the wagon stands in its slot, with
// `below` wagons of its colour under it and in the target dock.
int tripFrames(PlayFixture& f, int from, int to, int below) {
    for (int n = 1; n <= GamePlay::DockCount; ++n) {
        f.dock(n).resetDockZone();
        f.dock(n).setMaxVagonsInDock(5);
    }
    // No frame between: a yard of empty docks would count as won.
    GamePlay& play = *f.play();
    auto addWagon = [&](int dock) {
        ObjectHandle wagon = f.world.instantiate(play.VagonPrefab);
        f.world.component<vagon>(wagon)->resetTypeAndColor(0, 0);
        f.dock(dock).addVagon(wagon);
    };
    for (int i = 0; i < below; ++i) {
        addWagon(from);
        addWagon(to);
    }
    addWagon(from);
    f.frames(1);
    play.UserAction(play.Dock[size_t(from - 1)]);
    play.UserAction(play.Dock[size_t(to - 1)]);
    int frames = 0;
    while (f.dock(to).status == dockarea::WagonArriving && frames < 600) {
        f.frames(1);
        ++frames;
    }
    return frames;
}

TEST(WagonTrip, EveryPairOfDocksIsCrossedQuickly) {
    PlayFixture f({{"world", 0}, {"world_sub", 1}, {"selectedLevel0", 20}});
    f.play()->stopCondition = false;
    auto trips = [&](int below) {
        std::vector<float> seconds;
        for (int from = 1; from <= GamePlay::DockCount; ++from)
            for (int to = 1; to <= GamePlay::DockCount; ++to) {
                if (from == to) continue;
                const int frames = tripFrames(f, from, to, below);
                EXPECT_EQ(int(f.dock(to).vagons.size()), below + 1) << from << " -> " << to << ": refused";
                seconds.push_back(float(frames) * FrameTime);
            }
        std::sort(seconds.begin(), seconds.end());
        return seconds;
    };
    const std::vector<float> farEnds = trips(0), middles = trips(2);
    EXPECT_LT(farEnds.back(), 0.7f) << "the longest trip";
    EXPECT_LT(middles[middles.size() / 2], 0.45f) << "the median trip in the thick of a level";
    EXPECT_GT(middles.front(), 0.05f) << "a wagon still travels: it does not jump into place";
}

}  // namespace
}  // namespace shunter::testing
