// The sea's fish kinds, each with a silhouette of its own and its colours painted on: their
// content tints them white. Bodies are lofted from nose (+z) to tail; fins are double-sided
// triangles. The tail end, behind the middle, is what the swim sway bends.
#include "game/art/FishParts.h"
#include "game/art/GameMeshes.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::art {

using engine::LoftRing;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Place;
using engine::Vector3;
using engine::Vector4;


MeshData FishDory() {
    // A blue tang: a tall flat oval, a dark band over the back, a yellow tail.
    const Vector4 blue(0.16f, 0.38f, 0.98f, 1.0f), navy(0.05f, 0.08f, 0.28f, 1.0f), yellow(1.0f, 0.86f, 0.12f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    const auto rings = BodyRings(0.42f, -0.3f, 0.13f, 0.36f, 0.22f);
    b.Loft(Identity, rings, [&](Vector3 p) {
        // The band: a curve from above the eye over the back to the tail stalk.
        const float band = 0.12f + 0.35f * (p.z + 0.3f) * (0.42f - p.z) * 3.0f;
        if (p.y > band - 0.02f && p.y < band + 0.14f && p.z < 0.3f) return navy;
        return p.z < -0.22f ? yellow : Mix(blue, Vector4(0.45f, 0.65f, 1.0f, 1.0f), -p.y * 2.0f);
    });
    b.Triangle(Identity, navy, {0, 0.3f, 0.22f}, {0, 0.42f, -0.05f}, {0, 0.2f, -0.25f});
    b.Triangle(Identity, navy, {0, -0.28f, 0.12f}, {0, -0.38f, -0.08f}, {0, -0.18f, -0.25f});
    b.Triangle(Identity, yellow, {0, 0, -0.28f}, {0, 0.28f, -0.56f}, {0, 0, -0.45f});
    b.Triangle(Identity, yellow, {0, 0, -0.28f}, {0, -0.28f, -0.56f}, {0, 0, -0.45f});
    SideFins(b, {0.1f, -0.05f, 0.18f}, {0.26f, -0.12f, -0.02f}, 0.1f, yellow);
    Eyes(b, {0.085f, 0.1f, 0.3f}, 0.07f);
    return mesh;
}

MeshData FishClown() {
    // A clownfish: round and orange with three white bands edged in black, and a rounded tail.
    const Vector4 orange(1.0f, 0.45f, 0.05f, 1.0f), white(1.0f, 1.0f, 0.98f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    const auto rings = BodyRings(0.45f, -0.28f, 0.19f, 0.27f, 0.3f);
    constexpr float Bands[][2] = {{0.2f, 0.29f}, {-0.03f, 0.08f}, {-0.25f, -0.18f}};
    b.Loft(Identity, rings, [&](Vector3 p) {
        for (const auto& band : Bands) {
            if (p.z > band[0] - 0.025f && p.z < band[1] + 0.025f)
                return p.z > band[0] && p.z < band[1] ? white : Black;
        }
        return orange;
    });
    FanTail(b, -0.25f, 0.25f, 0.22f, 5, orange, Mix(orange, Black, 0.3f));
    b.Triangle(Identity, orange, {0, 0.24f, 0.18f}, {0, 0.36f, 0.0f}, {0, 0.2f, -0.2f});
    SideFins(b, {0.15f, -0.06f, 0.15f}, {0.32f, -0.14f, -0.02f}, 0.1f, orange);
    Eyes(b, {0.13f, 0.06f, 0.32f}, 0.075f);
    return mesh;
}

MeshData FishTuna(const TunaColours& colours) {
    // A tuna: a fast torpedo, dark above and silver below, with a sickle tail and bright finlets.
    const Vector4 navy = colours.back, silver = colours.belly, yellow = colours.finlets;
    MeshData mesh;
    MeshBuilder b(mesh);
    const auto rings = BodyRings(0.5f, -0.36f, 0.16f, 0.2f, 0.12f);
    b.Loft(Identity, rings, [&](Vector3 p) { return Mix(silver, navy, (p.y + 0.02f) * 12.0f); });
    b.Triangle(Identity, navy, {0, 0, -0.34f}, {0, 0.34f, -0.56f}, {0, 0.02f, -0.44f});
    b.Triangle(Identity, navy, {0, 0, -0.34f}, {0, -0.34f, -0.56f}, {0, -0.02f, -0.44f});
    b.Triangle(Identity, navy, {0, 0.17f, 0.16f}, {0, 0.34f, 0.02f}, {0, 0.15f, -0.02f});
    for (int i = 0; i < 4; ++i) {
        const float z = -0.08f - 0.06f * static_cast<float>(i);
        const float top = 0.15f - 0.035f * static_cast<float>(i);
        b.Triangle(Identity, yellow, {0, top, z}, {0, top + 0.05f, z - 0.04f}, {0, top - 0.01f, z - 0.05f});
    }
    SideFins(b, {0.13f, -0.02f, 0.2f}, {0.34f, -0.08f, -0.08f}, 0.07f, navy);
    Eyes(b, {0.1f, 0.04f, 0.36f}, 0.055f);
    return mesh;
}

MeshData FishJelly(const JellyColours& colours) {
    // A jellyfish: a round bell and tentacles trailing behind it as it goes.
    const Vector4 bell = colours.bell, rim = colours.rim, tentacle = colours.tentacle;
    MeshData mesh;
    MeshBuilder b(mesh);
    const LoftRing dome[] = {{0.45f, 0.0f, 0.0f},   {0.42f, 0.2f, 0.12f}, {0.34f, 0.3f, 0.2f},
                             {0.2f, 0.34f, 0.22f},  {0.06f, 0.3f, 0.18f}, {0.0f, 0.26f, 0.12f}};
    b.Loft(Identity, dome, [&](Vector3 p) { return Mix(rim, bell, (p.z - 0.02f) * 4.0f); }, 20);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * engine::Pi * (static_cast<float>(i) + 0.5f) / 8.0f;
        const Vector3 root(std::cos(a) * 0.2f, std::sin(a) * 0.12f, 0.02f);
        const float length = 0.42f + 0.12f * static_cast<float>(i % 3);
        const size_t first = mesh.VertexCount();
        b.Loft(Identity,
               std::vector<LoftRing>{{root.z, 0.03f, 0.03f, root.y}, {root.z - length * 0.5f, 0.022f, 0.022f, root.y * 0.8f},
                                     {root.z - length, 0.0f, 0.0f, root.y * 0.6f}},
               [&](Vector3) { return tentacle; }, 6);
        // Tentacles fan out sideways a little: move this one's vertices out by their distance back.
        for (size_t v = first; v < mesh.VertexCount(); ++v)
            mesh.positions[v].x += std::cos(a) * (root.z - mesh.positions[v].z) * 0.35f;
    }
    return mesh;
}

MeshData FishTrumpet() {
    // A trumpetfish: long and thin with a tube of a snout and a small fan of a tail, spotted.
    const Vector4 gold(0.98f, 0.8f, 0.18f, 1.0f), spot(0.62f, 0.38f, 0.1f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    std::vector<LoftRing> rings = BodyRings(0.3f, -0.5f, 0.065f, 0.085f, 0.3f);
    rings.front() = {0.3f, 0.025f, 0.025f};
    rings.insert(rings.begin(), {{0.62f, 0.0f, 0.0f}, {0.6f, 0.03f, 0.03f}, {0.45f, 0.02f, 0.02f}});
    b.Loft(Identity, rings, [&](Vector3 p) {
        const bool spotted = std::sin(p.z * 60.0f) > 0.6f && std::abs(p.y) < 0.05f && p.z < 0.28f;
        return spotted ? spot : gold;
    });
    FanTail(b, -0.48f, 0.17f, 0.09f, 3, gold, spot);
    b.Triangle(Identity, gold, {0, 0.07f, -0.2f}, {0, 0.14f, -0.32f}, {0, 0.05f, -0.38f});
    b.Triangle(Identity, gold, {0, -0.07f, -0.2f}, {0, -0.14f, -0.32f}, {0, -0.05f, -0.38f});
    Eyes(b, {0.045f, 0.03f, 0.28f}, 0.04f);
    return mesh;
}

MeshData FishShark() {
    // A shark: a pointed snout, wide side fins that read from above, a tall dorsal fin and a
    // tail with the longer lobe on top.
    const Vector4 grey(0.42f, 0.48f, 0.58f, 1.0f), belly(0.92f, 0.93f, 0.95f, 1.0f), dark(0.3f, 0.35f, 0.44f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    std::vector<LoftRing> rings = BodyRings(0.55f, -0.36f, 0.15f, 0.17f, 0.15f);
    b.Loft(Identity, rings, [&](Vector3 p) { return Mix(belly, grey, (p.y + 0.04f) * 14.0f); });
    b.Triangle(Identity, dark, {0, 0.14f, 0.12f}, {0, 0.42f, -0.06f}, {0, 0.13f, -0.12f});
    SideFins(b, {0.12f, -0.06f, 0.16f}, {0.46f, -0.16f, -0.06f}, 0.16f, dark);
    b.Triangle(Identity, dark, {0, 0.02f, -0.32f}, {0, 0.34f, -0.62f}, {0, 0.0f, -0.45f});
    b.Triangle(Identity, dark, {0, -0.02f, -0.34f}, {0, -0.2f, -0.5f}, {0, 0.0f, -0.43f});
    Eyes(b, {0.08f, 0.05f, 0.36f}, 0.035f);
    // Gill slits.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float z = 0.24f - 0.035f * static_cast<float>(i);
            b.Box(Place({side * 0.13f, 0.0f, z}, {0.01f, 0.09f, 0.008f}), dark);
        }
    }
    return mesh;
}

MeshData FishWhale() {
    // A whale: a broad head, long flippers, a pale grooved throat and flat flukes.
    const Vector4 back(0.28f, 0.34f, 0.52f, 1.0f), throat(0.8f, 0.84f, 0.9f, 1.0f), groove(0.55f, 0.6f, 0.7f, 1.0f);
    MeshData mesh;
    MeshBuilder b(mesh);
    std::vector<LoftRing> rings = BodyRings(0.55f, -0.5f, 0.22f, 0.2f, 0.1f);
    b.Loft(Identity, rings, [&](Vector3 p) {
        if (p.y < -0.06f && p.z > 0.0f) return std::sin(p.x * 90.0f) > 0.4f ? groove : throat;
        return Mix(throat, back, (p.y + 0.1f) * 8.0f);
    }, 20);
    SideFins(b, {0.18f, -0.08f, 0.22f}, {0.55f, -0.22f, -0.04f}, 0.12f, back);
    for (float side : {-1.0f, 1.0f}) {
        b.Triangle(Identity, back, {0, 0, -0.48f}, {side * 0.36f, 0.02f, -0.7f}, {side * 0.06f, 0, -0.64f});
    }
    b.Triangle(Identity, back, {0, 0.17f, -0.12f}, {0, 0.24f, -0.2f}, {0, 0.15f, -0.24f});
    Eyes(b, {0.19f, -0.04f, 0.3f}, 0.035f);
    return mesh;
}

} // namespace game::art
