/*
 * Checks the starting values of a player record and the iteration order of its two maps, whose
 * keys are the plain numbers of the enumeration members.
 */
#include "game/data/PlayerStatsData.h"

#include "game/enums/CurrencyEnum.h"
#include "game/enums/ModifiersEnum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PlayerStatsData, FreshRecordIsAllZeroWithEmptyMaps) {
    const game::PlayerStatsData record;
    EXPECT_EQ(record.PlayerPosition(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(record.BoatLevel(), 0);
    EXPECT_EQ(record.AccountLevel(), 0);
    EXPECT_EQ(record.MaxExp(), 0u);
    EXPECT_TRUE(record.CurrencyData().empty());
    EXPECT_TRUE(record.ModifiersData().empty());
}

TEST(PlayerStatsData, MapsIterateInEnumerationOrderWhateverTheInsertionOrder) {
    game::PlayerStatsData record;
    // The keys go in as 29, 3, 0 and must come out as 0, 3, 29, so a container that keeps
    // insertion order would fail here.
    for (const game::ModifiersEnum type :
         {game::ModifiersEnum::Empty, game::ModifiersEnum::Speed, game::ModifiersEnum::Catching_Speed}) {
        record.ModifiersData()[static_cast<int32_t>(type)] = 1;
    }
    record.CurrencyData()[static_cast<int32_t>(game::CurrencyEnum::Hard)] = 5;
    record.CurrencyData()[static_cast<int32_t>(game::CurrencyEnum::Exp)] = 7;

    std::vector<int32_t> modifierKeys;
    for (const auto& [key, level] : record.ModifiersData()) modifierKeys.push_back(key);
    EXPECT_EQ(modifierKeys, (std::vector<int32_t>{0, 3, 29}));
    // Exp (0) was written after Hard (2) and still comes first.
    EXPECT_EQ(record.CurrencyData().begin()->first, 0);
    EXPECT_EQ(record.CurrencyData().begin()->second, 7u);
}

} // namespace
