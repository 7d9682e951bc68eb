#include "engine/nav/NavMeshSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshTileCache.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr int MaxPathPolys = 1024;
constexpr int MaxPathCorners = 1024;
// Long frames (a high time scale) are cut into crowd steps no longer than this, so agents still turn
// corners instead of overshooting them.
constexpr float MaxCrowdStep = 0.05f;
constexpr int MaxCrowdSteps = 64;
// The crowd slows an agent in proportion to its distance from the goal, so it never quite gets there;
// within this distance it counts as arrived.
constexpr float ArrivalTolerance = 0.05f;
// How far from its object an agent may be placed on the mesh when it joins or is warped, units.
constexpr float PlacementSearchDistance = 5.0f;
// An object moved further than this (squared units) since the agent last placed it was moved by other code.
constexpr float ExternalMoveEpsilonSquared = 1e-6f;
// Separation stays off: it would push stopped agents apart, so a stopped agent's velocity would not be zero.
constexpr unsigned char CrowdUpdateFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char HighQualityAvoidance = 3;

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

Vector3 FromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

bool CheckSettings(const NavMeshBuildSettings& s, std::string& problem) {
    const auto fail = [&](const char* what) {
        problem = what;
        return false;
    };
    if (!(s.cellSize >= 0.01f && s.cellSize <= 100.0f)) return fail("cellSize must be between 0.01 and 100 units");
    if (!(s.cellHeight >= 0.01f && s.cellHeight <= 100.0f))
        return fail("cellHeight must be between 0.01 and 100 units");
    if (!(s.agentRadius >= 0.0f && s.agentRadius <= 50.0f)) return fail("agentRadius must be between 0 and 50 units");
    if (!(s.agentHeight > 0.0f && s.agentHeight <= 100.0f))
        return fail("agentHeight must be above 0 and at most 100 units");
    if (!(s.agentMaxClimb >= 0.0f && s.agentMaxClimb <= 100.0f))
        return fail("agentMaxClimb must be between 0 and 100 units");
    if (!(s.agentMaxSlopeDegrees >= 0.0f && s.agentMaxSlopeDegrees < 90.0f)) {
        return fail("agentMaxSlopeDegrees must be at least 0 and below 90");
    }
    if (s.tileSizeCells < 16 || s.tileSizeCells > 200) return fail("tileSizeCells must be between 16 and 200");
    if (!(s.edgeMaxError >= 0.0f && s.edgeMaxError <= 100.0f))
        return fail("edgeMaxError must be between 0 and 100 cells");
    if (s.maxObstacles < 1 || s.maxObstacles > 65535) return fail("maxObstacles must be between 1 and 65535");
    if (s.maxAgents < 1 || s.maxAgents > 65535) return fail("maxAgents must be between 1 and 65535");
    return true;
}

// Distance still to go along the agent's corners, then straight on to the end of its corridor.
float RemainingAlongCorners(const dtCrowdAgent& agent) {
    float total = 0.0f;
    const float* previous = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
        const float* corner = &agent.cornerVerts[i * 3];
        total += dtVdist(previous, corner);
        previous = corner;
    }
    if (agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        total += dtVdist(previous, agent.corridor.getTarget());
    }
    return total;
}

// The factor by which the crowd scales an agent's speed near the end of its path (it slows linearly over
// the last two radii), so braking can take it out again.
float CrowdSlowdown(const dtCrowdAgent& agent, float radius) {
    if (agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return 1.0f;
    const float range = radius * 2.0f;
    const float distance = dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]);
    return range > 0.0f ? std::min(distance, range) / range : 1.0f;
}

// True when the agent's request is the zero velocity that stops it (see NavMeshSystem::Impl::Stop).
bool IsToldToStop(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_VELOCITY && agent.targetPos[0] == 0.0f &&
           agent.targetPos[1] == 0.0f && agent.targetPos[2] == 0.0f;
}

// What an obstacle's carving box is worked out from: its centre in the world, its size, the world scale and
// turn of its object.
struct BoxSource {
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    Vector3 scale{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(BoxSource) == 13 * sizeof(float), "compared byte for byte, so without padding");

BoxSource SourceOf(const NavMeshObstacle& obstacle) {
    const Transform& transform = obstacle.transform();
    return {transform.TransformPoint(obstacle.center), obstacle.size, transform.LossyScale(), transform.Rotation()};
}

// Bit for bit, so that equal sources give equal boxes (a zero's sign can turn a yaw by a full turn).
bool SameSource(const BoxSource& a, const BoxSource& b) {
    return std::memcmp(&a, &b, sizeof(BoxSource)) == 0;
}

NavMeshTileCache::ObstacleBox WorldBox(const BoxSource& source) {
    NavMeshTileCache::ObstacleBox box;
    box.center = source.center;
    box.halfExtents = glm::abs(source.size) * glm::abs(source.scale) * 0.5f;
    const Vector3 axis = source.rotation * Right();
    box.yawRadians = axis.x * axis.x + axis.z * axis.z > 1e-8f ? std::atan2(-axis.z, axis.x) : 0.0f;
    return box;
}

struct ObstacleRecord {
    NavMeshObstacle* obstacle = nullptr;
    bool applied = false; // `box` is carved (or could not be, and is not retried until it changes)
    NavMeshTileCache::ObstacleBox box;
    BoxSource source; // what the box was last worked out from
    std::vector<uint32_t> pieces;
};

bool SameBox(const NavMeshTileCache::ObstacleBox& a, const NavMeshTileCache::ObstacleBox& b) {
    constexpr float Epsilon = 1e-4f;
    const Vector3 dc = glm::abs(a.center - b.center);
    const Vector3 dh = glm::abs(a.halfExtents - b.halfExtents);
    return std::max({dc.x, dc.y, dc.z, dh.x, dh.y, dh.z}) <= Epsilon &&
           std::abs(a.yawRadians - b.yawRadians) <= Epsilon;
}

} // namespace

struct NavMeshSystem::Impl {
    std::unique_ptr<NavMeshTileCache> tiles;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    std::vector<ObstacleRecord> obstacles; // in the order they were enabled
    std::vector<uint32_t> piecesToRemove;  // of obstacles disabled since the last update
    std::vector<NavMeshAgent*> agents;     // in the order they were enabled
    int joinedCount = 0;                   // agents with a crowd index
    bool crowdFullWarned = false;
    // The mesh lies half a voxel above the floor it was built from (see NavMeshTileCache::Build); points
    // going in are raised by this and points coming out lowered, so callers see floor heights.
    float lift = 0.0f;

    Vector3 ToMesh(Vector3 world) const { return {world.x, world.y + lift, world.z}; }
    Vector3 ToWorld(const float* mesh) const { return {mesh[0], mesh[1] - lift, mesh[2]}; }

    // Nearest mesh point (`meshPoint`, in mesh space) to `point` within a sphere of `maxDistance`.
    bool FindNearest(Vector3 point, float maxDistance, dtPolyRef& ref, Vector3& meshPoint) const {
        if (!tiles || !IsFinite(point) || !(maxDistance >= 0.0f)) return false;
        const float extents[3] = {maxDistance, maxDistance, maxDistance};
        const Vector3 query = ToMesh(point);
        ref = 0;
        float found[3];
        if (dtStatusFailed(tiles->query().findNearestPoly(glm::value_ptr(query), extents, &filter, &ref, found)) ||
            ref == 0) {
            return false;
        }
        meshPoint = FromDetour(found);
        return Distance(point, ToWorld(found)) <= maxDistance;
    }

    bool FindNearestInBox(Vector3 point, Vector3 halfExtents, dtPolyRef& ref, Vector3& meshPoint) const {
        if (!tiles || !IsFinite(point)) return false;
        const Vector3 query = ToMesh(point);
        ref = 0;
        float found[3];
        if (dtStatusFailed(tiles->query().findNearestPoly(glm::value_ptr(query), glm::value_ptr(halfExtents), &filter,
                                                          &ref, found)) ||
            ref == 0) {
            return false;
        }
        meshPoint = FromDetour(found);
        return true;
    }

    static dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
        dtCrowdAgentParams params{};
        params.radius = std::max(0.01f, std::isfinite(agent.radius) ? agent.radius : 0.5f);
        params.height = std::max(0.01f, std::isfinite(agent.height) ? agent.height : 2.0f);
        params.maxAcceleration = std::max(0.0f, std::isfinite(agent.acceleration) ? agent.acceleration : 0.0f);
        params.maxSpeed = std::max(0.0f, std::isfinite(agent.speed) ? agent.speed : 0.0f);
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = 0.0f;
        params.updateFlags = CrowdUpdateFlags;
        params.obstacleAvoidanceType = HighQualityAvoidance;
        params.queryFilterType = 0;
        params.userData = nullptr;
        return params;
    }

    void Stop(int index) {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        crowd->requestMoveVelocity(index, zero);
    }

    // Passes each joined agent's fields to the crowd. An agent heading for its destination brakes so that
    // its acceleration can stop it there: the crowd's own slowing starts only two radii out, too late for a
    // fast agent, which would overshoot.
    void PassParameters() {
        for (const NavMeshAgent* agent : agents) {
            if (agent->_crowdIndex < 0) continue;
            dtCrowdAgentParams params = ParamsOf(*agent);
            const dtCrowdAgent* crowdAgent = crowd->getAgent(agent->_crowdIndex);
            if (agent->_hasDestination && !agent->_stalled && params.maxAcceleration > 0.0f &&
                crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID) {
                const float toGo =
                    std::max(0.0f, RemainingAlongCorners(*crowdAgent) - std::max(0.0f, agent->stoppingDistance));
                const float braking = std::min(params.maxSpeed, std::sqrt(2.0f * params.maxAcceleration * toGo));
                const float slowdown = CrowdSlowdown(*crowdAgent, params.radius);
                params.maxSpeed = std::min(params.maxSpeed, braking / std::max(slowdown, 1e-3f));
            }
            // An agent told to stand still has a desired speed of zero, and avoidance samples only velocities
            // up to that speed: it would pick zero, the very velocity the crowd gives without avoidance. The
            // sampling, the dearest part of a crowd step, is skipped; its neighbours still steer round it.
            if (IsToldToStop(*crowdAgent))
                params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
            crowd->updateAgentParameters(agent->_crowdIndex, &params);
        }
    }

    // Sends a joined agent towards its destination; a destination far from the mesh stalls it.
    void RequestDestination(NavMeshAgent& agent, float searchDistance) {
        dtPolyRef ref = 0;
        Vector3 nearest;
        if (!FindNearest(agent._destination, searchDistance, ref, nearest)) {
            Stop(agent._crowdIndex);
            agent._stalled = true;
            return;
        }
        agent._stalled = false;
        crowd->requestMoveTarget(agent._crowdIndex, ref, glm::value_ptr(nearest));
    }

    void WriteTransform(NavMeshAgent& agent, float dt) {
        const dtCrowdAgent* crowdAgent = crowd->getAgent(agent._crowdIndex);
        Transform& transform = agent.transform();
        transform.SetPosition(ToWorld(crowdAgent->npos) + Vector3(0.0f, agent.baseOffset, 0.0f));
        agent._lastWrittenPosition = transform.Position();
        if (!agent.updateRotation || dt <= 0.0f) return;
        const float vx = crowdAgent->vel[0], vz = crowdAgent->vel[2];
        if (vx * vx + vz * vz < 1e-6f) return;
        const Vector3 forward = transform.Forward();
        const float currentYaw = std::atan2(forward.x, forward.z) * Rad2Deg;
        const float targetYaw = std::atan2(vx, vz) * Rad2Deg;
        const float maxTurn = std::max(0.0f, agent.angularSpeedDegrees) * dt;
        const float yaw = currentYaw + std::clamp(DeltaAngle(currentYaw, targetYaw), -maxTurn, maxTurn);
        transform.SetRotation(AngleAxis(yaw, Up()));
    }

    void Leave(NavMeshAgent& agent) {
        if (agent._crowdIndex < 0) return;
        if (crowd) crowd->removeAgent(agent._crowdIndex);
        agent._crowdIndex = -1;
        --joinedCount;
    }

    // Puts a joined agent at the mesh point nearest to `point`, keeping its slot; false when none is near.
    bool Place(NavMeshAgent& agent, Vector3 point) {
        dtPolyRef ref = 0;
        Vector3 nearest;
        if (!FindNearest(point, PlacementSearchDistance, ref, nearest)) return false;
        dtCrowdAgent* crowdAgent = crowd->getEditableAgent(agent._crowdIndex);
        crowdAgent->corridor.reset(ref, glm::value_ptr(nearest));
        crowdAgent->boundary.reset();
        dtVcopy(crowdAgent->npos, glm::value_ptr(nearest));
        dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
        dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
        crowdAgent->nneis = 0;
        crowdAgent->ncorners = 0;
        crowdAgent->state = DT_CROWDAGENT_STATE_WALKING;
        return true;
    }

    // Adds an enabled agent to the crowd at the mesh point nearest to its object.
    bool Join(NavMeshAgent& agent, float destinationSearchDistance) {
        if (!crowd || agent._crowdIndex >= 0) return agent._crowdIndex >= 0;
        const Vector3 point = agent.transform().Position() - Vector3(0.0f, agent.baseOffset, 0.0f);
        dtPolyRef ref = 0;
        Vector3 nearest;
        if (!FindNearest(point, PlacementSearchDistance, ref, nearest)) {
            if (!agent._placementWarned) {
                agent._placementWarned = true;
                Log::Warning("NavMeshAgent on '" + agent.gameObject().name +
                             "' is not near the navigation mesh; it waits until it is");
            }
            return false;
        }
        const dtCrowdAgentParams params = ParamsOf(agent);
        const int index = crowd->addAgent(glm::value_ptr(nearest), &params);
        if (index < 0) {
            if (!crowdFullWarned) {
                crowdFullWarned = true;
                Log::Warning("NavMeshAgent on '" + agent.gameObject().name + "' cannot join: the crowd is full (" +
                             std::to_string(crowd->getAgentCount()) + " agents, NavMeshBuildSettings::maxAgents)");
            }
            return false;
        }
        if (crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
            crowd->removeAgent(index);
            return false;
        }
        agent._crowdIndex = index;
        agent._placementWarned = false;
        ++joinedCount;
        WriteTransform(agent, 0.0f);
        if (agent._hasDestination) {
            RequestDestination(agent, destinationSearchDistance);
        } else {
            Stop(index);
        }
        return true;
    }

    // After tiles were rebuilt, polygons under agents have new ids: agents are re-placed where they stand
    // (pushed out if an obstacle now covers them) and those with a destination plan again, as the way
    // may have opened or closed.
    void AfterMeshChange(float destinationSearchDistance) {
        const dtNavMeshQuery& query = tiles->query();
        // Each agent is re-placed on its own, so the order they are visited in does not matter.
        for (NavMeshAgent* agent : agents) {
            const int index = agent->_crowdIndex;
            if (index < 0) continue;
            const dtCrowdAgent* crowdAgent = crowd->getAgent(index);
            if (crowdAgent->state != DT_CROWDAGENT_STATE_WALKING ||
                !query.isValidPolyRef(crowdAgent->corridor.getFirstPoly(), &filter)) {
                if (!Place(*agent, ToWorld(crowdAgent->npos))) {
                    Leave(*agent);
                    continue;
                }
            }
            if (agent->_hasDestination) {
                RequestDestination(*agent, destinationSearchDistance);
            } else {
                Stop(index);
            }
        }
    }

    void CheckArrivals() {
        for (NavMeshAgent* agent : agents) {
            if (agent->_crowdIndex < 0 || !agent->_hasDestination || agent->_stalled) continue;
            const int index = agent->_crowdIndex;
            const dtCrowdAgent* crowdAgent = crowd->getAgent(index);
            if (crowdAgent->state != DT_CROWDAGENT_STATE_WALKING) continue;
            if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                Stop(index);
                agent->_stalled = true;
                continue;
            }
            if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
            const float tolerance = std::max(agent->stoppingDistance, ArrivalTolerance);
            if (RemainingAlongCorners(*crowdAgent) > tolerance) continue;
            const bool complete = crowdAgent->corridor.getLastPoly() == crowdAgent->targetRef;
            Stop(index);
            // Braking has it nearly still by now; the last of its speed goes at once so it stays where it arrived.
            dtCrowdAgent* editable = crowd->getEditableAgent(index);
            dtVset(editable->vel, 0.0f, 0.0f, 0.0f);
            dtVset(editable->nvel, 0.0f, 0.0f, 0.0f);
            dtVset(editable->dvel, 0.0f, 0.0f, 0.0f);
            if (complete) {
                agent->_hasDestination = false;
            } else {
                agent->_stalled = true;
            }
        }
    }
};

NavMeshSystem::NavMeshSystem(Scene& scene) : SceneSystem(scene), _impl(std::make_unique<Impl>()) {}

NavMeshSystem::~NavMeshSystem() {
    // Components still registered (a system removed before its scene's objects) must not keep a dangling
    // crowd index.
    for (NavMeshAgent* agent : _impl->agents) {
        agent->_crowdIndex = -1;
        agent->_registered = false;
    }
    for (ObstacleRecord& record : _impl->obstacles)
        record.obstacle->_registered = false;
    _impl->crowd.reset();
    _impl->tiles.reset();
}

NavMeshSystem& NavMeshSystem::Of(Scene& scene) {
    return scene.GetOrAddSystem<NavMeshSystem>();
}

void NavMeshSystem::Clear() {
    for (NavMeshAgent* agent : _impl->agents)
        agent->_crowdIndex = -1;
    _impl->joinedCount = 0;
    _impl->crowd.reset();
    _impl->tiles.reset();
    for (ObstacleRecord& record : _impl->obstacles) {
        record.applied = false;
        record.pieces.clear();
    }
    _impl->piecesToRemove.clear();
}

bool NavMeshSystem::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    Clear();
    std::string problem;
    if (!CheckSettings(settings, problem)) {
        Log::Warning("NavMeshSystem::Build: " + problem);
        return false;
    }
    if (geometry.IsEmpty()) {
        Log::Warning("NavMeshSystem::Build: the geometry has no floor triangles");
        return false;
    }
    auto tiles = std::make_unique<NavMeshTileCache>();
    if (!tiles->Build(geometry, settings)) return false;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(settings.maxAgents, std::max(1.0f, settings.agentRadius * 2.0f), &tiles->navMesh())) {
        Log::Warning("NavMeshSystem::Build: the crowd could not be set up");
        return false;
    }
    _settings = settings;
    _impl->tiles = std::move(tiles);
    _impl->crowd = std::move(crowd);
    _impl->crowdFullWarned = false;
    _impl->lift = settings.cellHeight * 0.5f;
    UpdateObstacles();
    for (NavMeshAgent* agent : _impl->agents)
        _impl->Join(*agent, destinationSearchDistance);
    return true;
}

bool NavMeshSystem::HasMesh() const {
    return _impl->tiles != nullptr;
}

bool NavMeshSystem::SamplePosition(Vector3 source, float maxDistance, Vector3& hit) const {
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!_impl->FindNearest(source, maxDistance, ref, nearest)) return false;
    hit = _impl->ToWorld(glm::value_ptr(nearest));
    return true;
}

NavMeshPathStatus NavMeshSystem::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
    path.ClearCorners();
    if (!_impl->tiles) return path.status;
    const float horizontal = 2.0f * _settings.agentRadius + _settings.cellSize;
    const Vector3 extents(horizontal, _settings.agentHeight + _settings.agentMaxClimb, horizontal);
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!_impl->FindNearestInBox(from, extents, startRef, start) ||
        !_impl->FindNearestInBox(to, extents, endRef, end)) {
        return path.status;
    }
    dtNavMeshQuery& query = _impl->tiles->query();
    std::vector<dtPolyRef> polys(MaxPathPolys);
    int polyCount = 0;
    const dtStatus status = query.findPath(startRef, endRef, glm::value_ptr(start), glm::value_ptr(end), &_impl->filter,
                                           polys.data(), &polyCount, MaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path.status;
    const bool complete = polys[static_cast<size_t>(polyCount - 1)] == endRef;
    Vector3 finish = end;
    if (!complete) {
        float closest[3];
        if (dtStatusFailed(query.closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], glm::value_ptr(end),
                                                    closest, nullptr))) {
            return path.status;
        }
        finish = FromDetour(closest);
    }
    std::vector<float> corners(static_cast<size_t>(MaxPathCorners) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(glm::value_ptr(start), glm::value_ptr(finish), polys.data(), polyCount,
                                              corners.data(), nullptr, nullptr, &cornerCount, MaxPathCorners)) ||
        cornerCount == 0) {
        return path.status;
    }
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(_impl->ToWorld(&corners[static_cast<size_t>(i) * 3]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return path.status;
}

void NavMeshSystem::UpdateObstacles() {
    if (!_impl->tiles) return;
    NavMeshTileCache& tiles = *_impl->tiles;
    if (!_impl->piecesToRemove.empty()) {
        tiles.RemoveObstacle(_impl->piecesToRemove);
        _impl->piecesToRemove.clear();
    }
    for (ObstacleRecord& record : _impl->obstacles) {
        // An obstacle that stays where it was gives the box it gave last time, which was carved then or
        // was close enough to the carved one.
        const BoxSource source = SourceOf(*record.obstacle);
        if (record.applied && SameSource(source, record.source)) continue;
        record.source = source;
        const NavMeshTileCache::ObstacleBox box = WorldBox(source);
        if (record.applied && SameBox(box, record.box)) continue;
        if (!record.pieces.empty()) {
            tiles.RemoveObstacle(record.pieces);
            record.pieces.clear();
        }
        record.box = box;
        record.applied = true;
        const bool hasArea =
            box.halfExtents.x > 0.0f && box.halfExtents.z > 0.0f && IsFinite(box.center) && IsFinite(box.halfExtents);
        if (hasArea && !tiles.AddObstacle(box, record.pieces)) {
            // A box that does not fit is dropped whole rather than carved in part.
            tiles.RemoveObstacle(record.pieces);
            record.pieces.clear();
        }
    }
    if (tiles.Flush() && _impl->crowd) _impl->AfterMeshChange(destinationSearchDistance);
}

int NavMeshSystem::ActiveAgentCount() const {
    return _impl->joinedCount;
}

void NavMeshSystem::AfterUpdate(float dt) {
    if (!_impl->tiles) return;
    UpdateObstacles();

    dtCrowd& crowd = *_impl->crowd;
    for (NavMeshAgent* agent : _impl->agents) {
        if (agent->_crowdIndex < 0) {
            _impl->Join(*agent, destinationSearchDistance);
            continue;
        }
        const Vector3 position = agent->transform().Position();
        const Vector3 moved = position - agent->_lastWrittenPosition;
        if (glm::dot(moved, moved) > ExternalMoveEpsilonSquared) WarpAgent(*agent, position);
    }

    if (dt > 0.0f && ActiveAgentCount() > 0) {
        const int steps = std::clamp(static_cast<int>(std::ceil(dt / MaxCrowdStep)), 1, MaxCrowdSteps);
        const float step = dt / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            _impl->PassParameters();
            crowd.update(step, nullptr);
            _impl->CheckArrivals();
        }
    }
    for (NavMeshAgent* agent : _impl->agents) {
        if (agent->_crowdIndex >= 0) _impl->WriteTransform(*agent, dt);
    }
}

void NavMeshSystem::AddObstacle(NavMeshObstacle& obstacle) {
    if (obstacle._registered) return;
    obstacle._registered = true;
    ObstacleRecord record;
    record.obstacle = &obstacle;
    _impl->obstacles.push_back(std::move(record));
}

void NavMeshSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (!obstacle._registered) return;
    obstacle._registered = false;
    auto& records = _impl->obstacles;
    const auto it =
        std::find_if(records.begin(), records.end(), [&](const ObstacleRecord& r) { return r.obstacle == &obstacle; });
    if (it == records.end()) return;
    // Uncarved in the next update, with every other change, rather than inside OnDisable.
    _impl->piecesToRemove.insert(_impl->piecesToRemove.end(), it->pieces.begin(), it->pieces.end());
    records.erase(it);
}

void NavMeshSystem::AddAgent(NavMeshAgent& agent) {
    if (agent._registered) return;
    agent._registered = true;
    agent._crowdIndex = -1;
    agent._placementWarned = false;
    // Joins in the next update, once the code enabling it has had the chance to place its object.
    _impl->agents.push_back(&agent);
}

void NavMeshSystem::RemoveAgent(NavMeshAgent& agent) {
    if (!agent._registered) return;
    agent._registered = false;
    _impl->Leave(agent);
    agent._hasDestination = false;
    agent._stalled = false;
    std::erase(_impl->agents, &agent);
}

bool NavMeshSystem::SetAgentDestination(NavMeshAgent& agent, Vector3 destination) {
    if (!agent._registered) {
        Log::Warning("NavMeshAgent::SetDestination on '" + agent.gameObject().name +
                     "': the agent is not enabled on an active object");
        return false;
    }
    if (!IsFinite(destination)) return false;
    if (agent._crowdIndex < 0) {
        agent._destination = destination;
        agent._hasDestination = true;
        agent._stalled = false;
        return true;
    }
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!_impl->FindNearest(destination, destinationSearchDistance, ref, nearest)) return false;
    agent._destination = destination;
    agent._hasDestination = true;
    agent._stalled = false;
    _impl->crowd->requestMoveTarget(agent._crowdIndex, ref, glm::value_ptr(nearest));
    return true;
}

void NavMeshSystem::ResetAgentPath(NavMeshAgent& agent) {
    agent._hasDestination = false;
    agent._stalled = false;
    if (agent._crowdIndex >= 0) _impl->Stop(agent._crowdIndex);
}

bool NavMeshSystem::WarpAgent(NavMeshAgent& agent, Vector3 position) {
    if (!IsFinite(position)) return false;
    agent.transform().SetPosition(position);
    agent._lastWrittenPosition = agent.transform().Position();
    if (!agent._registered || !_impl->crowd) return false;
    if (agent._crowdIndex < 0) return _impl->Join(agent, destinationSearchDistance);
    if (!_impl->Place(agent, position - Vector3(0.0f, agent.baseOffset, 0.0f))) {
        // Off the mesh: it leaves the crowd and joins again once its object is near the mesh.
        _impl->Leave(agent);
        return false;
    }
    _impl->WriteTransform(agent, 0.0f);
    if (agent._hasDestination) {
        _impl->RequestDestination(agent, destinationSearchDistance);
    } else {
        _impl->Stop(agent._crowdIndex);
    }
    return true;
}

Vector3 NavMeshSystem::AgentVelocity(const NavMeshAgent& agent) const {
    if (agent._crowdIndex < 0 || !_impl->crowd) return Vector3(0.0f);
    return FromDetour(_impl->crowd->getAgent(agent._crowdIndex)->vel);
}

Vector3 NavMeshSystem::AgentMeshPosition(const NavMeshAgent& agent) const {
    if (agent._crowdIndex < 0 || !_impl->crowd) {
        return agent.transform().Position() - Vector3(0.0f, agent.baseOffset, 0.0f);
    }
    return _impl->ToWorld(_impl->crowd->getAgent(agent._crowdIndex)->npos);
}

float NavMeshSystem::AgentRemainingDistance(const NavMeshAgent& agent) const {
    if (!agent._hasDestination || agent._stalled) return 0.0f;
    if (agent._crowdIndex < 0 || !_impl->crowd) return Distance(AgentMeshPosition(agent), agent._destination);
    return RemainingAlongCorners(*_impl->crowd->getAgent(agent._crowdIndex));
}

bool NavMeshSystem::AgentPathPending(const NavMeshAgent& agent) const {
    if (!agent._hasDestination || agent._stalled) return false;
    if (agent._crowdIndex < 0 || !_impl->crowd) return true;
    const unsigned char state = _impl->crowd->getAgent(agent._crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace engine
