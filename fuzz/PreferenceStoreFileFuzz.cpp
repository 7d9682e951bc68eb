// The store file's bytes, as SQLite reads them. Whatever lies at the store's path, a read-only look
// changes nothing and leaves nothing beside it; opening it for play either gives a store whose
// saves reach the file (after moving the bytes aside whole when SQLite reports them damaged), or
// leaves the bytes exactly as they were. Never a crash.

#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// One folder of its own for the whole run, made fresh with a unique name and removed at exit, so
// runs side by side never meet.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            (fs::path(base != nullptr && *base != '\0' ? base : "/tmp") / "deephaul-store-fuzz-XXXXXX").string();
        fuzz::Check(mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
        return fs::path(pattern);
    }();
    // Registered once the path is made, so the removal runs before the path itself is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          fs::remove_all(folder, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t FilesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    const fs::path dir = Folder() / "data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    std::vector<engine::PreferenceEntry> seen;
    {
        engine::PreferenceStore look = engine::PreferenceStore::OpenReadOnly(file);
        fuzz::Check(look.Access() == engine::StoreAccess::ReadOnly || look.Access() == engine::StoreAccess::None,
                    "a look only reads");
        fuzz::Check(!look.Save(), "a look never saves");
        seen = look.Entries();
    }
    fuzz::Check(ReadBytes(file) == bytes && FilesIn(dir) == 1, "a look changes nothing and leaves nothing beside");

    engine::PreferenceStore store = engine::PreferenceStore::Open(file);
    const fs::path aside = file.string() + ".corrupt-1";
    if (store.Access() != engine::StoreAccess::ReadWrite) {
        fuzz::Check(ReadBytes(file) == bytes && !fs::exists(aside), "a store that cannot be used is left as it was");
        return 0;
    }
    if (fs::exists(aside)) {
        fuzz::Check(ReadBytes(aside) == bytes, "damaged bytes are moved aside whole");
        fuzz::Check(store.Entries().empty(), "the store starts empty after moving the bytes aside");
    } else if (!seen.empty()) {
        fuzz::Check(store.Entries().size() == seen.size(), "playing reads what a look reads");
    }
    store.SetInt("fuzz", 7);
    fuzz::Check(store.Save(), "a usable store saves");
    fuzz::Check(engine::PreferenceStore::OpenReadOnly(file).GetInt("fuzz", 0) == 7, "a save reads back");
    return 0;
}
