#pragma once

#include "game/enums/EnumNames.h"

#include <array>
#include <cstdint>

namespace game {

/// Analytics events; each member's name is also the event's name.
/// The numbers are fixed: keep every member at its value.
enum class AnalyticsEnum : int32_t {
    First_login = 0,
    Session_start = 1,
    Level_up = 2,
    Update_purchased = 3,
    Player_died = 4,
};

template <>
struct EnumNames<AnalyticsEnum> {
    static constexpr std::array<EnumName<AnalyticsEnum>, 5> Entries{{
        {AnalyticsEnum::First_login, "First_login"},
        {AnalyticsEnum::Session_start, "Session_start"},
        {AnalyticsEnum::Level_up, "Level_up"},
        {AnalyticsEnum::Update_purchased, "Update_purchased"},
        {AnalyticsEnum::Player_died, "Player_died"},
    }};
};

} // namespace game
