#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

/// The kind of a stored value; the numbers are the ones written to the store file.
enum class PreferenceKind : int32_t { Int = 1, Float = 2, String = 3 };

/// A stored value: exactly one of a 32-bit integer, a float or a UTF-8 text.
using PreferenceValue = std::variant<int32_t, float, std::string>;

/// One entry as `PreferenceStore::Entries` lists it.
struct PreferenceEntry {
    std::string key;
    PreferenceKind kind;
    PreferenceValue value;
};

/// The persistent key-value store. Values live in memory and are readable as soon as they are set;
/// only `Save` writes them to the SQLite file, all changes in one transaction. Nothing is written
/// on destruction: a store dropped without `Save` leaves the file as it was. Main thread only.
class PreferenceStore {
public:
    /// Opens the store file at `path`, creating the file and its parent folders if missing. A file
    /// that is not a readable store of ours is moved aside to `<path>.corrupt-<N>` (logged as an
    /// error) and the store starts empty; if no file can be used, the store keeps values in memory
    /// and every `Save` fails. Never throws.
    static PreferenceStore Open(const std::filesystem::path& path);
    /// A store that never touches disk; `Save` succeeds without writing anything.
    static PreferenceStore InMemory();

    /// Closes the file; unsaved changes are dropped.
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

    /// Writes every change since the last successful save in one transaction. Returns false and
    /// logs an error on failure; the changes stay pending so a later `Save` can retry.
    bool Save();
    /// True when there are sets or deletes that `Save` has not written yet.
    bool HasUnsavedChanges() const;
    /// The absolute path of the store file; empty for an in-memory store.
    const std::filesystem::path& Path() const { return _path; }

private:
    PreferenceStore() = default;
    bool WriteChanges(std::string& error);
    void Close();

    sqlite3* _db = nullptr;
    std::filesystem::path _path;
    bool _fileBacked = false; // Opened on a path: Save must reach the file (fails while _db is null).
    bool _clearFile = false;  // DeleteAll since the last save.
    std::map<std::string, PreferenceValue, std::less<>> _values;
    std::set<std::string, std::less<>> _changedKeys; // Set or deleted since the last save.
};

} // namespace engine
