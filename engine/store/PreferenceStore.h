#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

namespace store_file {
class StoreWriter;
} // namespace store_file

/// The kind of a stored value; the numbers are the ones written to the store file.
enum class PreferenceKind : int32_t { Int = 1, Float = 2, String = 3 };

/// A stored value: exactly one of a 32-bit integer, a float or a UTF-8 text.
using PreferenceValue = std::variant<int32_t, float, std::string>;

/// The kind of a value.
inline PreferenceKind KindOfValue(const PreferenceValue& value) {
    return static_cast<PreferenceKind>(static_cast<int32_t>(value.index()) + 1);
}

/// What a store can do with its file.
enum class StoreAccess {
    Memory,    ///< no file at all (`InMemory`): saves succeed without writing
    ReadWrite, ///< the file was read and saves reach it
    ReadOnly,  ///< the file was read, but it cannot be written: every save fails
    None,      ///< nothing could be read (see `Problem`): the store starts empty and every save fails
};

/// One entry as `PreferenceStore::Entries` lists it.
struct PreferenceEntry {
    std::string key;
    PreferenceKind kind;
    PreferenceValue value;
};

/// The persistent key-value store. Values live in memory and are readable as soon as they are set;
/// only a save writes them to the SQLite file, all changes in one transaction. The file is written
/// by a thread of the store's own, so `SaveInBackground` never waits for the disk; `Save` waits for
/// the write. Each write is flushed to the disk before it counts as done: a written save survives a
/// killed process and a power cut alike. Changes no save has handed over are dropped on
/// destruction (a store dropped without a save leaves the file as it was); handed-over ones are
/// written first. Call from one thread.
class PreferenceStore {
public:
    /// Opens the store file at `path` for reading and writing, creating the file and its parent
    /// folders if missing. Only a file SQLite reports as not a database or as malformed is moved
    /// aside, to `<path>.corrupt-<N>`, and the store starts empty. Any other failure (the file or
    /// its folder cannot be written, no file handles, a full disk, another program's database, a
    /// later version's store, a folder in its place) leaves the file exactly as it is: the store
    /// holds what could be read (`ReadOnly`) or nothing (`None`) and every `Save` fails. Each
    /// outcome but a clean open is logged as an error. Never throws.
    static PreferenceStore Open(const std::filesystem::path& path);
    /// Reads the store file at `path` without creating, setting up, moving or changing anything;
    /// every `Save` fails. `None` when the file is missing or cannot be read. Never throws.
    static PreferenceStore OpenReadOnly(const std::filesystem::path& path);
    /// A store that never touches disk; `Save` succeeds without writing anything.
    static PreferenceStore InMemory();

    /// Writes what saves have handed over, then closes the file; changes no save took are dropped.
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Sets `key` to an integer, replacing any value of another kind.
    void SetInt(std::string_view key, int32_t value);
    /// The integer under `key`, or `defaultValue` when absent or of another kind.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    /// Sets `key` to a float, replacing any value of another kind; NaN is refused (asserts).
    void SetFloat(std::string_view key, float value);
    /// The float under `key`, or `defaultValue` when absent or of another kind.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Sets `key` to a text, replacing any value of another kind.
    void SetString(std::string_view key, std::string_view value);
    /// The text under `key`, or `defaultValue` when absent or of another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// True when `key` holds a value of any kind.
    bool HasKey(std::string_view key) const;
    /// The kind of the value under `key`, or nothing when absent.
    std::optional<PreferenceKind> KindOf(std::string_view key) const;
    /// Removes `key`; the file loses it at the next `Save`.
    void DeleteKey(std::string_view key);
    /// Removes every key; the file is emptied at the next `Save`.
    void DeleteAll();
    /// Every entry, ordered by key (bytewise).
    std::vector<PreferenceEntry> Entries() const;

    /// Writes every change since the last successful save in one transaction and waits for it.
    /// Returns false on failure and the changes stay pending so a later save can retry. A file that
    /// SQLite finds damaged only while saving is moved aside as at `Open`, and every value is saved
    /// afresh. A failure is logged as an error the first time, when its reason changes, and then
    /// only at the 10th, 100th, 1000th... failure in a row, so a game that saves often does not
    /// flood the log; the first success after failures says so with a warning.
    bool Save();
    /// Hands every change since the last save to the store's writer and returns at once; the write
    /// follows within the time one flush to the disk takes. For the game's frames: it never waits
    /// for the disk. Returns false (reported as `Save` does) while earlier writes are failing; their
    /// changes stay pending and are tried again with these.
    bool SaveInBackground();
    /// True when there are sets or deletes that no save has taken yet, or whose write failed (they
    /// wait for the next save). Changes a save has handed to the writer count as saved.
    bool HasUnsavedChanges() const;
    /// The absolute path of the store file; empty for an in-memory store.
    const std::filesystem::path& Path() const { return _path; }
    /// What the store can do with its file.
    StoreAccess Access() const { return _access; }
    /// Why the file cannot be read or written; empty for `Memory` and `ReadWrite`.
    const std::string& Problem() const { return _problem; }

private:
    void Put(std::string_view key, PreferenceValue value);
    void MarkChanged(std::string_view key);
    void MarkAllHandedOver();
    PreferenceStore() = default;
    static PreferenceStore Unusable(std::filesystem::path path, StoreAccess access, std::string problem);
    bool StartAfresh(std::string& reason);
    bool HandOver(); // false when there is no writer: in memory, or a file that cannot be written
    bool Settle(int code, const std::string& error);
    void ReportSaveFailure(const std::string& reason);

    std::unique_ptr<store_file::StoreWriter> _writer; // exactly while _access is ReadWrite
    std::filesystem::path _path;
    StoreAccess _access = StoreAccess::Memory;
    std::string _problem;
    int64_t _failedSaves = 0; // failed saves in a row
    std::string _lastFailure; // reason of the last failure logged
    bool _clearFile = false;  // DeleteAll since the last hand-over.
    std::map<std::string, PreferenceValue, std::less<>> _values;
    // Every key set or deleted since the store was opened or emptied; true while that change waits to be
    // handed over. Entries stay, so setting a key again (the position, every second) allocates nothing.
    std::map<std::string, bool, std::less<>> _changedKeys;
    size_t _unsavedKeys = 0; // entries of _changedKeys that are true
};

} // namespace engine
