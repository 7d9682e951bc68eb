#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;

/// An object of the scene: a name, an active flag, a transform and components.
/// Created by Scene::CreateGameObject in the scene's store; removed at the end of the frame in which it is destroyed.
class GameObject {
    struct Record;

public:
    GameObject(Scene& scene, std::string objectName, int32_t instanceId);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Objects live in their scene's store (see Scene::CreateGameObject), never on the heap by themselves.
    static void* operator new(size_t) = delete;
    static void operator delete(void* memory, size_t bytes) { ObjectStore::Free(memory, bytes); }

    int32_t layer = 0;

private:
    // A pass over many objects reads the layer, the activity flags and the start of the transform (its parent,
    // position and flags): they come first, side by side in 64 bytes.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    Transform _transform;
    Scene* _scene;
    // What the frame never reads (the name, the tag, the component list, the life token, the id) lies apart, in
    // the scene's store of such records, so a pass over many objects streams through fewer bytes.
    Record* _record;

public:
    /// Both refer to the object's record, and are read and written as plain strings.
    std::string& name;
    std::string& tag;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }
    /// Unique within the process, never reused.
    int32_t InstanceId() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Shows or hides the object and its children; components get OnEnable / OnDisable.
    void SetActive(bool active);
    /// True once Scene::Destroy was called on this object or an ancestor.
    bool IsDestroyed() const { return _destroyed; }

    /// Adds a component. In a running scene it is set up (Awake, OnEnable) at once, unless the
    /// object is being built from a template, in which case set-up follows the build.
    /// The component is made in the scene's store, in the lane of its type, after the ones made before it.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(alignof(T) <= ObjectStore::Alignment, "a component's alignment exceeds the store's");
        void* memory = StoreRoom(sizeof(T), TypeId<T>());
        T* component;
        try {
            component = ::new (memory) T(std::forward<Args>(args)...);
        } catch (...) {
            ObjectStore::Free(memory, sizeof(T));
            throw;
        }
        Attach(std::unique_ptr<Component>(component), TypeId<T>(), detail::PhasesOf<T>(), sizeof(T));
        return *component;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const;

    /// The first component that is a T, or null (see Component::As).
    template <class T> T* GetComponent() const {
        for (const auto& component : Components()) {
            if (T* typed = detail::As<T>(component.get())) return typed;
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&found](T& typed) { found.push_back(&typed); });
        return found;
    }

    /// Calls `visit` with each component of type T on this object, in order, without gathering them.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        for (const auto& component : Components()) {
            if (T* typed = detail::As<T>(component.get())) visit(*typed);
        }
    }

    /// Searches this object, then its children depth first; inactive objects only if asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Transform* child : _transform.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t != nullptr; t = t->Parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// Bytes this object and its components take in the scene's store: what a step over them may read (its
    /// children and its record not counted).
    size_t StoredBytes() const;
    std::weak_ptr<const void> LifeToken() const;

private:
    friend class Scene;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        ForEachComponent<T>([&found](T& own) { found.push_back(&own); });
        for (const Transform* child : _transform.Children())
            child->gameObject().CollectInChildren(found, includeInactive);
    }

    void* StoreRoom(size_t bytes, uint32_t lane);
    void Attach(std::unique_ptr<Component> component, uint32_t typeId, uint8_t phases, size_t bytes);
    void RefreshHierarchyActivity();
    static Record* MakeRecord(Scene& scene, std::string objectName, int32_t instanceId);

};

/// The part of an object the frame never reads.
struct GameObject::Record {
    Record(std::string objectName, int32_t id) : name(std::move(objectName)), instanceId(id) {}

    std::string name;
    std::string tag;
    std::vector<std::unique_ptr<Component>> components;
    std::shared_ptr<const int> life = std::make_shared<const int>(0);
    int32_t instanceId;
};

inline const std::vector<std::unique_ptr<Component>>& GameObject::Components() const {
    return _record->components;
}
inline int32_t GameObject::InstanceId() const {
    return _record->instanceId;
}
inline std::weak_ptr<const void> GameObject::LifeToken() const {
    return _record->life;
}

} // namespace engine

#include "engine/core/Component.h"
