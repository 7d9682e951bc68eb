#pragma once

#include "engine/render/MeshLibrary.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::art {

/// The seed the sea floor and the rocks are shaped from.
inline constexpr uint32_t FloorSeed = 7;

/// Every mesh the game draws: the engine's primitives and the game's own shapes, "submarine",
/// "boat", the painted fish kinds (their colours on them: "fish_dory", "fish_clown", "fish_tuna",
/// "fish_tuna_gold", "fish_jelly", "fish_jelly_yellow", "fish_jelly_blue", "fish_trumpet",
/// "fish_shark", "fish_whale", "fish_grunt", "fish_diagonal", "fish_herring", "fish_catfish",
/// "fish_discus", "fish_lionfish", "fish_boxfish", "fish_boxfish_spiked", "fish_grouper",
/// "fish_manta", "fish_quillo", "fish_quillo_violet", "fish_puffer", "fish_dolphin",
/// "fish_mosasaur", "fish_titan" and "fish_squid"), the plain fish "fish_small", "fish_long",
/// "fish_flat", "fish_big" and "fish_spiky" (pale, for a tint), "claw", "station", "wall", "rock",
/// "farm", "market", "coral", "seaweed" (standing on end along z), "shadow" (a soft disc,
/// see-through at its rim), "floor" (relief over the unit square) and the area floors of
/// FloorStyles; "floor" and the rocks shaped by `floorSeed`.
engine::MeshLibrary BuildMeshLibrary(uint32_t floorSeed = FloorSeed);

/// True when BuildMeshLibrary has a mesh called `name`; content may name only these.
bool HasMesh(std::string_view name);
/// The names HasMesh knows, sorted, for messages.
std::vector<std::string> MeshNames();

} // namespace game::art
