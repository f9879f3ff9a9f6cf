#include "DlgComments.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralAppStyler.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsGraphics.h"
#include "GeneralPages.h"
#include "Main.h"
#include "MainLog.h"
#include "MainNavBar.h"
#include "ShellTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QScreen>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QKeySequence>
#include <QAbstractButton>
#include <span>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// A stand-in page: named buttons that count their clicks, a focus control, a log line.
class TTestPage : public TAppPage {
public:
    // Counts the pages built for each module across all instances. SetUp clears it, and tests use
    // it to prove that each page is built only once.
    static inline std::map<TAppModule, int> created;
    TAppModule module;
    std::map<std::string, int> clicks;
    int copies = 0;
    int clears = 0;
    int updates = 0;
    bool lastFromMain = false;
    int year = 0;
    TKrvRefDate date = 0;
    QString logLine;
    // Named after the module's focusControl entry, so the window can find this control and focus
    // it when the page is shown.
    QLineEdit *focusControl;

    TTestPage(QWidget *owner, TAppModule m) : TAppPage(owner), module(m)
    {
        ++created[m];
        focusControl = new QLineEdit(this);
        focusControl->setObjectName(QString::fromLatin1(ModuleInfo(m).focusControl));
        // These are the button names the window's key table presses. Each click adds one to clicks
        // under that name, and name points at a string literal, so the captured pointer stays
        // valid.
        const char *names[] = {"EditHideBtn", "ToggleHideBtn", "DayHelpBtn", "HideBtn", "GotoSpecialDayBtn", "SearchBtn",
                               "FactoryBtn",  "RestoreBtn",    "SaveBtn"};
        for (const char *name : names) {
            auto *b = new QPushButton(QString::fromLatin1(name), this);
            b->setObjectName(QString::fromLatin1(name));
            connect(b, &QPushButton::clicked, this, [this, name] { ++clicks[name]; });
        }
        // The calendar preferences page gets a tab widget with its second tab current, so a test
        // can see the window switch it back to the first tab.
        if (m == modPrefCalendar) {
            auto *tabs = new QTabWidget(this);
            tabs->addTab(new QWidget, QStringLiteral("Main"));
            tabs->addTab(new QWidget, QStringLiteral("Months"));
            tabs->setCurrentIndex(1);
        }
    }
    // Counts calls and keeps the last FromMain flag, so a test can tell which pages the window
    // flagged.
    void UpdatePreferences(bool FromMain) override
    {
        ++updates;
        lastFromMain = FromMain;
    }
    // The window trims whatever this returns and skips it if it is blank, as the log tests show.
    QString GetLogInfo() override { return logLine; }
};

// Calculation modules and the durations tool also offer ICalcForm; the year and date modules
// take years and dates.
class TTestCalcPage : public TTestPage, public ICalcForm, public IYearPage, public IDatePage {
public:
    using TTestPage::TTestPage;
    // These overrides only record their calls or arguments, so a test can check that a key or Goto
    // call reached the page.
    void DoCopy() override { ++copies; }
    void DoClear() override { ++clears; }
    void DisplayYear(int y) override { year = y; }
    void DisplayDate(TKrvRefDate rd) override { date = rd; }
};

struct MainFixture : ::testing::Test {
    std::unique_ptr<TConfigHome> home;
    std::unique_ptr<TGeneralDM> dm;
    std::unique_ptr<TMainForm> form;
    std::vector<int> helpContexts;
    std::vector<std::string> messages;

    void SetUp() override
    {
        TTestPage::created.clear();
        // Every module from modSplash up to AppModuleCount gets a factory. The module number is
        // captured by value so each lambda builds its own module.
        for (int m = modSplash; m < AppModuleCount; ++m)
            SetPageCreator(static_cast<TAppModule>(m), [m](QWidget *owner, IMainWindow *) -> TAppPage * {
                const auto module = static_cast<TAppModule>(m);
                if (IsCalcModule(module))
                    return new TTestCalcPage(owner, module);
                return new TTestPage(owner, module);
            });
        SetHelpHook([this](int context) { helpContexts.push_back(context); });
        // Messages are stored as "heading|text" strings, so a test can count them or match both
        // parts at once.
        SetMsgHook([this](TMsgForm::TKind, const QString &h, const QString &t) { messages.push_back(QString(h + u'|' + t).toStdString()); });
        home = std::make_unique<TConfigHome>();
    }
    void TearDown() override
    {
        // The window goes first because it was built on the data module, and the data module goes
        // before the home it was made from.
        form.reset();
        dm.reset();
        home.reset();
        for (int m = modSplash; m < AppModuleCount; ++m)
            SetPageCreator(static_cast<TAppModule>(m), {});
        SetHelpHook({});
        SetMsgHook({});
    }
    void Start()
    {
        dm = home->MakeDM();
        form = std::make_unique<TMainForm>(dm.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // FirstActivation runs only once the window is exposed. The activation wait's result is
        // discarded, so the tests do not depend on the window becoming active.
        form->FirstActivation();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get());
    }
    // The static_cast holds because every factory above builds a TTestPage or a class derived from
    // it.
    TTestPage *Page(TAppModule m) { return static_cast<TTestPage *>(form->Page(m)); }
    // Keys go to the focused control (or the window), through the window's look-ahead.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A key goes to the focused widget, or to the window when nothing in this window has
        // focus, so the window's key handling sees it the way it would see a user's key.
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != form.get())
            target = form.get();
        QTest::keyClick(target, key, mods);
    }
};

TEST_F(MainFixture, StartUpWithNoFile)
{
    Start();
    // Without a config file the window starts at its design size, with the minimum 1000 x 600, on
    // the year calculation page of the Calculations panel, with a 220-pixel navigation bar and a
    // 210-pixel log.
    EXPECT_FALSE(form->FirstRun());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kalendo Pro v10.2"));
    EXPECT_EQ(form->size(), QSize(TMainForm::DesignWidth, TMainForm::DesignHeight));
    EXPECT_EQ(form->minimumSize(), QSize(1000, 600));
    EXPECT_EQ(form->CurrentModule(), modCalcYear);
    EXPECT_EQ(form->NavBar->ActivePanel(), npCalculations);
    EXPECT_EQ(form->NavBar->width(), 220);
    EXPECT_EQ(form->NavBar->SplitterPosition(), 4);
    EXPECT_TRUE(form->LogPanel->isVisible());
    EXPECT_EQ(form->LogPanel->height(), 210);
    EXPECT_EQ(TTestPage::created[modCalcYear], 1);
    EXPECT_TRUE(Page(modCalcYear)->focusControl->hasFocus());
    EXPECT_EQ(Page(modCalcYear)->focusControl->objectName(), QStringLiteral("DesiredYear"));
    EXPECT_EQ(form->NavBar->PanelCaption(0), QStringLiteral("Calculations"));
    EXPECT_EQ(form->NavBar->ItemList(npInfo)->item(2)->text(), QStringLiteral("Help System"));
    EXPECT_EQ(form->NavBar->PanelButton(npTools)->toolTip(), QStringLiteral("Extra Tools<br>ShortCut: [Alt-O]  "));
}

TEST_F(MainFixture, StartUpWithAFileRestoresGeometryAndNavigation)
{
    // The stored geometry, a collapsed navigation bar, splitter position 2, a hidden log, font
    // size 11 and style 12 must all be applied by Start.
    home->WriteConfig("[Defaults]\nModules Collapsed=1\nWindow Left=40\nWindow Top=30\nWindow Width=1050\nWindow Height=650\n"
                      "NavBar Splitter=2\nHide Log=1\nFontSize=11\nWindow Style=12\n");
    Start();
    EXPECT_TRUE(form->NavBar->Collapsed());
    EXPECT_EQ(form->NavBar->width(), TNavBar::CollapsedWidth);
    EXPECT_EQ(form->NavBar->SplitterPosition(), 2);
    // The stored size, within the screen (the offscreen test screen is 800 x 600) and the window's
    // minimum size.
    const QSize expected = QSize(1050, 650).boundedTo(form->screen()->availableGeometry().size()).expandedTo(form->minimumSize());
    EXPECT_EQ(form->size(), expected);
    EXPECT_EQ(form->geometry().topLeft(), QPoint(40, 30));
    EXPECT_TRUE(form->LogPanel->Hidden());
    EXPECT_EQ(form->font().pointSize(), 11);
    EXPECT_EQ(dm->AdvAppStyler1()->StyleIndex(), 12);
    // At the end the window's state goes back into the file.
    form->NavBar->SetCollapsed(false);
    form->NavBar->SetSplitterPosition(3);
    form.reset();
    dm.reset();
    const QByteArray file = home->ReadConfig();
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Modules Collapsed")), QStringLiteral("0"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("NavBar Splitter")), QStringLiteral("3"));
    // The width saved is the clamped width actually used, not the 1050 that was read.
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Window Width")), QString::number(expected.width()));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Window Left")), QStringLiteral("40"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Hide Log")), QStringLiteral("1"));
}

TEST_F(MainFixture, AStoredWidthOfZeroKeepsTheDesignBounds)
{
    // A stored width of 0 makes the whole rectangle ignored, so the design size is used.
    home->WriteConfig("[Defaults]\nWindow Left=300\nWindow Top=200\nWindow Width=0\nWindow Height=650\n");
    Start();
    EXPECT_EQ(form->size(), QSize(TMainForm::DesignWidth, TMainForm::DesignHeight));
}

TEST_F(MainFixture, ARectangleOnNoScreenIsNotUsed)
{
    // A rectangle on no screen is likewise dropped for the design size.
    home->WriteConfig("[Defaults]\nWindow Left=90000\nWindow Top=90000\nWindow Width=1100\nWindow Height=700\n");
    Start();
    EXPECT_EQ(form->size(), QSize(TMainForm::DesignWidth, TMainForm::DesignHeight));
}

TEST_F(MainFixture, PagesAreCreatedOnceAndPanelsRememberTheirLastPage)
{
    Start();
    Page(modCalcYear)->focusControl->setText(QStringLiteral("2024"));
    // The first visit to the Setup panel shows User Interface and gives the focus to the panel's
    // item list.
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(form->NavBar->ActivePanel(), npSetup);
    EXPECT_EQ(form->CurrentModule(), modPrefUI); // the Setup panel's first time: User Interface
    EXPECT_TRUE(form->NavBar->ItemList(npSetup)->hasFocus());
    form->DisplayForm(modPrefCalendar);
    EXPECT_EQ(form->NavBar->HighlightedItem(npSetup), 1);
    // Showing the calendar preferences page switches its tab widget back to the first tab.
    EXPECT_EQ(Page(modPrefCalendar)->findChild<QTabWidget *>()->currentIndex(), 0);
    Key(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(form->CurrentModule(), modCalcYear);
    // Going back keeps the year page's typed text, because the same page object is shown again
    // rather than rebuilt.
    EXPECT_EQ(Page(modCalcYear)->focusControl->text(), QStringLiteral("2024")); // kept with its input
    Key(Qt::Key_S, Qt::AltModifier);
    // Each panel returns to the page it last showed.
    EXPECT_EQ(form->CurrentModule(), modPrefCalendar); // back to the page last shown from Setup
    // After all this switching, every page that was built was built exactly once.
    for (auto [m, n] : TTestPage::created)
        EXPECT_EQ(n, 1) << int(m);
    form->DisplayForm(modPrefPrinting);
    EXPECT_EQ(form->NavBar->HighlightedItem(npSetup), 2);
    form->DisplayForm(modPrefUpdates);
    EXPECT_EQ(form->NavBar->HighlightedItem(npSetup), 3);
    // The log panel is hidden while a Setup page is shown.
    EXPECT_FALSE(form->LogPanel->isVisibleTo(form.get()));
}

TEST_F(MainFixture, ChoosingItemsShowsTheirPages)
{
    Start();
    QListWidget *calc = form->NavBar->ItemList(npCalculations);
    // Item 3 of the Calculations list is clicked at the centre of its visual rectangle, which
    // shows the date range page.
    const QRect r = calc->visualItemRect(calc->item(3));
    QTest::mouseClick(calc->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(form->CurrentModule(), modCalcDateRange);
    EXPECT_EQ(TTestPage::created[modCalcDateRange], 1);
    form->NavBar->SetActivePanel(npInfo, true);
    QListWidget *info = form->NavBar->ItemList(npInfo);
    // Info item 2 is the help item, so clicking it sends context 9000 to the help hook rather than
    // just showing a page.
    QTest::mouseClick(info->viewport(), Qt::LeftButton, Qt::NoModifier, info->visualItemRect(info->item(2)).center());
    ASSERT_EQ(helpContexts.size(), 1u);
    EXPECT_EQ(helpContexts[0], 9000);
}

TEST_F(MainFixture, GotoYearAndGotoDate)
{
    Start();
    Key(Qt::Key_I, Qt::AltModifier);
    // GotoDate switches to the date page in the Calculations panel, highlights item 1, and passes
    // the value unchanged to DisplayDate.
    form->GotoDate(738957);
    EXPECT_EQ(form->CurrentModule(), modCalcDate);
    EXPECT_EQ(form->NavBar->ActivePanel(), npCalculations);
    EXPECT_EQ(form->NavBar->HighlightedItem(npCalculations), 1);
    EXPECT_EQ(Page(modCalcDate)->date, 738957);
    // GotoYear likewise moves to item 0 and passes 1999 to DisplayYear.
    form->GotoYear(1999);
    EXPECT_EQ(form->CurrentModule(), modCalcYear);
    EXPECT_EQ(form->NavBar->HighlightedItem(npCalculations), 0);
    EXPECT_EQ(Page(modCalcYear)->year, 1999);
}

TEST_F(MainFixture, LogKeysPressTheLogButtonsWhileTheLogIsShown)
{
    Start();
    TTestPage *year = Page(modCalcYear);
    // The spaces around the text are trimmed before the line is added to the log.
    year->logLine = QStringLiteral("  Leap Year: Yes  ");
    Key(Qt::Key_F2);
    // Two F2 presses add two lines, and the selection follows the newest line.
    Key(Qt::Key_F2);
    EXPECT_EQ(form->LogPanel->Lines(), QStringList({QStringLiteral("Leap Year: Yes"), QStringLiteral("Leap Year: Yes")}));
    EXPECT_EQ(form->LogPanel->SelectedIndex(), 1);
    EXPECT_TRUE(form->LogPanel->LogBtn->hasFocus()); // pressing gives the button the focus
    // A line of only blanks adds nothing and leaves the selection where it was.
    year->logLine = QStringLiteral(" \t ");
    Key(Qt::Key_F2);
    EXPECT_EQ(form->LogPanel->Lines().size(), 2);
    EXPECT_EQ(form->LogPanel->SelectedIndex(), 1);
    Key(Qt::Key_F4);
    // F4 copies every line, each ending in CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Leap Year: Yes\r\nLeap Year: Yes\r\n"));
    int prints = 0;
    // PrintRunner replaces real printing, so F6 can be checked by counting calls and the lines
    // handed over.
    form->LogPanel->PrintRunner = [&](const QStringList &lines) {
        ++prints;
        EXPECT_EQ(lines.size(), 2);
    };
    Key(Qt::Key_F6);
    EXPECT_EQ(prints, 1);
    QTemporaryDir dir;
    // The save runner returns an accepted choice with UTF-16 little-endian encoding, so the file
    // must start with FF FE.
    form->LogPanel->SaveDialogRunner = [&] { return TSaveChoice{true, dir.filePath(QStringLiteral("log.txt")), leUnicode}; };
    Key(Qt::Key_F5);
    QFile saved(dir.filePath(QStringLiteral("log.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("\xFF\xFE" "L\0e\0a\0p\0"));
    // The comment runner checks the divider and accepts, so F7 appends the divider line.
    form->LogPanel->CommentDialogRunner = [](TPaperComments &c) {
        c.UseDivider = true;
        return true;
    };
    Key(Qt::Key_F7);
    EXPECT_EQ(form->LogPanel->Lines().last(), QString(49, u'-'));
    EXPECT_EQ(form->LogPanel->SelectedIndex(), 1); // comments leave the selection alone
    // F8 collapses the log to under 60 pixels and relabels the button. Pressing it again restores
    // the 210-pixel height and keeps the lines and the selection.
    Key(Qt::Key_F8);
    EXPECT_TRUE(form->LogPanel->Hidden());
    EXPECT_EQ(form->LogPanel->HideLogBtn->text(), QStringLiteral("Show Log"));
    EXPECT_LT(form->LogPanel->height(), 60);
    Key(Qt::Key_F8);
    EXPECT_FALSE(form->LogPanel->Hidden());
    EXPECT_EQ(form->LogPanel->height(), 210);
    EXPECT_EQ(form->LogPanel->Lines().size(), 3);
    EXPECT_EQ(form->LogPanel->SelectedIndex(), 1);
    // A consumed key switches the key beep off until it is released.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_TRUE(form->LogPanel->Lines().isEmpty());
    EXPECT_TRUE(form->SoundOff());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_FALSE(form->SoundOff());
}

TEST_F(MainFixture, ASaveThatFailsIsReportedAndTheLogStays)
{
    Start();
    Page(modCalcYear)->logLine = QStringLiteral("x");
    Key(Qt::Key_F2);
    // A save into a missing folder raises one message and keeps the log lines.
    form->LogPanel->SaveDialogRunner = [] { return TSaveChoice{true, QStringLiteral("/no/such/folder/log.txt"), leUTF8}; };
    Key(Qt::Key_F5);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(form->LogPanel->Lines(), QStringList{QStringLiteral("x")});
    // A default TSaveChoice counts as cancelled, so the save raises no further message.
    form->LogPanel->SaveDialogRunner = [] { return TSaveChoice{}; }; // cancelled: nothing
    Key(Qt::Key_F5);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainFixture, DeleteRemovesTheSelectedLineOnce)
{
    Start();
    form->LogPanel->AppendLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    form->LogPanel->LogList->setCurrentRow(1);
    // The first click removes "b". The second click leaves two lines, so the delete does not carry
    // on to another line.
    form->LogPanel->DelLogLineBtn->click();
    EXPECT_EQ(form->LogPanel->Lines(), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    form->LogPanel->DelLogLineBtn->click();
    EXPECT_EQ(form->LogPanel->Lines().size(), 2);
    // Alt+F3, which the button's hint names, is no key of the table.
    EXPECT_FALSE(form->HandleKey(Qt::Key_F3, Qt::AltModifier, false));
}

TEST_F(MainFixture, LogKeysOnAPreferencesPageReachTheFocusedControl)
{
    Start();
    // On a preferences page the log is hidden, and the window does not consume its F-keys.
    form->DisplayForm(modPrefUI);
    ASSERT_FALSE(form->LogPanel->isVisibleTo(form.get()));
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        SCOPED_TRACE(int(k));
        EXPECT_FALSE(form->HandleKey(k, Qt::NoModifier, false));
    }
    // F8 then goes to the focused control and does not show or hide the log.
    Key(Qt::Key_F8);
    EXPECT_FALSE(form->LogPanel->Hidden());
}

TEST_F(MainFixture, LogKeysOfHiddenButtonsDoNothingWhileTheLogIsCollapsed)
{
    Start();
    Page(modCalcYear)->logLine = QStringLiteral("x");
    // While the log is collapsed, F2 adds nothing, but F8 is still consumed so the log can be
    // shown again.
    form->LogPanel->SetHidden(true);
    Key(Qt::Key_F2);
    EXPECT_TRUE(form->LogPanel->Lines().isEmpty());
    EXPECT_TRUE(form->HandleKey(Qt::Key_F8, Qt::NoModifier, false));
}

TEST_F(MainFixture, TheKeyTable)
{
    Start();
    // Each case starts from current, asks HandleKey whether the key would be consumed, then sends
    // the real key and checks the module, the panel, and which button was clicked.
    struct Case {
        const char *name;
        TAppModule current;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool consumed;
        TAppModule after;
        int panelAfter; // -1: unchanged
        const char *button; // clicked on the page that was current, or ""
    };
    // clang-format off
    const Case cases[] = {
        {"F10 shows Info/About",            modCalcDate,      Qt::Key_F10, Qt::NoModifier,      true,  modSplash,        npInfo,         ""},
        {"F10 with Shift does nothing",     modCalcDate,      Qt::Key_F10, Qt::ShiftModifier,   false, modCalcDate,      -1,             ""},
        {"Shift+F9 shows What's New",       modCalcDate,      Qt::Key_F9,  Qt::ShiftModifier,   true,  modFileView,      npInfo,         ""},
        {"Alt+E on the year page",          modCalcYear,      Qt::Key_E,   Qt::AltModifier,     true,  modCalcYear,      -1,             "EditHideBtn"},
        {"Alt+E elsewhere does nothing",    modCalcDate,      Qt::Key_E,   Qt::AltModifier,     false, modCalcDate,      -1,             ""},
        {"Alt+H on the year page",          modCalcYear,      Qt::Key_H,   Qt::AltModifier,     true,  modCalcYear,      -1,             "ToggleHideBtn"},
        {"Alt+H elsewhere does nothing",    modToolsDuration, Qt::Key_H,   Qt::AltModifier,     false, modToolsDuration, -1,             ""},
        {"Alt+I opens Info at its last page", modCalcYear,    Qt::Key_I,   Qt::AltModifier,     true,  modFileView,      npInfo,         ""},
        {"Alt+M shows the year page",       modCalcDate,      Qt::Key_M,   Qt::AltModifier,     true,  modCalcYear,      npCalculations, ""},
        {"Alt+M on the year page",          modCalcYear,      Qt::Key_M,   Qt::AltModifier,     true,  modCalcYear,      -1,             ""},
        {"Ctrl+M does nothing",             modCalcDate,      Qt::Key_M,   Qt::ControlModifier, false, modCalcDate,      -1,             ""},
        {"Alt+O opens Tools",               modCalcYear,      Qt::Key_O,   Qt::AltModifier,     true,  modToolsDuration, npTools,        ""},
        {"Alt+S opens Setup",               modCalcYear,      Qt::Key_S,   Qt::AltModifier,     true,  modPrefUI,        npSetup,        ""},
        {"Ctrl+F1 on the year page",        modCalcYear,      Qt::Key_F1,  Qt::ControlModifier, true,  modCalcYear,      -1,             "DayHelpBtn"},
        {"Ctrl+F7 on the year page",        modCalcYear,      Qt::Key_F7,  Qt::ControlModifier, true,  modCalcYear,      -1,             "HideBtn"},
        {"Ctrl+F8 on the year page",        modCalcYear,      Qt::Key_F8,  Qt::ControlModifier, true,  modCalcYear,      -1,             "GotoSpecialDayBtn"},
        {"Ctrl+F9 on the year page",        modCalcYear,      Qt::Key_F9,  Qt::ControlModifier, true,  modCalcYear,      -1,             "SearchBtn"},
        {"Ctrl+F9 elsewhere does nothing",  modCalcDate,      Qt::Key_F9,  Qt::ControlModifier, false, modCalcDate,      -1,             ""},
        {"Alt+F on User Interface",         modPrefUI,        Qt::Key_F,   Qt::AltModifier,     true,  modPrefUI,        -1,             "FactoryBtn"},
        {"Alt+F on Calendar",               modPrefCalendar,  Qt::Key_F,   Qt::AltModifier,     true,  modPrefCalendar,  -1,             "FactoryBtn"},
        {"Alt+F on Printing",               modPrefPrinting,  Qt::Key_F,   Qt::AltModifier,     true,  modPrefPrinting,  -1,             "FactoryBtn"},
        {"Alt+F on Updates",                modPrefUpdates,   Qt::Key_F,   Qt::AltModifier,     true,  modPrefUpdates,   -1,             "FactoryBtn"},
        {"Ctrl+R on a preferences page",    modPrefUI,        Qt::Key_R,   Qt::ControlModifier, true,  modPrefUI,        -1,             "RestoreBtn"},
        {"Ctrl+S on a preferences page",    modPrefPrinting,  Qt::Key_S,   Qt::ControlModifier, true,  modPrefPrinting,  -1,             "SaveBtn"},
        {"Alt+F on a calculation page",     modCalcYear,      Qt::Key_F,   Qt::AltModifier,     false, modCalcYear,      -1,             ""},
        {"Ctrl+S on a calculation page",    modCalcYear,      Qt::Key_S,   Qt::ControlModifier, false, modCalcYear,      -1,             ""},
        {"Ctrl+Shift+S on a preferences page", modPrefUI,     Qt::Key_S,   Qt::ControlModifier | Qt::ShiftModifier, false, modPrefUI, -1, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The current module's panel is activated first, so the window does not pick a page
        // remembered from an earlier case.
        form->NavBar->SetActivePanel(ModuleInfo(c.current).panel, false);
        form->DisplayForm(c.current);
        const int panelBefore = form->NavBar->ActivePanel();
        TTestPage *page = Page(c.current);
        const std::map<std::string, int> before = page->clicks;
        // Each named button must count exactly one click, even though HandleKey and Key both run
        // here, so the call with false must not press the button itself.
        EXPECT_EQ(form->HandleKey(c.key, c.mods, false), c.consumed);
        Key(c.key, c.mods);
        EXPECT_EQ(form->CurrentModule(), c.after);
        // A panelAfter of -1 means the panel must stay the one that was active before the key.
        EXPECT_EQ(form->NavBar->ActivePanel(), c.panelAfter < 0 ? panelBefore : c.panelAfter);
        for (const auto &[name, n] : page->clicks) {
            // A button that was not clicked before the key counts as 0 clicks.
            const int was = before.count(name) ? before.at(name) : 0;
            EXPECT_EQ(n - was, name == c.button ? 1 : 0) << name;
        }
    }
}

// Every entry of the window's key table acts where it applies, and its button exists there; no
// entry hides another of the same key and target.
TEST_F(MainFixture, EveryEntryOfTheKeyTableActs)
{
    Start();
    // Every entry of the key table is checked, with the key sequence used as the trace label when
    // the entry names no button.
    const std::span<const TShellKey> keys = ShellKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const TShellKey &k = keys[i];
        SCOPED_TRACE(k.Button ? k.Button : QKeySequence(k.Key | k.Modifiers.toInt()).toString().toStdString());
        // No earlier entry may have the same key, modifiers and target, because a later duplicate
        // would never be reached.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(keys[j].Key == k.Key && keys[j].Modifiers == k.Modifiers && keys[j].Target == k.Target);
        // Each entry is tried on a page where it applies: year-page entries on the year page,
        // preference entries on User Interface, and all others on the date page.
        const TAppModule where = k.Target == TShellKeyTarget::YearPage   ? modCalcYear
                                 : k.Target == TShellKeyTarget::PrefPage ? modPrefUI
                                                                         : modCalcDate;
        form->NavBar->SetActivePanel(ModuleInfo(where).panel, false);
        form->DisplayForm(where);
        if (k.Command == TShellCommand::PressButton) {
            // Log-panel buttons are looked up under the log panel, and all others under the page.
            QWidget *owner = k.Target == TShellKeyTarget::LogPanel ? static_cast<QWidget *>(form->LogPanel) : Page(where);
            EXPECT_NE(owner->findChild<QAbstractButton *>(QLatin1String(k.Button)), nullptr);
        }
        EXPECT_TRUE(form->HandleKey(k.Key, k.Modifiers, false));
    }
}

TEST_F(MainFixture, CopyAndClearReachTheCalculationPage)
{
    Start();
    // On a calculation page, Ctrl+C and Alt+L reach DoCopy and DoClear once each.
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(Page(modCalcYear)->copies, 1);
    EXPECT_EQ(Page(modCalcYear)->clears, 1);
    // On a page that is no calculation, Ctrl+C and Alt+L stay with the focused control.
    form->DisplayForm(modPrefUI);
    // On a preferences page the window does not consume them, so Ctrl+C copies the edit's selected
    // text as usual.
    EXPECT_FALSE(form->HandleKey(Qt::Key_C, Qt::ControlModifier, false));
    EXPECT_FALSE(form->HandleKey(Qt::Key_L, Qt::AltModifier, false));
    Page(modPrefUI)->focusControl->setText(QStringLiteral("abc"));
    Page(modPrefUI)->focusControl->selectAll();
    QApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
}

TEST_F(MainFixture, HelpKeys)
{
    Start();
    struct Case {
        const char *name;
        Qt::Key key;
        int context;
    };
    // Alt+U, Alt+F1 and Alt+F2 each open one help context. They also move to the Info panel,
    // highlight the help item and focus its list.
    const Case cases[] = {{"Alt+U", Qt::Key_U, 10450}, {"Alt+F1", Qt::Key_F1, 9000}, {"Alt+F2", Qt::Key_F2, 10700}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->DisplayForm(modCalcYear);
        helpContexts.clear();
        Key(c.key, Qt::AltModifier);
        ASSERT_EQ(helpContexts.size(), 1u);
        EXPECT_EQ(helpContexts[0], c.context);
        EXPECT_EQ(form->NavBar->ActivePanel(), npInfo);
        EXPECT_EQ(form->NavBar->HighlightedItem(npInfo), HelpSystemItem);
        EXPECT_TRUE(form->NavBar->ItemList(npInfo)->hasFocus());
    }
}

TEST_F(MainFixture, F1OpensTheHelpOfTheFocusedControl)
{
    // The F1 handling is installed before Start, so the window's controls see it from the start.
    InstallHelpKey();
    Start();
    // F1 opens the focused control's own context when it has one.
    SetHelpContext(Page(modCalcYear)->focusControl, 12345);
    Page(modCalcYear)->focusControl->setFocus();
    Key(Qt::Key_F1);
    ASSERT_EQ(helpContexts.size(), 1u);
    EXPECT_EQ(helpContexts[0], 12345);
    // With the control's context set to 0, F1 falls back to the window's context.
    SetHelpContext(Page(modCalcYear)->focusControl, 0);
    Key(Qt::Key_F1);
    EXPECT_EQ(helpContexts.back(), 9000); // the window's own context
}

TEST_F(MainFixture, PreferencesReachEveryCreatedPage)
{
    Start();
    // Showing these pages builds them, so UpdatePreferences has created pages to reach.
    for (TAppModule m : {modPrefUI, modPrefCalendar, modPrefPrinting, modPrefUpdates, modCalcDate})
        form->DisplayForm(m);
    form->UpdatePreferences();
    // Only User Interface and Calendar are flagged FromMain, while the other pages are updated
    // without that flag.
    EXPECT_TRUE(Page(modPrefUI)->lastFromMain);
    EXPECT_TRUE(Page(modPrefCalendar)->lastFromMain);
    EXPECT_FALSE(Page(modPrefPrinting)->lastFromMain);
    EXPECT_FALSE(Page(modPrefUpdates)->lastFromMain);
    EXPECT_GE(Page(modCalcDate)->updates, 1);
    // A new font name and size reach the window, the shared drawing, calendar and calculator
    // settings, and the log label.
    Prefs.UIFontName = QStringLiteral("DejaVu Sans");
    Prefs.UIFontSize = 13;
    form->UpdatePreferences();
    EXPECT_EQ(form->font().pointSize(), 13);
    EXPECT_EQ(dm->DefUICtrl()->DrawSettings()->HeaderFont().pointSize(), 13);
    EXPECT_EQ(dm->DefUICtrl()->CalendarSettings()->DisplayFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(dm->DefUICtrl()->CalculatorSettings()->DisplayFont().pointSize(), 13);
    QFont label = form->LogPanel->LogLabel->font();
    // The log label stays 2 points above the font size and bold: 13 + 2 = 15.
    EXPECT_EQ(label.pointSize(), 15);
    EXPECT_TRUE(label.bold());
}

TEST_F(MainFixture, UnbuiltPagesAreOfferedDisabledAndLeaveTheHostEmpty)
{
    // Clearing the creator before Start leaves Time Zones listed but disabled.
    SetPageCreator(modCalcTimeZone, {});
    Start();
    QListWidgetItem *zones = form->NavBar->ItemList(npCalculations)->item(5);
    EXPECT_EQ(zones->text(), QStringLiteral("Time Zones"));
    EXPECT_FALSE(zones->flags() & Qt::ItemIsEnabled);
    // Showing the module anyway switches to it, and the host shows the page named EmptyPage with
    // the log visible.
    form->DisplayForm(modCalcTimeZone);
    EXPECT_EQ(form->CurrentModule(), modCalcTimeZone);
    EXPECT_EQ(form->HostPanel->currentWidget()->objectName(), QStringLiteral("EmptyPage"));
    EXPECT_TRUE(form->LogPanel->isVisibleTo(form.get()));
    // With no page there is no log line to add.
    Key(Qt::Key_F2); // no page, no line
    EXPECT_TRUE(form->LogPanel->Lines().isEmpty());
}

TEST_F(MainFixture, TheWindowThatNeverRanItsFirstStepsDoesNotOverwriteTheFile)
{
    home->WriteConfig("[Defaults]\nFontSize=15\n");
    // The window is built but never shown or given FirstActivation. Destroying it must leave the
    // file exactly as it was written.
    dm = home->MakeDM();
    form = std::make_unique<TMainForm>(dm.get());
    form.reset();
    dm.reset();
    EXPECT_EQ(home->ReadConfig(), QByteArray("[Defaults]\nFontSize=15\n"));
}

// The comment dialog on its own.
struct CommentFixture : ::testing::Test {
    // The shared control settings the dialog is built on. A test changes the Esc setting through
    // them.
    TKrvUICtrl ui;
    std::unique_ptr<TCommentForm> form;
    void Open(const TPaperComments &c)
    {
        // A new Open destroys the previous dialog through the unique_ptr before building the next
        // one.
        form = std::make_unique<TCommentForm>(nullptr, &ui);
        form->LoadComments(c);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(CommentFixture, LoadsTheOptionsAndEnablesTheEditsFromTheirBoxes)
{
    TPaperComments c;
    c.UseTitle = true;
    c.Title = QStringLiteral("T");
    c.Author = QStringLiteral("jane");
    c.TimeStampType = 2;
    Open(c);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Add Comment"));
    EXPECT_TRUE(form->Title->isEnabled());
    // The author text is loaded but its edit stays disabled until its box is checked, as the next
    // lines show.
    EXPECT_FALSE(form->Author->isEnabled());
    EXPECT_EQ(form->Author->text(), QStringLiteral("jane"));
    EXPECT_EQ(form->TimeStampRG->ItemIndex(), 2);
    form->AuthorCB->SetChecked(true);
    EXPECT_TRUE(form->Author->isEnabled());
    EXPECT_EQ(form->TimeStampRG->Items(),
              QStringList({QStringLiteral("No Time Stamp"), QStringLiteral("Date Only Time Stamp"), QStringLiteral("Full Time Stamp")}));
    // The title box is as tall as its edit.
    EXPECT_EQ(form->TitleCB->height(), form->Title->height());
}

TEST_F(CommentFixture, AltLClearsTheFields)
{
    TPaperComments c;
    c.UseTitle = true;
    c.Title = QStringLiteral("T");
    c.UseAuthor = true;
    c.Author = QStringLiteral("jane");
    c.TimeStampType = 1;
    Open(c);
    form->Title->setFocus();
    // Alt+L empties both texts, clears their boxes and the time stamp, and leaves the divider
    // checked and the dialog open. SoundOff holds until the key is released.
    QTest::keyPress(form->Title, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(form->SoundOff());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_FALSE(form->SoundOff());
    const TPaperComments cleared = form->Comments();
    EXPECT_FALSE(cleared.UseTitle);
    EXPECT_FALSE(cleared.UseAuthor);
    EXPECT_TRUE(cleared.Title.isEmpty());
    EXPECT_TRUE(cleared.Author.isEmpty());
    EXPECT_EQ(cleared.TimeStampType, 0);
    EXPECT_TRUE(cleared.UseDivider);
    EXPECT_FALSE(form->Title->isEnabled());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CommentFixture, EnterAnywhereIsDoneAndEscCancels)
{
    Open(TPaperComments{});
    form->DividerCB->setFocus();
    // Space checks the divider, and Return on any control accepts the dialog.
    QTest::keyClick(form->DividerCB, Qt::Key_Space);
    QTest::keyClick(form->DividerCB, Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->Comments().UseDivider);
    Open(TPaperComments{});
    form->TimeStampRG->setFocus();
    // The check boxes would undo with Esc (the shared settings say so); the dialog sees it first.
    ui.InputSettings()->SetEscAsUndo(true);
    QTest::keyClick(form->TimeStampRG, Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CommentFixture, DoneStoresTheOptionsCancelKeepsThem)
{
    TPaperComments options;
    options.Author = QStringLiteral("jane");
    // Done: both texts are stored even with their boxes off.
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<TCommentForm *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->Title->setText(QStringLiteral("typed, box off"));
        f->DividerCB->SetChecked(true);
        f->DoneBtn->click();
    });
    EXPECT_TRUE(ShowCommentDialog(options, nullptr, &ui));
    // Done stores the title text even though its box is off, and keeps the author text that was
    // passed in.
    EXPECT_EQ(options.Title, QStringLiteral("typed, box off"));
    EXPECT_FALSE(options.UseTitle);
    EXPECT_TRUE(options.UseDivider);
    EXPECT_EQ(options.Author, QStringLiteral("jane"));
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<TCommentForm *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->Title->setText(QStringLiteral("thrown away"));
        f->CancelBtn->click();
    });
    // Cancel returns false and leaves options exactly as the earlier Done left them.
    EXPECT_FALSE(ShowCommentDialog(options, nullptr, &ui));
    EXPECT_EQ(options.Title, QStringLiteral("typed, box off"));
}

TEST(MessageBox, CaptionsHeadingAndBody)
{
    TMsgForm info(TMsgForm::mkInformation, QStringLiteral("Information"), QStringLiteral("Preferences have been saved!"));
    // The caption comes from the kind, not the heading: the warning's heading "Careful" still
    // gives a Warning caption.
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Kalendo Pro- Information"));
    EXPECT_EQ(info.HeadingLabel()->text(), QStringLiteral("Information"));
    // The body is wrapped in a centered paragraph.
    EXPECT_EQ(info.BodyLabel()->text(), QStringLiteral("<P align=\"center\">Preferences have been saved!</P>"));
    EXPECT_EQ(info.OkBtn()->text(), QStringLiteral("Ok"));
    TMsgForm warning(TMsgForm::mkWarning, QStringLiteral("Careful"), QStringLiteral("x"));
    EXPECT_EQ(warning.windowTitle(), QStringLiteral("Kalendo Pro- Warning"));
}

TEST(MessageBox, FontsSizesAndKeys)
{
    const int saved = Prefs.UIFontSize;
    for (const int size : {9, 0}) {
        SCOPED_TRACE(size);
        // With a size of 0 the desktop's size stays, so only a positive base is required.
        Prefs.UIFontSize = size; // 0: a broken preference keeps the desktop's size
        TMsgForm box(TMsgForm::mkInformation, QStringLiteral("Heading"), QStringLiteral("Body"));
        const int base = box.font().pointSize();
        EXPECT_GT(base, 0);
        if (size > 0) {
            EXPECT_EQ(base, size);
        }
        // The body is 2 points and the heading 4 points above the box's font.
        EXPECT_EQ(box.BodyLabel()->font().pointSize(), base + 2);
        EXPECT_EQ(box.HeadingLabel()->font().pointSize(), base + 4);
        EXPECT_TRUE(box.BodyLabel()->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(box.OkBtn()->isDefault());
    }
    Prefs.UIFontSize = saved;
    for (const auto &[key, result] : {std::pair{Qt::Key_Return, int{QDialog::Accepted}}, std::pair{Qt::Key_Escape, int{QDialog::Rejected}}}) {
        TMsgForm box(TMsgForm::mkWarning, QStringLiteral("Heading"), QStringLiteral("Body"));
        // The key is sent from a zero timer, so it arrives inside exec. Return accepts and Escape
        // rejects.
        QTimer::singleShot(0, &box, [&box, key = key] { QTest::keyClick(&box, key); });
        EXPECT_EQ(box.exec(), result);
    }
}

TEST(HelpWindow, ContextsOpenTheirAnchors)
{
    // The first ShowHelp creates the help window and opens the anchor named after the context.
    ShowHelp(10700);
    THelpForm *help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentContext(), 10700);
    EXPECT_TRUE(help->Browser()->toHtml().contains(QStringLiteral("Files and folders")));
    EXPECT_EQ(help->Browser()->source().fragment(), QStringLiteral("10700"));
    // An unknown context opens the contents context 9000.
    ShowHelp(424242); // unknown: the contents
    EXPECT_EQ(help->CurrentContext(), 9000);
    for (int context : {9000, 10450, 10700, 10750, 100240}) {
        EXPECT_TRUE(HelpContextKnown(context));
        EXPECT_TRUE(help->Browser()->toHtml().contains(QStringLiteral("name=\"%1\"").arg(context))) << context;
    }
    // A page file beside the contents: its first anchor and any further one open that file.
    for (int context : {424200, 424201}) {
        ShowHelp(context);
        EXPECT_EQ(help->CurrentContext(), context);
        EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("page-424200.html"));
        EXPECT_EQ(help->Browser()->source().fragment(), QString::number(context));
    }
    EXPECT_FALSE(HelpContextKnown(424202));
    // CloseHelp destroys the window, so HelpWindow returns null again.
    CloseHelp();
    EXPECT_EQ(HelpWindow(), nullptr);
}

TEST(Styles, TheDefaultStyleFollowsADarkDesktop)
{
    // Reference palettes: style 0 is the light default and style 12 a dark one.
    const QPalette light = StylePalette(AppStyle(0));
    const QPalette black = StylePalette(AppStyle(12));
    QPalette desktopDark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    struct Case {
        const char *what;
        TDesktopScheme desktop;
        int style;
        QColor window;
    } cases[] = {
        {"light desktop keeps the light default", {light, false}, 0, light.color(QPalette::Window)},
        {"dark desktop palette is taken as it is", {desktopDark, true}, 0, desktopDark.color(QPalette::Window)},
        {"dark preference on a light palette gets the dark style", {light, true}, 0, black.color(QPalette::Window)},
        {"a chosen style stays itself", {desktopDark, true}, 5, StylePalette(AppStyle(5)).color(QPalette::Window)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StylePaletteOn(AppStyle(c.style), c.desktop).color(QPalette::Window), c.window) << c.what;

    TAppStyler styler;
    styler.SetStyleIndex(0);
    styler.SetDesktopScheme({desktopDark, true});
    // With the default style, a change of desktop scheme is applied to the application palette
    // right away, in both directions.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), desktopDark.color(QPalette::Window));
    styler.SetDesktopScheme({light, false});
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), light.color(QPalette::Window));
}

TEST(Styles, FourteenNamesAndAnyOtherIndexIsTheFirst)
{
    const char *names[] = {"Light Blue (Default)", "Blue", "Medium Blue", "Blue Grey", "Luna", "Olive", "White", "White 2", "White 3",
                           "Light Grey", "Silver", "Obsidian", "Black", "Plain"};
    for (int i = 0; i < StyleCount; ++i) {
        EXPECT_STREQ(AppStyle(i).name, names[i]);
        EXPECT_EQ(AppStyle(i).index, i);
    }
    // Indexes below 0 or above 13 both fall back to style 0.
    EXPECT_EQ(AppStyle(-1).index, 0);
    EXPECT_EQ(AppStyle(14).index, 0);
    TAppStyler styler;
    styler.SetStyleIndex(12);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), AppStyle(12).window);
    // Style 13, "Plain", uses the Qt windows style, while style 0 uses fusion.
    styler.SetStyleIndex(13);
    EXPECT_EQ(AppQtStyleName().toLower(), QStringLiteral("windows"));
    styler.SetStyleIndex(0);
    EXPECT_EQ(AppQtStyleName().toLower(), QStringLiteral("fusion"));
}

// The check indicators of item views (the hidden-days list) stand out from the list's background
// in every style, the dark ones included, by the contrast asked of controls' edges.
TEST(Styles, ListCheckIndicatorsStandOutInEveryStyle)
{
    TAppStyler styler;
    // One light and two dark styles are checked.
    for (int index : {0, 11, 12}) {
        SCOPED_TRACE(index);
        styler.SetStyleIndex(index);
        QListWidget list;
        list.resize(200, 60);
        for (Qt::CheckState state : {Qt::Unchecked, Qt::Checked}) {
            auto *item = new QListWidgetItem(QString(), &list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(state);
        }
        list.show();
        QCoreApplication::processEvents();
        const QImage image = list.viewport()->grab().toImage();
        const QColor base = list.palette().color(QPalette::Base);
        for (int row = 0; row < 2; ++row) {
            const QRect rect = list.visualItemRect(list.item(row));
            // best starts at a contrast ratio of 1, which is a colour against itself.
            double best = 1;
            // The indicator sits at the row's left; nothing else is drawn there (no text).
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x < rect.left() + 24 && x < image.width(); ++x)
                    best = std::max(best, ColorContrast(image.pixelColor(x, y), base));
            // The strongest pixel in the 24-pixel strip at the row's left must reach a contrast of
            // 3 against the list's base colour.
            EXPECT_GE(best, 3.0) << "row " << row;
        }
    }
    styler.SetStyleIndex(0);
}

} // namespace

// Keyboard users reach the navigation list from a page, and from the list a page, with Tab alone.
TEST_F(MainFixture, TabMovesBetweenThePageAndTheNavigationList)
{
    Start();
    QListWidget *calculations = form->NavBar->ItemList(npCalculations);
    Page(modCalcYear)->focusControl->setFocus();
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        Page(modCalcYear)->focusControl->setFocus();
        bool reached = false;
        // Up to 40 Tab presses forward, and again with Shift, must reach the Calculations list
        // from the page's control.
        for (int i = 0; i < 40 && !reached; ++i) {
            Key(Qt::Key_Tab, mods);
            reached = calculations->hasFocus();
        }
        EXPECT_TRUE(reached) << "Tab with modifiers " << int(mods);
    }
    // From the focused list, Down moves from item 0 to item 1 and shows the date page.
    Key(Qt::Key_Down);
    EXPECT_EQ(form->CurrentModule(), modCalcDate);
}
