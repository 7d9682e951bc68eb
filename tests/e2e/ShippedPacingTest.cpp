// The shipped content against the pacing it aims at (content/pacing.json): a new game of the
// default seed, played by the autoplayer with its default spending for its first hour, meets
// every band those hours reach, never goes long without buying and never buys one upgrade again
// and again. A content change that breaks the pacing fails here with the milestone or rule named.
// And every price it asks can be earned in its sea.

#include "engine/core/GameObject.h"
#include "game/data/PriceTableReader.h"
#include "game/world/ContentFiles.h"
#include "game/world/HeadlessWorld.h"
#include "game/world/PacingCheck.h"
#include "game/world/PacingReader.h"
#include "game/world/PlayRecorder.h"
#include "tests/e2e/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Long enough for the early bands (the first upgrades, the helpers, the first boat and walls) to be
// judged; the later ones are `deephaul balance`'s to judge.
constexpr double PlayedMinutes = 60.0;

TEST(ShippedPacing, TheFirstHourOfANewGameMeetsItsBands) {
    std::string error;
    const std::optional<game::PacingContent> pacing = game::LoadPacing(game::ContentDirectory(), error);
    ASSERT_TRUE(pacing.has_value()) << error;
    game::HeadlessWorld played(teste2e::ShippedContent(error));
    ASSERT_TRUE(error.empty()) << error;
    played.AddAutoPlayer();
    const game::PlayRecorder& recorder =
        game::AttachPlayRecorder(played.scene.CreateGameObject("Recorder"), played.world);
    played.scene.Start();
    for (int64_t frame = std::llround(PlayedMinutes * 60.0 / Frame); frame > 0; --frame)
        played.scene.Tick(Frame);

    const game::PacingVerdict verdict = game::CheckPacing(recorder.Record(), *pacing, PlayedMinutes);
    for (const std::string& fault : verdict.Faults(*pacing))
        ADD_FAILURE() << fault;
    int judged = 0;
    for (const game::BandVerdict& band : verdict.bands)
        judged += band.outcome == game::BandOutcome::InBand ? 1 : 0;
    EXPECT_GE(judged, 8) << "the first hour reaches the early milestones";
}

// Hard comes from the daily gift; every other currency a price asks must come with a fish that
// lives somewhere in the sea.
TEST(ShippedPacing, EveryCurrencyAPriceAsksIsBroughtByAFishOfTheSea) {
    std::string error;
    const game::GameContent content = teste2e::ShippedContent(error);
    ASSERT_TRUE(error.empty()) << error;
    std::set<game::CurrencyEnum> asked;
    const std::optional<game::ExtraLevelPriceData> table =
        game::ReadPriceTable(content.priceTableText, content.priceTableName, error);
    ASSERT_TRUE(table.has_value()) << error;
    for (const auto& kind : table->Upgrades) {
        for (const game::ExtraTypeData& level : kind.lvls) {
            for (const auto& price : level.currencies)
                asked.insert(static_cast<game::CurrencyEnum>(price.type));
        }
    }
    // The black market's extra upgrades and its boats are paid in big pearls.
    if (!content.blackMarket.maxLevels.empty()) asked.insert(game::CurrencyEnum::Secondary_Big);
    for (const game::BlackMarketBoatDataSO& boat : content.blackMarket.boats) {
        if (boat.SecondaryBigPrice > 0) asked.insert(game::CurrencyEnum::Secondary_Big);
    }

    std::set<game::CurrencyEnum> brought;
    for (const game::FishGroupContent& group : content.world.fishGroups) {
        for (const auto& [kind, count] : group.fish) {
            const game::FishKindContent* fish = content.FindFishKind(kind);
            if (fish == nullptr || count == 0) continue;
            for (const game::FishCurrencyData& reward : fish->data->CurrencyData) {
                if (reward.Value > 0) brought.insert(reward.CurrencyType);
            }
        }
    }
    EXPECT_GE(asked.size(), 8u) << "the prices ask the shells and pearls";
    for (const game::CurrencyEnum currency : asked) {
        EXPECT_TRUE(brought.contains(currency)) << game::ToString(currency) << " is asked but no fish brings it";
    }
}

} // namespace
