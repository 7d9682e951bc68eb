#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Joystick;
class Scene;
} // namespace engine

namespace game {

/// The player's submarine at its authored start: its body and hull, the model that banks and
/// bobs (one boat model per boat level), the claw origin, the catching capsule with the fishing
/// controller and the hold, the catching ring, the claw pool, and the idle and running cameras with
/// their switch. Links the station and records everything in `world`.
void BuildSubmarine(engine::Scene& scene, const GameContent& content, engine::Joystick& joystick, World& world);

} // namespace game
