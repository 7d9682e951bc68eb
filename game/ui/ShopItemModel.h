#pragma once

#include "game/data-assets/CurrencySO.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/HealthBarCurrencyTexts.h"

#include <map>
#include <vector>

namespace game {

/// An item of the main upgrade shop: on top of its Soft price it asks the extra prices the price
/// table lists for its current level, shown in its currency slots.
class ShopItemModel : public BaseShopItemModel {
public:
    using BaseShopItemModel::UpdateInfo;

    /// The extra-price area, shown only when the level has extra prices.
    void SetAdditivePanel(engine::GameObject* panel) { _additivePanel = panel; }
    /// Display slots for extra prices, in order; prices beyond the last slot are not asked.
    void SetCurrencies(std::vector<HealthBarCurrencyTexts> slots) { _currencies = std::move(slots); }
    /// Currency icons; set before set-up.
    void SetCurrencySO(std::vector<const CurrencySO*> icons) { _currencySO = std::move(icons); }

    /// Redraws from `data`, asking the extra prices of the row(s) for the current level first and
    /// the Soft price last; blocked when any of them is short.
    void UpdateInfo(const PlayerStatsData& data, const ExtraLevelPriceMap& extraCostPerLevel) override;

    void Awake() override;

private:
    engine::GameObject* _additivePanel = nullptr;
    std::vector<HealthBarCurrencyTexts> _currencies;
    std::vector<const CurrencySO*> _currencySO;
    std::map<int32_t, const CurrencySO*> _currencyDict;
};

} // namespace game
