#pragma once

#include "game/ui/BaseShopItemModel.h"

#include <cstdint>

namespace game {

/// An upgrade item of a farm's panel: the farm's income or storage, up to ten levels, for Soft.
class FarmShopItemModel : public BaseShopItemModel {
public:
    using BaseShopItemModel::UpdateInfo;

    /// Levels that may be bought; the item reads "Max level" past them.
    int32_t MaxLevel() const { return _maxLevel; }

    /// "{0} {1} ({2})" with the value now and next, "Lvl {level-1}/{max}", the Soft price, and
    /// blocked at the maximum or when Soft is short.
    void UpdateInfo(const PlayerStatsData& data) override;

private:
    int32_t _maxLevel = 10;
};

} // namespace game
