// Julian Day and Modified Julian Day against independent sources: the worked table of Meeus,
// "Astronomical Algorithms" (2nd ed., ch. 7), well-known instants (J2000.0, the MJD epoch, JD 0,
// the Unix epoch, the Gregorian reform), and Qt's own day numbering (QDate::toJulianDay, with
// QCalendar for Julian dates) over tens of thousands of years on both sides of JD 0.

#include "KrvCalendarTools.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {
// Qt has no year 0: its year −1 is our (astronomical) year 0.
std::int32_t AstronomicalYear(int qtYear) { return qtYear < 0 ? qtYear + 1 : qtYear; }
int QtYear(std::int32_t year) { return year <= 0 ? year - 1 : year; }

TKrvYMD QtParts(const QCalendar &calendar, qint64 julianDay)
{
    const QCalendar::YearMonthDay p = calendar.partsFromDate(QDate::fromJulianDay(julianDay));
    return TKrvYMD(AstronomicalYear(p.year), p.month, p.day);
}

TKrvYMD YMDOf(TKrvJulianDay jd, bool julian, double *fraction = nullptr)
{
    TKrvYMD ymd;
    double f = -1;
    JulianDayToYMD(jd, julian, ymd, f);
    if (fraction)
        *fraction = f;
    return ymd;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

// Meeus, Astronomical Algorithms, table of examples in chapter 7: dates before 15 October 1582
// are Julian-calendar dates, later ones Gregorian; years are astronomical.
TEST(OtherCalendarsJulianDay, MeeusExamples)
{
    struct Case {
        const char *name;
        std::int32_t year, month;
        double day; // with the fraction of the day
        bool julian;
        double jd;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"2000 Jan 1.5",   2000,  1,  1.5,  false, 2451545.0},
        {"1999 Jan 1.0",   1999,  1,  1.0,  false, 2451179.5},
        {"1987 Jan 27.0",  1987,  1, 27.0,  false, 2446822.5},
        {"1987 Jun 19.5",  1987,  6, 19.5,  false, 2446966.0},
        {"1988 Jan 27.0",  1988,  1, 27.0,  false, 2447187.5},
        {"1988 Jun 19.5",  1988,  6, 19.5,  false, 2447332.0},
        {"1900 Jan 1.0",   1900,  1,  1.0,  false, 2415020.5},
        {"1600 Jan 1.0",   1600,  1,  1.0,  false, 2305447.5},
        {"1600 Dec 31.0",  1600, 12, 31.0,  false, 2305812.5},
        {"Sputnik 1957 Oct 4.81", 1957, 10, 4.81, false, 2436116.31},
        {"837 Apr 10.3",    837,  4, 10.3,  true,  2026871.8},
        {"333 Jan 27.5",    333,  1, 27.5,  true,  1842713.0},
        {"-123 Dec 31.0",  -123, 12, 31.0,  true,  1676496.5},
        {"-122 Jan 1.0",   -122,  1,  1.0,  true,  1676497.5},
        {"-1000 Jul 12.5", -1000, 7, 12.5,  true,  1356001.0},
        {"-1000 Feb 29.0", -1000, 2, 29.0,  true,  1355866.5},
        {"-1001 Aug 17.9", -1001, 8, 17.9,  true,  1355671.4},
        {"-4712 Jan 1.5",  -4712, 1,  1.5,  true,  0.0},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const auto day = static_cast<std::int32_t>(std::floor(c.day));
        const double fraction = c.day - day;
        EXPECT_NEAR(YMDToJulianDay(c.year, c.month, day, c.julian, fraction), c.jd, 1e-9);
        double back = -1;
        EXPECT_EQ(YMDOf(c.jd, c.julian, &back), TKrvYMD(c.year, c.month, day));
        EXPECT_NEAR(back, fraction, 1e-6);
    }
}

TEST(OtherCalendarsJulianDay, WellKnownInstants)
{
    const TKrvRefDate y2000 = GregorianYMDToRefDate(2000, 1, 1);
    // J2000.0: 1 January 2000, 12:00.
    EXPECT_EQ(RefDateToJulianDay(y2000), 2451545.0);
    EXPECT_EQ(YMDToJulianDay(2000, 1, 1, false, 0.5), 2451545.0);
    EXPECT_EQ(YMDToJulianDay(2000, 1, 1, false, 0), 2451544.5);
    EXPECT_EQ(JulianDayToRefDate(2451544.5), y2000);
    EXPECT_EQ(JulianDayToRefDate(2451545.49), y2000);
    EXPECT_EQ(JulianDayToRefDate(2451544.49999), y2000 - 1);
    EXPECT_EQ(JulianDayToRefDate(2451545.5), y2000 + 1);

    // MJD 0 is 17 November 1858 at midnight; the day's noon is MJD 0.5.
    const TKrvRefDate mjdEpoch = GregorianYMDToRefDate(1858, 11, 17);
    EXPECT_EQ(RefDateToModifiedJulianDay(mjdEpoch), 0.5);
    EXPECT_EQ(ModifiedJulianDayToRefDate(0.0), mjdEpoch);
    EXPECT_EQ(ModifiedJulianDayToRefDate(0.999), mjdEpoch);
    EXPECT_EQ(ModifiedJulianDayToRefDate(-0.001), mjdEpoch - 1);
    EXPECT_EQ(RefDateToModifiedJulianDay(y2000), 51544.5);

    // JD 0: noon of 1 January 4713 BC in the Julian calendar.
    EXPECT_EQ(JulianDayToRefDate(0.0), JulianYMDToRefDate(-4712, 1, 1));
    EXPECT_EQ(RefDateToJulianDay(JulianYMDToRefDate(-4712, 1, 1)), 0.0);
    EXPECT_EQ(YMDToJulianDay(-4712, 1, 1, true, 0.5), 0.0);

    // The Unix epoch and the Gregorian reform (Thursday 4 October 1582, Julian, was followed by
    // Friday 15 October, Gregorian).
    EXPECT_EQ(YMDToJulianDay(1970, 1, 1, false, 0), 2440587.5);
    EXPECT_EQ(RefDateToJulianDay(UnixEpoch), 2440588.0);
    EXPECT_EQ(YMDToJulianDay(1582, 10, 4, true, 0), 2299159.5);
    EXPECT_EQ(YMDToJulianDay(1582, 10, 15, false, 0), 2299160.5);
    EXPECT_EQ(YMDOf(2299160.0, true), TKrvYMD(1582, 10, 4));
    EXPECT_EQ(YMDOf(2299160.5, true), TKrvYMD(1582, 10, 5));
    EXPECT_EQ(YMDOf(2299160.5, false), TKrvYMD(1582, 10, 15));

    // Julian 1 January 1 (reference date −1) and Gregorian 1 January 1 (reference date 1).
    EXPECT_EQ(YMDToJulianDay(1, 1, 1, true, 0.5), 1721424.0);
    EXPECT_EQ(RefDateToJulianDay(-1), 1721424.0);
    EXPECT_EQ(YMDToJulianDay(1, 1, 1, false, 0), 1721425.5);
}

// Gregorian dates of negative years: the century correction must round down. 1 March −100 (101 BC)
// follows 28 February, since −100 is not a Gregorian leap year.
TEST(OtherCalendarsJulianDay, GregorianCenturiesBeforeYearZero)
{
    for (const std::int32_t year : {-100, -200, -300, -500, -101, -99, -400, -401}) {
        SCOPED_TRACE(year);
        const qint64 qt = QDate(QtYear(year), 3, 1).toJulianDay();
        EXPECT_EQ(YMDToJulianDay(year, 3, 1, false, 0.5), static_cast<double>(qt));
        EXPECT_EQ(YMDToJulianDay(year, 3, 1, false, 0.5) - YMDToJulianDay(year, 2, 28, false, 0.5),
                  IsGregorianLeapYear(year) ? 2.0 : 1.0);
    }
}

TEST(OtherCalendarsJulianDay, FractionsOutsideADayAreIgnored)
{
    for (const double f : {1.0, 1.5, -0.25, -1.0, kNaN, kInf, -kInf}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(YMDToJulianDay(2000, 1, 1, false, f), 2451544.5);
    }
    EXPECT_EQ(YMDToJulianDay(2000, 1, 1, false, 0.75), 2451545.25);
}

// Every sampled day from about 18,000 BC to AD 10,000 (JD −5 million to 5.5 million) against Qt, in
// both calendars and both directions, with the sample spacing prime so that every month, weekday
// and leap-cycle position is met; around JD 0 and the start of the Gregorian era every day is taken.
TEST(OtherCalendarsJulianDay, MatchesQtDayNumbers)
{
    const QCalendar gregorian(QCalendar::System::Gregorian);
    const QCalendar julianCalendar(QCalendar::System::Julian);
    ASSERT_TRUE(julianCalendar.isValid());
    auto check = [&](qint64 n) {
        const TKrvYMD g = QtParts(gregorian, n);
        const TKrvYMD j = QtParts(julianCalendar, n);
        ASSERT_EQ(YMDOf(static_cast<double>(n), false), g) << n;
        ASSERT_EQ(YMDOf(static_cast<double>(n), true), j) << n;
        ASSERT_EQ(YMDOf(static_cast<double>(n) - 0.5, false), g) << n; // midnight starts the day
        ASSERT_EQ(YMDToJulianDay(g.FYear, g.FMonth, g.FDay, false, 0.5), static_cast<double>(n)) << n;
        ASSERT_EQ(YMDToJulianDay(j.FYear, j.FMonth, j.FDay, true, 0.5), static_cast<double>(n)) << n;
        ASSERT_EQ(QDate(QtYear(g.FYear), g.FMonth, g.FDay).toJulianDay(), n) << n;
    };
    for (qint64 n = -5000000; n <= 5500000; n += 37)
        check(n);
    for (qint64 n = -40000; n <= 40000; ++n)
        check(n);
    for (qint64 n = 1680000; n <= 1760000; ++n) // the years −100 to 100
        check(n);
}

TEST(OtherCalendarsJulianDay, ReferenceDatesAgreeWithTheDefinitions)
{
    // RefDateToJulianDay is the noon JD of the Julian date of the day; JulianDayToRefDate goes
    // through the Julian date and back.
    for (std::int64_t rd = -3000000; rd <= 4000000; rd += 97) {
        const auto r = static_cast<TKrvRefDate>(rd);
        const TKrvYMD j = RefDateToJulianYMD(r);
        ASSERT_EQ(RefDateToJulianDay(r), YMDToJulianDay(j.FYear, j.FMonth, j.FDay, true, 0.5)) << rd;
        const TKrvYMD g = RefDateToGregorianYMD(r);
        ASSERT_EQ(RefDateToJulianDay(r), YMDToJulianDay(g.FYear, g.FMonth, g.FDay, false, 0.5)) << rd;
        for (const double offset : {-0.5, -0.2, 0.0, 0.3, 0.4999}) {
            const double jd = RefDateToJulianDay(r) + offset;
            ASSERT_EQ(JulianDayToRefDate(jd), r) << rd << ' ' << offset;
            ASSERT_EQ(JulianYMDToRefDate(YMDOf(jd, true)), r) << rd << ' ' << offset;
        }
        ASSERT_EQ(ModifiedJulianDayToRefDate(RefDateToModifiedJulianDay(r)), r) << rd;
    }
}

TEST(OtherCalendarsJulianDay, DateTimesRoundToTheMillisecond)
{
    const TKrvRefDate y2000 = GregorianYMDToRefDate(2000, 1, 1);
    EXPECT_EQ(JulianDayToRefDateTime(2451545.25), y2000 + 0.75);
    EXPECT_EQ(JulianDayToRefDateTime(2451544.5), static_cast<double>(y2000));
    // 23:59:59.99995 rounds to midnight, which begins the next day.
    EXPECT_EQ(JulianDayToRefDateTime(2451545.5 - 0.5 / 86400000.0), static_cast<double>(y2000 + 1));
    // Negative reference dates subtract the time: reference date −10 at 06:00 is −10.25.
    EXPECT_EQ(JulianDayToRefDateTime(RefDateToJulianDay(-10) - 0.25), -10.25);
    EXPECT_EQ(JulianDayToRefDateTime(RefDateToJulianDay(0) + 0.25), 0.75);

    // Every millisecond value survives JD and back (sampled across a day).
    for (std::int32_t ms = 0; ms < 86400000; ms += 86399) {
        SCOPED_TRACE(ms);
        const TKrvHMS hms(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
        const double jd = YMDToJulianDay(2024, 2, 29, false, hms.TimeValue());
        TKrvYMD ymd;
        TKrvHMS back;
        RefDateTimeToYMDHMS(JulianDayToRefDateTime(jd), krvGregorian, ymd, back);
        EXPECT_EQ(ymd, TKrvYMD(2024, 2, 29));
        EXPECT_EQ(back, hms);
    }
}

TEST(OtherCalendarsJulianDay, ExtremeInputsNeitherCrashNorOverflow)
{
    EXPECT_EQ(JulianDayToRefDate(RefDateToJulianDay(INT_MIN)), INT_MIN);
    EXPECT_EQ(JulianDayToRefDate(RefDateToJulianDay(INT_MAX)), INT_MAX);
    EXPECT_EQ(ModifiedJulianDayToRefDate(RefDateToModifiedJulianDay(INT_MIN)), INT_MIN);
    EXPECT_EQ(ModifiedJulianDayToRefDate(RefDateToModifiedJulianDay(INT_MAX)), INT_MAX);
    // Beyond the reference-date range the day saturates; NaN gives the first day.
    EXPECT_EQ(JulianDayToRefDate(RefDateToJulianDay(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(JulianDayToRefDate(RefDateToJulianDay(INT_MIN) - 1), INT_MIN);
    EXPECT_EQ(JulianDayToRefDate(kInf), INT_MAX);
    EXPECT_EQ(JulianDayToRefDate(1e300), INT_MAX);
    EXPECT_EQ(JulianDayToRefDate(-kInf), INT_MIN);
    EXPECT_EQ(JulianDayToRefDate(kNaN), INT_MIN);
    EXPECT_EQ(ModifiedJulianDayToRefDate(kNaN), INT_MIN);
    EXPECT_EQ(JulianDayToRefDateTime(kInf), static_cast<double>(INT_MAX));
    EXPECT_EQ(JulianDayToRefDateTime(kNaN), static_cast<double>(INT_MIN));
    EXPECT_EQ(JulianDayToRefDateTime(RefDateToJulianDay(INT_MAX)), static_cast<double>(INT_MAX) + 0.5);
    EXPECT_EQ(JulianDayToRefDateTime(RefDateToJulianDay(INT_MIN)), static_cast<double>(INT_MIN) - 0.5);

    double fraction = -1;
    EXPECT_EQ(YMDOf(kNaN, true, &fraction), RefDateToJulianYMD(INT_MIN));
    EXPECT_EQ(fraction, 0.0);
    EXPECT_EQ(YMDOf(kInf, false), RefDateToGregorianYMD(INT_MAX));
    EXPECT_EQ(YMDOf(-1e300, false), RefDateToGregorianYMD(INT_MIN));
    for (const double jd : {RefDateToJulianDay(INT_MIN), RefDateToJulianDay(INT_MAX)}) {
        EXPECT_EQ(JulianYMDToRefDate(YMDOf(jd, true)), JulianDayToRefDate(jd));
        EXPECT_EQ(GregorianYMDToRefDate(YMDOf(jd, false)), JulianDayToRefDate(jd));
    }

    for (const std::int32_t v : {INT_MIN, -1, 0, INT_MAX}) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(std::isfinite(YMDToJulianDay(v, v, v, false, 0.5)));
        EXPECT_TRUE(std::isfinite(YMDToJulianDay(v, v, v, true, 0.5)));
        EXPECT_TRUE(std::isfinite(YMDToJulianDay(v, 2, 1, false, 0)));
        EXPECT_TRUE(std::isfinite(YMDToJulianDay(v, 12, 31, true, 0)));
    }
    // Days outside the month count on.
    EXPECT_EQ(YMDToJulianDay(2000, 1, 32, false, 0), YMDToJulianDay(2000, 2, 1, false, 0));
    EXPECT_EQ(YMDToJulianDay(2000, 3, 0, false, 0), YMDToJulianDay(2000, 2, 29, false, 0));
}
