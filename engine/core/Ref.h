#pragma once

#include <memory>

namespace engine {

/// A weak reference to a scene object or component: it reads as null once the object is removed
/// from the scene, so a holder can tell a live target from a destroyed one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::weak_ptr<const void> life) : _target(target), _life(std::move(life)) {
        if (_target == nullptr) _life.reset();
    }
    /// Builds a reference from anything with a LifeToken() (GameObject, Component).
    template <class U>
    Ref(U* target) : Ref(target, target ? target->LifeToken() : std::weak_ptr<const void>()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace engine
