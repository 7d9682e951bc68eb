#pragma once

#include "game/enums/EnumNames.h"

#include <array>
#include <cstdint>

namespace game {

/// State of one fish.
/// The numbers are fixed: keep every member at its value.
enum class FishStatus : int32_t {
    Free = 0,
    Catching = 1,
    Catched = 2,
    WaitForSpawn = 3,
    Escaping = 4,
    Pursuiting = 5,
};

template <>
struct EnumNames<FishStatus> {
    static constexpr std::array<EnumName<FishStatus>, 6> Entries{{
        {FishStatus::Free, "Free"},
        {FishStatus::Catching, "Catching"},
        {FishStatus::Catched, "Catched"},
        {FishStatus::WaitForSpawn, "WaitForSpawn"},
        {FishStatus::Escaping, "Escaping"},
        {FishStatus::Pursuiting, "Pursuiting"},
    }};
};

} // namespace game
