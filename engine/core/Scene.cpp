#include "engine/core/Scene.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <unordered_set>

namespace engine {
namespace {

using detail::Guarded;

// Each thread plays its own scenes (the balancing runs one world per thread), so the active scene,
// and with it every singleton, is the calling thread's.
thread_local Scene* activeScene = nullptr;
std::atomic<int32_t> nextInstanceId{1};

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().Children())
        CollectSubtree(child->gameObject(), out);
}

} // namespace

Scene::Scene(uint64_t seed) : random(seed), _routines(time), _previousActive(activeScene) {
    activeScene = this;
}

Scene::~Scene() {
    Teardown();
    // Components are freed while the systems they registered with still exist.
    _objects.clear();
    _systems.clear();
    if (activeScene == this) activeScene = _previousActive;
}

Scene* Scene::Active() {
    return activeScene;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    // Made in the objects' lane of the store, after the objects made before it, so a pass over many objects'
    // transforms reads no component's lines.
    void* memory = _store.Allocate(sizeof(GameObject), TypeId<GameObject>());
    std::unique_ptr<GameObject> made;
    try {
        made.reset(::new (memory) GameObject(*this, std::move(name), nextInstanceId++));
    } catch (...) {
        ObjectStore::Free(memory, sizeof(GameObject));
        throw;
    }
    GameObject& object = *made;
    _objects.push_back(std::move(made));
    if (parent != nullptr) object.transform().SetParent(parent, false);
    return object;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    ++_buildDepth;
    GameObject& root = objectTemplate(*this);
    if (parent != nullptr) root.transform().SetParent(parent, false);
    --_buildDepth;
    if (!SetUpDeferred()) FlushSetUp();
    return root;
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyed) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->_destroyed = true;
        for (auto& component : member->Components())
            component->_destroyed = true;
    }
    _destroyQueue.push_back(&object);
}

Scene::SingletonSlot& Scene::Singleton(uint32_t typeId) {
    if (typeId >= _singletons.size()) _singletons.resize(typeId + 1);
    return _singletons[typeId];
}

SceneSystem*& Scene::SystemSlot(uint32_t typeId) {
    if (typeId >= _systemsByType.size()) _systemsByType.resize(typeId + 1, nullptr);
    return _systemsByType[typeId];
}

void Scene::RegisterComponent(Component& component) {
    _components.push_back(&component);
    if (component._phases & detail::PhaseFixedUpdate) _fixedUpdaters.Add(component);
    if (component._phases & detail::PhaseUpdate) _updaters.Add(component);
    if (component._phases & detail::PhaseLateUpdate) _lateUpdaters.Add(component);
    if (SetUpDeferred()) {
        _pendingSetUp.push_back(&component);
    } else {
        RefreshLiveState(component);
    }
}

void Scene::RefreshLiveState(Component& component) {
    if (component._destroyed || _tornDown) return;
    GameObject& object = component.gameObject();
    if (!component._awoken) {
        if (SetUpDeferred() || !object.ActiveInHierarchy()) return;
        component._awoken = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
    }
    const bool shouldLive = component._enabled && object.ActiveInHierarchy() && !component._destroyed;
    if (shouldLive && !component._live) {
        component._live = true;
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _startQueue.push_back(&component);
        }
    } else if (!shouldLive && component._live) {
        component._live = false;
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
        _routines.StopAll(component);
    }
}

void Scene::FlushSetUp() {
    // The batch is copied out and the list emptied, both keeping their room; a set-up that builds objects
    // flushes again from inside, with a buffer of its own.
    while (!_pendingSetUp.empty()) {
        const SnapshotStack<Component*>::Lease batch(_batches, _pendingSetUp.begin(), _pendingSetUp.end());
        _pendingSetUp.clear();
        for (Component* component : batch.Items())
            RefreshLiveState(*component);
    }
}

void Scene::FlushStarts() {
    while (!_startQueue.empty()) {
        const SnapshotStack<Component*>::Lease batch(_batches, _startQueue.begin(), _startQueue.end());
        _startQueue.clear();
        for (Component* component : batch.Items()) {
            component->_startQueued = false;
            if (component->_destroyed || component->_started || !component->_live) continue;
            component->_started = true;
            Guarded(*component, "Start", [&] { component->Start(); });
        }
    }
}

void Scene::Start() {
    if (_started) return;
    _started = true;
    FlushSetUp();
    FlushStarts();
}

template <class Phase>
void Scene::ForEachLive(const std::vector<Component*>& components, const char* what, Phase phase, bool startedOnly) {
    // Components added during the pass wait for the next frame (and their Start).
    const auto runs = [startedOnly](const Component& c) {
        return !c._destroyed && c._live && (!startedOnly || c._started);
    };
    detail::GuardedEach(components, components.size(), what, runs, phase);
}

void Scene::Tick(float dt) {
    if (!_started) Start();
    FlushSetUp();
    FlushStarts();

    time.unscaledDeltaTime = dt;
    const float frameDelta = std::clamp(dt, 0.0f, time.maximumDeltaTime) * time.timeScale;
    ++time.frameCount;
    _timeAccumulated += frameDelta;
    time.deltaTime = frameDelta;
    ForEachSystem(_systemHooks.beginFrame, &SceneSystem::BeginFrame, frameDelta);

    // 1. Fixed steps catch the fixed clock up with the frame clock.
    constexpr double Tolerance = 1e-7;
    while (_fixedTimeAccumulated + time.fixedDeltaTime <= _timeAccumulated + Tolerance) {
        _fixedTimeAccumulated += time.fixedDeltaTime;
        ++time.fixedStepCount;
        time.inFixedTimeStep = true;
        time.fixedTime = static_cast<float>(_fixedTimeAccumulated);
        time.time = time.fixedTime;
        time.deltaTime = time.fixedDeltaTime;
        ForEachLive(_fixedUpdaters.For(_headless), "FixedUpdate", [](Component& c) { c.FixedUpdate(); }, true);
        ForEachSystem(_systemHooks.fixedStep, &SceneSystem::FixedStep, time.fixedDeltaTime);
        _routines.ResumeAfterFixedStep();
        time.inFixedTimeStep = false;
    }

    time.time = static_cast<float>(_timeAccumulated);
    time.deltaTime = frameDelta;
    // Components created during the fixed steps start before their first Update.
    FlushSetUp();
    FlushStarts();

    // 2. Update, tweens, then routines waiting for a frame or for seconds.
    ForEachLive(_updaters.For(_headless), "Update", [](Component& c) { c.Update(); }, true);
    ForEachSystem(_systemHooks.afterUpdate, &SceneSystem::AfterUpdate, frameDelta);
    _routines.ResumeAfterUpdate();

    // 3. LateUpdate.
    ForEachLive(_lateUpdaters.For(_headless), "LateUpdate", [](Component& c) { c.LateUpdate(); }, true);
    ForEachSystem(_systemHooks.afterLateUpdate, &SceneSystem::AfterLateUpdate, frameDelta);

    // 4. Drawing, 5. end of frame, 6. removal of destroyed objects.
    if (onDraw) onDraw();
    _routines.ResumeAtEndOfFrame();
    RemoveDestroyed();
}

void Scene::SetPaused(bool paused) {
    ForEachLive(_components, "OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void Scene::Quit() {
    if (_quitting) return;
    _quitting = true;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (!component->_awoken || component->_destroyed) continue;
        Guarded(*component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
    }
    Teardown();
}

void Scene::ForEachSystem(const std::vector<SceneSystem*>& systems, void (SceneSystem::*hook)(float), float dt) {
    // By index: a hook may add a system (a widget or agent made in a callback), which then joins
    // the same pass at the end of the list.
    for (size_t i = 0; i < systems.size(); ++i)
        (systems[i]->*hook)(dt);
}

void Scene::KeepSystem(std::unique_ptr<SceneSystem> system, uint32_t typeId, uint8_t hooks) {
    SceneSystem* kept = system.get();
    SystemSlot(typeId) = kept;
    _systems.push_back(std::move(system));
    if (hooks & detail::HookBeginFrame) _systemHooks.beginFrame.push_back(kept);
    if (hooks & detail::HookFixedStep) _systemHooks.fixedStep.push_back(kept);
    if (hooks & detail::HookAfterUpdate) _systemHooks.afterUpdate.push_back(kept);
    if (hooks & detail::HookAfterLateUpdate) _systemHooks.afterLateUpdate.push_back(kept);
}

void Scene::RemoveDestroyed() {
    while (!_destroyQueue.empty()) {
        std::vector<GameObject*> roots;
        roots.swap(_destroyQueue);
        std::vector<GameObject*> doomed;
        for (GameObject* root : roots)
            CollectSubtree(*root, doomed);
        // Every OnDisable before any OnDestroy, as the objects go together.
        for (GameObject* object : doomed) {
            for (auto& component : object->Components()) {
                if (!component->_live) continue;
                component->_live = false;
                Guarded(*component, "OnDisable", [&] { component->OnDisable(); });
                _routines.StopAll(*component);
            }
        }
        for (GameObject* object : doomed) {
            for (auto& component : object->Components()) {
                if (component->_awoken) Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
                _routines.StopAll(*component);
            }
        }
        for (GameObject* root : roots)
            root->transform().SetParent(nullptr, true);
        // Only this batch goes: objects that its OnDisable or OnDestroy destroyed are already marked
        // but wait in the queue for their own callbacks in the next round.
        const std::unordered_set<const GameObject*> removed(doomed.begin(), doomed.end());
        const auto isRemoved = [&removed](const Component* c) { return removed.contains(&c->gameObject()); };
        std::erase_if(_components, isRemoved);
        for (PhaseList* list : {&_fixedUpdaters, &_updaters, &_lateUpdaters}) {
            std::erase_if(list->all, isRemoved);
            std::erase_if(list->headless, isRemoved);
        }
        std::erase_if(_pendingSetUp, isRemoved);
        std::erase_if(_startQueue, isRemoved);
        std::erase_if(_objects,
                      [&removed](const std::unique_ptr<GameObject>& object) { return removed.contains(object.get()); });
        NoteHierarchyChanged();
    }
}

void Scene::Teardown() {
    if (_tornDown) return;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (!component->_live) continue;
        component->_live = false;
        Guarded(*component, "OnDisable", [&] { component->OnDisable(); });
        _routines.StopAll(*component);
    }
    _tornDown = true;
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component->_awoken) Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
        _routines.StopAll(*component);
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (!object->_destroyed && object->name == name) return object.get();
    }
    return nullptr;
}

} // namespace engine
