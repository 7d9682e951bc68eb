/*
 * Checks that a slider turns its value into the width of its fill, and a pointer position into its
 * value. SliderScene builds the widgets and logs the reported changes; the tests then set values
 * by code or by pointer and compare value, fill and log. The layout test builds a new SliderScene
 * for each row, since a row may destroy or replace the fill.
 */
#include "engine/ui/Slider.h"

#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector2;

// A slider 800 canvas units wide (400 pixels: screen x 70 to 470) at the canvas centre, with a fill.
struct SliderScene : uitest::UiTestScene {
    SliderScene() {
        engine::RectTransform& area = MakeWidget(canvas, "progress", {0, 0}, {800, 60});
        area.gameObject().AddComponent<engine::Image>();
        slider = &area.gameObject().AddComponent<engine::Slider>();
        fill = &MakeWidget(area, "fill", {0, 0}, {0, 0});
        // The anchors span the whole parent and the size is zero, so the fill's width comes from
        // its anchors alone. The slider narrows it by moving the right anchor.
        fill->Set({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        fill->gameObject().AddComponent<engine::Image>();
        slider->SetFillRect(fill);
        // The listener captures this, so the scene must stay at its address while the slider can
        // still report changes.
        slider->onValueChanged.Add([this](float value) { changes.push_back(value); });
        spare = &MakeWidget(area, "spare", {0, 0}, {0, 0});
    }

    engine::Canvas& canvas = MakeCanvas("farm panel");
    engine::Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::RectTransform* spare = nullptr; // a widget that may take the fill's place
    std::vector<float> changes;
};

class Slider : public testing::Test, protected SliderScene {};

TEST_F(Slider, ValueIsClampedToItsRangeAndDrivesTheFill) {
    slider->SetRange(0.0f, 90.0f);
    // The rows run in order on one slider. Each must change the value left by the row before, or
    // the event log checked after the loop would be shorter. NaN must end at 0, the lower end of
    // the range.
    const struct {
        float set;
        float value;
        float fraction;
    } cases[] = {{45.0f, 45.0f, 0.5f}, {-5.0f, 0.0f, 0.0f}, {200.0f, 90.0f, 1.0f}, {std::nanf(""), 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_NEAR(slider->NormalizedValue(), c.fraction, 1e-6f);
        // For 45 in a range of 0 to 90 the fraction is 0.5, so the width is 400 units.
        EXPECT_NEAR(fill->WorldRect().width, 800.0f * c.fraction, 1e-3f);
        EXPECT_NEAR(fill->WorldRect().x, -400.0f, 1e-3f) << "the fill grows from the left";
    }
    // The log holds clamped values, not requested ones: -5 arrives as 0 and 200 as 90. SetRange
    // added no entry.
    EXPECT_EQ(changes, (std::vector<float>{45.0f, 0.0f, 90.0f, 0.0f}));
    slider->SetValue(0.0f);
    EXPECT_EQ(changes.size(), 4u) << "no change, no event";
}

TEST_F(Slider, PressingAndDraggingSetsTheValueWhenInteractable) {
    // (170 - 70) / 400 pixels gives 0.25.
    Press({170, 480}); // a quarter of the way along
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5f);
    // Unclamped, this would be (570 - 70) / 400 = 1.25. The drag goes on although the pointer has
    // left the slider.
    Hold({570, 480}); // dragged beyond the right end
    EXPECT_EQ(slider->Value(), 1.0f);
    Release({570, 480});

    slider->interactable = false;
    // This is the left end, where an accepted press would turn the 1 into 0.
    Press({70, 480});
    Release({70, 480});
    EXPECT_EQ(slider->Value(), 1.0f);
}

// A layout pass leaves the parts alone while nothing they follow changed; after each of these the next frame
// must bring the fill back to the value.
TEST_F(Slider, EveryLayoutPassBringsTheFillToTheValueWhateverMovedIt) {
    // The fraction is the right anchor expected after one frame. Widening the range keeps the
    // value, so 0.5 of 0 to 4 gives 0.125.
    const struct {
        const char* name;
        void (*change)(SliderScene&);
        float fraction;
    } cases[] = {
        {"its anchors written elsewhere", [](SliderScene& t) { t.fill->SetAnchorMax({0.9f, 1.0f}); }, 0.5f},
        {"the range widened", [](SliderScene& t) { t.slider->SetRange(0.0f, 4.0f); }, 0.125f},
        {"another fill",
         [](SliderScene& t) { t.slider->SetFillRect(t.spare); },
         0.5f},
        {"a fill made anew in the place of one removed",
         [](SliderScene& t) {
             // After this frame t.fill points to a destroyed widget and must not be used, which is
             // why the checks ask the slider for its fill.
             t.scene.Destroy(t.fill->gameObject());
             t.scene.Tick(Dt);
             t.slider->SetFillRect(&t.MakeWidget(t.slider->gameObject(), "new fill", {0, 0}, {0, 0}));
         },
         0.5f},
        {"a fill on a sleeping object, whose anchors are then written",
         [](SliderScene& t) {
             engine::GameObject& drawer = t.scene.CreateGameObject("drawer", &t.slider->transform());
             drawer.SetActive(false);
             engine::RectTransform& asleep = t.MakeWidget(drawer, "asleep", {0, 0}, {0, 0});
             t.slider->SetFillRect(&asleep);
             // This frame settles the new fill first, so the anchor write below is the only change
             // left for the next pass.
             t.scene.Tick(Dt);
             asleep.SetAnchorMax({0.9f, 1.0f});
         },
         0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SliderScene t;
        t.slider->SetValue(0.5f);
        // Two frames let the layout settle, so the frame after the change responds to that change
        // alone.
        t.scene.Tick(Dt);
        t.scene.Tick(Dt);

        c.change(t);
        t.scene.Tick(Dt);
        engine::RectTransform* shown = t.slider->FillRect();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->AnchorMin().x, 0.0f);
        EXPECT_EQ(shown->AnchorMax().x, c.fraction);
    }
}

} // namespace
