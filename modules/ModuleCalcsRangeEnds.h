#pragma once
// One end of a range page ("From" or "To"): month box, year spin edit and year button over a
// calendar panel, the end's date edit (and time edit on the date/time range page) with its log box,
// a today button and a button to the date page. Both range pages build their two ends here and
// arrange them side by side; the page decides what a change of the end means.

#include <QString>
#include <functional>

class IMainWindow;
class QToolButton;
class QWidget;
class TKrvCalendarRDPanel;
class TKrvCheckBox;
class TKrvFormatter;
class TKrvLabeledRefDateEdit;
class TKrvMonthComboBox;
class TKrvTimeEdit;
class TKrvUICtrl;
class TKrvYearSpinEdit;

struct TRangeEndTexts {
    const char *Prefix;     // "Start" / "End": the names of the controls
    const char *Side;       // "\"From\"" / "\"To\"": in the hints
    const char *DateLabel;  // "Start Date:", "Start Date / Time"
    const char *DateHint;
    const char *TimeHint;   // null: no time edit
    const char *TodayHint;
};

struct TRangeEnd {
    TKrvMonthComboBox *MonthCB = nullptr;
    TKrvYearSpinEdit *YearSE = nullptr;
    QToolButton *GotoYearBtn = nullptr;
    TKrvCalendarRDPanel *CalPanel = nullptr;
    TKrvLabeledRefDateEdit *Date = nullptr;
    TKrvTimeEdit *Time = nullptr;
    QToolButton *TodayBtn = nullptr;
    QToolButton *GotoDateBtn = nullptr;
    TKrvCheckBox *LogBox = nullptr;

    // The month box and year spin edit show the panel's month and year.
    void UpdateCalendarFields();
    // The panel takes the date edit's day; the date edit takes it back where the panel keeps its
    // days inside its own range.
    void DateToPanel();
};

// The controls of one end, wired among themselves: month and year move the panel, the year button
// and the date button go to the main window (when there is one). The panel's date change copies the
// day into the date edit and calls changed; leaving the date edit or pressing today (the time edit
// taking the time now) puts the day on the panel and calls changed; leaving the time edit calls
// changed.
TRangeEnd NewRangeEnd(QWidget *parent, const TRangeEndTexts &texts, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl,
                      IMainWindow *mainWindow, std::function<void()> changed);

// Places the end at (x, y) in panelWidth and returns the bottom of its lowest control.
int ArrangeRangeEnd(const TRangeEnd &end, int x, int y, int panelWidth, int rowHeight, int gap, int labelWidth);

// The warning shown when a typed distance would move the free end off the days the program shows.
QString FreeEndOutOfRangeMessage();
