#pragma once

#include <array>
#include <cstdint>

namespace game {

/// The player's settings, as the settings panel shows and the store keeps them.
struct GameSettingsData {
    float soundVolume = 1.0f;     ///< effects, 0 (silent) to 1 (full)
    float musicVolume = 0.7f;     ///< music, 0 to 1
    bool vibration = true;        ///< haptic impacts on catches and deliveries
    float deadZone = 0.05f;       ///< share of the joystick's radius that reads as no push, 0 to MaxDeadZone
    bool joystickFollows = false; ///< the joystick comes to the finger rather than staying put
    bool leftHanded = false;      ///< the joystick on the right, mirrored
    int32_t frameRate = 60;       ///< one of FrameRates

    static constexpr float MaxDeadZone = 0.4f;
    static constexpr std::array<int32_t, 3> FrameRates{30, 60, 120};

    bool operator==(const GameSettingsData&) const = default;
};

} // namespace game
