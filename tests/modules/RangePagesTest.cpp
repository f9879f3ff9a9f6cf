/*
 * Checks the date range and date/time range pages through one fixture template. Ends may be set by
 * SetEnds, by quick-range buttons, or by typing a distance with one end fixed. In each case the
 * edits must match the logic's field texts, and each end's calendar panel, month combo and year
 * spin must follow its date. A second logic built from its own components, given the same calendar
 * and ends, must give the same texts. Refused distances and unreadable text give one message and
 * leave both the logic and its range calculator at the old ends. BerlinTime pins the zone and
 * PinnedNow the clock; layout, go-to buttons and help are checked too.
 */
#include "PageTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvCalendarDate.h"
#include "KrvCalendarRange.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEditsDate.h"
#include "ModuleCalcsDateRange.h"
#include "ModuleCalcsDateTimeRange.h"
#include "ModuleLogicComponents.h"
#include "ModulePages.h"
#include "modules_logic/LogicTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ctime>

namespace {
using DR = TDateRangeLogic;
using DTR = TDateTimeRangeLogic;

TKrvRefDate G(int y, int m, int d) { return GregorianYMDToRefDate(y, m, d); }
TKrvRefDate J(int y, int m, int d) { return JulianYMDToRefDate(y, m, d); }
// A time of day built by TKrvHMS from hours, minutes, seconds and milliseconds, in the unit the
// pages' times use.
double T(int h, int m, int s = 0, int ms = 0) { return TKrvHMS(h, m, s, ms).TimeValue(); }

// The first and last days the calendar panel shows. Refusal cases sit 10 to 20 days inside these
// bounds, so a short distance crosses them.
constexpr TKrvRefDate kMaxRD = TKrvBaseCalendarPanel::MaxRefDate;
constexpr TKrvRefDate kMinRD = TKrvBaseCalendarPanel::MinRefDate;

// Local time in Berlin, read from the zone files the command-line tests pin, while the object lives.
class BerlinTime {
public:
    // Records each variable's value and whether it was set at all, because an unset variable must
    // be unset again rather than set empty. TZDIR then points at the zone files of the
    // command-line tests and TZ at Europe/Berlin, and tzset makes the C library reread TZ at once.
    BerlinTime() : FDir(qgetenv("TZDIR")), FDirSet(qEnvironmentVariableIsSet("TZDIR")), FTZ(qgetenv("TZ")), FTZSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZDIR", KALENDO_TEST_DATA_DIR "/../cli/tzdata");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    // Puts both variables back and calls tzset again, so later tests run in the zone they started
    // with.
    ~BerlinTime()
    {
        Restore("TZDIR", FDir, FDirSet);
        Restore("TZ", FTZ, FTZSet);
        tzset();
    }
    // Copying is deleted, so the restore runs only once, from the one object.
    BerlinTime(const BerlinTime &) = delete;
    BerlinTime &operator=(const BerlinTime &) = delete;

private:
    // Unsets a variable that was unset before instead of leaving it set to an empty value.
    static void Restore(const char *name, const QByteArray &value, bool wasSet)
    {
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray FDir;
    bool FDirSet;
    QByteArray FTZ;
    bool FTZSet;
};

// One range page, the ends and distances checked against its logic.
template <typename Page>
class RangePageTest : public PageFixture<Page> {
protected:
    using PageFixture<Page>::page;
    using PageFixture<Page>::messages;
    using PageFixture<Page>::Find;
    using PageFixture<Page>::SetCalendar;
    using PageFixture<Page>::TypeInto;

    // Set in the constructor because SetUp reads pageSize.
    RangePageTest() { this->pageSize = QSize(1300, 900); }

    // The fixed-end radio group has item 1 for fdEnd and item 0 otherwise.
    void SetFixed(TKrvFixedDate fixed) { this->template Find<TKrvRadioGroup>("FixedRG")->SetItemIndex(fixed == fdEnd ? 1 : 0); }
    void ExpectFieldsAsLogic()
    {
        // Each page names in FieldTotalOfLogic how many of its logic's fields have text edits to
        // compare.
        for (int f = 0; f < Page::FieldTotalOfLogic; ++f)
            EXPECT_EQ(page->FieldEdit(f)->text(), page->Logic().FieldText(f)) << "field " << f;
        // For each end, the panel shows the end's date, and the month combo and year spin show the
        // panel's month and year.
        for (const TRangeEnd *end : {&page->StartEnd(), &page->EndEnd()}) {
            const TMonthPanel &month = end->Month;
            EXPECT_EQ(month.CalPanel->AsRefDate(), end->Date->AsRefDate());
            EXPECT_EQ(month.MonthCB->Month(), month.CalPanel->CurrentMonth());
            // The year spin edit holds years −9999 to 9999; the panel goes further.
            if (std::abs(month.CalPanel->CurrentYear()) <= 9999) {
                EXPECT_EQ(month.YearSE->Year(), month.CalPanel->CurrentYear());
            }
        }
    }
};
} // namespace

// The pages name the size of their logic's field table for the fixture.
struct TDateRangePage : TDateRangeForm {
    using TDateRangeForm::TDateRangeForm;
    // The loop stops before fYMD. The tests read the Years, Months and Days edits as integers
    // instead.
    static constexpr int FieldTotalOfLogic = DR::fYMD; // the Y/M/D edits hold numbers, checked apart
};
struct TDateTimeRangePage : TDateTimeRangeForm {
    using TDateTimeRangeForm::TDateTimeRangeForm;
    static constexpr int FieldTotalOfLogic = DTR::FieldTotal;
};

namespace {
using DateRangePageTest = RangePageTest<TDateRangePage>;
using DateTimeRangePageTest = RangePageTest<TDateTimeRangePage>;

TEST_F(DateRangePageTest, ShowsWhatTheCommandLineShows)
{
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        TKrvRefDate start;
        TKrvRefDate end;
    };
    // clang-format off
    const Case cases[] = {
        {"a leap year",             krvGregorian, G(2024, 1, 1),      G(2024, 12, 31)},
        {"reversed ends",           krvGregorian, G(2024, 12, 31),    G(2024, 1, 1)},
        {"the same day",            krvGregorian, G(2024, 3, 12),     G(2024, 3, 12)},
        {"across 1582 Gregorian",   krvGregorian, G(1582, 10, 1),     G(1582, 10, 20)},
        {"across 1582 Julian",      krvJulian,    J(1582, 10, 1),     J(1582, 10, 20)},
        {"across year 0",           krvGregorian, G(-1, 11, 30),      G(1, 2, 28)},
        {"across year 0 Julian",    krvJulian,    J(-1, 12, 31),      J(1, 1, 1)},
        {"29 February ends",        krvGregorian, G(2020, 2, 29),     G(2024, 2, 29)},
        {"29 February to 28th",     krvGregorian, G(2024, 2, 29),     G(2025, 2, 28)},
        {"-9999 to 9999",           krvGregorian, G(-9999, 1, 1),     G(9999, 12, 31)},
        {"9999 back to -9999",      krvJulian,    J(9999, 12, 31),    J(-9999, 1, 1)},
    };
    // clang-format on
    TLogicComponents components;
    // One logic is reused across cases, and calendar and ends are set afresh each time.
    TDateRangeLogic cli(components.DefFormatter(), components.DateRangeCalc());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCalendar(c.calendar);
        page->SetEnds(c.start, c.end);
        EXPECT_EQ(page->Logic().StartDate(), c.start);
        EXPECT_EQ(page->Logic().EndDate(), c.end);
        ExpectFieldsAsLogic();
        // The Y/M/D edits are compared as integers with the logic's Years, Months and Days.
        EXPECT_EQ(page->YearsEdit()->AsInteger(), page->Logic().Years());
        EXPECT_EQ(page->MonthsEdit()->AsInteger(), page->Logic().Months());
        EXPECT_EQ(page->DaysEdit()->AsInteger(), page->Logic().Days());

        cli.SetCalendarType(c.calendar);
        cli.SetStartDate(c.start);
        cli.SetEndDate(c.end);
        cli.UpdateValues();
        for (int f = 0; f < DR::FieldTotal; ++f)
            EXPECT_EQ(page->Logic().FieldText(f), cli.FieldText(f)) << "field " << f;
        EXPECT_EQ(page->WeekendDaysEdit()->text(), cli.WeekendDaysText());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // Saturdays and Sundays with both ends included, whichever end is earlier.
    struct Weekend {
        // Both ends count. 2024 starts on a Monday and has 366 days, 52 weeks plus Monday and
        // Tuesday, so 52 × 2 = 104.
        TKrvRefDate start, end;
        const char *shown;
    } weekends[] = {
        {G(2024, 1, 1), G(2024, 1, 8), "2"},    // Monday to Monday
        {G(2024, 1, 6), G(2024, 1, 7), "2"},    // Saturday to Sunday
        {G(2024, 1, 7), G(2024, 1, 6), "2"},    // reversed
        {G(2024, 1, 8), G(2024, 1, 12), "0"},   // a working week
        {G(2024, 1, 1), G(2024, 12, 31), "104"},
    };
    SetCalendar(krvGregorian);
    for (const Weekend &w : weekends) {
        page->SetEnds(w.start, w.end);
        EXPECT_EQ(page->WeekendDaysEdit()->text(), QString::fromLatin1(w.shown));
    }
}

TEST_F(DateTimeRangePageTest, ShowsWhatTheCommandLineShows)
{
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        TKrvRefDate startDate;
        double startTime;
        TKrvRefDate endDate;
        double endTime;
    };
    // clang-format off
    const Case cases[] = {
        {"six hours",               krvGregorian, G(2024, 1, 1),    0,           G(2024, 1, 1),   T(6, 0)},
        {"reversed ends",           krvGregorian, G(2024, 1, 2),    T(6, 0),     G(2024, 1, 1),   0},
        {"the same instant",        krvGregorian, G(2024, 3, 12),   T(9, 30),    G(2024, 3, 12),  T(9, 30)},
        {"across 1582 Julian",      krvJulian,    J(1582, 10, 4),   T(23, 0),    J(1582, 10, 5),  T(1, 0, 30, 500)},
        {"across year 0",           krvGregorian, G(-1, 12, 31),    T(12, 0),    G(1, 1, 1),      T(12, 0)},
        {"29 February ends",        krvGregorian, G(2024, 2, 29),   T(23, 59, 59, 999), G(2028, 2, 29), 0},
        {"-9999 to 9999",           krvGregorian, G(-9999, 1, 1),   0,           G(9999, 12, 31), T(23, 59, 59)},
        {"Berlin springs forward",  krvGregorian, G(2024, 3, 31),   T(1, 30),    G(2024, 3, 31),  T(3, 30)},
        {"Berlin falls back",       krvGregorian, G(2024, 10, 27),  T(2, 30),    G(2024, 10, 27), T(2, 30)},
        {"over a night of change",  krvGregorian, G(2024, 3, 30),   T(12, 0),    G(2024, 3, 31),  T(12, 0)},
    };
    // clang-format on
    const BerlinTime berlin;
    TLogicComponents components;
    TDateTimeRangeLogic cli(components.DefFormatter(), components.DateTimeRangeCalc());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCalendar(c.calendar);
        // Both dates and both times are set in one call.
        page->SetEnds(c.startDate, c.startTime, c.endDate, c.endTime);
        EXPECT_EQ(page->Logic().StartDate(), c.startDate);
        EXPECT_EQ(page->Logic().EndDate(), c.endDate);
        ExpectFieldsAsLogic();
        EXPECT_EQ(page->DaysEdit()->AsInteger(), page->Logic().Days());
        EXPECT_EQ(page->HoursEdit()->AsInteger(), page->Logic().Hours());
        EXPECT_EQ(page->MinutesEdit()->AsInteger(), page->Logic().Minutes());
        EXPECT_EQ(page->SecondsEdit()->text(), page->Logic().SecondsText());

        cli.SetCalendarType(c.calendar);
        cli.SetStartDate(c.startDate);
        cli.SetStartTime(c.startTime);
        cli.SetEndDate(c.endDate);
        cli.SetEndTime(c.endTime);
        cli.UpdateValues();
        for (int f = 0; f < DTR::FieldTotal; ++f)
            EXPECT_EQ(page->Logic().FieldText(f), cli.FieldText(f)) << "field " << f;
    }
    // Wall-clock readings: the hour the clocks skip in Berlin still counts.
    page->SetEnds(G(2024, 3, 31), T(1, 30), G(2024, 3, 31), T(3, 30));
    // 03:30 − 01:30 = 2 hours by the clock, though on 2024-03-31 only one hour passes in Berlin.
    EXPECT_EQ(page->Logic().HoursApart(), 2.0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(DateRangePageTest, TypedDistancesMoveTheFreeEnd)
{
    struct Case {
        const char *name;
        TKrvFixedDate fixed;
        const char *edit;
        const char *typed;
        TKrvRefDate start;
        TKrvRefDate end;
    };
    // s and e are the default ends. Each case moves the free end away from the one SetFixed holds.
    const TKrvRefDate s = G(2024, 3, 12);
    const TKrvRefDate e = G(2024, 4, 30);
    // clang-format off
    const Case cases[] = {
        {"days apart, start fixed",    fdStart, "DaysApart",   "10",   s,              s + 10},
        {"days apart, end fixed",      fdEnd,   "DaysApart",   "10",   e - 10,         e},
        {"days in range 1",            fdStart, "DaysInRange", "1",    s,              s},
        {"days in range, end fixed",   fdEnd,   "DaysInRange", "366",  e - 365,        e},
        {"weeks apart",                fdStart, "WeeksApart",  "3",    s,              s + 21},
        {"weeks apart, end fixed",     fdEnd,   "WeeksApart",  "1",    e - 7,          e},
        {"years from 29 February",     fdStart, "Years",       "1",    s,              s},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFixed(c.fixed);
        // "DaysInRange" counts both ends, so 1 leaves end equal to start, and 366 with the end
        // fixed puts the start at e − 365.
        page->SetEnds(s, e);
        // This case reads neither its own start nor its own end. It sets its own ends and checks
        // the result inline.
        if (QByteArrayView(c.edit) == "Years") {
            page->SetEnds(G(2024, 2, 29), e);
            // Typing 1, 0, 0 over 0/2/1: the end lands a year after 29 February.
            TypeInto(page->MonthsEdit(), QStringLiteral("0"));
            TypeInto(page->DaysEdit(), QStringLiteral("0"));
            TypeInto(page->YearsEdit(), QStringLiteral("1"));
            EXPECT_EQ(page->Logic().StartDate(), G(2024, 2, 29));
            EXPECT_EQ(page->Logic().EndDate(), G(2025, 2, 28));
        } else {
            TypeInto(Find<QLineEdit>(c.edit), QString::fromLatin1(c.typed));
            EXPECT_EQ(page->Logic().StartDate(), c.start);
            EXPECT_EQ(page->Logic().EndDate(), c.end);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        ExpectFieldsAsLogic();
    }
}

TEST_F(DateTimeRangePageTest, TypedDistancesMoveTheFreeEnd)
{
    struct Case {
        const char *name;
        TKrvFixedDate fixed;
        // Unlisted entries of a brace list are null, so the loop below stops at the first missing
        // edit name.
        const char *edits[4]; // the edits typed into, in order
        const char *typed[4];
        TKrvRefDate startDate;
        double startTime;
        TKrvRefDate endDate;
        double endTime;
    };
    const TKrvRefDate d = G(2024, 1, 1);
    // clang-format off
    const Case cases[] = {
        {"36 hours, start fixed",   fdStart, {"HoursApart"},   {"36"},   d, T(6, 0),  d + 1, T(18, 0)},
        {"0.5 days, end fixed",     fdEnd,   {"DaysApart"},    {"0.5"},  d + 1, T(0, 0), d + 1, T(12, 0)},
        {"2 weeks",                 fdStart, {"WeeksApart"},   {"2"},    d, T(6, 0),  d + 14, T(6, 0)},
        {"90 minutes",              fdStart, {"MinutesApart"}, {"90"},   d, T(6, 0),  d, T(7, 30)},
        {"3600 seconds end fixed",  fdEnd,   {"SecondsApart"}, {"3600"}, d + 1, T(11, 0), d + 1, T(12, 0)},
        {"D/H/M/S one day",         fdEnd,   {"Hours", "Minutes", "Seconds", "Days"}, {"0", "0", "0", "1"}, d, T(12, 0), d + 1, T(12, 0)},
        {"D/H/M/S 59.5 seconds",    fdStart, {"Days", "Hours", "Minutes", "Seconds"}, {"0", "0", "0", "59.5"}, d, T(6, 0), d, T(6, 0, 59, 500)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFixed(c.fixed);
        // Every case starts at d 06:00 to d+1 12:00, 30 hours apart. For example, 36 hours from
        // the fixed start ends at d+1 18:00, and 3600 seconds back from the fixed end starts at
        // d+1 11:00.
        page->SetEnds(d, T(6, 0), d + 1, T(12, 0));
        // Edits are typed in the listed order. Each one moves the free end at once, so with the
        // end fixed, zero H/M/S and then 1 day put the start at d 12:00.
        for (int i = 0; i < 4 && c.edits[i]; ++i)
            TypeInto(Find<QLineEdit>(c.edits[i]), QString::fromLatin1(c.typed[i]));
        EXPECT_EQ(page->Logic().StartDate(), c.startDate);
        EXPECT_NEAR(page->Logic().StartTime(), c.startTime, 1e-9);
        EXPECT_EQ(page->Logic().EndDate(), c.endDate);
        EXPECT_NEAR(page->Logic().EndTime(), c.endTime, 1e-9);
        // The edits of both ends follow.
        EXPECT_EQ(page->EndEnd().Date->AsRefDate(), c.endDate);
        EXPECT_NEAR(page->EndEnd().Time->Time(), c.endTime, 1e-9);
        EXPECT_NEAR(page->StartEnd().Time->Time(), c.startTime, 1e-9);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        ExpectFieldsAsLogic();
    }
}

// A distance that would carry the free end off the days the program shows, and text no edit can
// read, are refused with one message; the range stays as it was.
TEST_F(DateRangePageTest, RefusesWhatItCannotShow)
{
    struct Case {
        const char *name;
        TKrvFixedDate fixed;
        TKrvRefDate start;
        TKrvRefDate end;
        const char *edit;
        const char *typed;
        bool refused;
    };
    // clang-format off
    const Case cases[] = {
        {"days past the last day",      fdStart, kMaxRD - 20, kMaxRD - 10, "DaysApart",   "21",          true},
        {"days onto the last day",      fdStart, kMaxRD - 20, kMaxRD - 10, "DaysApart",   "20",          false},
        {"days before the first day",   fdEnd,   kMinRD + 10, kMinRD + 20, "DaysApart",   "21",          true},
        {"weeks past the last day",     fdStart, kMaxRD - 20, kMaxRD - 10, "WeeksApart",  "3",           true},
        {"days in range past",          fdStart, kMaxRD - 20, kMaxRD - 10, "DaysInRange", "22",          true},
        {"years past the last day",     fdStart, kMaxRD - 400, kMaxRD - 10, "Years",      "2",           true},
        {"years far past",              fdEnd,   G(2000, 1, 1), G(2024, 1, 1), "Years",   "2000000000",  true},
        {"days beyond 32 bits",         fdStart, G(2000, 1, 1), G(2024, 1, 1), "DaysApart", "99999999999", true},
        {"unreadable start date",       fdStart, G(2000, 1, 1), G(2024, 1, 1), "StartDate", "31 Foo 2024 x", true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFixed(c.fixed);
        page->SetEnds(c.start, c.end);
        messages.clear();
        TypeInto(Find<QLineEdit>(c.edit), QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        // The accepted case lands the end exactly on kMaxRD (kMaxRD − 20 + 20) and must raise no
        // message. One more day, kMaxRD + 1, is refused.
        if (!c.refused) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(page->Logic().StartDate(), c.start);
        EXPECT_EQ(page->Logic().EndDate(), c.end);
        // The range calculator must keep the old ends too, not only the logic.
        EXPECT_EQ(page->Logic().RangeCalc()->StartDateAsRefDate(), c.start);
        EXPECT_EQ(page->Logic().RangeCalc()->EndDateAsRefDate(), c.end);
        // Leave the refusing edit for good (it keeps the focus and the typed text for correcting).
        page->SetEnds(c.start, c.end);
        ExpectFieldsAsLogic();
    }
}

TEST_F(DateTimeRangePageTest, RefusesWhatItCannotShow)
{
    struct Case {
        const char *name;
        TKrvFixedDate fixed;
        TKrvRefDate startDate;
        TKrvRefDate endDate;
        const char *edit;
        const char *typed;
    };
    // clang-format off
    const Case cases[] = {
        {"days past the last day",    fdStart, kMaxRD - 20, kMaxRD - 10, "DaysApart",    "21"},
        {"hours before the first day", fdEnd,  kMinRD + 1,  kMinRD + 2,  "HoursApart",   "72"},
        {"seconds far off",           fdStart, G(2000, 1, 1), G(2024, 1, 1), "SecondsApart", "999999999999999999999"},
        {"D/H/M/S days past",         fdStart, kMaxRD - 20, kMaxRD - 10, "Days",         "21"},
        {"hours beyond 32 bits",      fdStart, G(2000, 1, 1), G(2024, 1, 1), "Hours",    "99999999999"},
        {"unreadable time",           fdStart, G(2000, 1, 1), G(2024, 1, 1), "EndTime",  "25:99:99"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFixed(c.fixed);
        // Both ends at 06:00. With the end fixed at kMinRD + 2, 72 hours back would start at
        // kMinRD − 1, before the first day.
        page->SetEnds(c.startDate, T(6, 0), c.endDate, T(6, 0));
        messages.clear();
        TypeInto(Find<QLineEdit>(c.edit), QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(page->Logic().StartDate(), c.startDate);
        EXPECT_EQ(page->Logic().EndDate(), c.endDate);
        EXPECT_EQ(page->Logic().RangeCalc()->EndDateAsRefDate(), c.endDate);
        EXPECT_EQ(page->Logic().RangeCalc()->StartDateAsRefDate(), c.startDate);
        // The end's time must also be unchanged, as must its date.
        EXPECT_DOUBLE_EQ(page->Logic().RangeCalc()->EndTime(), T(6, 0));
    }
}

// A window too narrow for the quick ranges in three columns (a large scale or font) takes them in
// fewer instead of pushing them past its edge; a wide one keeps three.
template <typename Page>
void ExpectQuickRangesFitTheView(Page *page)
{
    // The scroll area whose viewport the quick buttons must stay inside.
    auto *scroll = page->template findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // rowOf gives a quick button's y, so equal values mean the same row. widest gives the largest
    // right edge of any button.
    const auto rowOf = [&](int r) { return page->QuickButton(static_cast<TQuickRange>(r))->y(); };
    const auto widest = [&] {
        int right = 0;
        for (int r = 0; r < QuickRangeTotal; ++r)
            right = std::max(right, page->QuickButton(static_cast<TQuickRange>(r))->geometry().right());
        return right;
    };
    // Buttons 0 and 2 share a row, so the view holds three columns.
    EXPECT_EQ(rowOf(0), rowOf(2));
    EXPECT_LE(widest(), scroll->maximumViewportSize().width());

    const int wide = page->width();
    // Narrower than three columns, wider than one beside the distances.
    const int left = page->QuickButton(qrThisYear)->x();
    const int buttonW = page->QuickButton(qrThisYear)->width();
    // The new width is the buttons' left edge, plus two and a half button widths, plus the page's
    // width outside the viewport. For example, 400 + 2 × 120 + 60 + 30 = 730 leaves room for two
    // columns but not three.
    page->resize(left + 2 * buttonW + buttonW / 2 + (page->width() - scroll->maximumViewportSize().width()), page->height());
    QCoreApplication::processEvents();
    // Button 2 drops to another row while 1 stays beside 0, so the view now holds two columns.
    EXPECT_NE(rowOf(0), rowOf(2));
    EXPECT_EQ(rowOf(0), rowOf(1));
    EXPECT_LE(widest(), scroll->maximumViewportSize().width());

    // Widening back restores three columns.
    page->resize(wide, page->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(rowOf(0), rowOf(2));
}

TEST_F(DateRangePageTest, QuickRangesFitTheView) { ExpectQuickRangesFitTheView(page.get()); }
TEST_F(DateTimeRangePageTest, QuickRangesFitTheView) { ExpectQuickRangesFitTheView(page.get()); }

TEST_F(DateRangePageTest, QuickRangesFromTodaysClock)
{
    // Today is pinned to 2024-03-12 10:00, so every quick range has fixed expected ends.
    const logictest::PinnedNow now(2024, 3, 12, 10, 0);
    struct Case {
        TDateRangeForm::TQuickRange range;
        TKrvRefDate start;
        TKrvRefDate end;
    };
    // clang-format off
    const Case cases[] = {
        {TDateRangeForm::qrThisYear,  G(2024, 1, 1),  G(2024, 12, 31)},
        {TDateRangeForm::qrLastYear,  G(2023, 1, 1),  G(2023, 12, 31)},
        {TDateRangeForm::qrNextYear,  G(2025, 1, 1),  G(2025, 12, 31)},
        {TDateRangeForm::qrYTD,       G(2024, 1, 1),  G(2024, 3, 12)},
        {TDateRangeForm::qrThisMonth, G(2024, 3, 1),  G(2024, 3, 31)},
        {TDateRangeForm::qrLastMonth, G(2024, 2, 1),  G(2024, 2, 29)},
        {TDateRangeForm::qrNextMonth, G(2024, 4, 1),  G(2024, 4, 30)},
        {TDateRangeForm::qrMTD,       G(2024, 3, 1),  G(2024, 3, 12)},
        {TDateRangeForm::qrToday,     G(2024, 3, 12), G(2024, 3, 12)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(page->QuickButton(c.range)->text().toStdString());
        // Each case first resets both ends to 1900-01-01, so a button's result cannot be left over
        // from the last case.
        page->SetEnds(G(1900, 1, 1), G(1900, 1, 1));
        page->QuickButton(c.range)->click();
        EXPECT_EQ(page->Logic().StartDate(), c.start);
        EXPECT_EQ(page->Logic().EndDate(), c.end);
        ExpectFieldsAsLogic();
    }
    page->QuickButton(TDateRangeForm::qrThisYear)->click();
    // 2024-01-01 to 2024-12-31: 366 days counting both ends, 365 apart, 365 / 7 = 52 whole weeks,
    // and Y/M/D 0/11/30.
    EXPECT_EQ(page->FieldEdit(DR::fDaysInRange)->text(), QStringLiteral("366"));
    EXPECT_EQ(page->FieldEdit(DR::fDaysApart)->text(), QStringLiteral("365"));
    EXPECT_EQ(page->FieldEdit(DR::fWeeksApart)->text(), QStringLiteral("52"));
    page->LogBox(DR::fYMD)->SetChecked(true);
    EXPECT_EQ(page->GetLogInfo(), QStringLiteral("Y/M/D: 0/11/30"));
}

TEST_F(DateTimeRangePageTest, QuickRangesFromTodaysClock)
{
    // Now is pinned to 10:15, which only month-to-date shows as its end time.
    const logictest::PinnedNow now(2024, 3, 12, 10, 15);
    const double endOfDay = T(23, 59, 59);
    struct Case {
        TDateTimeRangeForm::TQuickRange range;
        TKrvRefDate startDate;
        TKrvRefDate endDate;
        double endTime;
    };
    // clang-format off
    const Case cases[] = {
        {TDateTimeRangeForm::qrThisYear,  G(2024, 1, 1),  G(2024, 12, 31), endOfDay},
        {TDateTimeRangeForm::qrLastMonth, G(2024, 2, 1),  G(2024, 2, 29),  endOfDay},
        {TDateTimeRangeForm::qrNextMonth, G(2024, 4, 1),  G(2024, 4, 30),  endOfDay},
        {TDateTimeRangeForm::qrMTD,       G(2024, 3, 1),  G(2024, 3, 12),  T(10, 15)},
        {TDateTimeRangeForm::qrToday,     G(2024, 3, 12), G(2024, 3, 12),  endOfDay},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(page->QuickButton(c.range)->text().toStdString());
        page->SetEnds(G(1900, 1, 1), T(5, 0), G(1900, 1, 1), T(5, 0));
        page->QuickButton(c.range)->click();
        EXPECT_EQ(page->Logic().StartDate(), c.startDate);
        // Every quick range starts at 00:00, and all listed ranges except month-to-date end at
        // 23:59:59.
        EXPECT_DOUBLE_EQ(page->Logic().StartTime(), 0);
        EXPECT_EQ(page->Logic().EndDate(), c.endDate);
        EXPECT_NEAR(page->Logic().EndTime(), c.endTime, 1e-9);
        EXPECT_NEAR(page->EndEnd().Time->Time(), c.endTime, 1e-9);
        ExpectFieldsAsLogic();
    }
    // An end's own button: today's date and the time now.
    Find<QToolButton>("StartTodayBtn")->click();
    EXPECT_EQ(page->Logic().StartDate(), G(2024, 3, 12));
    EXPECT_NEAR(page->Logic().StartTime(), T(10, 15), 1e-9);
    ExpectFieldsAsLogic();
}

TEST_F(DateTimeRangePageTest, LogLineCopyAndClear)
{
    page->SetEnds(G(2024, 1, 1), 0, G(2024, 1, 1), T(6, 0));
    EXPECT_EQ(page->GetLogInfo(), QString());
    page->LogBox(DTR::fHoursApart)->SetChecked(true);
    page->LogBox(DTR::fDHMS)->SetChecked(true);
    // The page's log line equals the logic's log text for the two checked fields.
    EXPECT_EQ(page->GetLogInfo(), page->Logic().GetLogInfo({DTR::fHoursApart, DTR::fDHMS}));
    EXPECT_TRUE(page->GetLogInfo().startsWith(QStringLiteral("Hours Apart: 6")));
    EXPECT_EQ(page->HoursEdit()->AsInteger(), 6);
    EXPECT_EQ(page->SecondsEdit()->text(), page->Logic().SecondsText());
    Find<QToolButton>("CopyBtn")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), page->GetLogInfo());

    // Julian is chosen before Clear, so returning to radio item 0 shows that Clear resets the
    // calendar. HoursApart stays 6, so the ends are kept.
    SetCalendar(krvJulian);
    Find<QToolButton>("ClearBtn")->click();
    EXPECT_EQ(page->GetLogInfo(), QString());
    EXPECT_EQ(Find<TKrvRadioGroup>("CalendarTypeRG")->ItemIndex(), 0);
    EXPECT_EQ(page->Logic().HoursApart(), 6.0);
}

// The main window as the pages see it: records where they send the user.
struct TRecordingMain : IMainWindow {
    int year = 0;
    TKrvRefDate date = 0;
    void GotoYear(int Year) override { year = Year; }
    void GotoDate(TKrvRefDate RD) override { date = RD; }
    void UpdatePreferences() override {}
};

TEST(RangePagesAlone, RegisteredWithGotoButtonsAndHelp)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    // Registered before PageAvailable is asked.
    RegisterModulePages();
    EXPECT_TRUE(PageAvailable(modCalcDateRange));
    EXPECT_TRUE(PageAvailable(modCalcDateTimeRange));
    TRecordingMain main;
    TDateRangeForm dates(nullptr, &main, dm.get());
    TDateTimeRangeForm times(nullptr, &main, dm.get());
    // Year -43 is sent to GotoYear as it stands.
    dates.SetEnds(G(-43, 3, 15), G(2024, 2, 29));
    times.SetEnds(G(1969, 7, 20), T(20, 17), G(2024, 2, 29), 0);
    // Finds a go-to button by object name on an unshown page and clicks it.
    const auto click = [](QWidget &page, const char *name) {
        page.findChild<QToolButton *>(QString::fromLatin1(name))->click();
    };
    click(dates, "GotoStartYearBtn");
    EXPECT_EQ(main.year, -43);
    click(dates, "GotoEndDateBtn");
    EXPECT_EQ(main.date, G(2024, 2, 29));
    click(times, "GotoStartDateBtn");
    EXPECT_EQ(main.date, G(1969, 7, 20));
    click(times, "GotoEndYearBtn");
    EXPECT_EQ(main.year, 2024);
    EXPECT_EQ(HelpContextOf(dates.FieldEdit(DR::fDaysApart)), HelpContextDateRangePage);
    EXPECT_EQ(HelpContextOf(times.FieldEdit(DTR::fDaysApart)), HelpContextDateTimeRangePage);
    EXPECT_TRUE(HelpContextKnown(HelpContextDateRangePage));
    EXPECT_TRUE(HelpContextKnown(HelpContextDateTimeRangePage));
}
} // namespace
