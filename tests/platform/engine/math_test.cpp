/*
 * Checks rotations, interpolation and vector helpers on values that can be worked out by hand.
 * Rotations are compared by the angle between them or by what they do to a vector, because one
 * turn can be written as several sets of Euler angles.
 */
#include <gtest/gtest.h>

#include "platform/math_types.h"
#include "support/expect_near.h"

namespace shunter {
namespace {

using testing::expectNear;

TEST(Quat, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{0, 0, 35}, Vec3{0, 0, 325}, Vec3{10, 20, 30}, Vec3{80, 200, 5}, Vec3{0, 90, 0}}) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.eulerAngles());
        EXPECT_LT(Quat::angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    // A negative angle comes back as its positive equal: -35 + 360 = 325.
    expectNear(Quat::euler(0, 0, -35).eulerAngles(), {0, 0, 325});
}

TEST(Quat, RotatesVectorsCounterClockwiseAboutZ) {
    expectNear(Quat::euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    expectNear(Quat::angleAxis(180, {0, 0, 1}) * Vec3{1, 2, 3}, {-1, -2, 3});
    // Z is applied first, then x, then y.
    expectNear(Quat::euler(90, 0, 90) * Vec3{1, 0, 0}, Quat::euler(90, 0, 0) * (Quat::euler(0, 0, 90) * Vec3{1, 0, 0}));
    Quat q = Quat::euler(10, 20, 30);
    expectNear(q.inverse() * (q * Vec3{1, 2, 3}), {1, 2, 3});
}

TEST(Quat, SlerpGoesTheShortWayAndClamps) {
    Quat a = Quat::euler(0, 0, 350), b = Quat::euler(0, 0, 10);
    // The short way from 350 to 10 is 20 degrees through 0, so half-way is no turn at all; the
    // long way would give 180.
    EXPECT_NEAR(Quat::angle(Quat::slerp(a, b, 0.5f), Quat::identity()), 0, 0.05f);
    EXPECT_LT(Quat::angle(Quat::slerp(a, b, 2), b), 0.05f);
    EXPECT_LT(Quat::angle(Quat::slerp(a, b, -1), a), 0.05f);
}

TEST(Maths, LerpClampsAndMoveTowardsStops) {
    EXPECT_EQ(lerp(2.f, 4.f, 0.5f), 3.f);
    EXPECT_EQ(lerp(2.f, 4.f, 3.f), 4.f);
    EXPECT_EQ(lerp(Vec2{0, 0}, Vec2{2, 4}, -1), (Vec2{0, 0}));
    EXPECT_EQ(moveTowards({0, 0, 0}, {3, 4, 0}, 10), (Vec3{3, 4, 0}));
    // The distance is 5, so a step of 1 covers a fifth of it: 3/5 and 4/5.
    expectNear(moveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    EXPECT_EQ(Vec2{}.normalized(), (Vec2{}));
    EXPECT_FLOAT_EQ(Vec2::angle({1, 0}, {0, 1}), 90);
    EXPECT_EQ(Vec2::angle({}, {0, 1}), 0);
}

}  // namespace
}  // namespace shunter
