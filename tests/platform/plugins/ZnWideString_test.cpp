/*
 * Checks the counted wide string passed to and from the plug-ins: conversion from and to QString,
 * the byte count kept in front of the text, null handling, and allocation with its length limit.
 * The parameterised suite takes each text through one full round trip, and the plain tests cover
 * the edges. Strings are freed by the test that made them.
 */
#include "ZnWideStringQt.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

class ZnWideStringRoundTrip : public ::testing::TestWithParam<QString>
{};

TEST_P(ZnWideStringRoundTrip, CountedAndTerminated)
{
    const QString text = GetParam();
    ZnWideString s = znWideStringFromQString(text);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(znWideStringLength(s), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(s[text.size()], 0u) << "a NUL unit follows the text";
    EXPECT_EQ(znWideStringToQString(s), text);
    // The byte count before the text is what a reader of the layout finds.
    uint32_t bytes = 0;
    // The count sits in the four bytes before the first unit, so it is copied out bytewise from
    // there.
    std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(s) - sizeof bytes, sizeof bytes);
    EXPECT_EQ(bytes, 2u * static_cast<uint32_t>(text.size()));
    znWideStringFree(s);
}

// The explicit 13 keeps the embedded NUL: 5 units, the NUL, then 7 more. Without it the conversion
// would end at "antes".
INSTANTIATE_TEST_SUITE_P(Textos, ZnWideStringRoundTrip,
                         ::testing::Values(QString(), QStringLiteral("A"),
                                           QStringLiteral("Generación y reporte"),
                                           QString::fromUtf16(u"\U0001F600 fuera del BMP"),
                                           QString::fromUtf16(u"antes\0después", 13)));

TEST(ZnWideString, NullIsTheEmptyString)
{
    EXPECT_EQ(znWideStringLength(nullptr), 0u);
    EXPECT_TRUE(znWideStringToQString(nullptr).isEmpty());
    EXPECT_TRUE(znWideTextToQString(nullptr).isEmpty());
    znWideStringFree(nullptr);
    znWideStringWipeAndFree(nullptr);
}

TEST(ZnWideString, TerminatedTextStopsAtTheFirstNul)
{
    const char16_t text[] = u"uno\0dos";
    EXPECT_EQ(znWideTextToQString(reinterpret_cast<const ZnWideChar*>(text)),
              QStringLiteral("uno"));
}

TEST(ZnWideString, AllocCopiesOrZeroes)
{
    const char16_t units[] = u"abc";
    // Two of the three units are asked for, so "c" must stay out.
    ZnWideString copied = znWideStringAlloc(reinterpret_cast<const ZnWideChar*>(units), 2);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(znWideStringToQString(copied), QStringLiteral("ab"));
    ZnWideString zeroed = znWideStringAlloc(nullptr, 3);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(znWideStringLength(zeroed), 3u);
    EXPECT_EQ(zeroed[0] | zeroed[1] | zeroed[2], 0u);
    znWideStringFree(copied);
    znWideStringWipeAndFree(zeroed);
}

TEST(ZnWideString, TooLongIsRefused)
{
    EXPECT_EQ(znWideStringAlloc(nullptr, ZN_WIDE_STRING_MAX_LENGTH + 1u), nullptr);
}

} // namespace
