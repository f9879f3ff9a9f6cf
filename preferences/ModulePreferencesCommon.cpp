/*
 * Provides the frame every preferences page shares: a header bar with Save, Factory, Restore and
 * Help and the page title, above a scroll area whose content widget the page lays out by hand in
 * Arrange. UpdateForm reads the settings into the controls through UpdateChanges and then applies
 * the font and layout through UpdatePreferences. ReapplyPreferences also has the main window
 * re-apply every page, guarded against calling itself back. The free helpers build the check
 * boxes, pick buttons, wait cursor and font display that pages use.
 */
#include "ModulePreferencesCommon.h"

#include "GeneralDM.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A flat, text-only header button whose caption is also its accessible name.
QToolButton *HeaderButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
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
} // namespace

// When the name is not one of the combo's entries, so that the selection comes back empty, the
// family Qt resolves for the name is shown instead.
void ShowFontInUse(TKrvFontComboBox *combo, const QString &fontName)
{
    combo->SetSelectFont(fontName);
    if (combo->SelectFont().isEmpty())
        combo->SetSelectFont(QFontInfo(QFont(fontName)).family());
}

// Sets the wait cursor for the object's lifetime. Qt stacks override cursors, so nested waits each
// restore one level.
TPrefWaitCursor::TPrefWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TPrefWaitCursor::~TPrefWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

QString TPrefPageBase::SaveHint()
{
    return QStringLiteral("Save Preferences to File<br>This also happens when the Application exits.<br>ShortCut: [Ctrl-S]");
}

QString TPrefPageBase::FactoryHint()
{
    return QStringLiteral("Change to <b>Factory</b> Settings.<br>These are the recommended settings.<br>ShortCut: [Alt-F]");
}

QString TPrefPageBase::RestoreHint()
{
    return QStringLiteral("Restore Preferences from File.<br>ShortCut: [Ctrl-R]");
}

QString TPrefPageBase::HelpHint()
{
    return QStringLiteral("Open <b>Help.</b>");
}

QString TPrefPageBase::SavedMessage()
{
    return QStringLiteral("Preferences have been saved!");
}

TPrefPageBase::TPrefPageBase(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm, const QString &title, int helpContext)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
{
    SetHelpContext(this, helpContext);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("HeaderBar"));
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Button);
    auto *bar = new QHBoxLayout(header);
    bar->setContentsMargins(6, 2, 10, 2);
    FSaveBtn = HeaderButton(header, "SaveBtn", QStringLiteral("Save"), SaveHint());
    FFactoryBtn = HeaderButton(header, "FactoryBtn", QStringLiteral("Factory"), FactoryHint());
    FRestoreBtn = HeaderButton(header, "RestoreBtn", QStringLiteral("Restore"), RestoreHint());
    FHelpBtn = HeaderButton(header, "HelpBtn", QStringLiteral("Help"), HelpHint());
    bar->addWidget(FSaveBtn);
    bar->addWidget(FFactoryBtn);
    bar->addWidget(FRestoreBtn);
    auto *sep = new QFrame(header);
    sep->setFrameShape(QFrame::VLine);
    bar->addWidget(sep);
    bar->addWidget(FHelpBtn);
    bar->addStretch(1);
    FTitle = new QLabel(title, header);
    FTitle->setObjectName(QStringLiteral("TitleLbl"));
    FTitle->setTextFormat(Qt::PlainText);
    bar->addWidget(FTitle);
    outer->addWidget(header);

    FScroll = new QScrollArea(this);
    FScroll->setFrameShape(QFrame::NoFrame);
    // Only a frame around the controls: Tab goes to the controls inside, never stops on it.
    FScroll->setFocusPolicy(Qt::NoFocus);
    // Not resizable: the content keeps the size Arrange gives it, and scroll bars appear when that
    // exceeds the view.
    FScroll->setWidgetResizable(false);
    FContent = new QWidget();
    FContent->setObjectName(QStringLiteral("PageContent"));
    FScroll->setWidget(FContent);
    outer->addWidget(FScroll, 1);

    connect(FSaveBtn, &QToolButton::clicked, this, &TPrefPageBase::DoSave);
    connect(FFactoryBtn, &QToolButton::clicked, this, &TPrefPageBase::DoFactory);
    connect(FRestoreBtn, &QToolButton::clicked, this, &TPrefPageBase::DoRestore);
    connect(FHelpBtn, &QToolButton::clicked, this, [] { PressF1(); });
}

// The controls must hold the settings before the layout measures them.
void TPrefPageBase::UpdateForm()
{
    UpdateChanges();
    UpdatePreferences(true);
}

void TPrefPageBase::UpdatePreferences(bool FromMain)
{
    // Hosted in the main window the page already has the window's font; hosted alone it takes the
    // same font from the settings.
    setFont(QFont(Prefs.UIFontName, Prefs.UIFontSize));
    QFont titleFont = font();
    titleFont.setBold(true);
    // A font set in pixels reports a point size below one, and its title then keeps the page's
    // size.
    if (titleFont.pointSize() > 0)
        titleFont.setPointSize(titleFont.pointSize() + 8);
    FTitle->setFont(titleFont);
    Arrange();
    // Only a call not made by the main window, on a page that calls back, asks the main window to
    // re-apply.
    if (!FromMain && CallsMainBack())
        UpdateMainWindow();
}

// Re-applies this page and then every window.
void TPrefPageBase::ReapplyPreferences()
{
    UpdatePreferences(true);
    UpdateMainWindow();
}

void TPrefPageBase::UpdateMainWindow()
{
    // The main window re-applies every page, some of them with FromMain false: a page answering
    // that with another call back would never end.
    static bool running = false;
    // The flag is static, so it holds across every page: a nested call from any page returns at
    // once.
    if (!FMainWindow || running)
        return;
    running = true;
    FMainWindow->UpdatePreferences();
    running = false;
}

// One line of the page font plus 10 pixels. Example: a 16-pixel line gives 26.
int TPrefPageBase::RowHeight() const
{
    return QFontMetrics(font()).height() + 10;
}

void TPrefPageBase::DoSave()
{
    FDM->SavePreferences();
    // ShowWarning is used here for an information message.
    ShowWarning(QStringLiteral("Information"), SavedMessage());
}

void TPrefPageBase::DoFactory()
{
    {
        TPrefWaitCursor wait;
        Factory();
    }
    // The controls are reread whether or not Factory already did so.
    UpdateChanges();
}

void TPrefPageBase::DoRestore()
{
    FDM->LoadPreferences();
    // The restored style is shown too, so that what the window looks like matches the setting that
    // will be saved.
    FDM->UpdateStyle();
    UpdateChanges();
    // Every preference may have changed, not only this page's: every window follows.
    ReapplyPreferences();
}

// A check box that takes its caption as its accessible name and follows the given UI control.
TKrvCheckBox *NewPrefCheck(QWidget *parent, const char *name, const QString &caption, const QString &hint, TKrvUICtrl *ui)
{
    auto *box = new TKrvCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetCaption(caption);
    box->setAccessibleName(caption);
    box->setToolTip(hint);
    box->SetUICtrl(ui);
    return box;
}

// A "…" button that opens the combo's colour dialog. The combo is the connection's context, so the
// connection ends with the combo.
QToolButton *NewPickColourButton(QWidget *parent, const char *name, TKrvColorComboBox *combo, const QString &accessibleName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("\u2026"));
    button->setToolTip(QStringLiteral("Choose Colour from Dialog"));
    button->setAccessibleName(accessibleName);
    // Tab focus only, so a mouse click opens the dialog without taking focus.
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QToolButton::clicked, combo, [combo] { combo->ExecuteDialog(); });
    return button;
}
