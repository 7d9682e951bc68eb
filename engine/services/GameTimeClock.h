#pragma once

#include "engine/services/Clock.h"

namespace engine {

struct Time;

/// A calendar that starts at a given moment and then moves with a scene's game time, so a
/// simulation played faster than real time sees its days pass at the pace it plays.
class GameTimeClock : public Clock {
public:
    explicit GameTimeClock(double startUtcSeconds) : _start(startUtcSeconds) {}

    /// From now on the clock moves with `time`, which must outlive it (until then it stands still).
    void Follow(const Time& time) { _time = &time; }

    double UtcNowSeconds() const override;

private:
    const Time* _time = nullptr;
    double _start;
};

} // namespace engine
