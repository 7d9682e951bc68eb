/*
 * Shows one upgrade's effect, level and price, and blocks the item when the player cannot afford
 * it. UpdateInfo has the texts made or reused, keeps the price in _valueTuples and tells
 * EnablePanel whether the money falls short; a click then sends that same price to the listeners.
 * Texts are cached in _made and rebuilt only when the inputs or the description change.
 */
#include "game/ui/BaseShopItemModel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/managers/IncomeRateTracker.h"
#include "game/managers/StatsManager.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/TextFormat.h"
#include "game/utils/UpgradesCalculator.h"

#include <string>

namespace game {

void BaseShopItemModel::Awake() {
    if (_purchaseButton != nullptr) _purchaseButton->onClick.Add(this, &BaseShopItemModel::OnPurchaseButtonClick);
}

void BaseShopItemModel::OnDestroy() {
    if (_purchaseButton != nullptr) _purchaseButton->onClick.Remove(this, &BaseShopItemModel::OnPurchaseButtonClick);
}

bool BaseShopItemModel::MadeFor(const TextsAsked& asked) const {
    return _made.made && _made.asked == asked && _made.description == _description;
}

// Copies to the widgets on every call; the cache saves only the making of the strings.
uint64_t BaseShopItemModel::WriteMadeTexts() {
    if (_descriptionText != nullptr) _descriptionText->text = _made.descriptionText;
    if (_levelText != nullptr) _levelText->text = _made.levelText;
    if (_costText != nullptr) _costText->text = _made.costText;
    return _made.cost;
}

uint64_t BaseShopItemModel::WritePlainTexts(int32_t level) {
    // The leading false keeps these texts apart from capped ones for the same modifier and level.
    const TextsAsked asked{false, _currentModifierType, level, 0, 0, false};
    if (!MadeFor(asked)) {
        const CostValue now = UpgradesCalculator::GetCostValueByType(_currentModifierType, level, 0);
        const CostValue next = UpgradesCalculator::GetCostValueByType(_currentModifierType, level + 1, 0);
        _made.descriptionText = TextFormat::Fill(
            "{0} from {1} to {2}", {_description, TextFormat::General(now.value), TextFormat::General(next.value)});
        _made.levelText = "Level " + std::to_string(level);
        _made.costText = CurrencyConverter::CurrencyConvert(now.cost);
        _made.cost = now.cost;
        _made.asked = asked;
        _made.description = _description;
        _made.made = true;
    }
    return WriteMadeTexts();
}

uint64_t BaseShopItemModel::WriteCappedTexts(int32_t level, int32_t cap, int32_t boatLevel, bool priceAtCap) {
    const TextsAsked asked{true, _currentModifierType, level, cap, boatLevel, priceAtCap};
    if (!MadeFor(asked)) {
        const CostValue now = UpgradesCalculator::GetCostValueByType(_currentModifierType, level, boatLevel);
        const float next = UpgradesCalculator::GetCostValueByType(_currentModifierType, level + 1, boatLevel).value;
        // The level is one ahead of the count shown: with cap 10, level 10 reads "Lvl 9/10" and
        // still shows both values, while level 11 reads "Lvl 10/10" and is at the cap.
        const bool atCap = cap < level;
        _made.descriptionText =
            atCap ? std::string("Max level")
                  : TextFormat::Fill("{0} {1} ({2})",
                                     {_description, TextFormat::General(now.value), TextFormat::General(next)});
        _made.levelText = "Lvl " + std::to_string(level - 1) + "/" + std::to_string(cap);
        _made.costText = atCap && !priceAtCap ? std::string("max") : CurrencyConverter::CurrencyConvert(now.cost);
        // The real price is kept and returned even where the text says "max".
        _made.cost = now.cost;
        _made.asked = asked;
        _made.description = _description;
        _made.made = true;
    }
    return WriteMadeTexts();
}

void BaseShopItemModel::UpdateInfo(const PlayerStatsData& data) {
    const uint64_t cost = WritePlainTexts(data.ModifierLevel(_currentModifierType));
    // Must be filled before EnablePanel, which hands it to the income estimate.
    _valueTuples.clear();
    _valueTuples.push_back({CurrencyEnum::Soft, cost});
    // Blocks only below the price: at a cost of 100, an amount of 99 blocks and 100 does not.
    EnablePanel(data.CurrencyAmount(CurrencyEnum::Soft) < cost);
}

// The extra prices play no part here: this overload changes nothing.
void BaseShopItemModel::UpdateInfo(const PlayerStatsData& data, const ExtraLevelPriceMap& extraCostPerLevel) {
    (void)data;
    (void)extraCostPerLevel;
}

void BaseShopItemModel::OnPurchaseButtonClick() {
    // No currency is taken here; the listeners receive the modifier and its price.
    UpgradeClickedAction.Invoke(_currentModifierType, _valueTuples);
}

void BaseShopItemModel::EnablePanel(bool status) {
    _isBlocked = status;
    if (_blockPanel != nullptr) _blockPanel->SetActive(status);
    if (_blockButtonImage != nullptr) _blockButtonImage->color = status ? _disColor : _enColor;
    if (_estimateText == nullptr) return;
    const StatsManager* stats = StatsManager::Instance();
    // An item blocked at its cap, not by its price, has nothing to wait for.
    _estimateText->text = status && !_capReached && _income != nullptr && stats != nullptr
                              ? _income->EstimateText(_valueTuples, stats->GetStatsData())
                              : std::string();
}

} // namespace game
