#pragma once

#include "game/enums/ModifiersEnum.h"
#include "game/enums/OpenTypeEnum.h"

#include <cstdint>

namespace game {

/// The price of the next level of an upgrade and the upgrade's effect at the current level.
struct CostValue {
    uint64_t cost = 0; ///< currency to go from the level asked to the next one
    float value = 0.0f; ///< effect at the level asked, in the modifier's own unit
    friend bool operator==(const CostValue&, const CostValue&) = default;
};

/// A CostValue whose cost is still the formula's float, before it is truncated to an integer.
struct RawCostValue {
    float cost = 0.0f;
    float value = 0.0f;
};

/// An exchange-shop offer: its price in Hard and the amount it grants.
struct PriceAmount {
    uint64_t price = 0;
    uint64_t amount = 0;
    friend bool operator==(const PriceAmount&, const PriceAmount&) = default;
};

/// Pure upgrade formulas: a level (and, for the extra upgrades, the boat level) in, (cost, value)
/// out. All arithmetic is single precision. A cost whose float result does not fit an unsigned
/// 64-bit integer saturates (to 0 below the range, to UINT64_MAX above it); IsCostInRange tells.
class UpgradesCalculator {
public:
    UpgradesCalculator() = delete;

    static constexpr float BoatSpeedBaseValue = 15.0f;     ///< level-free base of GetSpeed's value
    static constexpr float FishingRadiusBaseValue = 15.0f; ///< level-free base of GetCatchingRadius's value
    static constexpr float FishingSpeedBaseValue = 16.05f; ///< 15 x 1.07: catching speed at level 1, unfloored

    /// (cost, value) of `type` at `currentLevel`; `playerLevel` (the boat level) matters only for
    /// the extra upgrades. Group_Catching gives (0, 0); Empty or an unknown number logs
    /// "No such type" and gives (0, 0).
    static CostValue GetCostValueByType(ModifiersEnum type, int32_t currentLevel, int32_t playerLevel);
    /// As GetCostValueByType (and logging the same way), with the cost before conversion.
    static RawCostValue GetRawCostValueByType(ModifiersEnum type, int32_t currentLevel, int32_t playerLevel);
    /// True when `rawCost` truncates to a number an unsigned 64-bit integer holds (NaN does not).
    static bool IsCostInRange(float rawCost);
    /// True when the cost of GetCostValueByType with these arguments is not saturated.
    static bool IsCostInRange(ModifiersEnum type, int32_t currentLevel, int32_t playerLevel);
    /// `rawCost` with its fraction dropped; below 0 or NaN gives 0, past the range UINT64_MAX.
    static uint64_t ToCost(float rawCost);

    /// Submarine catching speed.
    static CostValue GetCatchingSpeed(int32_t currentLevel);
    /// Cargo hold capacity.
    static CostValue GetCapacity(int32_t currentLevel);
    /// Number of claws (the value is the level).
    static CostValue GetCatchingRods(int32_t currentLevel);
    /// Submarine speed; consumers divide the value by BoatSpeedBaseValue.
    static CostValue GetSpeed(int32_t currentLevel);
    /// Catching radius; consumers divide the value by FishingRadiusBaseValue.
    static CostValue GetCatchingRadius(int32_t currentLevel);
    /// Maximum health.
    static CostValue GetHp(int32_t currentLevel);
    /// Number of catcher boats (level - 1).
    static CostValue GetCatchers(int32_t currentLevel);
    /// Catching speed of catcher boats.
    static CostValue GetCatchersCatchingSpeed(int32_t currentLevel);
    /// Number of runner boats (level - 1).
    static CostValue GetDelivers(int32_t currentLevel);
    /// Cargo of each runner boat.
    static CostValue GetDeliversCapacity(int32_t currentLevel);

    /// Black-market upgrades: boat levels 1 to 4 have formulas, any other gives (0, 0).
    static CostValue GetExtraSpeed(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraCapacity(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraHp(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraCatchingSpeed(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraCurrencyIncome(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraDecreaseDamage(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraSlowdownEnemy(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraHpRegen(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraExpIncome(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraMiningSpeed(int32_t currentLevel, int32_t playerLevel);
    static CostValue GetExtraCatchingRadius(int32_t currentLevel, int32_t playerLevel);
    /// Cost shared by every black-market upgrade; 0 for boat levels other than 1 to 4.
    static uint64_t GetExtraCost(int32_t currentLevel, int32_t playerLevel);

    /// Exchange-shop bonuses: cost 100, value (level - 1) x 10 percent.
    static CostValue GetBonusExpIncome(int32_t currentLevel);
    static CostValue GetBonusCatchingSpeed(int32_t currentLevel);
    static CostValue GetBonusResourcesIncome(int32_t currentLevel);

    /// Farm income in Soft per minute; `farmLevel` is the farm kind, 1 or 2 (else (0, 0)).
    static CostValue GetFarmsIncome(int32_t currentLevel, int32_t farmLevel);
    /// Farm storage in Soft; `farmLevel` is the farm kind, 1 or 2 (else (0, 0)).
    static CostValue GetFarmsCapacity(int32_t currentLevel, int32_t farmLevel);

    /// Exchange-shop offer for the account level `playerLevel`: price in Hard, amount of Soft or
    /// Secondary_Big; (0, 0) for a type that is no offer.
    static PriceAmount GetMoneyAndPearls(OpenTypeEnum openType, int32_t playerLevel);
    /// Soft granted by the rewarded advert at these catching-speed and claw levels.
    static uint64_t GetRewardValue(int32_t fishingSpeedLevel, int32_t rodsCountLevel);
};

} // namespace game
