#pragma once

#include "game/world/ContentRecords.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// Reads and checks every file of the content directory `dir` (see content/README.md). On the
/// first fault it returns nothing and sets `error` to "<file>: <place>: expected <what>".
std::optional<GameContent> LoadGameContent(const std::filesystem::path& dir, std::string& error);

/// The same checks on texts already read; messages name the files they came from (for tests and fuzzing).
struct ContentTexts {
    std::string levelsExp, priceTable, currencies, fish, world, helpers, blackMarket;
};
std::optional<GameContent> ReadGameContent(const ContentTexts& texts, std::string& error);

} // namespace game
