/*
 * Runs the currency exchange screen: the HUD's event and two close buttons switch the canvas on
 * and off, and each offer's click is routed by reward type to a conversion or a bonus purchase.
 * Prices and amounts are read from the clicked item, so none are computed here. Balances change
 * only through the StatsManager singleton, and a purchase does nothing when it is absent. Awake
 * subscribes to the buttons, HUD and offers set beforehand, and OnDestroy undoes the same set.
 */
#include "game/ui/CurrencyShopUIController.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/managers/StatsManager.h"
#include "game/ui/CurrencyShopItemModel.h"
#include "game/ui/MainUIController.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// A currency entry carries 32 bits; amounts beyond are held at its largest.
int32_t EntryValue(uint64_t amount) {
    // The minimum is taken in uint64_t before the narrowing cast, so 3,000,000,000 becomes
    // 2,147,483,647 instead of turning negative.
    return static_cast<int32_t>(std::min<uint64_t>(amount, std::numeric_limits<int32_t>::max()));
}

} // namespace

void CurrencyShopUIController::Awake() {
    for (engine::Button* button : {_closeButton, _closeButton_2}) {
        if (button != nullptr) button->onClick.Add(this, &CurrencyShopUIController::Close);
    }
    if (_mainUIController != nullptr)
        _mainUIController->OnCurrencyShopClickAction.Add(this, &CurrencyShopUIController::Open);
    for (CurrencyShopItemModel* model : _models) {
        if (model != nullptr) model->ShopItemClickAction.Add(this, &CurrencyShopUIController::OnShopButtonClicked);
    }
}

// The pointers must still be the ones Awake subscribed to, because the setters do not move
// subscriptions.
void CurrencyShopUIController::OnDestroy() {
    for (engine::Button* button : {_closeButton, _closeButton_2}) {
        if (button != nullptr) button->onClick.Remove(this, &CurrencyShopUIController::Close);
    }
    if (_mainUIController != nullptr)
        _mainUIController->OnCurrencyShopClickAction.Remove(this, &CurrencyShopUIController::Open);
    for (CurrencyShopItemModel* model : _models) {
        if (model != nullptr) model->ShopItemClickAction.Remove(this, &CurrencyShopUIController::OnShopButtonClicked);
    }
}

bool CurrencyShopUIController::IsOpen() const {
    return _canvas != nullptr && _canvas->IsEnabled();
}

void CurrencyShopUIController::Open() {
    // The offers are redrawn on every currency announcement, so opening only shows them.
    if (_canvas != nullptr) _canvas->SetEnabled(true);
}

void CurrencyShopUIController::Close() {
    if (_canvas != nullptr) _canvas->SetEnabled(false);
}

void CurrencyShopUIController::OnShopButtonClicked(CurrencyShopItemModel& shopItem) {
    // Offers of different sizes share a branch because the size already shows in RewardCount; all
    // three Secondary kinds credit Secondary_Big.
    switch (shopItem.RewardType()) {
    case OpenTypeEnum::Soft:
    case OpenTypeEnum::Soft_Medium:
    case OpenTypeEnum::Soft_Big: TryToConvertHard(shopItem, CurrencyEnum::Soft); break;
    case OpenTypeEnum::Secondary:
    case OpenTypeEnum::Secondary_Medium:
    case OpenTypeEnum::Secondary_Big: TryToConvertHard(shopItem, CurrencyEnum::Secondary_Big); break;
    case OpenTypeEnum::ExpBonus:
    case OpenTypeEnum::CatchingPowerBonus:
    case OpenTypeEnum::ResourcesBonus: TryToPurchaseBonus(shopItem); break;
    default: engine::Log::Error("Error currency shop item"); break;
    }
}

void CurrencyShopUIController::TryToConvertHard(CurrencyShopItemModel& shopItem, CurrencyEnum addableType) {
    StatsManager* stats = StatsManager::Instance();
    // The whole conversion is refused here, before any credit is given. A balance equal to the
    // price passes: 50 Hard buys an offer at 50, 49 does not.
    if (stats == nullptr || stats->GetStatsData().CurrencyAmount(CurrencyEnum::Hard) < shopItem.PriceCount) return;
    // The price is read before the credit: the credit's announcement redraws the item.
    const uint64_t price = shopItem.PriceCount;
    stats->AddCurrency({{addableType, EntryValue(shopItem.RewardCount)}});
    stats->RemoveCurrency({{CurrencyEnum::Hard, EntryValue(price)}});
}

void CurrencyShopUIController::TryToPurchaseBonus(CurrencyShopItemModel& shopItem) {
    // No balance is compared here, unlike in a conversion; kind and price travel in one request to
    // the stats manager.
    if (StatsManager* stats = StatsManager::Instance())
        stats->PurchaseUpdate(shopItem.BonusType(), {{CurrencyEnum::Hard, shopItem.PriceCount}});
}

} // namespace game
