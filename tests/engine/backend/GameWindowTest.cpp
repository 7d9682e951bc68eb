/*
 * Renders a small known scene through a real window and checks the result by counting pixels of a
 * given colour in chosen areas. The fixture builds a camera, a red box, and a canvas with a green
 * image and white text; a test changes one or more of them, calls Render and compares counts with
 * positions worked out by hand. Pixel rows run down from the top while canvas positions run up
 * from the bottom, so image rows are written as Height minus something. Other tests cover the
 * frame hook, PNG output, refused sizes and the untouched screen size.
 */
#include "engine/backend/GameWindow.h"

#include "engine/backend/PixelBuffer.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <set>

namespace {

using engine::Rgba8;

// The areas and counts in the tests are worked out for this size. The middle of the frame is at
// (54, 96), and with the 60 degree view one world unit four units ahead spans about 42 pixels.
constexpr int Width = 108;
constexpr int Height = 192;

// A camera at the origin looking along +z at a red box, and an overlay canvas (reference size =
// the image size, so canvas units are pixels) with a green image in the lower-left quarter and a
// white text across the top.
class GameWindowTest : public ::testing::Test {
protected:
    // Builds the scene in full before Start, so the tests begin with woken components and only
    // adjust them.
    void SetUp() override {
        // A picture of two halves: red on the left, blue on the right.
        engine::WindowAssets assets;
        // A piece is a polygon in coordinates from 0 to 1 across the picture, followed by its
        // colour. The two pieces meet at x = 0.5, which is column 24 once drawn on the image at x
        // 4..44.
        assets.sprites.Add("halves", {{{{{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}, {1, 0, 0, 1}},
                                       {{{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}, {0, 0, 1, 1}}}});
        // The assets are moved into the window here, so sprites have to be added before this line.
        OPEN_TEST_WINDOW_OR_SKIP(window, std::move(assets));
        auto& cameraObject = scene.CreateGameObject("camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        auto& boxObject = scene.CreateGameObject("box");
        boxObject.transform().SetPosition({0.0f, 0.0f, 4.0f});
        box = &boxObject.AddComponent<engine::MeshRenderer>("box");
        box->material.color = {1.0f, 0.1f, 0.1f, 1.0f};

        auto& canvasObject = scene.CreateGameObject("canvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvas->SetReferenceResolution({static_cast<float>(Width), static_cast<float>(Height)});
        group = &canvasObject.AddComponent<engine::CanvasGroup>();

        auto& imageObject = scene.CreateGameObject("image", &canvasObject.transform());
        // The anchors and pivot are all the lower-left corner, so the last two pairs read directly
        // as position (4, 4) and size 40 x 60.
        imageObject.AddComponent<engine::RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {4, 4}, {40, 60});
        image = &imageObject.AddComponent<engine::Image>();
        image->color = {0.0f, 1.0f, 0.0f, 1.0f};

        auto& textObject = scene.CreateGameObject("text", &canvasObject.transform());
        // Anchored along the whole top edge with no extra width, so it is 108 wide; its top is 2
        // below the edge and it is 30 high, covering rows 2..32.
        textObject.AddComponent<engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -2}, {0, 30});
        text = &textObject.AddComponent<engine::Text>();
        text->text = "<b>HAUL 88</b>";
        text->fontSize = 24.0f;
        text->color = engine::Color::White();
        scene.Start();
    }

    // A failed render is recorded as a test failure but does not stop the test, which goes on with
    // whatever the buffer holds.
    engine::PixelBuffer Render() {
        engine::PixelBuffer pixels;
        std::string error;
        EXPECT_TRUE(window->RenderToPixels(scene, Width, Height, pixels, error)) << error;
        return pixels;
    }

    // Pixels in the area (x0, y0)-(x1, y1), y down from the top, for which `test` holds.
    template <class Test>
    static int Count(const engine::PixelBuffer& pixels, int x0, int y0, int x1, int y1, Test test) {
        // The right and bottom bounds are excluded, so an area that matches throughout gives
        // exactly (x1 - x0) * (y1 - y0).
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(pixels.At(x, y)) ? 1 : 0;
        return count;
    }
    static bool IsGreen(Rgba8 p) { return p.g > 200 && p.r < 60 && p.b < 60; }
    // Compares channels with each other rather than with fixed levels, because light and fog shift
    // the box's colour. White text has equal channels and so does not count.
    static bool IsReddish(Rgba8 p) { return p.r > 90 && p.r > p.g + 40 && p.r > p.b + 30; }
    static bool IsWhitish(Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; }

    // Declared before the scene, so it is destroyed after it: members go in reverse order of
    // declaration.
    std::unique_ptr<engine::GameWindow> window;
    engine::Scene scene;
    // The pointers from here on refer to components created through the scene and are filled in by
    // SetUp; the fixture does not own them.
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(GameWindowTest, RendersWorldImageAndTextWhereTheyAre) {
    engine::PixelBuffer pixels = Render();
    ASSERT_EQ(pixels.Width(), Width);
    ASSERT_EQ(pixels.Height(), Height);

    // Collects the distinct colours of every third pixel in both directions, 36 x 64 samples,
    // packed as 0xRRGGBB with alpha left out.
    std::set<uint32_t> colours;
    for (int y = 0; y < Height; y += 3)
        for (int x = 0; x < Width; x += 3) {
            Rgba8 p = pixels.At(x, y);
            colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 8u) << "the frame is nearly blank";

    // The image covers x 4..44, y 4..64 from the bottom: rows Height-64 .. Height-4 from the top.
    EXPECT_EQ(Count(pixels, 8, Height - 60, 40, Height - 8, IsGreen), 32 * 52);
    // The columns to the right of the image, at the same rows, must hold no green; this catches an
    // image drawn too wide.
    EXPECT_EQ(Count(pixels, 50, Height - 60, Width, Height - 8, IsGreen), 0);
    // The box is straight ahead: the middle of the frame is red, lit and fogged.
    EXPECT_GT(Count(pixels, Width / 2 - 6, Height / 2 - 6, Width / 2 + 6, Height / 2 + 6, IsReddish), 120);
    EXPECT_EQ(Count(pixels, 0, Height / 2 - 6, 10, Height / 2 + 6, IsReddish), 0);
    // The text's glyphs along the top.
    EXPECT_GT(Count(pixels, 0, 0, Width, 32, IsWhitish), 40);
    // The text's rectangle ends at row 32, so white from row 40 down would mean misplaced glyphs.
    EXPECT_EQ(Count(pixels, 0, 40, Width, Height, IsWhitish), 0);
}

TEST_F(GameWindowTest, ATextThatFitsItsRectangleShrinksInsteadOfPassingItsEdges) {
    // The text's rectangle: x 20..100, y 2..26 from the top.
    text->gameObject().GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {20, -2}, {80, 24});
    // Longer than the fixture's text, so that at size 24 it cannot fit the 80 x 24 rectangle
    // without shrinking.
    text->text = "<b>HAUL 88 HAUL</b>";
    // Wrapping alone does not keep the text inside; in both pairs it is shrinkToFit that decides
    // whether glyphs pass the edges.
    const struct {
        bool wrap;
        bool shrink;
        bool passes; ///< glyphs outside the rectangle
    } cases[] = {{false, false, true}, {false, true, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wrap ? "wrapped" : "one line") + (c.shrink ? ", shrinking" : ""));
        text->wordWrapping = c.wrap;
        text->shrinkToFit = c.shrink;
        engine::PixelBuffer pixels = Render();
        const int inside = Count(pixels, 20, 2, 100, 26, IsWhitish);
        const int all = Count(pixels, 0, 0, Width, Height, IsWhitish);
        // Without this check, text that shrank to nothing would pass as fitting.
        EXPECT_GT(inside, 20);
        // Up to three white pixels outside the rectangle are tolerated before the text counts as
        // passing its edges.
        EXPECT_EQ(all > inside + 3, c.passes) << inside << " of " << all << " inside";
    }
}

TEST_F(GameWindowTest, HiddenMeshesAndCanvasesAreNotDrawn) {
    box->SetEnabled(false);
    // The image and text components stay enabled themselves; disabling their canvas has to be
    // enough to hide them.
    canvas->SetEnabled(false);
    engine::PixelBuffer pixels = Render();
    EXPECT_EQ(Count(pixels, 0, 0, Width, Height, IsReddish), 0);
    EXPECT_EQ(Count(pixels, 0, 0, Width, Height, IsGreen), 0);
    EXPECT_EQ(Count(pixels, 0, 0, Width, Height, IsWhitish), 0);
}

TEST_F(GameWindowTest, GroupAlphaFadesTheInterface) {
    group->SetAlpha(0.5f);
    engine::PixelBuffer pixels = Render();
    // This point is 24 across and 30 up, inside the image's x 4..44 and y 4..64.
    Rgba8 faded = pixels.At(24, Height - 30);
    box->SetEnabled(false);
    image->SetEnabled(false);
    // A second render with the image off gives the colour behind it at the same point, so the
    // blend can be checked without fixing the water's colour.
    Rgba8 water = Render().At(24, Height - 30);
    // Half of the green over the water behind it.
    EXPECT_NEAR(faded.g, (255 + water.g) / 2, 3);
    // The image has no red, so half opacity leaves half of the water's red. The blend is a plain
    // average of the 8-bit values, with 3 levels of slack.
    EXPECT_NEAR(faded.r, water.r / 2, 3);
}

TEST_F(GameWindowTest, FillsShowOnlyTheirShare) {
    struct Case {
        engine::Image::FillMethod method;
        int origin;
        bool clockwise;
        int greenLeft, greenRight; ///< expected green pixels sampled in the left and right half of the image
    };
    // Samples: 10 x 10 pixels well inside each half of the image (x 4..24 and 24..44).
    const Case cases[] = {
        {engine::Image::FillMethod::Horizontal, engine::Image::OriginLeft, true, 100, 0},
        {engine::Image::FillMethod::Horizontal, engine::Image::OriginRight, true, 0, 100},
        {engine::Image::FillMethod::Radial360, engine::Image::Origin360Top, true, 0, 100},
        {engine::Image::FillMethod::Radial360, engine::Image::Origin360Top, false, 100, 0},
    };
    image->type = engine::Image::Type::Filled;
    // Half filled in every case; only the method, origin and direction change which half stays. A
    // radial fill that starts at the top and runs clockwise covers the right half first.
    image->SetFillAmount(0.5f);
    for (const Case& c : cases) {
        // Packs the case into one number for failure messages: method times ten, plus the origin,
        // plus 100 when clockwise.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin + (c.clockwise ? 100 : 0));
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        engine::PixelBuffer pixels = Render();
        // The sampled rows lie 30 to 40 above the bottom and the image's centre is at 34, so a
        // radial fill is tested on both sides of its centre.
        EXPECT_EQ(Count(pixels, 9, Height - 40, 19, Height - 30, IsGreen), c.greenLeft);
        EXPECT_EQ(Count(pixels, 29, Height - 40, 39, Height - 30, IsGreen), c.greenRight);
    }
}

TEST_F(GameWindowTest, WithoutACameraOnlyWaterShows) {
    // The box stays enabled, so its absence from the picture comes from the missing camera alone.
    camera->gameObject().SetActive(false);
    canvas->SetEnabled(false);
    engine::PixelBuffer pixels = Render();
    Rgba8 first = pixels.At(0, 0);
    // An exact match with the corner pixel across the whole frame: the bare background is one flat
    // colour, with no gradient.
    EXPECT_EQ(Count(pixels, 0, 0, Width, Height, [&](Rgba8 p) { return p == first; }), Width * Height);
    EXPECT_GT(first.b, first.r) << "the water is blue-green";
}

TEST_F(GameWindowTest, FrameDrawsInTheScenesDrawStepAndLeavesNoHook) {
    int ticks = 0;
    bool drawnDuringTick = false;
    // Set before Frame is called, so the window has to run its own drawing alongside this hook
    // instead of replacing it.
    scene.onDraw = [&] { drawnDuringTick = true; };
    EXPECT_TRUE(window->Frame(scene, 1.0f / 60.0f, [&](float dt) {
        ++ticks;
        // The callback has to tick the scene itself, since drawing happens in the scene's draw
        // step and the hook fires from there.
        scene.Tick(dt);
    }));
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(drawnDuringTick) << "a draw hook set by the game still runs";
    // Cleared so that the plain tick below can only set it again through the restored hook.
    drawnDuringTick = false;
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(drawnDuringTick) << "the game's own hook is put back after the frame";
}

TEST_F(GameWindowTest, RenderToPngWritesTheFrame) {
    testsupport::TempDir dir;
    auto path = dir.Path() / "frame.png";
    std::string error;
    ASSERT_TRUE(window->RenderToPng(scene, Width, Height, path, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the index below can
    // count four bytes per pixel; the file's own count goes into channels.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, Width);
    EXPECT_EQ(h, Height);
    engine::PixelBuffer pixels = Render();
    // Byte offset of pixel (24, 162): (162 * 108 + 24) * 4 = 70080. The next byte is its green
    // channel, compared with a fresh render of the unchanged scene.
    size_t i = (static_cast<size_t>(Height - 30) * Width + 24) * 4;
    EXPECT_EQ(data[i + 1], pixels.At(24, Height - 30).g);
    // The pixels were allocated by stb_image and have to be released through it.
    stbi_image_free(data);
}

TEST_F(GameWindowTest, RefusesImpossibleSizes) {
    engine::PixelBuffer pixels;
    std::string error;
    EXPECT_FALSE(window->RenderToPixels(scene, 0, 10, pixels, error));
    EXPECT_FALSE(error.empty());
    // 1 << 20 is 1,048,576 pixels wide. The error text still holds the first message, so only the
    // return value is checked here.
    EXPECT_FALSE(window->RenderToPixels(scene, 1 << 20, 10, pixels, error));
}

TEST_F(GameWindowTest, WorldSpaceCanvasesAreDrawnWhereTheCameraSeesThem) {
    // The box stands at the same point as the panel and would cover it.
    box->SetEnabled(false);
    canvas->SetEnabled(false);
    // A one-unit panel four units ahead: about 42 pixels tall at a 60 degree view 192 pixels high.
    auto& panelObject = scene.CreateGameObject("panel");
    auto& panel = panelObject.AddComponent<engine::Canvas>();
    panel.SetMode(engine::RenderMode::WorldSpace);
    panelObject.AddComponent<engine::RectTransform>().SetSizeDelta({100.0f, 100.0f});
    panelObject.transform().SetPosition({0.0f, 0.0f, 4.0f});
    // Shrinks the 100 unit rectangle to one world unit.
    panelObject.transform().SetLocalScale(engine::Vector3(0.01f));
    auto& fillObject = scene.CreateGameObject("fill", &panelObject.transform());
    // Anchors at opposite corners with no extra size stretch the fill over the whole panel.
    fillObject.AddComponent<engine::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fillObject.AddComponent<engine::Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};

    engine::PixelBuffer pixels = Render();
    // The panel reaches about 21 pixels from the middle, so this 30 x 30 square lies wholly inside
    // it and all 900 pixels are green.
    EXPECT_EQ(Count(pixels, Width / 2 - 15, Height / 2 - 15, Width / 2 + 15, Height / 2 + 15, IsGreen), 900);
    // Strips that start 26 pixels from the middle, above and then below, lie outside the panel's
    // edge and catch one drawn too large.
    EXPECT_EQ(Count(pixels, Width / 2 - 5, Height / 2 - 32, Width / 2 + 5, Height / 2 - 26, IsGreen), 0);
    EXPECT_EQ(Count(pixels, Width / 2 - 5, Height / 2 + 26, Width / 2 + 5, Height / 2 + 32, IsGreen), 0);

    // Behind the camera it is not drawn at all.
    panelObject.transform().SetPosition({0.0f, 0.0f, -4.0f});
    EXPECT_EQ(Count(Render(), 0, 0, Width, Height, IsGreen), 0);
}

TEST_F(GameWindowTest, LinesParticlesAndUnknownMeshesShow) {
    box->mesh = "no_such_mesh";
    auto& beam = scene.CreateGameObject("beam").AddComponent<engine::LineRenderer>();
    // Three units to either side at depth 5 is wider than the view, which shows about 1.6 units
    // each way, so the beam runs off both edges.
    beam.positions = {{-3.0f, -1.5f, 5.0f}, {3.0f, -1.5f, 5.0f}};
    beam.width = 0.2f;
    beam.color = {0.0f, 1.0f, 0.0f, 1.0f};
    auto& bubbles = scene.CreateGameObject("bubbles").AddComponent<engine::ParticleSystem>();
    bubbles.transform().SetPosition({0.0f, 0.8f, 4.0f}); // 33 pixels above the middle
    bubbles.color = {0.1f, 0.2f, 1.0f, 1.0f};
    bubbles.startSize = 0.6f;
    // With no speed the bubbles stay at the emitter, where the pixel check expects them.
    bubbles.startSpeed = 0.0f;
    bubbles.looping = true;
    bubbles.Play();

    // Capturing has to begin before the first render, which is where the warning is given.
    testsupport::CapturedLog log;
    engine::PixelBuffer pixels = Render();
    // Drawn a second time only to show that the warning is not repeated.
    Render();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "no_such_mesh"), 1) << "warned about once";
    EXPECT_GT(Count(pixels, Width / 2 - 6, Height / 2 - 6, Width / 2 + 6, Height / 2 + 6, IsReddish), 120)
        << "an unknown mesh is drawn as a box";
    // The beam crosses the view 50 pixels below the middle, from side to side.
    EXPECT_GT(Count(pixels, 0, Height / 2 + 20, Width, Height / 2 + 50, [](Rgba8 p) { return p.g > p.r + 60 && p.g > p.b; }), 80);
    // The bubble above the box.
    EXPECT_GT(Count(pixels, Width / 2 - 4, Height / 2 - 37, Width / 2 + 4, Height / 2 - 29, [](Rgba8 p) { return p.b > p.g + 40; }), 30);
}

TEST_F(GameWindowTest, ImagesShowTheLibrarysPictureTintedByTheirColour) {
    image->sprite = "halves";
    // White leaves the picture's own colours as they are, so both halves can be checked untinted.
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::PixelBuffer pixels = Render();
    auto isRed = [](Rgba8 p) { return p.r > 200 && p.g < 40 && p.b < 40; };
    auto isBlue = [](Rgba8 p) { return p.b > 200 && p.r < 40 && p.g < 40; };
    // The image covers x 4..44: red on 4..24, blue on 24..44.
    EXPECT_EQ(Count(pixels, 6, Height - 60, 22, Height - 8, isRed), 16 * 52);
    EXPECT_EQ(Count(pixels, 26, Height - 60, 42, Height - 8, isBlue), 16 * 52);

    // A tint multiplies the picture's colours: a red tint keeps the red half and darkens the blue.
    image->color = {1.0f, 0.0f, 0.0f, 1.0f};
    pixels = Render();
    EXPECT_EQ(Count(pixels, 6, Height - 60, 22, Height - 8, isRed), 16 * 52);
    // Blue (0, 0, 1) times the red tint (1, 0, 0) is black, so no blue is left to count.
    EXPECT_EQ(Count(pixels, 26, Height - 60, 42, Height - 8, isBlue), 0);

    // A fill shows its share of each piece: the left half only.
    image->color = engine::Color::White();
    image->type = engine::Image::Type::Filled;
    // Fill method and origin keep their defaults here, and the counts rely on those leaving
    // columns 4..24, exactly the red piece.
    image->SetFillAmount(0.5f);
    pixels = Render();
    EXPECT_EQ(Count(pixels, 6, Height - 60, 22, Height - 8, isRed), 16 * 52);
    EXPECT_EQ(Count(pixels, 26, Height - 60, 42, Height - 8, isBlue), 0);
}

TEST_F(GameWindowTest, OffscreenRenderLeavesTheScreenSizeAsItWas) {
    // Ten times the size rendered below, so a render that left its own size behind would show up
    // in the checks.
    scene.screen.width = 1080;
    scene.screen.height = 1920;
    Render();
    EXPECT_EQ(scene.screen.width, 1080);
    EXPECT_EQ(scene.screen.height, 1920);
}

} // namespace
