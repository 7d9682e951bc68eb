#include "engine/store/StoreWriter.h"

#include <sqlite3.h>

#include <utility>

namespace engine::store_file {
namespace {

// Puts the changes of a failed write back under those handed over since, which are newer.
void KeepUnder(ChangeBatch& newer, ChangeBatch older) {
    if (newer.clearAll) return; // emptied since: the older changes no longer count
    newer.clearAll = older.clearAll;
    for (auto& [key, value] : older.entries)
        newer.entries.try_emplace(key, std::move(value));
}

} // namespace

StoreWriter::StoreWriter(sqlite3* db)
    : _connection(std::make_unique<StoreConnection>(db)), _thread(&StoreWriter::WriteLoop, this) {}

StoreWriter::~StoreWriter() {
    Stop();
}

void StoreWriter::Hand(bool clearAll, const std::map<std::string, bool, std::less<>>& keys,
                       const std::map<std::string, PreferenceValue, std::less<>>& values) {
    {
        std::lock_guard lock(_mutex);
        if (clearAll) {
            _waiting.clearAll = true;
            _waiting.entries.clear();
        }
        for (const auto& [key, changed] : keys) {
            if (!changed) continue;
            const auto it = values.find(key);
            std::optional<PreferenceValue>& entry = _waiting.entries[key];
            if (it == values.end()) {
                entry.reset();
            } else {
                entry = it->second;
            }
        }
        _writeWanted = true;
    }
    _wake.notify_one();
}

int StoreWriter::WaitForWrite(std::string& error) {
    std::unique_lock lock(_mutex);
    // An attempt under way may have taken its batch before the latest changes were handed over;
    // one started after this call has them all.
    const uint64_t startedBefore = _attemptsStarted;
    _writeWanted = true;
    _wake.notify_one();
    _written.wait(lock, [&] { return _stopping || _attempts > startedBefore || (_waiting.Empty() && !_writing); });
    error = _lastError;
    return _lastCode;
}

int StoreWriter::LastOutcome(std::string& error) const {
    std::lock_guard lock(_mutex);
    error = _lastError;
    return _lastCode;
}

bool StoreWriter::HasFailedChanges() const {
    std::lock_guard lock(_mutex);
    return _lastCode != SQLITE_OK && !_waiting.Empty();
}

ChangeBatch StoreWriter::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
    _written.notify_all();
    std::lock_guard lock(_mutex);
    return std::exchange(_waiting, {});
}

void StoreWriter::WriteLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || (_writeWanted && !_waiting.Empty()); });
        if (_waiting.Empty()) {
            if (_stopping) break;
            continue;
        }
        _writeWanted = false;
        _writing = true;
        ++_attemptsStarted;
        ChangeBatch batch = std::exchange(_waiting, {});
        lock.unlock();
        std::string error;
        const int code = _connection->Write(batch, error);
        lock.lock();
        if (code != SQLITE_OK) KeepUnder(_waiting, std::move(batch));
        _writing = false;
        _lastCode = code;
        _lastError = std::move(error);
        ++_attempts;
        _written.notify_all();
        // On the way out one attempt is made with whatever is left; a failure ends it there.
        if (_stopping && (code != SQLITE_OK || _waiting.Empty())) break;
    }
}

} // namespace engine::store_file
