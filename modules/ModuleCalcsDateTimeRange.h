#pragma once
// The date/time range page: the distance between a "From" and a "To" instant (each a date and a
// time of day) in decimal days, weeks, hours, minutes and seconds and as days/hours/minutes/seconds.
// The figures and the log line are TDateTimeRangeLogic's (the command-line program's "dtrange"
// shows the same); the page follows the date range page, with a time edit beside each date and the
// decimal places of the real numbers in its header. Instants are wall-clock readings: the distance
// between two of them takes no account of a daylight-saving change in between.

#include "GeneralInterfaces.h"
#include "ModuleCalcsRangeEnds.h"
#include "ModuleLogicDateTimeRange.h"

#include <array>
#include <cstdint>

class QLabel;
class QResizeEvent;
class QScrollArea;
class QToolButton;
class TGeneralDM;
class TKrvBaseEdit;
class TKrvCheckBox;
class TKrvFloatEdit;
class TKrvIntEdit;
class TKrvRadioGroup;
class TKrvSpinEdit;

inline constexpr int HelpContextDateTimeRangePage = 24000;

class TDateTimeRangeForm : public TAppPage, public ICalcForm {
    Q_OBJECT
public:
    using TQuickRange = ::TQuickRange;
    using enum ::TQuickRange;

    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TDateTimeRangeForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TDateTimeRangeForm() override;

    void UpdatePreferences(bool FromMain) override;
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;

    void UpdateValues();
    void UpdateCalendarFields();
    void SyncCalPanels();
    // Both instants at once (times of day as day fractions), as if typed into the four edits.
    void SetEnds(TKrvRefDate startDate, double startTime, TKrvRefDate endDate, double endTime);

    const TDateTimeRangeLogic &Logic() const { return FLogic; }
    const TRangeEnd &StartEnd() const { return FStart; }
    const TRangeEnd &EndEnd() const { return FEnd; }
    // The edit showing a field: the date edits for the ends, the read-only text for fDHMS.
    TKrvBaseEdit *FieldEdit(int field) const { return FEdits[static_cast<std::size_t>(field)]; }
    TKrvIntEdit *DaysEdit() const { return FDaysPart; }
    TKrvIntEdit *HoursEdit() const { return FHoursPart; }
    TKrvIntEdit *MinutesEdit() const { return FMinutesPart; }
    TKrvFloatEdit *SecondsEdit() const { return FSecondsPart; }
    TKrvCheckBox *LogBox(int field) const { return FLogBoxes[static_cast<std::size_t>(field)]; }
    QToolButton *QuickButton(TQuickRange range) const { return FChoices.QuickBtns[static_cast<std::size_t>(range)]; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildControls();
    void Arrange();
    void FieldExit(int field);
    void DaysExit();
    void QuickRange(TQuickRange range);
    bool AcceptOffset(TKrvBaseEdit *edit, double days);

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    TDateTimeRangeLogic FLogic;
    bool FUpdating = false;

    QWidget *FContent = nullptr;
    QScrollArea *FScroll = nullptr;
    QLabel *FTitle = nullptr;
    TKrvSpinEdit *FDecimalsSE = nullptr;
    TRangeEnd FStart;
    TRangeEnd FEnd;
    TKrvIntEdit *FDaysPart = nullptr;
    TKrvIntEdit *FHoursPart = nullptr;
    TKrvIntEdit *FMinutesPart = nullptr;
    TKrvFloatEdit *FSecondsPart = nullptr;
    TRangeChoices FChoices;
    std::array<TKrvBaseEdit *, TDateTimeRangeLogic::FieldTotal> FEdits{};
    std::array<TKrvCheckBox *, TDateTimeRangeLogic::FieldTotal> FLogBoxes{};
};
