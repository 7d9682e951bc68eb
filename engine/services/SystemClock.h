#pragma once

#include "engine/services/Clock.h"

namespace engine {

/// The machine's clock.
class SystemClock : public Clock {
public:
    double UtcNowSeconds() const override;
};

} // namespace engine
