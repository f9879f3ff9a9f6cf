#pragma once
// The date range page: the distance between a "From" and a "To" date in every measure of the
// shared range component. The figures and the log line are TDateRangeLogic's (the command-line
// program's "range" shows the same); the page builds the controls, hands each end and each typed
// distance to the logic and shows the logic's texts. A typed distance moves the end that is not
// held fixed.

#include "GeneralInterfaces.h"
#include "ModuleCalcsRangeEnds.h"
#include "ModuleLogicDateRange.h"

#include <array>
#include <cstdint>

class QLabel;
class QResizeEvent;
class QScrollArea;
class QToolButton;
class TGeneralDM;
class TKrvBaseEdit;
class TKrvCheckBox;
class TKrvIntEdit;
class TKrvRadioGroup;
class TWorkDaysGroup;

inline constexpr int HelpContextDateRangePage = 23000;

class TDateRangeForm : public TAppPage, public ICalcForm {
    Q_OBJECT
public:
    // The quick ranges as the form's own names (TDateRangeForm::qrToday).
    using TQuickRange = ::TQuickRange;
    using enum ::TQuickRange;

    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TDateRangeForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TDateRangeForm() override;

    void UpdatePreferences(bool FromMain) override;
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;

    // Writes the ends of the date edits into the logic and fills every control from it.
    void UpdateValues();
    void UpdateCalendarFields();
    // Both panels and date edits take the component's ends, then one UpdateValues.
    void SyncCalPanels();
    // Both ends at once, as if picked on the panels.
    void SetEnds(TKrvRefDate start, TKrvRefDate end);

    const TDateRangeLogic &Logic() const { return FLogic; }
    const TRangeEnd &StartEnd() const { return FStart; }
    const TRangeEnd &EndEnd() const { return FEnd; }
    // The edit showing a field: the date edits for the ends, the years edit for fYMD.
    TKrvBaseEdit *FieldEdit(int field) const { return FEdits[static_cast<std::size_t>(field)]; }
    TKrvIntEdit *YearsEdit() const { return FYears; }
    TKrvIntEdit *MonthsEdit() const { return FMonths; }
    // The weekend days beside the week days: a figure of its own, not a field of the log line.
    TKrvBaseEdit *WeekendDaysEdit() const { return FWeekendDays; }
    TKrvIntEdit *DaysEdit() const { return FDays; }
    TKrvCheckBox *LogBox(int field) const { return FLogBoxes[static_cast<std::size_t>(field)]; }
    QToolButton *QuickButton(TQuickRange range) const { return FChoices.QuickBtns[static_cast<std::size_t>(range)]; }
    TWorkDaysGroup *WorkDays() const { return FWorkDays; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildControls();
    void Arrange();
    void FieldExit(int field);
    void QuickRange(TQuickRange range);
    // The free end moved by offset days from the fixed end must stay on the panels' days.
    bool AcceptOffset(TKrvBaseEdit *edit, double offset, double slack);
    void Refuse(TKrvBaseEdit *edit);
    // The working-days group under the distances at (x, y); returns its bottom.
    int ArrangeWorkDays(int x, int y);

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    TDateRangeLogic FLogic;
    // While set, UpdateValues does nothing (the panels are being moved to the component's ends).
    bool FUpdating = false;

    QWidget *FContent = nullptr;
    QScrollArea *FScroll = nullptr;
    QLabel *FTitle = nullptr;
    TRangeEnd FStart;
    TRangeEnd FEnd;
    TKrvIntEdit *FYears = nullptr;
    TKrvIntEdit *FMonths = nullptr;
    TKrvBaseEdit *FWeekendDays = nullptr;
    TKrvIntEdit *FDays = nullptr;
    TRangeChoices FChoices;
    TWorkDaysGroup *FWorkDays = nullptr;
    std::array<TKrvBaseEdit *, TDateRangeLogic::FieldTotal> FEdits{};
    std::array<TKrvCheckBox *, TDateRangeLogic::FieldTotal> FLogBoxes{};
};
