#pragma once

#include <cstdint>

namespace engine {

/// Shapes of a tween's progress over its duration. OutQuad is the default of every tween.
enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
};

/// Eased progress of `t` (clamped to [0, 1]); exactly 0 at t = 0 and exactly 1 at t = 1.
float EvaluateEase(Ease ease, float t);

} // namespace engine
