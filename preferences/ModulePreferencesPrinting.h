#pragma once
// The Printing preferences page: the font the log is printed in and the page margins. The log's
// Print button (F6) reads them at each print, so a change is used at once, saved or not.

#include "ModulePreferencesCommon.h"

class QLabel;
class TKrvLabeledFontComboBox;
class TKrvLabeledIntEdit;
class TKrvSpinEdit;

inline constexpr int HelpContextPrefPrinting = 11000;

class TPrefPrintingForm : public TPrefPageBase {
    Q_OBJECT
public:
    TPrefPrintingForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);

    void UpdateChanges() override;

    // The factory font: "Arial" where the desktop has it, else the desktop's own UI font.
    static QString FactoryFontName();

    TKrvLabeledFontComboBox *PrinterFCB = nullptr;
    TKrvSpinEdit *PrinterFontSizeSE = nullptr;
    TKrvLabeledIntEdit *MarginTop = nullptr;
    TKrvLabeledIntEdit *MarginBottom = nullptr;
    TKrvLabeledIntEdit *MarginLeft = nullptr;
    QLabel *BasicPrintingLbl = nullptr;

protected:
    void Factory() override;
    void Arrange() override;
    // The main window re-applies this page with FromMain false; it must not call back.
    bool CallsMainBack() const override { return false; }

private:
    void BuildControls();
    // The five settings from what the controls show.
    void TakeSettings();
    bool FFilling = false;
};
