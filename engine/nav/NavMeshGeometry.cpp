/*
 * Collects floor triangles and solid boxes into flat arrays for the mesh builder. AddFloor goes
 * through AddTriangles, so index checks and winding are handled in one place; boxes are kept apart
 * from the floor.
 */
#include "engine/nav/NavMeshGeometry.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

void NavMeshGeometry::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices) {
    // An incomplete last triangle is dropped: 7 indices are cut to 6, so the loop below can read
    // three at a time.
    if (!Log::Assert(indices.size() % 3 == 0, "NavMeshGeometry::AddTriangles needs three indices per triangle")) {
        indices = indices.first(indices.size() - indices.size() % 3);
    }
    // Indices count from this call's first vertex. With 12 floats stored, base is 4 and index 0 is
    // stored as 4.
    const int base = static_cast<int>(_vertices.size() / 3);
    for (const Vector3& v : vertices) {
        _vertices.push_back(v.x);
        _vertices.push_back(v.y);
        _vertices.push_back(v.z);
    }
    const int count = static_cast<int>(vertices.size());
    int skipped = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        // Recast takes a triangle as floor only when its normal points up, so downward ones are turned over.
        const Vector3 normal = glm::cross(vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)],
                                          vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)]);
        _triangles.push_back(base + a);
        // Swapping two corners reverses the normal; a vertical triangle (normal.y of 0) keeps its
        // order.
        if (normal.y < 0.0f) {
            _triangles.push_back(base + c);
            _triangles.push_back(base + b);
        } else {
            _triangles.push_back(base + b);
            _triangles.push_back(base + c);
        }
    }
    if (skipped > 0) {
        Log::Warning("NavMeshGeometry::AddTriangles skipped " + std::to_string(skipped) +
                     " triangle(s) with a vertex index out of range");
    }
}

void NavMeshGeometry::AddFloor(Vector3 center, float sizeX, float sizeZ) {
    const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
    const Vector3 corners[] = {
        center + Vector3(-hx, 0, -hz),
        center + Vector3(hx, 0, -hz),
        center + Vector3(hx, 0, hz),
        center + Vector3(-hx, 0, hz),
    };
    // For positive sizes both triangles face down as listed, so AddTriangles stores them as 0, 2,
    // 1 and 0, 3, 2.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, indices);
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 size, Quaternion rotation) {
    // Negative sizes are taken as their magnitude, and the rotation is brought to unit length.
    _boxes.push_back(Box{center, glm::abs(size), glm::normalize(rotation)});
}

void NavMeshGeometry::Clear() {
    _vertices.clear();
    _triangles.clear();
    _boxes.clear();
}

} // namespace engine
