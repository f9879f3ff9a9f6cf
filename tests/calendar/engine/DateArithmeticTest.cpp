// Date arithmetic: leap years and month lengths, weekdays, week numbers, month and year steps,
// differences, 30/360, weekday counts, star signs and the system date-time variants. Checked
// against published dates (ISO 8601 examples, US federal holidays) and brute-force counting.

#include "KrvCalendarTools.h"
#include "ExpectConvertError.h"
#include "KrvExceptions.h"
#include "KrvResourcesGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace {
// Checks the date procedures of KrvCalendarTools against fixed published dates and against counts
// computed by brute force inside the tests. Reference dates are integer day numbers built with the
// G and J helpers or DateToRefDate, and many loops repeat a check for both entries of Calendars.
// Error paths go through ExpectGlobalError, which expects the localized message of a resource id.
// The system date-time variants take day numbers with a fractional time of day, and are checked
// against hand-worked serials that include negative values just before day 0.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
// Loops over this array run a check once in each calendar, and Name turns the entry into a label
// for SCOPED_TRACE and failure messages.
constexpr TKrvCalendarType Calendars[] = {krvGregorian, krvJulian};

const char *Name(TKrvCalendarType c) { return c == krvJulian ? "Julian" : "Gregorian"; }
// Helpers that turn a Gregorian or Julian year, month and day into the shared day number, so one
// date can be read in either calendar.
TKrvRefDate G(std::int32_t y, std::int32_t m, std::int32_t d) { return GregorianYMDToRefDate(y, m, d); }
TKrvRefDate J(std::int32_t y, std::int32_t m, std::int32_t d) { return JulianYMDToRefDate(y, m, d); }

// Passes the message text, not the resource id, so the check compares the thrown text with the
// string GlobalString gives for that id.
template <typename F>
void ExpectGlobalError(F &&call, TKrvResGlobal message)
{
    ExpectConvertError(call, GlobalString(message));
}

// Plain triple used in the case tables; the tests build the TKrvYMD to compare against from it.
struct YMDCase {
    std::int32_t y, m, d;
};
} // namespace

TEST(DateArithmetic, LeapYears)
{
    struct Case {
        std::int32_t year;
        bool gregorian, julian;
    };
    // clang-format off
    const Case cases[] = {
        {1900, false, true}, {2100, false, true}, {2000, true, true}, {2024, true, true}, {2023, false, false},
        {0, true, true}, {-4, true, true}, {-1, false, false}, {-100, false, true}, {-400, true, true},
        {Int32Min, true, true}, {Int32Max, false, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Both leap rules are checked through the direct procedures and through the
        // calendar-selecting IsLeapYear, at years that are negative, zero and at both int32
        // limits.
        SCOPED_TRACE(c.year);
        EXPECT_EQ(IsGregorianLeapYear(c.year), c.gregorian);
        EXPECT_EQ(IsJulianLeapYear(c.year), c.julian);
        EXPECT_EQ(IsLeapYear(c.year, krvGregorian), c.gregorian);
        EXPECT_EQ(IsLeapYear(c.year, krvJulian), c.julian);
    }
}

TEST(DateArithmetic, MonthLengths)
{
    EXPECT_EQ(DaysInMonth(1900, 2, krvGregorian), 28);
    EXPECT_EQ(DaysInMonth(1900, 2, krvJulian), 29);
    EXPECT_EQ(DaysInMonth(2000, 2, krvGregorian), 29);
    const std::int32_t common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (std::int32_t m = 1; m <= 12; ++m)
        EXPECT_EQ(DaysInMonth(2023, m, krvGregorian), common[m - 1]) << m;
    ExpectGlobalError([] { DaysInMonth(2023, 13, krvGregorian); }, rgInvalidMonth);
    ExpectGlobalError([] { DaysInMonth(2023, 0, krvJulian); }, rgInvalidMonth);

    EXPECT_EQ(DaysInRefDateMonth(G(2024, 2, 10), krvGregorian), 29);
    // The day is read in the Julian calendar, where it falls in February of 1900, and Julian 1900
    // is a leap year, so the month has 29 days.
    EXPECT_EQ(DaysInRefDateMonth(G(1900, 3, 10), krvJulian), 29); // Julian 26 February 1900
    // 10 February 2024 in a 29-day month leaves 29 − 10 = 19 days after it.
    EXPECT_EQ(DaysLeftInMonth(G(2024, 2, 10), krvGregorian), 19);
    EXPECT_EQ(DaysLeftInMonth(G(2024, 1, 31), krvGregorian), 0);
    // Gregorian 31 January 2024 is Julian 18 January 2024, and January has 31 days, which leaves
    // 13 days.
    EXPECT_EQ(DaysLeftInMonth(G(2024, 1, 31), krvJulian), 31 - 18);
}

TEST(DateArithmetic, WeekStarts)
{
    // StartOfWeek finds the Sunday on or before the date and StartOfISOWeek the Monday, so a
    // Sunday is its own week start but belongs to the ISO week starting six days earlier.
    const TKrvRefDate wednesday = G(2024, 3, 13);
    EXPECT_EQ(StartOfWeek(wednesday), G(2024, 3, 10));
    EXPECT_EQ(StartOfISOWeek(wednesday), G(2024, 3, 11));
    EXPECT_EQ(StartOfWeek(G(2024, 3, 10)), G(2024, 3, 10));
    EXPECT_EQ(StartOfISOWeek(G(2024, 3, 10)), G(2024, 3, 4));
    // Across zero and at the top of the range every day finds the right Sunday and Monday.
    for (std::int64_t rd64 : {std::int64_t{-3000}, std::int64_t{Int32Max} - 2000}) {
        // The counter is 64-bit so rd64 + i can pass Int32Max without overflowing; the bound stops
        // the upper run after 2001 days, at Int32Max itself.
        for (std::int64_t i = 0; i < 6000 && rd64 + i <= Int32Max; ++i) {
            const auto rd = static_cast<TKrvRefDate>(rd64 + i);
            const TKrvRefDate sunday = StartOfWeek(rd);
            const TKrvRefDate monday = StartOfISOWeek(rd);
            // RefDateToDOW counts Sunday as 1 and RefDateToISODOW counts Monday as 1, so each
            // assertion asks for the right weekday no more than six days back.
            ASSERT_TRUE(RefDateToDOW(sunday) == 1 && sunday <= rd && rd - sunday < 7) << rd;
            ASSERT_TRUE(RefDateToISODOW(monday) == 1 && monday <= rd && rd - monday < 7) << rd;
        }
    }
}

TEST(DateArithmetic, YearAndMonthBounds)
{
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        const TKrvRefDate mid = DateToRefDate(2024, 2, 14, c);
        EXPECT_EQ(YearStartRefDate(2024, c), DateToRefDate(2024, 1, 1, c));
        EXPECT_EQ(YearEndRefDate(2024, c), DateToRefDate(2024, 12, 31, c));
        EXPECT_EQ(RefDateToYearStart(mid, c), DateToRefDate(2024, 1, 1, c));
        EXPECT_EQ(RefDateToYearEnd(mid, c), DateToRefDate(2024, 12, 31, c));
        EXPECT_EQ(RefDateToMonthStart(mid, c), DateToRefDate(2024, 2, 1, c));
        EXPECT_EQ(RefDateToMonthEnd(mid, c), DateToRefDate(2024, 2, 29, c));
        // 2023 is a common year in both calendars, so its first and last day lie 364 days apart.
        EXPECT_EQ(YearEndRefDate(2023, c) - YearStartRefDate(2023, c), 364);
    }
    // The same year 2100 has a 28-day February by the Gregorian rule but a 29-day one by the
    // Julian rule.
    EXPECT_EQ(RefDateToMonthEnd(G(2100, 2, 1), krvGregorian), G(2100, 2, 28));
    EXPECT_EQ(RefDateToMonthEnd(J(2100, 2, 1), krvJulian), J(2100, 2, 29));
    EXPECT_EQ(YearStartRefDate(1, krvGregorian), GregorianEpoch);
    EXPECT_EQ(YearStartRefDate(1, krvJulian), JulianEpoch);
    // Int32Max is 11 July, so the first of its month lies 10 days earlier; Int32Min is 22 June, so
    // the last day of its month lies 8 days later.
    EXPECT_EQ(RefDateToMonthStart(Int32Max, krvGregorian), Int32Max - 10); // 11 July 5879611
    EXPECT_EQ(RefDateToMonthEnd(Int32Min, krvGregorian), Int32Min + 8);    // 22 June −5879610

    EXPECT_EQ(FirstMondayOfYear(2024, krvGregorian), G(2024, 1, 1));
    EXPECT_EQ(FirstMondayOfYear(2023, krvGregorian), G(2023, 1, 2));
    EXPECT_EQ(FirstMondayOfYear(2022, krvGregorian), G(2022, 1, 3));
    EXPECT_EQ(FirstMondayOfYear(2021, krvGregorian), G(2021, 1, 4));
    // Over 3001 years in each calendar the first Monday must be an ISO Monday within the first
    // seven days of the year.
    for (const TKrvCalendarType c : Calendars)
        for (std::int32_t y = -500; y <= 2500; ++y) {
            const TKrvRefDate m = FirstMondayOfYear(y, c);
            const TKrvRefDate s = YearStartRefDate(y, c);
            ASSERT_TRUE(RefDateToISODOW(m) == 1 && m >= s && m - s < 7) << Name(c) << " " << y;
        }
}

TEST(DateArithmetic, NthWeekdayOfMonth)
{
    struct Case {
        const char *name;
        TKrvDayInMonth n;
        std::int32_t y, m, dow;
        YMDCase expected;
    };
    // clang-format off
    const Case cases[] = {
        {"last Monday of February 2023",      dmLast,   2023,  2, 2, {2023,  2, 27}},
        {"first Sunday of January 2023",      dmFirst,  2023,  1, 1, {2023,  1,  1}},
        {"Thanksgiving 1963",                 dmFourth, 1963, 11, 5, {1963, 11, 28}},
        {"Thanksgiving 2000",                 dmFourth, 2000, 11, 5, {2000, 11, 23}},
        {"Thanksgiving 2020",                 dmFourth, 2020, 11, 5, {2020, 11, 26}},
        {"Thanksgiving 2021",                 dmFourth, 2021, 11, 5, {2021, 11, 25}},
        {"Thanksgiving 2022",                 dmFourth, 2022, 11, 5, {2022, 11, 24}},
        {"Thanksgiving 2023",                 dmFourth, 2023, 11, 5, {2023, 11, 23}},
        {"Thanksgiving 2024",                 dmFourth, 2024, 11, 5, {2024, 11, 28}},
        {"Memorial Day 2024 (last Monday of May)", dmLast, 2024, 5, 2, {2024, 5, 27}},
        {"Memorial Day 2023",                 dmLast,   2023,  5, 2, {2023,  5, 29}},
        {"Labor Day 2024 (first Monday of September)", dmFirst, 2024, 9, 2, {2024, 9, 2}},
        {"Martin Luther King Day 2024 (third Monday)", dmThird, 2024, 1, 2, {2024, 1, 15}},
        {"Mother's Day 2024 (second Sunday of May)", dmSecond, 2024, 5, 1, {2024, 5, 12}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Weekday numbers here count Sunday as 1, so 5 is Thursday and 2 is Monday; the date-time
        // variant must give the same day as a system date-time.
        const TKrvRefDate rd = NthDOWInMonth(c.n, c.y, c.m, krvGregorian, c.dow);
        EXPECT_EQ(RefDateToGregorianYMD(rd), TKrvYMD(c.expected.y, c.expected.m, c.expected.d));
        EXPECT_EQ(DateTimeNthDOWInMonth(c.n, c.y, c.m, c.dow), RefDateToDateTime(rd));
    }
    // A month of 13 with a weekday of 8 reports the weekday error, so the weekday is checked
    // before the month is.
    ExpectGlobalError([] { NthDOWInMonth(dmFirst, 2023, 13, krvGregorian, 8); }, rgInvalidDayOfTheWeek);
    ExpectGlobalError([] { NthDOWInMonth(dmFirst, 2023, 1, krvGregorian, 0); }, rgInvalidDayOfTheWeek);
    ExpectGlobalError([] { NthDOWInMonth(dmLast, 2023, 0, krvJulian, 1); }, rgInvalidMonth);
    ExpectGlobalError([] { DateTimeNthDOWInMonth(dmLast, 2023, 13, 1); }, rgInvalidMonth);

    // Every occurrence has the weekday asked for and lies in its week of the month.
    for (const TKrvCalendarType c : Calendars)
        for (std::int32_t y = 1895; y <= 2105; ++y)
            for (std::int32_t m = 1; m <= 12; ++m)
                for (std::int32_t dow = 1; dow <= 7; ++dow) {
                    // The month length is taken outside the loop over n because dmLast is checked
                    // against the last seven days of the month.
                    const std::int32_t length = DaysInMonth(y, m, c);
                    for (const TKrvDayInMonth n : {dmFirst, dmSecond, dmThird, dmFourth, dmLast}) {
                        const TKrvYMD ymd = RefDateToYMD(NthDOWInMonth(n, y, m, c, dow), c);
                        // Other occurrences must fall in the seven-day block (day − 1) / 7, which
                        // holds only if dmFirst to dmFourth are 0 to 3; for example the fourth
                        // Thursday must be day 22 to 28.
                        const bool inWeek = n == dmLast ? ymd.FDay > length - 7 : (ymd.FDay - 1) / 7 == n;
                        ASSERT_TRUE(ymd.FYear == y && ymd.FMonth == m && ymd.FDayOfWeek == dow && inWeek)
                            << Name(c) << " " << y << "-" << m << " dow " << dow << " n " << int(n);
                    }
                }
}

TEST(DateArithmetic, SundayWeekNumbers)
{
    // 2000 is a leap year starting on a Saturday, so Sundays open new weeks on 2 January and every
    // seventh day after it, and 31 December lands in week 54.
    EXPECT_EQ(WeekNumber(G(2000, 12, 31), krvGregorian), 54);
    EXPECT_EQ(WeekNumber(G(2022, 1, 1), krvGregorian), 1); // a Saturday
    EXPECT_EQ(WeekNumber(G(2022, 1, 2), krvGregorian), 2); // the Sunday after
    // The added half day checks that the date-time variant ignores the time of day.
    EXPECT_EQ(DateTimeWeekNumber(RefDateToDateTime(G(2000, 12, 31)) + 0.5), 54);
    // Week n is 1 plus the Sundays after 1 January up to the date, counted by brute force.
    for (const TKrvCalendarType c : Calendars) {
        for (std::int32_t y = 1990; y <= 2030; ++y) {
            // Week counting restarts at 1 on 1 January and goes up on each Sunday except the
            // year's first day, so a year that starts on a Sunday does not begin in week 2.
            std::int32_t week = 1;
            const TKrvRefDate start = YearStartRefDate(y, c);
            for (TKrvRefDate rd = start; rd <= YearEndRefDate(y, c); ++rd) {
                if (rd != start && RefDateToDOW(rd) == 1)
                    ++week;
                ASSERT_EQ(WeekNumber(rd, c), week) << Name(c) << " " << y << " day " << rd - start;
            }
        }
        // Over six thousand years, including negative ones, 1 January must always be week 1.
        for (std::int32_t y = -3000; y <= 3000; ++y)
            ASSERT_EQ(WeekNumber(YearStartRefDate(y, c), c), 1) << y;
    }
}

TEST(DateArithmetic, ISOWeeks)
{
    struct Case {
        YMDCase date;
        std::int32_t isoYear, week, isodow;
    };
    // Examples published with ISO 8601 and widely reproduced: the ISO standard's own 1985-W15-5, and
    // the year-boundary table of 2005..2010; 30 December 2024 opens 2025.
    // clang-format off
    const Case cases[] = {
        {{1985,  4, 12}, 1985, 15, 5},
        {{2005,  1,  1}, 2004, 53, 6}, {{2005,  1,  2}, 2004, 53, 7},
        {{2005, 12, 31}, 2005, 52, 6}, {{2006,  1,  1}, 2005, 52, 7},
        {{2006,  1,  2}, 2006,  1, 1}, {{2006, 12, 31}, 2006, 52, 7},
        {{2007,  1,  1}, 2007,  1, 1}, {{2007, 12, 30}, 2007, 52, 7},
        {{2007, 12, 31}, 2008,  1, 1}, {{2008,  1,  1}, 2008,  1, 2},
        {{2008, 12, 28}, 2008, 52, 7}, {{2008, 12, 29}, 2009,  1, 1},
        {{2008, 12, 30}, 2009,  1, 2}, {{2008, 12, 31}, 2009,  1, 3},
        {{2009,  1,  1}, 2009,  1, 4}, {{2009, 12, 31}, 2009, 53, 4},
        {{2010,  1,  1}, 2009, 53, 5}, {{2010,  1,  2}, 2009, 53, 6},
        {{2010,  1,  3}, 2009, 53, 7}, {{2024, 12, 30}, 2025,  1, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.y << "-" << c.date.m << "-" << c.date.d);
        const TKrvRefDate rd = G(c.date.y, c.date.m, c.date.d);
        // The outputs start at zero so a procedure that leaves them unset fails the comparison.
        std::int32_t isoYear = 0, week = 0;
        RefDateToISOWeek(rd, krvGregorian, isoYear, week);
        EXPECT_EQ(isoYear, c.isoYear);
        EXPECT_EQ(week, c.week);
        EXPECT_EQ(RefDateToISODOW(rd), c.isodow);
        // ISOWeekToRefDate gives the Monday of the week, and adding the ISO weekday minus one must
        // land back on the date.
        EXPECT_EQ(ISOWeekToRefDate(c.isoYear, c.week, krvGregorian) + c.isodow - 1, rd);
        isoYear = week = 0;
        DateTimeToISOWeek(RefDateToDateTime(rd) + 0.75, isoYear, week);
        // Year and week are joined into one number so a single failure message shows both.
        EXPECT_EQ(isoYear * 100 + week, c.isoYear * 100 + c.week);
    }
    EXPECT_EQ(ISOWeeksInYear(2020, krvGregorian), 53);
    EXPECT_EQ(ISOWeeksInYear(2021, krvGregorian), 52);
    EXPECT_EQ(ISOWeeksInYear(2015, krvGregorian), 53); // starts on a Thursday
    EXPECT_EQ(ISOWeeksInYear(1992, krvGregorian), 53); // leap year starting on a Wednesday
    EXPECT_EQ(ISOWeeksInYear(2019, krvGregorian), 52); // common year starting on a Tuesday
    EXPECT_EQ(ISOWeekToRefDate(2009, 1, krvGregorian), G(2008, 12, 29));
    EXPECT_EQ(ISOWeekToRefDate(2024, 1, krvGregorian), G(2024, 1, 1));
    // Weeks outside 1 to ISOWeeksInYear are not rejected: week 0 is the Monday one week before
    // week 1, and week 60 of 2024 is 59 weeks after 1 January 2024, which is 17 February 2025.
    EXPECT_EQ(ISOWeekToRefDate(2024, 0, krvGregorian), G(2023, 12, 25));
    EXPECT_EQ(ISOWeekToRefDate(2024, 60, krvGregorian), G(2025, 2, 17));

    // Every day of three centuries in both calendars: its week's Monday is ISOWeekToRefDate, and
    // the weeks of an ISO year run 1..ISOWeeksInYear without a gap.
    for (const TKrvCalendarType c : Calendars) {
        // A lastWeek of 0 marks that no day has been seen yet, so the first Monday of the run is
        // not compared.
        std::int32_t lastYear = 0, lastWeek = 0;
        for (TKrvRefDate rd = DateToRefDate(1850, 1, 1, c); rd <= DateToRefDate(2150, 12, 31, c); ++rd) {
            std::int32_t y = 0, w = 0;
            RefDateToISOWeek(rd, c, y, w);
            ASSERT_EQ(ISOWeekToRefDate(y, w, c), StartOfISOWeek(rd)) << Name(c) << " " << rd;
            // Each Monday must open either the next week of the same ISO year or week 1 of the
            // next year, which is allowed only straight after that year's last week.
            if (RefDateToISODOW(rd) == 1 && lastWeek != 0) {
                const bool next = (y == lastYear && w == lastWeek + 1) ||
                                  (y == lastYear + 1 && w == 1 && lastWeek == ISOWeeksInYear(lastYear, c));
                ASSERT_TRUE(next) << Name(c) << " " << lastYear << "-W" << lastWeek << " then " << y << "-W" << w;
            }
            lastYear = y;
            lastWeek = w;
        }
    }
}

TEST(DateArithmetic, AddingMonthsAndYears)
{
    TKrvYMD ymd(2023, 1, 31);
    AddGregorianMonths(ymd, 1);
    EXPECT_EQ(ymd, TKrvYMD(2023, 2, 28));
    // Adding a month also refreshes FDayOfWeek; 28 February 2023 is a Tuesday, which is 3 when
    // Sunday is 1.
    EXPECT_EQ(ymd.FDayOfWeek, 3);
    AddGregorianMonths(ymd, 1);
    // The clamped day 28 is carried on, so a second step does not bring back the 31st.
    EXPECT_EQ(ymd, TKrvYMD(2023, 3, 28)); // the day stays clamped

    struct Case {
        const char *name;
        std::int32_t months;
        YMDCase expected;
    };
    // clang-format off
    const Case cases[] = {
        {"+13",  13, {2024,  2, 15}}, {"-1",  -1, {2022, 12, 15}}, {"-13", -13, {2021, 12, 15}},
        {"-12", -12, {2022,  1, 15}}, {"+11", 11, {2023, 12, 15}}, {"+12",  12, {2024,  1, 15}},
        {"-24", -24, {2021,  1, 15}}, {"+1200", 1200, {2123, 1, 15}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from 15 January 2023, a day every month has, so only the year and
        // month carry across year boundaries here.
        TKrvYMD d(2023, 1, 15);
        AddJulianMonths(d, c.months);
        EXPECT_EQ(d, TKrvYMD(c.expected.y, c.expected.m, c.expected.d));
        EXPECT_EQ(d.FDayOfWeek, RefDateToDOW(J(c.expected.y, c.expected.m, c.expected.d)));
    }
    TKrvYMD unchanged(2023, 2, 31); // adding nothing leaves even an invalid record alone
    AddGregorianMonths(unchanged, 0);
    EXPECT_EQ(unchanged, TKrvYMD(2023, 2, 31));
    // With a step of zero the procedure does not recompute the weekday either, so the field keeps
    // the 0 this test expects from construction.
    EXPECT_EQ(unchanged.FDayOfWeek, 0);

    TKrvYMD leap(2024, 2, 29);
    AddGregorianYears(leap, 1);
    // A leap day moved into a common year clamps to 28 February, while a step of four years keeps
    // it; 29 February 2020 is a Saturday, which is 7.
    EXPECT_EQ(leap, TKrvYMD(2025, 2, 28));
    leap = TKrvYMD(2024, 2, 29);
    AddGregorianYears(leap, -4);
    EXPECT_EQ(leap, TKrvYMD(2020, 2, 29));
    EXPECT_EQ(leap.FDayOfWeek, 7);
    TKrvYMD julian(1900, 2, 29);
    AddJulianYears(julian, 100);
    // Julian 1900 and 2000 are both leap years, so the leap day survives a hundred-year step
    // there.
    EXPECT_EQ(julian, TKrvYMD(2000, 2, 29));
    AddJulianYears(julian, 1);
    EXPECT_EQ(julian, TKrvYMD(2001, 2, 28));
    EXPECT_EQ(julian.FDayOfWeek, RefDateToDOW(J(2001, 2, 28)));

    // Julian month ends are Julian: 31 January 1900 plus one month is 29 February 1900.
    EXPECT_EQ(AddMonthsToRefDate(J(1900, 1, 31), 1, krvJulian), J(1900, 2, 29));
    EXPECT_EQ(AddMonthsToRefDate(G(1900, 1, 31), 1, krvGregorian), G(1900, 2, 28));
    EXPECT_EQ(AddYearsToRefDate(J(1896, 2, 29), 4, krvJulian), J(1900, 2, 29));
    EXPECT_EQ(AddYearsToRefDate(G(1896, 2, 29), 4, krvGregorian), G(1900, 2, 28));
    // Years are counted with a year 0, so going back 2025 years from 2024 reaches year −1.
    EXPECT_EQ(AddYearsToRefDate(G(2024, 3, 12), -2025, krvGregorian), G(-1, 3, 12));

    // Against calendar-month counting: the month index moves by exactly n and the day is the
    // original one or the new month's last day, whichever is smaller.
    std::mt19937 rng(12345);
    // Dates span roughly six thousand years around year 0 and steps reach 30000 months, so results
    // run far into negative years.
    std::uniform_int_distribution<std::int32_t> day(G(-3000, 1, 1), G(3000, 12, 31));
    std::uniform_int_distribution<std::int32_t> step(-30000, 30000);
    for (int i = 0; i < 20000; ++i)
        for (const TKrvCalendarType c : Calendars) {
            const TKrvRefDate rd = day(rng);
            const std::int32_t n = step(rng);
            const TKrvYMD from = RefDateToYMD(rd, c);
            const TKrvYMD to = RefDateToYMD(AddMonthsToRefDate(rd, n, c), c);
            const std::int32_t length = DaysInMonth(to.FYear, to.FMonth, c);
            // The month index year * 12 + month − 1 counts months in a straight line across year
            // boundaries and negative years, so the difference must equal the step exactly.
            ASSERT_EQ((to.FYear * 12 + to.FMonth - 1) - (from.FYear * 12 + from.FMonth - 1), n);
            // The day expected is the smaller of the starting day and the length of the target
            // month.
            ASSERT_EQ(to.FDay, from.FDay < length ? from.FDay : length);
        }
}

TEST(DateArithmetic, MonthsAndYearsBetween)
{
    EXPECT_EQ(MonthsBetween(G(2023, 1, 31), G(2023, 2, 1), krvGregorian), 1); // days ignored
    EXPECT_EQ(MonthsBetween(G(2023, 2, 1), G(2023, 1, 31), krvGregorian), -1);
    EXPECT_EQ(MonthsBetween(G(2020, 5, 1), G(2023, 2, 28), krvGregorian), 33);
    EXPECT_EQ(MonthsBetween(G(2024, 1, 5), G(2024, 1, 14), krvGregorian), 0);
    // In the Julian calendar these two days are 23 December 2023 and 1 January 2024, so they lie
    // one calendar month apart.
    EXPECT_EQ(MonthsBetween(G(2024, 1, 5), G(2024, 1, 14), krvJulian), 1); // Julian 23 December → 1 January
    EXPECT_EQ(YearsBetween(G(2023, 12, 31), G(2024, 1, 1), krvGregorian), 1);
    // Gregorian 31 December 2023 and 1 January 2024 are both in Julian 2023, so no year boundary
    // lies between them there.
    EXPECT_EQ(YearsBetween(G(2023, 12, 31), G(2024, 1, 1), krvJulian), 0);
    EXPECT_EQ(YearsBetween(G(2024, 1, 1), G(-1, 1, 1), krvGregorian), -2025);
    // From June of year −5879610 to July of year 5879611 the month indices differ by 12 × (5879611
    // + 5879610) + 1, which must be computed without int32 overflow.
    EXPECT_EQ(MonthsBetween(Int32Min, Int32Max, krvGregorian), 12 * (5879611 + 5879610) + 1);
}

TEST(DateArithmetic, YearsMonthsDaysApart)
{
    struct Case {
        const char *name;
        YMDCase from, to;
        std::int32_t years, months, days;
    };
    // clang-format off
    const Case cases[] = {
        {"equal",                    {2023, 5, 5}, {2023, 5, 5},  0,  0,  0},
        {"31 Jan to 1 Mar",          {2023, 1, 31}, {2023, 3, 1}, 0,  1,  1},
        {"31 Jan 2023 to 1 Jan 2024", {2023, 1, 31}, {2024, 1, 1}, 0, 11,  1},
        {"30 Jan to 28 Feb",         {2023, 1, 30}, {2023, 2, 28}, 0, 0, 29},
        {"whole years",              {2000, 3, 15}, {2024, 3, 15}, 24, 0,  0},
        {"years, months and days",   {2000, 1, 1}, {2024, 3, 15}, 24, 2, 14},
        {"leap day to the day before its anniversary", {2020, 2, 29}, {2021, 2, 28}, 0, 11, 28},
        {"across year 0",            {-1, 7, 1}, {1, 7, 1},        2,  0,  0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is run in both argument orders, and the expected parts are the same, so the
        // procedure returns the size of the gap and not its sign.
        for (const bool reversed : {false, true}) {
            const TKrvRefDate a = G(c.from.y, c.from.m, c.from.d);
            const TKrvRefDate b = G(c.to.y, c.to.m, c.to.d);
            // Outputs start at −1 so any part the procedure fails to write shows up as a mismatch.
            std::int32_t y = -1, m = -1, d = -1;
            RefDatesToYMDApart(reversed ? b : a, reversed ? a : b, krvGregorian, y, m, d);
            EXPECT_EQ(y, c.years);
            EXPECT_EQ(m, c.months);
            EXPECT_EQ(d, c.days);
        }
    }
    std::mt19937 rng(777);
    std::uniform_int_distribution<std::int32_t> day(G(1800, 1, 1), G(2200, 12, 31));
    for (int i = 0; i < 20000; ++i)
        for (const TKrvCalendarType c : Calendars) {
            const TKrvRefDate a = day(rng);
            const TKrvRefDate b = day(rng);
            std::int32_t y1, m1, d1, y2, m2, d2;
            RefDatesToYMDApart(a, b, c, y1, m1, d1);
            RefDatesToYMDApart(b, a, c, y2, m2, d2);
            ASSERT_TRUE(y1 == y2 && m1 == m2 && d1 == d2);
            // Random pairs check the same order rule, that months stay between 0 and 11 and days
            // between 0 and 30.
            ASSERT_TRUE(y1 >= 0 && m1 >= 0 && m1 <= 11 && d1 >= 0 && d1 <= 30) << a << " " << b;
        }
}

TEST(DateArithmetic, Days360)
{
    struct Case {
        const char *name;
        YMDCase from, to;
        std::int32_t us, european;
    };
    // clang-format off
    const Case cases[] = {
        {"end of February to 31 March", {2023, 2, 28}, {2023, 3, 31}, 30, 32},
        {"15 January to 31 March",      {2023, 1, 15}, {2023, 3, 31}, 76, 75},
        {"30 January to 31 March",      {2023, 1, 30}, {2023, 3, 31}, 60, 60},
        {"31 January to 28 February",   {2023, 1, 31}, {2023, 2, 28}, 28, 28},
        {"leap February end",           {2024, 2, 29}, {2024, 3, 31}, 30, 31},
        {"28 February of a leap year",  {2024, 2, 28}, {2024, 3, 31}, 33, 32},
        {"31 December rolls into the next year", {2023, 12, 15}, {2024, 12, 31}, 376, 375},
        {"one year",                    {2023, 3, 1}, {2024, 3, 1}, 360, 360},
        {"same day",                    {2023, 3, 1}, {2023, 3, 1},   0,   0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKrvRefDate a = G(c.from.y, c.from.m, c.from.d);
        const TKrvRefDate b = G(c.to.y, c.to.m, c.to.d);
        EXPECT_EQ(Days360Between(a, b, false, krvGregorian), c.us);
        EXPECT_EQ(Days360Between(a, b, true, krvGregorian), c.european);
        // Swapping the dates must give exactly the negated count under both rules for these cases.
        EXPECT_EQ(Days360Between(b, a, false, krvGregorian), -c.us);
        EXPECT_EQ(Days360Between(b, a, true, krvGregorian), -c.european);
    }
    // The Julian leap rule decides the end of February: 29 February 1900 exists there.
    EXPECT_EQ(Days360Between(J(1900, 2, 28), J(1900, 3, 31), false, krvJulian), 33);
    EXPECT_EQ(Days360Between(J(1900, 2, 29), J(1900, 3, 31), false, krvJulian), 30);
}

TEST(DateArithmetic, CountingWeekdays)
{
    const TKrvRefDate sunday = G(2024, 3, 10);
    // Ranges include both end days, so a one-day range counts its own weekday once.
    EXPECT_EQ(CountDOWInRange(1, sunday, sunday), 1);
    EXPECT_EQ(CountDOWInRange(2, sunday, sunday), 0);
    for (std::int32_t dow = 1; dow <= 7; ++dow) {
        EXPECT_EQ(CountDOWInRange(dow, sunday, sunday + 6), 1) << dow;
        // Reversed bounds count the same days as the ordered range.
        EXPECT_EQ(CountDOWInRange(dow, sunday + 6, sunday), 1) << dow;
    }
    // Wednesday 13 March to Tuesday 19 March 2024 contains one Saturday and one Sunday.
    EXPECT_EQ(WeekendDaysInRange(sunday + 3, sunday + 9), 2);
    // 2024 has 366 days starting on a Monday, 52 whole weeks plus a Monday and Tuesday, so 104
    // weekend days.
    EXPECT_EQ(WeekendDaysInRange(G(2024, 1, 1), G(2024, 12, 31)), 104);
    ExpectGlobalError([] { CountDOWInRange(0, 1, 2); }, rgInvalidDayOfTheWeek);
    ExpectGlobalError([] { CountDOWInRange(8, 1, 2); }, rgInvalidDayOfTheWeek);
    // The whole range: 2^32 days starting on a Friday hold one extra Friday, Saturday, Sunday, Monday.
    EXPECT_EQ(CountDOWInRange(1, Int32Min, Int32Max), 613566757);
    EXPECT_EQ(CountDOWInRange(3, Int32Max, Int32Min), 613566756);
    EXPECT_EQ(WeekendDaysInRange(Int32Min, Int32Max), 2 * 613566757);

    std::mt19937 rng(99);
    std::uniform_int_distribution<std::int32_t> day(-1000, 1000);
    for (int i = 0; i < 3000; ++i) {
        const TKrvRefDate a = day(rng);
        // The second end lies within about 100 days of the first, on either side, so the
        // brute-force loop stays short.
        const TKrvRefDate b = a + day(rng) / 10;
        // The counts are indexed by weekday 1 to 7; slot 0 stays unused.
        std::int32_t counts[8] = {};
        for (TKrvRefDate rd = std::min(a, b); rd <= std::max(a, b); ++rd)
            ++counts[RefDateToDOW(rd)];
        for (std::int32_t dow = 1; dow <= 7; ++dow)
            ASSERT_EQ(CountDOWInRange(dow, a, b), counts[dow]) << a << " " << b << " " << dow;
        // Weekend days are Sunday (1) plus Saturday (7), checked here with the bounds swapped.
        ASSERT_EQ(WeekendDaysInRange(b, a), counts[1] + counts[7]);
    }
}

TEST(DateArithmetic, StarSigns)
{
    struct Case {
        std::int32_t m, d;
        const char *sign;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, "Capricorn"}, {1, 19, "Capricorn"}, {1, 20, "Aquarius"}, {2, 18, "Aquarius"},
        {2, 19, "Pisces"}, {2, 29, "Pisces"}, {3, 20, "Pisces"}, {3, 21, "Aries"}, {4, 19, "Aries"},
        {4, 20, "Taurus"}, {5, 20, "Taurus"}, {5, 21, "Gemini"}, {6, 21, "Gemini"}, {6, 22, "Cancer"},
        {7, 22, "Cancer"}, {7, 23, "Leo"}, {8, 22, "Leo"}, {8, 23, "Virgo"}, {9, 22, "Virgo"},
        {9, 23, "Libra"}, {10, 22, "Libra"}, {10, 23, "Scorpio"}, {11, 21, "Scorpio"},
        {11, 22, "Sagittarius"}, {12, 21, "Sagittarius"}, {12, 22, "Capricorn"}, {12, 31, "Capricorn"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << "/" << c.d);
        // The same month and day read in either calendar must give the same sign, including 29
        // February.
        EXPECT_EQ(RefDateToStarSign(G(2024, c.m, c.d), klEnglishInt, krvGregorian), QString::fromLatin1(c.sign));
        EXPECT_EQ(RefDateToStarSign(J(2024, c.m, c.d), klEnglishInt, krvJulian), QString::fromLatin1(c.sign));
    }
    // The sign follows the month and day of the chosen calendar: Gregorian 1 January 2024 is Julian
    // 19 December 2023.
    EXPECT_EQ(RefDateToStarSign(G(2024, 1, 1), klEnglishInt, krvJulian), QStringLiteral("Sagittarius"));
    // With a German language id the name must come from the resource table for that language.
    EXPECT_EQ(RefDateToStarSign(G(2024, 3, 21), klGerman, krvGregorian), GlobalString(klGerman, rgAries));
}

TEST(DateArithmetic, SystemDateTimeVariants)
{
    // Serials count days from 30 December 1899 as day 0, so 45292 is 1 January 2024 and 31
    // December 2023 is the day before.
    EXPECT_EQ(DateTimeYearStart(2024), 45292.0);
    EXPECT_EQ(DateTimeYearEnd(2023), 45291.0);
    EXPECT_EQ(DateTimeToYearStart(45373.75), 45292.0);
    // 2024 has 366 days, so its last day is 365 days after its first.
    EXPECT_EQ(DateTimeToYearEnd(45373.75), 45292.0 + 365);
    EXPECT_EQ(DateTimeMonthStart(2024, 3), 45352.0);
    // The end of February 2024 is 45351, the day before the March start 45352.
    EXPECT_EQ(DateTimeMonthEnd(2024, 2), 45351.0);
    ExpectGlobalError([] { DateTimeMonthStart(2024, 13); }, rgInvalidMonth);
    ExpectGlobalError([] { DateTimeMonthEnd(2024, 0); }, rgInvalidMonth);
    EXPECT_EQ(DateTimeToMonthStart(false, 45373.75), 45352.0);
    // With true the time of day .75 is kept; with false the result is midnight of the day.
    EXPECT_EQ(DateTimeToMonthStart(true, 45373.75), 45352.75);
    EXPECT_EQ(DateTimeToMonthEnd(true, 45373.75), 45382.75);
    EXPECT_EQ(DateTimeToMonthEnd(false, 45373.75), 45382.0);
    // 29 December 1899 06:00: 1 December 1899 06:00 keeps the time by the sign rule.
    EXPECT_EQ(DateTimeToMonthStart(true, -1.25), -29.25);
    EXPECT_EQ(DateTimeToMonthEnd(true, -1.25), 1.25);
    // 45350.5 is noon on 28 February 2024, in a 29-day month.
    EXPECT_EQ(DateTimeDaysInMonth(45350.5), 29);

    EXPECT_EQ(DateTimeToStartOfWeek(45373.75), 45368.75);    // Friday 22 March 2024 → Sunday 17th
    EXPECT_EQ(DateTimeToStartOfISOWeek(45373.75), 45369.75); // → Monday 18th
    EXPECT_EQ(DateTimeToStartOfWeek(-1.25), -6.25);          // Friday 29 Dec 1899 → Sunday 24th
    // Saturday 30 December 1899 06:00 (0.25): the Sunday before is day −6 at 06:00, which the sign
    // rule writes −6.25; subtracting six days from 0.25 would give day −5 at 18:00.
    EXPECT_EQ(DateTimeToStartOfWeek(0.25), -6.25);
    // The Monday before Saturday 30 December 1899 is 25 December, day −5, written −5.25 with its
    // 06:00.
    EXPECT_EQ(DateTimeToStartOfISOWeek(0.25), -5.25);
    EXPECT_EQ(DateTimeToStartOfISOWeek(2.25), 2.25); // Monday 1 January 1900

    // Only the date parts are compared: 45373 − 45372 = 1 whatever the times.
    EXPECT_EQ(DateTimeDaysBetween(45373.9, 45372.1), 1);
    // −1.5 is day −1 at 12:00 and 0.5 is day 0 at 12:00, so the dates lie one day apart, while
    // plain subtraction would give −2.
    EXPECT_EQ(DateTimeDaysBetween(-1.5, 0.5), -1);
    EXPECT_EQ(AddMonthsToDateTime(1, 44957.5), 44985.5); // 31 Jan 2023 12:00 → 28 Feb 12:00
    EXPECT_EQ(AddMonthsToDateTime(0, 1.23456), 1.23456);
    // 30.25 is 29 January 1900 06:00; one month back is 29 December 1899, day −1, written −1.25
    // with its time.
    EXPECT_EQ(AddMonthsToDateTime(-1, 30.25), -1.25);    // 29 Jan 1900 06:00 → 29 Dec 1899 06:00
}

TEST(DateArithmetic, ExtremeReferenceDates)
{
    // Procedures next to the ends of the range neither overflow nor fall out of their ranges.
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        // Dates sit at and three days inside each end of the int32 range, where month, week and
        // year arithmetic could run past the limits.
        for (const TKrvRefDate rd : {Int32Min, Int32Min + 3, Int32Max - 3, Int32Max}) {
            const std::int32_t week = WeekNumber(rd, c);
            EXPECT_TRUE(week >= 1 && week <= 54) << rd;
            std::int32_t y = 0, w = 0;
            RefDateToISOWeek(rd, c, y, w);
            EXPECT_TRUE(w >= 1 && w <= 53) << rd;
            EXPECT_EQ(ISOWeekToRefDate(y, w, c), StartOfISOWeek(rd));
            EXPECT_GE(DaysLeftInMonth(rd, c), 0);
            // A date at either end must still map to a sign name, not an empty string.
            EXPECT_FALSE(RefDateToStarSign(rd, klEnglishInt, c).isEmpty());
            std::int32_t ay, am, ad;
            RefDatesToYMDApart(Int32Min, rd, c, ay, am, ad);
            EXPECT_GE(ay, 0);
            // These results are not checked; an exception thrown by any of these calls fails the
            // test.
            Days360Between(Int32Min, rd, false, c);
            AddMonthsToRefDate(rd, Int32Max, c);
            AddYearsToRefDate(rd, Int32Min, c);
            StartOfWeek(rd);
        }
    }
}
