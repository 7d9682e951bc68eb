/*
 * Finds the content directory and reads whole files, handing a failed read back as a message in
 * `error`.
 */
#include "game/world/ContentFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace game {

std::filesystem::path ContentDirectory() {
    // A variable set to an empty text counts as not set.
    if (const char* fromEnvironment = std::getenv("DEEPHAUL_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return DEEPHAUL_SOURCE_CONTENT_DIR;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Only the file's own state is tested: an empty file makes the insertion fail on `text`, yet
    // still gives an empty string.
    if (file.bad()) {
        error = path.string() + ": reading failed";
        return std::nullopt;
    }
    return std::move(text).str();
}

} // namespace game
