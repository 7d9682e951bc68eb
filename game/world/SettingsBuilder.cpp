/*
 * Builds the settings manager, the settings screen and the gear button, then joins them through
 * the screen's controller. Each setting gets a strip from Row, and AddSlider or AddSwitch puts a
 * control on it and hands back the text that shows its value. The pointers gather in one Controls
 * record, which goes to the controller once it is full. The joystick and layout are read from the
 * world at build time, so they have to be there already.
 */
#include "game/world/SettingsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettingsData.h"
#include "game/managers/SettingsManager.h"
#include "game/ui/ScreenLayoutController.h"
#include "game/ui/SettingsUIController.h"
#include "game/world/ShopScreenBuilder.h"
#include "game/world/UiColors.h"
#include "game/world/Widgets.h"

#include <string>

namespace game {
namespace {

using widgets::Placement;

// Must match the Row calls in BuildSettings, which use indexes 0 to 6, because the panel's height
// is worked out from it: 7 rows of 140 give 980 units between the top and bottom parts.
constexpr int Rows = 7;
constexpr float RowHeight = 140.0f;
constexpr float RowGap = 14.0f;
constexpr engine::Vector2 PanelSize{940.0f, ScreenContentTop + Rows * RowHeight + ScreenContentBottom};
const engine::Color FillColor(0.3f, 0.85f, 1.0f, 1.0f);

// The row `index` of the panel's content, on a strip of its own: its name on the left, its
// control's place on the right.
engine::RectTransform& Row(engine::Scene& scene, engine::RectTransform& panel, int index, const std::string& name) {
    // Rows hang down from the panel's top edge, so offsets are negative: index 2 starts 280 units
    // below the content's top. The strip is RowHeight less RowGap, 126 units high, which leaves
    // the gap beneath it.
    const float top = -ScreenContentTop - RowHeight * static_cast<float>(index);
    engine::Image& strip = widgets::Picture(
        scene, &panel.transform(), name + " row",
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, top}, {-60.0f, RowHeight - RowGap}}, colors::Row, "panel");
    widgets::Label(scene, &strip.transform(), "Name", Placement::At({0.0f, 0.5f}, {30.0f, 0.0f}, {330.0f, 80.0f}), name,
                   44.0f, colors::Note, engine::TextAlignment::Left);
    return *strip.gameObject().GetComponent<engine::RectTransform>();
}

// A slider from `low` to `high` in the row's right part, with its value written beside it.
engine::Slider& AddSlider(engine::Scene& scene, engine::RectTransform& row, float low, float high, engine::Text*& value) {
    engine::Image& track = widgets::Picture(scene, &row.transform(), "Track",
                                            Placement::At({1.0f, 0.5f}, {-200.0f, 0.0f}, {260.0f, 28.0f}), colors::Track,
                                            "bar");
    // The slider component sits on the track's object, so the track has to catch the pointer for a
    // press on it to count.
    track.raycastTarget = true;
    engine::Image& fill = widgets::Picture(scene, &track.transform(), "Fill", Placement::Fill(), FillColor, "bar");
    engine::Image& knob = widgets::Picture(scene, &track.transform(), "Knob",
                                           Placement::At({0.0f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}),
                                           engine::Color::White(), "knob");
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.SetRange(low, high);
    // The slider moves these two rects to show its value, so both are children of the track and
    // are measured against it.
    slider.SetFillRect(fill.gameObject().GetComponent<engine::RectTransform>());
    slider.SetHandleRect(knob.gameObject().GetComponent<engine::RectTransform>());
    // The box covers 144 to 24 units from the strip's right edge. The track ends at 200, and a
    // knob centred on that end reaches 168, so the two stay 24 units apart. The text starts empty,
    // and the pointer goes back through `value` for the controller to fill.
    value = &widgets::Label(scene, &row.transform(), "Value", Placement::At({1.0f, 0.5f}, {-24.0f, 0.0f}, {120.0f, 70.0f}),
                            "", 38.0f, engine::Color::White(), engine::TextAlignment::Right);
    return slider;
}

// A button in the row's right part whose label says the setting's state.
engine::Button& AddSwitch(engine::Scene& scene, engine::RectTransform& row, engine::Text*& label) {
    const widgets::ButtonParts parts = widgets::PressButton(
        scene, &row.transform(), "Switch", Placement::At({1.0f, 0.5f}, {-20.0f, 0.0f}, {410.0f, 96.0f}), colors::Action, "",
        40.0f);
    // The label is built empty and returned through the reference, since its words depend on the
    // setting's state.
    label = parts.label;
    return *parts.button;
}

engine::Button& BuildGearButton(engine::Scene& scene, engine::Canvas& canvas, World& world) {
    engine::Image& gear = widgets::Picture(scene, &canvas.transform(), "Settings button",
                                           Placement::At({1.0f, 1.0f}, {-20.0f, -220.0f}, {110.0f, 110.0f}),
                                           colors::Action, "circle");
    gear.raycastTarget = true;
    widgets::Picture(scene, &gear.transform(), "Gear", Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f}),
                     engine::Color::White(), "icon_settings");
    auto& button = gear.gameObject().AddComponent<engine::Button>();
    // On a wide screen the hold's display takes the upper right corner: the gear sits left of it.
    if (world.layout != nullptr) {
        engine::RectTransform* rect = gear.gameObject().GetComponent<engine::RectTransform>();
        // The first place repeats the one the gear was built with, so without a layout it simply
        // stays there; the second moves it 600 units further left.
        world.layout->Add(rect, {{1.0f, 1.0f}, {-20.0f, -220.0f}}, {{1.0f, 1.0f}, {-620.0f, -220.0f}});
    }
    return button;
}

} // namespace

void BuildSettings(engine::Scene& scene, engine::Canvas& canvas, engine::PreferenceStore* store, World& world) {
    auto& settings = scene.CreateGameObject("Settings").AddComponent<SettingsManager>();
    settings.SetStore(store);
    settings.SetJoystick(world.joystick);
    settings.SetLayout(world.layout);
    world.settings = &settings;

    const ShopScreen screen = BuildShopScreen(scene, "Settings screen", "Settings", PanelSize);
    engine::RectTransform& panel = *screen.panel;
    SettingsUIController::Controls controls;
    // Each call fills two fields: the control from the return value and its text through the last
    // argument.
    controls.sound = &AddSlider(scene, Row(scene, panel, 0, "Sound"), 0.0f, 1.0f, controls.soundValue);
    controls.music = &AddSlider(scene, Row(scene, panel, 1, "Music"), 0.0f, 1.0f, controls.musicValue);
    controls.vibration = &AddSwitch(scene, Row(scene, panel, 2, "Vibration"), controls.vibrationLabel);
    // Taking the top of the range from GameSettingsData keeps the slider from offering a dead zone
    // above the limit defined there.
    controls.deadZone = &AddSlider(scene, Row(scene, panel, 3, "Dead zone"), 0.0f, GameSettingsData::MaxDeadZone,
                                   controls.deadZoneValue);
    controls.joystick = &AddSwitch(scene, Row(scene, panel, 4, "Joystick"), controls.joystickLabel);
    controls.hand = &AddSwitch(scene, Row(scene, panel, 5, "Layout"), controls.handLabel);
    controls.frameRate = &AddSwitch(scene, Row(scene, panel, 6, "Frame rate"), controls.frameRateLabel);

    auto& ui = screen.canvas->gameObject().AddComponent<SettingsUIController>();
    ui.SetSettingsManager(&settings);
    ui.SetControls(controls);
    // The gear goes on the HUD's canvas, not on the screen's own, so it does not depend on the
    // settings canvas being shown. The screen has two close buttons, and both are handed over.
    ui.SetScreen(screen.canvas, &BuildGearButton(scene, canvas, world), screen.close, screen.close2);
    world.settingsUI = &ui;
}

} // namespace game
