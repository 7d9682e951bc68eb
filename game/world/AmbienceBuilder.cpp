#include "game/world/AmbienceBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void BuildAmbience(engine::Scene& scene, const World& world) {
    // A box of drifting specks that travels with the submarine; the specks stay put in the water,
    // so they stream past as it moves. Wide and deep enough to fill the view of either camera.
    engine::GameObject& specks = scene.CreateGameObject("Drifting specks", &world.submarine->transform());
    specks.transform().SetLocalPosition({0.0f, 4.0f, 8.0f});
    auto& field = specks.AddComponent<engine::ParticleSystem>();
    field.fieldCount = 220;
    field.fieldSize = {70.0f, 18.0f, 70.0f};
    field.startSpeed = 0.35f;
    field.startSize = 0.22f;
    field.color = {0.85f, 0.95f, 1.0f, 0.55f};
    field.looping = true;
    field.playOnAwake = true;
}

} // namespace game
