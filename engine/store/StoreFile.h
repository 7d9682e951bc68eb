#pragma once

// Internal to engine/store: opening, checking and reading the SQLite file behind a
// PreferenceStore, and moving a damaged one aside.

#include "engine/store/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace engine::store_file {

using ValueMap = std::map<std::string, PreferenceValue, std::less<>>;

/// How a file is opened: for reading and writing (created and set up when missing), or only for
/// reading, which never creates, sets up or changes anything.
enum class Mode { ReadWrite, ReadOnly };

enum class Outcome {
    Ready,   ///< opened and read
    Damaged, ///< SQLite reports the file as not a database or as malformed
    Failed,  ///< any other failure: the file is left exactly as it is
};

struct Connection {
    Outcome outcome = Outcome::Failed;
    std::string reason;    ///< what failed, when not Ready
    sqlite3* db = nullptr; ///< ReadWrite and Ready: the open connection, owned by the caller
    ValueMap values;       ///< Ready: every entry the file holds
};

/// True for the SQLite codes that say the file itself is damaged (not a database, malformed); every
/// other code is about the moment or the machine (busy, read-only, no handles, disk full, I/O), and
/// the file may be perfectly good.
bool IsDamage(int rc);

/// Opens and reads the store file at the absolute `path`. Entries whose value does not match
/// their kind are left out with a warning.
Connection Connect(const std::filesystem::path& path, Mode mode);

/// Moves the file and its SQLite side files to the first free `<path>.corrupt-<N>`; the new path,
/// or nothing (with `error` set) when the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error);

} // namespace engine::store_file
