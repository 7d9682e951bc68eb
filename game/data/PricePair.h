#pragma once

#include "game/enums/CurrencyEnum.h"

#include <cstdint>
#include <vector>

namespace game {

/// One price of a purchase request: an amount of one currency.
struct PricePair {
    CurrencyEnum currency = CurrencyEnum::Soft;
    uint64_t amount = 0;
};

/// Every price of one purchase; StatsManager takes all of them or none.
using PriceList = std::vector<PricePair>;

} // namespace game
