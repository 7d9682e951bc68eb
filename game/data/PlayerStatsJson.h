#pragma once

#include "game/data/PlayerStatsData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The progress record as one JSON object: {"AccountLevel", "BoatLevel", "PlayerPosition": [x, z],
/// "MaxExp", "Currencies": {name: amount}, "Modifiers": {name: level}}, kinds by member name (a
/// number beyond the enumeration by its decimal number).
std::string PlayerStatsToJson(const PlayerStatsData& data);

/// Reads what PlayerStatsToJson writes. Every field but MaxExp (derived, and ignored) must be
/// present; levels are 0 or more, kinds known names or numbers. On a fault it returns nothing and
/// sets `error` to "<sourceName>: <place>: expected <what>".
std::optional<PlayerStatsData> PlayerStatsFromJson(std::string_view text, std::string_view sourceName,
                                                   std::string& error);

} // namespace game
