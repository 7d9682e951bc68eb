#pragma once

#include "engine/core/Component.h"
#include "game/data-assets/FishCurrencyData.h"
#include "game/world/IncomeSource.h"
#include "game/world/World.h"

#include <array>
#include <cstdint>
#include <vector>

namespace game {

/// Adds up the Soft credited since the start by where it was made: the player's own deliveries
/// (catches), cargo runners and catcher boats at the station, farm collections and rewarded
/// adverts. Listens to the events the game raises at each credit; attach before the scene starts.
class IncomeTally : public engine::Component {
public:
    void SetWorld(const World* world) { _world = world; }

    /// Soft credited from `source` since the start.
    int64_t Soft(IncomeSource source) const { return _soft[static_cast<size_t>(source)]; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelfDelivered();
    void OnRunnerDelivered(const std::vector<FishCurrencyData>& credited);
    void OnCatcherDelivered(const std::vector<FishCurrencyData>& credited);
    void OnRewardPaid(int32_t soft) { _soft[static_cast<size_t>(IncomeSource::Adverts)] += soft; }
    void OnFarmCollected(int32_t soft) { _soft[static_cast<size_t>(IncomeSource::Farms)] += soft; }
    void Add(IncomeSource source, const std::vector<FishCurrencyData>& credited);

    const World* _world = nullptr;
    std::array<int64_t, IncomeSourceCount> _soft{};
};

} // namespace game
