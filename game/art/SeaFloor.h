#pragma once

#include "engine/render/MeshData.h"

#include <cstdint>

namespace game::art {

/// The sea floor's relief: a smooth seeded height field over the unit square [-0.5, 0.5] in x and z.
/// The same seed always gives the same floor.
class SeaFloor {
public:
    explicit SeaFloor(uint32_t seed) : _seed(seed) {}

    /// Height at (x, z) in floor units: within [-Relief, Relief], gently rolling dunes and mounds.
    float Height(float x, float z) const;
    /// A grid mesh of `cells` x `cells` squares over the unit square, coloured from sand in the
    /// hollows to darker rock on the crests. `cells` is clamped to [1, 512].
    engine::MeshData Build(int cells) const;

    static constexpr float Relief = 0.03f;

private:
    float ValueNoise(float x, float z, uint32_t octaveSeed) const;

    uint32_t _seed;
};

} // namespace game::art
