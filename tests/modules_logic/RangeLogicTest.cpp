// The date range and date/time range modules' logic: distances against day counts worked out by
// hand and by Python's date arithmetic, the free end moved by each written measure with either end
// fixed, swapped ends, the quick ranges on a pinned clock, and the log lines.

#include "KrvCalendarRange.h"
#include "KrvFormattersComponents.h"
#include "LogicTestSupport.h"
#include "ModuleLogicDateRange.h"
#include "ModuleLogicDateTimeRange.h"

#include <gtest/gtest.h>

namespace {
using logictest::RD;
using logictest::TimeOf;
using R = TDateRangeLogic;
using T = TDateTimeRangeLogic;

// Each test gets its own components and logic. c is declared before logic, so the en_GB locale is
// pinned while the formatter and calculator are made, and it is restored only after logic is
// destroyed.
class DateRangeLogicTest : public ::testing::Test {
protected:
    logictest::EnglishComponents c;
    TDateRangeLogic logic{c.Components.DefFormatter(), c.Components.DateRangeCalc()};

    // Sets both ends, then UpdateValues recomputes the fields. The fixed-end choice is left alone,
    // so a test that changed it keeps that choice across Show.
    void Show(TKrvRefDate start, TKrvRefDate end)
    {
        logic.SetStartDate(start);
        logic.SetEndDate(end);
        logic.UpdateValues();
    }
};

// Worked for 2024, a leap year: 1 Jan to 31 Dec is 365 days apart and 366 in range, as both ends
// count, and 365 / 7 gives 52 whole weeks. The 360-day counts differ on 31 Dec: the EU count turns
// it into the 30th for 11 × 30 + 29 = 359, while the US count gives 360. Swapped ends keep their
// own texts but give the same distances.
TEST_F(DateRangeLogicTest, DistancesAndSwappedEnds)
{
    struct Case {
        const char *name;
        TKrvRefDate start;
        TKrvRefDate end;
        const char *line;
    };
    // For 28 Feb to 31 Mar 2023 the EU count keeps the 28th and turns the 31st into the 30th,
    // giving 30 + 2 = 32. Y/M/D reads one month to 28 Mar plus 3 days.
    const Case cases[] = {
        {"2024", RD(2024, 1, 1), RD(2024, 12, 31),
         "Start Date: Mon 1 Jan 2024 End Date: Tue 31 Dec 2024 Days In Range: 366 Days Apart: 365 Weeks Apart: 52 "
         "Week Days Apart: 261 Days Apart (360/US): 360 Days Apart (360/EU): 359 Y/M/D: 0/11/30"},
        {"swapped", RD(2024, 12, 31), RD(2024, 1, 1),
         "Start Date: Tue 31 Dec 2024 End Date: Mon 1 Jan 2024 Days In Range: 366 Days Apart: 365 Weeks Apart: 52 "
         "Week Days Apart: 261 Days Apart (360/US): 360 Days Apart (360/EU): 359 Y/M/D: 0/11/30"},
        // DAYS360: the last day of February counts as the 30th by the US rule only.
        {"end of February", RD(2023, 2, 28), RD(2023, 3, 31),
         "Start Date: Tue 28 Feb 2023 End Date: Fri 31 Mar 2023 Days In Range: 32 Days Apart: 31 Weeks Apart: 4 "
         "Week Days Apart: 23 Days Apart (360/US): 30 Days Apart (360/EU): 32 Y/M/D: 0/1/3"},
        {"one day", RD(2024, 3, 12), RD(2024, 3, 12),
         "Start Date: Tue 12 Mar 2024 End Date: Tue 12 Mar 2024 Days In Range: 1 Days Apart: 0 Weeks Apart: 0 "
         "Week Days Apart: 0 Days Apart (360/US): 0 Days Apart (360/EU): 0 Y/M/D: 0/0/0"},
    };
    // One logic object takes every case in turn, so each case also checks that Show replaces the
    // previous range completely.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Show(k.start, k.end);
        EXPECT_EQ(logic.GetFullLogInfo(), QString::fromUtf8(k.line));
    }
}

// Trace from 1–31 Jan with the end fixed: 10 days apart puts the start on 21 Jan. With the start
// fixed, 10 days from 21 Jan is 31 Jan again, 2 weeks gives 4 Feb, and 1 day in range makes the
// end equal the start.
TEST_F(DateRangeLogicTest, WrittenDistancesMoveTheFreeEnd)
{
    Show(RD(2024, 1, 1), RD(2024, 1, 31));
    logic.SetFixedDate(fdEnd);
    logic.ApplyDaysApart(10);
    EXPECT_EQ(logic.StartDate(), RD(2024, 1, 21));
    EXPECT_EQ(logic.EndDate(), RD(2024, 1, 31));
    logic.SetFixedDate(fdStart);
    logic.ApplyDaysApart(10);
    EXPECT_EQ(logic.EndDate(), RD(2024, 1, 31));
    logic.ApplyWeeksApart(2);
    EXPECT_EQ(logic.EndDate(), RD(2024, 2, 4));
    logic.ApplyDaysInRange(1);
    EXPECT_EQ(logic.EndDate(), logic.StartDate());
    // 29 February 2024 plus one year is 28 February 2025.
    Show(RD(2024, 2, 29), RD(2024, 3, 1));
    // No UpdateValues follows, so ApplyYMD is expected to refresh the end date's text itself.
    logic.ApplyYMD(1, 0, 0);
    EXPECT_EQ(logic.EndDate(), RD(2025, 2, 28));
    EXPECT_EQ(logic.FieldText(R::fEndDate), QStringLiteral("Fri 28 Feb 2025"));
}

// With the clock pinned at 17 May 2024, ThisYear gives the same figures as the 2024 range.
// LastMonth gives all of April, MTD gives 1 to 17 May, and Today gives a one-day range. The clock
// is restored when now leaves scope.
TEST_F(DateRangeLogicTest, QuickRangesOnAPinnedClock)
{
    const logictest::PinnedNow now(2024, 5, 17);
    logic.ThisYear();
    EXPECT_EQ(logic.GetLogInfo({R::fDaysInRange, R::fDaysApart, R::fWeeksApart, R::fYMD}),
              QStringLiteral("Days In Range: 366 Days Apart: 365 Weeks Apart: 52 Y/M/D: 0/11/30"));
    logic.LastMonth();
    EXPECT_EQ(logic.StartDate(), RD(2024, 4, 1));
    EXPECT_EQ(logic.EndDate(), RD(2024, 4, 30));
    logic.MTD();
    EXPECT_EQ(logic.StartDate(), RD(2024, 5, 1));
    EXPECT_EQ(logic.EndDate(), RD(2024, 5, 17));
    logic.Today();
    EXPECT_EQ(logic.FieldText(R::fDaysInRange), QStringLiteral("1"));
    // In the Julian calendar "this year" is the Julian year around today.
    logic.SetCalendarType(krvJulian);
    // 17 May 2024 is 4 May 2024 Julian, so the start is Julian 1 Jan 2024, which is 14 Jan 2024
    // Gregorian.
    logic.ThisYear();
    EXPECT_EQ(logic.StartDate(), JulianYMDToRefDate(2024, 1, 1));
}

// A single field gives its label and value with no blank before or after.
TEST_F(DateRangeLogicTest, LogLineWithOnlyTheYMDBox)
{
    Show(RD(2024, 1, 1), RD(2024, 12, 31));
    EXPECT_EQ(logic.GetLogInfo({R::fYMD}), QStringLiteral("Y/M/D: 0/11/30"));
    EXPECT_EQ(logic.GetLogInfo({R::fEndDate}), QStringLiteral("End Date: Tue 31 Dec 2024"));
}

class DateTimeRangeLogicTest : public ::testing::Test {
protected:
    logictest::EnglishComponents c;
    TDateTimeRangeLogic logic{c.Components.DefFormatter(), c.Components.DateTimeRangeCalc()};

    void Show(TKrvRefDate startDate, double startTime, TKrvRefDate endDate, double endTime)
    {
        logic.SetStartDate(startDate);
        logic.SetStartTime(startTime);
        logic.SetEndDate(endDate);
        logic.SetEndTime(endTime);
        logic.UpdateValues();
    }
};

// Six hours is 6 / 24 = 0.25 days, and 0.25 / 7 ≈ 0.0357 weeks. Distances carry four decimals and
// the en_GB group separator, while SecondsText carries three.
TEST_F(DateTimeRangeLogicTest, SixHours)
{
    Show(RD(2024, 1, 1), 0, RD(2024, 1, 1), TimeOf(6, 0));
    EXPECT_EQ(logic.GetFullLogInfo(),
              QStringLiteral("Start Date: Mon 1 Jan 2024 End Date: Mon 1 Jan 2024 Days Apart: 0.2500 Weeks Apart: "
                             "0.0357 Hours Apart: 6.0000 Minutes Apart: 360.0000 Seconds Apart: 21,600.0000 D/H/M/S: "
                             "0:06:00:00 days"));
    EXPECT_EQ(logic.Days(), 0);
    EXPECT_EQ(logic.Hours(), 6);
    EXPECT_EQ(logic.Minutes(), 0);
    EXPECT_EQ(logic.SecondsText(), QStringLiteral("0.000"));
}

TEST_F(DateTimeRangeLogicTest, SwappedEndsShowTheSameDistances)
{
    Show(RD(2024, 1, 1), 0, RD(2024, 1, 2), TimeOf(12, 0, 59, 500));
    const QString forward = logic.GetLogInfo({T::fDaysApart, T::fHoursApart, T::fSecondsApart, T::fDHMS});
    Show(RD(2024, 1, 2), TimeOf(12, 0, 59, 500), RD(2024, 1, 1), 0);
    EXPECT_EQ(logic.GetLogInfo({T::fDaysApart, T::fHoursApart, T::fSecondsApart, T::fDHMS}), forward);
    EXPECT_EQ(forward, QStringLiteral("Days Apart: 1.5007 Hours Apart: 36.0165 Seconds Apart: 129,659.5000 D/H/M/S: "
                                      "1:12:00:59.5 days"));
}

// No fixed end is set at first, and the end moves: 36 hours from 1 Jan 00:00 is 2 Jan 12:00, then
// 59.5 seconds replaces the whole distance. The tolerance of 1e-9 day is under 0.1 ms.
TEST_F(DateTimeRangeLogicTest, WrittenDistancesMoveTheFreeEnd)
{
    Show(RD(2024, 1, 1), 0, RD(2024, 1, 1), TimeOf(6, 0));
    logic.ApplyHoursApart(36);
    EXPECT_EQ(logic.EndDate(), RD(2024, 1, 2));
    EXPECT_NEAR(logic.EndTime(), 0.5, 1e-9);
    logic.ApplyDHMS(0, 0, 0, 59.5);
    EXPECT_EQ(logic.EndDate(), RD(2024, 1, 1));
    EXPECT_NEAR(logic.EndTime(), TimeOf(0, 0, 59, 500), 1e-9);
    // The fixed end is set before Show, which does not reset it. One day back from 10 Mar 08:00 is
    // 9 Mar 08:00, and half a day back is 9 Mar 20:00.
    logic.SetFixedDate(fdEnd);
    Show(RD(2024, 3, 1), 0, RD(2024, 3, 10), TimeOf(8, 0));
    logic.ApplyDHMS(1, 0, 0, 0);
    EXPECT_EQ(logic.StartDate(), RD(2024, 3, 9));
    EXPECT_NEAR(logic.StartTime(), TimeOf(8, 0), 1e-9);
    logic.ApplyDaysApart(0.5);
    EXPECT_EQ(logic.StartDate(), RD(2024, 3, 9));
    EXPECT_NEAR(logic.StartTime(), TimeOf(20, 0), 1e-9);
}

// On 15 Mar 2024 the previous month is a leap February, ending on the 29th at 23:59:59 rather than
// at midnight of 1 March.
TEST_F(DateTimeRangeLogicTest, PreviousMonthEndsAtTheEndTime)
{
    const logictest::PinnedNow now(2024, 3, 15);
    logic.LastMonth();
    EXPECT_EQ(logic.StartDate(), RD(2024, 2, 1));
    EXPECT_NEAR(logic.StartTime(), 0, 1e-12);
    EXPECT_EQ(logic.EndDate(), RD(2024, 2, 29));
    EXPECT_NEAR(logic.EndTime(), TimeOf(23, 59, 59), 1e-9);
    EXPECT_EQ(logic.FieldText(T::fStartDate), QStringLiteral("Thu 1 Feb 2024"));
}

} // namespace
