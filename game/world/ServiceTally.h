#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data-assets/FishCurrencyData.h"
#include "game/world/World.h"

#include <cstdint>
#include <vector>

namespace engine {
class AdNetwork;
}

namespace game {

/// Counts what the services and the helpers did in a played world: adverts that reached the screen
/// (from the network's own callbacks), rewards paid, the helpers' deliveries at the base station
/// and the daily gifts. Attach before the scene starts.
class ServiceTally : public engine::Component {
public:
    void SetWorld(const World* world) { _world = world; }
    /// The network whose shown adverts are counted; it must outlive the tally.
    void SetAdNetwork(engine::AdNetwork* network) { _network = network; }

    int64_t InterstitialsShown() const { return _interstitials; }
    int64_t RewardedShown() const { return _rewarded; }
    int64_t RewardsPaid() const { return _rewardsPaid; }
    int64_t RunnerDeliveries() const { return _runnerDeliveries; }
    int64_t CatcherDeliveries() const { return _catcherDeliveries; }
    int64_t DailyGifts() const { return _dailyGifts; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInterstitialShown() { ++_interstitials; }
    void OnRewardedShown() { ++_rewarded; }
    void OnRewardPaid() { ++_rewardsPaid; }
    void OnRunnerDelivered(const std::vector<FishCurrencyData>&) { ++_runnerDeliveries; }
    void OnCatcherDelivered(const std::vector<FishCurrencyData>&) { ++_catcherDeliveries; }
    void OnGiftsGranted(int32_t gifts) { _dailyGifts += gifts; }

    const World* _world = nullptr;
    engine::AdNetwork* _network = nullptr;
    int64_t _interstitials = 0;
    int64_t _rewarded = 0;
    int64_t _rewardsPaid = 0;
    int64_t _runnerDeliveries = 0;
    int64_t _catcherDeliveries = 0;
    int64_t _dailyGifts = 0;
};

} // namespace game
