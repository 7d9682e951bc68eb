#pragma once

#include "game/data-assets/FishCurrencyData.h"
#include "game/enums/AreaObjectEnum.h"

#include <cstdint>
#include <vector>

namespace game {

/// The record of one catch, with the player's bonuses already applied. Built by the fish at the
/// moment of the catch, stored by the cargo hold and credited by the delivery station.
struct GeneralFishData {
    AreaObjectEnum FishType = AreaObjectEnum::Default;
    int32_t Exp = 0;    ///< experience of the catch
    int32_t Weight = 0; ///< cargo units the catch occupies
    std::vector<FishCurrencyData> FishCurrencyDatas;
};

} // namespace game
