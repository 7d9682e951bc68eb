/*
 * Checks which camera the system shows and how its view moves from one camera to the next. Each
 * Tick picks the active camera of highest priority, the older one on a tie. A change starts a 0.5
 * s eased blend from the view shown at that moment, while the first camera cuts in directly. The
 * frame that notices a switch still shows the old view, so a blend needs four more frames of 0.125
 * s to finish.
 */
#include "engine/render/CameraSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::CameraPose;
using engine::CameraSystem;
using engine::Vector3;

constexpr float Frame = 0.125f; // exact in binary, so a 0.5 s blend ends on the fourth frame

class CameraSystemTest : public testing::Test {
protected:
    // Cameras are created in call order, and that order decides between equal priorities. The
    // fixture's tests therefore depend on which one is added first.
    Camera& Add(const char* name, int priority, Vector3 position, float fieldOfView = 60.0f) {
        Camera& camera = scene.CreateGameObject(name).AddComponent<Camera>();
        camera.priority = priority;
        camera.fieldOfView = fieldOfView;
        camera.transform().SetPosition(position);
        return camera;
    }

    engine::Scene scene;
    // Asking for the system here creates it before any camera exists, so it has to notice cameras
    // added later.
    CameraSystem& system = CameraSystem::Of(scene);
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraSystemTest, FirstCameraCutsInWithoutBlend) {
    // There is no earlier view to blend from, so the camera's own pose is shown in the very first
    // frame.
    Camera& idle = Add("idle", 0, {0.0f, 5.0f, 0.0f});
    scene.Start();
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &idle);
    EXPECT_FALSE(system.IsBlending());
    ExpectNear(system.ViewPose().position, {0.0f, 5.0f, 0.0f});
}

TEST_F(CameraSystemTest, HigherPriorityTakesOverAndLowerReturnsWhenItGoes) {
    Camera& idle = Add("idle", 0, {0.0f, 0.0f, 0.0f});
    Camera& run = Add("run", 0, {1.0f, 0.0f, 0.0f});
    Camera& wall = Add("wall", 10, {2.0f, 0.0f, 0.0f});
    wall.gameObject().SetActive(false);
    scene.Start();
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &idle) << "equal priority: the older camera";

    // The wall camera comes on while the running camera is still active: the wall camera shows.
    idle.gameObject().SetActive(false);
    wall.gameObject().SetActive(true);
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &wall);

    wall.gameObject().SetActive(false);
    scene.Tick(Frame);
    // Idle is still inactive, so run takes over although it is the younger of the two.
    EXPECT_EQ(system.ShownCamera(), &run);
}

TEST_F(CameraSystemTest, SwitchBlendsFromThePreviousPoseToTheNewCamera) {
    Camera& idle = Add("idle", 0, {0.0f, 0.0f, 0.0f}, 60.0f);
    Camera& run = Add("run", 1, {8.0f, 4.0f, 0.0f}, 40.0f);
    run.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    run.gameObject().SetActive(false);
    scene.Start();
    scene.Tick(Frame);
    ASSERT_EQ(system.ShownCamera(), &idle);

    // From here the frames count as follows: the switch is at 0 s, two more reach 0.25 s, a third
    // 0.375 s and a fourth 0.5 s, where the blend ends.
    run.gameObject().SetActive(true);
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &run);
    EXPECT_TRUE(system.IsBlending());
    CameraPose pose = system.ViewPose();
    ExpectNear(pose.position, {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(pose.fieldOfView, 60.0f) << "the switch frame still shows the old view";

    scene.Tick(Frame);
    scene.Tick(Frame);
    pose = system.ViewPose();
    ExpectNear(pose.position, {4.0f, 2.0f, 0.0f}); // ease in-out is half way at half time
    EXPECT_NEAR(pose.fieldOfView, 50.0f, 1e-4f);
    // Rotation is blended with the position: halfway between 0 and 90 degrees is 45.
    EXPECT_NEAR(engine::Angle(pose.rotation, engine::QuaternionFromEuler({0.0f, 45.0f, 0.0f})), 0.0f, 0.05f);

    scene.Tick(Frame);
    EXPECT_TRUE(system.IsBlending());
    scene.Tick(Frame);
    EXPECT_FALSE(system.IsBlending()) << "0.5 s after the switch the blend is over";
    pose = system.ViewPose();
    ExpectNear(pose.position, {8.0f, 4.0f, 0.0f});
    EXPECT_FLOAT_EQ(pose.fieldOfView, 40.0f);

    // Once blended in, the view follows the camera as it moves.
    run.transform().SetPosition({9.0f, 4.0f, 0.0f});
    ExpectNear(system.ViewPose().position, {9.0f, 4.0f, 0.0f});
}

TEST_F(CameraSystemTest, BlendIsEasedAtBothEnds) {
    Add("idle", 0, {0.0f, 0.0f, 0.0f});
    Camera& run = Add("run", 1, {1.0f, 0.0f, 0.0f});
    run.gameObject().SetActive(false);
    scene.Start();
    scene.Tick(Frame);
    run.gameObject().SetActive(true);
    scene.Tick(Frame);

    // The switch frame has already run and still shows x = 0, so the four frames measured below
    // cover the whole blend.
    float previous = 0.0f;
    std::vector<float> steps;
    for (int i = 0; i < 4; ++i) {
        scene.Tick(Frame);
        const float x = system.ViewPose().position.x;
        steps.push_back(x - previous);
        previous = x;
    }
    ASSERT_EQ(steps.size(), 4u);
    // A linear blend would move 0.25 in each frame and fail both comparisons.
    EXPECT_LT(steps[0], steps[1]) << "starts slowly";
    EXPECT_LT(steps[3], steps[2]) << "arrives slowly";
    EXPECT_FLOAT_EQ(previous, 1.0f);
}

TEST_F(CameraSystemTest, SwitchDuringBlendStartsFromTheViewShownThen) {
    Add("a", 0, {0.0f, 0.0f, 0.0f});
    Camera& b = Add("b", 1, {10.0f, 0.0f, 0.0f});
    Camera& c = Add("c", 2, {10.0f, 10.0f, 0.0f});
    b.gameObject().SetActive(false);
    c.gameObject().SetActive(false);
    scene.Start();
    scene.Tick(Frame);
    b.gameObject().SetActive(true);
    scene.Tick(Frame);
    scene.Tick(Frame);
    scene.Tick(Frame);
    // Two frames after the switch is half the blend, so the view is at x = 5 between a and b.
    const Vector3 midway = system.ViewPose().position;
    ASSERT_NEAR(midway.x, 5.0f, 1e-4f);

    c.gameObject().SetActive(true);
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &c);
    // The new blend starts here at (5, 0, 0). Starting from b's own pose at x = 10 would make the
    // picture jump.
    ExpectNear(system.ViewPose().position, midway);
    // The second blend gets its full 0.5 s; the time already spent on the first is not taken off.
    for (int i = 0; i < 4; ++i)
        scene.Tick(Frame);
    ExpectNear(system.ViewPose().position, {10.0f, 10.0f, 0.0f});
}

TEST_F(CameraSystemTest, DestroyedCameraHandsOverFromItsLastPose) {
    Camera& a = Add("a", 0, {0.0f, 0.0f, 0.0f});
    Camera& b = Add("b", 1, {6.0f, 0.0f, 0.0f});
    scene.Start();
    scene.Tick(Frame);
    ASSERT_EQ(system.ShownCamera(), &b);

    // The blend needs b's pose after b has gone, so the system has to keep the last view itself.
    scene.Destroy(b.gameObject());
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &a);
    ExpectNear(system.ViewPose().position, {6.0f, 0.0f, 0.0f});
    for (int i = 0; i < 4; ++i)
        scene.Tick(Frame);
    ExpectNear(system.ViewPose().position, {0.0f, 0.0f, 0.0f});

    // With the last camera gone there is nothing to blend to: ShownCamera gives null and the pose
    // stays as it was.
    scene.Destroy(a.gameObject());
    scene.Tick(Frame);
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), nullptr);
    SCOPED_TRACE("with no camera the last view holds");
    ExpectNear(system.ViewPose().position, {0.0f, 0.0f, 0.0f});
}

TEST_F(CameraSystemTest, CameraCreatedWhilePlayingIsConsidered) {
    Add("a", 0, {0.0f, 0.0f, 0.0f});
    scene.Start();
    scene.Tick(Frame);
    Camera& late = Add("late", 3, {0.0f, 0.0f, 4.0f});
    // The camera was added after Start and needs just one frame to be chosen.
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &late);
}

TEST_F(CameraSystemTest, WorldToScreenPointUsesTheShownView) {
    Add("a", 0, {0.0f, 0.0f, 0.0f});
    Camera& b = Add("b", 1, {4.0f, 0.0f, 0.0f});
    b.gameObject().SetActive(false);
    scene.Start();
    scene.Tick(Frame);

    // Ten units straight ahead of b, but four units to the right as seen from a.
    const Vector3 ahead{4.0f, 0.0f, 10.0f};
    b.gameObject().SetActive(true);
    scene.Tick(Frame);
    EXPECT_GT(system.WorldToScreenPoint(ahead).x, 270.0f) << "still seen from a, the point is to the right";
    for (int i = 0; i < 4; ++i)
        scene.Tick(Frame);
    // With the blend over the point lies on b's axis: the middle of the 540 pixel wide screen, at
    // depth 10.
    EXPECT_NEAR(system.WorldToScreenPoint(ahead).x, 270.0f, 1e-3f);
    EXPECT_NEAR(system.WorldToScreenPoint(ahead).z, 10.0f, 1e-4f);
}

} // namespace

namespace {

TEST(CameraSystem, MadeAfterTheCamerasFindsThem) {
    engine::Scene scene;
    Camera& older = scene.CreateGameObject("older").AddComponent<Camera>();
    scene.CreateGameObject("newer").AddComponent<Camera>();
    scene.Start();
    scene.Tick(Frame);

    // The cameras have already run for a frame before the system exists, so it has to find them
    // rather than wait for them to appear.
    CameraSystem& system = CameraSystem::Of(scene);
    EXPECT_EQ(system.ShownCamera(), &older) << "before its first frame the system answers with the live choice";
    scene.Tick(Frame);
    EXPECT_EQ(system.ShownCamera(), &older);
    // The system's first frame is a cut even though the scene was already running.
    EXPECT_FALSE(system.IsBlending());
}

} // namespace
