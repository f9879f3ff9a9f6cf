/*
 * Drives the updates preferences page through the main window, over a configuration home that each
 * test may seed with a file. SetUp and TearDown reset the global Prefs and the message and help
 * hooks around every test. Open builds the data module and the main form in that order and then
 * fetches the page. Click and Type imitate a user, and Type ends each entry with Tab so that the
 * page gets its leave-the-field handling. The tests cover the shown values and layout, how the
 * three boxes enable the proxy fields, where typed values are stored, Factory, and the website
 * version check.
 */
#include "../shell/LocalHttpServer.h"
#include "../shell/ShellTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEdits.h"
#include "KrvWidgetsEditsNumeric.h"
#include "Main.h"
#include "ModulePreferencesUpdates.h"
#include "PreferencePages.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct PrefUpdatesPageTest : ::testing::Test {
    TConfigHome home;
    // dm and form are created only in Open, so a test that never calls Open leaves both null.
    std::unique_ptr<TGeneralDM> dm;
    std::unique_ptr<TMainForm> form;
    // Not owned: the page belongs to form and is valid only while form lives.
    TPrefUpdatesForm *page = nullptr;

    void SetUp() override
    {
        // Prefs is process-wide, so it is reset on both sides of each test to keep one test's
        // settings out of the next.
        Prefs = TAppPreferences{};
        // Messages and help requests go to empty hooks, so nothing is shown for them during a
        // test.
        SetMsgHook([](TMsgForm::TKind, const QString &, const QString &) {});
        SetHelpHook([](int) {});
        RegisterPreferencePages();
    }
    void TearDown() override
    {
        // The form was built over dm.get(), so it must go before the data module it points to.
        form.reset();
        dm.reset();
        // Empty hooks hand messages and help back to their default handling for later tests.
        SetMsgHook({});
        SetHelpHook({});
        Prefs = TAppPreferences{};
    }
    // The page as the main window shows it, over a configuration file of `config`.
    void Open(const QByteArray &config = {})
    {
        // With no config, no file is written and the page shows first-start values, where the
        // browser's settings are on.
        if (!config.isEmpty())
            home.WriteConfig(config);
        dm = home.MakeDM();
        form = std::make_unique<TMainForm>(dm.get());
        form->show();
        // An ASSERT inside a void helper only returns from Open; the test body goes on, so page
        // can still be null after a failure here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->DisplayForm(modPrefUpdates);
        // dynamic_cast gives null if the module's page is not a TPrefUpdatesForm, and the next
        // line catches that.
        page = dynamic_cast<TPrefUpdatesForm *>(form->Page(modPrefUpdates));
        ASSERT_NE(page, nullptr);
    }
    // Clicks the centre of the rectangle that CaptionRect reports, not the centre of the whole
    // widget.
    static void Click(TKrvCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->CaptionRect().center()); }
    // selectAll makes the typed text replace the field's old content, and the closing Tab moves
    // focus away so the page stores the value.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // The four fields that are enabled only when the browser's settings are off and the proxy box
    // is checked.
    std::vector<QWidget *> ProxyFields() const { return {page->ProxyName, page->ProxyPort, page->ProxyUser, page->ProxyPassword}; }
};

TEST_F(PrefUpdatesPageTest, ShowsTheSettingsAndTheRunningVersion)
{
    Open("[Defaults]\nUpdate Check=1\nBrowser Default=0\nUseProxy=1\nProxy Name=proxy.local\nProxy User=ann\nProxy Port=3128\n");
    // The expected title keeps its two leading spaces.
    EXPECT_EQ(page->Title()->text(), QStringLiteral("  Customize Updates"));
    EXPECT_EQ(HelpContextOf(page), 11100);
    EXPECT_TRUE(HelpContextKnown(11100));
    // The update-check box holds the focus as soon as the page opens.
    EXPECT_EQ(QApplication::focusWidget(), page->UpdateCheckCB);
    EXPECT_TRUE(page->UpdateCheckCB->Checked());
    EXPECT_FALSE(page->UseBrowserCB->Checked());
    EXPECT_TRUE(page->UseProxyCB->Checked());
    EXPECT_EQ(page->ProxyName->text(), QStringLiteral("proxy.local"));
    EXPECT_EQ(page->ProxyPort->AsInteger(), 3128);
    EXPECT_EQ(page->ProxyUser->text(), QStringLiteral("ann"));
    EXPECT_EQ(page->ProxyPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page->CurrentVersion->text(), QStringLiteral("Kalendo Pro v10.2"));
    EXPECT_TRUE(page->CurrentVersion->ReadOnly());
    EXPECT_TRUE(page->WebSiteVersion->ReadOnly());
    // The outcome label stays empty until a version check has run.
    EXPECT_TRUE(page->VersionCheckLbl->text().isEmpty());
    EXPECT_TRUE(page->UseProxyCB->toolTip().startsWith(QStringLiteral("When Checked will use")));
    // Every control lies inside the page's content, none over another.
    const QWidget *controls[] = {page->UpdateCheckCB, page->UseBrowserCB, page->UseProxyCB, page->ProxyName, page->ProxyPort,
                                 page->ProxyUser,     page->ProxyPassword, page->CurrentVersion, page->WebSiteVersion,
                                 page->CheckWebsiteBtn, page->VersionCheckLbl};
    // Every ordered pair is checked, 11 × 11 = 121 times, and a == b skips each control against
    // itself.
    for (const QWidget *a : controls) {
        EXPECT_TRUE(page->Content()->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (const QWidget *b : controls)
            EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry())) << a->objectName().toStdString() << " / " << b->objectName().toStdString();
    }
}

TEST_F(PrefUpdatesPageTest, TheBoxesEnableTheProxyFields)
{
    Open();
    struct Step {
        const char *name;
        // A pointer to member lets one table name a box on whichever page Open created.
        TKrvCheckBox *TPrefUpdatesForm::*box; // clicked, or null for the starting state
        bool browser, useProxy, proxyBoxEnabled, fieldsEnabled;
    };
    // clang-format off
    const Step steps[] = {
        {"first start: the browser's settings", nullptr,                           true,  false, false, false},
        {"without the browser's settings",      &TPrefUpdatesForm::UseBrowserCB,  false, false, true,  false},
        {"a proxy of its own",                  &TPrefUpdatesForm::UseProxyCB,    false, true,  true,  true},
        {"the browser's settings again",        &TPrefUpdatesForm::UseBrowserCB,  true,  true,  false, false},
    };
    // clang-format on
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // A null box checks the state as it stands, without a click.
        if (s.box)
            Click(page->*s.box);
        // Clicking UseBrowserCB flips Prefs.BrowserDefault at once. Turning the browser's settings
        // back on in the last step keeps UseProxy true but disables both the proxy box and the
        // fields.
        EXPECT_EQ(Prefs.BrowserDefault, s.browser);
        EXPECT_EQ(Prefs.UseProxy, s.useProxy);
        EXPECT_EQ(page->UseProxyCB->isEnabled(), s.proxyBoxEnabled);
        for (QWidget *w : ProxyFields())
            EXPECT_EQ(w->isEnabled(), s.fieldsEnabled) << w->objectName().toStdString();
    }
}

TEST_F(PrefUpdatesPageTest, LeavingTheFieldsStoresThemAndThePasswordGoesToTheSecretStore)
{
    // Browser settings off and proxy on, so all four fields accept typing.
    Open("[Defaults]\nBrowser Default=0\nUseProxy=1\n");
    Type(page->ProxyName, QStringLiteral("proxy.local"));
    Type(page->ProxyPort, QStringLiteral("3128"));
    Type(page->ProxyUser, QStringLiteral("ann"));
    Type(page->ProxyPassword, QStringLiteral("s3cret pw"));
    // "s3cret pw" has 9 characters, so it shows as 9 asterisks.
    EXPECT_EQ(page->ProxyPassword->displayText(), QString(9, u'*'));
    EXPECT_EQ(Prefs.ProxyName, QStringLiteral("proxy.local"));
    EXPECT_EQ(Prefs.ProxyPort, 3128);
    EXPECT_EQ(Prefs.ProxyUser, QStringLiteral("ann"));
    EXPECT_EQ(dm->ProxyPassword(), QStringLiteral("s3cret pw"));
    // The password is stored under ConfigPrefix + "-dates proxy password" in the home's secret
    // store.
    EXPECT_EQ(home.secrets.value(ConfigPrefix + QStringLiteral("-dates proxy password")), QStringLiteral("s3cret pw"));
    // 99999 is clamped to the top port number, 65535.
    Type(page->ProxyPort, QStringLiteral("99999")); // no port beyond 65535
    EXPECT_EQ(Prefs.ProxyPort, 65535);

    // Tabbing through the field changes nothing; the file never holds the password.
    page->ProxyPassword->setFocus();
    QTest::keyClick(page->ProxyPassword, Qt::Key_Tab);
    EXPECT_EQ(dm->ProxyPassword(), QStringLiteral("s3cret pw"));
    // The form goes first, and only then does the data module write the configuration file.
    form.reset();
    ASSERT_TRUE(dm->WriteConfigFile());
    const QByteArray file = home.ReadConfig();
    EXPECT_FALSE(file.contains("s3cret"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Proxy Password")), QStringLiteral("<missing>"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Proxy Name")), QStringLiteral("proxy.local"));
}

TEST_F(PrefUpdatesPageTest, FactoryKeepsTheProxyButSetsThePort)
{
    Open("[Defaults]\nUpdate Check=1\nBrowser Default=0\nUseProxy=1\nProxy Name=proxy.local\nProxy User=ann\nProxy Port=3128\n");
    page->ProxyPassword->setFocus();
    // The password is typed but the field is not left before Factory is clicked.
    QTest::keyClicks(page->ProxyPassword, QStringLiteral("typed"));
    page->FactoryBtn()->click();
    // Factory turns the browser's settings back on, turns the update check off and sets port 8080.
    // It keeps UseProxy, the name, the user and the password.
    EXPECT_TRUE(Prefs.BrowserDefault);
    EXPECT_FALSE(Prefs.UpdateCheck);
    EXPECT_EQ(Prefs.ProxyPort, 8080);
    EXPECT_TRUE(Prefs.UseProxy);
    EXPECT_EQ(Prefs.ProxyName, QStringLiteral("proxy.local"));
    EXPECT_EQ(Prefs.ProxyUser, QStringLiteral("ann"));
    EXPECT_EQ(dm->ProxyPassword(), QStringLiteral("typed"));
    EXPECT_TRUE(page->UseBrowserCB->Checked());
    EXPECT_FALSE(page->UpdateCheckCB->Checked());
    EXPECT_EQ(page->ProxyPort->AsInteger(), 8080);
    EXPECT_EQ(page->ProxyName->text(), QStringLiteral("proxy.local"));
    EXPECT_EQ(page->ProxyPassword->text(), QStringLiteral("typed"));
    // With the browser's settings on again, the proxy box and all four fields are disabled.
    EXPECT_FALSE(page->UseProxyCB->isEnabled());
    for (QWidget *w : ProxyFields())
        EXPECT_FALSE(w->isEnabled());
}

TEST_F(PrefUpdatesPageTest, CheckWebsiteShowsTheOutcome)
{
    TLocalHttpServer server;
    server.answers["/v.txt"] = TLocalHttpServer::Answer("200 OK", "Kalendo Pro v10.3\n");
    Open("[Defaults]\nBrowser Default=0\n");
    // Points the data module's HTTP getter at the local server instead of the default address.
    ASSERT_TRUE(dm->HttpGet()->SetUrl(QUrl(QString::fromLatin1(server.Url("/v.txt")))));
    QTest::mouseClick(page->CheckWebsiteBtn, Qt::LeftButton);
    // The button is re-enabled when a check ends, so this waits up to 10 seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->CheckWebsiteBtn->isEnabled(); }, 10000));
    EXPECT_EQ(page->WebSiteVersion->text(), QStringLiteral("Kalendo Pro v10.3"));
    EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("A newer version is available: Kalendo Pro v10.3"));
    // Plain text, so markup in a server reply such as "<b>oops</b>" is shown as it is and not
    // rendered.
    EXPECT_EQ(page->VersionCheckLbl->textFormat(), Qt::PlainText);

    // A failure is reported in the label, the settings stay, Restore empties the label.
    server.answers["/v.txt"] = TLocalHttpServer::Answer("500 Internal Server Error", "<b>oops</b>");
    QTest::mouseClick(page->CheckWebsiteBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->CheckWebsiteBtn->isEnabled(); }, 10000));
    EXPECT_TRUE(page->VersionCheckLbl->text().startsWith(QStringLiteral("The version check failed"))) << page->VersionCheckLbl->text().toStdString();
    EXPECT_TRUE(page->WebSiteVersion->text().isEmpty());
    // A failed check leaves the settings untouched.
    EXPECT_FALSE(Prefs.BrowserDefault);
    page->RestoreBtn()->click();
    EXPECT_TRUE(page->VersionCheckLbl->text().isEmpty());
}

TEST_F(PrefUpdatesPageTest, AWeeklyCheckThatFailedBeforeThePageWasOpenedShowsThere)
{
    // The server is destroyed as this block ends, so closedPort names a port with nothing
    // listening on it.
    int closedPort = 0;
    {
        TLocalHttpServer gone;
        closedPort = gone.Port();
    }
    Prefs.BrowserDefault = false;
    dm = home.MakeDM();
    ASSERT_TRUE(dm->HttpGet()->SetUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/v.txt").arg(closedPort))));
    form = std::make_unique<TMainForm>(dm.get());
    // The check starts before the page exists; its outcome must be kept until the page is shown.
    form->DisplayVersionCheck(true);
    // Waits for the failed check to finish before the page is opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->VersionCheckRunning(); }, 10000));
    form->show();
    form->DisplayForm(modPrefUpdates);
    page = dynamic_cast<TPrefUpdatesForm *>(form->Page(modPrefUpdates));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->VersionCheckLbl->text().startsWith(QStringLiteral("The version check failed"))) << page->VersionCheckLbl->text().toStdString();
}

} // namespace
