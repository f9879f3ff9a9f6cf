// The readers that answer whether a text read: what the value edits rely on to refuse text that is
// no value instead of taking it as 0.
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"

#include <gtest/gtest.h>

namespace {

// For each table row, the Try reader's answer must match the row; the plain reader must then give
// the value Try stored, or 0 when the text did not read.
TEST(FormatterReaders, AnswerWhetherTheTextRead)
{
    TKrvFormatter f;
    // en_GB reads dates day first, so "31/02/2024" is the 31st of February and fails, while
    // "12/03/2024" reads.
    f.FormatSettings()->SetLocaleName(QStringLiteral("en_GB"));
    const TKrvDateFormatter *d = f.DateFormatter();
    struct Case {
        const char *name;
        const char *text;
        bool reads;
    };
    // clang-format off
    const Case years[]     = {{"number", "1999", true}, {"era", "44 BC", true}, {"word", "soon", false}, {"empty", "", false}};
    const Case dates[]     = {{"digits", "12/03/2024", true}, {"no such day", "31/02/2024", false}, {"word", "soon", false}};
    const Case times[]     = {{"hh:mm", "14:30", true}, {"no such hour", "25:00", false}, {"word", "soon", false}};
    const Case durations[] = {{"grouped", "1:12", true}, {"with unit", "36 hours", true}, {"stray part", "1:x", false},
                              {"unit only", "days", false}, {"empty", "", false}};
    // clang-format on
    for (const Case &c : years) {
        SCOPED_TRACE(c.name);
        // Starts at 7, not 0, so a successful read that left the value alone would show in the
        // next check.
        std::int32_t v = 7;
        EXPECT_EQ(d->TryStrToYear(QString::fromUtf8(c.text), v), c.reads);
        EXPECT_EQ(d->StrToYear(QString::fromUtf8(c.text)), c.reads ? v : 0);
    }
    for (const Case &c : dates) {
        SCOPED_TRACE(c.name);
        TKrvRefDate v = 7;
        EXPECT_EQ(d->TryStrToRefDate(QString::fromUtf8(c.text), v), c.reads);
        EXPECT_EQ(d->StrToRefDate(QString::fromUtf8(c.text)), c.reads ? v : 0);
    }
    for (const Case &c : times) {
        SCOPED_TRACE(c.name);
        // Times check only the Try answer; no plain reader result is compared.
        TDateTime v = 7;
        EXPECT_EQ(d->TryStrToTime(QString::fromUtf8(c.text), v), c.reads);
    }
    for (const Case &c : durations) {
        SCOPED_TRACE(c.name);
        // The value is compared with StrToDuration even when the text did not read.
        TKrvDuration v;
        EXPECT_EQ(d->TryStrToDuration(QString::fromUtf8(c.text), v), c.reads);
        // The reading itself is the one StrToDuration gives.
        EXPECT_TRUE(v == d->StrToDuration(QString::fromUtf8(c.text)));
    }
    std::int32_t i = 0;
    EXPECT_TRUE(f.IntegerFormatter()->TryStrToInt(QStringLiteral("1,234"), i));
    EXPECT_EQ(i, 1234);
    // A minus sign in the middle of the digits makes the whole text fail.
    EXPECT_FALSE(f.IntegerFormatter()->TryStrToInt(QStringLiteral("1-2"), i));
    std::uint32_t h = 0;
    // Nine hex digits need more than 32 bits, so the read fails.
    EXPECT_FALSE(f.IntegerFormatter()->TryHexToFixedUInt(QStringLiteral("FFFFFFFFF"), h));
    Extended x = 0;
    EXPECT_TRUE(f.FloatFormatter()->TryStrToExtended(QStringLiteral("2.5"), x));
    EXPECT_EQ(x, 2.5L);
    // A second decimal point makes the text no number.
    EXPECT_FALSE(f.FloatFormatter()->TryStrToExtended(QStringLiteral("2.5.1"), x));
}

TEST(FormatterReaders, PlatformTimeReadingDoesNotRaise)
{
    TKrvFormatter f;
    f.FormatSettings()->SetLocaleName(QStringLiteral("en_GB"));
    // Platform conversion is switched on, and failing text must then give false.
    f.DateSettings()->SetUsePlatformConvert(true);
    TDateTime t = 0;
    EXPECT_FALSE(f.DateFormatter()->TryStrToTime(QStringLiteral("soon"), t));
    EXPECT_TRUE(f.DateFormatter()->TryStrToTime(QStringLiteral("14:30:00"), t));
    // 14:30 is 14.5 hours, stored as that fraction of a day.
    EXPECT_DOUBLE_EQ(t, 14.5 / 24);
}

} // namespace
