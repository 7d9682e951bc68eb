#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

#include <functional>
#include <span>

namespace engine {

/// One cross-section of a lofted body: an ellipse in the xy plane at `z`, centred at height `y`.
struct LoftRing {
    float z;
    float halfWidth;
    float halfHeight;
    float y = 0.0f;
};

/// Appends simple solids to a mesh, each placed by a local matrix and painted one colour.
/// Normals are transformed with the matrix's inverse transpose, so non-uniform scales light right.
class MeshBuilder {
public:
    /// The colour of a lofted vertex from its position before placing (stripes, a dark back).
    using Paint = std::function<Vector4(Vector3 local)>;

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
    /// A smooth body through elliptic `rings` (ordered by z, front or back first), closed at both
    /// ends; `sides` vertices round each ring. Rings of zero size make pointed ends.
    void Loft(const Matrix4& place, std::span<const LoftRing> rings, const Paint& paint, int sides = 16);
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
