/*
 * Checks that the data module owns two shared range calculators, named and parented to it and
 * linked to its default formatter, that they never reach the configuration file, and that they are
 * reset to the current month when the main window is built or PrepareForMainWindow runs.
 * PinnedToday swaps the local clock reader for a fixed date so that "today" is known. ExpectMonth
 * checks both calculators against one Gregorian month. Each test first moves the ranges a year
 * away with NextYear or LastYear, so a later reset to the month is visible.
 */
#include "GeneralDM.h"
#include "KrvCalendarTools.h"
#include "Main.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Today is whatever the test says while the object lives.
class PinnedToday {
public:
    // The reading lives in a function-local static because SetLocalClock takes a plain function,
    // which cannot capture this object. The afternoon time with milliseconds means the midnight
    // and 23:59:59 ends checked in ExpectMonth cannot come from the clock's own time of day.
    PinnedToday(std::int32_t year, std::int32_t month, std::int32_t day)
    {
        Reading() = {TKrvYMD(year, month, day), TKrvHMS(15, 45, 30, 500)};
        // SetLocalClock hands back the previous reader, which the destructor puts back. Copying is
        // deleted so that restore happens exactly once.
        FSaved = SetLocalClock(&Read);
    }
    ~PinnedToday() { SetLocalClock(FSaved); }
    PinnedToday(const PinnedToday &) = delete;
    PinnedToday &operator=(const PinnedToday &) = delete;

private:
    static TKrvClockReading &Reading()
    {
        // All PinnedToday objects share this one reading, so the one constructed last decides
        // today until the clocks are restored.
        static TKrvClockReading reading;
        return reading;
    }
    static TKrvClockReading Read() { return Reading(); }
    TKrvLocalClock FSaved = nullptr;
};

// Both shared ranges cover exactly the given Gregorian month: the dates from the first to the
// last day, the date/time range from the first day at midnight to the last day's final second.
void ExpectMonth(TGeneralDM &dm, std::int32_t year, std::int32_t month, std::int32_t lastDay)
{
    const TKrvRefDate first = GregorianYMDToRefDate(year, month, 1);
    const TKrvRefDate last = GregorianYMDToRefDate(year, month, lastDay);
    TKrvDateRangeCalc *dates = dm.KrvDateRangeCalc();
    EXPECT_FALSE(dates->Null());
    EXPECT_EQ(dates->StartDateAsRefDate(), first);
    EXPECT_EQ(dates->EndDateAsRefDate(), last);
    // DaysInRange counts both end days, while GetYMDApart and AsDuration give the gap between
    // them. For February 2025 that is 28 days in range and 27 apart.
    EXPECT_EQ(dates->DaysInRange(), lastDay);
    std::int32_t y = -1, m = -1, d = -1;
    dates->GetYMDApart(y, m, d);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, lastDay - 1);
    EXPECT_EQ(dates->AsDuration()->d3_Days(), lastDay - 1);

    TKrvDateTimeRangeCalc *times = dm.KrvDateTimeRangeCalc();
    EXPECT_FALSE(times->Null());
    EXPECT_EQ(times->StartDateAsRefDate(), first);
    EXPECT_EQ(times->EndDateAsRefDate(), last);
    EXPECT_EQ(times->DateTimeRange()->StartDateTime()->AsHMS(), TKrvHMS(0, 0, 0, 0));
    EXPECT_EQ(times->DateTimeRange()->EndDateTime()->AsHMS(), TKrvHMS(23, 59, 59, 0));
    // For example, February 2025 gives 28 * 86400 - 1 = 2419199 seconds from 00:00:00 on the 1st
    // to 23:59:59 on the 28th.
    EXPECT_DOUBLE_EQ(times->SecondsApart(), lastDay * 86400.0 - 1);
}

TEST(DataModuleRanges, BothRangeCalculatorsAreSharedAndFollowTheFormatter)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    ASSERT_NE(dm->KrvDateRangeCalc(), nullptr);
    ASSERT_NE(dm->KrvDateTimeRangeCalc(), nullptr);
    EXPECT_EQ(dm->KrvDateRangeCalc()->objectName(), QStringLiteral("KrvDateRangeCalc"));
    EXPECT_EQ(dm->KrvDateTimeRangeCalc()->objectName(), QStringLiteral("KrvDateTimeRangeCalc"));
    EXPECT_EQ(dm->KrvDateRangeCalc()->parent(), dm.get());
    EXPECT_EQ(dm->KrvDateTimeRangeCalc()->parent(), dm.get());
    EXPECT_EQ(dm->KrvDateRangeCalc()->Formatter(), dm->DefFormatter());
    EXPECT_EQ(dm->KrvDateTimeRangeCalc()->Formatter(), dm->DefFormatter());
    // Nothing else differs from the classes' own settings.
    EXPECT_TRUE(dm->KrvDateRangeCalc()->StoreValue());
    EXPECT_TRUE(dm->KrvDateTimeRangeCalc()->StoreValue());
    EXPECT_EQ(dm->KrvDateRangeCalc()->FixedDate(), fdStart);
    EXPECT_EQ(dm->KrvDateTimeRangeCalc()->EndTimeType(), etSecond);

    // Linked, not merely pointing: the program-wide calendar choice reaches both.
    EXPECT_EQ(dm->KrvDateRangeCalc()->CalendarTypeUsed(), krvGregorian);
    // Only the formatter's settings change here. The calculators report the new calendar without
    // being touched, which shows they follow the formatter rather than holding a copy.
    dm->DefFormatter()->DateSettings()->SetCalendarType(krvJulian);
    EXPECT_EQ(dm->KrvDateRangeCalc()->CalendarTypeUsed(), krvJulian);
    EXPECT_EQ(dm->KrvDateTimeRangeCalc()->CalendarTypeUsed(), krvJulian);
}

TEST(DataModuleRanges, NothingAboutTheRangesGoesIntoTheConfigurationFile)
{
    TConfigHome home;
    {
        PinnedToday today(2024, 3, 12);
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        // With today pinned in 2024, the moved ranges would show 2025 and 2023, which is why those
        // years are searched for in the file below.
        dm->KrvDateRangeCalc()->NextYear();
        dm->KrvDateTimeRangeCalc()->LastYear();
        dm->SavePreferences();
        ASSERT_TRUE(dm->WriteConfigFile());
    }
    const QByteArray file = home.ReadConfig();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains("Range"));
    EXPECT_FALSE(file.contains("2025"));
    EXPECT_FALSE(file.contains("2023"));
}

TEST(DataModuleRanges, TheMainWindowSetsBothToTheMonthItOpensIn)
{
    TConfigHome home;
    std::unique_ptr<TGeneralDM> dm;
    {
        // The module is made on a different day and its ranges are moved away, so the February
        // 2025 range can only come from constructing the form under the later date.
        PinnedToday created(2023, 11, 30);
        dm = home.MakeDM();
        dm->KrvDateRangeCalc()->NextYear();
        dm->KrvDateTimeRangeCalc()->LastYear();
    }
    // The window opens on another day than the data module was made on.
    PinnedToday opened(2025, 2, 10);
    TMainForm form(dm.get());
    ExpectMonth(*dm, 2025, 2, 28);
}

TEST(DataModuleRanges, CurrentMonthBoundaries)
{
    struct Case {
        const char *name;
        std::int32_t year, month, day;
        std::int32_t lastDay;
    };
    // Month lengths from the Gregorian rules: every fourth year leap, centuries not, every fourth
    // century again.
    const Case cases[] = {
        {"first of a 31-day month", 2024, 1, 1, 31},
        {"leap February", 2024, 2, 29, 29},
        {"plain February", 2023, 2, 14, 28},
        {"century February", 1900, 2, 1, 28},
        {"fourth-century February", 2000, 2, 28, 29},
        {"30-day month", 2024, 9, 30, 30},
        {"last day of the year", 2026, 12, 31, 31},
    };
    TConfigHome home;
    auto dm = home.MakeDM();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PinnedToday today(c.year, c.month, c.day);
        // The same module is reused for every case, so the ranges are pushed away each time to
        // force PrepareForMainWindow to set them anew.
        dm->KrvDateRangeCalc()->LastYear();
        dm->KrvDateTimeRangeCalc()->NextYear();
        dm->PrepareForMainWindow();
        ExpectMonth(*dm, c.year, c.month, c.lastDay);
    }
}

TEST(DataModuleRanges, TheRangesOutliveTheFormatterAndTheModuleEndsCleanly)
{
    TConfigHome home;
    PinnedToday today(2024, 3, 12);
    auto dm = home.MakeDM();
    const int listeners = dm->DefFormatter()->ListenerCount();
    // At least two listeners are expected, one for each calculator registered with the formatter.
    EXPECT_GE(listeners, 2);
    // Deleting the formatter must clear both calculators' pointers to it, or the checks below
    // would read through a dangling one.
    delete dm->DefFormatter();
    EXPECT_EQ(dm->KrvDateRangeCalc()->Formatter(), nullptr);
    EXPECT_EQ(dm->KrvDateTimeRangeCalc()->Formatter(), nullptr);
    // Still usable without one.
    dm->PrepareForMainWindow();
    // Today is pinned to March 2024, which has 31 days.
    EXPECT_EQ(dm->KrvDateRangeCalc()->DaysInRange(), 31);
    EXPECT_FALSE(dm->KrvDateRangeCalc()->StartDateAsString().isEmpty());
    EXPECT_FALSE(dm->KrvDateTimeRangeCalc()->EndDateTimeAsString().isEmpty());
}

} // namespace
