/*
 * Compares the name tables of seven enumerations with number and name pairs written out by hand.
 * Each test passes its pairs to ExpectMembers, which checks the table entry and then the lookups
 * in both directions, ToString from number to name and FromString from name to number. The last
 * test covers numbers and names that must find nothing. Adding a member to one of these
 * enumerations means adding its pair here too.
 */
#include "game/enums/AnalyticsEnum.h"
#include "game/enums/AreaObjectEnum.h"
#include "game/enums/CurrencyEnum.h"
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/enums/OpenTypeEnum.h"
#include "game/enums/SoundEnum.h"
#include "game/models/FishStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Members = std::vector<std::pair<int32_t, std::string>>;

// Every enumeration's numbers are written into saved data, the price table and authored content:
// these tables are the contract, so a reordered or renumbered member fails here.
template <class E>
void ExpectMembers(const Members& members) {
    // This has to stop the function on a mismatch, because the loop uses the same index for both
    // lists and would run past the end of a shorter Entries.
    ASSERT_EQ(game::EnumNames<E>::Entries.size(), members.size()) << "a member was added or removed";
    for (size_t i = 0; i < members.size(); ++i) {
        const auto& [number, name] = members[i];
        SCOPED_TRACE(name);
        // Entries are compared by position, so the order of the table counts as well as its
        // contents.
        const game::EnumName<E>& entry = game::EnumNames<E>::Entries[i];
        EXPECT_EQ(static_cast<int32_t>(entry.value), number);
        EXPECT_EQ(entry.name, name);
        // The lookup starts from the expected number, not from the entry, so it is tested
        // separately from the table row above.
        EXPECT_EQ(game::ToString(static_cast<E>(number)), name);
        const auto parsed = game::FromString<E>(name);
        // Ends the check before an empty optional would be dereferenced below.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(static_cast<int32_t>(*parsed), number);
    }
}

TEST(EnumNames, CurrencyEnumKeepsItsNumbers) {
    ExpectMembers<game::CurrencyEnum>({{0, "Exp"}, {1, "Soft"}, {2, "Hard"}, {3, "Secondary_Big"},
        {4, "Secondary_Small"}, {5, "Extra_Purple"}, {6, "Extra_Green"}, {7, "Extra_White"}, {8, "Extra_Red"},
        {9, "Extra_Orange"}, {10, "Extra_Black"}});
}

// The numbers run from 0 to 29 without a gap, and Empty is an ordinary member at the end, so 30 is
// the first number outside.
TEST(EnumNames, ModifiersEnumKeepsItsNumbers) {
    ExpectMembers<game::ModifiersEnum>({{0, "Catching_Speed"}, {1, "Capacity"}, {2, "Catching_Rods"},
        {3, "Speed"}, {4, "Catching_Radius"}, {5, "Hp"}, {6, "Group_Catching"}, {7, "Catchers"},
        {8, "Catchers_Catching_Speed"}, {9, "Delivers"}, {10, "Delivers_Capacity"}, {11, "Extra_Speed"},
        {12, "Extra_Capacity"}, {13, "Extra_Hp"}, {14, "Extra_Catching_Speed"}, {15, "Extra_Currency_Income"},
        {16, "Extra_Decrease_Damage"}, {17, "Extra_Slowdown_Enemy"}, {18, "Extra_Hp_Regen"},
        {19, "Extra_Exp_Income"}, {20, "Extra_Mining_Speed"}, {21, "Extra_Catching_Radius"},
        {22, "Bonus_Exp_Income"}, {23, "Bonus_Catching_Speed"}, {24, "Bonus_Resources_Income"},
        {25, "Farm_1_Income"}, {26, "Farm_1_Capacity"}, {27, "Farm_2_Income"}, {28, "Farm_2_Capacity"},
        {29, "Empty"}});
}

// No member has the number 7. From ExpBonus on, a member's number is one more than its position in
// the table, so the number cannot serve as an index into Entries.
TEST(EnumNames, OpenTypeEnumKeepsItsNumbers) {
    ExpectMembers<game::OpenTypeEnum>({{0, "None"}, {1, "Soft"}, {2, "Soft_Medium"}, {3, "Soft_Big"},
        {4, "Secondary"}, {5, "Secondary_Medium"}, {6, "Secondary_Big"}, {8, "ExpBonus"}, {9, "Hard"},
        {10, "CatchingPowerBonus"}, {11, "ResourcesBonus"}});
}

// Some names contain others, such as Tuna and GoldTuna, Tessor and AttackTessor, or QuilloFish and
// QuilloFish2. FromString must therefore match the whole name, not a part of it.
TEST(EnumNames, AreaObjectEnumKeepsItsNumbers) {
    ExpectMembers<game::AreaObjectEnum>({{0, "Default"}, {1, "Catcher"}, {2, "Deliver"}, {3, "Dory"},
        {4, "Tuna"}, {5, "ClownFish"}, {6, "PinkJelly"}, {7, "YellowJelly"}, {8, "BlueJelly"}, {9, "Whale"},
        {10, "Shark"}, {11, "Tessor"}, {12, "AttackTessor"}, {13, "TrumpetFish"}, {14, "Trewavas"},
        {15, "Seledka"}, {16, "Fipha"}, {17, "Manta"}, {18, "Synodontis"}, {19, "QuilloFish"}, {20, "Grunt"},
        {21, "GoldTuna"}, {22, "PukFish"}, {23, "Tylosaurus"}, {24, "Titan"}, {25, "Dolphin"}, {26, "Giant"},
        {27, "Grupper"}, {28, "QuilloFish2"}, {29, "Diagonal"}});
}

// Spelling is compared along with the numbers, so Catched and Pursuiting have to stay exactly as
// written.
TEST(EnumNames, FishStatusKeepsItsNumbers) {
    ExpectMembers<game::FishStatus>({{0, "Free"}, {1, "Catching"}, {2, "Catched"}, {3, "WaitForSpawn"},
        {4, "Escaping"}, {5, "Pursuiting"}});
}

TEST(EnumNames, SoundEnumKeepsItsNumbers) {
    ExpectMembers<game::SoundEnum>({{0, "Bubble_blow_1"}, {1, "Bubble_blow_2"}, {2, "Bubble_blow_3"},
        {3, "Bubble_blow_4"}, {4, "Bubble_blow_5"}, {5, "Bubble_blow_6"}, {6, "Cargo_full"},
        {7, "Cargo_delivered"}});
}

TEST(EnumNames, AnalyticsEnumKeepsItsNumbers) {
    ExpectMembers<game::AnalyticsEnum>({{0, "First_login"}, {1, "Session_start"}, {2, "Level_up"},
        {3, "Update_purchased"}, {4, "Player_died"}});
}

TEST(EnumNames, NumbersAndNamesOutsideTheEnumerationAreNotMembers) {
    // 7 lies between the lowest and highest number, 0 and 11, but in the gap, so a plain range
    // check would wrongly accept it.
    EXPECT_EQ(game::ToString(static_cast<game::OpenTypeEnum>(7)), "");
    EXPECT_FALSE(game::IsDefined(static_cast<game::OpenTypeEnum>(7)));
    // 30 is one past the last modifier and -1 is one below the first currency; both give an empty
    // name.
    EXPECT_EQ(game::ToString(static_cast<game::ModifiersEnum>(30)), "");
    EXPECT_EQ(game::ToString(static_cast<game::CurrencyEnum>(-1)), "");
    // The member called Empty counts as defined, unlike the empty string two lines further on,
    // which names no member.
    EXPECT_TRUE(game::IsDefined(game::ModifiersEnum::Empty));
    EXPECT_FALSE(game::FromString<game::ModifiersEnum>("speed").has_value()); // names are case-sensitive
    EXPECT_FALSE(game::FromString<game::ModifiersEnum>("").has_value());
    // Speed is a modifier name; each enumeration is searched only in its own table.
    EXPECT_FALSE(game::FromString<game::CurrencyEnum>("Speed").has_value());
}

} // namespace
