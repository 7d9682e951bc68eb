/*
 * Turns trigger contacts into catches. Fish that enter wait in _fishesTriggered; TryToCatchFish
 * pairs the first free one with a pooled claw in _activeClawsDict. The fish's CatchingEnd or
 * CatchingInterrupted event then leads back through HideClaw, which puts the claw away and tries
 * the next fish. Stats updates set the radius, claw limit, fishing speed and boat model; until the
 * first one the limit is 0 and nothing is caught.
 */
#include "game/controllers/FisherController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/ClawsController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/managers/ClawsPoolManager.h"
#include "game/managers/StatsManager.h"
#include "game/models/AOEModel.h"
#include "game/models/BaseFishModel.h"
#include "game/utils/UpgradesCalculator.h"

#include <algorithm>

namespace game {
namespace {

const engine::Vector4 HitTint{1.0f, 0.0f, 1.0f, 1.0f};
const engine::Vector4 NormalTint{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void FisherController::SetLevelUpMeshes(std::vector<engine::MeshRenderer*> meshes) {
    _levelUpMeshes = std::move(meshes);
    // Until the boat level is known the first model counts as the one shown.
    _activeMesh = _levelUpMeshes.empty() ? nullptr : _levelUpMeshes.front();
}

void FisherController::Awake() {
    // The health controller has to be set before this runs, otherwise hits are not heard and the
    // model does not flash.
    if (_healthController != nullptr) {
        _healthController->PlayerTakeDamage.Add(this, &FisherController::OnPlayerTakeDamage);
    }
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->StatsUpdatedAction.Add(this, &FisherController::OnStatsDataUpdated);
    }
}

void FisherController::OnDestroy() {
    if (_healthController != nullptr) {
        _healthController->PlayerTakeDamage.Remove(this, &FisherController::OnPlayerTakeDamage);
    }
    if (StatsManager* stats = StatsManager::Instance()) {
        stats->StatsUpdatedAction.Remove(this, &FisherController::OnStatsDataUpdated);
    }
    // Held fish still carry this object's handlers and may outlive it, so their events would call
    // into a destroyed component.
    for (const auto& [fish, claw] : _activeClawsDict)
        RemoveFishHandlers(*fish);
}

void FisherController::HealUp() {
    if (_healthController != nullptr) _healthController->RestoreHp();
}

// Starts no catch itself: a raised claw limit is used at the next fish entry or claw release.
void FisherController::OnStatsDataUpdated(const PlayerStatsData& data) {
    const int32_t boatLevel = data.BoatLevel();
    const float radius =
        UpgradesCalculator::GetCatchingRadius(data.ModifierLevel(ModifiersEnum::Catching_Radius)).value +
        UpgradesCalculator::GetExtraCatchingRadius(data.ModifierLevel(ModifiersEnum::Extra_Catching_Radius), boatLevel)
            .value;
    // The capsule gets a scaled radius and the area model the plain one. A radius equal to
    // FishingRadiusBaseValue gives 0.014, twice that gives 0.028.
    if (_collider != nullptr) _collider->radius = radius / UpgradesCalculator::FishingRadiusBaseValue * 0.014f;
    if (_aoe != nullptr) _aoe->UpdateRadius(radius);

    _currentLevel = boatLevel - 1;
    _maxClawsCount =
        static_cast<int>(UpgradesCalculator::GetCatchingRods(data.ModifierLevel(ModifiersEnum::Catching_Rods)).value);

    const float speed =
        UpgradesCalculator::GetCatchingSpeed(data.ModifierLevel(ModifiersEnum::Catching_Speed)).value +
        UpgradesCalculator::GetExtraCatchingSpeed(data.ModifierLevel(ModifiersEnum::Extra_Catching_Speed), boatLevel)
            .value;
    const float bonusPercent =
        UpgradesCalculator::GetBonusCatchingSpeed(data.ModifierLevel(ModifiersEnum::Bonus_Catching_Speed)).value;
    // The bonus applies to the base and extra speed together: speed 4 with a bonus of 25 percent
    // gives 4 + 4 * 25 / 100 = 5.
    _currentFishingSpeed = speed + speed * bonusPercent / 100.0f;

    // Has to follow the update of _currentLevel, which picks the model.
    SetupSubmarineMesh();
}

void FisherController::OnTriggerEnter(engine::Collider& other) {
    BaseFishModel* fish = other.gameObject().GetComponent<BaseFishModel>();
    if (fish == nullptr) return;
    // One entry per fish, because OnTriggerExit erases a single one; a second would leave the
    // pointer behind after the fish has gone.
    if (std::find(_fishesTriggered.begin(), _fishesTriggered.end(), fish) == _fishesTriggered.end()) {
        _fishesTriggered.push_back(fish);
    }
    TryToCatchFish();
}

void FisherController::OnTriggerExit(engine::Collider& other) {
    BaseFishModel* fish = other.gameObject().GetComponent<BaseFishModel>();
    if (fish == nullptr) return;
    // A fish leaving some other collider of the submarine while still inside the catching capsule
    // has not left the radius.
    if (_collider != nullptr && &other != _collider &&
        engine::PhysicsWorld::Of(scene()).IsOverlapping(*_collider, other)) {
        return;
    }
    // Erased before the interruption, whose handler looks for the next free fish at once and could
    // otherwise pick the one that is leaving.
    auto it = std::find(_fishesTriggered.begin(), _fishesTriggered.end(), fish);
    if (it != _fishesTriggered.end()) _fishesTriggered.erase(it);
    // Breaks off the catch whoever holds the fish, this submarine or a catcher boat.
    fish->InterruptCatching();
    // If the interruption handler already removed the entry, this finds none and just tries the
    // next fish.
    HideClaw(*fish);
}

void FisherController::TryToCatchFish() {
    if (static_cast<int>(_activeClawsDict.size()) >= _maxClawsCount) return;
    auto free = std::find_if(_fishesTriggered.begin(), _fishesTriggered.end(),
                             [](const BaseFishModel* fish) { return fish->FishStatus() == FishStatus::Free; });
    if (free == _fishesTriggered.end()) return;
    BaseFishModel& fish = **free;
    // Only the first free fish is tried, even if a lighter one behind it would fit.
    const int32_t weight = fish.FishData() != nullptr ? fish.FishData()->Weight : 0;
    if (_cargoController == nullptr || !_cargoController->CheckCapacity(weight)) return;
    if (FindClaw(fish) != nullptr) return;
    if (_clawsPool == nullptr) return;

    // Taken from the pool after all the checks on the fish, so a refused fish uses up no claw.
    ClawsController* claw = _clawsPool->GetClaw(_rayOriginTransform);
    if (claw == nullptr) return;
    claw->gameObject().SetActive(true);
    // Subscribed before StartCatching, since the catch can end inside that call and its event
    // would be missed.
    fish.CatchingInterrupted.Add(this, &FisherController::OnCatchingInterrupted);
    fish.CatchingEnd.Add(this, &FisherController::OnCatchingEnded);
    // The entry is recorded after StartCatching, as designed; a fish caught inside StartCatching has
    // then already been handled (without a claw to put away), so it must not be recorded.
    fish.StartCatching(&transform(), _currentFishingSpeed);
    if (fish.FishStatus() != FishStatus::Catching) {
        RemoveFishHandlers(fish);
        // This claw has no entry yet, so HideClaw could not find it; it has to be reset here.
        claw->ResetClaw();
        return;
    }
    _activeClawsDict.emplace_back(&fish, claw);
    claw->Catch(&fish.transform());
    if (_aoe != nullptr) _aoe->UpdateAOE(true);
}

// May be called more than once for the same fish: without an entry it skips the claw and still
// tries the next fish.
void FisherController::HideClaw(BaseFishModel& fish) {
    auto it = std::find_if(_activeClawsDict.begin(), _activeClawsDict.end(),
                           [&fish](const auto& entry) { return entry.first == &fish; });
    if (it != _activeClawsDict.end()) {
        ClawsController* claw = it->second;
        // The claw pointer is copied first because erasing invalidates the iterator. Erasing
        // before TryToCatchFish frees the slot: with a limit of 3 and three fish held, the size
        // drops to 2 and the limit check passes.
        _activeClawsDict.erase(it);
        claw->ResetClaw();
        if (_aoe != nullptr) _aoe->UpdateAOE(!_activeClawsDict.empty());
    }
    TryToCatchFish();
}

void FisherController::OnCatchingInterrupted(BaseFishModel& fish) {
    // Removed before HideClaw, which may start a new catch of this same fish if it is free again;
    // removing afterwards would strip the handlers of that new catch.
    RemoveFishHandlers(fish);
    HideClaw(fish);
}

void FisherController::OnCatchingEnded(BaseFishModel& fish) {
    RemoveFishHandlers(fish);
    // The next fish is chosen here before this one is in the hold, so its capacity check does not
    // count the new cargo. FishCaught checks again once the cargo is added and lets go of what no
    // longer fits.
    HideClaw(fish);
    FishCaught(fish);
}

void FisherController::FishCaught(BaseFishModel& fish) {
    // A copy, used for both experience and cargo. Negative experience is raised to 0 below, since
    // the cast to unsigned would turn -1 into a huge value.
    const GeneralFishData record = fish.GeneralFishData();
    // Experience is credited at the catch, not at delivery.
    if (StatsManager* stats = StatsManager::Instance()) stats->AddExp(static_cast<uint64_t>(std::max(record.Exp, 0)));
    if (_cargoController != nullptr) _cargoController->AddCargo(record);
    // The entry is already gone when OnCatchingEnded calls this, so the call serves to try another
    // fish against the updated hold.
    HideClaw(fish);

    // Collected first and interrupted afterwards: each interruption changes _activeClawsDict.
    std::vector<BaseFishModel*> release;
    if (_cargoController != nullptr) {
        for (const auto& [held, claw] : _activeClawsDict) {
            const int32_t weight = held->FishData() != nullptr ? held->FishData()->Weight : 0;
            // Each fish is checked alone, not as a sum: with room for 5, fish of weight 3 and 4
            // both stay on their claws.
            if (!_cargoController->CheckCapacity(weight)) release.push_back(held);
        }
    }
    for (BaseFishModel* held : release)
        held->InterruptCatching();
}

void FisherController::SetupSubmarineMesh() {
    // A level without a model keeps the current one: with 3 models, boat level 4 gives index 3,
    // and 3 < 4 returns here.
    if (_currentLevel < 0 || static_cast<int>(_levelUpMeshes.size()) < _currentLevel + 1) return;
    for (engine::MeshRenderer* mesh : _levelUpMeshes) {
        if (mesh != nullptr) mesh->SetEnabled(false);
    }
    engine::MeshRenderer* next = _levelUpMeshes[static_cast<size_t>(_currentLevel)];
    // The effect needs a change of model. A first update at level 1 stays quiet because
    // SetLevelUpMeshes already made the first model active; one at level 3 plays it.
    if (next != _activeMesh && _lvlUpEffect != nullptr) _lvlUpEffect->Play();
    _activeMesh = next;
    if (_activeMesh != nullptr) _activeMesh->SetEnabled(true);
}

void FisherController::OnPlayerTakeDamage() {
    // Hits during a running flash are ignored, so punches on the scale do not overlap.
    if (_isInAnimation || _activeMesh == nullptr) return;
    _isInAnimation = true;
    // The callback keeps this pointer, so the tinted model gets its normal colour back even if a
    // level-up changes _activeMesh meanwhile.
    engine::MeshRenderer* mesh = _activeMesh;
    mesh->material.color = HitTint;
    engine::TweenSystem::Of(scene())
        .PunchScale(mesh->transform(), engine::Vector3(0.1f), 0.3f, 1, 1.0f)
        .OnComplete([this, mesh] {
            mesh->material.color = NormalTint;
            _isInAnimation = false;
        });
}

void FisherController::RemoveFishHandlers(BaseFishModel& fish) {
    fish.CatchingInterrupted.Remove(this, &FisherController::OnCatchingInterrupted);
    fish.CatchingEnd.Remove(this, &FisherController::OnCatchingEnded);
}

ClawsController* FisherController::FindClaw(const BaseFishModel& fish) const {
    for (const auto& [held, claw] : _activeClawsDict) {
        if (held == &fish) return claw;
    }
    return nullptr;
}

} // namespace game
