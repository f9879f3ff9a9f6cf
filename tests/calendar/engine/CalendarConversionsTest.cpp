// Reference date <-> Gregorian/Julian year/month/day. The engine computes these with unsigned
// era arithmetic; the tests hold it to Qt's proleptic calendars (an implementation of its own) and
// to structural facts: consecutive calendar days are consecutive reference dates, weekdays cycle,
// and the calendars repeat every 400 (Gregorian) or 4 (Julian) years.

#include "KrvCalendarTools.h"
#include "KrvMathTools.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {
using i64 = std::int64_t;
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr TKrvCalendarType Calendars[] = {krvGregorian, krvJulian};

// Qt's calendars as the oracle. Qt counts no year 0 (1 BC is its year −1); reference date 0 is
// Julian Day 1721425 (31 December 1 BC, Gregorian).
namespace Oracle {
constexpr i64 JulianDayOfRD0 = 1721425;

const QCalendar &Of(TKrvCalendarType c)
{
    static const QCalendar gregorian(QCalendar::System::Gregorian);
    static const QCalendar julian(QCalendar::System::Julian);
    return c == krvJulian ? julian : gregorian;
}

// A valid date.
i64 ToRD(i64 y, std::int32_t m, std::int32_t d, TKrvCalendarType c)
{
    const QDate date(static_cast<int>(y <= 0 ? y - 1 : y), m, d, Of(c));
    return date.toJulianDay() - JulianDayOfRD0;
}

// Qt's own arithmetic covers some millions of years; far-out dates are first brought near 0 by
// whole cycles of the calendar (400 Gregorian years are 146097 days, 4 Julian years 1461).
TKrvYMD FromRD(i64 rd, TKrvCalendarType c)
{
    const i64 cycleYears = c == krvJulian ? 4 : 400;
    const i64 cycleDays = c == krvJulian ? 1461 : 146097;
    const i64 cycles = FloorDiv(rd, cycleDays);
    const QDate date = QDate::fromJulianDay(rd - cycles * cycleDays + JulianDayOfRD0);
    const QCalendar::YearMonthDay p = Of(c).partsFromDate(date);
    const i64 year = (p.year < 0 ? p.year + 1 : p.year) + cycles * cycleYears;
    return TKrvYMD(static_cast<std::int32_t>(year), p.month, p.day);
}

// Sunday = 1 … Saturday = 7, from Qt's Monday = 1 … Sunday = 7.
std::int32_t DayOfWeek(i64 rd)
{
    // 146097 days are whole weeks.
    return QDate::fromJulianDay(FloorMod(rd, 146097) + JulianDayOfRD0).dayOfWeek() % 7 + 1;
}

// A month of the year and any day: days outside the month run on. Years far out are first brought
// near 0 by whole cycles of the calendar.
i64 AnyToRD(i64 y, std::int32_t m, i64 d, TKrvCalendarType c)
{
    const i64 cycleYears = c == krvJulian ? 4 : 400;
    const i64 cycleDays = c == krvJulian ? 1461 : 146097;
    const i64 cycles = FloorDiv(y, cycleYears);
    return ToRD(y - cycles * cycleYears, m, 1, c) + cycles * cycleDays + d - 1;
}
} // namespace Oracle

const char *Name(TKrvCalendarType c) { return c == krvJulian ? "Julian" : "Gregorian"; }

// Compares the engine with Qt on one reference date, both directions. Returns false after
// reporting the first mismatch so a broken build does not flood the log.
bool MatchesOracle(i64 rd64, TKrvCalendarType c)
{
    const auto rd = static_cast<TKrvRefDate>(rd64);
    const TKrvYMD expected = Oracle::FromRD(rd, c);
    const TKrvYMD got = RefDateToYMD(rd, c);
    if (got != expected || got.FDayOfWeek != Oracle::DayOfWeek(rd)) {
        ADD_FAILURE() << Name(c) << " RD " << rd << ": got " << got.FYear << "-" << got.FMonth << "-" << got.FDay
                      << " dow " << got.FDayOfWeek << ", formula " << expected.FYear << "-" << expected.FMonth << "-"
                      << expected.FDay << " (Qt)";
        return false;
    }
    const std::int32_t year = c == krvJulian ? RefDateToJulianYear(rd) : RefDateToGregorianYear(rd);
    const TKrvRefDate back = DateToRefDate(expected.FYear, expected.FMonth, expected.FDay, c);
    if (year != expected.FYear || back != rd) {
        ADD_FAILURE() << Name(c) << " RD " << rd << ": year " << year << ", back " << back;
        return false;
    }
    return true;
}
} // namespace

TEST(CalendarConversions, KnownReferenceDates)
{
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        std::int32_t y, m, d;
        TKrvRefDate rd;
        std::int32_t dow;
    };
    // clang-format off
    const Case cases[] = {
        {"Gregorian 1 Jan 1 (Monday)",        krvGregorian,    1,  1,  1,        1, 2},
        {"Gregorian 31 Dec 0 (Sunday)",       krvGregorian,    0, 12, 31,        0, 1},
        {"Gregorian 1 Jan 0",                 krvGregorian,    0,  1,  1,     -365, 0},
        {"Gregorian 1 Jan -1",                krvGregorian,   -1,  1,  1,     -730, 0},
        {"system date-time epoch",            krvGregorian, 1899, 12, 30,   693594, 7},
        {"Unix epoch",                        krvGregorian, 1970,  1,  1,   719163, 5},
        {"1 Jan 2000 (Saturday)",             krvGregorian, 2000,  1,  1,   730120, 7},
        {"Gregorian 31 Dec 9999",             krvGregorian, 9999, 12, 31,  3652059, 6},
        {"Julian 1 Jan 1 = Gregorian 30 Dec 0", krvJulian,     1,  1,  1,       -1, 7},
        {"Julian 4 Oct 1582, last Julian day (Thursday)", krvJulian, 1582, 10, 4, 577735, 5},
        {"Gregorian 15 Oct 1582, first Gregorian day (Friday)", krvGregorian, 1582, 10, 15, 577736, 6},
        {"Julian 19 Dec 1999 = Gregorian 1 Jan 2000", krvJulian, 1999, 12, 19, 730120, 7},
        {"Julian 19 Dec 2023 = Gregorian 1 Jan 2024", krvJulian, 2023, 12, 19, 738886, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateToRefDate(c.y, c.m, c.d, c.calendar), c.rd);
        const TKrvYMD ymd = RefDateToYMD(c.rd, c.calendar);
        EXPECT_EQ(ymd, TKrvYMD(c.y, c.m, c.d));
        if (c.dow != 0) {
            EXPECT_EQ(ymd.FDayOfWeek, c.dow);
        }
    }
    EXPECT_EQ(GregorianYMDToRefDate(TKrvYMD(2000, 1, 1)), 730120);
    EXPECT_EQ(JulianYMDToRefDate(TKrvYMD(1, 1, 1)), JulianEpoch);
    EXPECT_EQ(YMDToRefDate(TKrvYMD(1, 1, 1), krvJulian), JulianEpoch);
    EXPECT_EQ(GregorianYMDToRefDate(1, 1, 1), GregorianEpoch);
    EXPECT_EQ(GregorianYMDToRefDate(1601, 1, 1) - 1, 584388);
    EXPECT_EQ(GregorianYMDToRefDate(1904, 1, 1), MacEpoch);
    EXPECT_EQ(GregorianYMDToRefDate(2001, 1, 1), CoreDataEpoch);
    // Any calendar value other than krvJulian means Gregorian.
    EXPECT_EQ(DateToRefDate(2000, 1, 1, static_cast<TKrvCalendarType>(7)), 730120);
    EXPECT_EQ(RefDateToYMD(730120, static_cast<TKrvCalendarType>(7)), TKrvYMD(2000, 1, 1));
}

TEST(CalendarConversions, CrossCalendarFacts)
{
    // The Gregorian reform: Thursday 4 October 1582 (Julian) was followed by Friday 15 October.
    EXPECT_EQ(JulianToGregorianYMD(TKrvYMD(1582, 10, 5)), TKrvYMD(1582, 10, 15));
    EXPECT_EQ(GregorianToJulianYMD(TKrvYMD(1582, 10, 15)), TKrvYMD(1582, 10, 5));
    EXPECT_EQ(GregorianToJulianYMD(TKrvYMD(1582, 10, 15)).FDayOfWeek, 6);
    // Orthodox Christmas, Julian 25 December, is kept on Gregorian 7 January in 1901..2100.
    EXPECT_EQ(JulianToGregorianYMD(TKrvYMD(2023, 12, 25)), TKrvYMD(2024, 1, 7));
    EXPECT_EQ(JulianToGregorianYMD(TKrvYMD(2099, 12, 25)), TKrvYMD(2100, 1, 7));
    // The October Revolution of 25 October 1917 (Julian) is commemorated on 7 November.
    EXPECT_EQ(JulianToGregorianYMD(TKrvYMD(1917, 10, 25)), TKrvYMD(1917, 11, 7));
    // The calendars agree through the third century (1 March 200 to 28 February 300).
    EXPECT_EQ(GregorianToJulianYMD(TKrvYMD(250, 6, 1)), TKrvYMD(250, 6, 1));
    EXPECT_EQ(GregorianToJulianYear(TKrvYMD(2024, 1, 1)), 2023);
    EXPECT_EQ(JulianToGregorianYear(TKrvYMD(2023, 12, 19)), 2024);
    EXPECT_EQ(JulianToGregorianYear(TKrvYMD(2023, 12, 18)), 2023);
}

TEST(CalendarConversions, DaysOutsideTheMonthRunOn)
{
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        EXPECT_EQ(DateToRefDate(2024, 3, 0, c), DateToRefDate(2024, 2, 29, c));
        EXPECT_EQ(DateToRefDate(2023, 12, 32, c), DateToRefDate(2024, 1, 1, c));
        EXPECT_EQ(DateToRefDate(2023, 2, 30, c), DateToRefDate(2023, 3, 2, c));
        EXPECT_EQ(DateToRefDate(2023, 1, -1, c), DateToRefDate(2022, 12, 30, c));
        EXPECT_EQ(DateToRefDate(2023, 1, 400, c), DateToRefDate(2023, 1, 1, c) + 399);
    }
    // The month just before and just after the year run into the neighbouring years.
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        for (std::int32_t y : {-4713, -1, 0, 1, 1582, 1900, 2023, 2024}) {
            EXPECT_EQ(DateToRefDate(y, 0, 5, c), Oracle::ToRD(y - 1, 12, 5, c)) << y;
            EXPECT_EQ(DateToRefDate(y, -1, 5, c), Oracle::ToRD(y - 1, 11, 5, c)) << y;
            EXPECT_EQ(DateToRefDate(y, 13, 5, c), Oracle::ToRD(y + 1, 1, 5, c)) << y;
            EXPECT_EQ(DateToRefDate(y, 14, 5, c), Oracle::ToRD(y + 1, 2, 5, c)) << y;
        }
    }
    // Any month number is taken (none is rejected), without overflow, and the days run on.
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        for (std::int32_t y : {Int32Min, -4713, -1, 0, 1, 1900, 2023, 2024, Int32Max})
            for (std::int32_t m : {Int32Min, -25, -1, 0, 13, 14, 15, 100, Int32Max})
                for (std::int32_t d : {Int32Min, -40, 0, 1, 31, 70, Int32Max - 1})
                    ASSERT_EQ(static_cast<std::uint32_t>(DateToRefDate(y, m, d + 1, c)) -
                                  static_cast<std::uint32_t>(DateToRefDate(y, m, d, c)),
                              1u)
                        << y << "/" << m << "/" << d;
    }
}

TEST(CalendarConversions, EveryDayOfFortyThousandYearsRoundTrips)
{
    // Walks the calendar day by day from 1 January −20000 to 31 December 20000 with an independent
    // month-length rule: each day must be the next reference date, convert back to itself and
    // carry the next weekday.
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        auto expected = static_cast<TKrvRefDate>(Oracle::ToRD(-20000, 1, 1, c));
        std::int32_t dow = RefDateToDOW(expected);
        for (std::int32_t y = -20000; y <= 20000; ++y) {
            const bool leap = c == krvJulian ? y % 4 == 0 : (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
            for (std::int32_t m = 1; m <= 12; ++m) {
                const std::int32_t length = m == 2 ? (leap ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31);
                for (std::int32_t d = 1; d <= length; ++d) {
                    const TKrvRefDate rd = DateToRefDate(y, m, d, c);
                    const TKrvYMD back = RefDateToYMD(rd, c);
                    if (rd != expected || back != TKrvYMD(y, m, d) || back.FDayOfWeek != dow ||
                        RefDateToDOW(rd) != dow) {
                        FAIL() << y << "-" << m << "-" << d << " gave RD " << rd << " (expected " << expected
                               << "), back " << back.FYear << "-" << back.FMonth << "-" << back.FDay << " dow "
                               << back.FDayOfWeek << " (expected " << dow << ")";
                    }
                    ++expected;
                    dow = dow % 7 + 1;
                }
            }
        }
    }
}

TEST(CalendarConversions, EngineEqualsQtOverTheWholeRange)
{
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        // Every day of years −20000 … 20000 and a margin …
        const i64 lo = Oracle::ToRD(-20000, 1, 1, c) - 400;
        const i64 hi = Oracle::ToRD(20000, 12, 31, c) + 400;
        for (i64 rd = lo; rd <= hi; ++rd)
            if (!MatchesOracle(rd, c))
                return;
        // … every day next to both ends of the 32-bit range …
        for (i64 rd = Int32Min; rd < i64{Int32Min} + 200000; ++rd)
            if (!MatchesOracle(rd, c))
                return;
        for (i64 rd = i64{Int32Max} - 200000; rd <= Int32Max; ++rd)
            if (!MatchesOracle(rd, c))
                return;
        // … every day around both edges of the span done in 32-bit arithmetic (about ±1.47 million
        // years), where the 64-bit form takes over …
        using namespace KrvCalendarDetail;
        const i64 march0 = c == krvJulian ? JulianMarch0 : GregorianMarch0;
        const i64 shift = c == krvJulian ? JulianFastShiftDays : GregorianFastShiftDays;
        for (const i64 edge : {march0 - shift, march0 - shift + FastLimit})
            for (i64 rd = edge - 3000; rd <= edge + 3000; ++rd)
                if (!MatchesOracle(rd, c))
                    return;
        // … and a prime stride through everything in between.
        for (i64 rd = Int32Min; rd <= Int32Max; rd += 1009)
            if (!MatchesOracle(rd, c))
                return;
    }
}

TEST(CalendarConversions, WeekdayOfTheShiftedCountIsExactEverywhereItIsUsed)
{
    // The remainder read from a product's fraction bits holds only up to a bound; check every count.
    using namespace KrvCalendarDetail;
    for (std::uint32_t n = 0; n < FastLimit + 7; ++n)
        if (FastDaysToDOW(n, 0) != static_cast<std::int32_t>(n % 7) + 1) {
            ADD_FAILURE() << "count " << n;
            return;
        }
}

TEST(CalendarConversions, ExtremesOfTheRange)
{
    // The whole 32-bit range converts both ways; the years stay far inside 32 bits.
    for (const TKrvCalendarType c : Calendars) {
        SCOPED_TRACE(Name(c));
        for (const TKrvRefDate rd : {Int32Min, Int32Min + 1, -5368000, 5368000, Int32Max - 1, Int32Max}) {
            const TKrvYMD ymd = RefDateToYMD(rd, c);
            EXPECT_TRUE(c == krvJulian ? ValidJulianYMD(ymd.FYear, ymd.FMonth, ymd.FDay)
                                       : ValidGregorianYMD(ymd.FYear, ymd.FMonth, ymd.FDay));
            EXPECT_EQ(YMDToRefDate(ymd, c), rd);
        }
    }
    EXPECT_EQ(RefDateToGregorianYMD(Int32Max), TKrvYMD(5879611, 7, 11));
    EXPECT_EQ(RefDateToGregorianYMD(Int32Min), TKrvYMD(-5879610, 6, 22));
    EXPECT_EQ(RefDateToGregorianYear(Int32Max), 5879611);
    EXPECT_EQ(RefDateToJulianYear(Int32Min), RefDateToJulianYMD(Int32Min).FYear);
    // A date beyond the reference-date range wraps modulo 2^32 rather than being undefined.
    EXPECT_EQ(GregorianYMDToRefDate(5879611, 7, 12), Int32Min);
    EXPECT_EQ(GregorianYMDToRefDate(Int32Max, 12, 31),
              static_cast<TKrvRefDate>(Oracle::AnyToRD(Int32Max, 12, 31, krvGregorian)));
    EXPECT_EQ(JulianYMDToRefDate(Int32Min, 1, Int32Min),
              static_cast<TKrvRefDate>(Oracle::AnyToRD(Int32Min, 1, Int32Min, krvJulian)));
}

TEST(CalendarConversions, PartsOfADate)
{
    const TKrvRefDate rd = GregorianYMDToRefDate(2024, 2, 29);
    EXPECT_EQ(RefDateToGregorianYear(rd), 2024);
    EXPECT_EQ(RefDateToGregorianMonth(rd), 2);
    EXPECT_EQ(RefDateToGregorianDayOfMonth(rd), 29);
    EXPECT_EQ(RefDateToJulianYear(rd), 2024);
    EXPECT_EQ(RefDateToJulianMonth(rd), 2);
    EXPECT_EQ(RefDateToJulianDayOfMonth(rd), 16);
    // Year boundaries, where the March-based arithmetic carries the year.
    EXPECT_EQ(RefDateToGregorianYear(GregorianYMDToRefDate(2023, 12, 31)), 2023);
    EXPECT_EQ(RefDateToGregorianYear(GregorianYMDToRefDate(2024, 1, 1)), 2024);
    EXPECT_EQ(RefDateToJulianYear(JulianYMDToRefDate(-1, 12, 31)), -1);
    EXPECT_EQ(RefDateToJulianYear(JulianYMDToRefDate(0, 1, 1)), 0);
}

TEST(CalendarConversions, WeekdayNumberings)
{
    // clang-format off
    struct Case { const char *name; TKrvRefDate rd; std::int32_t dow, isodow; };
    const Case cases[] = {
        {"day 1, Monday",      1, 2, 1},
        {"day 0, Sunday",      0, 1, 7},
        {"day -1, Saturday",  -1, 7, 6},
        {"day -6, Monday",    -6, 2, 1},
        {"day -7, Sunday",    -7, 1, 7},
        {"1 Jan 2000, Saturday", 730120, 7, 6},
        {"INT32_MIN, Friday", Int32Min, 6, 5},
        {"INT32_MAX, Monday", Int32Max, 2, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefDateToDOW(c.rd), c.dow);
        EXPECT_EQ(RefDateToISODOW(c.rd), c.isodow);
    }
}
