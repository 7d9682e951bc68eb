#include "game/controllers/PlayerHealthController.h"

#include "game/utils/UpgradesCalculator.h"
#include "tests/game/managers/ProgressFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ModifiersEnum;
using game::UpgradesCalculator;

game::PlayerStatsData Record(int32_t hpLevel, int32_t boatLevel = 1, int32_t extraLevel = 1) {
    game::PlayerStatsData data;
    data.SetBoatLevel(boatLevel);
    for (ModifiersEnum kind : {ModifiersEnum::Extra_Hp, ModifiersEnum::Extra_Hp_Regen, ModifiersEnum::Extra_Decrease_Damage}) {
        data.ModifiersData()[static_cast<int32_t>(kind)] = extraLevel;
    }
    data.ModifiersData()[static_cast<int32_t>(ModifiersEnum::Hp)] = hpLevel;
    return data;
}

/// The hull's health on the progress scene: the start event fills it to 22 (health level 1, no
/// extra health at boat level 1), no regeneration upgrade, no damage reduction.
struct HealthRig : gametest::ProgressFixture {
    game::PlayerHealthController& health = player.AddComponent<game::PlayerHealthController>();
    std::vector<std::string> journal;

    HealthRig() {
        health.HPChangedAction.Add([this](float hp, int32_t max) {
            journal.push_back("hp " + std::to_string(static_cast<int>(hp * 100.0f + 0.5f)) + "/" + std::to_string(max));
        });
        health.PlayerTakeDamage.Add([this] { journal.push_back("hit"); });
        health.PlayerDieAction.Add([this] { journal.push_back("died"); });
        scene.Start();
    }

    /// Frames of 1/4 s (exact in binary, below the longest simulated frame).
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) scene.Tick(0.25f);
    }
};

TEST(PlayerHealthController, FirstRecordFillsTheHealthLaterMaximaLeaveTheNewRoomEmpty) {
    HealthRig rig;
    EXPECT_FLOAT_EQ(rig.health.CurrentHp(), 22.0f);
    EXPECT_EQ(rig.health.MaxHp(), 22);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"hp 2200/22"}));

    rig.health.TakeDamage(10);
    rig.journal.clear();
    rig.stats.StatsUpdatedAction.Invoke(Record(5));
    EXPECT_EQ(rig.health.MaxHp(), 34);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"hp 1200/34"}));
}

TEST(PlayerHealthController, DamageIsReducedByTheDecreaseDamagePercentage) {
    HealthRig rig;
    // Boat level 4, extra level 0: the reduction upgrade's value at that level.
    rig.stats.StatsUpdatedAction.Invoke(Record(5, 4, 0));
    const float percent = UpgradesCalculator::GetExtraDecreaseDamage(0, 4).value;
    ASSERT_GT(percent, 30.0f);
    EXPECT_FLOAT_EQ(rig.health.DecreaseDamagePercent(), percent);
    const float before = rig.health.CurrentHp();
    rig.health.TakeDamage(10);
    EXPECT_NEAR(before - rig.health.CurrentHp(), 10.0f * (1.0f - percent / 100.0f), 1e-4f);
}

TEST(PlayerHealthController, ExactlyZeroKillsOnceAndAHundredthLeftDoesNot) {
    HealthRig rig;
    rig.health.TakeDamage(5);
    rig.health.AddHp(0.01f);
    rig.journal.clear();
    rig.health.TakeDamage(17);
    EXPECT_TRUE(rig.health.IsAlive());
    EXPECT_GT(rig.health.CurrentHp(), 0.0f);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"hit", "hp 1/22"}));

    HealthRig lethal;
    lethal.journal.clear();
    lethal.health.TakeDamage(22);
    EXPECT_FALSE(lethal.health.IsAlive());
    EXPECT_FLOAT_EQ(lethal.health.CurrentHp(), 0.0f);
    EXPECT_EQ(lethal.journal, (std::vector<std::string>{"hit", "died", "hp 0/22"}));
    // Nobody restored it: more bites hit but the submarine does not die again.
    lethal.journal.clear();
    lethal.health.TakeDamage(3);
    EXPECT_EQ(lethal.journal, (std::vector<std::string>{"hit", "hp 0/22"}));
}

TEST(PlayerHealthController, DeathHandlersRefillBeforeTheLastHealthEvent) {
    HealthRig rig;
    rig.health.PlayerDieAction.Add([&rig] { rig.health.RestoreHp(); });
    rig.journal.clear();
    rig.health.TakeDamage(40);
    // The restorer's own refill event, then the hit's event with the refilled values.
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"hit", "died", "hp 2200/22", "hp 2200/22"}));
    EXPECT_TRUE(rig.health.IsAlive());
}

TEST(PlayerHealthController, AddHpOnlyRaisesWithPositiveAmountsBelowTheMaximum) {
    HealthRig rig;
    rig.health.TakeDamage(5);
    rig.journal.clear();
    rig.health.AddHp(0.0f);
    rig.health.AddHp(-3.0f);
    EXPECT_TRUE(rig.journal.empty());
    rig.health.AddHp(100.0f);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"hp 2200/22"}));
    rig.health.AddHp(1.0f);
    EXPECT_EQ(rig.journal.size(), 1u);
}

TEST(PlayerHealthController, RegeneratesATenthEveryTwoSecondsWithoutTheUpgrade) {
    HealthRig rig;
    rig.health.TakeDamage(5);
    rig.journal.clear();
    rig.Wait(1.5f);
    EXPECT_TRUE(rig.journal.empty());
    rig.Wait(0.5f);
    EXPECT_NEAR(rig.health.CurrentHp(), 17.1f, 1e-4f);
    rig.Wait(2.0f);
    EXPECT_NEAR(rig.health.CurrentHp(), 17.2f, 1e-4f);
    EXPECT_EQ(rig.journal.size(), 2u);
}

TEST(PlayerHealthController, RegeneratesTheUpgradeValueAndNothingAtFullHealth) {
    HealthRig rig;
    rig.stats.StatsUpdatedAction.Invoke(Record(1, 3, 1));
    const float regen = UpgradesCalculator::GetExtraHpRegen(1, 3).value;
    ASSERT_GT(regen, 0.0f);
    const int32_t max = rig.health.MaxHp();
    rig.health.RestoreHp();
    rig.journal.clear();
    // Full health: the ticks change nothing and raise nothing.
    rig.Wait(6.0f);
    EXPECT_TRUE(rig.journal.empty());
    rig.health.TakeDamage(4);
    const float hurt = rig.health.CurrentHp();
    rig.Wait(2.0f);
    EXPECT_NEAR(rig.health.CurrentHp(), hurt + regen, 1e-4f);
    EXPECT_LE(rig.health.CurrentHp(), static_cast<float>(max));
}

TEST(PlayerHealthController, DeadSubmarineStopsRegeneratingAndResumesWhenRestored) {
    HealthRig rig;
    rig.health.TakeDamage(100);
    rig.journal.clear();
    rig.Wait(10.0f);
    // The tick already waiting lands (the alive test comes before each wait), then no more.
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"hp 10/22"}));
    EXPECT_FALSE(rig.health.IsAlive());

    rig.health.RestoreHp();
    EXPECT_FLOAT_EQ(rig.health.CurrentHp(), 22.0f);
    rig.health.TakeDamage(5);
    rig.Wait(2.0f);
    EXPECT_NEAR(rig.health.CurrentHp(), 17.1f, 1e-4f);
    rig.Wait(4.0f);
    // One routine only: a tenth per two seconds, not two.
    EXPECT_NEAR(rig.health.CurrentHp(), 17.3f, 1e-4f);
}

TEST(PlayerHealthController, RestoredWithinTheDeathCallRegeneratesOnItsUsualBeat) {
    HealthRig rig;
    rig.health.PlayerDieAction.Add([&rig] { rig.health.RestoreHp(); });
    rig.Wait(1.0f);
    rig.health.TakeDamage(100);
    rig.health.TakeDamage(5);
    // The routine kept running through the death: its next tick is at 2 s.
    rig.Wait(1.0f);
    EXPECT_NEAR(rig.health.CurrentHp(), 17.1f, 1e-4f);
    rig.Wait(2.0f);
    EXPECT_NEAR(rig.health.CurrentHp(), 17.2f, 1e-4f);
}

} // namespace
