#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/PlayerStatsData.h"
#include "game/data/PricePair.h"
#include "game/enums/ModifiersEnum.h"

#include <vector>

namespace engine {
class Button;
class Canvas;
} // namespace engine

namespace game {

class BaseShopItemModel;

/// An upgrade shop screen: a list of items, open while its canvas is enabled. It passes every
/// item's buy request on through TryToPurchaseAction, which the stats manager handles.
class BaseShopUIController : public engine::Component {
public:
    /// A buy request of one of the items: the kind and its prices.
    engine::Event<ModifiersEnum, const PriceList&> TryToPurchaseAction;

    /// The screen's canvas, enabled while the screen is open.
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    /// Both close the screen; set before set-up.
    void SetCloseButtons(engine::Button* closeButton, engine::Button* closeButton2) {
        _closeButton = closeButton;
        _closeButton_2 = closeButton2;
    }
    /// The items in display order; set before set-up.
    void SetShopModels(std::vector<BaseShopItemModel*> models) { _shopModels = std::move(models); }

    const std::vector<BaseShopItemModel*>& ShopModels() const { return _shopModels; }
    engine::Button* CloseButton() const { return _closeButton; }
    /// True while the canvas is enabled.
    bool IsOpen() const;

    /// Redraws every item from `data`, in list order.
    virtual void UpdateUI(const PlayerStatsData& data);
    /// Handler of every item's UpgradeClickedAction: raises TryToPurchaseAction.
    virtual void OnUpgradeTryToPurchase(ModifiersEnum type, const PriceList& values);
    /// Handler of both close buttons: disables the canvas.
    virtual void OnCloseButtonClicked();

    void Awake() override;
    void OnDestroy() override;

protected:
    /// Refreshes from the stats manager's live record and enables the canvas.
    void OpenWithLiveRecord();

    engine::Canvas* _canvas = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Button* _closeButton_2 = nullptr;
    std::vector<BaseShopItemModel*> _shopModels;
};

} // namespace game
