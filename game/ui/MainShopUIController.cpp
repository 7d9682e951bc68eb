/*
 * Connects the HUD's shop button to the screen behaviour inherited from the base shop, and hands
 * each item model the player's data together with the extra level prices.
 */
#include "game/ui/MainShopUIController.h"

#include "game/managers/StatsManager.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/MainUIController.h"

namespace game {

void MainShopUIController::Awake() {
    if (_mainUIController != nullptr) _mainUIController->OnShopClickAction.Add(this, &MainShopUIController::OnShopClicked);
    // This override replaces the base class's own set-up, so that has to be called explicitly.
    BaseShopUIController::Awake();
}

void MainShopUIController::OnDestroy() {
    if (_mainUIController != nullptr)
        _mainUIController->OnShopClickAction.Remove(this, &MainShopUIController::OnShopClicked);
    BaseShopUIController::OnDestroy();
}

void MainShopUIController::UpdateUI(const PlayerStatsData& data) {
    StatsManager* stats = StatsManager::Instance();
    // The extra prices come from the stats manager; without it the items keep what they last
    // showed.
    if (stats == nullptr) return;
    for (BaseShopItemModel* model : _shopModels) {
        if (model != nullptr) model->UpdateInfo(data, stats->ExtraLevelPriceData());
    }
}

void MainShopUIController::OnShopClicked() {
    OpenWithLiveRecord();
}

} // namespace game
