#include "game/controllers/CameraSwitchController.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

/// Idle and running cameras and two wall levels: level 1 has a camera, level 2 has none.
struct CameraRig {
    engine::Scene scene;
    engine::GameObject& idle = scene.CreateGameObject("idle");
    engine::GameObject& run = scene.CreateGameObject("run");
    engine::GameObject& wall1 = scene.CreateGameObject("wall 1");
    game::CameraSwitchController& cameras = scene.CreateGameObject("cameras").AddComponent<game::CameraSwitchController>();

    CameraRig() {
        cameras.SetCameraIdle(&idle);
        cameras.SetCameraRun(&run);
        cameras.SetCameraWalls({&wall1, nullptr});
        run.SetActive(false);
        wall1.SetActive(false);
        scene.Start();
    }

    void Expect(bool idleOn, bool runOn, bool wallOn) const {
        EXPECT_EQ(idle.ActiveSelf(), idleOn);
        EXPECT_EQ(run.ActiveSelf(), runOn);
        EXPECT_EQ(wall1.ActiveSelf(), wallOn);
    }
};

TEST(CameraSwitchController, SwitchIdleShowsExactlyOneOfIdleAndRunning) {
    CameraRig rig;
    rig.cameras.SwitchIdle(false);
    rig.Expect(false, true, false);
    // The same value every step keeps the same camera.
    for (int i = 0; i < 3; ++i) rig.cameras.SwitchIdle(false);
    rig.Expect(false, true, false);
    rig.cameras.SwitchIdle(true);
    rig.Expect(true, false, false);
}

TEST(CameraSwitchController, WallModeSuspendsIdleSwitchingUntilTheWallEnds) {
    CameraRig rig;
    rig.cameras.SwitchIdle(false);
    rig.cameras.SwitchWall(true, 1);
    EXPECT_TRUE(rig.cameras.IsWallOpening());
    // The running camera is left as it was; the idle one goes off.
    rig.Expect(false, true, true);
    rig.cameras.SwitchIdle(true);
    rig.cameras.SwitchIdle(false);
    rig.Expect(false, true, true);

    // The end turns the idle camera on even though the submarine moves; the next step corrects it.
    rig.cameras.SwitchWall(false, 1);
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    rig.Expect(true, true, false);
    rig.cameras.SwitchIdle(false);
    rig.Expect(false, true, false);
}

TEST(CameraSwitchController, WallWithoutACameraStillEntersAndLeavesWallMode) {
    struct Case {
        const char* name;
        int level;
    };
    // Level 2's entry is empty; level 7 is past the list (treated as empty).
    for (const Case& c : {Case{"empty entry", 2}, Case{"no entry", 7}}) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.cameras.SwitchWall(true, c.level);
        EXPECT_TRUE(rig.cameras.IsWallOpening());
        rig.cameras.SwitchIdle(true);
        rig.Expect(false, false, false);
        rig.cameras.SwitchWall(false, c.level);
        rig.Expect(true, false, false);
    }
}

TEST(CameraSwitchController, OverlappingOpeningsShareOneFlag) {
    CameraRig rig;
    rig.cameras.SwitchWall(true, 1);
    rig.cameras.SwitchWall(true, 2);
    // The first end leaves wall mode for both.
    rig.cameras.SwitchWall(false, 2);
    EXPECT_FALSE(rig.cameras.IsWallOpening());
    rig.cameras.SwitchIdle(false);
    rig.Expect(false, true, true);
}

} // namespace
