#pragma once

#include "game/enums/EnumNames.h"

#include <array>

namespace game {

/// How the autoplayer spends: the cheapest affordable item first; the item that raises income most
/// per Soft (saving for it when it is not yet affordable); only helpers and farms, as a player who
/// rarely plays; or nothing at all.
enum class SpendingStrategy { Cheapest, Payback, Idle, None };

template <>
struct EnumNames<SpendingStrategy> {
    static constexpr std::array<EnumName<SpendingStrategy>, 4> Entries{{
        {SpendingStrategy::Cheapest, "cheapest"},
        {SpendingStrategy::Payback, "payback"},
        {SpendingStrategy::Idle, "idle"},
        {SpendingStrategy::None, "none"},
    }};
};

} // namespace game
