/*
 * Follows a simple fish through its states: Free while it wanders, Catching while its health
 * drains, Catched while it is reeled in, and WaitForSpawn once it is hidden at the catcher. The
 * tests set up a kind, begin the scene, call Init with the area and then advance frames, since
 * movement and draining happen only as time passes. Player upgrades reach the fish through the
 * stats event and change its held speed and its rewards. Catch events are counted, so an event
 * that comes early, late or twice is noticed.
 */
#include "game/models/BaseFishModel.h"

#include "game/models/SimpleFishModel.h"
#include "game/utils/UpgradesCalculator.h"
#include "tests/game/models/FishFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::CurrencyEnum;
using game::FishStatus;
using game::ModifiersEnum;
using gametest::CatchCounter;
using gametest::FishScene;

/// The record of the started scene with some upgrade levels changed, announced as a stats update.
void AnnounceLevels(FishScene& f, std::initializer_list<std::pair<ModifiersEnum, int32_t>> levels,
                    int32_t boatLevel = 1) {
    // The levels are changed on a copy, so the manager's own record keeps its values and the fish
    // learns of the new ones through the event alone.
    game::PlayerStatsData data = f.Data();
    data.SetBoatLevel(boatLevel);
    for (const auto& [modifier, level] : levels)
        data.ModifiersData()[static_cast<int32_t>(modifier)] = level;
    f.stats.StatsUpdatedAction.Invoke(data);
}

// Measures the whole distance, height included; it equals the horizontal step as long as the fish
// keeps its height.
float HorizontalStep(engine::Vector3 from, engine::Vector3 to) {
    return engine::Distance(from, to);
}

TEST(BaseFishModel, DrainedToZeroRaisesCatchingEndOnceAfterThePredictedFrames) {
    struct Case {
        float health;
        float catchingSpeed;
        int frames; ///< 0: take the single-precision reference count
    };
    // A frame drains about catchingSpeed / 48.15 health. At 48.149998 that is one unit, so 2
    // health last two frames; 20 health at 16.05 last 20 x 48.15 / 16.05 = 60 frames, and 100 at
    // 160.5 last 30.
    const Case cases[] = {
        {2.0f, 48.149998f, 2},                     // lands on exactly 0 at the second frame: that counts as caught
        {1.0f, 48.149998f, 1}, {20.0f, 16.05f, 0}, // about 60 frames, a second at 60 frames a second
        {7.5f, 33.3f, 0},      {100.0f, 160.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", speed " << c.catchingSpeed);
        FishScene f;
        auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(c.health, 0.01f)));
        f.Begin();
        fish.Init(f.Area());
        CatchCounter events(fish);
        const int frames = c.frames > 0 ? c.frames : FishScene::FramesToCatch(c.health, c.catchingSpeed);
        // Checks the expected count itself against the plain formula, so a wrong reference count
        // cannot pass unnoticed. One frame of slack covers rounding up to whole frames.
        EXPECT_NEAR(frames, c.health * 48.15f / c.catchingSpeed, 1.0f);

        fish.StartCatching(f.Catcher(), c.catchingSpeed);
        EXPECT_EQ(events.started, 1);
        EXPECT_EQ(fish.FishStatus(), FishStatus::Catching);
        // Stopping one frame short and then adding a single frame pins the catch to the exact
        // frame.
        f.Frames(frames - 1);
        EXPECT_EQ(events.ended, 0) << "one frame early";
        EXPECT_EQ(fish.FishStatus(), FishStatus::Catching);
        f.Frames(1);
        EXPECT_EQ(events.ended, 1);
        EXPECT_EQ(fish.FishStatus(), FishStatus::Catched);
        f.Frames(30);
        EXPECT_EQ(events.ended, 1) << "a catch ends once";
        EXPECT_EQ(events.interrupted, 0);
    }
}

TEST(BaseFishModel, NoHealthIsCaughtInsideStartCatching) {
    // A negative health is caught the same way as zero, without waiting for a frame to drain it.
    for (float health : {0.0f, -3.0f}) {
        SCOPED_TRACE(health);
        FishScene f;
        auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(health, 0.01f)));
        f.Begin();
        fish.Init(f.Area());
        // Starts as Free, so the final check fails both when the handler never runs and when it
        // runs before the status changes.
        FishStatus seen = FishStatus::Free;
        fish.CatchingEnd.Add([&](game::BaseFishModel& caught) { seen = caught.FishStatus(); });
        CatchCounter events(fish);
        fish.StartCatching(f.Catcher(), 16.05f);
        EXPECT_EQ(events.ended, 1) << "raised before StartCatching returns";
        EXPECT_EQ(seen, FishStatus::Catched) << "the fish is Catched when CatchingEnd is raised";
    }
}

TEST(BaseFishModel, StartCatchingIsIgnoredUnlessFree) {
    FishScene f;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(1.0f, 0.01f)));
    f.Begin();
    fish.Init(f.Area());
    CatchCounter events(fish);
    // Half a unit of health drains in each frame, so 1 health lasts two.
    fish.StartCatching(f.Catcher(), 48.149998f / 2.0f); // two frames
    f.Frames(1);
    // This speed would drain about 20 health a frame. The fish is already Catching, so the call
    // changes nothing and announces nothing.
    fish.StartCatching(f.Catcher(), 1000.0f);
    EXPECT_EQ(events.started, 1);
    f.Frames(1);
    EXPECT_EQ(events.ended, 1) << "the running catch kept its own speed and health";
    fish.StartCatching(f.Catcher(), 1000.0f);
    EXPECT_EQ(events.started, 1) << "a Catched fish cannot be caught again";
    EXPECT_EQ(fish.FishStatus(), FishStatus::Catched);
}

TEST(BaseFishModel, InterruptedCatchingStopsTheDrainAndFreesTheFish) {
    FishScene f;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(10.0f, 0.01f)));
    f.Begin();
    fish.Init(f.Area());
    CatchCounter events(fish);
    const float speed = 48.149998f; // one health per frame: ten frames
    fish.StartCatching(f.Catcher(), speed);
    f.Frames(6);
    fish.InterruptCatching();
    EXPECT_EQ(events.interrupted, 1);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free);
    EXPECT_TRUE(FishScene::Shown(fish));
    // Four more frames would have ended the catch, so 20 leave ample room for a drain that was
    // still running.
    f.Frames(20);
    EXPECT_EQ(events.ended, 0) << "the drain stopped with the interruption";

    fish.InterruptCatching();
    EXPECT_EQ(events.interrupted, 1) << "a free base fish ignores InterruptCatching";

    // The next catch starts from full health again.
    fish.StartCatching(f.Catcher(), speed);
    // Had the fish kept the 4 health left by the first catch, it would be caught by the fourth
    // frame. Lasting nine and ending on the tenth shows a full 10.
    f.Frames(9);
    EXPECT_EQ(events.ended, 0);
    f.Frames(1);
    EXPECT_EQ(events.ended, 1);
}

TEST(BaseFishModel, CaughtFishIsReeledIntoTheCatcherAndHidden) {
    FishScene f;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(0.0f, 0.05f)));
    f.Begin();
    fish.Init(f.Area());
    // Init chooses its own place, so the fish is put at a known distance only afterwards.
    fish.transform().SetPosition({0.0f, -2.0f, 0.0f});
    f.catcher.transform().SetPosition({0.0f, -2.0f, 5.0f});
    fish.StartCatching(f.Catcher(), 16.05f); // caught at once
    ASSERT_EQ(fish.FishStatus(), FishStatus::Catched);

    f.Frames(1, FishScene::Step);
    EXPECT_NEAR(fish.transform().Position().z, 1.0f, 1e-5f) << "reeling is 20 times the held speed per step";
    EXPECT_NEAR(fish.GetVelocity().z, 1.0f, 1e-6f) << "heading toward the catcher";
    // The distance of 5 takes five steps of 20 x 0.05 = 1. These three bring the fish to 4, one
    // step short of the catcher.
    f.Frames(3, FishScene::Step);
    EXPECT_EQ(fish.FishStatus(), FishStatus::Catched);
    EXPECT_TRUE(FishScene::Shown(fish));
    f.Frames(1, FishScene::Step); // lands on the catcher
    EXPECT_EQ(fish.FishStatus(), FishStatus::WaitForSpawn);
    EXPECT_FALSE(FishScene::Shown(fish));
    const engine::Vector3 hiddenAt = fish.transform().Position();
    // The catcher is moved away to show that a hidden fish no longer follows it.
    f.Catcher()->SetPosition({30.0f, 0.0f, 0.0f});
    f.Frames(20, FishScene::Step);
    EXPECT_EQ(fish.transform().Position(), hiddenAt) << "a hidden fish waits where it reached the catcher";
}

TEST(BaseFishModel, ReelingStepThatMissesTheCatcherKeepsSwingingAcrossIt) {
    struct Case {
        float startDistance;
        bool hides;
    };
    // Reeling step 0.85: from 1.0 the step ends 0.15 away (within 0.2); from 1.1 it ends 0.25 away and
    // then swings across the catcher, 0.6 on the far side, 0.25 again...
    const Case cases[] = {{1.0f, true}, {1.1f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDistance);
        FishScene f;
        auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(0.0f, 0.0425f)));
        f.Begin();
        fish.Init(f.Area());
        fish.transform().SetPosition({c.startDistance, -2.0f, 0.0f});
        f.catcher.transform().SetPosition({0.0f, -2.0f, 0.0f});
        fish.StartCatching(f.Catcher(), 16.05f);
        f.Frames(10, FishScene::Step);
        EXPECT_EQ(fish.FishStatus() == FishStatus::WaitForSpawn, c.hides);
        // In the second case the fish alternates between 0.25 on one side and 0.6 on the other, so
        // it stays within one reeling step of 0.85.
        EXPECT_LT(std::abs(fish.transform().Position().x), 0.86f);
    }
}

TEST(BaseFishModel, InitPlacesTheFishInsideItsAreaAndItWandersThereAtItsSpeed) {
    FishScene f;
    const float radius = 3.0f;
    const float speed = 0.04f;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(5.0f, speed, radius)));
    f.Begin();
    fish.Init(f.Area());
    EXPECT_EQ(fish.FishStatus(), FishStatus::Free);
    const engine::Vector3 scale = fish.transform().LocalScale();
    EXPECT_GE(scale.x, 1.0f);
    EXPECT_LE(scale.x, 2.0f);
    // One factor is used on all three axes, so a fish changes size but keeps its proportions.
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);

    // The area is a square, not a circle: x and z are each held to the radius, so a corner about
    // 4.24 from the centre still counts as inside. The height stays at -2 apart from rounding.
    const auto insideArea = [&](engine::Vector3 p) {
        return std::abs(p.x) <= radius + 1e-4f && std::abs(p.z) <= radius + 1e-4f && std::abs(p.y + 2.0f) < 1e-5f;
    };
    EXPECT_TRUE(insideArea(fish.transform().Position()));
    // The heading is close to length 1 when there is a target to swim to and 0 when there is not,
    // so 0.5 separates the two.
    EXPECT_GT(glm::length(fish.GetVelocity()), 0.5f) << "the first target is a second point, not the start";

    int turns = 0;
    engine::Vector3 lastHeading = fish.GetVelocity();
    // 2000 steps of 0.04 cover about 80 units. The longest straight path in the square is its
    // diagonal of about 8.5, so the fish must finish some nine legs and turn well over three
    // times.
    for (int step = 0; step < 2000; ++step) {
        const engine::Vector3 before = fish.transform().Position();
        const engine::Vector3 heading = fish.GetVelocity();
        if (engine::Distance(heading, lastHeading) > 1e-3f) ++turns;
        lastHeading = heading;
        f.Frames(1, FishScene::Step);
        const engine::Vector3 after = fish.transform().Position();
        ASSERT_TRUE(insideArea(after)) << "step " << step;
        // A step may be shorter than the speed when it ends on the target, so only the upper limit
        // is checked.
        ASSERT_LE(HorizontalStep(before, after), speed + 1e-5f) << "step " << step;
    }
    EXPECT_GT(turns, 3) << "reaching a target picks a new one";
}

// A fish wanders only with both a kind and an area centre: not before Init, not when Init was refused for want
// of a kind, and not once its kind is taken away (until it is given one again).
TEST(BaseFishModel, AFishWithoutItsKindOrItsAreaStaysWhereItIs) {
    const struct {
        const char* name;
        bool kindAtStart;
        bool init;
        bool kindTakenAway;
        bool kindGivenBack;
        bool wanders;
    } cases[] = {
        {"never placed", true, false, false, false, false},
        {"placed without a kind", false, true, false, false, false},
        {"kind taken away after placing", true, true, true, false, false},
        {"kind given back", true, true, true, true, true},
        {"placed", true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FishScene f;
        const game::FishAreaSO& kind = f.Kind(gametest::FishKind(5.0f, 0.04f));
        auto& fish = f.AddFish<game::SimpleFishModel>(kind);
        // AddFish has already assigned the kind, so the case without one takes it away again
        // before the scene begins.
        if (!c.kindAtStart) fish.SetFishData(nullptr);
        f.Begin();
        if (c.init) fish.Init(f.Area());
        if (c.kindTakenAway) fish.SetFishData(nullptr);
        // Init is not called again here: the area from the first placing is kept, and the kind
        // alone sets the fish wandering again.
        if (c.kindGivenBack) fish.SetFishData(&kind);
        const engine::Vector3 before = fish.transform().Position();
        const engine::Vector3 heading = fish.GetVelocity();
        f.Frames(3, FishScene::Step);
        EXPECT_EQ(fish.transform().Position() != before, c.wanders);
        // Nor does it choose a target to wander to.
        if (!c.wanders) {
            EXPECT_EQ(fish.GetVelocity(), heading);
        }
    }
}

TEST(BaseFishModel, HeldFishWandersSlowedByTheUpgradeAndTheNextCatchUsesNewLevels) {
    FishScene f;
    const float speed = 0.04f;
    // The wide radius makes long legs, so a measured step is unlikely to be cut short at a target.
    // With 1000 health and a catching speed of 1, the catch cannot finish during the test.
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(gametest::FishKind(1000.0f, speed, 50.0f)));
    f.Begin();
    fish.Init(f.Area());
    const float percent = game::UpgradesCalculator::GetExtraSlowdownEnemy(5, 2).value;
    ASSERT_GT(percent, 0.0f);

    // Each call moves the scene on by one physics step, so the measurements follow one another and
    // their order matters.
    const auto stepLength = [&] {
        const engine::Vector3 before = fish.transform().Position();
        f.Frames(1, FishScene::Step);
        return engine::Distance(before, fish.transform().Position());
    };
    fish.StartCatching(f.Catcher(), 1.0f);
    EXPECT_NEAR(stepLength(), speed, 1e-6f) << "no slow-down at the first levels";
    AnnounceLevels(f, {{ModifiersEnum::Extra_Slowdown_Enemy, 5}}, 2);
    EXPECT_NEAR(stepLength(), speed, 1e-6f) << "a running catch keeps its speed";
    fish.InterruptCatching();
    EXPECT_NEAR(stepLength(), speed, 1e-6f);
    fish.StartCatching(f.Catcher(), 1.0f);
    // The percentage is taken up when a catch starts, which is why the level announced during the
    // first catch shows only in this one.
    EXPECT_NEAR(stepLength(), speed * (1.0f - percent / 100.0f), 1e-6f);
    fish.InterruptCatching();
    EXPECT_NEAR(stepLength(), speed, 1e-6f) << "full speed again once let go";
}

TEST(BaseFishModel, RewardsAndCatchRecordCarryTheBonusesOnSoftAndExperienceOnly) {
    struct Case {
        int32_t soft;
        /// Bonus_Resources_Income: (level - 1) x 10 percent, plus the 1 percent of the first
        /// Extra_Currency_Income level at boat level 1
        int32_t resourcesLevel;
        int32_t expLevel; ///< Bonus_Exp_Income: (level - 1) x 10 percent
        int32_t softWithBonus;
        int32_t expWithBonus; ///< of an authored 10
    };
    // The bonus is truncated before it is added. In the third row 10 + 1 = 11 percent of 15 is
    // 1.65, so 1 is added and 16 results; in the last, 101 percent of 50 is 50.5, so 50 is added.
    // At level 10 the bonus is 91 percent, which turns a reward of 1 into nothing extra.
    const Case cases[] = {
        {7, 1, 1, 7, 10},      {7, 2, 2, 7, 11}, // 11 %: 0.77 truncates to 0
        {15, 2, 1, 16, 10},    {7, 3, 4, 8, 13}, // 1.47 -> 1; 3.0 -> 3
        {1, 10, 10, 1, 19},                      // a Soft 1 below 100 % stays 1
        {50, 11, 11, 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "soft " << c.soft << ", levels " << c.resourcesLevel << "/" << c.expLevel);
        FishScene f;
        game::FishAreaSO kind = gametest::FishKind(1.0f, 0.01f);
        kind.Type = game::AreaObjectEnum::Tuna;
        // The Secondary_Small entry in front shows that Soft is found by its type and not by its
        // position, and the second Soft entry shows that boats stop at the first.
        kind.CurrencyData = {
            {CurrencyEnum::Secondary_Small, 3}, {CurrencyEnum::Soft, c.soft}, {CurrencyEnum::Soft, 99}};
        auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(kind));
        f.Begin();
        AnnounceLevels(f, {{ModifiersEnum::Bonus_Resources_Income, c.resourcesLevel},
                           {ModifiersEnum::Bonus_Exp_Income, c.expLevel}});

        const game::GeneralFishData record = fish.GeneralFishData();
        EXPECT_EQ(record.FishType, game::AreaObjectEnum::Tuna);
        EXPECT_EQ(record.Weight, 2);
        EXPECT_EQ(record.Exp, c.expWithBonus);
        ASSERT_EQ(record.FishCurrencyDatas.size(), 3u);
        EXPECT_EQ(record.FishCurrencyDatas[0].Value, 3) << "only Soft takes the income bonus";
        EXPECT_EQ(record.FishCurrencyDatas[1].Value, c.softWithBonus);
        EXPECT_EQ(record.FishCurrencyDatas[1].CurrencyType, CurrencyEnum::Soft);

        const std::vector<game::FishCurrencyData> forBoat = fish.GetCurrencyForBotData();
        ASSERT_EQ(forBoat.size(), 1u) << "boats take the first Soft entry only";
        EXPECT_EQ(forBoat[0].Value, c.soft) << "and without bonus";
        // The bonus goes into the returned record only. Writing it into the kind would raise the
        // reward of every fish that shares it, and again on each call.
        EXPECT_EQ(fish.FishData()->CurrencyData[1].Value, c.soft) << "the shared data asset is untouched";
    }
}

TEST(BaseFishModel, ExtraIncomeUpgradesAddToTheExchangeBonuses) {
    FishScene f;
    game::FishAreaSO kind = gametest::FishKind(1.0f, 0.01f);
    kind.CurrencyData = {{CurrencyEnum::Soft, 1000}};
    // With 1000 as the base, each tenth of a percent is worth one unit, so small differences in
    // the percentage survive the truncation.
    kind.Exp = 1000;
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(kind));
    f.Begin();
    AnnounceLevels(f,
                   {{ModifiersEnum::Extra_Currency_Income, 4},
                    {ModifiersEnum::Bonus_Resources_Income, 2},
                    {ModifiersEnum::Extra_Exp_Income, 4},
                    {ModifiersEnum::Bonus_Exp_Income, 3}},
                   3);
    // The two percentages are added first and applied once, not one on top of the other. Level 2
    // of the exchange bonus gives the 10 here, and level 3 gives the 20 for experience.
    const float cash = game::UpgradesCalculator::GetExtraCurrencyIncome(4, 3).value + 10.0f;
    const float exp = game::UpgradesCalculator::GetExtraExpIncome(4, 3).value + 20.0f;
    // These make sure that the upgrades contribute something; with an extra of 0 the comparisons
    // below would hold even if the fish ignored them.
    ASSERT_GT(cash, 10.0f);
    ASSERT_GT(exp, 20.0f);
    EXPECT_EQ(fish.GeneralFishData().FishCurrencyDatas[0].Value, 1000 + static_cast<int32_t>(cash * 1000.0f / 100.0f));
    EXPECT_EQ(fish.GeneralFishData().Exp, 1000 + static_cast<int32_t>(exp * 1000.0f / 100.0f));
}

TEST(BaseFishModel, FishWithoutSoftRewardGivesBoatsNothing) {
    FishScene f;
    game::FishAreaSO kind = gametest::FishKind(1.0f, 0.01f);
    kind.CurrencyData = {{CurrencyEnum::Secondary_Small, 3}};
    auto& fish = f.AddFish<game::SimpleFishModel>(f.Kind(kind));
    f.Begin();
    // Without a Soft entry the result is an empty list, not an entry with the value 0, so callers
    // must not count on a first element.
    EXPECT_TRUE(fish.GetCurrencyForBotData().empty());
}

} // namespace
