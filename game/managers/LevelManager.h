#pragma once

#include "engine/core/Component.h"

#include <utility>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace game {

class CargoController;
class LevelWallController;
class PlayerHealthController;
class PlayerStatsData;
class SubmarineController;

/// Puts the submarine at its saved place at start, opens the walls the account level allows
/// (instantly at start, animated on a level-up), and answers the player's death: full health,
/// empty hold, back at the station; balances and levels stay.
class LevelManager : public engine::Component {
public:
    /// Height at which the submarine starts from its saved horizontal position.
    static constexpr float StartHeight = 1.438f;

    void SetPlayerTransform(engine::Transform* playerTransform) { _playerTransform = playerTransform; }
    void SetHealthController(PlayerHealthController* healthController) { _healthController = healthController; }
    void SetSubmarine(SubmarineController* submarine) { _submarine = submarine; }
    void SetCargoController(CargoController* cargoController) { _cargoController = cargoController; }
    /// Every wall of the scene, in the order they are checked.
    void SetWalls(std::vector<LevelWallController*> walls) { _walls = std::move(walls); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnFirstDataLoaded(const PlayerStatsData& data);
    void OnCurrencyUpdated(const PlayerStatsData& data);
    void OnPlayerDied();

    engine::Transform* _playerTransform = nullptr;
    PlayerHealthController* _healthController = nullptr;
    SubmarineController* _submarine = nullptr;
    CargoController* _cargoController = nullptr;
    std::vector<LevelWallController*> _walls;
};

} // namespace game
