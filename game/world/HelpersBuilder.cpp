#include "game/world/HelpersBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/controllers/BaseStationController.h"
#include "game/controllers/CargoController.h"
#include "game/managers/CargoPoolManager.h"
#include "game/world/LookBuilder.h"
#include "game/world/WorldLayers.h"

namespace game {
namespace {

// Boats travel the mesh at the station's height and swim this far above it, level with the
// submarine, so their volumes meet the submarine's and the fish's.
constexpr float SwimHeight = 1.4f;

engine::NavMeshAgent& AddBoatAgent(engine::GameObject& root, const HelperBoatContent& kind) {
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.speed = kind.data.Speed;
    agent.acceleration = kind.data.Speed * 3.0f;
    agent.angularSpeedDegrees = 360.0f;
    agent.radius = 1.0f;
    agent.baseOffset = SwimHeight;
    return agent;
}

// One runner: the root carries the agent and the look; its child the volume that touches the
// player's hold and the station, and the runner itself.
engine::GameObject& BuildRunner(engine::Scene& scene, const HelperBoatContent& kind) {
    engine::GameObject& root = scene.CreateGameObject("Cargo runner");
    engine::NavMeshAgent& agent = AddBoatAgent(root, kind);
    BuildModel(scene, root.transform(), kind.look);
    engine::GameObject& body = scene.CreateGameObject("Runner", &root.transform());
    body.layer = RunnerLayer;
    auto& volume = body.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = kind.triggerRadius;
    auto& runner = body.AddComponent<CargoModel>();
    runner.SetBotData(&kind.data);
    runner.SetNavAgent(&agent);
    return root;
}

} // namespace

void BuildHelpers(engine::Scene& scene, const GameContent& content, World& world) {
    // Runners have no business with fish.
    engine::PhysicsWorld::Of(scene).IgnoreLayerCollision(RunnerLayer, FishLayer);
    auto& runners = scene.CreateGameObject("Cargo runners").AddComponent<CargoPoolManager>();
    const HelperBoatContent* runner = &content.runner;
    runners.SetBotTemplate(
        [runner](engine::Scene& target) -> engine::GameObject& { return BuildRunner(target, *runner); });
    if (world.station != nullptr) {
        world.station->SetCargoPool(&runners);
        world.station->SetRemoteConfigs(world.remoteConfigs);
    }
    world.runners = &runners;
}

} // namespace game
