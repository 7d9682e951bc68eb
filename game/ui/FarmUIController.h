#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/PlayerStatsData.h"
#include "game/data/PricePair.h"
#include "game/enums/ModifiersEnum.h"

namespace engine {
class Button;
class Canvas;
class Slider;
class Text;
} // namespace engine

namespace game {

class BaseShopItemModel;

/// A farm's panel: the Soft stored, the collect button, and the farm's two upgrade items. It
/// passes the items' buy requests on through TryToPurchaseAction, which the stats manager handles.
class FarmUIController : public engine::Component {
public:
    /// A buy request of one of the items: the kind and its prices.
    engine::Event<ModifiersEnum, const PriceList&> TryToPurchaseAction;
    /// The collect button was pressed.
    engine::Event<> CollectAction;

    /// The panel's canvas, enabled while it is shown.
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    /// Both close the panel; set before set-up.
    void SetCloseButtons(engine::Button* closeButton, engine::Button* closeButton2) {
        _closeButton = closeButton;
        _closeButton_2 = closeButton2;
    }
    /// The income and storage items; set before set-up.
    void SetModels(BaseShopItemModel* income, BaseShopItemModel* capacity) {
        _incomeModel = income;
        _capacityModel = capacity;
    }
    /// The collect button; set before set-up.
    void SetCollectButton(engine::Button* button) { _collectButton = button; }
    void SetCurrentValueText(engine::Text* text) { _currentValueText = text; }
    void SetProgressSlider(engine::Slider* slider) { _progressSlider = slider; }

    BaseShopItemModel* IncomeModel() const { return _incomeModel; }
    BaseShopItemModel* CapacityModel() const { return _capacityModel; }
    engine::Button* CollectButton() const { return _collectButton; }
    engine::Button* CloseButton() const { return _closeButton; }
    /// True while the canvas is enabled.
    bool IsOpen() const;

    /// Shows the panel with the stored amount `currValue` of the storage `maxValue` (Soft).
    void ActivatePanel(float currValue, float maxValue);
    /// Refreshes the amount and the bar while the panel is shown.
    void UpdateValues(float currValue, float maxValue);
    /// Redraws the income item, then the storage item.
    void UpdateUI(const PlayerStatsData& data);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpgradeClicked(ModifiersEnum type, const PriceList& values) { TryToPurchaseAction.Invoke(type, values); }
    void OnCollectClicked() { CollectAction.Invoke(); }
    void OnCloseClicked();
    void OnStatsUpdated(const PlayerStatsData& data) { UpdateUI(data); }
    void ShowValues(float currValue, float maxValue);

    engine::Canvas* _canvas = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Button* _closeButton_2 = nullptr;
    BaseShopItemModel* _incomeModel = nullptr;
    BaseShopItemModel* _capacityModel = nullptr;
    engine::Button* _collectButton = nullptr;
    engine::Text* _currentValueText = nullptr;
    engine::Slider* _progressSlider = nullptr;
};

} // namespace game
