#pragma once
// One end of a range page ("From" or "To"): the month panel over the end's date edit (and time
// edit on the date/time range page) with its log box, a today button and a button to the date
// page. Both range pages build their two ends here and place them side by side; the page decides
// what a change of the end means.

#include "ModuleCalcsWidgets.h"

#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>

class IMainWindow;
class QFontMetrics;
class QToolButton;
class QWidget;
class TKrvBaseEdit;
class TKrvRadioGroup;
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

// The quick ranges, in the order of their buttons.
enum TQuickRange { qrThisYear, qrLastYear, qrNextYear, qrYTD, qrThisMonth, qrLastMonth, qrNextMonth, qrMTD, qrToday, QuickRangeTotal };

// What a range page shows beside its distances: which end a typed distance leaves in place, the
// calendar the ends are read in, and the quick-range buttons.
class TRangeChoices {
public:
    // fixedHint names what a typed distance moves ("date", "date/time"); quick runs a button's range.
    void Build(QWidget *parent, TKrvUICtrl *uiCtrl, bool endFixed, bool julian, const char *fixedHint,
               std::function<void(TQuickRange)> quick);
    // Places the two choices side by side at (x, y) and the buttons under them, in as many columns
    // (three down to one) as stay left of maxRight; returns the right and bottom edges used.
    QPoint Arrange(const QFontMetrics &fm, int x, int y, int rowHeight, int gap, int maxRight);

    bool EndFixed() const;
    bool Julian() const;

    TKrvRadioGroup *FixedRG = nullptr;
    TKrvRadioGroup *CalendarTypeRG = nullptr;
    std::array<QToolButton *, QuickRangeTotal> QuickBtns{};
};

// The edit a refusal of parts typed together (years, months, days …) is told at: the last one in
// the list that was typed into, or null when none was. Every part is left unmodified.
TKrvBaseEdit *TakeTypedPart(std::initializer_list<TKrvBaseEdit *> parts);

// Whether the end that is free stays within [low, high] when a distance of offset days is taken
// from the fixed end (backwards from an end that is fixed); false for a distance that is no number.
bool FreeEndWithin(double fixed, double offset, bool endFixed, double low, double high);
