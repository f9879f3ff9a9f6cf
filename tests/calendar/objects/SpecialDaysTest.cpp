// The special-day sets and the special-days component: the days against published dates (Easter
// and the movable feasts, the US and Canadian weekday holidays, the Hebrew holidays as hebcal 4.31
// gives them, tests/data/hebrew_holidays_hebcal.csv, written by
// tests/data/tools/hebrew_holidays_hebcal.py), Hanukkah over Gregorian years 1..9999 against the
// same file, the day list with its sorting, hiding and status texts, names and their event, and the
// lifetimes of sets, years and formatters.

#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"
#include "KrvCalendarToolsChristian.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarYear.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"
#include "YearTestSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using yeartest::PinnedLocale;

namespace {

// Day numbers from RefDateToDOW count Sunday as 1, so Monday is 2, as the Julian Labor Day check
// further down expects.
constexpr std::int32_t kSunday = 1;

// Converting to std::string lets gtest print a mismatch as text and compare it directly with UTF-8
// literals such as "Domingo de Páscoa". QString::toStdString yields UTF-8.
std::string Utf8(const QString &text)
{
    return text.toStdString();
}

// Every expected date in this file is written as a Gregorian reference date, even in Julian cases.
// For example, Orthodox Easter 2024 appears as G(2024, 5, 5), the day that is Julian 22 April.
TKrvRefDate G(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return GregorianYMDToRefDate(year, month, day);
}

// One row of the hebcal file: the first days of Hanukkah in the year, and for 1800..2400 the
// other four holidays (reference dates, 0 where the file has none).
struct HebcalYear {
    // A Gregorian year can hold no first day of Hanukkah, or two of them (one in January, one in
    // December). The dates are kept in the order the row lists them, and the tests compare the
    // sets against back().
    std::vector<TKrvRefDate> hanukkah;
    // These stay 0 when the row has fewer than six fields, so they are only meaningful for the
    // years whose rows carry all four holidays.
    TKrvRefDate passover = 0, roshHashanah = 0, yomKippur = 0, purim = 0;
};

// Expects a month and a day joined by '-' and resolves them in the given Gregorian year. For
// example, year 1900 with "12-17" gives G(1900, 12, 17).
TKrvRefDate ParseMonthDay(std::int32_t year, const QString &text)
{
    const QStringList parts = text.split(u'-');
    return G(year, parts.at(0).toInt(), parts.at(1).toInt());
}

// The file is parsed once, on the first call, into a function-local static; later calls reuse the
// same map. If the file cannot be opened, the map stays empty for the whole run, which is why the
// tests that use it first assert that it is not empty.
const std::map<std::int32_t, HebcalYear> &Hebcal()
{
    static const std::map<std::int32_t, HebcalYear> rows = [] {
        std::map<std::int32_t, HebcalYear> result;
        // The directory comes from a preprocessor symbol set at build time, joined to the file
        // name by string-literal concatenation.
        QFile file(QStringLiteral(KALENDO_TEST_DATA_DIR "/hebrew_holidays_hebcal.csv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        QTextStream in(&file);
        // The first line that is neither blank nor a '#' comment is the column header and is
        // dropped.
        bool header = true;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Comment and blank lines are skipped before the header check, so a leading comment
            // block is never mistaken for the header.
            if (line.startsWith(u'#') || line.isEmpty())
                continue;
            if (header) {
                header = false;
                continue;
            }
            // Field 0 is the year and field 1 holds the Hanukkah first days separated by spaces.
            // Only a six-field row adds Passover, Rosh Hashanah, Yom Kippur and Purim, in that
            // order. Each of them is a month-day of the same Gregorian year.
            const QStringList f = line.split(u',');
            const std::int32_t year = f.at(0).toInt();
            HebcalYear row;
            // SkipEmptyParts makes an empty field give an empty vector, meaning no Hanukkah that
            // year. It also keeps doubled spaces from reaching ParseMonthDay as empty texts.
            for (const QString &day : f.at(1).split(u' ', Qt::SkipEmptyParts))
                row.hanukkah.push_back(ParseMonthDay(year, day));
            if (f.size() == 6) {
                row.passover = ParseMonthDay(year, f.at(2));
                row.roshHashanah = ParseMonthDay(year, f.at(3));
                row.yomKippur = ParseMonthDay(year, f.at(4));
                row.purim = ParseMonthDay(year, f.at(5));
            }
            // If a year appears on two rows, the later row replaces the earlier one.
            result[year] = row;
        }
        return result;
    }();
    return rows;
}

// A year with its own Gregorian date formatter, and the three sets bound to it.
struct Sets {
    // Declaration order matters. The formatter is built first and destroyed last. The year is
    // built before the three sets that take &year in their initializers, so it exists when they
    // bind and, with members destroyed in reverse order, outlives them.
    TKrvDateFormatter formatter;
    TKrvYear year;
    TKrvNationalSpecialDays national{&year};
    TKrvChristianSpecialDays christian{&year};
    TKrvHebrewSpecialDays hebrew{&year};

    // The year reads its dates through this formatter. Changing the formatter's calendar type is
    // enough to switch the sets between Gregorian and Julian reckoning, with no change to the
    // year.
    Sets() { year.SetFormatter(&formatter); }
    void Calendar(TKrvCalendarType type) { formatter.SetCalendarType(type); }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The days

TEST(ChristianDays, MovableFeastsOf2024)
{
    Sets s;
    s.year.SetYear(2024);
    struct Case {
        TKrvChristianHoliday day;
        std::int32_t month, dayOfMonth;
    };
    // clang-format off
    const Case cases[] = {
        {kxhShroveTuesday,   2, 13}, {kxhAshWednesday,  2, 14}, {kxhMaundyThursday, 3, 28},
        {kxhGoodFriday,      3, 29}, {kxhEasterSunday,  3, 31}, {kxhAscensionDay,   5,  9},
        {kxhPentecost,       5, 19}, {kxhTrinitySunday, 5, 26}, {kxhCorpusChristi,  5, 30},
        {kxh1stSundayOfAdvent, 12, 1}, {kxhChristmasDay, 12, 25}, {kxhEpiphany,     1,  6},
        {kxhReformationDay, 10, 31}, {kxhAllSaintsDay, 11,  1}, {kxhAllSoulsDay,   11,  2},
        {kxhStPatricksDay,   3, 17},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The day's name labels any failing comparison, so a wrong date shows which feast it
        // belongs to.
        SCOPED_TRACE(Utf8(s.christian.DayName(c.day)));
        EXPECT_EQ(s.christian.AsRefDate(c.day), G(2024, c.month, c.dayOfMonth));
    }
    // Three views of the same feast. EasterJulian is the Julian-reckoned Easter as a reference
    // date: Julian 22 April 2024, which is Gregorian 5 May. EasterAsRefDate follows the calendar
    // in use, and here that is Gregorian.
    EXPECT_EQ(s.christian.EasterAsRefDate(), G(2024, 3, 31));
    EXPECT_EQ(s.christian.EasterGregorian(), G(2024, 3, 31));
    EXPECT_EQ(s.christian.EasterJulian(), G(2024, 5, 5));
}

TEST(ChristianDays, EasterFollowsTheYearAndTheCalendar)
{
    // Pinning en_GB fixes the "22 Mar 1818" text form for the whole test; the previous settings
    // come back when the object leaves scope.
    PinnedLocale locale(QStringLiteral("en_GB"));
    Sets s;
    struct Case {
        std::int32_t year;
        TKrvCalendarType calendar;
        TKrvRefDate easter;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        {1818, krvGregorian, G(1818, 3, 22), "22 Mar 1818"},
        {1900, krvGregorian, G(1900, 4, 15), "15 Apr 1900"},
        {1954, krvGregorian, G(1954, 4, 18), "18 Apr 1954"},
        {2000, krvGregorian, G(2000, 4, 23), "23 Apr 2000"},
        {2025, krvGregorian, G(2025, 4, 20), "20 Apr 2025"},
        {2100, krvGregorian, G(2100, 3, 28), "28 Mar 2100"},
        {2285, krvGregorian, G(2285, 3, 22), "22 Mar 2285"},
        {  -1, krvGregorian, G(-1, 4, 18),   "18 Apr 2 BC"},
        // Orthodox Easter: 2024 on Julian 22 April (Gregorian 5 May), 2025 on Julian 7 April.
        {2024, krvJulian,    G(2024, 5, 5),  "22 Apr 2024"},
        {2025, krvJulian,    G(2025, 4, 20), "7 Apr 2025"},
        {1900, krvJulian,    G(1900, 4, 22), "9 Apr 1900"},
        {2100, krvJulian,    G(2100, 5, 2),  "18 Apr 2100"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The calendar is switched before the year in each case. The expected text is the date
        // written in that calendar, while the reference date stays the same absolute day.
        SCOPED_TRACE(c.year);
        s.Calendar(c.calendar);
        s.year.SetYear(c.year);
        EXPECT_EQ(s.christian.EasterAsRefDate(), c.easter);
        EXPECT_EQ(Utf8(s.christian.Easter()), c.text);
        // Good Friday is Easter minus 2 and Pentecost is Easter plus 49. For 2024 Gregorian that
        // gives 31 Mar − 2 = 29 Mar and 31 Mar + 49 = 19 May, matching the table in the previous
        // test.
        EXPECT_EQ(s.christian.GoodFridayAsRefDate(), c.easter - 2);
        EXPECT_EQ(s.christian.PentecostAsRefDate(), c.easter + 49);
    }
    // A change of calendar picks the other stored Easter without any change of the year.
    s.Calendar(krvGregorian);
    // The year is set only once here. The Easter that follows at each step depends only on the
    // formatter's calendar type.
    s.year.SetYear(2024);
    EXPECT_EQ(s.christian.EasterAsRefDate(), G(2024, 3, 31));
    s.Calendar(krvJulian);
    EXPECT_EQ(s.christian.EasterAsRefDate(), G(2024, 5, 5));
    // In Julian reckoning, Advent of 2024 starts on Julian 2 December, the Sunday nearest that
    // calendar's 30 November.
    EXPECT_EQ(s.christian.AdventStartAsRefDate(), JulianYMDToRefDate(2024, 12, 2));
}

TEST(ChristianDays, EveryDayLiesInItsYearAndEasterIsASunday)
{
    Sets s;
    for (const TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
        s.Calendar(calendar);
        // A step of 7 samples about 2857 years per calendar, across negative years as well. ASSERT
        // stops at the first failing year, so a bad rule reports once instead of thousands of
        // times.
        for (std::int32_t y = -9999; y <= 9999; y += 7) {
            s.year.SetYear(y);
            ASSERT_EQ(RefDateToDOW(s.christian.EasterAsRefDate()), kSunday) << y;
            ASSERT_EQ(RefDateToDOW(s.christian.AdventStartAsRefDate()), kSunday) << y;
            // Each of the set's NoDays() days is converted back in the calendar in use. Its year
            // must equal the year asked for, so no feast can spill into the previous or next year.
            for (int i = 0; i < s.christian.NoDays(); ++i)
                ASSERT_EQ(RefDateToYMD(s.christian.DayAsRefDate(i), calendar).FYear, y) << y << " day " << i;
        }
    }
}

TEST(NationalDays, WeekdayHolidaysAgainstTheCalendar)
{
    // Dates of the weekday rules. Where the rule was the law (Labor Day since 1894, US Thanksgiving
    // since 1942, Canadian Thanksgiving since 1957, Memorial Day since 1971) they are the published
    // holidays; for the other years they are the rules' dates as Python's calendar module gives them.
    struct Case {
        std::int32_t year;
        // Only the day of the month is stored. The month of each holiday is fixed in the
        // comparisons below.
        std::int32_t labor, memorial, thanksgivingUS, thanksgivingCan; // September, May, November, October
    };
    // clang-format off
    const Case cases[] = {
        {1900, 3, 28, 22,  8},
        {1954, 6, 31, 25, 11},
        {2000, 4, 29, 23,  9},
        {2024, 2, 27, 28, 14},
        {2025, 1, 26, 27, 13},
        {2100, 6, 31, 25, 11},
        {2285, 7, 25, 26, 12},
    };
    // clang-format on
    Sets s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        // Setting the year alone recomputes every national day; the fixed-date holidays below must
        // land on the same month and day in every sampled year.
        s.year.SetYear(c.year);
        EXPECT_EQ(s.national.LaborDayUSAsRefDate(), G(c.year, 9, c.labor));
        EXPECT_EQ(s.national.MemorialDayUSAsRefDate(), G(c.year, 5, c.memorial));
        EXPECT_EQ(s.national.ThanksgivingDayUSAsRefDate(), G(c.year, 11, c.thanksgivingUS));
        EXPECT_EQ(s.national.ThanksgivingDayCanAsRefDate(), G(c.year, 10, c.thanksgivingCan));
        EXPECT_EQ(s.national.AnzacDayAsRefDate(), G(c.year, 4, 25));
        EXPECT_EQ(s.national.AustraliaDayAsRefDate(), G(c.year, 1, 26));
        EXPECT_EQ(s.national.CanadaDayAsRefDate(), G(c.year, 7, 1));
        EXPECT_EQ(s.national.HalloweenAsRefDate(), G(c.year, 10, 31));
        EXPECT_EQ(s.national.IndependenceDayUSAsRefDate(), G(c.year, 7, 4));
        EXPECT_EQ(s.national.RemembranceDayAsRefDate(), G(c.year, 11, 11));
    }
}

TEST(NationalDays, TextsAndTheJulianCalendar)
{
    // Pinning en_US gives the "Nov 28, 2024" form of the day texts.
    PinnedLocale locale(QStringLiteral("en_US"));
    Sets s;
    s.year.SetYear(2024);
    EXPECT_EQ(Utf8(s.national.ThanksgivingDayUS()), "Nov 28, 2024");
    EXPECT_EQ(Utf8(s.national.AnzacDay()), "Apr 25, 2024");
    // Fixed dates and weekday rules are taken in the calendar in use.
    s.Calendar(krvJulian);
    // In the Julian calendar, the fixed date 4 July is taken as Julian 4 July 2024, a different
    // absolute day from the Gregorian one.
    EXPECT_EQ(s.national.IndependenceDayUSAsRefDate(), JulianYMDToRefDate(2024, 7, 4));
    EXPECT_EQ(Utf8(s.national.IndependenceDayUS()), "Jul 4, 2024");
    const TKrvRefDate labor = s.national.LaborDayUSAsRefDate();
    // Labor Day is the first Monday of September. Under Julian reckoning it must be a Monday (2),
    // fall in Julian September, and land on one of its first seven days.
    EXPECT_EQ(RefDateToDOW(labor), 2);
    EXPECT_EQ(RefDateToJulianYMD(labor).FMonth, 9);
    EXPECT_LE(RefDateToJulianYMD(labor).FDay, 7);
}

TEST(HebrewDays, PublishedDates)
{
    // Each field is the daytime date. With sunset dating on, each holiday starts the evening
    // before, so every expected date moves back by one.
    struct Case {
        std::int32_t year;
        TKrvRefDate passover, roshHashanah, yomKippur, hanukkah, purim;
    };
    // hebcal 4.31, and the Jewish calendars published for these years.
    // clang-format off
    const Case cases[] = {
        {1900, G(1900, 4, 14), G(1900, 9, 24), G(1900, 10,  3), G(1900, 12, 17), G(1900, 3, 15)},
        {1954, G(1954, 4, 18), G(1954, 9, 28), G(1954, 10,  7), G(1954, 12, 20), G(1954, 3, 19)},
        {2000, G(2000, 4, 20), G(2000, 9, 30), G(2000, 10,  9), G(2000, 12, 22), G(2000, 3, 21)},
        {2023, G(2023, 4,  6), G(2023, 9, 16), G(2023,  9, 25), G(2023, 12,  8), G(2023, 3,  7)},
        {2024, G(2024, 4, 23), G(2024, 10, 3), G(2024, 10, 12), G(2024, 12, 26), G(2024, 3, 24)},
        {2025, G(2025, 4, 13), G(2025, 9, 23), G(2025, 10,  2), G(2025, 12, 15), G(2025, 3, 14)},
        {2100, G(2100, 4, 24), G(2100, 10, 4), G(2100, 10, 13), G(2100, 12, 27), G(2100, 3, 25)},
        {2285, G(2285, 4, 21), G(2285, 10, 1), G(2285, 10, 10), G(2285, 12, 23), G(2285, 3, 22)},
    };
    // clang-format on
    Sets s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        s.year.SetYear(c.year);
        for (const bool sunset : {false, true}) {
            // Sunset dating is switched on the same set inside the loop. This shows that the flag
            // alone moves all five holidays, with no change of year.
            s.hebrew.SetSunsetDate(sunset);
            const int shift = sunset ? 1 : 0;
            EXPECT_EQ(s.hebrew.PassoverAsRefDate(), c.passover - shift);
            EXPECT_EQ(s.hebrew.RoshHashanahAsRefDate(), c.roshHashanah - shift);
            EXPECT_EQ(s.hebrew.YomKippurAsRefDate(), c.yomKippur - shift);
            EXPECT_EQ(s.hebrew.HanukkahAsRefDate(), c.hanukkah - shift);
            EXPECT_EQ(s.hebrew.PurimAsRefDate(), c.purim - shift);
        }
    }
}

TEST(HebrewDays, AgreeWithHebcalFrom1800To2400)
{
    // An empty map means the data file was not read. Stopping here keeps at() below from throwing
    // on every year.
    ASSERT_FALSE(Hebcal().empty()) << "tests/data/hebrew_holidays_hebcal.csv not read";
    Sets s;
    int checked = 0;
    for (std::int32_t y = 1800; y <= 2400; ++y) {
        // at() throws std::out_of_range for a year absent from the file, which gtest reports as a
        // failure of this test.
        const HebcalYear &row = Hebcal().at(y);
        // In 1800..2400 every Gregorian year holds exactly one first day of Hanukkah, so front()
        // is the only candidate.
        ASSERT_EQ(row.hanukkah.size(), 1u) << y;
        s.year.SetYear(y);
        ASSERT_EQ(s.hebrew.PassoverAsRefDate(), row.passover) << y;
        ASSERT_EQ(s.hebrew.RoshHashanahAsRefDate(), row.roshHashanah) << y;
        ASSERT_EQ(s.hebrew.YomKippurAsRefDate(), row.yomKippur) << y;
        ASSERT_EQ(s.hebrew.PurimAsRefDate(), row.purim) << y;
        ASSERT_EQ(s.hebrew.HanukkahAsRefDate(), row.hanukkah.front()) << y;
        ++checked;
    }
    // 601 is 2400 − 1800 + 1, so every year of the range was compared.
    EXPECT_EQ(checked, 601);
}

// The first day of Hanukkah listed for a year is one that lies in the year; where the year holds
// two, the later (December) one; where it holds none, nothing is listed.
TEST(HebrewDays, HanukkahOfEveryGregorianYearAgreesWithHebcal)
{
    ASSERT_FALSE(Hebcal().empty()) << "tests/data/hebrew_holidays_hebcal.csv not read";
    Sets s;
    int none = 0, two = 0;
    for (std::int32_t y = 1; y <= 9999; ++y) {
        // All 9999 years must be present in the file, since at() is used.
        const std::vector<TKrvRefDate> &firstDays = Hebcal().at(y).hanukkah;
        s.year.SetYear(y);
        if (firstDays.empty()) {
            ++none;
            ASSERT_FALSE(s.hebrew.DayOccurs(kjhHanukkah)) << y;
            // A year with no first day reports a reference date of 0, and its text is empty.
            ASSERT_EQ(s.hebrew.HanukkahAsRefDate(), 0) << y;
            ASSERT_TRUE(s.hebrew.Hanukkah().isEmpty()) << y;
            continue;
        }
        // Counts the years that hold two first days. The set must then report back(), the December
        // one.
        two += firstDays.size() == 2 ? 1 : 0;
        ASSERT_TRUE(s.hebrew.DayOccurs(kjhHanukkah)) << y;
        ASSERT_EQ(s.hebrew.HanukkahAsRefDate(), firstDays.back()) << y;
    }
    // The drift puts January first days in about a third of the years after 3030.
    EXPECT_GT(none, 1000);
    // Both thresholds rest on the drift the comment describes; they show that the none and two
    // cases are each exercised many times.
    EXPECT_GT(two, 1000);
}

TEST(HebrewDays, HanukkahFrom1900To2100IsTheOneOfTheHebrewYearBegunInTheAutumn)
{
    // The rule as it stood: 25 Kislev of the Hebrew year after the one that holds 1 January.
    Sets s;
    for (std::int32_t y = 1900; y <= 2100; ++y) {
        s.year.SetYear(y);
        // For example, for 1 January of a year, take its Hebrew year and add one. 25 Kislev is
        // written here as month 9, day 25, following the comment above.
        const std::int32_t h = RefDateToHebrewYear(G(y, 1, 1)) + 1;
        for (const bool sunset : {false, true}) {
            s.hebrew.SetSunsetDate(sunset);
            ASSERT_EQ(s.hebrew.HanukkahAsRefDate(), HebrewYMDToRefDate(h, 9, 25) - (sunset ? 1 : 0)) << y;
        }
    }
}

TEST(HebrewDays, Year3031ListsNoHanukkahAnd3032ItsDecemberOne)
{
    PinnedLocale locale(QStringLiteral("en_GB"));
    // The component alone, with only the Hebrew set included, so the list holds at most the five
    // Hebrew days.
    TKrvSpecialDays days;
    days.SetIncludeChristian(false);
    days.SetIncludeNational(false);
    days.SetYear(3031);
    // 25 Kislev 6792 is 1 January 3032; no first day of Hanukkah falls in 3031.
    auto list = days.GetDayList(true);
    // Four: the five Hebrew days minus Hanukkah. The loop confirms that Hanukkah is the one left
    // out.
    EXPECT_EQ(list->Count(), 4);
    for (const TKrvDayRec &r : *list)
        EXPECT_NE(r.TypeID, kjhHanukkah);
    days.SetYear(3032);
    // The following Gregorian year has its first day in December, and the text uses the en_GB
    // form.
    EXPECT_EQ(days.Hebrew()->HanukkahAsRefDate(), G(3032, 12, 19));
    EXPECT_EQ(Utf8(days.Hebrew()->Hanukkah()), "19 Dec 3032");
}

TEST(HebrewDays, EveryListedDayLiesInItsYearInBothCalendars)
{
    // Over years -9999..9999, both calendars and both datings: each listed day lies in the year; a
    // year lists Hanukkah exactly when a first day lies in it, and then the later one.
    Sets s;
    for (const TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
        s.Calendar(calendar);
        for (const bool sunset : {false, true}) {
            s.hebrew.SetSunsetDate(sunset);
            for (std::int32_t y = -9999; y <= 9999; ++y) {
                s.year.SetYear(y);
                // The year's bounds are taken in the calendar under test, so Julian years are
                // checked against Julian 1 January and 31 December.
                const TKrvRefDate first = DateToRefDate(y, 1, 1, calendar), last = DateToRefDate(y, 12, 31, calendar);
                for (const TKrvHebrewHoliday day : {kjhPassover, kjhRoshHashanah, kjhYomKippur, kjhPurim}) {
                    const TKrvRefDate d = s.hebrew.AsRefDate(day);
                    ASSERT_TRUE(d >= first && d <= last) << y << " calendar " << int(calendar) << " day " << int(day);
                }
                std::vector<TKrvRefDate> inYear;
                const std::int32_t h = RefDateToHebrewYear(first);
                // Four Hebrew years around the one holding 1 January are enough to catch every 25
                // Kislev that could fall in the Gregorian or Julian year. The later candidate is
                // what the set must report.
                for (std::int32_t k = h - 1; k <= h + 2; ++k) {
                    const TKrvRefDate d = HebrewYMDToRefDate(k, 9, 25) - (sunset ? 1 : 0);
                    if (d >= first && d <= last)
                        inYear.push_back(d);
                }
                // DayOccurs must be true exactly when at least one candidate fell inside the year.
                ASSERT_EQ(s.hebrew.DayOccurs(kjhHanukkah), !inYear.empty()) << y << " calendar " << int(calendar);
                if (!inYear.empty()) {
                    ASSERT_EQ(s.hebrew.HanukkahAsRefDate(), inYear.back()) << y << " calendar " << int(calendar);
                }
            }
        }
    }
}

TEST(HebrewDays, TextsAreDatesOfTheYearInTheCalendarInUse)
{
    PinnedLocale locale(QStringLiteral("en_US"));
    Sets s;
    s.year.SetYear(2024);
    // With Gregorian dating and no sunset, the texts are the day dates in en_US form.
    EXPECT_EQ(Utf8(s.hebrew.Purim()), "Mar 24, 2024");
    EXPECT_EQ(Utf8(s.hebrew.Hanukkah()), "Dec 26, 2024");
    s.hebrew.SetSunsetDate(true);
    // Sunset dating moves Yom Kippur from 12 to 11 October 2024.
    EXPECT_EQ(Utf8(s.hebrew.YomKippur()), "Oct 11, 2024");
    s.Calendar(krvJulian);
    // Sunset dating is switched off again, so the Julian text below is the daytime date written in
    // the Julian calendar.
    s.hebrew.SetSunsetDate(false);
    // Gregorian 12 October 2024 is Julian 29 September.
    EXPECT_EQ(Utf8(s.hebrew.YomKippur()), "Sep 29, 2024");
}

// ---------------------------------------------------------------------------------------------
// The day list and the component

TEST(SpecialDays, AllDaysOfAYearSortedByDate)
{
    PinnedLocale locale(QStringLiteral("en_GB"));
    TKrvSpecialDays days;
    days.SetYear(2024);
    // 31 is 16 Christian + 10 national + 5 Hebrew days, the lengths of the hidden-status texts
    // checked in HiddenStatusTexts.
    EXPECT_EQ(days.GetNoSpecialDays(), 31);
    EXPECT_EQ(days.GetNoHiddenDays(), 0);
    // GetDayList(false) leaves hidden days out and GetDayList(true) includes them. With nothing
    // hidden, both give 31.
    auto list = days.GetDayList(false);
    ASSERT_EQ(list->Count(), 31);
    // Collecting (category, type) pairs confirms that no day appears twice in the list.
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < list->Count(); ++i) {
        const TKrvDayRec &r = (*list)[i];
        if (i > 0) {
            // The list must be sorted by reference date, with equal dates allowed, as on 31
            // October.
            EXPECT_LE((*list)[i - 1].RefDate, r.RefDate);
        }
        EXPECT_FALSE(r.Hidden);
        EXPECT_FALSE(r.Description.isEmpty());
        EXPECT_FALSE(r.DateStr.isEmpty());
        seen.insert({r.CategoryID, r.TypeID});
    }
    EXPECT_EQ(seen.size(), 31u);
    // The description is compared with the set's text exactly as it stands.
    EXPECT_EQ(Utf8((*list)[0].Description), "Feast of the Ephiphany");
    EXPECT_EQ(Utf8((*list)[0].DateStr), "6 Jan 2024");
    EXPECT_EQ((*list)[0].CategoryID, int(ksdChristian));
    EXPECT_EQ((*list)[0].TypeID, int(kxhEpiphany));
    // The last entry of 2024 is Hanukkah, on 26 December.
    EXPECT_EQ(Utf8((*list)[30].Description), "Hanukkah");
    EXPECT_EQ((*list)[30].CategoryID, int(ksdHebrew));
    // 31 October holds Halloween and Reformation Day, next to each other in either order.
    int halloween = -1, reformation = -1;
    for (int i = 0; i < list->Count(); ++i) {
        const TKrvDayRec &r = (*list)[i];
        if (r.CategoryID == ksdNational && r.TypeID == knhHalloween)
            halloween = i;
        if (r.CategoryID == ksdChristian && r.TypeID == kxhReformationDay)
            reformation = i;
    }
    // The order of two days on the same date is left open, so the test only checks that they are
    // adjacent.
    EXPECT_EQ(std::abs(halloween - reformation), 1);
}

TEST(SpecialDays, HidingAndIncludes)
{
    TKrvSpecialDays days;
    days.SetYear(2024);
    // Hiding Easter Sunday in the Christian set takes effect at the next listing.
    days.SetHidden(ksdChristian, kxhEasterSunday, true);
    EXPECT_EQ(days.GetDayList(false)->Count(), 30);
    auto all = days.GetDayList(true);
    ASSERT_EQ(all->Count(), 31);
    int hidden = 0;
    for (const TKrvDayRec &r : *all) {
        if (r.Hidden) {
            ++hidden;
            EXPECT_EQ(r.CategoryID, int(ksdChristian));
            EXPECT_EQ(r.TypeID, int(kxhEasterSunday));
            EXPECT_EQ(r.RefDate, G(2024, 3, 31));
        }
    }
    EXPECT_EQ(hidden, 1);
    days.SetIncludeChristian(false);
    EXPECT_EQ(days.GetNoHiddenDays(), 1);
    EXPECT_EQ(days.GetNoSpecialDays(), 31);
    // The counts ignore the include switches: 31 days and 1 hidden stay. The list drops all 16
    // Christian days, which leaves 10 + 5 = 15.
    EXPECT_EQ(days.GetDayList(true)->Count(), 15);
    days.SetIncludeNational(false);
    EXPECT_EQ(days.GetDayList(false)->Count(), 5);
    days.SetIncludeHebrew(false);
    // There is no Muslim set, so including it adds nothing and the list goes to 0.
    days.SetIncludeMuslim(true); // no Muslim set: nothing more
    EXPECT_EQ(days.GetDayList(true)->Count(), 0);
    days.SetIncludeChristian(true);
    // Christian days return with Easter still hidden: 16 − 1 = 15.
    EXPECT_EQ(days.GetDayList(false)->Count(), 15);
    days.ClearAllHidden();
    EXPECT_EQ(days.GetNoHiddenDays(), 0);
    // With nothing hidden, all 16 Christian days are listed.
    EXPECT_EQ(days.GetDayList(false)->Count(), 16);
}

TEST(SpecialDays, SunsetDatingReachesTheHebrewSetAtEachListing)
{
    TKrvSpecialDays days;
    days.SetYear(2024);
    days.SetIncludeChristian(false);
    days.SetIncludeNational(false);
    auto dayTime = days.GetDayList(false);
    // The component keeps the flag itself and hands it to the Hebrew set only when a list is
    // built, so the set still reports false until GetDayList runs.
    days.SetSunsetDate(true);
    EXPECT_FALSE(days.Hebrew()->SunsetDate()); // passed on only when listing
    auto evening = days.GetDayList(false);
    EXPECT_TRUE(days.Hebrew()->SunsetDate());
    ASSERT_EQ(dayTime->Count(), 5);
    ASSERT_EQ(evening->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((*evening)[i].TypeID, (*dayTime)[i].TypeID);
        // The same days in the same order, each one day earlier.
        EXPECT_EQ((*evening)[i].RefDate, (*dayTime)[i].RefDate - 1);
    }
}

TEST(SpecialDays, HiddenStatusTexts)
{
    TKrvSpecialDays days;
    // Hiding days 0 and 15 marks the first and last characters of the Christian text.
    days.SetHidden(ksdChristian, 0, true);
    days.SetHidden(ksdChristian, 15, true);
    // One character per day index, '1' for hidden. The text length is the set's size: 16
    // Christian, 10 national, 5 Hebrew.
    EXPECT_EQ(Utf8(days.GetHiddenStatusAsStr(ksdChristian)), "1000000000000001");
    EXPECT_EQ(Utf8(days.GetHiddenStatusAsStr(ksdNational)), "0000000000");
    EXPECT_EQ(Utf8(days.GetHiddenStatusAsStr(ksdHebrew)), "00000");

    // A short text sets the leading positions and clears the rest: "11" gives "1100000000".
    days.SetHiddenStatusAsStr(ksdNational, QStringLiteral("11"));
    EXPECT_EQ(Utf8(days.GetHiddenStatusAsStr(ksdNational)), "1100000000");
    // Characters beyond the set's five days are ignored.
    days.SetHiddenStatusAsStr(ksdHebrew, QStringLiteral("0101011111")); // cut to five
    EXPECT_EQ(Utf8(days.GetHiddenStatusAsStr(ksdHebrew)), "01010");
    // Any character other than '1' reads as not hidden, so "x1?1" gives "0101" and zeros after.
    days.SetHiddenStatusAsStr(ksdNational, QStringLiteral("x1?1"));
    EXPECT_EQ(Utf8(days.GetHiddenStatusAsStr(ksdNational)), "0101000000");
    // An empty text clears every national flag.
    days.SetHiddenStatusAsStr(ksdNational, QString());
    EXPECT_EQ(days.National()->NoHiddenDays(), 0);
    // The remaining hidden days are Christian 0 and 15 plus Hebrew positions 1 and 3 from "01010".
    EXPECT_EQ(days.GetNoHiddenDays(), 2 + 2);

    // Indices outside a set.
    EXPECT_FALSE(days.GetHidden(ksdNational, 10));
    EXPECT_FALSE(days.GetHidden(ksdNational, -1));
    // Out-of-range indices are ignored on write and read as not hidden.
    days.SetHidden(ksdNational, 10, true);
    days.SetHidden(ksdNational, -1, true);
    EXPECT_EQ(Utf8(days.GetHiddenStatusAsStr(ksdNational)), "0000000000");

    // The Muslim kind answers nothing.
    EXPECT_TRUE(days.GetHiddenStatusAsStr(ksdMuslim).isEmpty());
    // The Muslim kind has no set: writes do nothing, reads give false or empty, and the hidden
    // count stays at 4.
    days.SetHiddenStatusAsStr(ksdMuslim, QStringLiteral("111"));
    days.SetHidden(ksdMuslim, 0, true);
    EXPECT_FALSE(days.GetHidden(ksdMuslim, 0));
    EXPECT_EQ(days.SpecialDays(ksdMuslim), nullptr);
    EXPECT_EQ(days.GetNoHiddenDays(), 4);
}

TEST(SpecialDays, NamesFromTheStringTableAndTheEvent)
{
    TKrvSpecialDays days;
    days.SetYear(2024);
    // Names come from the string table in the default language.
    EXPECT_EQ(Utf8(days.Christian()->DayName(kxhEasterSunday)), "Easter Sunday");
    EXPECT_EQ(Utf8(days.National()->DayName(knhThanksgivingDayCan)), "Thanksgiving Day (Can)");
    EXPECT_EQ(Utf8(days.Hebrew()->DayName(kjhYomKippur)), "Yom Kippur");
    // The year's language, with English where the table has no text.
    days.SetLanguage(klBrazPort);
    EXPECT_EQ(Utf8(days.Christian()->DayName(kxhEasterSunday)), "Domingo de Páscoa");
    EXPECT_EQ(Utf8(days.National()->DayName(knhANZACDay)), "ANZAC Day");
    // The default language is restored so the names the event hands out below are the English
    // ones.
    days.SetLanguage(DefaultLanguage);

    std::vector<TKrvNationalHoliday> asked;
    // The handler receives each name request with the text already filled in and may replace it.
    // Here it renames only the remembrance day.
    days.National()->OnGetSpecialDayName = [&](TKrvNationalSpecialDays *sender, TKrvNationalHoliday day, QString &value) {
        EXPECT_EQ(sender, days.National());
        asked.push_back(day);
        if (day == knhRememberanceDay)
            value = QStringLiteral("Armistice Day");
    };
    days.SetIncludeChristian(false);
    days.SetIncludeHebrew(false);
    auto list = days.GetDayList(false);
    // Only the national set is included, so the list holds its 10 days.
    ASSERT_EQ(list->Count(), 10);
    bool found = false;
    for (const TKrvDayRec &r : *list) {
        if (r.TypeID == knhRememberanceDay) {
            EXPECT_EQ(Utf8(r.Description), "Armistice Day");
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // Ten listed days give ten name requests, one per day.
    EXPECT_EQ(asked.size(), 10u);

    // Outside the enumeration: empty, and still through the event.
    asked.clear();
    // 10 is the first value past the ten national days (0..9), so it names no day.
    const auto outside = static_cast<TKrvNationalHoliday>(10);
    EXPECT_TRUE(days.National()->DayName(outside).isEmpty());
    EXPECT_EQ(days.National()->AsRefDate(outside), 0);
    EXPECT_TRUE(days.National()->AsEraString(outside).isEmpty());
    // Among the three calls on the outside value, one reaches the event. All three return empty or
    // 0.
    EXPECT_EQ(asked.size(), 1u);
}

TEST(SpecialDays, YearChangesReachTheSetsThroughTheComponent)
{
    // The component takes the combined formatter; its date settings decide the calendar.
    TKrvFormatter formatter;
    TKrvSpecialDays days;
    days.SetFormatter(&formatter);
    days.SetYear(2024);
    EXPECT_EQ(days.Christian()->EasterAsRefDate(), G(2024, 3, 31));
    // AddYears moves the component's year, and the sets recompute from it.
    days.AddYears(1);
    EXPECT_EQ(days.Christian()->EasterAsRefDate(), G(2025, 4, 20));
    // Selecting Hebrew year 5785 makes the Gregorian year 2025.
    days.SetAsHebrewYear(5785); // 1 July 2025 lies in 5785
    EXPECT_EQ(days.Year(), 2025);
    // The calendar change reaches the sets through the formatter alone.
    formatter.DateSettings()->SetCalendarType(krvJulian);
    EXPECT_EQ(days.Christian()->EasterAsRefDate(), G(2025, 4, 20)); // the Orthodox Easter of 2025 is the same day
    days.SetYear(2024);
    // After SetYear(2024) under the Julian calendar, Easter is the Orthodox one, Gregorian 5 May.
    EXPECT_EQ(days.Christian()->EasterAsRefDate(), G(2024, 5, 5));
}

TEST(SpecialDays, ANullYearHasNoDays)
{
    TKrvSpecialDays days;
    days.SetYear(2024);
    // A null year lists nothing and gives 0 dates and empty texts. Names and the count of 31 do
    // not depend on the year.
    days.SetNull(true);
    EXPECT_EQ(days.GetDayList(true)->Count(), 0);
    EXPECT_EQ(days.Christian()->EasterAsRefDate(), 0);
    EXPECT_TRUE(days.National()->AnzacDay().isEmpty());
    EXPECT_EQ(Utf8(days.Hebrew()->DayName(kjhPurim)), "Purim");
    EXPECT_EQ(days.GetNoSpecialDays(), 31);
    // Setting the year again clears the null state, and all 31 days return.
    days.SetYear(2024);
    EXPECT_EQ(days.GetDayList(true)->Count(), 31);
}

// ---------------------------------------------------------------------------------------------
// Lifetimes

TEST(SpecialDaysLifetime, YearDestroyedWhileASetHoldsIt)
{
    // A heap year lets the test destroy it while the sets still point to it.
    auto year = std::make_unique<TKrvYear>();
    year->SetYear(2024);
    TKrvChristianSpecialDays christian(year.get());
    TKrvHebrewSpecialDays hebrew(year.get());
    int changes = 0;
    christian.OnChange = [&](TKrvBaseSpecialDays *) { ++changes; };
    // Each set registers once as a listener of the year.
    EXPECT_EQ(year->ListenerCount(), 2);
    // Destroying the year notifies both sets, which drop their pointers without raising OnChange.
    year.reset();
    EXPECT_EQ(christian.Year(), nullptr);
    EXPECT_EQ(hebrew.Year(), nullptr);
    EXPECT_EQ(changes, 0);
    // No year: no days, and nothing touches the year that is gone.
    EXPECT_EQ(christian.GetDayList(true)->Count(), 0);
    EXPECT_EQ(christian.EasterAsRefDate(), 0);
    EXPECT_TRUE(hebrew.Hanukkah().isEmpty());
    EXPECT_EQ(Utf8(christian.DayName(kxhGoodFriday)), "Good Friday");
    // Hidden flags belong to the set, so they work with no year bound.
    christian.SetHidden(kxhGoodFriday, true);
    EXPECT_EQ(christian.NoHiddenDays(), 1);

    // A new year may be bound afterwards.
    TKrvYear other;
    other.SetYear(2025);
    // Binding a new year raises OnChange once and recomputes Easter for 2025.
    christian.SetYear(&other);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(christian.EasterAsRefDate(), G(2025, 4, 20));
}

TEST(SpecialDaysLifetime, SetDestroyedFirstLeavesTheYearWithoutListeners)
{
    TKrvYear year;
    {
        // Each set registers on construction and, by the check below, unregisters when destroyed.
        TKrvNationalSpecialDays national(&year);
        TKrvChristianSpecialDays christian(&year);
        EXPECT_EQ(year.ListenerCount(), 2);
    }
    EXPECT_EQ(year.ListenerCount(), 0);
    // No listeners remain, so the year change reaches no freed set.
    year.SetYear(1999); // tells nobody
}

TEST(SpecialDaysLifetime, ReplacingTheYearMovesTheRegistrationAndRecomputesEaster)
{
    TKrvYear first, second;
    first.SetYear(2024);
    second.SetYear(2000);
    TKrvChristianSpecialDays christian(&first);
    std::vector<TKrvRefDate> easterSeen;
    christian.OnChange = [&](TKrvBaseSpecialDays *) { easterSeen.push_back(christian.EasterGregorian()); };
    // Binding the year already held returns early, with no event.
    christian.SetYear(&first); // the same object: nothing
    EXPECT_TRUE(easterSeen.empty());
    christian.SetYear(&second);
    // The event handler already sees Easter of 2000, so recomputation happens before OnChange.
    EXPECT_EQ(easterSeen, std::vector<TKrvRefDate>{G(2000, 4, 23)}); // recomputed before the event
    EXPECT_EQ(first.ListenerCount(), 0);
    EXPECT_EQ(second.ListenerCount(), 1);
    // The old year no longer reaches the set, so its change leaves Easter at 2000.
    first.SetYear(2030);
    EXPECT_EQ(christian.EasterAsRefDate(), G(2000, 4, 23));
    second.SetYear(2001);
    EXPECT_EQ(christian.EasterAsRefDate(), G(2001, 4, 15));
    // Binding null unregisters from the year, and the list becomes empty.
    christian.SetYear(nullptr);
    EXPECT_EQ(second.ListenerCount(), 0);
    EXPECT_EQ(christian.GetDayList(true)->Count(), 0);
}

TEST(SpecialDaysLifetime, ComponentAndFormatterInEitherOrder)
{
    {
        TKrvSpecialDays days;
        {
            TKrvFormatter formatter;
            formatter.DateSettings()->SetCalendarType(krvJulian);
            days.SetFormatter(&formatter);
            days.SetYear(2024);
            EXPECT_EQ(days.Christian()->EasterAsRefDate(), G(2024, 5, 5));
        }
        // When the formatter goes first, the component drops it. Easter falls back to the
        // Gregorian date of 31 March.
        EXPECT_EQ(days.Formatter(), nullptr);
        EXPECT_EQ(days.Christian()->EasterAsRefDate(), G(2024, 3, 31)); // Gregorian again
        EXPECT_EQ(days.GetDayList(false)->Count(), 31);
    }
    {
        TKrvFormatter formatter;
        {
            TKrvSpecialDays days;
            days.SetFormatter(&formatter);
            EXPECT_EQ(formatter.ListenerCount(), 1);
        }
        // When the component goes first, it unregisters from both the formatter and its date
        // formatter, so the calendar change below notifies nobody.
        EXPECT_EQ(formatter.ListenerCount(), 0);
        EXPECT_EQ(formatter.DateFormatter()->ListenerCount(), 0);
        formatter.DateSettings()->SetCalendarType(krvJulian);
    }
    // Both owned by one parent, freed together.
    auto parent = std::make_unique<QObject>();
    auto *days = new TKrvSpecialDays(parent.get());
    auto *formatter = new TKrvFormatter(parent.get());
    days->SetFormatter(formatter);
    days->Christian()->OnChange = [](TKrvBaseSpecialDays *) {};
    // Deleting the parent frees both children through Qt ownership. The test passes when this
    // teardown completes.
    parent.reset();
}
