#pragma once
// What the calculation pages share: the month box, the header bar, the log check boxes, the
// placing of labelled controls in columns, and the refusal message of a typed figure.

#include <QComboBox>
#include <QString>
#include <cstdint>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;
class TKrvCheckBox;
class TKrvUICtrl;

// The month chooser beside the year spin edit. A plain combo box of the twelve regional month
// names until the library's month combo box is available; the pages use only this interface.
class TMonthBox : public QComboBox {
    Q_OBJECT
public:
    explicit TMonthBox(QWidget *parent = nullptr);
    // 1..12.
    int Month() const { return currentIndex() + 1; }
    void SetMonth(int month);
};

// The hint of every log check box.
QString LogBoxHint();

// A log check box without caption, named and hinted.
TKrvCheckBox *NewLogBox(QWidget *parent, const char *name, TKrvUICtrl *uiCtrl);

// A flat header button with caption and hint.
QToolButton *NewHeaderButton(QWidget *parent, const char *name, const QString &caption, const QString &hint);

// A small button beside a value ("…" style), named and hinted.
QToolButton *NewSideButton(QWidget *parent, const char *name, const QString &caption, const QString &hint);

// The page's title label: bold, the UI font size + 8.
QLabel *NewTitleLabel(QWidget *parent, const QString &caption);
void UpdateTitleFont(QLabel *title, const QFont &pageFont);

// The warning shown when a typed figure names a day the program cannot show.
QString OutOfRangeMessage();
// The warning shown when a typed text names no date (or date and time).
QString UnreadableTextMessage(const QString &text);

// Shows an edit's message through the library's edit message hook (the program's box).
void ShowFieldMessage(QWidget *edit, const QString &message);
