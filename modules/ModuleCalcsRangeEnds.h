#pragma once
// One end of a range page ("From" or "To"): the month panel over the end's date edit (and time
// edit on the date/time range page) with its log box, a today button and a button to the date
// page. Both range pages build their two ends here and place them side by side; the page decides
// what a change of the end means.

#include "ModuleCalcsWidgets.h"

#include <QString>
#include <functional>

class IMainWindow;
class QFontMetrics;
class QToolButton;
class QWidget;
class TKrvCheckBox;
class TKrvFormatter;
class TKrvLabeledRefDateEdit;
class TKrvTimeEdit;
class TKrvUICtrl;

struct TRangeEndTexts {
    const char *Prefix;    // "Start" / "End": the names of the controls
    const char *Side;      // "\"From\"" / "\"To\"": in the hints
    const char *DateLabel; // "Start Date:", "Start Date / Time"
    const char *DateHint;
    const char *TimeHint;  // null: no time edit
    const char *TodayHint;
};

class TRangeEnd {
public:
    TRangeEnd() = default;
    // The handlers hold this object: it stays where it was built (a member of its page).
    TRangeEnd(const TRangeEnd &) = delete;
    TRangeEnd &operator=(const TRangeEnd &) = delete;

    // The controls, wired among themselves: the month panel steers its calendar, the date button
    // goes to the main window (when there is one). The panel's date change copies the day into the
    // date edit and calls changed; leaving the date edit or pressing today (the time edit taking the
    // time now) puts the day on the panel and calls changed; leaving the time edit calls changed.
    void Build(QWidget *parent, const TRangeEndTexts &texts, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl,
               IMainWindow *mainWindow, std::function<void()> changed);
    // Places the end at (x, y) and returns the bottom of its lowest control; the date edit's label
    // takes labelWidth at the left.
    int Arrange(const QFontMetrics &fm, int x, int y, int rowHeight, int gap, int labelWidth);
    // The month box and year spin edit show the panel's month and year.
    void UpdateCalendarFields() { Month.UpdateFields(); }
    // The panel takes the date edit's day; the date edit takes it back where the panel keeps its
    // days inside its own range.
    void DateToPanel();

    TMonthPanel Month;
    TKrvLabeledRefDateEdit *Date = nullptr;
    TKrvTimeEdit *Time = nullptr;
    QToolButton *TodayBtn = nullptr;
    QToolButton *GotoDateBtn = nullptr;
    TKrvCheckBox *LogBox = nullptr;

private:
    void DateExit();

    std::function<void()> FChanged;
};

// The warning shown when a typed distance would move the free end off the days the program shows.
QString FreeEndOutOfRangeMessage();
