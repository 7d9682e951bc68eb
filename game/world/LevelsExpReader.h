#pragma once

#include "game/data-assets/LevelsExpSO.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Reads the experience per account level: {"LevelsExp": [goal of level 0, goal of level 1, ...]},
/// each a positive 32-bit integer, at least one. On a fault it returns nothing and sets `error` to
/// a message naming `sourceName`, the place and what was expected.
std::optional<LevelsExpSO> ReadLevelsExp(std::string_view jsonText, std::string_view sourceName, std::string& error);

} // namespace game
