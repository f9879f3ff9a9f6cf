#include "KrvStringsTools.h"

#include <gtest/gtest.h>

TEST(StringsTools, CuttingNeverFailsOnOddCounts)
{
    const QString s = QStringLiteral("abcdef");
    struct Case {
        int n;
        const char *left, *right, *after;
    };
    // clang-format off
    const Case cases[] = {
        {-1, "",       "",       "abcdef"},
        { 0, "",       "",       "abcdef"},
        { 2, "ab",     "ef",     "cdef"  },
        { 6, "abcdef", "abcdef", ""      },
        {10, "abcdef", "abcdef", ""      },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(LeftStr(s, c.n), QString::fromUtf8(c.left));
        EXPECT_EQ(RightStr(s, c.n), QString::fromUtf8(c.right));
        EXPECT_EQ(StrAfter(s, c.n), QString::fromUtf8(c.after));
    }
    EXPECT_EQ(LeftStr(QString(), 3), QString());
    EXPECT_EQ(StrAfter(QString(), 3), QString());
}

TEST(StringsTools, PadLeftChar)
{
    EXPECT_EQ(PadLeftChar(QStringLiteral("42"), 5, u'0'), QStringLiteral("00042"));
    EXPECT_EQ(PadLeftChar(QStringLiteral("12345"), 3, u'0'), QStringLiteral("12345"));
    EXPECT_EQ(PadLeftChar(QStringLiteral("123"), 3, u'0'), QStringLiteral("123"));
    EXPECT_EQ(PadLeftChar(QString(), 2, u' '), QStringLiteral("  "));
    EXPECT_EQ(PadLeftChar(QStringLiteral("7"), -4, u'0'), QStringLiteral("7"));
}

TEST(StringsTools, StripCharacters)
{
    EXPECT_EQ(StripChar(QStringLiteral("1,234,567"), u','), QStringLiteral("1234567"));
    EXPECT_EQ(StripChar(QStringLiteral("aAa"), u'a'), QStringLiteral("A"));
    EXPECT_EQ(StripPercent(QStringLiteral("%1%2%")), QStringLiteral("12"));
    EXPECT_EQ(StripPercent(QStringLiteral("12.5 %")), QStringLiteral("12.5 "));

    TFormatSettings s;
    s.ThousandSeparator = u'.';
    EXPECT_EQ(StripThousands(QStringLiteral(" 1.234.567,5 "), s), QStringLiteral("1234567,5"));
    EXPECT_EQ(StripThousands(QStringLiteral("\t12\r\n"), s), QStringLiteral("12"));
    // A no-break space as separator is removed; as padding it is kept (it is not a control character).
    s.ThousandSeparator = u'\u00A0';
    EXPECT_EQ(StripThousands(QStringLiteral("1\u00A0234"), s), QStringLiteral("1234"));
    s.ThousandSeparator = u',';
    EXPECT_EQ(StripThousands(QStringLiteral("\u2007" "12"), s), QStringLiteral("\u2007" "12"));
}

TEST(StringsTools, StripNegativeSetsTheFlagNeverToggles)
{
    struct Case {
        const char *input, *rest;
        bool negative;
    };
    // clang-format off
    const Case cases[] = {
        {"(12)",      "12",  true },
        {"-12",       "12",  true },
        {"12-",       "12",  true },
        {"--5",       "5",   true },
        {"(-5)",      "5",   true },
        {"-5-",       "5",   true },
        {"  -12  ",   "12",  true },
        {"( 12 )",    "12",  true },
        {"(12",       "12",  true },
        {"12",        "12",  false},
        {"1-2",       "1-2", false},
        {"-",         "",    true },
        {"",          "",    false},
        {"   ",       "",    false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        bool negative = !c.negative; // an out value: the previous content must not leak through
        EXPECT_EQ(StripNegative(QString::fromUtf8(c.input), negative), QString::fromUtf8(c.rest));
        EXPECT_EQ(negative, c.negative);
    }
}

TEST(StringsTools, AllDigitsMeansAsciiDigitsOnly)
{
    struct Case {
        const char *text;
        bool all;
    };
    // clang-format off
    const Case cases[] = {
        {"0123456789", true }, {"7", true}, {"", false}, {"12a", false}, {" 12", false},
        {"-1", false}, {"1.5", false}, {"\u0661\u0662", false}, {"\uFF11\uFF12", false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AllDigits(QString::fromUtf8(c.text)), c.all);
    }
}

// Log lines and number texts are trimmed of codes up to 32 only: a no-break or narrow space, which
// some locales group digits with, stays.
TEST(StringsTools, TrimmedDropsCodesUpTo32AtBothEnds)
{
    EXPECT_EQ(Trimmed(QStringLiteral(" \t Days Apart: 5\r\n")), QStringLiteral("Days Apart: 5"));
    EXPECT_EQ(Trimmed(QString(QChar(1)) + QStringLiteral("x") + QChar(31)), QStringLiteral("x"));
    EXPECT_EQ(Trimmed(QStringLiteral("   ")), QString());
    EXPECT_EQ(Trimmed(QStringLiteral("\u00A01 234\u202F")), QStringLiteral("\u00A01 234\u202F"));
    EXPECT_EQ(Trimmed(QString()), QString());
}
