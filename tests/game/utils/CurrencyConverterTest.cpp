#include "game/utils/CurrencyConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using game::CurrencyConverter;

struct Case {
    uint64_t amount;
    const char* text;
};

const Case Cases[] = {
    {0, "0"},
    {7, "7"},
    {999, "999"},
    {1000, "1K"},     // whole numbers print without a decimal point
    {1100, "1.1K"},
    {1500, "1.5K"},
    {12000, "12K"},
    {1150, "1.1K"},   // 1.15 in float is 1.1499999
    {1050, "1K"},     // 1.05 in float is 1.0499999, just below the half
    {1250, "1.2K"},   // an exact half goes to the even digit
    {2250, "2.2K"},
    {1350, "1.4K"},   // 1.35 in float is 1.3500000, just above the half
    {1650, "1.6K"},   // 1.65 in float is 1.6499999
    {999949, "999.9K"},
    {999950, "1000K"}, // the group count is fixed before rounding
    {999999, "1000K"},
    {1000000, "1M"},
    {1234567, "1.2M"},
    {123456789012, "123.5B"},
    {1000000000000, "1T"},
    {1000000000000000, "1Qa"},
    {1000000000000000000, "1Qi"},
    {std::numeric_limits<uint64_t>::max(), "18.4Qi"},
};

TEST(CurrencyConverter, ConvertsAmountsToShortText) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CurrencyConverter::CurrencyConvert(c.amount), c.text);
    }
}

TEST(CurrencyConverter, EveryAmountBelowAThousandPrintsAsItself) {
    for (uint64_t amount = 0; amount < 1000; ++amount) {
        ASSERT_EQ(CurrencyConverter::CurrencyConvert(amount), std::to_string(amount));
    }
}

} // namespace
