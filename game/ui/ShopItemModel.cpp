/*
 * Redraws an upgrade shop item with its extra prices and decides whether it can be bought. Each
 * update hides the slots, fills them from the table rows matching the item's current level, and
 * rebuilds the list of prices with the Soft cost at its end. The same pass compares balances with
 * prices, and the result goes to the base class's panel switch. Awake must have built the icon
 * lookup first, or the prices show without icons.
 */
#include "game/ui/ShopItemModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/utils/CurrencyConverter.h"

#include <string>

namespace game {

void ShopItemModel::Awake() {
    BaseShopItemModel::Awake();
    _currencyDict.clear();
    for (const CurrencySO* icon : _currencySO) {
        // emplace keeps the first icon when two share a currency type.
        if (icon != nullptr) _currencyDict.emplace(static_cast<int32_t>(icon->Type), icon);
    }
}

void ShopItemModel::UpdateInfo(const PlayerStatsData& data, const ExtraLevelPriceMap& extraCostPerLevel) {
    const int32_t level = data.ModifierLevel(_currentModifierType);
    _valueTuples.clear();
    for (const HealthBarCurrencyTexts& slot : _currencies) {
        // Hiding every slot first clears leftovers: going from a level with two extra prices to
        // one with a single price leaves the second slot hidden.
        if (slot.Parent != nullptr) slot.Parent->SetActive(false);
    }

    bool blockedByExtra = false;
    bool hasExtra = false;
    size_t slot = 0;
    const auto rows = extraCostPerLevel.find(static_cast<int32_t>(_currentModifierType));
    if (rows != extraCostPerLevel.end()) {
        for (const ExtraTypeData& row : rows->second) {
            // The search goes on after a match, so several rows for one level add up, filling
            // consecutive slots through the shared counter.
            if (row.lvl != level) continue;
            hasExtra = true;
            for (const ExtraTypeData::ExtraCurrencyData& price : row.currencies) {
                // Prices beyond the last slot are neither shown nor asked.
                if (slot >= _currencies.size()) break;
                const HealthBarCurrencyTexts& shown = _currencies[slot++];
                // The 32-bit count is widened with its sign, as the table's readers expect.
                const uint64_t amount = static_cast<uint64_t>(static_cast<int64_t>(price.count));
                const auto currency = static_cast<CurrencyEnum>(price.type);
                if (shown.Parent != nullptr) shown.Parent->SetActive(true);
                if (shown.PriceText != nullptr) shown.PriceText->text = CurrencyConverter::CurrencyConvert(amount);
                _valueTuples.push_back({currency, amount});
                if (data.CurrencyAmount(currency) < amount) blockedByExtra = true;
                if (shown.PriceImage != nullptr) {
                    const auto icon = _currencyDict.find(price.type);
                    if (icon != _currencyDict.end()) {
                        shown.PriceImage->sprite = icon->second->CurrencySprite;
                    } else {
                        engine::Log::Warning("ShopItemModel: no icon for currency " + std::to_string(price.type));
                    }
                }
            }
        }
    }
    if (_additivePanel != nullptr) _additivePanel->SetActive(hasExtra);

    const uint64_t cost = WritePlainTexts(level);
    _valueTuples.push_back({CurrencyEnum::Soft, cost});
    EnablePanel(data.CurrencyAmount(CurrencyEnum::Soft) < cost || blockedByExtra);
}

} // namespace game
