#pragma once

#include "game/enums/EnumNames.h"

#include <array>
#include <cstdint>

namespace game {

/// Kinds of currency, and experience, in the player's currency map. Stored by number.
/// The numbers are part of saved data and authored content: never renumber a member.
enum class CurrencyEnum : int32_t {
    Exp = 0,
    Soft = 1,
    Hard = 2,
    Secondary_Big = 3,
    Secondary_Small = 4,
    Extra_Purple = 5,
    Extra_Green = 6,
    Extra_White = 7,
    Extra_Red = 8,
    Extra_Orange = 9,
    Extra_Black = 10,
};

template <>
struct EnumNames<CurrencyEnum> {
    static constexpr std::array<EnumName<CurrencyEnum>, 11> Entries{{
        {CurrencyEnum::Exp, "Exp"},
        {CurrencyEnum::Soft, "Soft"},
        {CurrencyEnum::Hard, "Hard"},
        {CurrencyEnum::Secondary_Big, "Secondary_Big"},
        {CurrencyEnum::Secondary_Small, "Secondary_Small"},
        {CurrencyEnum::Extra_Purple, "Extra_Purple"},
        {CurrencyEnum::Extra_Green, "Extra_Green"},
        {CurrencyEnum::Extra_White, "Extra_White"},
        {CurrencyEnum::Extra_Red, "Extra_Red"},
        {CurrencyEnum::Extra_Orange, "Extra_Orange"},
        {CurrencyEnum::Extra_Black, "Extra_Black"},
    }};
};

} // namespace game
