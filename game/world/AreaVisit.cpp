#include "game/world/AreaVisit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/LevelWallController.h"
#include "game/managers/StatsManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace game {
namespace {

constexpr float Frame = 1.0f / 60.0f;
// Bounds the wait for the walls to sink and their cameras to take turns showing them.
constexpr float MostOpeningSeconds = 120.0f;
// About the health level a player has reached by the last wall: the hunters of the deep areas
// sink a new game's submarine at the first bite.
constexpr int32_t VisitorHealthLevel = 40;
// After the move, long enough for the view to follow the submarine there.
constexpr float SettleSeconds = 1.0f;

bool Opening(const World& world) {
    if (world.cameraSwitch != nullptr && world.cameraSwitch->IsWallOpening()) return true;
    return std::any_of(world.walls.begin(), world.walls.end(),
                       [](const LevelWallController* wall) { return !wall->IsOpened(); });
}

std::string Slug(std::string_view name) {
    std::string slug;
    for (char c : name)
        slug += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return slug;
}

const AreaContent* FindArea(const WorldLayoutContent& layout, std::string_view name) {
    for (const AreaContent& area : layout.areas) {
        if (area.name == name || Slug(area.name) == name) return &area;
    }
    return nullptr;
}

// Where a visitor looks round: the fish group of the area nearest its middle, or the middle itself
// when no group lives there.
engine::Vector2 LookoutOf(const AreaContent& area, const WorldLayoutContent& layout) {
    const engine::Vector2 middle = (area.min + area.max) * 0.5f;
    engine::Vector2 lookout = middle;
    float nearest = std::numeric_limits<float>::max();
    for (const FishGroupContent& group : layout.fishGroups) {
        const engine::Vector2 at(group.center.x, group.center.z);
        const bool inside = at.x >= area.min.x && at.x <= area.max.x && at.y >= area.min.y && at.y <= area.max.y;
        if (inside && glm::distance(at, middle) < nearest) {
            nearest = glm::distance(at, middle);
            lookout = at;
        }
    }
    return lookout;
}

} // namespace

std::vector<std::string> AreaVisitNames(const WorldLayoutContent& layout) {
    std::vector<std::string> names;
    for (const AreaContent& area : layout.areas) {
        names.push_back(area.name);
        if (Slug(area.name) != area.name) names.push_back(Slug(area.name));
    }
    return names;
}

bool VisitArea(engine::Scene& scene, const World& world, const WorldLayoutContent& layout, std::string_view name) {
    const AreaContent* area = FindArea(layout, name);
    if (area == nullptr || world.stats == nullptr || world.submarine == nullptr) return false;
    int32_t highest = 0;
    for (const LevelWallController* wall : world.walls)
        highest = std::max(highest, wall->OpenLevel());
    while (world.stats->GetStatsData().ModifierLevel(ModifiersEnum::Hp) < VisitorHealthLevel)
        world.stats->PurchaseUpdate(ModifiersEnum::Hp, {});
    // Each call finishes the level being played, one level at a time.
    while (world.stats->GetStatsData().AccountLevel() < highest)
        world.stats->AddExp(world.stats->GetStatsData().MaxExp());
    // The walls sink before the submarine moves: fish behind a wall still sinking are not yet reachable.
    for (float waited = 0.0f; Opening(world) && waited < MostOpeningSeconds; waited += Frame)
        scene.Tick(Frame);
    const engine::Vector2 lookout = LookoutOf(*area, layout);
    engine::Vector3 place = world.submarine->transform().Position();
    place.x = lookout.x;
    place.z = lookout.y;
    world.submarine->transform().SetPosition(place);
    // Arriving with an empty hold, so the visit begins with fishing there rather than going home.
    if (world.cargo != nullptr) world.cargo->RestoreCargo();
    for (int frame = 0; frame < static_cast<int>(SettleSeconds / Frame); ++frame)
        scene.Tick(Frame);
    return true;
}

} // namespace game
