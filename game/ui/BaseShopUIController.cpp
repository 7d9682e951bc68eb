/*
 * Connects a list of shop items and two close buttons to one screen. Awake subscribes to them,
 * each item's press is raised again through TryToPurchaseAction, and OnDestroy takes the same
 * subscriptions off. Both walk the current pointers and skip null ones, so the items and buttons
 * should stay the same between the two calls. No balance is checked and nothing is spent here.
 */
#include "game/ui/BaseShopUIController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/managers/StatsManager.h"
#include "game/ui/BaseShopItemModel.h"

namespace game {

void BaseShopUIController::Awake() {
    for (BaseShopItemModel* model : _shopModels) {
        if (model != nullptr) model->UpgradeClickedAction.Add(this, &BaseShopUIController::OnUpgradeTryToPurchase);
    }
    for (engine::Button* button : {_closeButton, _closeButton_2}) {
        if (button != nullptr) button->onClick.Add(this, &BaseShopUIController::OnCloseButtonClicked);
    }
}

void BaseShopUIController::OnDestroy() {
    for (BaseShopItemModel* model : _shopModels) {
        if (model != nullptr) model->UpgradeClickedAction.Remove(this, &BaseShopUIController::OnUpgradeTryToPurchase);
    }
    for (engine::Button* button : {_closeButton, _closeButton_2}) {
        if (button != nullptr) button->onClick.Remove(this, &BaseShopUIController::OnCloseButtonClicked);
    }
}

bool BaseShopUIController::IsOpen() const {
    return _canvas != nullptr && _canvas->IsEnabled();
}

void BaseShopUIController::UpdateUI(const PlayerStatsData& data) {
    for (BaseShopItemModel* model : _shopModels) {
        if (model != nullptr) model->UpdateInfo(data);
    }
}

void BaseShopUIController::OnUpgradeTryToPurchase(ModifiersEnum type, const PriceList& values) {
    TryToPurchaseAction.Invoke(type, values);
}

void BaseShopUIController::OnCloseButtonClicked() {
    if (_canvas != nullptr) _canvas->SetEnabled(false);
}

// The items are refreshed before the canvas is enabled, so the screen opens on current values.
// Without a stats manager it still opens, with the items as they were last drawn.
void BaseShopUIController::OpenWithLiveRecord() {
    if (StatsManager* stats = StatsManager::Instance()) UpdateUI(stats->GetStatsData());
    if (_canvas != nullptr) _canvas->SetEnabled(true);
}

} // namespace game
