#pragma once
// What the calculation pages share: the header bar over a scrolled content area, the month panel
// (month box, year spin edit, go-to-year button and calendar panel), the log check boxes, the title
// and the refusal messages of typed figures and texts.

#include "KrvWidgetsEdits.h"
#include "ModuleLogicCommon.h"

#include <QFont>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class IMainWindow;
class ICalcForm;
class QFontMetrics;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;
class TKrvCalendarRDPanel;
class TKrvCheckBox;
class TKrvFormatter;
class TKrvMonthComboBox;
class TKrvRadioGroup;
class TKrvUICtrl;
class TKrvYearSpinEdit;

// A header button between Clear and Help (the year page's Show Hidden and Edit Hidden).
struct THeaderButtonSpec {
    const char *Name;
    QString Caption;
    QString Hint;
};

// The page's frame: the header bar (Copy, Clear, separator, the page's own buttons and a separator
// after them, Help, and the title on the right) over a scroll area holding the content widget the
// page places its controls on.
struct TCalcsPageFrame {
    QWidget *Header = nullptr;
    QToolButton *CopyBtn = nullptr;
    QToolButton *ClearBtn = nullptr;
    QToolButton *HelpBtn = nullptr;
    std::vector<QToolButton *> ExtraBtns;
    QLabel *Title = nullptr;
    QScrollArea *Scroll = nullptr;
    QWidget *Content = nullptr;
};

// Builds the frame into page (which gets a vertical layout) and connects Copy and Clear to the
// page's DoCopy and DoClear and Help to an F1 press. With resizable content the scroll area sizes
// the content to its view (pages whose grid takes the spare room); else the page sizes it.
TCalcsPageFrame NewCalcsPageFrame(QWidget *page, ICalcForm *form, const QString &title,
                                  const std::vector<THeaderButtonSpec> &extraButtons = {}, bool resizableContent = false);

// The month box, year spin edit (±9999, era display), go-to-year button and calendar panel over one
// date. The boxes steer the panel; the page writes them back from the panel (UpdateFields) after
// the panel's date changed. Object names take the prefix ("Start" gives "StartMonthCB").
class TMonthPanel {
public:
    TMonthPanel() = default;
    void Build(QWidget *parent, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl, IMainWindow *mainWindow,
               const QString &namePrefix = QString());

    // Places the boxes on one row at (x, y) and the panel under them; returns the panel's bottom.
    int Arrange(const QFontMetrics &fm, int x, int y, int rowHeight, int gap);
    // The panel's width at this font (the boxes share it).
    static int Width(const QFontMetrics &fm, TKrvCalendarRDPanel *panel);
    // Month box and year edit show the panel's month and year.
    void UpdateFields();

    TKrvMonthComboBox *MonthCB = nullptr;
    TKrvYearSpinEdit *YearSE = nullptr;
    QToolButton *GotoYearBtn = nullptr;
    TKrvCalendarRDPanel *CalPanel = nullptr;
};

// The hint of every log check box.
QString LogBoxHint();

// A labelled edit with its caption on the left, right-aligned beside it (the pages' figure rows).
template <typename Labeled>
Labeled *NewLabeledEdit(QWidget *parent, const QString &caption)
{
    auto *edit = new Labeled(parent);
    edit->SetLabelPosition(lpLeft);
    edit->SetLabelSpacing(6);
    edit->EditLabel()->SetCaption(caption);
    edit->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

// The fields whose log boxes are checked and enabled (box i is field i).
TLogFieldSet ChosenLogFields(std::span<TKrvCheckBox *const> boxes);

// A log check box without caption, named and hinted.
TKrvCheckBox *NewLogBox(QWidget *parent, const char *name, TKrvUICtrl *uiCtrl);

// A flat header button with caption and hint.
QToolButton *NewHeaderButton(QWidget *parent, const char *name, const QString &caption, const QString &hint);

// A small button beside a value ("…" style), named and hinted.
QToolButton *NewSideButton(QWidget *parent, const char *name, const QString &caption, const QString &hint);

// The "Gregorian" / "Julian" choice, on Julian when julian is true.
TKrvRadioGroup *NewCalendarTypeGroup(QWidget *parent, TKrvUICtrl *uiCtrl, bool julian);

// The page's title label: bold, the UI font size + 8.
QLabel *NewTitleLabel(QWidget *parent, const QString &caption);
void UpdateTitleFont(QLabel *title, const QFont &pageFont);

// The warning shown when a typed figure names a day the program cannot show.
QString OutOfRangeMessage();
// The warning shown when a typed text names no date (or date and time).
QString UnreadableTextMessage(const QString &text);

// Shows an edit's message through the library's edit message hook (the program's box).
void ShowFieldMessage(QWidget *edit, const QString &message);
