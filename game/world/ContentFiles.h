#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// Where the authored content lives: $DEEPHAUL_CONTENT_DIR, else the content folder of the source
/// tree this program was built from.
std::filesystem::path ContentDirectory();

/// The whole text of `path`; nothing, with `error` naming the file and the cause, when unreadable.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error);

} // namespace game
