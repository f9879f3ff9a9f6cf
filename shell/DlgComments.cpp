/*
 * A modal tool dialog that edits the comment options: LoadComments fills the controls, Comments
 * reads them back, and ShowCommentDialog runs the two around exec. Each edit is enabled only while
 * its check box is checked. An application-wide event filter, installed in the constructor and
 * removed in the destructor, sees keys for this window before the focused control: Enter means
 * Done, Escape means Cancel and Alt+L means Clear.
 */
#include "DlgComments.h"

#include "GeneralHelp.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsGroupCtrls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TKrvCheckBox *MakeCheckBox(QWidget *parent, const char *name, const QString &caption, const QString &hint, TKrvUICtrl *ui)
{
    auto *cb = new TKrvCheckBox(parent);
    cb->setObjectName(QLatin1String(name));
    cb->SetCaption(caption);
    cb->setToolTip(hint);
    cb->SetUICtrl(ui);
    cb->SetTransparent(true);
    return cb;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // No button turns into the default when it gets focus; DoneBtn is the only default.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TCommentForm::TCommentForm(QWidget *owner, TKrvUICtrl *uiCtrl)
    : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("CommentForm"));
    setWindowTitle(QStringLiteral("Add Comment"));
    setModal(true);
    // The dialog uses the UI font and size from the preferences.
    setFont(QFont(Prefs.UIFontName, Prefs.UIFontSize));
    SetHelpContext(this, HelpContextComments);

    ClearBtn = MakeButton(this, "ClearBtn", QStringLiteral("Clear"), QStringLiteral("<b>Clears</b> all the fields.<br>ShortCut: [Alt-L]"));
    CancelBtn = MakeButton(this, "CancelBtn", QStringLiteral("Cancel"), QString());
    DoneBtn = MakeButton(this, "DoneBtn", QStringLiteral("Done"), QString());
    DoneBtn->setDefault(true);
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("Help"), QString());
    auto *toolbar = new QHBoxLayout;
    toolbar->setSpacing(4);
    for (QPushButton *b : {ClearBtn, CancelBtn, DoneBtn, HelpBtn})
        toolbar->addWidget(b);
    toolbar->addStretch();

    TitleCB = MakeCheckBox(this, "TitleCB", QStringLiteral("Include Title or Comment?"), QStringLiteral("Include Title or Comment in the Log."),
                           uiCtrl);
    Title = new QLineEdit(this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setToolTip(QStringLiteral("Add a Title or a Comment to the Line.<br>Can be left blank to add a blank line."));
    AuthorCB = MakeCheckBox(this, "AuthorCB", QStringLiteral("Include Author?"),
                            QStringLiteral("Include Author in the Comment being posted to the Log."), uiCtrl);
    Author = new QLineEdit(this);
    Author->setObjectName(QStringLiteral("Author"));
    Author->setToolTip(QStringLiteral("The Current Author (can be edited)."));
    TimeStampRG = new TKrvRadioGroup(this);
    TimeStampRG->setObjectName(QStringLiteral("TimeStampRG"));
    TimeStampRG->SetUICtrl(uiCtrl);
    TimeStampRG->SetCaption(QStringLiteral("Time Stamp"));
    TimeStampRG->SetItems({QStringLiteral("No Time Stamp"), QStringLiteral("Date Only Time Stamp"), QStringLiteral("Full Time Stamp")});
    TimeStampRG->setToolTip(QStringLiteral("Type of Time Stamp, if any, to include in the Log."));
    TimeStampRG->SetTransparent(true);
    DividerCB = MakeCheckBox(this, "DividerCB", QStringLiteral("Include Divider?"), QStringLiteral("When Checked a Divider Line is included."),
                             uiCtrl);

    // Check boxes as high as the title edit; 6-pixel margins; 4 pixels between a box and its
    // edit; 12 pixels above the time stamp group; the window fitted to its content.
    const int rowHeight = Title->sizeHint().height();
    for (TKrvCheckBox *cb : {TitleCB, AuthorCB, DividerCB})
        cb->setFixedHeight(rowHeight);
    const int textHeight = fontMetrics().height();
    // The caption line, 5 pixels, three rows of rowHeight + 2 and 4 pixels. For example, with
    // textHeight 16 and rowHeight 24 the result is 16 + 5 + 78 + 4 = 103.
    TimeStampRG->setFixedHeight(textHeight + 5 + 3 * (rowHeight + 2) + 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addLayout(toolbar);
    layout->addSpacing(6);
    layout->addWidget(TitleCB);
    layout->addSpacing(4);
    layout->addWidget(Title);
    layout->addSpacing(6);
    layout->addWidget(AuthorCB);
    layout->addSpacing(4);
    layout->addWidget(Author);
    layout->addSpacing(12);
    layout->addWidget(TimeStampRG);
    layout->addSpacing(6);
    layout->addWidget(DividerCB);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(320);

    TitleCB->OnStateChange = [this](QObject *) { UpdateEnabled(); };
    AuthorCB->OnStateChange = [this](QObject *) { UpdateEnabled(); };
    connect(ClearBtn, &QPushButton::clicked, this, &TCommentForm::ClearFields);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DoneBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpBtn, &QPushButton::clicked, this, [] { PressF1(); });

    // The dialog looks at each key before the focused control, as the main window does.
    qApp->installEventFilter(this);
    UpdateEnabled();
}

TCommentForm::~TCommentForm()
{
    // Removes the application-wide filter that the constructor installed.
    qApp->removeEventFilter(this);
}

void TCommentForm::LoadComments(const TPaperComments &c)
{
    TitleCB->SetChecked(c.UseTitle);
    Title->setText(c.Title);
    AuthorCB->SetChecked(c.UseAuthor);
    Author->setText(c.Author);
    // Holds a stored value to the three items, so 5 becomes 2 and -1 becomes 0.
    TimeStampRG->SetItemIndex(std::clamp(c.TimeStampType, 0, 2));
    DividerCB->SetChecked(c.UseDivider);
    UpdateEnabled();
}

TPaperComments TCommentForm::Comments() const
{
    TPaperComments c;
    c.UseTitle = TitleCB->Checked();
    c.Title = Title->text();
    c.UseAuthor = AuthorCB->Checked();
    c.Author = Author->text();
    // With no item selected (-1), the result is 0, no time stamp.
    c.TimeStampType = std::max(0, TimeStampRG->ItemIndex());
    c.UseDivider = DividerCB->Checked();
    return c;
}

void TCommentForm::ClearFields()
{
    TitleCB->SetChecked(false);
    AuthorCB->SetChecked(false);
    Title->clear();
    Author->clear();
    TimeStampRG->SetItemIndex(0);
    // Clear still turns the divider on.
    DividerCB->SetChecked(true);
    UpdateEnabled();
}

void TCommentForm::UpdateEnabled()
{
    Title->setEnabled(TitleCB->Checked());
    Author->setEnabled(AuthorCB->Checked());
}

bool TCommentForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sees every widget in the application, so keys aimed at other windows, the owner
    // included, pass on untouched.
    if (!widget || widget->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyRelease) {
        // Auto-repeat releases come while the key is still held; only the real release clears the
        // flag.
        if (FSoundOff && !key->isAutoRepeat())
            FSoundOff = false;
        return false;
    }
    // The keypad flag is masked out, so the keypad's Enter counts as a plain Enter.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        DoneBtn->click();
        // Returning true consumes the key, so the focused control never sees it.
        return true;
    }
    if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        CancelBtn->click();
        return true;
    }
    if (key->key() == Qt::Key_L && mods == Qt::AltModifier) {
        // Clear takes focus before the click, as a mnemonic would give it.
        ClearBtn->setFocus();
        ClearBtn->click();
        FSoundOff = true;
        return true;
    }
    return false;
}

bool ShowCommentDialog(TPaperComments &comments, QWidget *owner, TKrvUICtrl *uiCtrl)
{
    TCommentForm form(owner, uiCtrl);
    form.LoadComments(comments);
    // Centres the dialog on the owner's window. For example, with that window centred at (500,400)
    // and a 320×300 dialog whose rect centre is (159,149), the dialog moves to (341,251).
    if (owner)
        form.move(owner->window()->geometry().center() - form.rect().center());
    // On Cancel, Escape or closing the window, the caller's options stay as they were.
    if (form.exec() != QDialog::Accepted)
        return false;
    comments = form.Comments();
    return true;
}
