/*
 * Builds the main window and runs the program's shell: the navigation bar, the stacked host for
 * module pages, and the log panel. Pages are created on first display through CreatePage and kept
 * in FFormList until the window is destroyed. Preferences load in FirstActivation, which runs
 * once, when the window is first shown or activated, and the destructor saves them only if that
 * has happened. An application-wide event filter checks every key against kShellKeys before the
 * focused control sees it, and sets the tool-tip behaviour. The version check runs asynchronously
 * through the data module's HTTP getter and reports to VersionCheckDone.
 */
#include "Main.h"

#include "GeneralDM.h"
#include "GeneralDlgMsg.h"
#include "KrvCalendarTools.h"
#include "GeneralDlgCalculator.h"
#include "GeneralDlgFileViewer.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvStringsTools.h"
#include "KrvWidgetsLines.h"
#include "MainLog.h"
#include "MainNavBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <memory>

namespace {
// The mouse cursor shows the hourglass for the lifetime of the guard, whatever happens inside.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Exactly one modifier state counts: Shift, Alt or Ctrl alone, or none; the keypad flag is no
// modifier.
Qt::KeyboardModifiers Exact(Qt::KeyboardModifiers m)
{
    // Drops the keypad and other state flags, keeping Shift, Ctrl, Alt and Meta. The table
    // compares for equality, so Ctrl+Shift+C does not match the Ctrl+C entry.
    return m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The font in the UI font's family and size; its weight and style stay.
QFont WithUIFont(QFont font)
{
    font.setFamily(Prefs.UIFontName);
    font.setPointSize(Prefs.UIFontSize);
    return font;
}
} // namespace

TMainForm::TMainForm(TGeneralDM *dm, QWidget *parent)
    : QWidget(parent)
    , FDM(dm)
{
    setObjectName(QStringLiteral("MainForm"));
    // Closing the window does not delete it; whoever created it deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(DesignWidth, DesignHeight);
    setMinimumSize(1000, 600);
    // The window's font comes with the preferences, before it is first shown; setting a design
    // font here would lay every control out twice.
    SetHelpContext(this, HelpContextContents);

    NavBar = new TNavBar(this);
    HostPanel = new QStackedWidget(this);
    HostPanel->setObjectName(QStringLiteral("HostPanel"));
    FEmptyPage = new QWidget(HostPanel);
    FEmptyPage->setObjectName(QStringLiteral("EmptyPage"));
    HostPanel->addWidget(FEmptyPage);
    LogPanel = new TLogPanel(this);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(HostPanel, 1);
    right->addWidget(LogPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(NavBar);
    auto *separator = new TKrvVLine(this);
    separator->setObjectName(QStringLiteral("NavSeparator"));
    separator->SetLineColor(clBtnShadow);
    separator->setFixedWidth(1);
    layout->addWidget(separator);
    layout->addLayout(right, 1);

    BuildNavigation();
    // Supplies the log panel with the current page's log text, or an empty string when no page is
    // shown.
    LogPanel->OnGetLogInfo = [this] {
        TAppPage *page = CurrentPage();
        return page ? Trimmed(page->GetLogInfo()) : QString();
    };
    LogPanel->OnHiddenChange = [](bool hidden) { Prefs.LogHidden = hidden; };

    // Shared components that depend on the user's folders and on today.
    if (FDM)
        FDM->PrepareForMainWindow();
    UpdateCaption();
    // Keys are looked at before the focused control sees them.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    // The getter belongs to the data module, which outlives the window: a running check must not
    // report to a window that is gone.
    if (FDM && FVersionCheckRunning) {
        FDM->HttpGet()->OnDone = nullptr;
        FDM->HttpGet()->Abort();
    }
    // A window that never ran its first steps has loaded nothing; saving now would overwrite the
    // user's file with the initial values.
    const bool loaded = !FFirstRun;
    // Geometry is read while the window still exists, before its pages are deleted.
    if (loaded)
        RecordGeometry();
    for (int m = 0; m < AppModuleCount; ++m) {
        delete FFormList[static_cast<std::size_t>(m)];
        FFormList[static_cast<std::size_t>(m)] = nullptr;
    }
    if (loaded && FDM)
        FDM->SavePreferences();
}

void TMainForm::BuildNavigation()
{
    const TAppIcon icons[NavPanelCount] = {TAppIcon::Calculations, TAppIcon::Tools, TAppIcon::Setup, TAppIcon::Info};
    for (int p = 0; p < NavPanelCount; ++p)
        NavBar->AddPanel(QString::fromLatin1(NavPanels[p].caption), QString::fromLatin1(NavPanels[p].hint), icons[p]);
    for (const TAppModuleInfo &info : AppModules) {
        if (info.panel < 0)
            continue;
        QListWidget *list = NavBar->ItemList(info.panel);
        // Adds blank items until the list has index info.item, so modules can be placed by index
        // in any order.
        while (list->count() <= info.item)
            new QListWidgetItem(list);
        QListWidgetItem *item = list->item(info.item);
        item->setText(QString::fromLatin1(info.caption));
        // Pages not built yet are offered, but cannot be chosen.
        if (!PageAvailable(info.module))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        // The help item is added after every module item, so it follows them in the Info list.
        if (info.module == modFileView)
            item->setToolTip(QStringLiteral("Displays the What's New File.<br>ShortCut: [Shift-F9]"));
    }
    auto *help = new QListWidgetItem(HelpSystemCaption, NavBar->ItemList(npInfo));
    help->setToolTip(QStringLiteral("Open up the Help System.<br>ShortCut: [Alt-F1]"));
    NavBar->OnPanelOpened = [this](int panel) { PanelOpened(panel); };
    NavBar->OnItemChosen = [this](int panel, int item) { ItemChosen(panel, item); };
}

TAppModule TMainForm::ModuleOfItem(int panel, int item)
{
    for (const TAppModuleInfo &info : AppModules) {
        if (info.panel == panel && info.item == item)
            return info.module;
    }
    // modNil for an item that no module owns, such as the help item.
    return modNil;
}

void TMainForm::UpdateCaption()
{
    setWindowTitle(AppVersionText + (PortableBuild ? QStringLiteral(" [Portable]") : QString()));
}

bool TMainForm::event(QEvent *event)
{
    // Both this and setVisible call FirstActivation; FFirstRun makes the second call return at
    // once.
    if (event->type() == QEvent::WindowActivate && FFirstRun)
        FirstActivation();
    return QWidget::event(event);
}

void TMainForm::setVisible(bool visible)
{
    // The first steps run as the window is first shown: the activation that follows on this
    // platform may come late (or never, without a window manager), and fonts, geometry and style
    // set before the first layout cost nothing twice.
    if (visible && FFirstRun)
        FirstActivation();
    QWidget::setVisible(visible);
}

void TMainForm::FirstActivation()
{
    // FFirstRun is cleared only at the end of this method, so Prefs is loaded before any of the
    // steps below read it.
    if (!FFirstRun)
        return;
    if (FDM)
        FDM->LoadPreferences();
    UpdateCaption();
    if (Prefs.NavCollapsed)
        NavBar->SetCollapsed(true);
    ApplyGeometry();
    UpdatePreferences();
    NavBar->SetActivePanel(npCalculations, false);
    NavBar->SetSplitterPosition(Prefs.NavSplitter);
    DisplayForm(modCalcYear);
    if (Prefs.LogHidden)
        LogPanel->SetHidden(true);
    if (FDM)
        FDM->UpdateStyle();
    // Cleared here, after the first steps have run; the destructor then knows that preferences
    // were loaded and may be saved.
    FFirstRun = false;
    // Never part of the start-up itself: the window is up and usable before anything is fetched.
    QTimer::singleShot(WeeklyCheckDelayMs, this, &TMainForm::StartWeeklyVersionCheck);
}

void TMainForm::StartWeeklyVersionCheck()
{
    if (VersionCheckDue(Prefs.UpdateCheck, Prefs.LastUpdate, TodayAsDateTime()))
        DisplayVersionCheck(true);
}

void TMainForm::DisplayVersionCheck(bool AutoCheck)
{
    // Only one check runs at a time; a second request while one is running is ignored.
    if (!FDM || FVersionCheckRunning)
        return;
    FVersionCheckRunning = true;
    // The proxy password may still be on its way from the secret service. A service that does not
    // answer must not hold the check up for good: after a while it goes ahead with what is known.
    QPointer<TMainForm> self(this);
    // Shared by the password callback and the timer; whichever fires first starts the download,
    // and the other returns. If the password arrives synchronously, no timer is started.
    auto started = std::make_shared<bool>(false);
    const auto start = [self, AutoCheck, started] {
        // The QPointer becomes null if the window is deleted before the password callback or the
        // timer fires.
        if (!self || *started)
            return;
        *started = true;
        TGeneralDM *dm = self->FDM;
        dm->ConfigureHttpGet();
        THttpGetter *get = dm->HttpGet();
        if (get->Busy()) { // someone else's request: its listener stays
            self->VersionCheckDone(AutoCheck, false, tr("Another download is running."));
            return;
        }
        get->OnDone = [self, AutoCheck](bool ok, const QString &error) {
            if (self)
                self->VersionCheckDone(AutoCheck, ok, error);
        };
        get->Get();
    };
    FDM->RequestProxyPassword([start](const QString &) { start(); });
    if (!*started)
        QTimer::singleShot(PasswordWaitMs, this, start);
}

void TMainForm::VersionCheckDone(bool AutoCheck, bool ok, const QString &error)
{
    FVersionCheckRunning = false;
    TVersionCheckResult result;
    if (ok) {
        result = CompareWithRunning(ReadVersionFile(FDM->HttpGet()->TargetPath()));
    } else {
        result.Outcome = TVersionOutcome::Failed;
        result.Reason = error;
    }
    // The date of the last check advances only when a version was actually read.
    if (!result.WebSiteVersion.isEmpty())
        Prefs.LastUpdate = TodayAsDateTime();
    FLastVersionCheck = result;
    // Only a page that implements IVersionCheckPage is told; if the page was never created,
    // nothing is updated.
    if (auto *page = dynamic_cast<IVersionCheckPage *>(FFormList[modPrefUpdates]))
        page->UpdateVersionCheckLbl(result);
    // An automatic check shows a message only for a newer version; other results go only to the
    // label.
    if (AutoCheck && result.Outcome == TVersionOutcome::Newer)
        ShowInformation(QStringLiteral("Version Check"), VersionOutcomeText(result).toHtmlEscaped());
}

void TMainForm::ApplyGeometry()
{
    // 2 means maximized, as RecordGeometry stores it; the saved rectangle is not used in that
    // case.
    if (Prefs.WindowState == 2) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    if (Prefs.WindowWidth <= 0 || Prefs.WindowHeight <= 0)
        return;
    // A stored rectangle that lies on no screen (another monitor, a damaged file) is not used;
    // one larger than its screen is cut to it.
    const QRect stored(Prefs.WindowLeft, Prefs.WindowTop, Prefs.WindowWidth, Prefs.WindowHeight);
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect avail = screen->availableGeometry();
        if (!avail.intersects(stored))
            continue;
        // Uses the first screen the rectangle touches and keeps the rectangle's position. For
        // example, a 3000×2000 rectangle on a 1920×1040 area becomes 1920×1040, while 800×500 is
        // raised to the 1000×600 minimum.
        setGeometry(QRect(stored.topLeft(), stored.size().boundedTo(avail.size()).expandedTo(minimumSize())));
        return;
    }
}

void TMainForm::RecordGeometry()
{
    // When maximized or minimized, the normal geometry is stored, so the window can be restored to
    // its normal size.
    const QRect g = (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) ? normalGeometry() : geometry();
    if (g.isValid()) {
        Prefs.WindowLeft = g.left();
        Prefs.WindowTop = g.top();
        Prefs.WindowWidth = g.width();
        Prefs.WindowHeight = g.height();
    }
    Prefs.WindowState = (windowState() & Qt::WindowMaximized) ? 2 : (windowState() & Qt::WindowMinimized) ? 1 : 0;
    Prefs.NavCollapsed = NavBar->Collapsed();
    Prefs.NavSplitter = NavBar->SplitterPosition();
}

void TMainForm::UpdatePreferences()
{
    QFont ui(Prefs.UIFontName, Prefs.UIFontSize);
    setFont(ui);
    NavBar->SetBarFont(ui);
    const QColor readOnly = FDM ? ColorToQColor(FDM->DefUICtrl()->ColorSettings()->ReadOnlyColor(), palette()) : QColor();
    LogPanel->ApplyPreferences(ui, readOnly);
    if (FDM) {
        TKrvUICtrl *uiCtrl = FDM->DefUICtrl();
        // BeginUpdate and EndUpdate wrap the three font changes.
        uiCtrl->BeginUpdate();
        uiCtrl->DrawSettings()->SetHeaderFont(WithUIFont(uiCtrl->DrawSettings()->HeaderFont()));
        uiCtrl->CalendarSettings()->SetDisplayFont(WithUIFont(uiCtrl->CalendarSettings()->DisplayFont()));
        uiCtrl->CalculatorSettings()->SetDisplayFont(WithUIFont(uiCtrl->CalculatorSettings()->DisplayFont()));
        uiCtrl->EndUpdate();
    }
    for (int m = modSplash; m < AppModuleCount; ++m) {
        TAppPage *page = FFormList[static_cast<std::size_t>(m)];
        if (!page)
            continue;
        // The Printing and Updates pages are told that the call does not come from here, and they
        // never call back; every other page hears that it does.
        page->UpdatePreferences(m != modPrefPrinting && m != modPrefUpdates);
    }
}

void TMainForm::RememberPage(TAppModule module)
{
    const TAppModuleInfo &info = ModuleInfo(module);
    if (info.panel < 0)
        return;
    FLastModulePerPanel[static_cast<std::size_t>(info.panel)] = module;
    NavBar->HighlightItem(info.panel, info.item);
}

void TMainForm::DisplayForm(TAppModule Module)
{
    if (Module == modNil || Module >= AppModuleCount)
        return;
    // A reference into FFormList, so a page created here stays stored for later displays.
    TAppPage *&page = FFormList[Module];
    if (!page && PageAvailable(Module)) {
        // Only creating a page takes a noticeable time; the hourglass shows while it does.
        WaitCursor wait;
        page = CreatePage(Module, HostPanel, this);
        if (page) {
            // Makes the page a child widget inside the host instead of a separate window.
            page->setWindowFlags(Qt::Widget);
            HostPanel->addWidget(page);
            // Esc leaves the viewer for the information page beside it.
            if (auto *viewer = dynamic_cast<TFileViewerForm *>(page))
                viewer->OnClose = [this] {
                    NavBar->HighlightItem(npInfo, 0);
                    DisplayForm(modSplash);
                };
        }
    }
    FCurrentModule = Module;
    // A module without a page shows the empty page; it is still remembered and highlighted below.
    HostPanel->setCurrentWidget(page ? static_cast<QWidget *>(page) : FEmptyPage);
    RememberPage(Module);
    if (page) {
        if (Module == modPrefCalendar) {
            if (auto *tabs = page->findChild<QTabWidget *>())
                tabs->setCurrentIndex(0);
        }
        const QString focusName = QString::fromLatin1(ModuleInfo(Module).focusControl);
        if (!focusName.isEmpty()) {
            // The module's focus control is found by object name; a missing name is skipped.
            if (auto *control = page->findChild<QWidget *>(focusName))
                control->setFocus(Qt::OtherFocusReason);
        }
    }
    LogPanel->setVisible(ModuleInfo(Module).logShown);
}

void TMainForm::ActivatePanel(int panel)
{
    NavBar->SetActivePanel(panel, true);
}

void TMainForm::PanelOpened(int panel)
{
    TAppModule m = FLastModulePerPanel[static_cast<std::size_t>(panel)];
    // A panel with no page chosen yet opens its default page.
    if (m == modNil)
        m = NavPanels[static_cast<std::size_t>(panel)].defaultPage;
    DisplayForm(m);
}

void TMainForm::ItemChosen(int panel, int item)
{
    if (panel == npInfo && item == HelpSystemItem) {
        ShowHelp(HelpContextContents);
        return;
    }
    const TAppModule m = ModuleOfItem(panel, item);
    if (m != modNil && PageAvailable(m))
        DisplayForm(m);
    // Runs even if the viewer is not available; LoadWhatsNew then finds no page and does nothing.
    if (m == modFileView)
        LoadWhatsNew(0);
}

void TMainForm::LoadWhatsNew(int helpContext)
{
    if (auto *viewer = dynamic_cast<TFileViewerForm *>(FFormList[modFileView]))
        viewer->AssignFile(WhatsNewFileName(), helpContext);
    else if (FFormList[modFileView])
        SetHelpContext(FFormList[modFileView], helpContext);
}

void TMainForm::FocusPanelList(int panel)
{
    if (QListWidget *list = NavBar->ItemList(panel))
        list->setFocus(Qt::ShortcutFocusReason);
}

void TMainForm::OpenHelpItem(int context)
{
    ActivatePanel(npInfo);
    FocusPanelList(npInfo);
    NavBar->HighlightItem(npInfo, HelpSystemItem);
    ShowHelp(context);
}

void TMainForm::GotoYear(int Year)
{
    DisplayForm(modCalcYear);
    if (auto *page = dynamic_cast<IYearPage *>(FFormList[modCalcYear]))
        page->DisplayYear(Year);
    NavBar->SetActivePanel(npCalculations, false);
    NavBar->HighlightItem(npCalculations, 0);
}

void TMainForm::GotoDate(TKrvRefDate RD)
{
    DisplayForm(modCalcDate);
    if (auto *page = dynamic_cast<IDatePage *>(FFormList[modCalcDate]))
        page->DisplayDate(RD);
    NavBar->SetActivePanel(npCalculations, false);
    NavBar->HighlightItem(npCalculations, 1);
}

void TMainForm::GotoDateTime(TKrvRefDate RD, double Time)
{
    DisplayForm(modCalcDateTime);
    if (auto *page = dynamic_cast<IDateTimePage *>(FFormList[modCalcDateTime]))
        page->DisplayDateTime(RD, Time);
    NavBar->SetActivePanel(npCalculations, false);
    NavBar->HighlightItem(npCalculations, ModuleInfo(modCalcDateTime).item);
}

bool TMainForm::PressButton(QWidget *owner, const char *name, bool execute)
{
    if (!owner)
        return false;
    auto *button = owner->findChild<QAbstractButton *>(QLatin1String(name));
    // A button that cannot be seen or used cannot be pressed; the key stays with the control.
    if (!button || !button->isVisibleTo(owner) || !button->isEnabled())
        return false;
    if (execute) {
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    }
    return true;
}

namespace {
using T = TShellKeyTarget;
using C = TShellCommand;
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

// clang-format off
const TShellKey kShellKeys[] = {
    {Qt::Key_F2,  None,  T::LogPanel, C::PressButton,  "LogBtn"},
    {Qt::Key_F3,  None,  T::LogPanel, C::PressButton,  "ClearLogBtn"},
    {Qt::Key_F4,  None,  T::LogPanel, C::PressButton,  "CopyLogBtn"},
    {Qt::Key_F5,  None,  T::LogPanel, C::PressButton,  "SaveLogBtn"},
    {Qt::Key_F6,  None,  T::LogPanel, C::PressButton,  "PrintLogBtn"},
    {Qt::Key_F7,  None,  T::LogPanel, C::PressButton,  "CommentsLogBtn"},
    {Qt::Key_F8,  None,  T::LogPanel, C::PressButton,  "HideLogBtn"},
    {Qt::Key_F10, None,  T::Window,   C::ShowAbout,    nullptr},
    {Qt::Key_F9,  Shift, T::Window,   C::ShowWhatsNew, nullptr},
    {Qt::Key_F12, None,  T::Window,   C::ShowCalculator, nullptr},
    {Qt::Key_E,   Alt,   T::YearPage, C::PressButton,  "EditHideBtn"},
    {Qt::Key_H,   Alt,   T::YearPage, C::PressButton,  "ToggleHideBtn"},
    {Qt::Key_I,   Alt,   T::Window,   C::OpenInfo,     nullptr},
    {Qt::Key_O,   Alt,   T::Window,   C::OpenTools,    nullptr},
    {Qt::Key_S,   Alt,   T::Window,   C::OpenSetup,    nullptr},
    {Qt::Key_L,   Alt,   T::CalcPage, C::ClearPage,    nullptr},
    {Qt::Key_M,   Alt,   T::Window,   C::ShowYearPage, nullptr},
    {Qt::Key_U,   Alt,   T::Window,   C::HelpKeyboard, nullptr},
    {Qt::Key_F1,  Alt,   T::Window,   C::HelpContents, nullptr},
    {Qt::Key_F2,  Alt,   T::Window,   C::HelpFiles,    nullptr},
    {Qt::Key_C,   Ctrl,  T::CalcPage, C::CopyPage,     nullptr},
    {Qt::Key_F1,  Ctrl,  T::YearPage, C::PressButton,  "DayHelpBtn"},
    {Qt::Key_F7,  Ctrl,  T::YearPage, C::PressButton,  "HideBtn"},
    {Qt::Key_F8,  Ctrl,  T::YearPage, C::PressButton,  "GotoSpecialDayBtn"},
    {Qt::Key_F9,  Ctrl,  T::YearPage, C::PressButton,  "SearchBtn"},
    {Qt::Key_F,   Alt,   T::PrefPage, C::PressButton,  "FactoryBtn"},
    {Qt::Key_R,   Ctrl,  T::PrefPage, C::PressButton,  "RestoreBtn"},
    {Qt::Key_S,   Ctrl,  T::PrefPage, C::PressButton,  "SaveBtn"},
};
// clang-format on
} // namespace

std::span<const TShellKey> ShellKeys()
{
    return kShellKeys;
}

bool TMainForm::HandleKey(int key, Qt::KeyboardModifiers modifiers, bool execute)
{
    const Qt::KeyboardModifiers mods = Exact(modifiers);
    // Tries the matching entries in table order; the first one that RunShellKey accepts takes the
    // key.
    for (const TShellKey &entry : kShellKeys)
        if (entry.Key == key && entry.Modifiers == mods && RunShellKey(entry, execute))
            return true;
    return false;
}

bool TMainForm::RunShellKey(const TShellKey &entry, bool execute)
{
    // Each target gives the button owner or ends the match. A page target that is not current
    // leaves owner null, so PressButton refuses the key.
    TAppPage *page = CurrentPage();
    QWidget *owner = nullptr;
    switch (entry.Target) {
    case T::LogPanel:
        owner = LogPanel->isVisibleTo(this) ? LogPanel : nullptr;
        break;
    case T::YearPage:
        owner = FCurrentModule == modCalcYear ? page : nullptr;
        break;
    case T::PrefPage:
        owner = IsPrefModule(FCurrentModule) ? page : nullptr;
        break;
    case T::CalcPage:
        if (!dynamic_cast<ICalcForm *>(page))
            return false;
        break;
    case T::Window:
        break;
    }
    if (entry.Command == C::PressButton)
        return PressButton(owner, entry.Button, execute);
    // A ShortcutOverride check stops here, claiming the key without running the command.
    if (!execute)
        return true;
    switch (entry.Command) {
    case C::PressButton:
        break;
    case C::ShowAbout:
        if (FCurrentModule == modSplash) {
            NavBar->HighlightItem(npInfo, 0);
        } else {
            NavBar->SetActivePanel(npInfo, false);
            DisplayForm(modSplash);
        }
        FocusPanelList(npInfo);
        break;
    case C::ShowWhatsNew:
        if (FCurrentModule == modFileView) {
            NavBar->HighlightItem(npInfo, 1);
        } else {
            NavBar->SetActivePanel(npInfo, false);
            DisplayForm(modFileView);
            LoadWhatsNew(HelpContextWhatsNew);
        }
        FocusPanelList(npInfo);
        break;
    case C::OpenInfo:
    case C::OpenTools:
    case C::OpenSetup: {
        const int panel = entry.Command == C::OpenInfo ? npInfo : entry.Command == C::OpenTools ? npTools : npSetup;
        ActivatePanel(panel);
        FocusPanelList(panel);
        break;
    }
    case C::ShowYearPage:
        if (FCurrentModule != modCalcYear) {
            ActivatePanel(npCalculations);
            DisplayForm(modCalcYear);
        }
        break;
    case C::CopyPage:
        dynamic_cast<ICalcForm *>(page)->DoCopy();
        break;
    case C::ClearPage:
        dynamic_cast<ICalcForm *>(page)->DoClear();
        break;
    case C::HelpKeyboard:
        OpenHelpItem(HelpContextKeyboard);
        break;
    case C::HelpContents:
        OpenHelpItem(HelpContextContents);
        break;
    case C::HelpFiles:
        OpenHelpItem(HelpContextFiles);
        break;
    case C::ShowCalculator:
        // Opened from an edit, the result goes back into it.
        ShowCalculatorDialog(QApplication::focusWidget(), this);
        break;
    }
    return true;
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Keys in other top-level windows are left alone; only this window's keys go through the
        // table.
        if (!widget || widget->window() != this)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyRelease) {
            // The key beep returns with the release of the key a shortcut consumed.
            if (FSoundOff && !key->isAutoRepeat())
                FSoundOff = false;
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // A key of the table must reach us as a key press, not trigger a shortcut elsewhere.
            if (HandleKey(key->key(), key->modifiers(), false)) {
                event->accept();
                return true;
            }
            return false;
        }
        if (HandleKey(key->key(), key->modifiers(), true)) {
            FSoundOff = true;
            return true;
        }
        return false;
    }
    case QEvent::ToolTip: {
        // Tool tips in every window follow the hint state and stay up 10 seconds.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        // With the hint state at 0, every tool tip in the application is suppressed.
        if (Prefs.HintState == 0)
            return true;
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = widget->toolTip();
        if (tip.isEmpty())
            return false;
        // The last argument keeps the tip up for 10000 ms.
        QToolTip::showText(help->globalPos(), tip, widget, QRect(), 10000);
        return true;
    }
    default:
        return false;
    }
}
