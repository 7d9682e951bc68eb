#pragma once

#include "game/world/ContentRecords.h"

#include <string>

namespace engine {
class MeshRenderer;
class Scene;
class Transform;
} // namespace engine

namespace game {

/// A child "Model" object of `parent` drawn with the look's mesh, colour and size.
engine::MeshRenderer& BuildModel(engine::Scene& scene, engine::Transform& parent, const ContentLook& look,
                                 const std::string& name = "Model");

} // namespace game
