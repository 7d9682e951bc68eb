/*
 * Maps mesh names to the functions that build them and fills the engine's mesh library from that
 * map. Names come from three sources: the engine's primitives, the shape table here and the floor
 * styles. HasMesh and MeshNames consult all three without building geometry, whereas
 * BuildMeshLibrary runs the builders of the last two. A shape added to the table is therefore
 * known to all three functions at once.
 */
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

// The colourings of the kinds that share a shape.
const TunaColours BlueTuna{{0.1f, 0.16f, 0.38f, 1.0f}, {0.86f, 0.89f, 0.93f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}};
// Colours follow the field order of the struct, here back, belly and finlets. Swapping two of them
// still compiles, because they share one type.
const TunaColours GoldTuna{{0.62f, 0.42f, 0.08f, 1.0f}, {1.0f, 0.9f, 0.55f, 1.0f}, {1.0f, 0.7f, 0.1f, 1.0f}};
const JellyColours PinkJelly{{1.0f, 0.62f, 0.85f, 1.0f}, {1.0f, 0.85f, 0.95f, 1.0f}, {1.0f, 0.75f, 0.9f, 1.0f}};
const JellyColours YellowJelly{{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.9f, 0.5f, 1.0f}};
const JellyColours BlueJelly{{0.35f, 0.6f, 1.0f, 1.0f}, {0.7f, 0.85f, 1.0f, 1.0f}, {0.5f, 0.75f, 1.0f, 1.0f}};
const BoxfishColours YellowBoxfish{{1.0f, 0.85f, 0.2f, 1.0f}, {0.08f, 0.08f, 0.12f, 1.0f}};
// The red colouring is paired with the spiked shape in the table below, the yellow one with the
// smooth shape.
const BoxfishColours RedBoxfish{{0.88f, 0.28f, 0.12f, 1.0f}, {0.2f, 0.05f, 0.05f, 1.0f}};
const QuilloColours TanQuillo{{0.78f, 0.66f, 0.42f, 1.0f}, {0.96f, 0.94f, 0.86f, 1.0f}, {0.3f, 0.22f, 0.12f, 1.0f}};
const QuilloColours VioletQuillo{{0.45f, 0.3f, 0.7f, 1.0f}, {0.85f, 0.88f, 0.95f, 1.0f}, {0.15f, 0.9f, 0.75f, 1.0f}};

// Every builder takes the floor seed so that one pointer type fits the whole table. Most ignore
// it; "rock" and "floor" pass it on.
struct Shape {
    const char* name;
    engine::MeshData (*build)(uint32_t floorSeed);
};

// The lambdas capture nothing, which lets them convert to plain function pointers; the colourings
// they use are namespace constants and need no capture. Names should stay unique here and across
// the floor styles, since both go into one library.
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
    {"fish_tuna", [](uint32_t) { return FishTuna(BlueTuna); }},
    {"fish_tuna_gold", [](uint32_t) { return FishTuna(GoldTuna); }},
    {"fish_jelly", [](uint32_t) { return FishJelly(PinkJelly); }},
    {"fish_jelly_yellow", [](uint32_t) { return FishJelly(YellowJelly); }},
    {"fish_jelly_blue", [](uint32_t) { return FishJelly(BlueJelly); }},
    {"fish_trumpet", [](uint32_t) { return FishTrumpet(); }},
    {"fish_shark", [](uint32_t) { return FishShark(); }},
    {"fish_whale", [](uint32_t) { return FishWhale(); }},
    {"fish_grunt", [](uint32_t) { return FishGrunt(); }},
    {"fish_diagonal", [](uint32_t) { return FishDiagonal(); }},
    {"fish_herring", [](uint32_t) { return FishHerring(); }},
    {"fish_catfish", [](uint32_t) { return FishCatfish(); }},
    {"fish_discus", [](uint32_t) { return FishDiscus(); }},
    {"fish_lionfish", [](uint32_t) { return FishLionfish(); }},
    {"fish_boxfish", [](uint32_t) { return FishBoxfish(YellowBoxfish, false); }},
    {"fish_boxfish_spiked", [](uint32_t) { return FishBoxfish(RedBoxfish, true); }},
    {"fish_grouper", [](uint32_t) { return FishGrouper(); }},
    {"fish_manta", [](uint32_t) { return FishManta(); }},
    {"fish_quillo", [](uint32_t) { return FishQuillo(TanQuillo); }},
    {"fish_quillo_violet", [](uint32_t) { return FishQuillo(VioletQuillo); }},
    {"fish_puffer", [](uint32_t) { return FishPuffer(); }},
    {"fish_dolphin", [](uint32_t) { return FishDolphin(); }},
    {"fish_mosasaur", [](uint32_t) { return FishMosasaur(); }},
    {"fish_titan", [](uint32_t) { return FishTitan(); }},
    {"fish_squid", [](uint32_t) { return FishSquid(); }},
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
    // Each mesh is built at once, so the cost of the whole catalogue is paid in this call.
    for (const Shape& shape : Shapes) library.Add(shape.name, shape.build(floorSeed));
    // Styled floors take the relief from their own seed and not from `floorSeed`, so changing the
    // argument alters "rock" and the plain "floor" but leaves these as they are. Relief() also
    // asks for flat edges, which the plain floor does not do explicitly.
    for (const FloorStyle& style : FloorStyles()) library.Add(style.mesh, style.Relief().Build(FloorCells, style.palette));
    return library;
}

bool HasMesh(std::string_view name) {
    const auto& primitives = engine::MeshLibrary::PrimitiveNames();
    // The cheap table scans run in turn and stop at the first source that knows the name. Matching
    // is exact, including case, and an empty or unknown name falls through all three to false.
    return std::any_of(std::begin(Shapes), std::end(Shapes), [&](const Shape& shape) { return name == shape.name; }) ||
           FindFloorStyle(name) != nullptr || std::find(primitives.begin(), primitives.end(), name) != primitives.end();
}

std::vector<std::string> MeshNames() {
    // The begin and end iterators come from two separate calls, which relies on PrimitiveNames
    // returning the same container each time.
    std::vector<std::string> names(engine::MeshLibrary::PrimitiveNames().begin(),
                                   engine::MeshLibrary::PrimitiveNames().end());
    for (const Shape& shape : Shapes) names.emplace_back(shape.name);
    for (const FloorStyle& style : FloorStyles()) names.emplace_back(style.mesh);
    // Sorting mixes the three sources into one alphabetical list, so a name's position says
    // nothing about where it came from. Duplicates would be kept.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace game::art
