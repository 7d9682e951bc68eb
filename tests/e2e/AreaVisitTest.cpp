// A visit to an area of the shipped sea, as `deephaul screenshot --at` makes it.

#include "game/world/AreaVisit.h"
#include "game/controllers/CargoController.h"
#include "game/controllers/LevelWallController.h"
#include "game/world/HeadlessWorld.h"
#include "tests/e2e/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each case builds its own world, since a visit opens walls and moves the submarine, and one case
// would otherwise hide a fault in the next. Asking for "ice-shelf" has to end in the area whose
// content name is "Ice Shelf".
TEST(AreaVisit, TakesTheSubmarineIntoTheAreaAskedForWithEveryWallOpen) {
    const struct {
        const char* asked;
        const char* area;
    } cases[] = {{"Coral Garden", "Coral Garden"}, {"ice-shelf", "Ice Shelf"}, {"abyss", "Abyss"}};
    for (const auto& visit : cases) {
        SCOPED_TRACE(visit.asked);
        std::string error;
        game::HeadlessWorld sea(teste2e::ShippedContent(error));
        ASSERT_TRUE(error.empty()) << error;
        sea.AddAutoPlayer();
        sea.scene.Start();
        ASSERT_TRUE(game::VisitArea(sea.scene, sea.world, sea.content.world, visit.asked));
        // Every wall has to be open, not just those on the way to the area asked for.
        for (const game::LevelWallController* wall : sea.world.walls)
            EXPECT_TRUE(wall->IsOpened());
        const engine::Vector3 at = sea.world.submarine->transform().Position();
        const game::AreaContent* area = nullptr;
        for (const game::AreaContent& each : sea.content.world.areas)
            area = each.name == visit.area ? &each : area;
        ASSERT_NE(area, nullptr);
        // An area's corners are two-dimensional, so their y is compared with the world's z.
        EXPECT_TRUE(at.x >= area->min.x && at.x <= area->max.x && at.z >= area->min.y && at.z <= area->max.y)
            << "at " << at.x << ", " << at.z;
        // A full hold could take no further catch, so the visit has to leave some room.
        EXPECT_LT(sea.world.cargo->GetCurrentCargo(), sea.world.cargo->MaxCapacity()) << "arrived to fish";
    }
}

TEST(AreaVisit, AnAreaTheSeaLacksIsRefusedAndItsNamesListed) {
    std::string error;
    game::HeadlessWorld sea(teste2e::ShippedContent(error));
    ASSERT_TRUE(error.empty()) << error;
    sea.scene.Start();
    EXPECT_FALSE(game::VisitArea(sea.scene, sea.world, sea.content.world, "Atlantis"));
    // Each area is listed in both spellings, as its content name and in lower case with hyphens.
    const std::vector<std::string> names = game::AreaVisitNames(sea.content.world);
    EXPECT_NE(std::find(names.begin(), names.end(), "Sunken Wreck"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "sunken-wreck"), names.end());
}

} // namespace
