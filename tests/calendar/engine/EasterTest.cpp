// Easter Sunday and the first Sunday of Advent against sources that do not share our formulas:
// published Easter dates (Western and Orthodox, as python-dateutil 2.9 and the church tables give
// them), the Meeus/Jones/Butcher form of the Gregorian computus, the table of Julian paschal full
// moons, and the cycles themselves (the Gregorian one repeats every 5,700,000 years, so a year
// before 1 must give what the same year 5,700,000 later gives, where no division meets a negative
// number).

#include "KrvCalendarTools.h"
#include "KrvCalendarToolsChristian.h"
#include "KrvMathTools.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kSunday = 1;
constexpr std::int32_t kGregorianCycle = 5'700'000;

struct MonthDay {
    std::int32_t month;
    std::int32_t day;
    friend bool operator==(MonthDay, MonthDay) = default;
};

std::ostream &operator<<(std::ostream &os, MonthDay md)
{
    return os << md.month << '/' << md.day;
}

MonthDay Gregorian(std::int32_t year)
{
    MonthDay md{};
    CalcEasterGregorian(year, md.month, md.day);
    return md;
}

MonthDay Julian(std::int32_t year)
{
    MonthDay md{};
    CalcEasterJulian(year, md.month, md.day);
    return md;
}

// The "Anonymous Gregorian algorithm" (Meeus, Astronomical Algorithms, ch. 8, after Butcher 1876),
// with floor division.
MonthDay Butcher(std::int64_t y)
{
    const std::int64_t a = FloorMod(y, 19), b = FloorDiv(y, 100), c = FloorMod(y, 100);
    const std::int64_t d = FloorDiv(b, 4), e = FloorMod(b, 4);
    const std::int64_t f = FloorDiv(b + 8, 25), g = FloorDiv(b - f + 1, 3);
    const std::int64_t h = FloorMod(19 * a + b - d - g + 15, 30);
    const std::int64_t i = FloorDiv(c, 4), k = FloorMod(c, 4);
    const std::int64_t l = FloorMod(32 + 2 * e + 2 * i - h - k, 7);
    const std::int64_t m = FloorDiv(a + 11 * h + 22 * l, 451);
    const std::int64_t n = h + l - 7 * m + 114;
    return {static_cast<std::int32_t>(n / 31), static_cast<std::int32_t>(n % 31 + 1)};
}

// The Oudin form as it was first written, with divisions that truncate toward zero: right for
// years ≥ 1, and the rule the years ≥ 1 must keep.
MonthDay OudinTruncating(std::int32_t y)
{
    const std::int32_t g = ((y % 19) + 19) % 19;
    const std::int32_t c = y / 100;
    const std::int32_t h = (((c - c / 4 - (8 * c + 13) / 25 + 19 * g + 15) % 30) + 30) % 30;
    const std::int32_t i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const std::int32_t j = (((y + y / 4 + i + 2 - c + c / 4) % 7) + 7) % 7;
    const std::int32_t l = i - j;
    const std::int32_t month = 3 + (l + 40) / 44;
    return {month, l + 28 - 31 * (month / 4)};
}

// Julian Easter from the table of paschal full moons by golden number (1..19): the Sunday after.
TKrvRefDate JulianEasterFromFullMoons(std::int32_t y)
{
    static constexpr MonthDay fullMoons[19] = {{4, 5},  {3, 25}, {4, 13}, {4, 2},  {3, 22}, {4, 10}, {3, 30},
                                               {4, 18}, {4, 7},  {3, 27}, {4, 15}, {4, 4},  {3, 24}, {4, 12},
                                               {4, 1},  {3, 21}, {4, 9},  {3, 29}, {4, 17}};
    const MonthDay moon = fullMoons[FloorMod(y, 19)];
    const TKrvRefDate full = JulianYMDToRefDate(y, moon.month, moon.day);
    return full + (8 - RefDateToDOW(full)); // Sunday after: 1..7 days later
}

} // namespace

TEST(Easter, PublishedDates)
{
    struct Case {
        std::int32_t year;
        MonthDay western;      // Gregorian
        MonthDay julian;       // Julian date of the Orthodox Easter
        MonthDay orthodox;     // the same day in the Gregorian calendar
        std::int32_t orthodoxGregorianYear;
    };
    // clang-format off
    const Case cases[] = {
        {1583, {4, 10}, {3, 31}, {4, 10}, 1583},
        {1818, {3, 22}, {4, 14}, {4, 26}, 1818},  // earliest possible
        {1900, {4, 15}, {4,  9}, {4, 22}, 1900},
        {1943, {4, 25}, {4, 12}, {4, 25}, 1943},  // latest possible
        {1954, {4, 18}, {4, 12}, {4, 25}, 1954},
        {2000, {4, 23}, {4, 17}, {4, 30}, 2000},
        {2008, {3, 23}, {4, 14}, {4, 27}, 2008},
        {2011, {4, 24}, {4, 11}, {4, 24}, 2011},
        {2019, {4, 21}, {4, 15}, {4, 28}, 2019},
        {2024, {3, 31}, {4, 22}, {5,  5}, 2024},
        {2025, {4, 20}, {4,  7}, {4, 20}, 2025},
        {2038, {4, 25}, {4, 12}, {4, 25}, 2038},
        {2100, {3, 28}, {4, 18}, {5,  2}, 2100},
        {2285, {3, 22}, {4, 11}, {4, 26}, 2285},  // the earliest date again
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(Gregorian(c.year), c.western);
        EXPECT_EQ(Julian(c.year), c.julian);
        EXPECT_EQ(EasterGregorianAsRefDate(c.year), GregorianYMDToRefDate(c.year, c.western.month, c.western.day));
        EXPECT_EQ(EasterJulianAsRefDate(c.year),
                  GregorianYMDToRefDate(c.orthodoxGregorianYear, c.orthodox.month, c.orthodox.day));
    }
}

TEST(Easter, ASundayBetween22MarchAnd25AprilInEveryYear)
{
    for (std::int32_t y = -9999; y <= 9999; ++y) {
        const MonthDay g = Gregorian(y), j = Julian(y);
        ASSERT_EQ(RefDateToDOW(EasterGregorianAsRefDate(y)), kSunday) << y;
        ASSERT_EQ(RefDateToDOW(EasterJulianAsRefDate(y)), kSunday) << y;
        for (const MonthDay md : {g, j}) {
            ASSERT_TRUE((md.month == 3 && md.day >= 22 && md.day <= 31) || (md.month == 4 && md.day >= 1 && md.day <= 25))
                << y << ": " << md;
        }
    }
}

TEST(Easter, GregorianAgreesWithButchersFormEverywhere)
{
    for (std::int32_t y = -9999; y <= 9999; ++y)
        ASSERT_EQ(Gregorian(y), Butcher(y)) << y;
}

TEST(Easter, YearsBeforeOneContinueTheCycle)
{
    // Year −1 is Sunday 18 April (the truncating form gave Saturday 24 April).
    EXPECT_EQ(Gregorian(-1), (MonthDay{4, 18}));
    EXPECT_EQ(RefDateToDOW(GregorianYMDToRefDate(-1, 4, 24)), 7);
    EXPECT_NE(OudinTruncating(-1), Gregorian(-1));
    // Every year before 1 gives the date of the same year one whole cycle later, a positive year
    // where floor and truncation agree.
    for (std::int32_t y = -9999; y <= 0; ++y)
        ASSERT_EQ(Gregorian(y), OudinTruncating(y + kGregorianCycle)) << y;
}

TEST(Easter, YearsFromOneOnAreUnchanged)
{
    for (std::int32_t y = 1; y <= 9999; ++y)
        ASSERT_EQ(Gregorian(y), OudinTruncating(y)) << y;
}

TEST(Easter, JulianAgreesWithTheTableOfPaschalFullMoons)
{
    for (std::int32_t y = -9999; y <= 9999; ++y)
        ASSERT_EQ(EasterJulianAsRefDate(y), JulianEasterFromFullMoons(y)) << y;
    // The Julian computus repeats every 532 years.
    for (std::int32_t y = -9999; y <= 9999; y += 13)
        ASSERT_EQ(Julian(y), Julian(y + 532)) << y;
}

TEST(Easter, AnyYearIsSafe)
{
    for (const std::int32_t y : {INT32_MIN, INT32_MIN + 1, -5'700'001, 5'700'000, INT32_MAX}) {
        const MonthDay g = Gregorian(y), j = Julian(y);
        EXPECT_TRUE(g.month == 3 || g.month == 4) << y;
        EXPECT_TRUE(j.month == 3 || j.month == 4) << y;
        EXPECT_EQ(g, Butcher(y)) << y;
        (void)EasterGregorianAsRefDate(y);
        (void)EasterJulianAsRefDate(y);
        (void)AdventStartGregorianAsRefDate(y);
        (void)AdventStartJulianAsRefDate(y);
    }
}

TEST(Advent, SundayNearestTo30November)
{
    struct Case {
        std::int32_t year;
        std::int32_t month, day;
    };
    // Published first Sundays of Advent (Western churches).
    const Case cases[] = {{2022, 11, 27}, {2023, 12, 3}, {2024, 12, 1}, {2025, 11, 30}, {2026, 11, 29}, {2027, 11, 28}};
    for (const Case &c : cases)
        EXPECT_EQ(AdventStartGregorianAsRefDate(c.year), GregorianYMDToRefDate(c.year, c.month, c.day)) << c.year;
    // Julian 30 November 2024 is Gregorian Friday 13 December: the nearest Sunday is Julian 2 December.
    EXPECT_EQ(AdventStartJulianAsRefDate(2024), JulianYMDToRefDate(2024, 12, 2));

    for (std::int32_t y = -9999; y <= 9999; ++y) {
        for (const bool julian : {false, true}) {
            const TKrvRefDate advent = julian ? AdventStartJulianAsRefDate(y) : AdventStartGregorianAsRefDate(y);
            const TKrvRefDate nov30 = julian ? JulianYMDToRefDate(y, 11, 30) : GregorianYMDToRefDate(y, 11, 30);
            ASSERT_EQ(RefDateToDOW(advent), kSunday) << y;
            ASSERT_GE(advent, nov30 - 3) << y; // 27 November
            ASSERT_LE(advent, nov30 + 3) << y; // 3 December
        }
    }
}
