#pragma once

#include "engine/ui/SpriteLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::art {

/// The game's pictures for Image::sprite: one icon per currency kind, "icon_exp", "icon_coin",
/// "icon_gem", "icon_pearl_big", "icon_pearl_small" and "icon_shell_purple", "_green", "_white",
/// "_red", "_orange", "_black", the interface's own, "icon_settings" and "icon_lock", the boat of each level
/// the black market sells, "boat_level_1" to "boat_level_4", and the upgrades' symbols (see
/// UpgradeIcons).
engine::SpriteLibrary BuildSpriteLibrary();

/// A picture of the catalogue and the name it goes by.
struct NamedIcon {
    const char* name;
    engine::VectorSprite (*paint)();
};

/// Pictures of the catalogue that other pictures are drawn from: the Soft coin, the experience
/// star, and a submarine seen from the side in `hull`'s colour.
engine::VectorSprite CoinPicture();
engine::VectorSprite ExperiencePicture();
engine::VectorSprite BoatPicture(engine::Color hull);

/// True when BuildSpriteLibrary has a picture called `name`; content may name only these as icons.
bool HasSprite(std::string_view name);
/// The names HasSprite knows, sorted.
std::vector<std::string> SpriteNames();

} // namespace game::art
