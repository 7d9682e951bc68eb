#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace game {

class BoatsShopUIController;
class MainShopUIController;
class MainUIController;
class TopCurrencyUIController;

/// The parts of the world where currencies are seen and spent: the main HUD and the shops.
struct SpendingWorld {
    MainUIController* mainUI = nullptr;
    TopCurrencyUIController* topCurrency = nullptr;
    engine::Transform* softIcon = nullptr; ///< the Soft icon of the top row, where delivered coins fly
    MainShopUIController* mainShop = nullptr;
    BoatsShopUIController* boatsShop = nullptr;
};

} // namespace game
