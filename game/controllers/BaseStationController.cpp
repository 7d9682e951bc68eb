#include "game/controllers/BaseStationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/FisherController.h"
#include "game/managers/StatsManager.h"

namespace game {

void BaseStationController::Awake() {
    _isInAnimation = false;
    if (_animObject != nullptr) {
        _initialScale = _animObject->transform().LocalScale().x;
        _initialHight = _animObject->transform().Position().y;
    }
}

void BaseStationController::OnTriggerEnter(engine::Collider& other) {
    // Visitors are told apart in a fixed order and only the first match acts: the player's
    // submarine, then catcher boats, then cargo runners.
    if (FisherController* fisher = other.gameObject().GetComponent<FisherController>()) {
        OnPlayerEntered(*fisher);
        return;
    }
}

void BaseStationController::OnPlayerEntered(FisherController& fisher) {
    fisher.HealUp();
    CargoController* cargo = fisher.CargoController();
    if (cargo == nullptr) cargo = _playerCargoController;
    if (cargo == nullptr || cargo->GetCurrentCargo() < 1) return;
    // Credited before the hold is emptied: DeliverCargo clears the records the currencies come from.
    if (StatsManager* stats = StatsManager::Instance()) stats->AddCurrency(cargo->GetCurrentCurrency());
    cargo->DeliverCargo();
    StartAnimation();
}

void BaseStationController::StartAnimation() {
    if (_isInAnimation || _animObject == nullptr) return;
    _isInAnimation = true;
    if (_animParticles != nullptr) _animParticles->Play();
    engine::Transform& object = _animObject->transform();
    engine::TweenSystem& tweens = engine::TweenSystem::Of(scene());
    const engine::Vector3 from = object.Position();
    tweens.Move(object, {from.x, _finalHight, from.z}, _movementAnimTime).OnComplete([this, &object] {
        if (_animParticles != nullptr) _animParticles->Stop();
        object.SetLocalScale(engine::Vector3(0.0f));
        const engine::Vector3 top = object.Position();
        object.SetPosition({top.x, _initialHight, top.z});
        engine::TweenSystem::Of(scene())
            .Scale(object, engine::Vector3(_initialScale), _scaleAnimTime)
            .OnComplete([this] { _isInAnimation = false; });
    });
}

} // namespace game
