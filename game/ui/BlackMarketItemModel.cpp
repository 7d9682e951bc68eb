#include "game/ui/BlackMarketItemModel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/TextFormat.h"
#include "game/utils/UpgradesCalculator.h"

#include <string>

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
    const CostValue now = UpgradesCalculator::GetCostValueByType(_currentModifierType, level, data.BoatLevel());
    const float next = UpgradesCalculator::GetCostValueByType(_currentModifierType, level + 1, data.BoatLevel()).value;
    const bool atCap = cap < level;
    if (_descriptionText != nullptr) {
        _descriptionText->text = atCap ? std::string("Max level")
                                       : TextFormat::Fill("{0} {1} ({2})", {_description, TextFormat::General(now.value),
                                                                            TextFormat::General(next)});
    }
    if (_levelText != nullptr) _levelText->text = "Lvl " + std::to_string(level - 1) + "/" + std::to_string(cap);
    if (_costText != nullptr) _costText->text = CurrencyConverter::CurrencyConvert(now.cost);
    _valueTuples.clear();
    _valueTuples.push_back({CurrencyEnum::Secondary_Big, now.cost});
    EnablePanel(atCap || data.CurrencyAmount(CurrencyEnum::Secondary_Big) < now.cost);
}

} // namespace game
