#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/PlayerStatsData.h"
#include "game/world/World.h"

#include <cstdint>
#include <vector>

namespace game {

/// Counts what happens in a played world, from the game's own events: catches, deliveries at the
/// station, bites, deaths, bought upgrade levels and Soft collected from farms. Attach before the
/// scene starts.
class PlayTally : public engine::Component {
public:
    void SetWorld(const World* world) { _world = world; }

    int64_t Catches() const { return _catches; }
    int64_t Deliveries() const { return _deliveries; }
    int64_t Bites() const { return _bites; }
    int64_t Deaths() const { return _deaths; }
    /// Upgrade levels bought since the start, of every kind together (the boat level not counted).
    int64_t UpgradesBought() const { return _upgradesBought; }
    /// Soft collected from the farms.
    int64_t FarmSoft() const { return _farmSoft; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnFishCaught(BaseFishModel& fish);
    void OnDelivered() { ++_deliveries; }
    void OnBitten() { ++_bites; }
    void OnDied() { ++_deaths; }
    void OnStatsUpdated(const PlayerStatsData& data);
    void OnFarmCollected(int32_t soft) { _farmSoft += soft; }

    const World* _world = nullptr;
    int64_t _catches = 0;
    int64_t _deliveries = 0;
    int64_t _bites = 0;
    int64_t _deaths = 0;
    int64_t _upgradesBought = 0;
    int64_t _farmSoft = 0;
    int64_t _levelSum = -1; ///< every upgrade level added up, as last seen; -1 before the first announcement
};

} // namespace game
