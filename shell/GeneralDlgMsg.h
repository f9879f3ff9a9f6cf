#pragma once
// The program's own message box: a heading beside an icon, a body of simple HTML, one "Ok" button.
// Its caption is the application title followed directly by "- Information" or "- Warning".

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

class TMsgForm : public QDialog {
    Q_OBJECT
public:
    enum TKind { mkInformation, mkWarning };
    TMsgForm(TKind kind, const QString &heading, const QString &text, QWidget *owner = nullptr);

    QLabel *HeadingLabel() const { return FHeading; }
    QLabel *BodyLabel() const { return FBody; }
    QPushButton *OkBtn() const { return FOk; }

private:
    QLabel *FHeading;
    QLabel *FBody;
    QPushButton *FOk;
};

// The caption of a box of the kind.
QString MsgCaption(TMsgForm::TKind kind);

void ShowInformation(const QString &heading, const QString &text);
void ShowInformation(const QString &text);
void ShowWarning(const QString &heading, const QString &text);

// Replaces the box for every call (tests capture the messages this way); an empty hook restores it.
using TMsgHook = std::function<void(TMsgForm::TKind kind, const QString &heading, const QString &text)>;
void SetMsgHook(TMsgHook hook);
