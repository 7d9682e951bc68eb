/*
 * Writes a batch of changes in one transaction, so either all of it lands or none. Both statements
 * are prepared once and reused, so each run must end in a Reset, after success and failure alike.
 */
#include "engine/store/StoreConnection.h"

#include <sqlite3.h>

namespace engine::store_file {

using namespace store_sql;

StoreConnection::StoreConnection(sqlite3* db)
    : _db(db), _upsert(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"),
      _remove(db, "DELETE FROM preferences WHERE key = ?1") {
    // The writes run on a thread of their own, so waiting for each flush costs the game nothing.
    Run(_db, "PRAGMA synchronous = FULL");
}

StoreConnection::~StoreConnection() {
    // The prepared statements finalize after this body; the connection closes when they have.
    sqlite3_close_v2(_db);
}

int StoreConnection::Write(const ChangeBatch& batch, std::string& error) {
    const auto failed = [&](int rc) {
        // The message is read before the rollback, which would overwrite it.
        error = sqlite3_errmsg(_db);
        if (error.empty()) error = sqlite3_errstr(rc);
        // Autocommit is off only inside a transaction. A failed BEGIN opened none, and SQLite
        // rolls some errors back by itself.
        if (sqlite3_get_autocommit(_db) == 0) Run(_db, "ROLLBACK");
        _upsert.Reset();
        _remove.Reset();
        return rc;
    };
    // Reset does not clear a failure to prepare, so every later Write reports it again.
    if (!_upsert.Ok()) return failed(_upsert.Status());
    if (!_remove.Ok()) return failed(_remove.Status());
    // IMMEDIATE takes the write lock now, so a busy file fails before any change.
    int rc = Run(_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return failed(rc);
    if (batch.clearAll && (rc = Run(_db, "DELETE FROM preferences")) != SQLITE_OK) return failed(rc);
    for (const auto& [key, value] : batch.entries) {
        Statement& statement = value ? _upsert : _remove;
        statement.BindText(1, key);
        if (value) {
            statement.BindInt(2, static_cast<int64_t>(KindOfValue(*value)));
            if (const int32_t* number = std::get_if<int32_t>(&*value)) statement.BindInt(3, *number);
            // Every float fits a double exactly, so nothing is lost here.
            if (const float* real = std::get_if<float>(&*value)) statement.BindDouble(3, *real);
            if (const std::string* text = std::get_if<std::string>(&*value)) statement.BindText(3, *text);
        }
        if ((rc = statement.Run()) != SQLITE_OK) return failed(rc);
        statement.Reset();
    }
    if ((rc = Run(_db, "COMMIT")) != SQLITE_OK) return failed(rc);
    return SQLITE_OK;
}

} // namespace engine::store_file
