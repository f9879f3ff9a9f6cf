// Robustness of every date and time reader: a few thousand random and hostile texts (empty, huge,
// control characters, non-Latin digits, lone separators and surrogates, ten-digit years, huge and
// odd numbers) go through every reader under several locales and both calendars. Nothing may raise
// (except the host readers the caller asks to raise), hang or read out of bounds — the sanitizer
// build checks the last — and whatever a reader accepts must survive being written and read again.

#include "DateTextTestSupport.h"
#include "KrvCalendarConvert.h"
#include "KrvDateTimeText.h"
#include "KrvExceptions.h"
#include "KrvFormattersDate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A fixed list of edge inputs that reach length limits, integer and floating-point overflow, lone
// separators, broken escape forms, non-Latin digits and invalid UTF-16.
std::vector<QString> HostileTexts()
{
    // The lengthy texts (up to 200000 characters) check that readers do not slow down or recurse
    // deeply with length.
    std::vector<QString> texts = {
        QString(),
        QStringLiteral(" "),
        QString(200000, u'1'),
        QString(100000, u'/'),
        QStringLiteral("mar ").repeated(40000),
        QStringLiteral("BC").repeated(50000),
        QStringLiteral("12/").repeated(30000),
        QString::fromUtf8("月3").repeated(30000),
        QStringLiteral("am pm ").repeated(20000),
        QStringLiteral("9999999999"),
        QStringLiteral("1/1/9999999999"),
        QStringLiteral("1/1/1234567890"),
        QStringLiteral("1/1/2147483647"),
        QStringLiteral("31/12/-2147483648"),
        QStringLiteral("-2147483648"),
        QStringLiteral("--21474836480101"),
        QStringLiteral("-21474836480101"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("+1e308"),
        QStringLiteral("-1e4000"),
        QStringLiteral("+1e-400"),
        QStringLiteral("+nan"),
        QStringLiteral("-inf"),
        QStringLiteral("+"),
        QStringLiteral("-"),
        QStringLiteral("/"),
        QStringLiteral(":"),
        QStringLiteral("."),
        QStringLiteral(","),
        QStringLiteral("\\"),
        QStringLiteral("#"),
        QStringLiteral("##"),
        QStringLiteral("{}"),
        QStringLiteral("{ d '' }"),
        QStringLiteral("{ ts ' ' }"),
        QStringLiteral("{ts '--- ::'}"),
        QStringLiteral("W"),
        QStringLiteral("-W-"),
        QStringLiteral("2024-W"),
        QStringLiteral("2024-W-1"),
        QStringLiteral("2147483647-W2147483647-7"),
        QStringLiteral("-2147483647-W-2147483647-1"),
        QStringLiteral("0000-00-00T00.00.00.000"),
        QStringLiteral("+024-03-12T14.30.05.250"),
        QStringLiteral("-2147483648-12-31 23:59:59.999"),
        QStringLiteral("99999999-999999999"),
        QStringLiteral("1:2:3:4:5:6"),
        QStringLiteral("::::"),
        QStringLiteral("24:00:00.0001"),
        QStringLiteral("12:00:59.99999999999"),
        QStringLiteral("2147483647:2147483647:2147483647"),
        QStringLiteral("-2147483648:-2147483648"),
        QStringLiteral("pm -2147483648"),
        QStringLiteral("am 2147483647"),
        QStringLiteral("BC BC BC"),
        QStringLiteral("AD 44 BC"),
        QStringLiteral("44 BC 14:30"),
        QStringLiteral("Today Tomorrow"),
        QStringLiteral("\u0661\u0662/\u0663/\u0662\u0660\u0662\u0664"),  // Arabic-Indic digits
        QStringLiteral("\u0967\u0968:\u0969\u0966"),                       // Devanagari digits
        QStringLiteral("\uFF11\uFF12/\uFF13/\uFF12\uFF10\uFF12\uFF14"),    // fullwidth digits
        QString(QChar(0xD800)),                                             // a lone surrogate
        QStringLiteral("12") + QChar(0xDC00) + QStringLiteral("/3"),
        QStringLiteral("12\u0301/3\u200F/2024"),                            // a combining mark, a direction mark
        QString(QChar(0)) + QChar(1) + QChar(0x1F) + QChar(0x7F),
        QStringLiteral("12\t/\n3\r/2024"),
    };
    // A new vector is built on each call, so the platform loop below gets the same list as the
    // first pass.
    return texts;
}

// Random texts built from pieces that the readers treat specially.
std::vector<QString> RandomTexts(int count)
{
    // The pieces include digits, separators, era and meridiem texts, month and day names, common
    // names and the letters of the interchange forms, so random joins often come close to a valid
    // date.
    const QString pieces[] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("12"),
        QStringLiteral("31"), QStringLiteral("2024"), QStringLiteral("99999"), QStringLiteral("4294967296"),
        QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."), QStringLiteral(","), QStringLiteral(":"),
        QStringLiteral(" "), QStringLiteral("\\"), QStringLiteral("#"), QStringLiteral("{"), QStringLiteral("}"),
        QStringLiteral("'"), QStringLiteral("+"), QStringLiteral("e"), QStringLiteral("W"), QStringLiteral("T"),
        QStringLiteral("BC"), QStringLiteral("AD"), QStringLiteral("BCE"), QStringLiteral("CE"), QStringLiteral("am"),
        QStringLiteral("p.m."), QStringLiteral("Mar"), QStringLiteral("March"), QStringLiteral("Tue"),
        QStringLiteral("Tuesday"), QStringLiteral("December"), QStringLiteral("mar"), QStringLiteral("Today"),
        QStringLiteral("Noon"), QStringLiteral("Now"), QStringLiteral("d"), QStringLiteral("ts"), QStringLiteral("\t"),
        QStringLiteral("\u0001"), QStringLiteral("\u00A0"), QStringLiteral("\u200F"), QStringLiteral("\u0663"),
        QStringLiteral("\u0966"), QString::fromUtf8("月"), QString::fromUtf8("十一月"), QString::fromUtf8("März"),
        QString(QChar(0xD83D)), QString(QChar(0xDE00)), QStringLiteral("\u0301"),
    };
    // A fixed seed gives the same texts on every run, so any failure can be reproduced.
    std::mt19937 random(20240312);
    // Each text has 0 to 14 slots; an empty text is one of the possible results.
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(pieces)) - 1);
    // Any UTF-16 code unit, lone surrogates and control characters included.
    std::uniform_int_distribution<int> anyChar(0, 0xFFFF);
    std::vector<QString> texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        const int n = length(random);
        for (int k = 0; k < n; ++k) {
            // Every fifth slot (k = 4, 9, 14) is a random code unit instead of a piece, so a
            // 14-slot text has three of them among eleven pieces.
            if (k % 5 == 4)
                text += QChar(static_cast<char16_t>(anyChar(random)));
            else
                text += pieces[pick(random)];
        }
        texts.push_back(text);
    }
    return texts;
}

// The parameter is the locale name to pin for each run.
class DateTextFuzz : public ::testing::TestWithParam<const char *> {};

TEST_P(DateTextFuzz, EveryReaderSurvivesEveryText)
{
    FixedClock clock(2024, 3, 12, 14, 30, 5, 250);
    PinnedRegionalSettings pin(QString::fromLatin1(GetParam()));
    // The record is taken after pinning, so the readers get this locale's separators and names.
    const TFormatSettings S = RegionalFormatSettings();
    TKrvDateStrings words;
    words.SetDefaults();
    TKrvTimeStrings timeWords;
    timeWords.SetDefaults();
    TKrvDateFormatter formatter;

    // The fixed texts come first, followed by 3000 random ones.
    std::vector<QString> texts = HostileTexts();
    for (const QString &t : RandomTexts(3000))
        texts.push_back(t);

    int accepted = 0;
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(60).toStdString());
        for (TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
            TKrvYMD ymd;
            // Only the absence of a crash or exception is checked here; the result is ignored.
            TextToYMD(text, S, words, yiCutOff, calendar, ymd);
            TKrvRefDate rd = 0;
            if (TextToRefDate(text, S, words, yiHistoric, calendar, rd)) {
                ++accepted;
                // Parse → write → parse is stable.
                const QString written = RefDateToEraText(rd, calendar, S, words, kdDoNotUseCommon, kdoSystem, kdLongDOW,
                                                         kdLongMonth, klMonthNames, kaSpaceBCandAD, false);
                TKrvRefDate again = 0;
                // The written text carries a full year with its era, so reading it with a
                // different year rule must still give the same day.
                EXPECT_TRUE(TextToRefDate(written, S, words, yiCutOff, calendar, again)) << written.toStdString();
                EXPECT_EQ(again, rd) << written.toStdString();
            } else {
                // A failed read must leave the output at 0, not partly filled.
                EXPECT_EQ(rd, 0);
            }
            TKrvRefDateTime rdt = 0;
            for (TKrvDateSeparationType type : {dstNoSpace, dstSpace, dstEra}) {
                // rdt is shared across the three separation types, so each failed read must itself
                // reset it to 0.
                if (!TextToRefDateTime(text, S, words, timeWords, true, yiFuture, type, calendar, rdt)) {
                    EXPECT_EQ(rdt, 0);
                }
            }
            ISOWeekTextToRefDate(text, calendar, rd);
            formatter.SetCalendarType(calendar);
            formatter.StrToRefDate(text);
            formatter.StrToYMD(text, calendar);
            formatter.StrToRefDateTime(text, dstEra);
            formatter.ISOWeekStrToRefDate(text);
        }
        TDateTime dt = 0;
        // The accepted range for this reader runs from 1 January 1 to 31 December 9999 in the
        // Gregorian calendar.
        if (TextToDate(text, S, words, yiAsIs, dt)) {
            EXPECT_GE(DateTimeToRefDate(dt), GregorianYMDToRefDate(1, 1, 1));
            EXPECT_LE(DateTimeToRefDate(dt), GregorianYMDToRefDate(9999, 12, 31));
        }
        DigitTextToDate(text, yiCutOff);
        TKrvYMD digits;
        DigitTextToYMD(text, S, yiHistoric, digits);
        std::int32_t year = 0;
        YearTextToYear(text, words, year);

        // The result is not checked; the call only has to return.
        const TKrvHMS hms = TextToHMS(text, S, timeWords, true);
        (void)hms;
        TDateTime t = 0;
        if (TextToTime(text, S, timeWords, false, t)) {
            EXPECT_GE(t, 0.0);
            // A time of day is a fraction of a day, at least 0 and below 1.
            EXPECT_LT(t, 1.0);
            // A time read is written and read back to the same millisecond.
            const TKrvHMS read = TKrvHMS::Create(t);
            // Writing with milliseconds keeps the full precision, so the time read back must equal
            // the one first read.
            EXPECT_EQ(TextToHMS(HMSToText(read, S, timeWords, false, tlHourMinSecMSec, tdSpaceAMPM), S, timeWords, false), read);
        }

        AccessTextToYMD(text);
        SQLTextToYMD(text);
        SQLTextToHMS(text);
        TKrvYMD date;
        TKrvHMS time;
        SQLTextToYMDHMS(text, date, time);
        TimeStampTextToYMDHMS(text, date, time);
        if (ISOTextToYMDHMS(text, date, time)) {
            // Whatever the ISO reader accepts must be a real date and a time within one day.
            EXPECT_TRUE(ValidYMD(date));
            EXPECT_TRUE(time.ValidTimeOfDay());
        }
        QString d, tt;
        SplitDateTimeText(text, words, dstEra, d, tt);

        TKrvYMD scanned;
        TKrvHMS scannedTime;
        ScanDateTimeText(text, S.LongDateFormat, S, scanned, scannedTime);
        // The host readers' results are discarded; dt is only an output target here.
        TryPlatformTextToDate(text, S, dt);
        TryPlatformTextToTime(text, S, dt);

        formatter.StrToYear(text);
        formatter.StrToHMS(text);
        formatter.StrToTime(text);
        formatter.StrToDate(text);
        formatter.MSAccessStrToYMD(text);
        formatter.ANSISQLStrToYMD(text);
        formatter.ANSISQLStrToYMDHMS(text, date, time);
        formatter.TimeStampToYMDHMS(text, date, time);
        formatter.ISOStrToYMDHMS(text, date, time);
        formatter.StrToDuration(text);
    }
    // Readers that the caller asks to raise raise only their own error.
    formatter.SetUsePlatformConvert(true);
    // Only EConvertError is caught, so any other exception escapes and fails the test.
    for (const QString &text : HostileTexts()) {
        try {
            formatter.StrToDate(text);
        } catch (const EConvertError &) {
        }
        try {
            formatter.StrToTime(text);
        } catch (const EConvertError &) {
        }
    }
    // Guards against a reader that rejects everything, which would pass all the checks above
    // trivially.
    EXPECT_GT(accepted, 10); // the random texts do contain dates
}

// Each run is named after its locale, so a failure shows which locale caused it.
INSTANTIATE_TEST_SUITE_P(Locales, DateTextFuzz, ::testing::Values("en_GB", "en_US", "es_ES", "zh_CN", "ar_EG", "fi_FI"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
