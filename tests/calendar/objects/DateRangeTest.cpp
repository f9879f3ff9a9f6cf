// Date and date-time ranges and their components. Day, week and weekday counts of the table were
// taken from Python's proleptic Gregorian datetime, counting day by day (1 January 1900 to 1 January
// 2000 is 36524 days, 4 July 1776 to 4 July 1976 is 73048; 2024 starts on a Monday and has 52
// Saturdays and 52 Sundays), 30/360 counts against the worked examples of the spreadsheet DAYS360 function
// (1/1/2011 to 12/31/2011: 360 by the US method, 359 by the European; 1/30/2011 to 12/31/2011:
// 330; 1/1/2011 to 1/30/2011: 29), and Julian months against Qt's Julian calendar.

#include "DateTestSupport.h"
#include "KrvCalendarRange.h"
#include "KrvCalendarTools.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace datetest;

namespace {
// Sets the start before the end, so any handlers already attached see the start change first; the
// two values need not be in order, since the tests also pass them swapped.
void SetEnds(TKrvDateRange &r, TKrvRefDate start, TKrvRefDate end)
{
    r.SetStartDateAsRefDate(start);
    r.SetEndDateAsRefDate(end);
}

// Each end gets its day and time of day in one SetDateAndTime call, so day and time change
// together rather than as two separate moves.
void SetEnds(TKrvDateTimeRange &r, TKrvRefDate startDay, double startTime, TKrvRefDate endDay, double endTime)
{
    r.StartDateTime()->SetDateAndTime(startDay, startTime);
    r.EndDateTime()->SetDateAndTime(endDay, endTime);
}

// The order in which a range reports its ends.
struct EndLog {
    // Names are pushed in the order the events arrive, and the tests compare the whole vector, so
    // both the count and the order of events are checked.
    std::vector<std::string> events;
    // Assigning the handlers replaces any already on the range; a test that wants extra checks on
    // one event must assign its own handler after Attach and push the name itself.
    void Attach(TKrvDateRange &r)
    {
        r.OnStartDateChange = [this](TKrvBaseClass *) { events.push_back("start"); };
        r.OnEndDateChange = [this](TKrvBaseClass *) { events.push_back("end"); };
        r.OnStartNullChange = [this](TKrvBaseClass *) { events.push_back("start null"); };
        r.OnEndNullChange = [this](TKrvBaseClass *) { events.push_back("end null"); };
    }
    // The date-time range reports its ends through the date-time change events, but they log the
    // same names, so both kinds of range share one set of expectations.
    void Attach(TKrvDateTimeRange &r)
    {
        r.OnStartDateTimeChange = [this](TKrvBaseClass *) { events.push_back("start"); };
        r.OnEndDateTimeChange = [this](TKrvBaseClass *) { events.push_back("end"); };
        r.OnStartNullChange = [this](TKrvBaseClass *) { events.push_back("start null"); };
        r.OnEndNullChange = [this](TKrvBaseClass *) { events.push_back("end null"); };
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Measures

TEST(DateRange, MeasuresOfKnownRanges)
{
    // weekend counts weekend days with both ends included ("one Saturday" is 0 days apart yet has
    // 1), while weekDays counts week days after the start only, as the day-by-day test below
    // confirms.
    struct Case {
        const char *name;
        TKrvYMD start, end;
        std::int32_t days, weeks, calendarWeeks, isoWeeks, fortnights, months, years;
        std::int32_t y, m, d;
        std::int32_t us360, eu360, weekend, weekDays;
    };
    // clang-format off
    const Case cases[] = {
        {"leap year 2024",      {2024, 1, 1},  {2024, 12, 31}, 365, 52, 52, 52, 26, 11, 0,  0, 11, 30, 360, 359, 104, 261},
        {"31 Jan to 1 Feb",     {2023, 1, 31}, {2023, 2, 1},     1,  0,  0,  0,  0,  1, 0,  0,  0,  1,   1,   1,   0,   1},
        {"31 Jan to 1 Mar",     {2023, 1, 31}, {2023, 3, 1},    29,  4,  4,  4,  2,  2, 0,  0,  1,  1,  31,  31,   8,  21},
        {"30 Jan to 28 Feb",    {2023, 1, 30}, {2023, 2, 28},   29,  4,  4,  4,  2,  1, 0,  0,  0, 29,  28,  28,   8,  21},
        {"end of February",     {2023, 2, 28}, {2023, 3, 31},   31,  4,  4,  4,  2,  1, 0,  0,  1,  3,  30,  32,   8,  23},
        {"Monday to Monday",    {2024, 1, 1},  {2024, 1, 8},     7,  1,  1,  1,  0,  0, 0,  0,  0,  7,   7,   7,   2,   5},
        {"Saturday to Sunday",  {2024, 1, 6},  {2024, 1, 7},     1,  0,  1,  0,  0,  0, 0,  0,  0,  1,   1,   1,   2,   0},
        {"one Saturday",        {2024, 1, 6},  {2024, 1, 6},     0,  0,  0,  0,  0,  0, 0,  0,  0,  0,   0,   0,   1,   0},
        {"Friday to Monday",    {2024, 1, 5},  {2024, 1, 8},     3,  0,  1,  1,  0,  0, 0,  0,  0,  3,   3,   3,   2,   1},
        {"Sunday to Monday",    {2024, 1, 7},  {2024, 1, 8},     1,  0,  0,  1,  0,  0, 0,  0,  0,  1,   1,   1,   1,   1},
        {"20th century",        {1900, 1, 1},  {2000, 1, 1}, 36524, 5217, 5217, 5217, 2608, 1200, 100, 100, 0, 0, 36000, 36000, 10435, 26089},
        {"bicentennial",        {1776, 7, 4},  {1976, 7, 4}, 73048, 10435, 10436, 10435, 5217, 2400, 200, 200, 0, 0, 72000, 72000, 20872, 52176},
        {"DAYS360 full year",   {2011, 1, 1},  {2011, 12, 31}, 364, 52, 52, 52, 26, 11, 0,  0, 11, 30, 360, 359, 105, 260},
        {"DAYS360 from the 30th",{2011, 1, 30}, {2011, 12, 31}, 335, 47, 47, 48, 23, 11, 0,  0, 11,  1, 330, 330,  96, 240},
        {"DAYS360 one month",   {2011, 1, 1},  {2011, 1, 30},   29,  4,  5,  4,  2,  0, 0,  0,  0, 29,  29,  29,  10,  20},
        {"New Year's Eve",      {2023, 12, 31},{2024, 1, 1},     1,  0,  0,  1,  0,  1, 1,  0,  0,  1,   1,   1,   1,   1},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Every case also runs with the ends swapped against the same expected values, so each
        // measure, the 30/360 counts and GetYMDApart included, must be a distance that ignores
        // which end comes first.
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swapped ? " (swapped)" : ""));
            TKrvDateRange r;
            // The table's dates are Gregorian, so both ends are converted with the Gregorian
            // conversion; no formatter is set on the range here.
            const TKrvRefDate a = GregorianYMDToRefDate(c.start), b = GregorianYMDToRefDate(c.end);
            if (swapped)
                SetEnds(r, b, a);
            else
                SetEnds(r, a, b);
            EXPECT_EQ(r.DaysApart(), c.days);
            // Both ends count here: the 2024 row is 365 days apart but 366 days in range.
            EXPECT_EQ(r.DaysInRange(), c.days + 1);
            EXPECT_EQ(r.WeeksApart(), c.weeks);
            // The rows match counts of week boundaries passed after the start, with calendar weeks
            // turning on Sunday and ISO weeks on Monday: Saturday 6 to Sunday 7 January 2024 is 1
            // calendar week but 0 ISO weeks, and Sunday 7 to Monday 8 is the reverse.
            EXPECT_EQ(r.WeeksCalendarApart(), c.calendarWeeks);
            EXPECT_EQ(r.WeeksISOApart(), c.isoWeeks);
            EXPECT_EQ(r.FortnightsApart(), c.fortnights);
            // Months and years come from the month and year numbers alone, with days ignored: 31
            // January to 1 February is 1 month, and 31 December 2023 to 1 January 2024 is 1 month
            // and 1 year.
            EXPECT_EQ(r.MonthsApart(), c.months);
            EXPECT_EQ(r.YearsApart(), c.years);
            std::int32_t y = -1, m = -1, d = -1;
            // Starting from -1 shows the call writes all three outputs; the rows on short months
            // fix the rule, e.g. 31 Jan to 1 Mar reads 0, 1, 1 while 30 Jan to 28 Feb reads 0, 0,
            // 29.
            r.GetYMDApart(y, m, d);
            EXPECT_EQ(y, c.y);
            EXPECT_EQ(m, c.m);
            EXPECT_EQ(d, c.d);
            // For 28 Feb to 31 Mar 2023 the US count treats 28 February, the last day of its
            // month, as the 30th, giving 30; the European count keeps 28 and turns 31 into 30,
            // giving 32.
            EXPECT_EQ(r.Days360USApart(), c.us360);
            EXPECT_EQ(r.Days360EUApart(), c.eu360);
            EXPECT_EQ(r.WeekendDaysApart(), c.weekend);
            EXPECT_EQ(r.WeekDaysApart(), c.weekDays);
            EXPECT_GE(r.WeekDaysApart(), 0);
            EXPECT_FALSE(r.Null());
        }
    }
}

// Week days and weekend days against a count day by day over every short range of four weeks.
TEST(DateRange, WeekDaysCountedDayByDay)
{
    // The start runs over two weeks, so each weekday is a start twice, and each end lies up to 27
    // days later, covering every short gap from every start.
    TKrvDateRange r;
    const TKrvRefDate base = G(2024, 1, 1);
    for (TKrvRefDate a = base; a < base + 14; ++a) {
        for (TKrvRefDate b = a; b < a + 28; ++b) {
            // The later day goes in as the start, so the counts are also checked with the ends
            // reversed.
            SetEnds(r, b, a); // either order
            std::int32_t weekend = 0, weekDaysAfterStart = 0;
            for (TKrvRefDate x = a; x <= b; ++x) {
                // Day-of-week values 1 and 7 are the weekend here; every day from a to b counts
                // toward the weekend total, but only days after a count as week days.
                const bool isWeekend = RefDateToDOW(x) == 1 || RefDateToDOW(x) == 7;
                weekend += isWeekend ? 1 : 0;
                if (x > a && !isWeekend)
                    ++weekDaysAfterStart;
            }
            // ASSERT stops at the first mismatch and prints both ends, so one wrong pair does not
            // flood the output.
            ASSERT_EQ(r.WeekendDaysApart(), weekend) << a << " " << b;
            ASSERT_EQ(r.WeekDaysApart(), weekDaysAfterStart) << a << " " << b;
        }
    }
}

TEST(DateRange, JulianCalendarInUse)
{
    TKrvDateFormatter f;
    f.SetCalendarType(krvJulian);
    TKrvDateRange r;
    r.SetFormatter(&f);
    EXPECT_EQ(r.CalendarTypeUsed(), krvJulian);
    // Julian 1900 has a 29 February, so 28 February is not its last day.
    SetEnds(r, J(1900, 2, 28), J(1900, 3, 1));
    // The Julian year 1900 is a leap year, so 28 February and 1 March are 2 days apart, against 1
    // day in the Gregorian count below.
    EXPECT_EQ(r.DaysApart(), 2);
    // In the Julian year 28 February is not the month's last day, so the US count does not lift it
    // to 30: (3 − 2) × 30 + 1 − 28 = 3.
    EXPECT_EQ(r.Days360USApart(), 3);
    EXPECT_EQ(r.Days360EUApart(), 3);
    EXPECT_EQ(r.MonthsApart(), 1);
    // The range reads the calendar through the formatter it holds, so changing the formatter's
    // type takes effect without calling SetFormatter again.
    f.SetCalendarType(krvGregorian);
    SetEnds(r, G(1900, 2, 28), G(1900, 3, 1));
    EXPECT_EQ(r.DaysApart(), 1);
    // In the Gregorian 1900 the 28th is the last day of February, so the US count reads it as the
    // 30th: 30 + 1 − 30 = 1; the European count has no such rule and stays at 3.
    EXPECT_EQ(r.Days360USApart(), 1);
    EXPECT_EQ(r.Days360EUApart(), 3);

    // Calendar months counted in the calendar in use: Qt's Julian calendar names the months.
    f.SetCalendarType(krvJulian);
    const QCalendar julian(QCalendar::System::Julian);
    // Gregorian 10 January 2024 is Julian 28 December 2023 and Gregorian 12 March is Julian 28
    // February, which gives the 2 months and 1 year expected below.
    SetEnds(r, G(2024, 1, 10), G(2024, 3, 12));
    const auto a = julian.partsFromDate(QDate(2024, 1, 10));
    const auto b = julian.partsFromDate(QDate(2024, 3, 12));
    // An empty BeginUpdate … EndUpdate pair forces the measures to be recalculated from the ends
    // as they now stand.
    r.BeginUpdate();
    r.EndUpdate(); // the calendar changed after the ends were set
    // Counting months as year × 12 + month on Qt's own Julian parts: (2024 × 12 + 2) − (2023 × 12
    // + 12) = 2.
    EXPECT_EQ(r.MonthsApart(), (b.year * 12 + b.month) - (a.year * 12 + a.month));
    EXPECT_EQ(r.MonthsApart(), 2); // Julian 28 December 2023 to 28 February 2024
    EXPECT_EQ(r.YearsApart(), 1);
}

// ---------------------------------------------------------------------------------------------
// Writing measures

TEST(DateRange, WritingAMeasureMovesTheFreeEnd)
{
    // Each case writes one measure while the end named by fixed stays put: ten days with the end
    // fixed moves the start from 1 June back to 22 May, and a negative count moves the free end
    // behind the fixed one.
    enum Measure { Days, InRange, Weeks, CalendarWeeks, ISOWeeks, Fortnights, Months, Years };
    struct Case {
        const char *name;
        TKrvYMD start, end;
        TKrvFixedDate fixed;
        Measure measure;
        std::int32_t value;
        TKrvYMD expectedStart, expectedEnd;
    };
    // clang-format off
    const Case cases[] = {
        {"days, start fixed",        {2023, 1, 31}, {2023, 6, 1}, fdStart, Days, 10,     {2023, 1, 31}, {2023, 2, 10}},
        {"days, end fixed",          {2023, 1, 31}, {2023, 6, 1}, fdEnd,   Days, 10,     {2023, 5, 22}, {2023, 6, 1}},
        {"negative days",            {2023, 1, 31}, {2023, 6, 1}, fdStart, Days, -1,     {2023, 1, 31}, {2023, 1, 30}},
        {"days in range 1",          {2023, 1, 31}, {2023, 6, 1}, fdStart, InRange, 1,   {2023, 1, 31}, {2023, 1, 31}},
        {"days in range 0",          {2023, 1, 31}, {2023, 6, 1}, fdEnd,   InRange, 0,   {2023, 6, 1},  {2023, 6, 1}},
        {"days in range -5",         {2023, 1, 31}, {2023, 6, 1}, fdStart, InRange, -5,  {2023, 1, 31}, {2023, 2, 4}},
        {"weeks",                    {2023, 1, 31}, {2023, 6, 1}, fdStart, Weeks, 2,     {2023, 1, 31}, {2023, 2, 14}},
        {"calendar weeks",           {2023, 1, 31}, {2023, 6, 1}, fdEnd,   CalendarWeeks, 3, {2023, 5, 11}, {2023, 6, 1}},
        {"ISO weeks",                {2023, 1, 31}, {2023, 6, 1}, fdStart, ISOWeeks, 1,  {2023, 1, 31}, {2023, 2, 7}},
        {"fortnights",               {2023, 1, 31}, {2023, 6, 1}, fdStart, Fortnights, 2, {2023, 1, 31}, {2023, 2, 28}},
        {"a month from 31 January",  {2023, 1, 31}, {2023, 6, 1}, fdStart, Months, 1,    {2023, 1, 31}, {2023, 2, 28}},
        {"a month back from 31 May", {2023, 1, 1},  {2023, 5, 31}, fdEnd,  Months, 3,    {2023, 2, 28}, {2023, 5, 31}},
        {"a year from 29 February",  {2024, 2, 29}, {2024, 6, 1}, fdStart, Years, 1,     {2024, 2, 29}, {2025, 2, 28}},
        {"a year back to 28 Feb",    {2020, 1, 1},  {2024, 2, 29}, fdEnd,  Years, 1,     {2023, 2, 28}, {2024, 2, 29}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateRange r;
        SetEnds(r, GregorianYMDToRefDate(c.start), GregorianYMDToRefDate(c.end));
        // SetFixedDate runs after the ends are set, so it picks which end the measure setter below
        // may move.
        r.SetFixedDate(c.fixed);
        switch (c.measure) {
        case Days: r.SetDaysApart(c.value); break;
        case InRange: r.SetDaysInRange(c.value); break;
        case Weeks: r.SetWeeksApart(c.value); break;
        case CalendarWeeks: r.SetWeeksCalendarApart(c.value); break;
        case ISOWeeks: r.SetWeeksISOApart(c.value); break;
        case Fortnights: r.SetFortnightsApart(c.value); break;
        case Months: r.SetMonthsApart(c.value); break;
        case Years: r.SetYearsApart(c.value); break;
        }
        EXPECT_EQ(r.StartDateAsYMD(), c.expectedStart);
        EXPECT_EQ(r.EndDateAsYMD(), c.expectedEnd);
    }
}

// Writes years, months and days in one call with either end fixed and checks where the free end
// lands.
TEST(DateRange, WritingYearsMonthsDays)
{
    struct Case {
        const char *name;
        TKrvYMD start, end;
        TKrvFixedDate fixed;
        std::int32_t y, m, d;
        TKrvYMD expectedStart, expectedEnd;
    };
    // clang-format off
    const Case cases[] = {
        {"a year from 29 February", {2024, 2, 29}, {2024, 3, 1},  fdStart, 1, 0, 0, {2024, 2, 29}, {2025, 2, 28}},
        {"days before months",      {2023, 1, 31}, {2023, 2, 1},  fdStart, 0, 1, 1, {2023, 1, 31}, {2023, 3, 1}},
        {"end fixed",               {2023, 1, 1},  {2023, 3, 1},  fdEnd,   0, 1, 1, {2023, 1, 28}, {2023, 3, 1}},
        {"all three, end fixed",    {2000, 1, 1},  {2024, 7, 15}, fdEnd,   2, 3, 10, {2022, 4, 5}, {2024, 7, 15}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateRange r;
        SetEnds(r, GregorianYMDToRefDate(c.start), GregorianYMDToRefDate(c.end));
        r.SetFixedDate(c.fixed);
        r.SetYMDApart(c.y, c.m, c.d);
        EXPECT_EQ(r.StartDateAsYMD(), c.expectedStart);
        EXPECT_EQ(r.EndDateAsYMD(), c.expectedEnd);
    }
    // Written and read back where the months do not cut the day.
    TKrvDateRange r;
    // Both ends start on the same day, so the start-fixed write sets the whole span; no month is
    // cut short, so the same three values read back.
    SetEnds(r, G(2000, 1, 1), G(2000, 1, 1));
    r.SetYMDApart(2, 3, 10);
    std::int32_t y = 0, m = 0, d = 0;
    r.GetYMDApart(y, m, d);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(d, 10);
}

// The range starts on the "31 Jan to 1 Mar" row of the measures table, and every setter below is
// given the value that range already reads.
TEST(DateRange, EqualValuesChangeNothing)
{
    TKrvDateRange r;
    SetEnds(r, G(2023, 1, 31), G(2023, 3, 1));
    EndLog log;
    log.Attach(r);
    r.SetDaysApart(29);
    r.SetDaysInRange(30);
    // Four weeks written from scratch would move the end to 28 February; the end staying on 1
    // March shows equal values are detected and leave the range untouched.
    r.SetWeeksApart(4);
    r.SetWeeksCalendarApart(4);
    r.SetFortnightsApart(2);
    r.SetMonthsApart(2);
    r.SetYearsApart(0);
    r.SetYMDApart(0, 1, 1);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(r.EndDateAsRefDate(), G(2023, 3, 1));
    // With the default fixed start, a value that differs moves only the end and fires exactly one
    // end event.
    r.SetDaysApart(30);
    EXPECT_EQ(log.events, std::vector<std::string>{"end"});
}

// Ends at the far edges of the 32-bit range (a null end reads as −2147483648) are measured and moved
// without overflow.
TEST(DateRange, ExtremeEndsDoNotOverflow)
{
    // Min is also the value a null end reads as, while both ends are set here.
    constexpr TKrvRefDate Min = std::numeric_limits<TKrvRefDate>::min();
    constexpr TKrvRefDate Max = std::numeric_limits<TKrvRefDate>::max();
    TKrvDateRange r;
    SetEnds(r, Min, Max);
    // The true distance, 2^32 − 1 days, does not fit in 32 bits; the day count is expected to stop
    // at Max, and DaysInRange likewise stays at Max instead of adding one.
    EXPECT_EQ(r.DaysApart(), Max);
    EXPECT_EQ(r.DaysInRange(), Max);
    // Weeks follow the held day count; months (days ignored) run from June of −5879610 to July of
    // 5879611, and the weekend days were counted independently over the full 2^32 − 1 days.
    EXPECT_EQ(r.WeeksApart(), Max / 7);
    EXPECT_EQ(r.MonthsApart(), 141110653);
    EXPECT_EQ(r.WeekendDaysApart(), 1227133514);
    // The writes below move the free end by the largest and smallest values from the far edge of
    // the range; none of them has an expected result, so they only have to run through without
    // fault.
    r.SetStartDateAsRefDate(Max);
    r.SetDaysApart(Max);
    r.SetWeeksApart(Max);
    r.SetFortnightsApart(Min);
    r.SetMonthsApart(Min);
    r.SetYearsApart(Max);
    r.SetYMDApart(Max, Min, Max);
    r.SetFixedDate(fdEnd);
    r.SetDaysInRange(Min);
    r.SetMonthsApart(Min);
    r.SetYearsApart(Min);
    // After the start is made null, writing a measure still has to run through.
    r.SetStartNull(true);
    EXPECT_TRUE(r.Null());
    r.SetDaysApart(-3);
}

// ---------------------------------------------------------------------------------------------
// Quick ranges

TEST(DateRange, QuickRangesInBothCalendars)
{
    // Each case calls one quick-range method with today pinned to the given Gregorian date and a
    // formatter set to the calendar named.
    struct Case {
        const char *name;
        void (TKrvDateRange::*range)();
        TKrvCalendarType calendar;
        std::int32_t todayYear, todayMonth, todayDay;
        TKrvYMD start, end; // in the calendar named
    };
    // clang-format off
    const Case cases[] = {
        {"this year",        &TKrvDateRange::ThisYear,  krvGregorian, 2024, 3, 12, {2024, 1, 1},  {2024, 12, 31}},
        {"this month",       &TKrvDateRange::ThisMonth, krvGregorian, 2024, 3, 12, {2024, 3, 1},  {2024, 3, 31}},
        {"year to date",     &TKrvDateRange::YTD,       krvGregorian, 2024, 3, 12, {2024, 1, 1},  {2024, 3, 12}},
        {"month to date",    &TKrvDateRange::MTD,       krvGregorian, 2024, 3, 12, {2024, 3, 1},  {2024, 3, 12}},
        {"today",            &TKrvDateRange::Today,     krvGregorian, 2024, 3, 12, {2024, 3, 12}, {2024, 3, 12}},
        {"last year",        &TKrvDateRange::LastYear,  krvGregorian, 2024, 3, 12, {2023, 1, 1},  {2023, 12, 31}},
        {"next year",        &TKrvDateRange::NextYear,  krvGregorian, 2024, 3, 12, {2025, 1, 1},  {2025, 12, 31}},
        {"last month",       &TKrvDateRange::LastMonth, krvGregorian, 2024, 3, 12, {2024, 2, 1},  {2024, 2, 29}},
        {"next month",       &TKrvDateRange::NextMonth, krvGregorian, 2024, 3, 12, {2024, 4, 1},  {2024, 4, 30}},
        {"last month in Jan",&TKrvDateRange::LastMonth, krvGregorian, 2024, 1, 15, {2023, 12, 1}, {2023, 12, 31}},
        {"next month in Dec",&TKrvDateRange::NextMonth, krvGregorian, 2024, 12, 20, {2025, 1, 1}, {2025, 1, 31}},
        // Gregorian 12 March 2024 is Julian 28 February 2024.
        {"Julian this month", &TKrvDateRange::ThisMonth, krvJulian, 2024, 3, 12, {2024, 2, 1},  {2024, 2, 29}},
        {"Julian last month", &TKrvDateRange::LastMonth, krvJulian, 2024, 3, 12, {2024, 1, 1},  {2024, 1, 31}},
        {"Julian next month", &TKrvDateRange::NextMonth, krvJulian, 2024, 3, 12, {2024, 3, 1},  {2024, 3, 31}},
        {"Julian this year",  &TKrvDateRange::ThisYear,  krvJulian, 2024, 3, 12, {2024, 1, 1},  {2024, 12, 31}},
        {"Julian YTD",        &TKrvDateRange::YTD,       krvJulian, 2024, 3, 12, {2024, 1, 1},  {2024, 2, 28}},
        {"Julian MTD",        &TKrvDateRange::MTD,       krvJulian, 2024, 3, 12, {2024, 2, 1},  {2024, 2, 28}},
        // Gregorian 10 January 2024 is Julian 28 December 2023.
        {"Julian year end",   &TKrvDateRange::ThisYear,  krvJulian, 2024, 1, 10, {2023, 1, 1},  {2023, 12, 31}},
        {"Julian next year",  &TKrvDateRange::NextYear,  krvJulian, 2024, 1, 10, {2024, 1, 1},  {2024, 12, 31}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Today is pinned for the life of this object only, so each case sees its own date.
        PinnedNow now(c.todayYear, c.todayMonth, c.todayDay);
        TKrvDateFormatter f;
        f.SetCalendarType(c.calendar);
        TKrvDateRange r;
        r.SetFormatter(&f);
        (r.*c.range)();
        // The ends are checked both as day numbers and as YMD values; the YMD values are read in
        // the formatter's calendar, so Julian cases expect Julian dates.
        EXPECT_EQ(r.StartDateAsRefDate(), YMDToRefDate(c.start, c.calendar));
        EXPECT_EQ(r.EndDateAsRefDate(), YMDToRefDate(c.end, c.calendar));
        EXPECT_EQ(r.StartDateAsYMD(), c.start);
        EXPECT_EQ(r.EndDateAsYMD(), c.end);
    }
}

// Records which end each quick range moves first, starting from ends in the year 1000 so that both
// ends change in every case.
TEST(DateRange, QuickRangesSetTheEndsInOrder)
{
    PinnedNow now(2024, 3, 12);
    struct Case {
        const char *name;
        void (TKrvDateRange::*range)();
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"this year", &TKrvDateRange::ThisYear, {"start", "end"}},
        {"last year", &TKrvDateRange::LastYear, {"end", "start"}},
        {"next year", &TKrvDateRange::NextYear, {"start", "end"}},
        {"last month", &TKrvDateRange::LastMonth, {"end", "start"}},
        {"next month", &TKrvDateRange::NextMonth, {"start", "end"}},
        {"year to date", &TKrvDateRange::YTD, {"start", "end"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateRange r;
        SetEnds(r, G(1000, 6, 6), G(1000, 7, 7));
        EndLog log;
        log.Attach(r);
        // Each end's event comes after the range has recalculated.
        r.OnEndDateChange = [&](TKrvBaseClass *sender) {
            EXPECT_EQ(sender, &r);
            EXPECT_EQ(r.DaysApart(), std::abs(r.StartDateAsRefDate() - r.EndDateAsRefDate()));
            log.events.push_back("end");
        };
        (r.*c.range)();
        EXPECT_EQ(log.events, c.order);
    }
}

TEST(DateRange, NewRangeIsTheCurrentMonth)
{
    PinnedNow now(2024, 2, 10);
    TKrvDateRange r;
    // A new range covers the current month: February 2024 has 29 days in range, and the start is
    // the fixed end.
    EXPECT_EQ(r.StartDateAsRefDate(), G(2024, 2, 1));
    EXPECT_EQ(r.EndDateAsRefDate(), G(2024, 2, 29));
    EXPECT_EQ(r.DaysInRange(), 29);
    EXPECT_EQ(r.FixedDate(), fdStart);
}

// ---------------------------------------------------------------------------------------------
// Updates, nulls, forwarding

TEST(DateRange, BeginUpdateSuppressesRecalculationAndEvents)
{
    // Suppresses recalculation and events between BeginUpdate and EndUpdate, then checks that
    // EndUpdate brings the measures up to date.
    TKrvDateRange r;
    SetEnds(r, G(2024, 1, 1), G(2024, 1, 8));
    EndLog log;
    log.Attach(r);
    r.BeginUpdate();
    EXPECT_TRUE(r.Updating());
    SetEnds(r, G(2024, 1, 1), G(2024, 12, 31));
    // Turning the start null and setting it again inside the update also fires nothing.
    r.SetStartNull(true);
    r.SetStartDateAsRefDate(G(2024, 1, 1));
    // DaysApart still holds the 7 days from before the update began.
    EXPECT_EQ(r.DaysApart(), 7); // not yet recalculated
    r.EndUpdate();
    EXPECT_FALSE(r.Updating());
    EXPECT_EQ(r.DaysApart(), 365);
    // Even EndUpdate itself fires no change events; only the measures are brought up to date.
    EXPECT_TRUE(log.events.empty());
    // A second EndUpdate with no update open does nothing, and ordinary setters fire their events
    // again.
    r.EndUpdate(); // not updating: nothing
    r.SetEndDateAsRefDate(G(2024, 12, 30));
    EXPECT_EQ(log.events, std::vector<std::string>{"end"});
}

TEST(DateRange, NullEnds)
{
    TKrvDateRange r;
    SetEnds(r, G(2024, 1, 1), G(2024, 1, 8));
    EndLog log;
    log.Attach(r);
    // Making an end null fires only the null event, and the null end reads as the smallest 32-bit
    // value.
    r.SetEndNull(true);
    EXPECT_TRUE(r.Null());
    EXPECT_TRUE(r.EndNull());
    EXPECT_EQ(r.EndDateAsRefDate(), -2147483648);
    EXPECT_EQ(log.events, std::vector<std::string>{"end null"});
    // Giving the null end a date fires the null event again, for the flag clearing, before the
    // date event, and the range is measured again.
    r.SetEndDateAsRefDate(G(2024, 1, 8));
    EXPECT_FALSE(r.Null());
    EXPECT_EQ(r.DaysApart(), 7);
    EXPECT_EQ(log.events, (std::vector<std::string>{"end null", "end null", "end"}));
}

TEST(DateRange, LanguageAndFormattersReachBothEnds)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDateRange r;
    std::vector<TKrvLanguage> seen;
    // The handler gets the language by reference and swaps French for Spanish; the range and both
    // ends take the swapped value.
    r.OnLanguageChange = [&](TKrvBaseClass *, TKrvLanguage &language) {
        seen.push_back(language);
        language = klSpanish;
    };
    r.SetLanguage(klFrench);
    EXPECT_EQ(r.StartDate()->Language(), klSpanish);
    EXPECT_EQ(r.EndDate()->Language(), klSpanish);
    EXPECT_EQ(r.Language(), klSpanish);
    // Setting the language the range already has does not call the handler, so it has still been
    // seen only once.
    r.SetLanguage(klSpanish);
    EXPECT_EQ(seen.size(), 1u);

    TKrvDateFormatter f;
    TKrvNullFormatter nf;
    nf.SetNullStr(QStringLiteral("none"));
    // The formatter and the null formatter are passed on to the ends, and a null end then shows
    // the null formatter's text.
    r.SetFormatter(&f);
    r.SetNullFormatter(&nf);
    EXPECT_EQ(r.EndDate()->Formatter(), &f);
    EXPECT_EQ(r.EndDate()->NullFormatter(), &nf);
    EXPECT_EQ(r.Formatter(), &f);
    r.SetStartNull(true);
    EXPECT_EQ(Utf8(r.StartDateAsString()), "none");
    EXPECT_EQ(Utf8(r.NullString()), "none");
    // Parsing relies on the en_GB locale pinned at the start of the test.
    r.SetEndDateAsString(QStringLiteral("12 Mar 2024"));
    EXPECT_EQ(r.EndDateAsRefDate(), G(2024, 3, 12));
    r.SetEndDateAsYMD(TKrvYMD(2024, 3, 13));
    EXPECT_EQ(r.EndDateAsDateTime(), 45364);
}

// ---------------------------------------------------------------------------------------------
// Date-time ranges

TEST(DateTimeRange, DecimalMeasures)
{
    // Each case gives both ends a day and a time of day; measures are fractions of days, with
    // months and years still counted from calendar numbers.
    struct Case {
        const char *name;
        TKrvYMD startDay;
        TKrvHMS startTime;
        TKrvYMD endDay;
        TKrvHMS endTime;
        double days;
        std::int32_t months, years;
        TKrvHMS durationTime;
        std::int32_t durationDays;
    };
    // clang-format off
    const Case cases[] = {
        {"six hours",         {2024, 1, 1}, {0, 0, 0, 0},   {2024, 1, 1},  {6, 0, 0, 0},    0.25, 0, 0, {6, 0, 0, 0}, 0},
        {"a second",          {2024, 1, 1}, {12, 0, 0, 0},  {2024, 1, 1},  {12, 0, 1, 0},   1.0 / 86400, 0, 0, {0, 0, 1, 0}, 0},
        {"59.5 seconds",      {2024, 1, 1}, {0, 0, 0, 0},   {2024, 1, 1},  {0, 0, 59, 500}, 59.5 / 86400, 0, 0, {0, 0, 59, 500}, 0},
        {"a day and a half",  {2024, 1, 31}, {18, 0, 0, 0}, {2024, 2, 2},  {6, 0, 0, 0},    1.5, 1, 0, {12, 0, 0, 0}, 1},
        {"across year 0",     {0, 12, 31},  {18, 0, 0, 0},  {1, 1, 1},     {6, 0, 0, 0},    0.5, 1, 1, {12, 0, 0, 0}, 0},
        {"negative days",     {-1, 3, 1},   {6, 0, 0, 0},   {-1, 3, 3},    {0, 0, 0, 1},    1.75 + 1.0 / 86400000, 0, 0, {18, 0, 0, 1}, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swapped ? " (swapped)" : ""));
            TKrvDateTimeRange r;
            const TKrvRefDate a = GregorianYMDToRefDate(c.startDay), b = GregorianYMDToRefDate(c.endDay);
            if (swapped)
                SetEnds(r, b, c.endTime.TimeValue(), a, c.startTime.TimeValue());
            else
                SetEnds(r, a, c.startTime.TimeValue(), b, c.endTime.TimeValue());
            // The tolerance grows with the unit, since the same fraction of a day turns into
            // larger numbers of hours, minutes, seconds and milliseconds.
            EXPECT_NEAR(r.DaysApart(), c.days, 1e-15);
            EXPECT_NEAR(r.WeeksApart(), c.days / 7, 1e-15);
            EXPECT_NEAR(r.HoursApart(), c.days * 24, 1e-12);
            EXPECT_NEAR(r.MinutesApart(), c.days * 1440, 1e-10);
            EXPECT_NEAR(r.SecondsApart(), c.days * 86400, 1e-8);
            EXPECT_NEAR(r.MillisecondsApart(), c.days * 86400000, 1e-5);
            EXPECT_EQ(r.MonthsApart(), c.months);
            EXPECT_EQ(r.YearsApart(), c.years);
            const TKrvDuration d = r.Duration();
            EXPECT_FALSE(d.IsNull());
            // The duration is never negative, even for the swapped ends.
            EXPECT_FALSE(d.FNegative);
            EXPECT_EQ(d.Days(), c.durationDays);
            EXPECT_EQ(TKrvHMS(d.Hours(), d.Minutes(), d.Seconds(), d.Milliseconds()), c.durationTime);
        }
    }
}

TEST(DateTimeRange, WritingAMeasureMovesTheFreeEnd)
{
    // From 1 Jan 10:00 to 1 Mar 15:30, each case writes one measure and checks where the free end
    // lands; the fixed end must keep its time of day.
    enum Measure { Days, Weeks, Hours, Minutes, Seconds, Milliseconds, Duration };
    struct Case {
        const char *name;
        TKrvFixedDate fixed;
        Measure measure;
        double value;
        TKrvYMD movedDay;
        TKrvHMS movedTime;
    };
    // Start 2024-01-01 10:00:00, end 2024-03-01 15:30:00.
    // clang-format off
    const Case cases[] = {
        {"36 hours",            fdStart, Hours,        36,        {2024, 1, 2},   {22, 0, 0, 0}},
        {"36 hours, end fixed", fdEnd,   Hours,        36,        {2024, 2, 29},  {3, 30, 0, 0}},
        {"a quarter day",       fdStart, Days,         0.25,      {2024, 1, 1},   {16, 0, 0, 0}},
        {"1.5 weeks",           fdStart, Weeks,        1.5,       {2024, 1, 11},  {22, 0, 0, 0}},
        {"90 minutes",          fdEnd,   Minutes,      90,        {2024, 3, 1},   {14, 0, 0, 0}},
        {"59.5 seconds",        fdStart, Seconds,      59.5,      {2024, 1, 1},   {10, 0, 59, 500}},
        {"one millisecond",     fdStart, Milliseconds, 1,         {2024, 1, 1},   {10, 0, 0, 1}},
        {"a day by duration",   fdEnd,   Duration,     1,         {2024, 2, 29},  {15, 30, 0, 0}},
        {"negative days",       fdStart, Days,         -0.5,      {2023, 12, 31}, {22, 0, 0, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDateTimeRange r;
        SetEnds(r, G(2024, 1, 1), T(10, 0, 0), G(2024, 3, 1), T(15, 30, 0));
        r.SetFixedDate(c.fixed);
        switch (c.measure) {
        case Days: r.SetDaysApart(c.value); break;
        case Weeks: r.SetWeeksApart(c.value); break;
        case Hours: r.SetHoursApart(c.value); break;
        case Minutes: r.SetMinutesApart(c.value); break;
        case Seconds: r.SetSecondsApart(c.value); break;
        case Milliseconds: r.SetMillisecondsApart(c.value); break;
        case Duration: r.SetDuration(TKrvDuration(c.value)); break;
        }
        const TKrvDateTime *moved = c.fixed == fdStart ? r.EndDateTime() : r.StartDateTime();
        const TKrvDateTime *fixed = c.fixed == fdStart ? r.StartDateTime() : r.EndDateTime();
        EXPECT_EQ(moved->AsYMD(), c.movedDay);
        EXPECT_EQ(moved->AsHMS(), c.movedTime);
        EXPECT_EQ(fixed->AsHMS(), c.fixed == fdStart ? TKrvHMS(10, 0, 0, 0) : TKrvHMS(15, 30, 0, 0));
        // 59.5 seconds must read back within a nanosecond, so converting to and from days must not
        // lose the half second.
        if (c.measure == Seconds) {
            EXPECT_NEAR(r.SecondsApart(), 59.5, 1e-9);
        }
    }
}

TEST(DateTimeRange, MonthsAndYearsKeepTheTimeOfDay)
{
    TKrvDateTimeRange r;
    SetEnds(r, G(2023, 1, 31), T(10, 0, 0), G(2023, 6, 1), T(15, 30, 0));
    // A month from 31 January clips to 28 February, and the end keeps its 15:30.
    r.SetMonthsApart(1);
    EXPECT_EQ(r.EndDateTime()->AsYMD(), TKrvYMD(2023, 2, 28));
    EXPECT_EQ(r.EndDateTime()->AsHMS(), TKrvHMS(15, 30, 0, 0));
    r.SetFixedDate(fdEnd);
    // Setting only the date keeps each end's time of day, which the start's 10:00 check below
    // depends on.
    r.SetStartDateAsRefDate(G(2020, 1, 1));
    r.SetEndDateAsRefDate(G(2024, 2, 29));
    // With the end on 29 February 2024 fixed, a year back clips to 28 February 2023.
    r.SetYearsApart(1);
    EXPECT_EQ(r.StartDateTime()->AsYMD(), TKrvYMD(2023, 2, 28));
    EXPECT_EQ(r.StartDateTime()->AsHMS(), TKrvHMS(10, 0, 0, 0));
    EXPECT_EQ(r.YearsApart(), 1);
}

TEST(DateTimeRange, EqualValuesAndDurationsChangeNothing)
{
    TKrvDateTimeRange r;
    SetEnds(r, G(2024, 1, 1), 0, G(2024, 1, 1), T(6, 0, 0));
    EndLog log;
    log.Attach(r);
    // 0.25 days, 6 hours, 360 minutes, 21600 seconds and 21600000 milliseconds are all the current
    // span, so none of these writes fires an event.
    r.SetDaysApart(0.25);
    r.SetHoursApart(6);
    r.SetMinutesApart(360);
    r.SetSecondsApart(21600);
    r.SetMillisecondsApart(21600000);
    r.SetDuration(r.Duration());
    r.SetDuration(TKrvDuration::Create(0, 6, 0, 0));
    EXPECT_TRUE(log.events.empty());
    // An unnormalised duration of the same length moves nothing either.
    TKrvDuration d = TKrvDuration::Create(0, 0, 0, 0);
    d.SetMinutes(360);
    r.SetDuration(d);
    EXPECT_EQ(r.EndDateTime()->AsHMS(), TKrvHMS(6, 0, 0, 0));
}

TEST(DateTimeRange, QuickRangesEndAtTheEndTime)
{
    // Today is pinned to 14:30:05.250, so the to-date ranges end at that time.
    PinnedNow now(2024, 3, 12, 14, 30, 5, 250);
    struct Case {
        const char *name;
        void (TKrvDateTimeRange::*range)();
        TKrvYMD start, end;
        bool endsNow;
    };
    // clang-format off
    const Case cases[] = {
        {"this year",     &TKrvDateTimeRange::ThisYear,  {2024, 1, 1}, {2024, 12, 31}, false},
        {"this month",    &TKrvDateTimeRange::ThisMonth, {2024, 3, 1}, {2024, 3, 31},  false},
        {"last year",     &TKrvDateTimeRange::LastYear,  {2023, 1, 1}, {2023, 12, 31}, false},
        {"next year",     &TKrvDateTimeRange::NextYear,  {2025, 1, 1}, {2025, 12, 31}, false},
        {"last month",    &TKrvDateTimeRange::LastMonth, {2024, 2, 1}, {2024, 2, 29},  false},
        {"next month",    &TKrvDateTimeRange::NextMonth, {2024, 4, 1}, {2024, 4, 30},  false},
        {"year to date",  &TKrvDateTimeRange::YTD,       {2024, 1, 1}, {2024, 3, 12},  true},
        {"month to date", &TKrvDateTimeRange::MTD,       {2024, 3, 1}, {2024, 3, 12},  true},
    };
    // clang-format on
    const struct {
        // Each end-time type sets the time of day a quick range ends on, checked first through
        // EndTimeOfDay.
        TKrvEndTime type;
        TKrvHMS time;
    } endTimes[] = {{etMinute, {23, 59, 0, 0}}, {etSecond, {23, 59, 59, 0}}, {etMillisecond, {23, 59, 59, 999}}};
    for (const Case &c : cases) {
        for (const auto &e : endTimes) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(e.type));
            TKrvDateTimeRange r;
            r.SetEndTimeType(e.type);
            EXPECT_EQ(r.EndTimeOfDay(), e.time.TimeValue());
            (r.*c.range)();
            EXPECT_EQ(r.StartDateTime()->AsYMD(), c.start);
            EXPECT_EQ(r.StartDateTime()->AsHMS(), TKrvHMS(0, 0, 0, 0));
            EXPECT_EQ(r.EndDateTime()->AsYMD(), c.end);
            // Quick ranges start at midnight; those reaching today end at the pinned time, the
            // others at the chosen end time.
            EXPECT_EQ(r.EndDateTime()->AsHMS(), c.endsNow ? TKrvHMS(14, 30, 5, 250) : e.time);
        }
    }
    // A new range is this month, to the default end time (23:59:59).
    TKrvDateTimeRange fresh;
    EXPECT_EQ(fresh.EndTimeType(), etSecond);
    EXPECT_EQ(fresh.StartDateTime()->AsYMD(), TKrvYMD(2024, 3, 1));
    EXPECT_EQ(fresh.StartDateTime()->AsHMS(), TKrvHMS(0, 0, 0, 0));
    EXPECT_EQ(fresh.EndDateTime()->AsYMD(), TKrvYMD(2024, 3, 31));
    EXPECT_EQ(fresh.EndDateTime()->AsHMS(), TKrvHMS(23, 59, 59, 0));
    // The default range runs from 1 March 00:00 to 31 March 23:59:59, which is 30 days and 86399
    // seconds: 31 days less one second.
    EXPECT_NEAR(fresh.DaysApart(), 31 - 1.0 / 86400, 1e-12);
}

TEST(DateTimeRange, JulianQuickRange)
{
    PinnedNow now(2024, 3, 12);
    TKrvDateFormatter f;
    f.SetCalendarType(krvJulian);
    TKrvDateTimeRange r;
    r.SetFormatter(&f);
    // Gregorian 12 March 2024 is Julian 28 February, so the last month is the Julian January.
    r.LastMonth();
    EXPECT_EQ(r.StartDateAsRefDate(), J(2024, 1, 1));
    EXPECT_EQ(r.EndDateAsRefDate(), J(2024, 1, 31));
    EXPECT_EQ(r.EndDateTime()->AsYMD(), TKrvYMD(2024, 1, 31));
}

TEST(DateTimeRange, BeginUpdateAndNulls)
{
    TKrvDateTimeRange r;
    SetEnds(r, G(2024, 1, 1), 0, G(2024, 1, 2), 0);
    EndLog log;
    log.Attach(r);
    r.BeginUpdate();
    r.SetStartDateAsRefDate(G(2023, 12, 31));
    r.SetStartTime(0.5);
    r.SetEndTime(0.25);
    // The day count inside the update is still the one day from before BeginUpdate.
    EXPECT_EQ(r.DaysApart(), 1);
    r.EndUpdate();
    // After EndUpdate: 31 December 12:00 to 2 January 6:00 is 1.75 days.
    EXPECT_NEAR(r.DaysApart(), 1.75, 1e-15);
    EXPECT_TRUE(log.events.empty());
    r.SetEndNull(true);
    EXPECT_TRUE(r.Null());
    EXPECT_EQ(r.EndDateTimeAsRefDateTime(), -2147483648.0);
    EXPECT_EQ(log.events, std::vector<std::string>{"end null"});
    // Nothing breaks when a measure is written to a range with a null end.
    r.SetHoursApart(5);
    EXPECT_FALSE(r.Null());
}

// ---------------------------------------------------------------------------------------------
// Sections and components

TEST(DurationSections, SettersFireOnlyOnRealChanges)
{
    int changes = 0;
    TKrvYMDDurationSection ymd;
    ymd.OnChange = [&](TKrvBaseSection *) { ++changes; };
    // Years start at zero, so writing 0 is no change and fires nothing.
    ymd.Setd1_Years(0);
    EXPECT_EQ(changes, 0);
    ymd.Setd1_Years(2);
    ymd.Setd2_Months(3);
    ymd.Setd3_Days(4);
    EXPECT_EQ(changes, 3);
    // SetRange writes all three values but fires no change event, unlike the single setters.
    ymd.SetRange(7, 8, 9);
    EXPECT_EQ(changes, 3);
    std::int32_t y = 0, m = 0, d = 0;
    ymd.GetRange(y, m, d);
    // The three values are packed as y × 10000 + m × 100 + d, so 7, 8 and 9 read 70809.
    EXPECT_EQ(y * 10000 + m * 100 + d, 70809);

    changes = 0;
    TKrvDurationSection dur;
    dur.OnChange = [&](TKrvBaseSection *) { ++changes; };
    EXPECT_FALSE(dur.Duration().IsNull());
    dur.Setd1_Days(0);
    EXPECT_EQ(changes, 0);
    dur.Setd2_Hours(5);
    dur.Setd5_Milliseconds(7);
    EXPECT_EQ(changes, 2);
    // Zero days and minutes with 0.007 seconds is the 5 hours and 7 milliseconds already held, so
    // nothing fires; a one-day duration does fire.
    dur.SetDuration(TKrvDuration::Create(0, 5, 0, 0.007));
    EXPECT_EQ(changes, 2);
    dur.SetDuration(TKrvDuration::Create(1, 0, 0, 0));
    EXPECT_EQ(changes, 3);
    // SetRange and Clear fire no events either, and Clear leaves every part at zero.
    dur.SetRange(1, 2, 3, 4, 5);
    dur.Clear();
    EXPECT_EQ(changes, 3);
    std::int32_t dd = 9, hh = 9, mm = 9, ss = 9, ms = 9;
    dur.GetRange(dd, hh, mm, ss, ms);
    EXPECT_EQ(dd + hh + mm + ss + ms, 0);
}

TEST(DateRangeCalc, SectionFollowsTheRangeAndMovesIt)
{
    TKrvDateRangeCalc calc;
    int endEvents = 0, startEvents = 0;
    // Events on the component are sent with the component itself as sender, not its inner range.
    calc.OnEndDateChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &calc);
        ++endEvents;
    };
    calc.OnStartDateChange = [&](QObject *) { ++startEvents; };
    calc.SetStartDateAsRefDate(G(2024, 1, 1));
    calc.SetEndDateAsRefDate(G(2024, 12, 31));
    EXPECT_EQ(startEvents, 1);
    EXPECT_EQ(endEvents, 1);
    TKrvYMDDurationSection *s = calc.AsDuration();
    // 1 January to 31 December 2024 reads 0 years, 11 months and 30 days, packed as 1130.
    EXPECT_EQ(s->d1_Years() * 10000 + s->d2_Months() * 100 + s->d3_Days(), 1130);
    // Writing the section moves the free end.
    s->Setd1_Years(1);
    EXPECT_EQ(calc.EndDateAsRefDate(), G(2025, 12, 31));
    EXPECT_EQ(s->d1_Years() * 10000 + s->d2_Months() * 100 + s->d3_Days(), 11130);
    calc.SetFixedDate(fdEnd);
    // With the end fixed, months and days are cleared one at a time; after both writes the start
    // is a year before 31 December 2025.
    s->Setd2_Months(0);
    s->Setd3_Days(0);
    EXPECT_EQ(calc.StartDateAsRefDate(), G(2024, 12, 31));
    EXPECT_EQ(calc.DaysApart(), 365);
    // BeginUpdate … EndUpdate: no events, but the section is brought up to date.
    const int before = endEvents;
    calc.BeginUpdate();
    calc.SetStartDateAsRefDate(G(2025, 12, 1));
    // EndUpdate fires no end event but refreshes the section: 1 to 31 December 2025 reads 30 days.
    calc.EndUpdate();
    EXPECT_EQ(endEvents, before);
    EXPECT_EQ(s->d1_Years() * 10000 + s->d2_Months() * 100 + s->d3_Days(), 30);
    // A null end: zeros in the section.
    calc.SetStartNull(true);
    EXPECT_TRUE(calc.Null());
    // A null end shows as all zeros in the section.
    EXPECT_EQ(s->d1_Years() + s->d2_Months() + s->d3_Days(), 0);
    // While loading, the section's values are not passed on.
    calc.SetStartDateAsRefDate(G(2025, 1, 1));
    // While loading, writing the section does not move the range.
    calc.SetLoading(true);
    s->Setd3_Days(5);
    EXPECT_EQ(calc.StartDateAsRefDate(), G(2025, 1, 1));
    calc.SetLoading(false);
    EXPECT_TRUE(calc.IsRefDateStored());
}

TEST(DateTimeRangeCalc, SectionFollowsTheRangeAndMovesIt)
{
    TKrvDateTimeRangeCalc calc;
    calc.SetStartDateAsRefDate(G(2024, 1, 1));
    // Sets day and time of each end separately, giving a span of six hours on 1 January.
    calc.SetStartTime(0);
    calc.SetEndDateAsRefDate(G(2024, 1, 1));
    calc.SetEndTime(T(6, 0, 0));
    TKrvDurationSection *s = calc.AsDuration();
    EXPECT_EQ(s->d1_Days(), 0);
    EXPECT_EQ(s->d2_Hours(), 6);
    EXPECT_EQ(s->d3_Minutes(), 0);
    // Typing 36 hours into the section moves the end.
    s->Setd2_Hours(36);
    EXPECT_EQ(calc.DateTimeRange()->EndDateTime()->AsYMD(), TKrvYMD(2024, 1, 2));
    EXPECT_EQ(calc.DateTimeRange()->EndDateTime()->AsHMS(), TKrvHMS(12, 0, 0, 0));
    EXPECT_EQ(s->d1_Days(), 1);
    EXPECT_EQ(s->d2_Hours(), 12);
    calc.SetFixedDate(fdEnd);
    // With the end fixed at 2 January 12:00, 59.5 seconds moves the start to 11:59:00.500.
    s->SetDuration(TKrvDuration::Create(0, 0, 0, 59.5));
    EXPECT_EQ(calc.DateTimeRange()->StartDateTime()->AsHMS(), TKrvHMS(11, 59, 0, 500));
    EXPECT_NEAR(calc.SecondsApart(), 59.5, 1e-9);
    calc.BeginUpdate();
    calc.SetStartTime(0);
    // Inside the update the section still holds the 59.5 seconds, so hours read 0.
    EXPECT_EQ(s->d2_Hours(), 0); // not yet: 59.5 seconds
    calc.EndUpdate();
    // After EndUpdate the start is 2 January 00:00, twelve hours before the end.
    EXPECT_EQ(s->d1_Days(), 0);
    EXPECT_EQ(s->d2_Hours(), 12);
    EXPECT_EQ(s->d3_Minutes(), 0);
    calc.SetEndNull(true);
    // With a null end the section's duration is zero.
    EXPECT_TRUE(s->Duration().IsZero());
}

// The destruction cases: the formatter component destroyed while range components hold it, and the
// components destroyed first.
TEST(DateRangeCalc, FormatterComponentDestroyedFirst)
{
    PinnedLocale en(QStringLiteral("en_GB"));
    TKrvDateRangeCalc calc;
    TKrvDateTimeRangeCalc timeCalc;
    calc.SetStartDateAsRefDate(G(2024, 3, 12));
    {
        // The formatter component lives only in this block, so it is destroyed while both range
        // components still hold it.
        TKrvFormatter formatter;
        formatter.DateSettings()->SetCalendarType(krvJulian);
        calc.SetFormatter(&formatter);
        timeCalc.SetFormatter(&formatter);
        EXPECT_EQ(calc.CalendarTypeUsed(), krvJulian);
        // The ends are given the component's date formatter, not the component itself.
        EXPECT_EQ(calc.DateRange()->EndDate()->Formatter(), formatter.DateFormatter());
    }
    // After the component is gone, the range components and all four ends hold no formatter or
    // null formatter.
    EXPECT_EQ(calc.Formatter(), nullptr);
    EXPECT_EQ(timeCalc.Formatter(), nullptr);
    for (const TKrvDateBase *end : {static_cast<const TKrvDateBase *>(calc.DateRange()->StartDate()),
                                    static_cast<const TKrvDateBase *>(calc.DateRange()->EndDate()),
                                    static_cast<const TKrvDateBase *>(timeCalc.DateTimeRange()->StartDateTime()),
                                    static_cast<const TKrvDateBase *>(timeCalc.DateTimeRange()->EndDateTime())}) {
        EXPECT_EQ(end->Formatter(), nullptr);
        EXPECT_EQ(end->NullFormatter(), nullptr);
    }
    // Without a formatter the calendar falls back to Gregorian and dates still format under the
    // pinned locale.
    EXPECT_EQ(calc.CalendarTypeUsed(), krvGregorian);
    EXPECT_EQ(Utf8(calc.StartDateAsString()), "12 Mar 2024");
    // Quick ranges still have to run once the formatter is gone.
    calc.ThisMonth();
    timeCalc.LastMonth();
}

TEST(DateRangeCalc, ComponentsDestroyedFirstAndOwnedByAParent)
{
    TKrvFormatter formatter;
    {
        TKrvDateRangeCalc calc;
        TKrvDateTimeRangeCalc timeCalc;
        calc.SetFormatter(&formatter);
        timeCalc.SetFormatter(&formatter);
        // Each range component counts as one listener on the formatter component.
        EXPECT_EQ(formatter.ListenerCount(), 2);
    }
    // Destroying the range components removes their listeners from the component and from its date
    // and null formatters, so the calendar change below reaches no destroyed object.
    EXPECT_EQ(formatter.ListenerCount(), 0);
    EXPECT_EQ(formatter.DateFormatter()->ListenerCount(), 0);
    EXPECT_EQ(formatter.NullFormatter()->ListenerCount(), 0);
    formatter.DateSettings()->SetCalendarType(krvJulian);

    for (bool formatterFirst : {true, false}) {
        SCOPED_TRACE(formatterFirst);
        auto parent = std::make_unique<QObject>();
        // The formatter is created either before or after the range components, so both orders of
        // creation under one parent are tried when parent.reset() deletes them all.
        TKrvFormatter *f = formatterFirst ? new TKrvFormatter(parent.get()) : nullptr;
        auto *calc = new TKrvDateRangeCalc(parent.get());
        auto *timeCalc = new TKrvDateTimeRangeCalc(parent.get());
        if (!f)
            f = new TKrvFormatter(parent.get());
        calc->SetFormatter(f);
        timeCalc->SetFormatter(f);
        // Changing the calendar while every object is alive has to reach the range components
        // before the parent deletes them.
        f->DateSettings()->SetCalendarType(krvJulian);
        parent.reset();
    }
}
