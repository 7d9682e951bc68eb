/*
 * Gives the system clock's time since its epoch in seconds, keeping the fraction.
 */
#include "engine/services/SystemClock.h"

#include <chrono>

namespace engine {

double SystemClock::UtcNowSeconds() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

} // namespace engine
