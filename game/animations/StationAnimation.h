#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace game {

/// Plays a station's animator on its model: each time the animator enters its open state (the
/// player's submarine arriving) the model swells and springs back, so the station answers the
/// visit. Other states leave the model as it is.
class StationAnimation : public engine::Component {
public:
    /// The state a visitor's arrival enters.
    static constexpr const char* OpenState = "Open";

    /// `animator` and `model` live as long as this component.
    void Set(engine::Animator* animator, engine::Transform* model);

    void Start() override;
    void Update() override;

private:
    engine::Animator* _animator = nullptr;
    engine::Transform* _model = nullptr;
    float _seenEnteredTime = 0.0f;
};

} // namespace game
