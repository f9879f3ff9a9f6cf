/*
 * Tests THttpGetter in three ways: the data module's configured instance, the proxy choice taken
 * from the preferences, and real downloads from a loopback TLocalServer. Fetch installs an OnDone
 * callback, starts Get, and runs the event loop until the callback arrives. It then waits briefly
 * to catch a second callback before detaching the callback. TLocalGetter aims a getter at the
 * server, with its own temporary folder and the proxy off. The cases cover a saved answer,
 * failures that keep the previous file, unreachable or silent servers, set-up errors caught before
 * any request, and file names reduced to a bare name.
 */
#include "GeneralDM.h"
#include "GeneralHttpGet.h"
#include "ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A one-file web server on the loopback interface: answers every request with `response`
// (nothing at all when it is empty) and keeps the last request it read.
class TLocalServer {
public:
    QByteArray response;
    QByteArray lastRequest;

    TLocalServer()
    {
        // Listening without a port number lets the system pick a free one, and Port reads it back.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // The loop takes every pending connection, since one signal may stand for several.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                    buffer += socket->readAll();
                    // A request may arrive in pieces, so it counts as complete only once the blank
                    // line ending the headers is seen.
                    if (!buffer.contains("\r\n\r\n"))
                        return;
                    lastRequest = buffer;
                    buffer.clear();
                    // With no response set, the server reads the request but never answers or
                    // closes, which lets the getter's timeout be tested.
                    if (response.isEmpty())
                        return;
                    socket->write(response);
                    // Closing after the write marks the end of the body when no Content-Length was
                    // sent.
                    socket->disconnectFromHost();
                });
                // Each socket deletes itself once the client disconnects.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    int Port() const { return server.serverPort(); }

private:
    QTcpServer server;
    QByteArray buffer;
};

// For example, Answer("404 Not Found", "<html>gone</html>") gives the status line, the fixed
// headers, Content-Length: 17, a blank line and the body. When withLength is false, the length
// header is left out and only the closing connection ends the body.
QByteArray Answer(const QByteArray &statusLine, const QByteArray &body, bool withLength = true, const QByteArray &extra = {})
{
    QByteArray r = "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + extra;
    if (withLength)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

struct TOutcome {
    // Counting the calls lets each test demand exactly one completion callback, whether the fetch
    // succeeds or fails.
    int calls = 0;
    bool ok = false;
    QString error;
};

// Runs one request to completion (or gives up after a few seconds).
TOutcome Fetch(THttpGetter &getter)
{
    TOutcome outcome;
    getter.OnDone = [&outcome](bool ok, const QString &error) {
        ++outcome.calls;
        outcome.ok = ok;
        outcome.error = error;
    };
    EXPECT_TRUE(getter.Get());
    // qWaitFor runs the event loop, which both the server and the getter need because they share
    // this thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.calls > 0; }, 10000));
    QTest::qWait(20); // a second answer would show here
    // The callback captures the local outcome by reference, so it is detached before that object
    // goes out of scope.
    getter.OnDone = nullptr;
    return outcome;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A getter aimed at the local server, writing into its own folder, without any proxy.
struct TLocalGetter {
    QTemporaryDir dir;
    THttpGetter getter;
    explicit TLocalGetter(int port)
    {
        getter.SetScheme(QStringLiteral("http")); // allowed for a loopback host only
        getter.SetHost(QStringLiteral("127.0.0.1"));
        getter.SetPort(port);
        getter.SetPath(QStringLiteral("/vorarideri/varuredidoviv.txt"));
        getter.SetFileName(QStringLiteral("varuredidoviv.txt"));
        getter.SetDownloadFolder(dir.path() + u'/');
        getter.SetReferer(QStringLiteral("Kalendo Pro Update"));
        getter.SetUserAgent(QStringLiteral("Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)"));
        // Every proxy setting is off or empty, so the request goes straight to the loopback
        // server.
        getter.SetProxySettings(false, false, {}, 0, {}, {});
    }
};

TEST(HttpGet, TheDataModulesGetterIsSetUpButTouchesNoNetwork)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    dm->LoadPreferences();
    THttpGetter *get = dm->HttpGet();
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->objectName(), QStringLiteral("HttpGet"));
    EXPECT_EQ(get->DownloadFolder(), DataFolder);
    EXPECT_EQ(get->DownloadFolder(), home.DataFolder());
    EXPECT_EQ(get->TargetPath(), home.DataFolder() + QStringLiteral("varuredidoviv.txt"));
    EXPECT_EQ(get->Url().scheme(), QStringLiteral("https"));
    EXPECT_EQ(get->Url().path(), QStringLiteral("/vorarideri/varuredidoviv.txt"));
    EXPECT_FALSE(get->Host().isEmpty());
    EXPECT_EQ(get->Referer(), QStringLiteral("Kalendo Pro Update"));
    EXPECT_EQ(get->UserAgent(), QStringLiteral("Kalendo Pro/10.2"));
    EXPECT_GT(get->TimeoutMs(), 0);
    // The data module's getter accepts at most 4 KiB.
    EXPECT_EQ(get->MaxSize(), 4 * 1024);
    // Only the setup is checked: no request has been started and no file has been written.
    EXPECT_FALSE(get->NetworkStarted());
    EXPECT_FALSE(get->Busy());
    EXPECT_FALSE(QFile::exists(get->TargetPath()));
}

TEST(HttpGet, TheProxyPreferencesChooseTheConnection)
{
    struct Case {
        const char *name;
        bool browserDefault, useProxy;
        THttpProxyChoice expected;
    };
    const Case cases[] = {
        {"browser settings win over the proxy box", true, true, THttpProxyChoice::System},
        {"browser settings", true, false, THttpProxyChoice::System},
        {"the given proxy", false, true, THttpProxyChoice::Given},
        {"direct", false, false, THttpProxyChoice::Direct},
    };
    TConfigHome home;
    auto dm = home.MakeDM();
    // Prefs is program-wide. The proxy details are set once and only the two flags change per
    // case. The given proxy is built in full even when the chosen connection does not use it.
    Prefs.ProxyName = QStringLiteral("proxy.local");
    Prefs.ProxyPort = 3128;
    Prefs.ProxyUser = QStringLiteral("ann");
    dm->SetProxyPassword(QStringLiteral("s\u00E9cret"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Prefs.BrowserDefault = c.browserDefault;
        Prefs.UseProxy = c.useProxy;
        dm->ConfigureHttpGet();
        EXPECT_EQ(dm->HttpGet()->ProxyChoice(), c.expected);
        const QNetworkProxy p = dm->HttpGet()->GivenProxy();
        EXPECT_EQ(p.type(), QNetworkProxy::HttpProxy);
        EXPECT_EQ(p.hostName(), QStringLiteral("proxy.local"));
        EXPECT_EQ(p.port(), 3128);
        EXPECT_EQ(p.user(), QStringLiteral("ann"));
        EXPECT_EQ(p.password(), QStringLiteral("s\u00E9cret"));
    }
    EXPECT_FALSE(dm->HttpGet()->NetworkStarted());
}

TEST(HttpGet, AnAnswerOfTheServerIsSavedUnderTheFixedNameOnly)
{
    TLocalServer server;
    // The reply suggests a file name outside the download folder, and the checks below show it is
    // ignored.
    server.response = Answer("200 OK", "Kalendo Pro v10.3\r\n", true,
                             "Content-Disposition: attachment; filename=\"../escaped.txt\"\r\n");
    TLocalGetter local(server.Port());
    const TOutcome out = Fetch(local.getter);
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(ReadAll(local.getter.TargetPath()), QByteArray("Kalendo Pro v10.3\r\n"));
    EXPECT_EQ(QDir(local.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("varuredidoviv.txt")});
    // Nothing may be written beside the download folder.
    EXPECT_FALSE(QFile::exists(local.dir.path() + QStringLiteral("/../escaped.txt")));
    EXPECT_FALSE(local.getter.Busy());
    // The request is the one the check needs.
    EXPECT_TRUE(server.lastRequest.startsWith("GET /vorarideri/varuredidoviv.txt HTTP/1.1\r\n"));
    EXPECT_TRUE(server.lastRequest.contains("\r\nReferer: Kalendo Pro Update\r\n"));
    EXPECT_TRUE(server.lastRequest.contains("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\r\n"));
}

TEST(HttpGet, AFailedDownloadLeavesThePreviousFileAlone)
{
    // Both size cases use this 70 KiB body. The expected message part shows that the size limit
    // caused the failure, once from the announced length and once while the body was read.
    const QByteArray big(70 * 1024, 'x');
    struct Case {
        const char *name;
        QByteArray response;
        const char *reason; // part of the message, so the failure is the expected one
    };
    const Case cases[] = {
        {"not found", Answer("404 Not Found", "<html>gone</html>"), "404"},
        {"server error", Answer("500 Internal Server Error", "oops"), "500"},
        {"announced too large", Answer("200 OK", big), "larger than"},
        {"too large without a length", Answer("200 OK", big, false), "larger than"},
        {"a reply that is no HTTP", QByteArray("\x00\x01garbage\r\n\r\n", 14), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLocalServer server;
        server.response = c.response;
        TLocalGetter local(server.Port());
        // An earlier file is put in place first, so a failed download can be shown to leave it
        // byte for byte.
        WriteAll(local.getter.TargetPath(), "Kalendo Pro v10.2");
        const TOutcome out = Fetch(local.getter);
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(out.ok);
        EXPECT_FALSE(out.error.isEmpty());
        EXPECT_TRUE(out.error.contains(QLatin1String(c.reason))) << out.error.toStdString();
        EXPECT_EQ(ReadAll(local.getter.TargetPath()), QByteArray("Kalendo Pro v10.2"));
        // Only the target file is in the folder, so no partial or temporary file is left behind.
        EXPECT_EQ(QDir(local.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("varuredidoviv.txt")});
        EXPECT_FALSE(local.getter.Busy());
    }
}

TEST(HttpGet, AnUnreachableOrSilentServerFailsCleanly)
{
    // A port nobody listens on: connection refused.
    int closedPort = 0;
    {
        // The server is destroyed at the end of this block, so its port no longer has a listener.
        TLocalServer gone;
        closedPort = gone.Port();
    }
    {
        TLocalGetter local(closedPort);
        const TOutcome out = Fetch(local.getter);
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(out.ok);
        EXPECT_FALSE(out.error.isEmpty());
        EXPECT_FALSE(QFile::exists(local.getter.TargetPath()));
        EXPECT_TRUE(QDir(local.dir.path()).entryList(QDir::Files).isEmpty());
    }
    // A server that accepts and never answers: the timeout ends the request.
    {
        TLocalServer silent;
        TLocalGetter local(silent.Port());
        // 300 ms is well inside Fetch's 10-second wait, so the timeout, not the test, ends the
        // request.
        local.getter.SetTimeoutMs(300);
        const TOutcome out = Fetch(local.getter);
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(out.ok);
        EXPECT_FALSE(QFile::exists(local.getter.TargetPath()));
    }
}

TEST(HttpGet, BadSetUpIsAnsweredWithoutARequest)
{
    struct Case {
        const char *name;
        QString host, folder;
    };
    QTemporaryDir dir;
    const Case cases[] = {
        {"no host", QString(), dir.path() + u'/'},
        {"no folder", QStringLiteral("127.0.0.1"), QString()},
        {"a missing folder", QStringLiteral("127.0.0.1"), dir.path() + QStringLiteral("/missing/")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh getter is used for each case, with none of TLocalGetter's settings.
        THttpGetter getter;
        getter.SetHost(c.host);
        getter.SetPort(1);
        getter.SetPath(QStringLiteral("/x.txt"));
        getter.SetFileName(QStringLiteral("x.txt"));
        getter.SetDownloadFolder(c.folder);
        const TOutcome out = Fetch(getter);
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(out.ok);
        EXPECT_FALSE(out.error.isEmpty());
        // These set-up errors are reported through OnDone before any network activity starts.
        EXPECT_FALSE(getter.NetworkStarted());
    }
    // A configured name that is a path still lands in the download folder.
    THttpGetter getter;
    // SetFileName keeps only the last path part, and ".." leaves no name at all.
    getter.SetFileName(QStringLiteral("../../etc/passwd"));
    EXPECT_EQ(getter.FileName(), QStringLiteral("passwd"));
    getter.SetFileName(QStringLiteral(".."));
    EXPECT_TRUE(getter.FileName().isEmpty());
}

} // namespace
