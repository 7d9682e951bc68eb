/*
 * Samples the height function over the unit square, then checks that the mesh built from the same
 * floor follows that function at each vertex. The mesh test also pins how a grid size too small or
 * too large is brought into range.
 */
#include "game/art/SeaFloor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SeaFloor, HeightStaysWithinTheReliefAndVariesSmoothly) {
    game::art::SeaFloor floor(5);
    float low = 1.0f, high = -1.0f, steepest = 0.0f;
    constexpr int Steps = 200;
    for (int j = 0; j <= Steps; ++j) {
        for (int i = 0; i <= Steps; ++i) {
            float x = -0.5f + static_cast<float>(i) / Steps;
            float z = -0.5f + static_cast<float>(j) / Steps;
            float h = floor.Height(x, z);
            ASSERT_GE(h, -game::art::SeaFloor::Relief);
            ASSERT_LE(h, game::art::SeaFloor::Relief);
            low = std::min(low, h);
            high = std::max(high, h);
            // The first column has no left neighbour inside the square, so slopes start at i = 1.
            if (i > 0) steepest = std::max(steepest, std::abs(h - floor.Height(x - 1.0f / Steps, z)));
        }
    }
    // Real relief, and no cliffs between neighbouring samples.
    EXPECT_GT(high - low, game::art::SeaFloor::Relief * 0.5f);
    EXPECT_LT(steepest, game::art::SeaFloor::Relief * 0.2f);
}

TEST(SeaFloor, BuildsAGridOverTheUnitSquareFacingUp) {
    game::art::SeaFloor floor(9);
    // Each pair is the size asked for and the cells per side expected: 8 gives 81 vertices and 128
    // triangles, while 0 and -3 become one cell.
    const int cases[][2] = {{1, 1}, {8, 8}, {0, 1}, {-3, 1}};
    for (const auto& [asked, cells] : cases) {
        SCOPED_TRACE(asked);
        engine::MeshData mesh = floor.Build(asked);
        EXPECT_EQ(mesh.VertexCount(), static_cast<size_t>((cells + 1) * (cells + 1)));
        EXPECT_EQ(mesh.TriangleCount(), static_cast<size_t>(2 * cells * cells));
        engine::Vector3 min, max;
        mesh.Bounds(min, max);
        EXPECT_FLOAT_EQ(min.x, -0.5f);
        EXPECT_FLOAT_EQ(max.z, 0.5f);
        for (size_t i = 0; i < mesh.VertexCount(); ++i) {
            EXPECT_GT(mesh.normals[i].y, 0.5f);
            EXPECT_FLOAT_EQ(mesh.positions[i].y, floor.Height(mesh.positions[i].x, mesh.positions[i].z));
        }
    }
    // 513 vertices per side mean 512 cells, the upper limit.
    EXPECT_EQ(floor.Build(100000).VertexCount(), static_cast<size_t>(513 * 513));
}

} // namespace
