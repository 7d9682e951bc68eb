#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <memory>

namespace engine {

class Collider;
class GameObject;
class Scene;
class Transform;

/// Base of every scene behaviour. Each phase is an empty virtual; a component overrides only
/// what it uses. The scene calls the phases in creation order (see Scene::Tick).
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components live in their scene's store (see GameObject::AddComponent), never on the heap by themselves.
    static void* operator new(size_t) = delete;
    static void operator delete(void* memory, size_t bytes) { ObjectStore::Free(memory, bytes); }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const { return *_scene; }
    const engine::Time& time() const;
    engine::Random& random() const;

    /// The component's own enabled flag. Changing it calls OnEnable or OnDisable when the object is active.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable: enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }

    /// Runs `routine` at once up to its first wait; the scene resumes it later. Ends with the component
    /// (disable or destroy). Starting on an inactive component logs a warning and returns an empty id.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    /// This component as a T, or null. No RTTI after the first lookup of each pair of types.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

    /// Keeps a weak reference alive as long as the owning object is in the scene (see Ref).
    std::weak_ptr<const void> LifeToken() const;

    // Phases, in the order the scene calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    /// Trigger contacts, delivered by the physics step to the components of both objects.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;

    // All the scene's passes read sits in the first 34 bytes, beside the virtual table pointer: the object, the
    // scene (kept here so reaching the time or the random numbers reads no line of the object), the life flags.
    // The flags share one byte, so a pass tests whether a component runs with one load.
    GameObject* _gameObject = nullptr;
    Scene* _scene = nullptr;
    uint32_t _typeId = 0;    // TypeId of the concrete type, set when added to an object
    uint32_t _bytes = 0;     // size of the concrete type, set when added to an object
    uint8_t _phases = 0xff;  // detail::Phase bits of the phases the concrete type overrides
    bool _enabled : 1 = true;
    bool _awoken : 1 = false;
    bool _live : 1 = false;
    bool _started : 1 = false;
    bool _startQueued : 1 = false;
    bool _destroyed : 1 = false;
};

} // namespace engine

#include "engine/core/GameObject.h"

// Inline: a step over many components reaches each one's transform.
inline engine::Transform& engine::Component::transform() const {
    return _gameObject->transform();
}

template <class T>
T* engine::Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* engine::Component::As() {
    using Wanted = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Wanted, Component>) {
        return this;
    } else {
        const uint32_t wanted = TypeId<Wanted>();
        bool matches;
        if (_typeId != 0 && _typeId < detail::MaxRememberedTypes && wanted < detail::MaxRememberedTypes) {
            std::atomic<uint8_t>& known = detail::componentKinds[_typeId][wanted];
            uint8_t answer = known.load(std::memory_order_relaxed);
            if (answer == 0) {
                answer = dynamic_cast<Wanted*>(this) != nullptr ? 2 : 1;
                known.store(answer, std::memory_order_relaxed);
            }
            matches = answer == 2;
        } else {
            matches = dynamic_cast<Wanted*>(this) != nullptr;
        }
        if (!matches) return nullptr;
        // A component type reaches Component through one plain base, so the cast is a fixed offset;
        // an interface beside Component needs the cross-cast.
        if constexpr (requires(Component* c) { static_cast<Wanted*>(c); }) {
            return static_cast<Wanted*>(this);
        } else {
            return dynamic_cast<Wanted*>(this);
        }
    }
}
