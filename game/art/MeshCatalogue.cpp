#include "game/art/MeshCatalogue.h"

#include "game/art/FloorStyles.h"
#include "game/art/GameMeshes.h"
#include "game/art/SeaFloor.h"

#include <algorithm>
#include <iterator>

namespace game::art {
namespace {

// The floor's grid: fine enough for its relief to read at the game's camera height.
constexpr int FloorCells = 96;

struct Shape {
    const char* name;
    engine::MeshData (*build)(uint32_t floorSeed);
};

constexpr Shape Shapes[] = {
    {"submarine", [](uint32_t) { return Submarine(); }},
    {"boat", [](uint32_t) { return Boat(); }},
    {"fish_small", [](uint32_t) { return FishSmall(); }},
    {"fish_long", [](uint32_t) { return FishLong(); }},
    {"fish_flat", [](uint32_t) { return FishFlat(); }},
    {"fish_big", [](uint32_t) { return FishBig(); }},
    {"fish_spiky", [](uint32_t) { return FishSpiky(); }},
    {"fish_dory", [](uint32_t) { return FishDory(); }},
    {"fish_clown", [](uint32_t) { return FishClown(); }},
    {"fish_tuna", [](uint32_t) { return FishTuna(); }},
    {"fish_jelly", [](uint32_t) { return FishJelly(); }},
    {"fish_trumpet", [](uint32_t) { return FishTrumpet(); }},
    {"fish_shark", [](uint32_t) { return FishShark(); }},
    {"fish_whale", [](uint32_t) { return FishWhale(); }},
    {"claw", [](uint32_t) { return Claw(); }},
    {"station", [](uint32_t) { return Station(); }},
    {"wall", [](uint32_t) { return Wall(); }},
    {"rock", [](uint32_t seed) { return Rock(seed); }},
    {"farm", [](uint32_t) { return Farm(); }},
    {"market", [](uint32_t) { return Market(); }},
    {"coral", [](uint32_t) { return Coral(); }},
    {"seaweed", [](uint32_t) { return Seaweed(); }},
    {"shadow", [](uint32_t) { return Shadow(); }},
    {"floor", [](uint32_t seed) { return SeaFloor(seed).Build(FloorCells); }},
};

} // namespace

engine::MeshLibrary BuildMeshLibrary(uint32_t floorSeed) {
    engine::MeshLibrary library;
    for (const Shape& shape : Shapes) library.Add(shape.name, shape.build(floorSeed));
    for (const FloorStyle& style : FloorStyles()) library.Add(style.mesh, style.Relief().Build(FloorCells, style.palette));
    return library;
}

bool HasMesh(std::string_view name) {
    const auto& primitives = engine::MeshLibrary::PrimitiveNames();
    return std::any_of(std::begin(Shapes), std::end(Shapes), [&](const Shape& shape) { return name == shape.name; }) ||
           FindFloorStyle(name) != nullptr || std::find(primitives.begin(), primitives.end(), name) != primitives.end();
}

std::vector<std::string> MeshNames() {
    std::vector<std::string> names(engine::MeshLibrary::PrimitiveNames().begin(),
                                   engine::MeshLibrary::PrimitiveNames().end());
    for (const Shape& shape : Shapes) names.emplace_back(shape.name);
    for (const FloorStyle& style : FloorStyles()) names.emplace_back(style.mesh);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace game::art
