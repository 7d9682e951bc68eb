/*
 * Gives access to a scene's settings, creating them when absent.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Scene.h"

namespace engine {

RenderSettings& RenderSettings::Of(Scene& scene) {
    return scene.GetOrAddSystem<RenderSettings>();
}

} // namespace engine
