// Roman numerals and Roman-style dates, checked against classical usage: the Ides of March, the
// Kalends, Nones and Ides of each month, the inclusive count to the Kalends of the following month
// (24 February is "a.d. VI Kal. Mart."), the doubled day of a leap year, and Varro's founding year
// (44 BC = 710 A.U.C., AD 1 = 754 A.U.C.).

#include "KrvCalendarTools.h"
#include "ExpectConvertError.h"
#include "KrvCalendarToolsRoman.h"
#include "KrvExceptions.h"
#include "KrvRegionalSettings.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {
// Fixed English short month names keep the expected texts independent of the system locale. Only
// slots 1 to 12 are written.
TFormatSettings EnglishSettings()
{
    TFormatSettings s;
    const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m)
        s.ShortMonthNames[static_cast<std::size_t>(m)] = QString::fromLatin1(names[m - 1]);
    return s;
}

} // namespace

// Thousands are written as repeated M with no upper limit, so 4000 is MMMM. Zero and negative
// values give an empty text.
TEST(OtherCalendarsRoman, IntToRomanWritesTheCanonicalForm)
{
    struct Case {
        std::int32_t value;
        const char *roman;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {1, "I"}, {3, "III"}, {4, "IV"}, {5, "V"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {49, "XLIX"},
        {90, "XC"}, {99, "XCIX"}, {400, "CD"}, {444, "CDXLIV"}, {900, "CM"}, {1666, "MDCLXVI"},
        {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3888, "MMMDCCCLXXXVIII"}, {3999, "MMMCMXCIX"},
        {4000, "MMMM"}, {4999, "MMMMCMXCIX"}, {0, ""}, {-1, ""}, {INT_MIN, ""},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IntToRoman(c.value), QString::fromLatin1(c.roman));
    }
}

// Reading adds up letter values in any case. Pairs that canonical numerals never use are added,
// not subtracted: IC is 1 + 100 and XM is 10 + 1000. Other characters are skipped, so "hello 42"
// keeps only the two l's, 50 + 50 = 100, and "abc" keeps only c, 100.
TEST(OtherCalendarsRoman, RomanToIntReadsLeniently)
{
    struct Case {
        const char *name;
        const char *text;
        std::int32_t value;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"canonical",              "MCMXCIV",    1994},
        {"lower case",             "mcmxciv",    1994},
        {"spaces and punctuation", "MCM XCIV!",  1994},
        {"mixed case",             "mMxXiV",     2024},
        {"additive four",          "IIII",       4},
        {"unordered",              "VX",         15},
        {"subtractive pairs only after their own letter", "IC", 101},
        {"XM is 10 + 1000",        "XM",         1010},
        {"four thousand",          "MMMM",       4000},
        {"unknown letters skipped","abc",        100},
        {"empty",                  "",           0},
        {"only the Roman letters count", "hello 42", 100},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case runs the reader on its Latin-1 text and compares the sum.
        EXPECT_EQ(RomanToInt(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(OtherCalendarsRoman, EveryNumeralReadsBack)
{
    // Every value from 1 to 10,000 must read back from its numeral in upper and lower case. This
    // takes the writer and reader past 3999 into the repeated-M range.
    for (std::int32_t n = 1; n <= 10000; ++n) {
        const QString roman = IntToRoman(n);
        ASSERT_EQ(RomanToInt(roman), n) << n;
        ASSERT_EQ(RomanToInt(roman.toLower()), n) << n;
    }
}

TEST(OtherCalendarsRoman, LargestValues)
{
    const QString largest = IntToRoman(INT_MAX);
    // INT_MAX = 2,147,483 × 1000 + 647. The numeral is 2,147,483 Ms followed by DCXLVII for 647,
    // which is 2,147,490 characters.
    EXPECT_EQ(largest.size(), INT_MAX / 1000 + QStringLiteral("DCXLVII").size());
    EXPECT_TRUE(largest.endsWith(QStringLiteral("MDCXLVII"))); // 2147483647 = 2147483 × 1000 + 647
    EXPECT_EQ(RomanToInt(largest), INT_MAX);
    // A sum beyond the 32-bit range stops at the largest value.
    EXPECT_EQ(RomanToInt(largest + QStringLiteral("M")), INT_MAX);
    // 3,000,000 × 1000 is 3,000,000,000, beyond INT_MAX of 2,147,483,647. The reader must give
    // INT_MAX, not a wrapped value.
    EXPECT_EQ(RomanToInt(QString(3000000, u'M')), INT_MAX);
}

// The A.U.C. year is the year + 753 in astronomical numbering, where year 0 is 1 BC: 2024 gives
// 2777, and −43 (44 BC) gives 710. The Nones fall on day 5 and the Ides on day 13, except in
// March, May, July and October, where they are days 7 and 15. Counts are inclusive: 14 January is
// 32 − 14 + 1 = 19 days before the Kalends of February, day 32 of January.
TEST(OtherCalendarsRoman, RomanDatesFollowClassicalUsage)
{
    struct Case {
        std::int32_t year, month, day;
        const char *text;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {2024,  1,  1, "Kalends of Jan 2777 A.U.C."},
        {2024,  1,  2, "a.d. 4 Non. Jan 2777 A.U.C."},
        {2024,  1,  4, "pridie Non. Jan 2777 A.U.C."},
        {2024,  1,  5, "Nones of Jan 2777 A.U.C."},
        {2024,  1,  6, "a.d. 8 Id. Jan 2777 A.U.C."},
        {2024,  1, 12, "pridie Id. Jan 2777 A.U.C."},
        {2024,  1, 13, "Ides of Jan 2777 A.U.C."},
        {2024,  1, 14, "a.d. 19 Kal. Feb 2777 A.U.C."},
        {2024,  1, 31, "pridie Kal. Feb 2777 A.U.C."},
        {2023,  2, 14, "a.d. 16 Kal. Mar 2776 A.U.C."},
        {2023,  2, 24, "a.d. 6 Kal. Mar 2776 A.U.C."},
        {2023,  2, 26, "a.d. 4 Kal. Mar 2776 A.U.C."},
        {2023,  2, 28, "pridie Kal. Mar 2776 A.U.C."},
        // Leap year: the sixth day before the Kalends of March is doubled.
        {2024,  2, 14, "a.d. 16 Kal. Mar 2777 A.U.C."},
        {2024,  2, 23, "a.d. 7 Kal. Mar 2777 A.U.C."},
        {2024,  2, 24, "a.d. 6 Kal. Mar 2777 A.U.C."},
        {2024,  2, 25, "a.d. bis 6 Kal. Mar 2777 A.U.C."},
        {2024,  2, 26, "a.d. 5 Kal. Mar 2777 A.U.C."},
        {2024,  2, 28, "a.d. 3 Kal. Mar 2777 A.U.C."},
        {2024,  2, 29, "pridie Kal. Mar 2777 A.U.C."},
        {2024,  3,  1, "Kalends of Mar 2777 A.U.C."},
        {2024,  3,  2, "a.d. 6 Non. Mar 2777 A.U.C."},
        {2024,  3,  6, "pridie Non. Mar 2777 A.U.C."},
        {2024,  3,  7, "Nones of Mar 2777 A.U.C."},
        {2024,  3,  8, "a.d. 8 Id. Mar 2777 A.U.C."},
        {2024,  3, 14, "pridie Id. Mar 2777 A.U.C."},
        {2024,  3, 15, "Ides of Mar 2777 A.U.C."},
        {2024,  3, 16, "a.d. 17 Kal. Apr 2777 A.U.C."},
        {2024,  4, 21, "a.d. 11 Kal. May 2777 A.U.C."},  // the Parilia, Rome's birthday
        {2024,  7, 15, "Ides of Jul 2777 A.U.C."},
        {2024, 10,  7, "Nones of Oct 2777 A.U.C."},
        {2024, 11, 13, "Ides of Nov 2777 A.U.C."},
        {2023, 12, 14, "a.d. 19 Kal. Jan 2776 A.U.C."},
        {2023, 12, 31, "pridie Kal. Jan 2776 A.U.C."},
        {-43,   3, 15, "Ides of Mar 710 A.U.C."},        // Caesar's death, 44 BC
        {-752,  4, 21, "a.d. 11 Kal. May 1 A.U.C."},     // the founding, 753 BC
        {1,     1,  1, "Kalends of Jan 754 A.U.C."},
        {0,     2, 25, "a.d. bis 6 Kal. Mar 753 A.U.C."},  // year 0 (1 BC) is a Julian leap year
        {-4,    2, 25, "a.d. bis 6 Kal. Mar 749 A.U.C."},
        {-1,    2, 25, "a.d. 5 Kal. Mar 752 A.U.C."},      // −1 is not
        {-1,    2, 28, "pridie Kal. Mar 752 A.U.C."},
    };
    // clang-format on
    const TFormatSettings english = EnglishSettings();
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.text);
        // The overload taking TKrvYMD must give the same text as the one taking three numbers.
        EXPECT_EQ(RomanDateText(c.year, c.month, c.day, english), QString::fromLatin1(c.text));
        EXPECT_EQ(RomanDateText(TKrvYMD(c.year, c.month, c.day), english), QString::fromLatin1(c.text));
    }
}

TEST(OtherCalendarsRoman, PartsOfEveryDayOfTheYear)
{
    // Walking through a year, each count falls by one a day down to the named day, which the pridie
    // day precedes; the leap day repeats count 6.
    for (const std::int32_t year : {2023, 2024}) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            // These are Julian month lengths. 2023 is common and 2024 is a leap year, so
            // February's 28 and 29 days both come up.
            const std::int32_t length = DaysInMonth(year, month, krvJulian);
            for (std::int32_t day = 1; day <= length; ++day) {
                SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day).toStdString());
                // count starts at −1 so that the Kalends check proves RomanDateParts wrote 0
                // rather than leaving the value alone.
                std::int32_t count = -1;
                TKrvRomanDayKind kind = rdkKalends;
                RomanDateParts(year, month, day, count, kind);
                // The day the count aims at, counted inclusively: a.d. n before day t is day t − n + 1.
                const bool late = month == 3 || month == 5 || month == 7 || month == 10;
                switch (kind) {
                case rdkKalends:
                    EXPECT_EQ(day, 1);
                    EXPECT_EQ(count, 0);
                    break;
                case rdkNones:
                    EXPECT_EQ(day, late ? 7 : 5);
                    break;
                case rdkIdes:
                    EXPECT_EQ(day, late ? 15 : 13);
                    break;
                case rdkPridieKalends:
                    EXPECT_EQ(day, length);
                    break;
                case rdkPridieNones:
                    EXPECT_EQ(day + 1, late ? 7 : 5);
                    break;
                case rdkPridieIdes:
                    EXPECT_EQ(day + 1, late ? 15 : 13);
                    break;
                case rdkBeforeNones:
                    // Worked example: 2 January with count 4 gives 2 + 4 − 1 = 5, the Nones of
                    // January.
                    EXPECT_EQ(day + count - 1, late ? 7 : 5);
                    break;
                case rdkBeforeIdes:
                    EXPECT_EQ(day + count - 1, late ? 15 : 13);
                    break;
                case rdkBeforeKalends:
                    // In a leap February, days 1 to 24 count one less, because the doubled day 25
                    // shares count 6. For 24 February, 24 + 6 = 30 = 29 + 1, while 26 February
                    // gives 26 + 5 − 1 = 30.
                    if (month == 2 && length == 29 && day < 25) {
                        EXPECT_EQ(day + count, length + 1); // the doubled day takes one place
                    } else {
                        EXPECT_EQ(day + count - 1, length + 1);
                    }
                    break;
                case rdkBisBeforeKalends:
                    // The doubled day may only be 25 February of a year divisible by 4, carrying
                    // count 6.
                    EXPECT_EQ(year % 4, 0);
                    EXPECT_EQ(month, 2);
                    EXPECT_EQ(day, 25);
                    EXPECT_EQ(count, 6);
                    break;
                }
            }
        }
    }
}

TEST(OtherCalendarsRoman, InvalidMonthsAndDaysRaise)
{
    const TFormatSettings english = EnglishSettings();
    std::int32_t count = 0;
    TKrvRomanDayKind kind = rdkKalends;
    for (const std::int32_t month : {0, 13, INT_MIN, INT_MAX})
        ExpectConvertError([&] { RomanDateParts(2024, month, 1, count, kind); }, "Invalid Month");
    for (const std::int32_t day : {0, -1, 32, INT_MIN, INT_MAX})
        ExpectConvertError([&] { RomanDateText(2024, 1, day, english); }, "Invalid Date");
    // 29 February 2023 and 31 April are inside 1..31 but beyond their month's Julian length, so
    // the day is checked against the real month length.
    ExpectConvertError([&] { RomanDateText(2023, 2, 29, english); }, "Invalid Date");
    ExpectConvertError([&] { RomanDateText(2024, 4, 31, english); }, "Invalid Date");
}

TEST(OtherCalendarsRoman, ExtremeYears)
{
    const TFormatSettings english = EnglishSettings();
    // The expected text carries the A.U.C. year past the int range: 2,147,483,647 + 753 =
    // 2,147,484,400.
    EXPECT_EQ(RomanDateText(INT_MAX, 1, 1, english), QStringLiteral("Kalends of Jan 2147484400 A.U.C."));
    // INT_MIN is divisible by 4, so it is a Julian leap year with a doubled day, and
    // −2,147,483,648 + 753 = −2,147,482,895. INT_MIN + 1 is not divisible by 4, so its 25 February
    // is a.d. 5.
    EXPECT_EQ(RomanDateText(INT_MIN, 2, 25, english), QStringLiteral("a.d. bis 6 Kal. Mar -2147482895 A.U.C."));
    EXPECT_EQ(RomanDateText(INT_MIN + 1, 2, 25, english), QStringLiteral("a.d. 5 Kal. Mar -2147482894 A.U.C."));
}

TEST(OtherCalendarsRoman, JulianDateOfAReferenceDate)
{
    // Gregorian 28 March 2024 is Julian 15 March 2024.
    const TKrvYMD julian = RefDateToJulianYMD(GregorianYMDToRefDate(2024, 3, 28));
    // RomanDateText takes its parts as a Julian date, so the Gregorian day is first split in the
    // Julian calendar, 13 days earlier.
    EXPECT_EQ(RomanDateText(julian, EnglishSettings()), QStringLiteral("Ides of Mar 2777 A.U.C."));
}

TEST(OtherCalendarsRoman, RegionalNamesByDefault)
{
    // The overloads without settings take the program's regional settings. With those untouched,
    // the test expects the system locale's short name for March.
    const QString name = QLocale::system().monthName(3, QLocale::ShortFormat);
    EXPECT_EQ(RomanDateText(2024, 3, 15), QStringLiteral("Ides of ") + name + QStringLiteral(" 2777 A.U.C."));
    EXPECT_EQ(RomanDateText(TKrvYMD(2024, 3, 15)), RomanDateText(2024, 3, 15));
}

TEST(OtherCalendarsRoman, DefaultNamesFollowTheProgramsRegionalSettings)
{
    // The settings are saved and then restored right after the two calls, before any check, so the
    // pinned names do not reach other tests.
    const TFormatSettings saved = RegionalFormatSettings();
    TFormatSettings pinned = EnglishSettings();
    pinned.ShortMonthNames[3] = QStringLiteral("Mart.");
    SetRegionalFormatSettings(pinned);
    const QString ides = RomanDateText(-43, 3, 15);
    const QString kalends = RomanDateText(TKrvYMD(2024, 2, 25));
    SetRegionalFormatSettings(saved);
    EXPECT_EQ(ides, QStringLiteral("Ides of Mart. 710 A.U.C."));
    EXPECT_EQ(kalends, QStringLiteral("a.d. bis 6 Kal. Mart. 2777 A.U.C."));
}
