// The year object and its component: leap status and length in both calendars, the other calendars'
// years through the conversion date (checked against published new-year dates: 1 Tishri 5785 was
// 3 October 2024, 1 Muharram 1446 fell in the first days of July 2024, Julian 1 January 2024 is
// Gregorian 14 January), weekdays of months against the 2024 calendar, texts, events, the formatter
// wiring and what happens when a formatter goes away first.

#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarToolsMuslim.h"
#include "KrvCalendarYear.h"
#include "KrvExceptions.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"
#include "YearTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using yeartest::PinnedLocale;
using yeartest::PinnedToday;

namespace {

// Weekday numbers run from Sunday as 1 to Saturday as 7, the numbering RefDateToDOW, DateToDOW and
// DayInMonthToDayOfMonth use below; 0 and 8 are rejected as invalid weekdays.
constexpr std::int32_t kSunday = 1, kMonday = 2, kThursday = 5, kSaturday = 7;

// A library object that counts what a year tells it.
class YearListener : public TKrvBaseClass {
public:
    // Counts NotifierChanged calls, but only those whose sender is source.
    int changes = 0;
    int destroyed = 0;
    // The year being watched. Calls from any other sender are ignored, and it is cleared once that
    // year reports its destruction.
    TKrvBaseClass *source = nullptr;

protected:
    void NotifierChanged(TKrvBaseClass *sender) override
    {
        if (sender == source)
            ++changes;
    }
    // Because source is reset here, a second destruction notice from the same sender is not
    // counted again.
    void NotifierDestroyed(TKrvBaseClass *sender) override
    {
        if (sender == source) {
            ++destroyed;
            source = nullptr;
        }
    }
};

// Turns a QString into a std::string so that gtest can compare it with a literal and print it on
// failure; toStdString gives UTF-8.
std::string Utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

// A default-constructed year takes today's year and reads it at the middle conversion date. It has
// no formatter, so it uses the Gregorian calendar and its own default texts.
TEST(Year, NewYearHoldsThisYearConvertedInTheMiddle)
{
    // Pins today to 17 May 2031, so the expected year does not depend on when the test runs.
    PinnedToday today(2031, 5, 17);
    TKrvYear year;
    EXPECT_EQ(year.Year(), 2031);
    EXPECT_FALSE(year.Null());
    EXPECT_EQ(year.YearConversion(), ycMiddle);
    EXPECT_EQ(year.CalendarTypeUsed(), krvGregorian);
    EXPECT_EQ(year.Formatter(), nullptr);
    EXPECT_EQ(year.NullFormatter(), nullptr);
    // With ycMiddle the conversion date is 1 July of the year.
    EXPECT_EQ(year.ConversionYMD(), TKrvYMD(2031, 7, 1));
    EXPECT_EQ(year.Language(), DefaultLanguage);
    EXPECT_EQ(Utf8(year.NullStr()), "<empty>");
    EXPECT_EQ(Utf8(year.CustomBCE()), " BCE");
    EXPECT_EQ(Utf8(year.CustomCE()), " CE");
}

TEST(Year, LeapYearsAndLengthsInBothCalendars)
{
    struct Case {
        const char *name;
        std::int32_t year;
        TKrvCalendarType calendar;
        bool leap;
    };
    // clang-format off
    const Case cases[] = {
        {"Gregorian 1900 (century)",  1900, krvGregorian, false},
        {"Julian 1900",               1900, krvJulian,    true},
        {"Gregorian 2000 (400)",      2000, krvGregorian, true},
        {"Gregorian 2023",            2023, krvGregorian, false},
        {"Gregorian 2024",            2024, krvGregorian, true},
        {"Gregorian 2100",            2100, krvGregorian, false},
        {"Gregorian 0",                  0, krvGregorian, true},
        {"Julian 0",                     0, krvJulian,    true},
        {"Gregorian -1",                -1, krvGregorian, false},
        {"Julian -1",                   -1, krvJulian,    false},
        {"Gregorian -4",                -4, krvGregorian, true},
        {"Julian -4",                   -4, krvJulian,    true},
        {"Gregorian -100",            -100, krvGregorian, false},
        {"Gregorian -400",            -400, krvGregorian, true},
        {"Julian -100",               -100, krvJulian,    true},
    };
    // clang-format on
    TKrvDateFormatter formatter;
    // One formatter serves every row. Switching its calendar changes the rule the year uses for
    // its leap status.
    TKrvYear year;
    year.SetFormatter(&formatter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        formatter.SetCalendarType(c.calendar);
        // Years use astronomical numbering: 0 is 1 BC and -4 is 5 BC. For example, -100 is
        // divisible by 100 but not by 400, so it is common in the Gregorian calendar, yet as a
        // multiple of 4 it is leap in the Julian.
        year.SetYear(c.year);
        EXPECT_EQ(year.IsLeapYear(), c.leap);
        EXPECT_EQ(year.DaysInYear(), c.leap ? 366 : 365);
        // The length agrees with the distance between the year's first and last day.
        EXPECT_EQ(year.LastDayAsRefDate() - year.FirstDayAsRefDate() + 1, year.DaysInYear());
    }
}

// A calendar change on the formatter alone must refresh the year's figures, and it must not count
// as a change of the year number.
TEST(Year, FormatterCalendarChangeRecalculatesWithoutSettingTheYear)
{
    TKrvDateFormatter formatter;
    TKrvYear year;
    year.SetFormatter(&formatter);
    year.SetYear(1900);
    int yearEvents = 0;
    // The handler is attached after SetYear, so setting up the year is not counted.
    year.OnYearChange = [&](TKrvYear *) { ++yearEvents; };
    EXPECT_FALSE(year.IsLeapYear());
    // Under the Julian rule every fourth year is leap, so 1900 becomes leap with 366 days.
    formatter.SetCalendarType(krvJulian);
    EXPECT_EQ(year.CalendarTypeUsed(), krvJulian);
    EXPECT_TRUE(year.IsLeapYear());
    EXPECT_EQ(year.DaysInYear(), 366);
    EXPECT_EQ(year.AsJulianYear(), 1900);
    // The number stayed 1900, so OnYearChange never fired, although the figures were recalculated
    // twice.
    EXPECT_EQ(yearEvents, 0);
    formatter.SetCalendarType(krvGregorian);
    EXPECT_FALSE(year.IsLeapYear());
    EXPECT_EQ(year.DaysInYear(), 365);
}

TEST(Year, OtherCalendarYearsFollowTheConversionDate)
{
    struct Case {
        const char *name;
        std::int32_t year;
        TKrvCalendarType calendar;
        // Picks the day that is converted: 1 January for ycStart, 1 July for ycMiddle, 31 December
        // for ycEnd.
        TKrvYearConversion conversion;
        std::int32_t julian, gregorian, roman, hebrew, muslim;
    };
    // Gregorian 1 January 2024 is Julian 19 December 2023; 1 Tishri 5784 was 16 September 2023 and
    // 1 Tishri 5785 3 October 2024; the Muslim year 1445 began in July 2023 and 1446 in July 2024.
    // Julian 1 January 2024 is Gregorian 14 January 2024, Julian 31 December 2024 Gregorian
    // 13 January 2025. 1 Tishri 3762 was 6 September of year 1 (hebcal); the Muslim years of
    // 1 July of years 1 and -752 come from the tabular rule as "Calendrical Calculations" writes it,
    // worked separately; A.U.C. 1 is 753 BC (Julian year -752).
    // clang-format off
    const Case cases[] = {
        {"Gregorian 2024 start",  2024, krvGregorian, ycStart,  2023, 2024, 2776, 5784, 1445},
        {"Gregorian 2024 middle", 2024, krvGregorian, ycMiddle, 2024, 2024, 2777, 5784, 1445},
        {"Gregorian 2024 end",    2024, krvGregorian, ycEnd,    2024, 2024, 2777, 5785, 1446},
        {"Julian 2024 start",     2024, krvJulian,    ycStart,  2024, 2024, 2777, 5784, 1445},
        {"Julian 2024 end",       2024, krvJulian,    ycEnd,    2024, 2025, 2777, 5785, 1446},
        {"Gregorian 1 middle",       1, krvGregorian, ycMiddle,    1,    1,  754, 3761,  -640},
        {"Gregorian -752 middle", -752, krvGregorian, ycMiddle, -752, -752,    1, 3008, -1416},
    };
    // clang-format on
    TKrvDateFormatter formatter;
    // Across every row the Roman year is the Julian year plus 753. For example, 2024 + 753 = 2777
    // and -752 + 753 = 1.
    TKrvYear year;
    year.SetFormatter(&formatter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        formatter.SetCalendarType(c.calendar);
        year.SetYearConversion(c.conversion);
        // The year is set after the calendar and the conversion, and its figures must follow both.
        // Worked row: at ycStart, Gregorian 1 January 2024 is Julian 19 December 2023, so the
        // Julian year is 2023 and the Roman year 2776.
        year.SetYear(c.year);
        EXPECT_EQ(year.AsJulianYear(), c.julian);
        EXPECT_EQ(year.AsGregorianYear(), c.gregorian);
        EXPECT_EQ(year.AsRomanYear(), c.roman);
        EXPECT_EQ(year.AsHebrewYear(), c.hebrew);
        EXPECT_EQ(year.AsMuslimYear(), c.muslim);
    }
}

// Without a formatter the year is Gregorian and uses ycMiddle, so every figure comes from 1 July.
// The loop checks 858 years, one every seventh.
TEST(Year, HebrewAndMuslimYearsAgreeWithTheNewYearDays)
{
    // The Hebrew year read at 1 July is the one whose 1 Tishri precedes that day; checked for a
    // wide range against the new-year days themselves.
    TKrvYear year;
    for (std::int32_t y = -3000; y <= 3000; y += 7) {
        year.SetYear(y);
        // Computed separately through the library's Gregorian conversion. It is the conversion
        // date the year uses.
        const TKrvRefDate july1 = GregorianYMDToRefDate(y, 7, 1);
        const std::int32_t h = year.AsHebrewYear();
        // The year read must be the one whose new year falls on or before 1 July while the next
        // one's falls after it. ASSERT stops at the first year that breaks this and prints it.
        ASSERT_LE(HebrewNewYear(h), july1) << y;
        ASSERT_GT(HebrewNewYear(h + 1), july1) << y;
        const std::int32_t m = year.AsMuslimYear();
        ASSERT_LE(MuslimYMDToRefDate(m, 1, 1), july1) << y;
        ASSERT_GT(MuslimYMDToRefDate(m + 1, 1, 1), july1) << y;
    }
}

TEST(Year, WritingAnotherCalendarsYearMovesToTheYearThatReadsItBack)
{
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        TKrvYearConversion conversion;
        // A pointer to the setter under test, so one table drives all five setters.
        void (TKrvYear::*write)(std::int32_t);
        std::int32_t value;
        std::int32_t expectedYear;
    };
    // clang-format off
    const Case cases[] = {
        // The other calendar's date lies in the year that reads it back: that year.
        {"Hebrew 5784 at the start",      krvGregorian, ycStart,  &TKrvYear::SetAsHebrewYear, 5784, 2024},  // 1 Nisan 5784: 9 Apr 2024
        {"Muslim 1445 in the middle",     krvGregorian, ycMiddle, &TKrvYear::SetAsMuslimYear, 1445, 2024},  // 1 Rajab 1445: Jan 2024
        {"Roman 2777 in the middle",      krvGregorian, ycMiddle, &TKrvYear::SetAsRomanYear,  2777, 2024},
        {"Julian 2024 in the middle",     krvGregorian, ycMiddle, &TKrvYear::SetAsJulianYear, 2024, 2024},
        // It lies in a neighbouring year: the year whose conversion date lies in the value written.
        {"Hebrew 5785 in the middle",     krvGregorian, ycMiddle, &TKrvYear::SetAsHebrewYear, 5785, 2025},  // 1 Tishri 5785: 3 Oct 2024
        {"Hebrew 5785 at the end",        krvGregorian, ycEnd,    &TKrvYear::SetAsHebrewYear, 5785, 2024},  // 29 Adar 5785: Mar 2025
        {"Muslim 1445 at the start",      krvGregorian, ycStart,  &TKrvYear::SetAsMuslimYear, 1445, 2024},  // 1 Muharram 1445: Jul 2023
        {"Muslim 1446 at the end",        krvGregorian, ycEnd,    &TKrvYear::SetAsMuslimYear, 1446, 2024},  // 29 Dhu al-Hijja 1446: Jun 2025
        {"Julian 2023 at the start",      krvGregorian, ycStart,  &TKrvYear::SetAsJulianYear, 2023, 2024},
        {"Roman 2776 at the start",       krvGregorian, ycStart,  &TKrvYear::SetAsRomanYear,  2776, 2024},
        {"Julian 2024 at the end",        krvGregorian, ycEnd,    &TKrvYear::SetAsJulianYear, 2024, 2024},
        {"Gregorian 2025 at the end (J)", krvJulian,    ycEnd,    &TKrvYear::SetAsGregorianYear, 2025, 2024},
        {"Gregorian 2024 at the start (J)", krvJulian,  ycStart,  &TKrvYear::SetAsGregorianYear, 2024, 2024},
        {"Hebrew 5785 in the middle (J)", krvJulian,    ycMiddle, &TKrvYear::SetAsHebrewYear, 5785, 2025},
        {"Same calendar writes directly", krvJulian,    ycStart,  &TKrvYear::SetAsJulianYear, 1700, 1700},
    };
    // clang-format on
    TKrvDateFormatter formatter;
    TKrvYear year;
    year.SetFormatter(&formatter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        formatter.SetCalendarType(c.calendar);
        year.SetYearConversion(c.conversion);
        // Moving first to a distant year keeps a row's result from depending on the row before it.
        year.SetYear(1000);
        (year.*c.write)(c.value);
        // Worked row: at ycMiddle, 1 July 2024 still reads Hebrew 5784 because 5785 starts on 3
        // October. 1 July 2025 reads 5785, so writing 5785 gives 2025.
        EXPECT_EQ(year.Year(), c.expectedYear);
    }
}

// Reading each figure and writing it back must return the same year. This covers 6667 years for
// each of the six calendar and conversion pairs.
TEST(Year, EveryFigureWrittenBackLeavesTheYearWhereItWas)
{
    TKrvDateFormatter formatter;
    TKrvYear year;
    year.SetFormatter(&formatter);
    for (const TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
        formatter.SetCalendarType(calendar);
        for (const TKrvYearConversion conversion : {ycStart, ycMiddle, ycEnd}) {
            year.SetYearConversion(conversion);
            for (std::int32_t y = -9999; y <= 9999; y += 3) {
                year.SetYear(y);
                // All figures are read before any is written, because each write can move the
                // year.
                const std::int32_t julian = year.AsJulianYear(), gregorian = year.AsGregorianYear();
                const std::int32_t roman = year.AsRomanYear(), hebrew = year.AsHebrewYear(), muslim = year.AsMuslimYear();
                year.SetAsJulianYear(julian);
                ASSERT_EQ(year.Year(), y) << "Julian, calendar " << int(calendar) << " conversion " << int(conversion);
                year.SetAsGregorianYear(gregorian);
                ASSERT_EQ(year.Year(), y) << "Gregorian, calendar " << int(calendar) << " conversion " << int(conversion);
                year.SetAsRomanYear(roman);
                ASSERT_EQ(year.Year(), y) << "Roman, calendar " << int(calendar) << " conversion " << int(conversion);
                year.SetAsHebrewYear(hebrew);
                ASSERT_EQ(year.Year(), y) << "Hebrew, calendar " << int(calendar) << " conversion " << int(conversion);
                year.SetAsMuslimYear(muslim);
                ASSERT_EQ(year.Year(), y) << "Muslim, calendar " << int(calendar) << " conversion " << int(conversion);
            }
        }
    }
}

TEST(Year, AMuslimYearWithoutAFirstOfJanuaryKeepsTheYearOfItsOwnDate)
{
    // A Muslim year (354 or 355 days) can lie wholly between two 1 Januaries; no year of ours then
    // reads it at the start, and writing it places it by its own 1 Muharram.
    TKrvYear year;
    year.SetYearConversion(ycStart);
    int found = 0;
    for (std::int32_t m = 1400; m <= 1500; ++m) {
        const TKrvRefDate first = MuslimYMDToRefDate(m, 1, 1);
        const TKrvRefDate next = MuslimYMDToRefDate(m + 1, 1, 1);
        // The Gregorian year in which this Muslim year begins.
        const std::int32_t y = RefDateToGregorianYear(first);
        // Skips Muslim years that contain a 1 January, whether it is the next one or their own
        // first day. The years left hold no 1 January at all.
        if (GregorianYMDToRefDate(y + 1, 1, 1) < next || GregorianYMDToRefDate(y, 1, 1) == first)
            continue;
        ++found;
        // Resetting to 0 first keeps the expected year from being left over from the previous
        // step.
        year.SetYear(0);
        year.SetAsMuslimYear(m);
        EXPECT_EQ(year.Year(), y) << m;
    }
    // At least two such Muslim years must turn up, so the check above is not left empty.
    EXPECT_GE(found, 2);
}

TEST(Year, SameYearAgainChangesNothingAndANullYearTakesItAgain)
{
    TKrvYear year;
    year.SetYear(2024);
    YearListener listener;
    listener.source = &year;
    // Registered, the listener receives NotifierChanged for changes the year announces.
    year.RegisterForNotification(&listener);
    int yearEvents = 0, nullEvents = 0;
    year.OnYearChange = [&](TKrvYear *sender) {
        EXPECT_EQ(sender, &year);
        ++yearEvents;
    };
    year.OnNullChange = [&](TKrvYear *) { ++nullEvents; };

    // Writing the value the year already holds fires neither the event nor a notification.
    year.SetYear(2024);
    EXPECT_EQ(yearEvents, 0);
    EXPECT_EQ(listener.changes, 0);

    // Making the year null fires OnNullChange and one listener notification.
    year.SetNull(true);
    EXPECT_EQ(nullEvents, 1);
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(year.Year(), TKrvYear::NullYear);
    // NullYear equals INT32_MIN, written here as a widened literal.
    EXPECT_EQ(year.Year(), -2147483648LL);
    EXPECT_EQ(Utf8(year.AsString()), "<empty>");

    year.SetYear(2024); // the same number, but the year was null
    EXPECT_FALSE(year.Null());
    EXPECT_EQ(year.Year(), 2024);
    EXPECT_EQ(yearEvents, 1);
    EXPECT_EQ(nullEvents, 2);
    // Leaving null fires the null event and a year event, and each reaches the listener, so
    // changes goes from 1 to 3 while nullEvents reaches 2.
    EXPECT_EQ(listener.changes, 3); // the null change, then the year change
}

TEST(Year, NullTextAndAddYears)
{
    TKrvNullFormatter nullFormatter;
    nullFormatter.SetNullStr(QStringLiteral("(none)"));
    TKrvYear year;
    year.SetNull(true);
    // A null year adds from 0: null + 5 gives 5, then 5 - 7 gives -2, which is 3 BC.
    year.AddYears(5);
    EXPECT_FALSE(year.Null());
    EXPECT_EQ(year.Year(), 5);
    year.AddYears(-7);
    EXPECT_EQ(year.Year(), -2);
    year.SetNull(true);
    // An attached null formatter supplies the null text; detaching it brings back the default
    // "<empty>".
    year.SetNullFormatter(&nullFormatter);
    EXPECT_EQ(Utf8(year.AsString()), "(none)");
    EXPECT_EQ(Utf8(year.GetNullString()), "(none)");
    year.SetNullFormatter(nullptr);
    EXPECT_EQ(Utf8(year.AsString()), "<empty>");
    // Detaching also removes the year from the null formatter's listeners.
    EXPECT_EQ(nullFormatter.ListenerCount(), 0);
}

TEST(Year, TextsWithoutAFormatter)
{
    // The locale is pinned to en_GB, which fixes the month names and the day/month/year order.
    PinnedLocale locale(QStringLiteral("en_GB"));
    TKrvYear year;
    year.SetYear(2024);
    EXPECT_EQ(Utf8(year.AsString()), "2024");
    EXPECT_EQ(Utf8(year.FirstDay()), "1 Jan 2024");
    EXPECT_EQ(Utf8(year.LastDay()), "31 Dec 2024");
    // 2024 begins on a Monday, so its first Monday is 1 January.
    EXPECT_EQ(Utf8(year.FirstMonday()), "1 Jan 2024");
    year.SetDOWType(kdShortDOW);
    // 31 December 2024 is a Tuesday.
    EXPECT_EQ(Utf8(year.LastDay()), "Tue 31 Dec 2024");
    year.SetDOWType(kdExcludeDOW);
    year.SetEraLayout(klNumeric);
    EXPECT_EQ(Utf8(year.LastDay()), "31/12/2024");
    year.SetEraLayout(klMonthNames);
    // Year 0 prints as 1 BC, since the texts have no year zero.
    year.SetYear(0);
    EXPECT_EQ(Utf8(year.AsString()), "1 BC");
    EXPECT_EQ(Utf8(year.FirstDay()), "1 Jan 1 BC");
    // With this abbreviation, years of our era get " AD" as well.
    year.SetEraAbbrev(kaSpaceBCandAD);
    year.SetYear(2023);
    EXPECT_EQ(Utf8(year.AsString()), "2023 AD");
    // 1 January 2023 is a Sunday, so the first Monday is the 2nd.
    EXPECT_EQ(Utf8(year.FirstMonday()), "2 Jan 2023 AD");
    // DoDateToStr formats the given year, month and day rather than the object's year, and here it
    // prints them numerically without the era text.
    EXPECT_EQ(Utf8(year.DoDateToStr(2024, 3, 12)), "12/03/2024");

    // Parsing maps n BC to 1 - n, so 44 BC is stored as -43.
    year.SetAsString(QStringLiteral("44 BC"));
    EXPECT_EQ(year.Year(), -43);
    year.SetAsString(QStringLiteral("1999"));
    EXPECT_EQ(year.Year(), 1999);
}

TEST(Year, TextsThroughTheFormatter)
{
    PinnedLocale locale(QStringLiteral("en_US"));
    TKrvDateFormatter formatter;
    // The formatter's era abbreviation replaces the year's own, hence " CE".
    formatter.SetEraAbbrev(kaSpaceBCEandCE);
    TKrvYear year;
    year.SetFormatter(&formatter);
    year.SetYear(2024);
    EXPECT_EQ(Utf8(year.AsString()), "2024 CE");
    EXPECT_EQ(Utf8(year.LastDay()), "Dec 31, 2024 CE");
    // A change made on the formatter alone reaches the year's texts without touching the year.
    formatter.SetDateOrder(kdoYMD);
    EXPECT_EQ(Utf8(year.FirstDay()), "2024 CE Jan 1");
    // "10 BCE" is stored as 1 - 10 = -9.
    year.SetAsString(QStringLiteral("10 BCE"));
    EXPECT_EQ(year.Year(), -9);
    // In the Julian calendar the first day is Julian 1 January, and the texts say so.
    formatter.SetCalendarType(krvJulian);
    formatter.SetDateOrder(kdoDMY);
    formatter.SetInclDOW(true);
    year.SetYear(2024);
    // The Julian 1 January 2024 falls on Gregorian 14 January, which is a Sunday.
    EXPECT_EQ(year.FirstDayAsRefDate(), GregorianYMDToRefDate(2024, 1, 14));
    EXPECT_EQ(Utf8(year.FirstDay()), "Sun 1 Jan 2024 CE");
}

TEST(Year, RomanNumerals)
{
    TKrvYear year;
    year.SetYear(2024);
    EXPECT_EQ(Utf8(year.AsRomanNumerals()), "MMXXIV");
    // Lower-case numerals are accepted.
    year.SetAsRomanNumerals(QStringLiteral("mcmxciv"));
    EXPECT_EQ(year.Year(), 1994);
    // Without a formatter, both the year and its Julian figure at 1 July are 1994.
    EXPECT_EQ(year.AsJulianYear(), 1994);
    // Year 0 (1 BC) and the two earlier years tested each give an empty numeral string.
    for (const std::int32_t y : {0, -1, -753}) {
        year.SetYear(y);
        EXPECT_TRUE(year.AsRomanNumerals().isEmpty()) << y;
    }
}

TEST(Year, FirstMondayAndWeekdaysOfMonths)
{
    struct Case {
        const char *name;
        std::int32_t year;
        std::int32_t firstMonday;
    };
    // 2024 begins on a Monday, 2023 on a Sunday, 2019 on a Tuesday, 2022 on a Saturday.
    const Case cases[] = {{"2024", 2024, 1}, {"2023", 2023, 2}, {"2019", 2019, 7}, {"2022", 2022, 3}};
    TKrvYear year;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        year.SetYear(c.year);
        // FirstMondayDate is a day of January. For example, 2019 begins on a Tuesday, so its first
        // Monday is the 7th.
        EXPECT_EQ(year.FirstMondayDate(), c.firstMonday);
        EXPECT_EQ(year.FirstMondayAsRefDate(), GregorianYMDToRefDate(c.year, 1, c.firstMonday));
        // Cross-checks through the weekday of the reference date, where Monday is 2.
        EXPECT_EQ(RefDateToDOW(year.FirstMondayAsRefDate()), kMonday);
    }

    struct WeekdayCase {
        const char *name;
        TKrvDayInMonth which;
        std::int32_t month, dow, day;
    };
    // The 2024 calendar: US Thanksgiving 28 November, Memorial Day 27 May, Labor Day 2 September,
    // Canadian Thanksgiving 14 October; February 2024 has 29 days and ends on a Thursday.
    // clang-format off
    const WeekdayCase weekdays[] = {
        {"fourth Thursday of November", dmFourth, 11, kThursday, 28},
        {"last Monday of May",          dmLast,    5, kMonday,   27},
        {"first Monday of September",   dmFirst,   9, kMonday,    2},
        {"second Monday of October",    dmSecond, 10, kMonday,   14},
        {"third Sunday of June",        dmThird,   6, kSunday,   16},
        {"last Thursday of February",   dmLast,    2, kThursday, 29},
        {"last Saturday of February",   dmLast,    2, kSaturday, 24},
        {"first Monday of January",     dmFirst,   1, kMonday,    1},
        {"fourth Saturday of March",    dmFourth,  3, kSaturday, 23},
    };
    // clang-format on
    year.SetYear(2024);
    for (const WeekdayCase &c : weekdays) {
        SCOPED_TRACE(c.name);
        // Returns the day of the month; dmLast counts back from the month's end. For example,
        // February 2024 ends on Thursday the 29th, so its last Saturday is the 24th.
        const std::int32_t day = year.DayInMonthToDayOfMonth(c.which, c.month, c.dow);
        EXPECT_EQ(day, c.day);
        // The weekday of the day found must be the one asked for.
        EXPECT_EQ(year.DateToDOW(c.month, day), c.dow);
    }

    // Julian November 2024 begins on Gregorian Thursday 14 November.
    TKrvDateFormatter formatter;
    // With a Julian formatter, month and day are Julian. Julian 1 November 2024 is a Thursday, so
    // the first Thursday is day 1 and the last is 1 + 28 = 29 of its 30 days.
    formatter.SetCalendarType(krvJulian);
    year.SetFormatter(&formatter);
    EXPECT_EQ(year.DayInMonthToDayOfMonth(dmFirst, 11, kThursday), 1);
    EXPECT_EQ(year.DayInMonthToDayOfMonth(dmLast, 11, kThursday), 29);
}

TEST(Year, WeekdayOfMonthRejectsBadDayAndMonth)
{
    TKrvYear year;
    year.SetYear(2024);
    struct Case {
        const char *name;
        std::int32_t month, dow;
        const char *message;
    };
    const Case cases[] = {
        {"dow 0", 5, 0, "Invalid Day of the Week"},
        {"dow 8", 5, 8, "Invalid Day of the Week"},
        {"month 0", 0, 2, "Invalid Month"},
        {"month 13", 13, 2, "Invalid Month"},
        {"both bad: the weekday is checked first", 13, 9, "Invalid Day of the Week"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The weekday is tested before the month, so a row with both wrong reports the
            // weekday.
            year.DayInMonthToDayOfMonth(dmLast, c.month, c.dow);
            // Reached only if no exception was raised.
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError &e) {
            EXPECT_EQ(Utf8(e.Message()), c.message);
        }
    }
}

TEST(Year, NowInEitherCalendar)
{
    // 5 January 2024 (Gregorian) is 23 December 2023 in the Julian calendar.
    PinnedToday today(2024, 1, 5);
    TKrvDateFormatter formatter;
    TKrvYear year;
    // Starting from year 1 makes Now's effect visible.
    year.SetYear(1);
    year.Now();
    EXPECT_EQ(year.Year(), 2024);
    year.SetFormatter(&formatter);
    formatter.SetCalendarType(krvJulian);
    // With the Julian calendar, today (Gregorian 5 January 2024) is Julian 23 December 2023, so
    // Now sets 2023.
    year.Now();
    EXPECT_EQ(year.Year(), 2023);
}

// A language change fires OnLanguageChange only for a new value, and it is not passed to listeners
// as a change.
TEST(Year, LanguageChangeOnlyFiresItsEvent)
{
    TKrvYear year;
    year.SetYear(2000);
    YearListener listener;
    listener.source = &year;
    year.RegisterForNotification(&listener);
    std::vector<TKrvLanguage> heard;
    year.OnLanguageChange = [&](TKrvYear *, TKrvLanguage language) { heard.push_back(language); };
    year.SetLanguage(klGerman);
    year.SetLanguage(klGerman);
    EXPECT_EQ(heard, std::vector<TKrvLanguage>{klGerman});
    EXPECT_EQ(year.Language(), klGerman);
    EXPECT_EQ(listener.changes, 0);
}

TEST(Year, AnyYearNumberIsSafe)
{
    // The edits stop at ±9999, but the object takes any 32-bit year without overflow or a crash.
    TKrvYear year;
    // Extreme values check that every figure and text is still produced. INT32_MIN + 1 is the
    // lowest value other than NullYear.
    for (const std::int32_t y : {INT32_MAX, INT32_MIN + 1, 5'000'000, -5'000'000}) {
        SCOPED_TRACE(y);
        year.SetYear(y);
        for (const TKrvYearConversion c : {ycStart, ycMiddle, ycEnd}) {
            year.SetYearConversion(c);
            (void)year.AsRomanYear();
            (void)year.AsHebrewYear();
            (void)year.AsMuslimYear();
            (void)year.FirstDay();
            (void)year.FirstMonday();
            // Whatever the year, its first Monday lies on one of January's first seven days.
            EXPECT_GE(year.FirstMondayDate(), 1);
            EXPECT_LE(year.FirstMondayDate(), 7);
            const std::int32_t d = year.DayInMonthToDayOfMonth(dmLast, 12, kSunday);
            // The last Sunday of December lies within the month's last seven days, 25 to 31.
            EXPECT_GE(d, 25);
            EXPECT_LE(d, 31);
        }
        // These writes push past the 32-bit range; the test requires only that each returns.
        year.AddYears(INT32_MAX);
        year.SetAsRomanYear(INT32_MIN);
        year.SetAsHebrewYear(INT32_MAX);
        year.SetAsMuslimYear(INT32_MIN);
    }
}

TEST(Year, FarYearsRepeatTheWeekdaysOfTheirCycle)
{
    // Gregorian years repeat their weekdays every 400 years (146097 days, whole weeks), Julian ones
    // every 28: a far year whose reference dates wrap must give the days of its near twin.
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        // far and near differ by a whole number of weekday cycles, so their months must fall on
        // the same weekdays.
        std::int32_t far, near;
    };
    // clang-format off
    const Case cases[] = {
        {"Gregorian INT32_MAX",  krvGregorian, INT32_MAX,          2047}, // 2147483647 = 2047 + 400 × 5368704
        {"Gregorian INT32_MIN",  krvGregorian, INT32_MIN,          1952}, // −2147483648 = 1952 − 400 × 5368714
        {"Gregorian 5,000,000",  krvGregorian, 5'000'000,          2000},
        {"Julian INT32_MAX",     krvJulian,    INT32_MAX,          2003}, // 2147483647 = 2003 + 28 × 76695773
        {"Julian −5,000,000",    krvJulian,    -5'000'000,         2004}, // −5000000 = 2004 − 28 × 178643
    };
    // clang-format on
    TKrvDateFormatter formatter;
    TKrvYear farYear, nearYear;
    farYear.SetFormatter(&formatter);
    // Sharing one formatter puts both years in the same calendar.
    nearYear.SetFormatter(&formatter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        formatter.SetCalendarType(c.calendar);
        farYear.SetYear(c.far);
        nearYear.SetYear(c.near);
        EXPECT_EQ(farYear.FirstMondayDate(), nearYear.FirstMondayDate());
        for (std::int32_t month = 1; month <= 12; ++month) {
            for (const TKrvDayInMonth which : {dmFirst, dmSecond, dmThird, dmFourth, dmLast}) {
                // This checks 12 months × 5 positions × 7 weekdays, 420 lookups in each row.
                for (std::int32_t dow = 1; dow <= 7; ++dow)
                    ASSERT_EQ(farYear.DayInMonthToDayOfMonth(which, month, dow),
                              nearYear.DayInMonthToDayOfMonth(which, month, dow))
                        << "month " << month << ", which " << int{which} << ", dow " << dow;
            }
        }
    }
}

TEST(Year, DestroyedFormattersLeaveNoLinkBehind)
{
    TKrvYear year;
    year.SetYear(1900);
    {
        TKrvDateFormatter formatter;
        TKrvNullFormatter nullFormatter;
        formatter.SetCalendarType(krvJulian);
        year.SetFormatter(&formatter);
        year.SetNullFormatter(&nullFormatter);
        // Attaching the year registers it as the formatter's only listener.
        EXPECT_EQ(formatter.ListenerCount(), 1);
        EXPECT_TRUE(year.IsLeapYear());
    }
    // The formatters' destruction notices cleared both of the year's links.
    EXPECT_EQ(year.Formatter(), nullptr);
    EXPECT_EQ(year.NullFormatter(), nullptr);
    // Read in the Gregorian calendar again, and the figures say so.
    EXPECT_EQ(year.CalendarTypeUsed(), krvGregorian);
    // With no formatter, 1900 is Gregorian again and therefore not leap.
    EXPECT_FALSE(year.IsLeapYear());
    EXPECT_EQ(year.DaysInYear(), 365);
    year.SetNull(true);
    EXPECT_EQ(Utf8(year.AsString()), "<empty>");

    // The other way round: a year destroyed first leaves the formatter without a listener.
    TKrvDateFormatter formatter;
    {
        TKrvYear shortLived;
        shortLived.SetFormatter(&formatter);
        EXPECT_EQ(formatter.ListenerCount(), 1);
    }
    // Destroying the year removed it from the formatter's listeners.
    EXPECT_EQ(formatter.ListenerCount(), 0);
    formatter.SetCalendarType(krvJulian); // nobody left to tell
}

TEST(Year, DestroyedYearTellsItsListeners)
{
    YearListener listener;
    {
        TKrvYear year;
        listener.source = &year;
        year.RegisterForNotification(&listener);
    }
    // The year's destruction reached the listener exactly once, which cleared its source.
    EXPECT_EQ(listener.destroyed, 1);
    EXPECT_EQ(listener.source, nullptr);
}

TEST(YearInfo, ForwardsTheFormatterComponentsFormatters)
{
    PinnedLocale locale(QStringLiteral("en_GB"));
    // The component supplies a date formatter and a null formatter, together with their settings
    // objects.
    TKrvFormatter formatter;
    TKrvYearInfo info;
    // By default the value and the year are stored, while language and conversion are not.
    EXPECT_TRUE(info.StoreValue());
    EXPECT_TRUE(info.IsYearStored());
    EXPECT_FALSE(info.IsLanguageStored());
    EXPECT_FALSE(info.IsYearConversionStored());
    info.SetYear(1900);
    info.SetFormatter(&formatter);
    // The info passes the component's two formatters on to its inner year object.
    EXPECT_EQ(info.YearObject()->Formatter(), formatter.DateFormatter());
    EXPECT_EQ(info.YearObject()->NullFormatter(), formatter.NullFormatter());
    // The info registers with the component once.
    EXPECT_EQ(formatter.ListenerCount(), 1);

    // A change to the component's date settings reaches the inner year.
    formatter.DateSettings()->SetCalendarType(krvJulian);
    EXPECT_EQ(info.CalendarTypeUsed(), krvJulian);
    EXPECT_TRUE(info.IsLeapYear());
    EXPECT_EQ(info.DaysInYear(), 366);

    // The component's null text shows up in the info's text for a null year.
    formatter.NullSettings()->SetNullStr(QStringLiteral("nothing"));
    info.SetNull(true);
    EXPECT_EQ(Utf8(info.YearAsString()), "nothing");
    info.SetNull(false);

    int events = 0;
    // The handler is passed on to the inner year, so AddYears fires it once.
    info.SetOnYearChange([&](TKrvYear *) { ++events; });
    info.AddYears(1);
    EXPECT_EQ(info.Year(), 1901);
    EXPECT_EQ(events, 1);
    // Setting the conversion or the language marks it as stored.
    info.SetYearConversion(ycStart);
    EXPECT_TRUE(info.IsYearConversionStored());
    info.SetLanguage(klFrench);
    EXPECT_TRUE(info.IsLanguageStored());
    // Turning off StoreValue also stops the year from being stored.
    info.SetStoreValue(false);
    EXPECT_FALSE(info.IsYearStored());

    // Detaching the component clears the info's listener entry and both of the inner year's
    // formatters.
    info.SetFormatter(nullptr);
    EXPECT_EQ(formatter.ListenerCount(), 0);
    EXPECT_EQ(info.YearObject()->Formatter(), nullptr);
    EXPECT_EQ(info.YearObject()->NullFormatter(), nullptr);
    EXPECT_FALSE(info.IsLeapYear()); // Gregorian 1901
}

TEST(YearInfo, FormatterComponentDestroyedFirst)
{
    TKrvYearInfo info;
    info.SetYear(1900);
    {
        TKrvFormatter formatter;
        formatter.DateSettings()->SetCalendarType(krvJulian);
        info.SetFormatter(&formatter);
        EXPECT_TRUE(info.IsLeapYear());
    }
    // Once the component is destroyed, both the info and its inner year drop their links.
    EXPECT_EQ(info.Formatter(), nullptr);
    EXPECT_EQ(info.YearObject()->Formatter(), nullptr);
    EXPECT_EQ(info.YearObject()->NullFormatter(), nullptr);
    EXPECT_FALSE(info.IsLeapYear());
    // Without formatters the info still produces a first-day text.
    EXPECT_EQ(Utf8(info.FirstDay()).empty(), false);
}

TEST(YearInfo, ComponentDestroyedFirstAndOwnedByAParent)
{
    TKrvFormatter formatter;
    {
        TKrvYearInfo info;
        info.SetFormatter(&formatter);
        // The info listens to the component, and its inner year listens to the component's date
        // formatter.
        EXPECT_EQ(formatter.ListenerCount(), 1);
        EXPECT_EQ(formatter.DateFormatter()->ListenerCount(), 1);
    }
    // Destroying the info unregisters it from both.
    EXPECT_EQ(formatter.ListenerCount(), 0);
    EXPECT_EQ(formatter.DateFormatter()->ListenerCount(), 0);
    // This change happens after the info is gone, so no listener is left to call.
    formatter.DateSettings()->SetCalendarType(krvJulian);

    // Owned by the same parent as its formatter, in either order of creation.
    for (const bool formatterFirst : {true, false}) {
        // Qt deletes a parent's children in the order they were added, so the two creation orders
        // make either the formatter or the info die first.
        auto parent = std::make_unique<QObject>();
        TKrvFormatter *f = nullptr;
        TKrvYearInfo *i = nullptr;
        if (formatterFirst) {
            f = new TKrvFormatter(parent.get());
            i = new TKrvYearInfo(parent.get());
        } else {
            i = new TKrvYearInfo(parent.get());
            f = new TKrvFormatter(parent.get());
        }
        i->SetFormatter(f);
        parent.reset(); // frees both; neither may touch the other once it is gone
    }
}
