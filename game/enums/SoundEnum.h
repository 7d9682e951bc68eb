/*
 * Numbers the sound effects from 0 to 7 and ties each to its name, so that a sound can be looked
 * up by number or by exact text.
 */
#pragma once

#include "game/enums/EnumNames.h"

#include <array>
#include <cstdint>

namespace game {

/// Sound effects.
/// The numbers are fixed: keep every member at its value.
enum class SoundEnum : int32_t {
    Bubble_blow_1 = 0,
    Bubble_blow_2 = 1,
    Bubble_blow_3 = 2,
    Bubble_blow_4 = 3,
    Bubble_blow_5 = 4,
    Bubble_blow_6 = 5,
    Cargo_full = 6,
    Cargo_delivered = 7,
};

template <>
struct EnumNames<SoundEnum> {
    // A new sound needs an entry here and a larger size; without the entry IsDefined returns false
    // for it.
    static constexpr std::array<EnumName<SoundEnum>, 8> Entries{{
        {SoundEnum::Bubble_blow_1, "Bubble_blow_1"},
        {SoundEnum::Bubble_blow_2, "Bubble_blow_2"},
        {SoundEnum::Bubble_blow_3, "Bubble_blow_3"},
        {SoundEnum::Bubble_blow_4, "Bubble_blow_4"},
        {SoundEnum::Bubble_blow_5, "Bubble_blow_5"},
        {SoundEnum::Bubble_blow_6, "Bubble_blow_6"},
        {SoundEnum::Cargo_full, "Cargo_full"},
        {SoundEnum::Cargo_delivered, "Cargo_delivered"},
    }};
};

} // namespace game
