#pragma once

#include "engine/render/MeshData.h"

#include <cstdint>

namespace game::art {

/// The colours a floor is painted with by height: its hollows, its plains and its crests.
struct FloorPalette {
    engine::Vector4 hollow{0.78f, 0.72f, 0.52f, 1.0f};
    engine::Vector4 plain{0.52f, 0.56f, 0.42f, 1.0f};
    engine::Vector4 crest{0.38f, 0.36f, 0.34f, 1.0f};
};

/// The sea floor's relief: a smooth seeded height field over the unit square [-0.5, 0.5] in x and z.
/// The same seed always gives the same floor. A floor with flat edges sinks to height 0 along its
/// border, so pieces of floor laid side by side meet without a step.
class SeaFloor {
public:
    explicit SeaFloor(uint32_t seed, bool flatEdges = false) : _seed(seed), _flatEdges(flatEdges) {}

    /// Height at (x, z) in floor units: within [-Relief, Relief], gently rolling dunes and mounds.
    float Height(float x, float z) const;
    /// A grid mesh of `cells` x `cells` squares over the unit square, painted from `palette`'s
    /// hollows to its crests. `cells` is clamped to [1, 512].
    engine::MeshData Build(int cells, const FloorPalette& palette = {}) const;

    static constexpr float Relief = 0.03f;

private:
    float ValueNoise(float x, float z, uint32_t octaveSeed) const;

    uint32_t _seed;
    bool _flatEdges;
};

} // namespace game::art
