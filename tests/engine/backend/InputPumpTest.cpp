/*
 * Drives the input pump with made-up SDL events and checks the pointers, held keys, focus, quit
 * and fullscreen requests that come out. Helpers push events onto SDL's queue, Pump() takes them
 * in as one frame, and the test reads the resulting state. The queue belongs to the whole process
 * while the pump is new for each test, so a test has to pump what it pushes or a later one would
 * receive it.
 */
#include "engine/backend/InputPump.h"

#include "engine/core/Scene.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::InputPump;
using engine::PointerState;
using engine::Vector2;

// A window of 100 x 200 points drawn at twice the density: 200 x 400 pixels.
const engine::PixelMapping HighDensity{100, 200, 200, 400};

class InputPumpTest : public testing::Test {
protected:
    // SDL copies the event into its queue, so the local may go out of scope. A result of 1 means
    // queued; 0 would mean that an event filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Fills the button part of the event union, so it suits button events only; motion has another
    // layout and is built by hand below.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
    }
    static void WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        Push(e);
    }

    // Returns a reference to the pump's own state, so a value needed after the next frame has to
    // be copied first.
    const engine::InputState& Pump() {
        pump.Pump(scene, HighDensity);
        return pump.LastState();
    }

    engine::Scene scene;
    InputPump pump;
};

TEST_F(InputPumpTest, MouseButtonPressesHoldsAndReleasesInPixelsFromTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    const engine::InputState& pressed = Pump();
    ASSERT_EQ(pressed.pointers.size(), 1u);
    EXPECT_EQ(pressed.pointers[0].id, PointerState::MouseId);
    // The middle of the point is taken, doubled for the density, and y is turned over: (10 + 0.5)
    // * 2 = 21 and (200 - 20 - 0.5) * 2 = 359.
    EXPECT_EQ(pressed.pointers[0].position, Vector2(21.0f, 359.0f));
    EXPECT_TRUE(pressed.pointers[0].pressed && pressed.pointers[0].down && !pressed.pointers[0].released);
    EXPECT_EQ(engine::UISystem::Of(scene).Input().pointers.size(), 1u) << "handed to the UI";

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 100;
    Push(motion);
    const engine::InputState& held = Pump();
    ASSERT_EQ(held.pointers.size(), 1u);
    EXPECT_EQ(held.pointers[0].position, Vector2(101.0f, 199.0f));
    EXPECT_TRUE(!held.pointers[0].pressed && held.pointers[0].down);

    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    const engine::InputState& released = Pump();
    ASSERT_EQ(released.pointers.size(), 1u);
    EXPECT_TRUE(released.pointers[0].released && !released.pointers[0].down);
    EXPECT_TRUE(Pump().pointers.empty()) << "a released pointer is gone the next frame";
}

// Both events arrive in one pump. Keeping just the final button state would lose the click, so
// both edges are reported while down is already false.
TEST_F(InputPumpTest, AClickWithinOneFrameIsPressedAndReleased) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    const engine::InputState& state = Pump();
    ASSERT_EQ(state.pointers.size(), 1u);
    EXPECT_TRUE(state.pointers[0].pressed && state.pointers[0].released && !state.pointers[0].down);
}

TEST_F(InputPumpTest, FingersGetSmallIdsAndTheirMouseEchoesAreIgnored) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    // SDL also sends mouse events for touches, marked with SDL_TOUCH_MOUSEID; counting this one
    // would make three pointers of two fingers.
    Mouse(SDL_MOUSEBUTTONDOWN, 25, 50, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f);
    const engine::InputState& two = Pump();
    ASSERT_EQ(two.pointers.size(), 2u);
    EXPECT_EQ(two.pointers[0].id, 0);
    EXPECT_EQ(two.pointers[0].position, Vector2(50.0f, 300.0f));
    EXPECT_EQ(two.pointers[1].id, 1);
    EXPECT_EQ(two.pointers[1].position, Vector2(150.0f, 200.0f));

    Finger(SDL_FINGERUP, 9001, 0.3f, 0.25f);
    const engine::InputState& lifted = Pump();
    // The lifted finger is still listed for this frame, with released set, so the count stays at
    // two.
    ASSERT_EQ(lifted.pointers.size(), 2u);
    EXPECT_TRUE(lifted.pointers[0].released);
    Finger(SDL_FINGERDOWN, 9003, 0.5f, 0.5f);
    const engine::InputState& again = Pump();
    ASSERT_EQ(again.pointers.size(), 2u);
    EXPECT_EQ(again.pointers[0].id, 0) << "a freed id is used again";
    EXPECT_TRUE(again.pointers[0].pressed);
    Finger(SDL_FINGERMOTION, 4242, 0.1f, 0.1f); // a finger never seen going down
    // The two are fingers 9002 and 9003: motion alone must not create a pointer.
    EXPECT_EQ(Pump().pointers.size(), 2u);
}

TEST_F(InputPumpTest, ArrowsAndWasdAreHeldUntilReleasedOrFocusIsLost) {
    Key(SDL_KEYDOWN, SDLK_LEFT);
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_x);
    engine::KeyState keys = Pump().keys;
    EXPECT_TRUE(keys.left && keys.w);
    EXPECT_FALSE(keys.right || keys.up || keys.down || keys.a || keys.s || keys.d);
    EXPECT_TRUE(Pump().keys.left) << "still held";
    Key(SDL_KEYUP, SDLK_LEFT);
    keys = Pump().keys;
    EXPECT_FALSE(keys.left);
    EXPECT_TRUE(keys.w);
    EXPECT_TRUE(pump.HasFocus());
    // No key-up for w is pushed. A key let go while another window has the focus may send no event
    // here, so losing focus has to clear held keys.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Pump().keys.w);
    EXPECT_FALSE(pump.HasFocus());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_TRUE(pump.HasFocus());
    // No focus-lost event is pushed with it, so minimising has to clear the focus by itself.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Pump();
    EXPECT_FALSE(pump.HasFocus()) << "a minimised game is paused too";
}

TEST_F(InputPumpTest, EscapeAndClosingAskToQuitAndFullscreenKeysToggle) {
    EXPECT_TRUE(pump.Pump(scene, HighDensity));
    Key(SDL_KEYDOWN, SDLK_F11);
    EXPECT_TRUE(pump.Pump(scene, HighDensity));
    EXPECT_TRUE(pump.TakeFullscreenToggle());
    EXPECT_FALSE(pump.TakeFullscreenToggle()) << "reading clears it";
    Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    pump.Pump(scene, HighDensity);
    EXPECT_TRUE(pump.TakeFullscreenToggle());

    // The 0 is not pushed as a window event; it marks the Escape case.
    const Uint8 quitEvents[] = {0, SDL_WINDOWEVENT_CLOSE};
    for (Uint8 which : quitEvents) {
        SCOPED_TRACE(which);
        // Quitting lasts from one pump to the next, so each case needs a pump that has not been
        // asked yet.
        InputPump fresh;
        if (which == 0) Key(SDL_KEYDOWN, SDLK_ESCAPE);
        else WindowEvent(which);
        EXPECT_FALSE(fresh.Pump(scene, HighDensity));
        EXPECT_FALSE(fresh.Pump(scene, HighDensity)) << "and stays quitting";
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(pump.Pump(scene, HighDensity));
}

TEST_F(InputPumpTest, RumbleWithoutControllersReportsNothingPlayed) {
    EXPECT_EQ(pump.ControllerCount(), 0);
    EXPECT_FALSE(pump.Rumble({0.5f, 0.5f, 100}));
}

} // namespace
