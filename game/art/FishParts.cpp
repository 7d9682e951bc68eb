/*
 * Computes the ring profile of a lofted fish body and adds eyes, fins and tails to a MeshBuilder
 * that the caller owns. The helpers keep no state of their own, so what a fish looks like depends
 * only on the arguments and on what is already in the builder. Paired parts come from one set of
 * coordinates, with a side of -1 or 1 flipping one axis.
 */
#include "game/art/FishParts.h"

#include <algorithm>
#include <cmath>

namespace game::art {

using engine::LoftRing;
using engine::MeshBuilder;
using engine::Place;
using engine::Vector3;
using engine::Vector4;

std::vector<LoftRing> BodyRings(float front, float back, float halfWidth, float halfHeight, float stalk) {
    constexpr int Rings = 14;
    constexpr float Widest = 0.32f;
    std::vector<LoftRing> rings;
    for (int i = 0; i <= Rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(Rings);
        // The cosine is clamped: at the stalk it comes out a hair below zero, and a power of that is NaN.
        const float swell = std::sin(0.5f * engine::Pi * t / Widest);
        const float taper = std::max(std::cos(0.5f * engine::Pi * (t - Widest) / (1.0f - Widest)), 0.0f);
        // Girth climbs from 0 towards 1 ahead of the widest point, then falls from 1 to `stalk`
        // rather than to zero. The switch lies between i = 4 (t = 0.286) and i = 5 (t = 0.357).
        float girth = t < Widest ? std::pow(swell, 0.55f) : stalk + (1.0f - stalk) * std::pow(taper, 1.1f);
        if (i == 0) girth = 0.0f;
        rings.push_back({front + (back - front) * t, halfWidth * girth, halfHeight * girth});
    }
    // The loop's last ring still has stalk girth, so a ring of zero size just behind it closes the
    // tail end.
    rings.push_back({back - 0.01f, 0.0f, 0.0f});
    return rings;
}

void Eyes(MeshBuilder& b, Vector3 right, float size) {
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 eye(side * right.x, right.y, right.z);
        b.Sphere(Place(eye, Vector3(size)), EyeWhite, 10, 6);
        b.Sphere(Place(eye + Vector3(side * size * 0.3f, 0.0f, size * 0.12f), Vector3(size * 0.6f)), Pupil, 8, 5);
    }
}

void SideFins(MeshBuilder& b, Vector3 root, Vector3 tip, float rootLength, Vector4 colour) {
    for (float side : {-1.0f, 1.0f}) {
        b.Triangle(Identity, colour, {side * root.x, root.y, root.z}, {side * tip.x, tip.y, tip.z},
                   {side * root.x, root.y, root.z - rootLength});
    }
}

void FanTail(MeshBuilder& b, float rootZ, float length, float spread, int blades, Vector4 inner, Vector4 outer) {
    for (int i = 0; i < blades; ++i) {
        const float y0 = -spread + 2.0f * spread * static_cast<float>(i) / static_cast<float>(blades);
        const float y1 = -spread + 2.0f * spread * static_cast<float>(i + 1) / static_cast<float>(blades);
        // The quotient is the blade's middle height scaled to -1..1, so outer blades are shorter:
        // of four, the outer two get 0.8125 of `length` and the inner two 0.9375. `spread` must
        // not be zero.
        const float bulge = 1.0f - 0.25f * std::abs((y0 + y1) / (2.0f * spread));
        b.Triangle(Identity, i % 2 == 0 ? inner : outer, {0, 0, rootZ}, {0, y0, rootZ - length * bulge},
                   {0, y1, rootZ - length * bulge});
    }
}

void ForkedTail(MeshBuilder& b, float rootZ, float length, float spread, Vector4 colour) {
    for (float side : {-1.0f, 1.0f}) {
        b.Triangle(Identity, colour, {0, 0, rootZ}, {0, side * spread, rootZ - length},
                   {0, side * spread * 0.12f, rootZ - length * 0.55f});
    }
}

Vector4 Mix(Vector4 a, Vector4 b, float t) {
    return Vector4(glm::mix(Vector3(a), Vector3(b), std::clamp(t, 0.0f, 1.0f)), a.w);
}

} // namespace game::art
