// The game window's own part of a frame (input, the world and the interface drawn, the sound
// mixed, the buffers swapped) allocates nothing in a steady frame: the submarine rests in open
// water north of the station, the mouse held on the joystick's centre, while the fish swim, the
// cameras follow, the HUD and the music play.

#include "engine/backend/GameWindow.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/art/GameSounds.h"
#include "game/art/IconCatalogue.h"
#include "game/art/MeshCatalogue.h"
#include "tests/e2e/WorldFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/DisplayTest.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class WindowSteadyFrame : public teste2e::WorldFixture {
protected:
    void SetUp() override {
        engine::WindowOptions options = testsupport::HiddenWindow();
        options.audio = true;
        std::string openError;
        window = engine::GameWindow::Open(
            options, {game::art::BuildMeshLibrary(), game::art::BuildSpriteLibrary(), game::art::BuildClipLibrary()},
            openError);
        if (!window) {
            if (testsupport::DisplayRequired()) FAIL() << "cannot open a window: " << openError;
            GTEST_SKIP() << openError << " (run under xvfb-run -a to include this test)";
        }
        WorldFixture::SetUp();
        Teleport({0.0f, 0.0f, 16.0f});
    }

    // Presses the mouse where the window shows the joystick's ring centre; it stays down.
    void HoldMouseOnJoystick() {
        const std::array<engine::Vector3, 4> corners = world.joystick->ring->WorldCorners();
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.x = static_cast<int>(centre.x);
        press.button.y = scene.screen.height - static_cast<int>(centre.y);
        SDL_PushEvent(&press);
    }

    // Plays `frames` window frames; the allocations of each.
    std::vector<int64_t> PlayWindowFrames(int frames) {
        std::vector<int64_t> perFrame;
        perFrame.reserve(static_cast<size_t>(frames));
        const engine::GameWindow::TickFunction tick = [this](float dt) { scene.Tick(dt); };
        for (int frame = 0; frame < frames; ++frame) {
            const testsupport::AllocationCounter counter;
            window->Frame(scene, Frame, tick);
            perFrame.push_back(counter.Count());
        }
        return perFrame;
    }

    std::unique_ptr<engine::GameWindow> window;
};

TEST_F(WindowSteadyFrame, AllocatesNothing) {
    // Pools, caches and panels that show now and then, once each; then the window's own buffers.
    Play(120.0f);
    PlayWindowFrames(1); // lays the interface out for the window's size
    HoldMouseOnJoystick();
    PlayWindowFrames(120);
    ASSERT_TRUE(world.joystick->IsHeld()) << "the mouse holds the stick";
    const std::vector<int64_t> perFrame = PlayWindowFrames(240);
    int64_t total = 0;
    for (size_t frame = 0; frame < perFrame.size(); ++frame) {
        if (perFrame[frame] != 0 && total == 0) ADD_FAILURE() << "frame " << frame << " allocated " << perFrame[frame];
        total += perFrame[frame];
    }
    EXPECT_EQ(total, 0) << "allocations over " << perFrame.size() << " steady window frames";
}

} // namespace
