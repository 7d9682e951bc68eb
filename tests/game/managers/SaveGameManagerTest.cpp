/*
 * Checks how a player's record is read from and written to a preference store. Tests put raw
 * values under the store's keys, call Load and examine the record and the warnings, or call Save
 * and compare the stored text. Bad input is expected to give a usable record and a warning naming
 * the key, not a failure. One test also runs the scene against a real file to tell values held in
 * the store from values that have reached the disk.
 */
#include "game/managers/SaveGameManager.h"

#include "game/utils/UpgradeLevelCaps.h"
#include "game/utils/UpgradesCalculator.h"

#include "tests/game/managers/ProgressFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;

// Builds long lists for input and comparison: Repeat("1,", 3) gives "1,1,1,". A count of 0 gives
// an empty text.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(SaveGameManager, FirstStartGivesANewPlayersRecordAtTheSubmarinesPlace) {
    gametest::ProgressFixture f;
    const game::PlayerStatsData data = f.saves.Load();
    EXPECT_EQ(data.AccountLevel(), 0);
    EXPECT_EQ(data.BoatLevel(), 1);
    // The two components are the submarine's x and z; its height of 1 is not part of the record.
    EXPECT_EQ(data.PlayerPosition(), engine::Vector2(3.0f, -4.0f));
    ASSERT_EQ(data.ModifiersData().size(), 30u);
    for (const auto& [kind, level] : data.ModifiersData())
        EXPECT_EQ(level, 1) << kind;
    ASSERT_EQ(data.CurrencyData().size(), 11u);
    for (const auto& [kind, balance] : data.CurrencyData())
        EXPECT_EQ(balance, 0u) << kind;
}

TEST(SaveGameManager, SaveWritesEveryKindAsCommaTerminatedLists) {
    gametest::ProgressFixture f;
    game::PlayerStatsData data = f.saves.Load();
    data.SetAccountLevel(4);
    // The largest unsigned 64-bit value, which would lose digits if it passed through a signed or
    // floating-point number on the way.
    data.CurrencyData()[static_cast<int32_t>(CurrencyEnum::Soft)] = 18446744073709551615ull;
    // Save writes the negative level as it stands; the correction happens in Load, as the second
    // half of the test shows.
    data.ModifiersData()[static_cast<int32_t>(ModifiersEnum::Capacity)] = -2;
    f.saves.Save(data);
    // Two pieces and 28 more make the 30 modifier kinds; the currencies below are 2 and 9, making
    // 11. The position of a piece is its kind, so the order must not change.
    EXPECT_EQ(f.store.GetString("MODIFIERS_KEY"), "1,-2," + Repeat("1,", 28));
    EXPECT_EQ(f.store.GetString("CURRENCIES_KEY"), "0,18446744073709551615," + Repeat("0,", 9));
    EXPECT_EQ(f.store.GetInt("ACCOUNT_LEVEL_KEY"), 4);
    EXPECT_EQ(f.store.GetInt("BOAT_LEVEL_KEY"), 1);
    EXPECT_FLOAT_EQ(f.store.GetFloat("PLAYER_POS_Z_KEY"), -4.0f);

    // Captured from here on, so the count covers the loading alone.
    testsupport::CapturedLog log;
    const game::PlayerStatsData back = f.saves.Load();
    EXPECT_EQ(back.CurrencyData(), data.CurrencyData());
    // Brings the expected record in line with what Load makes of -2, so that the whole maps can be
    // compared.
    data.ModifiersData()[static_cast<int32_t>(ModifiersEnum::Capacity)] = 0;
    EXPECT_EQ(back.ModifiersData(), data.ModifiersData()) << "a negative level is loaded as 0";
    EXPECT_EQ(log.Count(engine::LogType::Warning, "MODIFIERS_KEY: Capacity level -2"), 1);
}

TEST(SaveGameManager, StoredListsAreReadPieceByPiece) {
    struct Case {
        const char* text;
        std::vector<int32_t> firstLevels; // levels of kinds 0, 1, 2
        size_t kinds;
        int warnings;
    };
    // An empty piece does not use up a kind, but a bad one does: "2,,3," puts 3 at kind 1, while
    // "2,x,3," leaves kind 1 at its default of 1 and puts 3 at kind 2. Kinds the text does not
    // reach also stay at 1.
    const Case cases[] = {
        {"2,3,", {2, 3, 1}, 30, 0},
        {"2,,3,", {2, 3, 1}, 30, 0},        // doubled comma: the empty piece is skipped
        {",2,3", {2, 3, 1}, 30, 0},         // no trailing comma
        {"2,x,3,", {2, 1, 3}, 30, 1},       // a bad piece keeps its kind's default, the counter moves on
        {"2, 3,", {2, 1, 1}, 30, 1},        // spaces make a piece invalid
        {"99999999999,", {1, 1, 1}, 30, 1}, // out of the 32-bit range
        {"", {1, 1, 1}, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh fixture for each case keeps one stored list from affecting the next.
        gametest::ProgressFixture f;
        f.store.SetString("MODIFIERS_KEY", c.text);
        testsupport::CapturedLog log;
        const game::PlayerStatsData data = f.saves.Load();
        EXPECT_EQ(data.ModifiersData().size(), c.kinds);
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(data.ModifiersData().at(k), c.firstLevels[static_cast<size_t>(k)]);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "MODIFIERS_KEY"), c.warnings);
    }
}

TEST(SaveGameManager, LongerStoredListsKeepTheirExtraKindsAndWriteThemBack) {
    gametest::ProgressFixture f;
    // Thirteen pieces against the 11 kinds of a new record, so kinds 11 and 12 are the extra ones.
    f.store.SetString("CURRENCIES_KEY", Repeat("5,", 13));
    const game::PlayerStatsData data = f.saves.Load();
    EXPECT_EQ(data.CurrencyData().size(), 13u);
    EXPECT_EQ(data.CurrencyData().at(12), 5u);
    // Dropping the extra kinds here would lose stored balances at the first save.
    f.saves.Save(data);
    EXPECT_EQ(f.store.GetString("CURRENCIES_KEY"), Repeat("5,", 13));
}

TEST(SaveGameManager, PositionIsStoredEverySecondButPersistedOnlyBySave) {
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    gametest::ProgressFixture f;
    // Assigns into the existing object, so the pointer the save manager received from the fixture
    // stays valid and now leads to a file.
    f.store = engine::PreferenceStore::Open(file);
    f.scene.Start();
    f.player.transform().SetPosition({7.0f, 0.0f, 9.0f});
    // 59 ticks come to about 0.983 s, just short of the interval; the next tick completes it.
    for (int i = 0; i < 59; ++i)
        f.scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(f.store.HasKey("PLAYER_POS_X_KEY"));
    f.scene.Tick(1.0f / 60.0f); // one second after set-up
    EXPECT_FLOAT_EQ(f.store.GetFloat("PLAYER_POS_X_KEY"), 7.0f);
    // A second store opened on the same file sees what has reached the disk, not what the first
    // one still holds in memory.
    EXPECT_FALSE(engine::PreferenceStore::Open(file).HasKey("PLAYER_POS_X_KEY"));
    // The loaded record already carries the position stored by the tick, so saving it writes 7 and
    // 9 and not the fixture's starting place.
    f.saves.Save(f.saves.Load());
    ASSERT_TRUE(f.store.Save()) << "waits for the write the manager handed over";
    EXPECT_FLOAT_EQ(engine::PreferenceStore::Open(file).GetFloat("PLAYER_POS_Z_KEY"), 9.0f);
}

TEST(SaveGameManager, ValuesPlayCannotReachAreBroughtIntoRangeNamingTheirKey) {
    // Each case names one key, the raw value to store, the warning to look for and a check on the
    // loaded record.
    struct Case {
        const char* key;
        std::string text; // stored as a text for the lists, else as an integer or a float
        const char* warning;
        std::function<void(const game::PlayerStatsData&)> expect;
    };
    const auto levelOf = [](const game::PlayerStatsData& data, ModifiersEnum kind) {
        return data.ModifiersData().at(static_cast<int32_t>(kind));
    };
    // Levels too low rise to their minimum, 0 for the account and 1 for the boat. Upgrade levels
    // too high fall to a cap that depends on the kind: the piece after 22 others is kind 22 and
    // ends at 11. A coordinate outside the sea moves to the nearest edge, and the other one keeps
    // the submarine's place.
    const Case cases[] = {
        {"ACCOUNT_LEVEL_KEY", "-3", "ACCOUNT_LEVEL_KEY: account level -3 is below 0",
         [](const game::PlayerStatsData& data) { EXPECT_EQ(data.AccountLevel(), 0); }},
        {"BOAT_LEVEL_KEY", "-2147483648", "BOAT_LEVEL_KEY: boat level -2147483648 is below 1",
         [](const game::PlayerStatsData& data) { EXPECT_EQ(data.BoatLevel(), 1); }},
        {"MODIFIERS_KEY", "2147483647,1,1,2147483647,", "MODIFIERS_KEY: Speed level 2147483647",
         [&](const game::PlayerStatsData& data) {
             const int32_t speed = levelOf(data, ModifiersEnum::Speed);
             EXPECT_EQ(speed, game::HighestReachableLevel(ModifiersEnum::Speed, 1));
             // Ties the cap to prices: the step that leads to the highest level must still have a
             // cost that fits a balance.
             EXPECT_TRUE(game::UpgradesCalculator::IsCostInRange(ModifiersEnum::Speed, speed - 1, 1))
                 << "the level before is one a balance can pay for";
             EXPECT_LT(levelOf(data, ModifiersEnum::Catching_Speed), 1000);
         }},
        {"MODIFIERS_KEY", Repeat("1,", 22) + "2147483647,", "Bonus_Exp_Income level 2147483647",
         [&](const game::PlayerStatsData& data) { EXPECT_EQ(levelOf(data, ModifiersEnum::Bonus_Exp_Income), 11); }},
        {"PLAYER_POS_X_KEY", "3e38", "PLAYER_POS_X_KEY: 3e+38 is outside the sea",
         [](const game::PlayerStatsData& data) { EXPECT_EQ(data.PlayerPosition(), engine::Vector2(50.0f, -4.0f)); }},
        {"PLAYER_POS_Z_KEY", "-inf", "PLAYER_POS_Z_KEY: -inf is outside the sea",
         [](const game::PlayerStatsData& data) { EXPECT_EQ(data.PlayerPosition(), engine::Vector2(3.0f, -50.0f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        gametest::ProgressFixture f;
        // The sea runs from -50 to 50 on both axes, so 3e38 becomes 50 and minus infinity becomes
        // -50.
        f.saves.SetSeaArea(engine::Vector2(-50.0f), engine::Vector2(50.0f));
        const std::string key = c.key;
        if (key == "MODIFIERS_KEY") {
            f.store.SetString(key, c.text);
        } else if (key.rfind("PLAYER_POS", 0) == 0) {
            // std::stof reads "-inf" as an infinity, and 3e38 is still within the range of a
            // float, so neither text makes it throw.
            f.store.SetFloat(key, std::stof(c.text));
        } else {
            // The boat level's text is the lowest 32-bit integer, which std::stoi can still read.
            f.store.SetInt(key, std::stoi(c.text));
        }
        testsupport::CapturedLog log;
        const game::PlayerStatsData data = f.saves.Load();
        c.expect(data);
        EXPECT_EQ(log.Count(engine::LogType::Warning, c.warning), 1);
        // The list starting with '2' has two oversized pieces, at kinds 0 and 3, and so gives two
        // warnings; the other list starts with '1' and has one.
        EXPECT_EQ(log.Count(engine::LogType::Warning, ""), key == "MODIFIERS_KEY" && c.text[0] == '2' ? 2 : 1);
    }
}

TEST(SaveGameManager, AStoredListIsReadOnlyUpToTheLastKindARecordKeeps) {
    gametest::ProgressFixture f;
    // Far more pieces than a record may hold: reading stops after kind MaxKind, so the size of the
    // map stays bounded however long the text is.
    f.store.SetString("CURRENCIES_KEY", Repeat("7,", 100000));
    testsupport::CapturedLog log;
    const game::PlayerStatsData data = f.saves.Load();
    EXPECT_EQ(data.CurrencyData().size(), static_cast<size_t>(game::PlayerStatsData::MaxKind) + 1);
    EXPECT_EQ(data.CurrencyData().at(game::PlayerStatsData::MaxKind), 7u);
    // The surplus is reported once, not once for each of the many pieces left out.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "CURRENCIES_KEY: more than 256 pieces"), 1);
}

} // namespace
