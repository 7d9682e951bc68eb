#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/data/PlayerStatsData.h"
#include "game/enums/ModifiersEnum.h"

#include <cstdint>

namespace engine {
class Collider;
class Image;
} // namespace engine

namespace game {

class FarmUIController;

/// A farm in the sea: it stores Soft second by second, at its income, up to its storage; the
/// submarine swimming in opens its panel, where the stored Soft is collected. What is stored lives
/// only in memory and starts at zero with every start of the game.
class FarmController : public engine::Component {
public:
    /// Soft was collected: the whole amount credited.
    engine::Event<int32_t> SoftCollectedAction;

    void SetFarmUIController(FarmUIController* panel) { _farmUIController = panel; }
    /// The farm kind, 1 or 2, and its income and storage upgrades.
    void SetKind(int32_t farmLevel, ModifiersEnum incomeType, ModifiersEnum capacityType) {
        _farmLevel = farmLevel;
        _farmIncomeType = incomeType;
        _farmCapacityType = capacityType;
    }
    /// The ring that fills as the storage fills.
    void SetCircleImage(engine::Image* ring) { _circleImage = ring; }

    int32_t FarmLevel() const { return _farmLevel; }
    /// Soft stored and not yet collected.
    float CurrentSoftCount() const { return _currentSoftCount; }
    /// Soft a minute, and the storage limit, from the upgrade levels.
    float IncomeDelta() const { return _incomeDelta; }
    float MaxCapacity() const { return _maxCapacity; }

    /// Handler of the stats manager's first load: income and storage, then production starts.
    void OnFirstDataLoaded(const PlayerStatsData& data);
    /// Handler of the stats manager's stats event: income and storage again; the store stays.
    void OnUpgradesDataChanged(const PlayerStatsData& data);
    /// Handler of the panel's collect button: credits the whole Soft stored and empties the farm.
    void OnCollectClicked();

    void Awake() override;
    void OnDestroy() override;
    /// The player's submarine arriving opens the panel.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ReadLevels(const PlayerStatsData& data);
    engine::Routine FarmingCor();

    FarmUIController* _farmUIController = nullptr;
    int32_t _farmLevel = 1;
    ModifiersEnum _farmIncomeType = ModifiersEnum::Farm_1_Income;
    ModifiersEnum _farmCapacityType = ModifiersEnum::Farm_1_Capacity;
    engine::Image* _circleImage = nullptr;
    engine::WaitForSeconds _farmDelay{1.0f};
    float _incomeDelta = 0.0f;
    float _currentSoftCount = 0.0f;
    float _maxCapacity = 0.0f;
};

} // namespace game
