/*
 * Checks the behaviour that TPrefPageBase gives every preference page: the header title and its
 * four tool buttons, Save, Restore and Factory, UpdatePreferences and its call back to the main
 * window, shortcuts routed by the main window, and help contexts. TProbePage counts calls to the
 * base class's virtual hooks and copies Prefs.MarginTop into shownMargin, so a test can see what
 * the page's controls would be refilled with. TMainProbe counts the UpdatePreferences calls the
 * page makes on the main window. The fixture records the kind and a "header|text" string for every
 * message and swallows help requests.
 */
#include "../shell/ShellTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "Main.h"
#include "ModulePreferencesCalendar.h"
#include "ModulePreferencesCommon.h"
#include "ModulePreferencesPrinting.h"
#include "ModulePreferencesUI.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// A page with one setting (the top margin) that records what the common pattern asks of it.
class TProbePage : public TPrefPageBase {
public:
    // The title keeps its two leading spaces, since the header test compares it verbatim. 10800 is
    // the help context passed to the base class.
    TProbePage(QWidget *owner, IMainWindow *main, TGeneralDM *dm)
        : TPrefPageBase(owner, main, dm, QStringLiteral("  Probe"), 10800)
    {
        UpdateForm();
    }
    // Called when controls must be refilled from the settings. It counts the call and records the
    // margin the controls would show.
    void UpdateChanges() override
    {
        ++changes;
        shownMargin = Prefs.MarginTop;
    }
    int changes = 0;
    int factories = 0;
    int arranged = 0;
    // -1 until the first UpdateChanges, so a test can tell whether a refill happened at all.
    int shownMargin = -1;

protected:
    void Factory() override
    {
        ++factories;
        // A distinct value, so a Factory that led to a refill shows as 50 in shownMargin.
        Prefs.MarginTop = 50;
    }
    void Arrange() override { ++arranged; }
};

// Only UpdatePreferences is counted. The navigation calls are not used by these tests and do
// nothing.
struct TMainProbe : IMainWindow {
    int updates = 0;
    void GotoYear(int) override {}
    void GotoDate(TKrvRefDate) override {}
    void UpdatePreferences() override { ++updates; }
};

struct PrefPageCommonTest : ::testing::Test {
    TConfigHome home;
    std::unique_ptr<TGeneralDM> dm = home.MakeDM();
    std::vector<QString> messages;
    std::vector<TMsgForm::TKind> kinds;

    void SetUp() override
    {
        SetMsgHook([this](TMsgForm::TKind kind, const QString &h, const QString &t) {
            kinds.push_back(kind);
            // Header and text are joined with '|' so one comparison checks both.
            messages.push_back(h + u'|' + t);
        });
        SetHelpHook([](int) {});
    }
    void TearDown() override
    {
        SetMsgHook({});
        SetHelpHook({});
    }
};

TEST_F(PrefPageCommonTest, HeaderCarriesTheFourButtonsWithTheirHints)
{
    TProbePage page(nullptr, nullptr, dm.get());
    EXPECT_EQ(page.Title()->text(), QStringLiteral("  Probe"));
    const std::pair<const char *, QString> buttons[] = {
        {"SaveBtn", QStringLiteral("Save Preferences to File<br>This also happens when the Application exits.<br>ShortCut: [Ctrl-S]")},
        {"FactoryBtn", QStringLiteral("Change to <b>Factory</b> Settings.<br>These are the recommended settings.<br>ShortCut: [Alt-F]")},
        {"RestoreBtn", QStringLiteral("Restore Preferences from File.<br>ShortCut: [Ctrl-R]")},
        {"HelpBtn", QStringLiteral("Open <b>Help.</b>")},
    };
    for (const auto &[name, hint] : buttons) {
        auto *button = page.findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), hint) << name;
    }
}

TEST_F(PrefPageCommonTest, SaveFixesTheImageThatRestoreReturnsTo)
{
    TMainProbe main;
    TProbePage page(nullptr, &main, dm.get());
    dm->LoadPreferences();
    Prefs.MarginTop = 77;
    page.SaveBtn()->click();
    // Exactly one message: the saved notice. Its kind is mkWarning even though its header reads
    // Information.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Information|Preferences have been saved!"));
    EXPECT_EQ(kinds[0], TMsgForm::mkWarning);
    // Saving must not alter the value in memory.
    EXPECT_EQ(Prefs.MarginTop, 77);

    Prefs.MarginTop = 120;
    const int mainBefore = main.updates;
    // Restore must bring back the saved 77, not the unsaved 120, refill the page, and notify the
    // main window.
    page.RestoreBtn()->click();
    EXPECT_EQ(Prefs.MarginTop, 77);
    EXPECT_EQ(page.shownMargin, 77);
    EXPECT_GT(main.updates, mainBefore);
}

TEST_F(PrefPageCommonTest, RestoreWithoutAConfigurationFileChangesNothing)
{
    TProbePage page(nullptr, nullptr, dm.get());
    // No configuration file has been written to this home, so Restore has nothing to read, and
    // both values must stay as set.
    Prefs.MarginTop = 99;
    Prefs.UIFontSize = 14;
    page.DoRestore();
    EXPECT_EQ(Prefs.MarginTop, 99);
    EXPECT_EQ(Prefs.UIFontSize, 14);
}

TEST_F(PrefPageCommonTest, FactoryRefillsTheControls)
{
    TProbePage page(nullptr, nullptr, dm.get());
    Prefs.MarginTop = 5;
    // Refills once by hand so that shownMargin is 5. After Factory, 50 can only come from a refill
    // that followed Factory.
    page.UpdateChanges();
    page.FactoryBtn()->click();
    EXPECT_EQ(page.factories, 1);
    EXPECT_EQ(page.shownMargin, 50);
}

TEST_F(PrefPageCommonTest, UpdatePreferencesCallsTheMainWindowOnlyWhenNotFromIt)
{
    TMainProbe main;
    TProbePage page(nullptr, &main, dm.get());
    const int arranged = page.arranged;
    // true means the call came from the main window, so the page must not call back into it. With
    // false it calls back exactly once.
    page.UpdatePreferences(true);
    EXPECT_EQ(main.updates, 0);
    page.UpdatePreferences(false);
    EXPECT_EQ(main.updates, 1);
    // Arrange runs on both calls, whichever way FromMain is set.
    EXPECT_EQ(page.arranged, arranged + 2);
    Prefs.UIFontSize = 15;
    page.UpdatePreferences(true);
    // The page's own font follows Prefs.UIFontSize when preferences are re-applied.
    EXPECT_EQ(page.font().pointSize(), 15);
}

// Ctrl+S, Alt+F and Ctrl+R reach the shown page's buttons through the main window's key table,
// and do nothing while another page is shown.
TEST_F(PrefPageCommonTest, ShortcutsReachTheButtonsThroughTheMainWindow)
{
    // All three preference modules are built as probe pages, so the shortcuts are tested on the
    // base class behaviour alone.
    for (TAppModule m : {modPrefUI, modPrefCalendar, modPrefPrinting})
        SetPageCreator(m, [this](QWidget *owner, IMainWindow *main) -> TAppPage * { return new TProbePage(owner, main, dm.get()); });
    {
        TMainForm form(dm.get());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (TAppModule m : {modPrefUI, modPrefCalendar, modPrefPrinting}) {
            form.DisplayForm(m);
            auto *page = static_cast<TProbePage *>(form.Page(m));
            // Cleared for each module, so each count covers only that page's Ctrl+S.
            messages.clear();
            EXPECT_TRUE(form.HandleKey(Qt::Key_S, Qt::ControlModifier));
            EXPECT_EQ(messages.size(), 1u) << m;
            EXPECT_TRUE(form.HandleKey(Qt::Key_F, Qt::AltModifier));
            // Exactly 1, because each module gets a new probe page and Alt+F is pressed once on
            // it.
            EXPECT_EQ(page->factories, 1) << m;
            const int changes = page->changes;
            EXPECT_TRUE(form.HandleKey(Qt::Key_R, Qt::ControlModifier));
            EXPECT_EQ(page->changes, changes + 1) << m;
        }
        form.DisplayForm(modSplash);
        // With the splash page shown, Ctrl+S must not be handled.
        EXPECT_FALSE(form.HandleKey(Qt::Key_S, Qt::ControlModifier, false));
    }
    // Creators are reset so that later tests build the real pages again.
    for (TAppModule m : {modPrefUI, modPrefCalendar, modPrefPrinting})
        SetPageCreator(m, {});
}
// Each page opens its own help topic, apart from the information page's and the calculator's.
TEST_F(PrefPageCommonTest, EveryPageHasItsOwnHelpTopic)
{
    TPrefUIForm ui(nullptr, nullptr, dm.get());
    TPrefCalendarForm calendar(nullptr, nullptr, dm.get());
    TPrefPrintingForm printing(nullptr, nullptr, dm.get());
    // The calendar page's second tab carries its own context, 10950, apart from the page's 10900.
    const std::pair<QWidget *, int> cases[] = {
        {&ui, 10800},
        {&calendar, 10900},
        {calendar.Tabs->widget(1), 10950},
        {&printing, 11000},
    };
    for (const auto &[widget, context] : cases) {
        EXPECT_EQ(HelpContextOf(widget), context);
        // Each context must be one the help system knows and must not fall back to the splash or
        // calculator topic.
        EXPECT_TRUE(HelpContextKnown(context)) << context;
        EXPECT_NE(context, HelpContextSplash);
        EXPECT_NE(context, HelpContextCalculator);
    }
}
} // namespace
