/*
 * Downloads one file over HTTP(S) to a fixed path through a QSaveFile, so the target is replaced
 * only when the whole answer is committed. Get checks the address and folder, opens the save file,
 * sets the proxy and starts a request. Handlers on the request's redirected, readyRead and
 * finished signals act only while it is the current FReply. ReadAvailable writes each chunk,
 * stopping at a status other than 200 or a size over FMaxSize. Any problem is recorded once in
 * FFailure and the reply is aborted from the event loop. The finished handler then calls Finish,
 * which clears FReply, drops an uncommitted file and calls OnDone. A non-null FReply is the busy
 * state.
 */
#include "GeneralHttpGet.h"

#include <QAuthenticator>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace {

// Asks the desktop, per request, which proxy the default browser would use.
class TSystemProxyFactory : public QNetworkProxyFactory {
public:
    // The desktop configuration is asked again for every request rather than read once.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override { return systemProxyForQuery(query); }
};

} // namespace

THttpGetter::THttpGetter(QObject *parent) : QObject(parent) {}

// The reply is disconnected before it is aborted, so no handler runs against a getter being
// destroyed and OnDone is not called.
THttpGetter::~THttpGetter()
{
    if (FReply) {
        QNetworkReply *reply = FReply;
        FReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void THttpGetter::SetFileName(const QString &value)
{
    // Only a name: the file always lands in the download folder.
    FFileName = QFileInfo(value).fileName();
    if (FFileName == QStringLiteral("..") || FFileName == QStringLiteral("."))
        FFileName.clear();
}

void THttpGetter::SetProxySettings(bool browserDefault, bool useProxy, const QString &name, int port, const QString &user,
                                   const QString &password)
{
    if (browserDefault)
        FProxyChoice = THttpProxyChoice::System;
    else if (useProxy)
        FProxyChoice = THttpProxyChoice::Given;
    else
        FProxyChoice = THttpProxyChoice::Direct;
    // A port outside 1..65535 is stored as 0: 70000 gives 0.
    FGivenProxy = QNetworkProxy(QNetworkProxy::HttpProxy, name.trimmed(), static_cast<quint16>(port > 0 && port <= 65535 ? port : 0),
                                user, password);
}

QUrl THttpGetter::Url() const
{
    QUrl url;
    url.setScheme(FScheme);
    url.setHost(FHost);
    // Port 0 is left out, so the URL uses the scheme's default port.
    if (FPort > 0)
        url.setPort(FPort);
    url.setPath(FPath);
    return url;
}

bool THttpGetter::SetUrl(const QUrl &url)
{
    if (!UrlAllowed(url))
        return false;
    FScheme = url.scheme().toLower();
    FHost = url.host();
    // port(0) answers 0 when the URL names no port, which matches the "scheme's own port" meaning
    // of FPort.
    FPort = url.port(0);
    FPath = url.path();
    return true;
}

bool THttpGetter::UrlAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QStringLiteral("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool THttpGetter::RedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (!UrlAllowed(to))
        return false;
    // Only a step from https to another scheme is refused. http to https, or https to https,
    // passes once the target is allowed.
    return !(from.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0
             && to.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0);
}

bool THttpGetter::Get()
{
    if (FReply)
        return false;
    // A failure text left from an earlier run must not leak into this one.
    FFailure.clear();
    const QUrl url = Url();
    QString setupError;
    if (FHost.isEmpty() || !url.isValid())
        setupError = tr("No web site is set for the download.");
    else if (!UrlAllowed(url))
        setupError = tr("The download address \"%1\" is not a secure (https) address.").arg(url.toDisplayString());
    else if (FFileName.isEmpty() || FDownloadFolder.isEmpty() || !QDir(FDownloadFolder).exists())
        setupError = tr("The download folder \"%1\" does not exist.").arg(FDownloadFolder);
    if (setupError.isEmpty()) {
        // QSaveFile writes beside the target and replaces it only on commit. Dropping it
        // uncommitted leaves the old file.
        FFile = std::make_unique<QSaveFile>(TargetPath());
        if (!FFile->open(QIODevice::WriteOnly)) {
            setupError = tr("Cannot write \"%1\": %2").arg(TargetPath(), FFile->errorString());
            FFile.reset();
        }
    }
    if (!setupError.isEmpty()) {
        // Answered from the event loop like every other outcome.
        QTimer::singleShot(0, this, [this, setupError] {
            if (OnDone)
                OnDone(false, setupError);
        });
        return true;
    }

    // The manager and its proxy-authentication handler are created once and reused by every later
    // Get.
    if (!FManager) {
        FManager = new QNetworkAccessManager(this);
        connect(FManager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                [this](const QNetworkProxy &, QAuthenticator *auth) {
                    // Offered once; a refusal of these credentials ends the request.
                    if (FProxyChoice == THttpProxyChoice::Given && !FGivenProxy.user().isEmpty()) {
                        auth->setUser(FGivenProxy.user());
                        auth->setPassword(FGivenProxy.password());
                    }
                });
    }
    // The proxy is applied on each Get, so settings changed between downloads take effect. The
    // manager takes ownership of the factory it is given.
    switch (FProxyChoice) {
    case THttpProxyChoice::System:
        FManager->setProxyFactory(new TSystemProxyFactory);
        break;
    case THttpProxyChoice::Given:
        FManager->setProxy(FGivenProxy);
        break;
    case THttpProxyChoice::Direct:
        FManager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        break;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, FUserAgent);
    request.setRawHeader("Referer", FReferer.toUtf8());
    // The transfer timeout counts time without progress, not the whole download.
    request.setTransferTimeout(FTimeoutMs);
    request.setMaximumRedirectsAllowed(5);
    // Each redirect is looked at before it is followed (see UrlAllowed).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    FReply = FManager->get(request);
    QNetworkReply *reply = FReply;
    // Each handler compares its captured reply with FReply, so signals from a reply that Finish
    // has already released are ignored.
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &target) {
        if (reply != FReply)
            return;
        const QUrl from = reply->url();
        if (RedirectAllowed(from, from.resolved(target))) {
            // Emitting redirectAllowed is what lets a UserVerifiedRedirectPolicy request follow
            // the redirect.
            emit reply->redirectAllowed();
            return;
        }
        // Only the first reason is kept, so a later error cannot overwrite it.
        if (FFailure.isEmpty())
            FFailure = tr("The web site redirected the download to \"%1\", which is not a secure (https) address.")
                           .arg(from.resolved(target).toDisplayString());
        // The abort is queued rather than called inside the reply's own signal. It then ends in
        // finished, where FFailure is reported.
        QTimer::singleShot(0, reply, &QNetworkReply::abort);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == FReply)
            ReadAvailable();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply != FReply)
            return;
        // Data still buffered is read before the outcome is judged, so the size and status rules
        // also cover the last chunk.
        if (FFailure.isEmpty() && reply->error() == QNetworkReply::NoError)
            ReadAvailable();
        // A recorded failure takes precedence over the reply's own error. After an abort the
        // caller sees the recorded reason rather than the cancellation error.
        if (!FFailure.isEmpty()) {
            Finish(false, FFailure);
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            Finish(false, reply->errorString());
            return;
        }
        // A missing status attribute converts to 0 and is refused like any other status besides
        // 200.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) {
            Finish(false, tr("The web site answered with status %1.").arg(status));
            return;
        }
        if (!FFile->commit()) {
            Finish(false, tr("Cannot write \"%1\": %2").arg(TargetPath(), FFile->errorString()));
            return;
        }
        Finish(true, QString());
    });
    return true;
}

void THttpGetter::ReadAvailable()
{
    if (!FFailure.isEmpty())
        return;
    // A status other than 200 is caught before any bytes are written, so a 404 body never reaches
    // the file.
    const QVariant status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        FFailure = tr("The web site answered with status %1.").arg(status.toInt());
    } else {
        const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
        const QByteArray data = FReply->readAll();
        // The declared length and the running total are both checked. With FMaxSize 65536, 60000
        // bytes written and an 8000-byte chunk, 68000 exceeds the limit and the chunk is not
        // written.
        if ((length.isValid() && length.toLongLong() > FMaxSize) || FFile->size() + data.size() > FMaxSize)
            FFailure = tr("The file on the web site is larger than %1 bytes.").arg(FMaxSize);
        else if (FFile->write(data) != data.size())
            FFailure = tr("Cannot write \"%1\": %2").arg(TargetPath(), FFile->errorString());
    }
    if (!FFailure.isEmpty())
        QTimer::singleShot(0, FReply, &QNetworkReply::abort); // not from inside the reply's own signal
}

void THttpGetter::Abort()
{
    // An idle getter ignores the call, including while a setup failure waits in its timer.
    if (!FReply)
        return;
    if (FFailure.isEmpty())
        FFailure = tr("The download was cancelled.");
    // The abort ends in the finished handler, which reports the recorded reason.
    FReply->abort();
}

void THttpGetter::Finish(bool ok, const QString &error)
{
    QNetworkReply *reply = FReply;
    // FReply is cleared before OnDone runs, so Busy is false inside the callback and it may start
    // a new Get.
    FReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    FFile.reset(); // uncommitted: the previous file stays as it was
    if (OnDone)
        OnDone(ok, error);
}
