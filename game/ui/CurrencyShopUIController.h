#pragma once

#include "engine/core/Component.h"
#include "game/enums/CurrencyEnum.h"

#include <vector>

namespace engine {
class Button;
class Canvas;
} // namespace engine

namespace game {

class CurrencyShopItemModel;
class MainUIController;

/// The currency exchange shop: opened from the HUD's currency-shop button, it turns Hard into Soft
/// or Secondary_Big and buys levels of the three bonuses, all through the stats manager.
class CurrencyShopUIController : public engine::Component {
public:
    /// The HUD whose currency-shop button opens this screen; set before set-up.
    void SetMainUIController(MainUIController* mainUI) { _mainUIController = mainUI; }
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    /// Both close the screen; set before set-up.
    void SetCloseButtons(engine::Button* closeButton, engine::Button* closeButton2) {
        _closeButton = closeButton;
        _closeButton_2 = closeButton2;
    }
    /// The offers in display order; set before set-up.
    void SetModels(std::vector<CurrencyShopItemModel*> models) { _models = std::move(models); }

    const std::vector<CurrencyShopItemModel*>& Models() const { return _models; }
    engine::Button* CloseButton() const { return _closeButton; }
    /// True while the canvas is enabled.
    bool IsOpen() const;

    /// Handler of every offer's button: converts Hard, or buys a bonus level, by the offer's kind.
    void OnShopButtonClicked(CurrencyShopItemModel& shopItem);
    /// Credits the offer's amount of `addableType`, then takes its price in Hard, if Hard suffices.
    void TryToConvertHard(CurrencyShopItemModel& shopItem, CurrencyEnum addableType);
    /// Asks the stats manager for one level of the offer's bonus at its price in Hard.
    void TryToPurchaseBonus(CurrencyShopItemModel& shopItem);

    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void Close();

    MainUIController* _mainUIController = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Button* _closeButton_2 = nullptr;
    std::vector<CurrencyShopItemModel*> _models;
};

} // namespace game
