#pragma once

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

} // namespace engine
