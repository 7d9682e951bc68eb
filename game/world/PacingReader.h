#pragma once

#include "game/world/PacingContent.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The file of the content folder that holds the pacing.
inline constexpr const char* PacingFile = "pacing.json";

/// Reads pacing JSON text; nothing, with `error` naming `sourceName`, the place and what was
/// expected, when it is not valid.
std::optional<PacingContent> ReadPacing(std::string_view jsonText, std::string_view sourceName, std::string& error);
/// Reads `pacing.json` of the content folder `dir`.
std::optional<PacingContent> LoadPacing(const std::filesystem::path& dir, std::string& error);

} // namespace game
