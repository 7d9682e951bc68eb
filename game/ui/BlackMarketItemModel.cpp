/*
 * Redraws one extra upgrade from the player's record: the boat level picks the cap, a cap of 0
 * hides the item, and otherwise the level and the Secondary_Big balance decide whether it is
 * blocked.
 */
#include "game/ui/BlackMarketItemModel.h"

#include "engine/core/GameObject.h"

namespace game {

int32_t BlackMarketItemModel::CapAt(const BlackMarketMaxLevelSO* caps, int32_t boatLevel) {
    if (caps == nullptr) return 0;
    for (const MaxLvls& entry : caps->MaxLevels) {
        if (entry.BoatLevel == boatLevel) return entry.ModifierMaxLevel;
    }
    return 0;
}

void BlackMarketItemModel::UpdateInfo(const PlayerStatsData& data) {
    const int32_t cap = CapAt(_maxLevelSo, data.BoatLevel());
    if (cap == 0) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const int32_t level = data.ModifierLevel(_currentModifierType);
    const uint64_t cost = WriteCappedTexts(level, cap, data.BoatLevel(), true);
    _valueTuples.clear();
    _valueTuples.push_back({CurrencyEnum::Secondary_Big, cost});
    // With a cap of 5, level 5 shows as 4/5 and the last step can still be bought; level 6 shows
    // as 5/5 and is blocked.
    _capReached = cap < level;
    EnablePanel(_capReached || data.CurrencyAmount(CurrencyEnum::Secondary_Big) < cost);
}

} // namespace game
