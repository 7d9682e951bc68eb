#include "game/world/WallBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/GameSounds.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/controllers/LevelWallController.h"
#include "game/controllers/WallCameraTour.h"
#include "game/world/LookBuilder.h"
#include "game/world/Widgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace game {
namespace {

// A wall's camera shows over the submarine's while the wall opens.
constexpr int WallCameraPriority = 10;
constexpr float PanelUnitsPerCanvasUnit = 0.022f;
constexpr float OpenSecondsDefault = 2.0f;
constexpr float PanelHeight = 1.5f;   ///< scene units above the wall's foot
constexpr float PanelSpacing = 40.0f; ///< scene units between two level panels along a wall
constexpr float SegmentLength = 8.0f; ///< scene units of one gate segment
constexpr float GateHeight = 8.0f;    ///< scene units the gate stands at most

// One canvas lying flat on the sea bed along the wall's foot, with a "Level N" panel every
// PanelSpacing units: wherever the player meets the wall, a panel is in view, drawn over the gate
// and read at a slant from the cameras above and behind the submarine. Flat, its panels stay at
// one height however far along the wall they are.
engine::Canvas& BuildPanels(engine::Scene& scene, engine::Transform& wall, const WallContent& content) {
    engine::GameObject& root = scene.CreateGameObject("Level panel", &wall);
    root.transform().SetLocalPosition({0.0f, PanelHeight - content.size.y * 0.5f, 0.0f});
    root.transform().SetLocalScale(engine::Vector3(PanelUnitsPerCanvasUnit));
    root.transform().SetLocalRotation(engine::QuaternionFromEuler({90.0f, 0.0f, 0.0f}));
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::RenderMode::WorldSpace);
    canvas.sortingOrder = widgets::WorldLabelSortingOrder;
    // Lying flat, the canvas's width runs along x and its height along z.
    const engine::Vector2 span(content.size.x / PanelUnitsPerCanvasUnit, content.size.z / PanelUnitsPerCanvasUnit);
    root.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, span);
    const bool alongX = content.size.x >= content.size.z;
    const float length = alongX ? content.size.x : content.size.z;
    const int panels = std::max(1, static_cast<int>(length / PanelSpacing));
    for (int i = 0; i < panels; ++i) {
        const float along = (static_cast<float>(i) - 0.5f * static_cast<float>(panels - 1)) * PanelSpacing / PanelUnitsPerCanvasUnit;
        const engine::Vector2 at = alongX ? engine::Vector2(along, 0.0f) : engine::Vector2(0.0f, along);
        engine::Image& back = widgets::Picture(scene, &root.transform(), "Panel " + std::to_string(i + 1),
                                               widgets::Placement::At({0.5f, 0.5f}, at, {560.0f, 190.0f}),
                                               engine::Color(0.04f, 0.1f, 0.2f, 0.85f), "panel");
        widgets::Picture(scene, &back.transform(), "Stripe", widgets::Placement::At({0.5f, 0.0f}, {0.0f, 14.0f}, {500.0f, 12.0f}),
                         engine::Color(1.0f, 0.8f, 0.15f, 1.0f), "bar");
        widgets::Label(scene, &back.transform(), "Level", widgets::Placement::Fill(),
                       "<b>Level " + std::to_string(content.openLevel) + "</b>", 110.0f,
                       engine::Color(1.0f, 0.9f, 0.4f, 1.0f));
    }
    return canvas;
}

// The wall's moving body: gate segments of about SegmentLength units along its long side. A tall
// wall's gate stands no higher than GateHeight from its foot: it blocks as tall as authored, but
// does not rise into the cameras above the submarine.
engine::Transform& BuildBody(engine::Scene& scene, engine::Transform& wall, const WallContent& content) {
    engine::GameObject& body = scene.CreateGameObject("Wall body", &wall);
    const float height = std::min(content.size.y, GateHeight);
    body.transform().SetLocalPosition({0.0f, (height - content.size.y) * 0.5f, 0.0f});
    const bool alongX = content.size.x >= content.size.z;
    const float length = alongX ? content.size.x : content.size.z;
    const float thickness = alongX ? content.size.z : content.size.x;
    const int segments = std::max(1, static_cast<int>(std::lround(length / SegmentLength)));
    const float segment = length / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float along = -0.5f * length + segment * (static_cast<float>(i) + 0.5f);
        engine::MeshRenderer& piece =
            BuildModel(scene, body.transform(), {"wall", {0.55f, 0.62f, 0.7f, 1.0f}, 1.0f}, "Wall segment");
        piece.transform().SetLocalPosition(alongX ? engine::Vector3(along, 0.0f, 0.0f) : engine::Vector3(0.0f, 0.0f, along));
        piece.transform().SetLocalRotation(engine::QuaternionFromEuler({0.0f, alongX ? 0.0f : 90.0f, 0.0f}));
        piece.transform().SetLocalScale({segment, height, thickness});
    }
    return body.transform();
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
        engine::Transform& body = BuildBody(scene, wall.transform(), wallContent);
        engine::GameObject& blocker = scene.CreateGameObject("Wall collider", &wall.transform());
        blocker.AddComponent<engine::BoxCollider>().size = wallContent.size;
        // The same object carves the navigation mesh, so paths open with the wall.
        blocker.AddComponent<engine::NavMeshObstacle>().size = wallContent.size;

        auto& controller = wall.AddComponent<LevelWallController>();
        controller.SetOpenLevel(wallContent.openLevel);
        controller.SetMovingWallTransform(&body);
        controller.SetWallCollider(&blocker);
        controller.SetWallLimitPanel(&BuildPanels(scene, wall.transform(), wallContent));
        controller.SetCameraSwitch(world.cameraSwitch);
        controller.SetMoveDownValue(wallContent.size.y + 4.0f);
        controller.SetMoveDownDuration(OpenSecondsDefault);
        auto& sound = wall.AddComponent<engine::AudioSource>();
        sound.clip = art::GameClip("wall_open");
        controller.SetOpenSound(&sound);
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
