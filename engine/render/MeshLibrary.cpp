/*
 * Holds the named meshes in a map, filled by the constructor with the primitives, each built
 * through a temporary MeshBuilder. Names resolve through Find, which hands out pointers into the
 * map.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

const Vector4 White(1.0f, 1.0f, 1.0f, 1.0f);

MeshData Single(void (*shape)(MeshBuilder&)) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    shape(builder);
    return mesh;
}

} // namespace

MeshLibrary::MeshLibrary() {
    Add("box", Single([](MeshBuilder& b) { b.Box(Matrix4(1.0f), White); }));
    // Stores a separate copy, so replacing "box" later leaves "cube" alone; "box" has to be added
    // first, as `at` throws on a missing key.
    Add("cube", _meshes.at("box"));
    Add("sphere", Single([](MeshBuilder& b) { b.Sphere(Matrix4(1.0f), White, 24, 14); }));
    Add("cylinder", Single([](MeshBuilder& b) { b.Cylinder(Matrix4(1.0f), White, 20); }));
    Add("cone", Single([](MeshBuilder& b) { b.Cone(Matrix4(1.0f), White, 20); }));
    Add("ring", Single([](MeshBuilder& b) { b.Torus(Matrix4(1.0f), White, 0.5f, 0.025f, 48, 6); }));
    Add("plane", Single([](MeshBuilder& b) {
        uint32_t a = b.Vertex({-0.5f, 0, -0.5f}, Up(), White);
        uint32_t c = b.Vertex({0.5f, 0, -0.5f}, Up(), White);
        uint32_t d = b.Vertex({0.5f, 0, 0.5f}, Up(), White);
        uint32_t e = b.Vertex({-0.5f, 0, 0.5f}, Up(), White);
        // Both faces wind counter-clockwise seen from above: (e - a) x (d - a) = (0,0,1) x (1,0,1)
        // = (0,1,0), along +y.
        b.Face(a, e, d);
        b.Face(a, d, c);
    }));
}

const std::vector<std::string_view>& MeshLibrary::PrimitiveNames() {
    static const std::vector<std::string_view> names = {"box", "cube", "cylinder", "cone", "plane", "ring", "sphere"};
    return names;
}

void MeshLibrary::Add(std::string name, MeshData mesh) {
    // Replacing assigns into the existing map node, so pointers from Find stay valid but then see
    // the new mesh.
    _meshes.insert_or_assign(std::move(name), std::move(mesh));
}

const MeshData* MeshLibrary::Find(std::string_view name) const {
    auto it = _meshes.find(name);
    return it == _meshes.end() ? nullptr : &it->second;
}

std::vector<std::string> MeshLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(_meshes.size());
    for (const auto& [name, mesh] : _meshes) names.push_back(name);
    return names;
}

} // namespace engine
