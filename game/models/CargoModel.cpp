/*
 * Runs a carrier's round trip between the player's hold and the station. LaunchToPlayer steers it
 * toward the player, contact with the hold loads it and turns it toward the station, and
 * GetCurrentSoft empties it and ends the trip. Both legs share one coroutine handle, so starting a
 * leg replaces the one under way. Activate sets the capacity, and a later stats update overwrites
 * it.
 */
#include "game/models/CargoModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/controllers/CargoController.h"
#include "game/data-assets/BotAreaSO.h"
#include "game/data/PlayerStatsData.h"
#include "game/managers/StatsManager.h"
#include "game/utils/UpgradesCalculator.h"

namespace game {

void CargoModel::Awake() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &CargoModel::OnMaxCargoUpdated);
}

void CargoModel::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &CargoModel::OnMaxCargoUpdated);
}

void CargoModel::Activate(engine::Vector3 position, int32_t maxCapacity) {
    _maxCargo = maxCapacity;
    // The parent is moved when there is one, since the agent sits on the root and this object
    // follows it.
    engine::Transform* root = transform().Parent() != nullptr ? transform().Parent() : &transform();
    root->SetPosition(position);
    if (_navAgent != nullptr && _botDataSO != nullptr) _navAgent->speed = _botDataSO->Speed;
}

void CargoModel::LaunchToPlayer() {
    MoveTo(_playerTransform);
}

void CargoModel::MoveTo(engine::Transform* target) {
    // Two loops left running would pull the agent between player and station.
    if (_activeCor) StopCoroutine(_activeCor);
    _activeCor = StartCoroutine(MoveCor(target));
}

engine::Routine CargoModel::MoveCor(engine::Transform* target) {
    // The routine ends with the component, so "while enabled" needs no check of its own.
    while (true) {
        // The position is read anew on each pass, so a moving target is followed.
        if (_navAgent != nullptr && target != nullptr) _navAgent->SetDestination(target->Position());
        co_await _delay;
    }
}

void CargoModel::OnTriggerEnter(engine::Collider& other) {
    CargoController* hold = other.gameObject().GetComponent<CargoController>();
    if (hold == nullptr) return;
    // A runner already carrying a load keeps it: taking another part would replace the first, whose
    // catches would then be neither in the hold nor ever credited.
    if (_currentDeliver.empty()) _currentDeliver = hold->RemovePartOfCargo(_maxCargo);
    // Runs even when the hold gave nothing, so an empty runner also turns home.
    MoveTo(_stationTransform);
}

std::vector<FishCurrencyData> CargoModel::GetCurrentSoft() {
    std::vector<FishCurrencyData> currencies;
    // Entries of every currency type are gathered, not just Soft ones.
    for (const GeneralFishData& fish : _currentDeliver)
        currencies.insert(currencies.end(), fish.FishCurrencyDatas.begin(), fish.FishCurrencyDatas.end());
    _currentDeliver.clear();
    if (_activeCor) StopCoroutine(_activeCor);
    _activeCor = {};
    return currencies;
}

void CargoModel::OnMaxCargoUpdated(const PlayerStatsData& data) {
    // The cast drops the fraction: 7.9 becomes 7.
    _maxCargo = static_cast<int32_t>(
        UpgradesCalculator::GetDeliversCapacity(data.ModifierLevel(ModifiersEnum::Delivers_Capacity)).value);
}

} // namespace game
