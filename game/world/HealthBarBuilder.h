#pragma once

#include "game/world/ContentRecords.h"

namespace engine {
class Camera;
class Canvas;
class Scene;
} // namespace engine

namespace game {

class FishHelthbarPoolManager;

/// The pool of fish health bars on `canvas`, with `poolSize` bars made in advance and a template
/// for more; every bar follows its fish through `camera`.
FishHelthbarPoolManager& BuildHealthBarPool(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera,
                                            const GameContent& content);

} // namespace game
