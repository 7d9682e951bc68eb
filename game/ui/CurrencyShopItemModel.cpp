/*
 * Keeps one offer of the currency shop in step with the player's record. Each currency update
 * works out the offer: a currency reward depends on the account level, a bonus on the level of its
 * own modifier. The button's colour is then judged against the Hard balance. A press on an item
 * that is not complete raises ShopItemClickAction with the item itself, and its listener deals
 * with the purchase, as nothing here takes payment or grants a reward.
 */
#include "game/ui/CurrencyShopItemModel.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/managers/StatsManager.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/TextFormat.h"
#include "game/utils/UpgradesCalculator.h"

namespace game {
namespace {

// The level text below spells out "/10" on its own, so the two have to change together.
constexpr int32_t BonusLevels = 10;

// The default branch serves ResourcesBonus. The one caller of this path checks IsBonus first, so
// no other kind reaches it.
CostValue BonusFormula(OpenTypeEnum type, int32_t level) {
    switch (type) {
    case OpenTypeEnum::ExpBonus: return UpgradesCalculator::GetBonusExpIncome(level);
    case OpenTypeEnum::CatchingPowerBonus: return UpgradesCalculator::GetBonusCatchingSpeed(level);
    default: return UpgradesCalculator::GetBonusResourcesIncome(level);
    }
}

} // namespace

bool CurrencyShopItemModel::IsBonus() const {
    return _rewardType == OpenTypeEnum::ExpBonus || _rewardType == OpenTypeEnum::CatchingPowerBonus ||
           _rewardType == OpenTypeEnum::ResourcesBonus;
}

void CurrencyShopItemModel::Awake() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->CurrencyUpdatedAction.Add(this, &CurrencyShopItemModel::OnCurrencyUpdated);
    if (_mainButton != nullptr) _mainButton->onClick.Add(this, &CurrencyShopItemModel::OnMainButtonClick);
}

void CurrencyShopItemModel::OnDestroy() {
    if (StatsManager* stats = StatsManager::Instance())
        stats->CurrencyUpdatedAction.Remove(this, &CurrencyShopItemModel::OnCurrencyUpdated);
    if (_mainButton != nullptr) _mainButton->onClick.Remove(this, &CurrencyShopItemModel::OnMainButtonClick);
}

void CurrencyShopItemModel::OnMainButtonClick() {
    if (IsComplete()) return;
    ShopItemClickAction.Invoke(*this);
}

void CurrencyShopItemModel::OnCurrencyUpdated(const PlayerStatsData& data) {
    // The range test relies on the enum's order: every value from Soft to Secondary_Big counts as
    // a currency reward, so a kind inserted between them would be priced as one.
    if (_rewardType >= OpenTypeEnum::Soft && _rewardType <= OpenTypeEnum::Secondary_Big) {
        const PriceAmount offer = UpgradesCalculator::GetMoneyAndPearls(_rewardType, data.AccountLevel());
        PriceCount = offer.price;
        RewardCount = offer.amount;
        if (_descritionText != nullptr) _descritionText->text = CurrencyConverter::CurrencyConvert(RewardCount);
        if (_priceText != nullptr) _priceText->text = CurrencyConverter::CurrencyConvert(PriceCount);
    } else if (IsBonus()) {
        SetupBonusDescriptionText(_rewardType, data);
    } else {
        engine::Log::Error("No such type");
        // Returns before tinting, so an unknown kind leaves the button's colour as it was.
        return;
    }
    // Comes last because the tint compares the balance with the PriceCount just set above.
    TintButton(data);
}

void CurrencyShopItemModel::TintButton(const PlayerStatsData& data) {
    if (_buttonFace == nullptr) return;
    // A balance equal to the price is enough: 50 Hard pays for a price of 50. A complete item gets
    // the blocked colour whatever the balance.
    const bool payable = !IsComplete() && data.CurrencyAmount(CurrencyEnum::Hard) >= PriceCount;
    _buttonFace->color = payable ? _payableColor : _blockedColor;
}

void CurrencyShopItemModel::SetupBonusDescriptionText(OpenTypeEnum type, const PlayerStatsData& data) {
    const int32_t level = data.ModifierLevel(_bonusType);
    _currentLevel = level - 1;
    // Stored levels start at 1 for nothing bought, so level 11 means 10 bonuses and is the
    // maximum. Level 10 still shows "Level 9/10" and sells the last one.
    if (level - 1 >= BonusLevels) {
        if (_levelText != nullptr) _levelText->text = "Max level";
        if (_descritionText != nullptr) _descritionText->text = _description;
        if (_priceText != nullptr) _priceText->text = PricePrefix() + "---";
        if (_mainButton != nullptr) _mainButton->interactable = false;
        return;
    }
    BonusTexts& texts = _bonusTexts;
    // An update that leaves kind and level unchanged reuses the stored texts and skips the
    // formulas and number formatting.
    if (!texts.made || texts.type != type || texts.level != level) {
        const CostValue now = BonusFormula(type, level);
        texts.price = now.cost;
        texts.levelText = TextFormat::Fill("Level {0}/10", {std::to_string(level - 1)});
        // The value in brackets is the one after buying: at stored level 4 the text gives the
        // formula's value for 4, then for 5 in brackets.
        texts.descriptionText =
            _description + TextFormat::Fill(" {0}% ({1}%)", {TextFormat::General(now.value),
                                                             TextFormat::General(BonusFormula(type, level + 1).value)});
        texts.priceText = PricePrefix() + std::to_string(texts.price);
        texts.type = type;
        texts.level = level;
        texts.made = true;
    }
    PriceCount = texts.price;
    if (_levelText != nullptr) _levelText->text = texts.levelText;
    if (_descritionText != nullptr) _descritionText->text = texts.descriptionText;
    if (_priceText != nullptr) _priceText->text = texts.priceText;
}

} // namespace game
