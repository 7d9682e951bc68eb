/*
 * Builds fish from ellipsoids, flat triangle fins and small extras, nose toward +z, each into a
 * fresh mesh. The small, long, big and spiky fish start from Body, which reads its proportions
 * from a FishShape, while the flat one assembles its own parts. ShadeByHeight recolours everything
 * from a given vertex to the mesh's end, so it has to run right after the body sphere, before fins
 * and eyes are added.
 */
#include "game/art/GameMeshes.h"

#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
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

// Fish are pale (the material colour tints them) with a darker back, so one mesh serves every kind.
const Vector4 Belly(0.98f, 0.98f, 0.95f, 1.0f);
const Vector4 Back(0.62f, 0.66f, 0.72f, 1.0f);
const Vector4 Fin(0.8f, 0.82f, 0.86f, 1.0f);
const Vector4 EyeWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Vector4 Pupil(0.03f, 0.03f, 0.05f, 1.0f);

struct FishShape {
    Vector3 body;        ///< ellipsoid size
    float tailSize;      ///< tail fin height and length
    float dorsal;        ///< dorsal fin height (0: none)
    float eyeSize;
};

// Places every part by fractions of the body's size, so one set of numbers fits all shapes. The
// builder must write into this same mesh, because the shading edits its vertices directly.
void Body(MeshBuilder& b, MeshData& mesh, const FishShape& shape) {
    size_t first = mesh.VertexCount();
    b.Sphere(Place({0, 0, 0}, shape.body), Belly, 18, 10);
    ShadeByHeight(mesh, first, Belly, Back);
    // At 0.45 of the length the root sits just inside the body's end at 0.5, leaving no gap. A
    // body 0.72 long with a 0.28 tail has its root at -0.324 and its tail tips at -0.604.
    float tailRoot = -shape.body.z * 0.45f;
    float t = shape.tailSize;
    b.Triangle(Matrix4(1.0f), Fin, {0, 0, tailRoot}, {0, t * 0.5f, tailRoot - t}, {0, -t * 0.5f, tailRoot - t});
    if (shape.dorsal > 0.0f) {
        float top = shape.body.y * 0.45f;
        b.Triangle(Matrix4(1.0f), Fin, {0, top, shape.body.z * 0.2f}, {0, top + shape.dorsal, -shape.body.z * 0.1f},
                   {0, top, -shape.body.z * 0.3f});
    }
    // Side fins.
    for (float side : {-1.0f, 1.0f}) {
        float x = side * shape.body.x * 0.45f;
        b.Triangle(Matrix4(1.0f), Fin, {x, -shape.body.y * 0.1f, shape.body.z * 0.12f},
                   {x + side * shape.body.x * 0.35f, -shape.body.y * 0.3f, -shape.body.z * 0.05f},
                   {x, -shape.body.y * 0.2f, -shape.body.z * 0.05f});
    }
    // Eyes near the front, just outside the body.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 eye(side * shape.body.x * 0.36f, shape.body.y * 0.12f, shape.body.z * 0.3f);
        b.Sphere(Place(eye, Vector3(shape.eyeSize)), EyeWhite, 8, 6);
        // The pupil is shifted outward and slightly forward, far enough to poke through the white
        // instead of being buried in it.
        b.Sphere(Place(eye + Vector3(side * shape.eyeSize * 0.3f, 0, shape.eyeSize * 0.15f), Vector3(shape.eyeSize * 0.55f)),
                 Pupil, 6, 4);
    }
}

} // namespace

// Measures the height range of the new vertices first, then blends between the two colours by each
// vertex's place in it.
void ShadeByHeight(MeshData& mesh, size_t first, Vector4 below, Vector4 above) {
    // With no vertices added there is nothing to start the range from.
    if (first >= mesh.VertexCount()) return;
    float low = mesh.positions[first].y, high = low;
    for (size_t i = first; i < mesh.VertexCount(); ++i) {
        low = std::min(low, mesh.positions[i].y);
        high = std::max(high, mesh.positions[i].y);
    }
    // A level set of vertices would divide by zero; the tiny span gives them all the lower colour.
    float span = std::max(high - low, 1e-5f);
    for (size_t i = first; i < mesh.VertexCount(); ++i) {
        float t = (mesh.positions[i].y - low) / span;
        // Squaring keeps the pale colour well up the flanks: halfway up, only a quarter of the
        // upper colour is mixed in.
        mesh.colours[i] = glm::mix(below, above, t * t);
    }
}

MeshData FishSmall() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Body(b, mesh, {{0.34f, 0.42f, 0.72f}, 0.28f, 0.12f, 0.09f});
    return mesh;
}

MeshData FishLong() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Body(b, mesh, {{0.18f, 0.22f, 0.85f}, 0.2f, 0.08f, 0.06f});
    // A long ribbon of a fin along the back.
    b.Triangle(Matrix4(1.0f), Fin, {0, 0.09f, 0.3f}, {0, 0.17f, -0.1f}, {0, 0.08f, -0.38f});
    return mesh;
}

MeshData FishFlat() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A ray: wide and flat, with wing tips and a thin tail.
    size_t first = mesh.VertexCount();
    b.Sphere(Place({0, 0, 0}, {0.95f, 0.14f, 0.7f}), Belly, 20, 8);
    // Shaded before the wings, eyes and tail exist, so those keep their own colours.
    ShadeByHeight(mesh, first, Belly, Back);
    for (float side : {-1.0f, 1.0f}) {
        b.Triangle(Matrix4(1.0f), Back, {side * 0.3f, 0.02f, 0.2f}, {side * 0.5f, 0.0f, -0.1f}, {side * 0.2f, 0.02f, -0.2f});
        Vector3 eye(side * 0.12f, 0.06f, 0.22f);
        b.Sphere(Place(eye, Vector3(0.06f)), EyeWhite, 8, 6);
        b.Sphere(Place(eye + Vector3(0, 0.02f, 0.01f), Vector3(0.035f)), Pupil, 6, 4);
    }
    // The quarter turn about x lays the upright cylinder along z, from -0.35, where the body ends,
    // back to -0.75.
    b.Cylinder(Place({0, 0, -0.55f}, {0.03f, 0.4f, 0.03f}, {90, 0, 0}), Back, 6);
    return mesh;
}

MeshData FishBig() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Body(b, mesh, {{0.48f, 0.56f, 0.8f}, 0.42f, 0.22f, 0.08f});
    // A heavy jaw.
    b.Box(Place({0, -0.12f, 0.3f}, {0.3f, 0.1f, 0.16f}), Back);
    return mesh;
}

MeshData FishSpiky() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A dorsal height of 0 leaves that fin out.
    Body(b, mesh, {{0.62f, 0.6f, 0.7f}, 0.24f, 0.0f, 0.1f});
    // Spikes all over a puffer's body, pointing out from its centre.
    const Vector3 radius(0.31f, 0.3f, 0.35f);
    // The rings stand at 45, 90 and 135 degrees from the top, so no spikes bunch up at the poles.
    for (int ring = 1; ring <= 3; ++ring) {
        float polar = Pi * static_cast<float>(ring) / 4.0f;
        for (int i = 0; i < 8; ++i) {
            // Odd rings are turned half a step, 22.5 degrees, so that neighbouring rows
            // interleave.
            float azimuth = 2.0f * Pi * (static_cast<float>(i) + 0.5f * static_cast<float>(ring % 2)) / 8.0f;
            Vector3 dir(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            // Multiplying per axis puts the point on the ellipsoid's surface, as the radii are
            // half the body's size.
            Vector3 at = dir * radius;
            Quaternion turn = glm::rotation(Vector3(0, 1, 0), Normalized(dir));
            // Applied right to left: the cone is scaled while upright, then turned, then moved.
            // Scaling after the turn would skew it.
            Matrix4 place = glm::translate(Matrix4(1.0f), at + dir * 0.05f) * glm::mat4_cast(turn) *
                            glm::scale(Matrix4(1.0f), Vector3(0.05f, 0.12f, 0.05f));
            b.Cone(place, Back, 6);
        }
    }
    return mesh;
}

} // namespace game::art
