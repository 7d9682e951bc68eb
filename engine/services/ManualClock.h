#pragma once

#include "engine/services/Clock.h"

namespace engine {

/// A clock that moves only when told: tests and reproducible simulations.
class ManualClock : public Clock {
public:
    explicit ManualClock(double utcSeconds = 0.0) : _now(utcSeconds) {}

    double UtcNowSeconds() const override { return _now; }
    /// Sets the time, seconds since the epoch (UTC).
    void Set(double utcSeconds) { _now = utcSeconds; }
    /// Moves the time on (or back, for a negative amount).
    void Advance(double seconds) { _now += seconds; }

private:
    double _now;
};

} // namespace engine
