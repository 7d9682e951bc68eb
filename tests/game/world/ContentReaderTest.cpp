/*
 * Checks how the game's content is read, from the shipped files and from texts broken on purpose.
 * The first test loads the content directory and looks for a minimum of fish, walls and
 * behaviours. The others copy the shipped texts, swap one piece with Replaced and hand the copy to
 * ReadGameContent. The pieces are matched letter for letter and the errors name list positions, so
 * an edit of the shipped files that moves or rewrites such a piece needs the cases changed with
 * it.
 */
#include "game/world/ContentReader.h"

#include "game/world/ContentFiles.h"

#include <gtest/gtest.h>

namespace {

// The shipped content, read once; each case below breaks one file of it.
const game::ContentTexts& ShippedTexts() {
    static const game::ContentTexts texts = [] {
        game::ContentTexts read;
        // Shared by the reads and then dropped: a file that cannot be read becomes an empty text.
        // For a file that a case edits, this shows up in Replaced as a piece not found.
        std::string error;
        const auto dir = game::ContentDirectory();
        read.levelsExp = game::ReadTextFile(dir / "levels-exp.json", error).value_or("");
        read.priceTable = game::ReadTextFile(dir / "price-table.json", error).value_or("");
        read.currencies = game::ReadTextFile(dir / "currencies.json", error).value_or("");
        read.fish = game::ReadTextFile(dir / "fish.json", error).value_or("");
        read.world = game::ReadTextFile(dir / "world.json", error).value_or("");
        read.helpers = game::ReadTextFile(dir / "helpers.json", error).value_or("");
        read.blackMarket = game::ReadTextFile(dir / "black-market.json", error).value_or("");
        return read;
    }();
    return texts;
}

// Swaps the first place where `from` stands and leaves later ones alone, so the index in an
// expected error is that of the first match: the first "Behaviour": "Escape" is in FishKinds[6].
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
    // has to return a string.
    EXPECT_NE(at, std::string::npos) << "the shipped file no longer holds " << from;
    // Replacing at npos would throw std::out_of_range; the text goes back unchanged instead, with
    // the failure already recorded.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ContentReader, ShippedContentHasTheStartingSea) {
    std::string error;
    const auto content = game::LoadGameContent(game::ContentDirectory(), error);
    // Stops here on failure, since the lines below read through the optional.
    ASSERT_TRUE(content.has_value()) << error;
    EXPECT_GE(content->world.fishGroups.size(), 3u);
    EXPECT_GE(content->fishKinds.size(), 6u);
    bool escape = false, attack = false;
    for (const auto& kind : content->fishKinds) {
        escape |= kind.behaviour == game::FishBehaviour::Escape;
        attack |= kind.behaviour == game::FishBehaviour::Attack;
    }
    EXPECT_TRUE(escape && attack);
    EXPECT_FALSE(content->world.bigFish.empty());
    EXPECT_FALSE(content->world.walls.empty());
    // Looks at the type of the data object itself, not at the behaviour named beside it: the cast
    // gives null if the shark's data is not an AttackFishAreaSO.
    EXPECT_NE(dynamic_cast<const game::AttackFishAreaSO*>(content->FindFishKind("shark")->data.get()), nullptr);
}

// The two oversized tuna counts fail for different reasons: 2147483647 is over the limit of 100000
// for one entry, while 99990 is within it but takes the whole sea over 100000 once the other fish
// are added.
TEST(ContentReader, BrokenContentNamesFilePlaceAndExpectation) {
    const struct {
        // Picks the text to edit; a key not tested for below, such as "currencies", falls through
        // to the currencies text.
        const char* file;
        std::string from, to;
        // The expected start of the message, not the whole of it, so the JSON syntax case can
        // leave out the byte number.
        const char* error;
    } cases[] = {
        {"fish", R"("Health": 15,)", R"("Health": "lots",)",
         "fish.json: FishKinds[0].Health: expected a finite number"},
        {"fish", R"("Behaviour": "Escape")", R"("Behaviour": "Sneaky")",
         "fish.json: FishKinds[6].Behaviour: expected Simple, Escape or Attack (not 'Sneaky')"},
        {"fish", R"("Type": "Dory")", R"("Type": "Nemo")",
         "fish.json: FishKinds[0].Type: expected a fish type name (not 'Nemo')"},
        {"fish", R"("SpawnDelayMin": 4, "SpawnDelayMax": 8)", R"("SpawnDelayMin": 9, "SpawnDelayMax": 8)",
         "fish.json: FishKinds[0].SpawnDelayMax: expected a number of SpawnDelayMin or more"},
        {"fish", R"("Damage": 6, )", "", "fish.json: FishKinds[12].Damage: expected a 32-bit integer (missing)"},
        {"fish", R"("Mesh": "fish_shark")", R"("Mesh": "fish_sharky")",
         "fish.json: FishKinds[15].Look.Mesh: expected a mesh the game has (not 'fish_sharky')"},
        {"fish", R"("Mesh": "fish_whale")", R"("Mesh": "")",
         "fish.json: BigFishKinds[0].Look.Mesh: expected a mesh the game has (not '')"},
        {"world", R"("Mesh": "floor_reef")", R"("Mesh": "floor_lava")",
         "world.json: Areas[1].Floor.Mesh: expected a floor style (floor_sand, floor_reef, floor_deep, floor_kelp, "
         "floor_wreck, floor_volcanic, floor_ice, floor_trench or floor_abyss) (not 'floor_lava')"},
        {"world", R"("Max": [110, 40])", R"("Max": [40, 40])",
         "world.json: Areas[1].Max: expected a corner beyond Min in both x and z"},
        {"world", R"({"Kind": "tuna", "Count": 5})", R"({"Kind": "salmon", "Count": 5})",
         "world.json: FishGroups[9].Fish[0].Kind: expected a fish kind of fish.json (not 'salmon')"},
        {"world", R"("Start": [0, 1.438, 10])", R"("Start": [0, 1.438])",
         "world.json: Submarine.Start: expected an array of three numbers [x, y, z]"},
        {"world", R"("FloorSize": 500,)", R"("FloorSize": 500)", "world.json: not valid JSON at byte"},
        {"world", R"("FloorSize": 500,)", R"("FloorSize": 4001,)", "world.json: FloorSize: expected a number above 0 up to 4000"},
        {"world", R"({"OpenLevel": 4,)", R"({"OpenLevel": 10001,)",
         "world.json: Walls[0].OpenLevel: expected an integer from 0 to 10000"},
        {"world", R"({"OpenLevel": 4,)", R"({"OpenLevel": 2147483647,)",
         "world.json: Walls[0].OpenLevel: expected an integer from 0 to 10000"},
        {"world", R"("ClawPoolSize": 4)", R"("ClawPoolSize": 2147483647)",
         "world.json: Submarine.ClawPoolSize: expected an integer from 1 to 256"},
        {"world", R"("ClawPoolSize": 4)", R"("ClawPoolSize": 0)",
         "world.json: Submarine.ClawPoolSize: expected an integer from 1 to 256"},
        {"world", R"("HealthBarPoolSize": 6)", R"("HealthBarPoolSize": 1e9)",
         "world.json: Submarine.HealthBarPoolSize: expected an integer from 1 to 1024"},
        {"world", R"({"Kind": "tuna", "Count": 5})", R"({"Kind": "tuna", "Count": 2147483647})",
         "world.json: FishGroups[9].Fish[0].Count: expected an integer from 0 to 100000"},
        {"world", R"({"Kind": "tuna", "Count": 5})", R"({"Kind": "tuna", "Count": 99990})",
         "world.json: FishGroups[9].Fish[0].Count: expected a count that keeps the whole sea at 100000 fish or fewer"},
        {"currencies", R"("icon_gem")", R"("gem.png")", "currencies.json: Currencies[2].CurrencySprite: expected an icon the game has (not 'gem.png')"},
        {"currencies", R"("Type": "Soft")", R"("Type": "Gold")",
         "currencies.json: Currencies[1].Type: expected a currency name (not 'Gold')"},
        {"world", R"("BlackMarket": {"Position": [40, 0, 108], "TriggerRadius": 5})",
         R"("BlackMarket": {"Position": [40, 0, 108], "TriggerRadius": 0})",
         "world.json: BlackMarket.TriggerRadius: expected a number above 0"},
        {"black-market", R"({"BoatLevel": 3,)", R"({"BoatLevel": 4,)",
         "black-market.json: Boats[2].BoatLevel: expected an integer from 1 to 3"},
        {"black-market", R"({"BoatLevel": 2,)", R"({"BoatLevel": 1,)",
         "black-market.json: Boats[1].BoatLevel: expected a boat level not listed before"},
        {"black-market", R"("boat_level_2")", R"("boat.png")",
         "black-market.json: Boats[1].BoatSprite: expected a picture the game has (not 'boat.png')"},
        {"black-market", R"("Type": "Extra_Capacity")", R"("Type": "Capacity")",
         "black-market.json: MaxLevels[1].Type: expected an extra upgrade, Extra_Speed to Extra_Catching_Radius"},
        {"black-market", R"("Type": "Extra_Capacity")", R"("Type": "Extra_Speed")",
         "black-market.json: MaxLevels[1].Type: expected an upgrade not listed before"},
        {"black-market", R"({"BoatLevel": 1, "ModifierMaxLevel": 4})", R"({"BoatLevel": 1, "ModifierMaxLevel": -1})",
         "black-market.json: MaxLevels[0].MaxLevels[0].ModifierMaxLevel: expected an integer from 0 to 100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh copy for each case, so that one broken value does not carry over into the next.
        game::ContentTexts texts = ShippedTexts();
        std::string& text = std::string(c.file) == "fish"           ? texts.fish
                            : std::string(c.file) == "world"        ? texts.world
                            : std::string(c.file) == "black-market" ? texts.blackMarket
                                                                    : texts.currencies;
        text = Replaced(text, c.from, c.to);
        std::string error;
        EXPECT_FALSE(game::ReadGameContent(texts, error).has_value());
        // rfind with position 0 can match only at the very start, so it gives 0 if the message
        // begins with the expected text and npos otherwise.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// The low end of the range that the OpenLevel cases above break at the high end: 0 to 10000 is
// allowed, so 0 must load and arrive unchanged.
TEST(ContentReader, AWallMayBeOpenFromTheFirstStart) {
    game::ContentTexts texts = ShippedTexts();
    // The same piece that the cases above find in Walls[0], which is why the front wall is the one
    // checked.
    texts.world = Replaced(texts.world, R"({"OpenLevel": 4,)", R"({"OpenLevel": 0,)");
    std::string error;
    const auto content = game::ReadGameContent(texts, error);
    ASSERT_TRUE(content.has_value()) << error;
    EXPECT_EQ(content->world.walls.front().openLevel, 0);
}

} // namespace
