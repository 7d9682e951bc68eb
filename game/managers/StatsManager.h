#pragma once

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/data-assets/FishCurrencyData.h"
#include "game/data-assets/LevelsExpSO.h"
#include "game/data/PlayerStatsData.h"
#include "game/data/PricePair.h"
#include "game/enums/ModifiersEnum.h"
#include "game/ui/ExtraTypeData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

class BaseShopUIController;
class BlackMarketUIController;
class FarmUIController;

/// Owner of the live progress record. Every change of currencies, experience, levels or upgrades
/// goes through it; each saves the record and raises the events below.
class StatsManager : public engine::Singleton<StatsManager> {
public:
    /// Upgrade levels or boat level changed (and once at start).
    engine::Event<const PlayerStatsData&> StatsUpdatedAction;
    /// Balances, experience or account level changed (and once at start).
    engine::Event<const PlayerStatsData&> CurrencyUpdatedAction;
    /// Raised once at start, before the other two.
    engine::Event<const PlayerStatsData&> FirstLoadAction;

    /// Experience needed per account level; must be set before set-up.
    void SetLevelsExp(const LevelsExpSO* levelsExp) { _levelsExpSO = levelsExp; }
    /// Experience needed to finish `accountLevel`: its entry, else the last entry (with a warning),
    /// else (no entries) the largest amount, so the level never rises.
    static uint64_t ExpGoal(const LevelsExpSO* levelsExp, int32_t accountLevel);
    /// The price table's JSON text and the name its errors cite; read at set-up.
    void SetPriceTable(std::string jsonText, std::string sourceName);

    /// The shop screens whose buy requests it handles and which it redraws after every bought
    /// upgrade, in order; set before set-up.
    void SetShopUIControllers(std::vector<BaseShopUIController*> shops) { _shopUIControllers = std::move(shops); }

    /// The farm panels whose buy requests it handles, in order; set before set-up.
    void SetFarmUIControllers(std::vector<FarmUIController*> farms) { _farmUIControllers = std::move(farms); }
    /// The black market whose boat-upgrade requests it handles; set before set-up (may be null).
    void SetBlackMarket(BlackMarketUIController* blackMarket) { _blackMarket = blackMarket; }

    /// The live record. Read it; change it only through the operations below.
    const PlayerStatsData& GetStatsData() const { return _playerStatsData; }
    /// The price table by upgrade kind (empty when the table could not be read).
    const ExtraLevelPriceMap& ExtraLevelPriceData() const { return _extraLevelPriceDatadata; }

    /// Adds each amount to its currency (saturating); a negative amount subtracts, stopping at 0.
    void AddCurrency(const std::vector<FishCurrencyData>& fishCurrency);
    /// Takes each amount from its currency, stopping at 0; callers check affordability first.
    void RemoveCurrency(const std::vector<FishCurrencyData>& fishCurrency);
    void AddHard(uint64_t amount);
    /// Adds experience; reaching the goal raises the account level by one and drops the rest.
    void AddExp(uint64_t amount);
    /// Buys one level of `type` if every price is affordable; otherwise changes nothing.
    void PurchaseUpdate(ModifiersEnum type, const PriceList& prices);
    /// Handler of the shops' buy requests: takes every price or nothing; on a purchase redraws every
    /// shop screen, then raises StatsUpdatedAction and CurrencyUpdatedAction, then saves.
    void OnTryToPurchaseUpdate(ModifiersEnum type, const PriceList& prices);
    /// Raises the boat level for `soft` Soft and `secondary` Secondary_Big, if both are affordable.
    void OnTryToUpgradeBoat(uint64_t soft, uint64_t secondary);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SaveRecord();

    BlackMarketUIController* _blackMarket = nullptr;
    std::vector<FarmUIController*> _farmUIControllers;
    std::vector<BaseShopUIController*> _shopUIControllers;
    const LevelsExpSO* _levelsExpSO = nullptr;
    std::string _jsonFile;
    std::string _jsonFileName = "price table";
    PlayerStatsData _playerStatsData;
    ExtraLevelPriceMap _extraLevelPriceDatadata;
};

} // namespace game
