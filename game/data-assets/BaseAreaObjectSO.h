#pragma once

#include "game/enums/AreaObjectEnum.h"

namespace game {

/// Authored data shared by every kind of object that lives in an area (fish and helper boats).
/// Polymorphic so that a consumer holding the base can check for a subclass with dynamic_cast.
struct BaseAreaObjectSO {
    BaseAreaObjectSO() = default;
    BaseAreaObjectSO(const BaseAreaObjectSO&) = default;
    BaseAreaObjectSO& operator=(const BaseAreaObjectSO&) = default;
    BaseAreaObjectSO(BaseAreaObjectSO&&) = default;
    BaseAreaObjectSO& operator=(BaseAreaObjectSO&&) = default;
    virtual ~BaseAreaObjectSO() = default;

    AreaObjectEnum Type = AreaObjectEnum::Default;
    float Speed = 0.0f;      ///< movement speed, in the unit its consumer uses
    float AreaRadius = 0.0f; ///< scene units
};

} // namespace game
