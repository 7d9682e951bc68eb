#include "tests/e2e/WorldFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "game/controllers/CameraSwitchController.h"
#include "game/controllers/LevelWallController.h"

#include <glm/gtx/norm.hpp>

namespace {

// The shipped sea with its walls rearranged: the first shipped wall, one open from the first start
// (level 0), and a twin beside the first that opens at the same level.
game::GameContent WallsAtSharedLevels(std::string& error) {
    game::GameContent content = teste2e::ShippedContent(error);
    if (content.world.walls.empty()) return content;
    const game::WallContent shipped = content.world.walls.front();
    game::WallContent atStart = shipped;
    atStart.openLevel = 0;
    atStart.center += engine::Vector3(0.0f, 0.0f, -120.0f);
    game::WallContent twin = shipped;
    twin.center += engine::Vector3(-60.0f, 0.0f, 0.0f);
    twin.camera.offset += engine::Vector3(0.0f, 10.0f, 0.0f);
    content.world.walls = {shipped, atStart, twin};
    return content;
}

TEST(WallLevels, LevelZeroIsOpenFromTheStartAndWallsOfOneLevelEachShowTheirCamera) {
    std::string error;
    game::HeadlessWorld sea(WallsAtSharedLevels(error));
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(sea.world.walls.size(), 3u);
    sea.scene.Start();
    sea.scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(sea.world.walls[0]->IsOpened());
    EXPECT_TRUE(sea.world.walls[1]->IsOpened()) << "level 0 opens at the first start";
    EXPECT_FALSE(sea.world.cameraSwitch->IsWallOpening()) << "without a camera";

    // A level at a time, the last of them the shared level.
    const int32_t shared = sea.content.world.walls[0].openLevel;
    while (sea.world.stats->GetStatsData().AccountLevel() < shared)
        sea.world.stats->AddExp(sea.world.stats->GetStatsData().MaxExp());
    ASSERT_EQ(sea.world.stats->GetStatsData().AccountLevel(), shared);
    EXPECT_TRUE(sea.world.walls[0]->IsOpened() && sea.world.walls[2]->IsOpened());

    // Each wall's camera stands at its offset from its own wall; both must be shown in the opening.
    const auto cameraOf = [&](size_t wall) {
        const game::WallContent& authored = sea.content.world.walls[wall];
        return authored.center + authored.camera.offset;
    };
    bool sawFirst = false;
    bool sawTwin = false;
    for (int frame = 0; frame < 5 * 60 && sea.world.cameraSwitch->IsWallOpening(); ++frame) {
        sea.scene.Tick(1.0f / 60.0f);
        const engine::Camera* shown = engine::CameraSystem::Of(sea.scene).ShownCamera();
        ASSERT_NE(shown, nullptr);
        const engine::Vector3 at = shown->transform().Position();
        sawFirst |= glm::distance2(at, cameraOf(0)) < 1e-6f;
        sawTwin |= glm::distance2(at, cameraOf(2)) < 1e-6f;
    }
    EXPECT_FALSE(sea.world.cameraSwitch->IsWallOpening());
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawTwin);
}

} // namespace
