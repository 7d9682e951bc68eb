#pragma once

#include "engine/core/SceneSystem.h"

#include <vector>

namespace engine {

class Scene;
class TimedService;

/// Advances the scene's timed services by the frame's game time, after every component's Update
/// (as the navigation does), so their callbacks reach the game at one fixed point of the frame.
class TimedServiceSystem : public SceneSystem {
public:
    explicit TimedServiceSystem(Scene& scene) : SceneSystem(scene) {}

    /// The scene's system, added on first use; add it before the first frame.
    static TimedServiceSystem& Of(Scene& scene);

    /// Advances `service` from the next frame on; it must outlive the scene or be removed first.
    void Add(TimedService& service);
    void Remove(TimedService& service);

    void AfterUpdate(float dt) override;

private:
    std::vector<TimedService*> _services;
};

} // namespace engine
