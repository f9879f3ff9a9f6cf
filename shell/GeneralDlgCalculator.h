#pragma once
// The calculator's keypad dialog around the application's one calculator engine (the calculator
// component of the data module), so memory and settings outlive the dialog.
//
//   if (ShowCalculatorDialog(edit))   // closed with Exit: the value is now in edit
//       …
//
// Every key has a keyboard equivalent; while the dialog is open it sees every key before the
// control with the focus does, Enter included.

#include "ModuleLogicCalc.h"

#include <QDialog>
#include <array>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QShowEvent;
class QSpinBox;
class QToolButton;
class TKrvCalcEngine;
class TKrvCalculator;
class TKrvFormatter;

class TCalculatorForm : public QDialog {
    Q_OBJECT
public:
    // calculator and formatter: the data module's when null.
    explicit TCalculatorForm(QWidget *owner = nullptr, TKrvCalculator *calculator = nullptr, TKrvFormatter *formatter = nullptr);
    // Gives the engine's events back to whoever had them before.
    ~TCalculatorForm() override;

    // Set by Cancel (and Esc or closing the window), cleared by Exit.
    bool Cancelled = true;

    void Press(TCalcKey key);
    void CopyValue();
    void PasteValue();
    void Exit();
    void Cancel();

    QLineEdit *ValueDisplay() const { return FValueDisplay; }
    QLineEdit *MemoryDisplay() const { return FMemoryDisplay; }
    // The engine's message while the value display shows the error text, else empty.
    QLabel *ErrorLabel() const { return FErrorLabel; }
    QSpinBox *DecimalPlacesSpin() const { return FDecimalPlaces; }
    QWidget *KeyPanel() const { return FKeyPanel; }
    QToolButton *KeyButton(TCalcKey key) const { return FKeys[key]; }
    TKrvCalcEngine *Engine() const { return FEngine; }

    // The standard layout shows the arithmetic keys only; the scientific one adds the two rows of
    // functions. The choice, the tape and staying on top are kept in the calculator.
    void SetScientific(bool on);
    void SetTapeShown(bool on);
    void SetStayOnTop(bool on);
    QToolButton *ScientificButton() const { return FSciBtn; }
    QToolButton *TapeButton() const { return FTapeBtn; }
    QToolButton *OnTopButton() const { return FOnTopBtn; }
    QListWidget *Tape() const { return FTape; }

    // The key of the keyboard: True when it is one of the dialog's and was acted on.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void DisplayChanged();
    void MemoryChanged();
    void DecimalPlacesChanged();
    void AngleModeChanged();
    void UpdateToggles();
    void ApplyDecimalPlaces(int places);
    void RefreshTape();

    TKrvCalculator *FCalc;
    TKrvCalcEngine *FEngine;
    TKrvFormatter *FFormatter;
    QLineEdit *FValueDisplay;
    QLineEdit *FMemoryDisplay;
    QLabel *FErrorLabel;
    QSpinBox *FDecimalPlaces;
    QWidget *FKeyPanel;
    std::array<QToolButton *, CalcKeyCount> FKeys{};
    QToolButton *FSciBtn = nullptr;
    QToolButton *FTapeBtn = nullptr;
    QToolButton *FOnTopBtn = nullptr;
    QListWidget *FTape = nullptr;
    bool FPlaced = false;

    // The engine's handlers from before the dialog, restored when it goes.
    struct TSavedEvents {
        std::function<void(TKrvCalcEngine *)> Display, Memory, DecimalPlaces, AngleMode, SetToggles, ClearToggles, Error, History;
    } FSaved;
};

// Opens the dialog modally on a cleared engine (memory and settings kept). Closed with Exit it
// answers True and, when target is an editable line edit, writes the value into it as if typed
// there and left. The value stays in the engine either way.
bool ShowCalculatorDialog(QWidget *target = nullptr, QWidget *owner = nullptr);

// Replaces the modal run for every call (tests drive the dialog this way): the hook gets the
// dialog before it would be shown and answers as exec() would.
void SetCalculatorExecHook(std::function<int(TCalculatorForm *)> hook);
