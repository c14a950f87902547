// The easing curves of the animators: 32 curves picked by number, each mapping
// a progress value (normally 0 to 1) to a point between a start and an end
// value, with its first derivative. All arithmetic in 32-bit floats. Stateless
// and pure; the numbers of `Ease` are stored in scene data, so their order is
// fixed for good.
#pragma once

#include <cstdint>

namespace shunter {

// The curves in the order of their numbers: X(name) once per curve.
#define SHUNTER_EASE_CURVES(X)                                                                              \
    X(EaseInQuad) X(EaseOutQuad) X(EaseInOutQuad) X(EaseInCubic) X(EaseOutCubic) X(EaseInOutCubic)        \
    X(EaseInQuart) X(EaseOutQuart) X(EaseInOutQuart) X(EaseInQuint) X(EaseOutQuint) X(EaseInOutQuint)     \
    X(EaseInSine) X(EaseOutSine) X(EaseInOutSine) X(EaseInExpo) X(EaseOutExpo) X(EaseInOutExpo)           \
    X(EaseInCirc) X(EaseOutCirc) X(EaseInOutCirc) X(Linear) X(Spring) X(EaseInBounce) X(EaseOutBounce)    \
    X(EaseInOutBounce) X(EaseInBack) X(EaseOutBack) X(EaseInOutBack) X(EaseInElastic) X(EaseOutElastic)   \
    X(EaseInOutElastic)

class easeF {
public:
#define SHUNTER_EASE_ENUMERATOR(name) name,
    enum class Ease : int32_t { SHUNTER_EASE_CURVES(SHUNTER_EASE_ENUMERATOR) };
#undef SHUNTER_EASE_ENUMERATOR
    static constexpr int32_t CurveCount = 32;

    // (start, end, value) -> the point on the curve; null is "no function".
    using Function = float (*)(float start, float end, float value);

    // ln 2 as a 32-bit float, used by the derivatives of the exponential curves.
    static constexpr float NATURAL_LOG_OF_2 = 0.6931471824645996f;

    // Every curve gives start at value 0 and end at value 1, except the three
    // exponential ones, which stop 2^-10 of the way short. Linear and Spring
    // clamp the value to [0, 1]; every other curve extrapolates beyond it.
#define SHUNTER_EASE_DECLARE(name)                      \
    static float name(float start, float end, float value); \
    static float name##D(float start, float end, float value);
    SHUNTER_EASE_CURVES(SHUNTER_EASE_DECLARE)
#undef SHUNTER_EASE_DECLARE

    // The curve of the given number; null for a number outside 0-31.
    static Function GetEasingFunction(Ease easingFunction);
    // Its derivative with respect to the value; the same rule.
    static Function GetEasingFunctionDerivative(Ease easingFunction);
};

}  // namespace shunter
