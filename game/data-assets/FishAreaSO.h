#pragma once

#include "game/data-assets/BaseAreaObjectSO.h"
#include "game/data-assets/FishCurrencyData.h"

#include <cstdint>
#include <vector>

namespace game {

/// Authored numbers of one catchable fish kind; its reward list is shared by every fish of the kind.
struct FishAreaSO : BaseAreaObjectSO {
    float SpawnDelayMin = 0.0f; ///< seconds before a caught fish returns, lower bound
    float SpawnDelayMax = 0.0f; ///< seconds before a caught fish returns, upper bound
    float Health = 0.0f;
    float MinScale = 0.0f;
    float MaxScale = 0.0f;
    int32_t Weight = 0; ///< cargo units
    int32_t Exp = 0;
    std::vector<FishCurrencyData> CurrencyData;
};

} // namespace game
