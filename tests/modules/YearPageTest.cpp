/*
 * Drives the year page through its widgets and checks the results against a separate
 * TYearCalcsLogic built on fresh components. The tests cover the figures, the special-day grid and
 * its counter, hiding rows, the log line and clipboard, typed year fields, search and day help,
 * the goto buttons, the hidden-days dialog, and hidden days kept across a restart. The fixture
 * records each help context through a hook that is set around the base fixture's setup and
 * teardown. Helpers click widgets found by object name, change check boxes only when needed, and
 * read grid columns.
 */
#include "PageTestSupport.h"
#include "DlgHidden.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEditsDate.h"
#include "ModuleCalcsYear.h"
#include "ModuleLogicComponents.h"
#include "ModulePages.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using L = TYearCalcsLogic;

// The year page on a private data module, shown and active, with the program's messages and help
// calls caught.
class YearPageTest : public PageFixture<TYearCalcsForm> {
protected:
    // Help contexts in the order the page requested them; the day-help test expects exactly one
    // after its click.
    std::vector<int> helpContexts;

    void SetUp() override
    {
        // The hook is set before the base setup, so help calls made while the page is being built
        // are recorded too.
        SetHelpHook([this](int context) { helpContexts.push_back(context); });
        PageFixture::SetUp();
    }
    void TearDown() override
    {
        PageFixture::TearDown();
        // Cleared after the base teardown because the hook captures this; a call from a later test
        // would otherwise write into a destroyed fixture.
        SetHelpHook({});
    }

    void Click(const char *name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    void Check(const char *name, bool on)
    {
        auto *box = Find<TKrvCheckBox>(name);
        // Clicks only when the state differs, because a click on a box that is already right would
        // toggle it off. The point is a square of the box's height at its left edge.
        if (box->Checked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        // An ASSERT in a void helper only returns from the helper, so the test goes on; the
        // failure message names the box.
        ASSERT_EQ(box->Checked(), on) << name;
    }
    // 0 Start, 1 Middle, 2 End.
    void SetConversion(int index) { Find<TKrvRadioGroup>("DateTypeRG")->SetItemIndex(index); }
    // The year held by the logic, not the spin edit's text.
    int Year() const { return page->Logic().DesiredYear(); }
    QString Text(int field) const { return page->FieldEdit(field)->text(); }
    QString Counter() const { return Find<QLabel>("SpecialDaysLbl")->text(); }
    QTableWidget *Grid() const { return page->Grid(); }
    // Every row must hold an item in the given column.
    QStringList GridColumn(int column) const
    {
        QStringList cells;
        for (int r = 0; r < Grid()->rowCount(); ++r)
            cells << Grid()->item(r, column)->text();
        return cells;
    }
    // Clears the selection first, then Ctrl-clicks the first cell of each row so every click adds
    // to the selection; SelectedRows still reports rows top to bottom.
    void SelectRows(std::initializer_list<int> rows)
    {
        Grid()->clearSelection();
        for (const int r : rows) {
            const QRect cell = Grid()->visualItemRect(Grid()->item(r, 0));
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        }
    }
};

// For each case the page's figures, grid and counter must match a logic of its own set the same
// way, so both paths must agree on calendar, conversion date and families.
TEST_F(YearPageTest, ShowsWhatTheCommandLineLogicShows)
{
    struct Case {
        int year;
        TKrvCalendarType calendar;
        int conversion;
    };
    // clang-format off
    const Case cases[] = {
        {2024, krvGregorian, 1}, {0, krvGregorian, 1}, {0, krvJulian, 0}, {-43, krvJulian, 2},
        {-9999, krvGregorian, 0}, {1582, krvGregorian, 1}, {1582, krvJulian, 2}, {9999, krvJulian, 1},
        {1900, krvJulian, 0},
    };
    // clang-format on
    Check("NationalHolsCB", true);
    Check("ChristianHolsCB", true);
    Check("HebrewHolsCB", true);
    for (const Case &c : cases) {
        // Labels every failure with the case's year, calendar and conversion index.
        SCOPED_TRACE(testing::Message() << c.year << " calendar " << c.calendar << " conversion " << c.conversion);
        SetCalendar(c.calendar);
        SetConversion(c.conversion);
        page->DisplayYear(c.year);
        // Stops the case if the page refuses the year, as -9999 or 9999 might at the ends of the
        // range.
        ASSERT_EQ(Year(), c.year);

        // What the command-line program prints: a logic of its own over its own components.
        TLogicComponents components;
        // Fresh components for every case, so the comparison logic shares no settings or hidden
        // days with the page's data module.
        TYearCalcsLogic cli(components.DefFormatter(), components.SpecialDays());
        cli.SetCalendarType(c.calendar);
        // Maps radio index 0, 1 and 2 to ycStart, ycMiddle and ycEnd, the same order SetConversion
        // uses.
        cli.SetYearConversion(c.conversion == 0 ? ycStart : c.conversion == 1 ? ycMiddle : ycEnd);
        cli.SetIncludeNational(true);
        cli.SetIncludeChristian(true);
        cli.SetIncludeHebrew(true);
        cli.SetDesiredYear(c.year);
        cli.UpdateValues();
        EXPECT_EQ(Find<TKrvYearSpinEdit>("DesiredYear")->text(), cli.FieldText(L::fYear));
        // Starts at fNoOfDays; the year field before it is compared through the spin edit above.
        for (int f = L::fNoOfDays; f < L::FieldTotal; ++f)
            EXPECT_EQ(Text(f), cli.FieldText(f)) << "field " << f;
        EXPECT_EQ(Find<TKrvCheckBox>("LeapYearCB")->Checked(), cli.LeapYear());
        // Roman numerals only for years after 0.
        EXPECT_EQ(page->FieldEdit(L::fRomanNumerals)->isEnabled(), c.year > 0);
        EXPECT_EQ(page->LogBox(L::fRomanNumerals)->isEnabled(), c.year > 0);
        EXPECT_EQ(Text(L::fRomanNumerals).isEmpty(), c.year <= 0);

        QStringList names, dates;
        for (const TKrvDayRec &day : cli.SpecialDayRows()) {
            names << day.Description;
            dates << day.DateStr;
        }
        // Both columns must list the same days, in the same order, as the logic's rows.
        EXPECT_EQ(GridColumn(TYearCalcsForm::gcName), names);
        EXPECT_EQ(GridColumn(TYearCalcsForm::gcDate), dates);
        EXPECT_EQ(Counter(), cli.SpecialDaysCounter());
    }
}

// Julian 1900 is a leap year (366 days), Gregorian 1900 is not (365). The conversion date chooses
// which day of 2024 is converted: A.U.C. 2776 on 1 January but 2777 on 1 July, and Hebrew 5784 on
// 1 July but 5785 on 31 December.
TEST_F(YearPageTest, CalendarAndConversionDateChangeTheFigures)
{
    struct Case {
        const char *name;
        int year;
        TKrvCalendarType calendar;
        int conversion;
        bool leap;
        const char *days;
        const char *roman;
        const char *hebrew;
    };
    // clang-format off
    const Case cases[] = {
        {"1900 Gregorian",        1900, krvGregorian, 1, false, "365", "2653", "5660"},
        {"1900 Julian",           1900, krvJulian,    1, true,  "366", "2653", "5660"},
        {"2024 from 1 January",   2024, krvGregorian, 0, true,  "366", "2776", "5784"},
        {"2024 from 1 July",      2024, krvGregorian, 1, true,  "366", "2777", "5784"},
        {"2024 from 31 December", 2024, krvGregorian, 2, true,  "366", "2777", "5785"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCalendar(c.calendar);
        SetConversion(c.conversion);
        page->DisplayYear(c.year);
        EXPECT_EQ(Find<TKrvCheckBox>("LeapYearCB")->Checked(), c.leap);
        EXPECT_EQ(Text(L::fNoOfDays), QString::fromLatin1(c.days));
        EXPECT_EQ(Text(L::fRomanYear), QString::fromLatin1(c.roman));
        EXPECT_EQ(Text(L::fHebrewYear), QString::fromLatin1(c.hebrew));
    }
}

// The counter's middle figure follows the listed Hebrew days (0, then 5). Sunset dating moves each
// of those five days to one reference date earlier, both in the logic's rows and in the grid's
// reference-date column.
TEST_F(YearPageTest, HebrewDaysMoveADayEarlierWithSunsetDating)
{
    page->DisplayYear(2024);
    EXPECT_EQ(Counter(), QStringLiteral("31/0/0"));
    Check("HebrewHolsCB", true);
    ASSERT_EQ(Grid()->rowCount(), 5);
    EXPECT_EQ(Counter(), QStringLiteral("31/5/0"));
    // The dates are copied before Sunset is ticked, since the ticking rebuilds the rows.
    std::vector<TKrvRefDate> daytime;
    for (const TKrvDayRec &day : page->Logic().SpecialDayRows())
        daytime.push_back(day.RefDate);
    Check("SunsetCB", true);
    ASSERT_EQ(Grid()->rowCount(), 5);
    for (std::size_t i = 0; i < daytime.size(); ++i) {
        EXPECT_EQ(page->Logic().SpecialDayRows()[i].RefDate, daytime[i] - 1) << i;
        EXPECT_EQ(Grid()->item(static_cast<int>(i), TYearCalcsForm::gcRefDate)->text().toLongLong(), daytime[i] - 1);
    }
}

// Hiding rows 0 and 2 lists two fewer rows, and the counter's last figure becomes 2. The toggle
// shows the hidden rows again with the last figure still 2, flips its caption, and a second click
// hides them once more.
TEST_F(YearPageTest, HidingTwoRowsUntilHiddenDaysAreShown)
{
    page->DisplayYear(2024);
    Check("ChristianHolsCB", true);
    const int listed = Grid()->rowCount();
    ASSERT_GT(listed, 3);
    // The texts are taken before hiding, because the remaining rows move up.
    const QString first = Grid()->item(0, 0)->text();
    const QString third = Grid()->item(2, 0)->text();
    SelectRows({0, 2});
    ASSERT_EQ(page->SelectedRows(), (std::vector<int>{0, 2}));
    Click("HideBtn");
    EXPECT_EQ(Grid()->rowCount(), listed - 2);
    EXPECT_EQ(Counter(), QStringLiteral("31/%1/2").arg(listed - 2));
    EXPECT_FALSE(GridColumn(0).contains(first));
    EXPECT_FALSE(GridColumn(0).contains(third));

    auto *toggle = Find<QToolButton>("ToggleHideBtn");
    EXPECT_EQ(toggle->text(), QStringLiteral("Show Hidden"));
    Click("ToggleHideBtn");
    EXPECT_EQ(toggle->text(), QStringLiteral("Hide Hidden"));
    EXPECT_EQ(Grid()->rowCount(), listed);
    EXPECT_EQ(Counter(), QStringLiteral("31/%1/2").arg(listed));
    EXPECT_TRUE(GridColumn(0).contains(first));
    Click("ToggleHideBtn");
    EXPECT_EQ(toggle->text(), QStringLiteral("Show Hidden"));
    EXPECT_EQ(Grid()->rowCount(), listed - 2);
}

// With only the leap-year box ticked the line is "Leap Year: Y". Adding the year and a selected
// row gives the year, the leap flag, then the row's description and date. The copy must put that
// same line on the clipboard.
TEST_F(YearPageTest, LogLineAndClipboard)
{
    page->DisplayYear(2024);
    Check("LogLeapYearCB", true);
    EXPECT_EQ(page->GetLogInfo(), QStringLiteral("Leap Year: Y"));

    Check("LogYearCB", true);
    Check("HebrewHolsCB", true);
    SelectRows({1});
    const TKrvDayRec &day = page->Logic().SpecialDayRows()[1];
    const QString expected = QStringLiteral("2024:   Leap Year: Y ") + day.Description + QStringLiteral(": ") + day.DateStr;
    EXPECT_EQ(page->GetLogInfo(), expected);
    // The clipboard is emptied first, so an earlier copy cannot make the check pass.
    QApplication::clipboard()->clear();
    Click("CopyBtn");
    EXPECT_EQ(QApplication::clipboard()->text(), expected);

    // Clear unchecks the boxes and families, Start and Gregorian, the current year.
    Click("ClearBtn");
    // After Clear the log line and grid are empty, the conversion is back to index 0 and the year
    // is the current one.
    EXPECT_EQ(page->GetLogInfo(), QString());
    EXPECT_EQ(Grid()->rowCount(), 0);
    EXPECT_EQ(Find<TKrvRadioGroup>("DateTypeRG")->ItemIndex(), 0);
    EXPECT_EQ(Year(), ThisYear());
}

// Typing a figure moves the page's year. A.U.C. 2777 gives 2024 when converting from 1 July but
// 2025 from 1 January, matching the 2776 shown for 1 January 2024 in the previous test. Hebrew
// 5784 gives 2024 either way.
TEST_F(YearPageTest, TypedFiguresMoveTheYear)
{
    struct Case {
        const char *name;
        int field;
        const char *text;
        int conversion;
        int year;
    };
    // clang-format off
    const Case cases[] = {
        {"Roman numerals",       L::fRomanNumerals, "MCMXCIV", 1, 1994},
        {"lower-case numerals",  L::fRomanNumerals, "mmxxiv",  1, 2024},
        {"A.U.C. from 1 July",   L::fRomanYear,     "2777",    1, 2024},
        {"A.U.C. from 1 January", L::fRomanYear,    "2777",    0, 2025},
        {"Hebrew from 1 July",   L::fHebrewYear,    "5784",    1, 2024},
        {"Hebrew from 1 January", L::fHebrewYear,   "5784",    0, 2024},
        {"Muslim from 1 July",   L::fMuslimYear,    "1445",    1, 2024},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetConversion(c.conversion);
        // Each case starts from 1900, so a move to the expected year is visible.
        page->DisplayYear(1900);
        TypeInto(page->FieldEdit(c.field), QString::fromLatin1(c.text));
        EXPECT_EQ(Year(), c.year);
        EXPECT_EQ(Find<TKrvYearSpinEdit>("DesiredYear")->Year(), c.year);
        // The first-day field follows the new year, so the page has been refreshed from the logic.
        EXPECT_EQ(Text(L::fFirstDay), page->Logic().FieldText(L::fFirstDay));
    }
    // None of the valid entries may raise a message.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// Each bad entry must raise exactly one message and leave the year, the spin edit, the Hebrew year
// and the numerals as they were for 2024.
TEST_F(YearPageTest, BadTextInEveryEditableFieldChangesNothing)
{
    struct Case {
        const char *name;
        const char *field;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        {"not numerals",          "RomanNumerals", "hello"},
        {"numerals and a digit",  "RomanNumerals", "MM2"},
        {"numerals beyond 9999",  "RomanNumerals", "MMMMMMMMMM"},
        {"A.U.C. beyond range",   "RomanYear",     "20000"},
        {"Hebrew beyond range",   "HebrewYear",    "99999"},
        {"Hebrew far below",      "HebrewYear",    "-2000000"},
        {"Muslim beyond range",   "MuslimYear",    "12000"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page->DisplayYear(2024);
        const QString before = Text(L::fHebrewYear);
        // Cleared per case, so the count covers only this entry.
        messages.clear();
        TypeInto(Find(c.field), QString::fromLatin1(c.text));
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(Year(), 2024);
        EXPECT_EQ(Find<TKrvYearSpinEdit>("DesiredYear")->Year(), 2024);
        EXPECT_EQ(Text(L::fHebrewYear), before);
        EXPECT_EQ(Text(L::fRomanNumerals), QStringLiteral("MMXXIV"));
    }
    // What was typed is shown as typed, not read as markup.
    messages.clear();
    // The message must carry the typed text escaped as HTML entities.
    TypeInto(Find("RomanNumerals"), QStringLiteral("<b>X"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("&lt;b&gt;X")));
}

// Typing P in the grid moves focus to the search edit with "p" already in it and the cursor after
// it. "pass" then selects the one matching row, and day help requests that row's category and type
// context.
TEST_F(YearPageTest, GridSearchGotoAndDayHelp)
{
    page->DisplayYear(2024);
    Check("HebrewHolsCB", true);
    Check("ChristianHolsCB", true);
    // Typing in the grid moves to the search edit, which finds as it is typed.
    Grid()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(Grid(), Qt::Key_P);
    auto *search = Find<QLineEdit>("SearchEdit");
    ASSERT_TRUE(search->hasFocus());
    EXPECT_EQ(search->text(), QStringLiteral("p"));
    EXPECT_EQ(search->cursorPosition(), 1);
    QTest::keyClicks(search, QStringLiteral("ass"));
    EXPECT_EQ(search->text(), QStringLiteral("pass"));
    ASSERT_EQ(page->SelectedRows().size(), 1u);
    const int hit = page->SelectedRows().front();
    EXPECT_TRUE(Grid()->item(hit, 0)->text().contains(QStringLiteral("Pass"), Qt::CaseInsensitive));

    // The day's help context and its date page.
    Click("DayHelpBtn");
    const TKrvDayRec &day = page->Logic().SpecialDayRows()[static_cast<std::size_t>(hit)];
    ASSERT_EQ(helpContexts.size(), 1u);
    EXPECT_EQ(helpContexts.front(), SpecialDayHelpContext(day.CategoryID, day.TypeID));
    EXPECT_TRUE(HelpContextKnown(helpContexts.front()));

    // Enter searches on from the last hit, and gives the grid the focus.
    search->clear();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("day"));
    ASSERT_EQ(page->SelectedRows().size(), 1u);
    const int firstDay = page->SelectedRows().front();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(Grid()->hasFocus());
    ASSERT_EQ(page->SelectedRows().size(), 1u);
    EXPECT_GT(page->SelectedRows().front(), firstDay);
    EXPECT_TRUE(Grid()->item(page->SelectedRows().front(), 0)->text().contains(QStringLiteral("day"), Qt::CaseInsensitive));
    // A text found nowhere leaves the selection alone.
    const std::vector<int> selected = page->SelectedRows();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("zzz"));
    EXPECT_EQ(page->SelectedRows(), selected);
}

// The dialog lists each special day of each family once, labelled with the family in parentheses.
// Ticking or unticking an item changes the hidden flag at once, with no confirm step, and Select
// All and Clear All set every day or none.
TEST_F(YearPageTest, HiddenDaysDialogListsEveryDayOfEveryFamily)
{
    TKrvSpecialDays *days = dm->KrvSpecialDays();
    THiddenForm form(days);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hidden Special Days"));
    QListWidget *list = form.List();
    ASSERT_EQ(list->count(), days->GetNoSpecialDays());
    const QString hanukkah = days->Hebrew()->DayNameAt(kjhHanukkah) + QStringLiteral(" (Hebrew)");
    const QList<QListWidgetItem *> found = list->findItems(hanukkah, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);

    // Hanukkah does not begin in Gregorian 3031: the year's list lacks it, the dialog has it.
    page->DisplayYear(3031);
    Check("HebrewHolsCB", true);
    EXPECT_FALSE(GridColumn(0).contains(days->Hebrew()->DayNameAt(kjhHanukkah)));
    found.front()->setCheckState(Qt::Checked);
    EXPECT_TRUE(days->GetHidden(ksdHebrew, kjhHanukkah));
    found.front()->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(days->GetHidden(ksdHebrew, kjhHanukkah));

    form.SelectAllBtn()->click();
    EXPECT_EQ(days->GetNoHiddenDays(), days->GetNoSpecialDays());
    form.ClearAllBtn()->click();
    EXPECT_EQ(days->GetNoHiddenDays(), 0);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
}

// Records where the page sends the user.
class TFakeMainWindow : public IMainWindow {
public:
    void GotoYear(int Year) override { years.push_back(Year); }
    void GotoDate(TKrvRefDate RD) override { dates.push_back(RD); }
    void UpdatePreferences() override {}
    // Calls are stored in order, so the test compares the whole sequence of destinations.
    std::vector<int> years;
    std::vector<TKrvRefDate> dates;
};

TEST_F(YearPageTest, GotoButtonsAndTheHiddenDaysDialog)
{
    TFakeMainWindow main;
    // Replaces the fixture's page with one that reports to the fake window; the old page is
    // destroyed by the assignment.
    page = std::make_unique<TYearCalcsForm>(nullptr, &main, dm.get());
    page->show();
    page->DisplayYear(2024);
    Check("ChristianHolsCB", true);
    Click("GotoFirstDayBtn");
    Click("GotoLastDayBtn");
    Click("GotoFirstMondayBtn");
    // No row is selected, so no date is recorded: the expected list has four entries for five
    // clicks.
    Click("GotoSpecialDayBtn"); // nothing selected: nowhere
    SelectRows({4, 2});
    // Rows 4 and 2 are selected and row 2 is used. The first Monday of 2024 is 1 January, as the
    // expected dates show.
    Click("GotoSpecialDayBtn"); // the first selected row, top to bottom
    EXPECT_EQ(main.dates, (std::vector<TKrvRefDate>{GregorianYMDToRefDate(2024, 1, 1), GregorianYMDToRefDate(2024, 12, 31),
                                                   GregorianYMDToRefDate(2024, 1, 1), page->Logic().SpecialDayRows()[2].RefDate}));

    // A day ticked in the dialog leaves the grid once the dialog is closed.
    const QString first = Grid()->item(0, 0)->text();
    const int listed = Grid()->rowCount();
    // The zero-delay timer fires once the modal dialog opened by EditHideBtn is running its loop;
    // the click does not return until the dialog closes.
    QTimer::singleShot(0, page.get(), [&] {
        auto *form = qobject_cast<THiddenForm *>(QApplication::activeModalWidget());
        // An ASSERT here only leaves the lambda, not the test.
        ASSERT_NE(form, nullptr);
        const auto items = form->List()->findItems(first + QStringLiteral(" (Christian)"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.front()->setCheckState(Qt::Checked);
        QTest::keyClick(form, Qt::Key_Escape); // Esc keeps what was ticked
    });
    Click("EditHideBtn");
    // The ticked day leaves the grid, and the counter's last figure becomes 1.
    EXPECT_EQ(Grid()->rowCount(), listed - 1);
    EXPECT_FALSE(GridColumn(0).contains(first));
    EXPECT_EQ(Counter(), QStringLiteral("31/%1/1").arg(listed - 1));
}

// Two data modules use the same configuration home. The first is scoped so it saves and is
// destroyed before the second loads, which must then report exactly the two ticked days and show
// two ticked items.
TEST(HiddenDays, SurviveARestart)
{
    TConfigHome home;
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        THiddenForm form(dm->KrvSpecialDays());
        for (const QString &name : {QString(dm->KrvSpecialDays()->Hebrew()->DayNameAt(kjhHanukkah) + QStringLiteral(" (Hebrew)")),
                                  QString(dm->KrvSpecialDays()->Christian()->DayNameAt(0) + QStringLiteral(" (Christian)"))}) {
            const auto items = form.List()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            items.front()->setCheckState(Qt::Checked);
        }
        dm->SavePreferences();
    }
    auto dm = home.MakeDM();
    dm->LoadPreferences();
    EXPECT_TRUE(dm->KrvSpecialDays()->GetHidden(ksdHebrew, kjhHanukkah));
    EXPECT_TRUE(dm->KrvSpecialDays()->GetHidden(ksdChristian, 0));
    EXPECT_EQ(dm->KrvSpecialDays()->GetNoHiddenDays(), 2);
    THiddenForm form(dm->KrvSpecialDays());
    int ticked = 0;
    for (int i = 0; i < form.List()->count(); ++i)
        ticked += form.List()->item(i)->checkState() == Qt::Checked;
    EXPECT_EQ(ticked, 2);
}
} // namespace
