#include "game/utils/UpgradeLevelCaps.h"

#include "game/utils/UpgradesCalculator.h"

namespace game {
namespace {

// The exchange shop sells bonus levels up to 10 and each farm item ten upgrades, both counted
// from the first level: the stored level stops at 11.
constexpr int32_t ShopCapLevel = 11;

bool HasShopCap(ModifiersEnum type) {
    switch (type) {
    case ModifiersEnum::Bonus_Exp_Income:
    case ModifiersEnum::Bonus_Catching_Speed:
    case ModifiersEnum::Bonus_Resources_Income:
    case ModifiersEnum::Farm_1_Income:
    case ModifiersEnum::Farm_1_Capacity:
    case ModifiersEnum::Farm_2_Income:
    case ModifiersEnum::Farm_2_Capacity:
        return true;
    default:
        return false;
    }
}

bool IsKnown(ModifiersEnum type) {
    const int32_t number = static_cast<int32_t>(type);
    return number >= 0 && number < static_cast<int32_t>(EnumNames<ModifiersEnum>::Entries.size());
}

} // namespace

int32_t HighestReachableLevel(ModifiersEnum type, int32_t boatLevel) {
    // Empty has no formula to ask (asking logs "No such type").
    if (!IsKnown(type) || type == ModifiersEnum::Empty) return MaxUpgradeLevel;
    if (HasShopCap(type)) return ShopCapLevel;
    // Prices only grow with the level, so the walk stops at the first one out of range.
    int32_t level = 1;
    while (level < MaxUpgradeLevel && UpgradesCalculator::IsCostInRange(type, level, boatLevel))
        ++level;
    return level;
}

} // namespace game
