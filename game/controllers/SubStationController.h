#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Transform;
} // namespace engine

namespace game {

class BoatsShopUIController;
class ClawsPoolManager;
class PlayerStatsData;
class SubSubmarinesPoolManager;

/// The catcher-boat station: it launches as many catcher boats as the Catchers upgrade allows, one
/// second after each change of the upgrades, and opens the boats shop and plays its "Enter"
/// animation when the player arrives; the player leaving plays "Exit".
class SubStationController : public engine::Component {
public:
    SubStationController();

    /// The base station the boats bring their catch to.
    void SetBaseStationTransform(engine::Transform* station) { _baseStationTransform = station; }
    void SetPool(SubSubmarinesPoolManager* pool) { _pool = pool; }
    /// The claw pool the boats share with the player's submarine.
    void SetClawsPool(ClawsPoolManager* clawsPool) { _clawsPool = clawsPool; }
    void SetShopUIController(BoatsShopUIController* shop) { _shopUIController = shop; }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    /// The spots where the boats go fishing.
    void SetFishPositions(std::vector<engine::Transform*> positions) { _fishPositions = std::move(positions); }

    /// Animator trigger ids of "Enter" and "Exit".
    const int32_t EnterTrigger;
    const int32_t ExitTrigger;

    /// Boats launched so far.
    int32_t CurrentBots() const { return _currentBots; }

    void Awake() override;
    void OnDestroy() override;
    /// The player's submarine arriving opens the boats shop.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnBotsCountDataLoaded(const PlayerStatsData& data);
    engine::Routine DelayCor(const PlayerStatsData* data);

    engine::Transform* _baseStationTransform = nullptr;
    SubSubmarinesPoolManager* _pool = nullptr;
    ClawsPoolManager* _clawsPool = nullptr;
    BoatsShopUIController* _shopUIController = nullptr;
    engine::Animator* _animator = nullptr;
    std::vector<engine::Transform*> _fishPositions;
    int32_t _currentBots = 0;
};

} // namespace game
