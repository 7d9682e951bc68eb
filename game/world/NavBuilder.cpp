#include "game/world/NavBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSystem.h"

namespace game {
namespace {

// Boats are a few units across; a coarse mesh finds their ways and builds quickly.
engine::NavMeshBuildSettings BoatSettings() {
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 1.0f;
    settings.cellHeight = 0.5f;
    settings.agentRadius = 1.5f;
    settings.agentHeight = 2.0f;
    settings.agentMaxClimb = 0.5f;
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
