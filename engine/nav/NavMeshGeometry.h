#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace engine {

/// The world as the navigation mesh builder sees it: triangles of walkable floor and solid boxes that
/// block the floor they stand in for good (rocks, the world's rim). Walls that open later are
/// NavMeshObstacle components instead, so they can stop carving without a rebuild.
class NavMeshGeometry {
public:
    /// A solid box in world units, turned by `rotation` about its centre.
    struct Box {
        Vector3 center{0.0f};
        Vector3 size{1.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    /// Adds floor triangles: `indices` holds three indices into `vertices` per triangle. Winding does not
    /// matter, every triangle is taken as facing up; floor steeper than the build's slope limit is not
    /// walkable. Triangles with an index out of range are skipped with a warning.
    void AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices);
    /// Adds a flat rectangle of floor centred at `center`, `sizeX` by `sizeZ` units, as two triangles.
    void AddFloor(Vector3 center, float sizeX, float sizeZ);
    /// Adds a solid box (world units); the floor inside and under it is not walkable.
    void AddBox(Vector3 center, Vector3 size, Quaternion rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    /// Removes everything.
    void Clear();

    /// Floor vertices, three floats (x, y, z) each.
    const std::vector<float>& Vertices() const { return _vertices; }
    /// Floor triangles, three vertex indices each, wound to face up.
    const std::vector<int>& Triangles() const { return _triangles; }
    const std::vector<Box>& Boxes() const { return _boxes; }
    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    /// True when there is no floor (boxes alone give nothing to walk on).
    bool IsEmpty() const { return _triangles.empty(); }

private:
    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<Box> _boxes;
};

} // namespace engine
