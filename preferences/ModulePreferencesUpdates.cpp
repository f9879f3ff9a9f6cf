/*
 * The Updates preferences page builds its controls once, fills them from Prefs in UpdateChanges
 * and writes each change back to Prefs as the user clicks a box or leaves an edit. FFilling keeps
 * the check-box handlers quiet while the page fills itself. The proxy password goes through the
 * data module instead of Prefs: it is shown at once, shown again when the store answers, and
 * written back only if the user typed in the field. CheckWebsite copies the proxy fields into
 * Prefs, disables its button and asks the main window to check; the outcome returns through
 * UpdateVersionCheckLbl, which enables the button again.
 */
#include "ModulePreferencesUpdates.h"

#include "GeneralDM.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEdits.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsLines.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// Builds one labelled edit of any edit type: the caption sits to the left, 6 pixels away and
// right-aligned, so that a column of these edits lines up on the edit side.
template <typename Edit>
Edit *NewEdit(QWidget *parent, const char *name, const QString &label, const QString &hint, TKrvUICtrl *ui)
{
    auto *edit = new Edit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetLabelPosition(lpLeft);
    edit->SetLabelSpacing(6);
    edit->EditLabel()->SetCaption(label);
    edit->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Screen readers announce the same caption the user sees.
    edit->setAccessibleName(label);
    // An empty hint leaves the edit with no tool tip at all rather than an empty one.
    if (!hint.isEmpty())
        edit->setToolTip(hint);
    edit->SetUICtrl(ui);
    return edit;
}
} // namespace

TPrefUpdatesForm::TPrefUpdatesForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TPrefPageBase(owner, mainWindow, dm, QStringLiteral("  Customize Updates"), HelpContextPrefUpdates)
{
    setObjectName(QStringLiteral("TPrefUpdatesForm"));
    BuildControls();
    UpdateForm();
    // A weekly check that ran before the page was first opened shows here; nowhere else would its
    // failure ever be seen.
    if (mainWindow && mainWindow->LastVersionCheck().Outcome != TVersionOutcome::None)
        UpdateVersionCheckLbl(mainWindow->LastVersionCheck());
}

void TPrefUpdatesForm::BuildControls()
{
    QWidget *c = Content();
    TKrvUICtrl *ui = DM()->DefUICtrl();

    // The tool tips use rich text, so <br> breaks them into short lines.
    UpdateCheckCB = NewPrefCheck(c, "UpdateCheckCB", QStringLiteral("Use the Internet to check for Newer Version each Week?"),
                             QStringLiteral("If checked, once a week<br>the program will check to see<br>if there is a <b>new version</b>."), ui);
    UseBrowserCB = NewPrefCheck(c, "UseBrowserCB", QStringLiteral("Use Browser Settings (Default Behaviour)"),
                            QStringLiteral("Use the <b>Proxy Settings</b><br>as set in your <b>default browser</b>."), ui);
    UseProxyCB = NewPrefCheck(c, "UseProxyCB", QStringLiteral("Use Proxy"),
                          QStringLiteral("When Checked will use the <b>Proxy</b><br>settings below.<br>Otherwise will assume <b>direct connection</b>."),
                          ui);
    // FFilling is set only while UpdateChanges fills the page, so these handlers store only the
    // user's own clicks.
    UpdateCheckCB->OnClick = [this](QObject *) {
        if (!FFilling)
            Prefs.UpdateCheck = UpdateCheckCB->Checked();
    };
    UseBrowserCB->OnClick = [this](QObject *) {
        if (FFilling)
            return;
        Prefs.BrowserDefault = UseBrowserCB->Checked();
        // Either proxy box changes which proxy fields are usable.
        UpdateEnabling();
    };
    UseProxyCB->OnClick = [this](QObject *) {
        if (FFilling)
            return;
        Prefs.UseProxy = UseProxyCB->Checked();
        UpdateEnabling();
    };

    ProxyName = NewEdit<TKrvLabeledEdit>(c, "ProxyName", QStringLiteral("Proxy Name:"),
                                         QStringLiteral("Name of the <b>Proxy Server</b><br>or the <b>IP Address</b>."), ui);
    // The text edits store their value only when focus leaves them, not on each keystroke.
    ProxyName->OnExit = [this](QObject *) { Prefs.ProxyName = ProxyName->text(); };

    ProxyPort = NewEdit<TKrvLabeledIntEdit>(
        c, "ProxyPort", QStringLiteral("Port:"),
        QStringLiteral("<b>Port</b> to use for the <b>Proxy Server</b>.<br>Must be able to get through<br>your Firewall."), ui);
    // A port number is no quantity: no thousands separator, no sign, and nothing beyond 65535.
    ProxyPort->SetAllowNegatives(false);
    // The bounds are 1 to 65535, and they are both forced and made active.
    ProxyPort->Bounds()->SetLower(1);
    ProxyPort->Bounds()->SetUpper(65535);
    ProxyPort->Bounds()->SetForceBounds(true);
    ProxyPort->Bounds()->SetActive(true);
    ProxyPort->OnExit = [this](QObject *) { Prefs.ProxyPort = ProxyPort->AsInteger(); };

    ProxyUser = NewEdit<TKrvLabeledEdit>(c, "ProxyUser", QStringLiteral("Username:"),
                                         QStringLiteral("<b>User Name</b> to use<br>for the <b>Proxy Server</b>."), ui);
    ProxyUser->OnExit = [this](QObject *) { Prefs.ProxyUser = ProxyUser->text(); };

    ProxyPassword = NewEdit<TKrvLabeledEdit>(c, "ProxyPassword", QStringLiteral("Password:"),
                                             QStringLiteral("<b>Password</b> to use<br>for the <b>Proxy Server</b>."), ui);
    ProxyPassword->SetPasswordChar(u'*');
    // Qt masks with the style's own character (often a bullet); this one shows the control's.
    ProxyPassword->setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(ProxyPassword->PasswordChar().unicode()));
    // Leading and trailing blanks may be part of a password.
    ProxyPassword->SetTrimTrailing(false);
    // textEdited fires only on the user's typing, never on setText, so the store's password
    // arriving in ShowPassword does not count as an edit.
    connect(ProxyPassword, &QLineEdit::textEdited, this, [this] { FPasswordEdited = true; });
    ProxyPassword->OnExit = [this](QObject *) { PasswordLeft(); };

    Divider = new TKrvHLine(c);
    Divider->setObjectName(QStringLiteral("Divider"));
    Divider->SetLineColor(clBtnShadow);

    CurrentVersion = NewEdit<TKrvLabeledEdit>(c, "CurrentVersion", QStringLiteral("Current Version:"), QString(), ui);
    // The two version fields only display values, with no hint.
    CurrentVersion->SetReadOnly(true);
    WebSiteVersion = NewEdit<TKrvLabeledEdit>(c, "WebSiteVersion", QStringLiteral("WebSite Version:"), QString(), ui);
    WebSiteVersion->SetReadOnly(true);

    CheckWebsiteBtn = new QPushButton(QStringLiteral("Check Website"), c);
    CheckWebsiteBtn->setObjectName(QStringLiteral("CheckWebsiteBtn"));
    CheckWebsiteBtn->setAccessibleName(QStringLiteral("Check Website"));
    CheckWebsiteBtn->setToolTip(QStringLiteral("Visits the maker's <b>web site</b><br>and fetches the latest <b>version information</b>."));
    connect(CheckWebsiteBtn, &QPushButton::clicked, this, &TPrefUpdatesForm::CheckWebsite);

    VersionCheckLbl = new QLabel(c);
    VersionCheckLbl->setObjectName(QStringLiteral("VersionCheckLbl"));
    VersionCheckLbl->setAccessibleName(QStringLiteral("Version Check"));
    // The outcome may quote the network layer and, through it, the server: never rich text.
    VersionCheckLbl->setTextFormat(Qt::PlainText);
    VersionCheckLbl->setWordWrap(true);
    // The outcome can be selected with the mouse and copied, but not edited.
    VersionCheckLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TPrefUpdatesForm::UpdateChanges()
{
    // The check-box handlers see FFilling and ignore the state changes made below, so filling
    // never writes back into Prefs.
    FFilling = true;
    // The label is cleared on each fill, so an older outcome does not stay next to fresh values.
    CurrentVersion->setText(AppVersionText);
    VersionCheckLbl->clear();
    UpdateCheckCB->SetChecked(Prefs.UpdateCheck);
    UseBrowserCB->SetChecked(Prefs.BrowserDefault);
    UseProxyCB->SetChecked(Prefs.UseProxy);
    ProxyName->setText(Prefs.ProxyName);
    ProxyPort->SetAsInteger(Prefs.ProxyPort);
    ProxyUser->setText(Prefs.ProxyUser);
    FFilling = false;
    // The secret store may answer later; until then the field shows what is known.
    FPasswordEdited = false;
    ShowPassword(DM()->ProxyPassword());
    // The store may answer after the page is gone; the QPointer is then null and the callback does
    // nothing.
    QPointer<TPrefUpdatesForm> self(this);
    DM()->RequestProxyPassword([self](const QString &password) {
        if (self)
            self->ShowPassword(password);
    });
    // Called last, once every box shows its stored state.
    UpdateEnabling();
}

void TPrefUpdatesForm::ShowPassword(const QString &password)
{
    // What the user is typing stays.
    if (FPasswordEdited)
        return;
    ProxyPassword->setText(password);
}

void TPrefUpdatesForm::PasswordLeft()
{
    // A field that was only tabbed through leaves the stored password as it is.
    if (!FPasswordEdited)
        return;
    DM()->SetProxyPassword(ProxyPassword->text());
    // Reset after storing, so leaving the field again without typing stores nothing more.
    FPasswordEdited = false;
}

void TPrefUpdatesForm::UpdateEnabling()
{
    // The proxy fields need the browser box off and the proxy box on; with the browser box on, the
    // proxy box is disabled too and its own state no longer matters.
    const bool ownProxy = !UseBrowserCB->Checked() && UseProxyCB->Checked();
    UseProxyCB->setEnabled(!UseBrowserCB->Checked());
    for (QWidget *w : std::initializer_list<QWidget *>{ProxyName, ProxyPort, ProxyUser, ProxyPassword})
        w->setEnabled(ownProxy);
}

void TPrefUpdatesForm::Factory()
{
    Prefs.BrowserDefault = true;
    Prefs.UpdateCheck = false;
    // Only these three settings have factory values.
    Prefs.ProxyPort = 8080;
    // The proxy itself stays as the fields show it: the factory has no proxy to offer.
    Prefs.UseProxy = UseProxyCB->Checked();
    Prefs.ProxyName = ProxyName->text();
    Prefs.ProxyUser = ProxyUser->text();
    // A password typed but not yet left is stored now, before the page is reapplied.
    PasswordLeft();
    ReapplyPreferences();
}

void TPrefUpdatesForm::UpdateVersionCheckLbl(const TVersionCheckResult &result)
{
    WebSiteVersion->setText(result.WebSiteVersion);
    VersionCheckLbl->setText(VersionOutcomeText(result));
    // Enables the button again, since CheckWebsite disables it until the outcome arrives.
    CheckWebsiteBtn->setEnabled(true);
}

void TPrefUpdatesForm::CheckWebsite()
{
    // Without a main window there is nothing to run the check, so the button does nothing.
    if (!MainWindow())
        return;
    // Typed but not yet left: the check uses what the fields show.
    PasswordLeft();
    Prefs.ProxyName = ProxyName->text();
    Prefs.ProxyUser = ProxyUser->text();
    Prefs.ProxyPort = ProxyPort->AsInteger();
    // The button stays disabled until the outcome comes back through UpdateVersionCheckLbl.
    CheckWebsiteBtn->setEnabled(false);
    VersionCheckLbl->setText(QStringLiteral("Checking the web site\u2026"));
    MainWindow()->DisplayVersionCheck(false);
}

void TPrefUpdatesForm::Arrange()
{
    // Positions are absolute pixels from a 12-pixel margin, with a 6-pixel gap between rows.
    const QFontMetrics fm(font());
    const int h = RowHeight();
    const int gap = 6;

    int y = 12;
    int right = 0;
    for (TKrvCheckBox *box : {UpdateCheckCB, UseBrowserCB, UseProxyCB}) {
        box->setGeometry(12, y, box->sizeHint().width(), h);
        right = std::max(right, box->geometry().right());
        y += h + gap;
    }

    // The version fields' captions decide their left edge; the proxy fields stand 12 further in.
    int versionLabelW = 0;
    for (const TKrvLabeledEdit *e : {CurrentVersion, WebSiteVersion})
        versionLabelW = std::max(versionLabelW, fm.horizontalAdvance(e->EditLabel()->text()));
    int proxyLabelW = 0;
    for (const QString &t : {ProxyName->EditLabel()->text(), ProxyPort->EditLabel()->text(), ProxyUser->EditLabel()->text(),
                             ProxyPassword->EditLabel()->text()})
        proxyLabelW = std::max(proxyLabelW, fm.horizontalAdvance(t));
    // The second term keeps the proxy captions, which stand 12 pixels further right, from crossing
    // the left margin. For example, with version captions 100 wide and proxy captions 80 wide,
    // versionX is max(118, 86) = 118 and proxyX is 130.
    const int versionX = std::max(12 + versionLabelW + 6, 12 + proxyLabelW + 6 - 12);
    const int proxyX = versionX + 12;
    // The sample host name and 30 average characters set a floor for the width of the text fields.
    const int fieldW = std::max(fm.horizontalAdvance(QStringLiteral("proxy.example.internal.lan")) + 16, 30 * fm.averageCharWidth());
    // Six digits plus padding leave room for any port up to 65535.
    const int portW = fm.horizontalAdvance(QStringLiteral("000000")) + 16;

    // The loop already added one gap, so this turns it into a 12-pixel gap before the proxy
    // fields.
    y += 12 - gap;
    ProxyName->setGeometry(proxyX, y, fieldW, h);
    y += h + gap;
    ProxyPort->setGeometry(proxyX, y, portW, h);
    y += h + gap;
    ProxyUser->setGeometry(proxyX, y, fieldW, h);
    y += h + gap;
    ProxyPassword->setGeometry(proxyX, y, fieldW, h);
    y += h + 12;
    right = std::max(right, ProxyName->geometry().right());

    // The sample text sizes the version fields for a long version string.
    const int versionW = fm.horizontalAdvance(QStringLiteral("Kalendo Pro v999.999.999")) + 16;
    right = std::max(right, versionX + versionW - 1);
    // Spans from the left margin to the rightmost edge reached so far, both ends included.
    Divider->setGeometry(12, y, right - 12 + 1, 1);
    y += 1 + 12;
    CurrentVersion->setGeometry(versionX, y, versionW, h);
    y += h + gap;
    WebSiteVersion->setGeometry(versionX, y, versionW, h);
    y += h + 12;

    const int btnW = std::max(CheckWebsiteBtn->sizeHint().width(), fm.horizontalAdvance(CheckWebsiteBtn->text()) + 24);
    CheckWebsiteBtn->setGeometry(versionX, y, btnW, std::max(h, CheckWebsiteBtn->sizeHint().height()));
    // geometry().bottom() is the last pixel row, so adding 1 gives the row just below the button.
    y = CheckWebsiteBtn->geometry().bottom() + 1 + 12;

    QFont lblFont = font();
    lblFont.setBold(true);
    // pointSize() is -1 for a font sized in pixels; that font keeps its size and only turns bold.
    if (lblFont.pointSize() > 0)
        lblFont.setPointSize(lblFont.pointSize() + 2);
    VersionCheckLbl->setFont(lblFont);
    // Room for two lines: a failure's reason may be long.
    const int lblW = std::max(right - 12 + 1, QFontMetrics(lblFont).horizontalAdvance(QStringLiteral("A newer version is available: Kalendo Pro v10.10")));
    VersionCheckLbl->setGeometry(12, y, lblW, 2 * QFontMetrics(lblFont).lineSpacing() + 4);
    right = std::max(right, VersionCheckLbl->geometry().right());
    // Leaves a 12-pixel margin to the right of and below the widest and lowest control.
    Content()->resize(right + 12, VersionCheckLbl->geometry().bottom() + 1 + 12);
}
