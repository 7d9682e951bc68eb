#pragma once

#include "engine/render/MeshData.h"

#include <cstdint>

// The game's own shapes, one builder each. Object units, forward +z, up +y; each fits about a
// unit box around its origin and objects scale them.
namespace game::art {

engine::MeshData Submarine();
engine::MeshData Boat();

engine::MeshData FishSmall();
engine::MeshData FishLong();
engine::MeshData FishFlat();
engine::MeshData FishBig();
engine::MeshData FishSpiky();

/// The painted colours of the kinds that come in more than one colouring.
struct TunaColours {
    engine::Vector4 back;
    engine::Vector4 belly;
    engine::Vector4 finlets;
};
struct JellyColours {
    engine::Vector4 bell;
    engine::Vector4 rim;
    engine::Vector4 tentacle;
};
struct BoxfishColours {
    engine::Vector4 hide;
    engine::Vector4 spot;
};
struct QuilloColours {
    engine::Vector4 back;
    engine::Vector4 belly;
    engine::Vector4 spot;
};

engine::MeshData FishDory();
engine::MeshData FishClown();
engine::MeshData FishTuna(const TunaColours& colours);
engine::MeshData FishJelly(const JellyColours& colours);
engine::MeshData FishTrumpet();
engine::MeshData FishShark();
engine::MeshData FishWhale();

engine::MeshData FishGrunt();
engine::MeshData FishDiagonal();
engine::MeshData FishHerring();
engine::MeshData FishCatfish();
engine::MeshData FishDiscus();
engine::MeshData FishLionfish();
engine::MeshData FishBoxfish(const BoxfishColours& colours, bool spiked);
engine::MeshData FishGrouper();
engine::MeshData FishManta();
engine::MeshData FishQuillo(const QuilloColours& colours);
engine::MeshData FishPuffer();
engine::MeshData FishDolphin();
engine::MeshData FishMosasaur();
engine::MeshData FishTitan();
engine::MeshData FishSquid();

engine::MeshData Claw();
engine::MeshData Station();
/// Where the station mesh's mast ends, for its beacon (mesh units).
inline constexpr engine::Vector3 StationBeaconTop{-0.38f, 0.72f, 0.05f};
engine::MeshData Wall();
engine::MeshData Rock(uint32_t seed);
engine::MeshData Farm();
engine::MeshData Market();
engine::MeshData Coral();
engine::MeshData Seaweed();
engine::MeshData Shadow();

/// Recolours the vertices from `first` on by height: `below` at the mesh's lowest point to `above`
/// at its highest (a fish's pale belly and dark back).
void ShadeByHeight(engine::MeshData& mesh, size_t first, engine::Vector4 below, engine::Vector4 above);

} // namespace game::art
