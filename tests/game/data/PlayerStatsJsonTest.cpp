/*
 * Checks the JSON form of the player record both ways: a full record is written and read back, a
 * sparse one is completed with defaults, and malformed ones are turned down. PlayerStatsFromJson
 * gives an optional record; on failure it is empty and the error argument holds one message made
 * of the given file name, the place in the JSON and what was expected there.
 */
#include "game/data/PlayerStatsJson.h"

#include "game/enums/CurrencyEnum.h"
#include "game/enums/ModifiersEnum.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using game::CurrencyEnum;
using game::ModifiersEnum;

// Builds a record whose maps have no holes. Reading fills in absent currency kinds, so a record
// with holes would come back with more entries than it had and the map comparison would fail.
game::PlayerStatsData SampleRecord() {
    game::PlayerStatsData data;
    data.SetAccountLevel(7);
    data.SetBoatLevel(2);
    data.SetPlayerPosition({-12.5f, 40.25f});
    data.SetMaxExp(900);
    for (int32_t kind = 0; kind <= static_cast<int32_t>(CurrencyEnum::Extra_Black); ++kind) data.CurrencyData()[kind] = 0;
    // The largest 64-bit amount must survive digit for digit; a detour through a double would
    // round it to 18446744073709551616.
    data.CurrencyData()[static_cast<int32_t>(CurrencyEnum::Soft)] = std::numeric_limits<uint64_t>::max();
    // Numbers 30 to 39 have no member name in ModifiersEnum, so the round trip covers unnamed
    // kinds too.
    for (int32_t kind = 0; kind < 40; ++kind) data.ModifiersData()[kind] = 1;
    data.ModifiersData()[static_cast<int32_t>(ModifiersEnum::Speed)] = 12;
    return data;
}

TEST(PlayerStatsJson, WritesNamedKindsAndReadsThemBack) {
    const game::PlayerStatsData data = SampleRecord();
    const std::string text = game::PlayerStatsToJson(data);
    // rfind with position 0 can match only at the very start, so this is a prefix check that also
    // fixes the order of the first fields.
    EXPECT_EQ(text.rfind(R"({"AccountLevel":7,"BoatLevel":2,"PlayerPosition":[-12.5,40.25],"MaxExp":900,)", 0), 0u);
    EXPECT_NE(text.find(R"("Soft":18446744073709551615)"), std::string::npos);
    EXPECT_NE(text.find(R"("Speed":12)"), std::string::npos);

    std::string error;
    const auto back = game::PlayerStatsFromJson(text, "save.json", error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->AccountLevel(), 7);
    EXPECT_EQ(back->BoatLevel(), 2);
    EXPECT_EQ(back->PlayerPosition(), data.PlayerPosition());
    EXPECT_EQ(back->CurrencyData(), data.CurrencyData());
    EXPECT_EQ(back->ModifiersData(), data.ModifiersData());
}

TEST(PlayerStatsJson, MissingKindsTakeDefaultsAndNumberedKindsFillTheGapBelow) {
    std::string error;
    const auto data = game::PlayerStatsFromJson(
        R"({"AccountLevel":1,"BoatLevel":1,"PlayerPosition":[0,0],"Currencies":{"Hard":5,"13":2},"Modifiers":{}})",
        "save.json", error);
    // MaxExp is absent from this text, and the read still succeeds.
    ASSERT_TRUE(data.has_value()) << error;
    // The highest key given is 13, so kinds 0 to 13 must all be there, which makes 14 entries.
    // Kind 11 has no name and was not listed, yet it exists with amount 0.
    EXPECT_EQ(data->CurrencyData().size(), 14u);
    EXPECT_EQ(data->CurrencyData().at(2), 5u);
    EXPECT_EQ(data->CurrencyData().at(11), 0u);
    EXPECT_EQ(data->CurrencyData().at(13), 2u);
    // An absent modifier starts at level 1, whereas an absent currency starts at 0.
    for (const auto& [kind, level] : data->ModifiersData()) EXPECT_EQ(level, 1) << kind;
}

TEST(PlayerStatsJson, MalformedFilesSayWhereAndWhat) {
    // Several texts have more than one problem, and the expected message names just the first: the
    // one with only BoatLevel lacks the position and both maps as well, but AccountLevel is
    // reported. In the first case the text breaks off after 18 bytes, which is the byte given in
    // the message.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"AccountLevel":1,)", "save.json: not valid JSON at byte 18"},
        {R"([1,2])", "save.json: (top level): expected an object"},
        {R"({"BoatLevel":1})", "save.json: AccountLevel: expected a 32-bit integer (missing)"},
        {R"({"AccountLevel":-1,"BoatLevel":1})", "save.json: AccountLevel: expected a level of 0 or more"},
        {R"({"AccountLevel":1,"BoatLevel":1,"PlayerPosition":[1]})",
         "save.json: PlayerPosition: expected an array of two numbers [x, z]"},
        {R"({"AccountLevel":1,"BoatLevel":1,"PlayerPosition":[1,"a"],"Currencies":{},"Modifiers":{}})",
         "save.json: PlayerPosition[1]: expected a finite number"},
        {R"({"AccountLevel":1,"BoatLevel":1,"PlayerPosition":[1,2],"Currencies":{"Gold":1},"Modifiers":{}})",
         "save.json: Currencies.Gold: expected a known kind name or a number from 0 to 255"},
        {R"({"AccountLevel":1,"BoatLevel":1,"PlayerPosition":[1,2],"Currencies":{"Soft":-3},"Modifiers":{}})",
         "save.json: Currencies.Soft: expected an integer from 0 to 18446744073709551615"},
        {R"({"AccountLevel":1,"BoatLevel":1,"PlayerPosition":[1,2],"Currencies":{},"Modifiers":{"Speed":1.5}})",
         "save.json: Modifiers.Speed: expected a 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new string for each case, so a message left by the previous case cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(game::PlayerStatsFromJson(c.text, "save.json", error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
