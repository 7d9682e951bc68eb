#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SnapshotStack.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A factory that builds a new object tree in the scene and returns its root.
using ObjectTemplate = std::function<GameObject&(Scene&)>;

/// Owns the objects, components, systems, routines, time and random numbers of one world.
/// One call of Tick is one rendered frame:
///   0. systems' BeginFrame (input);
///   1. fixed steps (FixedUpdate of every component, then each system's FixedStep — physics —, then
///      routines waiting for the fixed step), at most Time::maximumDeltaTime of them;
///   2. Update, then systems' AfterUpdate (tweens), then routines waiting for a frame or for seconds;
///   3. LateUpdate, then systems' AfterLateUpdate;
///   4. the draw callback (windowed only);
///   5. routines waiting for the end of the frame;
///   6. objects destroyed during the frame are removed.
class Scene {
public:
    explicit Scene(uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The most recently created scene of the calling thread that still exists; singletons live in it.
    static Scene* Active();

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Builds an object tree from a template; its components are set up once the template returns.
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    /// Marks an object and its children for removal at the end of the frame.
    void Destroy(GameObject& object);

    /// Sets up every component (Awake, then OnEnable), then starts them all (Start). Call once,
    /// after the world is built and before the first Tick.
    void Start();
    bool IsStarted() const { return _started; }
    /// Plays one frame of `dt` seconds.
    void Tick(float dt);
    /// Delivers OnApplicationPause to every component.
    void SetPaused(bool paused);
    /// Delivers OnApplicationQuit to every component, then disables and destroys everything.
    void Quit();
    bool IsQuitting() const { return _quitting; }
    /// True once every component has been disabled and destroyed (by Quit or the destructor).
    bool IsTornDown() const { return _tornDown; }

    /// Called in step 4 of every frame; the window sets it to draw.
    std::function<void()> onDraw;

    /// A headless scene is never drawn, so it skips the FixedUpdate, Update and LateUpdate of components that
    /// only shape the picture: those whose type declares `static constexpr bool PresentationOnly = true` (a
    /// shadow laid on the floor, a swaying tail). They must not touch anything else, nor the scene's Random.
    /// Off by default; a simulation that draws nothing turns it on.
    void SetHeadless(bool headless) { _headless = headless; }
    bool IsHeadless() const { return _headless; }

    Time time;
    Random random;
    Screen screen;
    RoutineScheduler& routines() { return _routines; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : _components) {
            if (component == nullptr || component->_destroyed) continue;
            if (!includeInactive && !component->gameObject().ActiveInHierarchy()) continue;
            if (T* typed = component->template As<T>()) return typed;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : _components) {
            if (component == nullptr || component->_destroyed) continue;
            if (!includeInactive && !component->gameObject().ActiveInHierarchy()) continue;
            if (T* typed = component->template As<T>()) found.push_back(typed);
        }
        return found;
    }

    /// Changes whenever an object gets a new parent or component or leaves the scene: what a walk up the tree
    /// found (the canvas an interface widget belongs to) may be kept while it stays the same.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    void NoteHierarchyChanged() { ++_hierarchyVersion; }

    /// First object with this name (active or not), or null.
    GameObject* Find(std::string_view name) const;
    size_t ObjectCount() const { return _objects.size(); }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *system;
        KeepSystem(std::move(system), TypeId<T>(), detail::HooksOf<T>());
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        const uint32_t id = TypeId<T>();
        return id < _systemsByType.size() ? static_cast<T*>(_systemsByType[id]) : nullptr;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* existing = GetSystem<T>()) return *existing;
        return AddSystem<T>();
    }

    /// Per-type singleton record: the instance and whether the application began to quit for it.
    struct SingletonSlot {
        Component* instance = nullptr;
        std::weak_ptr<const void> life;
        bool quitting = false;
    };
    /// The record of the singleton type with this TypeId.
    SingletonSlot& Singleton(uint32_t typeId);

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component& component);
    void RefreshLiveState(Component& component);
    bool SetUpDeferred() const { return !_started || _buildDepth > 0; }
    void FlushSetUp();
    void FlushStarts();
    void RemoveDestroyed();
    void Teardown();
    SceneSystem*& SystemSlot(uint32_t typeId);
    /// Calls `phase` (the callback named `what`) on each live component of `components`, in order; with
    /// `startedOnly`, only on those that have started.
    template <class Phase>
    void ForEachLive(const std::vector<Component*>& components, const char* what, Phase phase, bool startedOnly);

    ObjectStore _store;   // before everything made in it, so it goes last
    ObjectStore _records; // the objects' records (names, component lists), apart from what the frame reads
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    // The components whose type overrides FixedUpdate, Update or LateUpdate, in creation order.
    // A headless scene walks a list without the picture's own components, so skipping them costs nothing.
    struct PhaseList {
        std::vector<Component*> all;
        std::vector<Component*> headless;
        void Add(Component& component) {
            all.push_back(&component);
            if ((component._phases & detail::PhasePresentationOnly) == 0) headless.push_back(&component);
        }
        const std::vector<Component*>& For(bool isHeadless) const { return isHeadless ? headless : all; }
    };
    PhaseList _fixedUpdaters;
    PhaseList _updaters;
    PhaseList _lateUpdaters;
    std::vector<Component*> _pendingSetUp;
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _destroyQueue;
    SnapshotStack<Component*> _batches; // the set-up and start batches being worked through
    /// Calls `hook` of each of `systems` (those whose type overrides it) with `dt`, in the order they were added.
    void ForEachSystem(const std::vector<SceneSystem*>& systems, void (SceneSystem::*hook)(float), float dt);
    /// Takes ownership of a new system and enters it in the lists of the `hooks` (detail::Hook bits) it overrides.
    void KeepSystem(std::unique_ptr<SceneSystem> system, uint32_t typeId, uint8_t hooks);

    std::vector<std::unique_ptr<SceneSystem>> _systems;
    // The systems whose type overrides each hook, in the order they were added: a frame calls no empty hook.
    struct SystemHooks {
        std::vector<SceneSystem*> beginFrame;
        std::vector<SceneSystem*> fixedStep;
        std::vector<SceneSystem*> afterUpdate;
        std::vector<SceneSystem*> afterLateUpdate;
    };
    SystemHooks _systemHooks;
    std::vector<SceneSystem*> _systemsByType;  // by TypeId; null where none
    std::vector<SingletonSlot> _singletons;     // by TypeId
    RoutineScheduler _routines;
    double _timeAccumulated = 0.0;
    double _fixedTimeAccumulated = 0.0;
    int _buildDepth = 0;
    bool _started = false;
    bool _quitting = false;
    bool _tornDown = false;
    bool _headless = false;
    uint64_t _hierarchyVersion = 1;
    Scene* _previousActive = nullptr;
};

} // namespace engine
