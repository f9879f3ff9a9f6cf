// The input forms of kalendo-cli: ISO dates with any number of year digits in either calendar,
// reference dates, times, years and pairs, and the refusals (impossible dates, dates beyond the
// reference-date range, garbage). Reference dates checked against Python's date.toordinal().

#include "CliInput.h"
#include "KrvCalendarTools.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CliInput, Dates)
{
    struct Case {
        const char *name;
        const char *text;
        TKrvCalendarType calendar;
        TKrvRefDate expected;
    };
    const Case cases[] = {
        {"ISO date", "2024-03-12", krvGregorian, 738957},
        {"first day", "0001-01-01", krvGregorian, 1},
        {"short year digits", "1-1-1", krvGregorian, 1},
        {"year 0", "0000-12-31", krvGregorian, 0},
        {"negative year", "-0043-03-15", krvJulian, JulianYMDToRefDate(-43, 3, 15)},
        {"five-digit year", "12345-01-01", krvGregorian, GregorianYMDToRefDate(12345, 1, 1)},
        {"Julian leap day of 1900", "1900-02-29", krvJulian, JulianYMDToRefDate(1900, 2, 29)},
        {"Julian date", "1582-10-04", krvJulian, 577735},
        {"reference date", "rd:738957", krvGregorian, 738957},
        {"negative reference date", "rd:-5", krvJulian, -5},
        {"largest reference date", "rd:2147483647", krvGregorian, 2147483647},
        {"smallest reference date", "rd:-2147483648", krvGregorian, -2147483647 - 1},
        {"last day of the range", "5879611-07-11", krvGregorian, 2147483647},
        {"first day of the range", "-5879610-06-22", krvGregorian, -2147483647 - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseDate(c.text, c.calendar), c.expected);
    }
}

TEST(CliInput, RefusedDates)
{
    struct Case {
        const char *name;
        const char *text;
        TKrvCalendarType calendar;
        const char *message;
    };
    const Case cases[] = {
        {"30 February", "2024-02-30", krvGregorian, "invalid date '2024-02-30'"},
        {"Gregorian 1900 is no leap year", "1900-02-29", krvGregorian, "invalid date '1900-02-29'"},
        {"month 13", "2024-13-01", krvGregorian, "invalid date '2024-13-01'"},
        {"day 0", "2024-01-00", krvGregorian, "invalid date '2024-01-00'"},
        {"three-digit month", "2024-001-01", krvGregorian, "invalid date '2024-001-01'"},
        {"12-digit year", "123456789012-01-01", krvGregorian, "date out of range '123456789012-01-01'"},
        {"a day past the range", "5879611-07-12", krvGregorian, "date out of range '5879611-07-12'"},
        {"a day before the range", "-5879610-06-21", krvGregorian, "date out of range '-5879610-06-21'"},
        {"reference date past the range", "rd:2147483648", krvGregorian, "reference date out of range 'rd:2147483648'"},
        {"reference date without digits", "rd:", krvGregorian, "invalid reference date 'rd:'"},
        {"garbage", "garbage", krvGregorian, "invalid date 'garbage'"},
        {"trailing text", "2024-03-12x", krvGregorian, "invalid date '2024-03-12x'"},
        {"regional form", "12/03/2024", krvGregorian, "invalid date '12/03/2024'"},
        {"empty", "", krvGregorian, "invalid date ''"},
        {"plus sign", "+2024-03-12", krvGregorian, "invalid date '+2024-03-12'"},
        {"control characters quoted", "20\x01" "24", krvGregorian, "invalid date '20?24'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseDate(c.text, c.calendar);
            ADD_FAILURE() << "read " << c.text;
        } catch (const ECliError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CliInput, DateTimes)
{
    struct Case {
        const char *name;
        const char *text;
        bool timeRequired;
        TKrvRefDate date;
        TKrvHMS time;
    };
    const Case cases[] = {
        {"T", "2024-03-12T14:30", true, 738957, TKrvHMS(14, 30, 0, 0)},
        {"blank", "2024-03-12 14:30:05", true, 738957, TKrvHMS(14, 30, 5, 0)},
        {"milliseconds", "2024-03-12T14:30:05.250", true, 738957, TKrvHMS(14, 30, 5, 250)},
        {"tenths", "2024-03-12T14:30:05.5", true, 738957, TKrvHMS(14, 30, 5, 500)},
        {"hundredths", "2024-03-12T14:30:05.05", true, 738957, TKrvHMS(14, 30, 5, 50)},
        {"one-digit hour", "2024-03-12T9:05", true, 738957, TKrvHMS(9, 5, 0, 0)},
        {"last millisecond", "2024-03-12T23:59:59.999", true, 738957, TKrvHMS(23, 59, 59, 999)},
        {"date alone where allowed", "2024-03-12", false, 738957, TKrvHMS()},
        {"reference date and time", "rd:1T12:00", true, 1, TKrvHMS(12, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCliDateTime dt = ParseDateTime(c.text, krvGregorian, c.timeRequired);
        EXPECT_EQ(dt.Date, c.date);
        EXPECT_EQ(dt.Time, c.time);
    }
    for (const char *bad : {"2024-03-12", "2024-03-12T24:00", "2024-03-12T12:60", "2024-03-12T12:00:60",
                            "2024-03-12T12:00:00.1234", "2024-03-12  12:00", "2024-03-12T12", "2024-03-12T12:5",
                            "2024-03-12T", "2024-03-12 12:00 x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseDateTime(bad, krvGregorian, true), ECliError);
    }
}

TEST(CliInput, Years)
{
    EXPECT_EQ(ParseYear("2024", krvGregorian), 2024);
    EXPECT_EQ(ParseYear("-43", krvJulian), -43);
    EXPECT_EQ(ParseYear("+7", krvGregorian), 7);
    EXPECT_EQ(ParseYear("0", krvGregorian), 0);
    // The whole year must have reference dates.
    EXPECT_EQ(ParseYear("5879610", krvGregorian), 5879610);
    EXPECT_EQ(ParseYear("-5879609", krvGregorian), -5879609);
    for (const char *bad : {"", "-", "12x", "2024.5", "5879611", "-5879610", "123456789012", " 2024"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseYear(bad, krvGregorian), ECliError);
    }
}

TEST(CliInput, Pairs)
{
    TCliDateTime from;
    TCliDateTime to;
    ParseDateTimePair("  2024-01-01   2024-12-31 ", krvGregorian, false, from, to);
    EXPECT_EQ(from.Date, GregorianYMDToRefDate(2024, 1, 1));
    EXPECT_EQ(to.Date, GregorianYMDToRefDate(2024, 12, 31));
    ParseDateTimePair("2024-01-01 06:00 2024-01-02T07:30:15.5", krvGregorian, true, from, to);
    EXPECT_EQ(from.Time, TKrvHMS(6, 0, 0, 0));
    EXPECT_EQ(to.Date, GregorianYMDToRefDate(2024, 1, 2));
    EXPECT_EQ(to.Time, TKrvHMS(7, 30, 15, 500));
    // A second date that looks like a time is still a date: only digits and a colon make a time.
    ParseDateTimePair("2024-01-01 2024-01-02", krvGregorian, true, from, to);
    EXPECT_EQ(to.Date, GregorianYMDToRefDate(2024, 1, 2));
    for (const char *bad : {"2024-01-01", "2024-01-01 06:00", "2024-01-01 2024-01-02 2024-01-03", "",
                            "2024-01-01 06:00 2024-01-02 06:00 x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseDateTimePair(bad, krvGregorian, true, from, to), ECliError);
    }
    EXPECT_THROW(ParseDateTimePair("2024-01-01 06:00 2024-01-02", krvGregorian, false, from, to), ECliError);
}

TEST(CliInput, QuotedInputIsShortAndPrintable)
{
    EXPECT_EQ(QuoteInput("abc"), "'abc'");
    EXPECT_EQ(QuoteInput(std::string("a\tb\nc")), "'a?b?c'");
    const std::string longText(100, 'x');
    EXPECT_EQ(QuoteInput(longText), "'" + std::string(60, 'x') + "...'");
}

} // namespace
