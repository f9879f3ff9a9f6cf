#pragma once
// The log's comment dialog: which comment lines to add (title, author, time stamp, divider).
// It edits a copy of the options and stores them back only on "Done".

#include "GeneralDS.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TKrvCheckBox;
class TKrvRadioGroup;
class TKrvUICtrl;

class TCommentForm : public QDialog {
    Q_OBJECT
public:
    explicit TCommentForm(QWidget *owner = nullptr, TKrvUICtrl *uiCtrl = nullptr);
    ~TCommentForm() override;

    // The controls show these options.
    void LoadComments(const TPaperComments &comments);
    // The options the controls show (both texts, even when their box is off).
    TPaperComments Comments() const;

    // Unchecks both boxes, empties both edits, no time stamp, divider on.
    void ClearFields();
    // Set when a shortcut consumed a key; cleared at the next key release.
    bool SoundOff() const { return FSoundOff; }

    TKrvCheckBox *TitleCB;
    QLineEdit *Title;
    TKrvCheckBox *AuthorCB;
    QLineEdit *Author;
    TKrvRadioGroup *TimeStampRG;
    TKrvCheckBox *DividerCB;
    QPushButton *ClearBtn;
    QPushButton *CancelBtn;
    QPushButton *DoneBtn;
    QPushButton *HelpBtn;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateEnabled();
    bool FSoundOff = false;
};

// Runs the dialog on the options; on "Done" stores them back and returns True.
bool ShowCommentDialog(TPaperComments &comments, QWidget *owner, TKrvUICtrl *uiCtrl);
