/*
 * Keeps preferences in a map that the getters read and the setters change, and passes changes to a
 * writer only when a save asks. The open functions pick the access mode and the saves follow it:
 * HandOver gives the changed keys to the writer or refuses, then Settle turns the writer's result
 * code into the return value and the log lines. A code that means damage goes through StartAfresh
 * first, which replaces both file and writer. The change flags and their count must stay in step,
 * so only MarkChanged, MarkAllHandedOver and DeleteAll touch them.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreWriter.h"

#include <sqlite3.h>

#include <cmath>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* KindName(PreferenceKind kind) {
    switch (kind) {
    case PreferenceKind::Int:
        return "an integer";
    case PreferenceKind::Float:
        return "a float";
    case PreferenceKind::String:
        return "a text";
    }
    return "?";
}

// 1, 10, 100, ...: the failures in a row worth another line in the log.
bool IsPowerOfTen(int64_t count) {
    // 100 shrinks to 10 and then to 1, so it passes; 20 stops at 2 and 110 at 11, so they fail.
    // Zero skips the loop and fails too.
    while (count >= 10 && count % 10 == 0)
        count /= 10;
    return count == 1;
}

} // namespace

// The result has no writer and no values. Callers that could still read the file fill in _values
// afterwards, and the problem text comes back in the message of each failed save that is logged.
PreferenceStore PreferenceStore::Unusable(fs::path path, StoreAccess access, std::string problem) {
    PreferenceStore store;
    store._path = std::move(path);
    store._access = access;
    store._problem = std::move(problem);
    return store;
}

PreferenceStore PreferenceStore::Open(const fs::path& path) {
    if (!Log::Assert(!path.empty(), "PreferenceStore::Open: empty path; keeping preferences in memory")) {
        return Unusable({}, StoreAccess::None, "no path given");
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (!ec && absolute.has_parent_path()) fs::create_directories(absolute.parent_path(), ec);
    if (ec) {
        Log::Error("PreferenceStore: cannot create the folder of '" + path.string() + "' (" + ec.message() +
                   "); keeping preferences in memory, saves will fail");
        return Unusable(path, StoreAccess::None, "cannot create its folder: " + ec.message());
    }
    // Only a file is ever moved aside: a folder given by mistake (say, the data folder) stays put.
    const fs::file_status status = fs::status(absolute, ec);
    // A missing file passes this test, because the read-write Connect below creates it.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error("PreferenceStore: '" + absolute.string() +
                   "' is not a file; keeping preferences in memory, saves will fail");
        return Unusable(std::move(absolute), StoreAccess::None, "not a file");
    }

    store_file::Connection connection = store_file::Connect(absolute, store_file::Mode::ReadWrite);
    // Only Damaged allows the file to be moved. A Failed outcome, such as a locked file or another
    // program's database, skips this block and leaves the file in place.
    if (connection.outcome == store_file::Outcome::Damaged) {
        std::string moveError;
        const std::optional<fs::path> aside = store_file::MoveAside(absolute, moveError);
        if (!aside) {
            Log::Error("PreferenceStore: '" + absolute.string() + "' is not a readable preference store (" +
                       connection.reason + ") and could not be moved aside (" + moveError +
                       "); keeping preferences in memory, saves will fail");
            return Unusable(std::move(absolute), StoreAccess::None, connection.reason);
        }
        Log::Error("PreferenceStore: '" + absolute.string() + "' is not a readable preference store (" +
                   connection.reason + "); moved it to '" + aside->string() + "' and starting empty");
        // The old name is free now, so this creates a new file. If that fails too, the result runs
        // through the same checks below as a first attempt would.
        connection = store_file::Connect(absolute, store_file::Mode::ReadWrite);
    }
    if (connection.outcome == store_file::Outcome::Ready) {
        PreferenceStore store;
        // Connect leaves db open for its caller only when a ReadWrite connection is Ready, so this
        // is the one place in Open where a writer can be made.
        store._writer = std::make_unique<store_file::StoreWriter>(connection.db);
        store._path = std::move(absolute);
        store._access = StoreAccess::ReadWrite;
        store._values = std::move(connection.values);
        return store;
    }

    // The file cannot be written now; what it holds may still be read, and it is left untouched.
    const std::string writeProblem = connection.reason;
    // The write error was copied first because the next Connect overwrites connection. It is also
    // the reason the store reports later, even when reading fails as well.
    if (fs::is_regular_file(absolute, ec)) {
        connection = store_file::Connect(absolute, store_file::Mode::ReadOnly);
        if (connection.outcome == store_file::Outcome::Ready) {
            Log::Error("PreferenceStore: '" + absolute.string() + "' can be read but not written (" + writeProblem +
                       "); using what it holds, saves will fail");
            PreferenceStore store = Unusable(std::move(absolute), StoreAccess::ReadOnly, writeProblem);
            store._values = std::move(connection.values);
            return store;
        }
    }
    Log::Error("PreferenceStore: cannot open '" + absolute.string() + "' (" + writeProblem +
               "); the file is left as it is, keeping preferences in memory, saves will fail");
    return Unusable(std::move(absolute), StoreAccess::None, writeProblem);
}

// Creates no folders and moves nothing aside: damage only changes the wording of the problem. An
// empty database file that nobody has set up yet counts as readable and gives a store without
// values.
PreferenceStore PreferenceStore::OpenReadOnly(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec || !fs::is_regular_file(absolute, ec)) {
        return Unusable(std::move(absolute), StoreAccess::None,
                        fs::exists(absolute, ec) ? "not a file" : "no such file");
    }
    store_file::Connection connection = store_file::Connect(absolute, store_file::Mode::ReadOnly);
    if (connection.outcome != store_file::Outcome::Ready) {
        const std::string problem = connection.outcome == store_file::Outcome::Damaged
                                        ? "not a readable preference store: " + connection.reason
                                        : connection.reason;
        return Unusable(std::move(absolute), StoreAccess::None, problem);
    }
    // Problem is filled in even though the read succeeded, since saves quote it when they refuse.
    PreferenceStore store = Unusable(std::move(absolute), StoreAccess::ReadOnly, "opened for reading only");
    store._values = std::move(connection.values);
    return store;
}

// The member defaults already describe this store: Memory access, no writer, no path and no
// problem.
PreferenceStore PreferenceStore::InMemory() {
    return PreferenceStore();
}

// Out of line, where the connection's type is complete.
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept = default;

// The new value is not compared with the old one, so setting an equal value still counts as an
// unsaved change and is written at the next save.
void PreferenceStore::Put(std::string_view key, PreferenceValue value) {
    // A key set again (the position, every second) is updated where it is, without a new key string.
    if (auto it = _values.find(key); it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    MarkChanged(key);
}

// Counts each waiting key once. Setting "a" twice and "b" once gives _unsavedKeys 2; after a
// hand-over it is 0, and setting "a" again flips its flag back and makes it 1.
void PreferenceStore::MarkChanged(std::string_view key) {
    // A key changed before keeps its entry across hand-overs, so changing it again allocates nothing.
    if (auto it = _changedKeys.find(key); it != _changedKeys.end()) {
        if (!it->second) ++_unsavedKeys;
        it->second = true;
        return;
    }
    _changedKeys.emplace(std::string(key), true);
    ++_unsavedKeys;
}

// Lowers the flags instead of clearing the map, which keeps the key strings for reuse by
// MarkChanged.
void PreferenceStore::MarkAllHandedOver() {
    for (auto& [key, unsaved] : _changedKeys)
        unsaved = false;
    _unsavedKeys = 0;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Put(key, PreferenceValue(value));
}

// Kinds are never converted: a float 3.0 under the key gives the default and a warning, while an
// absent key gives the default silently.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const int32_t* value = std::get_if<int32_t>(&it->second)) return *value;
    Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " + KindName(KindOfValue(it->second)) +
                 ", not an integer; using the default");
    return defaultValue;
}

// Infinities pass the check and are stored; the loader accepts them as exact floats.
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, so it could not be read back.
    if (std::isnan(value)) {
        Log::Assert(false, "PreferenceStore::SetFloat: NaN cannot be stored (key '" + std::string(key) +
                               "'); the value is left unchanged");
        return;
    }
    Put(key, PreferenceValue(value));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " + KindName(KindOfValue(it->second)) +
                 ", not a float; using the default");
    return defaultValue;
}

// Only a key that already holds a text takes the short way, which must call MarkChanged itself
// because it bypasses Put. An absent key or one of another kind goes through Put.
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // A text set again reuses the room of the one before.
    if (auto it = _values.find(key); it != _values.end()) {
        if (auto* text = std::get_if<std::string>(&it->second)) {
            text->assign(value);
            MarkChanged(key);
            return;
        }
    }
    Put(key, PreferenceValue(std::string(value)));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " + KindName(KindOfValue(it->second)) +
                 ", not a text; using the default");
    return std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return {};
    return KindOfValue(it->second);
}

// Deleting an absent key changes nothing and leaves nothing to save. For a present key, the mark
// without an entry in _values is what stands for the removal.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
    // Emptying the table covers every earlier change, so only later sets need writing.
    _values.clear();
    _changedKeys.clear();
    _unsavedKeys = 0;
    // The flag outlives later sets: DeleteAll followed by SetInt("a", 1) hands over both, so the
    // table is emptied first and then receives "a".
    _clearFile = true;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values)
        entries.push_back({key, KindOfValue(value), value});
    return entries;
}

// _clearFile counts alone, since after DeleteAll no key is marked although the file still has to
// be emptied. The writer is asked as well because handed-over changes no longer show in the flags
// here.
bool PreferenceStore::HasUnsavedChanges() const {
    return _clearFile || _unsavedKeys > 0 || (_writer != nullptr && _writer->HasFailedChanges());
}

// HandOver returns false both for an in-memory store, where the save succeeds, and for a file that
// cannot be written, where it has already reported the failure; the access mode tells them apart.
bool PreferenceStore::Save() {
    if (!HandOver()) return _access == StoreAccess::Memory;
    std::string error;
    int code = _writer->WaitForWrite(error);
    // StartAfresh queues every value with a new writer, so there is a second write to wait for. If
    // it fails, code keeps the damage code and error holds the extended reason for Settle to
    // report.
    if (store_file::IsDamage(code) && StartAfresh(error)) code = _writer->WaitForWrite(error);
    return Settle(code, error);
}

bool PreferenceStore::SaveInBackground() {
    if (!HandOver()) return _access == StoreAccess::Memory;
    // What the writer has finished so far: a failure shows at the save after it.
    std::string error;
    const int code = _writer->LastOutcome(error);
    // True here means only that the values were queued again; whether that write worked shows at a
    // later save.
    if (store_file::IsDamage(code) && StartAfresh(error)) return true;
    return Settle(code, error);
}

// Returns true even when nothing has changed, so that a save still learns how earlier writes went.
bool PreferenceStore::HandOver() {
    if (_access == StoreAccess::Memory) {
        MarkAllHandedOver();
        _clearFile = false;
        return false;
    }
    // The flags stay up on this path, so HasUnsavedChanges keeps returning true for changes that
    // cannot reach the file.
    if (_access != StoreAccess::ReadWrite) {
        ReportSaveFailure(_access == StoreAccess::ReadOnly ? "the file can only be read: " + _problem
                                                           : "the file could not be opened: " + _problem);
        return false;
    }
    // Must come before the flags are lowered, because the writer is given _changedKeys to tell
    // which keys are waiting.
    if (_clearFile || _unsavedKeys > 0) _writer->Hand(_clearFile, _changedKeys, _values);
    MarkAllHandedOver();
    _clearFile = false;
    return true;
}

bool PreferenceStore::Settle(int code, const std::string& error) {
    if (code != SQLITE_OK) {
        ReportSaveFailure(error);
        return false;
    }
    if (_failedSaves > 0) {
        Log::Warning("PreferenceStore: saved '" + _path.string() + "' again after " + std::to_string(_failedSaves) +
                     " failed saves");
    }
    // Forgetting the last reason lets the next failure be logged at once, even if it is the same
    // one.
    _failedSaves = 0;
    _lastFailure.clear();
    return true;
}

void PreferenceStore::ReportSaveFailure(const std::string& reason) {
    ++_failedSaves;
    // With an unchanged reason, failures 1, 10 and 100 are logged and 2 to 9 are not. The first
    // gets through because 1 is a power of ten; a new reason gets through at any count.
    if (reason == _lastFailure && !IsPowerOfTen(_failedSaves)) return;
    _lastFailure = reason;
    std::string text = "PreferenceStore: cannot save '" + _path.string() + "' (" + reason + "); changes stay in memory";
    if (_failedSaves > 1) text += " (" + std::to_string(_failedSaves) + " failed saves in a row)";
    Log::Error(text);
}

// The writer must be gone before the file is renamed, so that no open connection still uses it. On
// success a new writer holds all values; on failure reason is extended for the caller to report.
bool PreferenceStore::StartAfresh(std::string& reason) {
    // The file turned out damaged only now (SQLite checks no more than it reads): it goes aside as
    // one found damaged at open would, and a new file gets every value the store holds.
    _writer.reset(); // one last try, then the file closes
    std::string moveError;
    const std::optional<fs::path> aside = store_file::MoveAside(_path, moveError);
    store_file::Connection connection;
    if (aside) connection = store_file::Connect(_path, store_file::Mode::ReadWrite);
    if (!aside || connection.outcome != store_file::Outcome::Ready) {
        // The writer is already gone, so the access must drop to None with it; otherwise the next
        // HandOver would call through a null pointer. Later saves then fail with _problem, while
        // the values stay readable in memory.
        _access = StoreAccess::None;
        _problem = reason + "; " + (aside ? "no new file: " + connection.reason : "not moved aside: " + moveError);
        reason = _problem;
        return false;
    }
    Log::Error("PreferenceStore: '" + _path.string() + "' turned out damaged while saving (" + reason +
               "); moved it to '" + aside->string() + "' and saving every value afresh");
    _writer = std::make_unique<store_file::StoreWriter>(connection.db);
    // _changedKeys cannot serve here: it lacks keys that were loaded and never set, and its flags
    // were lowered by the hand-over just before.
    std::map<std::string, bool, std::less<>> everything;
    for (const auto& [key, value] : _values)
        everything.emplace(key, true);
    // Clearing first makes the file match _values exactly, so deleted keys need no removals of
    // their own.
    _writer->Hand(true, everything, _values);
    return true;
}

} // namespace engine
