#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Color.h"
#include "game/data/PlayerStatsData.h"
#include "game/enums/ModifiersEnum.h"
#include "game/enums/OpenTypeEnum.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

/// One offer of the currency exchange shop: an amount of Soft or Secondary_Big for Hard, growing
/// with the account level, or one level of a permanent bonus, up to ten. Redrawn on every
/// currency announcement, open or not.
class CurrencyShopItemModel : public engine::Component {
public:
    /// The item's button was pressed (ignored once a bonus is complete).
    engine::Event<CurrencyShopItemModel&> ShopItemClickAction;

    /// Price in Hard and the amount a conversion gives, as last drawn.
    uint64_t PriceCount = 0;
    uint64_t RewardCount = 0;

    void SetMainButton(engine::Button* button) { _mainButton = button; }
    void SetTexts(engine::Text* price, engine::Text* description, engine::Text* level) {
        _priceText = price;
        _descritionText = description;
        _levelText = level;
    }
    /// The button's face, drawn in `payable` while the balance covers the price and in `blocked`
    /// otherwise (and once a bonus is complete).
    void SetButtonLook(engine::Image* face, engine::Color payable, engine::Color blocked) {
        _buttonFace = face;
        _payableColor = payable;
        _blockedColor = blocked;
    }
    /// A bonus's display name.
    void SetDescription(std::string description) {
        _description = std::move(description);
        _bonusTexts.made = false;
    }
    /// What the item costs and gives, and the bonus it raises (bonus offers only); before set-up.
    void SetOffer(OpenTypeEnum priceType, OpenTypeEnum rewardType, ModifiersEnum bonusType = ModifiersEnum::Empty) {
        _priceType = priceType;
        _rewardType = rewardType;
        _bonusType = bonusType;
        _bonusTexts.made = false;
    }

    OpenTypeEnum PriceType() const { return _priceType; }
    OpenTypeEnum RewardType() const { return _rewardType; }
    ModifiersEnum BonusType() const { return _bonusType; }
    engine::Button* MainButton() const { return _mainButton; }
    /// True for the three bonus offers.
    bool IsBonus() const;
    /// True once a bonus has all its ten levels.
    bool IsComplete() const { return _currentLevel > 9; }

    /// Handler of the stats manager's currency event: amounts and prices, or the bonus's texts.
    void OnCurrencyUpdated(const PlayerStatsData& data);
    /// The button: raises ShopItemClickAction unless the bonus is complete.
    void OnMainButtonClick();

    void Awake() override;
    void OnDestroy() override;

private:
    void SetupBonusDescriptionText(OpenTypeEnum type, const PlayerStatsData& data);
    /// The button's colour for the balance in `data`.
    void TintButton(const PlayerStatsData& data);
    /// "x" before a price in Hard.
    std::string PricePrefix() const { return _priceType == OpenTypeEnum::Hard ? "x" : ""; }

    engine::Button* _mainButton = nullptr;
    engine::Text* _priceText = nullptr;
    engine::Text* _descritionText = nullptr;
    engine::Text* _levelText = nullptr;
    engine::Image* _buttonFace = nullptr;
    engine::Color _payableColor = engine::Color::White();
    engine::Color _blockedColor = engine::Color::White();
    std::string _description;
    OpenTypeEnum _priceType = OpenTypeEnum::Hard;
    OpenTypeEnum _rewardType = OpenTypeEnum::None;
    ModifiersEnum _bonusType = ModifiersEnum::Empty;
    int32_t _currentLevel = 0;
    /// A bonus's texts and price for one bonus and level, made again only when either is another: the currency
    /// announcement that redraws them comes with every catch.
    struct BonusTexts {
        bool made = false;
        OpenTypeEnum type = OpenTypeEnum::None;
        int32_t level = 0;
        uint64_t price = 0;
        std::string levelText;
        std::string descriptionText;
        std::string priceText;
    } _bonusTexts;
};

} // namespace game
