/*
 * Checks the numeric helpers on Extended values: rounding at ties, truncation, powers of ten and
 * the refusal of non-finite input.
 */
#include "exceptions.h"
#include "numeric.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

TEST(Numeric, RoundingRulesDifferOnlyAtTies)
{
    struct Case
    {
        // 2.5 is a tie: even gives 2, away gives 3. 1e18 + 0.5 needs more precision than a double
        // has.
        Extended x, even, away;
    } cases[] = {
        {2.5L, 2, 3},    {3.5L, 4, 4},   {-2.5L, -2, -3},
        {-3.5L, -4, -4}, {2.4L, 2, 2},   {2.6L, 3, 3},
        {0.5L, 0, 1},    {-0.5L, 0, -1}, {1e18L + 0.5L, 1e18L, 1e18L + 1},
        {7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.x), c.even) << static_cast<double>(c.x);
        EXPECT_EQ(roundHalfAway(c.x), c.away) << static_cast<double>(c.x);
    }
}

TEST(Numeric, PartsKeepTheSignAndPowersAreExactForSmallExponents)
{
    EXPECT_EQ(Int(-2.7L), -2);
    EXPECT_NEAR(static_cast<double>(Frac(-2.75L)), -0.75, 1e-15);
    EXPECT_EQ(intPower10(3), 1000);
    EXPECT_EQ(intPower10(0), 1);
    // Compared exactly, so the result must equal the division 1/100 to the last bit.
    EXPECT_EQ(intPower10(-2), 1.0L / 100);
    EXPECT_THROW(checkedFinite(std::numeric_limits<Extended>::infinity()), EInvalidOp);
    EXPECT_THROW(checkedFinite(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
    EXPECT_EQ(checkedFinite(1.5L), 1.5L);
}
