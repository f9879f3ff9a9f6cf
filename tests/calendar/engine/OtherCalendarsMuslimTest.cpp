// The arithmetical Muslim calendar against Qt's Islamic civil calendar (QCalendar, its own tabular
// implementation with the same leap-year pattern and the Friday epoch) and published dates.

#include "KrvCalendarTools.h"
#include "ExpectConvertError.h"
#include "KrvCalendarToolsMuslim.h"
#include "KrvExceptions.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>

namespace {
// Builds the list that the default Muslim month names are expected to equal. Slots 1 to 12 take
// the twelve names in order. Slot 0 is never written, so the equality check also compares that
// slot as the list type leaves it.
TKrvMonthNames MuslimNames()
{
    TKrvMonthNames names;
    const char *const texts[] = {"Muharram",      "Safar",           "Rabi-ul-Awwal", "Rabi-us-Thaani",
                                 "Jumad-al-Ula",  "Jumad-as-Thaani", "Rajab",         "Sha'baan",
                                 "Ramadaan",      "Shawwaal",        "Zul Qa'dah",   "Zul Hijjah"};
    for (int m = 1; m <= 12; ++m)
        names[static_cast<std::size_t>(m)] = QString::fromLatin1(texts[m - 1]);
    return names;
}

// Expects the call to raise the conversion error with the message "Invalid Month", which the month
// lookups in the text tests must produce.
void ExpectInvalidMonth(const std::function<void()> &call)
{
    ExpectConvertError(call, QStringLiteral("Invalid Month"));
}

// Qt counts Julian Day numbers of whole days; the offset to reference dates is taken from Qt and
// our Gregorian conversion, not from the Julian Day procedures under test elsewhere.
std::int64_t QtDayOffset()
{
    // Adding this offset to a reference date gives Qt's Julian Day number for the same day. If 1
    // January 2000 is reference date 730120, as the date-object tests expect, the offset is
    // 2451545 − 730120 = 1721425.
    return QDate(2000, 1, 1).toJulianDay() - GregorianYMDToRefDate(2000, 1, 1);
}
} // namespace

TEST(OtherCalendarsMuslim, PublishedDates)
{
    struct Case {
        const char *name;
        std::int32_t year, month, day;
        std::int32_t gy, gm, gd;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"1 Muharram 1445",  1445, 1, 1, 2023, 7, 19},
        {"1 Ramadan 1445",   1445, 9, 1, 2024, 3, 11},
        {"1 Muharram 1446",  1446, 1, 1, 2024, 7,  8},
        {"1 Muharram 1400",  1400, 1, 1, 1979, 11, 21},
        {"1 Muharram 1421",  1421, 1, 1, 2000, 4,  6},
    };
    // clang-format on
    for (const Case &c : kCases) {
        // The five cases share the same checks, so the trace labels a failure with the case's
        // name.
        SCOPED_TRACE(c.name);
        const TKrvRefDate rd = GregorianYMDToRefDate(c.gy, c.gm, c.gd);
        // Both overloads, the three-number one and the TKrvYMD one, must reach the same reference
        // date. The reverse conversions must then give back the Muslim date and its year.
        EXPECT_EQ(MuslimYMDToRefDate(c.year, c.month, c.day), rd);
        EXPECT_EQ(MuslimYMDToRefDate(TKrvYMD(c.year, c.month, c.day)), rd);
        EXPECT_EQ(RefDateToMuslimYMD(rd), TKrvYMD(c.year, c.month, c.day));
        EXPECT_EQ(RefDateToMuslimYear(rd), c.year);
    }
    // The civil epoch: Friday 16 July 622, Julian.
    EXPECT_EQ(MuslimEpoch, JulianYMDToRefDate(622, 7, 16));
    EXPECT_EQ(MuslimYMDToRefDate(1, 1, 1), MuslimEpoch);
    // RefDateToDOW counts Sunday as 1, so 6 is the Friday on which the epoch falls.
    EXPECT_EQ(RefDateToDOW(MuslimEpoch), 6);
}

// Every day from 1 Muharram 1 to the year 3000 against Qt's tabular Islamic calendar.
TEST(OtherCalendarsMuslim, MatchesQtIslamicCivilCalendarEveryDay)
{
    const QCalendar islamic(QCalendar::System::IslamicCivil);
    // partsFromDate is only meaningful on a valid calendar, so the test stops here rather than
    // comparing against an invalid one.
    ASSERT_TRUE(islamic.isValid());
    const std::int64_t offset = QtDayOffset();
    // The range is close to 870,000 days. ASSERT ends the loop at the first mismatch instead of
    // reporting every following day.
    for (TKrvRefDate rd = MuslimEpoch; rd <= GregorianYMDToRefDate(3000, 12, 31); ++rd) {
        // rd + offset turns our reference date into Qt's Julian Day number for the same day.
        const QCalendar::YearMonthDay q = islamic.partsFromDate(QDate::fromJulianDay(rd + offset));
        const TKrvYMD ours = RefDateToMuslimYMD(rd);
        ASSERT_EQ(ours, TKrvYMD(q.year, q.month, q.day)) << rd;
        // The reverse conversion must return the day it started from, so both directions are
        // checked on every day.
        ASSERT_EQ(MuslimYMDToRefDate(ours), rd) << rd;
    }
}

// Leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of every 30-year cycle, before the epoch too.
TEST(OtherCalendarsMuslim, ThirtyYearLeapCycle)
{
    const std::set<std::int32_t> leapInCycle{2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29};
    for (std::int32_t y = -300; y <= 1800; ++y) {
        SCOPED_TRACE(y);
        // A year's length is the distance between its 1 Muharram and the next year's, so this
        // measures the calendar only through MuslimYMDToRefDate.
        const std::int32_t length = MuslimYMDToRefDate(y + 1, 1, 1) - MuslimYMDToRefDate(y, 1, 1);
        // This brings negative years into 0..29. For y = −1, C++ gives −1 % 30 = −1, and (−1 + 30)
        // % 30 = 29, a leap position, so year −1 must have 355 days.
        const std::int32_t inCycle = ((y % 30) + 30) % 30;
        EXPECT_EQ(length, leapInCycle.count(inCycle) ? 355 : 354);
        // Months alternate 30 and 29 days; a leap year's Dhu al-Hijja has 30.
        for (std::int32_t m = 1; m <= 11; ++m)
            EXPECT_EQ(MuslimYMDToRefDate(y, m + 1, 1) - MuslimYMDToRefDate(y, m, 1), m % 2 == 1 ? 30 : 29);
        // The first eleven months hold 6 × 30 + 5 × 29 = 325 days. The year's last day is
        // therefore 354 − 325 = 29 or 355 − 325 = 30 of month 12.
        EXPECT_EQ(RefDateToMuslimYMD(MuslimYMDToRefDate(y + 1, 1, 1) - 1), TKrvYMD(y, 12, length - 325));
    }
}

TEST(OtherCalendarsMuslim, EveryDayRoundTripsIncludingBeforeTheEpochAndAtTheExtremes)
{
    // Checks each day after from, up to and including to. The counter is 64-bit, so a walk can end
    // at INT_MAX without the counter itself wrapping.
    auto walk = [](std::int64_t from, std::int64_t to) {
        TKrvYMD previous = RefDateToMuslimYMD(static_cast<TKrvRefDate>(from));
        for (std::int64_t d = from + 1; d <= to; ++d) {
            const auto rd = static_cast<TKrvRefDate>(d);
            const TKrvYMD m = RefDateToMuslimYMD(rd);
            ASSERT_EQ(MuslimYMDToRefDate(m), rd) << d;
            // Every day, even at the extremes, must split into a month from 1 to 12 and a day from
            // 1 to 30.
            ASSERT_TRUE(m.FMonth >= 1 && m.FMonth <= 12 && m.FDay >= 1 && m.FDay <= 30) << d;
            // A day must either be the next day of the same month, or day 1 of a new month. Month
            // 12 may only be followed by month 1 of the next year.
            const bool nextDay = m.FYear == previous.FYear && m.FMonth == previous.FMonth && m.FDay == previous.FDay + 1;
            const bool nextMonth = m.FDay == 1 && ((m.FYear == previous.FYear && m.FMonth == previous.FMonth + 1) ||
                                                   (m.FYear == previous.FYear + 1 && m.FMonth == 1 && previous.FMonth == 12));
            ASSERT_TRUE(nextDay || nextMonth) << d;
            previous = m;
        }
    };
    // The walks cover three ranges: from Gregorian year −3000 across the epoch, the lowest 20,000
    // reference dates, and the highest 20,000.
    walk(GregorianYMDToRefDate(-3000, 1, 1), MuslimEpoch + 10);
    walk(INT_MIN, static_cast<std::int64_t>(INT_MIN) + 20000);
    walk(static_cast<std::int64_t>(INT_MAX) - 20000, INT_MAX);
}

TEST(OtherCalendarsMuslim, ExtremeInputsNeitherCrashNorOverflow)
{
    // Each value serves in turn as a reference date and as every part of a date. Apart from the
    // round trip, the calls are only required not to throw.
    for (const std::int32_t v : {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(MuslimYMDToRefDate(RefDateToMuslimYMD(v)), v);
        EXPECT_NO_THROW(MuslimYMDToRefDate(v, v, v));
        EXPECT_NO_THROW(MuslimYMDToRefDate(v, 1, 1));
        EXPECT_NO_THROW(MuslimToGregorianYear(TKrvYMD(v, 12, v)));
        EXPECT_NO_THROW(MuslimToJulianYear(TKrvYMD(v, v, 1)));
        EXPECT_NO_THROW(GregorianToMuslimYear(TKrvYMD(v, 1, v)));
        EXPECT_NO_THROW(JulianToMuslimYear(TKrvYMD(v, 12, 31)));
    }
    // A 30-year cycle has 10,631 days, about 354.37 a year. INT_MIN days is then about
    // 2,147,483,648 / 354.37 ≈ 6.06 million years before the epoch, which gives these bounds.
    EXPECT_LT(RefDateToMuslimYear(INT_MIN), -6000000);
    EXPECT_GT(RefDateToMuslimYear(INT_MAX), 6000000);
    // Days beyond a month count on, however far.
    EXPECT_EQ(MuslimYMDToRefDate(1445, 9, INT_MAX) - MuslimYMDToRefDate(1445, 9, INT_MAX - 1), 1);
    EXPECT_EQ(MuslimYMDToRefDate(1445, 9, 31), MuslimYMDToRefDate(1445, 10, 1));  // Ramadan has 30 days
    // Shawwal has 29 days, so day 31 runs 31 − 29 = 2 days into month 11.
    EXPECT_EQ(MuslimYMDToRefDate(1445, 10, 31), MuslimYMDToRefDate(1445, 11, 2)); // Shawwal 29
    // 1444 mod 30 is 4, which is not a leap position. Day 0 of 1445 is therefore day 29 of Dhu
    // al-Hijja 1444, the last day of a 354-day year.
    EXPECT_EQ(MuslimYMDToRefDate(1445, 1, 0), MuslimYMDToRefDate(1444, 12, 29)); // 1444 is a common year
}

TEST(OtherCalendarsMuslim, YearsInOtherCalendars)
{
    // 1 Muharram 1445 is 19 July 2023 in the published cases, so the year starts in Gregorian
    // 2023. Its 19 Jumada II already falls in 2024.
    EXPECT_EQ(MuslimToGregorianYear(TKrvYMD(1445, 1, 1)), 2023);
    EXPECT_EQ(MuslimToGregorianYear(TKrvYMD(1445, 6, 19)), 2024); // 1 January 2024
    // In 2024 Julian dates run 13 days behind Gregorian ones, so Gregorian 1 January 2024 is still
    // Julian 2023.
    EXPECT_EQ(MuslimToJulianYear(TKrvYMD(1445, 6, 19)), 2023);    // Julian 19 December 2023
    EXPECT_EQ(MuslimToJulianYear(TKrvYMD(1, 1, 1)), 622);
    EXPECT_EQ(GregorianToMuslimYear(TKrvYMD(2024, 7, 7)), 1445);
    EXPECT_EQ(GregorianToMuslimYear(TKrvYMD(2024, 7, 8)), 1446);
    // The day before the epoch is counted as year 0.
    EXPECT_EQ(JulianToMuslimYear(TKrvYMD(622, 7, 15)), 0);
    EXPECT_EQ(JulianToMuslimYear(TKrvYMD(622, 7, 16)), 1);
    EXPECT_EQ(RefDateToMuslimYMD(GregorianYMDToRefDate(2024, 1, 1)), TKrvYMD(1445, 6, 19));
}

TEST(OtherCalendarsMuslim, Texts)
{
    const TKrvMonthNames names = MuslimNames();
    // The default list must hold exactly the spellings built by MuslimNames.
    EXPECT_EQ(DefaultMuslimMonths, names);
    EXPECT_EQ(MuslimYMDToText(TKrvYMD(1445, 9, 1), DefaultMuslimMonths), QStringLiteral("1 Ramadaan 1445"));
    TKrvMonthNames alternate;
    // SetMuslimMonthNames fills the given list with the mmAlternate1 spellings, which differ from
    // the default ones, as the two Ramadan texts show.
    SetMuslimMonthNames(alternate, mmAlternate1);
    EXPECT_EQ(MuslimYMDToText(TKrvYMD(1445, 9, 1), alternate), QStringLiteral("1 Ramadan 1445"));
    EXPECT_EQ(MuslimMonthText(11, alternate), QStringLiteral("Dhu 'l-Qa`da"));
    EXPECT_EQ(MuslimMonthText(3, alternate), QStringLiteral("Rabi'al-Awwal"));
    EXPECT_EQ(MuslimMonthText(1, names), QStringLiteral("Muharram"));
    EXPECT_EQ(MuslimMonthText(12, names), QStringLiteral("Zul Hijjah"));
    EXPECT_EQ(MuslimYMDToText(TKrvYMD(1445, 8, 3), names), QStringLiteral("3 Sha'baan 1445"));
    // Day 40 is written out as given: the text routine checks only the month, not the day against
    // the month's length.
    EXPECT_EQ(MuslimYMDToText(TKrvYMD(1445, 9, 40), names), QStringLiteral("40 Ramadaan 1445"));
    // Months 0, 13 and INT_MIN all lie outside 1..12 and must raise "Invalid Month" instead of
    // reading the list.
    ExpectInvalidMonth([&] { MuslimMonthText(0, names); });
    ExpectInvalidMonth([&] { MuslimMonthText(13, names); });
    ExpectInvalidMonth([&] { MuslimYMDToText(TKrvYMD(1445, INT_MIN, 1), names); });
}
