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

uint64_t BaseShopItemModel::WritePlainTexts(int32_t level) {
    const CostValue now = UpgradesCalculator::GetCostValueByType(_currentModifierType, level, 0);
    const CostValue next = UpgradesCalculator::GetCostValueByType(_currentModifierType, level + 1, 0);
    if (_descriptionText != nullptr) {
        _descriptionText->text = TextFormat::Fill(
            "{0} from {1} to {2}", {_description, TextFormat::General(now.value), TextFormat::General(next.value)});
    }
    if (_levelText != nullptr) _levelText->text = "Level " + std::to_string(level);
    if (_costText != nullptr) _costText->text = CurrencyConverter::CurrencyConvert(now.cost);
    return now.cost;
}

uint64_t BaseShopItemModel::WriteCappedTexts(int32_t level, int32_t cap, int32_t boatLevel, bool priceAtCap) {
    const CostValue now = UpgradesCalculator::GetCostValueByType(_currentModifierType, level, boatLevel);
    const float next = UpgradesCalculator::GetCostValueByType(_currentModifierType, level + 1, boatLevel).value;
    const bool atCap = cap < level;
    if (_descriptionText != nullptr) {
        _descriptionText->text = atCap ? std::string("Max level")
                                       : TextFormat::Fill("{0} {1} ({2})", {_description, TextFormat::General(now.value),
                                                                            TextFormat::General(next)});
    }
    if (_levelText != nullptr) _levelText->text = "Lvl " + std::to_string(level - 1) + "/" + std::to_string(cap);
    if (_costText != nullptr)
        _costText->text = atCap && !priceAtCap ? std::string("max") : CurrencyConverter::CurrencyConvert(now.cost);
    return now.cost;
}

void BaseShopItemModel::UpdateInfo(const PlayerStatsData& data) {
    const uint64_t cost = WritePlainTexts(data.ModifierLevel(_currentModifierType));
    _valueTuples.clear();
    _valueTuples.push_back({CurrencyEnum::Soft, cost});
    EnablePanel(data.CurrencyAmount(CurrencyEnum::Soft) < cost);
}

void BaseShopItemModel::UpdateInfo(const PlayerStatsData& data, const ExtraLevelPriceMap& extraCostPerLevel) {
    (void)data;
    (void)extraCostPerLevel;
}

void BaseShopItemModel::OnPurchaseButtonClick() {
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
