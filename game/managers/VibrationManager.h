#pragma once

#include "engine/services/HapticPattern.h"

namespace engine {
class Haptics;
} // namespace engine

namespace game {

/// Short haptic impacts through the haptics service; can be switched off as a whole. Static only;
/// its service and switch belong to the calling thread, where its world is played.
class VibrationManager {
public:
    VibrationManager() = delete;

    /// The haptics service to play through (owned by the caller, set at start-up; null for none).
    static void SetHaptics(engine::Haptics* haptics);
    /// Whether haptics are on; true at start of the program.
    static bool IsVibroOn();
    /// Plays a haptic of `vibrationType` when haptics are on; a service error is logged.
    static void StartVibration(engine::HapticPattern vibrationType);
    /// Switches haptics on or off.
    static void EnableVibro(bool isEnable);
};

} // namespace game
