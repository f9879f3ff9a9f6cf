#pragma once
// The timestamp decoder tool: a pasted number shown as every reading TDecodeLogic finds (kind,
// UTC, local time, the likely ones in bold), or a typed date-time as each kind's number. A reading's
// "Date/Time" button shows its UTC date and time on the date/time page.

#include "GeneralInterfaces.h"
#include "ModuleCalcsWidgets.h"
#include "ModuleLogicDecode.h"

class IMainWindow;
class QLabel;
class QTableWidget;
class TGeneralDM;
class TKrvLabeledEdit;

inline constexpr int HelpContextDecodePage = 33100;

class TDecodeForm : public TAppPage, public ICalcForm {
    Q_OBJECT
public:
    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TDecodeForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TDecodeForm() override;

    void UpdatePreferences(bool FromMain) override;
    // "Value: " and the input, then the readings (or numbers) shown.
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;

    // Reads the input and fills the table.
    void UpdateValues();

    TDecodeLogic &Logic() { return FLogic; }
    TKrvLabeledEdit *InputEdit() const { return FInputEdit; }
    QTableWidget *Table() const { return FTable; }
    QLabel *MessageLabel() const { return FMessage; }

protected:
    // The table takes the room the view gives the content.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void Arrange();
    void GotoReading(int index);

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    TDecodeLogic FLogic;

    TCalcsPageFrame FFrame;
    TKrvLabeledEdit *FInputEdit = nullptr;
    QLabel *FMessage = nullptr;
    QTableWidget *FTable = nullptr;
};
