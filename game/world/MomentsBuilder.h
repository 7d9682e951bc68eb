#pragma once

#include "game/world/ContentRecords.h"
#include "game/world/World.h"

namespace engine {
class Canvas;
class Scene;
} // namespace engine

namespace game {

/// The moments of play made visible: the watcher of level-ups and purchases (world.moments),
/// sparkles round the submarine for both, and the death's red flash, words and bubbles, drawn over
/// the rest of `canvas`. Build it after the displays and before the sounds.
void BuildMoments(engine::Scene& scene, engine::Canvas& canvas, const GameContent& content, World& world);

} // namespace game
