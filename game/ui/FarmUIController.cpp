/*
 * Shows a farm's stored Soft and its two upgrade items, and turns presses into events for others
 * to handle, changing no balance or storage itself. Stored amounts are pushed in through
 * ActivatePanel and UpdateValues, while the items are redrawn from the player's stats on opening
 * and on StatsUpdatedAction. Awake and OnDestroy must see the same widgets for the subscriptions
 * to match.
 */
#include "game/ui/FarmUIController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/managers/StatsManager.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/utils/TextFormat.h"

namespace game {

void FarmUIController::Awake() {
    for (BaseShopItemModel* model : {_incomeModel, _capacityModel}) {
        if (model != nullptr) model->UpgradeClickedAction.Add(this, &FarmUIController::OnUpgradeClicked);
    }
    for (engine::Button* button : {_closeButton, _closeButton_2}) {
        if (button != nullptr) button->onClick.Add(this, &FarmUIController::OnCloseClicked);
    }
    if (_collectButton != nullptr) _collectButton->onClick.Add(this, &FarmUIController::OnCollectClicked);
    // The stats manager has to exist by now; otherwise the items are redrawn only when the panel
    // is opened.
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &FarmUIController::OnStatsUpdated);
}

void FarmUIController::OnDestroy() {
    for (BaseShopItemModel* model : {_incomeModel, _capacityModel}) {
        if (model != nullptr) model->UpgradeClickedAction.Remove(this, &FarmUIController::OnUpgradeClicked);
    }
    for (engine::Button* button : {_closeButton, _closeButton_2}) {
        if (button != nullptr) button->onClick.Remove(this, &FarmUIController::OnCloseClicked);
    }
    if (_collectButton != nullptr) _collectButton->onClick.Remove(this, &FarmUIController::OnCollectClicked);
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &FarmUIController::OnStatsUpdated);
}

bool FarmUIController::IsOpen() const {
    return _canvas != nullptr && _canvas->IsEnabled();
}

void FarmUIController::OnCloseClicked() {
    if (_canvas != nullptr) _canvas->SetEnabled(false);
}

// The text gets the amount and the bar its share of the storage: 30 of 120 sets the slider to
// 0.25.
void FarmUIController::ShowValues(float currValue, float maxValue) {
    if (_currentValueText != nullptr) _currentValueText->text = TextFormat::TwoDecimals(currValue);
    // A storage of 0 would divide by zero; such a bar shows empty.
    if (_progressSlider != nullptr) _progressSlider->SetValue(maxValue > 0.0f ? currValue / maxValue : 0.0f);
}

void FarmUIController::ActivatePanel(float currValue, float maxValue) {
    ShowValues(currValue, maxValue);
    // Items are redrawn before the canvas is enabled, so the panel does not appear with old levels
    // or prices.
    if (StatsManager* stats = StatsManager::Instance()) UpdateUI(stats->GetStatsData());
    if (_canvas != nullptr) _canvas->SetEnabled(true);
}

void FarmUIController::UpdateValues(float currValue, float maxValue) {
    // Skipping a closed panel loses nothing, since ActivatePanel takes the current amounts when it
    // opens.
    if (IsOpen()) ShowValues(currValue, maxValue);
}

void FarmUIController::UpdateUI(const PlayerStatsData& data) {
    if (_incomeModel != nullptr) _incomeModel->UpdateInfo(data);
    if (_capacityModel != nullptr) _capacityModel->UpdateInfo(data);
}

} // namespace game
