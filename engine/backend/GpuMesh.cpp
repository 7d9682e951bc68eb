/*
 * Copies a mesh into OpenGL buffers once, so that drawing it needs a single vertex array. Upload
 * interleaves the vertex data, works out the bounding sphere and records the layout; Draw replays
 * it, and the destructor frees the objects.
 */
#include "engine/backend/GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Ten floats, 40 bytes, with the normal at byte 12 and the colour at 24. The attribute pointers in
// Upload describe this layout, so change them together.
struct PackedVertex {
    float position[3];
    float normal[3];
    float colour[4];
};

} // namespace

std::unique_ptr<GpuMesh> GpuMesh::Upload(const MeshData& mesh) {
    std::vector<PackedVertex> vertices(mesh.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        // A vertex without a normal points up, and one without a colour is opaque white.
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Up();
        Vector4 c = i < mesh.colours.size() ? mesh.colours[i] : Vector4(1.0f);
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.x, c.y, c.z, c.w}};
    }
    std::unique_ptr<GpuMesh> gpu(new GpuMesh());
    Vector3 min, max;
    mesh.Bounds(min, max);
    gpu->_centre = (min + max) * 0.5f;
    // The centre is the middle of the bounding box, and the farthest vertex from it sets the
    // radius.
    for (const Vector3& p : mesh.positions) gpu->_radius = std::max(gpu->_radius, glm::length(p - gpu->_centre));
    gpu->_indexCount = static_cast<int>(mesh.indices.size());

    glGenVertexArrays(1, &gpu->_vertexArray);
    glBindVertexArray(gpu->_vertexArray);
    glGenBuffers(1, &gpu->_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu->_indexBuffer);
    // The vertex array remembers this binding, so it must be bound by now; Draw then finds the
    // indices by itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call takes the buffer bound to GL_ARRAY_BUFFER at that moment, so
    // `_vertexBuffer` has to stay bound through all three.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, colour)));
    glBindVertexArray(0);
    return gpu;
}

GpuMesh::~GpuMesh() {
    if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
    if (_vertexArray != 0) glDeleteVertexArrays(1, &_vertexArray);
}

void GpuMesh::Draw() const {
    glBindVertexArray(_vertexArray);
    // The null pointer is an offset: start at the first index of the bound index buffer.
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
