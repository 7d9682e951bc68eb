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
    /// Frames a second the window aims at (it never draws faster); 0 or less draws as fast as it can.
    int targetFrameRate = 60;
};

} // namespace engine
