#pragma once

#include "game/data-assets/MaxLvls.h"
#include "game/enums/ModifiersEnum.h"

#include <vector>

namespace game {

/// Level caps of one black-market modifier, one entry per boat level.
struct BlackMarketMaxLevelSO {
    ModifiersEnum Type = ModifiersEnum::Catching_Speed;
    std::vector<MaxLvls> MaxLevels;
};

} // namespace game
