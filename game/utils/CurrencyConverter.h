#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Short interface text of an amount of currency or experience: "999", "1.5K", "18.4Qi".
class CurrencyConverter {
public:
    CurrencyConverter() = delete;

    /// `value` scaled down by whole thousands to at most 999 before rounding, rounded to one
    /// decimal (a half to the even digit) and followed by the suffix of the thousands removed.
    /// The decimal separator is always a point, whatever the locale.
    static std::string CurrencyConvert(uint64_t value);
};

} // namespace game
