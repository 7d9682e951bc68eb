#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/render/WorldLook.h"

namespace engine {

class Scene;

/// The scene's drawing settings: plain state the game sets and the backend reads when it draws.
class RenderSettings : public SceneSystem {
public:
    explicit RenderSettings(Scene& scene) : SceneSystem(scene) {}

    /// The scene's settings, added on first use (the world builder adds them before the first frame).
    static RenderSettings& Of(Scene& scene);

    WorldLook look;
};

} // namespace engine
