#include "game/models/SeaBedModel.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

TEST(SeaBedModel, EachPieceStretchesItsReliefOverItsOwnRectangle) {
    engine::Scene scene;
    auto& bed = scene.CreateGameObject("floor").AddComponent<game::SeaBedModel>();
    EXPECT_EQ(bed.HeightAt(0.0f, 0.0f), 0.0f) << "no floor at all";
    const game::art::SeaFloor west(3, true), east(4, true);
    bed.AddPatch({-100.0f, -50.0f}, {0.0f, 50.0f}, -3.0f, 40.0f, west);
    bed.AddPatch({0.0f, -50.0f}, {100.0f, 50.0f}, -3.0f, 80.0f, east);

    const struct {
        float x, z;
        const game::art::SeaFloor* shape;
        float relief, u, v;
    } cases[] = {
        {-50.0f, 0.0f, &west, 40.0f, 0.0f, 0.0f},
        {-75.0f, 25.0f, &west, 40.0f, -0.25f, 0.25f},
        {60.0f, -10.0f, &east, 80.0f, 0.1f, -0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(bed.HeightAt(c.x, c.z), -3.0f + c.relief * c.shape->Height(c.u, c.v), 1e-4f);
    }
    // Flat edges: both pieces meet at the base height along their shared border, and outside
    // every piece the floor is the base plane.
    EXPECT_NEAR(bed.HeightAt(0.0f, 10.0f), -3.0f, 1e-4f);
    EXPECT_NEAR(bed.HeightAt(500.0f, 0.0f), -3.0f, 1e-4f);
}

} // namespace
