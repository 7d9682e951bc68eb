#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"

#include <string_view>

namespace game::art {

/// The game's sounds, made by code. Effects: "bubble_1" .. "bubble_6" (a catch), "sonar",
/// "cargo_full" (the hold-full chime), "cargo_delivered", "reward", "coin" (a delivered coin
/// landing), "click" (a button), "claw" (a claw shooting out), "bite" (a fish biting the hull),
/// "death" (the submarine lost), "level_up", "purchase", "wall_open"; and "music", a soft
/// background loop that repeats without a seam.
engine::ClipLibrary BuildClipLibrary();

/// The clip `name` of BuildClipLibrary with its length, for an AudioSource; an unknown name asserts
/// and gives no clip.
engine::AudioClip GameClip(std::string_view name);

} // namespace game::art
