#include "game/managers/SaveGameManager.h"

#include "tests/game/managers/ProgressFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(SaveGameManager, FirstStartGivesANewPlayersRecordAtTheSubmarinesPlace) {
    gametest::ProgressFixture f;
    const game::PlayerStatsData data = f.saves.Load();
    EXPECT_EQ(data.AccountLevel(), 0);
    EXPECT_EQ(data.BoatLevel(), 1);
    EXPECT_EQ(data.PlayerPosition(), engine::Vector2(3.0f, -4.0f));
    ASSERT_EQ(data.ModifiersData().size(), 30u);
    for (const auto& [kind, level] : data.ModifiersData()) EXPECT_EQ(level, 1) << kind;
    ASSERT_EQ(data.CurrencyData().size(), 11u);
    for (const auto& [kind, balance] : data.CurrencyData()) EXPECT_EQ(balance, 0u) << kind;
}

TEST(SaveGameManager, SaveWritesEveryKindAsCommaTerminatedLists) {
    gametest::ProgressFixture f;
    game::PlayerStatsData data = f.saves.Load();
    data.SetAccountLevel(4);
    data.CurrencyData()[static_cast<int32_t>(CurrencyEnum::Soft)] = 18446744073709551615ull;
    data.ModifiersData()[static_cast<int32_t>(ModifiersEnum::Capacity)] = -2;
    f.saves.Save(data);
    EXPECT_EQ(f.store.GetString("MODIFIERS_KEY"), "1,-2," + Repeat("1,", 28));
    EXPECT_EQ(f.store.GetString("CURRENCIES_KEY"), "0,18446744073709551615," + Repeat("0,", 9));
    EXPECT_EQ(f.store.GetInt("ACCOUNT_LEVEL_KEY"), 4);
    EXPECT_EQ(f.store.GetInt("BOAT_LEVEL_KEY"), 1);
    EXPECT_FLOAT_EQ(f.store.GetFloat("PLAYER_POS_Z_KEY"), -4.0f);

    const game::PlayerStatsData back = f.saves.Load();
    EXPECT_EQ(back.CurrencyData(), data.CurrencyData());
    EXPECT_EQ(back.ModifiersData(), data.ModifiersData());
}

TEST(SaveGameManager, StoredListsAreReadPieceByPiece) {
    struct Case {
        const char* text;
        std::vector<int32_t> firstLevels; // levels of kinds 0, 1, 2
        size_t kinds;
        int warnings;
    };
    const Case cases[] = {
        {"2,3,", {2, 3, 1}, 30, 0},
        {"2,,3,", {2, 3, 1}, 30, 0},    // doubled comma: the empty piece is skipped
        {",2,3", {2, 3, 1}, 30, 0},     // no trailing comma
        {"2,x,3,", {2, 1, 3}, 30, 1},   // a bad piece keeps its kind's default, the counter moves on
        {"2, 3,", {2, 1, 1}, 30, 1},    // spaces make a piece invalid
        {"99999999999,", {1, 1, 1}, 30, 1}, // out of the 32-bit range
        {"", {1, 1, 1}, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gametest::ProgressFixture f;
        f.store.SetString("MODIFIERS_KEY", c.text);
        testsupport::CapturedLog log;
        const game::PlayerStatsData data = f.saves.Load();
        EXPECT_EQ(data.ModifiersData().size(), c.kinds);
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(data.ModifiersData().at(k), c.firstLevels[static_cast<size_t>(k)]);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "MODIFIERS_KEY"), c.warnings);
    }
}

TEST(SaveGameManager, LongerStoredListsKeepTheirExtraKindsAndWriteThemBack) {
    gametest::ProgressFixture f;
    f.store.SetString("CURRENCIES_KEY", Repeat("5,", 13));
    const game::PlayerStatsData data = f.saves.Load();
    EXPECT_EQ(data.CurrencyData().size(), 13u);
    EXPECT_EQ(data.CurrencyData().at(12), 5u);
    f.saves.Save(data);
    EXPECT_EQ(f.store.GetString("CURRENCIES_KEY"), Repeat("5,", 13));
}

TEST(SaveGameManager, PositionIsStoredEverySecondButPersistedOnlyBySave) {
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    gametest::ProgressFixture f;
    f.store = engine::PreferenceStore::Open(file);
    f.scene.Start();
    f.player.transform().SetPosition({7.0f, 0.0f, 9.0f});
    for (int i = 0; i < 59; ++i) f.scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(f.store.HasKey("PLAYER_POS_X_KEY"));
    f.scene.Tick(1.0f / 60.0f); // one second after set-up
    EXPECT_FLOAT_EQ(f.store.GetFloat("PLAYER_POS_X_KEY"), 7.0f);
    EXPECT_FALSE(engine::PreferenceStore::Open(file).HasKey("PLAYER_POS_X_KEY"));
    f.saves.Save(f.saves.Load());
    EXPECT_FLOAT_EQ(engine::PreferenceStore::Open(file).GetFloat("PLAYER_POS_Z_KEY"), 9.0f);
}

} // namespace
