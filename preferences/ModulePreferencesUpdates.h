#pragma once
// The Updates preferences page: the weekly version check, how the check connects (the desktop's
// proxy settings, a proxy of its own, or directly), and the check itself with its outcome.
//
// The proxy password is shown as "*" characters and kept in the desktop's secret store through the
// data module, never in the configuration file. The check runs in the main window, which hands
// the outcome back through IVersionCheckPage.

#include "ModulePreferencesCommon.h"

class QLabel;
class QPushButton;
class TKrvCheckBox;
class TKrvHLine;
class TKrvLabeledEdit;
class TKrvLabeledIntEdit;

inline constexpr int HelpContextPrefUpdates = 11100;

class TPrefUpdatesForm : public TPrefPageBase, public IVersionCheckPage {
    Q_OBJECT
public:
    TPrefUpdatesForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);

    void UpdateChanges() override;
    void UpdateVersionCheckLbl(const TVersionCheckResult &result) override;
    // UseProxyCB only without the browser's settings; the proxy fields only with a proxy of its own.
    void UpdateEnabling();

    TKrvCheckBox *UpdateCheckCB = nullptr;
    TKrvCheckBox *UseBrowserCB = nullptr;
    TKrvCheckBox *UseProxyCB = nullptr;
    TKrvLabeledEdit *ProxyName = nullptr;
    TKrvLabeledIntEdit *ProxyPort = nullptr;
    TKrvLabeledEdit *ProxyUser = nullptr;
    TKrvLabeledEdit *ProxyPassword = nullptr;
    TKrvHLine *Divider = nullptr;
    TKrvLabeledEdit *CurrentVersion = nullptr;
    TKrvLabeledEdit *WebSiteVersion = nullptr;
    QPushButton *CheckWebsiteBtn = nullptr;
    QLabel *VersionCheckLbl = nullptr;

protected:
    void Factory() override;
    void Arrange() override;
    bool CallsMainBack() const override { return false; }

private:
    void BuildControls();
    void ShowPassword(const QString &password);
    void PasswordLeft();
    void CheckWebsite();

    bool FFilling = false;
    // The user typed into the password field since it was last filled: only then does leaving it
    // change the stored password (a password still on its way from the secret store must not be
    // replaced by the empty field the user merely tabbed through).
    bool FPasswordEdited = false;
};
