#include "app/DataPaths.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::filesystem::path ResolveDataDir(const std::string& option) {
    if (!option.empty()) return option;
    if (std::string dir = Environment("DEEPHAUL_DATA_DIR"); !dir.empty()) return dir;
    if (std::string dir = Environment("XDG_DATA_HOME"); !dir.empty()) return std::filesystem::path(dir) / "deephaul";
    if (std::string home = Environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "deephaul";
    }
    return {};
}

std::filesystem::path StorePath(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite";
}

std::optional<engine::PreferenceStore> OpenStore(const std::filesystem::path& dataDir, bool forWriting,
                                                 std::string& error) {
    if (dataDir.empty()) {
        error = "no data directory: pass --data-dir DIR or set DEEPHAUL_DATA_DIR";
        return std::nullopt;
    }
    const std::filesystem::path path = StorePath(dataDir);
    std::error_code failure;
    if (!forWriting && !std::filesystem::exists(path, failure)) return engine::PreferenceStore::InMemory();
    std::filesystem::create_directories(dataDir, failure);
    if (failure) {
        error = dataDir.string() + ": cannot create the data directory (" + failure.message() + ")";
        return std::nullopt;
    }
    return engine::PreferenceStore::Open(path);
}

} // namespace app
