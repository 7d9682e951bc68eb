/*
 * Checks that the level goals are read in order, that a faulty text gives no result and an error
 * naming the place, and that the shipped level and price files load.
 */
#include "game/world/LevelsExpReader.h"

#include "game/data/PriceTableReader.h"
#include "game/world/ContentFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelsExpReader, ReadsGoalsAndNamesTheFaultyPlace) {
    std::string error;
    const auto asset = game::ReadLevelsExp(R"({"LevelsExp":[60,81,109]})", "levels.json", error);
    ASSERT_TRUE(asset.has_value()) << error;
    EXPECT_EQ(asset->LevelsExp, (std::vector<int32_t>{60, 81, 109}));

    // The first text is cut off after 17 bytes, so the byte named in its error is the end of the
    // input. In [5,0] the 5 is fine and the fault is at index 1.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"LevelsExp":[60,)", "levels.json: not valid JSON at byte 17"},
        {R"({"Levels":[1]})", "levels.json: LevelsExp: expected an array (missing)"},
        {R"({"LevelsExp":[]})", "levels.json: LevelsExp: expected at least one level"},
        {R"({"LevelsExp":[5,0]})", "levels.json: LevelsExp[1]: expected a positive 32-bit integer"},
        {R"({"LevelsExp":[5,"x"]})", "levels.json: LevelsExp[1]: expected a 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(game::ReadLevelsExp(c.text, "levels.json", error).has_value());
        // Whole messages are compared and `error` is shared by the cases, so each failed read must
        // replace the text left by the one before.
        EXPECT_EQ(error, c.error);
    }
}

// The shipped files must load: a broken edit is caught here rather than at start-up.
TEST(LevelsExpReader, ShippedContentLoads) {
    std::string error;
    const auto levelsText = game::ReadTextFile(game::ContentDirectory() / "levels-exp.json", error);
    ASSERT_TRUE(levelsText.has_value()) << error;
    const auto levels = game::ReadLevelsExp(*levelsText, "levels-exp.json", error);
    ASSERT_TRUE(levels.has_value()) << error;
    // A lower bound, so levels can be added without touching this test.
    EXPECT_GE(levels->LevelsExp.size(), 50u);

    const auto pricesText = game::ReadTextFile(game::ContentDirectory() / "price-table.json", error);
    ASSERT_TRUE(pricesText.has_value()) << error;
    EXPECT_TRUE(game::ReadPriceTable(*pricesText, "price-table.json", error).has_value()) << error;
}

} // namespace
