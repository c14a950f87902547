// Comparing points, scales and Euler angles within a tolerance, each
// coordinate on its own so that a failure names the one that is off.
#pragma once

#include <gtest/gtest.h>

#include "platform/math_types.h"

namespace shunter::testing {

inline void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace shunter::testing
