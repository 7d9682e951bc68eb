#pragma once

#include "game/enums/CurrencyEnum.h"

#include <string>

namespace game {

/// The icon of one currency.
struct CurrencySO {
    CurrencyEnum Type = CurrencyEnum::Exp;
    std::string CurrencySprite; ///< name of the picture
};

} // namespace game
