#pragma once

#include "engine/render/MeshData.h"

#include <memory>

namespace engine {

/// A mesh uploaded to OpenGL: interleaved position, normal and colour (attributes 0, 1, 2) and
/// 32-bit indices in one vertex array. Needs a current context for its whole life.
class GpuMesh {
public:
    static std::unique_ptr<GpuMesh> Upload(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Draws every triangle with the program in use.
    void Draw() const;
    /// Centre and radius of a sphere holding every vertex, in mesh units (for sorting and culling).
    Vector3 BoundsCentre() const { return _centre; }
    float BoundsRadius() const { return _radius; }

private:
    GpuMesh() = default;

    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _indexCount = 0;
    Vector3 _centre{0.0f};
    float _radius = 0.0f;
};

} // namespace engine
