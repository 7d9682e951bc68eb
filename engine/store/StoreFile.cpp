#include "engine/store/StoreFile.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <fcntl.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

namespace engine::store_file {
namespace {

namespace fs = std::filesystem;
using namespace store_sql;

// "DHPS" in ASCII: marks a SQLite file as Deep Haul's preference store.
constexpr int32_t ApplicationId = 0x44485053;
constexpr int32_t SchemaVersion = 1;
// A `deephaul prefs` run may hold the write lock briefly while the game saves.
constexpr int BusyTimeoutMilliseconds = 250;
constexpr int MaxAsideNumber = 10000;

constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS preferences ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "kind INTEGER NOT NULL, "
                                       // No declared type: the value keeps its storage class
                                       // exactly (a REAL column would store -0.0 as integer 0).
                                       "value NOT NULL)";

bool IsExactFloat(double value) {
    if (std::isnan(value)) return false;
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    return static_cast<double>(static_cast<float>(value)) == value;
}

// Turns one stored row into a value; nothing when the kind and the stored value disagree.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* stmt) {
    int64_t kind = sqlite3_column_int64(stmt, 1);
    int type = sqlite3_column_type(stmt, 2);
    if (kind == static_cast<int64_t>(PreferenceKind::Int) && type == SQLITE_INTEGER) {
        int64_t value = sqlite3_column_int64(stmt, 2);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return {};
        return PreferenceValue(static_cast<int32_t>(value));
    }
    if (kind == static_cast<int64_t>(PreferenceKind::Float) && type == SQLITE_FLOAT) {
        double value = sqlite3_column_double(stmt, 2);
        if (!IsExactFloat(value)) return {};
        return PreferenceValue(static_cast<float>(value));
    }
    if (kind == static_cast<int64_t>(PreferenceKind::String) && type == SQLITE_TEXT) {
        return PreferenceValue(std::string(ColumnText(stmt, 2)));
    }
    return {};
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// An empty write-ahead log or journal holds nothing to read or to roll back.
bool HoldsData(const fs::path& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return !ec && size > 0;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path side = path;
    side += suffix;
    return side;
}

// A URI naming the file as unchanging: SQLite then takes no locks and creates no side files, which
// is safe only while no write-ahead log or rollback journal with data in it lies beside it.
std::string ImmutableUri(const fs::path& path) {
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) != 0 || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Sets up a new file: the table and the marks that make it ours. Another process may set up the
// same new file at once; IF NOT EXISTS makes that harmless.
int SetUp(sqlite3* db) {
    const std::string markSql = "PRAGMA application_id = " + std::to_string(ApplicationId);
    const std::string versionSql = "PRAGMA user_version = " + std::to_string(SchemaVersion);
    int rc = SQLITE_OK;
    if ((rc = Run(db, "BEGIN IMMEDIATE")) != SQLITE_OK || (rc = Run(db, CreateTableSql)) != SQLITE_OK ||
        (rc = Run(db, markSql.c_str())) != SQLITE_OK || (rc = Run(db, versionSql.c_str())) != SQLITE_OK ||
        (rc = Run(db, "COMMIT")) != SQLITE_OK) {
        return rc;
    }
    return SQLITE_OK;
}

} // namespace

bool IsDamage(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

Connection Connect(const fs::path& path, Mode mode) {
    Connection result;
    sqlite3* db = nullptr;
    const auto finish = [&](Outcome outcome, std::string reason) {
        // The connection may still have a statement in flight; it closes when that one finishes.
        sqlite3_close_v2(db);
        result.outcome = outcome;
        result.reason = std::move(reason);
        return std::move(result);
    };
    const auto failed = [&](int rc) {
        std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return finish(IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, std::move(reason));
    };

    // The path is absolute, so SQLite never reads it as ":memory:" or a "file:" URI.
    std::string name = path.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == Mode::ReadOnly) {
        flags = SQLITE_OPEN_READONLY;
        // A plain read-only connection would leave empty side files behind; with nothing in them
        // to read, the file is read as it stands.
        if (!HoldsData(WithSuffix(path, "-wal")) && !HoldsData(WithSuffix(path, "-journal"))) {
            name = ImmutableUri(path);
            flags |= SQLITE_OPEN_URI;
        }
    }
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // SQLite quietly opens a write-protected file for reading only.
    if (mode == Mode::ReadWrite && sqlite3_db_readonly(db, "main") == 1) {
        return finish(Outcome::Failed, "the file is write-protected");
    }
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // Only reads until the file is known to be ours, so a foreign file is left unchanged.
    int64_t applicationId = 0;
    int64_t version = 0;
    int64_t objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK) return failed(rc);
    if ((rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return failed(rc);
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return failed(rc);
    const bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh && applicationId != ApplicationId) {
        return finish(Outcome::Failed, "another program's database: application id " + std::to_string(applicationId) +
                                           ", expected " + std::to_string(ApplicationId));
    }
    if (!fresh && version != SchemaVersion) {
        return finish(Outcome::Failed, "a store of schema version " + std::to_string(version) + ", this game reads " +
                                           std::to_string(SchemaVersion));
    }
    if (fresh && mode == Mode::ReadOnly) return finish(Outcome::Ready, {});

    if (mode == Mode::ReadWrite) {
        // The journal mode cannot change inside a transaction, so it comes before the set-up.
        std::string journal;
        if ((rc = QueryText(db, "PRAGMA journal_mode = WAL", journal)) != SQLITE_OK) return failed(rc);
        if (journal != "wal") {
            Log::Warning("PreferenceStore: '" + path.string() + "' stays in journal mode '" + journal +
                         "' (WAL unavailable); saves are still atomic");
        }
        if (fresh && (rc = SetUp(db)) != SQLITE_OK) return failed(rc);
    }

    // The full check: the quick one misses an index that no longer matches its table, which only a
    // later save would trip over. A store is a few pages, so it costs next to nothing.
    std::string check;
    if ((rc = QueryText(db, "PRAGMA integrity_check", check)) != SQLITE_OK) return failed(rc);
    if (check != "ok") return finish(Outcome::Damaged, "integrity check: " + check);

    Statement select(db, "SELECT key, kind, value FROM preferences");
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key(ColumnText(select.Get(), 0));
        std::optional<PreferenceValue> value = ReadValue(select.Get());
        if (!value) {
            Log::Warning("PreferenceStore: '" + path.string() + "': entry '" + key +
                         "' has a value that does not match its kind; ignoring it");
            continue;
        }
        result.values.emplace(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return failed(rc);
    if (mode == Mode::ReadWrite) result.db = std::exchange(db, nullptr);
    return finish(Outcome::Ready, {});
}

namespace {

// Renames `from` to `to` unless `to` exists. False with errno EEXIST when it does.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse to replace: check first, at the cost of a small race.
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    for (int number = 1; number <= MaxAsideNumber; ++number) {
        const fs::path aside = WithSuffix(path, (".corrupt-" + std::to_string(number)).c_str());
        if (!RenameNoReplace(path, aside)) {
            if (errno == EEXIST) continue;
            error = std::strerror(errno);
            return {};
        }
        // A stale write-ahead log left beside the new file would be replayed into it, so the side
        // files go with the file they belong to.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const fs::path side = WithSuffix(path, suffix);
            if (!Exists(side)) continue;
            if (!RenameNoReplace(side, WithSuffix(aside, suffix))) {
                error = "moved the file to '" + aside.string() + "' but not its side file '" + side.string() +
                        "': " + std::strerror(errno);
                return {};
            }
        }
        return aside;
    }
    error = "no free name up to .corrupt-" + std::to_string(MaxAsideNumber);
    return {};
}

} // namespace engine::store_file
