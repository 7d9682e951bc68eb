#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshPath.h"
#include "game/data-assets/FishCurrencyData.h"

#include <vector>

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class BaseFishModel;
struct BotAreaSO;
class ClawsController;
class ClawsPoolManager;
class PlayerStatsData;

/// A catcher boat: it drives over the navigation mesh between the authored fishing spots, catches
/// the first free fish that comes into its range with a claw from the shared claw pool, carries
/// that fish's Soft reward to the base station and goes fishing again. Its catching speed follows
/// the Catchers_Catching_Speed upgrade.
class SubSubmarineModel : public engine::Component {
public:
    /// `Speed` (units a second) and `AreaRadius` (how far from a spot the mesh is searched).
    void SetBotData(const BotAreaSO* botData) { _botDataSO = botData; }
    /// Where the claw's beam starts.
    void SetRayOriginTransform(engine::Transform* origin) { _rayOriginTransform = origin; }
    /// The agent that moves the boat: on the root of its template, above this object.
    void SetNavAgent(engine::NavMeshAgent* agent) { _navAgent = agent; }
    void SetStationTransform(engine::Transform* station) { _stationTransform = station; }
    void SetFishPositions(std::vector<engine::Transform*> positions) { _fishPositions = std::move(positions); }
    void SetClawsPool(ClawsPoolManager* clawsPool) { _clawsPool = clawsPool; }

    /// Puts the boat into service at `pos`, catching at `catchSpeed`, and sends it to a fishing spot.
    void Activate(engine::Vector3 pos, float catchSpeed);
    /// The reward it carries (one fish's Soft at most), emptied; called by the base station.
    std::vector<FishCurrencyData> GetCurrentCatch();

    /// Where it is driving to, and the fish it is catching now (or null).
    engine::Vector3 CurrentTarget() const { return _currentTargetVector; }
    const BaseFishModel* CatchingFish() const { return _catchingBaseFish; }
    const std::vector<FishCurrencyData>& Catch() const { return _catch; }
    float CatchingSpeed() const { return _catchingSpeed; }

    void Awake() override;
    void OnDestroy() override;
    /// A free fish entering the catching range is caught, when the boat carries nothing.
    void OnTriggerEnter(engine::Collider& other) override;
    /// The fish being caught leaving the range breaks the catch off.
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnStatsUpdated(const PlayerStatsData& data);
    void OnCatchingEnded(BaseFishModel& baseFish);
    void OnCatchingInterrupted(BaseFishModel& baseFish);
    void RemoveFishHandlers(BaseFishModel& baseFish);
    void HideClaw();
    engine::Vector3 GetRandomTargetVector();
    void StartMoving();
    engine::Routine MoveCor();

    const BotAreaSO* _botDataSO = nullptr;
    engine::Transform* _rayOriginTransform = nullptr;
    engine::NavMeshAgent* _navAgent = nullptr;
    engine::WaitForSeconds _delay{1.0f};
    engine::Vector3 _currentTargetVector{0.0f};
    BaseFishModel* _catchingBaseFish = nullptr;
    ClawsController* _activeClaw = nullptr;
    engine::Coroutine _activeCor;
    engine::Transform* _stationTransform = nullptr;
    ClawsPoolManager* _clawsPool = nullptr;
    std::vector<engine::Transform*> _fishPositions;
    engine::NavMeshPath _path;
    float _catchingSpeed = 0.0f;
    std::vector<FishCurrencyData> _catch;
};

} // namespace game
