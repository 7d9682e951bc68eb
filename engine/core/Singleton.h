#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

namespace engine {

/// A component with one process-wide instance: `T::Instance()` returns the recorded instance, or
/// the scene's existing T, or a new object "<T> (singleton)" carrying a new T; and null once the
/// application has begun to quit for T. A second instance destroys its own object at set-up.
/// Subclasses that override Awake or OnApplicationQuit call the Singleton's version first.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        Scene* scene = Scene::Active();
        if (scene == nullptr) return nullptr;
        Scene::SingletonSlot& slot = scene->Singleton(TypeId<T>());
        if (slot.quitting) return nullptr;
        if (slot.instance != nullptr && !slot.life.expired()) return static_cast<T*>(slot.instance);
        slot.instance = nullptr;
        // A scene that is being torn down gets no new objects.
        if (scene->IsTornDown()) return nullptr;
        T* found = scene->FindObjectOfType<T>(true);
        if (found == nullptr) {
            GameObject& holder = scene->CreateGameObject(TypeName() + " (singleton)");
            found = &holder.AddComponent<T>();
        }
        // Awake of a new instance may already have recorded it, and may have asked for other singletons, whose
        // slots can have moved this one: it is looked up again.
        Scene::SingletonSlot& recorded = scene->Singleton(TypeId<T>());
        if (recorded.instance == nullptr) Record(recorded, *found);
        return static_cast<T*>(recorded.instance);
    }

protected:
    void Awake() override {
        Scene::SingletonSlot& slot = scene().Singleton(TypeId<T>());
        if (slot.instance == nullptr || slot.life.expired()) {
            Record(slot, *this);
        } else if (slot.instance != this) {
            scene().Destroy(gameObject());
        }
        // Surviving scene changes needs nothing here: the game has one scene.
    }

    void OnApplicationQuit() override { scene().Singleton(TypeId<T>()).quitting = true; }

private:
    static void Record(Scene::SingletonSlot& slot, Component& instance) {
        slot.instance = &instance;
        slot.life = instance.LifeToken();
    }

    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        const size_t scope = name.rfind("::");
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }
};

} // namespace engine
