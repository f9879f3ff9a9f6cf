#pragma once
// The year page: one year with every figure TYearCalcsLogic derives from it (the command-line
// program shows the same), and the grid of its special days, filtered by family, searched, hidden
// day by day and used to jump to the date page. The page builds the controls, hands the inputs and
// every edit it leaves to the logic and shows the logic's texts and rows.

#include "GeneralInterfaces.h"
#include "ModuleCalcsWidgets.h"
#include "ModuleCalcsYearPrint.h"
#include "ModuleLogicYear.h"

#include <QPoint>
#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TGeneralDM;
class TKrvBaseEdit;
class TKrvCheckBox;
class TKrvLabeledYearSpinEdit;
class TKrvRadioGroup;

inline constexpr int HelpContextYearPage = 20000;
// The help of the grid's day of family Category and index TypeID is at this base
// + 1000 × TypeID + Category.
inline constexpr int HelpContextSpecialDayBase = 5000001;
int SpecialDayHelpContext(int category, int typeId);

class TYearCalcsForm : public TAppPage, public ICalcForm, public IYearPage {
    Q_OBJECT
public:
    // The grid's columns; the last three are kept out of sight.
    enum TGridColumn { gcName, gcDate, gcRefDate, gcCategory, gcTypeID, GridColumnCount };

    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TYearCalcsForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TYearCalcsForm() override;

    void UpdatePreferences(bool FromMain) override;
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;
    void DisplayYear(int Year) override;

    // Every input into the logic, every figure and the grid from it.
    void UpdateValues();
    // The special-day switches into the logic, the grid and its counter from it.
    void UpdateSpecialDays();
    void UpdateShowHideBtn();
    // The next cell after the last hit holding the search text; its row becomes the selection.
    void SearchGrid();

    const TYearCalcsLogic &Logic() const { return FLogic; }
    // The control showing a field (the year edit for fYear, the check box for fLeapYear).
    QWidget *FieldControl(int field) const { return FFields[static_cast<std::size_t>(field)]; }
    TKrvBaseEdit *FieldEdit(int field) const;
    TKrvCheckBox *LogBox(int field) const { return FLogBoxes[static_cast<std::size_t>(field)]; }
    QTableWidget *Grid() const { return FGrid; }
    // The selected grid rows, top to bottom (indexes into the logic's rows).
    std::vector<int> SelectedRows() const;

    // The special days listed (the families ticked, hidden days left out, in the calendar shown)
    // of the years from the page's year to lastYear as an iCalendar file; false with the reason.
    bool ExportICalendar(const QString &fileName, int lastYear, QString *error);
    // The year's month grids and listed special days for printing.
    TYearCalendarSheet CalendarSheet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void Arrange();
    // The export button: the last year and the file asked for, then ExportICalendar.
    void AskExportICalendar();
    void PrintCalendar();
    void FillGrid();
    void HideSelected();
    void GotoSelectedDay();
    void ShowDayHelp();
    void EditHidden();
    void ToggleHidden();
    void RomanNumeralsExit();
    // A typed other-calendar year moves the desired year so that the figure holds.
    void OtherYearExit(int field, void (TYearCalcsLogic::*apply)(std::int32_t));
    // The year the logic arrived at is kept when it lies in the edit's range; else the previous
    // year comes back with a message.
    void AcceptMovedYear(TKrvBaseEdit *edit, std::int32_t before);

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    TYearCalcsLogic FLogic;
    TCalcsPageFrame FFrame;

    QToolButton *FToggleHideBtn = nullptr;
    QToolButton *FEditHideBtn = nullptr;
    TKrvLabeledYearSpinEdit *FDesiredYear = nullptr;
    QToolButton *FThisYearBtn = nullptr;
    TKrvCheckBox *FLeapYearCB = nullptr;
    std::array<QToolButton *, 3> FGotoBtns{}; // first day, last day, first Monday
    TKrvRadioGroup *FDateTypeRG = nullptr;
    TKrvRadioGroup *FCalendarTypeRG = nullptr;
    std::array<QWidget *, TYearCalcsLogic::FieldTotal> FFields{};
    std::array<TKrvCheckBox *, TYearCalcsLogic::FieldTotal> FLogBoxes{};

    QLabel *FSpecialCaption = nullptr;
    TKrvCheckBox *FNationalHolsCB = nullptr;
    TKrvCheckBox *FChristianHolsCB = nullptr;
    TKrvCheckBox *FHebrewHolsCB = nullptr;
    TKrvCheckBox *FSunsetCB = nullptr;
    QFrame *FRule = nullptr;
    QToolButton *FHideBtn = nullptr;
    QToolButton *FGotoSpecialDayBtn = nullptr;
    QToolButton *FDayHelpBtn = nullptr;
    QToolButton *FSearchBtn = nullptr;
    QLineEdit *FSearchEdit = nullptr;
    QTableWidget *FGrid = nullptr;
    QLabel *FSpecialDaysLbl = nullptr;
    QLabel *FNoteLbl = nullptr;

    QString FLastSearch;
    QPoint FSearchCell{-1, -1}; // (column, row) of the last hit
    bool FUpdating = false;
};
