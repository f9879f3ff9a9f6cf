/*
 * Drives the calendar preferences page through its widgets and checks that each change lands in
 * the calendar and date settings reached through the data module, that Factory resets them, and
 * that they survive a save and reload. The fixture builds a data module over a test configuration
 * home, loads preferences, then creates and shows the page, so the page starts from loaded values.
 * The helpers act as the user would: they set a combo's index and then emit activated by hand,
 * because Qt's setCurrentIndex never emits activated. The last test repeats the check inside the
 * main window, where switching pages and Ctrl+S are involved.
 */
#include "../shell/ShellTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralPages.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsGraphics.h"
#include "KrvWidgetsGroupCtrls.h"
#include "Main.h"
#include "ModulePreferencesCalendar.h"
#include "PreferencePages.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using P = TPrefCalendarForm;
// Used as the colour that is picked. When a setting already holds it, the test picks clWindow
// instead, so a pick always changes the value.
constexpr TColor kYellow = RGBColor(255, 255, 0);

struct PrefCalendarPageTest : ::testing::Test {
    TConfigHome home;
    // Initialised from home, which is declared first and so is already constructed when MakeDM
    // runs.
    std::unique_ptr<TGeneralDM> dm = home.MakeDM();
    std::unique_ptr<TPrefCalendarForm> page;

    void SetUp() override
    {
        // A hook that drops every message, so that nothing the page reports interrupts the test.
        SetMsgHook([](TMsgForm::TKind, const QString &, const QString &) {});
        // Runs before the page is built, because the page fills its controls from the settings it
        // finds at construction.
        dm->LoadPreferences();
        page = std::make_unique<TPrefCalendarForm>(nullptr, nullptr, dm.get());
        page->resize(1100, 700);
        page->show();
        // Mouse clicks only reach a window that is exposed. The ASSERT ends the test before any
        // click if exposure fails.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override
    {
        // The page is destroyed here, while the message hook is still installed and the data
        // module it points into still exists.
        page.reset();
        SetMsgHook({});
    }
    static void PickColour(TKrvColorComboBox *combo, TColor colour)
    {
        // IndexOfValue gives a negative index when the colour is not in the box's list. The ASSERT
        // then returns from this helper only, and the calling test goes on.
        const int index = combo->ColorObject().IndexOfValue(colour);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void PickEntry(TKrvComboBox *combo, int index)
    {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Looked up through the data module on every call, so each check reads the current settings
    // object.
    TKrvCalendarSection *Cal() const { return dm->DefUICtrl()->CalendarSettings(); }
    TKrvDateSection *Dates() const { return dm->DefFormatter()->DateSettings(); }
    // Joins columns 0 and 1 of each row with a space, so that a whole grid can be compared before
    // and after a change in one expression.
    static QStringList Names(const QTableWidget *grid)
    {
        QStringList names;
        for (int r = 0; r < grid->rowCount(); ++r)
            names << grid->item(r, 0)->text() + u' ' + grid->item(r, 1)->text();
        return names;
    }
};

// Each case pairs a colour box index with a pointer to the getter of the setting that box should
// drive. A box that wrote the wrong setting would fail its own case.
TEST_F(PrefCalendarPageTest, EachColourBoxSetsItsOwnColour)
{
    struct Case {
        int box;
        TColor (TKrvCalendarSection::*get)() const;
    };
    const Case cases[] = {
        {P::cbDay, &TKrvCalendarSection::DayColor},
        {P::cbFont, &TKrvCalendarSection::FontColor},
        {P::cbWeekEnd, &TKrvCalendarSection::WeekEndColor},
        {P::cbWeekNo, &TKrvCalendarSection::WeekNoColor},
        {P::cbOtherMonth, &TKrvCalendarSection::OtherMonthFontColor},
        {P::cbSelected, &TKrvCalendarSection::SelectedCellColor},
        {P::cbSelFont, &TKrvCalendarSection::SelectedFontColor},
        {P::cbLine, &TKrvCalendarSection::LineColor},
    };
    for (const Case &c : cases) {
        const TColor before = (Cal()->*c.get)();
        // Example: if DayColor is already kYellow, clWindow is picked, so EXPECT_NE still proves
        // that the box changed DayColor.
        PickColour(page->ColourBox(c.box), before == kYellow ? clWindow : kYellow);
        EXPECT_NE((Cal()->*c.get)(), before) << c.box;
        // The setting must equal what the box now shows, not just differ from before.
        EXPECT_EQ((Cal()->*c.get)(), page->ColourBox(c.box)->SelectColor()) << c.box;
    }
}

TEST_F(PrefCalendarPageTest, IsoEraAndMonthNamingReachTheirSettings)
{
    // Compared with the checkbox's resulting state rather than with a fixed value, so the check
    // holds whatever ISO mode the test starts in.
    QTest::mouseClick(page->ISOCB, Qt::LeftButton);
    EXPECT_EQ(Cal()->ISOMode(), page->ISOCB->Checked());
    for (int era : {0, 7, 2}) {
        // The radio index maps straight onto TKrvEraAbbrev by a cast. The order 0, 7, 2 makes
        // every click move to a different button.
        QTest::mouseClick(page->EraDisplayRG->Button(era), Qt::LeftButton);
        EXPECT_EQ(Dates()->EraAbbrev(), static_cast<TKrvEraAbbrev>(era));
    }
    // The grid is captured before the switch, so the later EXPECT_NE shows that choosing a naming
    // type refilled it.
    const QStringList hebrewDefault = Names(page->HebrewGrid);
    PickEntry(page->HebrewMonthsCB, 1);
    PickEntry(page->MuslimMonthsCB, 1);
    EXPECT_EQ(Dates()->HebrewMonthType(), hmAlternate1);
    EXPECT_EQ(Dates()->MuslimMonthType(), mmAlternate1);
    EXPECT_NE(Names(page->HebrewGrid), hebrewDefault);
    for (int m = 1; m <= 12; ++m) {
        // Row m - 1, column 1 holds the name of month m. Example: row 0 holds HebrewMonthName(1).
        EXPECT_EQ(page->HebrewGrid->item(m - 1, 1)->text(), Dates()->HebrewMonthName(m));
        EXPECT_EQ(page->MuslimGrid->item(m - 1, 1)->text(), Dates()->MuslimMonthName(m));
    }
}

TEST_F(PrefCalendarPageTest, FactoryShowsEveryNewColourAndKeepsTheFontColour)
{
    // Every box is set to yellow first, so Factory has to change every one of them except the font
    // colour.
    for (int box = 0; box < P::ColourBoxCount; ++box)
        PickColour(page->ColourBox(box), kYellow);
    QTest::mouseClick(page->ISOCB, Qt::LeftButton);
    PickEntry(page->HebrewMonthsCB, 1);
    QTest::mouseClick(page->EraDisplayRG->Button(0), Qt::LeftButton);

    page->FactoryBtn()->click();
    EXPECT_FALSE(Cal()->ISOMode());
    EXPECT_FALSE(page->ISOCB->Checked());
    // Factory leaves the font colour as the user set it, while every other colour returns to its
    // factory value.
    EXPECT_EQ(Cal()->FontColor(), kYellow);
    const std::pair<int, TColor> expected[] = {
        {P::cbDay, clWindow},       {P::cbFont, kYellow},         {P::cbWeekEnd, clInfoBk},
        {P::cbWeekNo, 0xFFFFF0},    {P::cbOtherMonth, clInactiveCaption}, {P::cbSelected, clHighlight},
        {P::cbSelFont, clHighlightText}, {P::cbLine, clWindowFrame},
    };
    for (const auto &[box, colour] : expected)
        EXPECT_EQ(page->ColourBox(box)->SelectColor(), colour) << box;
    EXPECT_EQ(Cal()->LineColor(), clWindowFrame);
    EXPECT_EQ(Cal()->WeekNoColor(), TColor(0xFFFFF0));
    EXPECT_EQ(Dates()->EraAbbrev(), kaSpaceBCOnly);
    // Factory's era kaSpaceBCOnly must also show as the checked radio button, at index 5.
    EXPECT_EQ(page->EraDisplayRG->ItemIndex(), 5);
    EXPECT_EQ(page->HebrewMonthsCB->ItemIndex(), 0);
    // After Factory, the grid shows the default naming type's names again.
    EXPECT_EQ(page->HebrewGrid->item(0, 1)->text(), Dates()->HebrewMonthName(1));
}

TEST_F(PrefCalendarPageTest, SettingsSurviveARestartAndUnreadableOnesFallBack)
{
    QTest::mouseClick(page->ISOCB, Qt::LeftButton);
    PickColour(page->ColourBox(P::cbWeekEnd), kYellow);
    PickEntry(page->MuslimMonthsCB, 1);
    QTest::mouseClick(page->EraDisplayRG->Button(2), Qt::LeftButton);
    // The page goes first. Then the preferences are saved, and a new data module over the same
    // home reads them back as a restarted program would.
    page.reset();
    dm->SavePreferences();
    dm.reset();
    dm = home.MakeDM();
    dm->LoadPreferences();
    {
        // Held in an inner scope so that this page is destroyed before the data module it uses is
        // reset below.
        TPrefCalendarForm again(nullptr, nullptr, dm.get());
        EXPECT_TRUE(again.ISOCB->Checked());
        EXPECT_EQ(again.ColourBox(P::cbWeekEnd)->SelectColor(), kYellow);
        EXPECT_EQ(again.MuslimMonthsCB->ItemIndex(), 1);
        EXPECT_EQ(again.EraDisplayRG->ItemIndex(), 2);
    }
    dm.reset();

    // Every entry is one the loader cannot use: a non-boolean ISO mode, out-of-range era and month
    // type numbers, and a colour that is not a number.
    home.WriteConfig("[Defaults]\nISO Mode=perhaps\nEra Abbev=42\nHebrew Month Type=7\nCalendar Line Color=zz\n");
    dm = home.MakeDM();
    // Read before LoadPreferences, so these are the values the fresh data module starts with. The
    // page must show them where the stored text cannot be read.
    const TColor lineBefore = Cal()->LineColor();
    const TKrvEraAbbrev eraBefore = Dates()->EraAbbrev();
    dm->LoadPreferences();
    TPrefCalendarForm fallback(nullptr, nullptr, dm.get());
    EXPECT_FALSE(fallback.ISOCB->Checked());
    EXPECT_EQ(fallback.EraDisplayRG->ItemIndex(), static_cast<int>(eraBefore));
    EXPECT_EQ(fallback.HebrewMonthsCB->ItemIndex(), 0);
    EXPECT_EQ(fallback.ColourBox(P::cbLine)->SelectColor(), lineBefore);
}

// Shown by the main window the page opens on its first tab, and Ctrl+S saves there as on the
// other pages.
TEST(PrefCalendarPageInWindowTest, OpensOnTheMainTabAndSavesWithCtrlS)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    QStringList messages;
    SetMsgHook([&](TMsgForm::TKind, const QString &, const QString &text) { messages << text; });
    // Installs the real page creators. Both creators used here are cleared at the end, so later
    // tests in the run do not build these pages.
    RegisterPreferencePages();
    {
        TMainForm form(dm.get());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.DisplayForm(modPrefCalendar);
        auto *page = static_cast<TPrefCalendarForm *>(form.Page(modPrefCalendar));
        ASSERT_NE(page, nullptr);
        // Moving to the second tab and then leaving and returning to the page must bring it back
        // to tab 0.
        page->Tabs->setCurrentIndex(1);
        form.DisplayForm(modPrefUI);
        form.DisplayForm(modPrefCalendar);
        EXPECT_EQ(page->Tabs->currentIndex(), 0);
        // HandleKey returns true when the key was handled. Exactly one message, the saved notice,
        // must result.
        EXPECT_TRUE(form.HandleKey(Qt::Key_S, Qt::ControlModifier));
        EXPECT_EQ(messages, QStringList{QStringLiteral("Preferences have been saved!")});
    }
    SetPageCreator(modPrefUI, {});
    SetPageCreator(modPrefCalendar, {});
    SetMsgHook({});
}
} // namespace
