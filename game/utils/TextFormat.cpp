/*
 * Builds interface text: Fill puts arguments into a numbered pattern in one pass, and the two
 * number functions print into fixed stack buffers. Nothing is shared between calls.
 */
#include "game/utils/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace game {

std::string TextFormat::Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string text;
    text.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        // An empty "{}" has no number to read and is copied as it stands.
        if (close != std::string_view::npos && close > i + 1) {
            size_t index = 0;
            const auto [end, error] = std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
            // The digits must reach right up to the brace, so "{1x}" stays as written. An inserted
            // argument is not scanned again, so braces inside it survive.
            if (error == std::errc{} && end == pattern.data() + close && index < arguments.size()) {
                text += *(arguments.begin() + index);
                i = close;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

std::string TextFormat::General(float value) {
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.7g", static_cast<double>(value));
    return std::string(text.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

std::string TextFormat::TwoDecimals(double value) {
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    const double rounded = std::nearbyint(value * 100.0) / 100.0;
    // For example 0.125 scales to 12.5, rounds to 12 and prints as "0.12". The shortest form of a
    // double fits in 32 characters.
    std::array<char, 32> text{};
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), rounded);
    return std::string(text.data(), written.ec == std::errc{} ? written.ptr : text.data());
}

} // namespace game
