#pragma once

#include "game/data-assets/BaseAreaObjectSO.h"

namespace game {

/// A big fish kind; it has no numbers beyond the base ones.
struct BigFishAreaSO : BaseAreaObjectSO {};

} // namespace game
