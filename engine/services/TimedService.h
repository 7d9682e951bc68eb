#pragma once

namespace engine {

/// A local stand-in for an outside service that does its work over time (loading adverts,
/// fetching configuration). It delivers its callbacks only from Advance, on the main thread, so
/// a headless run repeats exactly.
class TimedService {
public:
    virtual ~TimedService() = default;
    /// Moves the service on by `seconds` of game time and delivers the callbacks that fall due.
    virtual void Advance(float seconds) = 0;
};

} // namespace engine
