#include "game/world/ClawBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/controllers/ClawsController.h"
#include "game/managers/ClawsPoolManager.h"
#include "game/world/LookBuilder.h"

namespace game {
namespace {

// A claw at the top of the scene, switched off: its look, its animator and its beam (a line on
// its own object, so the line's points stay in world space whatever the claw's scale).
engine::GameObject& BuildClaw(engine::Scene& scene) {
    engine::GameObject& claw = scene.CreateGameObject("Claw");
    // Big and bright enough to read from the game's camera: the claw shines a little of its own,
    // and the beam is a glowing cable.
    BuildModel(scene, claw.transform(), {"claw", {1.0f, 1.0f, 1.0f, 1.0f}, 1.5f}).material.glow = 0.3f;
    engine::GameObject& beamObject = scene.CreateGameObject("Beam", &claw.transform());
    auto& beam = beamObject.AddComponent<engine::LineRenderer>();
    beam.width = 0.3f;
    beam.color = {0.55f, 1.0f, 1.0f, 0.95f};
    beam.positions = {engine::Vector3(0.0f), engine::Vector3(0.0f)};
    auto& controller = claw.AddComponent<ClawsController>();
    controller.SetAnimator(&claw.AddComponent<engine::Animator>());
    controller.SetBeam(&beam);
    claw.SetActive(false);
    return claw;
}

} // namespace

ClawsPoolManager& BuildClawPool(engine::Scene& scene, int32_t count) {
    engine::GameObject& poolObject = scene.CreateGameObject("Claws pool");
    std::vector<ClawsController*> claws;
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject& claw = BuildClaw(scene);
        claw.transform().SetParent(&poolObject.transform(), false);
        claws.push_back(claw.GetComponent<ClawsController>());
    }
    auto& pool = poolObject.AddComponent<ClawsPoolManager>();
    pool.SetClawsList(std::move(claws));
    pool.SetClawTemplate([](engine::Scene& target) -> engine::GameObject& { return BuildClaw(target); });
    return pool;
}

} // namespace game
