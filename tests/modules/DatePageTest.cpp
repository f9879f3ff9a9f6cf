#include "PageTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvCalendarDate.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsSpinEditsDate.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsGroupCtrls.h"
#include "ModuleCalcsDate.h"
#include "ModulePages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using L = TDateCalcsLogic;

// The date page on a private data module, shown and active, with the program's messages caught.
class DatePageTest : public PageFixture<TDateCalcsForm> {
protected:
    TKrvRefDate Shown() const { return page->Logic().DesiredDate(); }

    using PageFixture::TypeInto;
    // The edit of a field by its number.
    void TypeInto(int field, const QString &text, Qt::Key leave = Qt::Key_Tab) { TypeOver(page->FieldEdit(field), text, leave); }
    void ExpectFieldsAsLogic()
    {
        for (int f = L::fDayOfYear; f < L::FieldTotal; ++f)
            EXPECT_EQ(page->FieldEdit(f)->text(), page->Logic().FieldText(f)) << "field " << f;
        EXPECT_EQ(page->FieldEdit(L::fDate)->text(), page->Logic().FieldText(L::fDate));
    }
};

TEST_F(DatePageTest, ShowsTheLogicsTextsForEveryInput)
{
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        TKrvRefDate rd;
    };
    // clang-format off
    const Case cases[] = {
        {"today-ish 2024",       krvGregorian, GregorianYMDToRefDate(2024, 3, 12)},
        {"year 0 Gregorian",     krvGregorian, GregorianYMDToRefDate(0, 6, 15)},
        {"year 0 Julian",        krvJulian,    JulianYMDToRefDate(0, 6, 15)},
        {"44 BC Julian",         krvJulian,    JulianYMDToRefDate(-43, 3, 15)},
        {"negative Gregorian",   krvGregorian, GregorianYMDToRefDate(-9999, 1, 1)},
        {"1582 reform Gregorian", krvGregorian, GregorianYMDToRefDate(1582, 10, 15)},
        {"1582 reform Julian",   krvJulian,    JulianYMDToRefDate(1582, 10, 4)},
        {"ANSI day 1",           krvGregorian, GregorianYMDToRefDate(1601, 1, 1)},
        {"year 9999 Julian",     krvJulian,    JulianYMDToRefDate(9999, 12, 31)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCalendar(c.calendar);
        page->DisplayDate(c.rd);
        ASSERT_EQ(Shown(), c.rd);
        ExpectFieldsAsLogic();

        // What the command-line program prints: a logic of its own over its own date object.
        TKrvDateInfo info;
        info.SetFormatter(dm->DefFormatter());
        TDateCalcsLogic cli(dm->DefFormatter(), &info);
        cli.SetCalendarType(c.calendar);
        cli.SetDesiredDate(c.rd);
        cli.UpdateValues();
        for (int f = 0; f < L::FieldTotal; ++f)
            EXPECT_EQ(page->Logic().FieldText(f), cli.FieldText(f)) << "field " << f;

        const bool textYears = page->Logic().FieldEnabled(L::fDigits);
        EXPECT_EQ(page->FieldEdit(L::fDigits)->isEnabled(), textYears);
        EXPECT_EQ(page->LogBox(L::fMSAccess)->isEnabled(), textYears);
        EXPECT_EQ(Find<TKrvCalendarRDPanel>("CalPanel")->AsRefDate(), c.rd);
    }
}

TEST_F(DatePageTest, JulianRelabelsTheAlternativeDate)
{
    page->DisplayDate(GregorianYMDToRefDate(2024, 3, 12));
    SetCalendar(krvJulian);
    EXPECT_EQ(page->FieldEdit(L::fAltDay)->accessibleName(), QStringLiteral("Gregorian Calendar Date:"));
    EXPECT_EQ(page->FieldEdit(L::fAltDay)->text(), page->Logic().DateInfo()->AsGregorianStr());
    EXPECT_EQ(Shown(), GregorianYMDToRefDate(2024, 3, 12));
    SetCalendar(krvGregorian);
    EXPECT_EQ(page->FieldEdit(L::fAltDay)->accessibleName(), QStringLiteral("Julian Calendar Date:"));
}

TEST_F(DatePageTest, TypedFiguresMoveTheDate)
{
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        TKrvRefDate start;
        int field;
        const char *typed;
        TKrvRefDate expected;
    };
    const TKrvRefDate mar2023 = GregorianYMDToRefDate(2023, 3, 12);
    // clang-format off
    const Case cases[] = {
        {"the date itself, ISO",     krvGregorian, mar2023, L::fDate,              "2024-02-29", GregorianYMDToRefDate(2024, 2, 29)},
        {"day 366 of a common year", krvGregorian, mar2023, L::fDayOfYear,         "366",        GregorianYMDToRefDate(2023, 12, 31)},
        {"day 0",                    krvGregorian, mar2023, L::fDayOfYear,         "0",          GregorianYMDToRefDate(2023, 1, 1)},
        {"days left 0",              krvGregorian, mar2023, L::fDaysLeft,          "0",          GregorianYMDToRefDate(2023, 12, 31)},
        {"days left in month 0",     krvGregorian, mar2023, L::fDaysLeftInMonth,   "0",          GregorianYMDToRefDate(2023, 3, 31)},
        {"Julian Day",               krvGregorian, mar2023, L::fJulianDay,         "2451545",    GregorianYMDToRefDate(2000, 1, 1)},
        {"Modified Julian Day 0",    krvGregorian, mar2023, L::fModifiedJulianDay, "0",          GregorianYMDToRefDate(1858, 11, 17)},
        {"office day 0",             krvGregorian, mar2023, L::fNumericDay,        "0",          GregorianYMDToRefDate(1899, 12, 30)},
        {"office day in hex",        krvGregorian, mar2023, L::fNumericHex,        "00000001",   GregorianYMDToRefDate(1899, 12, 31)},
        {"negative office day hex",  krvGregorian, mar2023, L::fNumericHex,        "FFFFFFFF",   GregorianYMDToRefDate(1899, 12, 29)},
        {"ANSI day 1",               krvGregorian, mar2023, L::fANSIDay,           "1",          GregorianYMDToRefDate(1601, 1, 1)},
        {"ANSI hex",                 krvGregorian, mar2023, L::fANSIHex,           "00000002",   GregorianYMDToRefDate(1601, 1, 2)},
        {"reference date",           krvGregorian, mar2023, L::fRefDate,           "1",          GregorianYMDToRefDate(1, 1, 1)},
        {"digit string",             krvGregorian, mar2023, L::fDigits,            "20240229",   GregorianYMDToRefDate(2024, 2, 29)},
        {"ISO week",                 krvGregorian, mar2023, L::fISOWeek,           "2024-W11-2", GregorianYMDToRefDate(2024, 3, 12)},
        {"ANSI SQL",                 krvGregorian, mar2023, L::fANSISQL,           "{ d '1970-01-01' }", GregorianYMDToRefDate(1970, 1, 1)},
        {"Julian date while Gregorian", krvGregorian, mar2023, L::fAltDay,         "1 Jan 2000", JulianYMDToRefDate(2000, 1, 1)},
    };
    // clang-format on
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return})
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + std::string(leave == Qt::Key_Tab ? " (Tab)" : " (Enter)"));
        SetCalendar(c.calendar);
        page->DisplayDate(c.start);
        TypeInto(c.field, QString::fromLatin1(c.typed), leave);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        messages.clear();
        EXPECT_EQ(Shown(), c.expected);
        // The panel, the date edit and the month and year boxes follow.
        EXPECT_EQ(Find<TKrvCalendarRDPanel>("CalPanel")->AsRefDate(), c.expected);
        EXPECT_EQ(static_cast<TKrvRefDateEdit *>(page->FieldEdit(L::fDate))->AsRefDate(), c.expected);
        const TKrvYMD ymd = c.calendar == krvJulian ? RefDateToJulianYMD(c.expected) : RefDateToGregorianYMD(c.expected);
        EXPECT_EQ(Find<QComboBox>("MonthCB")->currentIndex() + 1, ymd.FMonth);
        EXPECT_EQ(static_cast<TKrvYearEdit *>(Find<QWidget>("YearSE"))->Year(), ymd.FYear);
        ExpectFieldsAsLogic();
    }
}

// While Julian is in use the alternative field reads a Gregorian date; the page lands where the
// logic of the command-line program lands.
TEST_F(DatePageTest, GregorianTextWhileJulianAsTheLogic)
{
    SetCalendar(krvJulian);
    const TKrvRefDate start = GregorianYMDToRefDate(2023, 3, 12);
    page->DisplayDate(start);
    TypeInto(L::fAltDay, QStringLiteral("15 Dec 1582"));
    EXPECT_TRUE(messages.isEmpty());

    TKrvDateInfo info;
    info.SetFormatter(dm->DefFormatter());
    TDateCalcsLogic cli(dm->DefFormatter(), &info);
    cli.SetCalendarType(krvJulian);
    cli.SetDesiredDate(start);
    cli.UpdateValues();
    cli.ApplyAltDate(QStringLiteral("15 Dec 1582"));
    EXPECT_EQ(Shown(), cli.DesiredDate());
    ExpectFieldsAsLogic();
}

TEST_F(DatePageTest, BadTextIsRefusedWithAMessageAndChangesNothing)
{
    struct Case {
        const char *name;
        int field;
        const char *typed;
    };
    // clang-format off
    const Case cases[] = {
        {"day of year beyond 32 bits", L::fDayOfYear,         "99999999999"},
        {"Julian Day beyond the dates", L::fJulianDay,        "99999999999"},
        {"MJD beyond the dates",       L::fModifiedJulianDay, "-99999999999"},
        {"office day beyond",          L::fNumericDay,        "3000000000"},
        {"ANSI day beyond",            L::fANSIDay,           "-3000000000"},
        {"office hex wrapping over",   L::fNumericHex,        "7FFFFFFF"},
        {"reference date beyond",      L::fRefDate,           "2147483647"},
        {"digits",                     L::fDigits,            "abc"},
        {"ISO week",                   L::fISOWeek,           "2024-W99"},
        {"MS Access",                  L::fMSAccess,          "#nonsense#"},
        {"ANSI SQL",                   L::fANSISQL,           "select"},
        {"alternative date",           L::fAltDay,            "no date here"},
    };
    // clang-format on
    const TKrvRefDate start = GregorianYMDToRefDate(2023, 3, 12);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page->DisplayDate(start);
        messages.clear();
        TypeInto(c.field, QString::fromLatin1(c.typed));
        // A refused number takes the focus back; leave it for good with the shown text.
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(Shown(), start);
        EXPECT_EQ(page->Logic().DateInfo()->AsRefDate(), start);
        EXPECT_FALSE(page->Logic().DateInfo()->Null());
        // An edit that refuses a number keeps the typed text for correcting; the others show the
        // unchanged date.
        EXPECT_EQ(Shown(), start);
        for (int f = L::fDayOfYear; f < L::FieldTotal; ++f)
            if (f != c.field) {
                EXPECT_EQ(page->FieldEdit(f)->text(), page->Logic().FieldText(f)) << "field " << f;
            }
    }
}

TEST_F(DatePageTest, CopyAndLogLineOfTheCheckedBoxes)
{
    page->DisplayDate(GregorianYMDToRefDate(2024, 3, 12));
    EXPECT_EQ(page->GetLogInfo(), QString());
    page->LogBox(L::fDayOfYear)->SetChecked(true);
    EXPECT_EQ(page->GetLogInfo(), QStringLiteral("Day of Year: 72"));
    page->LogBox(L::fDate)->SetChecked(true);
    EXPECT_EQ(page->GetLogInfo(), page->Logic().GetLogInfo({L::fDate, L::fDayOfYear}));
    EXPECT_TRUE(page->GetLogInfo().startsWith(page->FieldEdit(L::fDate)->text() + QStringLiteral(":  ")));
    Find<QToolButton>("CopyBtn")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), page->GetLogInfo());

    // Clear: no box checked, Gregorian, today.
    SetCalendar(krvJulian);
    Find<QToolButton>("ClearBtn")->click();
    EXPECT_EQ(page->GetLogInfo(), QString());
    EXPECT_EQ(Find<TKrvRadioGroup>("CalendarTypeRG")->ItemIndex(), 0);
    EXPECT_EQ(Shown(), GregorianYMDToRefDate(TodayAsYMD()));
}

// The main window as the page sees it: records where the page sends the user.
struct TRecordingMain : IMainWindow {
    int year = 0;
    TKrvRefDate date = 0;
    void GotoYear(int Year) override { year = Year; }
    void GotoDate(TKrvRefDate RD) override { date = RD; }
    void UpdatePreferences() override {}
};

TEST(DatePageAlone, YearButtonAndHelpButton)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    TRecordingMain main;
    TDateCalcsForm page(nullptr, &main, dm.get());
    InstallHelpKey();
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.DisplayDate(GregorianYMDToRefDate(-43, 3, 15));
    page.findChild<QToolButton *>(QStringLiteral("GotoYearBtn"))->click();
    EXPECT_EQ(main.year, -43);

    std::vector<int> contexts;
    SetHelpHook([&](int context) { contexts.push_back(context); });
    page.FieldEdit(TDateCalcsLogic::fDayOfYear)->setFocus();
    page.findChild<QToolButton *>(QStringLiteral("HelpBtn"))->click();
    QCoreApplication::processEvents();
    SetHelpHook({});
    EXPECT_EQ(contexts, std::vector<int>{HelpContextDatePage});
}

TEST_F(DatePageTest, RegisteredAndNavigable)
{
    EXPECT_TRUE(PageAvailable(modCalcDate));
    EXPECT_EQ(HelpContextOf(page->FieldEdit(L::fJulianDay)), HelpContextDatePage);
    // The month box and the spin edit move the panel.
    page->DisplayDate(GregorianYMDToRefDate(2024, 3, 12));
    auto *month = Find<QComboBox>("MonthCB");
    month->setCurrentIndex(6);
    emit month->activated(6);
    EXPECT_EQ(Shown(), GregorianYMDToRefDate(2024, 7, 12));
    auto *year = static_cast<TKrvYearSpinEdit *>(Find<QWidget>("YearSE"));
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Up);
    EXPECT_EQ(Shown(), GregorianYMDToRefDate(2025, 7, 12));
}
} // namespace
