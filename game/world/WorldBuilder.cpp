/*
 * Assembles the whole game scene in one fixed sequence and returns a World pointing at what was
 * made. Systems come first, then managers, services and the sea, then the submarine with the walls
 * and navigation around it, then the fish, displays and screens, and at the end sound, ambience
 * and shadows. The World is the state shared between the steps: builders record their results in
 * it and later ones read them, so a step may only move if what it reads is still filled before it.
 */
#include "game/world/WorldBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/services/OutsideServices.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/art/SeaLook.h"
#include "game/animations/ApplicationFPS60.h"
#include "game/managers/LevelManager.h"
#include "game/managers/SaveGameManager.h"
#include "game/managers/StatsManager.h"
#include "game/managers/VibrationManager.h"
#include "game/world/AmbienceBuilder.h"
#include "game/world/AudioBuilder.h"
#include "game/world/FishBuilder.h"
#include "game/world/HealthBarBuilder.h"
#include "game/world/HelpersBuilder.h"
#include "game/world/RewardsBuilder.h"
#include "game/world/HudBuilder.h"
#include "game/world/MainHudBuilder.h"
#include "game/world/LayoutBuilder.h"
#include "game/world/MainCameraRig.h"
#include "game/world/MomentsBuilder.h"
#include "game/world/NavBuilder.h"
#include "game/world/PointerBuilder.h"
#include "game/world/ScreenBuilder.h"
#include "game/world/SeaBuilder.h"
#include "game/world/SettingsBuilder.h"
#include "game/world/ServicesBuilder.h"
#include "game/world/ShadowBuilder.h"
#include "game/world/SpendingBuilder.h"
#include "game/world/SubmarineBuilder.h"
#include "game/world/WallBuilder.h"
#include "game/world/WorldLayers.h"

namespace game {
namespace {

// The systems exist before any object, so nothing adds one in the middle of a frame.
void AddSystems(engine::Scene& scene) {
    // Fish pass through one another; this pair is the only one changed here, so their contacts
    // with other layers stay as they were.
    engine::PhysicsWorld::Of(scene).IgnoreLayerCollision(FishLayer, FishLayer);
    engine::TweenSystem::Of(scene);
    engine::UISystem::Of(scene);
    engine::CameraSystem::Of(scene);
    engine::NavMeshSystem::Of(scene);
    engine::RenderSettings::Of(scene).look = art::SeaLook();
}

// The save manager comes first and the stats manager next: the stats manager loads the record at
// its set-up, and everything created after it has attached its handlers by the time it announces
// the record at its start.
StatsManager& BuildManagers(engine::Scene& scene, const GameContent& content, const WorldServices& services) {
    auto& saves = scene.CreateGameObject("SaveGameManager").AddComponent<SaveGameManager>();
    saves.SetStore(services.store);
    // The sea area is a square centred on the origin: a reach of 150 gives corners (-150, -150)
    // and (150, 150).
    const float reach = ReachableHalfSide(content.world);
    saves.SetSeaArea(engine::Vector2(-reach), engine::Vector2(reach));
    auto& stats = scene.CreateGameObject("StatsManager").AddComponent<StatsManager>();
    // This is a pointer into `content`, so the content has to outlive the manager's use of it.
    stats.SetLevelsExp(&content.levelsExp);
    stats.SetPriceTable(content.priceTableText, content.priceTableName);
    VibrationManager::SetHaptics(services.haptics);
    // Before the settings, whose stored frame rate then has the last word.
    scene.CreateGameObject("Frame rate").AddComponent<ApplicationFPS60>();
    return stats;
}

// Dereferences world.submarine without a check and hands over world.walls as filled so far, so it
// has to follow both BuildSubmarine and BuildWalls.
void BuildLevelManager(engine::Scene& scene, const World& world) {
    auto& levels = scene.CreateGameObject("LevelManager").AddComponent<LevelManager>();
    levels.SetPlayerTransform(&world.submarine->transform());
    levels.SetHealthController(world.health);
    levels.SetSubmarine(world.submarineController);
    levels.SetCargoController(world.cargo);
    levels.SetWalls(world.walls);
}

} // namespace

World BuildWorld(engine::Scene& scene, const GameContent& content, const WorldServices& services) {
    // A local that is returned by value: builders should keep the pointers held in it, not the
    // address of the World itself.
    World world;
    AddSystems(scene);
    world.stats = &BuildManagers(scene, content, services);
    BuildServices(scene, services, world);
    BuildSea(scene, content, world);

    // The joystick sits on this canvas and the submarine is steered by the joystick, which fixes
    // the order of these three steps.
    engine::Canvas& canvas = BuildScreenCanvas(scene);
    engine::Joystick& joystick = BuildJoystick(scene, canvas);
    BuildSubmarine(scene, content, joystick, world);
    // The save manager was created before there was a submarine, so it can only be given the
    // player now.
    SaveGameManager::Instance()->SetPlayerTransform(world.submarine);
    // The walls take world.cameraSwitch from the submarine step. Built earlier they would find it
    // null, and BuildWalls would then skip registering the wall cameras without any error.
    BuildWalls(scene, content, world);
    BuildNavigation(scene, content);
    BuildLevelManager(scene, world);

    // Made ahead of the fish and the HUD because the health bar pool and BuildHud both take this
    // camera by reference.
    engine::GameObject& mainCamera = scene.CreateGameObject("Main camera");
    world.mainCamera = &mainCamera.AddComponent<engine::Camera>();
    mainCamera.AddComponent<MainCameraRig>();
    BuildFish(scene, content, BuildHealthBarPool(scene, canvas, *world.mainCamera, content), world);
    BuildMainHud(scene, canvas, content, world);
    BuildHud(scene, canvas, *world.mainCamera, content, world);
    BuildSpending(scene, content, world);
    BuildPointer(scene, content, world);
    BuildHelpers(scene, content, world);
    // The outside services are optional, so the clock passed on here can be null.
    BuildRewards(scene, content, services.outside != nullptr ? services.outside->clock : nullptr, services.store, world);
    BuildScreenLayout(scene, canvas, world);
    BuildSettings(scene, canvas, services.store, world);
    // Last on the HUD's canvas, so a death's flash covers every display.
    BuildMoments(scene, canvas, content, world);
    // The last three steps get no content, only the scene and the World, so they belong after the
    // builders that fill it.
    BuildAudio(scene, world);
    BuildAmbience(scene, world);
    BuildShadows(scene, world);
    // The World does not own what it points to: its pointers hold only as long as the scene keeps
    // those objects.
    return world;
}

} // namespace game
