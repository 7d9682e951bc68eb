/*
 * Loads the player's progress record, applies rewards and purchases to it, and passes the result
 * to screens, analytics and the save. Awake builds the price map, loads the record, derives the
 * experience goal from its level and then subscribes to the buying screens; Start announces the
 * record. Later operations change `_playerStatsData` in place, then save it and raise events:
 * currency and experience save first, purchases raise their events first. OnDestroy unsubscribes
 * through the same screen pointers, so those screens must still exist by then.
 */
#include "game/managers/StatsManager.h"

#include "engine/core/Log.h"
#include "game/data/PriceTableReader.h"
#include "game/managers/SaveGameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/BaseShopUIController.h"
#include "game/ui/BlackMarketUIController.h"
#include "game/ui/FarmUIController.h"

#include <limits>

namespace game {
namespace {

constexpr uint64_t MaxAmount = std::numeric_limits<uint64_t>::max();

uint64_t SaturatingAdd(uint64_t balance, uint64_t amount) {
    // The room left is compared instead of the sum, which could wrap: with 3 left below the
    // maximum, adding 5 gives the maximum.
    return amount > MaxAmount - balance ? MaxAmount : balance + amount;
}

uint64_t SaturatingSubtract(uint64_t balance, uint64_t amount) {
    // Taking 25 from 10 gives 0; plain unsigned subtraction would wrap to a huge balance.
    return amount > balance ? 0 : balance - amount;
}

// The magnitude of a signed amount, without overflow at INT32_MIN.
uint64_t Magnitude(int32_t value) {
    // Meant for negative values only: -5 gives 5, while a positive value would wrap to a huge
    // number.
    return static_cast<uint64_t>(-static_cast<int64_t>(value));
}

// One level up, staying at the highest 32-bit level rather than wrapping to a negative one that
// no save could be read back as.
int32_t NextLevel(int32_t level) {
    return level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
}

} // namespace

void StatsManager::SetPriceTable(std::string jsonText, std::string sourceName) {
    _jsonFile = std::move(jsonText);
    _jsonFileName = std::move(sourceName);
}

void StatsManager::Awake() {
    Singleton::Awake();

    std::string error;
    if (auto table = ReadPriceTable(_jsonFile, _jsonFileName, error)) {
        for (auto& kind : table->Upgrades) {
            // `try_emplace` leaves an existing entry alone, so a repeated type is reported and its
            // later rows are dropped.
            if (!_extraLevelPriceDatadata.try_emplace(kind.type, std::move(kind.lvls)).second) {
                engine::Log::Warning(_jsonFileName + ": upgrade type " + std::to_string(kind.type) +
                                     " occurs again; its first rows are kept");
            }
        }
    } else {
        // An unreadable table does not stop set-up; the price map just stays empty.
        engine::Log::Error(error + "; playing without extra prices");
    }

    if (SaveGameManager* saves = SaveGameManager::Instance()) _playerStatsData = saves->Load();
    // Must follow the load, since the goal depends on the loaded account level.
    _playerStatsData.SetMaxExp(ExpGoal(_levelsExpSO, _playerStatsData.AccountLevel()));

    // Subscribing comes after the record is ready, so no buy request can act on the values it held
    // before loading.
    if (_blackMarket != nullptr) _blackMarket->TryToUpgradeBoatAction.Add(this, &StatsManager::OnTryToUpgradeBoat);
    for (FarmUIController* farm : _farmUIControllers) {
        if (farm != nullptr) farm->TryToPurchaseAction.Add(this, &StatsManager::OnTryToPurchaseUpdate);
    }
    for (BaseShopUIController* shop : _shopUIControllers) {
        if (shop != nullptr) shop->TryToPurchaseAction.Add(this, &StatsManager::OnTryToPurchaseUpdate);
    }
}

void StatsManager::Start() {
    FirstLoadAction.Invoke(_playerStatsData);
    StatsUpdatedAction.Invoke(_playerStatsData);
    CurrencyUpdatedAction.Invoke(_playerStatsData);
}

uint64_t StatsManager::ExpGoal(const LevelsExpSO* levelsExp, int32_t accountLevel) {
    if (levelsExp == nullptr || levelsExp->LevelsExp.empty()) {
        engine::Log::Warning("StatsManager: no experience per level is set; the account level cannot rise");
        return MaxAmount;
    }
    const auto& levels = levelsExp->LevelsExp;
    // The level is used directly as the index: with three entries, levels 0 to 2 have their own
    // goal, and level 3 onwards shares the third.
    if (accountLevel < 0 || static_cast<size_t>(accountLevel) >= levels.size()) {
        engine::Log::Warning("StatsManager: no experience goal for account level " + std::to_string(accountLevel) +
                             "; the last entry serves");
        return static_cast<uint64_t>(static_cast<int64_t>(levels.back()));
    }
    return static_cast<uint64_t>(static_cast<int64_t>(levels[static_cast<size_t>(accountLevel)]));
}

void StatsManager::SaveRecord() {
    // Without a save manager this does nothing, and play goes on with the record in memory.
    if (SaveGameManager* saves = SaveGameManager::Instance()) saves->Save(_playerStatsData);
}

void StatsManager::AddCurrency(const std::vector<FishCurrencyData>& fishCurrency) {
    auto& balances = _playerStatsData.CurrencyData();
    for (const FishCurrencyData& entry : fishCurrency) {
        uint64_t& balance = balances[static_cast<int32_t>(entry.CurrencyType)];
        // A balance of 100 with an entry of -30 becomes 70, and with -130 it becomes 0.
        balance = entry.Value >= 0 ? SaturatingAdd(balance, static_cast<uint64_t>(entry.Value))
                                   : SaturatingSubtract(balance, Magnitude(entry.Value));
    }
    // One save and one event cover the whole list, however many entries it has.
    SaveRecord();
    CurrencyUpdatedAction.Invoke(_playerStatsData);
}

// A shortfall is not refused here, unlike in the purchase handlers: taking 50 from 20 leaves 0.
void StatsManager::RemoveCurrency(const std::vector<FishCurrencyData>& fishCurrency) {
    auto& balances = _playerStatsData.CurrencyData();
    for (const FishCurrencyData& entry : fishCurrency) {
        uint64_t& balance = balances[static_cast<int32_t>(entry.CurrencyType)];
        // Taking away a negative amount gives it back rather than emptying the balance.
        balance = entry.Value >= 0 ? SaturatingSubtract(balance, static_cast<uint64_t>(entry.Value))
                                   : SaturatingAdd(balance, Magnitude(entry.Value));
    }
    SaveRecord();
    CurrencyUpdatedAction.Invoke(_playerStatsData);
}

void StatsManager::AddHard(uint64_t amount) {
    uint64_t& balance = _playerStatsData.CurrencyData()[static_cast<int32_t>(CurrencyEnum::Hard)];
    balance = SaturatingAdd(balance, amount);
    SaveRecord();
    CurrencyUpdatedAction.Invoke(_playerStatsData);
}

void StatsManager::AddExp(uint64_t amount) {
    uint64_t& exp = _playerStatsData.CurrencyData()[static_cast<int32_t>(CurrencyEnum::Exp)];
    const uint64_t total = SaturatingAdd(exp, amount);
    // Reaching the goal exactly is enough to level up. With a goal of 100 and 90 held, adding 250
    // raises the level once and leaves 0 experience. At the highest 32-bit level, experience only
    // accumulates.
    if (total < _playerStatsData.MaxExp() || _playerStatsData.AccountLevel() == std::numeric_limits<int32_t>::max()) {
        exp = total;
    } else {
        // The level is raised first because both the analytics event and the new goal read it back
        // from the record.
        _playerStatsData.SetAccountLevel(NextLevel(_playerStatsData.AccountLevel()));
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogLevelUpEvent(_playerStatsData.AccountLevel());
        exp = 0;
        _playerStatsData.SetMaxExp(ExpGoal(_levelsExpSO, _playerStatsData.AccountLevel()));
    }
    SaveRecord();
    // A level-up is announced through this event as well; StatsUpdatedAction is not raised for it.
    CurrencyUpdatedAction.Invoke(_playerStatsData);
}

void StatsManager::PurchaseUpdate(ModifiersEnum type, const PriceList& prices) {
    OnTryToPurchaseUpdate(type, prices);
}

void StatsManager::OnTryToPurchaseUpdate(ModifiersEnum type, const PriceList& prices) {
    auto& balances = _playerStatsData.CurrencyData();
    // Affordability is judged on the total per currency, so a list naming one currency twice
    // cannot take more than the balance holds.
    std::map<int32_t, uint64_t> totals;
    // This pass only adds up and compares, so returning early takes nothing. With a balance of 100
    // and two prices of 60 in one currency, the second brings the total to 120 and the purchase is
    // refused. An empty list passes and costs nothing.
    for (const PricePair& price : prices) {
        uint64_t& total = totals[static_cast<int32_t>(price.currency)];
        total = SaturatingAdd(total, price.amount);
        if (total > balances[static_cast<int32_t>(price.currency)]) return;
    }
    // Each total was checked against its balance above, so these subtractions cannot wrap.
    for (const auto& [currency, total] : totals)
        balances[currency] -= total;
    int32_t& level = _playerStatsData.ModifiersData()[static_cast<int32_t>(type)];
    // `level` refers into the record, so the shops, analytics and listeners below all get the
    // raised level.
    level = NextLevel(level);
    // Every screen shows the new level and prices before anyone hears of the purchase.
    for (BaseShopUIController* shop : _shopUIControllers) {
        if (shop != nullptr) shop->UpdateUI(_playerStatsData);
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogUpdatePurchaseEvent(type, level);
    StatsUpdatedAction.Invoke(_playerStatsData);
    CurrencyUpdatedAction.Invoke(_playerStatsData);
    // Saved last, so the write also includes changes that listeners made through this class.
    SaveRecord();
}

void StatsManager::OnTryToUpgradeBoat(uint64_t soft, uint64_t secondary) {
    auto& balances = _playerStatsData.CurrencyData();
    uint64_t& softBalance = balances[static_cast<int32_t>(CurrencyEnum::Soft)];
    uint64_t& secondaryBalance = balances[static_cast<int32_t>(CurrencyEnum::Secondary_Big)];
    // Both balances are checked before either is reduced, so a refusal takes nothing; an exact
    // match is enough and leaves 0.
    if (softBalance < soft || secondaryBalance < secondary) return;
    softBalance -= soft;
    secondaryBalance -= secondary;
    _playerStatsData.SetBoatLevel(NextLevel(_playerStatsData.BoatLevel()));
    StatsUpdatedAction.Invoke(_playerStatsData);
    CurrencyUpdatedAction.Invoke(_playerStatsData);
    SaveRecord();
}

void StatsManager::OnDisable() {
    SaveRecord();
}

void StatsManager::OnDestroy() {
    // The subscriptions hold `this`, so they are removed before the object goes; otherwise a later
    // buy request would call a destroyed manager.
    if (_blackMarket != nullptr) _blackMarket->TryToUpgradeBoatAction.Remove(this, &StatsManager::OnTryToUpgradeBoat);
    for (FarmUIController* farm : _farmUIControllers) {
        if (farm != nullptr) farm->TryToPurchaseAction.Remove(this, &StatsManager::OnTryToPurchaseUpdate);
    }
    for (BaseShopUIController* shop : _shopUIControllers) {
        if (shop != nullptr) shop->TryToPurchaseAction.Remove(this, &StatsManager::OnTryToPurchaseUpdate);
    }
    SaveRecord();
}

} // namespace game
