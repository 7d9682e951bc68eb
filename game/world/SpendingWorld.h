#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace game {

class BlackMarketUIController;
class BoatsShopUIController;
class CurrencyShopUIController;
class FarmController;
class FarmUIController;
class IncomeRateTracker;
class MainShopUIController;
class MainUIController;
class PointerController;
class TopCurrencyUIController;
class UpgradeStationController;

/// The parts of the world where currencies are seen and spent: the main HUD and the shops.
struct SpendingWorld {
    MainUIController* mainUI = nullptr;
    IncomeRateTracker* income = nullptr; ///< the recent income the shops' estimates come from
    TopCurrencyUIController* topCurrency = nullptr;
    engine::Transform* softIcon = nullptr; ///< the Soft icon of the top row, where delivered coins fly
    MainShopUIController* mainShop = nullptr;
    BoatsShopUIController* boatsShop = nullptr;
    BlackMarketUIController* blackMarket = nullptr; ///< null in a sea without one
    UpgradeStationController* blackMarketStation = nullptr;
    engine::Vector3 blackMarketPosition{0.0f};
    std::vector<FarmController*> farms;
    std::vector<FarmUIController*> farmPanels; ///< each farm's panel, in the order of farms
    CurrencyShopUIController* exchangeShop = nullptr;
    PointerController* pointer = nullptr; ///< the station pointer over the submarine
};

} // namespace game
