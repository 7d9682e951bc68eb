// The balancing report's record of a played world: what it keeps, that it tells the truth about
// the game, and that worlds played side by side on threads of their own keep to themselves.

#include "engine/core/GameObject.h"
#include "game/utils/UpgradesCalculator.h"
#include "game/world/HeadlessWorld.h"
#include "game/world/PlayRecorder.h"
#include "tests/e2e/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The shipped world played by the spending autoplayer for `minutes` from a new game.
struct RecordedPlay {
    game::PlayRecord record;
    std::array<int64_t, game::IncomeSourceCount> income{};
    uint64_t soft = 0;
};

RecordedPlay Play(uint64_t seed, double minutes) {
    std::string error;
    game::HeadlessWorld played(teste2e::ShippedContent(error), seed);
    EXPECT_TRUE(error.empty()) << error;
    played.AddAutoPlayer();
    const game::PlayRecorder& recorder =
        game::AttachPlayRecorder(played.scene.CreateGameObject("Recorder"), played.world);
    played.scene.Start();
    for (int64_t frame = std::llround(minutes * 60.0 / Frame); frame > 0; --frame) played.scene.Tick(Frame);
    RecordedPlay result{recorder.Record(), {}, played.world.stats->GetStatsData().CurrencyAmount(game::CurrencyEnum::Soft)};
    for (size_t i = 0; i < game::IncomeSourceCount; ++i)
        result.income[i] = recorder.Income()->Soft(static_cast<game::IncomeSource>(i));
    return result;
}

TEST(PlayRecord, KeepsEveryMinuteMilestoneAndPurchaseAsTheGameHadThem) {
    const RecordedPlay play = Play(1, 6.0);
    const game::PlayRecord& record = play.record;

    // A row at the start and one at the end of every minute, with the minute's income in it.
    ASSERT_EQ(record.timeline.size(), 7u);
    std::array<int64_t, game::IncomeSourceCount> summed{};
    for (size_t minute = 0; minute < record.timeline.size(); ++minute) {
        EXPECT_EQ(record.timeline[minute].minute, static_cast<int32_t>(minute));
        for (size_t i = 0; i < game::IncomeSourceCount; ++i) summed[i] += record.timeline[minute].income[i];
    }
    EXPECT_EQ(summed, play.income);
    EXPECT_GT(play.income[static_cast<size_t>(game::IncomeSource::Catches)], 0);

    // Account levels one after the other; the first purchase named on its own.
    int32_t level = 0;
    for (const game::Milestone& milestone : record.milestones) {
        if (milestone.name.starts_with("account_level_")) {
            EXPECT_EQ(milestone.name, "account_level_" + std::to_string(++level));
        }
    }
    EXPECT_GE(level, 2);
    ASSERT_FALSE(record.purchases.empty());
    EXPECT_DOUBLE_EQ(record.SecondsOf("first_purchase"), record.purchases.front().seconds);

    // Each main-shop purchase paid the upgrade's Soft cost at the level it was bought from, and had
    // been affordable for no longer than the game had run.
    int64_t spent = 0;
    for (const game::PurchaseRecord& purchase : record.purchases) {
        SCOPED_TRACE(purchase.item + " " + std::to_string(purchase.level));
        const auto kind = game::FromString<game::ModifiersEnum>(purchase.item);
        ASSERT_TRUE(kind.has_value());
        const uint64_t soft = purchase.price[static_cast<size_t>(game::CurrencyEnum::Soft)];
        if (*kind <= game::ModifiersEnum::Delivers_Capacity) {
            EXPECT_EQ(soft, game::UpgradesCalculator::GetCostValueByType(*kind, purchase.level - 1, 0).cost);
        }
        EXPECT_GE(purchase.affordableSeconds, 0.0);
        EXPECT_LE(purchase.affordableSeconds, purchase.seconds);
        spent += static_cast<int64_t>(soft);
    }
    // What came in less what was paid is what is left.
    int64_t earned = 0;
    for (int64_t income : play.income) earned += income;
    EXPECT_EQ(earned - spent, static_cast<int64_t>(play.soft));
}

bool SameRecord(const game::PlayRecord& a, const game::PlayRecord& b) {
    if (a.timeline.size() != b.timeline.size() || a.milestones.size() != b.milestones.size() ||
        a.purchases.size() != b.purchases.size())
        return false;
    for (size_t i = 0; i < a.timeline.size(); ++i) {
        if (a.timeline[i].balances != b.timeline[i].balances || a.timeline[i].levels != b.timeline[i].levels ||
            a.timeline[i].income != b.timeline[i].income)
            return false;
    }
    for (size_t i = 0; i < a.milestones.size(); ++i) {
        if (a.milestones[i].name != b.milestones[i].name || a.milestones[i].seconds != b.milestones[i].seconds)
            return false;
    }
    return true;
}

// Singletons, the sounds' manager, haptics and the log's listeners belong to each world's own
// thread: worlds played at once give what each gives alone.
TEST(PlayRecord, WorldsPlayedAtOnceOnThreadsOfTheirOwnPlayAsAlone) {
    constexpr double Minutes = 2.0;
    const RecordedPlay alone1 = Play(1, Minutes);
    const RecordedPlay alone2 = Play(2, Minutes);
    std::vector<RecordedPlay> together(3);
    std::vector<std::thread> threads;
    const uint64_t seeds[] = {1, 2, 1};
    for (size_t i = 0; i < together.size(); ++i)
        threads.emplace_back([&together, &seeds, i] { together[i] = Play(seeds[i], Minutes); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(SameRecord(together[0].record, alone1.record));
    EXPECT_TRUE(SameRecord(together[1].record, alone2.record));
    EXPECT_TRUE(SameRecord(together[2].record, alone1.record));
    EXPECT_FALSE(SameRecord(alone1.record, alone2.record));
}

} // namespace
