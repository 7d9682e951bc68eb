#pragma once

#include "engine/core/Math.h"
#include "game/enums/CurrencyEnum.h"
#include "game/enums/ModifiersEnum.h"

#include <cstdint>
#include <map>
#include <utility>

namespace game {

/// The player's progress record. A freshly constructed record is all zeros with empty maps; the
/// save loader fills both maps with a key for every enumeration value. Only StatsManager writes
/// the live record; everyone else reads it.
class PlayerStatsData {
public:
    /// Balance per CurrencyEnum value, in key order.
    using CurrencyMap = std::map<int32_t, uint64_t>;
    /// Level per ModifiersEnum value, in key order.
    using ModifiersMap = std::map<int32_t, int32_t>;
    /// The highest kind number either map keeps: kinds beyond the enumerations (written by
    /// another version of the game) are carried along up to this one, and no further.
    static constexpr int32_t MaxKind = 255;

    /// Position on the horizontal plane: x is world X, y is world Z.
    engine::Vector2 PlayerPosition() const { return _playerPosition; }
    void SetPlayerPosition(engine::Vector2 position) { _playerPosition = position; }

    /// Level of the boat; the `playerLevel` argument of the extra upgrade formulas.
    int32_t BoatLevel() const { return _boatLevel; }
    void SetBoatLevel(int32_t level) { _boatLevel = level; }

    /// Account level, raised by experience.
    int32_t AccountLevel() const { return _accountLevel; }
    void SetAccountLevel(int32_t level) { _accountLevel = level; }

    /// Experience needed to finish the current account level; derived, never saved.
    uint64_t MaxExp() const { return _maxExp; }
    void SetMaxExp(uint64_t exp) { _maxExp = exp; }

    /// Balances by CurrencyEnum value.
    const CurrencyMap& CurrencyData() const { return _currencyData; }
    CurrencyMap& CurrencyData() { return _currencyData; }
    void SetCurrencyData(CurrencyMap data) { _currencyData = std::move(data); }
    /// Balance of one currency; 0 for a currency the record does not hold.
    uint64_t CurrencyAmount(CurrencyEnum type) const {
        const auto it = _currencyData.find(static_cast<int32_t>(type));
        return it == _currencyData.end() ? 0 : it->second;
    }

    /// Upgrade levels by ModifiersEnum value.
    const ModifiersMap& ModifiersData() const { return _modifiersData; }
    ModifiersMap& ModifiersData() { return _modifiersData; }
    void SetModifiersData(ModifiersMap data) { _modifiersData = std::move(data); }
    /// Level of one upgrade kind; a record without the kind counts it at the first level, 1.
    int32_t ModifierLevel(ModifiersEnum type) const {
        const auto it = _modifiersData.find(static_cast<int32_t>(type));
        return it == _modifiersData.end() ? 1 : it->second;
    }

private:
    engine::Vector2 _playerPosition{0.0f, 0.0f};
    int32_t _boatLevel = 0;
    int32_t _accountLevel = 0;
    uint64_t _maxExp = 0;
    CurrencyMap _currencyData;
    ModifiersMap _modifiersData;
};

} // namespace game
