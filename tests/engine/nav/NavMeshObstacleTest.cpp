/*
 * Checks that obstacles cut holes in the navigation mesh and that the holes follow the objects
 * when they move, change size, are switched off or are destroyed. SetUp builds a plain floor; each
 * test then adds obstacles, ticks the scene so that changes reach the mesh, and probes points for
 * walkable ground. The mesh lives in a navigation system shared within a test, so one test clears
 * away its obstacle between cases.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

class NavMeshObstacle : public testing::Test {
protected:
    void SetUp() override {
        engine::NavMeshGeometry geometry;
        geometry.AddFloor({0, 0, 0}, 60, 60);
        ASSERT_TRUE(nav.Build(geometry));
    }

    // The search distance is kept small so that mesh beside a hole does not count. A point less
    // than 0.3 from walkable ground would still pass as walkable, so blocked probes have to lie
    // well inside the hole.
    bool Walkable(Vector3 point) const {
        Vector3 hit;
        return nav.SamplePosition(point, 0.3f, hit);
    }

    // Declared before nav, which is initialised from it.
    engine::Scene scene{5};
    engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(scene);
};

TEST_F(NavMeshObstacle, CarvesItsBoxFromTheTransformsPositionScaleAndYaw) {
    struct Case {
        const char* name;
        Vector3 center;
        Vector3 size;
        Vector3 scale;
        float yawDegrees;
        Vector3 blocked;
        Vector3 open;
    };
    // In the scaled case a size of 2 at scale 4 becomes 8 wide and reaches 4 from the centre, so 3
    // is blocked and 6 is open. At 45 degrees the long side runs towards +x and -z, so the
    // mirrored point (4, 0, 4) stays free.
    const Case cases[] = {
        {"plain box", {0, 0, 0}, {4, 2, 4}, {1, 1, 1}, 0, {1.5f, 0, 1.5f}, {4, 0, 0}},
        {"offset centre", {6, 0, 0}, {4, 2, 4}, {1, 1, 1}, 0, {6, 0, 0}, {0, 0, 0}},
        {"scaled up", {0, 0, 0}, {2, 1, 2}, {4, 2, 4}, 0, {3, 0, 3}, {6, 0, 0}},
        {"long and turned", {0, 0, 0}, {16, 2, 2}, {1, 1, 1}, 90, {0, 0, 7}, {7, 0, 0}},
        {"turned 45 degrees", {0, 0, 0}, {16, 2, 2}, {1, 1, 1}, 45, {4, 0, -4}, {4, 0, 4}},
        {"longer than several tiles", {0, 0, 0}, {58, 2, 2}, {1, 1, 1}, 0, {-26, 0, 0}, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = scene.CreateGameObject(c.name);
        object.transform().SetPosition({0, 1, 0});
        object.transform().SetLocalScale(c.scale);
        object.transform().SetRotation(engine::AngleAxis(c.yawDegrees, engine::Up()));
        auto& obstacle = object.AddComponent<engine::NavMeshObstacle>();
        // The table gives the centre in world units, so the scale is divided out here. The size is
        // passed as it is, because the scaled case tests that the scale is applied to it.
        obstacle.center = c.center / c.scale;
        obstacle.size = c.size;
        scene.Tick(1.0f / 60);
        EXPECT_FALSE(Walkable(c.blocked));
        EXPECT_TRUE(Walkable(c.open));
        scene.Destroy(object);
        // Removal is given two ticks, whereas a change to a live obstacle has to show after one.
        // The blocked point must then be open again, which also leaves a clean floor for the next
        // case.
        scene.Tick(1.0f / 60);
        scene.Tick(1.0f / 60);
        EXPECT_TRUE(Walkable(c.blocked)) << "uncarved once destroyed";
    }
}

TEST_F(NavMeshObstacle, MovingOrResizingItReCarves) {
    engine::GameObject& object = scene.CreateGameObject("rock");
    object.transform().SetPosition({-10, 1, 0});
    auto& obstacle = object.AddComponent<engine::NavMeshObstacle>();
    obstacle.size = {4, 2, 4};
    scene.Tick(1.0f / 60);
    ASSERT_FALSE(Walkable({-10, 0, 0}));

    object.transform().SetPosition({10, 1, 0});
    // The obstacle is not told about the move; a tick alone must close the new place and open the
    // old one.
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Walkable({-10, 0, 0}));
    EXPECT_FALSE(Walkable({10, 0, 0}));

    // Confirms the point is open first, so that the later result comes from the resize. The half
    // length along z goes from 2 to 6, which takes in z = 5.
    ASSERT_TRUE(Walkable({10, 0, 5}));
    obstacle.size = {4, 2, 12};
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(Walkable({10, 0, 5}));
}

TEST_F(NavMeshObstacle, ClearanceOfTheAgentRadiusIsKeptAroundIt) {
    engine::GameObject& object = scene.CreateGameObject("rock");
    object.transform().SetPosition({0, 1, 0});
    object.AddComponent<engine::NavMeshObstacle>().size = {4, 2, 4};
    scene.Tick(1.0f / 60);
    const float radius = nav.settings().agentRadius;
    Vector3 hit;
    // The probe lies just past the box's side at x = 2, inside the margin kept for the agent, so
    // the hit is the nearest point left on the mesh.
    ASSERT_TRUE(nav.SamplePosition({2.2f, 0, 0}, 3.0f, hit));
    EXPECT_GE(hit.x, 2.0f + radius - nav.settings().cellSize);
}

TEST_F(NavMeshObstacle, ManyObstaclesChangingInOneFrameAllApply) {
    // More changes than the tile cache takes in one go.
    std::vector<engine::GameObject*> rocks;
    // Lays a grid of 10 by 10 using the remainder for the column and whole division for the row: i
    // = 37 gives x = -27 + 42 = 15 and z = -27 + 18 = -9. Rocks 2 wide and 6 apart leave gaps of
    // 4.
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& rock = scene.CreateGameObject("rock");
        rock.transform().SetPosition(
            {-27.0f + static_cast<float>(i % 10) * 6.0f, 1, -27.0f + static_cast<float>(i / 10) * 6.0f});
        rock.AddComponent<engine::NavMeshObstacle>().size = {2, 2, 2};
        rocks.push_back(&rock);
    }
    scene.Tick(1.0f / 60);
    // The rocks are centred one unit up, so 1 is taken off to probe the floor beneath them.
    for (const engine::GameObject* rock : rocks)
        EXPECT_FALSE(Walkable(rock->transform().Position() - Vector3(0, 1, 0)));
    for (engine::GameObject* rock : rocks)
        rock->SetActive(false);
    // A single tick has to apply all hundred removals, just as one tick applied the hundred
    // additions.
    scene.Tick(1.0f / 60);
    for (const engine::GameObject* rock : rocks)
        EXPECT_TRUE(Walkable(rock->transform().Position() - Vector3(0, 1, 0)));
}

} // namespace

TEST_F(NavMeshObstacle, ALongObstacleCarvesEveryTileItCrosses) {
    // Small tiles, so the wall crosses far more of them than one tile cache obstacle can record.
    engine::NavMeshGeometry geometry;
    geometry.AddFloor({0, 0, 0}, 60, 60);
    engine::NavMeshBuildSettings settings;
    settings.tileSizeCells = 16;
    // Replaces the mesh made in SetUp, whose tiles have the default size.
    ASSERT_TRUE(nav.Build(geometry, settings));
    engine::GameObject& wall = scene.CreateGameObject("wall");
    wall.transform().SetPosition({0, 1, 0});
    wall.transform().SetRotation(engine::AngleAxis(30, engine::Up()));
    wall.AddComponent<engine::NavMeshObstacle>().size = {56, 2, 1};
    scene.Tick(1.0f / 60);
    // The wall's length lies along its local x axis, so after the 30 degree turn this direction
    // runs down its middle.
    const Vector3 along = wall.transform().Right();
    // Probes each unit from -26 to 26, stopping 2 short of the ends at 28. A tile the wall crosses
    // without being carved would show as a gap.
    for (float s = -26; s <= 26; s += 1.0f) {
        Vector3 hit;
        EXPECT_FALSE(nav.SamplePosition(along * s, 0.3f, hit)) << "at " << s << " along the wall";
    }
    engine::NavMeshPath path;
    // The two points lie on opposite sides of the wall. A complete path shows that carving so many
    // tiles did not cut the floor in two.
    EXPECT_EQ(nav.CalculatePath(Vector3(0, 0, -10) + along * 5.0f, Vector3(0, 0, 10) - along * 5.0f, path),
              engine::NavMeshPathStatus::PathComplete)
        << "round the end of the wall";
}
