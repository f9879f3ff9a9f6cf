// The date and time text conversions, case by case: era words, era texts in every layout and order,
// the lenient readers, times with AM/PM, and the interchange forms checked against their published
// definitions (ISO 8601 week dates, ODBC/JDBC escape clauses, Access date literals).

#include "DateTextTestSupport.h"
#include "KrvCalendarConvert.h"
#include "KrvCalendarTools.h"
#include "KrvResourcesGlobals.h"

#include <gtest/gtest.h>

#include <QDate>

#include <string>

namespace {

using namespace KrvDateConvert;

TKrvDateStrings Words()
{
    TKrvDateStrings s;
    s.SetDefaults();
    return s;
}

TKrvTimeStrings TimeWords()
{
    TKrvTimeStrings s;
    s.SetDefaults();
    return s;
}

// Tuesday 12 March 2024, 14:30:05.250, in a day-first locale.
class ConvertTest : public ::testing::Test {
protected:
    PinnedRegionalSettings pin{QStringLiteral("en_GB")};
    FixedClock clock{2024, 3, 12, 14, 30, 5, 250};
    TFormatSettings S = LocaleFormatSettings(QStringLiteral("en_GB"));
    TKrvDateStrings words = Words();
    TKrvTimeStrings timeWords = TimeWords();

    TKrvYMD Read(const QString &text, TKrvYearImplied implied = yiCutOff, TKrvCalendarType calendar = krvGregorian)
    {
        TKrvYMD ymd;
        TextToYMD(text, S, words, implied, calendar, ymd);
        return ymd;
    }
};

TEST_F(ConvertTest, EraWordsAndYearTexts)
{
    struct Case {
        const char *name;
        std::int32_t year;
        TKrvEraAbbrev abbrev;
        const char *customBCE;
        const char *customCE;
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"default, AD year",         2024, kaSpaceBCOnly,   "BC",      "AD",   "2024"},
        {"year 0 is 1 BC",              0, kaSpaceBCOnly,   "BC",      "AD",   "1 BC"},
        {"year -43 is 44 BC",         -43, kaSpaceBCOnly,   "BC",      "AD",   "44 BC"},
        {"BCE and CE, no space",     2024, kaBCEandCE,      "BC",      "AD",   "2024CE"},
        {"custom CE word",           2024, kaCustom,        "BC",      "A.D.", "2024A.D."},
        {"custom BC word as it is",   -43, kaCustom,        "v. Chr.", "AD",   "44v. Chr."},
        {"BC and AD, BC side",         -1, kaBCandAD,       "BC",      "AD",   "2BC"},
        {"spaced AD",                   1, kaSpaceBCandAD,  "BC",      "AD",   "1 AD"},
        {"spaced BCE",                -43, kaSpaceBCEandCE, "BC",      "AD",   "44 BCE"},
        {"spaced CE",                 476, kaSpaceBCEandCE, "BC",      "AD",   "476 CE"},
        {"BC only, no space",         -43, kaBCOnly,        "BC",      "AD",   "44BC"},
        {"BCE only leaves AD bare",     5, kaBCEOnly,       "BC",      "AD",   "5"},
        {"spaced BCE only",             0, kaSpaceBCEOnly,  "BC",      "AD",   "1 BCE"},
        {"lowest year",      -2147483647 - 1, kaSpaceBCOnly, "BC",     "AD",   "2147483649 BC"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateStrings w = words;
        w.StrBCE = QString::fromUtf8(c.customBCE);
        w.StrCE = QString::fromUtf8(c.customCE);
        EXPECT_EQ(YearToEraText(c.year, w, c.abbrev), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(DefaultYearText(2024), "2024");
    EXPECT_EQ(DefaultYearText(0), "1 BC");
}

TEST_F(ConvertTest, YearTextsAreRead)
{
    struct Case {
        const char *text;
        bool ok;
        std::int32_t year;
    };
    const Case cases[] = {{"44 BC", true, -43},  {"44 bce", true, -43},    {"2024 AD", true, 2024}, {"abc", false, 0},
                          {"1 BC", true, 0},     {"44BC", true, -43},      {"AD 2024", true, 2024}, {"  7  ", true, 7},
                          {"-5", true, -5},      {"0 BC", true, 0},        {"", false, 0},          {"BC", false, 0},
                          {"9999999999", false, 0}, {"2024 CE", true, 2024}, {"12 ABC", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t year = 12345;
        EXPECT_EQ(YearTextToYear(QString::fromUtf8(c.text), words, year), c.ok);
        EXPECT_EQ(year, c.year);
    }
    std::int32_t year = 0;
    TKrvDateStrings german = words;
    german.StrBCE = QStringLiteral("v. Chr.");
    EXPECT_TRUE(YearTextToYear(QStringLiteral("44 v. Chr."), german, year));
    EXPECT_EQ(year, -43);
    EXPECT_TRUE(YearTextToYear(QStringLiteral("753 BC"), year));
    EXPECT_EQ(year, -752);
}

TEST_F(ConvertTest, DateOrderComesFromTheFirstDateLetter)
{
    EXPECT_EQ(DateOrderOf(QStringLiteral("dd/MM/yyyy")), kdoDMY);
    EXPECT_EQ(DateOrderOf(QStringLiteral("M/d/yy")), kdoMDY);
    EXPECT_EQ(DateOrderOf(QStringLiteral("yyyy-MM-dd")), kdoYMD);
    EXPECT_EQ(DateOrderOf(QStringLiteral("YYYYMMDD")), kdoYMD);
    EXPECT_EQ(DateOrderOf(QStringLiteral("e")), kdoYMD);
    EXPECT_EQ(DateOrderOf(QStringLiteral("HH:mm")), kdoMDY); // "m" counts as M
    EXPECT_EQ(DateOrderOf(QStringLiteral("--")), kdoUnknown);
    EXPECT_EQ(DateOrderOf(QString()), kdoUnknown);
}

TEST_F(ConvertTest, EraTextsInEveryLayoutAndOrder)
{
    const TKrvYMD tuesday(2024, 3, 12, 3);
    struct Case {
        const char *name;
        TKrvYMD ymd;
        TKrvDateOrder order;
        TKrvDOWNameType dow;
        TKrvMonthNameType month;
        TKrvEraLayout layout;
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"day first",                 tuesday, kdoDMY,    kdExcludeDOW, kdShortMonth, klMonthNames, "12 Mar 2024"},
        {"month first",               tuesday, kdoMDY,    kdExcludeDOW, kdShortMonth, klMonthNames, "Mar 12, 2024"},
        {"year first",                tuesday, kdoYMD,    kdExcludeDOW, kdShortMonth, klMonthNames, "2024 Mar 12"},
        {"long day name",             tuesday, kdoDMY,    kdLongDOW,    kdShortMonth, klMonthNames, "Tuesday 12 Mar 2024"},
        {"short day, long month",     tuesday, kdoMDY,    kdShortDOW,   kdLongMonth,  klMonthNames, "Tue March 12, 2024"},
        {"numeric day first",         tuesday, kdoDMY,    kdExcludeDOW, kdShortMonth, klNumeric,    "12/03/2024"},
        {"numeric month first",       tuesday, kdoMDY,    kdExcludeDOW, kdShortMonth, klNumeric,    "03/12/2024"},
        {"numeric year first",        tuesday, kdoYMD,    kdLongDOW,    kdShortMonth, klNumeric,    "Tuesday 2024/03/12"},
        {"no day of week, no name",   TKrvYMD(2024, 3, 12), kdoDMY, kdLongDOW, kdShortMonth, klMonthNames, "12 Mar 2024"},
        {"BC year",                   TKrvYMD(-43, 3, 15), kdoDMY, kdExcludeDOW, kdShortMonth, klMonthNames, "15 Mar 44 BC"},
        {"BC year numeric",           TKrvYMD(-43, 3, 15), kdoYMD, kdExcludeDOW, kdShortMonth, klNumeric, "44 BC/03/15"},
        {"system order of en_GB",     tuesday, kdoSystem, kdExcludeDOW, kdShortMonth, klMonthNames, "12 Mar 2024"},
        {"unknown order",             tuesday, kdoUnknown, kdExcludeDOW, kdShortMonth, klMonthNames, ""},
        {"month outside 1..12",       TKrvYMD(2024, 13, 1), kdoDMY, kdExcludeDOW, kdShortMonth, klMonthNames, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YMDToEraText(c.ymd, krvGregorian, S, words, kdDoNotUseCommon, c.order, c.dow, c.month, c.layout,
                               kaSpaceBCOnly, false),
                  QString::fromUtf8(c.expected));
    }
    const TFormatSettings us = LocaleFormatSettings(QStringLiteral("en_US"));
    EXPECT_EQ(YMDToEraText(tuesday, krvGregorian, us, words, kdDoNotUseCommon, kdoSystem, kdExcludeDOW, kdShortMonth,
                           klMonthNames, kaSpaceBCOnly, false),
              "Mar 12, 2024");
    EXPECT_EQ(YMDToEraText(TKrvYMD(0, 3, 1), krvGregorian, S, words, kdDoNotUseCommon, kdoDMY, kdExcludeDOW,
                           kdShortMonth, klMonthNames, kaSpaceBCOnly, true),
              "");
    EXPECT_EQ(YMDToEraText(TKrvYMD(0, 3, 1), krvGregorian, S, words, kdDoNotUseCommon, kdoDMY, kdExcludeDOW,
                           kdShortMonth, klMonthNames, kaSpaceBCOnly, false),
              "1 Mar 1 BC");
}

TEST_F(ConvertTest, CommonNamesFollowTheCalendarInUse)
{
    const auto text = [&](TKrvYMD ymd, TKrvCalendarType calendar) {
        return YMDToEraText(ymd, calendar, S, words, kdUseCommon, kdoDMY, kdExcludeDOW, kdShortMonth, klMonthNames,
                            kaSpaceBCOnly, false);
    };
    EXPECT_EQ(text(TKrvYMD(2024, 3, 12), krvGregorian), "Today");
    EXPECT_EQ(text(TKrvYMD(2024, 3, 13), krvGregorian), "Tomorrow");
    EXPECT_EQ(text(TKrvYMD(2024, 3, 11), krvGregorian), "Yesterday");
    // Gregorian 12 March 2024 is Julian 28 February 2024.
    EXPECT_EQ(text(TKrvYMD(2024, 2, 28), krvJulian), "Today");
    EXPECT_EQ(text(TKrvYMD(2024, 2, 29), krvJulian), "Tomorrow");
    EXPECT_EQ(text(TKrvYMD(2024, 3, 12), krvJulian), "12 Mar 2024");
    // An empty word is never shown.
    TKrvDateStrings quiet = words;
    quiet.StrToday.clear();
    EXPECT_EQ(YMDToEraText(TKrvYMD(2024, 3, 12), krvGregorian, S, quiet, kdUseCommon, kdoDMY, kdExcludeDOW,
                           kdShortMonth, klMonthNames, kaSpaceBCOnly, false),
              "12 Mar 2024");

    const TKrvRefDate today = GregorianYMDToRefDate(2024, 3, 12);
    EXPECT_EQ(CommonDayText(today, words), "Today");
    EXPECT_EQ(CommonDayText(today - 1, words), "Yesterday");
    EXPECT_EQ(CommonDayText(today + 1, words), "Tomorrow");
    EXPECT_EQ(CommonDayText(today + 2, words), "");
    EXPECT_EQ(CommonDayText(2147483647, words), "");
}

TEST_F(ConvertTest, EraTextsOfRefDatesAndSystemDateTimes)
{
    const TKrvRefDate rd = GregorianYMDToRefDate(2024, 3, 12);
    EXPECT_EQ(RefDateToEraText(rd, krvGregorian, S, words, kdDoNotUseCommon, kdoSystem, kdLongDOW, kdLongMonth,
                               klMonthNames, kaSpaceBCOnly, false),
              "Tuesday 12 March 2024");
    EXPECT_EQ(RefDateToEraText(rd, krvJulian, S, words, kdDoNotUseCommon, kdoSystem, kdExcludeDOW, kdShortMonth,
                               klMonthNames, kaSpaceBCOnly, false),
              "28 Feb 2024");
    EXPECT_EQ(RefDateToEraText(0, krvGregorian, S, words, kdDoNotUseCommon, kdoSystem, kdExcludeDOW, kdShortMonth,
                               klMonthNames, kaSpaceBCOnly, true),
              "");
    EXPECT_EQ(RefDateToEraText(0, krvGregorian, kdDoNotUseCommon, kdoSystem, kdExcludeDOW, kdShortMonth, klMonthNames,
                               kaSpaceBCOnly, false),
              "31 Dec 1 BC");
    // −1.25 is 29 December 1899 at 06:00: the day is the truncated whole part.
    EXPECT_EQ(DateTimeToEraText(-1.25, S, words, false, kdDoNotUseCommon, kdoDMY, kdLongDOW, kdShortMonth,
                                klMonthNames, kaSpaceBCOnly),
              "Friday 29 Dec 1899");
    EXPECT_EQ(DateTimeToEraText(0.75, S, words, true, kdDoNotUseCommon, kdoDMY, kdExcludeDOW, kdShortMonth,
                                klMonthNames, kaSpaceBCOnly),
              "");
    EXPECT_EQ(DateTimeToEraText(-0.5, S, words, true, kdDoNotUseCommon, kdoDMY, kdExcludeDOW, kdShortMonth,
                                klMonthNames, kaSpaceBCOnly),
              "");
}

TEST_F(ConvertTest, ShortDateTextsAreTheHostsShortDates)
{
    const TDateTime dt = RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12));
    EXPECT_EQ(DateTimeToShortDateText(dt + 0.5, S, words, false, false), "12/03/2024");
    EXPECT_EQ(DateTimeToShortDateText(dt, S, words, false, true), "Today");
    EXPECT_EQ(DateTimeToShortDateText(dt + 1, S, words, false, true), "Tomorrow");
    EXPECT_EQ(DateTimeToShortDateText(0.3, S, words, true, false), "");
    // A negative date-time with a time of day names its own day, not the one before it.
    EXPECT_EQ(DateTimeToShortDateText(-1.25, S, words, false, false), "29/12/1899");
    EXPECT_EQ(DateTimeToShortDateText(-0.5, S, words, true, false), "");
    const TFormatSettings us = LocaleFormatSettings(QStringLiteral("en_US"));
    EXPECT_EQ(DateTimeToShortDateText(dt, us, words, false, false), "3/12/24");
    EXPECT_EQ(RefDateToShortDateText(GregorianYMDToRefDate(2024, 3, 12), false, false), "12/03/2024");
    EXPECT_EQ(RefDateToShortDateText(GregorianYMDToRefDate(2024, 3, 11), false, true), "Yesterday");
    EXPECT_EQ(RefDateToShortDateText(0, true, false), "");
    EXPECT_EQ(DefaultDateTimeToText(dt + 0.99, false, false), "12/03/2024");
}

TEST_F(ConvertTest, EraWordsAreWordsOfTheirOwn)
{
    struct Case {
        const char *text;
        TEraKind kind;
        qsizetype position;
        const char *rest;
    };
    // clang-format off
    const Case cases[] = {
        {"25 December 2024",  ekNone, -1, "25 December 2024"},
        {"25 décembre 2024",  ekNone, -1, "25 décembre 2024"},
        {"44 BC",             ekBC,    3, "44"},
        {"44BC",              ekBC,    2, "44"},
        {"2024CE",            ekAD,    4, "2024"},
        {"15 Mar 44 bce",     ekBC,   10, "15 Mar 44"},
        {"BCE 44",            ekBC,    0, "44"},
        {"45 AD",             ekAD,    3, "45"},
        {"ABC 44",            ekNone, -1, "ABC 44"},
        {"Dec 25, 2024 AD",   ekAD,   13, "Dec 25, 2024"},
        {"  12 Mar 44 BC  ",  ekBC,   12, "12 Mar 44"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TEraFound found = ExtractEra(QString::fromUtf8(c.text), words);
        EXPECT_EQ(found.Kind, c.kind);
        EXPECT_EQ(found.Position, c.position);
        EXPECT_EQ(found.Rest, QString::fromUtf8(c.rest));
    }
    TKrvDateStrings custom = words;
    custom.StrBCE = QStringLiteral("v. Chr.");
    custom.StrCE = QStringLiteral("n. Chr.");
    EXPECT_EQ(ExtractEra(QStringLiteral("44 v. Chr."), custom).Kind, ekBC);
    EXPECT_EQ(ExtractEra(QStringLiteral("44 n. Chr."), custom).Kind, ekAD);
}

TEST_F(ConvertTest, DayAndMonthNamesAreFoundAsWords)
{
    EXPECT_EQ(RemoveDayNames(QStringLiteral("Tuesday, 12 March 2024"), S), ", 12 March 2024");
    EXPECT_EQ(RemoveDayNames(QStringLiteral("Tue 12 Mar 2024"), S), " 12 Mar 2024");
    EXPECT_EQ(MonthNamesToNumbers(QStringLiteral("12 March 2024"), S), "12 3 2024");
    EXPECT_EQ(MonthNamesToNumbers(QStringLiteral("12mar2024"), S), "12 3 2024");
    EXPECT_EQ(MonthNamesToNumbers(QStringLiteral("Sept 1"), S), "9 1");

    // Spanish "mar" is both Tuesday and March: it is a day name only while a month name remains.
    const TFormatSettings es = LocaleFormatSettings(QStringLiteral("es_ES"));
    EXPECT_EQ(RemoveDayNames(QStringLiteral("12 mar 2024"), es), "12 mar 2024");
    EXPECT_EQ(RemoveDayNames(QStringLiteral("mar 12 mar 2024"), es), " 12 mar 2024");
    EXPECT_EQ(RemoveDayNames(QStringLiteral("martes 12 mar 2024"), es), " 12 mar 2024");
    EXPECT_EQ(RemoveDayNames(QStringLiteral("mar 12/03/2024"), es), " 12/03/2024");
    EXPECT_EQ(RemoveDayNames(QStringLiteral("mar 12, 2024"), es), "mar 12, 2024");

    // Chinese month names: "一月" (January) inside "十一月" (November) is no January, nor is
    // "1月" inside "11月".
    const TFormatSettings zh = LocaleFormatSettings(QStringLiteral("zh_CN"));
    EXPECT_EQ(MonthNamesToNumbers(QString::fromUtf8("2024 十一月 12"), zh), "2024 11 12");
    EXPECT_EQ(MonthNamesToNumbers(QString::fromUtf8("2024 11月 12"), zh), "2024 11 12");
    EXPECT_EQ(MonthNamesToNumbers(QString::fromUtf8("2024 12月 12"), zh), "2024 12 12");

    // Japanese: the day name "月" (Monday) is no day name inside the month name "3月".
    const TFormatSettings ja = LocaleFormatSettings(QStringLiteral("ja_JP"));
    EXPECT_EQ(RemoveDayNames(QString::fromUtf8("火 2024 3月 12"), ja), QString::fromUtf8(" 2024 3月 12"));

    // Finnish short day names are two letters and occur inside month names.
    const TFormatSettings fi = LocaleFormatSettings(QStringLiteral("fi_FI"));
    EXPECT_EQ(RemoveDayNames(QStringLiteral("12 maaliskuuta 2024"), fi), "12 maaliskuuta 2024");
}

TEST_F(ConvertTest, DatesAreReadLeniently)
{
    struct Case {
        const char *name;
        const char *text;
        TKrvYMD expected;
    };
    // clang-format off
    const Case cases[] = {
        {"day and month",               "12/3",                    TKrvYMD(2024, 3, 12)},
        {"day name and month name",     "Tuesday, 12 March 2024",  TKrvYMD(2024, 3, 12)},
        {"BC year not expanded",        "15/03/44 BC",             TKrvYMD(-43, 3, 15)},
        {"a week ahead",                "+7",                      TKrvYMD(2024, 3, 19)},
        {"a day and a half back",       "-1.5",                    TKrvYMD(2024, 3, 10)},
        {"a day and a half ahead",      "+1.5",                    TKrvYMD(2024, 3, 13)},
        {"today word",                  "today",                   TKrvYMD(2024, 3, 12)},
        {"yesterday word",              "Yesterday",               TKrvYMD(2024, 3, 11)},
        {"tomorrow word",               "TOMORROW",                TKrvYMD(2024, 3, 13)},
        {"December is no era",          "25 December 2024",        TKrvYMD(2024, 12, 25)},
        {"two-digit year",              "12-03-24",                TKrvYMD(2024, 3, 12)},
        {"two-digit year last century", "12.03.99",                TKrvYMD(1999, 3, 12)},
        {"three-digit year as is",      "12.03.099",               TKrvYMD(99, 3, 12)},
        {"spaces and commas",           "12, 3,  1999",            TKrvYMD(1999, 3, 12)},
        {"doubled separators",          "  12//03//1999 ",         TKrvYMD(1999, 3, 12)},
        {"leading and trailing sep",    "/12/03/1999/",            TKrvYMD(1999, 3, 12)},
        {"AD word stops expansion",     "12/3/24 AD",              TKrvYMD(24, 3, 12)},
        {"1 BC",                        "1/1/1 BC",                TKrvYMD(0, 1, 1)},
        {"five-digit year",             "31/12/10000",             TKrvYMD(10000, 12, 31)},
        {"one number is a day",         "5",                       TKrvYMD(2024, 3, 5)},
        {"digits, day first",           "120324",                  TKrvYMD(2024, 3, 12)},
        {"four digits, day first",      "1203",                    TKrvYMD(2024, 3, 12)},
        {"digits in the host's order",  "20240312",                TKrvYMD(312, 24, 20)},
        {"text after a third number",   "12/3/2024/7",             TKrvYMD(2024, 3, 12)},
        {"month name next to digits",   "12mar2024",               TKrvYMD(2024, 3, 12)},
        {"day name abbreviated",        "Tue 12 Mar 2024",         TKrvYMD(2024, 3, 12)},
        {"empty",                       "",                        TKrvYMD(0, 0, -1)},
        {"blanks",                      "   ",                     TKrvYMD(0, 0, -1)},
        {"letters",                     "abc",                     TKrvYMD(0, 0, -1)},
        {"a lone separator",            "/",                       TKrvYMD(0, 0, -1)},
        {"unreadable number",           "12/x/2024",               TKrvYMD(0, 0, -1)},
        {"offset beyond the range",     "+1e30",                   TKrvYMD(0, 0, -1)},
        {"offset not a number",         "+abc",                    TKrvYMD(0, 0, -1)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKrvYMD ymd = Read(QString::fromUtf8(c.text));
        EXPECT_EQ(ymd.FYear, c.expected.FYear);
        EXPECT_EQ(ymd.FMonth, c.expected.FMonth);
        EXPECT_EQ(ymd.FDay, c.expected.FDay);
    }
}

TEST_F(ConvertTest, ImpliedYearsBeforeAndAfterToday)
{
    EXPECT_EQ(Read(QStringLiteral("15/3"), yiHistoric), TKrvYMD(2023, 3, 15));
    EXPECT_EQ(Read(QStringLiteral("10/3"), yiHistoric), TKrvYMD(2024, 3, 10));
    EXPECT_EQ(Read(QStringLiteral("10/3"), yiFuture), TKrvYMD(2025, 3, 10));
    EXPECT_EQ(Read(QStringLiteral("1/4"), yiFuture), TKrvYMD(2024, 4, 1));
    EXPECT_EQ(Read(QStringLiteral("20"), yiHistoric), TKrvYMD(2023, 3, 20));
    EXPECT_EQ(Read(QStringLiteral("5"), yiFuture), TKrvYMD(2025, 3, 5));
    // The window of 50 years ends in 2074: 74 is 1974, 73 is 2073.
    EXPECT_EQ(Read(QStringLiteral("12/3/74"), yiCutOff), TKrvYMD(1974, 3, 12));
    EXPECT_EQ(Read(QStringLiteral("12/3/73"), yiCutOff), TKrvYMD(2073, 3, 12));
    EXPECT_EQ(Read(QStringLiteral("12/3/25"), yiHistoric), TKrvYMD(1925, 3, 12));
    EXPECT_EQ(Read(QStringLiteral("12/3/23"), yiFuture), TKrvYMD(2123, 3, 12));
    EXPECT_EQ(Read(QStringLiteral("12/3/24"), yiAsIs), TKrvYMD(24, 3, 12));
}

TEST_F(ConvertTest, JulianReadingTakesTodayInTheJulianCalendar)
{
    // Gregorian 5 January 2024 is Julian 23 December 2023: a date without a year is in 2023.
    FixedClock newYear(2024, 1, 5);
    EXPECT_EQ(Read(QStringLiteral("12/3"), yiCutOff, krvJulian), TKrvYMD(2023, 3, 12));
    EXPECT_EQ(Read(QStringLiteral("12/3"), yiCutOff, krvGregorian), TKrvYMD(2024, 3, 12));
    EXPECT_EQ(Read(QStringLiteral("today"), yiCutOff, krvJulian), TKrvYMD(2023, 12, 23));
    EXPECT_EQ(Read(QStringLiteral("+10"), yiCutOff, krvJulian), TKrvYMD(2024, 1, 2));
}

// A month written as a name is the month wherever it stands, whatever order the short date format
// gives the numbers (a month-first region reads "15 Dec 1582" as 15 December, not month 15).
TEST_F(ConvertTest, MonthNamesHoldUnderEveryOrder)
{
    struct Case {
        const char *text;
        TKrvYMD expected;
    };
    // clang-format off
    const Case cases[] = {
        {"15 Dec 1582",           TKrvYMD(1582, 12, 15)},
        {"Dec 15, 1582",          TKrvYMD(1582, 12, 15)},
        {"1582 December 15",      TKrvYMD(1582, 12, 15)},
        {"Fri 15 Oct 1582",       TKrvYMD(1582, 10, 15)},
        {"15 Oct 44 BC",          TKrvYMD(-43, 10, 15)},
        {"15 Dec",                TKrvYMD(2024, 12, 15)},
        {"Dec 15",                TKrvYMD(2024, 12, 15)},
    };
    // clang-format on
    for (const char *format : {"dd/MM/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        S.ShortDateFormat = QString::fromLatin1(format);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(format) + " " + c.text);
            EXPECT_EQ(Read(QString::fromUtf8(c.text)), c.expected);
        }
    }
    // Three numbers led by a year of three or more digits are read year first in every order.
    for (const char *format : {"dd/MM/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        S.ShortDateFormat = QString::fromLatin1(format);
        SCOPED_TRACE(format);
        EXPECT_EQ(Read(QStringLiteral("2024-02-29")), TKrvYMD(2024, 2, 29));
        EXPECT_EQ(Read(QStringLiteral("0800/12/25")), TKrvYMD(800, 12, 25));
    }
    // Two small numbers beside the name: the order decides which is the year.
    S.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(Read(QStringLiteral("12 March 3")), TKrvYMD(2012, 3, 3));
    S.ShortDateFormat = QStringLiteral("M/d/yyyy");
    EXPECT_EQ(Read(QStringLiteral("March 3, 12")), TKrvYMD(2012, 3, 3));
}

TEST_F(ConvertTest, DigitStringsInTheOrderOfTheFormat)
{
    struct Case {
        const char *name;
        const char *format;
        const char *text;
        TKrvYMD expected;
    };
    // clang-format off
    const Case cases[] = {
        {"year first",                  "yyyy-MM-dd", "20240312", TKrvYMD(2024, 3, 12)},
        {"day first, two-digit year",   "dd/MM/yyyy", "120324",   TKrvYMD(2024, 3, 12)},
        {"month first",                 "M/d/yy",     "03122024", TKrvYMD(2024, 3, 12)},
        {"negative year, year first",   "yyyy-MM-dd", "-0440315", TKrvYMD(-44, 3, 15)},
        {"negative year of four digits","yyyy-MM-dd", "-99991231", TKrvYMD(-9999, 12, 31)},
        {"year 0",                      "yyyy-MM-dd", "00000101", TKrvYMD(0, 1, 1)},
        {"five-digit year",             "yyyy-MM-dd", "123450101", TKrvYMD(12345, 1, 1)},
        {"month and day, year first",   "yyyy-MM-dd", "312",      TKrvYMD(2024, 3, 12)},
        {"day and month, day first",    "dd/MM/yyyy", "1203",     TKrvYMD(2024, 3, 12)},
        {"a day",                       "dd/MM/yyyy", "7",        TKrvYMD(2024, 3, 7)},
        {"a year too long for 32 bits", "yyyy-MM-dd", "99999999990101", TKrvYMD(0, 1, 1)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFormatSettings s = S;
        s.ShortDateFormat = QString::fromUtf8(c.format);
        TKrvYMD ymd;
        DigitTextToYMD(QString::fromUtf8(c.text), s, yiCutOff, ymd);
        EXPECT_EQ(ymd, c.expected);
    }
    EXPECT_EQ(DigitTextToDate(QStringLiteral("20240312"), yiCutOff), RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12)));
    EXPECT_EQ(DigitTextToDate(QStringLiteral("20240230"), yiCutOff), 0);
    EXPECT_EQ(DigitTextToDate(QStringLiteral("-0440315"), yiCutOff), RefDateToDateTime(GregorianYMDToRefDate(-44, 3, 15)));
}

TEST_F(ConvertTest, TextToDateAndTextToRefDate)
{
    TDateTime dt = 99;
    EXPECT_TRUE(TextToDate(QStringLiteral("12/03/2024"), S, words, yiCutOff, dt));
    EXPECT_EQ(dt, RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12)));
    EXPECT_FALSE(TextToDate(QStringLiteral("30/02/2024"), S, words, yiCutOff, dt));
    EXPECT_EQ(dt, 0);
    // The host's date value covers years 1..9999 only.
    EXPECT_FALSE(TextToDate(QStringLiteral("15/03/44 BC"), S, words, yiCutOff, dt));
    EXPECT_FALSE(TextToDate(QStringLiteral("1/1/10000"), yiCutOff, dt));
    EXPECT_TRUE(TextToDate(QStringLiteral("1/1/9999"), yiCutOff, dt));

    TKrvRefDate rd = 5;
    EXPECT_TRUE(TextToRefDate(QStringLiteral("15/03/44 BC"), S, words, yiCutOff, krvGregorian, rd));
    EXPECT_EQ(rd, GregorianYMDToRefDate(-43, 3, 15));
    // 29 February 1900 exists only in the Julian calendar.
    EXPECT_FALSE(TextToRefDate(QStringLiteral("29/2/1900"), S, words, yiCutOff, krvGregorian, rd));
    EXPECT_EQ(rd, 0);
    EXPECT_TRUE(TextToRefDate(QStringLiteral("29/2/1900"), S, words, yiCutOff, krvJulian, rd));
    EXPECT_EQ(rd, JulianYMDToRefDate(1900, 2, 29));
    // A valid date whose day number leaves the 32-bit range would wrap to another day: refused.
    EXPECT_FALSE(TextToRefDate(QStringLiteral("1/1/2000000000"), S, words, yiCutOff, krvGregorian, rd));
    EXPECT_TRUE(TextToRefDate(QStringLiteral("1/1/5000000"), S, words, yiCutOff, krvGregorian, rd));
    EXPECT_EQ(RefDateToGregorianYMD(rd), TKrvYMD(5000000, 1, 1));
    EXPECT_TRUE(TextToRefDate(QStringLiteral("today"), yiCutOff, krvGregorian, rd));
    EXPECT_EQ(rd, GregorianYMDToRefDate(2024, 3, 12));
}

TEST_F(ConvertTest, TimesAreReadLeniently)
{
    struct Case {
        const char *name;
        const char *text;
        bool allowFirst;
        TKrvHMS expected;
        bool valid;
    };
    // clang-format off
    const Case cases[] = {
        {"pm",                   "2:30 pm",        false, TKrvHMS(14, 30, 0, 0),   true},
        {"12 am is midnight",    "12 am",          false, TKrvHMS(0, 0, 0, 0),     true},
        {"12 pm is noon",        "12 pm",          false, TKrvHMS(12, 0, 0, 0),    true},
        {"digits",               "1430",           false, TKrvHMS(14, 30, 0, 0),   true},
        {"six digits",           "143005",         false, TKrvHMS(14, 30, 5, 0),   true},
        {"nine digits",          "143005250",      false, TKrvHMS(14, 30, 5, 250), true},
        {"two digits",           "14",             false, TKrvHMS(14, 0, 0, 0),    true},
        {"fractional second",    "14:30:05.25",    false, TKrvHMS(14, 30, 5, 250), true},
        {"ms rounds to 1000",    "14:30:59.9996",  false, TKrvHMS(14, 30, 60, 0),  false},
        {"half ms to even, down","14:30:05.0625",  false, TKrvHMS(14, 30, 5, 62),  true},
        {"half ms to even, up",  "14:30:05.1875",  false, TKrvHMS(14, 30, 5, 188), true},
        {"24:00",                "24:00",          false, TKrvHMS(0, 0, 0, 0),     true},
        {"unreadable",           "abc",            false, TKrvHMS(0, 0, 0, 0),     true},
        {"noon word",            "Noon",           false, TKrvHMS(12, 0, 0, 0),    true},
        {"midnight word",        "MIDNIGHT",       false, TKrvHMS(0, 0, 0, 0),     true},
        {"now",                  "now",            false, TKrvHMS(14, 30, 5, 250), true},
        {"hours ahead",          "+1.5",           false, TKrvHMS(16, 0, 5, 250),  true},
        {"hours back, past 0:00","-15",            false, TKrvHMS(23, 30, 5, 250), true},
        {"a day ahead",          "+24",            false, TKrvHMS(14, 30, 5, 250), true},
        {"p.m.",                 "2:30 p.m.",      false, TKrvHMS(14, 30, 0, 0),   true},
        {"a.m",                  "11:15 a.m",      false, TKrvHMS(11, 15, 0, 0),   true},
        {"first letter a",       "2:30a",          true,  TKrvHMS(2, 30, 0, 0),    true},
        {"first letter p",       "2:30p",          true,  TKrvHMS(14, 30, 0, 0),   true},
        {"p without allowance",  "2:30p",          false, TKrvHMS(0, 0, 0, 0),     true},
        {"space separator",      "14 30",          false, TKrvHMS(14, 30, 0, 0),   true},
        {"doubled separator",    "14::30",         false, TKrvHMS(14, 30, 0, 0),   true},
        {"single digits",        "7:5:3",          false, TKrvHMS(7, 5, 3, 0),     true},
        {"negative minute",      "7:-5",           false, TKrvHMS(7, 5, 0, 0),     true},
        {"minute out of range",  "7:75",           false, TKrvHMS(7, 75, 0, 0),    false},
        {"hour out of range",    "25:00",          false, TKrvHMS(25, 0, 0, 0),    false},
        {"huge seconds",         "1:2:1e30",       false, TKrvHMS(0, 0, 0, 0),     true},
        {"only a marker",        "pm",             false, TKrvHMS(0, 0, 0, 0),     true},
        {"empty",                "",               false, TKrvHMS(0, 0, 0, 0),     true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TextToHMS(text, S, timeWords, c.allowFirst), c.expected);
        TDateTime t = 99;
        EXPECT_EQ(TextToTime(text, S, timeWords, c.allowFirst, t), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(t, c.expected.TimeValue());
        } else {
            EXPECT_EQ(t, 0);
        }
    }
    // Decimal comma and "." between hours and minutes.
    EXPECT_EQ(TextToHMS(QStringLiteral("14:30:05,25"), LocaleFormatSettings(QStringLiteral("de_DE")), timeWords, false),
              TKrvHMS(14, 30, 5, 250));
    EXPECT_EQ(TextToHMS(QStringLiteral("14.30.05,250"), LocaleFormatSettings(QStringLiteral("fi_FI")), timeWords, false),
              TKrvHMS(14, 30, 5, 250));
    EXPECT_EQ(TextToHMS(QStringLiteral("2.30 ip."), LocaleFormatSettings(QStringLiteral("fi_FI")), timeWords, false),
              TKrvHMS(14, 30, 0, 0));
    EXPECT_EQ(TextToHMS(QStringLiteral("2:30 p. m."), LocaleFormatSettings(QStringLiteral("es_ES")), timeWords, false),
              TKrvHMS(14, 30, 0, 0));
    EXPECT_EQ(TextToHMS(QStringLiteral("2:30 pm"), true), TKrvHMS(14, 30, 0, 0));
}

TEST_F(ConvertTest, AmPmMarkers)
{
    QString rest;
    EXPECT_EQ(ExtractAMPM(QStringLiteral(" 2:30 PM "), S, false, rest), apPM);
    EXPECT_EQ(rest, "2:30 ");
    EXPECT_EQ(ExtractAMPM(QStringLiteral("14:30"), S, true, rest), apNone);
    EXPECT_EQ(rest, "14:30");
    const TFormatSettings sv = LocaleFormatSettings(QStringLiteral("sv_SE"));
    EXPECT_EQ(ExtractAMPM(QStringLiteral("2:30 em"), sv, false, rest), apPM);
    EXPECT_EQ(ExtractAMPM(QStringLiteral("2:30 fm"), sv, false, rest), apAM);
}

TEST_F(ConvertTest, TimeTexts)
{
    const TFormatSettings us = LocaleFormatSettings(QStringLiteral("en_US"));
    struct Case {
        const char *name;
        TKrvHMS hms;
        bool common;
        TKrvTimeLayout layout;
        TKrvTimeDisplay display;
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"12-hour with space",      TKrvHMS(14, 5, 9, 0),    false, tlHourMin,        tdSpaceAMPM, "2:05 PM"},
        {"hour 0 shown as 0",       TKrvHMS(0, 30, 0, 0),    false, tlHourMin,        tdSpaceAMPM, "0:30 AM"},
        {"noon word ignores ms",    TKrvHMS(12, 0, 0, 400),  true,  tlHourMinSec,     td24Hour,    "Noon"},
        {"midnight word",           TKrvHMS(0, 0, 0, 0),     true,  tlHourMinSec,     td24Hour,    "Midnight"},
        {"no word with seconds",    TKrvHMS(12, 0, 1, 0),    true,  tlHourMinSec,     td24Hour,    "12:00:01"},
        {"milliseconds",            TKrvHMS(14, 30, 5, 250), false, tlHourMinSecMSec, td24Hour,    "14:30:05.250"},
        {"12-hour without space",   TKrvHMS(14, 30, 5, 250), false, tlHourMinSec,     tdAMPM,      "2:30:05PM"},
        {"12 PM",                   TKrvHMS(12, 30, 0, 0),   false, tlHourMin,        tdAMPM,      "12:30PM"},
        {"hour not padded",         TKrvHMS(9, 5, 3, 0),     false, tlHourMinSec,     td24Hour,    "9:05:03"},
        {"zero milliseconds",       TKrvHMS(9, 5, 0, 0),     false, tlHourMinSecMSec, td24Hour,    "9:05:00.000"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HMSToText(c.hms, us, timeWords, c.common, c.layout, c.display), QString::fromUtf8(c.expected));
    }
    const TFormatSettings de = LocaleFormatSettings(QStringLiteral("de_DE"));
    EXPECT_EQ(HMSToText(TKrvHMS(14, 30, 5, 250), de, timeWords, false, tlHourMinSecMSec, td24Hour), "14:30:05,250");
    const TFormatSettings fi = LocaleFormatSettings(QStringLiteral("fi_FI"));
    EXPECT_EQ(HMSToText(TKrvHMS(14, 30, 5, 250), fi, timeWords, false, tlHourMinSecMSec, tdSpaceAMPM), "2.30.05,250 ip.");

    EXPECT_EQ(DateTimeToTimeText(45000.75, us, timeWords, false, false, tlHourMin, td24Hour), "18:00");
    EXPECT_EQ(DateTimeToTimeText(-1.25, us, timeWords, false, false, tlHourMin, td24Hour), "6:00");
    EXPECT_EQ(DateTimeToTimeText(45000.0, us, timeWords, true, false, tlHourMin, td24Hour), "");
    EXPECT_EQ(DateTimeToTimeText(45000.0, us, timeWords, false, true, tlHourMin, td24Hour), "Midnight");
    EXPECT_EQ(DateTimeToTimeText(0.5, false, false, tlHourMin, td24Hour), "12:00");
    EXPECT_EQ(HMSToText(TKrvHMS(23, 59, 59, 999), false, tlHourMinSecMSec, td24Hour), "23:59:59.999");

    EXPECT_EQ(ZeroPadFloatToStr(6, S, 3, 5.25), "05.250");
    EXPECT_EQ(ZeroPadFloatToStr(6, S, 3, 0), "00.000");
    EXPECT_EQ(ZeroPadFloatToStr(6, S, 0, 0), "000000");
    EXPECT_EQ(ZeroPadFloatToStr(4, S, 1, -2.5), "-02.5");
    EXPECT_EQ(ZeroPadFloatToStr(3, S, 3, 12.5), "12.");
}

TEST_F(ConvertTest, DigitAccessAndSQLTexts)
{
    const TKrvYMD date(2024, 3, 12);
    const TKrvRefDate rd = GregorianYMDToRefDate(date);
    EXPECT_EQ(YMDToDigitText(date, false), "20240312");
    EXPECT_EQ(YMDToDigitText(TKrvYMD(), false), "00000000");
    EXPECT_EQ(YMDToDigitText(TKrvYMD(), true), "");
    EXPECT_EQ(YMDToDigitText(TKrvYMD(-44, 3, 15), false), "-0440315");
    EXPECT_EQ(YMDToDigitText(TKrvYMD(12345, 3, 15), false), "123450315");
    EXPECT_EQ(DateTimeToDigitText(RefDateToDateTime(rd) + 0.5, false), "20240312");
    EXPECT_EQ(DateTimeToDigitText(-1.25, false), "18991229");
    EXPECT_EQ(DateTimeToDigitText(0.5, true), "");

    // Access date literals are month first: #mm/dd/yyyy#.
    EXPECT_EQ(RefDateToAccessText(rd, krvGregorian, false), "#03/12/2024#");
    EXPECT_EQ(RefDateToAccessText(rd, krvJulian, false), "#02/28/2024#");
    EXPECT_EQ(RefDateToAccessText(0, krvGregorian, true), "");
    EXPECT_EQ(YMDToAccessText(TKrvYMD(-44, 3, 15), false), "#03/15/-044#");
    EXPECT_EQ(AccessTextToYMD(QStringLiteral("#03/12/2024#")), date);
    EXPECT_EQ(AccessTextToYMD(QStringLiteral("3/12")), date);
    EXPECT_EQ(AccessTextToYMD(QStringLiteral(" # 3/12/1999 # ")), TKrvYMD(1999, 3, 12));
    EXPECT_EQ(AccessTextToYMD(QStringLiteral("#15#")), TKrvYMD(2024, 3, 15));
    EXPECT_EQ(AccessTextToYMD(QStringLiteral("#x/y/z#")), TKrvYMD(0, 0, 0));

    // ODBC/JDBC escape clauses: {d 'yyyy-mm-dd'}, {t 'hh:mm:ss'}, {ts 'yyyy-mm-dd hh:mm:ss[.f...]'}.
    EXPECT_EQ(RefDateToSQLDateText(rd, krvGregorian, false), "{ d '2024-03-12' }");
    EXPECT_EQ(RefDateToSQLDateText(0, krvGregorian, true), ""); // a date in year 0 counts as zero
    EXPECT_EQ(RefDateToSQLDateText(0, krvGregorian, false), "{ d '0000-12-31' }");
    EXPECT_EQ(YMDToSQLDateText(TKrvYMD(), true), "");
    EXPECT_EQ(SQLTextToYMD(QStringLiteral("{ d '2024-03-12' }")), date);
    EXPECT_EQ(SQLTextToYMD(QStringLiteral("{d '2024-03-12'}")), date);
    EXPECT_EQ(SQLTextToYMD(QStringLiteral("2024-03")), TKrvYMD(2024, 3, 1));
    EXPECT_EQ(SQLTextToYMD(QStringLiteral("15")), TKrvYMD(2024, 3, 15));
    EXPECT_EQ(SQLTextToYMD(QStringLiteral("{ d '-044-03-15' }")), TKrvYMD(-44, 3, 15));

    // Parts outside their range are written as the two-digit fields write any number: padded,
    // a longer one cut to its first two digits after its sign.
    const TKrvYMD odd(7, 123, -5);
    EXPECT_EQ(YMDToDigitText(odd, false), "000712-5");
    EXPECT_EQ(YMDToAccessText(odd, false), "#12/-5/0007#");
    EXPECT_EQ(YMDToSQLDateText(TKrvYMD(2024, 0, 100), false), "{ d '2024-00-10' }");

    const TKrvRefDateTime rdt = ComposeDayAndTime(rd, TKrvHMS(14, 30, 5, 250).TimeValue());
    EXPECT_EQ(RefDateTimeToSQLText(rdt, krvGregorian, false), "{ ts '2024-03-12 14:30:05' }");
    TKrvYMD ymd;
    TKrvHMS hms;
    SQLTextToYMDHMS(QStringLiteral("{ ts '2024-03-12 14:30:05' }"), ymd, hms);
    EXPECT_EQ(ymd, date);
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 0));
    SQLTextToYMDHMS(QStringLiteral("{ts '2024-03-12 14:30:05.25'}"), ymd, hms);
    EXPECT_EQ(ymd, date);
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 250));
    SQLTextToYMDHMS(QStringLiteral("14:30"), ymd, hms);
    EXPECT_EQ(ymd, TKrvYMD());
    EXPECT_EQ(hms, TKrvHMS(14, 30, 0, 0));
    SQLTextToYMDHMS(QStringLiteral("{t '14:30:05'}"), ymd, hms);
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 0));
    SQLTextToYMDHMS(QStringLiteral("2024-03-12"), ymd, hms);
    EXPECT_EQ(ymd, date);
    EXPECT_EQ(hms, TKrvHMS());
    EXPECT_EQ(SQLTextToHMS(QStringLiteral("{ t '14:30:05' }")), TKrvHMS(14, 30, 5, 0));
    EXPECT_EQ(SQLTextToHMS(QStringLiteral("7")), TKrvHMS(7, 0, 0, 0));
    {
        // A regional "." thousand separator does not join the seconds and their fraction.
        PinnedRegionalSettings german(QStringLiteral("de_DE"));
        EXPECT_EQ(SQLTextToHMS(QStringLiteral("14:30:05.250")), TKrvHMS(14, 30, 5, 250));
    }
}

TEST_F(ConvertTest, TimeStampsAndISOTexts)
{
    const TKrvRefDate rd = GregorianYMDToRefDate(2024, 3, 12);
    const TKrvRefDateTime rdt = ComposeDayAndTime(rd, TKrvHMS(14, 30, 5, 250).TimeValue());
    EXPECT_EQ(RefDateTimeToTimeStampText(rdt, krvGregorian), "20240312-143005250");
    EXPECT_EQ(RefDateTimeToTimeStampText(rd, krvGregorian), "20240312-000000000");
    EXPECT_EQ(RefDateTimeToTimeStampText(0, krvGregorian), "");
    EXPECT_EQ(RefDateTimeToTimeStampText(0.5, krvGregorian), ""); // year 0 counts as zero
    TKrvYMD ymd;
    TKrvHMS hms;
    EXPECT_TRUE(TimeStampTextToYMDHMS(QStringLiteral("20240312-143005250"), ymd, hms));
    EXPECT_EQ(ymd, TKrvYMD(2024, 3, 12));
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 250));
    EXPECT_TRUE(TimeStampTextToYMDHMS(QStringLiteral("20240312-000000000"), ymd, hms));
    EXPECT_TRUE(TimeStampTextToYMDHMS(QStringLiteral("20240312"), ymd, hms));
    EXPECT_EQ(hms, TKrvHMS());
    EXPECT_FALSE(TimeStampTextToYMDHMS(QStringLiteral("202403"), ymd, hms));
    EXPECT_FALSE(TimeStampTextToYMDHMS(QStringLiteral(""), ymd, hms));

    // A time that rounds up to midnight belongs to the next day in every date-time text.
    const TKrvRefDateTime almost = rd + 0.999999996;
    EXPECT_EQ(RefDateTimeToTimeStampText(almost, krvGregorian), "20240313-000000000");
    EXPECT_EQ(RefDateTimeToISOText(almost, QStringLiteral("T"), krvGregorian, false), "2024-03-13T00.00.00.000");
    EXPECT_EQ(RefDateTimeToSQLText(almost, krvGregorian, false), "{ ts '2024-03-13 00:00:00' }");

    EXPECT_EQ(RefDateTimeToISOText(rdt, QStringLiteral("T"), krvGregorian, false), "2024-03-12T14.30.05.250");
    EXPECT_EQ(RefDateTimeToISOText(rdt, QStringLiteral(" "), krvJulian, false), "2024-02-28 14.30.05.250");
    EXPECT_EQ(RefDateTimeToISOText(0, QStringLiteral("T"), krvGregorian, true), "");
    // Reference date −10 is 21 December of year 0.
    EXPECT_EQ(RefDateTimeToISOText(-10.25, QStringLiteral("T"), krvGregorian, false), "0000-12-21T06.00.00.000");

    EXPECT_TRUE(ISOTextToYMDHMS(QStringLiteral("2024-03-12T14.30.05.250"), ymd, hms));
    EXPECT_EQ(ymd, TKrvYMD(2024, 3, 12));
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 250));
    // A true ISO 8601 extended date-time reads as well: the separators may be any characters.
    EXPECT_TRUE(ISOTextToYMDHMS(QStringLiteral("2024-03-12T14:30:05.250"), ymd, hms));
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 250));
    EXPECT_TRUE(ISOTextToYMDHMS(QStringLiteral("-044-03-15 12.00.00.000"), ymd, hms));
    EXPECT_EQ(ymd, TKrvYMD(-44, 3, 15));
    EXPECT_FALSE(ISOTextToYMDHMS(QStringLiteral("2024-03-12T14:30:05"), ymd, hms));
    EXPECT_FALSE(ISOTextToYMDHMS(QStringLiteral("2024-02-30T14.30.05.250"), ymd, hms));
    EXPECT_FALSE(ISOTextToYMDHMS(QStringLiteral("2024-03-12T24.00.00.000"), ymd, hms));
    EXPECT_FALSE(ISOTextToYMDHMS(QStringLiteral("2024-03-12T14.30.05.2x0"), ymd, hms));
    EXPECT_FALSE(ISOTextToYMDHMS(QStringLiteral("2024- 3-12T14.30.05.250"), ymd, hms));
    EXPECT_EQ(ymd, TKrvYMD());
}

// Examples of ISO 8601 week dates as published (Wikipedia, "ISO week date", examples section).
TEST_F(ConvertTest, ISOWeekTextsMatchPublishedWeekDates)
{
    struct Case {
        TKrvYMD date;
        const char *week;
    };
    // clang-format off
    const Case cases[] = {
        {TKrvYMD(2005, 1, 1),   "2004-W53-6"}, {TKrvYMD(2005, 1, 2),   "2004-W53-7"},
        {TKrvYMD(2005, 12, 31), "2005-W52-6"}, {TKrvYMD(2006, 1, 1),   "2005-W52-7"},
        {TKrvYMD(2006, 1, 2),   "2006-W01-1"}, {TKrvYMD(2006, 12, 31), "2006-W52-7"},
        {TKrvYMD(2007, 1, 1),   "2007-W01-1"}, {TKrvYMD(2007, 12, 30), "2007-W52-7"},
        {TKrvYMD(2007, 12, 31), "2008-W01-1"}, {TKrvYMD(2008, 1, 1),   "2008-W01-2"},
        {TKrvYMD(2008, 12, 28), "2008-W52-7"}, {TKrvYMD(2008, 12, 29), "2009-W01-1"},
        {TKrvYMD(2008, 12, 30), "2009-W01-2"}, {TKrvYMD(2008, 12, 31), "2009-W01-3"},
        {TKrvYMD(2009, 1, 1),   "2009-W01-4"}, {TKrvYMD(2009, 12, 31), "2009-W53-4"},
        {TKrvYMD(2010, 1, 1),   "2009-W53-5"}, {TKrvYMD(2010, 1, 2),   "2009-W53-6"},
        {TKrvYMD(2010, 1, 3),   "2009-W53-7"}, {TKrvYMD(2024, 3, 12),  "2024-W11-2"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.week);
        const TKrvRefDate rd = GregorianYMDToRefDate(c.date);
        EXPECT_EQ(RefDateToISOWeekText(rd, krvGregorian, false), QString::fromUtf8(c.week));
        TKrvRefDate back = 0;
        EXPECT_TRUE(ISOWeekTextToRefDate(QString::fromUtf8(c.week), krvGregorian, back));
        EXPECT_EQ(back, rd);
        QString compact = QString::fromUtf8(c.week);
        compact.remove(u'-');
        EXPECT_TRUE(ISOWeekTextToRefDate(compact, krvGregorian, back));
        EXPECT_EQ(back, rd);
    }
    TKrvRefDate rd = 7;
    EXPECT_FALSE(ISOWeekTextToRefDate(QStringLiteral("2024-W11-8"), krvGregorian, rd));
    EXPECT_EQ(rd, 0);
    EXPECT_FALSE(ISOWeekTextToRefDate(QStringLiteral("2024-W11-0"), krvGregorian, rd));
    EXPECT_FALSE(ISOWeekTextToRefDate(QStringLiteral("2024-11-2"), krvGregorian, rd));
    EXPECT_FALSE(ISOWeekTextToRefDate(QStringLiteral("2024-W1"), krvGregorian, rd));
    EXPECT_FALSE(ISOWeekTextToRefDate(QStringLiteral("W11-2"), krvGregorian, rd));
    EXPECT_FALSE(ISOWeekTextToRefDate(QStringLiteral(""), krvGregorian, rd));
    EXPECT_TRUE(ISOWeekTextToRefDate(QStringLiteral(" 2024-w11-2 "), krvGregorian, rd));
    EXPECT_EQ(rd, GregorianYMDToRefDate(2024, 3, 12));
    // Week numbers are not range-checked: week 53 of 2024 is week 1 of 2025.
    EXPECT_TRUE(ISOWeekTextToRefDate(QStringLiteral("2024-W53-1"), krvGregorian, rd));
    EXPECT_EQ(rd, GregorianYMDToRefDate(2024, 12, 30));
    EXPECT_FALSE(ISOWeekTextToRefDate(QStringLiteral("2024-W999999999-1"), krvGregorian, rd));
    EXPECT_EQ(RefDateToISOWeekText(0, krvGregorian, true), "");
    // A year before 0 keeps its sign through the reader, which drops every other "-".
    const QString bc = RefDateToISOWeekText(GregorianYMDToRefDate(-44, 3, 15), krvGregorian, false);
    EXPECT_TRUE(bc.startsWith(QStringLiteral("-044-W"))) << bc.toStdString();
    EXPECT_TRUE(ISOWeekTextToRefDate(bc, krvGregorian, rd));
    EXPECT_EQ(rd, GregorianYMDToRefDate(-44, 3, 15));
}

// Qt's own ISO week numbering is an independent implementation: every day of eight centuries gives
// the same week and week-based year, and the text reads back to the day.
TEST_F(ConvertTest, ISOWeekTextsAgreeWithQtForEveryDay)
{
    const TKrvRefDate first = GregorianYMDToRefDate(1600, 1, 1);
    const TKrvRefDate last = GregorianYMDToRefDate(2400, 12, 31);
    int mismatches = 0;
    for (TKrvRefDate rd = first; rd <= last; ++rd) {
        const TKrvYMD ymd = RefDateToGregorianYMD(rd);
        int qtYear = 0;
        const int qtWeek = QDate(ymd.FYear, ymd.FMonth, ymd.FDay).weekNumber(&qtYear);
        const QString expected = QStringLiteral("%1-W%2-%3")
                                     .arg(qtYear, 4, 10, QLatin1Char('0'))
                                     .arg(qtWeek, 2, 10, QLatin1Char('0'))
                                     .arg(QDate(ymd.FYear, ymd.FMonth, ymd.FDay).dayOfWeek());
        const QString text = RefDateToISOWeekText(rd, krvGregorian, false);
        TKrvRefDate back = 0;
        if (text != expected || !ISOWeekTextToRefDate(text, krvGregorian, back) || back != rd) {
            if (++mismatches <= 5)
                ADD_FAILURE() << text.toStdString() << " vs " << expected.toStdString();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ConvertTest, DateTimeTextsAreSplitAndRead)
{
    struct Case {
        const char *name;
        const char *text;
        TKrvDateSeparationType type;
        const char *date;
        const char *time;
    };
    // clang-format off
    const Case cases[] = {
        {"era word ends the date",   "15 Mar 44 BC 14:30:05", dstEra,     "15 Mar 44BC",  "14:30:05"},
        {"AD word",                  "Tuesday 12 Mar 2024 AD 2:30 PM", dstEra, "Tuesday 12 Mar 2024AD", "2:30 PM"},
        {"no era: three words",      "12 Mar 2024 14:30",     dstEra,     "12 Mar 2024",  "14:30"},
        {"three words",              "Mar 12, 2024 2:30 PM",  dstSpace,   "Mar 12, 2024", "2:30 PM"},
        {"doubled blanks",           "12  Mar 2024   14:30",  dstSpace,   "12 Mar 2024",  "14:30"},
        {"fewer than three blanks",  "12 Mar 2024",           dstSpace,   "12 Mar 2024",  ""},
        {"first blank",              "12/03/2024 14:30:05",   dstNoSpace, "12/03/2024",   "14:30:05"},
        {"no blank",                 "12/03/2024",            dstNoSpace, "12/03/2024",   ""},
        {"empty",                    "",                      dstEra,     "",             ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString date, time;
        SplitDateTimeText(QString::fromUtf8(c.text), words, c.type, date, time);
        EXPECT_EQ(date, QString::fromUtf8(c.date));
        EXPECT_EQ(time, QString::fromUtf8(c.time));
    }
    TKrvRefDateTime rdt = 1;
    EXPECT_TRUE(TextToRefDateTime(QStringLiteral("15 Mar 44 BC 14:30:05"), S, words, timeWords, false, yiCutOff, dstEra,
                                  krvJulian, rdt));
    const TKrvRefDate idesOfMarch = JulianYMDToRefDate(-43, 3, 15);
    EXPECT_DOUBLE_EQ(rdt, idesOfMarch - TKrvHMS(14, 30, 5, 0).TimeValue());
    EXPECT_TRUE(TextToRefDateTime(QStringLiteral("12/03/2024"), S, words, timeWords, false, yiCutOff, dstNoSpace,
                                  krvGregorian, rdt));
    EXPECT_DOUBLE_EQ(rdt, GregorianYMDToRefDate(2024, 3, 12));
    EXPECT_FALSE(TextToRefDateTime(QStringLiteral("12/03/2024 25:00"), S, words, timeWords, false, yiCutOff,
                                   dstNoSpace, krvGregorian, rdt));
    EXPECT_EQ(rdt, 0);
    EXPECT_FALSE(TextToRefDateTime(QStringLiteral("31/02/2024 10:00"), S, words, timeWords, false, yiCutOff,
                                   dstNoSpace, krvGregorian, rdt));
}

// In a year-first order the era word follows the year, and the month and day come after it.
TEST_F(ConvertTest, YearFirstDateTimesEndAfterTheDayNotAtTheEraWord)
{
    const TFormatSettings sv = LocaleFormatSettings(QStringLiteral("sv_SE"));
    struct Case {
        const char *text;
        bool ok;
        TKrvYMD date;
        TKrvHMS time;
    };
    // clang-format off
    const Case cases[] = {
        {"44 BC mars 15 14:30",         true,  TKrvYMD(-43, 3, 15), TKrvHMS(14, 30, 0, 0)},
        {"måndag 5 AD mars 1 2:30 em",  true,  TKrvYMD(5, 3, 1),    TKrvHMS(14, 30, 0, 0)},
        {"44 BC-03-15 14:30",           true,  TKrvYMD(-43, 3, 15), TKrvHMS(14, 30, 0, 0)},
        {"44 BC mars 15",               true,  TKrvYMD(-43, 3, 15), TKrvHMS()},
        {"44 BC mars 15 25:00",         false, TKrvYMD(),           TKrvHMS()},
        {"44 BC mars",                  false, TKrvYMD(),           TKrvHMS()},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TKrvRefDateTime rdt = 1;
        EXPECT_EQ(TextToRefDateTime(QString::fromUtf8(c.text), sv, words, timeWords, false, yiCutOff, dstEra, krvJulian,
                                    rdt),
                  c.ok);
        EXPECT_DOUBLE_EQ(rdt, c.ok ? ComposeDayAndTime(JulianYMDToRefDate(c.date), c.time.TimeValue()) : 0.0);
    }
}

TEST_F(ConvertTest, DefaultWordsAreTheEnglishDefaults)
{
    EXPECT_EQ(DefaultDateStrings().StrToday, GlobalString(rgToday));
    EXPECT_EQ(DefaultDateStrings().StrBCE, "BC");
    EXPECT_EQ(DefaultDateStrings().StrCE, "AD");
    EXPECT_EQ(DefaultTimeStrings().StrNoon, GlobalString(rgNoon));
    TKrvYMD ymd;
    TextToYMD(QStringLiteral("Yesterday"), yiCutOff, krvGregorian, ymd);
    EXPECT_EQ(ymd, TKrvYMD(2024, 3, 11));
}

} // namespace
