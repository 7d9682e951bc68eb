/*
 * Runs the stats manager inside a ProgressFixture scene and checks the player's record through the
 * events it raises and the text it stores. A test either starts the scene itself, after it has put
 * values in the store or added handlers, or takes StartedProgress, where the start is already
 * over. Changes then go through the manager's methods, and the results are read back as balances,
 * levels, goals and stored keys. The covered rules are amounts that stop at their limits,
 * purchases that are paid in full or not at all, events raised before the save, and a price table
 * whose faults are logged.
 */
#include "game/managers/StatsManager.h"

#include "game/data/PlayerStatsJson.h"
#include "tests/game/managers/ProgressFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;
using game::PlayerStatsData;

// Starts the scene while it is constructed, so handlers added by a test miss the start
// announcement and count later changes only. The table is the text of the price list and defaults
// to an empty array.
struct StartedProgress : gametest::ProgressFixture {
    explicit StartedProgress(std::string table = "[]") : ProgressFixture(std::move(table)) { scene.Start(); }
};

TEST(StatsManager, StartAnnouncesTheRecordInOrder) {
    gametest::ProgressFixture f;
    std::vector<std::string> order;
    // The handlers have to be in place before Start, because the three announcements are made
    // during it.
    f.stats.FirstLoadAction.Add([&](const PlayerStatsData&) { order.push_back("first load"); });
    f.stats.StatsUpdatedAction.Add([&](const PlayerStatsData&) { order.push_back("stats"); });
    f.stats.CurrencyUpdatedAction.Add([&](const PlayerStatsData& data) {
        order.push_back("currency");
        EXPECT_EQ(&data, &f.stats.GetStatsData()) << "handlers get the live record";
    });
    f.scene.Start();
    EXPECT_EQ(order, (std::vector<std::string>{"first load", "stats", "currency"}));
    EXPECT_EQ(f.Data().MaxExp(), 10u);
    EXPECT_EQ(f.Data().BoatLevel(), 1);
}

TEST(StatsManager, ExperienceLevelsUpAtTheGoalByOneLevelAtMost) {
    struct Case {
        // The amounts are added one call at a time; the other fields describe the record after the
        // last call.
        std::vector<uint64_t> adds;
        int32_t level;
        uint64_t exp;
        uint64_t goal;
    };
    // The goals run 10, 20, 30. In the last row 10 reaches level 1, 20 reaches level 2 and 30
    // reaches level 3; no fourth goal exists, so 30 stays in force and the final 1 is left as the
    // balance.
    const Case cases[] = {
        {{9}, 0, 9, 10},
        {{10}, 1, 0, 20}, // reaching the goal exactly levels up
        {{4, 6}, 1, 0, 20},
        {{1000}, 1, 0, 20},                                    // worth several levels: one level, the rest dropped
        {{std::numeric_limits<uint64_t>::max(), 5}, 1, 5, 20}, // no wrap-around
        {{10, 20, 30, 1}, 3, 1, 30},                           // past the last entry: the last goal serves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adds.size() << " adds, first " << c.adds[0]);
        testsupport::CapturedLog log;
        StartedProgress f;
        for (uint64_t amount : c.adds)
            f.stats.AddExp(amount);
        EXPECT_EQ(f.Data().AccountLevel(), c.level);
        EXPECT_EQ(f.Balance(CurrencyEnum::Exp), c.exp);
        EXPECT_EQ(f.Data().MaxExp(), c.goal);
    }
}

TEST(StatsManager, AccountLevelBeyondTheListWarnsAndUsesTheLastGoal) {
    testsupport::CapturedLog log;
    gametest::ProgressFixture f;
    // The level is stored before Start so that it is loaded as saved progress. Level 7 has no goal
    // of its own among 10, 20 and 30.
    f.store.SetInt("ACCOUNT_LEVEL_KEY", 7);
    f.scene.Start();
    EXPECT_EQ(f.Data().MaxExp(), 30u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "account level 7"), 1);
}

TEST(StatsManager, CurrencyArithmeticNeverWraps) {
    using game::FishCurrencyData;
    StartedProgress f;
    constexpr uint64_t Max = std::numeric_limits<uint64_t>::max();
    // Entries for one currency add up: Soft becomes 50 + 25 = 75. Hard starts at 0, so taking 5
    // away leaves it there.
    f.stats.AddCurrency({{CurrencyEnum::Soft, 50}, {CurrencyEnum::Hard, -5}, {CurrencyEnum::Soft, 25}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 75u);
    EXPECT_EQ(f.Balance(CurrencyEnum::Hard), 0u) << "a negative amount subtracts, stopping at 0";
    f.stats.AddCurrency({{CurrencyEnum::Soft, -30}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 45u);
    f.stats.RemoveCurrency({{CurrencyEnum::Soft, 100}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 0u) << "removing more than the balance leaves 0";
    f.stats.RemoveCurrency({{CurrencyEnum::Soft, -7}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 7u) << "removing a negative amount gives it back";
    f.stats.AddHard(Max);
    // The balance already holds the largest 64-bit value, so another 10 must leave it unchanged
    // instead of wrapping round to 9.
    f.stats.AddHard(10);
    EXPECT_EQ(f.Balance(CurrencyEnum::Hard), Max);
    // The smallest 32-bit integer has no positive counterpart in 32 bits, so its size has to be
    // worked out in a wider type before it is subtracted.
    f.stats.AddCurrency({{CurrencyEnum::Hard, 1}, {CurrencyEnum::Extra_Red, std::numeric_limits<int32_t>::min()}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Hard), Max);
    EXPECT_EQ(f.Balance(CurrencyEnum::Extra_Red), 0u);
}

TEST(StatsManager, LevelsStopAtTheTopAndTheRecordStaysOneAnImportAccepts) {
    constexpr int32_t Top = std::numeric_limits<int32_t>::max();
    gametest::ProgressFixture f;
    f.store.SetInt("ACCOUNT_LEVEL_KEY", Top);
    f.store.SetInt("BOAT_LEVEL_KEY", Top);
    f.scene.Start();
    // This is far more than any goal, yet it stays in the balance, since no level-up happens to
    // use it up. Below the top level the same amount would buy one level and lose the rest.
    f.stats.AddExp(std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(f.Data().AccountLevel(), Top) << "no level-up past the top";
    EXPECT_EQ(f.Balance(CurrencyEnum::Exp), std::numeric_limits<uint64_t>::max());
    // Both prices are 0, so money cannot be the reason for refusal; only the level limit holds the
    // boat back.
    f.stats.OnTryToUpgradeBoat(0, 0);
    EXPECT_EQ(f.Data().BoatLevel(), Top);
    EXPECT_EQ(f.store.GetInt("ACCOUNT_LEVEL_KEY"), Top);

    std::string error;
    // The export is read back by the import's own parser, which shows that a record at the limit
    // still passes its range checks.
    const std::optional<PlayerStatsData> back =
        game::PlayerStatsFromJson(game::PlayerStatsToJson(f.Data()), "export", error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->AccountLevel(), Top);
}

TEST(StatsManager, PurchaseTakesEveryPriceOrNothing) {
    StartedProgress f;
    f.stats.AddCurrency({{CurrencyEnum::Soft, 100}, {CurrencyEnum::Extra_Green, 3}});
    int events = 0;
    f.stats.StatsUpdatedAction.Add([&](const PlayerStatsData&) { ++events; });

    f.stats.OnTryToPurchaseUpdate(ModifiersEnum::Speed, {{CurrencyEnum::Soft, 60}, {CurrencyEnum::Extra_Green, 4}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 100u) << "second price unaffordable: nothing changes";
    EXPECT_EQ(f.Level(ModifiersEnum::Speed), 1);
    // Each 60 is affordable on its own from a balance of 100, but together they cost 120, so
    // checking the prices one by one would wrongly let this through.
    f.stats.OnTryToPurchaseUpdate(ModifiersEnum::Speed, {{CurrencyEnum::Soft, 60}, {CurrencyEnum::Soft, 60}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 100u) << "one currency priced twice is judged on its total";
    EXPECT_EQ(events, 0);

    f.stats.OnTryToPurchaseUpdate(ModifiersEnum::Speed, {{CurrencyEnum::Soft, 60}, {CurrencyEnum::Extra_Green, 3}});
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 40u);
    EXPECT_EQ(f.Balance(CurrencyEnum::Extra_Green), 0u);
    EXPECT_EQ(f.Level(ModifiersEnum::Speed), 2);
    f.stats.PurchaseUpdate(ModifiersEnum::Hp, {});
    EXPECT_EQ(f.Level(ModifiersEnum::Hp), 2) << "an empty price list always succeeds";
    // One event comes from the paid Speed purchase and one from the free Hp purchase; the two
    // refused attempts raised none.
    EXPECT_EQ(events, 2);
}

TEST(StatsManager, PurchaseRaisesStatsThenCurrencyThenSaves) {
    StartedProgress f;
    std::vector<std::string> order;
    // Cuts two characters from the stored text, starting at position 6: the Speed level and the
    // comma after it. This fits one-digit levels only, which is enough for the step from 1 to 2.
    const auto storedSpeedLevel = [&] { return f.store.GetString("MODIFIERS_KEY").substr(6, 2); };
    f.stats.StatsUpdatedAction.Add(
        [&](const PlayerStatsData&) { order.push_back("stats saved " + storedSpeedLevel()); });
    f.stats.CurrencyUpdatedAction.Add(
        [&](const PlayerStatsData&) { order.push_back("currency saved " + storedSpeedLevel()); });
    f.stats.AddCurrency({});
    // Drops whatever the empty add announced, so that the list holds the purchase's events alone.
    order.clear();
    f.stats.PurchaseUpdate(ModifiersEnum::Speed, {});
    // Both handlers still find the old level in the store, and the new one is there only after the
    // call returns, so the save comes after both events.
    EXPECT_EQ(order, (std::vector<std::string>{"stats saved 1,", "currency saved 1,"}));
    EXPECT_EQ(storedSpeedLevel(), "2,");
}

TEST(StatsManager, BoatUpgradeNeedsBothCurrencies) {
    StartedProgress f;
    f.stats.AddCurrency({{CurrencyEnum::Soft, 500}, {CurrencyEnum::Secondary_Big, 5}});
    // Soft covers its price, but 5 Secondary_Big against a price of 6 is enough to refuse the
    // upgrade.
    f.stats.OnTryToUpgradeBoat(500, 6);
    EXPECT_EQ(f.Data().BoatLevel(), 1);
    f.stats.OnTryToUpgradeBoat(400, 5);
    EXPECT_EQ(f.Data().BoatLevel(), 2);
    EXPECT_EQ(f.Balance(CurrencyEnum::Soft), 100u);
    EXPECT_EQ(f.Balance(CurrencyEnum::Secondary_Big), 0u);
    EXPECT_EQ(f.store.GetInt("BOAT_LEVEL_KEY"), 2);
}

TEST(StatsManager, EveryChangeIsSavedAndReloaded) {
    // Declared outside the block so that the saved values outlive the first fixture.
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    {
        StartedProgress f;
        f.stats.AddCurrency({{CurrencyEnum::Soft, 1234}});
        f.stats.AddExp(12);
        f.stats.PurchaseUpdate(ModifiersEnum::Capacity, {{CurrencyEnum::Soft, 34}});
        store = std::move(f.store);
        // The fixture's own store has just been moved from, so the save service is pointed at the
        // new owner for anything it may still write while the fixture is torn down.
        f.saves.SetStore(&store);
    }
    gametest::ProgressFixture again;
    again.store = std::move(store);
    again.scene.Start();
    // 1234 earned less 34 spent leaves 1200, and the 12 experience passed the first goal of 10,
    // which gives level 1.
    EXPECT_EQ(again.Balance(CurrencyEnum::Soft), 1200u);
    EXPECT_EQ(again.Data().AccountLevel(), 1);
    EXPECT_EQ(again.Level(ModifiersEnum::Capacity), 2);
}

TEST(StatsManager, PriceTableIsReadWithItsFaultsReported) {
    struct Case {
        const char* table;
        const char* error;   // fragment of the logged error, or empty
        const char* warning; // fragment of the logged warning, or empty
        size_t kinds;
    };
    // Byte 19 in the third row is the closing brace met where the open array needs a value or its
    // end. The count of 3000000000 is a valid JSON number but exceeds the 32-bit limit of
    // 2147483647. Each table with an error yields no kinds, even where part of it could be read.
    const Case cases[] = {
        {R"([{"type":1,"lvls":[{"lvl":3,"currencies":[{"type":5,"count":2}]}]}])", "", "", 1},
        {R"([{"type":1,"lvls":[]},{"type":1,"lvls":[{"lvl":2,"currencies":[]}]}])", "", "occurs again", 1},
        {R"([{"type":1,"lvls":[}])", "prices.json: not valid JSON at byte 19", "", 0},
        {R"([{"type":"one","lvls":[]}])", "prices.json: [0].type: expected a 32-bit integer", "", 0},
        {R"([{"type":1,"lvls":[{"lvl":1,"currencies":[{"type":5,"count":3000000000}]}]}])",
         "[0].lvls[0].currencies[0].count", "", 0},
        {R"([{"type":1}])", "[0].lvls: expected an array (missing)", "", 0},
        {"", "not valid JSON at byte 0", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        testsupport::CapturedLog log;
        StartedProgress f(c.table);
        EXPECT_EQ(f.stats.ExtraLevelPriceData().size(), c.kinds);
        EXPECT_EQ(log.Count(engine::LogType::Error, c.error), *c.error ? 1 : 0);
        EXPECT_EQ(log.Count(engine::LogType::Warning, c.warning), *c.warning ? 1 : 0);
    }
    testsupport::CapturedLog log;
    StartedProgress duplicate(R"([{"type":1,"lvls":[]},{"type":1,"lvls":[{"lvl":2,"currencies":[]}]}])");
    // A size of 1 does not tell which entry survived. The first has no levels and the second has
    // one, so an empty list proves that the first was kept.
    EXPECT_TRUE(duplicate.stats.ExtraLevelPriceData().at(1).empty()) << "the first rows are kept";
}

} // namespace
