#include "game/utils/CurrencyConverter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace game {
namespace {

// Suffix by number of thousands groups removed. An unsigned 64-bit amount needs at most 6.
constexpr std::array<std::string_view, 23> Chars{
    "", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc",
    "Ud", "Dd", "Td", "Qad", "Qid", "Sxd", "Spd", "Ocd", "Nod", "Vg", "Uvg",
};
constexpr std::string_view BeyondChars = "Inf";

} // namespace

std::string CurrencyConverter::CurrencyConvert(uint64_t value) {
    // The group count is fixed here, before rounding: 999950 becomes "1000K", not "1M".
    uint64_t divisor = 1;
    size_t groups = 0;
    if (value >= 1000) {
        do {
            divisor *= 1000;
            ++groups;
        } while (value / divisor > 999);
    }

    // The quotient is taken in single precision, so 1050 gives 1.0499999 and rounds to "1K".
    const float quotient = static_cast<float>(value) / static_cast<float>(divisor);
    const double rounded = std::nearbyint(static_cast<double>(quotient) * 10.0) / 10.0;

    // Shortest text that reads back as the same double: "1.1", "1000", no trailing zeros.
    std::array<char, 32> text{};
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), rounded);
    std::string result(text.data(), written.ec == std::errc{} ? written.ptr : text.data());
    result += groups < Chars.size() ? Chars[groups] : BeyondChars;
    return result;
}

} // namespace game
