/*
 * Pins the upgrade formulas to exact results: a cost as an unsigned 64-bit integer and a value as
 * a float. Tables of inputs and expected pairs run through the formulas directly, first those that
 * take a level, then those that also take a boat level or farm kind. Later tests check the rules
 * around them: how a modifier type is routed to its formula, how one boat tier continues from the
 * last, and how raw float costs are truncated, saturated and reported as out of range. The final
 * ones cover offers by account level, rewards and the base constants.
 */
#include "game/utils/UpgradesCalculator.h"

#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using game::CostValue;
using game::ModifiersEnum;
using game::OpenTypeEnum;
using game::PriceAmount;
using game::UpgradesCalculator;

constexpr uint64_t MaxCost = std::numeric_limits<uint64_t>::max();

using OneLevelFormula = CostValue (*)(int32_t);
using TwoLevelFormula = CostValue (*)(int32_t, int32_t);

// One call and its expected result: the row with 8, 85 and 19.0f for GetSpeed says GetSpeed(8)
// returns cost 85 and value 19. The name serves only to label a failure, so a row whose name and
// formula disagree would still run the formula.
struct OneLevelCase {
    const char* name;
    OneLevelFormula formula;
    int32_t level;
    uint64_t cost;
    float value;
};

// Values are compared exactly: the formulas must reproduce these floats bit for bit. Cases marked
// "float" differ from what exact real arithmetic would give.
const OneLevelCase OneLevelCases[] = {
    {"GetCatchingSpeed", UpgradesCalculator::GetCatchingSpeed, 1, 5, 16.0f},
    {"GetCatchingSpeed", UpgradesCalculator::GetCatchingSpeed, 2, 23, 17.0f},
    {"GetCatchingSpeed", UpgradesCalculator::GetCatchingSpeed, 10, 47, 29.0f},
    // Above level 10 the value is no longer floored, and 0.98^(L - 15) is above 1.
    {"GetCatchingSpeed", UpgradesCalculator::GetCatchingSpeed, 11, 51, 34.2f},
    {"GetCatchingSpeed", UpgradesCalculator::GetCatchingSpeed, 15, 72, 41.4f},
    {"GetCatchingSpeed", UpgradesCalculator::GetCatchingSpeed, 19, 102, 50.0f},
    {"GetCapacity", UpgradesCalculator::GetCapacity, 1, 25, 14.0f},
    {"GetCapacity", UpgradesCalculator::GetCapacity, 14, 454, 69.0f},
    {"GetCapacity", UpgradesCalculator::GetCapacity, 15, 568, 74.0f},
    {"GetCatchingRods", UpgradesCalculator::GetCatchingRods, 0, 0, 0.0f},
    {"GetCatchingRods", UpgradesCalculator::GetCatchingRods, 1, 200, 1.0f},
    {"GetCatchingRods", UpgradesCalculator::GetCatchingRods, 7, 140000, 7.0f},
    {"GetCatchingRods", UpgradesCalculator::GetCatchingRods, 8, 200000, 8.0f},
    {"GetCatchingRods", UpgradesCalculator::GetCatchingRods, 9, 600000, 9.0f},
    {"GetCatchingRods", UpgradesCalculator::GetCatchingRods, 18, 11809800192, 18.0f}, // float: 3^10 x 200000 rounded
    {"GetSpeed", UpgradesCalculator::GetSpeed, 1, 24, 15.5f},
    {"GetSpeed", UpgradesCalculator::GetSpeed, 8, 85, 19.0f},
    {"GetSpeed", UpgradesCalculator::GetSpeed, 9, 103, 19.3f},  // 19.25: a half goes away from zero
    {"GetSpeed", UpgradesCalculator::GetSpeed, 11, 148, 19.8f}, // 19.75
    {"GetCatchingRadius", UpgradesCalculator::GetCatchingRadius, 1, 172, 15.5f},
    {"GetCatchingRadius", UpgradesCalculator::GetCatchingRadius, 9, 527, 19.3f},
    {"GetHp", UpgradesCalculator::GetHp, 1, 520, 22.0f},
    {"GetHp", UpgradesCalculator::GetHp, 2, 675, 25.0f}, // float: 400 x 1.3^2 is 675.99994
    {"GetCatchers", UpgradesCalculator::GetCatchers, 1, 400, 0.0f},
    {"GetCatchers", UpgradesCalculator::GetCatchers, 2, 2000, 1.0f},
    {"GetCatchers", UpgradesCalculator::GetCatchers, 10, 781249984, 9.0f}, // float: 400 x 5^9 rounded
    {"GetCatchersCatchingSpeed", UpgradesCalculator::GetCatchersCatchingSpeed, 1, 435, 17.7f},
    {"GetCatchersCatchingSpeed", UpgradesCalculator::GetCatchersCatchingSpeed, 2, 442, 18.1f},
    // float: 32.4 + 17.7 lands one step above the float nearest 50.1.
    {"GetCatchersCatchingSpeed", UpgradesCalculator::GetCatchersCatchingSpeed, 18, 1018, std::nextafter(50.1f, 100.0f)},
    {"GetCatchersCatchingSpeed", UpgradesCalculator::GetCatchersCatchingSpeed, 19, 1124, 57.8f}, // cost 1124.5 to even
    {"GetCatchersCatchingSpeed", UpgradesCalculator::GetCatchersCatchingSpeed, 20, 1300, 60.8f},
    {"GetCatchersCatchingSpeed", UpgradesCalculator::GetCatchersCatchingSpeed, 21, 1484, 63.9f}, // cost 1484.5 to even
    {"GetDelivers", UpgradesCalculator::GetDelivers, 1, 1000, 0.0f},
    {"GetDelivers", UpgradesCalculator::GetDelivers, 3, 64000, 2.0f},
    {"GetDeliversCapacity", UpgradesCalculator::GetDeliversCapacity, 1, 74, 2.0f},
    {"GetDeliversCapacity", UpgradesCalculator::GetDeliversCapacity, 2, 372, 5.0f},
    {"GetDeliversCapacity", UpgradesCalculator::GetDeliversCapacity, 10, 31700, 29.0f},
    {"GetBonusExpIncome", UpgradesCalculator::GetBonusExpIncome, 1, 100, 0.0f},
    {"GetBonusCatchingSpeed", UpgradesCalculator::GetBonusCatchingSpeed, 1, 100, 0.0f},
    {"GetBonusResourcesIncome", UpgradesCalculator::GetBonusResourcesIncome, 1, 100, 0.0f},
    {"GetBonusResourcesIncome", UpgradesCalculator::GetBonusResourcesIncome, 4, 100, 30.0f},
};

TEST(UpgradesCalculator, OneLevelFormulasGiveTheirFloatResults) {
    for (const OneLevelCase& c : OneLevelCases) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.level) + ")");
        const CostValue result = c.formula(c.level);
        EXPECT_EQ(result.cost, c.cost);
        // EXPECT_EQ on floats is exact. EXPECT_FLOAT_EQ would accept a few steps of error, and so
        // would let 50.1 pass for GetCatchersCatchingSpeed(18), where the float one step above it
        // is required.
        EXPECT_EQ(result.value, c.value);
    }
}

// Arguments stand in the order the formulas take them, level first. For GetFarmsIncome the pair 2,
// 1 is level 2 of farm kind 1, with cost 29 and value 17; swapped, it would be level 1 of kind 2,
// with cost 550 and value 0.
struct TwoLevelCase {
    const char* name;
    TwoLevelFormula formula;
    int32_t level;
    int32_t second; // boat level, or farm kind
    uint64_t cost;
    float value;
};

// The extra formulas share one cost for a given level and boat level, so rows that agree in both
// repeat it: level 35 at boat level 3 costs 87 for speed, capacity and mining speed alike. The
// farm kinds 3 and 0 tried near the end give neither cost nor value.
const TwoLevelCase TwoLevelCases[] = {
    {"GetExtraSpeed", UpgradesCalculator::GetExtraSpeed, 1, 1, 1, 0.0f},
    {"GetExtraSpeed", UpgradesCalculator::GetExtraSpeed, 10, 1, 7, 2.0f},
    {"GetExtraSpeed", UpgradesCalculator::GetExtraSpeed, 2, 2, 3, 2.1f},
    // float: 0.145 x 10 rounds down before 2 is added; a fused multiply-add would give 3.5.
    {"GetExtraSpeed", UpgradesCalculator::GetExtraSpeed, 11, 2, 13, 3.4f},
    {"GetExtraSpeed", UpgradesCalculator::GetExtraSpeed, 35, 3, 87, 8.7f},
    {"GetExtraSpeed", UpgradesCalculator::GetExtraSpeed, 1, 4, 15, 8.7f},
    {"GetExtraCapacity", UpgradesCalculator::GetExtraCapacity, 10, 1, 7, 45.0f},
    {"GetExtraCapacity", UpgradesCalculator::GetExtraCapacity, 20, 2, 23, 235.0f},
    {"GetExtraCapacity", UpgradesCalculator::GetExtraCapacity, 35, 3, 87, 643.0f},
    {"GetExtraCapacity", UpgradesCalculator::GetExtraCapacity, 2, 4, 20, 661.0f},
    {"GetExtraHp", UpgradesCalculator::GetExtraHp, 10, 1, 7, 9.0f},
    {"GetExtraHp", UpgradesCalculator::GetExtraHp, 1, 4, 15, 62.0f},
    {"GetExtraCatchingSpeed", UpgradesCalculator::GetExtraCatchingSpeed, 2, 3, 8, 711.0f},
    {"GetExtraCatchingSpeed", UpgradesCalculator::GetExtraCatchingSpeed, 2, 4, 20, 4369.0f},
    {"GetExtraCurrencyIncome", UpgradesCalculator::GetExtraCurrencyIncome, 1, 1, 1, 1.0f},
    {"GetExtraCurrencyIncome", UpgradesCalculator::GetExtraCurrencyIncome, 10, 1, 7, 11.4f},
    {"GetExtraCurrencyIncome", UpgradesCalculator::GetExtraCurrencyIncome, 1, 4, 15, 53.5f},
    {"GetExtraDecreaseDamage", UpgradesCalculator::GetExtraDecreaseDamage, 1, 1, 1, 0.0f},
    {"GetExtraDecreaseDamage", UpgradesCalculator::GetExtraDecreaseDamage, 1, 2, 2, 9.1f},
    {"GetExtraDecreaseDamage", UpgradesCalculator::GetExtraDecreaseDamage, 1, 3, 5, 22.4f},
    {"GetExtraSlowdownEnemy", UpgradesCalculator::GetExtraSlowdownEnemy, 1, 2, 2, 5.9f},
    {"GetExtraSlowdownEnemy", UpgradesCalculator::GetExtraSlowdownEnemy, 20, 2, 23, 12.9f},
    {"GetExtraHpRegen", UpgradesCalculator::GetExtraHpRegen, 1, 2, 2, 0.0f},
    {"GetExtraHpRegen", UpgradesCalculator::GetExtraHpRegen, 1, 3, 5, 0.5f},
    {"GetExtraHpRegen", UpgradesCalculator::GetExtraHpRegen, 1, 4, 15, 3.9f},
    {"GetExtraExpIncome", UpgradesCalculator::GetExtraExpIncome, 2, 3, 8, 10.5f},
    {"GetExtraExpIncome", UpgradesCalculator::GetExtraExpIncome, 1, 4, 15, 27.0f},
    {"GetExtraMiningSpeed", UpgradesCalculator::GetExtraMiningSpeed, 35, 3, 87, 0.0f},
    {"GetExtraMiningSpeed", UpgradesCalculator::GetExtraMiningSpeed, 10, 4, 56, 9.0f},
    {"GetExtraCatchingRadius", UpgradesCalculator::GetExtraCatchingRadius, 2, 4, 20, 0.1f},
    {"GetExtraCatchingRadius", UpgradesCalculator::GetExtraCatchingRadius, 35, 4, 167, 3.4f},
    {"GetFarmsIncome", UpgradesCalculator::GetFarmsIncome, 1, 1, 22, 0.0f},
    {"GetFarmsIncome", UpgradesCalculator::GetFarmsIncome, 2, 1, 29, 17.0f},
    {"GetFarmsIncome", UpgradesCalculator::GetFarmsIncome, 6, 1, 102, 182.0f}, // 182.5 to even
    {"GetFarmsIncome", UpgradesCalculator::GetFarmsIncome, 10, 1, 250, 569.0f},
    {"GetFarmsIncome", UpgradesCalculator::GetFarmsIncome, 1, 2, 550, 0.0f},
    {"GetFarmsIncome", UpgradesCalculator::GetFarmsIncome, 3, 2, 1750, 110.0f},
    {"GetFarmsIncome", UpgradesCalculator::GetFarmsIncome, 3, 3, 0, 0.0f},
    {"GetFarmsCapacity", UpgradesCalculator::GetFarmsCapacity, 1, 1, 21, 10.0f},
    {"GetFarmsCapacity", UpgradesCalculator::GetFarmsCapacity, 3, 1, 29, 36.0f},
    {"GetFarmsCapacity", UpgradesCalculator::GetFarmsCapacity, 1, 2, 550, 400.0f},
    {"GetFarmsCapacity", UpgradesCalculator::GetFarmsCapacity, 2, 2, 1000, 1345.0f},
    {"GetFarmsCapacity", UpgradesCalculator::GetFarmsCapacity, 2, 0, 0, 0.0f},
};

TEST(UpgradesCalculator, TwoLevelFormulasGiveTheirFloatResults) {
    for (const TwoLevelCase& c : TwoLevelCases) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.level) + ", " + std::to_string(c.second) + ")");
        const CostValue result = c.formula(c.level, c.second);
        EXPECT_EQ(result.cost, c.cost);
        EXPECT_EQ(result.value, c.value);
    }
}

// GetExtraCost takes no modifier type, only the level and the boat level. The array is indexed by
// boat level, and its first and last entries are the boat levels just outside 1 to 4, where the
// cost is 0.
TEST(UpgradesCalculator, ExtraCostDependsOnBoatLevelOnly) {
    const uint64_t levelOneCost[] = {0, 1, 2, 5, 15, 0}; // boat levels 0 to 5
    for (int32_t boatLevel = 0; boatLevel <= 5; ++boatLevel) {
        SCOPED_TRACE("boat level " + std::to_string(boatLevel));
        EXPECT_EQ(UpgradesCalculator::GetExtraCost(1, boatLevel), levelOneCost[boatLevel]);
    }
    EXPECT_EQ(UpgradesCalculator::GetExtraCost(2, 1), 1u); // 1.48 rounds down
    EXPECT_EQ(UpgradesCalculator::GetExtraCost(10, 4), 56u);
}

// Names a formula whose value carries over from one boat tier to the next, and where that begins.
// With 2, the starts of boat levels 2, 3 and 4 are checked; with 4, only the step from boat level
// 3 to 4 is.
struct ExtraFormula {
    const char* name;
    TwoLevelFormula formula;
    int32_t firstContinuingBoatLevel; // the lowest boat level whose formula starts from the tier below
};

const ExtraFormula ExtraFormulas[] = {
    {"GetExtraSpeed", UpgradesCalculator::GetExtraSpeed, 2},
    {"GetExtraCapacity", UpgradesCalculator::GetExtraCapacity, 2},
    {"GetExtraHp", UpgradesCalculator::GetExtraHp, 2},
    {"GetExtraCatchingSpeed", UpgradesCalculator::GetExtraCatchingSpeed, 2},
    {"GetExtraCurrencyIncome", UpgradesCalculator::GetExtraCurrencyIncome, 2},
    {"GetExtraDecreaseDamage", UpgradesCalculator::GetExtraDecreaseDamage, 3},
    {"GetExtraSlowdownEnemy", UpgradesCalculator::GetExtraSlowdownEnemy, 3},
    {"GetExtraHpRegen", UpgradesCalculator::GetExtraHpRegen, 4},
    {"GetExtraExpIncome", UpgradesCalculator::GetExtraExpIncome, 4},
};

TEST(UpgradesCalculator, ExtraTierStartsWhereTheTierBelowEnds) {
    // The entry for boat level 0 only keeps the index equal to the boat level; it is never read,
    // because the loop starts at 2 or higher and looks one tier down.
    const int32_t topLevelOfTier[] = {0, 10, 20, 35}; // by boat level
    for (const ExtraFormula& extra : ExtraFormulas) {
        for (int32_t boatLevel = extra.firstContinuingBoatLevel; boatLevel <= 4; ++boatLevel) {
            SCOPED_TRACE(std::string(extra.name) + " at boat level " + std::to_string(boatLevel));
            // For GetExtraSpeed at boat level 2 this takes level 10 of boat level 1, which is 2.0;
            // level 1 of boat level 2 must give 2.0 again and level 2 must rise above it, to 2.1.
            // Only the value continues: the cost starts over, as with 87 at the top of boat level
            // 3 and 15 at the start of boat level 4.
            const float top = extra.formula(topLevelOfTier[boatLevel - 1], boatLevel - 1).value;
            EXPECT_EQ(extra.formula(1, boatLevel).value, top);
            EXPECT_GT(extra.formula(2, boatLevel).value, top);
        }
    }
}

TEST(UpgradesCalculator, ExtraFormulasGiveNothingOutsideBoatLevelsOneToFour) {
    const TwoLevelFormula all[] = {
        UpgradesCalculator::GetExtraSpeed,          UpgradesCalculator::GetExtraCapacity,
        UpgradesCalculator::GetExtraHp,             UpgradesCalculator::GetExtraCatchingSpeed,
        UpgradesCalculator::GetExtraCurrencyIncome, UpgradesCalculator::GetExtraDecreaseDamage,
        UpgradesCalculator::GetExtraSlowdownEnemy,  UpgradesCalculator::GetExtraHpRegen,
        UpgradesCalculator::GetExtraExpIncome,      UpgradesCalculator::GetExtraMiningSpeed,
        UpgradesCalculator::GetExtraCatchingRadius,
    };
    for (const TwoLevelFormula formula : all) {
        // The two neighbours of the range 1 to 4 and a negative number, each tried with ordinary
        // levels and with 36, one above the highest top level used above. Cost and value must both
        // be 0.
        for (const int32_t boatLevel : {0, 5, -1}) {
            for (const int32_t level : {1, 2, 10, 36}) {
                SCOPED_TRACE("level " + std::to_string(level) + ", boat level " + std::to_string(boatLevel));
                // The inner parentheses are needed: the preprocessor does not see braces as
                // grouping, so the comma in the initialiser would split the macro's arguments.
                EXPECT_EQ(formula(level, boatLevel), (CostValue{0, 0.0f}));
            }
        }
    }
}

// Each row sets exactly one of formula and oneLevel and leaves the other null. A farmKind of 1 or
// 2 replaces the boat level as the second argument, and 0 means the boat level is passed on.
struct DispatchCase {
    ModifiersEnum type;
    TwoLevelFormula formula; // called with (level, boat level) unless `farmKind` is set
    OneLevelFormula oneLevel;
    int32_t farmKind;
};

// Checks the routing only. The expected result comes from calling the formula itself, whose
// numbers are pinned by the tables above, so a type sent to the wrong formula shows up as a
// difference.
TEST(UpgradesCalculator, CostValueByTypeCallsTheFormulaOfEachModifier) {
    using U = UpgradesCalculator;
    const DispatchCase cases[] = {
        {ModifiersEnum::Catching_Speed, nullptr, U::GetCatchingSpeed, 0},
        {ModifiersEnum::Capacity, nullptr, U::GetCapacity, 0},
        {ModifiersEnum::Catching_Rods, nullptr, U::GetCatchingRods, 0},
        {ModifiersEnum::Speed, nullptr, U::GetSpeed, 0},
        {ModifiersEnum::Catching_Radius, nullptr, U::GetCatchingRadius, 0},
        {ModifiersEnum::Hp, nullptr, U::GetHp, 0},
        {ModifiersEnum::Catchers, nullptr, U::GetCatchers, 0},
        {ModifiersEnum::Catchers_Catching_Speed, nullptr, U::GetCatchersCatchingSpeed, 0},
        {ModifiersEnum::Delivers, nullptr, U::GetDelivers, 0},
        {ModifiersEnum::Delivers_Capacity, nullptr, U::GetDeliversCapacity, 0},
        {ModifiersEnum::Extra_Speed, U::GetExtraSpeed, nullptr, 0},
        {ModifiersEnum::Extra_Capacity, U::GetExtraCapacity, nullptr, 0},
        {ModifiersEnum::Extra_Hp, U::GetExtraHp, nullptr, 0},
        {ModifiersEnum::Extra_Catching_Speed, U::GetExtraCatchingSpeed, nullptr, 0},
        {ModifiersEnum::Extra_Currency_Income, U::GetExtraCurrencyIncome, nullptr, 0},
        {ModifiersEnum::Extra_Decrease_Damage, U::GetExtraDecreaseDamage, nullptr, 0},
        {ModifiersEnum::Extra_Slowdown_Enemy, U::GetExtraSlowdownEnemy, nullptr, 0},
        {ModifiersEnum::Extra_Hp_Regen, U::GetExtraHpRegen, nullptr, 0},
        {ModifiersEnum::Extra_Exp_Income, U::GetExtraExpIncome, nullptr, 0},
        {ModifiersEnum::Extra_Mining_Speed, U::GetExtraMiningSpeed, nullptr, 0},
        {ModifiersEnum::Extra_Catching_Radius, U::GetExtraCatchingRadius, nullptr, 0},
        {ModifiersEnum::Bonus_Exp_Income, nullptr, U::GetBonusExpIncome, 0},
        {ModifiersEnum::Bonus_Catching_Speed, nullptr, U::GetBonusCatchingSpeed, 0},
        {ModifiersEnum::Bonus_Resources_Income, nullptr, U::GetBonusResourcesIncome, 0},
        {ModifiersEnum::Farm_1_Income, U::GetFarmsIncome, nullptr, 1},
        {ModifiersEnum::Farm_1_Capacity, U::GetFarmsCapacity, nullptr, 1},
        {ModifiersEnum::Farm_2_Income, U::GetFarmsIncome, nullptr, 2},
        {ModifiersEnum::Farm_2_Capacity, U::GetFarmsCapacity, nullptr, 2},
    };
    testsupport::CapturedLog log;
    for (const DispatchCase& c : cases) {
        for (const int32_t level : {1, 3, 12, 21}) {
            // At boat level 0 the extra formulas all return {0, 0}, so it takes boat levels 1 to 4
            // to tell them apart. For types with a one-level formula or a farm kind, the loop
            // shows that the boat level has no effect.
            for (const int32_t boatLevel : {0, 1, 2, 3, 4}) {
                SCOPED_TRACE(std::string(game::ToString(c.type)) + " level " + std::to_string(level) +
                             ", boat level " + std::to_string(boatLevel));
                CostValue expected;
                if (c.oneLevel != nullptr) {
                    expected = c.oneLevel(level);
                } else {
                    // Farm_2_Income at level 3 must give GetFarmsIncome(3, 2), cost 1750 and value
                    // 110, whichever boat level is passed.
                    expected = c.formula(level, c.farmKind != 0 ? c.farmKind : boatLevel);
                }
                EXPECT_EQ(U::GetCostValueByType(c.type, level, boatLevel), expected);
            }
        }
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST(UpgradesCalculator, GroupCatchingIsFreeAndSilent) {
    testsupport::CapturedLog log;
    EXPECT_EQ(UpgradesCalculator::GetCostValueByType(ModifiersEnum::Group_Catching, 5, 2), (CostValue{0, 0.0f}));
    // The result is the same {0, 0} that a type without a formula gets; the empty log is what
    // tells the two apart.
    EXPECT_TRUE(log.messages.empty());
}

TEST(UpgradesCalculator, TypeWithoutFormulaLogsNoSuchTypeOnce) {
    for (const ModifiersEnum type : {ModifiersEnum::Empty, static_cast<ModifiersEnum>(30), static_cast<ModifiersEnum>(-1)}) {
        SCOPED_TRACE(static_cast<int32_t>(type));
        // Made anew for each type, so that the count of one below belongs to a single call.
        testsupport::CapturedLog log;
        EXPECT_EQ(UpgradesCalculator::GetCostValueByType(type, 3, 1), (CostValue{0, 0.0f}));
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].text, "No such type");
        EXPECT_EQ(log.messages[0].type, engine::LogType::Log);
    }
}

TEST(UpgradesCalculator, CostsBeyondTheUnsignedRangeSaturateAndAreReported) {
    // 1000 x 8^18 = 1.8e19 still fits; 1000 x 8^19 does not.
    EXPECT_TRUE(UpgradesCalculator::IsCostInRange(ModifiersEnum::Delivers, 19, 1));
    // Exact even as a float: 8^18 is 2^54, and multiplying by it shifts only the exponent of 1000.
    // The limit is 2^64, about 1.845e19, so one more factor of 8 goes past it.
    EXPECT_EQ(UpgradesCalculator::GetDelivers(19).cost, 18014398509481984000u);
    EXPECT_FALSE(UpgradesCalculator::IsCostInRange(ModifiersEnum::Delivers, 20, 1));
    // Only the cost saturates; the value is still the level less one.
    EXPECT_EQ(UpgradesCalculator::GetDelivers(20), (CostValue{MaxCost, 19.0f}));
    EXPECT_FALSE(UpgradesCalculator::IsCostInRange(ModifiersEnum::Catchers, 35, 1));
    EXPECT_EQ(UpgradesCalculator::GetCatchers(35).cost, MaxCost);
    EXPECT_FALSE(UpgradesCalculator::IsCostInRange(ModifiersEnum::Catching_Rods, 60, 1));

    // A negative level gives a negative extra cost: reported, and clamped to 0.
    EXPECT_FALSE(UpgradesCalculator::IsCostInRange(ModifiersEnum::Extra_Speed, -1, 1));
    EXPECT_EQ(UpgradesCalculator::GetExtraCost(-1, 1), 0u);
    EXPECT_TRUE(UpgradesCalculator::IsCostInRange(ModifiersEnum::Extra_Speed, 0, 1));

    // The raw form keeps the cost as a float, before truncation and saturation. Here it is 1000 x
    // 8^19, about 1.44e20, a number the integer cost can no longer express.
    const game::RawCostValue raw = UpgradesCalculator::GetRawCostValueByType(ModifiersEnum::Delivers, 20, 1);
    EXPECT_EQ(raw.cost, 1000.0f * std::pow(8.0f, 19.0f));
    EXPECT_EQ(raw.value, 19.0f);
}

TEST(UpgradesCalculator, ToCostTruncatesAndSaturates) {
    // The largest float below 2^64. Floats there lie 2^40 apart, so this is 2^64 - 2^40 =
    // 18446742974197923840, the highest raw cost that still converts unchanged.
    const float belowRangeEnd = std::nextafter(18446744073709551616.0f, 0.0f);
    struct Case {
        float raw;
        uint64_t cost;
        bool inRange;
    };
    // In range means that the number left after dropping the fraction fits in uint64_t. So -0.5,
    // which becomes 0, is in range while -1 is not, and 2^64 itself is the first number too large.
    // The limits matter because converting a float outside them to an integer is undefined in C++;
    // NaN fits nowhere and is given cost 0.
    const Case cases[] = {
        {0.0f, 0, true},
        {0.99f, 0, true},
        {-0.5f, 0, true}, // truncates to 0
        {-1.0f, 0, false},
        {-1e30f, 0, false},
        {-std::numeric_limits<float>::infinity(), 0, false},
        {std::numeric_limits<float>::quiet_NaN(), 0, false},
        {47.99f, 47, true},
        {belowRangeEnd, 18446742974197923840u, true},
        {18446744073709551616.0f, MaxCost, false},
        {std::numeric_limits<float>::infinity(), MaxCost, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(UpgradesCalculator::ToCost(c.raw), c.cost);
        EXPECT_EQ(UpgradesCalculator::IsCostInRange(c.raw), c.inRange);
    }
}

TEST(UpgradesCalculator, MoneyAndPearlsScaleWithAccountLevelFromTwo) {
    struct Case {
        OpenTypeEnum type;
        int32_t playerLevel;
        PriceAmount offer;
    };
    // The first number of an offer depends on the type alone, the second also on the account
    // level. Level 1 has a fixed amount, and from level 2 it grows in proportion: Soft_Big gives
    // 1122000 a level, so 2244000 at level 2 and 2244000000 at level 2000. Soft at level 0 gets
    // the level 1 amount, and the types tried here besides the six Soft and Secondary ones yield
    // {0, 0}.
    const Case cases[] = {
        {OpenTypeEnum::Soft, 1, {25, 2000}},
        {OpenTypeEnum::Soft, 3, {25, 216000}},
        {OpenTypeEnum::Soft, 0, {25, 2000}},
        {OpenTypeEnum::Soft_Medium, 1, {100, 11000}},
        {OpenTypeEnum::Soft_Medium, 2, {100, 748000}},
        {OpenTypeEnum::Soft_Big, 1, {250, 33000}},
        {OpenTypeEnum::Soft_Big, 2, {250, 2244000}},
        {OpenTypeEnum::Secondary, 1, {25, 10}},
        {OpenTypeEnum::Secondary, 2, {25, 15}}, // 15.6 truncated
        {OpenTypeEnum::Secondary, 5, {25, 39}}, // float 7.8 x 5 is 39.000001, not 38.99999
        {OpenTypeEnum::Secondary_Medium, 1, {100, 50}},
        {OpenTypeEnum::Secondary_Medium, 3, {100, 117}},
        {OpenTypeEnum::Secondary_Big, 1, {250, 150}},
        {OpenTypeEnum::Secondary_Big, 3, {250, 351}},
        {OpenTypeEnum::None, 5, {0, 0}},
        {OpenTypeEnum::Hard, 5, {0, 0}},
        {OpenTypeEnum::ExpBonus, 5, {0, 0}},
        {static_cast<OpenTypeEnum>(7), 5, {0, 0}},
        // Large enough that a 32-bit product would wrap.
        {OpenTypeEnum::Soft_Big, 2000, {250, 2244000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::ToString(c.type)) + " at account level " + std::to_string(c.playerLevel));
        EXPECT_EQ(UpgradesCalculator::GetMoneyAndPearls(c.type, c.playerLevel), c.offer);
    }
}

// The reward is the catching speed at the given level times claws times 12, plus 550, with the
// fraction dropped. 16 and 34.2 are the values GetCatchingSpeed gives for levels 1 and 11.
TEST(UpgradesCalculator, RewardValueMultipliesCatchingSpeedAndClaws) {
    EXPECT_EQ(UpgradesCalculator::GetRewardValue(1, 1), 742u);  // 16 x 1 x 12 + 550
    EXPECT_EQ(UpgradesCalculator::GetRewardValue(1, 3), 1126u); // 16 x 3 x 12 + 550
    EXPECT_EQ(UpgradesCalculator::GetRewardValue(11, 3), 1781u); // 34.2 x 3 x 12 + 550 = 1781.2
    EXPECT_EQ(UpgradesCalculator::GetRewardValue(1, 0), 550u);
}

// Ties the constants to the formulas, so changing the base of one without the other fails here.
// The numbers themselves are not checked.
TEST(UpgradesCalculator, NamedConstantsAreTheLevelZeroValues) {
    EXPECT_EQ(UpgradesCalculator::GetSpeed(0).value, UpgradesCalculator::BoatSpeedBaseValue);
    EXPECT_EQ(UpgradesCalculator::GetCatchingRadius(0).value, UpgradesCalculator::FishingRadiusBaseValue);
}

} // namespace
