/*
 * Checks a camera's projection to screen pixels, its matrices, its rays and the choice of the main
 * camera. Expected pixels are worked out by hand for simple views; for a turned camera the
 * matrices and the direct projection are checked against each other, and a ray is sent back
 * through a projected point. Screen points hold pixels in x and y, with y growing upwards, and the
 * depth along the view in z.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Camera;
using engine::Vector3;
using engine::Vector4;

struct CameraScene {
    engine::Scene scene;

    // The scene owns the camera, so the returned reference is valid only while this CameraScene
    // lives.
    Camera& Add(const char* name, int priority = 0) {
        Camera& camera = scene.CreateGameObject(name).AddComponent<Camera>();
        camera.priority = priority;
        return camera;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, WorldToScreenPointOfKnownPointAtTwoAspects) {
    // A 90 degree view from the origin along +z: a point at depth 2 and height 0.5 sits a quarter
    // of the half-height above the centre whatever the aspect; its x depends on the aspect.
    struct Case {
        int width;
        int height;
        Vector3 expected;
    };
    // At depth 2 a 90 degree view is 2 units high to either side of the centre, so y = 0.5 gives
    // (1 + 0.25) / 2 = 0.625 of the height: 600 of 960, or 675 of 1080. The half width is 2 x
    // aspect, which puts x = 1 at pixel 510 of 540, or 1230 of 1920.
    const Case cases[] = {
        {540, 960, {540.0f * (1.0f + 1.0f / (2.0f * 0.5625f)) / 2.0f, 960.0f * 0.625f, 2.0f}}, // portrait phone
        {1920, 1080, {1920.0f * (1.0f + 1.0f / (2.0f * (16.0f / 9.0f))) / 2.0f, 1080.0f * 0.625f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CameraScene world;
        world.scene.screen = {c.width, c.height};
        Camera& camera = world.Add("camera");
        camera.fieldOfView = 90.0f;
        world.scene.Start();
        ExpectNear(camera.WorldToScreenPoint({1.0f, 0.5f, 2.0f}), c.expected, 1e-2f);
        // A point on the view axis stays in the centre whatever its depth.
        ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 7.0f}), {c.width / 2.0f, c.height / 2.0f, 7.0f}, 1e-3f);
    }
}

TEST(Camera, WorldToScreenPointFollowsTheCameraPose) {
    CameraScene world;
    Camera& camera = world.Add("camera");
    camera.transform().SetPosition({0.0f, 10.0f, -10.0f});
    camera.transform().LookAt({0.0f, 0.0f, 0.0f});
    world.scene.Start();

    // The looked-at point is at the centre, at its distance; a point to the camera's right is right of
    // the centre; one behind the camera has negative depth.
    const Vector3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    ExpectNear(centre, {270.0f, 480.0f, std::sqrt(200.0f)}, 1e-3f);
    // Right() is used as a point one unit from the origin. It is at right angles to the view
    // direction, so it lies beside the looked-at point at the same depth.
    EXPECT_GT(camera.WorldToScreenPoint(camera.transform().Right()).x, 270.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y, 480.0f);
    // This point lies on the line of sight but twice as far from the origin as the camera, so it
    // is about 14.1 units behind it.
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 20.0f, -20.0f}).z, 0.0f);
}

TEST(Camera, MatricesAgreeWithWorldToScreenPoint) {
    CameraScene world;
    world.scene.screen = {800, 600};
    Camera& camera = world.Add("camera");
    camera.fieldOfView = 50.0f;
    camera.transform().SetPosition({3.0f, -2.0f, 5.0f});
    camera.transform().SetEulerAngles({20.0f, 140.0f, 10.0f});
    world.scene.Start();

    const engine::Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (float along : {2.0f, 10.0f, 80.0f}) {
        for (Vector3 offset : {Vector3(0.0f), Vector3(1.0f, 0.5f, 0.0f), Vector3(-3.0f, 2.0f, 1.0f)}) {
            // The offset is turned with the camera, so its z simply adds to the distance along the
            // view; depths run from 2 to 81.
            const Vector3 point = camera.transform().Position() + camera.transform().Forward() * along +
                                  camera.transform().Rotation() * offset;
            SCOPED_TRACE(along);
            const Vector4 clip = viewProjection * Vector4(point, 1.0f);
            const Vector3 screen = camera.WorldToScreenPoint(point);
            // Dividing by w gives -1 to 1 across the screen; adding 1 and scaling by half of 800
            // turns that into pixels. The line below does the same with half of 600.
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 400.0f, screen.x, 1e-2f);
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 300.0f, screen.y, 1e-2f);
            EXPECT_NEAR(clip.w, screen.z, 1e-3f) << "clip w is the depth along the view";
            // Depth after the division runs from -1 to 1, so each point must lie strictly between
            // the near and far planes.
            EXPECT_GT(clip.z / clip.w, -1.0f);
            EXPECT_LT(clip.z / clip.w, 1.0f);
        }
    }
}

TEST(Camera, ScreenPointToRayPassesThroughTheProjectedPoint) {
    CameraScene world;
    Camera& camera = world.Add("camera");
    camera.transform().SetPosition({1.0f, 4.0f, -6.0f});
    camera.transform().SetEulerAngles({30.0f, -15.0f, 0.0f});
    world.scene.Start();

    const Vector3 point{2.0f, 1.0f, 3.0f};
    const Vector3 screen = camera.WorldToScreenPoint(point);
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    // Going along the ray as far as the point is from its origin ends on the point only if the
    // ray's direction is right.
    ExpectNear(ray.GetPoint(engine::Distance(ray.origin, point)), point, 1e-3f);
}

TEST(Camera, MainIsTheEnabledActiveCameraOfHighestPriorityOldestFirst) {
    CameraScene world;
    Camera& low = world.Add("low", 0);
    Camera& firstHigh = world.Add("firstHigh", 5);
    Camera& secondHigh = world.Add("secondHigh", 5);
    world.scene.Start();

    EXPECT_EQ(Camera::main(world.scene), &firstHigh) << "equal priority: the one created first";
    // Disabling the component and deactivating its object both take a camera out of the choice,
    // and the answer changes at once, with no Tick in between.
    firstHigh.SetEnabled(false);
    EXPECT_EQ(Camera::main(world.scene), &secondHigh);
    secondHigh.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world.scene), &low);
    low.SetEnabled(false);
    EXPECT_EQ(Camera::main(world.scene), nullptr);
}

} // namespace
