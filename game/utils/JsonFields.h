#pragma once

// Field readers shared by the game's JSON loaders. Included only by loader sources: nlohmann::json
// stays out of every other header. Each reader throws JsonFieldError naming the place of a bad
// value; a loader catches it once at its edge and turns it into its own error text.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// A value of the wrong kind or range at `path` (as "[3].lvls[0].count").
struct JsonFieldError {
    std::string path;
    std::string expected;
};

namespace json_fields {

using Json = nlohmann::json;

/// `path` followed by `.key` (or `key` alone at the top).
std::string Member(const std::string& path, std::string_view key);
/// `path` followed by `[index]`.
std::string Element(const std::string& path, size_t index);

/// The member `key` of `object`; throws when `object` is no object or the member is missing.
const Json& Field(const Json& object, std::string_view key, const std::string& path);
const Json& RequireObject(const Json& value, const std::string& path);
const Json& RequireArray(const Json& value, const std::string& path);

int32_t ToInt32(const Json& value, const std::string& path);
uint64_t ToUInt64(const Json& value, const std::string& path);
/// A finite number.
float ToFloat(const Json& value, const std::string& path);
bool ToBool(const Json& value, const std::string& path);
std::string ToString(const Json& value, const std::string& path);

/// Shorthands for a member read: Int32(object, "lvl", path) is ToInt32(Field(...), Member(...)).
int32_t Int32(const Json& object, std::string_view key, const std::string& path);
/// An Int32 member from `min` to `max`; outside them the fault says "an integer from min to max".
int32_t Int32InRange(const Json& object, std::string_view key, const std::string& path, int32_t min, int32_t max);
uint64_t UInt64(const Json& object, std::string_view key, const std::string& path);
float Float(const Json& object, std::string_view key, const std::string& path);
bool Bool(const Json& object, std::string_view key, const std::string& path);
std::string String(const Json& object, std::string_view key, const std::string& path);
const Json& Array(const Json& object, std::string_view key, const std::string& path);
const Json& Object(const Json& object, std::string_view key, const std::string& path);

/// "<source>: not valid JSON at byte N" for a parse failure, N counted from 0 within the text.
std::string ParseErrorText(std::string_view sourceName, const Json::parse_error& failure, size_t prefixBytes = 0);
/// "<source>: number out of range at byte N" for a number no double holds (as 1e400) in `text`,
/// N being where the number starts, counted from 0 within the text.
std::string NumberRangeErrorText(std::string_view sourceName, std::string_view text, size_t prefixBytes = 0);
/// "<source>: <path>: expected <what>".
std::string FieldErrorText(std::string_view sourceName, const JsonFieldError& fault);

/// Parses `text` and converts it with `convert(const Json&)`; on a parse or field fault it returns
/// nothing and sets `error` as ParseErrorText / NumberRangeErrorText / FieldErrorText do.
/// `prefixBytes` as in ParseErrorText.
template <class Convert>
auto ParseAndConvert(std::string_view text, std::string_view sourceName, std::string& error, Convert convert,
                     size_t prefixBytes = 0) -> std::optional<decltype(convert(std::declval<const Json&>()))> {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& failure) {
        error = ParseErrorText(sourceName, failure, prefixBytes);
        return std::nullopt;
    } catch (const Json::out_of_range&) {
        // The parser reports a number beyond a double's range with this exception, not a parse error.
        error = NumberRangeErrorText(sourceName, text, prefixBytes);
        return std::nullopt;
    }
    try {
        return convert(root);
    } catch (const JsonFieldError& fault) {
        error = FieldErrorText(sourceName, fault);
        return std::nullopt;
    }
}

} // namespace json_fields
} // namespace game
