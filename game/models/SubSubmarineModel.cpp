/*
 * Runs a boat's round of fishing and delivery. StartMoving drives to _currentTargetVector, and
 * MoveCor picks the next target once the agent stands still, then starts the next drive. Trigger
 * events run beside the drive: a fish entering the range starts a catch, and the fish's own events
 * end it, either filling _catch and turning the boat to the station or just letting go. _catch
 * decides both whether a fish is accepted and where the boat goes next.
 */
#include "game/models/SubSubmarineModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "game/controllers/ClawsController.h"
#include "game/data-assets/BotAreaSO.h"
#include "game/data/PlayerStatsData.h"
#include "game/managers/ClawsPoolManager.h"
#include "game/managers/StatsManager.h"
#include "game/models/BaseFishModel.h"
#include "game/utils/UpgradesCalculator.h"

namespace game {
namespace {

constexpr int TargetAttempts = 10;

} // namespace

void SubSubmarineModel::Awake() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &SubSubmarineModel::OnStatsUpdated);
}

void SubSubmarineModel::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &SubSubmarineModel::OnStatsUpdated);
    // The fish can outlive the boat, so its events must not keep handlers into a destroyed object.
    if (_catchingBaseFish != nullptr) RemoveFishHandlers(*_catchingBaseFish);
}

void SubSubmarineModel::Activate(engine::Vector3 pos, float catchSpeed) {
    // With a parent, that object is placed and this one moves along as its child.
    engine::Transform* root = transform().Parent() != nullptr ? transform().Parent() : &transform();
    root->SetPosition(pos);
    if (_navAgent != nullptr && _botDataSO != nullptr) _navAgent->speed = _botDataSO->Speed;
    _catchingSpeed = catchSpeed;
    _currentTargetVector = GetRandomTargetVector();
    StartMoving();
}

std::vector<FishCurrencyData> SubSubmarineModel::GetCurrentCatch() {
    std::vector<FishCurrencyData> caught;
    // The swap empties _catch in the same step, so a load is handed over once and the boat can
    // accept a fish again.
    caught.swap(_catch);
    return caught;
}

engine::Vector3 SubSubmarineModel::GetRandomTargetVector() {
    engine::NavMeshSystem* nav = scene().GetSystem<engine::NavMeshSystem>();
    if (_fishPositions.empty() || nav == nullptr || _navAgent == nullptr) return _currentTargetVector;
    const float searchRadius = _botDataSO != nullptr ? _botDataSO->AreaRadius : 0.0f;
    engine::Vector3 point = _currentTargetVector;
    // A spot behind a closed wall gives no complete path; up to ten spots are tried, and the last
    // one serves even so (the boat then picks again when it stops).
    for (int attempt = 0; attempt < TargetAttempts; ++attempt) {
        _path.ClearCorners();
        engine::Transform* spot =
            _fishPositions[static_cast<size_t>(random().Range(0, static_cast<int32_t>(_fishPositions.size())))];
        nav->SamplePosition(spot->Position(), searchRadius, point);
        if (_navAgent->CalculatePath(point, _path) && _path.status == engine::NavMeshPathStatus::PathComplete) break;
    }
    return point;
}

void SubSubmarineModel::StartMoving() {
    // MoveCor ends by calling this too; stopping the previous routine keeps a single one steering
    // the agent.
    if (_activeCor) StopCoroutine(_activeCor);
    _activeCor = StartCoroutine(MoveCor());
}

engine::Routine SubSubmarineModel::MoveCor() {
    if (_navAgent != nullptr) _navAgent->SetDestination(_currentTargetVector);
    // The first wait gives the agent time to pick up speed; a boat still at rest would pass for
    // one that has arrived.
    co_await _delay;
    while (_navAgent != nullptr && _navAgent->velocity() != engine::Vector3(0.0f))
        co_await _delay;
    // Stopped: a boat that was heading home, or carries nothing, goes fishing; one with a load
    // heads home.
    const bool atStation = _stationTransform != nullptr && _currentTargetVector == _stationTransform->Position();
    _currentTargetVector = atStation || _catch.empty() || _stationTransform == nullptr ? GetRandomTargetVector()
                                                                                       : _stationTransform->Position();
    StartMoving();
}

void SubSubmarineModel::OnTriggerEnter(engine::Collider& other) {
    BaseFishModel* fish = other.gameObject().GetComponent<BaseFishModel>();
    if (fish == nullptr || fish->FishStatus() != FishStatus::Free || !_catch.empty() || _catchingBaseFish != nullptr)
        return;
    fish->CatchingInterrupted.Add(this, &SubSubmarineModel::OnCatchingInterrupted);
    fish->CatchingEnd.Add(this, &SubSubmarineModel::OnCatchingEnded);
    fish->StartCatching(&transform(), _catchingSpeed);
    _catchingBaseFish = fish;
    // The claw is optional: without a pool, or when the pool yields no claw, the catch goes on.
    if (_clawsPool == nullptr) return;
    _activeClaw = _clawsPool->GetClaw(_rayOriginTransform != nullptr ? _rayOriginTransform : &transform());
    if (_activeClaw == nullptr) return;
    _activeClaw->gameObject().SetActive(true);
    _activeClaw->Catch(&fish->transform());
}

void SubSubmarineModel::OnTriggerExit(engine::Collider& other) {
    if (_catchingBaseFish == nullptr || &other.gameObject() != &_catchingBaseFish->gameObject()) return;
    // Interrupting raises CatchingInterrupted, whose handler lets go of the fish and the claw.
    _catchingBaseFish->InterruptCatching();
    HideClaw();
}

// Runs twice when a fish leaves the range, once from the event handler and once from
// OnTriggerExit, so it tolerates a cleared fish and an inactive claw.
void SubSubmarineModel::HideClaw() {
    _catchingBaseFish = nullptr;
    if (_activeClaw != nullptr && _activeClaw->gameObject().ActiveSelf()) _activeClaw->ResetClaw();
}

void SubSubmarineModel::RemoveFishHandlers(BaseFishModel& baseFish) {
    baseFish.CatchingInterrupted.Remove(this, &SubSubmarineModel::OnCatchingInterrupted);
    baseFish.CatchingEnd.Remove(this, &SubSubmarineModel::OnCatchingEnded);
}

void SubSubmarineModel::OnCatchingEnded(BaseFishModel& baseFish) {
    _catch = baseFish.GetCurrencyForBotData();
    RemoveFishHandlers(baseFish);
    HideClaw();
    // The station replaces the fishing spot at once, so StartMoving breaks off the current drive
    // and sends the boat home with its load.
    if (_stationTransform != nullptr) _currentTargetVector = _stationTransform->Position();
    StartMoving();
}

// The drive is left alone: the boat carries on to the target it had.
void SubSubmarineModel::OnCatchingInterrupted(BaseFishModel& baseFish) {
    RemoveFishHandlers(baseFish);
    HideClaw();
}

void SubSubmarineModel::OnStatsUpdated(const PlayerStatsData& data) {
    _catchingSpeed =
        UpgradesCalculator::GetCatchersCatchingSpeed(data.ModifierLevel(ModifiersEnum::Catchers_Catching_Speed)).value;
}

} // namespace game
