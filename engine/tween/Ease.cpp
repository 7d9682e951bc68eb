/*
 * Maps linear progress to eased progress without any state, settling out-of-range input before a
 * switch picks the curve.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

// A NaN fails the first comparison and so gives 0 too.
float EvaluateEase(Ease ease, float t) {
    // The ends are returned as such so that no ease leaves a rounding error at either end.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float HalfPi = Pi * 0.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * Pi));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad: {
        if (t < 0.5f) return 2.0f * t * t;
        const float u = 1.0f - t;
        return 1.0f - 2.0f * u * u;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        // u runs from -1 at the midpoint to 0; t = 0.75 gives u = -0.5 and 0.9375.
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    }
    // Reached only when ease holds no named enumerator.
    return t;
}

} // namespace engine
