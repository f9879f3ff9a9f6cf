// The log-line rules every module shares, and the integer texts taken with one copy of the record.

#include "KrvFormattersComponents.h"
#include "LogicTestSupport.h"
#include "ModuleLogicCommon.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimLogLine, RemovesCodesUpTo32AtBothEndsOnly)
{
    struct Case {
        const char *name;
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"blanks only", QStringLiteral("   "), QString()},
        {"leading blank of a later field", QStringLiteral(" Leap Year: Y"), QStringLiteral("Leap Year: Y")},
        {"a lone input field keeps its colon", QStringLiteral("2024:  "), QStringLiteral("2024:")},
        {"control characters", QStringLiteral("\t\r\n x \x01"), QStringLiteral("x")},
        {"inner blanks kept", QStringLiteral("a  b"), QStringLiteral("a  b")},
        {"no-break space is not trimmed", QStringLiteral("\u00A0x"), QStringLiteral("\u00A0x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrimLogLine(c.input), c.expected);
    }
}

TEST(LogFieldSet, HoldsChosenFieldsWithinItsCapacity)
{
    TLogFieldSet s{0, 3, 63};
    EXPECT_TRUE(s.Contains(0));
    EXPECT_TRUE(s.Contains(3));
    EXPECT_TRUE(s.Contains(63));
    EXPECT_FALSE(s.Contains(1));
    EXPECT_FALSE(s.Contains(64));
    EXPECT_FALSE(s.Contains(-1));
    s.Include(64).Include(-5).Exclude(3);
    EXPECT_FALSE(s.Contains(3));
    EXPECT_EQ(TLogFieldSet::All(3), (TLogFieldSet{0, 1, 2}));
    EXPECT_TRUE(TLogFieldSet().IsEmpty());
}

// The integer fields are written with one copy of the formatter's record per refill; the texts
// must be the formatter's own for every switch that changes them.
TEST(IntegerTexts, MatchTheIntegerFormatterForEverySwitch)
{
    logictest::EnglishComponents c;
    TKrvIntegerFormatter *ints = c.Components.DefFormatter()->IntegerFormatter();
    struct Case {
        const char *name;
        bool thousands;
        bool lakh;
        bool blankZero;
        bool plus;
        TKrvGrouping grouping;
    };
    const Case cases[] = {
        {"defaults", false, false, false, false, egNone},
        {"thousands", true, false, false, false, egNone},
        {"lakh", true, true, false, false, egNone},
        {"blank when zero", false, false, true, false, egByte},
        {"plus sign and word grouping", true, false, false, true, egWord},
    };
    const std::int64_t values[] = {0, 1, -1, 999, 1000, -123456789, 2147483647, -2147483648LL, 12345678901234LL};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ints->SetShowThousands(k.thousands);
        ints->SetLakhFormatting(k.lakh);
        ints->SetBlankWhenZero(k.blankZero);
        ints->SetShowPlusSign(k.plus);
        ints->SetGrouping(k.grouping);
        const TIntegerTexts texts(ints);
        for (const std::int64_t v : values) {
            EXPECT_EQ(texts.IntToStr(v), ints->Int64ToStr(v)) << v;
            EXPECT_EQ(texts.FixedUIntToZeroHex(static_cast<std::uint32_t>(v), 8),
                      ints->FixedUIntToZeroHex(static_cast<std::uint32_t>(v), 8))
                << v;
        }
    }
}

} // namespace
