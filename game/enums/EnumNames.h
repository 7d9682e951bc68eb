#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

/// One member of an enumeration: its value and its name as written in code.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

/// Specialised next to each game enumeration with `static constexpr std::array<EnumName<E>, N>
/// Entries`, every member in declaration order.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::Entries; };

/// Member name of `value`, or an empty view for a number that is no member.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
    for (const EnumName<E>& entry : EnumNames<E>::Entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

/// The member whose name is exactly `name` (case-sensitive), or nothing.
template <NamedEnum E>
constexpr std::optional<E> FromString(std::string_view name) {
    for (const EnumName<E>& entry : EnumNames<E>::Entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

/// True when `value` is one of the enumeration's members (numbers read from data may not be).
template <NamedEnum E>
constexpr bool IsDefined(E value) {
    return !ToString(value).empty();
}

} // namespace game
