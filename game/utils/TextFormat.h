#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

/// Text forms of values for the interface, independent of the locale (the decimal separator is
/// always a point).
class TextFormat {
public:
    TextFormat() = delete;

    /// `pattern` with each "{i}" replaced by the i-th argument; a placeholder without an argument
    /// stays as written.
    static std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);
    /// A float in general form: at most 7 significant digits, no trailing zeros ("17", "1.07", "0.5").
    static std::string General(float value);
    /// `value` rounded to two decimals (a half to the even neighbour), in its shortest form ("9.99", "17").
    static std::string TwoDecimals(double value);
};

} // namespace game
