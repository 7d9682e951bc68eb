#include "game/art/GameMeshes.h"

#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace game::art {

using engine::MeshBuilder;
using engine::MeshData;
using engine::Normalized;
using engine::Pi;
using engine::Matrix4;
using engine::Place;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

const Vector4 Steel(0.5f, 0.54f, 0.58f, 1.0f);
const Vector4 DarkSteel(0.25f, 0.28f, 0.32f, 1.0f);
const Vector4 Glass(0.35f, 0.7f, 0.85f, 1.0f);
const Vector4 Signal(0.95f, 0.25f, 0.15f, 1.0f);
const Vector4 Hazard(0.98f, 0.8f, 0.15f, 1.0f);

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    return h ^ (h >> 16);
}

// Quantised direction as a key, so vertices at the same place of the sphere (the seam) move alike.
uint32_t DirectionKey(Vector3 d, uint32_t seed) {
    auto q = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 64.0f)) + 1024); };
    return Mix(seed ^ Mix(q(d.x) * 73856093u ^ q(d.y) * 19349663u ^ q(d.z) * 83492791u));
}

} // namespace

MeshData Claw() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A hub with three hooked prongs opening forward.
    b.Cylinder(Place({0, 0, -0.3f}, {0.3f, 0.3f, 0.3f}, {90, 0, 0}), DarkSteel, 12);
    b.Sphere(Place({0, 0, -0.12f}, Vector3(0.3f)), Steel, 12, 8);
    for (float angle : {0.0f, 120.0f, 240.0f}) {
        Matrix4 spin = Place({0, 0, 0}, Vector3(1.0f), {0, 0, angle});
        b.Box(spin * Place({0, 0.16f, 0.1f}, {0.07f, 0.07f, 0.42f}, {-25, 0, 0}), Steel);
        b.Box(spin * Place({0, 0.17f, 0.36f}, {0.07f, 0.07f, 0.18f}, {35, 0, 0}), Hazard);
    }
    return mesh;
}

MeshData Station() {
    // A home base on legs: a wide landing pad ringed in hazard yellow with lamps round its rim, a
    // glass habitat at the back, a radio mast for the beacon and cargo crates by the habitat.
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vector4 pad(0.5f, 0.56f, 0.62f, 1.0f);
    const Vector4 crate(0.85f, 0.5f, 0.18f, 1.0f);
    b.Cylinder(Place({0, -0.02f, 0}, {1.0f, 0.06f, 1.0f}), pad, 36);
    b.Cylinder(Place({0, -0.08f, 0}, {0.9f, 0.06f, 0.9f}), DarkSteel, 36);
    b.Torus(Place({0, 0.012f, 0}), Hazard, 0.4f, 0.018f, 40, 6);
    b.Torus(Place({0, 0.012f, 0}), Hazard, 0.2f, 0.012f, 32, 6);
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 12.0f;
        b.Sphere(Place({std::cos(a) * 0.47f, 0.02f, std::sin(a) * 0.47f}, Vector3(0.03f)), i % 2 == 0 ? Signal : Glass, 8, 5);
    }
    for (int i = 0; i < 4; ++i) {
        const float a = Pi * 0.5f * static_cast<float>(i) + Pi * 0.25f;
        b.Cylinder(Place({std::cos(a) * 0.36f, -0.3f, std::sin(a) * 0.36f}, {0.05f, 0.42f, 0.05f}), DarkSteel, 8);
    }
    // The habitat and its crates, at the back.
    b.Cylinder(Place({-0.28f, 0.04f, 0.3f}, {0.3f, 0.06f, 0.3f}), Steel, 20);
    b.Sphere(Place({-0.28f, 0.07f, 0.3f}, {0.27f, 0.2f, 0.27f}), Glass, 18, 10);
    b.Box(Place({0.02f, 0.05f, 0.36f}, {0.09f, 0.09f, 0.09f}, {0, 15, 0}), crate);
    b.Box(Place({0.1f, 0.05f, 0.3f}, {0.08f, 0.08f, 0.08f}, {0, -10, 0}), crate);
    b.Box(Place({0.06f, 0.13f, 0.33f}, {0.07f, 0.07f, 0.07f}, {0, 30, 0}), Hazard);
    // The mast with cross-bars, its top at the beacon's place (-0.38, 0.7, 0.05).
    b.Cylinder(Place({-0.38f, 0.34f, 0.05f}, {0.03f, 0.72f, 0.03f}), Steel, 8);
    for (float y : {0.25f, 0.45f}) b.Box(Place({-0.38f, y, 0.05f}, {0.14f, 0.015f, 0.015f}), Steel);
    b.Cylinder(Place({-0.38f, 0.68f, 0.05f}, {0.07f, 0.03f, 0.07f}), DarkSteel, 10);
    return mesh;
}

MeshData Wall() {
    // One segment of a gate, 1 long (x), 1 high and 1 deep, meant to be laid end to end: a thick
    // post in the middle, bars between a base and a striped hazard rail on top.
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vector4 black(0.1f, 0.1f, 0.12f, 1.0f);
    b.Box(Place({0, -0.44f, 0}, {1.0f, 0.12f, 0.7f}), DarkSteel);
    for (int i = 0; i < 4; ++i) {
        const float x = -0.375f + 0.25f * static_cast<float>(i);
        b.Box(Place({x, 0.44f, 0}, {0.25f, 0.12f, 0.5f}), i % 2 == 0 ? Hazard : black);
    }
    b.Box(Place({0, 0, 0}, {0.12f, 1.0f, 0.6f}), DarkSteel);
    for (int i = 0; i < 8; ++i) {
        const float x = -0.4375f + 0.125f * static_cast<float>(i);
        if (std::abs(x) < 0.1f) continue;
        b.Cylinder(Place({x, 0, 0}, {0.035f, 0.78f, 0.2f}), Steel, 8);
    }
    b.Sphere(Place({0, 0.56f, 0}, Vector3(0.1f)), Signal, 10, 6);
    return mesh;
}

MeshData Rock(uint32_t seed) {
    MeshData smooth;
    MeshBuilder sb(smooth);
    sb.Sphere(Matrix4(1.0f), Vector4(1.0f), 10, 7);
    // Push every vertex in or out along its direction, then give each triangle its own flat
    // normal: a faceted boulder.
    for (Vector3& p : smooth.positions) {
        Vector3 d = Normalized(p);
        float bump = static_cast<float>(DirectionKey(d, seed) & 0xFFu) / 255.0f;
        p = d * (0.36f + 0.14f * bump) * Vector3(1.0f, 0.75f, 1.0f);
    }
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vector4 light(0.52f, 0.5f, 0.46f, 1.0f);
    const Vector4 dark(0.3f, 0.3f, 0.29f, 1.0f);
    for (size_t t = 0; t + 2 < smooth.indices.size(); t += 3) {
        Vector3 p0 = smooth.positions[smooth.indices[t]];
        Vector3 p1 = smooth.positions[smooth.indices[t + 1]];
        Vector3 p2 = smooth.positions[smooth.indices[t + 2]];
        Vector3 n = glm::cross(p1 - p0, p2 - p0);
        if (glm::length(n) < 1e-7f) continue; // collapsed triangles at the poles
        if (glm::dot(n, p0 + p1 + p2) < 0.0f) n = -n;
        float shade = static_cast<float>(Mix(static_cast<uint32_t>(t) ^ seed) & 0xFFu) / 255.0f;
        Vector4 colour = glm::mix(dark, light, shade);
        uint32_t a = b.Vertex(p0, n, colour);
        uint32_t c1 = b.Vertex(p1, n, colour);
        uint32_t c2 = b.Vertex(p2, n, colour);
        b.Face(a, c1, c2);
    }
    return mesh;
}

MeshData Farm() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A net pen: a ring of floats, posts and a pale net floor.
    b.Torus(Place({0, 0.3f, 0}), Hazard, 0.45f, 0.05f, 24, 6);
    for (int i = 0; i < 6; ++i) {
        float a = 2.0f * Pi * static_cast<float>(i) / 6.0f;
        b.Cylinder(Place({std::cos(a) * 0.45f, -0.05f, std::sin(a) * 0.45f}, {0.04f, 0.7f, 0.04f}), DarkSteel, 6);
    }
    b.Cylinder(Place({0, -0.4f, 0}, {0.9f, 0.04f, 0.9f}), Vector4(0.75f, 0.8f, 0.78f, 1.0f), 24);
    return mesh;
}

MeshData Market() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A moored barge with a cabin and an awning.
    b.Box(Place({0, -0.3f, 0}, {0.6f, 0.25f, 1.0f}), Vector4(0.45f, 0.3f, 0.2f, 1.0f));
    b.Box(Place({0, 0.0f, -0.1f}, {0.45f, 0.35f, 0.45f}), Vector4(0.85f, 0.8f, 0.7f, 1.0f));
    b.Box(Place({0, 0.22f, -0.1f}, {0.55f, 0.06f, 0.6f}, {0, 0, 0}), Vector4(0.6f, 0.15f, 0.5f, 1.0f));
    b.Sphere(Place({0, 0.32f, 0.3f}, Vector3(0.1f)), Signal, 8, 6);
    return mesh;
}

} // namespace game::art
