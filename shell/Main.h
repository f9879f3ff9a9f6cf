#pragma once
// The main window: the navigation bar, the host area where pages are created on first display and
// kept, the calculation log, and the program-wide keyboard shortcuts, which it sees before the
// focused control.

#include "GeneralDS.h"
#include "GeneralInterfaces.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <span>

class QStackedWidget;
class TGeneralDM;
class TLogPanel;
class TNavBar;

// Where a key of the window's table acts.
enum class TShellKeyTarget : std::uint8_t {
    LogPanel,  // a button of the log panel, while the log is shown
    YearPage,  // a button of the year page, while it is shown
    PrefPage,  // a button of the preferences page shown
    CalcPage,  // the calculation page shown (copy, clear)
    Window     // the window itself
};

enum class TShellCommand : std::uint8_t {
    PressButton, // the entry's button on its target
    ShowAbout,
    ShowWhatsNew,
    OpenInfo,
    OpenTools,
    OpenSetup,
    ShowYearPage,
    CopyPage,
    ClearPage,
    HelpKeyboard,
    HelpContents,
    HelpFiles,
    ShowCalculator
};

// One program-wide key: the key with exactly these modifiers runs the command on the target. A
// key that does not apply where it is pressed (a button hidden or disabled, another page shown)
// passes to the next entry of the same key, and in the end to the focused control.
struct TShellKey {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    TShellKeyTarget Target;
    TShellCommand Command;
    const char *Button; // object name of the button pressed, for PressButton
};

// The window's keys, in the order they are tried.
std::span<const TShellKey> ShellKeys();

class TMainForm : public QWidget, public IMainWindow {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1126;
    static constexpr int DesignHeight = 776;

    explicit TMainForm(TGeneralDM *dm, QWidget *parent = nullptr);
    void setVisible(bool visible) override;
    // Records geometry and navigation state, frees the pages, saves the preferences.
    ~TMainForm() override;

    void DisplayForm(TAppModule Module);
    void GotoYear(int Year) override;
    void GotoDate(TKrvRefDate RD) override;
    void GotoDateTime(TKrvRefDate RD, double Time) override;
    void UpdatePreferences() override;
    void UpdateCaption();

    // Fetches the version file in the background and hands the outcome to the Updates page; for
    // the weekly check (AutoCheck) a newer version is also announced in a message box, while a
    // failure only ever reaches the page's label. A check that is still running is not started
    // again. A check that read the web site's version sets "Last Update" to today; one that
    // failed leaves it, so that the next start-up tries again.
    void DisplayVersionCheck(bool AutoCheck) override;
    TVersionCheckResult LastVersionCheck() const override { return FLastVersionCheck; }
    bool VersionCheckRunning() const { return FVersionCheckRunning; }
    // The weekly check when it is due; the window calls it shortly after it was first shown.
    void StartWeeklyVersionCheck();
    // Milliseconds between the window's first showing and the weekly check.
    static constexpr int WeeklyCheckDelayMs = 3000;
    // How long a check waits for the secret service's proxy password before it goes without.
    static constexpr int PasswordWaitMs = 5000;

    // The key table: True when the key acts (and is consumed). With execute False nothing happens;
    // the answer tells whether it would act.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers, bool execute = true);
    // One entry of the table where the window is now.
    bool RunShellKey(const TShellKey &entry, bool execute);

    // The steps of the first time the window is shown and becomes active; later calls do nothing.
    void FirstActivation();

    TAppModule CurrentModule() const { return FCurrentModule; }
    TAppPage *Page(TAppModule module) const { return FFormList[module]; }
    TAppPage *CurrentPage() const { return FFormList[FCurrentModule]; }
    TAppModule LastModuleOfPanel(int panel) const { return FLastModulePerPanel[static_cast<std::size_t>(panel)]; }
    bool FirstRun() const { return FFirstRun; }
    bool SoundOff() const { return FSoundOff; }
    // The module of a navigation item; modNil for "Help System" and for unknown items.
    static TAppModule ModuleOfItem(int panel, int item);

    TNavBar *NavBar;
    QStackedWidget *HostPanel;
    TLogPanel *LogPanel;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildNavigation();
    void PanelOpened(int panel);
    void ItemChosen(int panel, int item);
    void ActivatePanel(int panel);
    void FocusPanelList(int panel);
    void OpenHelpItem(int context);
    // The what's-new file into the viewer page, which takes the help context.
    void LoadWhatsNew(int helpContext);
    // Focus, then click, the button of the page (or of the log) with the name.
    bool PressButton(QWidget *owner, const char *name, bool execute);
    void RememberPage(TAppModule module);
    void ApplyGeometry();
    void RecordGeometry();
    void VersionCheckDone(bool AutoCheck, bool ok, const QString &error);

    TGeneralDM *FDM;
    std::array<TAppPage *, AppModuleCount> FFormList{};
    TAppModule FCurrentModule = modNil;
    std::array<TAppModule, NavPanelCount> FLastModulePerPanel{modNil, modNil, modNil, modNil};
    bool FFirstRun = true;
    bool FSoundOff = false;
    QWidget *FEmptyPage;
    bool FVersionCheckRunning = false;
    TVersionCheckResult FLastVersionCheck;
};
