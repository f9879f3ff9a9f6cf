#pragma once
// The date page: one date in every form the shared date component offers. The figures and the
// log line are TDateCalcsLogic's (the command-line program shows the same); the page builds the
// controls, hands each edit it leaves to the logic and shows the logic's texts.

#include "GeneralInterfaces.h"
#include "ModuleCalcsWidgets.h"
#include "ModuleLogicDate.h"

#include <array>

class IMainWindow;
class QLabel;
class QScrollArea;
class QToolButton;
class TGeneralDM;
class TKrvBaseEdit;
class TKrvCalendarRDPanel;
class TKrvCheckBox;
class TKrvMonthComboBox;
class TKrvHexEdit;
class TKrvLabeledRefDateEdit;
class TKrvRadioGroup;
class TKrvYearSpinEdit;

inline constexpr int HelpContextDatePage = 21000;

class TDateCalcsForm : public TAppPage, public ICalcForm, public IDatePage {
    Q_OBJECT
public:
    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TDateCalcsForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TDateCalcsForm() override;

    void UpdatePreferences(bool FromMain) override;
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;
    void DisplayDate(TKrvRefDate RD) override;

    // Fills every control from the logic after writing the inputs into it.
    void UpdateValues();
    // The month and year boxes follow the calendar panel.
    void UpdateCalendarFields();

    const TDateCalcsLogic &Logic() const { return FLogic; }
    // The edit showing a field (the date edit for fDate).
    TKrvBaseEdit *FieldEdit(int field) const { return FEdits[static_cast<std::size_t>(field)]; }
    TKrvCheckBox *LogBox(int field) const { return FLogBoxes[static_cast<std::size_t>(field)]; }

private:
    void BuildControls();
    void Arrange();
    void DesiredDateExit();
    void CalPanelDateChange();
    // The panel takes the component's date (its change notice then updates); else update here.
    void SyncCalPanel();
    // An edit left with a changed text: the figure is written through the logic.
    void FieldExit(int field);
    // A typed number that names a reference date outside the panel's range is refused.
    bool AcceptRefDate(TKrvBaseEdit *edit, std::int64_t rd);
    void ApplyText(int field, void (TDateCalcsLogic::*apply)(const QString &));

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    TDateCalcsLogic FLogic;

    TCalcsPageFrame FFrame;
    TMonthPanel FMonth;
    TKrvLabeledRefDateEdit *FDesiredDate = nullptr;
    QToolButton *FTodayBtn = nullptr;
    TKrvCheckBox *FLeapYearCB = nullptr;
    TKrvRadioGroup *FCalendarTypeRG = nullptr;
    QLabel *FAltDateLabel = nullptr;
    std::array<TKrvBaseEdit *, TDateCalcsLogic::FieldTotal> FEdits{};
    std::array<TKrvCheckBox *, TDateCalcsLogic::FieldTotal> FLogBoxes{};
};
