#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

/// Moves its object over the navigation mesh as a member of the scene's crowd (DetourCrowd): steering
/// round corners, avoiding other agents and slowing to a stop at the destination. The object's world
/// position follows the agent every frame (plus `baseOffset` up); moving the object (or a parent) from
/// other code warps the agent there. An agent joins the crowd when enabled, at the mesh point nearest to
/// its object, and leaves it (forgetting its destination) when disabled; one enabled before the mesh is
/// built joins once it exists. Field changes take effect in the navigation system's next update.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;                 ///< top speed, units per second
    float acceleration = 8.0f;          ///< units per second squared
    float angularSpeedDegrees = 120.0f; ///< turning speed when updateRotation is on
    float radius = 0.5f;                ///< units, for avoiding other agents
    float height = 2.0f;                ///< units
    float stoppingDistance = 0.0f;      ///< stops this close to the destination, units
    float baseOffset = 0.0f;            ///< the object sits this far above the mesh, units
    bool updateRotation = true;         ///< turn the object to face where it moves (yaw only)

    /// Heads for the mesh point nearest to `target` (within the system's destinationSearchDistance).
    /// Returns false when the agent is not enabled or no mesh point is near; before the agent has joined
    /// the crowd the destination is kept for when it does, and true is returned.
    bool SetDestination(Vector3 target);
    /// Forgets the destination; the agent slows to a stop.
    void ResetPath();
    /// Moves the agent and its object at once to the mesh point nearest to `position`, keeping its
    /// destination. Returns false (leaving the object at `position`) when no mesh point is near.
    bool Warp(Vector3 position);
    /// Computes a path from the agent's position to `target` without moving; true when it is complete
    /// or partial (see `path.status`).
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;

    /// Current velocity in units per second; exactly zero once the agent has stopped.
    Vector3 velocity() const;
    /// The last destination set, as given.
    Vector3 destination() const { return _destination; }
    /// True while the agent is heading for a destination (until it arrives or the path is reset).
    bool hasPath() const { return _hasDestination; }
    /// True while the crowd is still searching the path to the destination.
    bool pathPending() const;
    /// Distance along the path still to go, units; 0 without a destination.
    float remainingDistance() const;
    /// True while the agent is placed on the mesh and moving with the crowd.
    bool isOnNavMesh() const { return _crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;

    int _crowdIndex = -1;
    bool _registered = false;
    bool _hasDestination = false;
    bool _stalled = false;         ///< stopped short (partial path, unreachable target); retried when the mesh changes
    bool _placementWarned = false; ///< warned once that no mesh is near the object
    Vector3 _destination{0.0f};
    Vector3 _lastWrittenPosition{0.0f};
};

} // namespace engine
