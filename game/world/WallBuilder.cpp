#include "game/world/WallBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/controllers/LevelWallController.h"
#include "game/controllers/WallCameraTour.h"
#include "game/world/LookBuilder.h"
#include "game/world/Widgets.h"

#include <map>
#include <vector>

namespace game {
namespace {

// A wall's camera shows over the submarine's while the wall opens.
constexpr int WallCameraPriority = 10;
constexpr float PanelUnitsPerCanvasUnit = 0.03f;
constexpr float OpenSecondsDefault = 2.0f;

engine::Canvas& BuildPanel(engine::Scene& scene, engine::Transform& wall, const WallContent& content) {
    engine::GameObject& panel = scene.CreateGameObject("Level panel", &wall);
    panel.transform().SetLocalPosition({0.0f, content.size.y * 0.5f + 3.0f, 0.0f});
    panel.transform().SetLocalScale(engine::Vector3(PanelUnitsPerCanvasUnit));
    engine::Canvas& canvas = panel.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    panel.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                    {420.0f, 140.0f});
    engine::Image& back = widgets::Picture(scene, &panel.transform(), "Back", widgets::Placement::Fill(),
                                           engine::Color(0.05f, 0.1f, 0.2f, 0.75f), "panel");
    widgets::Label(scene, &back.transform(), "Level", widgets::Placement::Fill(),
                   "Level " + std::to_string(content.openLevel), 80.0f, engine::Color(1.0f, 0.9f, 0.4f, 1.0f));
    return canvas;
}

engine::GameObject& BuildCamera(engine::Scene& scene, const WallContent& content, engine::Transform* parent) {
    engine::GameObject& object = scene.CreateGameObject("Wall camera " + std::to_string(content.openLevel), parent);
    object.transform().SetPosition(content.center + content.camera.offset);
    object.transform().SetRotation(engine::QuaternionFromEuler(content.camera.eulerDegrees));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = content.camera.fieldOfView;
    camera.priority = WallCameraPriority;
    object.SetActive(false);
    return object;
}

// The object the camera switch shows for one wall level: the wall's own camera, or, when several
// walls open at that level, a tour of all their cameras.
engine::GameObject* BuildLevelCameras(engine::Scene& scene, int32_t level,
                                      const std::vector<const WallContent*>& walls) {
    if (walls.size() == 1) return &BuildCamera(scene, *walls.front(), nullptr);
    engine::GameObject& group = scene.CreateGameObject("Wall cameras " + std::to_string(level));
    std::vector<engine::GameObject*> cameras;
    for (const WallContent* wall : walls)
        cameras.push_back(&BuildCamera(scene, *wall, &group.transform()));
    auto& tour = group.AddComponent<WallCameraTour>();
    tour.SetCameras(std::move(cameras));
    tour.SetSecondsEach(OpenSecondsDefault / static_cast<float>(walls.size()));
    group.SetActive(false);
    return &group;
}

} // namespace

void BuildWalls(engine::Scene& scene, const GameContent& content, World& world) {
    std::map<int32_t, std::vector<const WallContent*>> wallsByLevel;
    for (const WallContent& wallContent : content.world.walls) {
        engine::GameObject& wall = scene.CreateGameObject("Wall " + std::to_string(wallContent.openLevel));
        wall.transform().SetPosition(wallContent.center);
        engine::MeshRenderer& body =
            BuildModel(scene, wall.transform(), {"wall", {0.35f, 0.45f, 0.55f, 1.0f}, 1.0f}, "Wall body");
        body.transform().SetLocalScale(wallContent.size);
        engine::GameObject& blocker = scene.CreateGameObject("Wall collider", &wall.transform());
        blocker.AddComponent<engine::BoxCollider>().size = wallContent.size;
        // The same object carves the navigation mesh, so paths open with the wall.
        blocker.AddComponent<engine::NavMeshObstacle>().size = wallContent.size;

        auto& controller = wall.AddComponent<LevelWallController>();
        controller.SetOpenLevel(wallContent.openLevel);
        controller.SetMovingWallTransform(&body.transform());
        controller.SetWallCollider(&blocker);
        controller.SetWallLimitPanel(&BuildPanel(scene, wall.transform(), wallContent));
        controller.SetCameraSwitch(world.cameraSwitch);
        controller.SetMoveDownValue(wallContent.size.y + 4.0f);
        controller.SetMoveDownDuration(OpenSecondsDefault);
        world.walls.push_back(&controller);
        // A wall of level 0 is open from the first start, without an opening to show.
        if (wallContent.openLevel > 0) wallsByLevel[wallContent.openLevel].push_back(&wallContent);
    }

    // Entry i of the switch's list belongs to the walls of level i + 1; levels without a wall stay empty.
    std::vector<engine::GameObject*> cameras;
    for (const auto& [level, walls] : wallsByLevel) {
        cameras.resize(static_cast<size_t>(level), nullptr);
        cameras[static_cast<size_t>(level - 1)] = BuildLevelCameras(scene, level, walls);
    }
    if (world.cameraSwitch != nullptr) world.cameraSwitch->SetCameraWalls(std::move(cameras));
}

} // namespace game
