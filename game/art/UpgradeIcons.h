#pragma once

#include "game/art/IconCatalogue.h"
#include "game/enums/ModifiersEnum.h"

#include <span>
#include <string_view>

namespace game::art {

/// The shops' symbols of the upgrades, drawn in the currency icons' style: chevrons for speed, a
/// crate for the hold, a claw, a bolt for catching speed, rings for the catching radius, a heart,
/// helper boats, and the black market's, the exchange's and the farms' own. The sprite library
/// holds them (see BuildSpriteLibrary).
std::span<const NamedIcon> UpgradeIcons();

/// The symbol of upgrade kind `type`; empty for a kind no shop sells.
std::string_view UpgradeIcon(ModifiersEnum type);

} // namespace game::art
