#pragma once

#include "game/ui/BaseShopUIController.h"

namespace game {

class MainUIController;

/// The main upgrade shop: opened by the HUD's upgrades-shop button; its items also ask the extra
/// prices of the price table.
class MainShopUIController : public BaseShopUIController {
public:
    /// The HUD whose shop button opens this screen; set before set-up.
    void SetMainUIController(MainUIController* mainUI) { _mainUIController = mainUI; }

    /// Redraws every item with the stats manager's extra prices.
    void UpdateUI(const PlayerStatsData& data) override;
    /// Handler of the HUD's shop button: redraws from the live record and opens the screen.
    void OnShopClicked();

    void Awake() override;
    void OnDestroy() override;

private:
    MainUIController* _mainUIController = nullptr;
};

} // namespace game
