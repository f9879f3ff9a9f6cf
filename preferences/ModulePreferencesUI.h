#pragma once
// The User Interface preferences page: display style, the edit colours, the UI font, number
// display (thousands, trailing and leading zeroes, scientific notation), tool tips and the
// calculator's operator rules. Every change is live at once; the sample controls show the colours,
// the font and the number format as they are.

#include "ModulePreferencesCommon.h"

class QFrame;
class QLabel;
class QToolButton;
class TKrvCheckBox;
class TKrvLabeledColorComboBox;
class TKrvLabeledEdit;
class TKrvLabeledFloatEdit;
class TKrvLabeledFontComboBox;
class TKrvRadioGroup;
class TKrvSpinEdit;

inline constexpr int HelpContextPrefUI = 10800;

class TPrefUIForm : public TPrefPageBase {
    Q_OBJECT
public:
    TPrefUIForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);

    void UpdateChanges() override;

    // The font the factory settings choose: the desktop's own UI font.
    static QString FactoryFontName();

    TKrvRadioGroup *StyleRG = nullptr;
    TKrvLabeledColorComboBox *ROCCB = nullptr;
    TKrvLabeledColorComboBox *FocusCCB = nullptr;
    TKrvLabeledColorComboBox *HotCCB = nullptr;
    QToolButton *PickROColourBtn = nullptr;
    QToolButton *PickFocusColourBtn = nullptr;
    QToolButton *PickHotColourBtn = nullptr;
    TKrvLabeledFontComboBox *DefaultFCB = nullptr;
    TKrvSpinEdit *DefSizeSE = nullptr;
    TKrvRadioGroup *ThousandsRG = nullptr;
    TKrvCheckBox *ShowHintCB = nullptr;
    TKrvCheckBox *TrimTrailingCB = nullptr;
    TKrvCheckBox *PrefixFnCB = nullptr;
    TKrvCheckBox *PrecedenceCB = nullptr;
    TKrvCheckBox *LeadingZeroesCB = nullptr;
    QLabel *SciLbl = nullptr;
    TKrvLabeledFloatEdit *MinValue = nullptr;
    TKrvLabeledFloatEdit *MaxValue = nullptr;
    QFrame *SampleFrame = nullptr;
    QLabel *SampleLbl = nullptr;
    TKrvLabeledEdit *NormalEdit = nullptr;
    TKrvLabeledFloatEdit *ReadOnlyEdit = nullptr;

protected:
    void Factory() override;
    void Arrange() override;

private:
    void BuildControls();
    void FontSizeChanged();
    bool FFilling = false;
};
