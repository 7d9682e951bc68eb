// The shipped world drawn through the game window: after a few seconds of autoplay the frame shows
// the sea, the cargo display and the submarine where the camera says it is.

#include "engine/backend/GameWindow.h"
#include "engine/backend/PixelBuffer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/GameSounds.h"
#include "game/art/IconCatalogue.h"
#include "game/art/MeshCatalogue.h"
#include "game/world/HeadlessWorld.h"
#include "tests/e2e/WorldFixture.h"
#include "tests/support/DisplayTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using engine::Rgba8;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr float Frame = 1.0f / 60.0f;
constexpr float PlaySeconds = 5.0f;

// Pixel areas in image coordinates: x right, y down from the top row.
struct Area {
    int x0, y0, x1, y1;
};

bool IsNearWhite(Rgba8 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

bool Differs(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

int Count(const engine::PixelBuffer& image, Area area, const std::function<bool(int x, int y)>& test) {
    int count = 0;
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, image.Height()); ++y)
        for (int x = std::max(area.x0, 0); x < std::min(area.x1, image.Width()); ++x)
            count += test(x, y) ? 1 : 0;
    return count;
}

// The shipped world on an empty in-memory store with seed 1, played for a few seconds by the
// autoplayer (attached before the start, as the game's session does) on a phone-sized screen.
class WorldInWindow : public testing::Test {
protected:
    void SetUp() override {
        OPEN_TEST_WINDOW_OR_SKIP(window, engine::WindowAssets({game::art::BuildMeshLibrary(), game::art::BuildSpriteLibrary(), game::art::BuildClipLibrary()}));
        ASSERT_TRUE(_loadError.empty()) << _loadError;
        _shipped.AddAutoPlayer();
        scene.screen = {Width, Height};
        scene.Start();
        for (int frame = 0; frame < static_cast<int>(PlaySeconds / Frame); ++frame)
            scene.Tick(Frame);
    }

    engine::PixelBuffer Render() {
        engine::PixelBuffer image;
        std::string error;
        EXPECT_TRUE(window->RenderToPixels(scene, Width, Height, image, error)) << error;
        EXPECT_EQ(image.Width(), Width);
        EXPECT_EQ(image.Height(), Height);
        return image;
    }

    // A screen rectangle (pixels, origin lower-left) as an image area.
    static Area ImageArea(const engine::Rect& rect) {
        return {static_cast<int>(std::floor(rect.xMin())), Height - static_cast<int>(std::ceil(rect.yMax())),
                static_cast<int>(std::ceil(rect.xMax())), Height - static_cast<int>(std::floor(rect.yMin()))};
    }

    std::unique_ptr<engine::GameWindow> window;

private:
    std::string _loadError;
    game::HeadlessWorld _shipped{teste2e::ShippedContent(_loadError)};

protected:
    engine::Scene& scene = _shipped.scene;
    game::World& world = _shipped.world;
};

TEST_F(WorldInWindow, FrameShowsTheSeaUnderTheCargoDisplay) {
    const engine::PixelBuffer shown = Render();

    // Not blank: many colours, and no single one fills most of the frame.
    std::map<uint32_t, int> colours;
    for (int y = 0; y < Height; y += 4)
        for (int x = 0; x < Width; x += 4) {
            const Rgba8 p = shown.At(x, y);
            ++colours[static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b];
        }
    const int samples = (Width / 4) * (Height / 4);
    int commonest = 0;
    for (const auto& [colour, count] : colours)
        commonest = std::max(commonest, count);
    EXPECT_GT(colours.size(), 200u) << "the frame is nearly blank";
    EXPECT_LT(commonest, samples * 6 / 10) << "one colour fills most of the frame";

    // The cargo line is white text on a dark panel: its glyphs are inside the text's rectangle.
    ASSERT_FALSE(world.cargoText->text.empty());
    const Area area = ImageArea(world.cargoText->gameObject().GetComponent<engine::RectTransform>()->ScreenRect());
    ASSERT_GT(area.x1 - area.x0, 20);
    ASSERT_GT(area.y1 - area.y0, 5);
    const int glyphPixels = Count(shown, area, [&](int x, int y) { return IsNearWhite(shown.At(x, y)); });
    EXPECT_GT(glyphPixels, 60) << "no text in the cargo line";

    // Taking the text away, either way, changes those pixels: they were the text's.
    engine::Canvas& canvas =
        world.cargoText->gameObject().GetComponent<engine::RectTransform>()->ParentCanvas()->RootCanvas();
    const std::string cargoLine = world.cargoText->text;
    struct Removal {
        const char* name;
        std::function<void(bool)> remove;
    };
    const Removal removals[] = {
        {"text emptied", [&](bool removed) { world.cargoText->text = removed ? "" : cargoLine; }},
        {"canvas hidden", [&](bool removed) { canvas.SetEnabled(!removed); }},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.name);
        removal.remove(true);
        const engine::PixelBuffer bare = Render();
        removal.remove(false);
        const int changed = Count(shown, area, [&](int x, int y) {
            return IsNearWhite(shown.At(x, y)) && Differs(shown.At(x, y), bare.At(x, y));
        });
        EXPECT_GT(changed, glyphPixels * 9 / 10);
        EXPECT_LT(Count(bare, area, [&](int x, int y) { return IsNearWhite(bare.At(x, y)); }), glyphPixels / 10);
    }
}

TEST_F(WorldInWindow, SubmarineIsDrawnWhereTheCameraProjectsIt) {
    const engine::Vector3 screenPoint =
        engine::CameraSystem::Of(scene).WorldToScreenPoint(world.submarine->transform().Position());
    ASSERT_GT(screenPoint.z, 0.0f) << "the submarine is behind the view";
    const int px = static_cast<int>(std::lround(screenPoint.x));
    const int py = Height - static_cast<int>(std::lround(screenPoint.y));
    ASSERT_TRUE(px >= 0 && px < Width && py >= 0 && py < Height) << px << ", " << py;

    const engine::PixelBuffer shown = Render();
    std::vector<engine::MeshRenderer*> parts = world.submarine->GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(parts.empty());
    for (engine::MeshRenderer* part : parts)
        part->SetEnabled(false);
    const engine::PixelBuffer without = Render();
    for (engine::MeshRenderer* part : parts)
        part->SetEnabled(true);

    const auto differs = [&](int x, int y) { return Differs(shown.At(x, y), without.At(x, y)); };
    // Around the projected point most pixels are the submarine's.
    constexpr int Near = 12;
    EXPECT_GT(Count(shown, {px - Near, py - Near, px + Near, py + Near}, differs), (2 * Near) * (2 * Near) / 2);
    // Nothing of it is drawn elsewhere: its widest part, the catching ring around it, reaches
    // about 120 pixels from the point at this camera distance.
    constexpr double Reach = 160.0;
    EXPECT_EQ(Count(shown, {0, 0, Width, Height},
                    [&](int x, int y) { return differs(x, y) && std::hypot(x - px, y - py) > Reach; }),
              0);
}

// A component that notes the application pauses it hears.
struct PauseRecorder : engine::Component {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

void PushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(WorldInWindow, TheGamePausesWhileTheWindowHasNoFocusAndGoesOnWhenItComesBack) {
    auto& recorder = scene.CreateGameObject("Pause recorder").AddComponent<PauseRecorder>();
    const auto tick = [this](float dt) { scene.Tick(dt); };
    window->Frame(scene, Frame, tick);
    const float before = scene.time.time;
    const engine::Vector3 fishBefore = world.fish.front()->transform().Position();

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    for (int frame = 0; frame < 30; ++frame) window->Frame(scene, Frame, tick);
    EXPECT_TRUE(window->IsPaused());
    EXPECT_EQ(recorder.heard, std::vector<bool>{true});
    EXPECT_EQ(scene.time.time, before) << "no game time passes while paused";
    EXPECT_EQ(world.fish.front()->transform().Position(), fishBefore) << "the sea stands still";

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    for (int frame = 0; frame < 30; ++frame) window->Frame(scene, Frame, tick);
    EXPECT_FALSE(window->IsPaused());
    EXPECT_EQ(recorder.heard, (std::vector<bool>{true, false}));
    EXPECT_NEAR(scene.time.time, before + 30 * Frame, 1e-3f);
}

} // namespace

