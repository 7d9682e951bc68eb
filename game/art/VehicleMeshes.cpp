/*
 * Builds the submarine and the boat as coloured meshes out of scaled, turned and moved basic
 * solids. Each function fills a fresh MeshData through a MeshBuilder and returns it, and both
 * share Propeller for the stern. The bow points along +z: windows sit at positive z and propellers
 * at negative z, so a new part has to follow the same axes.
 */
#include "game/art/GameMeshes.h"

#include "engine/render/MeshBuilder.h"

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

const Vector4 Dark(0.08f, 0.1f, 0.12f, 1.0f);
const Vector4 Glass(0.25f, 0.6f, 0.75f, 1.0f);
const Vector4 Metal(0.55f, 0.58f, 0.6f, 1.0f);

// Three blades around a hub at `z`, facing along z.
void Propeller(MeshBuilder& b, float z, float radius, Vector4 colour) {
    b.Cone(Place({0, 0, z - 0.04f}, {0.1f, 0.12f, 0.1f}, {-90, 0, 0}), Metal, 10);
    for (float angle : {0.0f, 120.0f, 240.0f}) {
        // Read from right to left: the box is stretched to `radius`, pitched by 20 degrees and
        // moved out by half its length, so its root stays on the axis; only then is it spun to its
        // place. With a radius of 0.2 the upright blade runs from y = 0 to 0.2.
        Matrix4 blade = Place({0, 0, z}, Vector3(1.0f), {0, 0, angle}) *
                        Place({0, radius * 0.5f, 0}, {0.07f, radius, 0.015f}, {0, 20, 0});
        b.Box(blade, colour);
    }
}

} // namespace

MeshData Submarine() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vector4 hull(0.98f, 0.78f, 0.16f, 1.0f);
    const Vector4 trim(0.9f, 0.45f, 0.1f, 1.0f);
    b.Sphere(Place({0, 0, 0.02f}, {0.46f, 0.42f, 0.92f}), hull, 20, 12);
    // Front window and portholes.
    b.Sphere(Place({0, 0.04f, 0.38f}, {0.3f, 0.26f, 0.16f}), Glass, 14, 8);
    for (float side : {-1.0f, 1.0f}) {
        for (float z : {-0.12f, 0.1f}) b.Sphere(Place({side * 0.2f, 0.06f, z}, {0.05f, 0.09f, 0.09f}), Dark, 8, 6);
    }
    // Conning tower with a periscope.
    b.Cylinder(Place({0, 0.24f, -0.02f}, {0.2f, 0.16f, 0.34f}), trim, 16);
    b.Cylinder(Place({0.03f, 0.38f, -0.05f}, {0.03f, 0.14f, 0.03f}), Metal, 8);
    b.Box(Place({0.03f, 0.45f, -0.02f}, {0.04f, 0.04f, 0.08f}), Dark);
    // Tail fins and the propeller.
    b.Box(Place({0, 0, -0.42f}, {0.62f, 0.03f, 0.14f}), trim);
    b.Box(Place({0, 0.06f, -0.42f}, {0.03f, 0.3f, 0.14f}), trim);
    Propeller(b, -0.5f, 0.2f, Metal);
    return mesh;
}

MeshData Boat() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vector4 hull(0.95f, 0.95f, 0.92f, 1.0f);
    const Vector4 stripe(0.2f, 0.55f, 0.9f, 1.0f);
    b.Sphere(Place({0, 0, 0}, {0.4f, 0.3f, 0.8f}), hull, 16, 10);
    b.Sphere(Place({0, 0.1f, 0.22f}, {0.22f, 0.16f, 0.22f}), Glass, 12, 8);
    for (float side : {-1.0f, 1.0f}) {
        // The cylinder is stretched along y, so the turn of 90 degrees about x lays the float fore
        // and aft.
        b.Cylinder(Place({side * 0.3f, -0.08f, -0.05f}, {0.14f, 0.55f, 0.14f}, {90, 0, 0}), stripe, 12);
    }
    b.Box(Place({0, 0.2f, -0.25f}, {0.03f, 0.2f, 0.16f}), stripe);
    Propeller(b, -0.42f, 0.14f, Metal);
    return mesh;
}

} // namespace game::art
