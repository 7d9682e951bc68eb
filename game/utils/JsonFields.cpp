/*
 * Reads typed values out of parsed JSON and turns failures into messages that name the place and
 * what was expected there. The getters by key first find the member, then pass it to the matching
 * converter together with its extended path. A wrong type, a missing member or a number out of
 * range throws a JsonFieldError, so a returned value has passed its check. The text functions at
 * the end format such errors, and the parser's own, with the source's name in front.
 */
#include "game/utils/JsonFields.h"

#include <cmath>
#include <limits>

namespace game::json_fields {
namespace {

// Being noreturn, it lets a converter such as ToInt32 end in a failure without a return statement
// after it. An empty path stands for the document itself.
[[noreturn]] void Fail(const std::string& path, std::string expected) {
    throw JsonFieldError{path.empty() ? "(top level)" : path, std::move(expected)};
}

// The member `key`, or a failure saying what was expected there and that it is missing.
const Json& Present(const Json& object, std::string_view key, const std::string& path, const char* expected) {
    // The type is checked before the lookup, so a parent that is no object is reported under its
    // own path and not as a missing member.
    RequireObject(object, path);
    const auto it = object.find(key);
    if (it == object.end()) Fail(Member(path, key), std::string(expected) + " (missing)");
    return *it;
}

// Finds where the parser stopped: its exception for a number out of range carries no position,
// while its event interface is told one. Every other event is accepted and dropped.
class FaultLocator final : public nlohmann::json_sax<Json> {
public:
    size_t start = 0; ///< byte where the offending token starts, counted from 0

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // For the text {"a": 1e999} the position is 11 and the token is 5 bytes long, so the start is
    // 6. Returning false ends the parse there.
    bool parse_error(std::size_t position, const std::string& token, const Json::exception&) override {
        // `position` is just past the token here: the number's own text has been read whole.
        start = position >= token.size() ? position - token.size() : 0;
        return false;
    }
};

constexpr const char* Int32Text = "a 32-bit integer";
constexpr const char* UInt64Text = "an integer from 0 to 18446744073709551615";
constexpr const char* FloatText = "a finite number";

} // namespace

// Builds the dotted path used in messages: "stats" and "gold" give "stats.gold", while an empty
// path gives just "gold".
std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

const Json& RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "an object");
    return value;
}

const Json& RequireArray(const Json& value, const std::string& path) {
    if (!value.is_array()) Fail(path, "an array");
    return value;
}

// Returns a reference into the caller's document, which must outlive its use. A member holding
// null counts as present.
const Json& Field(const Json& object, std::string_view key, const std::string& path) {
    return Present(object, key, path, "a value");
}

int32_t ToInt32(const Json& value, const std::string& path) {
    // The library's is_number_integer is also true for unsigned values, so those are taken first.
    // The parser stores 7 as unsigned and -7 as signed; 3000000000 enters the first branch, fails
    // its limit and reaches the failure below. A number written 7.0 is a float and is refused.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return static_cast<int32_t>(value.get<uint64_t>());
        }
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(number);
        }
    }
    Fail(path, Int32Text);
}

uint64_t ToUInt64(const Json& value, const std::string& path) {
    // The parser stores integers without a minus sign as unsigned, so -1 and 1.0 are both refused
    // here.
    if (!value.is_number_unsigned()) Fail(path, UInt64Text);
    return value.get<uint64_t>();
}

float ToFloat(const Json& value, const std::string& path) {
    if (!value.is_number()) Fail(path, FloatText);
    const double number = value.get<double>();
    // The limit is checked while the number is still a double, because converting one beyond the
    // float range is undefined. For example, 1e39 fails, as the largest float is about 3.4e38.
    // Whole numbers such as 2 are accepted.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) Fail(path, FloatText);
    return static_cast<float>(number);
}

bool ToBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) Fail(path, "true or false");
    return value.get<bool>();
}

std::string ToString(const Json& value, const std::string& path) {
    if (!value.is_string()) Fail(path, "a string");
    return value.get<std::string>();
}

int32_t Int32(const Json& object, std::string_view key, const std::string& path) {
    // The same expected text serves both failures, with "(missing)" added when the member is
    // absent.
    return ToInt32(Present(object, key, path, Int32Text), Member(path, key));
}
int32_t Int32InRange(const Json& object, std::string_view key, const std::string& path, int32_t min, int32_t max) {
    const Json& value = Present(object, key, path, Int32Text);
    const std::string place = Member(path, key);
    const std::string expected = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    if (!value.is_number_integer()) Fail(place, expected);
    // Read wide, so a number beyond 32 bits gets the same message as one beyond the limits.
    bool inRange = false;
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        // The sign of max is tested first, since a negative one would turn into a huge unsigned
        // limit. With limits -5 to -1, the number 3 stops at that test. Passing the upper limit
        // also makes the signed cast for the comparison with min lossless.
        inRange = max >= 0 && number <= static_cast<uint64_t>(max) && static_cast<int64_t>(number) >= min;
    } else {
        const int64_t number = value.get<int64_t>();
        inRange = number >= min && number <= max;
    }
    if (!inRange) Fail(place, expected);
    // Reading as int64_t works for both storage kinds, and the range check guarantees that the
    // value fits 32 bits.
    return static_cast<int32_t>(value.get<int64_t>());
}
uint64_t UInt64(const Json& object, std::string_view key, const std::string& path) {
    return ToUInt64(Present(object, key, path, UInt64Text), Member(path, key));
}
float Float(const Json& object, std::string_view key, const std::string& path) {
    return ToFloat(Present(object, key, path, FloatText), Member(path, key));
}
bool Bool(const Json& object, std::string_view key, const std::string& path) {
    return ToBool(Present(object, key, path, "true or false"), Member(path, key));
}
std::string String(const Json& object, std::string_view key, const std::string& path) {
    return ToString(Present(object, key, path, "a string"), Member(path, key));
}
// The array is not copied: the reference points into the document passed in.
const Json& Array(const Json& object, std::string_view key, const std::string& path) {
    return RequireArray(Present(object, key, path, "an array"), Member(path, key));
}
const Json& Object(const Json& object, std::string_view key, const std::string& path) {
    return RequireObject(Present(object, key, path, "an object"), Member(path, key));
}

std::string ParseErrorText(std::string_view sourceName, const Json::parse_error& failure, size_t prefixBytes) {
    // The parser counts the offending byte from 1.
    const size_t offset = failure.byte > prefixBytes ? failure.byte - 1 - prefixBytes : 0;
    return std::string(sourceName) + ": not valid JSON at byte " + std::to_string(offset);
}

std::string NumberRangeErrorText(std::string_view sourceName, std::string_view text, size_t prefixBytes) {
    FaultLocator locator;
    // Parses the text a second time just to learn the position, so it must be the same text that
    // failed, with its prefix included.
    Json::sax_parse(text, &locator);
    // The locator's start already counts from 0, so only the prefix is taken off here.
    const size_t offset = locator.start > prefixBytes ? locator.start - prefixBytes : 0;
    return std::string(sourceName) + ": number out of range at byte " + std::to_string(offset);
}

std::string FieldErrorText(std::string_view sourceName, const JsonFieldError& fault) {
    // Gives, for example, "prices: rows[2].lvl: expected a 32-bit integer (missing)".
    return std::string(sourceName) + ": " + fault.path + ": expected " + fault.expected;
}

} // namespace game::json_fields
