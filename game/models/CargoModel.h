#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/data-assets/FishCurrencyData.h"
#include "game/models/GeneralFishData.h"

#include <cstdint>
#include <vector>

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

struct BotAreaSO;
class PlayerStatsData;

/// A cargo runner: it waits at the base station until sent after the player, follows the
/// submarine over the navigation mesh (its destination refreshed once a second), takes as much of
/// the hold as it can carry when it touches it, and brings those catches home, where the station
/// credits their currencies. Its capacity follows the Delivers_Capacity upgrade.
class CargoModel : public engine::Component {
public:
    /// `Speed` is the runner's travel speed, units a second.
    void SetBotData(const BotAreaSO* botData) { _botDataSO = botData; }
    /// The agent that moves the runner: on the root of its template, above this object.
    void SetNavAgent(engine::NavMeshAgent* agent) { _navAgent = agent; }
    void SetStationTransform(engine::Transform* station) { _stationTransform = station; }
    void SetPlayerTransform(engine::Transform* player) { _playerTransform = player; }

    /// Puts the runner into service standing at `position` (the station), carrying at most
    /// `maxCapacity` weight units; it does not move until launched.
    void Activate(engine::Vector3 position, int32_t maxCapacity);
    /// Sends the runner after the player (again, if it was on its way).
    void LaunchToPlayer();
    /// Every currency of every catch it carries, in load order; the load is emptied and the runner
    /// stops where it is. Called by the station on arrival.
    std::vector<FishCurrencyData> GetCurrentSoft();

    int32_t MaxCargo() const { return _maxCargo; }
    /// The catches it carries now.
    const std::vector<GeneralFishData>& CurrentDeliver() const { return _currentDeliver; }
    /// True while it is on its way somewhere (after the player or home).
    bool IsTravelling() const { return static_cast<bool>(_activeCor); }

    void Awake() override;
    void OnDestroy() override;
    /// Touching the player's hold takes a load and turns the runner home.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnMaxCargoUpdated(const PlayerStatsData& data);
    void MoveTo(engine::Transform* target);
    engine::Routine MoveCor(engine::Transform* target);

    const BotAreaSO* _botDataSO = nullptr;
    engine::NavMeshAgent* _navAgent = nullptr;
    engine::WaitForSeconds _delay{1.0f};
    std::vector<GeneralFishData> _currentDeliver;
    int32_t _maxCargo = 0;
    engine::Coroutine _activeCor;
    engine::Transform* _stationTransform = nullptr;
    engine::Transform* _playerTransform = nullptr;
};

} // namespace game
