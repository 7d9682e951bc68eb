/*
 * Checks how a canvas derives its scale from the screen size and its reference resolution, and how
 * it converts points between screen pixels and canvas units. Screen points count from the
 * lower-left corner, canvas points from the centre. The scene's screen can change at any time, and
 * the tests read the scale straight afterwards without a tick. Nested canvases take their scale
 * from the root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;

struct ScreenCase {
    int width;
    int height;
    float scale; // expected screen pixels per canvas unit
    Vector2 screenPoint;
    Vector2 canvasPoint; // expected, relative to the canvas centre
};

// Scale = 2^(mean of log2(width / 1080) and log2(height / 1920)) = sqrt(width/1080 * height/1920).
const ScreenCase ScreenCases[] = {
    {540, 960, 0.5f, {135, 720}, {-270, 480}},               // the headless phone: half scale
    {1080, 1920, 1.0f, {0, 0}, {-540, -960}},                // the reference itself
    {1920, 1080, 1.0f, {1920, 1080}, {960, 540}},            // landscape: ratios cancel out
    {1000, 1000, 1000.0f / 1440.0f, {1000, 0}, {720, -720}}, // square
    {2160, 1920, std::sqrt(2.0f), {2160, 1920}, {1080.0f / std::sqrt(2.0f), 960.0f / std::sqrt(2.0f)}},
};

// For 540 x 960 the scale is sqrt(0.5 * 0.5) = 0.5, so the canvas measures 1080 x 1920 units.
// Screen point (135, 720) lies (-135, 240) pixels from the centre, and dividing by 0.5 gives
// (-270, 480).
TEST(Canvas, ScalesFromTheReferenceResolutionAndMapsScreenPointsBothWays) {
    for (const ScreenCase& c : ScreenCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Scene scene;
        scene.screen = {c.width, c.height};
        auto& canvas = scene.CreateGameObject("hud").AddComponent<engine::Canvas>();
        scene.Start();

        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        const engine::Rect rect = canvas.CanvasRect();
        EXPECT_NEAR(rect.width * c.scale, static_cast<float>(c.width), 1e-2f) << "the canvas fills the screen";
        EXPECT_NEAR(rect.height * c.scale, static_cast<float>(c.height), 1e-2f);
        EXPECT_NEAR(rect.center().x, 0.0f, 1e-3f);

        const Vector2 canvasPoint = canvas.ScreenToCanvasPoint(c.screenPoint);
        EXPECT_NEAR(canvasPoint.x, c.canvasPoint.x, 1e-2f);
        EXPECT_NEAR(canvasPoint.y, c.canvasPoint.y, 1e-2f);
        for (const Vector2 screen : {c.screenPoint, Vector2(0.0f), Vector2(17.5f, 911.25f)}) {
            const Vector2 back = canvas.CanvasToScreenPoint(canvas.ScreenToCanvasPoint(screen));
            EXPECT_NEAR(back.x, screen.x, 1e-3f);
            EXPECT_NEAR(back.y, screen.y, 1e-3f);
        }
    }
}

// Match 0 takes the width ratio 2, match 1 the height ratio 1, and 0.5 their geometric mean,
// sqrt(2 * 1). Values outside 0 to 1 act like the nearer end, so -3 gives 2 and 7 gives 1.
TEST(Canvas, MatchBlendsBetweenWidthAndHeight) {
    engine::Scene scene;
    scene.screen = {2160, 1920}; // twice the reference width, the reference height
    auto& canvas = scene.CreateGameObject("hud").AddComponent<engine::Canvas>();
    const struct {
        float match;
        float scale;
    } cases[] = {{0.0f, 2.0f}, {1.0f, 1.0f}, {0.5f, std::sqrt(2.0f)}, {-3.0f, 2.0f}, {7.0f, 1.0f}};
    for (const auto& c : cases) {
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << "match " << c.match;
    }
}

TEST(Canvas, NestedCanvasHidesItsPartAndSharesTheRootsScale) {
    engine::Scene scene;
    auto& root = scene.CreateGameObject("hud").AddComponent<engine::Canvas>();
    auto& panelObject = scene.CreateGameObject("panel", &root.transform());
    auto& panel = panelObject.AddComponent<engine::Canvas>();
    panel.SetReferenceResolution({10, 10}); // a nested canvas's own settings do not count
    scene.Start();

    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_FALSE(panel.IsRootCanvas());
    EXPECT_EQ(&panel.RootCanvas(), &root);
    // If the 10 x 10 reference counted, the panel's scale would be far larger than the root's.
    EXPECT_EQ(panel.ScaleFactor(), root.ScaleFactor());
    EXPECT_TRUE(panel.IsShown());
    root.SetEnabled(false);
    EXPECT_FALSE(panel.IsShown()) << "hiding the root hides what is below it";
    root.SetEnabled(true);
    panelObject.SetActive(false);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(root.IsShown());
}

// A zero width or a zero reference has no usable ratio: its logarithm or quotient is not finite.
// Scale 1 keeps the conversion from screen to canvas, which divides by the scale, finite as well.
TEST(Canvas, DegenerateScreenOrReferenceFallsBackToScaleOne) {
    engine::Scene scene;
    auto& canvas = scene.CreateGameObject("hud").AddComponent<engine::Canvas>();
    scene.screen = {0, 960};
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    scene.screen = {540, 960};
    canvas.SetReferenceResolution({0, 1920});
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_TRUE(std::isfinite(canvas.ScreenToCanvasPoint({10, 10}).x));
}

} // namespace
