#pragma once

#include "game/enums/CurrencyEnum.h"

#include <cstdint>

namespace game {

/// An amount of one currency: an element of a fish kind's rewards and of a catch record.
struct FishCurrencyData {
    CurrencyEnum CurrencyType = CurrencyEnum::Exp;
    int32_t Value = 0;
};

} // namespace game
