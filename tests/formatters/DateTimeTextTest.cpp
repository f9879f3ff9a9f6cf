// The host-format date-time texts: written by the record's format strings in Qt's tokens, checked
// against Qt's own QLocale formatting (an independent implementation of the same tokens), and read
// back by the same formats.

#include "DateTextTestSupport.h"
#include "KrvDateTimeText.h"
#include "KrvExceptions.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <string>

namespace {

// The settings record is built from the locale name alone, without pinning any regional settings.
TFormatSettings Record(const char *locale)
{
    return LocaleFormatSettings(QString::fromLatin1(locale));
}

// UTC keeps daylight-saving gaps from moving the wall time that Qt formats.
QDateTime QtDateTime(const TKrvYMD &ymd, const TKrvHMS &hms)
{
    // Qt counts no year 0: astronomical year y ≤ 0 is Qt's y − 1. The tests stay in years 1..9999.
    return QDateTime(QDate(ymd.FYear, ymd.FMonth, ymd.FDay), QTime(hms.FHour, hms.FMinute, hms.FSecond, hms.FMillisecond),
                     Qt::UTC);
}

TEST(DateTimeText, AgreesWithQtFormattingInEveryLocale)
{
    // Locales whose QLocale writes ASCII digits, so that Qt's text can be compared as it stands.
    const char *const locales[] = {"en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "sv_SE", "fi_FI", "cs_CZ", "ru_RU",
                                   "pl_PL", "zh_CN", "ja_JP", "ko_KR", "hi_IN", "pt_BR", "nl_NL", "it_IT", "da_DK"};
    int compared = 0;
    for (const char *locale : locales) {
        const TFormatSettings record = Record(locale);
        const QLocale qt(QString::fromLatin1(locale));
        // The four record formats plus two fixed ones that together use day, month, year, 24- and
        // 12-hour, minute, second, millisecond and AM/PM tokens.
        for (const QString &format : {record.ShortDateFormat, record.LongDateFormat, record.ShortTimeFormat,
                                      record.LongTimeFormat, QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz"),
                                      QStringLiteral("d.M.yy h:m:s z AP")}) {
            // Qt writes "/" and ":" as they stand, we write the record's separators for them: the
            // formats of other locales are compared with "/" and ":" as separators.
            TFormatSettings s = record;
            // Only the two fixed formats get "/" and ":" as separators. A record's own formats
            // keep that record's separators.
            if (format != record.ShortDateFormat && format != record.LongDateFormat && format != record.ShortTimeFormat
                && format != record.LongTimeFormat) {
                s.DateSeparator = u'/';
                s.TimeSeparator = u':';
            }
            // The 99,991-day step gives 37 dates between 0001-01-01 and 9999-12-31, so 18 locales
            // × 6 formats × 37 = 3,996 comparisons.
            for (TKrvRefDate rd = GregorianYMDToRefDate(1, 1, 1); rd <= GregorianYMDToRefDate(9999, 12, 31);
                 rd += 99991) {
                const TKrvYMD ymd = RefDateToGregorianYMD(rd);
                // The hour is brought into 0..23 and a negative minute remainder becomes 0, so
                // negative day numbers still give a valid clock time.
                const TKrvHMS hms((rd % 24 + 24) % 24, rd % 60 < 0 ? 0 : rd % 60, (rd / 7) % 60, (rd / 3) % 1000);
                const QString ours = FormatYMDHMSText(format, ymd, hms, s);
                const QString theirs = qt.toString(QtDateTime(ymd, hms), format);
                SCOPED_TRACE(std::string(locale) + " " + format.toStdString());
                EXPECT_EQ(ours, theirs);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST(DateTimeText, TokensSeparatorsAndQuotes)
{
    TFormatSettings s = Record("en_US");
    // The fourth field is the day of week. 3 here writes "Tuesday", as the case table expects.
    const TKrvYMD ymd(2024, 3, 5, 3);
    // 0:07:09.050 makes the 12-hour form show "12", and makes "z" drop trailing zeros ("05").
    const TKrvHMS hms(0, 7, 9, 50);
    struct Case {
        const char *format;
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"d/M/yy",                "5/3/24"},
        {"dd/MM/yyyy",            "05/03/2024"},
        {"ddd, dddd",             "Tue, Tuesday"},
        {"MMM MMMM",              "Mar March"},
        {"h:mm AP",               "12:07 AM"},
        {"hh:mm ap",              "12:07 am"},
        {"H:mm:ss",               "0:07:09"},
        {"HH.mm.ss.zzz",          "00.07.09.050"},
        {"s.z",                   "9.05"},
        {"'d/M' d/M",             "d/M 5/3"},
        {"'It''s' h",             "It's 0"},
        {"y yyy",                 "y 24y"},
        {"HH:mm t",               "00:07 "},
        {"ddddd",                 "Tuesday5"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The format string names each case in a failure.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatYMDHMSText(QString::fromUtf8(c.format), ymd, hms, s), QString::fromUtf8(c.expected));
    }
    // The record's separators stand in for "/" and ":" outside quotes.
    s.DateSeparator = u'-';
    s.TimeSeparator = u'.';
    // Quoted "/" and ":" stay literal, while the unquoted ones take the record's "-" and ".".
    EXPECT_EQ(FormatYMDHMSText(QStringLiteral("dd/MM/yyyy HH:mm '/:'"), ymd, hms, s), "05-03-2024 00.07 /:");
    // Years outside 1..9999 are written as numbers like any other.
    EXPECT_EQ(FormatYMDHMSText(QStringLiteral("yyyy|yy"), TKrvYMD(-44, 3, 15), hms, s), "-0044|-44");
    EXPECT_EQ(FormatYMDHMSText(QStringLiteral("yyyy"), TKrvYMD(12345, 3, 15), hms, s), "12345");
    // A record without a day of week writes no day name.
    EXPECT_EQ(FormatYMDHMSText(QStringLiteral("dddd d"), TKrvYMD(2024, 3, 5), hms, s), " 5");
    // System date-times: the day by the sign rule, the time rounded to the millisecond.
    EXPECT_EQ(FormatDateTimeText(QStringLiteral("yyyy-MM-dd HH:mm"), -1.25, s), "1899-12-29 06.00");
    // 0.9999999999 days is 86,399,999.991 ms, which rounds to a full day and so moves to
    // 1899-12-31 00:00:00.000. A fresh en_GB record brings ":" back.
    EXPECT_EQ(FormatDateTimeText(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), 0.9999999999, Record("en_GB")),
              "1899-12-31 00:00:00.000");
}

TEST(DateTimeText, EveryLocaleReadsItsOwnTexts)
{
    for (const char *locale : kDateLocales) {
        const TFormatSettings s = Record(locale);
        // The 7,919-day step gives 462 dates per locale. The short date format is left to the
        // century-window loop below.
        for (TKrvRefDate rd = GregorianYMDToRefDate(1, 1, 1); rd <= GregorianYMDToRefDate(9999, 12, 31); rd += 7919) {
            const TKrvYMD ymd = RefDateToGregorianYMD(rd);
            const TKrvHMS hms((rd % 24 + 24) % 24, (rd / 5) % 60, (rd / 11) % 60, 0);
            // Seconds are 0 in every time, so a short time format without seconds still compares
            // equal.
            for (const QString &format : {s.LongDateFormat, s.LongTimeFormat, s.ShortTimeFormat}) {
                const QString text = FormatYMDHMSText(format, ymd, hms, s);
                SCOPED_TRACE(std::string(locale) + " " + format.toStdString() + " \"" + text.toStdString() + "\"");
                TKrvYMD date;
                TKrvHMS time;
                // An unreadable text makes the comparisons that follow meaningless, so it stops
                // the test.
                ASSERT_TRUE(ScanDateTimeText(text, format, s, date, time));
                if (format == s.LongDateFormat) {
                    EXPECT_EQ(date, ymd);
                } else {
                    EXPECT_EQ(time.FHour, hms.FHour);
                    EXPECT_EQ(time.FMinute, hms.FMinute);
                    // The short time format may have no seconds, so they are compared only for the
                    // long one.
                    if (format == s.LongTimeFormat) {
                        EXPECT_EQ(time.FSecond, hms.FSecond);
                    }
                }
            }
        }
        // Short formats with two-digit years read back inside the century window.
        FixedClock clock(2024, 3, 12);
        // 1975 to 2073 spans both sides of the pinned 2024 inside the two-digit window.
        for (std::int32_t year = 1975; year <= 2073; year += 7) {
            // The day stays within 1..28, so it is valid in every month. The round trip through
            // the day number fills the day of week: 1975 gives 1975-08-16.
            const TKrvYMD ymd = RefDateToGregorianYMD(GregorianYMDToRefDate(year, (year % 12) + 1, (year % 28) + 1));
            const QString text = FormatYMDHMSText(s.ShortDateFormat, ymd, TKrvHMS(), s);
            SCOPED_TRACE(std::string(locale) + " \"" + text.toStdString() + "\"");
            TDateTime value = 0;
            ASSERT_TRUE(TryPlatformTextToDate(text, s, value));
            EXPECT_EQ(DateTimeToRefDate(value), GregorianYMDToRefDate(ymd));
        }
    }
}

TEST(DateTimeText, ReadingIsLenientWhereTypingIs)
{
    FixedClock clock(2024, 3, 12);
    const TFormatSettings gb = Record("en_GB");
    const TFormatSettings us = Record("en_US");
    struct Case {
        const char *name;
        const TFormatSettings *s;
        const char *text;
        bool ok;
        TKrvYMD date;
    };
    // clang-format off
    const Case cases[] = {
        {"short format, fewer digits",  &gb, "5/3/2024",                 true,  TKrvYMD(2024, 3, 5)},
        {"blanks around fields",        &gb, " 05 / 03 / 2024 ",         true,  TKrvYMD(2024, 3, 5)},
        {"two-digit year in yyyy",      &gb, "05/03/24",                 true,  TKrvYMD(2024, 3, 5)},
        {"long format, any case",       &gb, "TUESDAY, 5 march 2024",    true,  TKrvYMD(2024, 3, 5)},
        {"long format, short names",    &gb, "Tue, 5 Mar 2024",          true,  TKrvYMD(2024, 3, 5)},
        {"month-first short format",    &us, "3/5/24",                   true,  TKrvYMD(2024, 3, 5)},
        {"invalid day",                 &gb, "31/02/2024",               false, TKrvYMD()},
        {"year beyond 9999",            &gb, "01/01/10000",              false, TKrvYMD()},
        {"trailing text",               &gb, "05/03/2024 x",             false, TKrvYMD()},
        {"letters",                     &gb, "abc",                      false, TKrvYMD()},
        {"empty",                       &gb, "",                         false, TKrvYMD()},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The value starts at 7, so a refused text must visibly reset it to 0.
        TDateTime value = 7;
        EXPECT_EQ(TryPlatformTextToDate(QString::fromUtf8(c.text), *c.s, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(DateTimeToYMD(value), c.date);
        } else {
            EXPECT_EQ(value, 0);
        }
    }
    TDateTime t = 0;
    EXPECT_TRUE(TryPlatformTextToTime(QStringLiteral("2:30 pm"), us, t));
    EXPECT_DOUBLE_EQ(t, TKrvHMS(14, 30, 0, 0).TimeValue());
    EXPECT_TRUE(TryPlatformTextToTime(QStringLiteral("2:30:15 PM"), us, t));
    EXPECT_DOUBLE_EQ(t, TKrvHMS(14, 30, 15, 0).TimeValue());
    EXPECT_TRUE(TryPlatformTextToTime(QStringLiteral("12:05 AM"), us, t));
    // 12 AM is the start of the day: 12:05 AM reads as 0:05.
    EXPECT_DOUBLE_EQ(t, TKrvHMS(0, 5, 0, 0).TimeValue());
    EXPECT_TRUE(TryPlatformTextToTime(QStringLiteral("14:30"), us, t)); // no AM/PM: 24 hours
    EXPECT_DOUBLE_EQ(t, TKrvHMS(14, 30, 0, 0).TimeValue());
    EXPECT_TRUE(TryPlatformTextToTime(QStringLiteral("14:30:05"), gb, t));
    // An hour outside 0..23 is refused, and the refusal zeroes the result.
    EXPECT_FALSE(TryPlatformTextToTime(QStringLiteral("25:30"), gb, t));
    EXPECT_EQ(t, 0);
    EXPECT_FALSE(TryPlatformTextToTime(QStringLiteral("14h30"), gb, t));
}

TEST(DateTimeText, PlatformConversionsRaiseForUnreadableText)
{
    const TFormatSettings gb = Record("en_GB");
    // A readable date gives the host value of 12 March 2024.
    EXPECT_EQ(PlatformTextToDate(QStringLiteral("12/03/2024"), gb), RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12)));
    // 18:00 is three quarters of a day.
    EXPECT_DOUBLE_EQ(PlatformTextToTime(QStringLiteral("18:00"), gb), 0.75);
    try {
        // 30 February must raise EConvertError with the message checked below, not return a value.
        PlatformTextToDate(QStringLiteral("30/02/2024"), gb);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "Invalid Date");
    }
    try {
        PlatformTextToTime(QStringLiteral("noon-ish"), gb);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "Invalid Time");
    }
}

TEST(DateTimeText, EncodingCoversTheHostRange)
{
    // The output starts at 1, so the first check shows it is really written as 0 for 1899-12-30.
    TDateTime v = 1;
    EXPECT_TRUE(TryEncodeDate(1899, 12, 30, v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(TryEncodeDate(1, 1, 1, v));
    // 1 January of year 1 and 31 December 9999 are the two ends of the host range.
    EXPECT_EQ(v, -693593);
    EXPECT_TRUE(TryEncodeDate(9999, 12, 31, v));
    EXPECT_EQ(v, 2958465);
    // Year 0 is outside the range. The refusal also resets the output to 0.
    EXPECT_FALSE(TryEncodeDate(0, 12, 31, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, v));
    EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, v));
    // 23:59:59.999 is 86,399,999 ms out of the 86,400,000 in a day.
    EXPECT_DOUBLE_EQ(v, 86399999.0 / 86400000.0);
    // Each field has its own upper and lower bound: hour 24, millisecond 1000 and minute −1 are
    // all refused.
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, v));
    EXPECT_FALSE(TryEncodeTime(0, -1, 0, 0, v));
}

} // namespace
