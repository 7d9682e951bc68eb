/*
 * Redraws the black market and decides when the boat upgrade opens. Awake hooks the stats event
 * and gives each extra item the caps of its kind; after that OnStatsDataUpdated does the work, for
 * each stats event and again from ActivateShop. It sums the upgrades bought against the caps,
 * fills the progress bar, picks the prices and pictures for the boat level and tints the button.
 * The prices stay in members so that a later press can send them, and the listener of
 * TryToUpgradeBoatAction handles the purchase.
 */
#include "game/ui/BlackMarketUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/managers/StatsManager.h"
#include "game/ui/BlackMarketItemModel.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/TextFormat.h"

#include <string>

namespace game {

void BlackMarketUIController::Awake() {
    BaseShopUIController::Awake();
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Add(this, &BlackMarketUIController::OnStatsDataUpdated);
    if (_upgradeBoatButton != nullptr)
        _upgradeBoatButton->onClick.Add(this, &BlackMarketUIController::OnUpgradeBoatClicked);
    // Each extra item finds its caps once, here.
    for (BaseShopItemModel* model : _shopModels) {
        // The list may also hold plain items; the cast gives null for those, and they need no
        // caps.
        auto* item = dynamic_cast<BlackMarketItemModel*>(model);
        if (item == nullptr) continue;
        // Cleared first, so an item whose kind has no entry ends with null caps. CapAt then
        // returns 0 and the item hides itself at its next refresh.
        item->SetMaxLevelSo(nullptr);
        for (const BlackMarketMaxLevelSO* caps : _maxLevels) {
            if (caps != nullptr && caps->Type == item->ModelType()) {
                item->SetMaxLevelSo(caps);
                break;
            }
        }
    }
}

void BlackMarketUIController::OnDestroy() {
    BaseShopUIController::OnDestroy();
    if (_upgradeBoatButton != nullptr)
        _upgradeBoatButton->onClick.Remove(this, &BlackMarketUIController::OnUpgradeBoatClicked);
    if (StatsManager* stats = StatsManager::Instance())
        stats->StatsUpdatedAction.Remove(this, &BlackMarketUIController::OnStatsDataUpdated);
}

bool BlackMarketUIController::IsBoatUpgradeOpen() const {
    return _blockPanel != nullptr && !_blockPanel->ActiveSelf();
}

void BlackMarketUIController::ActivateShop() {
    // The boat upgrade is judged on the balances of the last stats event; Soft and Secondary_Big
    // earned since then (deliveries) would leave it blocked though affordable, so arriving judges
    // it again.
    if (StatsManager* stats = StatsManager::Instance()) OnStatsDataUpdated(stats->GetStatsData());
    OpenWithLiveRecord();
}

void BlackMarketUIController::OnUpgradeBoatClicked() {
    TryToUpgradeBoatAction.Invoke(_softPrice, _secondaryPrice);
}

const BlackMarketBoatDataSO* BlackMarketUIController::BoatData(int32_t boatLevel) const {
    for (const BlackMarketBoatDataSO* boat : _boatDatas) {
        if (boat != nullptr && boat->BoatLevel == boatLevel) return boat;
    }
    return nullptr;
}

void BlackMarketUIController::OnStatsDataUpdated(const PlayerStatsData& data) {
    // The items are redrawn from the manager's live record, while everything below is judged on
    // `data`.
    if (StatsManager* stats = StatsManager::Instance()) UpdateUI(stats->GetStatsData());

    int32_t done = 0;
    int32_t total = 0;
    for (const BlackMarketMaxLevelSO* caps : _maxLevels) {
        if (caps == nullptr) continue;
        const auto level = data.ModifiersData().find(static_cast<int32_t>(caps->Type));
        // A stored level is one more than the number of upgrades bought, so level 4 adds 3. A kind
        // missing from the record adds nothing to `done`, but its cap still counts in `total`.
        if (level != data.ModifiersData().end()) done += level->second - 1;
        total += BlackMarketItemModel::CapAt(caps, data.BoatLevel());
    }
    if (_progressText != nullptr) {
        _progressText->text = TextFormat::Fill("{0}/{1} upgrades", {std::to_string(done), std::to_string(total)});
    }
    // An empty total gives 0/0; the bar then stays empty rather than dividing by zero.
    if (_progressSlider != nullptr)
        _progressSlider->SetValue(total != 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f);

    // The entry of the current boat level holds the price of moving up from it. At boat level 3
    // the prices and the current picture come from entry 3, and entry 4 only lends the next
    // picture.
    const BlackMarketBoatDataSO* current = BoatData(data.BoatLevel());
    _hasNextBoat = current != nullptr;
    if (current != nullptr) {
        if (_softUpgradeText != nullptr) _softUpgradeText->text = CurrencyConverter::CurrencyConvert(current->SoftPrice);
        if (_hardUpgradeText != nullptr)
            _hardUpgradeText->text = CurrencyConverter::CurrencyConvert(current->SecondaryBigPrice);
        _softPrice = current->SoftPrice;
        _secondaryPrice = current->SecondaryBigPrice;
        if (_currentBoatIcon != nullptr) _currentBoatIcon->sprite = current->BoatSprite;
    }
    if (const BlackMarketBoatDataSO* next = BoatData(data.BoatLevel() + 1); next != nullptr && _nextBoatIcon != nullptr)
        _nextBoatIcon->sprite = next->BoatSprite;

    // The sums are compared, not the single upgrades: caps of 5 and 3 with stored levels 6 and 4
    // give 5 + 3 = 8 of 8. On any other sum the function blocks the upgrade and returns before the
    // balances are looked at.
    _capsReached = done == total;
    if (done != total) {
        if (_upgradeButtonImage != nullptr) _upgradeButtonImage->color = _currentColor;
        if (_blockPanel != nullptr) _blockPanel->SetActive(true);
        if (_nextBoatIcon != nullptr) _nextBoatIcon->color = _nextColor;
        return;
    }
    if (_nextBoatIcon != nullptr) _nextBoatIcon->color = _currentColor;
    // Both balances must cover their price, and an exact match is enough. A boat level without an
    // entry has no price to meet, so the upgrade is not opened for it.
    if (current != nullptr && data.CurrencyAmount(CurrencyEnum::Soft) >= current->SoftPrice &&
        data.CurrencyAmount(CurrencyEnum::Secondary_Big) >= current->SecondaryBigPrice) {
        if (_upgradeButtonImage != nullptr) _upgradeButtonImage->color = _activeColor;
        if (_blockPanel != nullptr) _blockPanel->SetActive(false);
    }
}

} // namespace game
