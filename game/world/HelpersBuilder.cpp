/*
 * Sets up the helper boats' pools and records them in World. No boat is made here: each pool
 * receives a template that calls BuildRunner or BuildCatcher when it is run. Both kinds of boat
 * have a root with the navigation agent and model, and a child with the trigger volume and the
 * boat's own component. The templates and the boats keep pointers into the content, so it must
 * outlive them.
 */
#include "game/world/HelpersBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/controllers/BaseStationController.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/SubStationController.h"
#include "game/managers/CargoPoolManager.h"
#include "game/managers/SubSubmarinesPoolManager.h"
#include "game/world/LookBuilder.h"
#include "game/world/StationAnimatorBuilder.h"
#include "game/world/WorldLayers.h"

namespace game {
namespace {

// Boats travel the mesh at the station's height and swim this far above it, level with the
// submarine, so their volumes meet the submarine's and the fish's.
constexpr float SwimHeight = 1.4f;

// Gives both kinds of boat their movement. Tying acceleration to speed keeps the ratio between
// them the same for every kind: a Speed of 4 gives an acceleration of 12, a Speed of 6 gives 18.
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
    // The look's size scales only the model child, so the trigger radius set below is not
    // multiplied by it.
    BuildModel(scene, root.transform(), kind.look);
    engine::GameObject& body = scene.CreateGameObject("Runner", &root.transform());
    // The layer goes on the object that holds the collider, because BuildHelpers switches off
    // contact with fish for this layer.
    body.layer = RunnerLayer;
    auto& volume = body.AddComponent<engine::SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(kind.triggerRadius);
    auto& runner = body.AddComponent<CargoModel>();
    // Points at the shared record rather than a copy, so every runner from the template reads the
    // same data.
    runner.SetBotData(&kind.data);
    runner.SetNavAgent(&agent);
    return root;
}

// One catcher boat: the root carries the agent and the look; its child the catching range, the boat
// itself and the point its claws leave from.
engine::GameObject& BuildCatcher(engine::Scene& scene, const HelperBoatContent& kind) {
    engine::GameObject& root = scene.CreateGameObject("Catcher boat");
    engine::NavMeshAgent& agent = AddBoatAgent(root, kind);
    BuildModel(scene, root.transform(), kind.look);
    engine::GameObject& body = scene.CreateGameObject("Catcher", &root.transform());
    auto& range = body.AddComponent<engine::SphereCollider>();
    range.SetTrigger(true);
    range.SetRadius(kind.triggerRadius);
    // A child of the root like the Catcher object, so it moves and turns with the boat. It sits
    // 0.3 below the root and one unit along its local z axis.
    engine::GameObject& origin = scene.CreateGameObject("Claw origin", &root.transform());
    origin.transform().SetLocalPosition({0.0f, -0.3f, 1.0f});
    auto& boat = body.AddComponent<SubSubmarineModel>();
    boat.SetBotData(&kind.data);
    boat.SetNavAgent(&agent);
    boat.SetRayOriginTransform(&origin.transform());
    return root;
}

// Needs content.world.catcherStation to hold a value, since it is dereferenced at once;
// BuildHelpers checks that before calling. The claws pool and the boats shop are taken from World
// as they are now, so both must be put there earlier.
void BuildCatcherStation(engine::Scene& scene, const GameContent& content, World& world) {
    const CatcherStationContent& layout = *content.world.catcherStation;
    engine::GameObject& station = scene.CreateGameObject("Catcher station");
    station.transform().SetPosition(layout.position);
    // Borrows the catcher boat's colour, so changing that look recolours the station as well.
    engine::MeshRenderer& model =
        BuildModel(scene, station.transform(), {"station", content.catcher.look.color, 0.6f});
    auto& volume = station.AddComponent<engine::SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(layout.triggerRadius);

    std::vector<engine::Transform*> spots;
    // The spots get their own root instead of the station, so moving the station later leaves them
    // where they are.
    engine::GameObject& spotsRoot = scene.CreateGameObject("Fishing spots");
    for (const engine::Vector3& place : layout.fishingSpots) {
        engine::GameObject& spot = scene.CreateGameObject("Fishing spot", &spotsRoot.transform());
        spot.transform().SetPosition(place);
        spots.push_back(&spot.transform());
    }
    auto& boats = scene.CreateGameObject("Catcher boats").AddComponent<SubSubmarinesPoolManager>();
    // The template copies this pointer, so it still works after this function has returned,
    // provided the content is alive.
    const HelperBoatContent* catcher = &content.catcher;
    boats.SetBotTemplate(
        [catcher](engine::Scene& target) -> engine::GameObject& { return BuildCatcher(target, *catcher); });

    auto& controller = station.AddComponent<SubStationController>();
    controller.SetAnimator(&BuildStationAnimator(station, model.transform()));
    // Without a base station the controller is given a null transform.
    controller.SetBaseStationTransform(world.station != nullptr ? &world.station->transform() : nullptr);
    controller.SetPool(&boats);
    controller.SetClawsPool(world.clawsPool);
    controller.SetShopUIController(world.spending.boatsShop);
    controller.SetFishPositions(std::move(spots));
    world.catcherStation = &controller;
    world.catchers = &boats;
}

} // namespace

// Reads world.station and world.remoteConfigs, so both must be set before this call. With no
// station the runners' pool is still made and recorded, but nothing is wired to it.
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
    // A sea without a catcher station leaves world.catcherStation and world.catchers untouched.
    if (content.world.catcherStation) BuildCatcherStation(scene, content, world);
}

} // namespace game
