#include "menus/career_map_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "levels/career_map.h"

namespace shunter {
namespace {

TEST(CareerMapLayout, TheRoadWindsDownInRowsWithNeighboursClose) {
    const CareerMapLayout layout;
    for (int n = 1; n < CareerMap::LevelCount; ++n) {
        const Vec2 a = careerLevelPoint(n), b = careerLevelPoint(n + 1);
        const float d = Vec2::distance(a, b);
        // Neighbours along the road: never on top of each other, never a jump.
        EXPECT_GE(d, 2.f) << n;
        EXPECT_LE(d, layout.stepY + 2 * layout.swell) << n;
        EXPECT_LE(std::abs(a.x), careerRoadHalfWidth() + 1e-4f) << n;
    }
    // Row turns keep x: level 5 ends the first row on the left, 6 starts the
    // second below it.
    EXPECT_FLOAT_EQ(careerLevelPoint(5).x, careerLevelPoint(6).x);
    EXPECT_LT(careerLevelPoint(5).x, 0);
    EXPECT_GT(careerLevelPoint(1).x, 0);
    EXPECT_NEAR(careerLevelPoint(1).y, 0, 1e-5f);
    EXPECT_NEAR(careerLevelPoint(91).y + careerRoadLength(), 0, 1e-4f);
}

TEST(CareerMapLayout, TheMarkersRoadMeetsEveryLevelAndRunsStraightBetween) {
    for (int n = 1; n <= CareerMap::LevelCount; ++n) EXPECT_EQ(careerRoadPoint(float(n)), careerLevelPoint(n)) << n;
    const Vec2 half = careerRoadPoint(10.5f);
    const Vec2 mid = (careerLevelPoint(10) + careerLevelPoint(11)) * 0.5f;
    EXPECT_NEAR(half.x, mid.x, 1e-4f);
    EXPECT_NEAR(half.y, mid.y, 1e-4f);
    // Off the road's ends it waits at them.
    EXPECT_EQ(careerRoadPoint(-3), careerLevelPoint(1));
    EXPECT_EQ(careerRoadPoint(200), careerLevelPoint(91));
    EXPECT_EQ(careerLevelPoint(0), careerLevelPoint(1));
}

}  // namespace
}  // namespace shunter
