/*
 * Forwards agent calls to the scene's NavMeshSystem, which owns the crowd. Enabling, commands and
 * path queries use Of, which adds the system if the scene has none. Disabling and the state
 * getters only look it up, and the getters answer zero or false without one.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    NavMeshSystem::Of(scene()).AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavMeshSystem* system = scene().GetSystem<NavMeshSystem>()) system->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    return NavMeshSystem::Of(scene()).SetAgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    NavMeshSystem::Of(scene()).ResetAgentPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    return NavMeshSystem::Of(scene()).WarpAgent(*this, position);
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    const NavMeshSystem& system = NavMeshSystem::Of(scene());
    // The path starts at the crowd's position for a joined agent, otherwise at the object's
    // position less baseOffset. A partial path still counts as success.
    return system.CalculatePath(system.AgentMeshPosition(*this), target, path) != NavMeshPathStatus::PathInvalid;
}

Vector3 NavMeshAgent::velocity() const {
    const NavMeshSystem* system = scene().GetSystem<NavMeshSystem>();
    return system != nullptr ? system->AgentVelocity(*this) : Vector3(0.0f);
}

bool NavMeshAgent::pathPending() const {
    const NavMeshSystem* system = scene().GetSystem<NavMeshSystem>();
    return system != nullptr && system->AgentPathPending(*this);
}

float NavMeshAgent::remainingDistance() const {
    const NavMeshSystem* system = scene().GetSystem<NavMeshSystem>();
    return system != nullptr ? system->AgentRemainingDistance(*this) : 0.0f;
}

} // namespace engine
