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

engine::MeshData FishDory();
engine::MeshData FishClown();
engine::MeshData FishTuna();
engine::MeshData FishJelly();
engine::MeshData FishTrumpet();
engine::MeshData FishShark();
engine::MeshData FishWhale();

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
