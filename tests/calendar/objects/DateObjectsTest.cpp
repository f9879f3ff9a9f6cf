// The date and date-time objects and their components. Figures are checked against independent
// facts: reference dates, weekdays, ISO weeks and day counts from Python's proleptic Gregorian
// datetime (whose ordinal is our reference date), Excel serials (2000-01-01 is 36526), Unix, Mac and
// Core Data stamps and Windows file times of well-known instants (1 000 000 000 s is 2001-09-09
// 01:46:40 UTC; the 1904 and 1970 epochs are 2 082 844 800 s apart; 1970 is file time
// 116444736000000000), Julian Days from Meeus (Sputnik 1957 October 4.81 is JD 2436116.31), the
// ISO 8601 week examples, Qt's Julian and Islamic civil calendars, and Hebrew dates of published
// holidays (Purim 5784, 14 Adar II, was 24 March 2024; Rosh Hashanah 5785 was 3 October 2024).

#include "DateTestSupport.h"
#include "KrvCalendarDate.h"
#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarYear.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace datetest;

namespace {
// Counts a date's date and null changes. Attach replaces any handlers already set on that date,
// and the handlers ignore the sender.
struct EventLog {
    int dateChanges = 0;
    int nullChanges = 0;
    void Attach(TKrvDateBase &d)
    {
        d.OnDateChange = [this](TKrvBaseClass *) { ++dateChanges; };
        d.OnNullChange = [this](TKrvBaseClass *) { ++nullChanges; };
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Derived figures of a date

TEST(DateObject, DerivedFiguresAgainstIndependentCounts)
{
    struct Case {
        const char *name;
        std::int32_t y, m, d;
        TKrvRefDate refDate;  // Python date.toordinal()
        std::int32_t dow;     // 1 = Sunday
        std::int32_t isoDow;  // 1 = Monday
        // daysLeft and daysLeftInMonth count the days after the date, so 31 December and the last
        // day of a month give 0.
        std::int32_t dayOfYear, daysLeft, daysLeftInMonth;
        bool leap;
        double julianDay;     // at noon
        // ansi counts 1 January 1601 as day 1, and microsoft counts 30 December 1899 as day 0, as
        // the first rows show.
        std::int32_t ansi, microsoft;
        const char *isoWeek, *digits;
    };
    // clang-format off
    const Case cases[] = {
        {"Y2K",              2000,  1,  1,  730120, 7, 6,   1, 365, 30, true,  2451545, 145732, 36526, "1999-W52-6", "20000101"},
        {"ANSI day 1",       1601,  1,  1,  584389, 2, 1,   1, 364, 30, false, 2305814,      1, -109205, "1601-W01-1", "16010101"},
        {"Microsoft day 0",  1899, 12, 30,  693594, 7, 6, 364,   1,  1, false, 2415019, 109206,     0, "1899-W52-6", "18991230"},
        {"MJD day 0",        1858, 11, 17,  678576, 4, 3, 321,  44, 13, false, 2400001,  94188, -15018, "1858-W46-3", "18581117"},
        {"leap day",         2024,  2, 29,  738945, 5, 4,  60, 306,  0, true,  2460370, 154557, 45351, "2024-W09-4", "20240229"},
        {"leap year's end",  2024, 12, 31,  739251, 3, 2, 366,   0,  0, true,  2460676, 154863, 45657, "2025-W01-2", "20241231"},
        {"Gregorian reform", 1582, 10, 15,  577736, 6, 5, 288,  77, 16, false, 2299161,  -6652, -115858, "1582-W41-5", "15821015"},
        {"last of 9999",     9999, 12, 31, 3652059, 6, 5, 365,   0,  0, false, 5373484, 3067671, 2958465, "9999-W52-5", "99991231"},
        {"first of year 1",     1,  1,  1,       1, 2, 1,   1, 364, 30, false, 1721426, -584387, -693593, "0001-W01-1", "00010101"},
        {"ISO 2009-W01-1",   2008, 12, 29,  733405, 2, 1, 364,   2,  2, true,  2454830, 149017, 39811, "2009-W01-1", "20081229"},
        {"ISO 2009-W53-7",   2010,  1,  3,  733775, 1, 7,   3, 362, 28, false, 2455200, 149387, 40181, "2009-W53-7", "20100103"},
        {"ISO 2004-W53-6",   2005,  1,  1,  731947, 7, 6,   1, 364, 30, false, 2453372, 147559, 38353, "2004-W53-6", "20050101"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The columns all follow from the reference date: ansi = refDate − 584,388, microsoft =
        // refDate − 693,594, and the noon Julian Day = refDate + 1,721,425. For Y2K, 730,120 gives
        // 145,732, then 36,526, then 2,451,545.
        SCOPED_TRACE(c.name);
        TKrvDate date;
        date.SetAsYMD(TKrvYMD(c.y, c.m, c.d));
        EXPECT_EQ(date.AsRefDate(), c.refDate);
        EXPECT_EQ(date.DayOfWeek(), c.dow);
        EXPECT_EQ(date.DayOfWeekAsType(), static_cast<TKrvDayOfWeek>(c.dow));
        EXPECT_EQ(date.ISODayOfWeek(), c.isoDow);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(date.DaysLeftInYear(), c.daysLeft);
        EXPECT_EQ(date.DaysLeftInMonth(), c.daysLeftInMonth);
        EXPECT_EQ(date.IsLeapYear(), c.leap);
        EXPECT_EQ(date.DaysInYear(), c.leap ? 366 : 365);
        // A date's Julian Day is that of its noon, so it is a whole number.
        EXPECT_EQ(date.AsJulianDay(), c.julianDay);
        // MJD = JD − 2,400,000.5, so with the whole-number Julian Days here each MJD ends in .5.
        EXPECT_EQ(date.AsModifiedJulianDay(), c.julianDay - 2400000.5);
        EXPECT_EQ(date.AsANSIDate(), c.ansi);
        EXPECT_EQ(date.AsMicrosoftDate(), c.microsoft);
        // 1 January 2000 is a Saturday (dow 7, ISO 6). It belongs to week 52 of ISO year 1999,
        // because ISO week 1 is the week holding the year's first Thursday.
        EXPECT_EQ(Utf8(date.AsISOWeekStr()), c.isoWeek);
        EXPECT_EQ(Utf8(date.AsDigitStr()), c.digits);
        // A date's system date value equals its serial with no time fraction.
        EXPECT_EQ(date.AsDateTime(), c.microsoft);
        EXPECT_EQ(date.Year(), c.y);
        EXPECT_EQ(date.Month(), c.m);
        EXPECT_EQ(date.Day(), c.d);
        EXPECT_EQ(date.MonthAsType(), static_cast<TKrvMonth>(c.m));
    }
}

// Every writable day count and number moves back to the day it was read from.
TEST(DateObject, WrittenFiguresReturnToTheirDay)
{
    // The days include reference dates 0 and −1 before year 1, and 44 BC.
    const TKrvRefDate days[] = {G(2000, 1, 1), G(1858, 11, 17), G(1601, 1, 1), G(2024, 2, 29), G(-43, 3, 15), 1, 0, -1};
    for (const TKrvRefDate rd : days) {
        SCOPED_TRACE(rd);
        TKrvDate source;
        source.SetAsRefDate(rd);
        // d starts on 15 June 1990 and is reset before each write. A write that silently did
        // nothing would leave 1990 and fail, since no listed day is that date.
        TKrvDate d;
        d.SetAsRefDate(G(1990, 6, 15));
        d.SetAsJulianDay(source.AsJulianDay());
        EXPECT_EQ(d.AsRefDate(), rd);
        d.SetAsRefDate(G(1990, 6, 15));
        d.SetAsModifiedJulianDay(source.AsModifiedJulianDay());
        EXPECT_EQ(d.AsRefDate(), rd);
        d.SetAsRefDate(G(1990, 6, 15));
        d.SetAsANSIDate(source.AsANSIDate());
        EXPECT_EQ(d.AsRefDate(), rd);
        d.SetAsRefDate(G(1990, 6, 15));
        d.SetAsMicrosoftDate(source.AsMicrosoftDate());
        EXPECT_EQ(d.AsRefDate(), rd);
        d.SetAsRefDate(G(1990, 6, 15));
        d.SetAsYMD(source.AsYMD());
        EXPECT_EQ(d.AsRefDate(), rd);
    }
}

TEST(DateObject, JulianDayWrittenAsAnyInstantOfTheDay)
{
    TKrvDate d;
    // A Julian Day runs from one .5 to just before the next, so 2451544.5 and 2451545.49 both fall
    // on 1 January 2000.
    d.SetAsJulianDay(2451544.5); // midnight starting 1 January 2000
    EXPECT_EQ(d.AsRefDate(), G(2000, 1, 1));
    d.SetAsJulianDay(2451545.49);
    EXPECT_EQ(d.AsRefDate(), G(2000, 1, 1));
    d.SetAsModifiedJulianDay(0);
    EXPECT_EQ(d.AsRefDate(), G(1858, 11, 17));
    // MJD 0 is the midnight starting 17 November 1858. Read back, the date reports its noon, MJD
    // 0.5.
    EXPECT_EQ(d.AsModifiedJulianDay(), 0.5);
}

// Writing one part clamps it into range and cuts the day to the new month's length instead of
// rolling over. Month 13 becomes 12, day 0 becomes 1, and 31 January with month 2 becomes 28 or 29
// February.
TEST(DateObject, WritingPartsCutsTheDayToTheMonth)
{
    struct Case {
        const char *name;
        TKrvYMD start;
        char part; // 'y', 'm', 'd'
        std::int32_t value;
        TKrvYMD expected;
    };
    // clang-format off
    const Case cases[] = {
        {"day 31 in April",        {2024, 4, 10}, 'd', 31, {2024, 4, 30}},
        {"day 0",                  {2024, 4, 10}, 'd',  0, {2024, 4, 1}},
        {"month 2 on the 31st",    {2023, 1, 31}, 'm',  2, {2023, 2, 28}},
        {"month 2 in a leap year", {2024, 1, 31}, 'm',  2, {2024, 2, 29}},
        {"month 13",               {2024, 1, 15}, 'm', 13, {2024, 12, 15}},
        {"month 0",                {2024, 5, 15}, 'm',  0, {2024, 1, 15}},
        {"common year",            {2024, 2, 29}, 'y', 2023, {2023, 2, 28}},
        {"year 0 is leap",         {2024, 2, 29}, 'y', 0, {0, 2, 29}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDate d;
        d.SetAsYMD(c.start);
        if (c.part == 'y')
            d.SetYear(c.value);
        else if (c.part == 'm')
            d.SetMonth(c.value);
        else
            d.SetDay(c.value);
        EXPECT_EQ(d.AsYMD(), c.expected);
        // The reference date must match the clamped parts, so the cut applies to the stored day
        // and not only to the parts shown.
        EXPECT_EQ(d.AsRefDate(), G(c.expected.FYear, c.expected.FMonth, c.expected.FDay));
    }
    TKrvDate d;
    d.SetAsYMD(TKrvYMD(2024, 2, 29));
    // 29 February plus one year lands in common 2025 and is cut to 28 February. Setting December
    // afterwards keeps day 28.
    d.AddYears(1);
    EXPECT_EQ(d.AsYMD(), TKrvYMD(2025, 2, 28));
    d.SetMonthAsType(mthDecember);
    EXPECT_EQ(d.AsYMD(), TKrvYMD(2025, 12, 28));
}

TEST(DateObject, DayOfYearAndDaysLeftWrites)
{
    struct Case {
        const char *name;
        TKrvYMD start;
        char what; // 'y' day of year, 'l' days left in year, 'm' days left in month
        std::int32_t value;
        TKrvYMD expected;
    };
    // clang-format off
    const Case cases[] = {
        {"day 366 of a common year",  {2023, 5, 5}, 'y', 366, {2023, 12, 31}},
        {"day 0",                     {2023, 5, 5}, 'y',   0, {2023, 1, 1}},
        {"day 60 of a leap year",     {2024, 5, 5}, 'y',  60, {2024, 2, 29}},
        {"400 left",                  {2024, 5, 5}, 'l', 400, {2024, 1, 1}},
        {"-1 left",                   {2024, 5, 5}, 'l',  -1, {2024, 12, 31}},
        {"0 left",                    {2024, 5, 5}, 'l',   0, {2024, 12, 31}},
        {"365 left in a leap year",   {2024, 5, 5}, 'l', 365, {2024, 1, 1}},
        {"1 left",                    {2024, 5, 5}, 'l',   1, {2024, 12, 30}},
        {"0 left in the month",       {2024, 3, 1}, 'm',   0, {2024, 3, 31}},
        {"-5 left in the month",      {2024, 3, 1}, 'm',  -5, {2024, 3, 31}},
        {"10 left in the month",      {2024, 3, 1}, 'm',  10, {2024, 3, 21}},
        {"30 left in March",          {2024, 3, 5}, 'm',  30, {2024, 3, 1}},
        {"99 left in February",       {2024, 2, 5}, 'm',  99, {2024, 2, 1}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDate d;
        d.SetAsYMD(c.start);
        if (c.what == 'y')
            d.SetDayOfYear(c.value);
        else if (c.what == 'l')
            d.SetDaysLeftInYear(c.value);
        else
            d.SetDaysLeftInMonth(c.value);
        EXPECT_EQ(d.AsYMD(), c.expected);
    }
}

// The Julian calendar in use re-splits the same day; the month's length and the day are taken in
// the same calendar, so 1 March has 30 days left in both.
TEST(DateObject, CalendarOfTheFormatterDecides)
{
    TKrvDateFormatter f;
    TKrvDate d;
    d.SetAsRefDate(G(2024, 3, 12));
    d.SetFormatter(&f);
    EXPECT_EQ(d.CalendarTypeUsed(), krvGregorian);
    Listener listener(&d);
    // Switching the formatter's calendar keeps the reference date and only re-splits it: Gregorian
    // 12 March 2024 is Julian 28 February 2024, 13 days earlier.
    f.SetCalendarType(krvJulian);
    EXPECT_EQ(d.CalendarTypeUsed(), krvJulian);
    EXPECT_EQ(d.AsRefDate(), G(2024, 3, 12));
    EXPECT_EQ(d.AsYMD(), TKrvYMD(2024, 2, 28)); // Qt's Julian calendar agrees, below
    const auto julian = QCalendar(QCalendar::System::Julian).partsFromDate(QDate(2024, 3, 12));
    EXPECT_EQ(d.AsYMD(), TKrvYMD(julian.year, julian.month, julian.day));
    EXPECT_EQ(d.DayOfYear(), 31 + 28);
    EXPECT_TRUE(d.IsLeapYear());

    // Julian 1900 is a leap year, Gregorian 1900 is not.
    d.SetAsYMD(TKrvYMD(1900, 3, 1));
    EXPECT_TRUE(d.IsLeapYear());
    EXPECT_EQ(d.DaysInYear(), 366);
    // March has 31 days in both calendars, so day 1 leaves 30.
    EXPECT_EQ(d.DaysLeftInMonth(), 30);
    EXPECT_EQ(d.DayOfYear(), 61);
    EXPECT_EQ(d.AsRefDate(), G(1900, 3, 14));
    // Back in the Gregorian calendar, the same reference date reads as 14 March 1900, in a common
    // year.
    f.SetCalendarType(krvGregorian);
    EXPECT_EQ(d.AsYMD(), TKrvYMD(1900, 3, 14));
    EXPECT_FALSE(d.IsLeapYear());
    d.SetAsYMD(TKrvYMD(1900, 3, 1));
    EXPECT_EQ(d.DaysLeftInMonth(), 30);
    // Gregorian 1 March 1900 is day 31 + 28 + 1 = 60. The listener's two changes are the two
    // SetAsYMD writes.
    EXPECT_EQ(d.DayOfYear(), 60);
    // A formatter's change is no change of the date: listeners hear only the writes.
    EXPECT_EQ(listener.changes, 2);
}

TEST(DateObject, OtherCalendarsAgainstPublishedDatesAndQt)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    const QCalendar islamic(QCalendar::System::IslamicCivil);
    ASSERT_TRUE(islamic.isValid());
    struct Case {
        const char *name;
        TKrvRefDate rd;
        const char *hebrew;
    };
    // clang-format off
    const Case cases[] = {
        {"Y2K",                 G(2000, 1, 1),   "23 Tevet 5760"},
        {"Purim 5784",          G(2024, 3, 24),  "14 Adar II 5784"},
        {"Rosh Hashanah 5785",  G(2024, 10, 3),  "1 Tishri 5785"},
        {"Yom Kippur 5785",     G(2024, 10, 12), "10 Tishri 5785"},
        {"Passover 5785",       G(2025, 4, 13),  "15 Nisan 5785"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDate d;
        d.SetAsRefDate(c.rd);
        EXPECT_EQ(Utf8(d.AsHebrewDateStr()), c.hebrew);
        const TKrvYMD g = RefDateToGregorianYMD(c.rd);
        const auto m = islamic.partsFromDate(QDate(g.FYear, g.FMonth, g.FDay));
        // The Muslim text is expected as day, default month name and year. The parts are taken
        // from Qt's Islamic civil calendar for the same Gregorian day.
        EXPECT_EQ(d.AsMuslimDateStr(), QStringLiteral("%1 %2 %3").arg(m.day).arg(DefaultMuslimMonths[m.month]).arg(m.year));
    }
    // The formatter's own month lists.
    TKrvDateFormatter f;
    f.SetMuslimMonthType(mmAlternate1);
    f.SetHebrewMonthType(hmAlternate1);
    TKrvDate d;
    d.SetAsRefDate(G(2024, 3, 11));
    d.SetFormatter(&f);
    // 11 March 2024 is 1 Ramadan 1445 and 1 Adar II 5784. With mmAlternate1 the month is spelled
    // Ramadan instead of the default Ramadaan.
    EXPECT_EQ(Utf8(d.AsMuslimDateStr()), "1 Ramadan 1445");
    EXPECT_EQ(Utf8(d.AsHebrewDateStr()), "1 Adar II 5784");
}

TEST(DateObject, RomanDateAndStarSign)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDate d;
    // The Roman text uses the Julian date, 15 March 44 BC, A.U.C. 710. The star sign uses the
    // calendar in use, Gregorian, where the day is 13 March, still Pisces.
    d.SetAsRefDate(J(-43, 3, 15));
    EXPECT_EQ(Utf8(d.AsRomanDateStr()), "Ides of Mar 710 A.U.C.");
    EXPECT_EQ(Utf8(d.AsStarSign()), "Pisces");
    d.SetAsRefDate(J(2024, 2, 25));
    // 25 February of Julian leap year 2024 is the doubled day.
    EXPECT_EQ(Utf8(d.AsRomanDateStr()), "a.d. bis 6 Kal. Mar 2777 A.U.C.");
    // Star signs of the day in the calendar in use, boundaries included.
    struct Case {
        TKrvYMD ymd;
        const char *sign;
    };
    // 21 March, 23 July and 23 August are the first days of Aries, Leo and Virgo. 25 December lies
    // inside Capricorn.
    const Case cases[] = {{{2024, 3, 21}, "Aries"}, {{2024, 12, 25}, "Capricorn"}, {{2024, 7, 23}, "Leo"},
                          {{2024, 8, 23}, "Virgo"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sign);
        d.SetAsYMD(c.ymd);
        EXPECT_EQ(Utf8(d.AsStarSign()), c.sign);
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(DateObject, TextsWithoutFormatter)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDate d;
    d.SetAsYMD(TKrvYMD(2024, 3, 12));
    EXPECT_EQ(Utf8(d.AsString()), "12 Mar 2024");
    EXPECT_EQ(Utf8(d.AsGregorianStr()), "12 Mar 2024");
    // Without a formatter, the Julian text is 13 days behind the Gregorian 12 March 2024.
    EXPECT_EQ(Utf8(d.AsJulianStr()), "28 Feb 2024");
    EXPECT_EQ(Utf8(d.AsMSAccessStr()), "#03/12/2024#");
    EXPECT_EQ(Utf8(d.AsANSISQLStr()), "{ d '2024-03-12' }");
    EXPECT_EQ(Utf8(d.AsISOWeekStr()), "2024-W11-2");
    d.SetAsRefDate(J(-43, 3, 15));
    // AsString uses the Gregorian calendar by default, where Julian 15 March 44 BC is 13 March.
    // Year −43 is written as 44 BC.
    EXPECT_EQ(Utf8(d.AsString()), "13 Mar 44 BC");
    EXPECT_EQ(Utf8(d.AsJulianStr()), "15 Mar 44 BC");
    d.SetEraAbbrev(kaCustom);
    // With kaCustom, the custom BCE text replaces " BC", including its leading space.
    d.SetCustomBCE(QStringLiteral(" B.C.E."));
    EXPECT_EQ(Utf8(d.AsJulianStr()), "15 Mar 44 B.C.E.");
}

TEST(DateObject, TextsAreRead)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    struct Case {
        const char *name;
        // Each case picks its reader through a member pointer, so one loop covers every text
        // writer.
        void (TKrvDate::*writer)(const QString &);
        const char *text;
        TKrvRefDate expected;
    };
    // clang-format off
    const Case cases[] = {
        {"date text",            &TKrvDate::SetAsString,       "12 Mar 2024",        G(2024, 3, 12)},
        {"date text, day cut",   &TKrvDate::SetAsString,       "31/04/2024",         G(2024, 4, 30)},
        {"BC date",              &TKrvDate::SetAsString,       "15 Mar 44 BC",       G(-43, 3, 15)},
        {"Gregorian text",       &TKrvDate::SetAsGregorianStr, "25 Dec 1999",        G(1999, 12, 25)},
        {"Julian text",          &TKrvDate::SetAsJulianStr,    "25 Dec 1999",        J(1999, 12, 25)},
        {"Julian BC text",       &TKrvDate::SetAsJulianStr,    "15 Mar 44 BC",       J(-43, 3, 15)},
        {"digits",               &TKrvDate::SetAsDigitStr,     "20240312",           G(2024, 3, 12)},
        {"digits, day cut",      &TKrvDate::SetAsDigitStr,     "20230231",           G(2023, 2, 28)},
        {"ISO week",             &TKrvDate::SetAsISOWeekStr,   "2009-W53-7",         G(2010, 1, 3)},
        {"ISO week, compact",    &TKrvDate::SetAsISOWeekStr,   "2009W011",           G(2008, 12, 29)},
        {"Access",               &TKrvDate::SetAsMSAccessStr,  "#03/12/2024#",       G(2024, 3, 12)},
        {"Access, day cut",      &TKrvDate::SetAsMSAccessStr,  "#02/30/2023#",       G(2023, 2, 28)},
        {"SQL",                  &TKrvDate::SetAsANSISQLStr,   "{ d '2024-03-12' }", G(2024, 3, 12)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDate d;
        // The date starts on 15 June 1990, so a text that is ignored fails the check.
        d.SetAsRefDate(G(1990, 6, 15));
        (d.*c.writer)(QString::fromUtf8(c.text));
        EXPECT_FALSE(d.Null());
        // Texts with a day beyond the month are cut rather than rejected: 31/04/2024 becomes 30
        // April and #02/30/2023# becomes 28 February.
        EXPECT_EQ(d.AsRefDate(), c.expected);
    }
}

// Text without a date leaves the date where it was; the database texts and empty texts make it null.
TEST(DateObject, UnreadableAndEmptyTexts)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    struct Case {
        const char *name;
        void (TKrvDate::*writer)(const QString &);
        const char *text;
        bool null;
    };
    // clang-format off
    const Case cases[] = {
        {"date text, garbage",    &TKrvDate::SetAsString,       "abc",         false},
        {"date text, empty",      &TKrvDate::SetAsString,       "",            false},
        {"Gregorian, garbage",    &TKrvDate::SetAsGregorianStr, "no date",     false},
        {"Julian, garbage",       &TKrvDate::SetAsJulianStr,    "xyz",         false},
        {"ISO week, garbage",     &TKrvDate::SetAsISOWeekStr,   "2024-W11-8",  false},
        {"ISO week, empty",       &TKrvDate::SetAsISOWeekStr,   "  ",          true},
        {"digits, empty",         &TKrvDate::SetAsDigitStr,     " ",           true},
        {"digits, garbage",       &TKrvDate::SetAsDigitStr,     "abcdefgh",    false},
        {"digits, month 0",       &TKrvDate::SetAsDigitStr,     "20240012",    false},
        {"Access, empty",         &TKrvDate::SetAsMSAccessStr,  "",            true},
        {"Access, zero part",     &TKrvDate::SetAsMSAccessStr,  "#00/12/2024#", true},
        {"SQL, empty",            &TKrvDate::SetAsANSISQLStr,   "",            true},
        {"SQL, year 0",           &TKrvDate::SetAsANSISQLStr,   "{ d '0000-03-12' }", true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDate d;
        d.SetAsRefDate(G(1990, 6, 15));
        (d.*c.writer)(QString::fromUtf8(c.text));
        // Unreadable texts keep the date. The ISO week, digit, Access and SQL writers make it null
        // on blank or empty text, and Access and SQL also on a zero part. A digit text with month
        // 0 keeps the date.
        EXPECT_EQ(d.Null(), c.null);
        if (!c.null) {
            // Only the cases that stay non-null have a date to check, and it must still be the
            // starting day.
            EXPECT_EQ(d.AsRefDate(), G(1990, 6, 15));
        }
    }
}

TEST(DateObject, InterchangeTextsOnlyForYearsOneTo9999)
{
    // Year 0, 10000 and −500 all lie outside 1..9999.
    const TKrvYMD outside[] = {{0, 6, 1}, {10000, 1, 1}, {-500, 3, 1}};
    for (const TKrvYMD &ymd : outside) {
        SCOPED_TRACE(ymd.FYear);
        TKrvDate d;
        d.SetAsYMD(ymd);
        EXPECT_TRUE(d.AsDigitStr().isEmpty());
        EXPECT_TRUE(d.AsISOWeekStr().isEmpty());
        // Outside that range, the system date value of a date reads 0.
        EXPECT_EQ(d.AsDateTime(), 0);
        TKrvDateTime dt;
        dt.SetAsYMD(ymd);
        EXPECT_TRUE(dt.AsISOStr().isEmpty());
        EXPECT_TRUE(dt.AsTimeStamp().isEmpty());
        EXPECT_EQ(dt.AsDateTime(), 0);
        EXPECT_NE(dt.AsUnixTimestamp(), 0); // the numeric forms stay
    }
    // File times cover 1601 to 30828, whatever the system date value covers.
    TKrvDateTime dt;
    dt.SetAsYMD(TKrvYMD(0, 6, 1));
    // 1 June of year 0 lies before 1601, so the file time reads 0.
    EXPECT_EQ(dt.AsFileTime(), 0);
    dt.AssignYMDHMS(TKrvYMD(10000, 1, 1), TKrvHMS(0, 0, 0, 0));
    // File time counts 100-nanosecond ticks, 864,000,000,000 a day. 31 December 9999 is ANSI day
    // 3,067,671, with 1 January 1601 as day 1, so 1 January 10000 starts 3,067,671 days after file
    // time 0.
    EXPECT_EQ(dt.AsFileTime(), std::int64_t{3067671} * 864000000000);
    // The value is reset to reference date 5 first, so the read-back proves the file-time write.
    dt.SetAsRefDate(5);
    dt.SetAsFileTime(std::int64_t{3067671} * 864000000000);
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(10000, 1, 1));
}

TEST(DateObject, FormatterTextsAndOptions)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDateFormatter f;
    f.SetLongMonthName(true);
    f.SetInclDOW(true);
    TKrvDate d;
    d.SetAsYMD(TKrvYMD(2024, 3, 12));
    d.SetFormatter(&f);
    // With long month names and the weekday on, the weekday comes first.
    EXPECT_EQ(Utf8(d.AsString()), "Tue 12 March 2024");
    f.SetInclDOW(false);
    f.SetDateOrder(kdoYMD);
    EXPECT_EQ(Utf8(d.AsString()), "2024 March 12");
    // Reading follows the formatter's year-month-day order and long names, and cuts 30 February
    // 2023 to 28.
    d.SetAsString(QStringLiteral("2023 February 30"));
    EXPECT_EQ(d.AsRefDate(), G(2023, 2, 28));
    f.SetCalendarType(krvJulian);
    // Gregorian 28 February 2023 is Julian 15 February. AsGregorianStr keeps the formatter's
    // layout but always splits the day in the Gregorian calendar.
    EXPECT_EQ(Utf8(d.AsString()), "2023 February 15");
    EXPECT_EQ(Utf8(d.AsGregorianStr()), "2023 February 28");
}

// ---------------------------------------------------------------------------------------------
// Null state and events

TEST(DateObject, NullState)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDate d;
    d.SetAsYMD(TKrvYMD(2024, 3, 12));
    // An empty SQL text makes the date null, as in the unreadable-text cases.
    d.SetAsANSISQLStr(QString());
    ASSERT_TRUE(d.Null());
    // A null date reads INT_MIN for its reference date and parts, 0 for counts and serials, and
    // false for leap year.
    EXPECT_EQ(d.AsRefDate(), -2147483648);
    EXPECT_EQ(d.Year(), -2147483648);
    EXPECT_EQ(d.Month(), -2147483648);
    EXPECT_EQ(d.Day(), -2147483648);
    EXPECT_EQ(d.MonthAsType(), mthUnknown);
    EXPECT_EQ(d.DayOfWeek(), 0);
    EXPECT_EQ(d.ISODayOfWeek(), 0);
    EXPECT_EQ(d.DayOfYear(), 0);
    EXPECT_EQ(d.DaysLeftInYear(), 0);
    EXPECT_EQ(d.DaysLeftInMonth(), 0);
    EXPECT_FALSE(d.IsLeapYear());
    EXPECT_EQ(d.DaysInYear(), 0);
    EXPECT_EQ(d.AsJulianDay(), 0);
    EXPECT_EQ(d.AsModifiedJulianDay(), 0);
    EXPECT_EQ(d.AsANSIDate(), 0);
    EXPECT_EQ(d.AsMicrosoftDate(), 0);
    EXPECT_EQ(d.AsDateTime(), 0);
    // Without a null formatter, every text of a null date reads "<empty>".
    for (const QString &text : {d.AsString(), d.AsDigitStr(), d.AsISOWeekStr(), d.AsMSAccessStr(), d.AsANSISQLStr(),
                                d.AsGregorianStr(), d.AsJulianStr(), d.AsHebrewDateStr(), d.AsMuslimDateStr(),
                                d.AsRomanDateStr(), d.AsStarSign()})
        EXPECT_EQ(Utf8(text), "<empty>");

    // The null formatter's text, and the object's own in its language.
    TKrvNullFormatter nf;
    nf.SetNullStr(QStringLiteral("-"));
    d.SetNullFormatter(&nf);
    EXPECT_EQ(Utf8(d.AsString()), "-");
    // The null formatter is removed again, so later texts use the object's own null text.
    d.SetNullFormatter(nullptr);

    // Writing the day it last held leaves the null state too.
    d.SetAsYMD(TKrvYMD(2024, 3, 12));
    EXPECT_FALSE(d.Null());
    EXPECT_EQ(d.AsRefDate(), G(2024, 3, 12));

    // AddYears on a null date gives that year.
    d.SetNull(true);
    // The test expects year 5 with the month and day last held, 12 March.
    d.AddYears(5);
    EXPECT_FALSE(d.Null());
    EXPECT_EQ(d.Year(), 5);
    EXPECT_EQ(d.AsYMD(), TKrvYMD(5, 3, 12));
}

TEST(DateObject, EventsFireOncePerRealChangeAndNeverDuringConstruction)
{
    // The handler is set on a fresh date and the date is then destroyed. A count of 0 shows that
    // destruction fires no date change.
    int created = 0;
    {
        TKrvDate d;
        EXPECT_FALSE(d.Null());
        d.OnDateChange = [&](TKrvBaseClass *) { ++created; };
    }
    EXPECT_EQ(created, 0);

    TKrvDate d;
    d.SetAsRefDate(G(2024, 3, 12));
    EventLog log;
    log.Attach(d);
    Listener listener(&d);
    // Writing the day the date already holds, through every setter, must fire nothing. 12 March
    // 2024 is day 31 + 29 + 12 = 72 of the year.
    d.SetAsRefDate(G(2024, 3, 12));
    d.SetYear(2024);
    d.SetMonth(3);
    d.SetDay(12);
    d.SetAsYMD(TKrvYMD(2024, 3, 12));
    d.SetDayOfYear(72);
    EXPECT_EQ(log.dateChanges, 0);
    EXPECT_EQ(listener.changes, 0);

    d.SetDay(13);
    EXPECT_EQ(log.dateChanges, 1);
    EXPECT_EQ(listener.changes, 1);
    d.SetNull(true);
    EXPECT_EQ(log.nullChanges, 1);
    // A second SetNull(true) on a null date is no change and fires nothing.
    d.SetNull(true);
    EXPECT_EQ(log.nullChanges, 1);
    // Leaving the null state: the null change, then the date change.
    d.SetAsRefDate(G(2024, 3, 13));
    EXPECT_EQ(log.nullChanges, 2);
    EXPECT_EQ(log.dateChanges, 2);
    // AssignYMD applies even an equal date (and so never leaves a null object null).
    d.SetNull(true);
    d.AssignYMD(TKrvYMD(2024, 3, 13));
    EXPECT_FALSE(d.Null());
}

TEST(DateObject, LanguageHandlerMayReplaceTheLanguage)
{
    TKrvDate d;
    d.SetAsYMD(TKrvYMD(2024, 3, 21));
    std::vector<TKrvLanguage> seen;
    // The handler receives the new language by reference and may change it. The date then takes
    // the changed value, and its year object follows.
    d.OnLanguageChange = [&](TKrvBaseClass *, TKrvLanguage &language) {
        seen.push_back(language);
        if (language == klFrench)
            language = klGerman;
    };
    d.SetLanguage(klFrench);
    EXPECT_EQ(d.Language(), klGerman);
    EXPECT_EQ(d.YearObject()->Language(), klGerman);
    // Setting German when the date is already German fires nothing, so the handler saw only the
    // first call.
    d.SetLanguage(klGerman);
    EXPECT_EQ(seen.size(), 1u);
    // The star sign text follows the replaced language, German, for the Gregorian day.
    EXPECT_EQ(d.AsStarSign(), RefDateToStarSign(G(2024, 3, 21), klGerman, krvGregorian));
}

// ---------------------------------------------------------------------------------------------
// Date-time

TEST(DateTimeObject, StampsOfWellKnownInstants)
{
    struct Case {
        const char *name;
        std::int32_t y, mo, d, h, mi, s;
        // unix counts seconds since 1970, mac since 1904, coreData since 2001, and fileTime
        // 100-nanosecond ticks since 1601. So mac = unix + 2,082,844,800, coreData = unix −
        // 978,307,200, and fileTime = (unix + 11,644,473,600) × 10,000,000.
        std::int64_t unix, mac, coreData, fileTime;
    };
    // clang-format off
    const Case cases[] = {
        {"Unix epoch",        1970,  1,  1,  0,  0,  0,          0, 2082844800, -978307200, 116444736000000000},
        {"Y2K",               2000,  1,  1,  0,  0,  0,  946684800, 3029529600,  -31622400, 125911584000000000},
        {"a billion seconds", 2001,  9,  9,  1, 46, 40, 1000000000, 3082844800,   21692800, 126444736000000000},
        {"32-bit end",        2038,  1, 19,  3, 14,  7, 2147483647, 4230328447, 1169176447, 137919572470000000},
        {"a second before",   1969, 12, 31, 23, 59, 59,         -1, 2082844799, -978307201, 116444735990000000},
        {"Mac epoch",         1904,  1,  1,  0,  0,  0, -2082844800,         0, -3061152000, 95616288000000000},
        {"Core Data epoch",   2001,  1,  1,  0,  0,  0,  978307200, 3061152000,          0, 126227808000000000},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateTime dt;
        dt.AssignYMDHMS(TKrvYMD(c.y, c.mo, c.d), TKrvHMS(c.h, c.mi, c.s, 0));
        EXPECT_EQ(dt.AsUnixTimestamp(), c.unix);
        EXPECT_EQ(dt.AsMacTimestamp(), c.mac);
        EXPECT_EQ(dt.AsCoreDataTimestamp(), c.coreData);
        EXPECT_EQ(dt.AsFileTime(), c.fileTime);

        const TKrvRefDateTime expected = dt.AsRefDateTime();
        struct Writer {
            void (TKrvDateTime::*set)(std::int64_t);
            std::int64_t value;
        };
        for (const Writer &w : {Writer{&TKrvDateTime::SetAsUnixTimestamp, c.unix},
                                Writer{&TKrvDateTime::SetAsMacTimestamp, c.mac},
                                Writer{&TKrvDateTime::SetAsCoreDataTimestamp, c.coreData},
                                Writer{&TKrvDateTime::SetAsFileTime, c.fileTime}}) {
            TKrvDateTime other;
            // other starts at 5 May 1980, 05:05:05.005, so a write that kept the old date, time or
            // millisecond would fail.
            other.AssignYMDHMS(TKrvYMD(1980, 5, 5), TKrvHMS(5, 5, 5, 5));
            (other.*w.set)(w.value);
            // The tolerance is 1e-9 of a day, about 86 microseconds.
            EXPECT_NEAR(other.AsRefDateTime(), expected, 1e-9);
            EXPECT_EQ(other.AsHMS(), TKrvHMS(c.h, c.mi, c.s, 0));
        }
    }
}

// Seconds are whole seconds of the time shown: a time held a hair below the second, or 600 ms into
// it, still counts that second.
TEST(DateTimeObject, TimestampSecondsAreTheSecondsShown)
{
    TKrvDateTime dt;
    // A time just under 12:00 still counts as 43,200 = 12 × 3,600 seconds.
    dt.SetDateAndTime(UnixEpoch, T(12, 0, 0) - 1e-12);
    EXPECT_EQ(dt.AsUnixTimestamp(), 43200);
    dt.SetDateAndTime(UnixEpoch, T(23, 59, 59, 600));
    // 23:59:59.600 counts as second 86,399 and is not rounded into the next day.
    EXPECT_EQ(dt.AsUnixTimestamp(), 86399);
    dt.SetAsUnixTimestamp(86399);
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(1970, 1, 1));
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(23, 59, 59, 0));
}

TEST(DateTimeObject, JulianDayOfKnownInstants)
{
    struct Case {
        const char *name;
        std::int32_t y, mo, d, h, mi, s;
        double jd;
    };
    // clang-format off
    const Case cases[] = {
        {"J2000.0",       2000,  1,  1, 12,  0,  0, 2451545.0},
        {"midnight Y2K",  2000,  1,  1,  0,  0,  0, 2451544.5},
        {"Sputnik",       1957, 10,  4, 19, 26, 24, 2436116.31},
        {"MJD 0",         1858, 11, 17,  0,  0,  0, 2400000.5},
        {"Meeus 333 Jan 27 noon (Julian)", 0, 0, 0, 0, 0, 0, 1842713.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateTime dt;
        // A zero year marks the row for Julian 27 January 333 at noon, set through J and a day
        // fraction of 0.5.
        if (c.y == 0)
            dt.SetDateAndTime(J(333, 1, 27), 0.5);
        else
            dt.AssignYMDHMS(TKrvYMD(c.y, c.mo, c.d), TKrvHMS(c.h, c.mi, c.s, 0));
        // Sputnik's 19:26:24 is 69,984 / 86,400 = 0.81 of a day after midnight, so JD =
        // 2,436,115.5 + 0.81 = 2,436,116.31.
        EXPECT_NEAR(dt.AsJulianDay(), c.jd, 1e-8);
        EXPECT_NEAR(dt.AsModifiedJulianDay(), c.jd - 2400000.5, 1e-8);
        const TKrvRefDateTime expected = dt.AsRefDateTime();
        TKrvDateTime other;
        other.SetAsJulianDay(c.jd);
        EXPECT_NEAR(other.AsRefDateTime(), expected, 1e-9);
        // The value is reset to 1000.5 first, so the MJD write must move it.
        other.SetAsRefDateTime(1000.5);
        other.SetAsModifiedJulianDay(c.jd - 2400000.5);
        EXPECT_NEAR(other.AsRefDateTime(), expected, 1e-9);
    }
    // Noon ends in .0 and midnight in .5, whatever the calendar in use.
    TKrvDateFormatter f;
    f.SetCalendarType(krvJulian);
    TKrvDateTime dt;
    dt.SetFormatter(&f);
    // Noon of Gregorian 1 January 2000 is JD 2,451,545.0 even with a Julian formatter, because
    // Julian Days depend only on the reference date-time.
    dt.SetDateAndTime(G(2000, 1, 1), 0.5);
    EXPECT_EQ(dt.AsJulianDay(), 2451545.0);
    EXPECT_EQ(dt.AsModifiedJulianDay(), 51544.5);
}

TEST(DateTimeObject, NegativeReferenceDatesCountTheTimeForward)
{
    TKrvDateTime dt;
    // The integral part names the day, and the fraction counts forward from that day's midnight.
    // So −1.25 is day −1 at 0.25 of a day, 06:00, not 1.25 days before day 0.
    dt.SetAsRefDateTime(-1.25);
    EXPECT_EQ(dt.AsRefDate(), -1);
    EXPECT_EQ(dt.AsTime(), 0.25);
    EXPECT_EQ(dt.AsRefDateTime(), -1.25);
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(6, 0, 0, 0));
    EXPECT_EQ(dt.AsYMD(), RefDateToGregorianYMD(-1));
    // 18:00 is 0.75 of the day, which gives −1.75 by the same rule.
    dt.SetHour(18);
    EXPECT_EQ(dt.AsRefDateTime(), -1.75);
    EXPECT_EQ(dt.AsRefDate(), -1);
}

TEST(DateTimeObject, HalfMillisecondRule)
{
    TKrvDateTime dt;
    dt.SetDateAndTime(G(2024, 3, 12), T(14, 30, 5, 250));
    EventLog log;
    log.Attach(dt);
    Listener listener(&dt);
    const double before = dt.AsRefDateTime();
    // Changes below half a millisecond are ignored. One microsecond, and 5.7e-9 of a day ≈ 0.49 ms
    // either way, leave the value unchanged and fire nothing.
    dt.SetAsRefDateTime(before + 0.000001 / 86400); // a microsecond
    dt.SetAsRefDateTime(before + 5.7e-9);
    dt.SetAsRefDateTime(before - 5.7e-9);
    EXPECT_EQ(dt.AsRefDateTime(), before);
    EXPECT_EQ(log.dateChanges, 0);
    EXPECT_EQ(listener.changes, 0);
    // One millisecond counts as a change and moves 250 ms to 251.
    dt.SetAsRefDateTime(before + 1.0 / 86400000); // a millisecond
    EXPECT_EQ(log.dateChanges, 1);
    EXPECT_EQ(dt.Millisecond(), 251);
    // A null object takes even the value it last held.
    const double current = dt.AsRefDateTime();
    dt.SetNull(true);
    dt.SetAsRefDateTime(current);
    EXPECT_FALSE(dt.Null());
    EXPECT_EQ(log.dateChanges, 2);
}

// A fraction that shows as the next midnight is the next day, not 00:00 of the day before.
TEST(DateTimeObject, AlmostMidnightIsTheNextDay)
{
    TKrvDateTime dt;
    // 0.9999999999 of a day is 86,399.99999136 s, which rounds to 86,400,000 ms, a whole day. The
    // value becomes 00:00 of 13 March.
    dt.SetAsRefDateTime(G(2024, 3, 12) + 0.9999999999);
    EXPECT_EQ(dt.AsRefDate(), G(2024, 3, 13));
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(0, 0, 0, 0));
    // The fraction counts forward for negative days too. Day −5 plus a near-whole fraction becomes
    // 00:00 of day −4.
    dt.SetAsRefDateTime(-5.9999999999);
    EXPECT_EQ(dt.AsRefDate(), -4);
    EXPECT_EQ(dt.AsTime(), 0);
    dt.SetAsDateTime(-0.9999999999); // 30 December 1899 at 23:59:59.99999 is 31 December
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(1899, 12, 31));
}

// Each setter clamps its part into range and leaves the other parts and the date alone.
TEST(DateTimeObject, TimePartsAreClamped)
{
    struct Case {
        const char *name;
        void (TKrvDateTime::*set)(std::int32_t);
        std::int32_t value;
        TKrvHMS expected;
    };
    // clang-format off
    const Case cases[] = {
        {"hour 25",    &TKrvDateTime::SetHour,        25,   {23, 30, 5, 250}},
        {"hour -1",    &TKrvDateTime::SetHour,        -1,   {0, 30, 5, 250}},
        {"minute 60",  &TKrvDateTime::SetMinute,      60,   {14, 59, 5, 250}},
        {"second 99",  &TKrvDateTime::SetSecond,      99,   {14, 30, 59, 250}},
        {"ms 1000",    &TKrvDateTime::SetMillisecond, 1000, {14, 30, 5, 999}},
        {"ms -5",      &TKrvDateTime::SetMillisecond, -5,   {14, 30, 5, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateTime dt;
        dt.SetDateAndTime(G(2024, 3, 12), T(14, 30, 5, 250));
        (dt.*c.set)(c.value);
        EXPECT_EQ(dt.AsHMS(), c.expected);
        EXPECT_EQ(dt.AsRefDate(), G(2024, 3, 12));
    }
    TKrvDateTime dt;
    dt.SetDateAndTime(G(2024, 3, 12), T(14, 30, 5, 250));
    // AssignHMS clamps each part on its own: 30 becomes 23, −2 becomes 0, 75 becomes 59, and 5000
    // becomes 999.
    dt.AssignHMS(TKrvHMS(30, -2, 75, 5000));
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(23, 0, 59, 999));
    EXPECT_EQ(dt.AsRefDate(), G(2024, 3, 12));
    EventLog log;
    log.Attach(dt);
    dt.SetHour(40); // clamps to 23, which it already is
    // Hour 40 clamps to 23, the hour already held, so no change fires.
    EXPECT_EQ(log.dateChanges, 0);
}

TEST(DateTimeObject, Texts)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDateTime dt;
    dt.AssignYMDHMS(TKrvYMD(2024, 3, 12), TKrvHMS(14, 30, 5, 250));
    EXPECT_EQ(Utf8(dt.AsDateStr()), "12 Mar 2024");
    EXPECT_EQ(Utf8(dt.AsTimeStr()), "14:30:05");
    EXPECT_EQ(Utf8(dt.AsString()), "12 Mar 2024 14:30:05");
    // The ISO text separates the time parts with dots and keeps milliseconds. The time stamp packs
    // the date, a dash, then hours, minutes, seconds and milliseconds.
    EXPECT_EQ(Utf8(dt.AsISOStr()), "2024-03-12 14.30.05.250");
    EXPECT_EQ(Utf8(dt.AsTimeStamp()), "20240312-143005250");
    EXPECT_EQ(Utf8(dt.AsANSISQLStr()), "{ ts '2024-03-12 14:30:05' }");

    struct Case {
        const char *name;
        void (TKrvDateTime::*writer)(const QString &);
        const char *text;
        TKrvYMD ymd;
        TKrvHMS hms;
    };
    // clang-format off
    const Case cases[] = {
        {"ISO",             &TKrvDateTime::SetAsISOStr,     "2023-07-04T09.08.07.006",      {2023, 7, 4},  {9, 8, 7, 6}},
        {"time stamp",      &TKrvDateTime::SetAsTimeStamp,  "20230704-090807006",           {2023, 7, 4},  {9, 8, 7, 6}},
        {"time stamp, cut", &TKrvDateTime::SetAsTimeStamp,  "20230231-256199999",           {2023, 2, 28}, {23, 59, 59, 999}},
        {"SQL",             &TKrvDateTime::SetAsANSISQLStr, "{ ts '2023-07-04 09:08:07' }", {2023, 7, 4},  {9, 8, 7, 0}},
        {"date and time",   &TKrvDateTime::SetAsString,     "4 Jul 2023 09:08:07",          {2023, 7, 4},  {9, 8, 7, 0}},
        {"BC date and time",&TKrvDateTime::SetAsString,     "15 Mar 44 BC 12:00",           {-43, 3, 15},  {12, 0, 0, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        // In the "cut" case every part is clamped: 31 February 2023 becomes 28, hour 25 becomes
        // 23, minute 61 becomes 59, and second 99 becomes 59.
        SCOPED_TRACE(c.name);
        TKrvDateTime other;
        // The value starts at 1 January 1990, 01:01:01.001, so a stale part would fail.
        other.AssignYMDHMS(TKrvYMD(1990, 1, 1), TKrvHMS(1, 1, 1, 1));
        (other.*c.writer)(QString::fromUtf8(c.text));
        EXPECT_FALSE(other.Null());
        EXPECT_EQ(other.AsYMD(), c.ymd);
        EXPECT_EQ(other.AsHMS(), c.hms);
    }

    // The time text keeps the date; an unreadable date-time text changes nothing.
    TKrvDateTime other;
    other.AssignYMDHMS(TKrvYMD(1990, 1, 1), TKrvHMS(1, 1, 1, 1));
    // "25:70" is clamped to 23:59, with seconds and milliseconds 0, while the date stays.
    other.SetAsTimeStr(QStringLiteral("25:70"));
    EXPECT_EQ(other.AsYMD(), TKrvYMD(1990, 1, 1));
    EXPECT_EQ(other.AsHMS(), TKrvHMS(23, 59, 0, 0));
    other.SetAsString(QStringLiteral("not a date"));
    EXPECT_EQ(other.AsYMD(), TKrvYMD(1990, 1, 1));
    // Empty texts and zero dates make it null.
    for (void (TKrvDateTime::*writer)(const QString &) :
         {&TKrvDateTime::SetAsISOStr, &TKrvDateTime::SetAsTimeStamp, &TKrvDateTime::SetAsANSISQLStr}) {
        TKrvDateTime n;
        (n.*writer)(QString());
        // These three writers make the value null on empty and on unreadable text, unlike
        // SetAsString, which leaves the value alone.
        EXPECT_TRUE(n.Null());
        TKrvDateTime z;
        (z.*writer)(QStringLiteral("garbage"));
        EXPECT_TRUE(z.Null());
    }

    // With a formatter: its time layout and its reader.
    TKrvDateFormatter f;
    // tlHourMinSecMSec adds the milliseconds to the time in the text.
    f.SetTimeLayoutType(tlHourMinSecMSec);
    dt.SetFormatter(&f);
    EXPECT_EQ(Utf8(dt.AsString()), "12 Mar 2024 14:30:05.250");
    dt.SetAsString(QStringLiteral("1 Feb 2020 10:11:12"));
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(2020, 2, 1));
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(10, 11, 12, 0));
    dt.SetAsString(QStringLiteral("no"));
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(2020, 2, 1));
}

TEST(DateTimeObject, SystemDateTimeValue)
{
    // Day 0 of the system date value is 30 December 1899, and the fraction counts forward. So
    // −1.25 is 29 December at 06:00.
    TKrvDateTime dt(-1.25); // 29 December 1899, 06:00
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(1899, 12, 29));
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(6, 0, 0, 0));
    EXPECT_EQ(dt.AsDateTime(), -1.25);
    EXPECT_EQ(dt.AsMicrosoftDate(), -1.25);
    // 45,363 is 12 March 2024, 12 days after 29 February, which is 45,351 in the derived-figures
    // table.
    dt.SetAsMicrosoftDate(45363.75); // 12 March 2024, 18:00
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(2024, 3, 12));
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(18, 0, 0, 0));
    // A date built from the value keeps the day and drops the time.
    TKrvDate d(45363.75);
    EXPECT_EQ(d.AsRefDate(), G(2024, 3, 12));
}

TEST(DateTimeObject, NowAndToday)
{
    PinnedNow now(2024, 3, 12, 14, 30, 5, 250);
    TKrvDateTime dt;
    // With the current instant pinned, default construction takes that instant, and Now() returns
    // to it after other writes.
    EXPECT_EQ(dt.AsYMD(), TKrvYMD(2024, 3, 12));
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(14, 30, 5, 250));
    TKrvDate d;
    EXPECT_EQ(d.AsRefDate(), G(2024, 3, 12));
    d.SetAsRefDate(5);
    d.Now();
    EXPECT_EQ(d.AsRefDate(), G(2024, 3, 12));
    dt.SetAsRefDateTime(5);
    dt.Now();
    EXPECT_EQ(dt.AsHMS(), TKrvHMS(14, 30, 5, 250));
}

TEST(DateTimeObject, NullState)
{
    TKrvDateTime dt;
    dt.SetAsISOStr(QString());
    ASSERT_TRUE(dt.Null());
    // The null reference date-time is INT_MIN as a double.
    EXPECT_EQ(dt.AsRefDateTime(), -2147483648.0);
    EXPECT_EQ(dt.Hour(), -2147483648);
    EXPECT_EQ(dt.Minute(), -2147483648);
    EXPECT_EQ(dt.Second(), -2147483648);
    EXPECT_EQ(dt.Millisecond(), -2147483648);
    EXPECT_EQ(dt.AsTime(), 0);
    EXPECT_EQ(dt.AsJulianDay(), 0);
    EXPECT_EQ(dt.AsUnixTimestamp(), 0);
    EXPECT_EQ(dt.AsFileTime(), 0);
    // Both texts of a null date-time equal its NullString.
    EXPECT_EQ(Utf8(dt.AsString()), Utf8(dt.NullString()));
    EXPECT_EQ(Utf8(dt.AsTimeStr()), Utf8(dt.NullString()));
    // Setting one time part leaves the null state.
    dt.SetMinute(15);
    EXPECT_FALSE(dt.Null());
    EXPECT_EQ(dt.Minute(), 15);
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST(DateObject, DestroyedFormattersLeaveNoLinkBehind)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDate d;
    d.SetAsRefDate(G(2024, 3, 12));
    {
        // Both formatters are destroyed at the end of this scope while the date still refers to
        // them.
        auto f = std::make_unique<TKrvDateFormatter>();
        auto nf = std::make_unique<TKrvNullFormatter>();
        f->SetCalendarType(krvJulian);
        d.SetFormatter(f.get());
        d.SetNullFormatter(nf.get());
        EXPECT_EQ(d.AsYMD(), TKrvYMD(2024, 2, 28));
    }
    // The destroyed formatters clear the links in the date and in its year object.
    EXPECT_EQ(d.Formatter(), nullptr);
    EXPECT_EQ(d.NullFormatter(), nullptr);
    EXPECT_EQ(d.YearObject()->Formatter(), nullptr);
    // Back in the Gregorian calendar: the day is re-split and every figure is usable.
    EXPECT_EQ(d.AsYMD(), TKrvYMD(2024, 3, 12));
    EXPECT_EQ(Utf8(d.AsString()), "12 Mar 2024");
    EXPECT_EQ(d.DayOfYear(), 72);
    d.SetNull(true);
    EXPECT_EQ(Utf8(d.AsString()), "<empty>");

    // The other way round: a date destroyed first leaves no listener in the formatter.
    TKrvDateFormatter f;
    TKrvNullFormatter nf;
    {
        TKrvDateTime dt;
        dt.SetFormatter(&f);
        dt.SetNullFormatter(&nf);
        // Setting a formatter registers the date-time as at least one of its listeners.
        EXPECT_GE(f.ListenerCount(), 1);
    }
    EXPECT_EQ(f.ListenerCount(), 0);
    EXPECT_EQ(nf.ListenerCount(), 0);
    f.SetCalendarType(krvJulian); // no listener to call
}

TEST(DateObject, DestroyedDateTellsItsListeners)
{
    auto d = std::make_unique<TKrvDate>();
    // The listener watches d. Destroying d must report once and clear the listener's source.
    Listener listener(d.get());
    d.reset();
    EXPECT_EQ(listener.destroyed, 1);
    EXPECT_EQ(listener.source, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Sections and components

TEST(DateInfo, SectionAndDateKeptInStep)
{
    TKrvDateInfo info;
    info.SetAsRefDate(G(2023, 1, 31));
    EXPECT_EQ(info.Year(), 2023);
    EXPECT_EQ(info.Month(), 1);
    EXPECT_EQ(info.Day(), 31);
    int dateEvents = 0, nullEvents = 0, sectionEvents = 0;
    // The sender passed to OnDateChange is the info component itself.
    info.OnDateChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &info);
        ++dateEvents;
    };
    info.OnNullChange = [&](QObject *) { ++nullEvents; };
    // Writing the month through the component goes through the section as one date.
    info.SetMonth(2);
    EXPECT_EQ(info.AsRefDate(), G(2023, 2, 28));
    EXPECT_EQ(info.Day(), 28); // copied back from the date
    EXPECT_EQ(dateEvents, 1);
    // The date's own writes reach the section without its OnChange.
    TKrvYMDSection *section = info.AsYMD();
    // The wrapper counts calls and still runs the previous handler, so the section keeps passing
    // its writes to the date.
    section->OnChange = [&, previous = section->OnChange](TKrvBaseSection *s) {
        ++sectionEvents;
        previous(s);
    };
    // In 2023, 31 + 28 + 31 = 90, so day 100 is 10 April.
    info.SetDayOfYear(100);
    EXPECT_EQ(section->YMD(), TKrvYMD(2023, 4, 10));
    EXPECT_EQ(sectionEvents, 0);
    // Null: the section holds zeros.
    info.SetNull(true);
    EXPECT_EQ(nullEvents, 1);
    EXPECT_EQ(section->YMD(), TKrvYMD(0, 0, 0));
    info.SetYear(2020);
    EXPECT_FALSE(info.Null());
    // A year written through the component passes once through the section and takes the date out
    // of the null state.
    EXPECT_EQ(sectionEvents, 1);
    // While loading, nothing is passed on.
    info.SetLoading(true);
    const int before = dateEvents;
    info.SetAsRefDate(G(2000, 1, 1));
    EXPECT_EQ(dateEvents, before);
    EXPECT_EQ(info.Year(), 2000);
    // While loading, a part written through the component does not reach the date, which stays on
    // 1 January 2000.
    info.SetDay(5);
    EXPECT_EQ(info.AsRefDate(), G(2000, 1, 1));
    info.SetLoading(false);
    // Stored-tests.
    EXPECT_TRUE(info.IsAsRefDateStored());
    info.SetStoreValue(false);
    // With SetStoreValue(false), neither the date nor the language is reported as stored.
    EXPECT_FALSE(info.IsAsRefDateStored());
    EXPECT_FALSE(info.IsLanguageStored());
}

TEST(DateTimeInfo, SectionAndDateTimeKeptInStep)
{
    TKrvDateTimeInfo info;
    info.AssignYMDHMS(TKrvYMD(2024, 3, 12), TKrvHMS(14, 30, 5, 250));
    EXPECT_EQ(info.Hour(), 14);
    EXPECT_EQ(info.Millisecond(), 250);
    // Hour 99 clamps to 23, and the component's Hour follows.
    info.SetHour(99);
    EXPECT_EQ(info.AsHMS(), TKrvHMS(23, 30, 5, 250));
    EXPECT_EQ(info.Hour(), 23);
    info.SetDay(31);
    EXPECT_EQ(info.AsYMD(), TKrvYMD(2024, 3, 31));
    info.SetAsUnixTimestamp(0);
    EXPECT_EQ(info.Year(), 1970);
    EXPECT_EQ(info.Hour(), 0);
    info.SetAsTimeStamp(QString());
    EXPECT_TRUE(info.Null());
    // A null date-time leaves a default HMS in its section and year 0 in the component.
    EXPECT_EQ(info.AsYMDHMS()->HMS(), TKrvHMS());
    EXPECT_EQ(info.Year(), 0);
}

TEST(DateInfo, FormatterComponentWiring)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvFormatter formatter;
    TKrvDateInfo info;
    info.SetAsRefDate(G(2024, 3, 12));
    info.SetFormatter(&formatter);
    // The info passes the formatter's date formatter and null formatter on to its date.
    EXPECT_EQ(info.Date()->Formatter(), formatter.DateFormatter());
    EXPECT_EQ(info.Date()->NullFormatter(), formatter.NullFormatter());
    formatter.DateSettings()->SetCalendarType(krvJulian);
    // A calendar set through the formatter's date settings reaches the info and re-splits its
    // date.
    EXPECT_EQ(info.CalendarTypeUsed(), krvJulian);
    EXPECT_EQ(info.Date()->AsYMD(), TKrvYMD(2024, 2, 28));
    info.SetFormatter(nullptr);
    EXPECT_EQ(info.Date()->Formatter(), nullptr);
    EXPECT_EQ(info.Date()->AsYMD(), TKrvYMD(2024, 3, 12));
    // Detaching the formatter removes the info from its listeners and returns the date to the
    // Gregorian split.
    EXPECT_EQ(formatter.ListenerCount(), 0);
}

// The destruction cases: a formatter component destroyed while date components hold it, and the
// components destroyed first, both standalone and as children of a parent that goes.
TEST(DateInfo, FormatterComponentDestroyedFirst)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDateInfo info;
    TKrvDateTimeInfo timeInfo;
    info.SetAsRefDate(G(2024, 3, 12));
    {
        TKrvFormatter formatter;
        formatter.DateSettings()->SetCalendarType(krvJulian);
        info.SetFormatter(&formatter);
        timeInfo.SetFormatter(&formatter);
    }
    // The formatter is destroyed at the end of its scope, and both components lose their links,
    // down to the inner date and date-time.
    EXPECT_EQ(info.Formatter(), nullptr);
    EXPECT_EQ(timeInfo.Formatter(), nullptr);
    EXPECT_EQ(info.Date()->Formatter(), nullptr);
    EXPECT_EQ(info.Date()->NullFormatter(), nullptr);
    EXPECT_EQ(timeInfo.DateTime()->Formatter(), nullptr);
    EXPECT_EQ(Utf8(info.AsString()), "12 Mar 2024");
    EXPECT_FALSE(timeInfo.AsString().isEmpty());
    // Without a formatter, reading text still works with the default layout.
    info.SetAsString(QStringLiteral("13 Mar 2024"));
    EXPECT_EQ(info.AsRefDate(), G(2024, 3, 13));
}

TEST(DateInfo, ComponentsDestroyedFirstAndOwnedByAParent)
{
    TKrvFormatter formatter;
    {
        TKrvDateInfo info;
        info.SetFormatter(&formatter);
        auto timeInfo = std::make_unique<TKrvDateTimeInfo>();
        timeInfo->SetFormatter(&formatter);
        // Each component registers once with the formatter, and the date formatter hears at least
        // both.
        EXPECT_EQ(formatter.ListenerCount(), 2);
        EXPECT_GE(formatter.DateFormatter()->ListenerCount(), 2);
    }
    EXPECT_EQ(formatter.ListenerCount(), 0);
    EXPECT_EQ(formatter.DateFormatter()->ListenerCount(), 0);
    EXPECT_EQ(formatter.NullFormatter()->ListenerCount(), 0);
    // With both components gone, the calendar change has no listener left to reach.
    formatter.DateSettings()->SetCalendarType(krvJulian);

    // A parent that owns the formatter and the components: whatever order the children go in.
    for (bool formatterFirst : {true, false}) {
        SCOPED_TRACE(formatterFirst);
        // QObject deletes its children in the order they were added. The two passes therefore
        // cover the formatter going before and after the components.
        auto parent = std::make_unique<QObject>();
        TKrvFormatter *f = nullptr;
        if (formatterFirst)
            f = new TKrvFormatter(parent.get());
        auto *info = new TKrvDateInfo(parent.get());
        auto *timeInfo = new TKrvDateTimeInfo(parent.get());
        if (!formatterFirst)
            f = new TKrvFormatter(parent.get());
        info->SetFormatter(f);
        timeInfo->SetFormatter(f);
        f->DateSettings()->SetCalendarType(krvJulian);
        // Deleting the parent destroys all three children. This part only requires that the
        // deletion completes.
        parent.reset();
    }
}
