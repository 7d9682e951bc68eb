/*
 * Assembles the player's boat as one tree: a root with the body, hull collider, health and
 * steering, and below it a catching capsule with the fishing controller and the hold, plus the
 * ring, level-up effect, model and cameras. Helpers build the parts and either plug them into a
 * controller passed in or return them for wiring, so the controllers must exist before the helpers
 * that take them. The world ends up with pointers to the main parts for other builders to use.
 */
#include "game/world/SubmarineBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/controllers/BaseStationController.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/FisherController.h"
#include "game/controllers/PlayerHealthController.h"
#include "game/controllers/SubmarineController.h"
#include "game/models/AOEModel.h"
#include "game/world/ClawBuilder.h"
#include "game/world/LookBuilder.h"
#include "game/world/WorldLayers.h"

namespace game {
namespace {

// The catching capsule's local radius at a catching radius R is R / 15 x 0.014 (set by the fishing
// controller); its world radius is that times the capsule object's scale.
constexpr float LocalRadiusPerRadiusUnit = 0.014f / 15.0f;
constexpr float CapsuleLocalHeight = 0.02f;
constexpr float HullGlow = 0.25f;

// Hull colours of the boat levels, from the first boat to the best.
const engine::Vector4 BoatColors[] = {
    {0.95f, 0.8f, 0.2f, 1.0f}, {0.95f, 0.55f, 0.15f, 1.0f}, {0.85f, 0.25f, 0.2f, 1.0f},
    {0.55f, 0.3f, 0.8f, 1.0f}, {0.2f, 0.75f, 0.6f, 1.0f},
};

// The camera is a child of the submarine, so the offset and Euler angles from the content are
// relative to the boat and the view travels and turns with it.
engine::Camera& BuildCamera(engine::Scene& scene, engine::Transform& submarine, const char* name,
                            const CameraContent& content) {
    engine::GameObject& object = scene.CreateGameObject(name, &submarine);
    object.transform().SetLocalPosition(content.offset);
    object.transform().SetLocalRotation(engine::QuaternionFromEuler(content.eulerDegrees));
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = content.fieldOfView;
    return camera;
}

// The visible model: one hull per boat level (the fishing controller shows the current one) and
// the point the claws leave from.
engine::Transform& BuildBoatModel(engine::Scene& scene, engine::Transform& submarine, FisherController& fisher) {
    engine::GameObject& model = scene.CreateGameObject("Model", &submarine);
    std::vector<engine::MeshRenderer*> hulls;
    int level = 1;
    // The order of the colours is the order of the levels: index 0 becomes "Boat level 1" and
    // index 4 "Boat level 5", and the fishing controller gets the hulls in that same order.
    for (const engine::Vector4& color : BoatColors) {
        engine::MeshRenderer& hull =
            BuildModel(scene, model.transform(), {"submarine", color, 2.4f}, "Boat level " + std::to_string(level++));
        // The player's boat keeps its colours in the water's blue-green, so it reads at a glance.
        hull.material.glow = HullGlow;
        hulls.push_back(&hull);
    }
    fisher.SetLevelUpMeshes(std::move(hulls));
    engine::GameObject& origin = scene.CreateGameObject("Claw origin", &model.transform());
    // Relative to the model, not the submarine, so the point keeps its place on the hull when the
    // model's own transform changes.
    origin.transform().SetLocalPosition({0.0f, -0.4f, 1.1f});
    fisher.SetRayOriginTransform(&origin.transform());
    return model.transform();
}

AOEModel& BuildCatchingRing(engine::Scene& scene, engine::Transform& submarine, float capsuleScale) {
    engine::GameObject& ring = scene.CreateGameObject("Catching ring", &submarine);
    ring.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto& renderer = ring.AddComponent<engine::MeshRenderer>("ring");
    renderer.material.color = {0.5f, 0.95f, 1.0f, 0.5f};
    // Hidden until a claw starts working: the fishing controller shows it from then on.
    renderer.SetEnabled(false);
    auto& aoe = ring.AddComponent<AOEModel>();
    aoe.SetSpriteRenderer(&renderer);
    // World radius per unit of catching radius, by the capsule's formula: at a scale of 100, a
    // radius of 30 gives 30 x 0.014 / 15 x 100 = 2.8. The ring is not under the scaled capsule
    // object, so the scale is multiplied in here.
    aoe.SetDelta(LocalRadiusPerRadiusUnit * capsuleScale);
    return aoe;
}

void BuildCameras(engine::Scene& scene, engine::Transform& submarine, const WorldLayoutContent& layout,
                  SubmarineController& controller, World& world) {
    world.idleCamera = &BuildCamera(scene, submarine, "Idle camera", layout.idleCamera);
    world.runCamera = &BuildCamera(scene, submarine, "Run camera", layout.runCamera);
    // Leaves the idle camera as the starting view; the switch below gets both game objects to work
    // with.
    world.runCamera->gameObject().SetActive(false);
    auto& cameraSwitch = scene.CreateGameObject("Camera switch").AddComponent<CameraSwitchController>();
    cameraSwitch.SetCameraIdle(&world.idleCamera->gameObject());
    cameraSwitch.SetCameraRun(&world.runCamera->gameObject());
    world.cameraSwitch = &cameraSwitch;
    controller.SetCameraSwitchController(&cameraSwitch);
    controller.SetCameraSwitchThreshold(layout.cameraSwitchThreshold);
}

} // namespace

void BuildSubmarine(engine::Scene& scene, const GameContent& content, engine::Joystick& joystick, World& world) {
    const WorldLayoutContent& layout = content.world;
    engine::GameObject& submarine = scene.CreateGameObject("Submarine");
    submarine.layer = PlayerLayer;
    submarine.transform().SetPosition(layout.submarineStart);
    auto& body = submarine.AddComponent<engine::Rigidbody>();
    auto& hull = submarine.AddComponent<engine::CapsuleCollider>();
    hull.radius = layout.hullRadius;
    // Derived from the radius so the hull keeps its proportions when the layout changes: a radius
    // of 2 gives a height of 6.
    hull.height = layout.hullRadius * 3.0f;
    hull.direction = 2;
    auto& health = submarine.AddComponent<PlayerHealthController>();

    // The catching capsule carries the fishing controller and the hold: visitors' trigger volumes
    // recognise the player by them on the collider that enters.
    engine::GameObject& catcher = scene.CreateGameObject("Catching range", &submarine.transform());
    catcher.layer = PlayerLayer;
    catcher.transform().SetLocalScale(engine::Vector3(layout.catchingCapsuleScale));
    auto& capsule = catcher.AddComponent<engine::CapsuleCollider>();
    capsule.SetTrigger(true);
    // The starting size stands for a catching radius of 15, which comes to 0.014 local units; with
    // a catchingCapsuleScale of 100 that is 1.4 in the world.
    capsule.radius = LocalRadiusPerRadiusUnit * 15.0f;
    capsule.height = CapsuleLocalHeight;
    auto& cargo = catcher.AddComponent<CargoController>();
    auto& fisher = catcher.AddComponent<FisherController>();
    fisher.SetCollider(&capsule);
    fisher.SetCargoController(&cargo);
    fisher.SetHealthController(&health);
    world.clawsPool = &BuildClawPool(scene, layout.clawPoolSize);
    fisher.SetClawsPool(world.clawsPool);
    fisher.SetAoe(&BuildCatchingRing(scene, submarine.transform(), layout.catchingCapsuleScale));
    auto& levelUp =
        scene.CreateGameObject("Level up effect", &submarine.transform()).AddComponent<engine::ParticleSystem>();
    levelUp.durationSeconds = 1.5f;
    levelUp.color = {1.0f, 0.95f, 0.5f, 1.0f};
    levelUp.emissionRate = 60.0f;
    fisher.SetLvlUpEffect(&levelUp);

    // Needs the fisher, which receives the hulls and the claw origin inside; the steering then
    // gets the returned model as its child transform.
    engine::Transform& model = BuildBoatModel(scene, submarine.transform(), fisher);
    auto& controller = submarine.AddComponent<SubmarineController>();
    controller.SetJoystick(&joystick);
    controller.SetRb(&body);
    controller.SetChildTransform(&model);
    // The station is optional, but it must already be in the world to be linked: the boat learns
    // where its base is, and the station learns which hold is the player's.
    if (world.station != nullptr) {
        controller.SetBaseTransform(&world.station->transform());
        world.station->SetPlayerCargoController(&cargo);
    }
    BuildCameras(scene, submarine.transform(), layout, controller, world);

    world.submarine = &submarine;
    world.submarineController = &controller;
    world.fisher = &fisher;
    world.cargo = &cargo;
    world.health = &health;
    world.joystick = &joystick;
}

} // namespace game
