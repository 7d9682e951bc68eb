/*
 * Checks that a panel is shrunk to fit the canvas and fitted again when its size or the screen
 * changes. Each case builds a new FitterScene, lets it settle at scale 1, applies one change and
 * reads the panel's scale after a single frame.
 */
#include "game/ui/PanelFitter.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 1080 x 1920 canvas on a 1080 x 1920 screen: a panel may take 96% of it each way, so 1036.8 x 1843.2.
struct FitterScene {
    engine::Scene scene;
    engine::GameObject& root = scene.CreateGameObject("screen");
    engine::GameObject& panelObject = scene.CreateGameObject("panel", &root.transform());
    engine::RectTransform* panel = nullptr;

    FitterScene() {
        scene.screen.width = 1080;
        scene.screen.height = 1920;
        // The panel is 900 x 1000, within the limit both ways, so it begins at scale 1.
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        panel = &panelObject.AddComponent<engine::RectTransform>();
        panel->SetSizeDelta({900, 1000});
        panelObject.AddComponent<game::PanelFitter>();
        scene.Start();
    }
    float Scale() const { return panelObject.transform().LocalScale().x; }
};

// The panel is fitted again after anything it fits to changed, by the next frame.
TEST(PanelFitter, APanelIsScaledDownToFitAndFollowsItsSizeAndTheScreen) {
    const struct {
        const char* name;
        void (*change)(FitterScene&);
        float scale;
    } cases[] = {
        {"nothing", [](FitterScene&) {}, 1.0f},
        {"the panel grew too wide", [](FitterScene& s) { s.panel->SetSizeDelta({2073.6f, 1000}); }, 0.5f},
        {"the screen grew narrow",
         [](FitterScene& s) {
             // The canvas scale becomes 2^-0.5, about 0.707, so the canvas is 540 / 0.707 = 763.7
             // wide. 96% of that is 733.1, and 733.1 / 900 gives about 0.815; the height still
             // fits.
             s.scene.screen.width = 540;
             s.scene.screen.height = 1920;
         },
         (0.96f * 540.0f / std::exp2(-0.5f)) / 900.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FitterScene s;
        s.scene.Tick(1.0f / 60.0f);
        s.scene.Tick(1.0f / 60.0f);
        // Filling the allowed width would take 1036.8 / 900 = 1.152, but the scale stops at 1.
        EXPECT_EQ(s.Scale(), 1.0f) << "never scaled up";
        c.change(s);
        s.scene.Tick(1.0f / 60.0f);
        EXPECT_NEAR(s.Scale(), c.scale, 1e-4f);
    }
}

} // namespace
