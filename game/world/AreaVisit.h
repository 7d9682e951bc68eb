#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

/// The names an area of `layout` can be asked for by: its own name ("Coral Garden") or the same
/// in lower case with dashes ("coral-garden"), in content order.
std::vector<std::string> AreaVisitNames(const WorldLayoutContent& layout);

/// Takes a started world to the area named `name`, as a player who has come that far: the account
/// level rises (through the stats manager, as experience would raise it) until every wall is open,
/// the hull is upgraded to what such a player has, play goes on while the walls sink and their
/// cameras show them, then the submarine, its hold emptied, is put at the area's fish group nearest
/// its middle (or at its middle when none lives there) and a second plays while the view follows.
/// False when no area has that name.
bool VisitArea(engine::Scene& scene, const World& world, const WorldLayoutContent& layout, std::string_view name);

} // namespace game
