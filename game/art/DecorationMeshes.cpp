// The sea bed's decoration, pale shapes that their content tints, and the shadows cast on it.
#include "game/art/GameMeshes.h"

#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <iterator>

namespace game::art {

using engine::LoftRing;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Place;
using engine::Vector3;
using engine::Vector4;

MeshData Coral() {
    // A branching coral: a short trunk, five branches leaning out, each ending in a round tip.
    const Vector4 stem(0.9f, 0.9f, 0.9f, 1.0f), tip(1.0f, 1.0f, 1.0f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Cylinder(Place({0, -0.35f, 0}, {0.16f, 0.3f, 0.16f}), stem, 10);
    for (int i = 0; i < 5; ++i) {
        const float yaw = 72.0f * static_cast<float>(i) + 15.0f;
        const float lean = 22.0f + 9.0f * static_cast<float>(i % 3);
        const float length = 0.45f + 0.08f * static_cast<float>(i % 2);
        const engine::Matrix4 branch = Place({0, -0.22f, 0}, Vector3(1.0f), {0, yaw, lean});
        b.Cylinder(branch * Place({0, length * 0.5f, 0}, {0.09f, length, 0.09f}), stem, 8);
        b.Sphere(branch * Place({0, length, 0}, Vector3(0.15f)), tip, 8, 6);
    }
    return mesh;
}

MeshData Seaweed() {
    // Three ribbons of kelp from a root at +z to their tips at -z: stood up on end, so that a
    // sway bends the tips.
    const Vector4 blade(0.85f, 0.95f, 0.8f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    for (int i = 0; i < 3; ++i) {
        const float turn = 60.0f * static_cast<float>(i);
        const float length = 0.85f + 0.1f * static_cast<float>(i % 2);
        const LoftRing rings[] = {{0.5f, 0.02f, 0.03f},
                                  {0.5f - length * 0.3f, 0.08f, 0.02f},
                                  {0.5f - length * 0.7f, 0.07f, 0.015f},
                                  {0.5f - length, 0.0f, 0.0f}};
        b.Loft(Place({0, 0, 0}, Vector3(1.0f), {0, 0, turn}) * Place({0.05f * static_cast<float>(i - 1), 0, 0}), rings,
               [&](Vector3) { return blade; }, 6);
    }
    return mesh;
}

MeshData Shadow() {
    // A soft dark disc of radius 0.5 flat in xz: solid in the middle, fading to nothing at its rim.
    constexpr int Segments = 28;
    const float radii[] = {0.0f, 0.22f, 0.38f, 0.5f};
    const float alphas[] = {1.0f, 0.85f, 0.4f, 0.0f};
    MeshData mesh;
    MeshBuilder b(mesh);
    for (size_t ring = 0; ring < std::size(radii); ++ring) {
        for (int i = 0; i < Segments; ++i) {
            const float a = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(Segments);
            b.Vertex({std::cos(a) * radii[ring], 0.0f, std::sin(a) * radii[ring]}, engine::Up(),
                     {0.0f, 0.0f, 0.0f, alphas[ring]});
        }
    }
    for (uint32_t ring = 0; ring + 1 < static_cast<uint32_t>(std::size(radii)); ++ring) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(Segments); ++i) {
            const uint32_t next = (i + 1) % Segments;
            const uint32_t a = ring * Segments + i, b2 = ring * Segments + next;
            const uint32_t c = (ring + 1) * Segments + i, d = (ring + 1) * Segments + next;
            b.Face(a, c, b2);
            b.Face(b2, c, d);
        }
    }
    return mesh;
}

} // namespace game::art
