/*
 * Turns a seed into a rolling height field and a painted grid mesh of it. Build samples Height at
 * each grid vertex and around it for the normal; Height sums ValueNoise over the octaves, and
 * ValueNoise blends hashed values at lattice corners. No call changes the object, so equal inputs
 * repeat the same floor.
 */
#include "game/art/SeaFloor.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace game::art {

using engine::MeshBuilder;
using engine::MeshData;
using engine::Vector3;
using engine::Vector4;

namespace {

// Unsigned arithmetic wraps, so overflow and negative cell coordinates are well defined here.
uint32_t Hash(int32_t x, int32_t z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
    h = (h ^ (h >> 15)) * 0x165667B1u;
    return h ^ (h >> 16);
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Octaves of the relief: lattice cells across the unit square and their weights (summing to 1).
struct Octave {
    float cells;
    float weight;
};
constexpr Octave Octaves[] = {{3.0f, 0.55f}, {7.0f, 0.3f}, {17.0f, 0.15f}};

} // namespace

float SeaFloor::ValueNoise(float x, float z, uint32_t octaveSeed) const {
    float fx = std::floor(x);
    float fz = std::floor(z);
    auto ix = static_cast<int32_t>(fx);
    auto iz = static_cast<int32_t>(fz);
    // The smoothed weight has no slope at either end of a cell, so neighbouring cells join without
    // a crease.
    float tx = Smooth(x - fx);
    float tz = Smooth(z - fz);
    auto corner = [&](int32_t dx, int32_t dz) {
        return static_cast<float>(Hash(ix + dx, iz + dz, octaveSeed) & 0xFFFFu) / 65535.0f * 2.0f - 1.0f;
    };
    float a = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
    float b = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
    return a + (b - a) * tz;
}

float SeaFloor::Height(float x, float z) const {
    float sum = 0.0f;
    uint32_t octaveSeed = _seed;
    for (const Octave& octave : Octaves) {
        // Stepping the seed gives each octave its own corner values.
        octaveSeed = octaveSeed * 747796405u + 2891336453u;
        sum += octave.weight * ValueNoise((x + 0.5f) * octave.cells, (z + 0.5f) * octave.cells, octaveSeed);
    }
    float height = std::clamp(sum, -1.0f, 1.0f) * Relief;
    if (_flatEdges) {
        // The last twentieth of the square on each side eases the relief down to nothing.
        constexpr float Border = 0.05f;
        // At x = 0.475, z = 0 this is 0.025, which leaves half the height. Outside the square it
        // is negative and the clamp gives 0.
        const float fromEdge = std::min(0.5f - std::abs(x), 0.5f - std::abs(z));
        height *= Smooth(std::clamp(fromEdge / Border, 0.0f, 1.0f));
    }
    return height;
}

MeshData SeaFloor::Build(int cells, const FloorPalette& palette) const {
    cells = std::clamp(cells, 1, 512);
    MeshData mesh;
    MeshBuilder builder(mesh);
    const Vector4 sand = palette.hollow;
    const Vector4 silt = palette.plain;
    const Vector4 rock = palette.crest;
    float step = 1.0f / static_cast<float>(cells);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float x = -0.5f + static_cast<float>(i) * step;
            float z = -0.5f + static_cast<float>(j) * step;
            float h = Height(x, z);
            // Central differences: the rim's samples fall one step outside the square, so Height
            // has to accept such points.
            Vector3 normal(Height(x - step, z) - Height(x + step, z), 2.0f * step, Height(x, z - step) - Height(x, z + step));
            float t = (h / Relief + 1.0f) * 0.5f;
            // Height 0 gives t = 0.5, the plain colour; 0.015 gives 0.75, halfway to the crest.
            Vector4 colour = t < 0.5f ? glm::mix(sand, silt, t * 2.0f) : glm::mix(silt, rock, (t - 0.5f) * 2.0f);
            builder.Vertex(Vector3(x, h, z), normal, colour);
        }
    }
    auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            // Vertices were added row by row, so a + row is the neighbour along z. With 2 cells, i
            // = 0 and j = 1 give a = 3 and faces 3, 6, 4 and 4, 6, 7, both wound to face up.
            uint32_t a = j * row + i;
            builder.Face(a, a + row, a + 1);
            builder.Face(a + 1, a + row, a + row + 1);
        }
    }
    return mesh;
}

} // namespace game::art
