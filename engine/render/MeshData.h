#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A triangle mesh on the CPU: one normal and one colour per vertex, three indices a triangle.
/// Forward is +z, up +y; a mesh is built around its origin in object units.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  ///< unit length
    std::vector<Vector4> colours;  ///< linear RGBA, multiplied by the material colour when drawn
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    /// Smallest and largest corner of the positions; both zero for an empty mesh.
    void Bounds(Vector3& min, Vector3& max) const;
};

} // namespace engine
