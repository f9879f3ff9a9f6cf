#pragma once
// The date/time page: one instant in every date-time form of the shared date-time component. The
// figures and the log line are TDateTimeCalcsLogic's; the page builds the controls, hands each
// edit it leaves to the logic and shows the logic's texts. It follows the date page in layout and
// behaviour, with a time edit beside the date and the decimal places of the real numbers.

#include "GeneralInterfaces.h"
#include "ModuleCalcsWidgets.h"
#include "ModuleLogicDateTime.h"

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
class TKrvLabeledRefDateEdit;
class TKrvLabeledSpinEdit;
class TKrvRadioGroup;
class TKrvTimeEdit;
class TKrvYearSpinEdit;

inline constexpr int HelpContextDateTimePage = 22000;

class TDateTimeCalcsForm : public TAppPage, public ICalcForm, public IDateTimePage {
    Q_OBJECT
public:
    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TDateTimeCalcsForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TDateTimeCalcsForm() override;

    void UpdatePreferences(bool FromMain) override;
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;

    void UpdateValues();
    void UpdateCalendarFields();
    // The date (in the calendar shown) and the time of day, as if typed.
    void DisplayDateTime(TKrvRefDate RD, double Time) override;

    const TDateTimeCalcsLogic &Logic() const { return FLogic; }
    // The edit showing a field (the date edit for fDate).
    TKrvBaseEdit *FieldEdit(int field) const { return FEdits[static_cast<std::size_t>(field)]; }
    TKrvCheckBox *LogBox(int field) const { return FLogBoxes[static_cast<std::size_t>(field)]; }
    TKrvTimeEdit *TimeEdit() const { return FDesiredTime; }

private:
    void BuildControls();
    void Arrange();
    void DesiredDateExit();
    void CalPanelDateChange();
    void SyncCalPanel();
    void FieldExit(int field);
    bool AcceptRefDate(TKrvBaseEdit *edit, double rd);
    void ApplyText(int field, void (TDateTimeCalcsLogic::*apply)(const QString &));

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    TDateTimeCalcsLogic FLogic;

    TCalcsPageFrame FFrame;
    TMonthPanel FMonth;
    TKrvLabeledRefDateEdit *FDesiredDate = nullptr;
    TKrvTimeEdit *FDesiredTime = nullptr;
    QToolButton *FTodayBtn = nullptr;
    QToolButton *FGotoDateBtn = nullptr;
    TKrvLabeledSpinEdit *FDecimalsSE = nullptr;
    TKrvRadioGroup *FCalendarTypeRG = nullptr;
    std::array<TKrvBaseEdit *, TDateTimeCalcsLogic::FieldTotal> FEdits{};
    std::array<TKrvCheckBox *, TDateTimeCalcsLogic::FieldTotal> FLogBoxes{};
};
