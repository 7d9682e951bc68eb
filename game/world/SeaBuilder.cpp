#include "game/world/SeaBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/animations/SwimAnimation.h"
#include "game/art/FloorStyles.h"
#include "game/art/MeshCatalogue.h"
#include "game/controllers/BaseStationController.h"
#include "game/models/SeaBedModel.h"
#include "game/world/LookBuilder.h"
#include "game/world/StationLookBuilder.h"

#include <algorithm>
#include <iterator>

namespace game {
namespace {

constexpr float EdgeHeight = 40.0f;
constexpr float FloorDepth = -3.0f;
constexpr float FloorRelief = 60.0f;
constexpr float EdgeThickness = 4.0f;

// The areas to lay floor under: the authored ones, or the whole sea as one plain area.
std::vector<AreaContent> AreasOf(const WorldLayoutContent& layout) {
    if (!layout.areas.empty()) return layout.areas;
    const float half = layout.floorSize * 0.5f;
    return {{"Sea", {-half, -half}, {half, half}, "floor", {0.55f, 0.6f, 0.45f, 1.0f}, FloorRelief}};
}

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

// Rocks, coral and weed scattered over each area as its floor style says. They have no
// colliders, and their own seed, so the decoration never changes how a game plays.
void BuildDecoration(engine::Scene& scene, const WorldLayoutContent& layout, const SeaBedModel& bed) {
    constexpr uint64_t DecorationSeed = 20261222;
    constexpr float Margin = 6.0f;
    engine::Random random(DecorationSeed);
    engine::GameObject& decoration = scene.CreateGameObject("Decoration");
    for (const AreaContent& area : AreasOf(layout)) {
        const art::FloorStyle* style = art::FindFloorStyle(area.floorMesh);
        if (style == nullptr || style->decorations.empty()) continue;
        const engine::Vector2 low = area.min + engine::Vector2(Margin);
        const engine::Vector2 high = area.max - engine::Vector2(Margin);
        if (high.x <= low.x || high.y <= low.y) continue;
        const auto pieces = static_cast<int>((high.x - low.x) * (high.y - low.y) / 1000.0f * style->piecesPer1000);
        for (int i = 0; i < pieces; ++i) {
            const art::Decoration& kind =
                style->decorations[static_cast<size_t>(random.Range(0, static_cast<int32_t>(style->decorations.size())))];
            const float x = random.Range(low.x, high.x);
            const float z = random.Range(low.y, high.y);
            const float size = random.Range(kind.minSize, kind.maxSize);
            const float yaw = random.Range(0.0f, 360.0f);
            engine::MeshRenderer& piece = BuildModel(scene, decoration.transform(), {kind.mesh, kind.color, size}, kind.mesh);
            // Weed stands its ribbons on end (their length runs along the mesh's z); the rest sit
            // with their lower part sunk a little into the sand.
            const float lift = kind.sways ? size * 0.5f : size * 0.25f;
            piece.transform().SetPosition({x, bed.HeightAt(x, z) + lift, z});
            piece.transform().SetEulerAngles({kind.sways ? -90.0f : 0.0f, yaw, 0.0f});
            if (kind.sways) piece.gameObject().AddComponent<SwimAnimation>().SetRenderer(&piece, size);
        }
    }
}

// The floor: one piece of relief per area, or one plain floor under the whole sea.
SeaBedModel& BuildFloor(engine::Scene& scene, const WorldLayoutContent& layout) {
    engine::GameObject& floor = scene.CreateGameObject("Sea floor");
    auto& bed = floor.AddComponent<SeaBedModel>();
    for (const AreaContent& area : AreasOf(layout)) {
        const art::FloorStyle* style = art::FindFloorStyle(area.floorMesh);
        const art::SeaFloor shape = style != nullptr ? style->Relief() : art::SeaFloor(art::FloorSeed);
        const engine::Vector2 centre = (area.min + area.max) * 0.5f;
        const engine::Vector2 size = area.max - area.min;
        engine::GameObject& piece = scene.CreateGameObject("Floor " + area.name, &floor.transform());
        // The floor mesh is a unit square with gentle relief; stretched up, the relief shows, and
        // lowered, its highest points stay below the swimming height.
        piece.transform().SetPosition({centre.x, FloorDepth, centre.y});
        piece.transform().SetLocalScale({size.x, area.relief, size.y});
        piece.AddComponent<engine::MeshRenderer>(area.floorMesh).material.color = area.floorColor;
        bed.AddPatch(area.min, area.max, FloorDepth, area.relief, shape);
    }
    return bed;
}

void BuildStation(engine::Scene& scene, const WorldLayoutContent& layout, World& world) {
    engine::GameObject& station = scene.CreateGameObject("Base station");
    station.transform().SetPosition(layout.stationPosition);
    BuildStationLook(scene, station.transform(), layout);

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
    volume.SetTrigger(true);
    volume.SetRadius(layout.stationTriggerRadius);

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
    world.seaBed = &BuildFloor(scene, layout);
    BuildEdges(scene, layout.floorSize);
    BuildDecoration(scene, layout, *world.seaBed);
    BuildStation(scene, layout, world);
}

} // namespace game
