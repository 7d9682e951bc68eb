/*
 * Drives a joystick with scripted touches, keys and gamepad input and reads its axes after each
 * frame. The fixture builds one joystick on a canvas at half scale, and its tests send input
 * through the UI system and then tick the scene. A touch that grabbed the joystick comes first,
 * then the keys, then the gamepad, and the result stays within the unit circle. The tests also
 * cover the handle and ring widgets, which move with the touch, and the order of input and fixed
 * steps within a frame.
 */
#include "engine/ui/Joystick.h"

#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;

// A joystick of 400 x 400 canvas units (radius 200 units = 100 pixels) centred at canvas (-200, -600),
// i.e. screen pixel (170, 180).
class Joystick : public testing::Test, protected uitest::UiTestScene {
protected:
    // The canvas member is initialised before this body runs, so widgets can be parented to it
    // here. The knob is a child of the area, so its anchored position is its offset from the
    // joystick's centre in canvas units.
    Joystick() {
        engine::RectTransform& area = MakeWidget(canvas, "joystick", {-200, -600}, {400, 400});
        area.gameObject().AddComponent<engine::Image>();
        joystick = &area.gameObject().AddComponent<engine::Joystick>();
        knob = &MakeWidget(area, "knob", {0, 0}, {100, 100});
        joystick->handle = knob;
    }

    // Starts from a copy of the current input, so only the keys and the left stick are replaced
    // and the pointers stay as they were. The tick then lets the joystick read the new state.
    void SetKeysAndStick(engine::KeyState keys, Vector2 stick) {
        engine::InputState input = ui.Input();
        input.keys = keys;
        input.gamepadLeftStick = stick;
        ui.SetInput(input);
        scene.Tick(Dt);
    }

    static constexpr Vector2 Centre{170, 180};
    static constexpr float RadiusPixels = 100.0f;
    engine::Canvas& canvas = MakeCanvas("hud");
    engine::Joystick* joystick = nullptr;
    engine::RectTransform* knob = nullptr;
};

void ExpectAxes(const engine::Joystick& joystick, Vector2 expected) {
    EXPECT_NEAR(joystick.Horizontal(), expected.x, 1e-4f);
    EXPECT_NEAR(joystick.Vertical(), expected.y, 1e-4f);
}

// Offsets are in radii, so 0.5 is 50 pixels. The dead zone is measured on the length: (0.03,
// -0.03) is about 0.042 long and gives zero, as does exactly 0.05. Past the edge the value is not
// rescaled, so 0.06 stays 0.06. An offset of (2, 2) is shortened to length 1 and keeps its
// direction, about (0.707, 0.707).
TEST_F(Joystick, TouchDeflectionIsClampedToTheUnitCircleWithADeadZone) {
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vector2 offsetInRadii; // from the centre, while held
        Vector2 expected;
    };
    const Case cases[] = {
        {"at the centre", {0, 0}, {0, 0}},
        {"inside the dead zone", {0.03f, -0.03f}, {0, 0}},
        {"on the dead zone's edge", {0.05f, 0}, {0, 0}},
        {"just past the dead zone", {0, 0.06f}, {0, 0.06f}},
        {"half way right", {0.5f, 0}, {0.5f, 0}},
        {"down and left inside", {-0.3f, -0.4f}, {-0.3f, -0.4f}},
        {"far right, dragged outside the area", {3, 0}, {1, 0}},
        {"far up-right at 45 degrees", {2, 2}, {diagonal, diagonal}},
        {"on the rim", {0, -1}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(Centre);
        Hold(Centre + c.offsetInRadii * RadiusPixels);
        ExpectAxes(*joystick, c.expected);
        EXPECT_LE(glm::length(joystick->Direction()), 1.0f + 1e-6f);
        // A full push moves the knob by the radius of 200 canvas units, so half way right puts it
        // at 100.
        EXPECT_NEAR(knob->AnchoredPosition().x, c.expected.x * 200.0f, 1e-2f) << "the knob shows the deflection";
        EXPECT_NEAR(knob->AnchoredPosition().y, c.expected.y * 200.0f, 1e-2f);
        // Letting go must zero the axes in the same frame, and it leaves the joystick free for the
        // next row's press.
        Release(Centre + c.offsetInRadii * RadiusPixels);
        ExpectAxes(*joystick, {0, 0});
        EXPECT_FALSE(joystick->IsHeld());
    }
}

TEST_F(Joystick, OnlyAPressInsideItsAreaGrabsIt) {
    Press(Centre + Vector2(0, 250)); // above the area
    // The finger slides into the area while down. Only the place of the press decides, so this
    // must not grab the joystick.
    Hold(Centre + Vector2(50, 0));
    ExpectAxes(*joystick, {0, 0});
    EXPECT_FALSE(joystick->IsHeld());
    Release(Centre);

    Press(Centre + Vector2(90, 90)); // inside the square area, outside the circle: grabs, clamped
    EXPECT_TRUE(joystick->IsHeld());
    // The finger is about 127 pixels from the centre, past the 100 pixel radius, so the deflection
    // is cut to length 1.
    ExpectAxes(*joystick, {std::sqrt(0.5f), std::sqrt(0.5f)});
}

// Keys add up to a direction of at most length 1, and the gamepad is read only when that sum is
// zero. Up and S together therefore leave the steering to the gamepad, while a lone down arrow
// hides it.
TEST_F(Joystick, KeysAndGamepadFeedTheAxesWhenNoTouchHoldsIt) {
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        const char* name;
        engine::KeyState keys;
        Vector2 stick;
        Vector2 expected;
    };
    engine::KeyState right;
    right.right = true;
    engine::KeyState wd;
    wd.w = true;
    wd.d = true;
    engine::KeyState leftAndA;
    leftAndA.left = true;
    leftAndA.a = true;
    engine::KeyState opposed;
    opposed.up = true;
    opposed.s = true;
    engine::KeyState downArrow;
    downArrow.down = true;
    const Case cases[] = {
        {"right arrow", right, {0, 0}, {1, 0}},
        {"W and D: a diagonal as long as a straight push", wd, {0, 0}, {diagonal, diagonal}},
        {"left arrow and A together", leftAndA, {0, 0}, {-1, 0}},
        {"keys win over the gamepad", downArrow, {0.5f, 0.5f}, {0, -1}},
        {"opposed keys cancel, the gamepad steers", opposed, {0.3f, -0.4f}, {0.3f, -0.4f}},
        {"gamepad pushed past its circle", {}, {1, 1}, {diagonal, diagonal}},
        {"gamepad inside the dead zone", {}, {0.02f, -0.03f}, {0, 0}},
        {"nothing", {}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeysAndStick(c.keys, c.stick);
        ExpectAxes(*joystick, c.expected);
    }

    joystick->acceptKeyboard = false;
    // The right key is still down but no longer counts, so the gamepad gets through. With both
    // sources off, the same input gives zero.
    SetKeysAndStick(right, {0, 0.5f});
    ExpectAxes(*joystick, {0, 0.5f});
    joystick->acceptGamepad = false;
    SetKeysAndStick(right, {0, 0.5f});
    ExpectAxes(*joystick, {0, 0});
}

TEST_F(Joystick, TouchOverridesKeysAndASecondFingerCannotSteal) {
    engine::KeyState up;
    up.up = true;
    SetKeysAndStick(up, {0, 0});
    ExpectAxes(*joystick, {0, 1});

    Press(Centre + Vector2(-50, 0), 1);
    ExpectAxes(*joystick, {-0.5f, 0});

    // A second finger presses the joystick while the first still holds it.
    engine::InputState input = ui.Input();
    // Finger 2 would give 0.8 if it took over; the axes must stay at finger 1's -0.5.
    input.pointers = {engine::InputState::Hold(Centre + Vector2(-50, 0), 1),
                      engine::InputState::Press(Centre + Vector2(80, 0), 2)};
    ui.SetInput(input);
    scene.Tick(Dt);
    ExpectAxes(*joystick, {-0.5f, 0});

    input = ui.Input();
    // Finger 1 lifts while finger 2 is still down inside the area. A finger that is merely held
    // does not take the joystick over, so the up key, kept in the copied input, steers again.
    input.pointers = {engine::InputState::Release(Centre, 1), engine::InputState::Hold(Centre + Vector2(80, 0), 2)};
    ui.SetInput(input);
    scene.Tick(Dt);
    SCOPED_TRACE("released: the keys steer again, the other finger never grabbed it");
    ExpectAxes(*joystick, {0, 1});
}

TEST_F(Joystick, AxesAreSetBeforeTheFixedStepsOfTheFrame) {
    // Records the horizontal axis at every fixed step, so the test sees what game code would read
    // there and not only the value at the end of the frame.
    struct Steering : engine::Component {
        engine::Joystick* joystick = nullptr;
        std::vector<float> seen;
        void FixedUpdate() override { seen.push_back(joystick->Horizontal()); }
    };
    auto& steering = scene.CreateGameObject("submarine").AddComponent<Steering>();
    // Must be set before the first tick, because FixedUpdate dereferences it.
    steering.joystick = joystick;
    ui.SetInput({{engine::InputState::Press(Centre + Vector2(25, 0))}, {}, {}, {}});
    scene.Tick(0.04f); // two fixed steps, both see the press
    ui.SetInput({{engine::InputState::Release(Centre)}, {}, {}, {}});
    scene.Tick(0.02f);
    // The press is 25 of 100 pixels off the centre, so both steps of the first frame read 0.25.
    // The single step of the second frame already sees the release.
    EXPECT_EQ(steering.seen, (std::vector<float>{0.25f, 0.25f, 0.0f}));
}

TEST_F(Joystick, DisablingItZeroesTheAxesAndLetsGo) {
    Press(Centre + Vector2(100, 0));
    ExpectAxes(*joystick, {1, 0});
    joystick->SetEnabled(false);
    // No tick lies between disabling and this check: the axes must drop at once, or game code
    // could go on steering with a stale value.
    ExpectAxes(*joystick, {0, 0});
    EXPECT_FALSE(joystick->IsHeld());
    Hold(Centre + Vector2(100, 0));
    engine::KeyState left;
    left.left = true;
    SetKeysAndStick(left, {0, 0});
    {
        SCOPED_TRACE("a disabled joystick reads nothing");
        ExpectAxes(*joystick, {0, 0});
    }

    joystick->SetEnabled(true);
    scene.Tick(Dt);
    // The left key, still down, gives -1; the touch from before the joystick was disabled must not
    // return with its +1.
    ExpectAxes(*joystick, {-1, 0});
}

TEST_F(Joystick, AFollowingStickCentresUnderTheFingerIsPulledAlongAndComesBackHome) {
    // A ring of 200 x 200 units (radius 100 units = 50 pixels) in the middle of the touch area.
    engine::RectTransform& ring = MakeWidget(*joystick->GetComponent<engine::RectTransform>(), "ring", {0, 0}, {200, 200});
    knob->transform().SetParent(&ring.transform(), false);
    joystick->ring = &ring;
    joystick->mode = engine::Joystick::Mode::Following;
    EXPECT_NEAR(joystick->RadiusOnScreen(), 50.0f, 1e-3f);

    // Down off the middle: the stick centres there, with no push yet.
    const Vector2 down = Centre + Vector2(-60, 40);
    Press(down);
    EXPECT_TRUE(joystick->IsHeld());
    ExpectAxes(*joystick, {0, 0});
    // The press is (-60, 40) pixels off the middle, which at half scale is (-120, 80) canvas
    // units.
    EXPECT_NEAR(ring.AnchoredPosition().x, -120.0f, 1e-2f) << "the ring moved under the finger";
    EXPECT_NEAR(ring.AnchoredPosition().y, 80.0f, 1e-2f);
    EXPECT_NEAR(joystick->CentreOnScreen().x, down.x, 1e-2f);

    // Half a radius to the right of where it came down.
    Hold(down + Vector2(25, 0));
    ExpectAxes(*joystick, {0.5f, 0});
    // Far past the rim: full push, and the centre follows to a radius behind the finger.
    Hold(down + Vector2(150, 0));
    ExpectAxes(*joystick, {1, 0});
    // The finger is 150 pixels from where it came down and the radius is 50, so the centre is
    // dragged to 100.
    EXPECT_NEAR(joystick->CentreOnScreen().x, down.x + 100.0f, 1e-2f);
    // Coming back a little then reads from the moved centre.
    Hold(down + Vector2(125, 0));
    // 125 - 100 = 25 pixels from the moved centre, half of the radius. Measured from the first
    // centre it would still be a full push.
    ExpectAxes(*joystick, {0.5f, 0});

    Release(down + Vector2(125, 0));
    ExpectAxes(*joystick, {0, 0});
    EXPECT_NEAR(ring.AnchoredPosition().x, 0.0f, 1e-3f) << "home in the middle of its area";
    EXPECT_NEAR(ring.AnchoredPosition().y, 0.0f, 1e-3f);

    // A fixed stick reads every press from the middle of its ring.
    joystick->mode = engine::Joystick::Mode::Fixed;
    // In Fixed mode the same 25 pixels count at once as half a push, and the ring stays where it
    // is.
    Press(Centre + Vector2(25, 0));
    ExpectAxes(*joystick, {0.5f, 0});
    EXPECT_NEAR(ring.AnchoredPosition().x, 0.0f, 1e-3f);
}

} // namespace

