#pragma once

#include "engine/core/Component.h"

#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BaseFishModel;
class FishHelthbarPoolManager;

/// Looks after one group of fish sharing an area centre: places them at start, hands a health bar
/// to each fish whose catching starts, and puts caught fish back into the area after a random delay.
class FishManager : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target = target; }
    void SetFishHelthbarPoolManager(FishHelthbarPoolManager* pool) { _fishHelthbarPoolManager = pool; }
    void SetFishes(std::vector<BaseFishModel*> fishes) { _fishes = std::move(fishes); }
    void SetCanRespawn(bool canRespawn) { _canRespawn = canRespawn; }

    /// Respawn delay range in seconds (minimum, maximum), taken from the first fish at start.
    std::pair<float, float> SpawnDelays() const { return _spawnDelays; }

    /// Places every fish and attaches to its catching events (after every fish's own set-up).
    void Start() override;
    void OnDestroy() override;

private:
    void OnFishCaughtStart(BaseFishModel& baseFish);
    void OnFishCaughtEnd(BaseFishModel& baseFish);
    engine::Routine SpawnCor(BaseFishModel* baseFish);

    engine::Transform* _target = nullptr;
    FishHelthbarPoolManager* _fishHelthbarPoolManager = nullptr;
    std::vector<BaseFishModel*> _fishes;
    bool _canRespawn = true;
    std::pair<float, float> _spawnDelays{0.0f, 0.0f};
};

} // namespace game
