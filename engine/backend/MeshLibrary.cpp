/*
 * Builds the whole set of named meshes once, in the constructor, and then only looks them up.
 * Detailed models come from the meshes functions and SeaFloor, while plain shapes are made on the
 * spot through Single and a MeshBuilder. Nothing changes the map afterwards, so a pointer from
 * Find holds as long as the library does.
 */
#include "engine/backend/MeshLibrary.h"

#include "engine/backend/MeshBuilder.h"
#include "engine/backend/ProceduralMeshes.h"
#include "engine/backend/SeaFloor.h"

namespace engine {

namespace {

const Vector4 White(1.0f, 1.0f, 1.0f, 1.0f);

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
MeshData Single(void (*shape)(MeshBuilder&)) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    shape(builder);
    return mesh;
}

} // namespace

MeshLibrary::MeshLibrary(uint32_t floorSeed) {
    _meshes.emplace("submarine", meshes::Submarine());
    _meshes.emplace("boat", meshes::Boat());
    _meshes.emplace("fish_small", meshes::FishSmall());
    _meshes.emplace("fish_long", meshes::FishLong());
    _meshes.emplace("fish_flat", meshes::FishFlat());
    _meshes.emplace("fish_big", meshes::FishBig());
    _meshes.emplace("fish_spiky", meshes::FishSpiky());
    _meshes.emplace("claw", meshes::Claw());
    _meshes.emplace("station", meshes::Station());
    _meshes.emplace("wall", meshes::Wall());
    // The rock shares the floor's seed, so changing the seed changes the input of both.
    _meshes.emplace("rock", meshes::Rock(floorSeed));
    _meshes.emplace("farm", meshes::Farm());
    _meshes.emplace("market", meshes::Market());
    _meshes.emplace("floor", SeaFloor(floorSeed).Build(96));

    _meshes.emplace("box", Single([](MeshBuilder& b) { b.Box(Matrix4(1.0f), White); }));
    // A second copy under another name; "box" must already be in the map, because at throws
    // otherwise.
    _meshes.emplace("cube", _meshes.at("box"));
    _meshes.emplace("sphere", Single([](MeshBuilder& b) { b.Sphere(Matrix4(1.0f), White, 24, 14); }));
    _meshes.emplace("cylinder", Single([](MeshBuilder& b) { b.Cylinder(Matrix4(1.0f), White, 20); }));
    _meshes.emplace("cone", Single([](MeshBuilder& b) { b.Cone(Matrix4(1.0f), White, 20); }));
    _meshes.emplace("ring", Single([](MeshBuilder& b) { b.Torus(Matrix4(1.0f), White, 0.5f, 0.025f, 48, 6); }));
    _meshes.emplace("plane", Single([](MeshBuilder& b) {
        uint32_t a = b.Vertex({-0.5f, 0, -0.5f}, Up(), White);
        uint32_t c = b.Vertex({0.5f, 0, -0.5f}, Up(), White);
        uint32_t d = b.Vertex({0.5f, 0, 0.5f}, Up(), White);
        uint32_t e = b.Vertex({-0.5f, 0, 0.5f}, Up(), White);
        // Both triangles run counter-clockwise seen from above, which agrees with the upward
        // normals.
        b.Face(a, e, d);
        b.Face(a, d, c);
    }));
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
