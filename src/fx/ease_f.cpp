/*
 * Computes easing curves as pairs of pure functions, one for the point and one with the suffix D
 * for its slope, each a unit curve scaled by end - start. In every In/Out/InOut family the Out
 * curve is the In curve mirrored, 1 - In(1 - value), and the InOut curve doubles value to u and
 * runs a half-size In, then a half-size Out, meeting midway at value 0.5. One list macro fills
 * both lookup tables at the end, so the same number finds a curve and its derivative.
 */
#include "fx/ease_f.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace shunter {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
constexpr float HalfPi = 1.5707964f;
constexpr float Ln2 = easeF::NATURAL_LOG_OF_2;

// Sets how far the back curves swing past their ends, here about 10% of the way. BackS1 has to
// stay BackS + 1, since EaseInBack(0, 1, 1) is BackS1 - BackS and must give 1.
constexpr float BackS = 1.70158f;
constexpr float BackS1 = 2.70158f;
// BackS times 1.525: each half swings by about 20% of its own size, which is again about 10% of
// the whole way. The + 1 pairing holds here too.
constexpr float BackInOutS = 2.5949094f;
constexpr float BackInOutS1 = 3.5949094f;

// 2.75 squared, so the first parabola reaches exactly 1 at value 1 / 2.75.
constexpr float BounceK = 7.5625f;

constexpr float ElasticPeriod = 0.3f;
// A quarter of the period, which puts the sine at -1 when w is 0. EaseInElastic thereby lands on
// end and EaseOutElastic leaves from start.
constexpr float ElasticPhase = 0.075f;

float pow2(float x) { return std::pow(2.f, x); }
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// The elastic wave's angle at w, as the curves compute it: (w - s)·2π/p.
float elasticAngle(float w) { return (w - ElasticPhase) * TwoPi / ElasticPeriod; }
// Change of the angle per unit of w; the chain rule brings it into the elastic derivatives.
constexpr float ElasticOmega = TwoPi / ElasticPeriod;

}  // namespace

// --- polynomials -----------------------------------------------------------

float easeF::EaseInQuad(float start, float end, float value) { return (end - start) * value * value + start; }
// The slope is per unit of value, not per second: from 0 to 10 at value 0.5 it is 10. A caller
// that runs value over d seconds divides by d.
float easeF::EaseInQuadD(float start, float end, float value) { return 2.f * (end - start) * value; }

float easeF::EaseOutQuad(float start, float end, float value) { return -(end - start) * value * (value - 2.f) + start; }
float easeF::EaseOutQuadD(float start, float end, float value) { return -(end - start) * (2.f * value - 2.f); }

float easeF::EaseInOutQuad(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    // At value 0.75, u is 1.5 and takes the second branch as 0.5: -0.5 * (0.5 * -1.5 - 1) = 0.875
    // of the way.
    if (u < 1.f) return c * 0.5f * u * u + start;
    u -= 1.f;
    return -c * 0.5f * (u * (u - 2.f) - 1.f) + start;
}
float easeF::EaseInOutQuadD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    // The halved height and the doubled value cancel in the derivative, leaving just the power as
    // factor; the InOut polynomials below do the same with 3, 4 and 5.
    if (u < 1.f) return 2.f * c * u;
    u -= 1.f;
    return -2.f * c * (u - 1.f);
}

float easeF::EaseInCubic(float start, float end, float value) { return (end - start) * value * value * value + start; }
float easeF::EaseInCubicD(float start, float end, float value) { return 3.f * (end - start) * value * value; }

float easeF::EaseOutCubic(float start, float end, float value) {
    // w runs from -1 to 0 and so does its cube; the + 1 lifts that to 0 to 1.
    const float w = value - 1.f;
    return (end - start) * (w * w * w + 1.f) + start;
}
float easeF::EaseOutCubicD(float start, float end, float value) {
    const float w = value - 1.f;
    return 3.f * (end - start) * w * w;
}

float easeF::EaseInOutCubic(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * 0.5f * u * u * u + start;
    // Shifting by 2 makes u run from -1 to 0 in the second half. At value 0.5 the result is 0.5 *
    // (-1 + 2) = 0.5, where the first half ends.
    u -= 2.f;
    return c * 0.5f * (u * u * u + 2.f) + start;
}
float easeF::EaseInOutCubicD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return 3.f * c * u * u;
    u -= 2.f;
    return 3.f * c * u * u;
}

float easeF::EaseInQuart(float start, float end, float value) {
    return (end - start) * value * value * value * value + start;
}
float easeF::EaseInQuartD(float start, float end, float value) {
    return 4.f * (end - start) * value * value * value;
}

float easeF::EaseOutQuart(float start, float end, float value) {
    const float w = value - 1.f;
    // An even power loses the sign of w, so the term is subtracted, unlike in the cubic: w = -1
    // gives -(1 - 1) = 0 and w = 0 gives 1.
    return -(end - start) * (w * w * w * w - 1.f) + start;
}
float easeF::EaseOutQuartD(float start, float end, float value) {
    const float w = value - 1.f;
    // w is negative before the end, so the minus sign keeps a rising curve's slope positive: at
    // value 0.5, -4 * -0.125 = 0.5.
    return -4.f * (end - start) * w * w * w;
}

float easeF::EaseInOutQuart(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * 0.5f * u * u * u * u + start;
    u -= 2.f;
    // The even power needs the minus sign again: u = -1 gives -0.5 * (1 - 2) = 0.5, which joins
    // the first half.
    return -c * 0.5f * (u * u * u * u - 2.f) + start;
}
float easeF::EaseInOutQuartD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return 4.f * c * u * u * u;
    u -= 2.f;
    return -4.f * c * u * u * u;
}

float easeF::EaseInQuint(float start, float end, float value) {
    return (end - start) * value * value * value * value * value + start;
}
float easeF::EaseInQuintD(float start, float end, float value) {
    return 5.f * (end - start) * value * value * value * value;
}

float easeF::EaseOutQuint(float start, float end, float value) {
    const float w = value - 1.f;
    return (end - start) * (w * w * w * w * w + 1.f) + start;
}
float easeF::EaseOutQuintD(float start, float end, float value) {
    const float w = value - 1.f;
    // The fourth power is never negative, so no sign change is needed here.
    return 5.f * (end - start) * w * w * w * w;
}

float easeF::EaseInOutQuint(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * 0.5f * u * u * u * u * u + start;
    u -= 2.f;
    return c * 0.5f * (u * u * u * u * u + 2.f) + start;
}
float easeF::EaseInOutQuintD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return 5.f * c * u * u * u * u;
    u -= 2.f;
    return 5.f * c * u * u * u * u;
}

// --- sine, exponential, circular ------------------------------------------

float easeF::EaseInSine(float start, float end, float value) {
    const float c = end - start;
    // At value 0 the cosine is 1 and the two c terms cancel; at value 1 it is 0 but for rounding,
    // which leaves end.
    return -c * std::cos(value * HalfPi) + c + start;
}
float easeF::EaseInSineD(float start, float end, float value) {
    return (end - start) * HalfPi * std::sin(value * HalfPi);
}

float easeF::EaseOutSine(float start, float end, float value) {
    return (end - start) * std::sin(value * HalfPi) + start;
}
float easeF::EaseOutSineD(float start, float end, float value) {
    return (end - start) * HalfPi * std::cos(value * HalfPi);
}

float easeF::EaseInOutSine(float start, float end, float value) {
    // Half a cosine wave falls from 1 to -1, so one formula covers both halves and the slope is 0
    // at both ends.
    return -(end - start) * 0.5f * (std::cos(Pi * value) - 1.f) + start;
}
float easeF::EaseInOutSineD(float start, float end, float value) {
    return (end - start) * 0.5f * Pi * std::sin(Pi * value);
}

// No special case at the ends: the curves stop 2^-10 short of start and end.
float easeF::EaseInExpo(float start, float end, float value) {
    // The distance from start doubles with every tenth of value: 2^-5, about 0.03 of the way, at
    // value 0.5 and the whole way at 1.
    return (end - start) * pow2(10.f * (value - 1.f)) + start;
}
float easeF::EaseInExpoD(float start, float end, float value) {
    // 2^(10x) has itself times 10 ln 2 as its slope, so the curve arrives at about 6.93 times end
    // - start.
    return (end - start) * 10.f * Ln2 * pow2(10.f * (value - 1.f));
}

float easeF::EaseOutExpo(float start, float end, float value) {
    return (end - start) * (-pow2(-10.f * value) + 1.f) + start;
}
float easeF::EaseOutExpoD(float start, float end, float value) {
    return (end - start) * 10.f * Ln2 * pow2(-10.f * value);
}

float easeF::EaseInOutExpo(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * 0.5f * pow2(10.f * (u - 1.f)) + start;
    u -= 1.f;
    // At value 0.5 u becomes 0 and this gives 0.5 * (-1 + 2) = 0.5, so the halves join.
    return c * 0.5f * (-pow2(-10.f * u) + 2.f) + start;
}
float easeF::EaseInOutExpoD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * 10.f * Ln2 * pow2(10.f * (u - 1.f));
    u -= 1.f;
    return c * 10.f * Ln2 * pow2(-10.f * u);
}

float easeF::EaseInCirc(float start, float end, float value) {
    // A quarter of the unit circle: at value 0.6 the root is 0.8 and the curve is 0.2 of the way.
    // The root is real only for values from -1 to 1.
    return -(end - start) * (std::sqrt(1.f - value * value) - 1.f) + start;
}
float easeF::EaseInCircD(float start, float end, float value) {
    // The arc ends vertically, so the slope grows without bound as value nears 1 and the root
    // nears 0.
    return (end - start) * value / std::sqrt(1.f - value * value);
}

float easeF::EaseOutCirc(float start, float end, float value) {
    const float w = value - 1.f;
    return (end - start) * std::sqrt(1.f - w * w) + start;
}
float easeF::EaseOutCircD(float start, float end, float value) {
    const float w = value - 1.f;
    // Here the steep end is at value 0, where w is -1; w is negative on the way, hence the minus
    // sign.
    return -(end - start) * w / std::sqrt(1.f - w * w);
}

float easeF::EaseInOutCirc(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return -c * 0.5f * (std::sqrt(1.f - u * u) - 1.f) + start;
    // Centres the second arc on value 1, so value 0.5 gives u = -1, a root of 0 and half the way.
    u -= 2.f;
    return c * 0.5f * (std::sqrt(1.f - u * u) + 1.f) + start;
}
float easeF::EaseInOutCircD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * u / std::sqrt(1.f - u * u);
    u -= 2.f;
    return -c * u / std::sqrt(1.f - u * u);
}

// --- linear and spring (both clamp) ----------------------------------------

float easeF::Linear(float start, float end, float value) { return start + (end - start) * clamp01(value); }
float easeF::LinearD(float start, float end, float) { return end - start; }

float easeF::Spring(float start, float end, float value) {
    // Keeps 1 - t from going negative, for which std::pow with a fractional exponent returns NaN.
    const float t = clamp01(value);
    // A sine that quickens and fades rides on t, and a gain falling from 2.2 to 1 stretches the
    // sum. At t = 0.5 k is already about 1.05, past the end; at t = 1 the sine term is 0 and k is
    // 1.
    const float k =
        (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
    return start + (end - start) * k;
}
float easeF::SpringD(float start, float end, float value) {
    const float t = clamp01(value);
    const float angle = t * Pi * (0.2f + 2.5f * t * t * t);
    // The angle is Pi * (0.2t + 2.5t^4), hence the factor 10 on the cube.
    const float angleD = Pi * (0.2f + 10.f * t * t * t);
    const float decay = std::pow(1.f - t, 2.2f);
    const float decayD = -2.2f * std::pow(1.f - t, 1.2f);
    const float wave = std::sin(angle) * decay + t;
    const float waveD = std::cos(angle) * angleD * decay + std::sin(angle) * decayD + 1.f;
    const float gain = 1.f + 1.2f * (1.f - t);
    // Product rule on wave * gain, where gain changes by -1.2 per unit of t.
    return (end - start) * (waveD * gain - 1.2f * wave);
}

// --- bounce ----------------------------------------------------------------

float easeF::EaseOutBounce(float start, float end, float value) {
    const float c = end - start;
    // Four parabolas of equal curvature, which meet at end, at values 1, 2 and 2.5 over 2.75.
    if (value < 1.f / 2.75f) return c * (BounceK * value * value) + start;
    if (value < 2.f / 2.75f) {
        const float w = value - 1.5f / 2.75f;
        // The offset is what makes the arc touch end at both edges: half its width is 0.5 / 2.75,
        // and 7.5625 times its square is 0.25, so the lowest point is 0.75.
        return c * (BounceK * w * w + 0.75f) + start;
    }
    if (value < 2.5f / 2.75f) {
        const float w = value - 2.25f / 2.75f;
        return c * (BounceK * w * w + 0.9375f) + start;
    }
    const float w = value - 2.625f / 2.75f;
    return c * (BounceK * w * w + 0.984375f) + start;
}
float easeF::EaseOutBounceD(float start, float end, float value) {
    const float c = end - start;
    // The bounds and centres must match those of EaseOutBounce. w is the signed distance from the
    // arc's lowest point, so the slope jumps from positive to negative at each touch.
    const float w = value < 1.f / 2.75f   ? value
                    : value < 2.f / 2.75f ? value - 1.5f / 2.75f
                    : value < 2.5f / 2.75f ? value - 2.25f / 2.75f
                                           : value - 2.625f / 2.75f;
    return c * 2.f * BounceK * w;
}

float easeF::EaseInBounce(float start, float end, float value) {
    const float c = end - start;
    return c - EaseOutBounce(0.f, c, 1.f - value) + start;
}
float easeF::EaseInBounceD(float start, float end, float value) {
    // Mirroring flips the sign twice, once for 1 - value and once for the subtraction from c, so
    // none is left.
    return EaseOutBounceD(0.f, end - start, 1.f - value);
}

float easeF::EaseInOutBounce(float start, float end, float value) {
    const float c = end - start;
    // The inner curve runs from 0 to c and start is added afterwards, so that halving does not
    // touch start.
    if (value < 0.5f) return EaseInBounce(0.f, c, value * 2.f) * 0.5f + start;
    return EaseOutBounce(0.f, c, value * 2.f - 1.f) * 0.5f + c * 0.5f + start;
}
float easeF::EaseInOutBounceD(float start, float end, float value) {
    const float c = end - start;
    if (value < 0.5f) return EaseInBounceD(0.f, c, value * 2.f);
    return EaseOutBounceD(0.f, c, value * 2.f - 1.f);
}

// --- back ------------------------------------------------------------------

float easeF::EaseInBack(float start, float end, float value) {
    // The bracket is negative until value reaches BackS / BackS1, about 0.63, and until then the
    // result lies on the far side of start.
    return (end - start) * value * value * (BackS1 * value - BackS) + start;
}
float easeF::EaseInBackD(float start, float end, float value) {
    return (end - start) * (3.f * BackS1 * value * value - 2.f * BackS * value);
}

float easeF::EaseOutBack(float start, float end, float value) {
    const float w = value - 1.f;
    // The mirror image: past end from value 0.37 or so, returning to it at 1.
    return (end - start) * (w * w * (BackS1 * w + BackS) + 1.f) + start;
}
float easeF::EaseOutBackD(float start, float end, float value) {
    const float w = value - 1.f;
    return (end - start) * (3.f * BackS1 * w * w + 2.f * BackS * w);
}

float easeF::EaseInOutBack(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * 0.5f * (u * u * (BackInOutS1 * u - BackInOutS)) + start;
    u -= 2.f;
    return c * 0.5f * (u * u * (BackInOutS1 * u + BackInOutS) + 2.f) + start;
}
float easeF::EaseInOutBackD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) return c * (3.f * BackInOutS1 * u * u - 2.f * BackInOutS * u);
    u -= 2.f;
    return c * (3.f * BackInOutS1 * u * u + 2.f * BackInOutS * u);
}

// --- elastic (period 0.3 for all three, amplitude c) -------------------------

float easeF::EaseInElastic(float start, float end, float value) {
    const float c = end - start;
    // The exact tests pin the ends: at value 0 the formula alone would be off by 2^-10 * 0.5,
    // about 0.0005 of c.
    if (value == 0.f) return start;
    if (value == 1.f) return c + start;
    const float w = value - 1.f;
    return -(c * pow2(10.f * w) * std::sin(elasticAngle(w))) + start;
}
float easeF::EaseInElasticD(float start, float end, float value) {
    const float c = end - start;
    const float w = value - 1.f;
    const float a = elasticAngle(w);
    return -c * pow2(10.f * w) * (10.f * Ln2 * std::sin(a) + ElasticOmega * std::cos(a));
}

float easeF::EaseOutElastic(float start, float end, float value) {
    const float c = end - start;
    if (value == 0.f) return start;
    if (value == 1.f) return c + start;
    // The wave swings about end and fades by half with every tenth of value; it first crosses end
    // at value 0.075, where the angle is 0.
    return c * pow2(-10.f * value) * std::sin(elasticAngle(value)) + c + start;
}
float easeF::EaseOutElasticD(float start, float end, float value) {
    const float c = end - start;
    const float a = elasticAngle(value);
    return c * pow2(-10.f * value) * (ElasticOmega * std::cos(a) - 10.f * Ln2 * std::sin(a));
}

float easeF::EaseInOutElastic(float start, float end, float value) {
    const float c = end - start;
    if (value == 0.f) return start;
    float u = value * 2.f;
    // Compared before u is shifted, while 2 still means value 1.
    if (u == 2.f) return c + start;
    if (u < 1.f) {
        u -= 1.f;
        return -0.5f * (c * pow2(10.f * u) * std::sin(elasticAngle(u))) + start;
    }
    u -= 1.f;
    return c * pow2(-10.f * u) * std::sin(elasticAngle(u)) * 0.5f + c + start;
}
float easeF::EaseInOutElasticD(float start, float end, float value) {
    const float c = end - start;
    float u = value * 2.f;
    if (u < 1.f) {
        u -= 1.f;
        const float a = elasticAngle(u);
        return -c * pow2(10.f * u) * (10.f * Ln2 * std::sin(a) + ElasticOmega * std::cos(a));
    }
    u -= 1.f;
    const float a = elasticAngle(u);
    return c * pow2(-10.f * u) * (ElasticOmega * std::cos(a) - 10.f * Ln2 * std::sin(a));
}

// --- lookup by number ------------------------------------------------------

namespace {

// The trailing comma separates the entries when the list expands inside the braces.
#define SHUNTER_EASE_CURVE_ENTRY(name) &easeF::name,
#define SHUNTER_EASE_DERIVATIVE_ENTRY(name) &easeF::name##D,
// The Ease numbers and both tables expand from the same list, so one index means the same curve in
// all three.
constexpr easeF::Function Curves[] = {SHUNTER_EASE_CURVES(SHUNTER_EASE_CURVE_ENTRY)};
constexpr easeF::Function Derivatives[] = {SHUNTER_EASE_CURVES(SHUNTER_EASE_DERIVATIVE_ENTRY)};
#undef SHUNTER_EASE_CURVE_ENTRY
#undef SHUNTER_EASE_DERIVATIVE_ENTRY

// Stops the build when the list and CurveCount differ, because lookUp() bounds its index by
// CurveCount.
static_assert(std::size(Curves) == easeF::CurveCount);

easeF::Function lookUp(const easeF::Function (&table)[easeF::CurveCount], easeF::Ease ease) {
    const auto n = static_cast<int32_t>(ease);
    // An Ease can hold any int32_t, not just the listed numbers, so both bounds are tested: 31 is
    // the last entry, 32 and -1 give null.
    return n >= 0 && n < easeF::CurveCount ? table[n] : nullptr;
}

}  // namespace

easeF::Function easeF::GetEasingFunction(Ease easingFunction) { return lookUp(Curves, easingFunction); }
easeF::Function easeF::GetEasingFunctionDerivative(Ease easingFunction) { return lookUp(Derivatives, easingFunction); }

}  // namespace shunter
