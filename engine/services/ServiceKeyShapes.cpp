/*
 * Tests a key's length and then its characters against one predicate per kind of key, answering
 * only true or false.
 */
#include "engine/services/ServiceKeyShapes.h"

#include <algorithm>

namespace engine {
namespace {

// The length test is what refuses an empty text, since all_of accepts an empty range.
template <class Allowed> bool Shaped(std::string_view text, size_t length, Allowed allowed) {
    return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

} // namespace

bool IsAdSdkKeyShape(std::string_view key) {
    return Shaped(key, 86, [](char c) { return IsDigit(c) || IsUpper(c) || IsLower(c) || c == '-' || c == '_'; });
}

bool IsAdUnitIdShape(std::string_view unitId) {
    // Uppercase hexadecimal is refused: 'A' is in neither range.
    return Shaped(unitId, 16, [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); });
}

bool IsAttributionKeyShape(std::string_view key) {
    return Shaped(key, 32, [](char c) { return IsDigit(c) || IsUpper(c); });
}

} // namespace engine
