/*
 * Checks a value that can be empty, null or one of several types, how it converts and how two of
 * them compare. Conversions take the Spanish settings, with a decimal comma and the day first.
 * Plain equality also looks at the type, while VarCompare converts first.
 */
#include "exceptions.h"
#include "testsupport.h"
#include "variant.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Variant, EmptyAndNullAreDistinctFromEachOtherAndFromZeroAndEmptyText)
{
    const Variant empty;
    const Variant null = Variant::null();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(null.isNull());
    EXPECT_NE(empty, null);
    EXPECT_NE(empty, Variant(0));
    EXPECT_NE(empty, Variant(QString()));
    EXPECT_NE(null, Variant(0));
    EXPECT_EQ(null, Variant::null());
    EXPECT_NE(Variant(1), Variant(1.0)); // same value, other type
}

TEST(Variant, ConversionsFollowThePlatformRules)
{
    const FormatSettings& fs = FormatSettings::spanish();
    // Empty converts to zero or empty text, but null raises below; VarToStr is the call that turns
    // null into empty text.
    EXPECT_EQ(Variant().toDouble(fs), 0.0);
    EXPECT_EQ(Variant().toString(fs), QString());
    // True is -1 as a number, so code that compares with 1 would miss it.
    EXPECT_EQ(Variant(true).toDouble(fs), -1.0);
    EXPECT_EQ(Variant(QStringLiteral(" 12,5 ")).toDouble(fs), 12.5);
    EXPECT_EQ(Variant(QStringLiteral("42")).toInt64(fs), 42);
    // Rounding halves up would give 3.
    EXPECT_EQ(Variant(2.5).toInt64(fs), 2);
    EXPECT_EQ(Variant(TDateTime(45000.5)).toDouble(fs), 45000.5);
    EXPECT_EQ(Variant(QStringLiteral("15/03/2024")).toDateTime(fs),
              TDateTime::encodeDate(2024, 3, 15));
    EXPECT_EQ(Variant(45366.0).toDateTime(fs), TDateTime(45366));
    EXPECT_EQ(VarToStr(Variant::null(), fs), QString());
    EXPECT_EQ(Variant(std::int64_t{-7}).toString(fs), QStringLiteral("-7"));

    EXPECT_THROW(Variant::null().toDouble(fs), EVariantTypeCastError);
    EXPECT_THROW(Variant::null().toString(fs), EVariantTypeCastError);
    EXPECT_THROW(Variant(QStringLiteral("12.5")).toDouble(fs), EVariantTypeCastError);
    EXPECT_THROW(Variant(QStringLiteral("abc")).toDateTime(fs), EVariantTypeCastError);
    // Far above 2958465, the day number of 31 December 9999.
    EXPECT_THROW(Variant(1e12).toDateTime(fs), EVariantTypeCastError);
}

TEST(Variant, CompareOrdersNumbersTextsAndMixedPairs)
{
    const FormatSettings& fs = FormatSettings::spanish();
    EXPECT_EQ(VarCompare(Variant(1), Variant(2.5), fs), std::partial_ordering::less);
    EXPECT_EQ(VarCompare(Variant(QStringLiteral("b")), Variant(QStringLiteral("a")), fs),
              std::partial_ordering::greater);
    EXPECT_EQ(VarCompare(Variant(QStringLiteral("10")), Variant(9), fs),
              std::partial_ordering::greater); // as numbers, not as texts
    // Equivalent here, though == tells an integer from a double of the same value.
    EXPECT_EQ(VarCompare(Variant(3), Variant(3.0), fs), std::partial_ordering::equivalent);
    // Unordered means that less, equal and greater are all false, so a null needs its own check.
    EXPECT_EQ(VarCompare(Variant::null(), Variant(1), fs), std::partial_ordering::unordered);
    EXPECT_THROW(VarCompare(Variant(QStringLiteral("x")), Variant(1), fs), EVariantTypeCastError);
}
