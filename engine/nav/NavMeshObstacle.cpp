/*
 * Registers the obstacle with the scene's NavMeshSystem while enabled; disabling never creates a
 * system just to leave it.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    NavMeshSystem::Of(scene()).AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavMeshSystem* system = scene().GetSystem<NavMeshSystem>()) system->RemoveObstacle(*this);
}

} // namespace engine
