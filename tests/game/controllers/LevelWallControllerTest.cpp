/*
 * Opens level walls and checks the sinking of the wall, its panel and collider, and the camera
 * switch that the walls share. Opening takes effect at once on the flag, panel and collider, while
 * the moving part sinks over a tween that scene ticks advance. OpenWall() also puts the camera
 * switch into wall mode until the tween ends; ForceOpenWall() leaves the cameras alone. Since the
 * switch is shared, overlapping openings affect each other, which the last test pins down.
 */
#include "game/controllers/LevelWallController.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/controllers/CameraSwitchController.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// Frames of 1/8 s, exact in binary.
constexpr float Dt = 0.125f;

/// Cameras and a camera switch with wall cameras for levels 1 and 3 (level 2 has none).
struct WallRig {
    engine::Scene scene;
    engine::GameObject& idle = scene.CreateGameObject("idle camera");
    engine::GameObject& run = scene.CreateGameObject("run camera");
    engine::GameObject& wallCamera1 = scene.CreateGameObject("wall camera 1");
    engine::GameObject& wallCamera3 = scene.CreateGameObject("wall camera 3");
    game::CameraSwitchController& cameras =
        scene.CreateGameObject("camera switch").AddComponent<game::CameraSwitchController>();

    struct Wall {
        game::LevelWallController* controller;
        engine::GameObject* moving;
        engine::Canvas* panel;
        engine::GameObject* collider;
    };
    // A deque, because AddWall() returns references into it: adding at the end keeps earlier
    // references valid, where a growing vector could move the elements and leave them dangling.
    std::deque<Wall> walls;

    WallRig() {
        run.SetActive(false);
        wallCamera1.SetActive(false);
        wallCamera3.SetActive(false);
        cameras.SetCameraIdle(&idle);
        cameras.SetCameraRun(&run);
        // Indexed by open level minus one, so the null entry stands for level 2.
        cameras.SetCameraWalls({&wallCamera1, nullptr, &wallCamera3});
    }

    // Call before scene.Start(). The moving part starts at height 6 and sinks by 5, so a fully
    // opened wall rests at (4, 1, 2).
    Wall& AddWall(int32_t level, float durationSeconds) {
        const std::string name = "wall " + std::to_string(walls.size());
        engine::GameObject& root = scene.CreateGameObject(name);
        engine::GameObject& moving = scene.CreateGameObject(name + " moving", &root.transform());
        moving.transform().SetPosition({4.0f, 6.0f, 2.0f});
        engine::Canvas& panel = scene.CreateGameObject(name + " panel", &root.transform()).AddComponent<engine::Canvas>();
        engine::GameObject& collider = scene.CreateGameObject(name + " collider", &root.transform());
        auto& wall = root.AddComponent<game::LevelWallController>();
        wall.SetMovingWallTransform(&moving.transform());
        wall.SetWallLimitPanel(&panel);
        wall.SetWallCollider(&collider);
        wall.SetCameraSwitch(&cameras);
        wall.SetOpenLevel(level);
        wall.SetMoveDownValue(5.0f);
        wall.SetMoveDownDuration(durationSeconds);
        return walls.emplace_back(Wall{&wall, &moving, &panel, &collider});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(Dt);
    }
};

// Checked right after the call, before any tick: the way is free at once, not when the wall has
// finished sinking.
void ExpectOpened(const WallRig::Wall& wall) {
    EXPECT_TRUE(wall.controller->IsOpened());
    EXPECT_FALSE(wall.panel->IsEnabled());
    EXPECT_FALSE(wall.collider->ActiveSelf());
}

TEST(LevelWallController, ForceOpenSinksInATenthOfASecondWithoutACamera) {
    WallRig rig;
    WallRig::Wall& wall = rig.AddWall(1, 2.0f);
    rig.scene.Start();
    wall.controller->ForceOpenWall();
    ExpectOpened(wall);
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    EXPECT_FALSE(rig.wallCamera1.ActiveSelf());
    EXPECT_TRUE(rig.idle.ActiveSelf());
    // One frame of 0.125 s already covers the 0.1 s of a forced opening; the wall's own 2 s are
    // not used.
    rig.Frames(1);
    EXPECT_EQ(wall.moving->transform().Position(), engine::Vector3(4.0f, 1.0f, 2.0f));

    // Open for good: neither opening does anything more.
    wall.controller->ForceOpenWall();
    wall.controller->OpenWall();
    rig.Frames(2);
    // A second sinking would have moved the wall on from 1 towards -4.
    EXPECT_EQ(wall.moving->transform().Position(), engine::Vector3(4.0f, 1.0f, 2.0f));
    EXPECT_FALSE(rig.cameras.IsWallOpening());
}

TEST(LevelWallController, OpenWallShowsItsCameraForExactlyTheSinkingTime) {
    WallRig rig;
    WallRig::Wall& wall = rig.AddWall(1, 0.5f);
    rig.scene.Start();
    wall.controller->OpenWall();
    ExpectOpened(wall);
    // 0.5 s is four frames, so wall mode must hold for three and end on the fourth, together with
    // the sinking.
    for (int i = 0; i < 3; ++i) {
        rig.Frames(1);
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        EXPECT_TRUE(rig.cameras.IsWallOpening());
        EXPECT_TRUE(rig.wallCamera1.ActiveSelf());
        EXPECT_FALSE(rig.idle.ActiveSelf());
        // If this call got through, the idle camera would come on in the middle of the opening.
        rig.cameras.SwitchIdle(true); // the submarine's calls are ignored meanwhile
        EXPECT_FALSE(rig.idle.ActiveSelf());
    }
    rig.Frames(1);
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    EXPECT_FALSE(rig.wallCamera1.ActiveSelf());
    EXPECT_TRUE(rig.idle.ActiveSelf());
    EXPECT_EQ(wall.moving->transform().Position(), engine::Vector3(4.0f, 1.0f, 2.0f));
}

TEST(LevelWallController, WallWithoutACameraStillSuspendsIdleSwitching) {
    WallRig rig;
    WallRig::Wall& wall = rig.AddWall(2, 0.25f);
    rig.scene.Start();
    wall.controller->OpenWall();
    EXPECT_TRUE(rig.cameras.IsWallOpening());
    // The idle camera goes off even though no wall camera replaces it, and comes back after 0.25
    // s, two frames.
    EXPECT_FALSE(rig.idle.ActiveSelf());
    rig.Frames(2);
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    EXPECT_TRUE(rig.idle.ActiveSelf());
}

TEST(LevelWallController, OverlappingOpeningsEndWallModeWithTheFirstToFinish) {
    WallRig rig;
    WallRig::Wall& first = rig.AddWall(1, 0.25f);
    WallRig::Wall& second = rig.AddWall(3, 0.5f);
    rig.scene.Start();
    first.controller->OpenWall();
    second.controller->OpenWall();
    rig.Frames(2);
    // Wall mode is one state, not a count of openings: the first wall ends it after two frames
    // although the second still has two to go.
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    EXPECT_FALSE(rig.wallCamera1.ActiveSelf());
    EXPECT_TRUE(rig.wallCamera3.ActiveSelf()) << "the second wall's camera stays until its tween ends";
    rig.Frames(2);
    EXPECT_FALSE(rig.wallCamera3.ActiveSelf());
    EXPECT_TRUE(rig.idle.ActiveSelf());
}

} // namespace
