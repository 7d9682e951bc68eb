/*
 * Gives the upgrade kinds their numbers and lists the same kinds with their names for lookup in
 * both directions. A number read from data can be cast to the enumeration and then tested with
 * IsDefined, while a name in text goes through FromString, which returns nothing unless case and
 * underscores match exactly. Both lookups walk the table from the front, so a new kind needs a
 * line in each of the two lists.
 */
#pragma once

#include "game/enums/EnumNames.h"

#include <array>
#include <cstdint>

namespace game {

/// Kinds of upgrade; the player's modifier map holds one level per kind. Stored by number.
/// The numbers are part of saved data and authored content: never renumber a member.
enum class ModifiersEnum : int32_t {
    // Zero is a real kind, so a value-initialised ModifiersEnum reads as Catching_Speed and not as
    // Empty.
    Catching_Speed = 0,
    Capacity = 1,
    Catching_Rods = 2,
    Speed = 3,
    Catching_Radius = 4,
    Hp = 5,
    Group_Catching = 6,
    Catchers = 7,
    Catchers_Catching_Speed = 8,
    Delivers = 9,
    Delivers_Capacity = 10,
    Extra_Speed = 11,
    Extra_Capacity = 12,
    Extra_Hp = 13,
    Extra_Catching_Speed = 14,
    Extra_Currency_Income = 15,
    Extra_Decrease_Damage = 16,
    Extra_Slowdown_Enemy = 17,
    Extra_Hp_Regen = 18,
    Extra_Exp_Income = 19,
    Extra_Mining_Speed = 20,
    Extra_Catching_Radius = 21,
    Bonus_Exp_Income = 22,
    Bonus_Catching_Speed = 23,
    Bonus_Resources_Income = 24,
    Farm_1_Income = 25,
    Farm_1_Capacity = 26,
    Farm_2_Income = 27,
    Farm_2_Capacity = 28,
    // Empty is an ordinary member: IsDefined accepts 29 and ToString gives "Empty", whereas 30 is
    // undefined and gives an empty view. A further kind has to come after it, from 30 on.
    Empty = 29,
};

// The primary template is only declared, so without this specialisation the NamedEnum concept
// fails and ToString, FromString and IsDefined reject the type at compile time.
template <>
struct EnumNames<ModifiersEnum> {
    static constexpr std::array<EnumName<ModifiersEnum>, 30> Entries{{
        {ModifiersEnum::Catching_Speed, "Catching_Speed"},
        {ModifiersEnum::Capacity, "Capacity"},
        {ModifiersEnum::Catching_Rods, "Catching_Rods"},
        {ModifiersEnum::Speed, "Speed"},
        {ModifiersEnum::Catching_Radius, "Catching_Radius"},
        {ModifiersEnum::Hp, "Hp"},
        {ModifiersEnum::Group_Catching, "Group_Catching"},
        {ModifiersEnum::Catchers, "Catchers"},
        {ModifiersEnum::Catchers_Catching_Speed, "Catchers_Catching_Speed"},
        {ModifiersEnum::Delivers, "Delivers"},
        {ModifiersEnum::Delivers_Capacity, "Delivers_Capacity"},
        {ModifiersEnum::Extra_Speed, "Extra_Speed"},
        {ModifiersEnum::Extra_Capacity, "Extra_Capacity"},
        {ModifiersEnum::Extra_Hp, "Extra_Hp"},
        {ModifiersEnum::Extra_Catching_Speed, "Extra_Catching_Speed"},
        {ModifiersEnum::Extra_Currency_Income, "Extra_Currency_Income"},
        {ModifiersEnum::Extra_Decrease_Damage, "Extra_Decrease_Damage"},
        {ModifiersEnum::Extra_Slowdown_Enemy, "Extra_Slowdown_Enemy"},
        {ModifiersEnum::Extra_Hp_Regen, "Extra_Hp_Regen"},
        {ModifiersEnum::Extra_Exp_Income, "Extra_Exp_Income"},
        {ModifiersEnum::Extra_Mining_Speed, "Extra_Mining_Speed"},
        {ModifiersEnum::Extra_Catching_Radius, "Extra_Catching_Radius"},
        {ModifiersEnum::Bonus_Exp_Income, "Bonus_Exp_Income"},
        {ModifiersEnum::Bonus_Catching_Speed, "Bonus_Catching_Speed"},
        {ModifiersEnum::Bonus_Resources_Income, "Bonus_Resources_Income"},
        {ModifiersEnum::Farm_1_Income, "Farm_1_Income"},
        {ModifiersEnum::Farm_1_Capacity, "Farm_1_Capacity"},
        {ModifiersEnum::Farm_2_Income, "Farm_2_Income"},
        {ModifiersEnum::Farm_2_Capacity, "Farm_2_Capacity"},
        {ModifiersEnum::Empty, "Empty"},
    }};
};

} // namespace game
