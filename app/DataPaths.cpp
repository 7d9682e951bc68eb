/*
 * Chooses the directory that holds a player's data and opens the preference store inside it.
 * ResolveDataDir works out a path without touching the disk; OpenStore takes that path, checks the
 * directory and the store file, then splits into a reading and a writing branch. Failures come
 * back as an empty optional with the reason in `error`.
 */
#include "app/DataPaths.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace {

// getenv returns null for an unset variable. Turning that into an empty string makes unset and
// empty the same, so ResolveDataDir moves on to its next choice in both cases.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::filesystem::path ResolveDataDir(const std::string& option) {
    if (!option.empty()) return option;
    if (std::string dir = Environment("DEEPHAUL_DATA_DIR"); !dir.empty()) return dir;
    // The shared locations get a "deephaul" folder of their own, while the option and
    // DEEPHAUL_DATA_DIR are used exactly as given.
    if (std::string dir = Environment("XDG_DATA_HOME"); !dir.empty()) return std::filesystem::path(dir) / "deephaul";
    if (std::string home = Environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "deephaul";
    }
    return {};
}

std::filesystem::path StorePath(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite";
}

std::filesystem::path ServiceSettingsPath(const std::filesystem::path& dataDir) {
    return dataDir / "services.json";
}

std::optional<engine::PreferenceStore> OpenStore(const std::filesystem::path& dataDir, bool forWriting,
                                                 std::string& error) {
    namespace fs = std::filesystem;
    if (dataDir.empty()) {
        error = "no data directory: pass --data-dir DIR or set DEEPHAUL_DATA_DIR";
        return std::nullopt;
    }
    std::error_code failure;
    // A missing directory passes this check, as the writing branch creates it and the reading
    // branch does without it.
    const fs::file_status dirStatus = fs::status(dataDir, failure);
    if (fs::exists(dirStatus) && !fs::is_directory(dirStatus)) {
        error = dataDir.string() + ": not a directory";
        return std::nullopt;
    }
    const fs::path path = StorePath(dataDir);
    const fs::file_status status = fs::status(path, failure);
    // A missing file is an ordinary state here; other errors, such as denied access, stop the
    // opening.
    if (failure && failure != std::errc::no_such_file_or_directory) {
        error = path.string() + ": " + failure.message();
        return std::nullopt;
    }
    if (!forWriting) {
        if (!fs::exists(status)) return engine::PreferenceStore::InMemory();
        engine::PreferenceStore store = engine::PreferenceStore::OpenReadOnly(path);
        if (store.Access() == engine::StoreAccess::None) {
            error = path.string() + ": cannot be read (" + store.Problem() + ")";
            return std::nullopt;
        }
        return store;
    }
    // Reports no error for a directory that already exists.
    fs::create_directories(dataDir, failure);
    if (failure) {
        error = dataDir.string() + ": cannot create the data directory (" + failure.message() + ")";
        return std::nullopt;
    }
    engine::PreferenceStore store = engine::PreferenceStore::Open(path);
    // Playing on from nothing would show a player with progress on disk as a new one.
    if (store.Access() == engine::StoreAccess::None && fs::is_regular_file(path, failure)) {
        error = path.string() + ": the progress cannot be read (" + store.Problem() + "); it is left as it is";
        return std::nullopt;
    }
    return store;
}

} // namespace app
