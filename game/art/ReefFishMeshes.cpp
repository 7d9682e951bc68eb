// Fish kinds of the reefs, the kelp and the wreck, each with a silhouette of its own and its colours
// painted on (their content tints them white), built from the same parts as the first kinds.
#include "game/art/FishParts.h"
#include "game/art/GameMeshes.h"

#include <cmath>

namespace game::art {

using engine::MeshBuilder;
using engine::MeshData;
using engine::Place;
using engine::Vector3;
using engine::Vector4;

namespace {

float Fraction(float x) {
    return x - std::floor(x);
}

} // namespace

MeshData FishGrunt() {
    // A grunt: a deep oval, yellow with bright blue stripes from nose to tail, a forked tail.
    const Vector4 yellow(1.0f, 0.8f, 0.18f, 1.0f), blue(0.2f, 0.45f, 0.95f, 1.0f), fin(0.95f, 0.68f, 0.14f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.45f, -0.3f, 0.14f, 0.26f, 0.2f),
           [&](Vector3 p) { return std::sin(p.y * 42.0f + p.z * 5.0f) > 0.55f ? blue : yellow; });
    ForkedTail(b, -0.28f, 0.25f, 0.26f, fin);
    b.Triangle(Identity, fin, {0, 0.24f, 0.2f}, {0, 0.34f, 0.0f}, {0, 0.2f, -0.18f});
    SideFins(b, {0.12f, -0.06f, 0.15f}, {0.28f, -0.14f, -0.02f}, 0.09f, fin);
    Eyes(b, {0.1f, 0.06f, 0.32f}, 0.06f);
    return mesh;
}

MeshData FishDiagonal() {
    // A sweetlips: cream with black bands running diagonally up and back, yellow fins, full lips.
    const Vector4 cream(0.98f, 0.95f, 0.82f, 1.0f), yellow(1.0f, 0.85f, 0.1f, 1.0f), lips(0.95f, 0.6f, 0.55f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.46f, -0.32f, 0.13f, 0.24f, 0.2f),
           [&](Vector3 p) { return Fraction((p.z - p.y * 1.3f) * 6.0f) < 0.38f ? Black : cream; });
    FanTail(b, -0.3f, 0.22f, 0.2f, 4, yellow, Mix(yellow, Black, 0.25f));
    b.Triangle(Identity, yellow, {0, 0.22f, 0.22f}, {0, 0.32f, -0.02f}, {0, 0.18f, -0.22f});
    b.Triangle(Identity, yellow, {0, -0.2f, 0.05f}, {0, -0.28f, -0.1f}, {0, -0.15f, -0.22f});
    SideFins(b, {0.11f, -0.07f, 0.16f}, {0.26f, -0.14f, 0.0f}, 0.09f, yellow);
    b.Sphere(Place({0, -0.02f, 0.45f}, {0.09f, 0.06f, 0.05f}), lips, 10, 6);
    Eyes(b, {0.09f, 0.07f, 0.33f}, 0.055f);
    return mesh;
}

MeshData FishHerring() {
    // A herring: slim and silver, a blue-green back, a deeply forked tail and a large eye.
    const Vector4 silver(0.88f, 0.9f, 0.94f, 1.0f), teal(0.15f, 0.42f, 0.5f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.5f, -0.34f, 0.09f, 0.13f, 0.12f),
           [&](Vector3 p) { return Mix(silver, teal, (p.y + 0.01f) * 14.0f); });
    ForkedTail(b, -0.32f, 0.26f, 0.22f, teal);
    b.Triangle(Identity, teal, {0, 0.11f, 0.08f}, {0, 0.21f, -0.04f}, {0, 0.1f, -0.1f});
    SideFins(b, {0.08f, -0.05f, 0.22f}, {0.2f, -0.1f, 0.08f}, 0.07f, silver);
    Eyes(b, {0.07f, 0.03f, 0.38f}, 0.05f);
    return mesh;
}

MeshData FishCatfish() {
    // A catfish: a broad flat head with whiskers, a spotted body, a tall spined dorsal fin.
    const Vector4 tan(0.8f, 0.68f, 0.48f, 1.0f), spot(0.28f, 0.2f, 0.12f, 1.0f), fin(0.55f, 0.45f, 0.32f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.45f, -0.35f, 0.17f, 0.13f, 0.2f), [&](Vector3 p) {
        return std::sin(p.x * 60.0f) * std::sin(p.z * 48.0f) > 0.45f
                   ? spot
                   : Mix(tan, Vector4(0.95f, 0.9f, 0.8f, 1.0f), -p.y * 8.0f);
    });
    ForkedTail(b, -0.33f, 0.24f, 0.2f, fin);
    b.Triangle(Identity, fin, {0, 0.12f, 0.2f}, {0, 0.36f, 0.14f}, {0, 0.11f, 0.02f});
    b.Triangle(Identity, fin, {0, 0.1f, -0.14f}, {0, 0.16f, -0.18f}, {0, 0.08f, -0.24f});
    SideFins(b, {0.14f, -0.06f, 0.2f}, {0.34f, -0.1f, 0.04f}, 0.08f, fin);
    // Three pairs of whiskers sweep out sideways and back from the mouth.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float angle = glm::radians(60.0f + 30.0f * static_cast<float>(i));
            const Vector3 out(side * std::sin(angle), 0.0f, std::cos(angle));
            const Vector3 root(side * 0.05f, -0.03f - 0.02f * static_cast<float>(i), 0.42f);
            b.Box(Place(root + out * 0.12f, {0.012f, 0.012f, 0.24f}, {0, glm::degrees(side * angle), 0}), spot);
        }
    }
    Eyes(b, {0.12f, 0.05f, 0.33f}, 0.045f);
    return mesh;
}

MeshData FishDiscus() {
    // A discus: a round flat disc, orange with wavy teal bars, its fins running round the rim.
    const Vector4 orange(0.98f, 0.5f, 0.16f, 1.0f), teal(0.1f, 0.65f, 0.7f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.38f, -0.26f, 0.09f, 0.4f, 0.35f),
           [&](Vector3 p) { return std::sin(p.z * 40.0f + std::sin(p.y * 22.0f) * 1.5f) > 0.45f ? teal : orange; });
    b.Triangle(Identity, teal, {0, 0.36f, 0.12f}, {0, 0.46f, -0.1f}, {0, 0.2f, -0.26f});
    b.Triangle(Identity, teal, {0, -0.36f, 0.12f}, {0, -0.46f, -0.1f}, {0, -0.2f, -0.26f});
    FanTail(b, -0.25f, 0.16f, 0.12f, 3, orange, teal);
    SideFins(b, {0.08f, -0.02f, 0.14f}, {0.2f, -0.08f, 0.02f}, 0.06f, Mix(orange, Vector4(1.0f), 0.4f));
    Eyes(b, {0.07f, 0.1f, 0.27f}, 0.05f);
    return mesh;
}

MeshData FishLionfish() {
    // A lionfish: red and white bands, a crest of long spines and wide fans of fins either side.
    const Vector4 red(0.85f, 0.2f, 0.15f, 1.0f), white(1.0f, 0.95f, 0.9f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.4f, -0.28f, 0.11f, 0.17f, 0.22f),
           [&](Vector3 p) { return Fraction(p.z * 9.0f + p.y * 2.0f) < 0.5f ? red : white; });
    for (int i = 0; i < 7; ++i) {
        const float z = 0.22f - 0.07f * static_cast<float>(i);
        b.Triangle(Identity, i % 2 == 0 ? red : white, {0, 0.13f, z}, {0, 0.42f - 0.02f * i, z - 0.05f},
                   {0, 0.12f, z - 0.04f});
    }
    // The fans: blades radiating sideways and back from each pectoral root.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 5; ++i) {
            const float a = 0.2f + 0.28f * static_cast<float>(i);
            const Vector3 tip(side * (0.12f + 0.42f * std::cos(a)), -0.05f, 0.1f - 0.42f * std::sin(a));
            b.Triangle(Identity, i % 2 == 0 ? red : white, {side * 0.1f, -0.04f, 0.14f}, tip,
                       {side * 0.1f, -0.06f, 0.08f});
        }
    }
    FanTail(b, -0.27f, 0.2f, 0.16f, 4, white, red);
    Eyes(b, {0.09f, 0.06f, 0.28f}, 0.05f);
    return mesh;
}

MeshData FishBoxfish(const BoxfishColours& colours, bool spiked) {
    // A boxfish: a squarish eight-sided box of a body with a spotted hide, small fins and a pout.
    MeshData mesh;
    MeshBuilder b(mesh);
    const engine::LoftRing rings[] = {{0.34f, 0.0f, 0.0f},    {0.33f, 0.1f, 0.09f},  {0.28f, 0.16f, 0.15f},
                                      {0.1f, 0.19f, 0.18f},   {-0.1f, 0.18f, 0.17f}, {-0.2f, 0.12f, 0.1f},
                                      {-0.24f, 0.05f, 0.05f}, {-0.25f, 0.0f, 0.0f}};
    b.Loft(
        Identity, rings,
        [&](Vector3 p) {
            const bool dot = Fraction(p.z * 11.0f) < 0.3f && Fraction((p.x + p.y) * 11.0f) < 0.3f;
            return dot ? colours.spot : Mix(colours.hide, Vector4(1.0f), -p.y * 2.5f);
        },
        8);
    FanTail(b, -0.24f, 0.2f, 0.13f, 3, colours.hide, colours.spot);
    SideFins(b, {0.15f, -0.02f, 0.12f}, {0.25f, -0.06f, 0.02f}, 0.06f, colours.hide);
    b.Sphere(Place({0, -0.03f, 0.35f}, {0.06f, 0.05f, 0.04f}), colours.spot, 8, 5);
    if (spiked) {
        // Horns over the eyes and a ridge of spikes along the back.
        for (float side : {-1.0f, 1.0f})
            b.Cone(Place({side * 0.1f, 0.17f, 0.26f}, {0.05f, 0.16f, 0.05f}, {-50, 0, side * -25}), colours.spot, 6);
        for (int i = 0; i < 4; ++i)
            b.Cone(Place({0, 0.2f, 0.12f - 0.1f * i}, {0.05f, 0.12f, 0.05f}), colours.spot, 6);
    }
    Eyes(b, {0.13f, 0.08f, 0.24f}, 0.055f);
    return mesh;
}

MeshData FishGrouper() {
    // A grouper: heavy and mottled, a wide mouth with a jutting jaw, a spiny back, a round tail.
    const Vector4 olive(0.45f, 0.42f, 0.28f, 1.0f), brown(0.35f, 0.24f, 0.15f, 1.0f), pale(0.82f, 0.78f, 0.62f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.5f, -0.3f, 0.2f, 0.24f, 0.32f), [&](Vector3 p) {
        const float mottle = std::sin(p.x * 37.0f + p.z * 23.0f) * std::sin(p.y * 41.0f - p.z * 17.0f);
        if (mottle > 0.55f) return pale;
        return Mix(olive, brown, mottle + 0.5f);
    });
    b.Box(Place({0, -0.1f, 0.4f}, {0.26f, 0.08f, 0.16f}), brown);
    for (int i = 0; i < 6; ++i) {
        const float z = 0.22f - 0.075f * static_cast<float>(i);
        b.Triangle(Identity, brown, {0, 0.2f, z}, {0, 0.3f, z - 0.03f}, {0, 0.19f, z - 0.07f});
    }
    FanTail(b, -0.28f, 0.26f, 0.2f, 5, olive, brown);
    SideFins(b, {0.18f, -0.08f, 0.16f}, {0.36f, -0.16f, -0.02f}, 0.12f, olive);
    Eyes(b, {0.15f, 0.08f, 0.34f}, 0.05f);
    return mesh;
}

} // namespace game::art
