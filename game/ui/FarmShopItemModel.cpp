/*
 * Fills a farm upgrade item from the player's stats and keeps the drawn Soft cost as its purchase
 * price.
 */
#include "game/ui/FarmShopItemModel.h"

#include "engine/core/GameObject.h"

namespace game {

void FarmShopItemModel::UpdateInfo(const PlayerStatsData& data) {
    gameObject().SetActive(true);
    const int32_t level = data.ModifierLevel(_currentModifierType);
    // The farm formulas ignore the boat level.
    const uint64_t cost = WriteCappedTexts(level, _maxLevel, data.BoatLevel(), false);
    _valueTuples.clear();
    _valueTuples.push_back({CurrencyEnum::Soft, cost});
    // Level 10 (shown as 9/10) can still be bought; level 11 is the first capped one.
    _capReached = _maxLevel < level;
    EnablePanel(data.CurrencyAmount(CurrencyEnum::Soft) < cost || _capReached);
}

} // namespace game
