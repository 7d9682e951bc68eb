#pragma once

// Internal to engine/store: the open SQLite file of a store that can be written.

#include "engine/store/PreferenceStore.h"
#include "engine/store/SqliteStatement.h"

#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace engine::store_file {

/// Changes waiting to be written: the table emptied first when `clearAll`, then each key set to
/// its value, or removed where it has none.
struct ChangeBatch {
    bool clearAll = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> entries;

    bool Empty() const { return !clearAll && entries.empty(); }
};

/// The connection of a writable store, with its two statements prepared once. Each commit is
/// flushed to the disk (synchronous=FULL), so what is committed survives a power cut too.
class StoreConnection {
public:
    /// Takes over `db`, an open, checked connection to the store file.
    explicit StoreConnection(sqlite3* db);
    /// Closes; closing the last connection folds the write-ahead log into the file.
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    /// Writes `batch` in one transaction. SQLITE_OK, or the failing code with `error` set and
    /// nothing written.
    int Write(const ChangeBatch& batch, std::string& error);

private:
    sqlite3* _db;
    store_sql::Statement _upsert;
    store_sql::Statement _remove;
};

} // namespace engine::store_file
