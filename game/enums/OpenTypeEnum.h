#pragma once

#include "game/enums/EnumNames.h"

#include <array>
#include <cstdint>

namespace game {

/// Offers and price kinds of the currency exchange shop. Stored by number; 7 is unused.
/// The numbers are part of saved data and authored content: never renumber a member.
enum class OpenTypeEnum : int32_t {
    None = 0,
    Soft = 1,
    Soft_Medium = 2,
    Soft_Big = 3,
    Secondary = 4,
    Secondary_Medium = 5,
    Secondary_Big = 6,
    ExpBonus = 8,
    Hard = 9,
    CatchingPowerBonus = 10,
    ResourcesBonus = 11,
};

template <>
struct EnumNames<OpenTypeEnum> {
    static constexpr std::array<EnumName<OpenTypeEnum>, 11> Entries{{
        {OpenTypeEnum::None, "None"},
        {OpenTypeEnum::Soft, "Soft"},
        {OpenTypeEnum::Soft_Medium, "Soft_Medium"},
        {OpenTypeEnum::Soft_Big, "Soft_Big"},
        {OpenTypeEnum::Secondary, "Secondary"},
        {OpenTypeEnum::Secondary_Medium, "Secondary_Medium"},
        {OpenTypeEnum::Secondary_Big, "Secondary_Big"},
        {OpenTypeEnum::ExpBonus, "ExpBonus"},
        {OpenTypeEnum::Hard, "Hard"},
        {OpenTypeEnum::CatchingPowerBonus, "CatchingPowerBonus"},
        {OpenTypeEnum::ResourcesBonus, "ResourcesBonus"},
    }};
};

} // namespace game
