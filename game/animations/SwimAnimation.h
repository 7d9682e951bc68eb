#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// Swings a swimmer's tail: each frame it measures how fast its object moves and sways the
/// renderer's mesh with it, a slow idle beat at rest and a faster, wider one at speed.
class SwimAnimation : public engine::Component {
public:
    /// It only shapes the picture: a headless run skips it (see engine::Scene::SetHeadless).
    static constexpr bool PresentationOnly = true;

    /// The renderer whose material sways; `bodyLength` is its size in scene units (the mesh's
    /// unit), so speed is measured in body lengths a second.
    void SetRenderer(engine::MeshRenderer* renderer, float bodyLength);

    /// The smoothed speed the swing follows, body lengths a second.
    float Speed() const { return _speed; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::MeshRenderer* _renderer = nullptr;
    float _bodyLength = 1.0f;
    engine::Vector3 _lastPosition{0.0f};
    float _speed = 0.0f;
    bool _measured = false;
};

} // namespace game
