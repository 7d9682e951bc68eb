// The settings panel in the shipped world, headless: what the player changes there is in effect at
// once and kept in the store for the next start.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/managers/SettingsManager.h"
#include "game/managers/VibrationManager.h"
#include "game/ui/ScreenLayoutController.h"
#include "game/ui/SettingsUIController.h"
#include "game/world/HeadlessWorld.h"
#include "tests/e2e/WorldFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The shipped world started on the store kept at `path`.
struct StartedWorld {
    // The store is replaced before Start, so what reads settings as the scene starts finds those
    // kept at the path. The short play then lets the first frames run.
    explicit StartedWorld(const std::filesystem::path& path) {
        EXPECT_TRUE(loadError.empty()) << loadError;
        shipped.store = engine::PreferenceStore::Open(path);
        shipped.scene.Start();
        Play(0.1f);
    }
    // Vibration is switched through static calls rather than through this world, so an off left
    // behind could reach the next test.
    ~StartedWorld() { game::VibrationManager::EnableVibro(true); }

    void Play(float seconds) {
        // The cast drops any part of a frame. In float arithmetic 1.0f / Frame falls just under
        // 60, so Play(1.0f) runs 59 ticks; durations need a little margin.
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) shipped.scene.Tick(Frame);
    }
    // A control of the panel by its row's name and its own.
    engine::GameObject& Control(const char* row, const char* name) {
        // Only direct children of the row are searched, and the last one with the name wins. The
        // row itself must exist, since the result of Find is used at once.
        engine::GameObject* found = nullptr;
        for (engine::Transform* child : shipped.scene.Find((std::string(row) + " row").c_str())->transform().Children()) {
            if (child->gameObject().name == name) found = &child->gameObject();
        }
        EXPECT_NE(found, nullptr) << row << " " << name;
        return *found;
    }
    engine::Button& Switch(const char* row) { return *Control(row, "Switch").GetComponent<engine::Button>(); }
    std::string SwitchLabel(const char* row) {
        return Control(row, "Switch").GetComponentInChildren<engine::Text>()->text;
    }
    engine::Slider& Slider(const char* row) { return *Control(row, "Track").GetComponent<engine::Slider>(); }
    float MixerDecibels(std::string_view parameter) {
        float decibels = 1.0f;
        engine::AudioSystem::Of(shipped.scene).mixer().GetFloat(parameter, decibels);
        return decibels;
    }

    // Must stay declared above the world: members are initialised in this order, and loading the
    // content writes its error text here.
    std::string loadError;
    game::HeadlessWorld shipped{teste2e::ShippedContent(loadError)};
    game::World& world = shipped.world;
};

TEST(Settings, ChangedOnThePanelTheyAreInEffectAtOnceAndKeptForTheNextStart) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.Path() / "prefs.sqlite";
    {
        // The inner scope destroys this world before the second one opens the same path, so what
        // the second shows has come through the store.
        StartedWorld first(path);
        // The defaults, in effect before anything is changed.
        EXPECT_TRUE(game::VibrationManager::IsVibroOn());
        EXPECT_EQ(first.world.joystick->mode, engine::Joystick::Mode::Fixed);
        EXPECT_EQ(engine::RenderSettings::Of(first.shipped.scene).targetFrameRate, 60);

        // The gear on the HUD opens the panel, as a press would.
        ASSERT_TRUE(first.shipped.scene.Find("Settings button")->GetComponent<engine::Button>()->Click());
        ASSERT_TRUE(first.world.settingsUI->IsOpen());
        EXPECT_EQ(first.SwitchLabel("Vibration"), "On");

        // Each click moves a switch one step from its default: the frame rate goes from 60 to 120,
        // and the click further down takes it round to 30.
        first.Switch("Vibration").Click();
        first.Switch("Joystick").Click();
        first.Switch("Layout").Click();
        first.Switch("Frame rate").Click();
        first.Slider("Sound").SetValue(0.25f);
        first.Slider("Music").SetValue(0.0f);
        first.Slider("Dead zone").SetValue(0.2f);

        // In effect at once, and shown so.
        EXPECT_FALSE(game::VibrationManager::IsVibroOn());
        EXPECT_EQ(first.world.joystick->mode, engine::Joystick::Mode::Following);
        EXPECT_FLOAT_EQ(first.world.joystick->deadZone, 0.2f);
        EXPECT_EQ(first.world.layout->GetHandedness(), game::Handedness::Left);
        EXPECT_EQ(engine::RenderSettings::Of(first.shipped.scene).targetFrameRate, 120);
        // A quarter of full volume is 20 * log10(0.25), about -12.04 dB. Zero has no finite
        // logarithm, so silence is checked against the mixer's lowest level instead.
        EXPECT_NEAR(first.MixerDecibels("SfxVolume"), 20.0f * std::log10(0.25f), 1e-3f);
        EXPECT_EQ(first.MixerDecibels("MusicVolume"), engine::AudioMixer::MinDecibels);
        EXPECT_EQ(first.SwitchLabel("Vibration"), "Off");
        EXPECT_EQ(first.SwitchLabel("Joystick"), "Follows finger");
        EXPECT_EQ(first.SwitchLabel("Layout"), "Left-handed");
        EXPECT_EQ(first.SwitchLabel("Frame rate"), "120 fps");
        // Saved once the sliders rest.
        first.Play(1.0f);
        EXPECT_FALSE(first.shipped.store.HasUnsavedChanges());
        first.Switch("Frame rate").Click(); // round to the first rate after the last
        EXPECT_EQ(engine::RenderSettings::Of(first.shipped.scene).targetFrameRate, 30);
        // Gives the last click the same time to be saved before the world goes away.
        first.Play(1.0f);
    }
    // With vibration on beforehand, the off found after the second start must come from the stored
    // setting and not from what the first world left.
    game::VibrationManager::EnableVibro(true);

    StartedWorld second(path);
    EXPECT_FALSE(game::VibrationManager::IsVibroOn());
    EXPECT_EQ(second.world.joystick->mode, engine::Joystick::Mode::Following);
    EXPECT_FLOAT_EQ(second.world.joystick->deadZone, 0.2f);
    EXPECT_EQ(second.world.layout->GetHandedness(), game::Handedness::Left);
    // The rate of the second click, not the 120 saved earlier, shows that a later save replaces an
    // earlier one.
    EXPECT_EQ(engine::RenderSettings::Of(second.shipped.scene).targetFrameRate, 30);
    EXPECT_NEAR(second.MixerDecibels("SfxVolume"), 20.0f * std::log10(0.25f), 1e-3f);
    // The panel is opened to check that its controls show the stored values too, besides the
    // systems they drive.
    second.world.settingsUI->Open();
    EXPECT_FLOAT_EQ(second.Slider("Sound").Value(), 0.25f);
    EXPECT_EQ(second.SwitchLabel("Layout"), "Left-handed");
}

TEST(Settings, UnusableStoredValuesGiveTheDefaultsWithAWarning) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.Path() / "prefs.sqlite";
    {
        // The scope closes this store before the world opens the same file, and the asserted save
        // makes sure the bad values are really in it.
        engine::PreferenceStore store = engine::PreferenceStore::Open(path);
        // Text under a key that holds a number, unlike the next two, which are numbers of the
        // right type with unusable values.
        store.SetString(game::SettingsManager::SoundVolumeKey, "loud");
        store.SetFloat(game::SettingsManager::MusicVolumeKey, 5.0f);
        store.SetFloat(game::SettingsManager::DeadZoneKey, 0.9f); // past the largest dead zone
        // 50 is 10 away from 60 and 20 away from 30, so 60 is the expected result.
        store.SetInt(game::SettingsManager::FrameRateKey, 50);
        ASSERT_TRUE(store.Save());
    }
    // Made before the world, so that warnings given while the settings load at start are counted.
    testsupport::CapturedLog log;
    StartedWorld world(path);
    const game::GameSettingsData& settings = world.world.settings->Settings();
    const game::GameSettingsData defaults;
    EXPECT_EQ(settings.soundVolume, defaults.soundVolume);
    EXPECT_EQ(settings.musicVolume, defaults.musicVolume);
    EXPECT_EQ(settings.deadZone, defaults.deadZone);
    EXPECT_EQ(settings.frameRate, 60) << "a rate not offered is the nearest one offered";
    // Three is the least expected, one for each value that fell back to its default; the count
    // leaves open whether the adjusted frame rate warns as well.
    EXPECT_GE(log.Count(engine::LogType::Warning, "Settings"), 3);
}

} // namespace
