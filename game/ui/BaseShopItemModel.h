#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Color.h"
#include "game/data/PlayerStatsData.h"
#include "game/data/PricePair.h"
#include "game/enums/ModifiersEnum.h"
#include "game/ui/ExtraTypeData.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

/// One item of an upgrade shop: it sells the next level of one upgrade kind. A press of its buy
/// button raises UpgradeClickedAction with the kind and the prices of the next level; the item
/// never changes the progress record itself.
class IncomeRateTracker;

class BaseShopItemModel : public engine::Component {
public:
    /// The buy button was pressed: the kind and the prices of its next level.
    engine::Event<ModifiersEnum, const PriceList&> UpgradeClickedAction;

    /// The upgrade this item sells.
    ModifiersEnum ModelType() const { return _currentModifierType; }
    void SetModelType(ModifiersEnum type) { _currentModifierType = type; }
    /// The upgrade's display name.
    void SetDescription(std::string description) { _description = std::move(description); }
    /// The buy button; set before set-up.
    void SetPurchaseButton(engine::Button* button) { _purchaseButton = button; }
    void SetLevelText(engine::Text* text) { _levelText = text; }
    void SetDescriptionText(engine::Text* text) { _descriptionText = text; }
    void SetCostText(engine::Text* text) { _costText = text; }
    /// The buy button's image, tinted `enColor` while available and `disColor` while blocked.
    void SetBlockButtonImage(engine::Image* image) { _blockButtonImage = image; }
    /// Shown over the item while it is blocked.
    void SetBlockPanel(engine::GameObject* panel) { _blockPanel = panel; }
    /// Shows, while the item is blocked, how long the current income needs to afford it (beside
    /// the item's own texts); both may be null.
    void SetEstimate(engine::Text* text, const IncomeRateTracker* income) {
        _estimateText = text;
        _income = income;
    }
    void SetColors(engine::Color enColor, engine::Color disColor) {
        _enColor = enColor;
        _disColor = disColor;
    }

    engine::Button* PurchaseButton() const { return _purchaseButton; }
    /// The prices of the next level, as the last refresh built them.
    const PriceList& Prices() const { return _valueTuples; }
    /// True while the block panel is shown.
    bool IsBlocked() const { return _isBlocked; }

    /// Redraws a plain item from `data`: description, level, Soft price; blocked when Soft is short.
    virtual void UpdateInfo(const PlayerStatsData& data);
    /// Redraws an item that also asks the extra prices of the table; a plain item ignores this.
    virtual void UpdateInfo(const PlayerStatsData& data, const ExtraLevelPriceMap& extraCostPerLevel);
    /// Handler of the buy button: raises UpgradeClickedAction (also while blocked).
    virtual void OnPurchaseButtonClick();
    /// Shows the block panel and the blocked tint when `status` is true, else hides and untints;
    /// a blocked item also shows its estimate.
    void EnablePanel(bool status);

    void Awake() override;
    void OnDestroy() override;

protected:
    /// Writes the description ("{0} from {1} to {2}"), level and cost texts for level `level` and
    /// returns the cost of the next level in Soft (steps shared by the main shop's items).
    uint64_t WritePlainTexts(int32_t level);
    /// The texts of an item sold up to `cap` levels: "Max level" past the cap, else "{0} {1} ({2})"
    /// with the value now and next; "Lvl {level-1}/{cap}"; the price, or "max" past the cap unless
    /// `priceAtCap`. Returns the price of the next level (`boatLevel` picks the extra formulas).
    uint64_t WriteCappedTexts(int32_t level, int32_t cap, int32_t boatLevel, bool priceAtCap);

    ModifiersEnum _currentModifierType = ModifiersEnum::Catching_Speed;
    std::string _description;
    engine::Button* _purchaseButton = nullptr;
    engine::Text* _levelText = nullptr;
    engine::Text* _descriptionText = nullptr;
    engine::Text* _costText = nullptr;
    engine::Image* _blockButtonImage = nullptr;
    engine::GameObject* _blockPanel = nullptr;
    engine::Color _enColor = engine::Color::White();
    engine::Color _disColor = engine::Color::Gray();
    PriceList _valueTuples;
    /// Set by capped items before EnablePanel: blocked at the cap, they show no estimate.
    bool _capReached = false;

private:
    /// What a text writer was asked for: a refresh for the same asks the same again.
    struct TextsAsked {
        bool capped = false;
        ModifiersEnum type = ModifiersEnum::Catching_Speed;
        int32_t level = 0;
        int32_t cap = 0;
        int32_t boatLevel = 0;
        bool priceAtCap = false;
        bool operator==(const TextsAsked&) const = default;
    };
    /// The texts last made and what for, so that a refresh that asks the same (every purchase and catch
    /// redraws the shops) writes them without formatting a number again.
    struct MadeTexts {
        bool made = false;
        TextsAsked asked;
        std::string description; // _description then
        uint64_t cost = 0;
        std::string descriptionText;
        std::string levelText;
        std::string costText;
    };
    /// True when `_made` holds the texts for `asked` with the description as it is.
    bool MadeFor(const TextsAsked& asked) const;
    /// Writes the texts from `_made` and returns its cost.
    uint64_t WriteMadeTexts();

    engine::Text* _estimateText = nullptr;
    const IncomeRateTracker* _income = nullptr;
    bool _isBlocked = false;
    MadeTexts _made;
};

} // namespace game
