#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The haptic presets the game can ask for (impacts and notification patterns).
enum class HapticPattern : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

/// A game controller rumble: motor strengths in [0, 1] and a length.
struct HapticRumble {
    float lowFrequency;
    float highFrequency;
    int durationMilliseconds;
};

/// The rumble that stands for `pattern` on a game controller.
HapticRumble RumbleOf(HapticPattern pattern);
/// The preset's name, e.g. "LightImpact"; "Unknown" for a value outside the enumeration.
std::string_view HapticPatternName(HapticPattern pattern);

} // namespace engine
