#pragma once

// Internal to engine/store: the thread that writes a store's saved changes to its file.

#include "engine/store/StoreConnection.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine::store_file {

/// Writes handed-over changes on a thread of its own, so that saving never waits for the disk.
/// Changes wait in one batch, a key's newer value replacing its older one: however slow the disk,
/// the batch holds no more than one value per key. A write that fails keeps its changes (under any
/// newer ones) for the next attempt, made when more changes are handed over or someone waits.
class StoreWriter {
public:
    /// Takes over `db`, an open, checked connection to the store file, and starts the thread.
    explicit StoreWriter(sqlite3* db);
    /// Writes what was handed over (one last attempt), stops the thread and closes the file.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Adds changes to the waiting batch (the keys marked true in `keys` take their values from
    /// `values`, or are removed where they have none there; `clearAll` empties the table first) and
    /// wakes the thread. Holds
    /// the batch's lock only while copying; never waits for the disk.
    void Hand(bool clearAll, const std::map<std::string, bool, std::less<>>& keys,
              const std::map<std::string, PreferenceValue, std::less<>>& values);
    /// Waits until a write has been tried with everything handed over so far; its outcome, as
    /// LastOutcome gives it.
    int WaitForWrite(std::string& error);
    /// The outcome of the last write that finished, SQLITE_OK or its code with `error` set.
    int LastOutcome(std::string& error) const;
    /// True when the last write failed and its changes wait for the next attempt.
    bool HasFailedChanges() const;
    /// Takes back every change not yet written, stopping the thread first (the store takes them
    /// to a new file after damage).
    ChangeBatch Stop();

private:
    void WriteLoop();

    std::unique_ptr<StoreConnection> _connection; // used by the thread alone while it runs
    mutable std::mutex _mutex;
    std::condition_variable _wake;    // the thread: changes were handed over, a wait began, or stop
    std::condition_variable _written; // waiters: an attempt finished
    ChangeBatch _waiting;
    bool _writeWanted = false;
    bool _writing = false;
    bool _stopping = false;
    uint64_t _attemptsStarted = 0;
    uint64_t _attempts = 0; // finished write attempts
    int _lastCode = 0;
    std::string _lastError;
    std::thread _thread;
};

} // namespace engine::store_file
