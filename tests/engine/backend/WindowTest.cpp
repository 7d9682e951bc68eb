/*
 * Opens real windows through SDL and checks the OpenGL context, the error without a display, and
 * the way into fullscreen and back. Where no window can be opened, the tests that need one skip
 * with the reason, or fail if a display is required. A window change may take effect some events
 * later, so Settle runs the event loop before sizes are read.
 */
#include "engine/backend/Window.h"

#include "tests/support/DisplayTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied at once, since the setenv call below may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, so the destructor unsets it again.
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    // A copy would restore the variable a second time.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(Window, HiddenWindowGetsAnOpenGl33CoreContext) {
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(testsupport::HiddenWindow(), error);
    if (!window) {
        if (testsupport::DisplayRequired()) FAIL() << error;
        GTEST_SKIP() << error;
    }
    int major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(window->GlVersion().c_str(), "%d.%d", &major, &minor), 2) << window->GlVersion();
    // Version 4.1 becomes 41, so one comparison with 33 accepts 3.3 and later.
    EXPECT_GE(major * 10 + minor, 33);
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

TEST(Window, VisibleWindowWithoutADisplayFailsWithOneLine) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    // A driver forced through this variable might open a window without any display.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    engine::WindowOptions options = testsupport::HiddenWindow();
    options.hidden = false;
    std::string error;
    EXPECT_EQ(engine::Window::Open(options, error), nullptr);
    // Searching backwards from position 0 can match only at the start of the text.
    EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

} // namespace

namespace {

// Lets the X server and SDL settle after a change of the window: rounds of events until `done`
// holds, for two seconds at most (a loaded machine answers slowly).
bool Settle(const std::function<bool()>& done = [] { return false; }) {
    for (int i = 0; i < 200; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        // Five rounds, about 50 ms, pass before a result counts, as the condition may still hold
        // from before the change arrives.
        if (i >= 5 && done()) return true;
        SDL_Delay(10);
    }
    return done();
}

TEST(Window, FullscreenFillsTheDisplayAndComesBackToTheWindowItWas) {
    engine::WindowOptions options = testsupport::HiddenWindow();
    options.hidden = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, error);
    if (!window) {
        if (testsupport::DisplayRequired()) FAIL() << error;
        GTEST_SKIP() << error;
    }
    // The result is not checked: if the wait runs out, the size checks below fail and show the
    // actual numbers.
    Settle([&] {
        int width = 0, height = 0;
        window->Size(width, height);
        return width == options.width && height == options.height;
    });
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    struct Sizes {
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    };
    // Reads both sizes together: the window's in screen units and the drawable's in pixels, which
    // can differ on high-density displays.
    auto measure = [&] {
        Sizes sizes;
        window->Size(sizes.width, sizes.height);
        window->DrawableSize(sizes.pixelWidth, sizes.pixelHeight);
        return sizes;
    };
    const Sizes windowed = measure();
    EXPECT_EQ(windowed.width, options.width);
    EXPECT_EQ(windowed.height, options.height);

    // Twice, so coming back is as good as going: the frame is drawn at the size the window has.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window->SetFullscreen(true);
        Settle([&] { return measure().width == display.w && measure().height == display.h; });
        EXPECT_TRUE(window->IsFullscreen());
        const Sizes full = measure();
        EXPECT_EQ(full.width, display.w);
        EXPECT_EQ(full.height, display.h);
        EXPECT_EQ(full.pixelWidth, full.width);
        EXPECT_EQ(full.pixelHeight, full.height);

        window->SetFullscreen(false);
        Settle([&] { return measure().width == windowed.width && measure().height == windowed.height; });
        EXPECT_FALSE(window->IsFullscreen());
        const Sizes back = measure();
        EXPECT_EQ(back.width, windowed.width);
        EXPECT_EQ(back.height, windowed.height);
        EXPECT_EQ(back.pixelWidth, windowed.pixelWidth);
    }
}

} // namespace
