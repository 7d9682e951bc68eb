#pragma once

#include "engine/backend/GameWindow.h"
#include "engine/backend/WindowOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

/// A small hidden window without sound for tests that draw (offscreen renders choose their own
/// size). Without a display the test is skipped, unless DEEPHAUL_REQUIRE_DISPLAY is set (the ctest
/// entries that run under xvfb-run set it), when it fails. Link the program with
/// engine_backend_leak_check (engine/backend/LeakCheckSetup.cpp).
inline engine::WindowOptions HiddenWindow() {
    engine::WindowOptions options;
    options.width = 108;
    options.height = 192;
    options.hidden = true;
    options.vsync = false;
    options.audio = false;
    return options;
}

inline bool DisplayRequired() {
    const char* required = std::getenv("DEEPHAUL_REQUIRE_DISPLAY");
    return required != nullptr && required[0] != '\0' && required[0] != '0';
}

} // namespace testsupport

/// Opens `window` (a std::unique_ptr<engine::GameWindow>) drawing with `assets` (an
/// engine::WindowAssets), or skips / fails the test.
#define OPEN_TEST_WINDOW_OR_SKIP(window, assets)                                                          \
    do {                                                                                                  \
        std::string openError;                                                                            \
        window = engine::GameWindow::Open(testsupport::HiddenWindow(), assets, openError);                \
        if (!window) {                                                                                    \
            if (testsupport::DisplayRequired()) FAIL() << "cannot open a window: " << openError;          \
            GTEST_SKIP() << openError << " (run under xvfb-run -a to include this test)";                 \
        }                                                                                                 \
    } while (false)
