#pragma once

#include "engine/core/Component.h"

#include <utility>
#include <vector>

namespace engine {
class CapsuleCollider;
class Collider;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class AOEModel;
class BaseFishModel;
class CargoController;
class ClawsController;
class ClawsPoolManager;
class PlayerHealthController;
class PlayerStatsData;

/// The player submarine's catching logic: keeps the fish inside its capsule trigger, sends a claw at
/// the first free fish that fits the hold while claws are free, credits caught fish (experience at
/// once, the record into the hold) and releases fish that no longer fit. Other parts recognise the
/// player's submarine by this component on the object that enters their trigger volumes.
class FisherController : public engine::Component {
public:
    void SetRayOriginTransform(engine::Transform* origin) { _rayOriginTransform = origin; }
    void SetAoe(AOEModel* aoe) { _aoe = aoe; }
    /// The catching capsule; its radius follows the catching radius upgrades.
    void SetCollider(engine::CapsuleCollider* collider) { _collider = collider; }
    void SetLvlUpEffect(engine::ParticleSystem* effect) { _lvlUpEffect = effect; }
    void SetCargoController(game::CargoController* cargoController) { _cargoController = cargoController; }
    void SetClawsPool(ClawsPoolManager* clawsPool) { _clawsPool = clawsPool; }
    /// One boat model per boat level (index = level - 1); the first counts as shown until set-up.
    void SetLevelUpMeshes(std::vector<engine::MeshRenderer*> meshes);
    void SetHealthController(PlayerHealthController* healthController) { _healthController = healthController; }

    /// The player's cargo hold (read by the delivery station).
    game::CargoController* CargoController() const { return _cargoController; }
    /// Refills the submarine's health (PlayerHealthController::RestoreHp).
    void HealUp();

    /// Fish held now with their claws, in the order the catches started.
    const std::vector<std::pair<BaseFishModel*, ClawsController*>>& ActiveClaws() const { return _activeClawsDict; }
    /// Fish inside the catching volume, in the order they entered.
    const std::vector<BaseFishModel*>& FishesTriggered() const { return _fishesTriggered; }
    int MaxClawsCount() const { return _maxClawsCount; }
    float CurrentFishingSpeed() const { return _currentFishingSpeed; }
    /// The boat model shown now (the hit flash acts on it).
    engine::MeshRenderer* ActiveMesh() const { return _activeMesh; }

    void Awake() override;
    void OnDestroy() override;
    /// A fish entering the catching volume joins the queue and may get a claw at once.
    void OnTriggerEnter(engine::Collider& other) override;
    /// A fish leaving the catching volume has its catch broken off, whoever holds it.
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnStatsDataUpdated(const PlayerStatsData& data);
    void OnPlayerTakeDamage();
    void OnCatchingInterrupted(BaseFishModel& fish);
    void OnCatchingEnded(BaseFishModel& fish);

    void TryToCatchFish();
    void HideClaw(BaseFishModel& fish);
    void FishCaught(BaseFishModel& fish);
    void SetupSubmarineMesh();
    void RemoveFishHandlers(BaseFishModel& fish);
    ClawsController* FindClaw(const BaseFishModel& fish) const;

    engine::Transform* _rayOriginTransform = nullptr;
    AOEModel* _aoe = nullptr;
    engine::CapsuleCollider* _collider = nullptr;
    engine::ParticleSystem* _lvlUpEffect = nullptr;
    game::CargoController* _cargoController = nullptr;
    ClawsPoolManager* _clawsPool = nullptr;
    std::vector<engine::MeshRenderer*> _levelUpMeshes;
    PlayerHealthController* _healthController = nullptr;
    // Kept in insertion order: releasing fish that no longer fit walks it in catch order.
    std::vector<std::pair<BaseFishModel*, ClawsController*>> _activeClawsDict;
    std::vector<BaseFishModel*> _fishesTriggered;
    int _currentLevel = 0;
    int _maxClawsCount = 0;
    float _currentFishingSpeed = 0.0f;
    bool _isInAnimation = false;
    engine::MeshRenderer* _activeMesh = nullptr;
};

} // namespace game
