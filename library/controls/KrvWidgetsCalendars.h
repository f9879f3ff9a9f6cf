#pragma once
// The calendar panel: a focusable month grid with week numbers that moves by day, week, month and
// year, picks a day with the mouse and reports every change of its date. The reference-date panel
// works in the formatter's calendar (a Julian month shows Julian days); the date-time panel in the
// Gregorian calendar.
//
// Which day goes in which cell is the month grid's business (KrvMonthGrid), computed through the
// calendar engine without a widget:
//
//   const TKrvMonthGrid g = KrvMonthGrid(JulianYMDToRefDate(1582, 10, 4), krvJulian, false, 6);
//   g.Cell(1, 2).Day;   // 1: Julian 1 October 1582 was a Monday
//
// Keys: arrows move by a day or a week, Page Up/Down by a month, Ctrl+Page Up/Down by a year,
// Home/End to the first/last day of the month, Ctrl+Home/End to the first/last day of the year.

#include "KrvCalendarGlobals.h"
#include "KrvCalendarYMD.h"
#include "KrvDateTimeTypes.h"
#include "KrvWidgetsPanels.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// ---------------------------------------------------------------------------------------------
// The month grid

struct TKrvCalendarCell {
    TKrvRefDate RefDate = 0;
    // The date in the grid's calendar; Day is the number the cell shows.
    TKrvYMD YMD;
    bool InMonth = false;
};

struct TKrvMonthGrid {
    TKrvCalendarType CalendarType = krvGregorian;
    bool ISOMode = false;
    int Weeks = 6;
    // The current date in the grid's calendar and its first of the month.
    TKrvYMD Current;
    TKrvRefDate FirstOfMonth = 0;
    std::int32_t DaysInMonth = 0;
    std::int32_t DaysInPrevMonth = 0;
    // The column of the first of the month, 1..7 (Sunday first, or Monday first in ISO mode), and
    // the cell index of column 1 of row 1 (≤ 0: the first row always opens in the month before).
    int FirstColumn = 1;
    int DayOffset = 0;
    // Row by row, seven cells each.
    std::vector<TKrvCalendarCell> Cells;
    // One per row: the ISO week of the row's first day in ISO mode; otherwise the Sunday-based week
    // of the row's last day for rows 1 and 2 and of its first day for later rows.
    std::vector<std::int32_t> WeekNumbers;

    // Rows 1..Weeks, columns 1..7.
    const TKrvCalendarCell &Cell(int row, int column) const { return Cells[static_cast<std::size_t>((row - 1) * 7 + column - 1)]; }
    // The row and column showing rd; false when the grid does not show it.
    bool Find(TKrvRefDate rd, int &row, int &column) const;
};

// The grid of the month of current, in calendarType, with weeks rows (at least 1).
TKrvMonthGrid KrvMonthGrid(TKrvRefDate current, TKrvCalendarType calendarType, bool isoMode, int weeks);

// ---------------------------------------------------------------------------------------------
// Panels

enum TKrvCalendarFrameStyle : std::uint8_t { cfsNone, cfsNormal, cfsSimple };

class TKrvBaseCalendarPanel : public TKrvBasePanel {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    // A panel's date stays this far inside the reference-date range, so that the six weeks around
    // it exist.
    static constexpr TKrvRefDate MinRefDate = -2147483647 + 62;
    static constexpr TKrvRefDate MaxRefDate = 2147483647 - 62;

    ~TKrvBaseCalendarPanel() override;

    int NoOfDisplayWeeks() const { return FNoDisplayWeeks; }
    // 1..6 (other values are taken as the nearest); the panel's height follows.
    void SetNoOfDisplayWeeks(int value);
    TKrvCalendarFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TKrvCalendarFrameStyle value);
    int FrameWidth() const { return FFrameWidth; }
    void SetFrameWidth(int value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    QString WeekNoAbbrev() const { return FWeekNoAbbrev; }
    void SetWeekNoAbbrev(const QString &value);
    virtual TKrvCalendarType CalendarTypeUsed() const;

    // The panel's own settings, used while the UI control has no active calendar section.
    bool ISOMode() const { return FISOMode; }
    void SetISOMode(bool value);
    bool HideWeekNos() const { return FHideWeekNos; }
    void SetHideWeekNos(bool value);
    TKrvDaySet WeekEndDays() const { return FWeekEndDays; }
    void SetWeekEndDays(TKrvDaySet value);
    // What the panel follows: the active calendar section's values, else its own.
    TKrvCalendarValues EffectiveSettings() const;

    TKrvRefDate CurrentRefDate() const { return FRefDate; }
    const TKrvMonthGrid &Grid() const { return FGrid; }

    void Today();
    void NextMonth() { MoveMonths(1); }
    void PrevMonth() { MoveMonths(-1); }
    void NextYear() { MoveMonths(12); }
    void PrevYear() { MoveMonths(-12); }
    void YearStart();
    void YearEnd();
    void MonthStart();
    void MonthEnd();
    void NextDay() { MoveDays(1); }
    void PrevDay() { MoveDays(-1); }
    void NextWeek() { MoveDays(7); }
    void PrevWeek() { MoveDays(-7); }
    std::int32_t CurrentMonth() const { return FGrid.Current.FMonth; }
    // Keeps year and day (cut to the month); a month outside 1..12 is ignored.
    void SetCurrentMonth(std::int32_t value);
    std::int32_t CurrentYear() const { return FGrid.Current.FYear; }
    // Keeps month and day (cut to the month).
    void SetCurrentYear(std::int32_t value);

    // Geometry, for drawing and for tests: the rectangle of a day cell (row 1..weeks, column
    // 1..7), of a week number (column 0) or a header (row 0).
    QRect CellRect(int row, int column) const;
    // The hint for a point: "Previous Month", "Next Month", the date's text, "Week Number",
    // "Day of Week Name", or empty outside the grid.
    QString HintAt(const QPoint &pos) const;
    // The full text of a date as the hints show it.
    QString DateText(TKrvRefDate rd) const;

    TNotifyEvent OnDateChange;

protected:
    explicit TKrvBaseCalendarPanel(QWidget *parent);

    // Stores a different date (clamped into the panel's range), lays the month out, repaints and
    // fires OnDateChange.
    void SetRefDate(TKrvRefDate value);
    void Relayout();

    void FormatterChanged() override;
    void UICtrlChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class HitKind { None, PrevMonth, NextMonth, Day, WeekNumber, Header };
    struct Hit {
        HitKind Kind = HitKind::None;
        TKrvRefDate RefDate = 0;
    };
    Hit HitTest(const QPoint &pos) const;
    void MoveDays(int days);
    void MoveMonths(int months);
    void MoveToYMD(std::int32_t year, std::int32_t month, std::int32_t day);
    int FrameThickness() const;
    int Columns() const;
    QFont DisplayFont() const;
    QStringList ShortDayNames() const;

    TKrvRefDate FRefDate = 0;
    TKrvMonthGrid FGrid;
    int FNoDisplayWeeks = 6;
    TKrvCalendarFrameStyle FFrameStyle = cfsNormal;
    int FFrameWidth = 1;
    bool FStoreValue = true;
    QString FWeekNoAbbrev;
    bool FISOMode = false;
    bool FHideWeekNos = false;
    TKrvDaySet FWeekEndDays = DayBit(7) | DayBit(1);
    QString FLastHint;
};

// The panel of the calculation modules: a reference date in the formatter's calendar.
class TKrvCalendarRDPanel : public TKrvBaseCalendarPanel {
    Q_OBJECT
public:
    // Today.
    explicit TKrvCalendarRDPanel(QWidget *parent = nullptr);

    TKrvRefDate AsRefDate() const { return CurrentRefDate(); }
    void SetAsRefDate(TKrvRefDate value) { SetRefDate(value); }
};

// The sample panel of the preferences: a system date-time, whole days, Gregorian.
class TKrvCalendarPanel : public TKrvBaseCalendarPanel {
    Q_OBJECT
public:
    // Today.
    explicit TKrvCalendarPanel(QWidget *parent = nullptr);

    TKrvCalendarType CalendarTypeUsed() const override { return krvGregorian; }
    TDateTime AsDateTime() const;
    // The day of value by the sign rule; the time of day is dropped.
    void SetAsDateTime(TDateTime value);
};
