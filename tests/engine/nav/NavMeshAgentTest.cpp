/*
 * Drives navigation agents through a ticking scene and checks where their objects end up, how fast
 * they move and what state they report. Before each test a mesh is built from a floor divided by a
 * wall with an opening. A typical test adds an agent, ticks once so that it is on the mesh, sets a
 * destination and ticks on until the path is gone. The scene and its navigation system are shared
 * by the helpers and the test body, while tests that need other starting conditions rebuild the
 * mesh or make a scene of their own.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/engine/nav/NavTestWorld.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

constexpr float Dt = 1.0f / 60;

// Leaves out y, so the speed checks measure movement across the ground only.
float Horizontal(Vector3 v) {
    return std::hypot(v.x, v.z);
}

class NavMeshAgent : public testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without a mesh.
    void SetUp() override { ASSERT_TRUE(nav.Build(navtest::FloorWithOpening())); }

    // The position is set before the component is added, so the agent starts out at the requested
    // place and not at the object's default one. The object belongs to the scene, and the returned
    // reference is good only while that object lives.
    engine::NavMeshAgent& AddAgent(Vector3 position, const char* name = "agent") {
        engine::GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<engine::NavMeshAgent>();
    }

    // Ticks until the agent has no path left (or `seconds` pass); returns the frames ticked.
    int RunUntilArrived(engine::NavMeshAgent& agent, float seconds) {
        int frames = 0;
        // The frame limit keeps a stuck agent from hanging the test: 10 seconds allow about 600
        // frames. The return value does not tell arrival from running out of time, so callers
        // check the position or hasPath() afterwards.
        while (agent.hasPath() && frames < static_cast<int>(seconds / Dt)) {
            scene.Tick(Dt);
            ++frames;
        }
        return frames;
    }

    // The scene must be declared before nav, because members are initialised in declaration order
    // and nav is looked up from the scene.
    engine::Scene scene{11};
    engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(scene);
};

TEST_F(NavMeshAgent, ReachesItsDestinationThroughTheOpeningWithTheObjectFollowing) {
    engine::NavMeshAgent& agent = AddAgent({-20, 0, -20});
    agent.speed = 6;
    scene.Tick(Dt);
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vector3 destination(-20, 0, 20);
    ASSERT_TRUE(agent.SetDestination(destination));

    NavMeshPath planned;
    ASSERT_TRUE(agent.CalculatePath(destination, planned));
    // Sums the straight pieces between neighbouring corners. The result serves twice: as a bound
    // on the distance the agent reports, and as the basis of the time limit at the end.
    float plannedLength = 0;
    for (size_t i = 1; i < planned.corners.size(); ++i)
        plannedLength += engine::Distance(planned.corners[i - 1], planned.corners[i]);

    scene.Tick(Dt);
    // The crowd plans its own path (a little longer until it is smoothed on the way), so roughly the same.
    EXPECT_LE(agent.remainingDistance(), plannedLength * 1.05f);
    // No route can be shorter than the straight line, so this is the lower bound to go with the
    // planned length above.
    EXPECT_GE(agent.remainingDistance(), engine::Distance(agent.transform().Position(), destination));

    Vector3 previous = agent.transform().Position();
    float topSpeed = 0;
    float lastSpeed = 0;
    bool facedTravel = false;
    int frames = 0;
    while (agent.hasPath() && frames < 30 * 60) {
        scene.Tick(Dt);
        ++frames;
        const Vector3 now = agent.transform().Position();
        // Tests the segment between two frames rather than a single position, so a step that jumps
        // clean through the wall is caught too. It is an ASSERT so that the first bad frame ends
        // the test instead of flooding the output.
        ASSERT_TRUE(navtest::CrossesWallThroughOpening(previous, now)) << "frame " << frames;
        const Vector3 velocity = agent.velocity();
        EXPECT_LE(Horizontal(velocity), agent.speed + 1e-3f) << "frame " << frames;
        // At speed 6 a frame may cover 6 / 60 = 0.1 units, plus a thousandth for rounding.
        EXPECT_LE(engine::Distance(previous, now), agent.speed * Dt + 1e-3f) << "frame " << frames;
        topSpeed = std::max(topSpeed, Horizontal(velocity));
        // Recorded only while a path remains, so it ends up as the speed just before arrival.
        // Taken on the arrival frame as well, it could be zero and hide an abrupt stop.
        if (agent.hasPath()) lastSpeed = Horizontal(velocity);
        // Facing is judged only at a good speed, when the direction of travel is clear; this also
        // keeps the division by the length away from zero. A dot product of 0.95 is an angle of
        // about 18 degrees.
        if (Horizontal(velocity) > 5.0f) {
            facedTravel =
                facedTravel || glm::dot(agent.transform().Forward(), velocity / glm::length(velocity)) > 0.95f;
        }
        previous = now;
    }
    EXPECT_FALSE(agent.hasPath()) << "arrived";
    EXPECT_LT(engine::Distance(agent.transform().Position(), destination), 0.1f);
    EXPECT_GT(topSpeed, 5.9f);
    EXPECT_LT(lastSpeed, 2.0f) << "braked before arriving rather than stopping dead";
    EXPECT_TRUE(facedTravel) << "turned to face the way it moves";
    // About the planned length at full speed, plus speeding up and slowing down at the corners and the end.
    EXPECT_LT(static_cast<float>(frames) * Dt, plannedLength / agent.speed + 3.0f);

    // It comes to rest: its velocity reaches exactly zero and it stays put.
    for (int i = 0; i < 30; ++i)
        scene.Tick(Dt);
    // Compared exactly and not within a tolerance, so that even a slow creep fails.
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    const Vector3 rest = agent.transform().Position();
    for (int i = 0; i < 30; ++i)
        scene.Tick(Dt);
    EXPECT_EQ(agent.transform().Position(), rest);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgent, BaseOffsetKeepsTheObjectAboveTheMesh) {
    engine::NavMeshAgent& agent = AddAgent({-10, 1.5f, -10});
    agent.baseOffset = 1.5f;
    scene.Tick(Dt);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({-5, 0, -10}));
    RunUntilArrived(agent, 10);
    EXPECT_NEAR(agent.transform().Position().x, -5, 0.1f);
    // The destination was given at y = 0, yet the object must end near 1.5: the agent goes to the
    // mesh and the offset lifts the object above it.
    EXPECT_NEAR(agent.transform().Position().y, 1.5f, 0.25f);
}

TEST_F(NavMeshAgent, AnAgentEnabledBeforeTheMeshJoinsOnceItIsBuilt) {
    // A separate scene is needed because the shared one already had its mesh built in SetUp.
    engine::Scene world;
    auto& system = engine::NavMeshSystem::Of(world);
    engine::GameObject& object = world.CreateGameObject("early");
    object.transform().SetPosition({-10, 0, -10});
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    world.Tick(Dt);
    EXPECT_FALSE(agent.isOnNavMesh());
    // With no mesh yet the request is still accepted, and pathPending() tells the caller that it
    // waits.
    EXPECT_TRUE(agent.SetDestination({-10, 0, -20})) << "kept until the agent joins";
    EXPECT_TRUE(agent.pathPending());
    world.Tick(Dt);
    EXPECT_EQ(object.transform().Position(), Vector3(-10, 0, -10));

    ASSERT_TRUE(system.Build(navtest::FloorWithOpening()));
    // There is no tick between Build and this check, so building the mesh must itself bring in the
    // waiting agents.
    EXPECT_TRUE(agent.isOnNavMesh());
    for (int i = 0; i < 10 * 60 && agent.hasPath(); ++i)
        world.Tick(Dt);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(engine::Distance(object.transform().Position(), {-10, 0, -20}), 0.1f);
}

TEST_F(NavMeshAgent, DisablingLeavesTheCrowdAndForgetsTheDestination) {
    engine::NavMeshAgent& agent = AddAgent({-10, 0, -10});
    scene.Tick(Dt);
    ASSERT_TRUE(agent.SetDestination({-10, 0, -25}));
    for (int i = 0; i < 30; ++i)
        scene.Tick(Dt);
    ASSERT_EQ(nav.ActiveAgentCount(), 1);

    agent.SetEnabled(false);
    // The count is read straight after disabling, so leaving the crowd must not wait for the next
    // tick.
    EXPECT_EQ(nav.ActiveAgentCount(), 0);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    const Vector3 stopped = agent.transform().Position();
    for (int i = 0; i < 30; ++i)
        scene.Tick(Dt);
    EXPECT_EQ(agent.transform().Position(), stopped);
    // A disabled agent refuses a destination, unlike an enabled one that is still waiting for a
    // mesh, which accepts and keeps it.
    EXPECT_FALSE(agent.SetDestination({-10, 0, -25}));

    // Re-enabled, it joins where its object stands and waits for a destination.
    agent.SetEnabled(true);
    for (int i = 0; i < 30; ++i)
        scene.Tick(Dt);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Half a second of ticks without moving off shows that the destination set before disabling
    // was not picked up again.
    EXPECT_LT(engine::Distance(agent.transform().Position(), stopped), 0.05f);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
}

TEST_F(NavMeshAgent, MovingItsObjectFromOtherCodeWarpsIt) {
    struct Case {
        const char* name;
        bool moveParent;
    };
    for (const Case c : {Case{"object moved", false}, Case{"parent moved", true}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject& root = scene.CreateGameObject("root");
        engine::GameObject& child = scene.CreateGameObject("runner", &root.transform());
        auto& agent = child.AddComponent<engine::NavMeshAgent>();
        root.transform().SetPosition({-20, 0, -20});
        scene.Tick(Dt);
        ASSERT_TRUE(agent.SetDestination({-20, 0, -5}));
        // Twenty frames of walking give the agent a speed and a path, so the move below interrupts
        // a journey under way.
        for (int i = 0; i < 20; ++i)
            scene.Tick(Dt);

        const Vector3 station(10, 0, -20);
        if (c.moveParent) {
            root.transform().SetPosition(station);
        } else {
            child.transform().SetPosition(station);
        }
        // Moving the parent carries the child's offset from it (gained while walking) along.
        const Vector3 movedTo = child.transform().Position();
        // When the child is moved, movedTo is the station itself. When the parent is moved, it is
        // off by what the child walked in a third of a second, which must stay under one unit.
        ASSERT_LT(engine::Distance(movedTo, station), 1.0f);
        scene.Tick(Dt);
        // The agent goes on walking during this tick, so a small step is allowed: 0.05 units in
        // one frame is 3 units a second.
        EXPECT_LT(engine::Distance(child.transform().Position(), movedTo), 0.05f) << "not pulled back";
        EXPECT_TRUE(agent.hasPath()) << "the destination is kept";
        RunUntilArrived(agent, 20);
        EXPECT_LT(engine::Distance(child.transform().Position(), {-20, 0, -5}), 0.1f);
        // Removes the runner and ticks, so that the next case does not share the crowd with it.
        scene.Destroy(root);
        scene.Tick(Dt);
    }
}

TEST_F(NavMeshAgent, WarpPlacesItOnTheNearestMeshPointOrReportsThatNoneIsNear) {
    engine::NavMeshAgent& agent = AddAgent({-10, 0, -10});
    scene.Tick(Dt);
    // The target hangs half a unit above the floor, and the object must land on the floor below
    // it.
    EXPECT_TRUE(agent.Warp({10, 0.5f, -15}));
    EXPECT_LT(engine::Distance(agent.transform().Position(), {10, 0, -15}), 0.1f);
    // A further tick shows that the crowd has taken over the new place and does not drag the
    // object back to the old one.
    scene.Tick(Dt);
    EXPECT_LT(engine::Distance(agent.transform().Position(), {10, 0, -15}), 0.1f);

    testsupport::CapturedLog log;
    EXPECT_FALSE(agent.Warp({200, 0, 0}));
    // Even a failed warp moves the object to the requested point; the agent is then off the mesh
    // until a later warp succeeds.
    EXPECT_EQ(agent.transform().Position(), Vector3(200, 0, 0));
    EXPECT_FALSE(agent.isOnNavMesh());
    scene.Tick(Dt);
    // The second tick is there to show that an agent still off the mesh does not repeat its
    // warning every frame.
    scene.Tick(Dt);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "not near the navigation mesh"), 1) << "warned once";
    EXPECT_TRUE(agent.Warp({0, 0, -10}));
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgent, StopsAtAClosedWallAndGoesOnWhenItOpens) {
    engine::GameObject& gate = navtest::AddGate(scene);
    engine::NavMeshAgent& agent = AddAgent({17, 0, 5});
    agent.speed = 8;
    scene.Tick(Dt);
    const Vector3 beyond(0, 0, 25);
    NavMeshPath path;
    ASSERT_TRUE(agent.CalculatePath(beyond, path));
    // While the gate is closed the far side cannot be reached, so the best path ends short of it.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(agent.SetDestination(beyond));

    // Eight seconds at speed 8 would cover up to 64 units, leaving plenty of time to reach the
    // wall and settle.
    for (int i = 0; i < 8 * 60; ++i)
        scene.Tick(Dt);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f)) << "stopped at the wall";
    EXPECT_LT(agent.transform().Position().z, navtest::GateZ);
    EXPECT_GT(agent.transform().Position().z, navtest::GateZ - 2.0f);
    EXPECT_TRUE(agent.hasPath()) << "still meaning to get there";

    // No new destination is set after this: the agent must notice by itself that the mesh has
    // opened and carry on to the old one.
    gate.SetActive(false);
    RunUntilArrived(agent, 10);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(engine::Distance(agent.transform().Position(), beyond), 0.1f);
}

TEST_F(NavMeshAgent, AgentsKeepTheirPlacesWhenAnObstacleChanges) {
    // The rock stands in the same tile as both agents, so every polygon under them is rebuilt.
    engine::NavMeshAgent& idle = AddAgent({-5, 0, -5}, "idle");
    engine::NavMeshAgent& walker = AddAgent({-8, 0, -12}, "walker");
    walker.speed = 4;
    engine::GameObject& rock = scene.CreateGameObject("rock");
    rock.transform().SetPosition({-2, 1, -10});
    rock.AddComponent<engine::NavMeshObstacle>().size = {2, 2, 2};
    // Switched off before the first tick, so both agents settle and the walker sets out on a mesh
    // without the rock.
    rock.SetActive(false);
    scene.Tick(Dt);
    ASSERT_TRUE(walker.SetDestination({-8, 0, -22}));
    for (int i = 0; i < 30; ++i)
        scene.Tick(Dt);

    // Covers carving, uncarving and carving again, each while the walker is on its way.
    for (const bool active : {true, false, true}) {
        SCOPED_TRACE(active ? "rock appears" : "rock goes");
        const Vector3 idleBefore = idle.transform().Position();
        const Vector3 walkerBefore = walker.transform().Position();
        const Vector3 velocityBefore = walker.velocity();
        rock.SetActive(active);
        scene.Tick(Dt);
        EXPECT_LT(engine::Distance(idle.transform().Position(), idleBefore), 1e-3f);
        const Vector3 step = walker.transform().Position() - walkerBefore;
        // At speed 4 the longest step is 4 / 60, about 0.067 units; being put back at some other
        // point of the rebuilt mesh would show as a longer one.
        EXPECT_LE(glm::length(step), walker.speed * Dt + 1e-3f) << "no jump";
        // A positive dot product needs a step within 90 degrees of the earlier velocity, so
        // standing still for a frame fails as well.
        EXPECT_GT(glm::dot(step, velocityBefore), 0.0f) << "keeps going the same way";
    }
    RunUntilArrived(walker, 10);
    EXPECT_LT(engine::Distance(walker.transform().Position(), {-8, 0, -22}), 0.1f);
}

TEST_F(NavMeshAgent, ANewObstacleOverAnAgentPushesItOutToTheMesh) {
    engine::NavMeshAgent& agent = AddAgent({-10, 0, -10});
    scene.Tick(Dt);
    engine::GameObject& rock = scene.CreateGameObject("rock");
    // The rock covers x from -12 to -9, with the agent inside at -10. Being off centre makes the
    // side at -9 the nearest, one unit away.
    rock.transform().SetPosition({-10.5f, 1, -10});
    rock.AddComponent<engine::NavMeshObstacle>().size = {3, 2, 3};
    scene.Tick(Dt);
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vector3 at = agent.transform().Position();
    // Half the rock's width plus the agent's radius, less one cell because the mesh edge follows
    // the cell grid. A point is outside the square as soon as either axis exceeds this, hence the
    // larger of the two distances below.
    const float clearance = 1.5f + nav.settings().agentRadius - nav.settings().cellSize;
    EXPECT_GE(std::max(std::abs(at.x + 10.5f), std::abs(at.z + 10)), clearance) << "outside the rock";
    EXPECT_LT(engine::Distance(at, {-10, 0, -10}), 3.0f) << "to the nearest edge, not somewhere else";
    ASSERT_TRUE(agent.SetDestination({-20, 0, -20}));
    RunUntilArrived(agent, 10);
    EXPECT_LT(engine::Distance(agent.transform().Position(), {-20, 0, -20}), 0.1f);
}

TEST_F(NavMeshAgent, AnAgentBeyondTheCrowdsCapacityWaitsForAFreeSlot) {
    engine::NavMeshBuildSettings settings;
    settings.maxAgents = 2;
    // Builds again over the mesh from SetUp, this time with room for only two agents.
    ASSERT_TRUE(nav.Build(navtest::FloorWithOpening(), settings));
    testsupport::CapturedLog log;
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i)
        agents.push_back(&AddAgent({-10.0f + 3.0f * static_cast<float>(i), 0, -10}));
    scene.Tick(Dt);
    // A second tick lets the refused agent try again, so the count of one below also shows that
    // the warning is not repeated.
    scene.Tick(Dt);
    EXPECT_EQ(nav.ActiveAgentCount(), 2);
    EXPECT_FALSE(agents[2]->isOnNavMesh());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "crowd is full"), 1);
    agents[0]->SetEnabled(false);
    // The freed slot is taken up during a tick, so the waiting agent is checked only after one.
    scene.Tick(Dt);
    EXPECT_TRUE(agents[2]->isOnNavMesh());
}

TEST_F(NavMeshAgent, RebuildingTheMeshKeepsAgentsWhereTheyAreAndWhereTheyAreGoing) {
    engine::NavMeshAgent& agent = AddAgent({-10, 0, -10});
    scene.Tick(Dt);
    ASSERT_TRUE(agent.SetDestination({-10, 0, -25}));
    for (int i = 0; i < 40; ++i)
        scene.Tick(Dt);
    const Vector3 before = agent.transform().Position();
    ASSERT_TRUE(nav.Build(navtest::FloorWithOpening()));
    // Everything from here to hasPath() is checked without a tick, so the rebuild itself must put
    // the agent back with its place and destination.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(engine::Distance(agent.transform().Position(), before), 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    RunUntilArrived(agent, 10);
    EXPECT_LT(engine::Distance(agent.transform().Position(), {-10, 0, -25}), 0.1f);
}

TEST_F(NavMeshAgent, LongFramesStillKeepItToTheMesh) {
    engine::NavMeshAgent& agent = AddAgent({-20, 0, -20});
    agent.speed = 12;
    agent.acceleration = 40;
    scene.time.timeScale = 3.0f; // frames of up to a second of game time
    scene.Tick(Dt);
    ASSERT_TRUE(agent.SetDestination({-20, 0, 20}));
    Vector3 previous = agent.transform().Position();
    for (int frame = 0; frame < 60 && agent.hasPath(); ++frame) {
        // One frame is 0.3 * 3 = 0.9 seconds of game time, enough for 12 * 0.9 = 10.8 units at
        // full speed. Moving that far in a straight line could carry the agent through the wall.
        scene.Tick(0.3f);
        const Vector3 now = agent.transform().Position();
        EXPECT_TRUE(navtest::CrossesWallThroughOpening(previous, now)) << "frame " << frame;
        previous = now;
    }
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(engine::Distance(agent.transform().Position(), {-20, 0, 20}), 0.1f);
}

TEST_F(NavMeshAgent, SetDestinationFarFromTheMeshIsRefused) {
    engine::NavMeshAgent& agent = AddAgent({-10, 0, -10});
    scene.Tick(Dt);
    EXPECT_FALSE(agent.SetDestination({0, 0, 100}));
    EXPECT_FALSE(agent.hasPath());
    // A destination off the mesh but within the search distance heads for the nearest mesh point.
    EXPECT_TRUE(agent.SetDestination({-10, 6, -33}));
    RunUntilArrived(agent, 15);
    EXPECT_FALSE(agent.hasPath());
    // The agent must stop inside the floor's edge but within 1.5 units of it, since the
    // destination itself lies beyond the edge.
    EXPECT_GT(agent.transform().Position().z, -navtest::Half);
    EXPECT_LT(agent.transform().Position().z, -navtest::Half + 1.5f);
}

TEST_F(NavMeshAgent, ResetPathBringsItToAStop) {
    engine::NavMeshAgent& agent = AddAgent({-10, 0, -10});
    scene.Tick(Dt);
    ASSERT_TRUE(agent.SetDestination({-10, 0, -25}));
    for (int i = 0; i < 60; ++i)
        scene.Tick(Dt);
    // Makes sure the agent is really moving, as otherwise coming to a stop below would prove
    // nothing.
    ASSERT_GT(Horizontal(agent.velocity()), 1.0f);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    for (int i = 0; i < 60; ++i)
        scene.Tick(Dt);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    EXPECT_GT(agent.transform().Position().z, -25 + 1.0f) << "stopped short of the old destination";
}

TEST_F(NavMeshAgent, ACrowdRunsTheSameInTwoScenes) {
    // Results go out through a parameter because ASSERT_TRUE returns from the function it is in,
    // which therefore has to return void.
    const auto run = [](std::vector<Vector3>& out) {
        engine::Scene world(1);
        auto& system = engine::NavMeshSystem::Of(world);
        ASSERT_TRUE(system.Build(navtest::FloorWithOpening()));
        std::vector<engine::NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            auto& object = world.CreateGameObject("agent");
            // The starts run from x = -20 to -5 and the goals from -5 to -20, so agent 0 crosses
            // to where agent 5 began, and the other way round.
            object.transform().SetPosition({-20.0f + 3.0f * static_cast<float>(i), 0, -10});
            agents.push_back(&object.AddComponent<engine::NavMeshAgent>());
        }
        world.Tick(Dt);
        // Crossing destinations, so the agents have to avoid each other.
        for (int i = 0; i < 6; ++i)
            agents[static_cast<size_t>(i)]->SetDestination({-5.0f - 3.0f * static_cast<float>(i), 0, 10});
        for (int frame = 0; frame < 400; ++frame)
            world.Tick(Dt);
        for (const auto* agent : agents)
            out.push_back(agent->transform().Position());
    };
    std::vector<Vector3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    // Positions must be equal to the last bit of rounding; a tolerance would let small differences
    // between runs go by.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "agent " << i;
}

} // namespace
