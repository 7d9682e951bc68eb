#pragma once

#include "engine/core/Component.h"

namespace engine {
class CameraSystem;
class MeshRenderer;
class Transform;
} // namespace engine

namespace game {

/// Keeps a big swimmer from hiding the player: while its body lies between the view and the
/// target (the submarine), its renderer fades to a ghost, and it comes back once it has passed.
class OcclusionFade : public engine::Component {
public:
    /// It only shapes the picture: a headless run skips it (see engine::Scene::SetHeadless).
    static constexpr bool PresentationOnly = true;

    /// `renderer` fades when its object's body, `length` scene units long along its heading and
    /// `halfWidth` round, crosses the line of sight to `target`.
    void Set(engine::MeshRenderer* renderer, const engine::Transform* target, float length, float halfWidth);

    /// True while it covers the target (and fades, or has faded).
    bool Covers() const { return _covers; }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::CameraSystem* _cameras = nullptr;
    engine::MeshRenderer* _renderer = nullptr;
    const engine::Transform* _target = nullptr;
    float _length = 1.0f;
    float _halfWidth = 0.5f;
    float _opaqueAlpha = 1.0f;
    bool _covers = false;
};

} // namespace game
