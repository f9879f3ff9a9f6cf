#pragma once
// The durations tool: one length of time shown grouped (from a start unit down to an end unit) and
// as a decimal number of each unit. The figures and the log line are TDurationLogic's (the
// command-line program's "duration" shows the same); the page hands each typed figure to the logic
// and shows the logic's texts, so typing any one of them moves all the others.

#include "GeneralInterfaces.h"
#include "ModuleCalcsWidgets.h"
#include "ModuleLogicDuration.h"

#include <array>

class IMainWindow;
class TGeneralDM;
class TKrvBaseEdit;
class TKrvCheckBox;
class TKrvLabeledDurationTypeComboBox;
class TKrvLabeledEdit;
class TKrvLabeledSpinEdit;

inline constexpr int HelpContextDurationPage = 30000;

class TDurationForm : public TAppPage, public ICalcForm {
    Q_OBJECT
public:
    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TDurationForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TDurationForm() override;

    void UpdatePreferences(bool FromMain) override;
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;

    // Takes the decimal places and units into the logic and fills every control from it.
    void UpdateValues();

    const TDurationLogic &Logic() const { return FLogic; }
    // The edit showing a field: the grouped text for fDuration, else a unit's decimal edit.
    TKrvBaseEdit *FieldEdit(int field) const { return FEdits[static_cast<std::size_t>(field)]; }
    TKrvCheckBox *LogBox(int field) const { return FLogBoxes[static_cast<std::size_t>(field)]; }
    TKrvLabeledDurationTypeComboBox *StartCombo() const { return FStartCombo; }
    TKrvLabeledDurationTypeComboBox *EndCombo() const { return FEndCombo; }
    TKrvLabeledSpinEdit *DecimalsEdit() const { return FDecimalsSE; }

private:
    void BuildControls();
    void Arrange();
    void FieldExit(int field);
    void DurationExit();
    void UnitsChanged(bool start);
    void Refuse(TKrvBaseEdit *edit, const QString &message);

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    TDurationLogic FLogic;

    TCalcsPageFrame FFrame;
    TKrvLabeledSpinEdit *FDecimalsSE = nullptr;
    TKrvLabeledEdit *FDurationEdit = nullptr;
    TKrvLabeledDurationTypeComboBox *FStartCombo = nullptr;
    TKrvLabeledDurationTypeComboBox *FEndCombo = nullptr;
    std::array<TKrvBaseEdit *, TDurationLogic::FieldTotal> FEdits{};
    std::array<TKrvCheckBox *, TDurationLogic::FieldTotal> FLogBoxes{};
};
