/*
 * Checks how triangles, floors and boxes become navigation geometry, partly on the stored arrays
 * but mostly by building a mesh and probing it. Each such test fills a geometry, builds it in a
 * fresh scene and asks SamplePosition whether a point has mesh near it. A fresh scene per case
 * keeps one case's mesh from answering for another.
 */
#include "engine/nav/NavMeshGeometry.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;

// A 20 x 20 square of floor as two triangles, wound as given.
engine::NavMeshGeometry Square(bool faceUp) {
    const Vector3 corners[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // For 0, 1, 2 the edges (20, 0, 0) and (20, 0, 20) have a cross product with y = -400, so this
    // order faces down. Swapping the last two indices of each triangle turns it up.
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    if (faceUp) indices = {0, 2, 1, 0, 3, 2};
    engine::NavMeshGeometry geometry;
    geometry.AddTriangles(corners, indices);
    return geometry;
}

TEST(NavMeshGeometry, FloorTrianglesAreWalkableWhicheverWayTheyAreWound) {
    for (const bool faceUp : {true, false}) {
        SCOPED_TRACE(faceUp ? "wound to face up" : "wound to face down");
        const engine::NavMeshGeometry geometry = Square(faceUp);
        for (size_t t = 0; t < geometry.Triangles().size(); t += 3) {
            const auto vertex = [&](size_t k) {
                // Vertices are stored as a flat run of floats, three to a vertex, so vertex 2
                // starts at element 6.
                const size_t i = static_cast<size_t>(geometry.Triangles()[t + k]) * 3;
                return Vector3(geometry.Vertices()[i], geometry.Vertices()[i + 1], geometry.Vertices()[i + 2]);
            };
            // An upward normal is required for both windings, so a triangle given face down must
            // have been turned by the time it is stored.
            EXPECT_GT(glm::cross(vertex(1) - vertex(0), vertex(2) - vertex(0)).y, 0.0f) << "triangle " << t / 3;
        }
        engine::Scene scene;
        auto& nav = engine::NavMeshSystem::Of(scene);
        ASSERT_TRUE(nav.Build(geometry));
        Vector3 hit;
        EXPECT_TRUE(nav.SamplePosition({3, 0, 3}, 0.5f, hit));
    }
}

TEST(NavMeshGeometry, TrianglesWithAnIndexOutOfRangeAreSkippedWithAWarning) {
    const Vector3 corners[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Valid indices are 0 to 3. The second triangle uses 4 and the third uses -1, which leaves the
    // first and the last.
    const int indices[] = {0, 2, 1, 0, 3, 4, -1, 2, 3, 0, 3, 2};
    engine::NavMeshGeometry geometry;
    testsupport::CapturedLog log;
    geometry.AddTriangles(corners, indices);
    EXPECT_EQ(geometry.TriangleCount(), 2);
    // One warning carries the number skipped, rather than one warning for each triangle.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "2 triangle"), 1);
}

TEST(NavMeshGeometry, AddTrianglesOffsetsIndicesPastEarlierVertices) {
    engine::NavMeshGeometry geometry;
    geometry.AddFloor({-20, 0, 0}, 10, 10);
    // Indices in this call count from its own first vertex. Left unshifted, they would point at
    // the first floor's vertices and the probe at x = 20 would find nothing.
    geometry.AddFloor({20, 0, 0}, 10, 10);
    engine::Scene scene;
    auto& nav = engine::NavMeshSystem::Of(scene);
    ASSERT_TRUE(nav.Build(geometry));
    Vector3 hit;
    EXPECT_TRUE(nav.SamplePosition({20, 0, 0}, 0.5f, hit)) << "the second floor is where it was put";
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.5f, hit)) << "nothing between the two floors";
}

TEST(NavMeshGeometry, ABoxBlocksTheFloorInsideAndUnderItOnly) {
    struct Case {
        const char* name;
        Vector3 center;
        Vector3 size;
        float yawDegrees;
        Vector3 probe;
        bool walkable;
    };
    // In the turned cases a box 12 long in x is rotated 90 degrees, so it reaches 6 along z and
    // only 1 along x: (0, 0, 5) is inside and (5, 0, 0) is free. The high box has its underside at
    // y = 5, which leaves headroom below.
    const Case cases[] = {
        {"inside a box on the floor", {0, 1, 0}, {4, 2, 4}, 0, {0, 0, 0}, false},
        {"beside a box on the floor", {0, 1, 0}, {4, 2, 4}, 0, {4, 0, 0}, true},
        {"under a box high above the floor", {0, 6, 0}, {4, 2, 4}, 0, {0, 0, 0}, true},
        {"low box, lower than a step", {0, 0.1f, 0}, {4, 0.2f, 4}, 0, {0, 0, 0}, false},
        {"inside the far end of a turned box", {0, 1, 0}, {12, 2, 2}, 90, {0, 0, 5}, false},
        {"where an unturned box would reach", {0, 1, 0}, {12, 2, 2}, 90, {5, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshGeometry geometry;
        geometry.AddFloor({0, 0, 0}, 20, 20);
        geometry.AddBox(c.center, c.size, engine::AngleAxis(c.yawDegrees, engine::Up()));
        engine::Scene scene;
        auto& nav = engine::NavMeshSystem::Of(scene);
        ASSERT_TRUE(nav.Build(geometry));
        Vector3 hit;
        EXPECT_EQ(nav.SamplePosition(c.probe, 0.5f, hit), c.walkable);
    }
}

TEST(NavMeshGeometry, FloorSteeperThanTheSlopeLimitIsNotWalkable) {
    for (const float slopeDegrees : {20.0f, 60.0f}) {
        SCOPED_TRACE(testing::Message() << slopeDegrees << " degrees");
        const float rise = 20.0f * std::tan(slopeDegrees * engine::Deg2Rad);
        const Vector3 corners[] = {{-10, 0, -10}, {10, 0, -10}, {10, rise, 10}, {-10, rise, 10}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        engine::NavMeshGeometry geometry;
        geometry.AddTriangles(corners, indices);
        engine::Scene scene;
        auto& nav = engine::NavMeshSystem::Of(scene);
        testsupport::CapturedLog log;
        // The expectation follows the default slope limit instead of repeating its value. Where
        // the only floor is too steep no mesh can result, so Build must fail too.
        const bool walkable = slopeDegrees < engine::NavMeshBuildSettings{}.agentMaxSlopeDegrees;
        EXPECT_EQ(nav.Build(geometry), walkable);
        Vector3 hit;
        // The slope rises evenly across the square, so its middle lies at half the rise: about 3.6
        // for 20 degrees.
        EXPECT_EQ(nav.SamplePosition({0, rise / 2, 0}, 1.0f, hit), walkable);
    }
}

} // namespace
