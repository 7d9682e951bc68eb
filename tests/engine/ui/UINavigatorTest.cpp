/*
 * Feeds button and stick states to the UI one frame at a time and checks which button is
 * highlighted, which is pressed and whether the on-screen joystick still steers. NavigationRig
 * holds a HUD and a modal screen that starts closed; its helpers set the input and run a frame. A
 * direction or submit counts as a new push only after a frame without it, so the tests put neutral
 * frames between pushes. The repeat test builds its own row of buttons and holds a direction on
 * purpose.
 */
#include "engine/ui/UINavigator.h"

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector2;

/// A HUD canvas with a joystick and two buttons side by side, and a closed modal screen above it
/// with a two-by-two grid of buttons and a close button the cancel button presses.
struct NavigationRig : uitest::UiTestScene {
    // The counters come first because members are initialised in declaration order and the buttons
    // below take references to them. The canvases must likewise precede their buttons.
    int hudLeft = 0, hudRight = 0, topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0, closes = 0;
    engine::Canvas& hud = MakeCanvas("hud");
    engine::Button& left = MakeButton(hud, "left", {-200, 700}, {200, 100}, hudLeft);
    engine::Button& right = MakeButton(hud, "right", {200, 700}, {200, 100}, hudRight);
    engine::Joystick& stick = MakeWidget(hud, "stick", {0, -600}, {300, 300}).gameObject().AddComponent<engine::Joystick>();
    engine::Canvas& screen = MakeCanvas("screen", 10);
    engine::Button& a = MakeButton(screen, "a", {-200, 200}, {200, 100}, topLeft);
    engine::Button& b = MakeButton(screen, "b", {200, 200}, {200, 100}, topRight);
    engine::Button& c = MakeButton(screen, "c", {-200, -200}, {200, 100}, bottomLeft);
    engine::Button& d = MakeButton(screen, "d", {200, -200}, {200, 100}, bottomRight);
    engine::Button& close = MakeButton(screen, "close", {400, 700}, {100, 100}, closes);

    NavigationRig() {
        stick.gameObject().AddComponent<engine::Image>();
        screen.SetModal(true);
        // A cancel input clicks this button, so it raises closes and also runs the handler below,
        // which hides the screen.
        screen.cancelButton = &close;
        close.onClick.Add([this] { screen.SetEnabled(false); });
        screen.SetEnabled(false);
    }

    /// Holds `buttons` for one frame, then lets go for one.
    void Push(engine::NavigationButtons buttons) {
        Frame(buttons);
        // Without this empty frame, two calls with the same button would look like one long hold.
        Frame({});
    }
    void Frame(engine::NavigationButtons buttons, Vector2 stickInput = Vector2(0.0f)) {
        // The state is built anew each time, so whatever the caller does not pass is back at its
        // default, and a button held before counts as released.
        engine::InputState input;
        input.navigation = buttons;
        input.gamepadLeftStick = stickInput;
        ui.SetInput(input);
        scene.Tick(Dt);
    }
    engine::Button* Selected() const { return ui.HighlightedButton(); }
};

// These initialisers are positional and depend on the field order of NavigationButtons: up first,
// down second, right fourth, submit fifth, cancel sixth.
constexpr engine::NavigationButtons Up{true, false, false, false, false, false};
constexpr engine::NavigationButtons Down{false, true, false, false, false, false};
constexpr engine::NavigationButtons Right{false, false, false, true, false, false};
constexpr engine::NavigationButtons Submit{false, false, false, false, true, false};
constexpr engine::NavigationButtons Cancel{false, false, false, false, false, true};

TEST(UINavigator, TheFirstInputSelectsTheTopLeftButtonAndLaterOnesMoveAndPress) {
    NavigationRig rig;
    EXPECT_EQ(rig.Selected(), nullptr);
    // With nothing selected yet, the submit is used up by making the selection, so the click count
    // stays 0.
    rig.Push(Submit);
    EXPECT_EQ(rig.Selected(), &rig.left) << "selects without pressing";
    EXPECT_EQ(rig.hudLeft, 0);
    rig.Push(Right);
    EXPECT_EQ(rig.Selected(), &rig.right);
    rig.Push(Right);
    EXPECT_EQ(rig.Selected(), &rig.right) << "nothing further right: the selection stays";
    rig.Push(Submit);
    EXPECT_EQ(rig.hudRight, 1);
    // Two frames with no release between them are one push: the count goes from 1 to 2, not 3.
    rig.Frame(Submit);
    rig.Frame(Submit);
    EXPECT_EQ(rig.hudRight, 2) << "a held submit presses once";
}

TEST(UINavigator, AModalScreenTakesTheStickAndKeysFromTheJoystickAndCancelCloses) {
    NavigationRig rig;
    rig.Frame({}, {1.0f, 0.0f});
    EXPECT_GT(rig.stick.Horizontal(), 0.9f) << "without a screen the stick steers";
    rig.screen.SetEnabled(true);
    // The stick was held right until now. Centring it for a frame makes the tilt below a new push.
    rig.Frame({}, {0.0f, 0.0f});
    rig.Frame({}, {0.0f, -1.0f});
    EXPECT_EQ(rig.stick.Direction(), Vector2(0.0f)) << "over a screen the stick does not steer";
    // The downward push only makes the first selection and does not move on to c. The close button
    // lies higher, at y 700, yet a is the one expected.
    EXPECT_EQ(rig.Selected(), &rig.a) << "the screen's own buttons, not the HUD's";
    rig.Frame({}, {0.0f, 0.0f});
    rig.Frame({}, {0.0f, -1.0f});
    EXPECT_EQ(rig.Selected(), &rig.c) << "the stick moves the selection down";
    // From here the selection goes round the grid: c at the lower left, d to its right, then b
    // above d.
    rig.Push(Right);
    EXPECT_EQ(rig.Selected(), &rig.d);
    rig.Push(Up);
    EXPECT_EQ(rig.Selected(), &rig.b);
    rig.Push(Submit);
    EXPECT_EQ(rig.topRight, 1);
    rig.Push(Cancel);
    // One cancel gives one click on close, whose handler has disabled the screen by the time
    // IsShown is asked.
    EXPECT_EQ(rig.closes, 1);
    EXPECT_FALSE(rig.screen.IsShown());
    rig.Frame({}, {1.0f, 0.0f});
    EXPECT_GT(rig.stick.Horizontal(), 0.9f) << "closed, the stick steers again";
}

TEST(UINavigator, AHeldDirectionRepeatsAfterAPause) {
    uitest::UiTestScene rig;
    engine::Canvas& row = rig.MakeCanvas("row");
    int clicks = 0;
    std::vector<engine::Button*> buttons;
    // The buttons stand 200 units apart from x = -400 to 400, so the index grows to the right and
    // index 0 is the leftmost.
    for (int i = 0; i < 5; ++i)
        buttons.push_back(&rig.MakeButton(row, "b", {-400.0f + 200.0f * static_cast<float>(i), 0}, {150, 100}, clicks));
    // Unlike Push, this adds no releasing frame, so two calls in a row with the same buttons make
    // one longer hold.
    const auto hold = [&rig](engine::NavigationButtons held, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine::InputState input;
            input.navigation = held;
            rig.ui.SetInput(input);
            rig.scene.Tick(uitest::UiTestScene::Dt);
        }
    };
    // The first submit only selects the leftmost button, and the empty frame then releases it.
    hold(Submit, 1);
    hold({}, 1);
    ASSERT_EQ(rig.ui.HighlightedButton(), buttons[0]);
    hold(Right, 26); // the push, and nothing more before 0.45 s
    EXPECT_EQ(rig.ui.HighlightedButton(), buttons[1]);
    hold(Right, 12); // held 0.62 s: the repeats at 0.45 s and 0.6 s
    // One step from the push and two from repeats lead to index 3. A fifth button remains, so one
    // repeat too many would show as index 4.
    EXPECT_EQ(rig.ui.HighlightedButton(), buttons[3]);
}

TEST(UINavigator, APointerPressHidesTheHighlight) {
    NavigationRig rig;
    rig.Push(Submit);
    ASSERT_NE(rig.Selected(), nullptr);
    // The canvas centre is clear of the HUD's buttons, which lie at y 700, so the highlight goes
    // without any button being pressed.
    rig.Tap(uitest::UiTestScene::Screen({0, 0}));
    EXPECT_EQ(rig.Selected(), nullptr);
    EXPECT_EQ(rig.ui.HighlightedButton(), nullptr);
}

} // namespace
