#pragma once

#include "engine/services/HapticPattern.h"

namespace engine {

/// Short haptic feedback (a phone's haptics, a gamepad's rumble).
class Haptics {
public:
    virtual ~Haptics() = default;
    /// Plays `pattern` when enabled; returns whether it was requested. Never throws.
    virtual bool Vibrate(HapticPattern pattern) = 0;
    virtual bool IsEnabled() const = 0;
    /// Switches all haptics on or off; a pattern asked for while off is dropped.
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace engine
