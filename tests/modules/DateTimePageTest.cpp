/*
 * Checks the date/time calculator page against its own logic and against a second logic built
 * apart from any page. Show sets an instant through the time edit and then the date edit, and
 * ExpectFieldsAsLogic compares each edit after the date with the logic's text for that field. Case
 * tables cover showing instants in both calendars, typing each numeric or text form, and refusing
 * bad text with exactly one message. Further tests check decimal places, the log line, the
 * clipboard, the help context and the go-to-date button.
 */
#include "PageTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvCalendarDate.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEdits.h"
#include "ModuleCalcsDateTime.h"
#include "ModulePages.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using L = TDateTimeCalcsLogic;

// Turns hours into a fraction of a day: Hours(12) is 0.5 and Hours(6) is 0.25, the unit the
// logic's DesiredTime and the time edit use in these tests.
constexpr double Hours(double h) { return h / 24.0; }

class DateTimePageTest : public PageFixture<TDateTimeCalcsForm> {
protected:
    // Set in the constructor because the fixture's SetUp reads pageSize when it sizes the page.
    DateTimePageTest() { pageSize = QSize(1300, 800); }

    // The instant as the user would set it: the date edit (left), then the time edit (left).
    void Show(TKrvRefDate rd, double time)
    {
        // The time goes in first and the date edit is left last, with Tab, as a user would leave
        // it. The edit needs the focus before the key, and pending events run before and after so
        // the focus change and the edit's handlers have finished when the test reads the logic.
        page->TimeEdit()->SetTime(time);
        auto *date = static_cast<TKrvRefDateEdit *>(page->FieldEdit(L::fDate));
        date->SetAsRefDate(rd);
        date->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(date, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void ExpectFieldsAsLogic(int except = -1)
    {
        // Starts after fDate, whose edit holds a reference date rather than field text. `except`
        // skips one field, the one a refusal test typed into, so that edit is not compared.
        for (int f = L::fDate + 1; f < L::FieldTotal; ++f) {
            if (f != except) {
                EXPECT_EQ(page->FieldEdit(f)->text(), page->Logic().FieldText(f)) << "field " << f;
            }
        }
    }
};

TEST_F(DateTimePageTest, ShowsTheLogicsTextsForEveryInput)
{
    struct Case {
        const char *name;
        TKrvCalendarType calendar;
        TKrvRefDate rd;
        double time;
    };
    // clang-format off
    const Case cases[] = {
        {"Unix epoch",             krvGregorian, UnixEpoch,                               0},
        {"noon 2024",              krvGregorian, GregorianYMDToRefDate(2024, 3, 12),      Hours(12)},
        {"year 0 Julian",          krvJulian,    JulianYMDToRefDate(0, 6, 15),            Hours(6)},
        {"negative Gregorian",     krvGregorian, GregorianYMDToRefDate(-500, 2, 28),      Hours(23.5)},
        {"1582 reform Julian",     krvJulian,    JulianYMDToRefDate(1582, 10, 4),         Hours(18)},
        {"1582 reform Gregorian",  krvGregorian, GregorianYMDToRefDate(1582, 10, 15),     Hours(1)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCalendar(c.calendar);
        Show(c.rd, c.time);
        // ASSERT ends the whole test when the date was not taken, since no field text could then
        // match.
        ASSERT_EQ(page->Logic().DesiredDate(), c.rd);
        ExpectFieldsAsLogic();

        // A second logic with its own info object gets the same calendar, decimal places, date and
        // time. It must give the same text for every field, field 0 included, which ties the
        // page's output to the logic alone.
        TKrvDateTimeInfo info;
        info.SetFormatter(dm->DefFormatter());
        TDateTimeCalcsLogic cli(dm->DefFormatter(), &info);
        cli.SetCalendarType(c.calendar);
        cli.SetDecimalPlaces(page->Logic().DecimalPlaces());
        cli.SetDesiredDate(c.rd);
        cli.SetDesiredTime(c.time);
        cli.UpdateValues();
        for (int f = 0; f < L::FieldTotal; ++f)
            EXPECT_EQ(page->Logic().FieldText(f), cli.FieldText(f)) << "field " << f;
        // The time-stamp edit is enabled exactly when the logic enables the ISO text field.
        const bool textYears = page->Logic().FieldEnabled(L::fISOStr);
        EXPECT_EQ(page->FieldEdit(L::fTimeStamp)->isEnabled(), textYears);
    }
    // A fixed point apart from the second logic: the Unix epoch at midnight shows Unix time "0".
    SetCalendar(krvGregorian);
    Show(UnixEpoch, 0);
    EXPECT_EQ(page->FieldEdit(L::fUnixTime)->text(), QStringLiteral("0"));
}

TEST_F(DateTimePageTest, TypedFormsMoveTheInstantAndTheTimeEdit)
{
    struct Case {
        const char *name;
        int field;
        const char *typed;
        // For numeric forms the whole part picks the day and the fraction the time. For example,
        // "730120.75" is day 730120 at 0.75 × 24 = 18 hours, and Modified Julian Day "0.5" is noon
        // on 1858-11-17.
        TKrvRefDate rd;
        double time;
    };
    // clang-format off
    const Case cases[] = {
        {"Unix 86399",          L::fUnixTime,          "86399",         UnixEpoch,                          86399.0 / 86400},
        {"Mac 0",               L::fMacTime,           "0",             MacEpoch,                           0},
        {"Core Data 0",         L::fCoreDataTime,      "0",             CoreDataEpoch,                      0},
        {"file time 0",         L::fFileTime,          "0",             ANSIDateBase + 1,                   0},
        {"Julian Day at noon",  L::fJulianDay,         "2451545",       GregorianYMDToRefDate(2000, 1, 1),  Hours(12)},
        {"MJD half a day",      L::fModifiedJulianDay, "0.5",           GregorianYMDToRefDate(1858, 11, 17), Hours(12)},
        {"office date/time",    L::fMicrosoftTime,     "1.25",          DateTimeEpoch + 1,                  Hours(6)},
        {"reference date/time", L::fRefDateTime,       "730120.75",     730120,                             Hours(18)},
        {"ISO text",            L::fISOStr,            "2024-03-12 13:14:15.000", GregorianYMDToRefDate(2024, 3, 12), (13 * 3600 + 14 * 60 + 15) / 86400.0},
        {"time stamp",          L::fTimeStamp,         "20240312-131415000", GregorianYMDToRefDate(2024, 3, 12), (13 * 3600 + 14 * 60 + 15) / 86400.0},
        {"ANSI SQL",            L::fANSISQL,           "{ ts '1999-12-31 23:00:00' }", GregorianYMDToRefDate(1999, 12, 31), Hours(23)},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 2023-03-12 09:00, so the expected instant depends only on the
        // typed text.
        Show(GregorianYMDToRefDate(2023, 3, 12), Hours(9));
        TypeInto(page->FieldEdit(c.field), QString::fromLatin1(c.typed));
        // Accepted text raises no message. Clearing here keeps one case's messages out of the
        // next.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        messages.clear();
        EXPECT_EQ(page->Logic().DesiredDate(), c.rd);
        // 1e-7 of a day is under 0.01 second (1e-7 × 86400 = 0.00864 s).
        EXPECT_NEAR(page->Logic().DesiredTime(), c.time, 1e-7);
        EXPECT_NEAR(page->TimeEdit()->Time(), c.time, 1e-7);
        EXPECT_EQ(Find<TKrvCalendarRDPanel>("CalPanel")->AsRefDate(), c.rd);
        ExpectFieldsAsLogic();
    }
}

TEST_F(DateTimePageTest, BadTextIsRefusedWithAMessageAndChangesNothing)
{
    struct Case {
        const char *name;
        int field;
        const char *typed;
    };
    // clang-format off
    const Case cases[] = {
        {"Julian Day beyond the dates", L::fJulianDay,        "99999999999"},
        {"MJD beyond",                  L::fModifiedJulianDay, "-99999999999"},
        {"office beyond",               L::fMicrosoftTime,    "3000000000"},
        {"reference beyond",            L::fRefDateTime,      "-3000000000"},
        {"file time beyond 64 bits",    L::fFileTime,         "99999999999999999999"},
        {"Unix beyond",                 L::fUnixTime,         "-9223372036854775807"},
        {"Mac beyond",                  L::fMacTime,          "999999999999999999"},
        {"Core Data beyond",            L::fCoreDataTime,     "-999999999999999999"},
        {"ISO text",                    L::fISOStr,           "yesterday-ish"},
        {"time stamp",                  L::fTimeStamp,        "2024"},
        {"ANSI SQL",                    L::fANSISQL,          "{ ts 'nothing' }"},
        {"Gregorian text",              L::fGregorian,        "no date"},
        {"Julian text",                 L::fJulian,           "no date"},
    };
    // clang-format on
    const TKrvRefDate start = GregorianYMDToRefDate(2023, 3, 12);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Show(start, Hours(9));
        // Cleared after Show, so only messages from the typed text are counted.
        messages.clear();
        TypeInto(page->FieldEdit(c.field), QString::fromLatin1(c.typed));
        EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(page->Logic().DesiredDate(), start);
        EXPECT_NEAR(page->Logic().DesiredTime(), Hours(9), 1e-9);
        // A refusal must leave the logic's date/time info non-null as well as the instant
        // unchanged.
        EXPECT_FALSE(page->Logic().DateTimeInfo()->Null());
        ExpectFieldsAsLogic(c.field);
    }
}

TEST(DateTimePageAlone, DateButtonGoesToTheDatePage)
{
    // A main window that only records the date it is sent to.
    struct TRecordingMain : IMainWindow {
        TKrvRefDate date = 0;
        void GotoYear(int) override {}
        void GotoDate(TKrvRefDate RD) override { date = RD; }
        void UpdatePreferences() override {}
    };
    TConfigHome home;
    auto dm = home.MakeDM();
    TRecordingMain main;
    // Built directly and never shown. Clicking the button found by object name still reaches
    // GotoDate with the date edit's date.
    TDateTimeCalcsForm page(nullptr, &main, dm.get());
    auto *date = static_cast<TKrvRefDateEdit *>(page.FieldEdit(TDateTimeCalcsLogic::fDate));
    date->SetAsRefDate(UnixEpoch);
    page.findChild<QToolButton *>(QStringLiteral("GotoDateBtn"))->click();
    EXPECT_EQ(main.date, UnixEpoch);
}

TEST_F(DateTimePageTest, DecimalPlacesAndTheLogLine)
{
    Show(GregorianYMDToRefDate(2000, 1, 1), Hours(12));
    auto *decimals = static_cast<TKrvLabeledSpinEdit *>(Find<QWidget>("DecimalsSE"));
    // With zero places the Julian Day of 2000-01-01 at noon shows no decimal point. UpdateValues
    // is called so the edits take the new setting.
    decimals->SetValue(0);
    page->UpdateValues();
    EXPECT_EQ(page->FieldEdit(L::fJulianDay)->text(), page->Logic().FieldText(L::fJulianDay));
    EXPECT_FALSE(page->FieldEdit(L::fJulianDay)->text().contains(u'.'));
    // With twelve places the Modified Julian Day of that noon, 51544.5, shows ".5" padded to
    // twelve digits.
    decimals->SetValue(12);
    page->UpdateValues();
    const QString mjd = page->FieldEdit(L::fModifiedJulianDay)->text();
    EXPECT_EQ(mjd, page->Logic().FieldText(L::fModifiedJulianDay));
    EXPECT_TRUE(mjd.endsWith(QStringLiteral(".500000000000"))) << mjd.toStdString();

    // The log line stays empty until a log box is checked. It then reads the field's label and its
    // edit's text, and Copy and Clear act on that line.
    EXPECT_EQ(page->GetLogInfo(), QString());
    page->LogBox(L::fUnixTime)->SetChecked(true);
    EXPECT_EQ(page->GetLogInfo(), QStringLiteral("Unix Time: ") + page->FieldEdit(L::fUnixTime)->text());
    Find<QToolButton>("CopyBtn")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), page->GetLogInfo());
    Find<QToolButton>("ClearBtn")->click();
    EXPECT_EQ(page->GetLogInfo(), QString());
    EXPECT_TRUE(PageAvailable(modCalcDateTime));
    EXPECT_EQ(HelpContextOf(page->FieldEdit(L::fUnixTime)), HelpContextDateTimePage);
}
} // namespace
