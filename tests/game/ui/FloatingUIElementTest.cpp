/*
 * Checks that a UI widget keeps to the screen point of a world object. FollowScene puts the widget
 * on a canvas, starts the scene and then calls Init; each test moves the target, ticks the scene
 * and compares the widget's centre with the camera's projection of the point above the target.
 * Activate places the widget at once, and later moves come with physics steps while the element is
 * enabled.
 */
#include "game/ui/FloatingUIElement.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/HealthbarFixture.h"

#include <gtest/gtest.h>

namespace {

struct FollowScene {
    engine::Scene scene;
    gametest::HealthbarStage stage{scene};
    engine::GameObject& target = scene.CreateGameObject("fish");
    engine::GameObject& widget = scene.CreateGameObject("label", &stage.canvas.transform());
    engine::RectTransform& rect = widget.AddComponent<engine::RectTransform>();
    game::FloatingUIElement& element = widget.AddComponent<game::FloatingUIElement>();

    FollowScene() {
        rect.SetSizeDelta({40.0f, 40.0f});
        scene.Start();
        element.Init(&stage.CanvasRect(), &stage.camera, 1.5f);
    }

    /// Where the widget's centre is on the screen, pixels.
    engine::Vector2 OnScreen() const { return rect.ScreenRect().center(); }
    /// Where the camera shows the point `offset` above the target, pixels.
    engine::Vector2 Expected() const {
        // The 1.5 repeats the offset passed to Init in the constructor; change both together.
        const engine::Vector3 p = target.transform().Position() + engine::Vector3(0.0f, 1.5f, 0.0f);
        return engine::Vector2(stage.camera.WorldToScreenPoint(p));
    }
};

void ExpectNear(engine::Vector2 a, engine::Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
}

TEST(FloatingUIElement, SitsOverItsTargetFromActivationAndFollowsEachPhysicsStep) {
    FollowScene f;
    // With the 1.5 offset the followed point is (0, 0, 0), straight ahead of the stage camera at
    // (0, 0, -10).
    f.target.transform().SetPosition({0.0f, -1.5f, 0.0f});
    f.element.Activate(&f.target.transform());
    ExpectNear(f.OnScreen(), {270.0f, 480.0f}); // the point ahead of the camera: the screen centre

    f.target.transform().SetPosition({2.0f, 0.5f, 3.0f});
    f.scene.Tick(0.01f); // no physics step yet
    ExpectNear(f.OnScreen(), {270.0f, 480.0f});
    f.scene.Tick(0.01f);
    ExpectNear(f.OnScreen(), f.Expected());
    // The followed point moved right and up, so a widget and an expectation both stuck at the
    // centre would fail here.
    EXPECT_GT(f.OnScreen().x, 270.0f);
    EXPECT_GT(f.OnScreen().y, 480.0f);
    // The target stands at z = 3, but its depth must not reach the widget.
    EXPECT_EQ(f.widget.transform().LocalPosition().z, 0.0f);
}

TEST(FloatingUIElement, DisabledElementStaysWhereItIs) {
    FollowScene f;
    f.element.Activate(&f.target.transform());
    const engine::Vector2 placed = f.OnScreen();
    f.element.SetEnabled(false);
    f.target.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    // Five times the 0.02 s that brought a physics step in the test above, so only the disabling
    // keeps the widget still.
    f.scene.Tick(0.1f);
    ExpectNear(f.OnScreen(), placed);

    f.element.Activate(&f.target.transform()); // Activate still places it once
    ExpectNear(f.OnScreen(), f.Expected());
}

TEST(FloatingUIElement, WithoutTargetNothingMoves) {
    FollowScene f;
    f.widget.transform().SetLocalPosition({10.0f, 20.0f, 0.0f});
    f.scene.Tick(0.1f);
    EXPECT_EQ(f.widget.transform().LocalPosition(), engine::Vector3(10.0f, 20.0f, 0.0f));
}

} // namespace
