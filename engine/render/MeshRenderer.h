#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <string>

namespace engine {

/// Draws a named mesh at its object's transform with its own material. Shown while the component
/// is enabled (Component::SetEnabled) and its object active in the hierarchy.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string meshName) : mesh(std::move(meshName)) {}

    std::string mesh; ///< a name of the MeshLibrary the window draws with, e.g. "cube"
    Material material;

    /// True when the backend should draw it now.
    bool IsVisible() const { return IsActiveAndEnabled() && !mesh.empty(); }

    /// Lists it with the scene's RenderRegistry, and takes it off again.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace engine
