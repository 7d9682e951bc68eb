#pragma once

#include "engine/render/MeshData.h"
#include "engine/core/Math.h"

namespace engine {

/// Appends simple solids to a mesh, each placed by a local matrix and painted one colour.
/// Normals are transformed with the matrix's inverse transpose, so non-uniform scales light right.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : _mesh(mesh) {}

    /// A unit cube centred on the origin (flat-shaded faces).
    void Box(const Matrix4& place, Vector4 colour);
    /// A UV sphere of radius 0.5; `slices` around y, `stacks` from pole to pole.
    void Sphere(const Matrix4& place, Vector4 colour, int slices = 16, int stacks = 10);
    /// A cylinder of radius 0.5 from y = -0.5 to 0.5 with caps.
    void Cylinder(const Matrix4& place, Vector4 colour, int slices = 16);
    /// A cone of base radius 0.5 at y = -0.5 with its tip at y = 0.5, with a base cap.
    void Cone(const Matrix4& place, Vector4 colour, int slices = 16);
    /// A torus around y in the xz plane: `majorRadius` to the tube's centre, tube radius `minorRadius`.
    void Torus(const Matrix4& place, Vector4 colour, float majorRadius, float minorRadius, int segments = 32,
               int sides = 8);
    /// A flat triangle seen from both sides (a fin): two faces with opposite normals.
    void Triangle(const Matrix4& place, Vector4 colour, Vector3 a, Vector3 b, Vector3 c);

    /// Adds one vertex and returns its index (position and normal in the mesh's own space).
    uint32_t Vertex(Vector3 position, Vector3 normal, Vector4 colour);
    void Face(uint32_t a, uint32_t b, uint32_t c);

private:
    uint32_t PlacedVertex(const Matrix4& place, const glm::mat3& normalMatrix, Vector3 position, Vector3 normal,
                          Vector4 colour);

    MeshData& _mesh;
};

/// A local matrix: translate `position`, rotate by Euler `degrees` (see QuaternionFromEuler), scale `size`.
Matrix4 Place(Vector3 position, Vector3 size = Vector3(1.0f), Vector3 degrees = Vector3(0.0f));

} // namespace engine
