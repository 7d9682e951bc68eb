/*
 * Turns text values from GetString into numbers, falling back to the caller's default unless the
 * whole text is a valid number.
 */
#include "engine/services/RemoteConfigSource.h"

#include <charconv>
#include <cmath>

namespace engine {

int32_t RemoteConfigSource::GetInt(std::string_view key, int32_t defaultValue) const {
    const std::string text = GetString(key, {});
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The test on `stop` refuses trailing text: "30s" parses as 30 but stops at the s.
    if (text.empty() || error != std::errc() || stop != end) return defaultValue;
    return value;
}

float RemoteConfigSource::GetFloat(std::string_view key, float defaultValue) const {
    const std::string text = GetString(key, {});
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", hence the finite test.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return defaultValue;
    return value;
}

} // namespace engine
