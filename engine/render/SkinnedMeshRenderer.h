#pragma once

#include "engine/render/MeshRenderer.h"

namespace engine {

/// A mesh the animator on the same object (or a parent) deforms; drawn like a MeshRenderer.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;
};

} // namespace engine
