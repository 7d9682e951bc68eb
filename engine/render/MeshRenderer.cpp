/*
 * Keeps the renderer listed from waking to destruction; the removal looks the registry up without
 * creating one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::Awake() {
    RenderRegistry::Of(scene()).Add(*this);
}

void MeshRenderer::OnDestroy() {
    if (RenderRegistry* registry = scene().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

} // namespace engine
