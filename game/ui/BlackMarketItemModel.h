#pragma once

#include "game/data-assets/BlackMarketMaxLevelSO.h"
#include "game/ui/BaseShopItemModel.h"

#include <cstdint>

namespace game {

/// An extra upgrade of the black market: paid in Secondary_Big, sold only up to the cap its boat
/// level allows, and not shown at a boat level whose cap is 0.
class BlackMarketItemModel : public BaseShopItemModel {
public:
    using BaseShopItemModel::UpdateInfo;

    /// The caps of the item's upgrade, one per boat level (null: no caps, so never sold).
    const BlackMarketMaxLevelSO* MaxLevelSo() const { return _maxLevelSo; }
    void SetMaxLevelSo(const BlackMarketMaxLevelSO* caps) { _maxLevelSo = caps; }

    /// The cap of `caps` at `boatLevel`: its first entry for that boat level, else 0.
    static int32_t CapAt(const BlackMarketMaxLevelSO* caps, int32_t boatLevel);

    /// Hides the item at a cap of 0; otherwise "Lvl {level-1}/{cap}", the next level's price in
    /// Secondary_Big (also at the cap), and blocked at the cap or when Secondary_Big is short.
    void UpdateInfo(const PlayerStatsData& data) override;

private:
    const BlackMarketMaxLevelSO* _maxLevelSo = nullptr;
};

} // namespace game
