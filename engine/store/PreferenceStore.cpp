#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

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

// A prepared statement that finalizes itself. Every statement with outside data binds it.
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

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
    int Step() {
        if (!Ok()) return _status;
        int rc = sqlite3_step(_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) _status = rc;
        return rc;
    }
    // Runs to the end; SQLITE_OK or the error.
    int Run() {
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = Step();
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    void Reset() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _status;
};

int Run(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    return statement.Run();
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    Statement statement(db, sql);
    int rc = statement.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(statement.Get(), 0);
    return statement.Run();
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement statement(db, sql);
    int rc = statement.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    const unsigned char* text = sqlite3_column_text(statement.Get(), 0);
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    return statement.Run();
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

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

PreferenceKind KindOfValue(const PreferenceValue& value) {
    switch (value.index()) {
    case 0: return PreferenceKind::Int;
    case 1: return PreferenceKind::Float;
    default: return PreferenceKind::String;
    }
}

const char* KindName(PreferenceKind kind) {
    switch (kind) {
    case PreferenceKind::Int: return "an integer";
    case PreferenceKind::Float: return "a float";
    case PreferenceKind::String: return "a text";
    }
    return "?";
}

enum class OpenOutcome {
    Ready,       // Open, ours, loaded.
    NotOurs,     // Exists but cannot be read as our store: move it aside.
    Unavailable, // Busy, out of memory or cannot be created: leave the file alone.
};

struct OpenResult {
    OpenOutcome outcome;
    std::string reason;
};

OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT: return OpenOutcome::Unavailable;
    default: return OpenOutcome::NotOurs;
    }
}

// Opens, validates and loads the file. On success `dbOut` owns the connection.
OpenResult OpenDatabase(const fs::path& path, sqlite3*& dbOut, std::map<std::string, PreferenceValue, std::less<>>& values) {
    sqlite3* db = nullptr;
    auto fail = [&db](int rc) {
        OpenResult result{Classify(rc), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close(db);
        return result;
    };
    auto notOurs = [&db](std::string reason) {
        sqlite3_close(db);
        return OpenResult{OpenOutcome::NotOurs, std::move(reason)};
    };

    // The path is absolute, so SQLite never reads it as ":memory:" or a "file:" URI.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // Only reads until the file is known to be ours, so a foreign file is moved aside unchanged.
    int64_t applicationId = 0;
    int64_t version = 0;
    int64_t objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return fail(rc);
    bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh && applicationId != ApplicationId) {
        return notOurs("application id " + std::to_string(applicationId) + ", expected " + std::to_string(ApplicationId));
    }
    if (!fresh && version != SchemaVersion) {
        return notOurs("schema version " + std::to_string(version) + ", expected " + std::to_string(SchemaVersion));
    }

    // The journal mode cannot change inside a transaction, so it comes before the set-up.
    std::string mode;
    if ((rc = QueryText(db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        Log::Warning("PreferenceStore: '" + path.string() + "' stays in journal mode '" + mode +
                     "' (WAL unavailable); saves are still atomic");
    }
    if (fresh) {
        // Another process may set up the same new file at once; IF NOT EXISTS makes that harmless.
        const std::string markSql = "PRAGMA application_id = " + std::to_string(ApplicationId);
        const std::string versionSql = "PRAGMA user_version = " + std::to_string(SchemaVersion);
        if ((rc = Run(db, "BEGIN IMMEDIATE")) != SQLITE_OK || (rc = Run(db, CreateTableSql)) != SQLITE_OK ||
            (rc = Run(db, markSql.c_str())) != SQLITE_OK || (rc = Run(db, versionSql.c_str())) != SQLITE_OK ||
            (rc = Run(db, "COMMIT")) != SQLITE_OK) {
            return fail(rc);
        }
    }

    std::string check;
    if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") return notOurs("integrity check: " + check);

    std::map<std::string, PreferenceValue, std::less<>> loaded;
    Statement select(db, "SELECT key, kind, value FROM preferences");
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key(ColumnText(select.Get(), 0));
        std::optional<PreferenceValue> value = ReadValue(select.Get());
        if (!value) {
            Log::Warning("PreferenceStore: '" + path.string() + "': entry '" + key +
                         "' has a value that does not match its kind; ignoring it");
            continue;
        }
        loaded.emplace(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return fail(rc);

    values = std::move(loaded);
    dbOut = db;
    return {OpenOutcome::Ready, {}};
}

// Renames `from` to `to` unless `to` exists. False with errno EEXIST when it does.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse to replace: check first, at the cost of a small race.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the file and its SQLite side files to the first free `<path>.corrupt-<N>`; the aside
// path, or nothing (with `error` set) when the file could not be moved.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    for (int number = 1; number <= MaxAsideNumber; ++number) {
        fs::path aside = path;
        aside += ".corrupt-" + std::to_string(number);
        if (!RenameNoReplace(path, aside)) {
            if (errno == EEXIST) continue;
            error = std::strerror(errno);
            return {};
        }
        // A stale write-ahead log left beside the new file would be replayed into it, so the side
        // files go with the file they belong to.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            fs::path side = path;
            side += suffix;
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(side, ec))) continue;
            fs::path sideAside = aside;
            sideAside += suffix;
            if (!RenameNoReplace(side, sideAside)) {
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

} // namespace

PreferenceStore PreferenceStore::Open(const std::filesystem::path& path) {
    PreferenceStore store;
    store._fileBacked = true;
    if (!Log::Assert(!path.empty(), "PreferenceStore::Open: empty path; keeping preferences in memory")) return store;

    std::error_code ec;
    store._path = fs::absolute(path, ec);
    if (!ec && store._path.has_parent_path()) fs::create_directories(store._path.parent_path(), ec);
    if (ec) {
        Log::Error("PreferenceStore: cannot create the folder of '" + path.string() + "' (" + ec.message() +
                   "); keeping preferences in memory, saves will fail");
        return store;
    }

    // Only a file is ever moved aside: a folder given by mistake (say, the data folder) stays put.
    fs::file_status status = fs::status(store._path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error("PreferenceStore: '" + store._path.string() +
                   "' is not a file; keeping preferences in memory, saves will fail");
        return store;
    }

    OpenResult result = OpenDatabase(store._path, store._db, store._values);
    if (result.outcome == OpenOutcome::Ready) return store;
    bool exists = fs::exists(fs::symlink_status(store._path, ec));
    if (result.outcome == OpenOutcome::Unavailable || !exists) {
        Log::Error("PreferenceStore: cannot open '" + store._path.string() + "' (" + result.reason +
                   "); keeping preferences in memory, saves will fail");
        return store;
    }

    std::string moveError;
    std::optional<fs::path> aside = MoveAside(store._path, moveError);
    if (!aside) {
        Log::Error("PreferenceStore: '" + store._path.string() + "' is not a readable preference store (" +
                   result.reason + ") and could not be moved aside (" + moveError +
                   "); keeping preferences in memory, saves will fail");
        return store;
    }
    Log::Error("PreferenceStore: '" + store._path.string() + "' is not a readable preference store (" +
               result.reason + "); moved it to '" + aside->string() + "' and starting empty");

    result = OpenDatabase(store._path, store._db, store._values);
    if (result.outcome != OpenOutcome::Ready) {
        Log::Error("PreferenceStore: cannot create a new store at '" + store._path.string() + "' (" + result.reason +
                   "); keeping preferences in memory, saves will fail");
    }
    return store;
}

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(); }

PreferenceStore::~PreferenceStore() { Close(); }

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : _db(std::exchange(other._db, nullptr)),
      _path(std::move(other._path)),
      _fileBacked(other._fileBacked),
      _clearFile(other._clearFile),
      _values(std::move(other._values)),
      _changedKeys(std::move(other._changedKeys)) {}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this == &other) return *this;
    Close();
    _db = std::exchange(other._db, nullptr);
    _path = std::move(other._path);
    _fileBacked = other._fileBacked;
    _clearFile = other._clearFile;
    _values = std::move(other._values);
    _changedKeys = std::move(other._changedKeys);
    return *this;
}

void PreferenceStore::Close() {
    // Closing the last connection checkpoints the write-ahead log into the file.
    sqlite3_close(_db);
    _db = nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    _values.insert_or_assign(std::string(key), PreferenceValue(value));
    _changedKeys.emplace(key);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const int32_t* value = std::get_if<int32_t>(&it->second)) return *value;
    Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " + KindName(KindOfValue(it->second)) +
                 ", not an integer; using the default");
    return defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, so it could not be read back.
    if (std::isnan(value)) {
        Log::Assert(false, "PreferenceStore::SetFloat: NaN cannot be stored (key '" + std::string(key) +
                               "'); the value is left unchanged");
        return;
    }
    _values.insert_or_assign(std::string(key), PreferenceValue(value));
    _changedKeys.emplace(key);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " + KindName(KindOfValue(it->second)) +
                 ", not a float; using the default");
    return defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), PreferenceValue(std::string(value)));
    _changedKeys.emplace(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " + KindName(KindOfValue(it->second)) +
                 ", not a text; using the default");
    return std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return {};
    return KindOfValue(it->second);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _changedKeys.emplace(key);
}

void PreferenceStore::DeleteAll() {
    // Emptying the table covers every earlier change, so only later sets need writing.
    _values.clear();
    _changedKeys.clear();
    _clearFile = true;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) entries.push_back({key, KindOfValue(value), value});
    return entries;
}

bool PreferenceStore::HasUnsavedChanges() const { return _clearFile || !_changedKeys.empty(); }

bool PreferenceStore::Save() {
    if (!_fileBacked) {
        _changedKeys.clear();
        _clearFile = false;
        return true;
    }
    if (_db == nullptr) {
        Log::Error("PreferenceStore: cannot save, '" + _path.string() + "' could not be opened; changes stay in memory");
        return false;
    }
    if (!HasUnsavedChanges()) return true;

    std::string error;
    if (!WriteChanges(error)) {
        if (sqlite3_get_autocommit(_db) == 0) Run(_db, "ROLLBACK");
        Log::Error("PreferenceStore: saving '" + _path.string() + "' failed (" + error + "); changes stay in memory");
        return false;
    }
    _changedKeys.clear();
    _clearFile = false;
    return true;
}

bool PreferenceStore::WriteChanges(std::string& error) {
    auto failed = [&](int rc) {
        error = sqlite3_errmsg(_db);
        if (error.empty()) error = sqlite3_errstr(rc);
        return false;
    };
    int rc = Run(_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return failed(rc);
    if (_clearFile && (rc = Run(_db, "DELETE FROM preferences")) != SQLITE_OK) return failed(rc);
    {
        Statement upsert(_db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(_db, "DELETE FROM preferences WHERE key = ?1");
        if (!upsert.Ok()) return failed(upsert.Status());
        if (!remove.Ok()) return failed(remove.Status());
        for (const std::string& key : _changedKeys) {
            auto it = _values.find(key);
            Statement& statement = it == _values.end() ? remove : upsert;
            statement.BindText(1, key);
            if (it != _values.end()) {
                const PreferenceValue& value = it->second;
                statement.BindInt(2, static_cast<int64_t>(KindOfValue(value)));
                if (const int32_t* number = std::get_if<int32_t>(&value)) statement.BindInt(3, *number);
                if (const float* real = std::get_if<float>(&value)) statement.BindDouble(3, *real);
                if (const std::string* text = std::get_if<std::string>(&value)) statement.BindText(3, *text);
            }
            if ((rc = statement.Run()) != SQLITE_OK) return failed(rc);
            statement.Reset();
        }
    }
    if ((rc = Run(_db, "COMMIT")) != SQLITE_OK) return failed(rc);
    return true;
}

} // namespace engine
