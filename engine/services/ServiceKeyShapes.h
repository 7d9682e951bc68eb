#pragma once

#include <string_view>

namespace engine {

/// The shapes the outside services give their keys and identifiers. Checks never quote the text
/// they reject: a key belongs in no log.

/// An advertising application key: 86 letters, digits, '-' or '_'.
bool IsAdSdkKeyShape(std::string_view key);
/// An advert unit identifier: 16 lowercase hexadecimal digits.
bool IsAdUnitIdShape(std::string_view unitId);
/// An attribution API key: 32 uppercase letters or digits.
bool IsAttributionKeyShape(std::string_view key);

} // namespace engine
