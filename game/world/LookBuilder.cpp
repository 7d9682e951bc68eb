/*
 * Makes a child object that draws a look, keeping the scale off the parent so that its other
 * children are not resized.
 */
#include "game/world/LookBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace game {

engine::MeshRenderer& BuildModel(engine::Scene& scene, engine::Transform& parent, const ContentLook& look,
                                 const std::string& name) {
    engine::GameObject& model = scene.CreateGameObject(name, &parent);
    // One number scales all three axes: 0.6 becomes (0.6, 0.6, 0.6).
    model.transform().SetLocalScale(engine::Vector3(look.size));
    engine::MeshRenderer& renderer = model.AddComponent<engine::MeshRenderer>(look.mesh);
    renderer.material.color = look.color;
    return renderer;
}

} // namespace game
