// The Hebrew calendar against sources that do not share our formulas: hebcal's conversion of every
// day of Gregorian years 1..9999, cross-checked against the classical molad rules
// (tests/data/hebrew_years_hebcal.csv, written by tests/data/tools/hebrew_years_hebcal.py),
// published dates of Rosh Hashanah and Passover, and the calendar's own fixed rules (the 19-year
// leap cycle, the six year lengths, the days on which the new year and Passover cannot fall).

#include "KrvCalendarTools.h"
#include "ExpectConvertError.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvExceptions.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <vector>

namespace {
constexpr std::int32_t kSunday = 1, kMonday = 2, kWednesday = 4, kFriday = 6;

TKrvMonthNames HebrewNames()
{
    TKrvMonthNames names;
    const char *const texts[] = {"Nisan", "Iyyar",  "Siwan",       "Tammuz", "Av",    "Elul",
                                 "Tishri", "Marcheshvan", "Kislev", "Tevet", "Shevat", "Adar"};
    for (int m = 1; m <= 12; ++m)
        names[static_cast<std::size_t>(m)] = QString::fromLatin1(texts[m - 1]);
    return names;
}

// Months in the order the year runs: Tishri … Adar (II), then Nisan … Elul.
std::vector<std::int32_t> MonthsInYearOrder(bool leap)
{
    std::vector<std::int32_t> months{7, 8, 9, 10, 11, 12};
    if (leap)
        months.push_back(13);
    for (std::int32_t m = 1; m <= 6; ++m)
        months.push_back(m);
    return months;
}

// The first day of the month after the one ymd lies in, in the order the Hebrew year runs.
TKrvYMD MonthAfter(const TKrvYMD &ymd)
{
    const std::int32_t last = IsHebrewLeapYear(ymd.FYear) ? 13 : 12;
    if (ymd.FMonth == 6)
        return TKrvYMD(ymd.FYear + 1, 7, 1);
    if (ymd.FMonth == last)
        return TKrvYMD(ymd.FYear, 1, 1);
    return TKrvYMD(ymd.FYear, ymd.FMonth + 1, 1);
}

void ExpectInvalidMonth(const std::function<void()> &call)
{
    ExpectConvertError(call, QStringLiteral("Invalid Month"));
}

struct ReferenceYear {
    std::int32_t year;
    TKrvRefDate newYear;
    std::int64_t julianDay;
    std::int32_t days;
    std::int32_t monthStart[14]; // offsets from 1 Tishri; -1 where the month does not exist
};

std::vector<ReferenceYear> ReadReferenceYears()
{
    std::vector<ReferenceYear> rows;
    QFile file(QStringLiteral(KALENDO_TEST_DATA_DIR "/hebrew_years_hebcal.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.isEmpty())
            continue;
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = line.split(u',');
        if (f.size() != 17) {
            ADD_FAILURE() << "malformed line: " << line.toStdString();
            continue;
        }
        const QStringList iso = f[1].startsWith(u'-') ? f[1].mid(1).split(u'-') : f[1].split(u'-');
        const int sign = f[1].startsWith(u'-') ? -1 : 1;
        ReferenceYear row{};
        row.year = f[0].toInt();
        row.newYear = GregorianYMDToRefDate(sign * iso[0].toInt(), iso[1].toInt(), iso[2].toInt());
        row.julianDay = f[2].toLongLong();
        row.days = f[3].toInt();
        row.monthStart[0] = -1;
        for (int m = 1; m <= 13; ++m)
            row.monthStart[m] = f[3 + m].isEmpty() ? -1 : f[3 + m].toInt();
        rows.push_back(row);
    }
    return rows;
}
} // namespace

TEST(OtherCalendarsHebrew, MatchesHebcalNewYearsLengthsAndMonthStarts)
{
    const std::vector<ReferenceYear> rows = ReadReferenceYears();
    ASSERT_GT(rows.size(), 1400u) << "tests/data/hebrew_years_hebcal.csv missing or short";
    for (const ReferenceYear &row : rows) {
        SCOPED_TRACE(row.year);
        EXPECT_EQ(HebrewNewYear(row.year), row.newYear);
        EXPECT_EQ(DaysInHebrewYear(row.year), row.days);
        const bool leap = row.monthStart[13] >= 0;
        EXPECT_EQ(IsHebrewLeapYear(row.year), leap);
        const std::vector<std::int32_t> order = MonthsInYearOrder(leap);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::int32_t m = order[i];
            SCOPED_TRACE(m);
            const TKrvRefDate first = row.newYear + row.monthStart[m];
            const std::int32_t next = i + 1 < order.size() ? row.monthStart[order[i + 1]] : row.days;
            EXPECT_EQ(HebrewYMDToRefDate(row.year, m, 1), first);
            EXPECT_EQ(DaysInHebrewMonth(row.year, m), next - row.monthStart[m]);
            EXPECT_EQ(RefDateToHebrewYMD(first), TKrvYMD(row.year, m, 1));
            EXPECT_EQ(RefDateToHebrewYMD(first + DaysInHebrewMonth(row.year, m) - 1),
                      TKrvYMD(row.year, m, next - row.monthStart[m]));
        }
        EXPECT_EQ(RefDateToHebrewYear(row.newYear - 1), row.year - 1);
        EXPECT_EQ(RefDateToHebrewYear(row.newYear), row.year);
    }
}

// Published calendars: Rosh Hashanah (1 Tishri) and the first day of Passover (15 Nisan).
TEST(OtherCalendarsHebrew, PublishedRoshHashanahAndPassoverDates)
{
    struct Case {
        const char *name;
        std::int32_t hebrewYear, month, day;
        std::int32_t gy, gm, gd;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"Rosh Hashanah 5661", 5661, 7, 1, 1900,  9, 24},
        {"Rosh Hashanah 5711", 5711, 7, 1, 1950,  9, 12},
        {"Rosh Hashanah 5761", 5761, 7, 1, 2000,  9, 30},
        {"Rosh Hashanah 5774", 5774, 7, 1, 2013,  9,  5},
        {"Rosh Hashanah 5775", 5775, 7, 1, 2014,  9, 25},
        {"Rosh Hashanah 5776", 5776, 7, 1, 2015,  9, 14},
        {"Rosh Hashanah 5777", 5777, 7, 1, 2016, 10,  3},
        {"Rosh Hashanah 5778", 5778, 7, 1, 2017,  9, 21},
        {"Rosh Hashanah 5779", 5779, 7, 1, 2018,  9, 10},
        {"Rosh Hashanah 5780", 5780, 7, 1, 2019,  9, 30},
        {"Rosh Hashanah 5781", 5781, 7, 1, 2020,  9, 19},
        {"Rosh Hashanah 5782", 5782, 7, 1, 2021,  9,  7},
        {"Rosh Hashanah 5783", 5783, 7, 1, 2022,  9, 26},
        {"Rosh Hashanah 5784", 5784, 7, 1, 2023,  9, 16},
        {"Rosh Hashanah 5785", 5785, 7, 1, 2024, 10,  3},
        {"Rosh Hashanah 5786", 5786, 7, 1, 2025,  9, 23},
        {"Passover 5760",      5760, 1, 15, 2000, 4, 20},
        {"Passover 5779",      5779, 1, 15, 2019, 4, 20},
        {"Passover 5780",      5780, 1, 15, 2020, 4,  9},
        {"Passover 5781",      5781, 1, 15, 2021, 3, 28},
        {"Passover 5782",      5782, 1, 15, 2022, 4, 16},
        {"Passover 5783",      5783, 1, 15, 2023, 4,  6},
        {"Passover 5784",      5784, 1, 15, 2024, 4, 23},
        {"Passover 5785",      5785, 1, 15, 2025, 4, 13},
        {"Yom Kippur 5784",    5784, 7, 10, 2023, 9, 25},
        {"Hanukkah 5784",      5784, 9, 25, 2023, 12, 8},
        {"Purim 5785",         5785, 12, 14, 2025, 3, 14},
        {"Purim 5784 (Adar II)", 5784, 13, 14, 2024, 3, 24},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const TKrvRefDate rd = GregorianYMDToRefDate(c.gy, c.gm, c.gd);
        EXPECT_EQ(HebrewYMDToRefDate(c.hebrewYear, c.month, c.day), rd);
        EXPECT_EQ(RefDateToHebrewYMD(rd), TKrvYMD(c.hebrewYear, c.month, c.day));
        if (c.month == 7 && c.day == 1) {
            EXPECT_EQ(HebrewNewYear(c.hebrewYear), rd);
        }
    }
}

// New years where the postponement rules decide, from hebcal and the classical rules. The last
// three are years a widely used library once started a day late: the molad falls on a Sunday, the
// new year moves to Monday for lo ADU, and the Monday rule for the year after a leap year must not
// move it again.
TEST(OtherCalendarsHebrew, PostponementRules)
{
    struct Case {
        const char *name;
        std::int32_t hebrewYear;
        std::int32_t gy, gm, gd;
        std::int32_t dow;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"GaTaRaD 5745: Tuesday molad, Thursday new year",    5745, 1984,  9, 27, 5},
        {"GaTaRaD 5789",                                      5789, 2028,  9, 21, 5},
        {"BeTUTaKPaT 5766: Monday molad after a leap year",   5766, 2005, 10,  4, 3},
        {"5137: Sunday molad after a leap year",              5137, 1376,  9, 23, 2},
        {"5462",                                              5462, 1701, 10,  3, 2},
        {"5807",                                              5807, 2046, 10,  1, 2},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const TKrvRefDate rd = GregorianYMDToRefDate(c.gy, c.gm, c.gd);
        EXPECT_EQ(HebrewNewYear(c.hebrewYear), rd);
        EXPECT_EQ(RefDateToDOW(rd), c.dow);
        EXPECT_EQ(RefDateToHebrewYMD(rd - 1).FYear, c.hebrewYear - 1);
    }
    EXPECT_EQ(DaysInHebrewYear(5806), 384);
    EXPECT_EQ(DaysInHebrewYear(5765), 383);
}

TEST(OtherCalendarsHebrew, KnownYearLengthsAndBoundaryDays)
{
    EXPECT_EQ(DaysInHebrewYear(5784), 383);
    EXPECT_EQ(DaysInHebrewYear(5785), 355);
    EXPECT_EQ(DaysInHebrewYear(5786), 354);
    EXPECT_TRUE(IsHebrewLeapYear(5784));
    EXPECT_FALSE(IsHebrewLeapYear(5785));

    EXPECT_EQ(DaysInHebrewMonth(5784, 13), 29);
    EXPECT_EQ(DaysInHebrewMonth(5784, 12), 30); // Adar I of a leap year
    EXPECT_EQ(DaysInHebrewMonth(5785, 12), 29);
    EXPECT_EQ(DaysInHebrewMonth(5785, 8), 30); // a complete year: long Marcheshvan
    EXPECT_EQ(DaysInHebrewMonth(5785, 9), 30);
    EXPECT_EQ(DaysInHebrewMonth(5786, 8), 29); // a regular year
    EXPECT_EQ(DaysInHebrewMonth(5786, 9), 30);

    EXPECT_EQ(RefDateToHebrewYMD(GregorianYMDToRefDate(2024, 10, 2)), TKrvYMD(5784, 6, 29));
    EXPECT_EQ(RefDateToHebrewYMD(GregorianYMDToRefDate(2024, 10, 3)), TKrvYMD(5785, 7, 1));
    EXPECT_EQ(RefDateToHebrewYMD(GregorianYMDToRefDate(2024, 1, 1)), TKrvYMD(5784, 10, 20));
    EXPECT_EQ(RefDateToHebrewYMD(HebrewEpoch), TKrvYMD(1, 7, 1));
    // The epoch is Monday 7 October 3761 BC in the Julian calendar.
    EXPECT_EQ(HebrewEpoch, JulianYMDToRefDate(-3760, 10, 7));
    EXPECT_EQ(RefDateToDOW(HebrewEpoch), kMonday);
}

TEST(OtherCalendarsHebrew, InvalidMonthsRaise)
{
    ExpectInvalidMonth([] { DaysInHebrewMonth(5785, 13); });
    ExpectInvalidMonth([] { DaysInHebrewMonth(5784, 14); });
    ExpectInvalidMonth([] { DaysInHebrewMonth(5784, 0); });
    ExpectInvalidMonth([] { DaysInHebrewMonth(5784, INT_MIN); });
    ExpectInvalidMonth([] { HebrewMonthText(0, HebrewNames()); });
    ExpectInvalidMonth([] { HebrewMonthText(14, HebrewNames()); });
    ExpectInvalidMonth([] { HebrewYMDToText(TKrvYMD(5785, 13, 1), HebrewNames()); });
    // Conversion to a day walks month by month and stops at the first month the year lacks.
    ExpectInvalidMonth([] { HebrewYMDToRefDate(5785, 14, 1); });
    ExpectInvalidMonth([] { HebrewYMDToRefDate(5784, 15, 1); });
    ExpectInvalidMonth([] { HebrewYMDToRefDate(INT_MAX, INT_MAX, INT_MAX); });
}

TEST(OtherCalendarsHebrew, DaysAndMonthsOutsideTheirRangesCountOn)
{
    // Month 13 of a common year runs past Adar into Nisan, as day 31 of a month runs into the next.
    EXPECT_EQ(HebrewYMDToRefDate(5785, 13, 1), HebrewYMDToRefDate(5785, 1, 1));
    EXPECT_EQ(HebrewYMDToRefDate(5784, 14, 1), HebrewYMDToRefDate(5784, 1, 1));
    EXPECT_EQ(HebrewYMDToRefDate(5785, 7, 0), HebrewNewYear(5785) - 1);
    EXPECT_EQ(HebrewYMDToRefDate(5785, 7, 31), HebrewYMDToRefDate(5785, 8, 1));
    EXPECT_EQ(HebrewYMDToRefDate(5785, 6, 30), HebrewNewYear(5786)); // Elul has 29 days
    // A month below 1 starts from Nisan.
    EXPECT_EQ(HebrewYMDToRefDate(5785, 0, 1), HebrewYMDToRefDate(5785, 1, 1));
    EXPECT_EQ(HebrewYMDToRefDate(5785, INT_MIN, 1), HebrewYMDToRefDate(5785, 1, 1));
}

TEST(OtherCalendarsHebrew, TextsUseTheGivenNames)
{
    const TKrvMonthNames names = HebrewNames();
    EXPECT_EQ(DefaultHebrewMonths, names);
    EXPECT_EQ(HebrewYMDToText(TKrvYMD(5784, 1, 14), DefaultHebrewMonths), QStringLiteral("14 Nisan 5784"));
    TKrvMonthNames alternate;
    SetHebrewMonthNames(alternate, hmAlternate1);
    EXPECT_EQ(HebrewYMDToText(TKrvYMD(5784, 1, 14), alternate), QStringLiteral("14 Nissan 5784"));
    EXPECT_EQ(HebrewMonthText(13, alternate), QStringLiteral("Adar II"));
    EXPECT_EQ(HebrewMonthText(11, alternate), QStringLiteral("Shvet"));
    EXPECT_EQ(HebrewMonthText(1, names), QStringLiteral("Nisan"));
    EXPECT_EQ(HebrewMonthText(12, names), QStringLiteral("Adar"));
    EXPECT_EQ(HebrewMonthText(13, names), QStringLiteral("Adar II"));
    EXPECT_EQ(HebrewYMDToText(TKrvYMD(5784, 13, 14), names), QStringLiteral("14 Adar II 5784"));
    EXPECT_EQ(HebrewYMDToText(RefDateToHebrewYMD(GregorianYMDToRefDate(2024, 10, 3)), names),
              QStringLiteral("1 Tishri 5785"));
    // The day is not checked; negative numbers stay plain decimal.
    EXPECT_EQ(HebrewYMDToText(TKrvYMD(-3, 7, 45), names), QStringLiteral("45 Tishri -3"));
}

TEST(OtherCalendarsHebrew, YearsInOtherCalendars)
{
    struct Case {
        const char *name;
        TKrvYMD hebrew;
        std::int32_t gregorianYear, julianYear;
    };
    // clang-format off
    const Case kCases[] = {
        {"1 Tishri 5785",  TKrvYMD(5785, 7, 1),   2024, 2024},
        {"20 Tevet 5784 = 1 Jan 2024 (Julian 19 Dec 2023)", TKrvYMD(5784, 10, 20), 2024, 2023},
        {"1 Tishri 1 (3761 BC)", TKrvYMD(1, 7, 1), -3760, -3760},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HebrewToGregorianYear(c.hebrew), c.gregorianYear);
        EXPECT_EQ(HebrewToJulianYear(c.hebrew), c.julianYear);
    }
    EXPECT_EQ(GregorianToHebrewYear(TKrvYMD(2024, 10, 2)), 5784);
    EXPECT_EQ(GregorianToHebrewYear(TKrvYMD(2024, 10, 3)), 5785);
    EXPECT_EQ(JulianToHebrewYear(TKrvYMD(2024, 9, 19)), 5784); // = Gregorian 2 October 2024
    EXPECT_EQ(JulianToHebrewYear(TKrvYMD(2024, 9, 20)), 5785);
}

// The rules every Hebrew year obeys, far beyond any table and before the epoch: leap years are
// years 3, 6, 8, 11, 14, 17 and 19 of the cycle; a year has one of six lengths; 1 Tishri never falls
// on Sunday, Wednesday or Friday, and 15 Nisan never on Monday, Wednesday or Friday; the months add
// up to the year.
TEST(OtherCalendarsHebrew, FixedRulesHoldForEveryYear)
{
    const std::set<std::int32_t> common{353, 354, 355}, leapLengths{383, 384, 385};
    std::vector<std::int32_t> years;
    for (std::int32_t y = -20000; y <= 20000; ++y)
        years.push_back(y);
    for (std::int64_t y = INT_MIN; y <= INT_MAX; y += 9876543)
        years.push_back(static_cast<std::int32_t>(y));
    for (std::int32_t y : {-5880000, -5870000, 5870000, 5880000})
        years.push_back(y);
    for (const std::int32_t y : years) {
        SCOPED_TRACE(y);
        const std::int32_t inCycle = ((y % 19) + 19) % 19;
        const bool leap = inCycle == 0 || inCycle == 3 || inCycle == 6 || inCycle == 8 || inCycle == 11 ||
                          inCycle == 14 || inCycle == 17;
        ASSERT_EQ(IsHebrewLeapYear(y), leap);
        const std::int32_t length = DaysInHebrewYear(y);
        ASSERT_TRUE(leap ? leapLengths.count(length) : common.count(length)) << length;
        std::int32_t sum = 0;
        for (const std::int32_t m : MonthsInYearOrder(leap))
            sum += DaysInHebrewMonth(y, m);
        ASSERT_EQ(sum, length);
        // Weekdays only where the reference date exists (Hebrew years within about ±5.87 million).
        if (y > -5870000 && y < 5870000) {
            const std::int32_t newYearDOW = RefDateToDOW(HebrewNewYear(y));
            ASSERT_TRUE(newYearDOW != kSunday && newYearDOW != kWednesday && newYearDOW != kFriday);
            const std::int32_t passoverDOW = RefDateToDOW(HebrewYMDToRefDate(y, 1, 15));
            ASSERT_TRUE(passoverDOW != kMonday && passoverDOW != kWednesday && passoverDOW != kFriday);
        }
    }
}

// The calendar repeats exactly every 689472 years (251827457 days, a whole number of weeks), and
// the floor arithmetic keeps that true across the epoch.
TEST(OtherCalendarsHebrew, RepeatsEvery689472Years)
{
    for (const std::int32_t y : {-1000000, -689472, -5000, -1, 0, 1, 2, 5785, 100000, 3000000}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(HebrewElapsedDays(y + 689472) - HebrewElapsedDays(y), 251827457);
        EXPECT_EQ(DaysInHebrewYear(y + 689472), DaysInHebrewYear(y));
        EXPECT_EQ(HebrewYMDToRefDate(y + 689472, 1, 15) - HebrewYMDToRefDate(y, 1, 15), 251827457);
    }
}

// Every day converts to a Hebrew date and back, and consecutive days are consecutive Hebrew dates.
TEST(OtherCalendarsHebrew, EveryDayRoundTrips)
{
    auto walk = [](std::int64_t from, std::int64_t to) {
        TKrvYMD previous = RefDateToHebrewYMD(static_cast<TKrvRefDate>(from));
        for (std::int64_t d = from + 1; d <= to; ++d) {
            const auto rd = static_cast<TKrvRefDate>(d);
            const TKrvYMD h = RefDateToHebrewYMD(rd);
            ASSERT_EQ(HebrewYMDToRefDate(h), rd) << d;
            const bool nextDay = h.FYear == previous.FYear && h.FMonth == previous.FMonth && h.FDay == previous.FDay + 1;
            const bool nextMonth = h.FDay == 1 && previous.FDay == DaysInHebrewMonth(previous.FYear, previous.FMonth) &&
                                   TKrvYMD(h.FYear, h.FMonth, 1) == MonthAfter(previous);
            ASSERT_TRUE(nextDay || nextMonth) << d;
            previous = h;
        }
    };
    walk(GregorianYMDToRefDate(-4000, 1, 1), GregorianYMDToRefDate(3000, 12, 31));
    walk(INT_MIN, static_cast<std::int64_t>(INT_MIN) + 20000);
    walk(static_cast<std::int64_t>(INT_MAX) - 20000, INT_MAX);
}

TEST(OtherCalendarsHebrew, ExtremeInputsNeitherCrashNorOverflow)
{
    for (const TKrvRefDate rd : {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(rd);
        const TKrvYMD h = RefDateToHebrewYMD(rd);
        EXPECT_EQ(HebrewYMDToRefDate(h), rd);
        // The year's new year may lie before INT_MIN (then HebrewNewYear wraps); the exact day does not.
        const std::int32_t y = RefDateToHebrewYear(rd);
        EXPECT_EQ(y, h.FYear);
        EXPECT_LE(std::int64_t{HebrewEpoch} + HebrewElapsedDays(y) + HebrewYearLengthCorrection(y), rd);
        EXPECT_GT(std::int64_t{HebrewEpoch} + HebrewElapsedDays(y + 1) + HebrewYearLengthCorrection(y + 1), rd);
    }
    EXPECT_LT(RefDateToHebrewYear(INT_MIN), -5870000);
    EXPECT_GT(RefDateToHebrewYear(INT_MAX), 5870000);

    // Years whose days lie beyond the 32-bit range: lengths stay exact, reference dates wrap.
    for (const std::int32_t y : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(y);
        const std::int32_t length = DaysInHebrewYear(y);
        EXPECT_TRUE((length >= 353 && length <= 355) || (length >= 383 && length <= 385));
        const std::int64_t exact = std::int64_t{HebrewEpoch} + HebrewElapsedDays(y) + HebrewYearLengthCorrection(y);
        EXPECT_EQ(HebrewNewYear(y), static_cast<TKrvRefDate>(exact));
        EXPECT_NO_THROW(HebrewYMDToRefDate(y, 6, INT_MAX));
        EXPECT_NO_THROW(HebrewYMDToRefDate(y, 1, INT_MIN));
        EXPECT_NO_THROW(HebrewToGregorianYear(TKrvYMD(y, 7, 1)));
        EXPECT_NO_THROW(HebrewToJulianYear(TKrvYMD(y, 7, 1)));
    }
    EXPECT_EQ(HebrewYMDToRefDate(5785, 7, INT_MAX) - HebrewYMDToRefDate(5785, 7, INT_MAX - 1), 1);
    EXPECT_NO_THROW(GregorianToHebrewYear(TKrvYMD(INT_MAX, 12, 31)));
    EXPECT_NO_THROW(JulianToHebrewYear(TKrvYMD(INT_MIN, 1, 1)));
}
