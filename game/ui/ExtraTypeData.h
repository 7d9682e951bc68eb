#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace game {

/// The prices of one level of one upgrade in the price table. Field names are the table's keys.
struct ExtraTypeData {
    /// One price: an amount of one currency.
    struct ExtraCurrencyData {
        int32_t type = 0;  ///< a CurrencyEnum value
        int32_t count = 0; ///< the amount
    };

    int32_t lvl = 0; ///< a modifier level
    std::vector<ExtraCurrencyData> currencies;
};

/// Extra prices by upgrade kind (a ModifiersEnum value), each kind's levels in table order.
using ExtraLevelPriceMap = std::map<int32_t, std::vector<ExtraTypeData>>;

} // namespace game
