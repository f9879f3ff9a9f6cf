#pragma once
// The hosting contract between the main window and its pages.
//
// Every page is a TAppPage: a widget the main window shows borderless inside its host area, created
// on first display and kept until exit. Calculation modules and the durations tool also implement
// ICalcForm and answer GetLogInfo; the year module implements IYearPage, the date module IDatePage.
//
// Buttons the main window's shortcuts press are found by object name:
// - year module: "EditHideBtn", "ToggleHideBtn", "DayHelpBtn", "HideBtn", "GotoSpecialDayBtn",
//   "SearchBtn";
// - preferences pages: "FactoryBtn", "RestoreBtn", "SaveBtn".
// The control that takes the focus when a page is shown is named in the registry (GeneralDS).

#include "GeneralVersion.h"
#include "KrvCalendarGlobals.h"

#include <QString>
#include <QWidget>

class ICalcForm {
public:
    virtual ~ICalcForm() = default;
    // Copy the module's current results to the clipboard, as its own Copy button does.
    virtual void DoCopy() = 0;
    // Reset the module, as its own Clear button does.
    virtual void DoClear() = 0;
};

class TAppPage : public QWidget {
    Q_OBJECT
public:
    explicit TAppPage(QWidget *owner = nullptr) : QWidget(owner) {}

    // Re-apply hint state, UI font, colours and layout. The preferences pages, when FromMain is
    // false, also call the main window's UpdatePreferences after their own change.
    virtual void UpdatePreferences(bool FromMain) = 0;
    // The line the log appends for this page, or empty text when there is nothing to log.
    virtual QString GetLogInfo() { return {}; }
};

class IYearPage {
public:
    virtual ~IYearPage() = default;
    virtual void DisplayYear(int Year) = 0;
};

class IDatePage {
public:
    virtual ~IDatePage() = default;
    virtual void DisplayDate(TKrvRefDate RD) = 0;
};

class IDateTimePage {
public:
    virtual ~IDateTimePage() = default;
    // Time is the time of day as a fraction of a day.
    virtual void DisplayDateTime(TKrvRefDate RD, double Time) = 0;
};

// What the pages need from the main window, so that they do not depend on its class.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual void GotoYear(int Year) = 0;
    virtual void GotoDate(TKrvRefDate RD) = 0;
    // Hosts without a date/time page ignore it.
    virtual void GotoDateTime(TKrvRefDate RD, double Time)
    {
        (void)RD;
        (void)Time;
    }
    virtual void UpdatePreferences() = 0;
    // Runs the version check (AutoCheck true for the weekly one); the outcome reaches the page that
    // shows it through IVersionCheckPage. A window without the check ignores the call.
    virtual void DisplayVersionCheck(bool AutoCheck) { (void)AutoCheck; }
    // The outcome of the last check of this session (TVersionOutcome::None before the first).
    virtual TVersionCheckResult LastVersionCheck() const { return {}; }
};

// The page that shows the outcome of a version check.
class IVersionCheckPage {
public:
    virtual ~IVersionCheckPage() = default;
    virtual void UpdateVersionCheckLbl(const TVersionCheckResult &result) = 0;
};
