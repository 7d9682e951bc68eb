#pragma once

#include "game/data-assets/BaseAreaObjectSO.h"

namespace game {

/// A helper boat kind: `Speed` is its travel speed and `AreaRadius` the radius within which its
/// destinations are sampled.
struct BotAreaSO : BaseAreaObjectSO {};

} // namespace game
