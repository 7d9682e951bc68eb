#include "engine/backend/Window.h"

#include "tests/support/DisplayTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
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
    EXPECT_GE(major * 10 + minor, 33);
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

TEST(Window, VisibleWindowWithoutADisplayFailsWithOneLine) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    engine::WindowOptions options = testsupport::HiddenWindow();
    options.hidden = false;
    std::string error;
    EXPECT_EQ(engine::Window::Open(options, error), nullptr);
    EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

} // namespace
