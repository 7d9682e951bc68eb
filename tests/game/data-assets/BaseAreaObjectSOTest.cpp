/*
 * Checks that an area object held only through its base reference can still be narrowed to its
 * fish kinds with dynamic_cast, and that a cast to a kind it does not have gives null.
 */
#include "game/data-assets/AttackFishAreaSO.h"
#include "game/data-assets/BigFishAreaSO.h"
#include "game/data-assets/BotAreaSO.h"

#include <gtest/gtest.h>

namespace {

// Consumers hold the base and check the kind they were given with dynamic_cast.
TEST(BaseAreaObjectSO, SubclassIsFoundThroughTheBase) {
    game::AttackFishAreaSO attack;
    attack.Type = game::AreaObjectEnum::AttackTessor;
    attack.Damage = 4;
    const game::BaseAreaObjectSO& asBase = attack;

    const auto* asFish = dynamic_cast<const game::FishAreaSO*>(&asBase);
    ASSERT_NE(asFish, nullptr);
    const auto* asAttack = dynamic_cast<const game::AttackFishAreaSO*>(asFish);
    ASSERT_NE(asAttack, nullptr);
    EXPECT_EQ(asAttack->Damage, 4);
    EXPECT_EQ(dynamic_cast<const game::BigFishAreaSO*>(&asBase), nullptr);

    const game::BotAreaSO bot;
    // The bot is turned into a base pointer first, so the dynamic_cast has to decide by the
    // object's real type.
    EXPECT_EQ(dynamic_cast<const game::FishAreaSO*>(static_cast<const game::BaseAreaObjectSO*>(&bot)), nullptr);
}

} // namespace
