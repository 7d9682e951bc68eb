#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshPath.h"

#include <memory>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class Scene;

/// The navigation mesh of one scene, its carving obstacles and its crowd of agents.
///
/// Build voxelises the geometry with Recast into a tile cache, so NavMeshObstacle boxes can carve and
/// stop carving during play by rebuilding only the tiles they touch. Everything runs in AfterUpdate,
/// once per frame, after every component's Update (so destinations set in Update apply the same frame)
/// and before LateUpdate (so a camera following an agent sees where it is now):
///   1. obstacle changes (enabled, disabled, moved, resized, destroyed) are carved into the mesh;
///   2. agents join the crowd (new, re-enabled, or waiting for a mesh), agents whose transform was moved
///      by other code are warped there, and agent settings (speed, radius...) are passed on;
///   3. the crowd (DetourCrowd) moves the agents by the frame's scaled delta time, in steps of at most
///      0.05 s;
///   4. each agent's transform is set to its crowd position.
/// A change made after AfterUpdate (LateUpdate, routines) applies the next frame. No randomness and no
/// clock are used, so a run repeats exactly.
class NavMeshSystem : public SceneSystem {
public:
    explicit NavMeshSystem(Scene& scene);
    ~NavMeshSystem() override;

    /// The scene's navigation system, added on first use. Add it before the first frame (the world
    /// loader does, when it builds the mesh), not from inside another system's hook.
    static NavMeshSystem& Of(Scene& scene);

    /// Builds the mesh from `geometry`, replacing any earlier one. Obstacles and agents that are enabled
    /// now are carved and placed before it returns. Returns false, with a warning and no mesh, when the
    /// geometry has no floor, the settings are unusable or Recast fails.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    /// Drops the mesh; agents stop and wait for the next Build.
    void Clear();
    bool HasMesh() const;
    /// The settings of the last successful Build (the defaults before one).
    const NavMeshBuildSettings& settings() const { return _settings; }

    /// Finds the mesh point nearest to `source` within `maxDistance` units; false (and `hit` unchanged)
    /// when there is none or no mesh.
    bool SamplePosition(Vector3 source, float maxDistance, Vector3& hit) const;
    /// Computes a path from `from` to `to`, each of which must lie within about an agent's width
    /// (horizontally) and height (vertically) of the mesh. Fills `path` and returns its status.
    NavMeshPathStatus CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;
    /// Carves pending obstacle changes into the mesh now rather than in this frame's update.
    void UpdateObstacles();

    /// How far from a destination the mesh is searched for the point an agent heads to, units.
    float destinationSearchDistance = 20.0f;

    /// Agents currently moving in the crowd.
    int ActiveAgentCount() const;

    void AfterUpdate(float dt) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    struct Impl;

    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetAgentDestination(NavMeshAgent& agent, Vector3 destination);
    void ResetAgentPath(NavMeshAgent& agent);
    bool WarpAgent(NavMeshAgent& agent, Vector3 position);
    Vector3 AgentVelocity(const NavMeshAgent& agent) const;
    Vector3 AgentMeshPosition(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;
    bool AgentPathPending(const NavMeshAgent& agent) const;

    NavMeshBuildSettings _settings;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
