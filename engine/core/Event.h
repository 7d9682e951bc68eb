#pragma once

#include <cstdint>
#include "engine/core/SnapshotStack.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Identifies a callable handler added to an Event, for its removal.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A multicast event: handlers run synchronously in the order they were added.
/// Invoke calls a snapshot of the list, so a handler removed during a run is still called in that
/// run and one added during it is not. Duplicates are allowed; Remove takes out the last match.
template <class... Args>
class Event {
public:
    /// Adds `object->*method` as a handler; removable with Remove(object, method).
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        auto handler = std::make_shared<Handler>();
        handler->key = MakeKey(object, method);
        handler->call = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        _handlers.push_back(std::move(handler));
    }

    /// Removes the last handler added as `object->*method`; does nothing if there is none.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        RemoveLastMatching(MakeKey(object, method));
    }

    /// Adds a callable; the token removes it.
    EventToken Add(std::function<void(Args...)> callable) {
        auto handler = std::make_shared<Handler>();
        handler->key.token = ++_lastToken;
        handler->call = std::move(callable);
        _handlers.push_back(std::move(handler));
        return EventToken{_lastToken};
    }

    void Remove(EventToken token) {
        if (!token) return;
        Key key;
        key.token = token.id;
        RemoveLastMatching(key);
    }

    /// Calls every handler in order; does nothing when there is none.
    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        // The snapshot holds the handlers, so a handler removed (or an event freed) meanwhile is still safe to
        // call; its buffer is kept for the next invoke, so a steady invoke allocates nothing.
        thread_local SnapshotStack<std::shared_ptr<Handler>> snapshots;
        const typename SnapshotStack<std::shared_ptr<Handler>>::Lease snapshot(snapshots, _handlers.begin(),
                                                                              _handlers.end());
        for (const auto& handler : snapshot.Items()) handler->call(args...);
    }

    bool Empty() const { return _handlers.empty(); }
    size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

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

    struct Handler {
        Key key;
        std::function<void(Args...)> call;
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

    void RemoveLastMatching(const Key& key) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if ((*it)->key == key) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Handler>> _handlers;
    uint64_t _lastToken = 0;
};

} // namespace engine
