#pragma once

#include "game/data-assets/FishAreaSO.h"

#include <cstdint>

namespace game {

/// A fish kind that chases and bites the submarine.
struct AttackFishAreaSO : FishAreaSO {
    int32_t Damage = 0;            ///< health taken per bite
    float PursuitDelayTime = 0.0f; ///< seconds
};

} // namespace game
