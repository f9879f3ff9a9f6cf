#pragma once
// What the calculation pages share: the header bar, the log check boxes, the title and the
// refusal messages of typed figures and texts.

#include <QString>
#include <QFont>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;
class TKrvCheckBox;
class TKrvUICtrl;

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
