#include "game/ui/HealthUIController.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controllers/PlayerHealthController.h"
#include "tests/game/managers/ProgressFixture.h"

#include <gtest/gtest.h>

namespace {

/// The hull's health (22 at start) and its display with a text and a fill image.
struct HealthDisplayRig : gametest::ProgressFixture {
    game::PlayerHealthController& health = player.AddComponent<game::PlayerHealthController>();
    engine::GameObject& display = scene.CreateGameObject("health display");
    engine::Text& text = scene.CreateGameObject("hp text", &display.transform()).AddComponent<engine::Text>();
    engine::Image& fill = scene.CreateGameObject("hp fill", &display.transform()).AddComponent<engine::Image>();
    game::HealthUIController& ui = display.AddComponent<game::HealthUIController>();

    HealthDisplayRig() {
        ui.SetHealthController(&health);
        ui.SetHpText(&text);
        ui.SetHpSlider(&fill);
        scene.Start();
    }

    int Tweens() { return engine::TweenSystem::Of(scene).ActiveCount(); }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(0.125f);
    }
};

TEST(HealthUIController, ShowsTheIntegerPartAndTheShare) {
    HealthDisplayRig rig;
    EXPECT_EQ(rig.text.text, "HP (22/22)");
    EXPECT_FLOAT_EQ(rig.fill.FillAmount(), 1.0f);
    rig.health.TakeDamage(5);
    rig.health.AddHp(0.9f);
    EXPECT_EQ(rig.text.text, "HP (17/22)");
    EXPECT_NEAR(rig.fill.FillAmount(), 17.9f / 22.0f, 1e-6f);
}

TEST(HealthUIController, PulsesOnEveryChangeButNeverTwiceAtOnce) {
    HealthDisplayRig rig;
    // The start event's pulse runs out first (frames of 1/8 s, exact in binary).
    rig.Wait(4);
    ASSERT_FALSE(rig.ui.IsScaling());
    rig.health.TakeDamage(5);
    EXPECT_TRUE(rig.ui.IsScaling());
    rig.health.TakeDamage(1);
    EXPECT_EQ(rig.Tweens(), 1);
    rig.Wait(1);
    EXPECT_NE(rig.display.transform().LocalScale().x, 1.0f);
    rig.Wait(2);
    EXPECT_FALSE(rig.ui.IsScaling());
    EXPECT_FLOAT_EQ(rig.display.transform().LocalScale().x, 1.0f);

    // The regeneration tick at 2 s, below the maximum, pulses although the shown integer stays 16.
    rig.Wait(8);
    EXPECT_FALSE(rig.ui.IsScaling());
    rig.Wait(1);
    EXPECT_EQ(rig.text.text, "HP (16/22)");
    EXPECT_TRUE(rig.ui.IsScaling());
}

} // namespace
