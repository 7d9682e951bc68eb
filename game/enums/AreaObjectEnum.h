/*
 * Pairs each number from 0 to 29 with its name as text, so that the generic functions of
 * EnumNames.h can work on this enumeration. ToString and IsDefined search the table by number and
 * FromString searches it by exact name, so the table, not the enumeration, decides what counts as
 * a member. A member added to the enumeration alone still compiles, but ToString gives an empty
 * view for it and IsDefined returns false.
 */
#pragma once

#include "game/enums/EnumNames.h"

#include <array>
#include <cstdint>

namespace game {

/// Kind of an object living in an area: the two helper boats and the fish kinds. Stored by number.
/// The numbers are part of saved data and authored content: never renumber a member.
enum class AreaObjectEnum : int32_t {
    Default = 0,
    Catcher = 1,
    Deliver = 2,
    Dory = 3,
    Tuna = 4,
    ClownFish = 5,
    PinkJelly = 6,
    YellowJelly = 7,
    BlueJelly = 8,
    Whale = 9,
    Shark = 10,
    Tessor = 11,
    AttackTessor = 12,
    TrumpetFish = 13,
    Trewavas = 14,
    Seledka = 15,
    Fipha = 16,
    Manta = 17,
    Synodontis = 18,
    QuilloFish = 19,
    Grunt = 20,
    GoldTuna = 21,
    PukFish = 22,
    Tylosaurus = 23,
    Titan = 24,
    Dolphin = 25,
    Giant = 26,
    Grupper = 27,
    QuilloFish2 = 28,
    Diagonal = 29,
};

template <>
struct EnumNames<AreaObjectEnum> {
    // The size is written by hand and must grow with each new entry. Too small a size fails to
    // compile; too large a one leaves blank entries at the end with value 0, and FromString("")
    // would then return Default.
    static constexpr std::array<EnumName<AreaObjectEnum>, 30> Entries{{
        {AreaObjectEnum::Default, "Default"},
        {AreaObjectEnum::Catcher, "Catcher"},
        {AreaObjectEnum::Deliver, "Deliver"},
        {AreaObjectEnum::Dory, "Dory"},
        {AreaObjectEnum::Tuna, "Tuna"},
        {AreaObjectEnum::ClownFish, "ClownFish"},
        {AreaObjectEnum::PinkJelly, "PinkJelly"},
        {AreaObjectEnum::YellowJelly, "YellowJelly"},
        {AreaObjectEnum::BlueJelly, "BlueJelly"},
        {AreaObjectEnum::Whale, "Whale"},
        {AreaObjectEnum::Shark, "Shark"},
        {AreaObjectEnum::Tessor, "Tessor"},
        {AreaObjectEnum::AttackTessor, "AttackTessor"},
        {AreaObjectEnum::TrumpetFish, "TrumpetFish"},
        {AreaObjectEnum::Trewavas, "Trewavas"},
        {AreaObjectEnum::Seledka, "Seledka"},
        {AreaObjectEnum::Fipha, "Fipha"},
        {AreaObjectEnum::Manta, "Manta"},
        {AreaObjectEnum::Synodontis, "Synodontis"},
        {AreaObjectEnum::QuilloFish, "QuilloFish"},
        {AreaObjectEnum::Grunt, "Grunt"},
        {AreaObjectEnum::GoldTuna, "GoldTuna"},
        {AreaObjectEnum::PukFish, "PukFish"},
        {AreaObjectEnum::Tylosaurus, "Tylosaurus"},
        {AreaObjectEnum::Titan, "Titan"},
        {AreaObjectEnum::Dolphin, "Dolphin"},
        {AreaObjectEnum::Giant, "Giant"},
        {AreaObjectEnum::Grupper, "Grupper"},
        {AreaObjectEnum::QuilloFish2, "QuilloFish2"},
        {AreaObjectEnum::Diagonal, "Diagonal"},
    }};
};

} // namespace game
