#pragma once

#include "game/ui/ExtraLevelPriceData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Reads the upgrade price table: a bare JSON array of {type, lvls: [{lvl, currencies: [{type,
/// count}]}]}. On malformed text or a field of the wrong type it returns nothing and sets `error` to
/// a message naming `sourceName` and the place (byte offset or field path) of the fault.
std::optional<ExtraLevelPriceData> ReadPriceTable(std::string_view jsonText, std::string_view sourceName,
                                                  std::string& error);

} // namespace game
