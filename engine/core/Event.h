#pragma once

#include "engine/core/SnapshotStack.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

/// Identifies a callable handler added to an Event, for its removal.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
/// The last token handed out by any event: one count for all, so that an event itself holds none.
inline std::atomic<uint64_t> lastEventToken{0};
} // namespace detail

/// A multicast event: handlers run synchronously in the order they were added.
/// Invoke calls a snapshot of the list, so a handler removed during a run is still called in that
/// run and one added during it is not. Duplicates are allowed; Remove takes out the last match.
/// Adding and removing cost the same however many handlers there are (a crowd of fish on one event).
/// An event takes 32 bytes until it has many handlers (a fish carries several that few ever hear).
template <class... Args>
class Event {
public:
    /// Adds `object->*method` as a handler; removable with Remove(object, method).
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        auto handler = std::make_shared<Handler>();
        handler->key = MakeKey(object, method);
        handler->call = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        Append(std::move(handler));
    }

    /// Removes the last handler added as `object->*method`; does nothing if there is none.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        RemoveLastMatching(MakeKey(object, method));
    }

    /// Adds a callable; the token removes it.
    EventToken Add(std::function<void(Args...)> callable) {
        const uint64_t token = detail::lastEventToken.fetch_add(1, std::memory_order_relaxed) + 1;
        auto handler = std::make_shared<Handler>();
        handler->key.token = token;
        handler->call = std::move(callable);
        Append(std::move(handler));
        return EventToken{token};
    }

    void Remove(EventToken token) {
        if (!token) return;
        Key key;
        key.token = token.id;
        RemoveLastMatching(key);
    }

    /// Calls every handler in order; does nothing when there is none.
    void Invoke(Args... args) const {
        if (Empty()) return;
        // The snapshot holds the handlers, so a handler removed (or an event freed) meanwhile is still safe to
        // call; its buffer is kept for the next invoke, so a steady invoke allocates nothing.
        thread_local SnapshotStack<std::shared_ptr<Handler>> snapshots;
        const typename SnapshotStack<std::shared_ptr<Handler>>::Lease snapshot(snapshots, _handlers.begin(),
                                                                              _handlers.end());
        for (const auto& handler : snapshot.Items()) {
            if (handler) handler->call(args...);
        }
    }

    bool Empty() const { return Count() == 0; }
    size_t Count() const { return _handlers.size() - (_index ? _index->removed : 0); }
    void Clear() {
        _handlers.clear();
        _index.reset();
    }

private:
    struct Key {
        const void* object = nullptr;
        const void* type = nullptr;
        unsigned char method[16] = {};
        uint64_t token = 0;

        bool operator==(const Key& other) const {
            return object == other.object && type == other.type && token == other.token &&
                   std::memcmp(method, other.method, sizeof(method)) == 0;
        }
    };

    struct KeyHash {
        size_t operator()(const Key& key) const {
            uint64_t words[2];
            std::memcpy(words, key.method, sizeof(words));
            size_t hash = std::hash<const void*>()(key.object);
            for (const uint64_t part : {reinterpret_cast<uintptr_t>(key.type), words[0], words[1], key.token})
                hash = (hash ^ std::hash<uint64_t>()(part)) * 0x100000001b3ull;
            return hash;
        }
    };

    struct Handler {
        Key key;
        std::function<void(Args...)> call;
    };

    // Below this many handlers a removal scans the list from its end; from it on, the places of each key are
    // kept, a removed handler leaves a gap, and the gaps are closed once they are half the list.
    static constexpr size_t IndexedFrom = 32;

    struct Index {
        std::unordered_map<Key, std::vector<uint32_t>, KeyHash> positions; // ascending, by key
        size_t removed = 0;                                                // nulls in _handlers
    };

    template <class T>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    template <class T>
    static Key MakeKey(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Key::method), "member function pointer too large");
        Key key;
        key.object = object;
        key.type = TypeTag<T>();
        std::memcpy(key.method, &method, sizeof(method));
        return key;
    }

    void Append(std::shared_ptr<Handler> handler) {
        const Key key = handler->key;
        _handlers.push_back(std::move(handler));
        if (_index) {
            _index->positions[key].push_back(static_cast<uint32_t>(_handlers.size() - 1));
        } else if (_handlers.size() >= IndexedFrom) {
            Reindex();
        }
    }

    void RemoveLastMatching(const Key& key) {
        if (!_index) {
            for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
                if ((*it)->key == key) {
                    _handlers.erase(std::next(it).base());
                    return;
                }
            }
            return;
        }
        const auto found = _index->positions.find(key);
        if (found == _index->positions.end()) return;
        _handlers[found->second.back()].reset();
        found->second.pop_back();
        if (found->second.empty()) _index->positions.erase(found);
        if (++_index->removed * 2 > _handlers.size()) Reindex();
    }

    // Closes the gaps and lists again where each key stands.
    void Reindex() {
        std::erase(_handlers, nullptr);
        if (!_index) _index = std::make_unique<Index>();
        _index->removed = 0;
        _index->positions.clear();
        for (size_t i = 0; i < _handlers.size(); ++i)
            _index->positions[_handlers[i]->key].push_back(static_cast<uint32_t>(i));
    }

    std::vector<std::shared_ptr<Handler>> _handlers; // null where removed, once indexed
    std::unique_ptr<Index> _index;                    // made when the list first reaches IndexedFrom
};

} // namespace engine
