#include "game/world/AutoShopper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/controllers/FarmController.h"
#include "game/controllers/SubStationController.h"
#include "game/managers/StatsManager.h"
#include "game/ui/BaseShopItemModel.h"
#include "game/ui/BlackMarketItemModel.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/BoatsShopUIController.h"
#include "game/ui/CurrencyShopItemModel.h"
#include "game/ui/CurrencyShopUIController.h"
#include "game/ui/FarmShopItemModel.h"
#include "game/ui/FarmUIController.h"
#include "game/ui/MainShopUIController.h"
#include "game/ui/MainUIController.h"

namespace game {
namespace {

// A screen that does not open within this many frames is given up on.
constexpr int32_t PatienceFrames = 30;
// A place not reached in this many frames (the way may be walled off) is given up on.
constexpr int32_t TravelFrames = 60 * 40;
// Without deliveries of its own (runner boats take the hold home) a round comes this often.
constexpr float RoundSeconds = 30.0f;
// Trips to places come at most this often, so that most of the time goes to fishing.
constexpr float ErrandSeconds = 120.0f;
// A screen is closed after this many buy taps, whatever is still affordable: a tap that lands
// nowhere must not keep the round going for good.
constexpr int32_t MaxPurchasesPerStop = 200;
// A farm is worth the trip once it holds this share of its storage and at least this much Soft,
// while it produces nothing and its first income level is affordable, or when it sells something
// the strategy would buy now.
constexpr float FarmWorthShare = 0.5f;
constexpr float FarmWorthSoft = 200.0f;

// The income rate follows the last minutes: each minute's Soft weighs this much against the rest.
constexpr double IncomeSmoothing = 0.3;

uint64_t SoftPrice(const BaseShopItemModel& item) {
    uint64_t soft = 0;
    for (const PricePair& price : item.Prices()) soft += price.currency == CurrencyEnum::Soft ? price.amount : 0;
    return soft;
}

} // namespace

bool AutoShopper::IsOpen(const Stop& stop) {
    if (stop.shop != nullptr) return stop.shop->IsOpen();
    if (stop.farm != nullptr) return stop.farm->IsOpen();
    return stop.exchange != nullptr && stop.exchange->IsOpen();
}

const engine::Button* AutoShopper::CloseButtonOf(const Stop& stop) {
    if (stop.shop != nullptr) return stop.shop->CloseButton();
    if (stop.farm != nullptr) return stop.farm->CloseButton();
    return stop.exchange != nullptr ? stop.exchange->CloseButton() : nullptr;
}

const engine::Button* AutoShopper::CollectButtonOf(const Stop& stop) {
    return stop.farm != nullptr ? stop.farm->CollectButton() : nullptr;
}

std::vector<const BaseShopItemModel*> AutoShopper::ItemsOf(const Stop& stop) {
    if (stop.shop != nullptr) return {stop.shop->ShopModels().begin(), stop.shop->ShopModels().end()};
    if (stop.farm != nullptr) return {stop.farm->IncomeModel(), stop.farm->CapacityModel()};
    return {};
}

void AutoShopper::MeasureIncome(float dtSeconds) {
    const uint64_t soft = _world->stats->GetStatsData().CurrencyAmount(CurrencyEnum::Soft);
    // Purchases lower the balance; only rises are income.
    if (soft > _lastSoft) _earnedThisMinute += static_cast<double>(soft - _lastSoft);
    _lastSoft = soft;
    _secondsThisMinute += dtSeconds;
    if (_secondsThisMinute < 60.0f) return;
    const double minute = _earnedThisMinute * 60.0 / _secondsThisMinute;
    _income.softPerMinute = _income.softPerMinute <= 0.0 ? minute : _income.softPerMinute * (1.0 - IncomeSmoothing) +
                                                                         minute * IncomeSmoothing;
    _earnedThisMinute = 0.0;
    _secondsThisMinute = 0.0f;
}

void AutoShopper::Watch(float dtSeconds) {
    if (_world == nullptr || _world->stats == nullptr || _world->spending.mainShop == nullptr) return;
    MeasureIncome(dtSeconds);
    _secondsSinceRound += dtSeconds;
    _secondsSinceErrand += dtSeconds;
    if (_secondsSinceRound < RoundSeconds || IsBusy()) return;
    _secondsSinceRound = 0.0f;
    _shopDue = NextErrand().has_value() || ChooseAt({_world->spending.mainShop, nullptr, nullptr, {}}) != nullptr;
}

bool AutoShopper::IsBusy() const {
    return _stage != Stage::Idle || _shopDue || !_exchangeDone || !_errandsDone || OpenStop().has_value();
}

std::optional<engine::Vector3> AutoShopper::Destination() const {
    if (_stage != Stage::Travelling) return std::nullopt;
    return _stop.place;
}

std::optional<AutoShopper::Stop> AutoShopper::TopStop() const {
    for (const Stop& stop : OpenStops()) {
        const engine::Button* close = CloseButtonOf(stop);
        if (close != nullptr && ButtonFinger::Reaches(*close)) return stop;
    }
    return std::nullopt;
}

std::optional<AutoShopper::Stop> AutoShopper::OpenStop() const {
    const std::vector<Stop> open = OpenStops();
    if (open.empty()) return std::nullopt;
    return open.front();
}

std::vector<AutoShopper::Stop> AutoShopper::OpenStops() const {
    std::vector<Stop> open;
    if (_world == nullptr) return open;
    const SpendingWorld& spending = _world->spending;
    for (BaseShopUIController* shop :
         {static_cast<BaseShopUIController*>(spending.mainShop), static_cast<BaseShopUIController*>(spending.boatsShop),
          static_cast<BaseShopUIController*>(spending.blackMarket)}) {
        if (shop != nullptr && shop->IsOpen()) open.push_back({shop, nullptr, nullptr, {}});
    }
    for (FarmUIController* farm : spending.farmPanels) {
        if (farm->IsOpen()) open.push_back({nullptr, farm, nullptr, {}});
    }
    if (spending.exchangeShop != nullptr && spending.exchangeShop->IsOpen())
        open.push_back({nullptr, nullptr, nullptr, {}, spending.exchangeShop});
    return open;
}

bool AutoShopper::IsAvailable(const BaseShopItemModel& item) const {
    if (!item.IsActiveAndEnabled()) return false;
    const PlayerStatsData& data = _world->stats->GetStatsData();
    // The block panel may be stale (balances change without a redraw), so the prices are checked
    // against the balances (CanPay); only the caps are read from the items themselves.
    const int32_t level = data.ModifierLevel(item.ModelType());
    if (const auto* extra = dynamic_cast<const BlackMarketItemModel*>(&item)) {
        if (BlackMarketItemModel::CapAt(extra->MaxLevelSo(), data.BoatLevel()) < level) return false;
    }
    return !(dynamic_cast<const FarmShopItemModel*>(&item) != nullptr &&
             static_cast<const FarmShopItemModel&>(item).MaxLevel() < level);
}

bool AutoShopper::CanPay(const BaseShopItemModel& item) const {
    const PlayerStatsData& data = _world->stats->GetStatsData();
    for (const PricePair& price : item.Prices()) {
        if (data.CurrencyAmount(price.currency) < price.amount) return false;
    }
    return true;
}

const BaseShopItemModel* AutoShopper::ChooseAt(const Stop& stop) const {
    const PlayerStatsData& data = _world->stats->GetStatsData();
    const uint64_t soft = data.CurrencyAmount(CurrencyEnum::Soft);
    const uint64_t kept = stop.shop != _world->spending.blackMarket && IsSavingForTheBoat()
                              ? _world->spending.blackMarket->BoatSoftPrice()
                              : 0;
    _offers.clear();
    for (const BaseShopItemModel* item : ItemsOf(stop)) {
        if (item == nullptr || !IsAvailable(*item)) continue;
        _offers.push_back({item, CanPay(*item) && (kept == 0 || soft >= kept + SoftPrice(*item))});
    }
    return ChoosePurchase(_strategy, _offers, data, _income);
}

bool AutoShopper::IsBoatAffordable() const {
    const BlackMarketUIController* market = _world->spending.blackMarket;
    if (market == nullptr || !market->AreCapsReached() || !market->HasNextBoat()) return false;
    const PlayerStatsData& data = _world->stats->GetStatsData();
    return data.CurrencyAmount(CurrencyEnum::Soft) >= market->BoatSoftPrice() &&
           data.CurrencyAmount(CurrencyEnum::Secondary_Big) >= market->BoatSecondaryPrice();
}

bool AutoShopper::IsSavingForTheBoat() const {
    const BlackMarketUIController* market = _world->spending.blackMarket;
    return market != nullptr && market->AreCapsReached() && market->HasNextBoat() &&
           _world->stats->GetStatsData().CurrencyAmount(CurrencyEnum::Secondary_Big) >= market->BoatSecondaryPrice();
}

std::optional<AutoShopper::Stop> AutoShopper::NextErrand() const {
    if (_secondsSinceErrand < ErrandSeconds) return std::nullopt;
    const SpendingWorld& spending = _world->spending;
    if (BlackMarketUIController* market = spending.blackMarket) {
        const Stop stop{market, nullptr, nullptr, spending.blackMarketPosition};
        if ((BuysTheBoat() && IsBoatAffordable()) || ChooseAt(stop) != nullptr) return stop;
    }
    if (_world->catcherStation != nullptr && spending.boatsShop != nullptr) {
        const Stop stop{spending.boatsShop, nullptr, nullptr, _world->catcherStation->transform().Position()};
        if (ChooseAt(stop) != nullptr) return stop;
    }
    for (size_t i = 0; i < spending.farms.size(); ++i) {
        const FarmController& farm = *spending.farms[i];
        const Stop stop{nullptr, spending.farmPanels[i], nullptr, farm.transform().Position()};
        const bool full = farm.CurrentSoftCount() >= FarmWorthShare * farm.MaxCapacity() &&
                          farm.CurrentSoftCount() >= FarmWorthSoft;
        const BaseShopItemModel& start = *spending.farmPanels[i]->IncomeModel();
        const bool idle = farm.IncomeDelta() <= 0.0f && StrategyBuys(_strategy, start.ModelType()) && IsAffordable(start);
        if (full || idle || ChooseAt(stop) != nullptr) return stop;
    }
    return std::nullopt;
}

const engine::Button* AutoShopper::NextExchange() const {
    const CurrencyShopUIController* exchange = _world->spending.exchangeShop;
    // Idle play spends on helpers and farms only.
    if (exchange == nullptr || _strategy == SpendingStrategy::Idle) return nullptr;
    const PlayerStatsData& data = _world->stats->GetStatsData();
    const uint64_t hard = data.CurrencyAmount(CurrencyEnum::Hard);
    // The bonus of the lowest level first, so the three rise together.
    const CurrencyShopItemModel* bonus = nullptr;
    for (const CurrencyShopItemModel* offer : exchange->Models()) {
        if (!offer->IsBonus() || offer->IsComplete() || offer->PriceCount > hard) continue;
        if (bonus == nullptr || data.ModifierLevel(offer->BonusType()) < data.ModifierLevel(bonus->BonusType()))
            bonus = offer;
    }
    if (bonus != nullptr) return bonus->MainButton();
    const CurrencyShopItemModel* best = nullptr;
    for (const CurrencyShopItemModel* offer : exchange->Models()) {
        const bool secondary = offer->RewardType() >= OpenTypeEnum::Secondary &&
                               offer->RewardType() <= OpenTypeEnum::Secondary_Big;
        if (secondary && offer->PriceCount <= hard && (best == nullptr || offer->RewardCount > best->RewardCount))
            best = offer;
    }
    return best != nullptr ? best->MainButton() : nullptr;
}

const engine::Button* AutoShopper::NextPress() const {
    if (_stop.exchange != nullptr) return NextExchange();
    if (!_collected && CollectButtonOf(_stop) != nullptr) return CollectButtonOf(_stop);
    if (const BaseShopItemModel* item = ChooseAt(_stop)) return item->PurchaseButton();
    const BlackMarketUIController* market = _world->spending.blackMarket;
    if (BuysTheBoat() && _stop.shop != nullptr && _stop.shop == market && market->IsBoatUpgradeOpen())
        return market->UpgradeBoatButton();
    return nullptr;
}

void AutoShopper::Enter(Stage stage) {
    _stage = stage;
    _framesInStage = 0;
    _purchases = 0;
    _collected = false;
}

void AutoShopper::Tap(const engine::Button* button) {
    if (button != nullptr) _finger.Tap(*button);
}

void AutoShopper::Update() {
    if (_world == nullptr || _world->stats == nullptr || _world->spending.mainShop == nullptr ||
        _world->spending.mainUI == nullptr) {
        _shopDue = false;
        _exchangeDone = true;
        _errandsDone = true;
        return;
    }
    ++_framesInStage;
    // Another screen may have opened over the one being worked (two places side by side): work
    // the one on top first.
    if (_stage == Stage::Buying || _stage == Stage::Closing) {
        if (const engine::Button* close = CloseButtonOf(_stop); close != nullptr && !ButtonFinger::Reaches(*close)) {
            if (const std::optional<Stop> top = TopStop()) {
                _stop = *top;
                Enter(Stage::Buying);
            }
        }
    }
    switch (_stage) {
    case Stage::Idle:
        if (const std::optional<Stop> open = OpenStop()) {
            // Passing a place opened its screen: look what it offers, then close it.
            _stop = *open;
            Enter(Stage::Buying);
        } else if (_shopDue) {
            _shopDue = false;
            _exchangeDone = false;
            _errandsDone = false;
            _stop = {_world->spending.mainShop, nullptr, _world->spending.mainUI->UpgradesShopButton(), {}};
            Tap(_stop.opener);
            Enter(Stage::Opening);
        } else if (!_exchangeDone) {
            _exchangeDone = true;
            if (NextExchange() != nullptr) {
                _stop = {nullptr, nullptr, _world->spending.mainUI->CurrencyShopButton(), {}, _world->spending.exchangeShop};
                Tap(_stop.opener);
                Enter(Stage::Opening);
            }
        } else if (!_errandsDone) {
            _errandsDone = true;
            if (const std::optional<Stop> errand = NextErrand()) {
                _stop = *errand;
                _secondsSinceErrand = 0.0f;
                Enter(Stage::Travelling);
            }
        }
        break;
    case Stage::Travelling:
        // The place's trigger opens its screen on arrival.
        if (IsOpen(_stop)) {
            Enter(Stage::Buying);
        } else if (_framesInStage > TravelFrames) {
            Enter(Stage::Idle);
        }
        break;
    case Stage::Opening:
        if (IsOpen(_stop)) {
            Enter(Stage::Buying);
        } else if (_framesInStage > PatienceFrames) {
            Enter(Stage::Idle);
        }
        break;
    case Stage::Buying:
        // One press a frame: the tap lands at the start of the next frame, and every screen is
        // redrawn with the new prices before the next choice.
        if (const engine::Button* press = _purchases < MaxPurchasesPerStop ? NextPress() : nullptr) {
            if (press == CollectButtonOf(_stop)) _collected = true;
            Tap(press);
            ++_purchases;
        } else {
            Tap(CloseButtonOf(_stop));
            Enter(Stage::Closing);
        }
        break;
    case Stage::Closing:
        // An open screen would keep the finger off the joystick for good: press close until it shuts.
        if (!IsOpen(_stop)) {
            Enter(Stage::Idle);
        } else {
            Tap(CloseButtonOf(_stop));
        }
        break;
    }
}

} // namespace game
