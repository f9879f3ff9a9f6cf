// The year module's logic: figures in both calendars and at the three conversion dates, years
// 0 and before, the special days with their counter and hiding, the writes of the other-calendar
// years, Clear and the log line. Holiday dates of 2024 from published calendars.

#include "KrvCalendarSpecialDays.h"
#include "KrvFormattersComponents.h"
#include "LogicTestSupport.h"
#include "ModuleLogicYear.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using F = TYearCalcsLogic;

// Each test has its own components. Logic reads the special days those components hold, and hidden
// marks are cleared through SpecialDays().
class YearLogicTest : public ::testing::Test {
protected:
    logictest::EnglishComponents c;
    TYearCalcsLogic logic{c.Components.DefFormatter(), c.Components.SpecialDays()};

    // Defaults to the Gregorian calendar and the middle conversion date. Every setter runs before
    // UpdateValues.
    void Show(std::int32_t year, TKrvCalendarType calendar = krvGregorian, TKrvYearConversion conversion = ycMiddle)
    {
        logic.SetDesiredYear(year);
        logic.SetCalendarType(calendar);
        logic.SetYearConversion(conversion);
        logic.UpdateValues();
    }
    QString Text(F::TField f) const { return logic.FieldText(f); }
    // Gives each special-day row as "Description: DateStr", in the order SpecialDayRows returns
    // them.
    std::vector<QString> Rows() const
    {
        std::vector<QString> rows;
        for (const TKrvDayRec &d : logic.SpecialDayRows())
            rows.push_back(d.Description + QStringLiteral(": ") + d.DateStr);
        return rows;
    }
};

// 1900 is divisible by 100 but not by 400, so it is no Gregorian leap year. The Julian rule only
// asks for divisibility by 4, so it is a leap year there.
TEST_F(YearLogicTest, LeapStatusFollowsTheCalendar)
{
    Show(1900);
    EXPECT_EQ(Text(F::fLeapYear), QStringLiteral("N"));
    EXPECT_EQ(Text(F::fNoOfDays), QStringLiteral("365"));
    Show(1900, krvJulian);
    EXPECT_EQ(Text(F::fLeapYear), QStringLiteral("Y"));
    EXPECT_EQ(Text(F::fNoOfDays), QStringLiteral("366"));
    EXPECT_TRUE(logic.LeapYear());
}

// A.U.C. is the Julian year + 753. At the start date, 1 Jan 2024 is still Julian 2023, giving
// 2776. At the middle and end, 2024 + 753 gives 2777.
TEST_F(YearLogicTest, OtherCalendarYearsAtTheConversionDate)
{
    struct Case {
        const char *name;
        TKrvYearConversion conversion;
        const char *roman;
        const char *hebrew;
        const char *muslim;
    };
    // 1 January 2024 is 19 December 2023 (Julian), in Hebrew 5784 and Muslim 1445; 1 July 2024 is
    // 18 June (Julian), still in 5784 and 1445; 31 December 2024 lies after Rosh Hashanah 5785
    // (3 October 2024) and after the Muslim new year 1446 (7 July 2024).
    const Case cases[] = {
        {"start", ycStart, "2776", "5784", "1445"},
        {"middle", ycMiddle, "2777", "5784", "1445"},
        {"end", ycEnd, "2777", "5785", "1446"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Show(2024, krvGregorian, k.conversion);
        EXPECT_EQ(Text(F::fRomanYear), QString::fromUtf8(k.roman));
        EXPECT_EQ(Text(F::fHebrewYear), QString::fromUtf8(k.hebrew));
        EXPECT_EQ(Text(F::fMuslimYear), QString::fromUtf8(k.muslim));
    }
}

// 2024 begins on a Monday, so First Day and First Monday agree. The middle conversion gives 2777,
// 5784 and 1445.
TEST_F(YearLogicTest, FieldsOf2024)
{
    Show(2024);
    EXPECT_EQ(logic.GetFullLogInfo(),
              QStringLiteral("2024:   Leap Year: Y No. Days: 366 First Day: Mon 1 Jan 2024 Last Day: Tue 31 Dec 2024 "
                             "First Monday: Mon 1 Jan 2024 Roman Numerals: MMXXIV Roman (A.U.C.): 2777 Hebrew Year: "
                             "5784 Muslim Year: 1445"));
}

TEST_F(YearLogicTest, YearZeroAndBeforeHaveNoRomanNumerals)
{
    for (const std::int32_t year : {0, -1, -43}) {
        SCOPED_TRACE(year);
        Show(year);
        EXPECT_FALSE(logic.FieldEnabled(F::fRomanNumerals));
        EXPECT_TRUE(Text(F::fRomanNumerals).isEmpty());
        EXPECT_FALSE(Text(F::fFirstDay).isEmpty());
        EXPECT_TRUE(Text(F::fFirstDay).endsWith(QStringLiteral(" BC")));
    }
    EXPECT_EQ(Text(F::fYear), QStringLiteral("44 BC"));
    Show(1);
    EXPECT_TRUE(logic.FieldEnabled(F::fRomanNumerals));
    EXPECT_EQ(Text(F::fRomanNumerals), QStringLiteral("I"));
    EXPECT_EQ(Text(F::fRomanYear), QStringLiteral("754"));
}

// Sunset dates move each row to the evening before: the row count stays the same and each RefDate
// is one less. UpdateSpecialDays alone refreshes the rows.
TEST_F(YearLogicTest, HebrewHolidaysOf2024AndTheSunsetDates)
{
    logic.SetIncludeHebrew(true);
    Show(2024);
    const std::vector<QString> expected = {
        QStringLiteral("Purim: Sun 24 Mar 2024"),         QStringLiteral("Passover: Tue 23 Apr 2024"),
        QStringLiteral("Rosh Hashanah: Thu 3 Oct 2024"),  QStringLiteral("Yom Kippur: Sat 12 Oct 2024"),
        QStringLiteral("Hanukkah: Thu 26 Dec 2024")};
    EXPECT_EQ(Rows(), expected);
    const std::vector<TKrvDayRec> before = logic.SpecialDayRows();
    logic.SetSunsetDate(true);
    logic.UpdateSpecialDays();
    ASSERT_EQ(logic.SpecialDayRows().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(logic.SpecialDayRows()[i].RefDate, before[i].RefDate - 1);
}

// Rows must be in ascending RefDate order and include Easter Sunday on 31 Mar 2024. The counter
// reads available/shown/hidden, with none hidden here.
TEST_F(YearLogicTest, ChristianDaysAreSortedAndCounted)
{
    logic.SetIncludeChristian(true);
    Show(2024);
    const std::vector<TKrvDayRec> &rows = logic.SpecialDayRows();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].RefDate, rows[i].RefDate);
    bool easter = false;
    for (const TKrvDayRec &d : rows)
        easter = easter || (d.Description == QStringLiteral("Easter Sunday") && d.RefDate == logictest::RD(2024, 3, 31));
    EXPECT_TRUE(easter);
    const int available = c.Components.SpecialDays()->GetNoSpecialDays();
    EXPECT_EQ(logic.SpecialDaysCounter(), QStringLiteral("%1/%2/0").arg(available).arg(rows.size()));
}

// Hiding rows 0 and 2, Purim and Rosh Hashanah, leaves 3 shown and 2 hidden, with Passover first.
// Showing hidden days brings back all 5 while the hidden count stays 2. The caption names the
// other action.
TEST_F(YearLogicTest, HidingRowsAndShowingThemAgain)
{
    logic.SetIncludeHebrew(true);
    Show(2024);
    const int available = c.Components.SpecialDays()->GetNoSpecialDays();
    EXPECT_EQ(logic.ShowHideCaption(), QStringLiteral("Show Hidden"));
    const int rows[] = {0, 2};
    logic.HideRows(rows);
    EXPECT_EQ(logic.SpecialDaysCounter(), QStringLiteral("%1/3/2").arg(available));
    EXPECT_EQ(Rows().front(), QStringLiteral("Passover: Tue 23 Apr 2024"));
    logic.SetShowHiddenDays(true);
    logic.UpdateSpecialDays();
    EXPECT_EQ(logic.ShowHideCaption(), QStringLiteral("Hide Hidden"));
    EXPECT_EQ(logic.SpecialDaysCounter(), QStringLiteral("%1/5/2").arg(available));
    c.Components.SpecialDays()->ClearAllHidden();
}

// A.U.C. 2777 gives 2777 − 753 = 2024, and MCMLXXXIV is 1000 + 900 + 80 + 4 = 1984. The Muslim
// write is checked only through its own field.
TEST_F(YearLogicTest, WritingAnotherCalendarsYearMovesTheYear)
{
    Show(2024);
    logic.ApplyHebrewYear(5785); // 1 July 2025 lies in Hebrew 5785
    EXPECT_EQ(logic.DesiredYear(), 2025);
    EXPECT_EQ(Text(F::fHebrewYear), QStringLiteral("5785"));
    logic.ApplyRomanYear(2777);
    EXPECT_EQ(logic.DesiredYear(), 2024);
    logic.ApplyRomanNumerals(QStringLiteral("MCMLXXXIV"));
    EXPECT_EQ(logic.DesiredYear(), 1984);
    logic.ApplyMuslimYear(1445);
    EXPECT_EQ(Text(F::fMuslimYear), QStringLiteral("1445"));
}

// Clear returns to the pinned year 2031, the Gregorian calendar and the start conversion, not the
// middle one Show defaults to. Christian days are switched off and the rows emptied, but the
// sunset setting is kept.
TEST_F(YearLogicTest, ClearGoesBackToThisYearInGregorianFromTheStart)
{
    const logictest::PinnedNow now(2031, 5, 6);
    logic.SetIncludeChristian(true);
    logic.SetSunsetDate(true);
    Show(1900, krvJulian, ycEnd);
    logic.Clear();
    EXPECT_EQ(logic.DesiredYear(), 2031);
    EXPECT_EQ(logic.CalendarType(), krvGregorian);
    EXPECT_EQ(logic.YearConversion(), ycStart);
    EXPECT_FALSE(logic.IncludeChristian());
    EXPECT_TRUE(logic.SunsetDate());
    EXPECT_TRUE(logic.SpecialDayRows().empty());
}

TEST_F(YearLogicTest, LogLine)
{
    logic.SetIncludeHebrew(true);
    Show(2024);
    // Only the leap-year box: no leading blank.
    EXPECT_EQ(logic.GetLogInfo({F::fLeapYear}), QStringLiteral("Leap Year: Y"));
    EXPECT_EQ(logic.GetLogInfo({F::fYear}), QStringLiteral("2024:"));
    const int rows[] = {1, 4};
    // Row indices 1 and 4 pick Passover and Hanukkah, written after the fields. Indices outside
    // the rows, −1 and 99, add nothing.
    EXPECT_EQ(logic.GetLogInfo({F::fYear, F::fNoOfDays}, rows),
              QStringLiteral("2024:   No. Days: 366 Passover: Tue 23 Apr 2024 Hanukkah: Thu 26 Dec 2024"));
    EXPECT_EQ(logic.GetLogInfo({}, rows), QStringLiteral("Passover: Tue 23 Apr 2024 Hanukkah: Thu 26 Dec 2024"));
    const int outside[] = {-1, 99};
    EXPECT_EQ(logic.GetLogInfo({}, outside), QString());
}

} // namespace
