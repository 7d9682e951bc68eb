#pragma once

#include "game/ui/BaseShopUIController.h"

namespace game {

/// The boats shop of the catcher-boat station: a plain shop screen of the helper boats' upgrades.
class BoatsShopUIController : public BaseShopUIController {
public:
    /// Redraws from the stats manager's live record and opens the screen.
    void ActivateShop() { OpenWithLiveRecord(); }
};

} // namespace game
