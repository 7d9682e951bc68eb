#include "game/world/NavBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/enums/ModifiersEnum.h"
#include "game/utils/UpgradeLevelCaps.h"
#include "game/utils/UpgradesCalculator.h"

#include <algorithm>

namespace game {
namespace {

// The most helper boats that can ever sail at once: as many catchers and runners as the highest levels of
// their upgrades give. Those levels end where the price leaves the currency's range, and a saved game is
// held to them as it loads. The boat level plays no part in either price.
int32_t MostHelperBoats() {
    constexpr int32_t AnyBoatLevel = 1;
    const float catchers =
        UpgradesCalculator::GetCatchers(HighestReachableLevel(ModifiersEnum::Catchers, AnyBoatLevel)).value;
    const float runners =
        UpgradesCalculator::GetDelivers(HighestReachableLevel(ModifiersEnum::Delivers, AnyBoatLevel)).value;
    return static_cast<int32_t>(catchers) + static_cast<int32_t>(runners);
}

// Boats are a few units across; a coarse mesh finds their ways and builds quickly. The crowd has room for
// every boat and no more: each of its steps walks all of its room.
engine::NavMeshBuildSettings BoatSettings() {
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 1.0f;
    settings.cellHeight = 0.5f;
    settings.agentRadius = 1.5f;
    settings.agentHeight = 2.0f;
    settings.agentMaxClimb = 0.5f;
    settings.maxAgents = std::max(1, MostHelperBoats());
    return settings;
}

} // namespace

void BuildNavigation(engine::Scene& scene, const GameContent& content) {
    // The boats' plane is the station's height; the world's edge walls stand on the floor's
    // border, where the mesh ends anyway.
    const float size = content.world.floorSize;
    engine::NavMeshGeometry geometry;
    geometry.AddFloor({0.0f, content.world.stationPosition.y, 0.0f}, size, size);
    if (!engine::NavMeshSystem::Of(scene).Build(geometry, BoatSettings())) {
        engine::Log::Error("The navigation mesh of the sea could not be built");
    }
}

} // namespace game
