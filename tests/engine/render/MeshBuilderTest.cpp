/*
 * Builds shapes into a MeshData and checks geometric properties, so a finer or coarser mesh still
 * passes while a hole or a wrong normal does not. The solids share one helper, which adds up area
 * vectors and compares normals with the direction from the centre. A skewed box, the torus and a
 * single triangle are measured on their own, by walking the indices in threes or the vertices
 * directly.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::MeshBuilder;
using engine::MeshData;
using engine::Vector3;

// The integral of the outward normal over a closed surface is zero, and its vertices' normals point
// away from the solid's centre.
void ExpectClosedAndOutward(const MeshData& mesh, Vector3 centre) {
    Vector3 sum(0.0f);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vector3 a = mesh.positions[mesh.indices[t]];
        Vector3 b = mesh.positions[mesh.indices[t + 1]];
        Vector3 c = mesh.positions[mesh.indices[t + 2]];
        Vector3 areaNormal = glm::cross(b - a, c - a) * 0.5f;
        // Orient each triangle by its vertex normals, so the winding convention does not matter.
        Vector3 vertexNormal = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
        // Half the cross product has the triangle's area as its length. On a closed solid these
        // vectors cancel, as a box's top and bottom do; a missing cap would leave its own area
        // behind in the sum.
        sum += glm::dot(areaNormal, vertexNormal) >= 0.0f ? areaNormal : -areaNormal;
    }
    EXPECT_LT(glm::length(sum), 1e-3f);
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        Vector3 out = mesh.positions[i] - centre;
        // A vertex on the centre itself has no outward direction to compare with.
        if (glm::length(out) < 1e-4f) continue;
        ASSERT_GE(glm::dot(mesh.normals[i], out), -1e-4f) << "vertex " << i;
    }
}

TEST(MeshBuilder, SolidsAreClosedWithOutwardNormalsUnderAnyPlacement) {
    const engine::Vector4 white(1.0f);
    // A rotated, unevenly scaled placement: normals must follow the inverse transpose.
    const engine::Matrix4 place = engine::Place({1.0f, 2.0f, -3.0f}, {2.0f, 0.5f, 1.0f}, {30.0f, 45.0f, 10.0f});
    // The pointed list starts and ends with rings whose last two numbers are zero, so its ends
    // need no cover. The capped list ends in open rings, which must be covered for the area sum to
    // vanish.
    const engine::LoftRing pointed[] = {{0.5f, 0.0f, 0.0f}, {0.3f, 0.25f, 0.3f}, {-0.2f, 0.3f, 0.35f}, {-0.5f, 0.0f, 0.0f}};
    const engine::LoftRing capped[] = {{-0.4f, 0.2f, 0.1f}, {0.0f, 0.3f, 0.3f}, {0.4f, 0.15f, 0.2f}};
    const std::pair<const char*, std::function<void(MeshBuilder&)>> solids[] = {
        {"box", [&](MeshBuilder& b) { b.Box(place, white); }},
        {"sphere", [&](MeshBuilder& b) { b.Sphere(place, white, 12, 8); }},
        {"cylinder", [&](MeshBuilder& b) { b.Cylinder(place, white, 12); }},
        {"cone", [&](MeshBuilder& b) { b.Cone(place, white, 12); }},
        {"pointed loft", [&](MeshBuilder& b) { b.Loft(place, pointed, {}, 12); }},
        {"capped loft", [&](MeshBuilder& b) { b.Loft(place, capped, {}, 12); }},
    };
    for (const auto& [name, build] : solids) {
        SCOPED_TRACE(name);
        MeshData mesh;
        MeshBuilder builder(mesh);
        build(builder);
        // Must stay equal to the position in place, or outward would be measured from the wrong
        // point.
        ExpectClosedAndOutward(mesh, {1.0f, 2.0f, -3.0f});
    }
}

TEST(MeshBuilder, BoxFaceNormalsArePerpendicularToTheirFacesWhenSkewed) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    builder.Box(engine::Place({0, 0, 0}, {3.0f, 0.2f, 1.0f}, {0.0f, 30.0f, 20.0f}), engine::Vector4(1.0f));
    // A normal at right angles to two edges from one corner is at right angles to the whole face.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vector3 a = mesh.positions[mesh.indices[t]];
        Vector3 b = mesh.positions[mesh.indices[t + 1]];
        Vector3 c = mesh.positions[mesh.indices[t + 2]];
        Vector3 n = mesh.normals[mesh.indices[t]];
        EXPECT_NEAR(glm::dot(n, glm::normalize(b - a)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(n, glm::normalize(c - a)), 0.0f, 1e-4f);
    }
}

TEST(MeshBuilder, TorusLiesFlatAroundItsAxis) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    builder.Torus(engine::Matrix4(1.0f), engine::Vector4(1.0f), 0.5f, 0.05f, 24, 6);
    for (const Vector3& p : mesh.positions) {
        float ring = glm::length(engine::Vector2(p.x, p.z));
        // The distance to the ring's centre line must equal the tube radius: with z = 0, the point
        // x = 0.55, y = 0 gives (0.05, 0), and x = 0.5, y = 0.05 gives (0, 0.05).
        ASSERT_NEAR(glm::length(engine::Vector2(ring - 0.5f, p.y)), 0.05f, 1e-4f);
    }
}

TEST(MeshBuilder, FinsShowBothSidesWithoutFightingForDepth) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    builder.Triangle(engine::Matrix4(1.0f), engine::Vector4(1.0f), {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(mesh.TriangleCount(), 2u);
    // Opposite normals, each face moved a hair towards its own side.
    EXPECT_NEAR(glm::dot(mesh.normals[0], mesh.normals[3]), -1.0f, 1e-5f);
    // Both faces are perpendicular to this normal, so the sign is the same whichever corners are
    // compared.
    EXPECT_GT(glm::dot(mesh.positions[0] - mesh.positions[3], mesh.normals[0]), 0.0f);
}

} // namespace
