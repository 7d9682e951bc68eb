#pragma once

#include "game/world/World.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The names of the screens OpenScreen knows.
const std::vector<std::string>& OpenableScreenNames();

/// Opens the screen `name` names as the player would meet it: the HUD's buttons press, a
/// station's screen opens as on arrival, the reward panel opens as its offer is pressed, an advert
/// is shown as the offer's watch button asks. False for an unknown name, or when the screen
/// cannot open now.
bool OpenScreen(const World& world, std::string_view name);

/// True when the screen `name` can open now (the reward's offer must be up, an advert must have
/// loaded first).
bool IsScreenReady(const World& world, std::string_view name);

} // namespace game
