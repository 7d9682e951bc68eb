#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {

class CargoController;
class FisherController;

/// The base station: the player's submarine is healed here and unloads its hold, whose currencies
/// are credited; a delivery plays the station's rise-and-regrow animation.
class BaseStationController : public engine::Component {
public:
    /// Decorative object that rises and regrows after a delivery; read at set-up.
    void SetAnimObject(engine::GameObject* animObject) { _animObject = animObject; }
    void SetAnimParticles(engine::ParticleSystem* particles) { _animParticles = particles; }
    void SetPlayerCargoController(CargoController* cargoController) { _playerCargoController = cargoController; }
    /// World height (y) the decorative object rises to.
    void SetFinalHight(float hight) { _finalHight = hight; }
    void SetMovementAnimTime(float seconds) { _movementAnimTime = seconds; }
    void SetScaleAnimTime(float seconds) { _scaleAnimTime = seconds; }

    /// True while the delivery animation runs.
    bool IsInAnimation() const { return _isInAnimation; }

    void Awake() override;
    /// Examines the entering collider in order; only the first kind of visitor that matches acts.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnPlayerEntered(FisherController& fisher);
    void StartAnimation();

    engine::GameObject* _animObject = nullptr;
    engine::ParticleSystem* _animParticles = nullptr;
    CargoController* _playerCargoController = nullptr;
    float _finalHight = 20.0f;
    float _movementAnimTime = 20.0f;
    float _scaleAnimTime = 10.0f;
    float _initialScale = 1.0f;
    float _initialHight = 0.0f;
    bool _isInAnimation = false;
};

} // namespace game
