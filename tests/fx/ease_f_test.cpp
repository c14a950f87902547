/*
 * Checks the easing curves, their derivatives and the lookup that turns a curve number into a
 * function. A curve takes a start, an end and a value that normally runs from 0 to 1. The sweeping
 * tests walk the enum through allCurves, fetch functions by number and label failures with nameOf,
 * so a curve comes under them once it is counted in the list. Fixed expectations sit in two
 * tables, one of sampled values and one of special cases, and the last test compares derivatives
 * with slopes measured on the curves themselves.
 */
#include "fx/ease_f.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace shunter {
namespace {

using E = easeF::Ease;

// Builds its texts from the same macro list that names the curves, so no separate table has to be
// kept in step. The enum value is the index and is not range checked, so it must belong to a
// listed curve; LookUpByNumber prints its bad numbers as plain integers instead.
const char* nameOf(E ease) {
#define SHUNTER_EASE_NAME(name) #name,
    static const char* const names[] = {SHUNTER_EASE_CURVES(SHUNTER_EASE_NAME)};
#undef SHUNTER_EASE_NAME
    return names[static_cast<int>(ease)];
}

// Makes the values by casting a counter, which relies on the curves being numbered from 0 without
// gaps.
std::vector<E> allCurves() {
    std::vector<E> all;
    for (int32_t n = 0; n < easeF::CurveCount; ++n) all.push_back(E(n));
    return all;
}

// Each of these misses at least one end by a small power of two: the in curve at the start, the
// out curve at the end, the in-out curve at both. The exact end check has to skip them, and they
// get a test of their own.
bool isExponential(E e) { return e == E::EaseInExpo || e == E::EaseOutExpo || e == E::EaseInOutExpo; }

TEST(EaseF, EveryCurveButTheExponentialOnesRunsFromStartToEnd) {
    // The ranges that start away from 0 catch a curve that takes its second argument for a
    // distance instead of a target; from 0 to 1 the two readings agree. The second range also runs
    // downwards.
    const float ranges[][2] = {{0.f, 1.f}, {2.f, -3.f}, {-10.f, 250.f}};
    for (E ease : allCurves()) {
        if (isExponential(ease)) continue;
        easeF::Function curve = easeF::GetEasingFunction(ease);
        ASSERT_NE(curve, nullptr) << nameOf(ease);
        for (const auto& r : ranges) {
            // Rounding error grows with the distance covered, so the tolerance does too: 1e-5 for
            // 0 to 1, but 2.6e-3 for -10 to 250. It never drops below 1e-5.
            const float tolerance = 1e-5f * std::max(1.f, std::fabs(r[1] - r[0]));
            EXPECT_NEAR(curve(r[0], r[1], 0.f), r[0], tolerance) << nameOf(ease);
            EXPECT_NEAR(curve(r[0], r[1], 1.f), r[1], tolerance) << nameOf(ease);
        }
    }
}

TEST(EaseF, TheExponentialCurvesStopShortAtTheEnds) {
    const float tail = 0.0009765625f;  // 2^-10
    // The in curve is 2^(10(v - 1)), which gives 2^-10 at 0. A float holds that power of two
    // without rounding, so an exact comparison is fair.
    EXPECT_EQ(easeF::EaseInExpo(0.f, 1.f, 0.f), tail);
    EXPECT_FLOAT_EQ(easeF::EaseInExpo(0.f, 1.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(easeF::EaseOutExpo(0.f, 1.f, 1.f), 1.f - tail);
    EXPECT_EQ(easeF::EaseOutExpo(0.f, 1.f, 0.f), 0.f);
    // Each half of the in-out curve is a full curve at half height, so the gap at either end is
    // half as large, 2^-11.
    EXPECT_FLOAT_EQ(easeF::EaseInOutExpo(0.f, 1.f, 0.f), tail / 2.f);
    EXPECT_FLOAT_EQ(easeF::EaseInOutExpo(0.f, 1.f, 1.f), 1.f - tail / 2.f);
    // The gap scales with the range: 4 to 6 covers 2, so the curve starts 2 * 2^-10 above 4.
    EXPECT_FLOAT_EQ(easeF::EaseInExpo(4.f, 6.f, 0.f), 4.f + 2.f * tail);
}

// The value may lie outside 0 to 1, which pins down how a curve extrapolates. EaseInQuad from -1
// to 4 at 1.25 gives -1 + 5 * 1.5625 = 6.8125.
struct Sample {
    float start, end, value, expected;
};
// Rows may differ in length. The circular curves have no samples at 1.25 and -0.1, because outside
// 0 to 1 the number under their square root can turn negative and the result would be NaN.
struct CurveSamples {
    E ease;
    std::vector<Sample> samples;
};

// Worked out in double precision straight from the curves' formulas.
const CurveSamples SampleTable[] = {
    {E::EaseInQuad, {{0, 1, 0.2, 0.04}, {0, 1, 0.45, 0.2025}, {0, 1, 0.7, 0.49}, {2, -3, 0.35, 1.3875}, {2, -3, 0.9, -2.05}, {-1, 4, 1.25, 6.8125}, {0, 1, -0.1, 0.01}}},
    {E::EaseOutQuad, {{0, 1, 0.2, 0.36}, {0, 1, 0.45, 0.6975}, {0, 1, 0.7, 0.91}, {2, -3, 0.35, -0.8875}, {2, -3, 0.9, -2.95}, {-1, 4, 1.25, 3.6875}, {0, 1, -0.1, -0.21}}},
    {E::EaseInOutQuad, {{0, 1, 0.2, 0.08}, {0, 1, 0.45, 0.405}, {0, 1, 0.7, 0.82}, {2, -3, 0.35, 0.775}, {2, -3, 0.9, -2.9}, {-1, 4, 1.25, 3.375}, {0, 1, -0.1, 0.02}}},
    {E::EaseInCubic, {{0, 1, 0.2, 0.008}, {0, 1, 0.45, 0.091125}, {0, 1, 0.7, 0.343}, {2, -3, 0.35, 1.785625}, {2, -3, 0.9, -1.645}, {-1, 4, 1.25, 8.765625}, {0, 1, -0.1, -0.001}}},
    {E::EaseOutCubic, {{0, 1, 0.2, 0.488}, {0, 1, 0.45, 0.833625}, {0, 1, 0.7, 0.973}, {2, -3, 0.35, -1.626875}, {2, -3, 0.9, -2.995}, {-1, 4, 1.25, 4.078125}, {0, 1, -0.1, -0.331}}},
    {E::EaseInOutCubic, {{0, 1, 0.2, 0.032}, {0, 1, 0.45, 0.3645}, {0, 1, 0.7, 0.892}, {2, -3, 0.35, 1.1425}, {2, -3, 0.9, -2.98}, {-1, 4, 1.25, 4.3125}, {0, 1, -0.1, -0.004}}},
    {E::EaseInQuart, {{0, 1, 0.2, 0.0016}, {0, 1, 0.45, 0.04100625}, {0, 1, 0.7, 0.2401}, {2, -3, 0.35, 1.92496875}, {2, -3, 0.9, -1.2805}, {-1, 4, 1.25, 11.2070312}, {0, 1, -0.1, 0.0001}}},
    {E::EaseOutQuart, {{0, 1, 0.2, 0.5904}, {0, 1, 0.45, 0.90849375}, {0, 1, 0.7, 0.9919}, {2, -3, 0.35, -2.10746875}, {2, -3, 0.9, -2.9995}, {-1, 4, 1.25, 3.98046875}, {0, 1, -0.1, -0.4641}}},
    {E::EaseInOutQuart, {{0, 1, 0.2, 0.0128}, {0, 1, 0.45, 0.32805}, {0, 1, 0.7, 0.9352}, {2, -3, 0.35, 1.39975}, {2, -3, 0.9, -2.996}, {-1, 4, 1.25, 3.84375}, {0, 1, -0.1, 0.0008}}},
    {E::EaseInQuint, {{0, 1, 0.2, 0.00032}, {0, 1, 0.45, 0.0184528125}, {0, 1, 0.7, 0.16807}, {2, -3, 0.35, 1.97373906}, {2, -3, 0.9, -0.95245}, {-1, 4, 1.25, 14.2587891}, {0, 1, -0.1, -1e-05}}},
    {E::EaseOutQuint, {{0, 1, 0.2, 0.67232}, {0, 1, 0.45, 0.949671562}, {0, 1, 0.7, 0.99757}, {2, -3, 0.35, -2.41985469}, {2, -3, 0.9, -2.99995}, {-1, 4, 1.25, 4.00488281}, {0, 1, -0.1, -0.61051}}},
    {E::EaseInOutQuint, {{0, 1, 0.2, 0.00512}, {0, 1, 0.45, 0.295245}, {0, 1, 0.7, 0.96112}, {2, -3, 0.35, 1.579825}, {2, -3, 0.9, -2.9992}, {-1, 4, 1.25, 4.078125}, {0, 1, -0.1, -0.00016}}},
    {E::EaseInSine, {{0, 1, 0.2, 0.0489434837}, {0, 1, 0.45, 0.239594034}, {0, 1, 0.7, 0.5460095}, {2, -3, 0.35, 1.26320082}, {2, -3, 0.9, -2.21782767}, {-1, 4, 1.25, 5.91341716}, {0, 1, -0.1, 0.0123116594}}},
    {E::EaseOutSine, {{0, 1, 0.2, 0.309016994}, {0, 1, 0.45, 0.649448048}, {0, 1, 0.7, 0.891006524}, {2, -3, 0.35, -0.612492824}, {2, -3, 0.9, -2.9384417}, {-1, 4, 1.25, 3.61939766}, {0, 1, -0.1, -0.156434465}}},
    {E::EaseInOutSine, {{0, 1, 0.2, 0.0954915028}, {0, 1, 0.45, 0.421782767}, {0, 1, 0.7, 0.793892626}, {2, -3, 0.35, 0.634976249}, {2, -3, 0.9, -2.87764129}, {-1, 4, 1.25, 3.26776695}, {0, 1, -0.1, 0.0244717419}}},
    {E::EaseInExpo, {{0, 1, 0.2, 0.00390625}, {0, 1, 0.45, 0.0220970869}, {0, 1, 0.7, 0.125}, {2, -3, 0.35, 1.94475728}, {2, -3, 0.9, -0.5}, {-1, 4, 1.25, 27.2842712}, {0, 1, -0.1, 0.00048828125}}},
    {E::EaseOutExpo, {{0, 1, 0.2, 0.75}, {0, 1, 0.45, 0.955805826}, {0, 1, 0.7, 0.9921875}, {2, -3, 0.35, -2.55805826}, {2, -3, 0.9, -2.99023438}, {-1, 4, 1.25, 3.99913683}, {0, 1, -0.1, -1}}},
    {E::EaseInOutExpo, {{0, 1, 0.2, 0.0078125}, {0, 1, 0.45, 0.25}, {0, 1, 0.7, 0.96875}, {2, -3, 0.35, 1.6875}, {2, -3, 0.9, -2.99023438}, {-1, 4, 1.25, 3.99992371}, {0, 1, -0.1, 0.000122070312}}},
    {E::EaseInCirc, {{0, 1, 0.2, 0.0202041029}, {0, 1, 0.45, 0.106971445}, {0, 1, 0.7, 0.285857157}, {2, -3, 0.35, 1.6837485}, {2, -3, 0.9, -0.820550528}}},
    {E::EaseOutCirc, {{0, 1, 0.2, 0.6}, {0, 1, 0.45, 0.835164654}, {0, 1, 0.7, 0.953939201}, {2, -3, 0.35, -1.79967104}, {2, -3, 0.9, -2.97493719}}},
    {E::EaseInOutCirc, {{0, 1, 0.2, 0.0417424305}, {0, 1, 0.45, 0.282055053}, {0, 1, 0.7, 0.9}, {2, -3, 0.35, 1.28535711}, {2, -3, 0.9, -2.94948974}}},
    {E::Linear, {{0, 1, 0.2, 0.2}, {0, 1, 0.45, 0.45}, {0, 1, 0.7, 0.7}, {2, -3, 0.35, 0.25}, {2, -3, 0.9, -2.5}, {-1, 4, 1.25, 4}, {0, 1, -0.1, 0}}},
    {E::Spring, {{0, 1, 0.2, 0.557299926}, {0, 1, 0.45, 1.0003463}, {0, 1, 0.7, 1.02207998}, {2, -3, 0.35, -2.25822363}, {2, -3, 0.9, -3.02109074}, {-1, 4, 1.25, 4}, {0, 1, -0.1, 0}}},
    {E::EaseInBounce, {{0, 1, 0.2, 0.06}, {0, 1, 0.45, 0.24984375}, {0, 1, 0.7, 0.319375}, {2, -3, 0.35, 1.16328125}, {2, -3, 0.9, -2.621875}, {-1, 4, 1.25, 1.63671875}, {0, 1, -0.1, -0.144375}}},
    {E::EaseOutBounce, {{0, 1, 0.2, 0.3025}, {0, 1, 0.45, 0.81890625}, {0, 1, 0.7, 0.930625}, {2, -3, 0.35, -2.63203125}, {2, -3, 0.9, -2.940625}, {-1, 4, 1.25, 7.22265625}, {0, 1, -0.1, 0.075625}}},
    {E::EaseInOutBounce, {{0, 1, 0.2, 0.11375}, {0, 1, 0.45, 0.4621875}, {0, 1, 0.7, 0.955}, {2, -3, 0.35, 1.2015625}, {2, -3, 0.9, -2.85}, {-1, 4, 1.25, 9.5859375}, {0, 1, -0.1, -0.22}}},
    {E::EaseInBack, {{0, 1, 0.2, -0.04645056}, {0, 1, 0.45, -0.0983884725}, {0, 1, 0.7, 0.09286774}, {2, -3, 0.35, 2.46306654}, {2, -3, 0.9, -0.9558601}, {-1, 4, 1.25, 12.0890234}, {0, 1, -0.1, -0.01971738}}},
    {E::EaseOutBack, {{0, 1, 0.2, 0.70580224}, {0, 1, 0.45, 1.06525258}, {0, 1, 0.7, 1.08019954}, {2, -3, 0.35, -2.88498071}, {2, -3, 0.9, -3.0715711}, {-1, 4, 1.25, 4.74280469}, {0, 1, -0.1, -0.53689118}}},
    {E::EaseInOutBack, {{0, 1, 0.2, -0.0925556512}, {0, 1, 0.45, 0.259406169}, {0, 1, 0.7, 1.07883348}, {2, -3, 0.35, 2.0961292}, {2, -3, 0.9, -3.18759275}, {-1, 4, 1.25, 6.74522756}, {0, 1, -0.1, -0.0662778256}}},
    {E::EaseInElastic, {{0, 1, 0.2, -0.001953125}, {0, 1, 0.45, 0.0110485435}, {0, 1, 0.7, 0.125}, {2, -3, 0.35, 1.97237864}, {2, -3, 0.9, 3.25}, {-1, 4, 1.25, 13.1421356}, {0, 1, -0.1, -0.000244140625}}},
    {E::EaseOutElastic, {{0, 1, 0.2, 1.125}, {0, 1, 0.45, 1.04419417}, {0, 1, 0.7, 1.00390625}, {2, -3, 0.35, -2.77902913}, {2, -3, 0.9, -2.99023438}, {-1, 4, 1.25, 3.99956842}, {0, 1, -0.1, 2}}},
    {E::EaseInOutElastic, {{0, 1, 0.2, 0.0078125}, {0, 1, 0.45, -0.125}, {0, 1, 0.7, 1.015625}, {2, -3, 0.35, 1.6875}, {2, -3, 0.9, -3.00488281}, {-1, 4, 1.25, 3.99992371}, {0, 1, -0.1, 0.000122070312}}},
};

// Walks the table and not allCurves, so a curve added to the enum needs a row of its own to be
// checked here.
TEST(EaseF, SampleValuesMatchTheFormulas) {
    for (const CurveSamples& row : SampleTable) {
        easeF::Function curve = easeF::GetEasingFunction(row.ease);
        ASSERT_NE(curve, nullptr);
        for (const Sample& s : row.samples) {
            // Relative for large results and absolute for small ones. An expected 27.28 may be off
            // by about 5.5e-4, while values near 0 still get 2e-5 and not a tolerance that shrinks
            // to nothing.
            const float tolerance = 2e-5f * std::max(1.f, std::fabs(s.expected));
            EXPECT_NEAR(curve(s.start, s.end, s.value), s.expected, tolerance)
                << nameOf(row.ease) << "(" << s.start << ", " << s.end << ", " << s.value << ")";
        }
    }
}

// Holds a function pointer instead of an enum value, so that derivatives can share the table with
// the curves.
struct EdgeCase {
    easeF::Function curve;
    float start, end, value, expected;
    const char* what;
};

TEST(EaseF, EdgeCases) {
    // The less obvious numbers: the bounce at 0.5 is 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 =
    // 0.765625, and the first half of the in-out quad is 2v^2, whose slope 4v is 1 at 0.25.
    // Leaving out the inner factor of 2 would give 0.5 there.
    const EdgeCase cases[] = {
        {&easeF::Linear, 0.f, 10.f, 1.5f, 10.f, "Linear clamps above"},
        {&easeF::Linear, 0.f, 10.f, -1.f, 0.f, "Linear clamps below"},
        {&easeF::Spring, 3.f, 7.f, 2.f, 7.f, "Spring clamps above"},
        {&easeF::Spring, 3.f, 7.f, -2.f, 3.f, "Spring clamps below"},
        {&easeF::EaseInQuad, 0.f, 10.f, 2.f, 40.f, "others extrapolate"},
        {&easeF::EaseOutBounce, 0.f, 1.f, 0.5f, 0.765625f, "second bounce"},
        {&easeF::EaseInOutElastic, 0.f, 1.f, 1.f, 1.f, "in-out elastic end"},
        {&easeF::EaseOutElastic, 2.f, 5.f, 0.f, 2.f, "out elastic start"},
        {&easeF::EaseInElastic, 2.f, 5.f, 1.f, 5.f, "in elastic end"},
        {&easeF::LinearD, 0.f, 10.f, 7.f, 10.f, "LinearD is c everywhere"},
        {&easeF::EaseInQuadD, 1.f, 4.f, 0.5f, 3.f, "EaseInQuadD = 2cv"},
        {&easeF::EaseInOutQuadD, 0.f, 1.f, 0.25f, 1.f, "in-out derivative carries the factor 2"},
        {&easeF::EaseInExpoD, 0.f, 1.f, 1.f, 10.f * easeF::NATURAL_LOG_OF_2, "EaseInExpoD at 1"},
    };
    for (const EdgeCase& c : cases) EXPECT_NEAR(c.curve(c.start, c.end, c.value), c.expected, 1e-5f) << c.what;
    // The elastic ends are exact, not merely close.
    EXPECT_EQ(easeF::EaseInOutElastic(0.f, 1.f, 1.f), 1.f);
    EXPECT_EQ(easeF::EaseOutElastic(2.f, 5.f, 0.f), 2.f);
    // Comparing two calls shows that the derivative clamps its value to 0 to 1 as the curve does,
    // without spelling out the slope at the ends.
    EXPECT_EQ(easeF::SpringD(0.f, 1.f, 1.7f), easeF::SpringD(0.f, 1.f, 1.f));
    EXPECT_EQ(easeF::SpringD(0.f, 1.f, -3.f), easeF::SpringD(0.f, 1.f, 0.f));
}

TEST(EaseF, LookUpByNumber) {
    // 32 is the first number past the last curve, so it catches a bound that is off by one; the
    // negative numbers catch a check of the upper bound alone.
    for (int32_t bad : {-1, 32, 1000, INT32_MIN}) {
        EXPECT_EQ(easeF::GetEasingFunction(E(bad)), nullptr) << bad;
        EXPECT_EQ(easeF::GetEasingFunctionDerivative(E(bad)), nullptr) << bad;
    }
    // Ties numbers to functions. Reordering the curve list would keep each name matched to its own
    // function and still fail here.
    EXPECT_EQ(easeF::GetEasingFunction(E(21)), &easeF::Linear);
    EXPECT_EQ(easeF::GetEasingFunctionDerivative(E(21)), &easeF::LinearD);
    EXPECT_EQ(easeF::GetEasingFunction(E(0)), &easeF::EaseInQuad);
    EXPECT_EQ(easeF::GetEasingFunction(E(22)), &easeF::Spring);
    EXPECT_EQ(easeF::GetEasingFunction(E(31)), &easeF::EaseInOutElastic);
    EXPECT_EQ(easeF::GetEasingFunctionDerivative(E(24)), &easeF::EaseOutBounceD);
}

// Points clear of every branch of the bounce, the halves of the in-out curves
// and the clamps, so a central difference sees one smooth piece.
const float DerivativePoints[] = {0.13f, 0.26f, 0.41f, 0.58f, 0.66f, 0.79f, 0.93f};

TEST(EaseF, DerivativesAgreeWithFiniteDifferences) {
    const float ranges[][2] = {{0.f, 1.f}, {2.f, -3.f}};
    // A compromise: a much smaller step would let float rounding swamp the difference, a much
    // larger one would let the curvature of the piece show up as error.
    const float h = 1e-3f;
    for (E ease : allCurves()) {
        easeF::Function curve = easeF::GetEasingFunction(ease);
        easeF::Function derivative = easeF::GetEasingFunctionDerivative(ease);
        ASSERT_NE(derivative, nullptr) << nameOf(ease);
        for (const auto& r : ranges) {
            for (float v : DerivativePoints) {
                // Both results are widened before the subtraction, so it adds no float rounding to
                // that already in the curve values.
                const double slope = (double(curve(r[0], r[1], v + h)) - double(curve(r[0], r[1], v - h))) / (2.0 * h);
                const float d = derivative(r[0], r[1], v);
                // Steep slopes get a proportional allowance. EaseInQuad from 2 to -3 has slope 2 *
                // -5 * 0.41 = -4.1 at 0.41, so about 0.02 is accepted there.
                EXPECT_NEAR(d, slope, 5e-3 * std::max(1.0, std::fabs(slope)))
                    << nameOf(ease) << "D(" << r[0] << ", " << r[1] << ", " << v << ")";
            }
        }
    }
}

}  // namespace
}  // namespace shunter
