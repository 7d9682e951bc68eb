#pragma once

#include "game/world/World.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

/// The moments of play a picture can be taken at: "catch" (a claw holds a fish), "delivery" (the
/// coins of a delivery in flight), "full" (the hold-full warning) and "death" (the submarine sunk
/// on purpose, its flash showing).
const std::vector<std::string>& MomentNames();

/// Plays `scene` in frames of 1/60 s until `moment` comes (at most `seconds` of game time), then
/// a little longer so its feedback shows. False for an unknown moment or one that did not come.
bool PlayUntilMoment(engine::Scene& scene, const World& world, std::string_view moment, double seconds);

} // namespace game
