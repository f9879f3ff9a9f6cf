/*
 * Exercises the update check from version-file parsing up to the main window talking to a local
 * HTTP server. Pure tests cover parsing, number-by-number comparison with the running v10.2.0, the
 * file size limit, the seven-day rule and which URLs the getter accepts. The fixture builds a
 * temporary configuration home, a loopback server, a data module whose getter points at that
 * server, and the main form. Message boxes are captured by a hook into messages. The global Prefs
 * is reset around each test because the check reads UpdateCheck and LastUpdate from it and writes
 * LastUpdate back.
 */
#include "GeneralDlgMsg.h"
#include "GeneralPages.h"
#include "GeneralVersion.h"
#include "KrvCalendarTools.h"
#include "LocalHttpServer.h"
#include "Main.h"
#include "ShellTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Only the first line counts. It must hold the exact product name, then 'v', then two or three
// dot-separated ASCII numbers of at most six digits. A byte order mark, surrounding blanks and a
// line end are tolerated, and a missing patch reads as 0.
TEST(VersionFile, ReadsOnlyAVersionLineOfOurs)
{
    struct Case {
        const char *name;
        QByteArray content;
        // A negative major marks a case where no version may be parsed, so minor and patch are
        // then ignored.
        int major, minor, patch; // -1: no version
    };
    // clang-format off
    const Case cases[] = {
        {"major and minor",            "Kalendo Pro v10.3",                  10, 3, 0},
        {"with patch",                 "Kalendo Pro v10.3.7",                10, 3, 7},
        {"line end and more lines",    "Kalendo Pro v11.0\r\nrun me\r\n",   11, 0, 0},
        {"byte order mark, blanks",    "\xEF\xBB\xBF  Kalendo Pro v10.2 \n", 10, 2, 0},
        {"six-digit parts",            "Kalendo Pro v999999.0",              999999, 0, 0},
        {"empty",                      "",                                   -1, 0, 0},
        {"no minor",                   "Kalendo Pro v10",                    -1, 0, 0},
        {"another product",            "Mensuro v10.3",                      -1, 0, 0},
        {"lower case",                 "kalendo pro v10.3",                  -1, 0, 0},
        {"four parts",                 "Kalendo Pro v10.3.1.2",              -1, 0, 0},
        {"seven digits",               "Kalendo Pro v1000000.0",             -1, 0, 0},
        {"negative",                   "Kalendo Pro v-1.0",                  -1, 0, 0},
        {"not on the first line",      "\nKalendo Pro v10.3",                -1, 0, 0},
        {"an HTML page",               "<html><body>Kalendo Pro v10.3</body></html>", -1, 0, 0},
        {"a NUL inside",               QByteArray("Kalendo Pro v10.3\0x", 19), -1, 0, 0},
        {"full-width digits",          "Kalendo Pro v\xEF\xBC\x91\xEF\xBC\x90.3", -1, 0, 0},
        {"binary",                     QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), -1, 0, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TProductVersion> v = ParseVersionText(c.content);
        // Stops at the first case whose presence is wrong, so the dereferences below only run when
        // a version was expected and found.
        ASSERT_EQ(v.has_value(), c.major >= 0);
        if (v) {
            EXPECT_EQ(v->Major, c.major);
            EXPECT_EQ(v->Minor, c.minor);
            EXPECT_EQ(v->Patch, c.patch);
        }
    }
    // The comparisons below and the fixture's "same" and "older" cases all rely on the running
    // version being exactly 10.2.0.
    EXPECT_EQ(RunningVersion(), (TProductVersion{10, 2, 0}));
}

// Parts compare as integers, so v10.10 is newer than v10.2 because 10 > 2, even though "10.10"
// sorts first as text. A missing patch equals .0, and text without the 'v' is Unreadable.
TEST(VersionFile, ComparesNumberByNumber)
{
    struct Case {
        const char *webSite;
        TVersionOutcome expected;
    };
    // The running program is v10.2.
    const Case cases[] = {
        {"Kalendo Pro v10.10", TVersionOutcome::Newer}, {"Kalendo Pro v10.2.1", TVersionOutcome::Newer},
        {"Kalendo Pro v11.0", TVersionOutcome::Newer},  {"Kalendo Pro v10.2", TVersionOutcome::Same},
        {"Kalendo Pro v10.2.0", TVersionOutcome::Same}, {"Kalendo Pro v10.1.99", TVersionOutcome::Older},
        {"Kalendo Pro v9.99", TVersionOutcome::Older},  {"Kalendo Pro 10.3", TVersionOutcome::Unreadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.webSite);
        const TVersionCheckResult r = CompareWithRunning(ParseVersionText(QByteArray(c.webSite)));
        EXPECT_EQ(r.Outcome, c.expected);
        EXPECT_FALSE(VersionOutcomeText(r).isEmpty());
        // A readable outcome carries the web site's version text, which must parse back to the
        // version that was served.
        if (c.expected != TVersionOutcome::Unreadable) {
            EXPECT_EQ(ParseVersionText(r.WebSiteVersion), ParseVersionText(QByteArray(c.webSite)));
        }
    }
}

// The size check applies to the whole file: padding a valid first line with spaces to exactly
// MaxVersionFileSize bytes still parses, and one more byte makes it unreadable.
TEST(VersionFile, AFileIsReadOnlyUpToItsLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.txt"));
    // Opening WriteOnly truncates, so each call replaces the file instead of appending.
    const auto write = [&](const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    EXPECT_FALSE(ReadVersionFile(path).has_value()); // missing
    QByteArray fits = "Kalendo Pro v10.3\n";
    fits += QByteArray(MaxVersionFileSize - fits.size(), ' ');
    write(fits);
    EXPECT_EQ(ReadVersionFile(path), (TProductVersion{10, 3, 0}));
    write(fits + ' ');
    EXPECT_FALSE(ReadVersionFile(path).has_value());
}

// Days are serial numbers. The check is due when it is switched on and either at least seven days
// have passed (45000 to 45007) or the last check lies after today. A last value of 0 counts as
// never checked.
TEST(VersionFile, TheWeeklyCheckIsDueAfterSevenDays)
{
    struct Case {
        const char *name;
        bool on;
        double last, today;
        bool due;
    };
    // clang-format off
    const Case cases[] = {
        {"switched off",          false, 0,     45000, false},
        {"never checked",         true,  0,     45000, true},
        {"checked today",         true,  45000, 45000, false},
        {"six days ago",          true,  45000, 45006, false},
        {"seven days ago",        true,  45000, 45007, true},
        {"a date after today",    true,  45010, 45000, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VersionCheckDue(c.on, c.last, c.today), c.due);
    }
}

// The main window over a data module whose getter is aimed at a local server, without a proxy.
struct VersionCheckFixture : ::testing::Test {
    // Declared first so the configuration folder is redirected before any data module reads it,
    // and restored after everything else is destroyed.
    TConfigHome home;
    TLocalHttpServer server;
    std::unique_ptr<TGeneralDM> dm;
    std::unique_ptr<TMainForm> form;
    std::vector<std::string> messages;

    void SetUp() override
    {
        Prefs = TAppPreferences{};
        Prefs.BrowserDefault = false; // direct, whatever the machine's proxy settings say
        // Records each message as "heading|text" instead of showing it, so tests can count
        // announcements.
        SetMsgHook([this](TMsgForm::TKind, const QString &h, const QString &t) { messages.push_back(QString(h + u'|' + t).toStdString()); });
        dm = home.MakeDM();
        // SetUrl refuses disallowed addresses and returns false; plain http is accepted here only
        // because the server is on loopback.
        ASSERT_TRUE(dm->HttpGet()->SetUrl(QUrl(QString::fromLatin1(server.Url("/vorarideri/varuredidoviv.txt")))));
        // A short timeout lets the silent-server case end well inside the ten-second wait in
        // Check.
        dm->HttpGet()->SetTimeoutMs(400);
        form = std::make_unique<TMainForm>(dm.get());
    }
    void TearDown() override
    {
        // The form holds the module's raw pointer, so it must go first. The hook captures this
        // fixture and is cleared before the fixture dies.
        form.reset();
        dm.reset();
        SetMsgHook({});
        Prefs = TAppPreferences{};
    }
    void Serve(const QByteArray &answer) { server.answers["/vorarideri/varuredidoviv.txt"] = answer; }
    TVersionCheckResult Check(bool autoCheck)
    {
        form->DisplayVersionCheck(autoCheck);
        // Pumps events until the asynchronous check finishes, failing after ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->VersionCheckRunning(); }, 10000));
        return form->LastVersionCheck();
    }
    // The check saves the downloaded file here; its presence shows whether a body was accepted.
    QString FilePath() const { return DataFolder + QStringLiteral("varuredidoviv.txt"); }
};

// The oversized body, 5000 spaces after a valid line, fails like a network error. A redirect to
// the same loopback server is followed and yields v10.3, while a redirect to plain http elsewhere
// is refused with a message naming https.
TEST_F(VersionCheckFixture, EachAnswerOfTheWebSiteHasItsOutcome)
{
    using A = TLocalHttpServer;
    struct Case {
        const char *name;
        QByteArray answer;
        TVersionOutcome outcome;
        const char *shown; // part of the label text
    };
    // clang-format off
    const Case cases[] = {
        {"newer",     A::Answer("200 OK", "Kalendo Pro v10.10\r\n"),  TVersionOutcome::Newer,      "Kalendo Pro v10.10"},
        {"same",      A::Answer("200 OK", "Kalendo Pro v10.2\r\n"),   TVersionOutcome::Same,       "current version"},
        {"older",     A::Answer("200 OK", "Kalendo Pro v9.9\r\n"),    TVersionOutcome::Older,      "newer than"},
        {"garbage",   A::Answer("200 OK", "<html>Welcome!</html>"),   TVersionOutcome::Unreadable, "Could not read"},
        {"oversized", A::Answer("200 OK", "Kalendo Pro v10.3\n" + QByteArray(5000, ' ')), TVersionOutcome::Failed, "larger than"},
        {"not found", A::Answer("404 Not Found", "gone"),             TVersionOutcome::Failed,     "404"},
        {"redirect to our own server",
                      A::Answer("302 Found", "", "Location: " + server.Url("/moved.txt") + "\r\n"), TVersionOutcome::Newer, "v10.3"},
        {"redirect to a plain address elsewhere",
                      A::Answer("302 Found", "", "Location: http://update.vorarideris.example/v.txt\r\n"), TVersionOutcome::Failed, "https"},
    };
    // clang-format on
    server.answers["/moved.txt"] = A::Answer("200 OK", "Kalendo Pro v10.3");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting LastUpdate and deleting the file keeps each case's effects separate from the
        // previous one.
        Prefs.LastUpdate = 100;
        QFile::remove(FilePath());
        Serve(c.answer);
        const TVersionCheckResult r = Check(false);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_TRUE(VersionOutcomeText(r).contains(QLatin1String(c.shown))) << VersionOutcomeText(r).toStdString();
        const bool read = c.outcome != TVersionOutcome::Failed && c.outcome != TVersionOutcome::Unreadable;
        // Only a check that read the web site's version counts as the last one.
        EXPECT_EQ(Prefs.LastUpdate, read ? TodayAsDateTime() : 100);
        // An Unreadable answer was still downloaded and saved; only Failed leaves no file.
        EXPECT_EQ(QFile::exists(FilePath()), c.outcome != TVersionOutcome::Failed);
    }
    // With autoCheck false the outcome is only reported through the result text, never as a
    // message box.
    EXPECT_TRUE(messages.empty()); // asked for by the user: the page shows the outcome
    // The first request belongs to the "newer" case and shows the fixed Referer and the User-Agent
    // carrying the running version.
    const QByteArray request = server.requests.value(0);
    EXPECT_TRUE(request.startsWith("GET /vorarideri/varuredidoviv.txt HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("\r\nReferer: Kalendo Pro Update\r\n"));
    EXPECT_TRUE(request.contains("\r\nUser-Agent: Kalendo Pro/10.2\r\n"));
    for (const QByteArray &r : server.requests)
        EXPECT_FALSE(r.contains("vorarideris.example")); // the refused redirect was never followed
}

// Both a timeout and a refused connection end as Failed on the automatic path, leave LastUpdate at
// 100 and show nothing.
TEST_F(VersionCheckFixture, ASilentOrMissingServerFailsWithoutAMessageBox)
{
    server.silentPaths.append("/vorarideri/varuredidoviv.txt");
    Prefs.LastUpdate = 100;
    EXPECT_EQ(Check(true).Outcome, TVersionOutcome::Failed); // the timeout ends it
    int closedPort = 0;
    {
        // The server is destroyed at the end of this scope, so its port is closed and connecting
        // to it is refused.
        TLocalHttpServer gone;
        closedPort = gone.Port();
    }
    ASSERT_TRUE(dm->HttpGet()->SetUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/v.txt").arg(closedPort))));
    EXPECT_EQ(Check(true).Outcome, TVersionOutcome::Failed); // refused
    EXPECT_EQ(Prefs.LastUpdate, 100);
    EXPECT_TRUE(messages.empty());
}

TEST_F(VersionCheckFixture, TheWeeklyCheckRunsOnlyWhenDueAndAnnouncesANewerVersion)
{
    Serve(TLocalHttpServer::Answer("200 OK", "Kalendo Pro v10.3"));
    const TDateTime today = TodayAsDateTime();
    Prefs.UpdateCheck = true;
    Prefs.LastUpdate = today - 6;
    form->StartWeeklyVersionCheck();
    // Gives the event loop a chance to start a check that should not start.
    QTest::qWait(50);
    EXPECT_FALSE(form->VersionCheckRunning());
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(Prefs.LastUpdate, today - 6);

    // Exactly seven days makes the check due, which sends one request, stamps today and announces
    // v10.3 in a single message.
    Prefs.LastUpdate = today - 7;
    form->StartWeeklyVersionCheck();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->VersionCheckRunning(); }, 10000));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(Prefs.LastUpdate, today);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Kalendo Pro v10.3"), std::string::npos);
}

// No check may run before the window closes, so the date loaded from the file has to be saved back
// as the same text.
TEST_F(VersionCheckFixture, LastUpdateIsWrittenBackUnchangedWhenNoCheckRan)
{
    home.WriteConfig("[Defaults]\nUpdate Check=1\nLast Update=20240312\n");
    // A module built after WriteConfig reads the file that was just written.
    dm.reset(); // a fresh module reads the file above
    form.reset();
    dm = home.MakeDM();
    ASSERT_TRUE(dm->HttpGet()->SetUrl(QUrl(QString::fromLatin1(server.Url("/v.txt")))));
    {
        TMainForm window(dm.get());
        window.show();
        // The weekly check waits for this activation, and the window is destroyed within 50 ms,
        // before that check would fire.
        window.FirstActivation();
        QTest::qWait(50); // the weekly check waits for the window; it is gone before its time
    }
    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_TRUE(dm->WriteConfigFile());
    EXPECT_EQ(ValueOf(home.ReadConfig(), QStringLiteral("Defaults"), QStringLiteral("Last Update")), QStringLiteral("20240312"));
}

// https to any named host without user info is allowed. Plain http is allowed only to 127.x.x.x,
// ::1 or exactly "localhost", and every other scheme is refused.
TEST(HttpGetUrls, OnlyHttpsOrALoopbackServer)
{
    struct Case {
        const char *url;
        bool allowed;
    };
    // clang-format off
    const Case cases[] = {
        {"https://www.vorarideris.example/v.txt",  true},
        {"HTTPS://www.vorarideris.example/v.txt",  true},
        {"http://127.0.0.1:8080/v.txt",            true},
        {"http://127.5.0.1/v.txt",                 true},
        {"http://[::1]:8080/v.txt",                true},
        {"http://localhost/v.txt",                 true},
        {"http://www.vorarideris.example/v.txt",   false},
        {"http://10.0.0.1/v.txt",                  false},
        {"http://localhost.vorarideris.example/",  false},
        {"https://user:pw@www.vorarideris.example/", false},
        {"ftp://127.0.0.1/v.txt",                  false},
        {"file:///etc/passwd",                     false},
        {"https:///v.txt",                         false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(THttpGetter::UrlAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
    const QUrl secure(QStringLiteral("https://www.vorarideris.example/v.txt"));
    const QUrl local(QStringLiteral("http://127.0.0.1:8080/v.txt"));
    // A redirect may go from loopback http up to https, never from https down to http.
    EXPECT_FALSE(THttpGetter::RedirectAllowed(secure, local)); // never down from https
    EXPECT_TRUE(THttpGetter::RedirectAllowed(local, secure));

    // A refused address is not taken, and a getter set to one by parts fetches nothing.
    THttpGetter getter;
    // A refused address returns false and leaves the previous URL in place.
    ASSERT_TRUE(getter.SetUrl(secure));
    EXPECT_FALSE(getter.SetUrl(QUrl(QStringLiteral("http://www.vorarideris.example/v.txt"))));
    EXPECT_EQ(getter.Url(), secure);
    QTemporaryDir dir;
    // Setting the parts one by one bypasses SetUrl's check, but Get still refuses at fetch time:
    // OnDone reports an error naming https and no network request starts.
    getter.SetScheme(QStringLiteral("http"));
    getter.SetFileName(QStringLiteral("v.txt"));
    getter.SetDownloadFolder(dir.path() + u'/');
    QString error;
    getter.OnDone = [&error](bool, const QString &e) { error = e; };
    ASSERT_TRUE(getter.Get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !error.isEmpty(); }, 2000));
    EXPECT_TRUE(error.contains(QLatin1String("https"))) << error.toStdString();
    EXPECT_FALSE(getter.NetworkStarted());
}

} // namespace
