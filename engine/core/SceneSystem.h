#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Scene;

/// A per-scene service with hooks at fixed points of the frame (physics, tweens, navigation).
/// Systems are called in the order they were added to the scene.
class SceneSystem {
public:
    explicit SceneSystem(Scene& scene) : _scene(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    /// At the start of every frame, before the fixed steps (input is read here).
    virtual void BeginFrame(float dt) { (void)dt; }
    /// After every component's FixedUpdate, once per fixed step; `dt` is the fixed step.
    virtual void FixedStep(float dt) { (void)dt; }
    /// After every component's Update, before routines resume.
    virtual void AfterUpdate(float dt) { (void)dt; }
    /// After every component's LateUpdate.
    virtual void AfterLateUpdate(float dt) { (void)dt; }

    Scene& scene() const { return _scene; }

private:
    Scene& _scene;
};

namespace detail {

/// Hooks a system type overrides, so the scene calls each only on the systems that use it.
enum Hook : uint8_t { HookBeginFrame = 1, HookFixedStep = 2, HookAfterUpdate = 4, HookAfterLateUpdate = 8 };

// True when T takes the base's empty hook. A hook the check cannot see (a private override) counts as
// overridden, which only costs a call.
template <class T>
concept InheritsBeginFrame = std::is_same_v<decltype(&T::BeginFrame), void (SceneSystem::*)(float)>;
template <class T>
concept InheritsFixedStep = std::is_same_v<decltype(&T::FixedStep), void (SceneSystem::*)(float)>;
template <class T>
concept InheritsAfterUpdate = std::is_same_v<decltype(&T::AfterUpdate), void (SceneSystem::*)(float)>;
template <class T>
concept InheritsAfterLateUpdate = std::is_same_v<decltype(&T::AfterLateUpdate), void (SceneSystem::*)(float)>;

template <class T> constexpr uint8_t HooksOf() {
    uint8_t hooks = 0;
    if constexpr (!InheritsBeginFrame<T>) hooks |= HookBeginFrame;
    if constexpr (!InheritsFixedStep<T>) hooks |= HookFixedStep;
    if constexpr (!InheritsAfterUpdate<T>) hooks |= HookAfterUpdate;
    if constexpr (!InheritsAfterLateUpdate<T>) hooks |= HookAfterLateUpdate;
    return hooks;
}

} // namespace detail
} // namespace engine
