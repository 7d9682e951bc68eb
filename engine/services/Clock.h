#pragma once

namespace engine {

/// The current date and time from outside the game (daily gifts, event stamps). Game time is the
/// scene's Time; this is the calendar.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since 1970-01-01 00:00:00 UTC, with a fraction.
    virtual double UtcNowSeconds() const = 0;
};

} // namespace engine
