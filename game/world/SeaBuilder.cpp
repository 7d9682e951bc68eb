#include "game/world/SeaBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/controllers/BaseStationController.h"
#include "game/world/LookBuilder.h"

#include <algorithm>
#include <iterator>

namespace game {
namespace {

constexpr float EdgeHeight = 40.0f;
constexpr float FloorDepth = -3.0f;
constexpr float FloorRelief = 60.0f;
constexpr float EdgeThickness = 4.0f;

// Four solid walls just inside the floor's border keep the submarine on the map.
void BuildEdges(engine::Scene& scene, float floorSize) {
    engine::GameObject& edges = scene.CreateGameObject("World edge");
    const float half = floorSize * 0.5f;
    const struct {
        engine::Vector3 center;
        engine::Vector3 size;
    } sides[] = {
        {{0.0f, 0.0f, half}, {floorSize, EdgeHeight, EdgeThickness}},
        {{0.0f, 0.0f, -half}, {floorSize, EdgeHeight, EdgeThickness}},
        {{half, 0.0f, 0.0f}, {EdgeThickness, EdgeHeight, floorSize}},
        {{-half, 0.0f, 0.0f}, {EdgeThickness, EdgeHeight, floorSize}},
    };
    for (const auto& side : sides) {
        engine::GameObject& wall = scene.CreateGameObject("Edge", &edges.transform());
        wall.transform().SetPosition(side.center);
        wall.AddComponent<engine::BoxCollider>().size = side.size;
    }
}

// Rocks and coral scattered over the floor, to give the eye something to pass. They have no
// colliders, and their own seed, so the decoration never changes how a game plays.
void BuildDecoration(engine::Scene& scene, float floorSize) {
    constexpr uint64_t DecorationSeed = 20261222;
    constexpr int Pieces = 160;
    const struct {
        const char* mesh;
        engine::Vector4 color;
        float minSize, maxSize;
    } kinds[] = {
        {"rock", {0.42f, 0.4f, 0.36f, 1.0f}, 1.5f, 4.0f},
        {"rock", {0.5f, 0.44f, 0.34f, 1.0f}, 1.0f, 3.0f},
        {"cone", {0.9f, 0.45f, 0.4f, 1.0f}, 0.8f, 2.0f},
        {"cylinder", {0.55f, 0.35f, 0.7f, 1.0f}, 0.6f, 1.6f},
    };
    engine::Random random(DecorationSeed);
    engine::GameObject& decoration = scene.CreateGameObject("Decoration");
    const float half = floorSize * 0.5f - 6.0f;
    for (int i = 0; i < Pieces; ++i) {
        const auto& kind = kinds[random.Range(0, static_cast<int32_t>(std::size(kinds)))];
        const engine::Vector3 place(random.Range(-half, half), FloorDepth + 0.4f, random.Range(-half, half));
        const float size = random.Range(kind.minSize, kind.maxSize);
        engine::MeshRenderer& piece = BuildModel(scene, decoration.transform(), {kind.mesh, kind.color, size}, "Rock");
        piece.transform().SetPosition(place);
        piece.transform().SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
    }
}

void BuildStation(engine::Scene& scene, const WorldLayoutContent& layout, World& world) {
    engine::GameObject& station = scene.CreateGameObject("Base station");
    station.transform().SetPosition(layout.stationPosition);
    BuildModel(scene, station.transform(), {"station", {0.85f, 0.75f, 0.35f, 1.0f}, 1.0f});

    // The buoy that rises and regrows after every delivery.
    engine::GameObject& buoy = scene.CreateGameObject("Delivery buoy", &station.transform());
    buoy.transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    BuildModel(scene, buoy.transform(), {"sphere", {1.0f, 0.85f, 0.2f, 1.0f}, 1.2f});
    auto& particles = buoy.AddComponent<engine::ParticleSystem>();
    particles.durationSeconds = 1.0f;
    particles.color = {0.8f, 0.95f, 1.0f, 0.8f};
    particles.emissionRate = 40.0f;
    particles.startSize = 0.4f;
    particles.startSpeed = 3.0f;

    auto& volume = station.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = layout.stationTriggerRadius;

    auto& controller = station.AddComponent<BaseStationController>();
    controller.SetAnimObject(&buoy);
    controller.SetAnimParticles(&particles);
    controller.SetFinalHight(layout.stationPosition.y + 5.0f);
    controller.SetMovementAnimTime(0.6f);
    controller.SetScaleAnimTime(0.3f);
    world.station = &controller;
    world.stationPosition = layout.stationPosition;
}

} // namespace

float ReachableHalfSide(const WorldLayoutContent& layout) {
    return std::max(0.0f, layout.floorSize * 0.5f - EdgeThickness * 0.5f - layout.hullRadius);
}

void BuildSea(engine::Scene& scene, const GameContent& content, World& world) {
    const WorldLayoutContent& layout = content.world;
    engine::GameObject& floor = scene.CreateGameObject("Sea floor");
    // The floor mesh is a unit square with gentle relief; stretched up, the relief shows, and
    // lowered, its highest points stay below the swimming height.
    floor.transform().SetPosition({0.0f, FloorDepth, 0.0f});
    floor.transform().SetLocalScale({layout.floorSize, FloorRelief, layout.floorSize});
    floor.AddComponent<engine::MeshRenderer>("floor").material.color = {0.55f, 0.6f, 0.45f, 1.0f};
    BuildEdges(scene, layout.floorSize);
    BuildDecoration(scene, layout.floorSize);
    BuildStation(scene, layout, world);
}

} // namespace game
