/*
 * Computes the price and the value of an upgrade at a given level, plus the amounts of purchase
 * offers and a fishing reward. Each formula returns a float pair; Converted then turns the price
 * into a whole number through ToCost and leaves the value alone. Callers reach a formula by its
 * kind, through RawByType, or by a named getter that calls it directly, and both ways give the
 * same numbers. The extra kinds also depend on the boat level, and their higher tiers build on the
 * result of the tier below. No state is kept, so calls may come in any order.
 */
#include "game/utils/UpgradesCalculator.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <optional>

namespace game {
namespace {

// Every formula works in single precision: levels become floats before they meet a float, and the
// float overloads of the maths functions are called explicitly so nothing widens to double.
// This file is compiled with -ffp-contract=off (see CMakeLists.txt): a fused multiply-add would
// round differently from the separate multiply and add that the formulas are defined with.

constexpr float UnsignedRangeEnd = 18446744073709551616.0f; // 2^64, exact in float

// Top levels of the first three black-market tiers: each tier continues from the value that the
// tier below reaches at its top level.
constexpr int32_t TierOneTopLevel = 10;
// Changing a top level shifts the values of the higher tiers in each formula that uses TierStart.
constexpr int32_t TierTwoTopLevel = 20;
constexpr int32_t TierThreeTopLevel = 35;

// The first 15 of GetCatchingSpeed's value (FishingSpeedBaseValue is this times 1.07).
constexpr float CatchingSpeedBase = 15.0f;

// Integer arithmetic on levels is done in 64 bits, so no level can overflow before it becomes a float.
float ToFloat(int64_t number) {
    return static_cast<float>(number);
}

float Pow(float base, float exponent) {
    return std::pow(base, exponent); // the float overload (powf)
}

// Nearest whole number, a half going to the even neighbour (the default rounding mode, which the
// game never changes).
float Even(float x) {
    return std::nearbyint(x);
}

// Rounds to one decimal place as a double: scale by 10, round to a whole number, scale back.
// Doubles of 1e16 and more are already whole, and scaling them could change their bits.
double RoundOneDecimal(double x, bool halfAwayFromZero) {
    // The negated test also returns a NaN unchanged, since a NaN fails the comparison.
    if (!(std::fabs(x) < 1e16)) return x;
    const double scaled = x * 10.0;
    // The two modes differ only on exact halves: 0.25 scales to 2.5, which becomes 0.3 away from
    // zero and 0.2 to even.
    const double rounded = halfAwayFromZero ? std::round(scaled) : std::nearbyint(scaled);
    return rounded / 10.0;
}

// x widened to double, rounded to one decimal (a half to the even neighbour), narrowed back.
float Even1(float x) {
    // A float times ten is exact in a double, so halves are judged on the true product. 0.35f lies
    // just below 0.35 and gives 0.3; scaled in single precision it would round up to 3.5 first and
    // end as 0.4.
    return static_cast<float>(RoundOneDecimal(static_cast<double>(x), false));
}

// x widened to double, rounded to one decimal (a half away from zero), narrowed back.
float Away1(float x) {
    return static_cast<float>(RoundOneDecimal(static_cast<double>(x), true));
}

// Level 1 has a price of its own, 5, where the power formula would give about 21.8. The value is
// 16 at level 1 and 29 at level 10, then 34.2 at level 11, because there the 0.98 factor has a
// negative exponent and raises the result.
RawCostValue CatchingSpeed(int32_t level) {
    const float l = ToFloat(level);
    const float cost = level == 1 ? 5.0f : 20.0f * Pow(1.09f, l);
    const float a = CatchingSpeedBase * Pow(1.07f, l);
    // Above level 10 the value is no longer floored; 0.98^(L - 15) is above 1 below level 15.
    const float value = level <= 10 ? std::floor(a) : Away1(a * Pow(0.98f, ToFloat(int64_t{level} - 15)));
    return {cost, value};
}

RawCostValue Capacity(int32_t level) {
    const float l = ToFloat(level);
    float a = Pow(1.05f, l) * ToFloat(2 * int64_t{level} + 2) + 10.0f;
    // The damping covers the added 10 as well: level 15 is about 76.5 times 0.97, floored to 74.
    // Level 14, without damping, gives 69.
    if (level >= 15) a = a * Pow(0.97f, ToFloat(int64_t{level} - 14));
    return {20.0f * Pow(1.25f, l), std::floor(a)};
}

// Prices come from a table up to level 7 and triple with each level from 8 on: 200000, 600000,
// 1800000. The value is the level itself, which GetRewardValue uses as a multiplier.
RawCostValue CatchingRods(int32_t level) {
    float cost = 0.0f;
    switch (level) {
    case 1: cost = 200.0f; break;
    case 2: cost = 1000.0f; break;
    case 3: cost = 2500.0f; break;
    case 4: cost = 8000.0f; break;
    case 5: cost = 22000.0f; break;
    case 6: cost = 68000.0f; break;
    case 7: cost = 140000.0f; break;
    default:
        // Levels below 1 land here too and keep the price of 0.
        if (level >= 8) cost = std::floor(Pow(3.0f, ToFloat(int64_t{level} - 8)) * 200000.0f);
        break;
    }
    return {cost, ToFloat(level)};
}

// Shared by speed and catching radius: half a unit per level, a quarter less per level from 9 on.
float LinearSlowingValue(int32_t level, float base) {
    float a = 0.5f * ToFloat(level) + base;
    // The correction starts with one quarter at level 9, so the line bends without a drop: before
    // the base is added, levels 8, 9 and 10 give 4, 4.25 and 4.5.
    if (level >= 9) a = a + ToFloat(int64_t{level} - 8) * -0.25f;
    // Quarter steps can end exactly on a half of the last kept digit, so the rounding mode shows:
    // with a base of 0, 4.25 becomes 4.3, not 4.2.
    return Away1(a);
}

// The price grows by a fifth per level, from 24 at level 1. The value's starting point is a
// constant of the class, so changing that constant moves each level's value.
RawCostValue Speed(int32_t level) {
    return {20.0f * Pow(1.2f, ToFloat(level)), LinearSlowingValue(level, UpgradesCalculator::BoatSpeedBaseValue)};
}

// Same value curve as Speed with another base. The price keeps its fraction here; Converted drops
// it later, so about 172.5 at level 1 is charged as 172.
RawCostValue CatchingRadius(int32_t level) {
    return {150.0f * Pow(1.15f, ToFloat(level)), LinearSlowingValue(level, UpgradesCalculator::FishingRadiusBaseValue)};
}

// The value multiplies a linear part by a slow power and is floored: level 1 is 1.03 times 22,
// giving 22.
RawCostValue Hp(int32_t level) {
    const float l = ToFloat(level);
    return {400.0f * Pow(1.3f, l), std::floor(Pow(1.03f, l) * ToFloat(2 * int64_t{level} + 20))};
}

// Level 1 means none bought yet, so the value is 0 while the price is already that of the first
// one. The price is multiplied by five per level: 400, 2000, 10000.
RawCostValue Catchers(int32_t level) {
    const float cost = level == 1 ? 400.0f : 400.0f * Pow(5.0f, ToFloat(int64_t{level} - 1));
    return {cost, ToFloat(int64_t{level} - 1)};
}

RawCostValue CatchersCatchingSpeed(int32_t level) {
    // Level 1 is fixed by hand; the next formula would give 437 and about 17.8 for it.
    if (level == 1) return {435.0f, 17.7f};
    const float l = ToFloat(level);
    const float square = l * l;
    // Up to level 18 only the price is rounded. Level 18 gives 1018 and about 50.1.
    if (level <= 18) return {Even(1.8f * square + 435.0f), square / 10.0f + 17.7f};
    // From level 19 on a steeper curve applies and the value is rounded too. Level 19 has a raw
    // price of 1124.5, a half that goes to the even 1124, and a value of 57.8.
    return {Even(4.5f * square - 500.0f), Even1(square / 13.0f + 30.0f)};
}

// Counts like Catchers, with the value one below the level, but the price is multiplied by eight
// per level: 1000, 8000, 64000.
RawCostValue Delivers(int32_t level) {
    const float cost = level == 1 ? 1000.0f : 1000.0f * Pow(8.0f, ToFloat(int64_t{level} - 1));
    return {cost, ToFloat(int64_t{level} - 1)};
}

RawCostValue DeliversCapacity(int32_t level) {
    const float l = ToFloat(level);
    // The brackets fix the order of the float additions, which can change the last bits of large
    // prices. Level 1 costs 25 + 29 + 20 = 74 and level 2 costs 100 + 232 + 40 = 372.
    const float cost = (25.0f * (l * l) + 29.0f * Pow(l, 3.0f)) + ToFloat(20 * int64_t{level});
    return {cost, ToFloat(3 * int64_t{level} - 1)};
}

// The price is the same at each level. The value starts at 0 and gains 10 per level, so level 11
// gives 100.
RawCostValue Bonus(int32_t level) {
    return {100.0f, ToFloat((int64_t{level} - 1) * 10)};
}

// One price curve serves all the extra kinds; only the level and the boat level matter. Level 10
// costs 7 on boat level 1, from 7.4, and 12 on boat level 2. A boat level outside 1 to 4 gives 0.
float ExtraCost(int32_t level, int32_t boatLevel) {
    const float l = ToFloat(level);
    switch (boatLevel) {
    case 1: return Even(l / 1.35f);
    case 2: return Even(1.1f * l + 1.0f);
    case 3: return Even(2.4f * l + 3.0f);
    case 4: return Even(4.46f * l + 11.0f);
    default: return 0.0f;
    }
}

using ExtraValueFormula = float (*)(int32_t level, int32_t boatLevel);

// The value that `formula` reaches at the top of the tier below `boatLevel` (V(10, 1), V(20, 2)
// or V(35, 3)); only called for boat levels 2 to 4.
float TierStart(ExtraValueFormula formula, int32_t boatLevel) {
    // This calls back into the formula that called it, one tier lower, so the recursion goes down
    // until a tier that has its own start. For ExtraHpValue the starts are 9, then 19 + 9 = 28,
    // then 34 + 28 = 62.
    switch (boatLevel) {
    case 2: return formula(TierOneTopLevel, 1);
    case 3: return formula(TierTwoTopLevel, 2);
    case 4: return formula(TierThreeTopLevel, 3);
    default: return 0.0f;
    }
}

// n of the extra formulas: the number of levels bought so far.
float LevelsBought(int32_t level) {
    // It is 0 at level 1, so the first level of a chained tier equals the top of the tier below.
    return ToFloat(int64_t{level} - 1);
}

// Each tier is rounded before the next one builds on it, so the starts are 2, 4.8 and 8.7. Adding
// up unrounded tiers would drift from these numbers.
float ExtraSpeedValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 1: return Even1(n / 4.5f);
    case 2: return Even1(0.145f * n + TierStart(ExtraSpeedValue, 2));
    case 3: return Even1(0.115f * n + TierStart(ExtraSpeedValue, 3));
    case 4: return Even1(0.097f * n + TierStart(ExtraSpeedValue, 4));
    default: return 0.0f;
    }
}

// Tier one needs no rounding, as its steps are whole. The later tiers start from 45, 235 and 643.
float ExtraCapacityValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 1: return 5.0f * n;
    case 2: return Even(10.0f * n + TierStart(ExtraCapacityValue, 2));
    case 3: return Even(12.0f * n + TierStart(ExtraCapacityValue, 3));
    case 4: return Even(17.6f * n + TierStart(ExtraCapacityValue, 4));
    default: return 0.0f;
    }
}

float ExtraHpValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 1: return n;
    // These tiers share one slope, one per level, and differ only in their start. All terms are
    // whole, so nothing is rounded.
    case 2:
    case 3:
    case 4: return n + TierStart(ExtraHpValue, boatLevel);
    default: return 0.0f;
    }
}

// The slope steepens sharply with the boat: 5, 30, 95.71 and 500 per level. The starts are 45, 615
// and 3869, the last rounded from 3869.14.
float ExtraCatchingSpeedValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 1: return 5.0f * n;
    case 2: return Even(30.0f * n + TierStart(ExtraCatchingSpeedValue, 2));
    case 3: return Even(95.71f * n + TierStart(ExtraCatchingSpeedValue, 3));
    case 4: return Even(500.0f * n + TierStart(ExtraCatchingSpeedValue, 4));
    default: return 0.0f;
    }
}

// Unlike the other formulas with a first tier, this one begins at 1 rather than 0. The later tiers
// start from 11.4, 28.3 and 53.5.
float ExtraCurrencyIncomeValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 1: return Even1(1.16f * n + 1.0f);
    case 2: return Even1(0.89f * n + TierStart(ExtraCurrencyIncomeValue, 2));
    case 3: return Even1(0.74f * n + TierStart(ExtraCurrencyIncomeValue, 3));
    case 4: return Even1(0.654f * n + TierStart(ExtraCurrencyIncomeValue, 4));
    default: return 0.0f;
    }
}

float ExtraDecreaseDamageValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 2: return Even1(0.7f * n + 9.09f);
    case 3: return Even1(0.465f * n + TierStart(ExtraDecreaseDamageValue, 3));
    case 4: return Even1(0.282f * n + TierStart(ExtraDecreaseDamageValue, 4));
    default: return 0.0f;
    }
}

// Built like ExtraDecreaseDamageValue, with tier two as the first. The later starts are 12.9 and
// 21.4.
float ExtraSlowdownEnemyValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 2: return Even1(0.365f * n + 5.94f);
    case 3: return Even1(0.25f * n + TierStart(ExtraSlowdownEnemyValue, 3));
    case 4: return Even1(0.176f * n + TierStart(ExtraSlowdownEnemyValue, 4));
    default: return 0.0f;
    }
}

// The first tier is boat level 3, with its own start of 0.5; level 35 there reaches 3.9, where
// boat level 4 goes on.
float ExtraHpRegenValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 3: return Even1(0.1f * n + 0.5f);
    case 4: return Even1(0.22f * n + TierStart(ExtraHpRegenValue, 4));
    default: return 0.0f;
    }
}

// Both tiers have the same slope. Boat level 3 runs from 10 to 27 at level 35, and boat level 4
// continues from 27.
float ExtraExpIncomeValue(int32_t level, int32_t boatLevel) {
    const float n = LevelsBought(level);
    switch (boatLevel) {
    case 3: return Even1(0.5f * n + 10.0f);
    case 4: return Even1(0.5f * n + TierStart(ExtraExpIncomeValue, 4));
    default: return 0.0f;
    }
}

float ExtraMiningSpeedValue(int32_t level, int32_t boatLevel) {
    return boatLevel == 4 ? LevelsBought(level) : 0.0f;
}

// Only boat level 4 has a value, starting at 0 and reaching 1 at level 11.
float ExtraCatchingRadiusValue(int32_t level, int32_t boatLevel) {
    return boatLevel == 4 ? Even1(0.1f * LevelsBought(level)) : 0.0f;
}

// Pairs the common price with the value formula passed in, so two extra kinds at the same level
// and boat level cost the same.
RawCostValue Extra(ExtraValueFormula formula, int32_t level, int32_t boatLevel) {
    return {ExtraCost(level, boatLevel), formula(level, boatLevel)};
}

// Level 1 has a price but yields nothing. From level 2 the income grows with the square of n: farm
// 1 gives 17 and then 38, farm 2 gives 65 and then 110. Another farm number gives 0 for both
// parts.
RawCostValue FarmsIncome(int32_t level, int32_t farmLevel) {
    const float l = ToFloat(level);
    const float n = LevelsBought(level);
    switch (farmLevel) {
    case 1: return {2.3f * (l * l) + 20.0f, level >= 2 ? Even((n * n) * 6.9f + 10.0f) : 0.0f};
    case 2: return {150.0f * (l * l) + 400.0f, level >= 2 ? Even((n * n) * 15.0f + 50.0f) : 0.0f};
    default: return {0.0f, 0.0f};
    }
}

// Unlike income, capacity is above 0 at level 1: 10 for farm 1 and 400 for farm 2. Farm 1 then
// grows with the cube of n, 14 at level 2 and 36 at level 3, while farm 2 grows with the square,
// 1345 at level 2.
RawCostValue FarmsCapacity(int32_t level, int32_t farmLevel) {
    const float l = ToFloat(level);
    const float n = LevelsBought(level);
    switch (farmLevel) {
    case 1: return {l * l + 20.0f, level >= 2 ? Even(3.0f * Pow(n, 3.0f) + n + 10.0f) : 10.0f};
    case 2: return {150.0f * (l * l) + 400.0f, level >= 2 ? Even(345.0f * (n * n) + 1000.0f) : 400.0f};
    default: return {0.0f, 0.0f};
    }
}

// The formula of `type`, or nothing for a number that has none.
std::optional<RawCostValue> RawByType(ModifiersEnum type, int32_t level, int32_t boatLevel) {
    // With no default label, a compiler can warn when a new enumerator lacks a case. A number
    // outside the enumeration matches nothing and reaches the final return.
    switch (type) {
    case ModifiersEnum::Catching_Speed: return CatchingSpeed(level);
    case ModifiersEnum::Capacity: return Capacity(level);
    case ModifiersEnum::Catching_Rods: return CatchingRods(level);
    case ModifiersEnum::Speed: return Speed(level);
    case ModifiersEnum::Catching_Radius: return CatchingRadius(level);
    case ModifiersEnum::Hp: return Hp(level);
    // A kind with a pair of zeros still counts as found, so the caller logs nothing for it.
    case ModifiersEnum::Group_Catching: return RawCostValue{0.0f, 0.0f};
    case ModifiersEnum::Catchers: return Catchers(level);
    case ModifiersEnum::Catchers_Catching_Speed: return CatchersCatchingSpeed(level);
    case ModifiersEnum::Delivers: return Delivers(level);
    case ModifiersEnum::Delivers_Capacity: return DeliversCapacity(level);
    case ModifiersEnum::Extra_Speed: return Extra(ExtraSpeedValue, level, boatLevel);
    case ModifiersEnum::Extra_Capacity: return Extra(ExtraCapacityValue, level, boatLevel);
    case ModifiersEnum::Extra_Hp: return Extra(ExtraHpValue, level, boatLevel);
    case ModifiersEnum::Extra_Catching_Speed: return Extra(ExtraCatchingSpeedValue, level, boatLevel);
    case ModifiersEnum::Extra_Currency_Income: return Extra(ExtraCurrencyIncomeValue, level, boatLevel);
    case ModifiersEnum::Extra_Decrease_Damage: return Extra(ExtraDecreaseDamageValue, level, boatLevel);
    case ModifiersEnum::Extra_Slowdown_Enemy: return Extra(ExtraSlowdownEnemyValue, level, boatLevel);
    case ModifiersEnum::Extra_Hp_Regen: return Extra(ExtraHpRegenValue, level, boatLevel);
    case ModifiersEnum::Extra_Exp_Income: return Extra(ExtraExpIncomeValue, level, boatLevel);
    case ModifiersEnum::Extra_Mining_Speed: return Extra(ExtraMiningSpeedValue, level, boatLevel);
    case ModifiersEnum::Extra_Catching_Radius: return Extra(ExtraCatchingRadiusValue, level, boatLevel);
    case ModifiersEnum::Bonus_Exp_Income:
    case ModifiersEnum::Bonus_Catching_Speed:
    case ModifiersEnum::Bonus_Resources_Income: return Bonus(level);
    // The farm number is fixed by the kind; boatLevel plays no part for farms.
    case ModifiersEnum::Farm_1_Income: return FarmsIncome(level, 1);
    case ModifiersEnum::Farm_1_Capacity: return FarmsCapacity(level, 1);
    case ModifiersEnum::Farm_2_Income: return FarmsIncome(level, 2);
    case ModifiersEnum::Farm_2_Capacity: return FarmsCapacity(level, 2);
    case ModifiersEnum::Empty: break;
    }
    return std::nullopt;
}

CostValue Converted(RawCostValue raw) {
    return {UpgradesCalculator::ToCost(raw.cost), raw.value};
}

} // namespace

// A kind without a formula is logged and gives two zeros. The result alone does not tell it from
// Group_Catching, and its price of 0 counts as in range.
RawCostValue UpgradesCalculator::GetRawCostValueByType(ModifiersEnum type, int32_t currentLevel, int32_t playerLevel) {
    if (const std::optional<RawCostValue> raw = RawByType(type, currentLevel, playerLevel)) return *raw;
    engine::Log::Info("No such type");
    return {0.0f, 0.0f};
}

CostValue UpgradesCalculator::GetCostValueByType(ModifiersEnum type, int32_t currentLevel, int32_t playerLevel) {
    return Converted(GetRawCostValueByType(type, currentLevel, playerLevel));
}

// A price of -0.5 is in range because it truncates to 0. A NaN fails the comparison and is out of
// range.
bool UpgradesCalculator::IsCostInRange(float rawCost) {
    // The fraction is dropped first, so anything above -1 truncates to a representable number.
    return rawCost > -1.0f && rawCost < UnsignedRangeEnd;
}

// The test needs the raw price: after ToCost an oversized price would already be cut to the
// largest integer and look valid.
bool UpgradesCalculator::IsCostInRange(ModifiersEnum type, int32_t currentLevel, int32_t playerLevel) {
    return IsCostInRange(GetRawCostValueByType(type, currentLevel, playerLevel).cost);
}

// Fractions are dropped, not rounded. Values of -1 and below give 0, and so does a NaN, because
// the negated test catches it.
uint64_t UpgradesCalculator::ToCost(float rawCost) {
    // Converting a float outside the target range is undefined behaviour: saturate instead.
    if (!(rawCost > -1.0f)) return 0;
    // 2^64 itself is the first value that does not fit, hence the inclusive comparison; infinity
    // ends here too.
    if (rawCost >= UnsignedRangeEnd) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(rawCost);
}

// The named getters skip the lookup by kind, so they never log.
CostValue UpgradesCalculator::GetCatchingSpeed(int32_t currentLevel) {
    return Converted(CatchingSpeed(currentLevel));
}

CostValue UpgradesCalculator::GetCapacity(int32_t currentLevel) {
    return Converted(Capacity(currentLevel));
}

CostValue UpgradesCalculator::GetCatchingRods(int32_t currentLevel) {
    return Converted(CatchingRods(currentLevel));
}

CostValue UpgradesCalculator::GetSpeed(int32_t currentLevel) {
    return Converted(Speed(currentLevel));
}

CostValue UpgradesCalculator::GetCatchingRadius(int32_t currentLevel) {
    return Converted(CatchingRadius(currentLevel));
}

CostValue UpgradesCalculator::GetHp(int32_t currentLevel) {
    return Converted(Hp(currentLevel));
}

CostValue UpgradesCalculator::GetCatchers(int32_t currentLevel) {
    return Converted(Catchers(currentLevel));
}

CostValue UpgradesCalculator::GetCatchersCatchingSpeed(int32_t currentLevel) {
    return Converted(CatchersCatchingSpeed(currentLevel));
}

CostValue UpgradesCalculator::GetDelivers(int32_t currentLevel) {
    return Converted(Delivers(currentLevel));
}

CostValue UpgradesCalculator::GetDeliversCapacity(int32_t currentLevel) {
    return Converted(DeliversCapacity(currentLevel));
}

// The player level is passed on as the boat level of the extra formulas, where it selects the
// tier.
CostValue UpgradesCalculator::GetExtraSpeed(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraSpeedValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraCapacity(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraCapacityValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraHp(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraHpValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraCatchingSpeed(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraCatchingSpeedValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraCurrencyIncome(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraCurrencyIncomeValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraDecreaseDamage(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraDecreaseDamageValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraSlowdownEnemy(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraSlowdownEnemyValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraHpRegen(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraHpRegenValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraExpIncome(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraExpIncomeValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraMiningSpeed(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraMiningSpeedValue, currentLevel, playerLevel));
}

CostValue UpgradesCalculator::GetExtraCatchingRadius(int32_t currentLevel, int32_t playerLevel) {
    return Converted(Extra(ExtraCatchingRadiusValue, currentLevel, playerLevel));
}

// Gives the price alone, without naming a kind, since the extra kinds share it.
uint64_t UpgradesCalculator::GetExtraCost(int32_t currentLevel, int32_t playerLevel) {
    return ToCost(ExtraCost(currentLevel, playerLevel));
}

// The three bonus getters use the same formula and return equal pairs for equal levels.
CostValue UpgradesCalculator::GetBonusExpIncome(int32_t currentLevel) {
    return Converted(Bonus(currentLevel));
}

CostValue UpgradesCalculator::GetBonusCatchingSpeed(int32_t currentLevel) {
    return Converted(Bonus(currentLevel));
}

CostValue UpgradesCalculator::GetBonusResourcesIncome(int32_t currentLevel) {
    return Converted(Bonus(currentLevel));
}

// The second argument chooses farm 1 or 2; it is not an upgrade level.
CostValue UpgradesCalculator::GetFarmsIncome(int32_t currentLevel, int32_t farmLevel) {
    return Converted(FarmsIncome(currentLevel, farmLevel));
}

CostValue UpgradesCalculator::GetFarmsCapacity(int32_t currentLevel, int32_t farmLevel) {
    return Converted(FarmsCapacity(currentLevel, farmLevel));
}

PriceAmount UpgradesCalculator::GetMoneyAndPearls(OpenTypeEnum openType, int32_t playerLevel) {
    // The products are taken in 64 bits: a 32-bit product would wrap for large account levels.
    const int64_t level = playerLevel;
    // Levels below 2 get fixed small amounts instead of the product: Soft gives 2000 at level 1
    // and 144000 at level 2. This also keeps negative levels away from the unsigned casts.
    const bool scaled = playerLevel >= 2;
    switch (openType) {
    case OpenTypeEnum::Soft: return {25, scaled ? static_cast<uint64_t>(level * 72000) : 2000};
    case OpenTypeEnum::Soft_Medium: return {100, scaled ? static_cast<uint64_t>(level * 374000) : 11000};
    case OpenTypeEnum::Soft_Big: return {250, scaled ? static_cast<uint64_t>(level * 1122000) : 33000};
    // The only factor with a fraction, so it goes through float and ToCost: level 2 gives 15.6,
    // cut to 15.
    case OpenTypeEnum::Secondary: return {25, scaled ? ToCost(ToFloat(level) * 7.8f) : 10};
    case OpenTypeEnum::Secondary_Medium: return {100, scaled ? static_cast<uint64_t>(level * 39) : 50};
    case OpenTypeEnum::Secondary_Big: return {250, scaled ? static_cast<uint64_t>(level * 117) : 150};
    default: return {0, 0};
    }
}

// Combines the two values, not the prices. With both levels at 1 that is 16 * 1 * 12 + 550 = 742.
// The fraction is dropped only at the end: speed level 11 with rods level 2 gives about 1370.8, so
// 1370.
uint64_t UpgradesCalculator::GetRewardValue(int32_t fishingSpeedLevel, int32_t rodsCountLevel) {
    const float speed = CatchingSpeed(fishingSpeedLevel).value;
    const float rods = CatchingRods(rodsCountLevel).value;
    return ToCost(speed * rods * 12.0f + 550.0f);
}

} // namespace game
