#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

/// Seeded pseudo-random numbers (xoshiro128**): the same seed gives the same sequence everywhere.
class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint32_t NextUInt();
    /// A float in [0, 1], both ends included.
    float Value();
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// An integer in [min, max): the top is excluded; returns min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    /// A point inside the unit circle (uniform over its area).
    Vector2 InsideUnitCircle();
    /// A point inside the unit sphere (uniform over its volume).
    Vector3 InsideUnitSphere();
    /// A point on the unit sphere's surface.
    Vector3 OnUnitSphere();

private:
    uint32_t _state[4] = {};
};

} // namespace engine
