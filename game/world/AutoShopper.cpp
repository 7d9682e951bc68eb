#include "game/world/AutoShopper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/controllers/SubStationController.h"
#include "game/managers/StatsManager.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/BlackMarketItemModel.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/ui/MainShopUIController.h"
#include "game/ui/MainUIController.h"

#include <limits>

namespace game {
namespace {

// A screen that does not open within this many frames is given up on.
constexpr int32_t PatienceFrames = 30;
// A station not reached in this many frames (the way may be walled off) is given up on.
constexpr int32_t TravelFrames = 60 * 40;
// Without deliveries of its own (runner boats take the hold home) a round comes this often.
constexpr float RoundSeconds = 30.0f;
// A screen is closed after this many buy taps, whatever is still affordable: a tap that lands
// nowhere must not keep the round going for good.
constexpr int32_t MaxPurchasesPerStop = 200;

uint64_t TotalPrice(const BaseShopItemModel& item) {
    uint64_t total = 0;
    for (const PricePair& price : item.Prices()) total += price.amount;
    return total;
}

uint64_t SoftPrice(const BaseShopItemModel& item) {
    uint64_t soft = 0;
    for (const PricePair& price : item.Prices()) soft += price.currency == CurrencyEnum::Soft ? price.amount : 0;
    return soft;
}

} // namespace

std::optional<engine::Vector3> AutoShopper::Destination() const {
    if (_stage != Stage::Travelling) return std::nullopt;
    return _stop.place;
}

bool AutoShopper::IsAffordable(const BaseShopItemModel& item) const {
    if (!item.IsActiveAndEnabled()) return false;
    const PlayerStatsData& data = _world->stats->GetStatsData();
    // The block panel may be stale (balances change without a redraw), so the prices are checked
    // against the balances; only a black-market item's cap is read from the item itself.
    if (const auto* extra = dynamic_cast<const BlackMarketItemModel*>(&item)) {
        if (BlackMarketItemModel::CapAt(extra->MaxLevelSo(), data.BoatLevel()) < data.ModifierLevel(extra->ModelType()))
            return false;
    }
    for (const PricePair& price : item.Prices()) {
        if (data.CurrencyAmount(price.currency) < price.amount) return false;
    }
    return true;
}

bool AutoShopper::IsBoatAffordable() const {
    const BlackMarketUIController* market = _world->spending.blackMarket;
    if (market == nullptr || !market->AreCapsReached()) return false;
    const PlayerStatsData& data = _world->stats->GetStatsData();
    return data.CurrencyAmount(CurrencyEnum::Soft) >= market->BoatSoftPrice() &&
           data.CurrencyAmount(CurrencyEnum::Secondary_Big) >= market->BoatSecondaryPrice();
}

void AutoShopper::Watch(float dtSeconds) {
    if (_world == nullptr || _world->stats == nullptr || _world->spending.mainShop == nullptr) return;
    _secondsSinceRound += dtSeconds;
    if (_secondsSinceRound < RoundSeconds || IsBusy()) return;
    _secondsSinceRound = 0.0f;
    bool worth = NextErrand().has_value();
    for (const BaseShopItemModel* item : _world->spending.mainShop->ShopModels()) worth = worth || IsAffordable(*item);
    _shopDue = worth;
}

BaseShopUIController* AutoShopper::OpenScreen() const {
    if (_world == nullptr) return nullptr;
    BaseShopUIController* screens[] = {_world->spending.mainShop, _world->spending.boatsShop,
                                       _world->spending.blackMarket};
    for (BaseShopUIController* screen : screens) {
        if (screen != nullptr && screen->IsOpen()) return screen;
    }
    return nullptr;
}

bool AutoShopper::IsSavingForTheBoat() const {
    const BlackMarketUIController* market = _world->spending.blackMarket;
    return market != nullptr && market->AreCapsReached() &&
           _world->stats->GetStatsData().CurrencyAmount(CurrencyEnum::Secondary_Big) >= market->BoatSecondaryPrice();
}

std::optional<AutoShopper::Stop> AutoShopper::NextErrand() const {
    if (BlackMarketUIController* market = _world->spending.blackMarket) {
        bool worth = IsBoatAffordable();
        for (const BaseShopItemModel* item : market->ShopModels()) worth = worth || IsAffordable(*item);
        if (worth) return Stop{market, nullptr, _world->spending.blackMarketPosition};
    }
    if (BoatsShopUIController* boats = _world->spending.boatsShop; boats != nullptr && _world->catcherStation != nullptr) {
        bool worth = false;
        for (const BaseShopItemModel* item : boats->ShopModels()) worth = worth || IsAffordable(*item);
        if (worth) return Stop{boats, nullptr, _world->catcherStation->transform().Position()};
    }
    return std::nullopt;
}

const engine::Button* AutoShopper::NextPurchase() const {
    const engine::Button* cheapest = nullptr;
    uint64_t best = std::numeric_limits<uint64_t>::max();
    const uint64_t soft = _world->stats->GetStatsData().CurrencyAmount(CurrencyEnum::Soft);
    const uint64_t kept = _stop.shop == _world->spending.mainShop && IsSavingForTheBoat()
                              ? _world->spending.blackMarket->BoatSoftPrice()
                              : 0;
    for (const BaseShopItemModel* item : _stop.shop->ShopModels()) {
        if (item == nullptr || !IsAffordable(*item)) continue;
        if (kept > 0 && soft < kept + SoftPrice(*item)) continue;
        const uint64_t price = TotalPrice(*item);
        if (price < best) {
            best = price;
            cheapest = item->PurchaseButton();
        }
    }
    if (cheapest != nullptr) return cheapest;
    const BlackMarketUIController* market = _world->spending.blackMarket;
    if (_stop.shop == market && market->IsBoatUpgradeOpen()) return market->UpgradeBoatButton();
    return nullptr;
}

void AutoShopper::Enter(Stage stage) {
    _stage = stage;
    _framesInStage = 0;
    _purchases = 0;
}

void AutoShopper::Tap(const engine::Button* button) {
    if (button != nullptr) _finger.Tap(*button);
}

void AutoShopper::Update() {
    if (_world == nullptr || _world->stats == nullptr || _world->spending.mainShop == nullptr ||
        _world->spending.mainUI == nullptr) {
        _shopDue = false;
        return;
    }
    ++_framesInStage;
    switch (_stage) {
    case Stage::Idle:
        if (BaseShopUIController* open = OpenScreen()) {
            // Passing a station opened its screen: look what it sells, then close it.
            _stop = {open, nullptr, {}};
            Enter(Stage::Buying);
        } else if (_shopDue) {
            _shopDue = false;
            _errandsDone = false;
            _stop = {_world->spending.mainShop, _world->spending.mainUI->UpgradesShopButton(), {}};
            Tap(_stop.opener);
            Enter(Stage::Opening);
        } else if (!_errandsDone) {
            _errandsDone = true;
            if (const std::optional<Stop> errand = NextErrand()) {
                _stop = *errand;
                Enter(Stage::Travelling);
            }
        }
        break;
    case Stage::Travelling:
        // The station's trigger opens its screen on arrival.
        if (_stop.shop->IsOpen()) {
            Enter(Stage::Buying);
        } else if (_framesInStage > TravelFrames) {
            Enter(Stage::Idle);
        }
        break;
    case Stage::Opening:
        if (_stop.shop->IsOpen()) {
            Enter(Stage::Buying);
        } else if (_framesInStage > PatienceFrames) {
            Enter(Stage::Idle);
        }
        break;
    case Stage::Buying:
        // One purchase a frame: the tap lands at the start of the next frame, and every screen
        // is redrawn with the new prices before the next choice.
        if (const engine::Button* buy = _purchases < MaxPurchasesPerStop ? NextPurchase() : nullptr) {
            Tap(buy);
            ++_purchases;
        } else {
            Tap(_stop.shop->CloseButton());
            Enter(Stage::Closing);
        }
        break;
    case Stage::Closing:
        // An open screen would keep the finger off the joystick for good: press close until it shuts.
        if (!_stop.shop->IsOpen()) {
            Enter(Stage::Idle);
        } else {
            Tap(_stop.shop->CloseButton());
        }
        break;
    }
}

} // namespace game
