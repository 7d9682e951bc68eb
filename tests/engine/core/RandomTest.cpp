/*
 * Checks that a seed fixes the sequence and that ranges and points on or in the unit shapes keep
 * their bounds, with a little room for float rounding.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesTheTopAndFloatRangeStaysInside) {
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LT(value, 3);
        seen.insert(value);
        const float f = random.Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
    }
    // All of -2, -1, 0, 1 and 2 must have come up. An empty or reversed range gives its first
    // bound, so Range(5, 1) is 5.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(5, 1), 5);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

} // namespace
