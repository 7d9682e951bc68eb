/*
 * Runs the scene's navigation mesh system through sampling, path finding, obstacle carving and
 * rebuilding. The fixture starts a scene and builds a mesh from a 60 x 60 floor cut by a wall with
 * one opening, and the tests query that mesh or build over it. An obstacle change reaches the mesh
 * only at a scene tick or an explicit UpdateObstacles, so a test that changes a gate must do one
 * of these before it expects another path. The gate tests keep both path ends north of the fixed
 * wall, so that only the gate can block them.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavTestWorld.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// Sums the straight segments between neighbouring corners. Starting at 1 gives 0 for an empty or
// one-corner path without computing size() - 1, which would wrap on an empty vector.
float PathLength(const NavMeshPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += engine::Distance(path.corners[i - 1], path.corners[i]);
    return length;
}

// This fixture shares its name with the engine class, so inside the tests the engine's type has to
// be written engine::NavMeshSystem.
class NavMeshSystem : public testing::Test {
protected:
    void SetUp() override {
        scene.Start();
        // A fatal failure here makes GoogleTest skip the test body, so the tests may rely on a
        // mesh being there.
        ASSERT_TRUE(nav.Build(navtest::FloorWithOpening()));
    }

    // Must stay declared before `nav`, whose initialiser looks the system up in this scene.
    engine::Scene scene{3};
    engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(scene);
};

TEST_F(NavMeshSystem, SamplePositionFindsTheNearestFloorPointWithinTheDistance) {
    struct Case {
        const char* name;
        Vector3 source;
        float maxDistance;
        bool found;
        Vector3 expected; // checked to within a cell when found
        // Set when the source lies inside the wall, where a hit on either face is accepted; the
        // default lets the other rows leave it out.
        bool eitherSideOfTheWall = false;
    };
    // The mesh stops an agent's radius short of edges and walls, so the expected points lie at x =
    // 30 - r by the floor's edge and z = 0.5 + r by the wall.
    const float r = engine::NavMeshBuildSettings{}.agentRadius;
    const Case cases[] = {
        {"on the floor", {5, 0, -10}, 1.0f, true, {5, 0, -10}},
        {"above the floor", {5, 3, -10}, 4.0f, true, {5, 0, -10}},
        {"too high above the floor", {5, 3, -10}, 2.0f, false, {}},
        {"just past the floor's edge", {32, 0, -10}, 5.0f, true, {navtest::Half - r, 0, -10}},
        {"far past the floor's edge", {45, 0, -10}, 5.0f, false, {}},
        {"inside the wall", {0, 0, 0.2f}, 3.0f, true, {0, 0, navtest::WallHalfThickness + r}, true},
        {"negative distance", {5, 0, -10}, -1.0f, false, {}},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 5.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A point no query here could return, so a write to the output of a failed query shows up
        // below.
        const Vector3 untouched(-99, -99, -99);
        Vector3 hit = untouched;
        ASSERT_EQ(nav.SamplePosition(c.source, c.maxDistance, hit), c.found);
        if (!c.found) {
            EXPECT_EQ(hit, untouched);
            continue;
        }
        // The sides of the mesh follow voxel cells, hence the loose tolerance on x and z; the
        // floor is flat, so the height is held much closer.
        EXPECT_NEAR(hit.x, c.expected.x, 0.5f);
        EXPECT_NEAR(hit.y, c.expected.y, 0.01f);
        EXPECT_NEAR(c.eitherSideOfTheWall ? std::abs(hit.z) : hit.z, c.expected.z, 0.5f);
        // The limit covers the height too: from 3 above the floor a distance of 4 reaches it and 2
        // does not.
        EXPECT_LE(engine::Distance(hit, c.source), c.maxDistance);
    }
}

TEST_F(NavMeshSystem, PathGoesRoundTheWallThroughItsOpening) {
    // Mirror images across the wall. The straight line between them would cross z = 0 at x = -20,
    // where the wall is solid.
    const Vector3 from(-20, 0, -20), to(-20, 0, 20);
    NavMeshPath path;
    ASSERT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Two corners would be one straight segment through the wall, so a real detour needs at least
    // one bend between its ends.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(engine::Distance(path.corners.front(), from), 0.0f, 0.3f);
    EXPECT_NEAR(engine::Distance(path.corners.back(), to), 0.0f, 0.3f);
    // The helper returns true for a segment that stays on one side, so every segment can be
    // checked without first finding the one that crosses.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_TRUE(navtest::CrossesWallThroughOpening(path.corners[i - 1], path.corners[i])) << "segment " << i;
    }
    // The detour to the opening and back: at least twice the way east to it, and no wild wandering.
    EXPECT_GT(PathLength(path), 2 * std::hypot(navtest::OpeningMinX + 20.0f, 20.0f));
    // With the opening's near side at x = 14, each leg is hypot(34, 20), about 39.4, so the length
    // must lie between about 78.9 and 83.9.
    EXPECT_LT(PathLength(path), 2 * std::hypot(navtest::OpeningMinX + 20.0f, 20.0f) + 5.0f);
}

TEST_F(NavMeshSystem, PathIsPartialWhileAClosedWallStandsAndCompleteOnceItOpens) {
    enum class Opening { Deactivate, DisableComponent, Destroy };
    struct Case {
        const char* name;
        Opening opening;
    };
    const Case cases[] = {
        {"object deactivated", Opening::Deactivate},
        {"component disabled", Opening::DisableComponent},
        {"object destroyed", Opening::Destroy},
    };
    // Both ends are north of the wall at z = 0, with the gate at z = 15 between them.
    const Vector3 from(17, 0, 5), to(0, 0, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& gate = navtest::AddGate(scene);
        // The new gate is carved during this tick; without it the path below would still be
        // complete.
        scene.Tick(1.0f / 60);

        NavMeshPath path;
        ASSERT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathPartial);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(path.corners.back().z, navtest::GateZ) << "a partial path ends on the near side of the wall";

        switch (c.opening) {
        case Opening::Deactivate:
            gate.SetActive(false);
            break;
        // The object stays active here, so the mesh has to follow the component's own enabled
        // state as well.
        case Opening::DisableComponent:
            gate.GetComponent<engine::NavMeshObstacle>()->SetEnabled(false);
            break;
        case Opening::Destroy:
            scene.Destroy(gate);
            break;
        }
        // Every way of opening gets two ticks to reach the mesh. The next test shows that one is
        // enough for a deactivated object.
        scene.Tick(1.0f / 60);
        scene.Tick(1.0f / 60);
        ASSERT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathComplete);
        EXPECT_NEAR(engine::Distance(path.corners.back(), to), 0.0f, 0.3f);

        // The destroyed gate must not be touched through its reference again, and there is nothing
        // left to close.
        if (c.opening == Opening::Destroy) continue;
        // Closing it again blocks again; then it is removed for the next case.
        gate.SetActive(true);
        // Only one of the two switches was off, but setting both serves either case. A single tick
        // must then carve the gate again.
        gate.GetComponent<engine::NavMeshObstacle>()->SetEnabled(true);
        scene.Tick(1.0f / 60);
        EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathPartial);
        scene.Destroy(gate);
        scene.Tick(1.0f / 60);
        scene.Tick(1.0f / 60);
        // Also shows that no carving is left over, so the next case starts from an open floor.
        EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathComplete);
    }
}

TEST_F(NavMeshSystem, ObstacleChangesApplyInTheSystemUpdateOrOnRequest) {
    engine::GameObject& gate = navtest::AddGate(scene);
    const Vector3 from(17, 0, 5), to(0, 0, 25);
    NavMeshPath path;
    EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathComplete) << "not carved before the update";
    // Applies the waiting change at once, without a tick of the scene.
    nav.UpdateObstacles();
    EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathPartial);
    gate.SetActive(false);
    EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathPartial) << "still carved until the update";
    scene.Tick(1.0f / 60);
    EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshSystem, ObstacleEnabledBeforeTheBuildCarvesTheNewMesh) {
    // A scene of its own is needed because the fixture's mesh is already built. The gate exists
    // before Start and Build, and nothing ticks or calls UpdateObstacles afterwards, so Build
    // itself has to take in the obstacles already present.
    engine::Scene world;
    auto& system = engine::NavMeshSystem::Of(world);
    navtest::AddGate(world);
    world.Start();
    ASSERT_TRUE(system.Build(navtest::FloorWithOpening()));
    NavMeshPath path;
    EXPECT_EQ(system.CalculatePath({17, 0, 5}, {0, 0, 25}, path), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshSystem, PathIsInvalidWhenAnEndIsOffTheMesh) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 to;
    };
    // The floor ends at 30 on x and z, so 80 is well outside. The last target lies within the
    // floor's outline and fails by its height alone.
    const Case cases[] = {
        {"start far outside", {80, 0, 0}, {-10, 0, -10}},
        {"target far outside", {-10, 0, -10}, {0, 0, 80}},
        {"target high above", {-10, 0, -10}, {-10, 20, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        // A leftover corner, so that the emptiness check proves a failed query clears the path it
        // was given.
        path.corners.push_back({1, 2, 3});
        EXPECT_EQ(nav.CalculatePath(c.from, c.to, path), NavMeshPathStatus::PathInvalid);
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST_F(NavMeshSystem, BuildRejectsGeometryWithoutFloorAndUnusableSettings) {
    struct Case {
        const char* name;
        bool floor;
        engine::NavMeshBuildSettings settings;
    };
    // Starts from the default settings and changes one value, so each row can be refused for one
    // reason only.
    const auto with = [](auto change) {
        engine::NavMeshBuildSettings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"no floor", false, {}},
        {"zero cell size", true, with([](auto& s) { s.cellSize = 0; })},
        {"tiny tiles", true, with([](auto& s) { s.tileSizeCells = 4; })},
        {"no agents", true, with([](auto& s) { s.maxAgents = 0; })},
        {"vertical slope limit", true, with([](auto& s) { s.agentMaxSlopeDegrees = 90; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended without a mesh. Building a good one first lets HasMesh below
        // show that the failed build removed it.
        ASSERT_TRUE(nav.Build(navtest::FloorWithOpening()));
        engine::NavMeshGeometry geometry;
        if (c.floor) geometry = navtest::FloorWithOpening();
        // Created after the good build, so it counts only the warnings of the build that must
        // fail.
        testsupport::CapturedLog log;
        EXPECT_FALSE(nav.Build(geometry, c.settings));
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
        // A failed build leaves no mesh rather than the old one.
        EXPECT_FALSE(nav.HasMesh());
        Vector3 hit;
        // This point is on the floor and both path ends lie south of the wall, so these queries
        // fail for want of a mesh and not because of where they ask.
        EXPECT_FALSE(nav.SamplePosition({0, 0, -10}, 5, hit));
        NavMeshPath path;
        EXPECT_EQ(nav.CalculatePath({0, 0, -10}, {0, 0, -5}, path), NavMeshPathStatus::PathInvalid);
    }
}

TEST_F(NavMeshSystem, CoarserSettingsStillFindTheOpening) {
    const engine::NavMeshBuildSettings settingsList[] = {
        {},
        [] {
            engine::NavMeshBuildSettings s;
            s.cellSize = 1.0f;
            s.tileSizeCells = 16;
            return s;
        }(),
        [] {
            engine::NavMeshBuildSettings s;
            s.cellSize = 0.25f;
            // A radius of 1 takes a unit from each side of the opening, leaving about 4 of its 6
            // units to walk through.
            s.agentRadius = 1.0f;
            s.tileSizeCells = 128;
            return s;
        }(),
    };
    for (const auto& settings : settingsList) {
        SCOPED_TRACE(testing::Message() << "cell " << settings.cellSize << " tile " << settings.tileSizeCells);
        // Each build replaces the mesh of the settings before it in the same system.
        ASSERT_TRUE(nav.Build(navtest::FloorWithOpening(), settings));
        NavMeshPath path;
        ASSERT_EQ(nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, path), NavMeshPathStatus::PathComplete);
        for (size_t i = 1; i < path.corners.size(); ++i) {
            EXPECT_TRUE(navtest::CrossesWallThroughOpening(path.corners[i - 1], path.corners[i]));
        }
    }
}

} // namespace
