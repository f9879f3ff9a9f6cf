#pragma once
// The shared HTTP getter: fetches one file from the maker's web site into the data folder.
//
//   getter.SetDownloadFolder(DataFolder);
//   getter.SetProxyChoice(THttpProxyChoice::System);
//   getter.OnDone = [](bool ok, const QString &error) { … };
//   getter.Get();                                   // later: <DataFolder>varuredidoviv.txt
//
// Nothing touches the network before the first Get(): the network manager is made then.
// What the server sends is not trusted: only a 200 answer is kept, it is cut off at MaxSize(),
// and it lands under the fixed name FileName() in the download folder, whatever the server calls
// it. A failed or cut-off download leaves an earlier file as it was.
//
// Only https is fetched, so that nobody on the way can hand the program a version of their own.
// Plain http is accepted for a loopback host alone (127.0.0.0/8, ::1, "localhost"): that is the
// tests' local server, which can reach no one else. A redirect is followed only to an address
// that passes the same rule, and never from https down to http.

#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

enum class THttpProxyChoice {
    System, // the desktop's proxy configuration (what the default browser uses)
    Given,  // the proxy named in the settings
    Direct, // no proxy
};

class THttpGetter : public QObject {
    Q_OBJECT
public:
    using TDoneEvent = std::function<void(bool ok, const QString &error)>;

    explicit THttpGetter(QObject *parent = nullptr);
    ~THttpGetter() override;

    // "https" unless set otherwise; Get() refuses what UrlAllowed refuses.
    QString Scheme() const { return FScheme; }
    void SetScheme(const QString &value) { FScheme = value; }
    QString Host() const { return FHost; }
    void SetHost(const QString &value) { FHost = value; }
    // 0: the scheme's own port.
    int Port() const { return FPort; }
    void SetPort(int value) { FPort = value; }
    QString Path() const { return FPath; }
    void SetPath(const QString &value) { FPath = value; }
    QString Referer() const { return FReferer; }
    void SetReferer(const QString &value) { FReferer = value; }
    QString UserAgent() const { return FUserAgent; }
    void SetUserAgent(const QString &value) { FUserAgent = value; }
    // The folder the file is written to (with a trailing separator) and its fixed name.
    QString DownloadFolder() const { return FDownloadFolder; }
    void SetDownloadFolder(const QString &value) { FDownloadFolder = value; }
    QString FileName() const { return FFileName; }
    void SetFileName(const QString &value);
    QString TargetPath() const { return FDownloadFolder + FFileName; }
    qint64 MaxSize() const { return FMaxSize; }
    void SetMaxSize(qint64 value) { FMaxSize = value; }
    // Milliseconds without progress after which the request gives up.
    int TimeoutMs() const { return FTimeoutMs; }
    void SetTimeoutMs(int value) { FTimeoutMs = value; }

    // The connection as the update preferences choose it: the system's configuration when
    // browserDefault, else the given proxy when useProxy, else direct.
    void SetProxySettings(bool browserDefault, bool useProxy, const QString &name, int port, const QString &user,
                          const QString &password);
    THttpProxyChoice ProxyChoice() const { return FProxyChoice; }
    void SetProxyChoice(THttpProxyChoice value) { FProxyChoice = value; }
    // The proxy used for Given (user and password included).
    QNetworkProxy GivenProxy() const { return FGivenProxy; }

    QUrl Url() const;
    // Scheme, host, port and path at once; False (and nothing changed) when UrlAllowed refuses it.
    bool SetUrl(const QUrl &url);
    // https with a host, or http to a loopback host.
    static bool UrlAllowed(const QUrl &url);
    // A redirect from `from` may go to `to`: `to` is allowed and no step down from https.
    static bool RedirectAllowed(const QUrl &from, const QUrl &to);
    // True while a request runs; a second Get() then does nothing and answers False.
    bool Busy() const { return FReply != nullptr; }
    // Whether the network manager exists yet (it is made by the first Get()).
    bool NetworkStarted() const { return FManager != nullptr; }

    // Starts the request; OnDone follows once (from the event loop), also for a failure that is
    // known at once (no folder, bad host). False when a request is already running.
    bool Get();
    void Abort();

    TDoneEvent OnDone;

private:
    void Finish(bool ok, const QString &error);
    void ReadAvailable();

    QString FScheme = QStringLiteral("https");
    QString FHost;
    int FPort = 0;
    QString FPath;
    QString FReferer;
    QString FUserAgent;
    QString FDownloadFolder;
    QString FFileName;
    qint64 FMaxSize = 64 * 1024;
    int FTimeoutMs = 30000;
    THttpProxyChoice FProxyChoice = THttpProxyChoice::System;
    QNetworkProxy FGivenProxy;

    QNetworkAccessManager *FManager = nullptr;
    QNetworkReply *FReply = nullptr;
    std::unique_ptr<QSaveFile> FFile;
    QString FFailure;
};
