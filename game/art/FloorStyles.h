#pragma once

#include "game/art/SeaFloor.h"

#include "engine/core/Math.h"

#include <span>
#include <string_view>
#include <vector>

namespace game::art {

/// Something scattered over a sea bed: a mesh, its tint and the range of its size in scene units.
struct Decoration {
    const char* mesh;
    engine::Vector4 color;
    float minSize;
    float maxSize;
    bool sways = false; ///< moves in the current (weed)
};

/// A kind of sea bed an area can have: the mesh that draws it, its relief's seed, its colours and
/// what lies about on it (`piecesPer1000` pieces for every thousand square units). Floors of a
/// style have flat edges, so neighbouring areas meet without a step.
struct FloorStyle {
    const char* mesh; ///< name in BuildMeshLibrary, e.g. "floor_reef"
    uint32_t seed;
    FloorPalette palette;
    std::vector<Decoration> decorations;
    float piecesPer1000 = 1.0f;

    SeaFloor Relief() const { return SeaFloor(seed, true); }
};

/// Every style: "floor_sand" (pale dunes), "floor_reef" (coral sand and green weed),
/// "floor_deep" (dark stone), "floor_kelp" (a forest of tall kelp), "floor_wreck" (rusty mud with
/// crates and pipes), "floor_volcanic" (black rock, vents and glowing embers), "floor_ice" (pale
/// ice with shards), "floor_trench" (deep blue with glowing coral) and "floor_abyss" (near black,
/// with glowing specks).
std::span<const FloorStyle> FloorStyles();
/// The style drawn by mesh `mesh`, or null.
const FloorStyle* FindFloorStyle(std::string_view mesh);

} // namespace game::art
