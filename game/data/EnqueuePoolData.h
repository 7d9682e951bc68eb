#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace game {

/// A round-robin pool: handing an object out moves it from the front of the queue to the back, so
/// the pool keeps it and successive requests cycle through every pooled object. The pool holds
/// non-owning pointers; the objects belong to the scene. Main thread only.
template <class T>
class EnqueuePoolData {
public:
    EnqueuePoolData() = default;
    /// A pool of `ts`, in list order (the first is handed out first).
    explicit EnqueuePoolData(const std::vector<T*>& ts) {
        for (T* t : ts) Add(t);
    }

    /// The pooled objects; the front is handed out next.
    const std::deque<T*>& PoolQueue() const { return _poolQueue; }
    void SetPoolQueue(std::deque<T*> queue) { _poolQueue = std::move(queue); }

    /// The object at the front, moved to the back; nullptr when the pool is empty.
    T* GetPoolObject() {
        if (_poolQueue.empty()) return nullptr;
        T* front = _poolQueue.front();
        _poolQueue.pop_front();
        _poolQueue.push_back(front);
        return front;
    }

    /// Appends `tPool` at the back; the same object may be added more than once.
    void Add(T* tPool) {
        if (!engine::Log::Assert(tPool != nullptr, "EnqueuePoolData::Add: cannot pool a null object")) return;
        _poolQueue.push_back(tPool);
    }

    /// Number of pooled objects (an object added twice counts twice).
    int32_t GetLength() const { return static_cast<int32_t>(_poolQueue.size()); }

    /// Removes every object from the pool (the objects themselves are untouched).
    void ClearQueue() { _poolQueue.clear(); }

    /// Removes the front object from the pool and returns it. Must not be called on an empty pool:
    /// that asserts and returns nullptr.
    T* DequeueItem() {
        if (!engine::Log::Assert(!_poolQueue.empty(), "EnqueuePoolData::DequeueItem called on an empty pool")) {
            return nullptr;
        }
        T* front = _poolQueue.front();
        _poolQueue.pop_front();
        return front;
    }

private:
    std::deque<T*> _poolQueue;
};

} // namespace game
