// Fish kinds of the open sea and the deep: rays, puffers, a dolphin and the great hunters, each with
// a silhouette of its own and its colours painted on (their content tints them white).
#include "game/art/FishParts.h"
#include "game/art/GameMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace game::art {

using engine::LoftRing;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Place;
using engine::Vector3;
using engine::Vector4;

namespace {

// Cones standing out of a round body of `radius`: `rings` rings of `count`, pointing from its centre.
void Quills(MeshBuilder& b, Vector3 radius, int rings, int count, float length, Vector4 colour) {
    for (int ring = 1; ring <= rings; ++ring) {
        const float polar = engine::Pi * static_cast<float>(ring) / static_cast<float>(rings + 1);
        for (int i = 0; i < count; ++i) {
            const float azimuth = 2.0f * engine::Pi * (static_cast<float>(i) + 0.5f * static_cast<float>(ring % 2)) /
                                  static_cast<float>(count);
            const Vector3 dir(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
            const Matrix4 place = glm::translate(Matrix4(1.0f), dir * radius + dir * (length * 0.4f)) *
                                  glm::mat4_cast(glm::rotation(Vector3(0, 1, 0), engine::Normalized(dir))) *
                                  glm::scale(Matrix4(1.0f), Vector3(length * 0.35f, length, length * 0.35f));
            b.Cone(place, colour, 6);
        }
    }
}

} // namespace

MeshData FishManta() {
    // A manta: wide wings from a flat body, horns either side of the mouth and a whip of a tail;
    // dark above, its pale belly shows at the wing edges.
    const Vector4 back(0.16f, 0.2f, 0.28f, 1.0f), belly(0.9f, 0.92f, 0.94f, 1.0f), edge(0.3f, 0.36f, 0.46f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    const LoftRing body[] = {{0.32f, 0.0f, 0.0f},    {0.3f, 0.12f, 0.05f},   {0.18f, 0.17f, 0.08f},
                             {-0.02f, 0.15f, 0.07f}, {-0.18f, 0.07f, 0.04f}, {-0.22f, 0.0f, 0.0f}};
    b.Loft(Identity, body, [&](Vector3 p) { return p.y < -0.02f ? belly : back; });
    for (float side : {-1.0f, 1.0f}) {
        b.Triangle(Identity, back, {side * 0.12f, 0.02f, 0.22f}, {side * 0.64f, 0.06f, -0.06f},
                   {side * 0.14f, 0.01f, -0.16f});
        b.Triangle(Identity, edge, {side * 0.64f, 0.06f, -0.06f}, {side * 0.52f, 0.04f, -0.12f},
                   {side * 0.14f, 0.01f, -0.16f});
        b.Box(Place({side * 0.1f, 0.0f, 0.34f}, {0.035f, 0.02f, 0.12f}, {0, side * -12.0f, 0}), back);
        b.Sphere(Place({side * 0.12f, 0.03f, 0.26f}, Vector3(0.03f)), EyeWhite, 8, 5);
    }
    b.Box(Place({0, 0.0f, -0.45f}, {0.015f, 0.015f, 0.5f}), back);
    return mesh;
}

MeshData FishQuillo(const QuilloColours& colours) {
    // A porcupinefish: a round spotted body bristling with quills, a pale belly and big eyes.
    MeshData mesh;
    MeshBuilder b(mesh);
    const size_t first = mesh.VertexCount();
    b.Sphere(Place({0, 0, 0.02f}, {0.46f, 0.42f, 0.5f}), colours.back, 18, 10);
    ShadeByHeight(mesh, first, colours.belly, colours.back);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i)
            b.Sphere(Place({side * 0.2f, 0.06f + 0.05f * i, 0.05f - 0.1f * i}, Vector3(0.05f)), colours.spot, 8, 5);
    }
    Quills(b, {0.22f, 0.2f, 0.24f}, 3, 8, 0.11f, colours.spot);
    FanTail(b, -0.22f, 0.2f, 0.12f, 3, colours.back, colours.spot);
    SideFins(b, {0.2f, -0.02f, 0.08f}, {0.3f, -0.04f, -0.02f}, 0.06f, colours.back);
    Eyes(b, {0.13f, 0.08f, 0.2f}, 0.07f);
    return mesh;
}

MeshData FishPuffer() {
    // A pufferfish blown up round: a white belly, a yellow-green back speckled brown, tiny fins.
    const Vector4 back(0.72f, 0.78f, 0.3f, 1.0f), belly(0.98f, 0.97f, 0.92f, 1.0f), speck(0.4f, 0.3f, 0.15f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.38f, -0.28f, 0.3f, 0.28f, 0.22f), [&](Vector3 p) {
        if (p.y < -0.03f) return belly;
        return std::sin(p.x * 45.0f) * std::sin(p.z * 45.0f) > 0.6f ? speck : back;
    });
    FanTail(b, -0.26f, 0.16f, 0.1f, 3, back, speck);
    SideFins(b, {0.26f, 0.0f, 0.06f}, {0.34f, -0.02f, -0.02f}, 0.06f, back);
    b.Triangle(Identity, back, {0, 0.2f, -0.1f}, {0, 0.28f, -0.16f}, {0, 0.17f, -0.2f});
    b.Sphere(Place({0, -0.02f, 0.38f}, {0.06f, 0.05f, 0.04f}), speck, 8, 5);
    Eyes(b, {0.16f, 0.1f, 0.24f}, 0.07f);
    return mesh;
}

MeshData FishDolphin() {
    // A dolphin: a smooth grey body with a pale belly, a beak, a curved dorsal fin and flat flukes.
    const Vector4 grey(0.45f, 0.52f, 0.6f, 1.0f), belly(0.88f, 0.9f, 0.92f, 1.0f), dark(0.32f, 0.38f, 0.46f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    std::vector<LoftRing> rings = BodyRings(0.46f, -0.46f, 0.12f, 0.13f, 0.12f);
    rings.front() = {0.46f, 0.04f, 0.035f};
    rings.insert(rings.begin(), {{0.62f, 0.0f, 0.0f}, {0.6f, 0.025f, 0.02f}, {0.5f, 0.035f, 0.03f}});
    b.Loft(Identity, rings, [&](Vector3 p) { return Mix(belly, grey, (p.y + 0.03f) * 14.0f); });
    b.Triangle(Identity, dark, {0, 0.11f, 0.05f}, {0, 0.27f, -0.12f}, {0, 0.1f, -0.14f});
    SideFins(b, {0.1f, -0.06f, 0.2f}, {0.28f, -0.12f, 0.04f}, 0.08f, dark);
    for (float side : {-1.0f, 1.0f}) {
        b.Triangle(Identity, dark, {0, 0, -0.44f}, {side * 0.22f, 0.0f, -0.66f}, {side * 0.04f, 0.0f, -0.6f});
    }
    Eyes(b, {0.08f, 0.02f, 0.4f}, 0.025f);
    return mesh;
}

MeshData FishMosasaur() {
    // A mosasaur: a long sea lizard with a toothed snout, four paddles and a tail fin below.
    const Vector4 back(0.3f, 0.42f, 0.34f, 1.0f), belly(0.82f, 0.8f, 0.66f, 1.0f), band(0.2f, 0.28f, 0.24f, 1.0f);
    const Vector4 tooth(0.98f, 0.96f, 0.9f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    std::vector<LoftRing> rings = BodyRings(0.38f, -0.62f, 0.1f, 0.09f, 0.1f);
    rings.front() = {0.38f, 0.06f, 0.05f};
    rings.insert(rings.begin(), {{0.64f, 0.0f, 0.0f}, {0.62f, 0.03f, 0.025f}, {0.5f, 0.05f, 0.04f}});
    b.Loft(Identity, rings, [&](Vector3 p) {
        if (p.y < -0.02f) return belly;
        return std::sin(p.z * 30.0f) > 0.7f ? band : back;
    });
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 5; ++i)
            b.Box(Place({side * 0.035f, -0.03f, 0.6f - 0.045f * i}, {0.012f, 0.03f, 0.012f}), tooth);
    }
    SideFins(b, {0.08f, -0.05f, 0.24f}, {0.26f, -0.1f, 0.1f}, 0.1f, back);
    SideFins(b, {0.07f, -0.05f, -0.12f}, {0.22f, -0.1f, -0.24f}, 0.09f, back);
    b.Triangle(Identity, back, {0, -0.01f, -0.5f}, {0, -0.22f, -0.7f}, {0, 0.0f, -0.64f});
    Eyes(b, {0.05f, 0.04f, 0.44f}, 0.025f);
    return mesh;
}

MeshData FishTitan() {
    // An armoured fish of the deep: plates over its head and jaw blades, a dark bronze body and a
    // shark's tail.
    const Vector4 bronze(0.36f, 0.3f, 0.24f, 1.0f), plate(0.55f, 0.5f, 0.44f, 1.0f), belly(0.7f, 0.64f, 0.56f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Loft(Identity, BodyRings(0.5f, -0.5f, 0.19f, 0.21f, 0.12f),
           [&](Vector3 p) { return Mix(belly, bronze, (p.y + 0.05f) * 9.0f); });
    b.Box(Place({0, 0.06f, 0.3f}, {0.34f, 0.3f, 0.26f}), plate);
    b.Box(Place({0, 0.16f, 0.12f}, {0.26f, 0.1f, 0.2f}), plate);
    for (float side : {-1.0f, 1.0f})
        b.Box(Place({side * 0.08f, -0.1f, 0.44f}, {0.05f, 0.08f, 0.14f}), plate);
    b.Triangle(Identity, bronze, {0, 0.17f, 0.0f}, {0, 0.4f, -0.14f}, {0, 0.15f, -0.2f});
    SideFins(b, {0.16f, -0.08f, 0.12f}, {0.44f, -0.18f, -0.08f}, 0.14f, bronze);
    b.Triangle(Identity, bronze, {0, 0.02f, -0.46f}, {0, 0.3f, -0.7f}, {0, 0.0f, -0.56f});
    b.Triangle(Identity, bronze, {0, -0.02f, -0.46f}, {0, -0.2f, -0.62f}, {0, 0.0f, -0.54f});
    Eyes(b, {0.17f, 0.1f, 0.34f}, 0.04f);
    return mesh;
}

MeshData FishSquid() {
    // A giant squid: a long pointed mantle with fins at its tip, big eyes, eight arms and two long
    // tentacles trailing behind.
    const Vector4 red(0.78f, 0.28f, 0.32f, 1.0f), pale(0.95f, 0.65f, 0.6f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    const LoftRing mantle[] = {{0.52f, 0.0f, 0.0f},    {0.46f, 0.05f, 0.05f}, {0.3f, 0.11f, 0.1f}, {0.1f, 0.14f, 0.13f},
                               {-0.04f, 0.13f, 0.12f}, {-0.1f, 0.09f, 0.08f}, {-0.12f, 0.0f, 0.0f}};
    b.Loft(Identity, mantle, [&](Vector3 p) { return Mix(pale, red, (p.y + 0.05f) * 8.0f); });
    for (float side : {-1.0f, 1.0f})
        b.Triangle(Identity, red, {side * 0.03f, 0.0f, 0.5f}, {side * 0.2f, 0.0f, 0.4f}, {side * 0.06f, 0.0f, 0.3f});
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * engine::Pi * (static_cast<float>(i) + 0.5f) / 10.0f;
        const bool tentacle = i == 2 || i == 7;
        const float length = tentacle ? 0.62f : 0.36f;
        const Vector3 root(std::cos(a) * 0.07f, std::sin(a) * 0.06f, -0.1f);
        const size_t first = mesh.VertexCount();
        b.Loft(
            Identity,
            std::vector<LoftRing>{{root.z, 0.025f, 0.025f, root.y},
                                  {root.z - length * 0.8f, 0.012f, 0.012f, root.y * 0.8f},
                                  {root.z - length, 0.0f, 0.0f, root.y * 0.7f}},
            [&](Vector3) { return tentacle ? pale : red; }, 6);
        for (size_t v = first; v < mesh.VertexCount(); ++v)
            mesh.positions[v].x += std::cos(a) * (root.z - mesh.positions[v].z) * 0.3f;
    }
    Eyes(b, {0.12f, 0.03f, -0.04f}, 0.05f);
    return mesh;
}

} // namespace game::art
