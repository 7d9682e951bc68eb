/*
 * Keeps the world points of a drawn line and ties the component's lifetime to the scene's
 * RenderRegistry: Awake adds it, OnDestroy removes it. Access by index is bounds-checked, so the
 * count has to be set before points are written one by one.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

#include <string>

namespace engine {

void LineRenderer::Awake() {
    RenderRegistry::Of(scene()).Add(*this);
}

void LineRenderer::OnDestroy() {
    // With no registry in the scene there is no list to leave, so the removal is skipped.
    if (RenderRegistry* registry = scene().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

void LineRenderer::SetPositionCount(int count) {
    // Resizing keeps the leading points that still fit, so only the added ones need setting.
    positions.resize(count > 0 ? static_cast<size_t>(count) : 0u, Vector3(0.0f));
}

// The message is built only for an index that is out of range: these are called every frame.
void LineRenderer::SetPosition(int index, Vector3 worldPoint) {
    if (index < 0 || index >= PositionCount()) {
        Log::Assert(false, "LineRenderer::SetPosition: index " + std::to_string(index) + " outside the " +
                               std::to_string(PositionCount()) + " points; call SetPositionCount first");
        return;
    }
    positions[static_cast<size_t>(index)] = worldPoint;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Assert(false, "LineRenderer::GetPosition: index " + std::to_string(index) + " outside the " +
                               std::to_string(PositionCount()) + " points");
        return Vector3(0.0f);
    }
    return positions[static_cast<size_t>(index)];
}

} // namespace engine
