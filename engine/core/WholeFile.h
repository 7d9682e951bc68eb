#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// True when the folder `path` would be written in exists; otherwise false with `error` naming the
/// folder ("<folder>: no such folder" or "<folder>: not a folder").
bool FolderExistsFor(const std::filesystem::path& path, std::string& error);

/// Writes a file in full or not at all: `write` fills `<path>.partial` beside it, which is then
/// renamed over `path`, so a reader never sees half a file and a failure leaves none behind. The
/// folder must exist already (a mistyped folder is an error, not a new folder). False with a
/// one-line `error` naming the folder or the file and the reason.
bool WriteWholeFile(const std::filesystem::path& path, const std::function<bool(const std::filesystem::path&)>& write,
                    std::string& error);

/// The same for a text.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view text, std::string& error);

} // namespace engine
