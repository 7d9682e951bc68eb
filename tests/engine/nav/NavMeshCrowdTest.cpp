// The navigation system leans on DetourCrowd behaving in a certain way; these tests hold the installed
// library to it.
#include "engine/nav/NavMeshTileCache.h"
#include "tests/engine/nav/NavTestWorld.h"

#include <gtest/gtest.h>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr float Dt = 1.0f / 60;
// Both crowds start from this same set of flags, and MakeCrowd takes away a single one where the
// comparison calls for it.
constexpr unsigned char AllSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Memory from dtAllocCrowd has to go back through dtFreeCrowd, as Detour uses its own allocation
// functions and plain delete would not match them.
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// The goal is read only for agents that are not stopped; the stopped ones carry zeros there.
struct Walker {
    float start[3];
    float goal[3];
    bool stopped; // asked for the zero velocity, still moving at first
};

// Two agents standing almost on the same spot and two walking straight through them, so the stopped ones
// are pushed about and steered round while they brake.
constexpr std::array<Walker, 4> Walkers{{
    {{-10.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, true},
    {{-10.2f, 0.0f, -10.1f}, {0.0f, 0.0f, 0.0f}, true},
    {{-16.0f, 0.0f, -10.0f}, {-4.0f, 0.0f, -10.0f}, false},
    {{-10.0f, 0.0f, -4.0f}, {-10.0f, 0.0f, -16.0f}, false},
}};

// Adds the agents in table order to an empty crowd, so agent i is Walkers[i], which the test
// relies on. The crowd keeps using the mesh inside tiles, so tiles must outlive it.
std::unique_ptr<dtCrowd, CrowdDeleter> MakeCrowd(engine::NavMeshTileCache& tiles, bool stoppedAvoid) {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    EXPECT_TRUE(crowd->init(8, 1.0f, &tiles.navMesh()));
    const dtQueryFilter filter;
    const float extents[3] = {2.0f, 2.0f, 2.0f};
    for (const Walker& walker : Walkers) {
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = 6.0f;
        params.pathOptimizationRange = 15.0f;
        params.updateFlags = AllSteering;
        // Only the stopped agents lose avoidance, and only when stoppedAvoid is false. The walkers
        // have the same flags in both crowds, so any difference in movement comes from this one
        // bit.
        if (walker.stopped && !stoppedAvoid)
            params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        params.obstacleAvoidanceType = 3;
        const int index = crowd->addAgent(walker.start, &params);
        EXPECT_GE(index, 0);
        if (walker.stopped) {
            const float zero[3] = {0.0f, 0.0f, 0.0f};
            crowd->requestMoveVelocity(index, zero);
            dtCrowdAgent* agent = crowd->getEditableAgent(index);
            // Writes a velocity straight into the agent so that it has something to brake from:
            // about 2.24 units a second, below its top speed of 3.5.
            agent->vel[0] = 2.0f;
            agent->vel[2] = -1.0f;
        } else {
            dtPolyRef goalRef = 0;
            float goal[3];
            // A move target needs a polygon as well as a point. The reference stays 0 when no
            // polygon lies within the extents, which the check below catches.
            tiles.query().findNearestPoly(walker.goal, extents, &filter, &goalRef, goal);
            EXPECT_NE(goalRef, 0u);
            crowd->requestMoveTarget(index, goalRef, goal);
        }
    }
    return crowd;
}

TEST(NavMeshCrowd, AnAgentToldToStopMovesTheSameWithoutAvoidance) {
    engine::NavMeshTileCache tiles;
    ASSERT_TRUE(tiles.Build(navtest::FloorWithOpening(), {}));
    auto avoiding = MakeCrowd(tiles, true);
    auto plain = MakeCrowd(tiles, false);
    const float startX = avoiding->getAgent(0)->npos[0];
    for (int step = 0; step < 240; ++step) {
        avoiding->update(Dt, nullptr);
        plain->update(Dt, nullptr);
        for (int i = 0; i < static_cast<int>(Walkers.size()); ++i) {
            const dtCrowdAgent& a = *avoiding->getAgent(i);
            const dtCrowdAgent& b = *plain->getAgent(i);
            // Compares the bytes, so the two crowds must agree exactly at every step and a tiny
            // drift cannot build up unnoticed.
            ASSERT_EQ(std::memcmp(a.npos, b.npos, sizeof(a.npos)), 0) << "agent " << i << ", step " << step;
            ASSERT_EQ(std::memcmp(a.vel, b.vel, sizeof(a.vel)), 0) << "agent " << i << ", step " << step;
        }
    }
    // Without real movement the comparison above would hold trivially, so this makes sure the
    // stopped agent was pushed or coasted.
    EXPECT_GT(std::abs(avoiding->getAgent(0)->npos[0] - startX), 0.1f) << "the stopped agent was moved about";
    EXPECT_EQ(avoiding->getAgent(0)->vel[0], 0.0f) << "and came to rest";
    // This walker set out at x = -16, so passing -6 takes it beyond the stopped pair around -10.
    EXPECT_GT(avoiding->getAgent(2)->npos[0], -6.0f) << "the walkers got past";
}

} // namespace
