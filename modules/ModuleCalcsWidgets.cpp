#include "ModuleCalcsWidgets.h"

#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEdits.h"

#include <QLabel>
#include <QToolButton>

QString LogBoxHint()
{
    return QStringLiteral("If Checked, will be included in the Log<br>and in the Overall Copy to Clipboard.");
}

TKrvCheckBox *NewLogBox(QWidget *parent, const char *name, TKrvUICtrl *uiCtrl)
{
    auto *box = new TKrvCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(name));
    box->setToolTip(LogBoxHint());
    box->SetUICtrl(uiCtrl);
    return box;
}

QToolButton *NewHeaderButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setAccessibleName(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QToolButton *NewSideButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setAccessibleName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLabel *NewTitleLabel(QWidget *parent, const QString &caption)
{
    auto *title = new QLabel(caption, parent);
    title->setObjectName(QStringLiteral("TitleLbl"));
    title->setTextFormat(Qt::PlainText);
    return title;
}

void UpdateTitleFont(QLabel *title, const QFont &pageFont)
{
    QFont f = pageFont;
    f.setBold(true);
    if (pageFont.pointSize() > 0)
        f.setPointSize(pageFont.pointSize() + 8);
    title->setFont(f);
}

QString OutOfRangeMessage()
{
    return QStringLiteral("The entered value lies outside the range of dates the program can show.");
}

QString UnreadableTextMessage(const QString &text)
{
    return QStringLiteral("\"%1\" could not be read as a date.").arg(text.trimmed());
}

void ShowFieldMessage(QWidget *edit, const QString &message)
{
    ShowEditMessage(edit, message);
}
