#pragma once

// Internal to engine/store: a prepared SQLite statement and one-value queries. Every statement
// with outside data binds it; nothing is ever pasted into SQL text.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::store_sql {

/// A prepared statement that finalizes itself; the first failure sticks in `Status` until `Reset`.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _status(sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr)) {}
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return _status == SQLITE_OK; }
    int Status() const { return _status; }
    sqlite3_stmt* Get() const { return _stmt; }

    void BindText(int index, std::string_view text) {
        // A null pointer would bind SQL NULL instead of an empty text.
        const char* data = text.data() != nullptr ? text.data() : "";
        if (Ok()) _status = sqlite3_bind_text64(_stmt, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void BindInt(int index, int64_t value) {
        if (Ok()) _status = sqlite3_bind_int64(_stmt, index, value);
    }
    void BindDouble(int index, double value) {
        if (Ok()) _status = sqlite3_bind_double(_stmt, index, value);
    }

    /// SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
    int Step() {
        if (!Ok()) return _status;
        int rc = sqlite3_step(_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) _status = rc;
        return rc;
    }
    /// Runs to the end; SQLITE_OK or the error.
    int Run() {
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = Step();
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    /// Makes the statement ready to run again, bindings cleared and a failure of the last run forgotten
    /// (a failure to prepare stays).
    void Reset() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
        if (_stmt != nullptr) _status = SQLITE_OK;
    }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _status;
};

/// Runs `sql` to the end; SQLITE_OK or the error.
inline int Run(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    return statement.Run();
}

/// The first column of the only row of `sql` as an integer.
inline int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    Statement statement(db, sql);
    int rc = statement.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(statement.Get(), 0);
    return statement.Run();
}

/// The bytes of a text column, valid until the statement steps again.
inline std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

/// The first column of the only row of `sql` as a text.
inline int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement statement(db, sql);
    int rc = statement.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = std::string(ColumnText(statement.Get(), 0));
    return statement.Run();
}

} // namespace engine::store_sql
