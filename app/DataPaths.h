#pragma once

#include "engine/store/PreferenceStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The player's data directory: `option` if given, else $DEEPHAUL_DATA_DIR, else
/// $XDG_DATA_HOME/deephaul, else ~/.local/share/deephaul. Empty when none can be found.
std::filesystem::path ResolveDataDir(const std::string& option);

/// The preference store of a data directory.
std::filesystem::path StorePath(const std::filesystem::path& dataDir);

/// The settings of the outside services in a data directory.
std::filesystem::path ServiceSettingsPath(const std::filesystem::path& dataDir);

/// Opens the store of `dataDir`. For reading only, the file is opened read-only and never changed,
/// and a store that does not exist yet is an empty one in memory, so looking never creates files.
/// For writing, a store that can only be read, or a folder in the file's place, still opens (its
/// saves fail). Nothing, with `error` set, when `dataDir` is no directory or cannot be made, or a
/// store file is there but nothing of it can be read.
std::optional<engine::PreferenceStore> OpenStore(const std::filesystem::path& dataDir, bool forWriting,
                                                 std::string& error);

} // namespace app
