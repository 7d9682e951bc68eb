#pragma once

#include "engine/backend/MeshData.h"

#include <cstdint>

// The shapes MeshLibrary serves, one builder each. Object units, forward +z, up +y.
namespace engine::meshes {

MeshData Submarine();
MeshData Boat();

MeshData FishSmall();
MeshData FishLong();
MeshData FishFlat();
MeshData FishBig();
MeshData FishSpiky();

MeshData Claw();
MeshData Station();
MeshData Wall();
MeshData Rock(uint32_t seed);
MeshData Farm();
MeshData Market();

/// Recolours the vertices from `first` on by height: `below` at the mesh's lowest point to `above`
/// at its highest (a fish's pale belly and dark back).
void ShadeByHeight(MeshData& mesh, size_t first, Vector4 below, Vector4 above);

} // namespace engine::meshes
