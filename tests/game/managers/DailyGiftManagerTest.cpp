/*
 * Checks the daily gift on a clock that moves only when a test advances it, with the last grant
 * time kept as text in the fixture's store. Starting the scene runs the first check, so a stored
 * time must be written before that. Each later check compares the clock with the stored text,
 * grants one gift per full 24 hours and then stores the current time. Grants are collected through
 * the manager's action, so checks made by the scene are seen as well as direct calls.
 */
#include "game/managers/DailyGiftManager.h"

#include "engine/services/ManualClock.h"
#include "game/utils/LocalDateTime.h"
#include "tests/game/managers/ProgressFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double Hour = 3600.0;

/// The progress managers and the daily gift on a hand-set clock, gifts counted as they are granted.
struct GiftRig : gametest::ProgressFixture {
    engine::ManualClock clock{1767225600.0}; // 2026-01-01
    game::DailyGiftManager& gift = scene.CreateGameObject("gift").AddComponent<game::DailyGiftManager>();
    std::vector<int32_t> granted;

    GiftRig() {
        // The clock and store are set here because the tests start the scene afterwards, and that
        // start already reads both.
        gift.SetClock(&clock);
        gift.SetStore(&store);
        gift.SetOneTimeRewardPrice(10);
        gift.GiftsGrantedAction.Add([this](int32_t gifts) { granted.push_back(gifts); });
    }
    std::string Stored() const { return store.GetString(game::DailyGiftManager::DAYLI_GIFT_IDENTIFIER); }
};

TEST(DailyGiftManager, TheFirstCheckStartsTheCountAndAGiftComesEveryFull24Hours) {
    GiftRig rig;
    rig.scene.Start();
    EXPECT_TRUE(rig.granted.empty()) << "the first check ever grants nothing";
    EXPECT_EQ(rig.Stored(), game::LocalDateTimeText(rig.clock.UtcNowSeconds()));

    struct Step {
        double hours;
        int32_t gifts;
    };
    // After 23.99 h nothing is due; 0.01 h more completes 24 h and grants one. The next 23 h grant
    // nothing, and 26 h more make 49 h, which is two full periods. The odd hour is dropped,
    // because the stored time becomes the time of the grant.
    const Step steps[] = {{23.99, 0}, {0.01, 1}, {23.0, 0}, {26.0, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hours);
        rig.clock.Advance(step.hours * Hour);
        const std::string before = rig.Stored();
        EXPECT_EQ(rig.gift.CheckDailyReward(), step.gifts);
        if (step.gifts > 0) {
            EXPECT_EQ(rig.Stored(), game::LocalDateTimeText(rig.clock.UtcNowSeconds())) << "counted from the grant";
        } else {
            EXPECT_EQ(rig.Stored(), before);
        }
    }
}

TEST(DailyGiftManager, AClockSetBackGrantsNothingAndKeepsTheTime) {
    GiftRig rig;
    rig.scene.Start();
    const std::string first = rig.Stored();
    // The stored time now lies 72 hours ahead of the clock. Keeping it means that setting the
    // clock back cannot start a new period.
    rig.clock.Advance(-72.0 * Hour);
    EXPECT_EQ(rig.gift.CheckDailyReward(), 0);
    EXPECT_EQ(rig.Stored(), first);
}

TEST(DailyGiftManager, AStoredTimeThatCannotBeReadStartsANewPeriodWithAWarning) {
    // Among these are a different date layout, a month 13 with day 40 and hour 99, and a valid
    // time followed by extra text.
    for (const char* stored : {"12/24/2026 6:30:05 PM", "", "2026-13-40 99:00:00", "2026-01-01 00:00:00 extra"}) {
        SCOPED_TRACE(stored);
        testsupport::CapturedLog log;
        GiftRig rig;
        rig.store.SetString(game::DailyGiftManager::DAYLI_GIFT_IDENTIFIER, stored);
        rig.scene.Start();
        EXPECT_TRUE(rig.granted.empty());
        EXPECT_EQ(log.Count(engine::LogType::Warning, "DAYLI_GIFT_IDENTIFIER"), 1);
        EXPECT_EQ(rig.Stored(), game::LocalDateTimeText(rig.clock.UtcNowSeconds()));
    }
}

TEST(DailyGiftManager, TheGiftIsCheckedAtStartAndThenOnceAnHour) {
    GiftRig rig;
    // With 23.5 hours already gone the check at start finds less than a day, while the one an hour
    // later finds about 24.5 hours and grants one gift.
    rig.store.SetString(game::DailyGiftManager::DAYLI_GIFT_IDENTIFIER,
                        game::LocalDateTimeText(rig.clock.UtcNowSeconds() - 23.5 * Hour));
    rig.scene.Start();
    EXPECT_TRUE(rig.granted.empty());
    // The device's clock moves on with the frames.
    const auto play = [&](double seconds) {
        // Clock and scene move by the same quarter second, so the hourly timer and the stored time
        // agree on how much time has passed.
        for (double t = 0.0; t < seconds; t += 0.25) {
            rig.clock.Advance(0.25);
            rig.scene.Tick(0.25f);
        }
    };
    // Stops one second short of the hour; the two seconds played next carry the timer across it.
    play(Hour - 1.0);
    EXPECT_TRUE(rig.granted.empty()) << "the hourly check has not come yet";
    play(2.0);
    EXPECT_EQ(rig.granted, std::vector<int32_t>{1});
    EXPECT_EQ(rig.Balance(game::CurrencyEnum::Hard), 0u) << "no reward queue wired: the gift is only counted";
}

} // namespace
