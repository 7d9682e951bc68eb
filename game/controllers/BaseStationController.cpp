/*
 * Runs the home station: whatever enters its trigger volume hands over its catch, which is
 * credited to StatsManager. The player's submarine is also healed and may be shown an
 * interstitial, while cargo runners queue up until the player's hold is worth a trip. Arrivals and
 * cargo updates both lead to CheckForDeliver, which sends the first runner in the queue. Player
 * data decides how many runners exist, and remote configuration sets the pace of the adverts.
 * `_currentTime` is the one clock for those adverts, and several events set it back to zero.
 */
#include "game/controllers/BaseStationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/controllers/FisherController.h"
#include "game/data/RemoteConfigs.h"
#include "game/managers/AdsManager.h"
#include "game/managers/CargoPoolManager.h"
#include "game/managers/GARemoteConfigs.h"
#include "game/managers/StatsManager.h"
#include "game/models/CargoModel.h"
#include "game/models/SubSubmarineModel.h"
#include "game/utils/UpgradesCalculator.h"

#include <algorithm>

namespace game {

void BaseStationController::Awake() {
    _currentTime = 0.0f;
    _isInAnimation = false;
    // StartAnimation returns the object to this height and scale. Only x is read, so the object is
    // taken to be scaled evenly.
    if (_animObject != nullptr) {
        _initialScale = _animObject->transform().LocalScale().x;
        _initialHight = _animObject->transform().Position().y;
    }
    // Every subscription made here has its counterpart in OnDestroy; add or drop them in pairs. A
    // source that is absent now is skipped and not looked for again.
    if (_playerCargoController != nullptr)
        _playerCargoController->CargoUpdatedAction.Add(this, &BaseStationController::OnCargoInfoUpdated);
    if (_remoteConfigs != nullptr)
        _remoteConfigs->RemoteConfigsLoaded.Add(this, &BaseStationController::OnConfigsReloaded);
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &BaseStationController::OnCargoCountDataLoaded);
    if (AdsManager* ads = AdsManager::Instance())
        ads->AdsStartedAction.Add(this, &BaseStationController::OnRewardStarted);
}

void BaseStationController::OnDestroy() {
    if (_playerCargoController != nullptr)
        _playerCargoController->CargoUpdatedAction.Remove(this, &BaseStationController::OnCargoInfoUpdated);
    if (_remoteConfigs != nullptr)
        _remoteConfigs->RemoteConfigsLoaded.Remove(this, &BaseStationController::OnConfigsReloaded);
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &BaseStationController::OnCargoCountDataLoaded);
    if (AdsManager* ads = AdsManager::Instance())
        ads->AdsStartedAction.Remove(this, &BaseStationController::OnRewardStarted);
}

void BaseStationController::Update() {
    _currentTime += time().deltaTime;
}

void BaseStationController::OnTriggerEnter(engine::Collider& other) {
    // Visitors are told apart in a fixed order and only the first match acts: the player's
    // submarine, then catcher boats, then cargo runners.
    engine::GameObject& visitor = other.gameObject();
    if (FisherController* fisher = visitor.GetComponent<FisherController>()) {
        OnPlayerEntered(*fisher);
        return;
    }
    StatsManager* stats = StatsManager::Instance();
    if (SubSubmarineModel* boat = visitor.GetComponent<SubSubmarineModel>()) {
        // The catch is credited before the event goes out, so listeners find it already counted.
        // An empty catch raises no event.
        const std::vector<FishCurrencyData> caught = boat->GetCurrentCatch();
        if (stats != nullptr) stats->AddCurrency(caught);
        if (!caught.empty()) CatcherDeliveredAction.Invoke(caught);
        return;
    }
    if (CargoModel* runner = visitor.GetComponent<CargoModel>()) {
        const std::vector<FishCurrencyData> fetched = runner->GetCurrentSoft();
        if (stats != nullptr) stats->AddCurrency(fetched);
        if (!fetched.empty()) RunnerDeliveredAction.Invoke(fetched);
        // Queued only after its load is credited, then checked at once: if the player's hold
        // already qualifies and no one is ahead, the runner leaves straight away.
        _currentDelivers.push_back(runner);
        CheckForDeliver();
    }
}

void BaseStationController::OnTriggerExit(engine::Collider& other) {
    CargoModel* runner = other.gameObject().GetComponent<CargoModel>();
    if (runner == nullptr) return;
    // Erasing keeps the order of the rest, so the front stays the earliest arrival. A runner that
    // is not listed is ignored.
    const auto it = std::find(_currentDelivers.begin(), _currentDelivers.end(), runner);
    if (it != _currentDelivers.end()) _currentDelivers.erase(it);
}

void BaseStationController::OnPlayerEntered(FisherController& fisher) {
    fisher.HealUp();
    CargoController* cargo = fisher.CargoController();
    // The visitor's own hold comes first; the one assigned to the station is the fallback. With an
    // empty hold the visit still heals and may still bring an advert, but nothing is credited or
    // animated.
    if (cargo == nullptr) cargo = _playerCargoController;
    if (cargo != nullptr && cargo->GetCurrentCargo() >= 1) {
        // Credited before the hold is emptied: DeliverCargo clears the records the currencies come from.
        if (StatsManager* stats = StatsManager::Instance()) stats->AddCurrency(cargo->GetCurrentCurrency());
        cargo->DeliverCargo();
        StartAnimation();
    }
    // The timer restarts before the advert is asked for, so a request that finds none still starts
    // a new reload period.
    if (_canShowInts && _currentTime >= static_cast<float>(_intReloadTime)) {
        _currentTime = 0.0f;
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    }
}

void BaseStationController::OnCargoInfoUpdated(const CargoMap& data, int32_t max) {
    (void)data;
    (void)max;
    // The contents are not needed, only the news that the hold has changed: it may now justify a
    // trip for a waiting runner.
    CheckForDeliver();
}

void BaseStationController::CheckForDeliver() {
    if (_playerCargoController == nullptr || _currentDelivers.empty()) return;
    // Only the earliest arrival goes; it stays listed until it has left the volume, so a check
    // before then only restarts its trip.
    if (_playerCargoController->CheckDeliverAvailable(_maxDeliverCargo)) _currentDelivers.front()->LaunchToPlayer();
}

void BaseStationController::OnCargoCountDataLoaded(const PlayerStatsData& data) {
    const int32_t count =
        static_cast<int32_t>(UpgradesCalculator::GetDelivers(data.ModifierLevel(ModifiersEnum::Delivers)).value);
    // Starts at the number already counted, so repeated updates add no duplicates: with 2 runners
    // out and a level that allows 3, the loop runs once, for i = 2.
    for (int32_t i = _currentBots; i < count && _cargoPool != nullptr; ++i) {
        CargoModel* runner = _cargoPool->GetSubmarine(
            &transform(), _playerCargoController != nullptr ? &_playerCargoController->transform() : nullptr);
        if (runner == nullptr) break;
        _maxDeliverCargo = static_cast<int32_t>(
            UpgradesCalculator::GetDeliversCapacity(data.ModifierLevel(ModifiersEnum::Delivers_Capacity)).value);
        runner->Activate(transform().Position(), _maxDeliverCargo);
    }
    _currentBots = count;
}

void BaseStationController::OnConfigsReloaded(const RemoteConfigs& configs) {
    _intReloadTime = configs.IntReloadTime;
    _intStartTime = configs.IntStartTime;
    // Each configuration starts one more wait; those already waiting go on.
    StartCoroutine(DelayCor(_intStartTime));
}

engine::Routine BaseStationController::DelayCor(int32_t startSeconds) {
    // The clock restarts when the wait ends, so the first interstitial needs the start time and a
    // full reload period. With 120 and 60 seconds it comes no sooner than 180 seconds after the
    // configuration arrived.
    co_await engine::WaitForSeconds(static_cast<float>(startSeconds));
    _canShowInts = true;
    _currentTime = 0.0f;
}

void BaseStationController::OnRewardStarted() {
    // Any advert that starts sets the clock back, so an interstitial keeps a full reload period
    // away from it.
    _currentTime = 0.0f;
}

void BaseStationController::StartAnimation() {
    // A delivery during a running animation does not restart it; the flag is cleared only when the
    // last tween completes.
    if (_isInAnimation || _animObject == nullptr) return;
    _isInAnimation = true;
    if (_animParticles != nullptr) _animParticles->Play();
    engine::Transform& object = _animObject->transform();
    engine::TweenSystem& tweens = engine::TweenSystem::Of(scene());
    const engine::Vector3 from = object.Position();
    // Two stages: the object rises to `_finalHight`, then vanishes by being scaled to zero, jumps
    // back to its starting height and grows to its old size. Scaling to zero comes before the jump
    // so that the return is not seen. The callbacks use this controller and the object directly,
    // so both must still exist when the tweens end.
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
