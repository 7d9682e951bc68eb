/*
 * Appends simple solids to one triangle mesh, held as matching arrays of positions, normals and
 * colours plus a list of indices. Each shape is laid out in its own object space, and PlacedVertex
 * carries its points and normals through the `place` matrix before Vertex stores them. Shapes can
 * follow one another in any order, because their faces count from the vertex indices at which they
 * began. The round shapes raise too small side counts to a minimum and repeat the first column of
 * vertices at the seam.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Normals need the inverse transpose to stay square to a surface that is scaled unevenly: with
// size (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), before normalising. The matrix must be
// invertible, so no axis of `place` may have size zero.
glm::mat3 NormalMatrix(const Matrix4& place) {
    return glm::transpose(glm::inverse(glm::mat3(place)));
}

} // namespace

// The product applies to a point from right to left: size first, then rotation, then position.
// With no rotation, size (2, 1, 1) and position (10, 0, 0) take the local point (0.5, 0, 0) to
// (11, 0, 0). Scaling before turning keeps the size along the shape's own axes.
Matrix4 Place(Vector3 position, Vector3 size, Vector3 degrees) {
    Matrix4 m = glm::translate(Matrix4(1.0f), position);
    m = m * glm::mat4_cast(QuaternionFromEuler(degrees));
    return glm::scale(m, size);
}

// The three arrays grow together, so the returned index is valid in each of them. A normal that
// normalises to zero is replaced by Up, and callers may pass normals of other lengths.
uint32_t MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector4 colour) {
    _mesh.positions.push_back(position);
    _mesh.normals.push_back(Normalized(normal) == Vector3(0.0f) ? Up() : Normalized(normal));
    _mesh.colours.push_back(colour);
    return static_cast<uint32_t>(_mesh.positions.size() - 1);
}

void MeshBuilder::Face(uint32_t a, uint32_t b, uint32_t c) {
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

uint32_t MeshBuilder::PlacedVertex(const Matrix4& place, const glm::mat3& normalMatrix, Vector3 position,
                                   Vector3 normal, Vector4 colour) {
    return Vertex(Vector3(place * Vector4(position, 1.0f)), normalMatrix * normal, colour);
}

// Builds a unit cube around the origin from 24 vertices. The six faces share no corners, since a
// shared vertex could hold only one normal and the edges would be shaded as if rounded.
void MeshBuilder::Box(const Matrix4& place, Vector4 colour) {
    glm::mat3 nm = NormalMatrix(place);
    // Each face: its normal and two axes spanning it.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The first axis must not be parallel to the normal, or the cross product would be zero;
        // the top and bottom faces therefore use x. For n = (1, 0, 0), u is y, v is z and the
        // first corner is (0.5, -0.5, -0.5).
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        Vector3 c = n * 0.5f;
        uint32_t i0 = PlacedVertex(place, nm, c - u * 0.5f - v * 0.5f, n, colour);
        uint32_t i1 = PlacedVertex(place, nm, c + u * 0.5f - v * 0.5f, n, colour);
        uint32_t i2 = PlacedVertex(place, nm, c + u * 0.5f + v * 0.5f, n, colour);
        uint32_t i3 = PlacedVertex(place, nm, c - u * 0.5f + v * 0.5f, n, colour);
        Face(i0, i1, i2);
        Face(i0, i2, i3);
    }
}

// Builds a sphere of diameter 1 as rings of vertices from the top pole to the bottom one, so
// `place` sets the real size. On a unit sphere the direction from the centre is also the normal,
// hence the single vector n for both.
void MeshBuilder::Sphere(const Matrix4& place, Vector4 colour, int slices, int stacks) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    glm::mat3 nm = NormalMatrix(place);
    // Taken before any vertex is added, so the indices below skip whatever the mesh already holds.
    auto base = static_cast<uint32_t>(_mesh.positions.size());
    for (int j = 0; j <= stacks; ++j) {
        float polar = Pi * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            float azimuth = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(slices);
            Vector3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            PlacedVertex(place, nm, n * 0.5f, n, colour);
        }
    }
    // A ring holds one vertex more than there are slices. With 3 slices, base 0, j = 1 and i = 2,
    // a is 6 and b is 10, giving faces (6, 10, 7) and (7, 10, 11) without wrapping an index.
    auto row = static_cast<uint32_t>(slices + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(stacks); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            uint32_t a = base + j * row + i;
            uint32_t b = a + row;
            Face(a, b, a + 1);
            Face(a + 1, b, b + 1);
        }
    }
}

void MeshBuilder::Cylinder(const Matrix4& place, Vector4 colour, int slices) {
    slices = std::max(slices, 3);
    glm::mat3 nm = NormalMatrix(place);
    auto base = static_cast<uint32_t>(_mesh.positions.size());
    for (int i = 0; i <= slices; ++i) {
        float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(slices);
        Vector3 n(std::cos(a), 0.0f, std::sin(a));
        // Each step adds a bottom and then a top vertex, so a column starts at an even offset from
        // base and its top is one further. The quad between two columns is a, a + 1, a + 2, a + 3.
        PlacedVertex(place, nm, n * 0.5f + Vector3(0, -0.5f, 0), n, colour);
        PlacedVertex(place, nm, n * 0.5f + Vector3(0, 0.5f, 0), n, colour);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
        uint32_t a = base + i * 2;
        Face(a, a + 1, a + 2);
        Face(a + 2, a + 1, a + 3);
    }
    // The caps get vertices of their own because their normals point along y while the side's
    // point outwards.
    for (float y : {-0.5f, 0.5f}) {
        Vector3 n(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f);
        uint32_t centre = PlacedVertex(place, nm, Vector3(0, y, 0), n, colour);
        for (int i = 0; i <= slices; ++i) {
            float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(slices);
            PlacedVertex(place, nm, Vector3(std::cos(a) * 0.5f, y, std::sin(a) * 0.5f), n, colour);
        }
        // The rim has slices + 1 vertices after the centre, so the last triangle's centre + 2 + i
        // is the repeated first rim point.
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) Face(centre, centre + 1 + i, centre + 2 + i);
    }
}

void MeshBuilder::Cone(const Matrix4& place, Vector4 colour, int slices) {
    slices = std::max(slices, 3);
    glm::mat3 nm = NormalMatrix(place);
    // The side's normal leans up by the cone's half angle: radius 0.5 over height 1.
    float lean = 0.5f;
    for (int i = 0; i < slices; ++i) {
        float a0 = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(slices);
        float a1 = 2.0f * Pi * static_cast<float>(i + 1) / static_cast<float>(slices);
        float am = (a0 + a1) * 0.5f;
        Vector3 r0(std::cos(a0), 0, std::sin(a0));
        Vector3 r1(std::cos(a1), 0, std::sin(a1));
        Vector3 rm(std::cos(am), 0, std::sin(am));
        // Across and up, the normal (1, 0.5) is square to the slant (-0.5, 1), as -0.5 + 0.5 = 0.
        // Vertex brings it to unit length.
        uint32_t b0 = PlacedVertex(place, nm, r0 * 0.5f + Vector3(0, -0.5f, 0), r0 + Vector3(0, lean, 0), colour);
        uint32_t b1 = PlacedVertex(place, nm, r1 * 0.5f + Vector3(0, -0.5f, 0), r1 + Vector3(0, lean, 0), colour);
        // Every side triangle has its own tip vertex with the normal of its middle angle, since
        // one shared tip could not face all sides.
        uint32_t tip = PlacedVertex(place, nm, Vector3(0, 0.5f, 0), rm + Vector3(0, lean, 0), colour);
        Face(b0, tip, b1);
    }
    Vector3 down(0, -1, 0);
    uint32_t centre = PlacedVertex(place, nm, Vector3(0, -0.5f, 0), down, colour);
    for (int i = 0; i <= slices; ++i) {
        float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(slices);
        PlacedVertex(place, nm, Vector3(std::cos(a) * 0.5f, -0.5f, std::sin(a) * 0.5f), down, colour);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) Face(centre, centre + 2 + i, centre + 1 + i);
}

// Sweeps a circle of minorRadius round the y axis at a distance of majorRadius. Both are in object
// units before `place`: radii 1 and 0.25 span from 0.75 to 1.25 from the axis. A minorRadius above
// majorRadius makes the tube run through itself.
void MeshBuilder::Torus(const Matrix4& place, Vector4 colour, float majorRadius, float minorRadius, int segments,
                        int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    glm::mat3 nm = NormalMatrix(place);
    auto base = static_cast<uint32_t>(_mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
        float u = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        Vector3 radial(std::cos(u), 0.0f, std::sin(u));
        for (int j = 0; j <= sides; ++j) {
            float v = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(sides);
            Vector3 n = radial * std::cos(v) + Vector3(0, std::sin(v), 0);
            PlacedVertex(place, nm, radial * majorRadius + n * minorRadius, n, colour);
        }
    }
    auto row = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            uint32_t a = base + i * row + j;
            uint32_t b = a + row;
            Face(a, b, a + 1);
            Face(a + 1, b, b + 1);
        }
    }
}

// Skins a body through elliptical rings placed along z, then caps its open ends. At least two
// rings are needed, because normals and caps read a neighbouring ring. `paint` receives the point
// in object space, so a pattern stays with the body wherever it is placed; without one the
// vertices are white.
void MeshBuilder::Loft(const Matrix4& place, std::span<const LoftRing> rings, const Paint& paint, int sides) {
    if (rings.size() < 2) return;
    sides = std::max(sides, 3);
    glm::mat3 nm = NormalMatrix(place);
    const auto ringCount = static_cast<int>(rings.size());
    // Ring numbers are clamped, which makes the lengthwise difference one sided at the ends. Side
    // numbers are not: -1 and sides + 1 simply wrap round through sine and cosine.
    auto point = [&](int ring, int side) {
        const LoftRing& r = rings[static_cast<size_t>(std::clamp(ring, 0, ringCount - 1))];
        const float a = 2.0f * Pi * static_cast<float>(side) / static_cast<float>(sides);
        return Vector3(std::cos(a) * r.halfWidth, r.y + std::sin(a) * r.halfHeight, r.z);
    };
    auto base = static_cast<uint32_t>(_mesh.positions.size());
    for (int i = 0; i < ringCount; ++i) {
        for (int j = 0; j <= sides; ++j) {
            const Vector3 p = point(i, j);
            // The normal from the surface's two directions: round the ring, and along the body (one
            // sided at the ends). At a pointed end the ring has no size, so the next ring's shape is used.
            Vector3 around = point(i, j + 1) - point(i, j - 1);
            if (glm::length(around) < 1e-6f) around = point(i == 0 ? 1 : i - 1, j + 1) - point(i == 0 ? 1 : i - 1, j - 1);
            const Vector3 along = point(i + 1, j) - point(i - 1, j);
            Vector3 n = glm::cross(around, along);
            const Vector3 centre(0.0f, rings[static_cast<size_t>(i)].y, rings[static_cast<size_t>(i)].z);
            // At a pointed end the point is the ring's centre and gives no direction, so outward
            // runs along z away from the neighbouring ring.
            const Vector3 outward = glm::length(p - centre) > 1e-6f ? p - centre
                                                                    : Vector3(0, 0, rings[static_cast<size_t>(i)].z - rings[static_cast<size_t>(i == 0 ? 1 : i - 1)].z);
            // The cross product's sign depends on whether the rings run towards +z or -z;
            // comparing with outward makes either order work.
            if (glm::dot(n, outward) < 0.0f) n = -n;
            // The two directions can be parallel or zero, which leaves no cross product to use.
            if (glm::length(n) < 1e-9f) n = outward;
            PlacedVertex(place, nm, p, n, paint ? paint(p) : Vector4(1.0f));
        }
    }
    auto row = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(ringCount); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            uint32_t a = base + i * row + j;
            uint32_t b = a + row;
            Face(a, b, a + 1);
            Face(a + 1, b, b + 1);
        }
    }
    // Ends that are not pointed get a flat cap.
    for (int end : {0, ringCount - 1}) {
        const LoftRing& r = rings[static_cast<size_t>(end)];
        if (r.halfWidth <= 1e-6f || r.halfHeight <= 1e-6f) continue;
        // The cap faces away from the neighbouring ring: with rings at z = 0 and z = 2, the first
        // end gets -z and the last +z.
        const float away = r.z - rings[static_cast<size_t>(end == 0 ? 1 : end - 1)].z;
        const Vector3 n(0.0f, 0.0f, away >= 0.0f ? 1.0f : -1.0f);
        uint32_t centre = PlacedVertex(place, nm, Vector3(0.0f, r.y, r.z), n, paint ? paint(Vector3(0.0f, r.y, r.z)) : Vector4(1.0f));
        for (int j = 0; j <= sides; ++j) {
            const Vector3 p = point(end, j);
            PlacedVertex(place, nm, p, n, paint ? paint(p) : Vector4(1.0f));
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) Face(centre, centre + 1 + j, centre + 2 + j);
    }
}

// Makes a flat triangle visible and lit from both sides. The gap is added before `place`, so the
// scale in `place` also stretches the 0.004 between the faces.
void MeshBuilder::Triangle(const Matrix4& place, Vector4 colour, Vector3 a, Vector3 b, Vector3 c) {
    glm::mat3 nm = NormalMatrix(place);
    Vector3 n = Normalized(glm::cross(b - a, c - a));
    // Two faces a hair apart so the depth test shows the one facing the viewer, lit on its side.
    Vector3 gap = n * 0.002f;
    uint32_t f0 = PlacedVertex(place, nm, a + gap, n, colour);
    uint32_t f1 = PlacedVertex(place, nm, b + gap, n, colour);
    uint32_t f2 = PlacedVertex(place, nm, c + gap, n, colour);
    Face(f0, f1, f2);
    uint32_t r0 = PlacedVertex(place, nm, a - gap, -n, colour);
    uint32_t r1 = PlacedVertex(place, nm, b - gap, -n, colour);
    uint32_t r2 = PlacedVertex(place, nm, c - gap, -n, colour);
    // Swapping the last two corners reverses the winding to agree with the opposite normal.
    Face(r0, r2, r1);
}

} // namespace engine
