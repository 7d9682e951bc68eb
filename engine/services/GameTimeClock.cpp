/*
 * Calendar time as the start moment plus the followed game time.
 */
#include "engine/services/GameTimeClock.h"

#include "engine/core/Time.h"

namespace engine {

double GameTimeClock::UtcNowSeconds() const {
    return _time != nullptr ? _start + static_cast<double>(_time->time) : _start;
}

} // namespace engine
