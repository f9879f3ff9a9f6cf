#pragma once
// Where the proxy password is kept: the desktop's secret service (through QtKeychain, over
// libsecret or KWallet) where one is available, else nowhere but in memory for the session.
// Every call is asynchronous and answers through its callback on the UI thread.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TSecretStore : public QObject {
    Q_OBJECT
public:
    using TReadDone = std::function<void(bool found, const QString &value)>;
    using TWriteDone = std::function<void(bool stored)>;

    explicit TSecretStore(QObject *parent = nullptr) : QObject(parent) {}

    // found is false when there is no service, no entry, or the service failed.
    virtual void Read(const QString &key, TReadDone done) = 0;
    // An empty value removes the entry.
    virtual void Write(const QString &key, const QString &value, TWriteDone done) = 0;
    // Waits up to ms milliseconds, running the event loop, for the calls still running.
    virtual void WaitForPending(int ms) = 0;
    // What the store is, for the user and for the report of where the password went.
    virtual QString Description() const = 0;
    // True when asking costs nothing (no service to reach), so there is no reason to wait.
    virtual bool Immediate() const { return true; }
};

// Keeps nothing: every read finds nothing and every write fails, so the password lasts the session.
class TSessionSecretStore : public TSecretStore {
    Q_OBJECT
public:
    using TSecretStore::TSecretStore;
    void Read(const QString &key, TReadDone done) override;
    void Write(const QString &key, const QString &value, TWriteDone done) override;
    void WaitForPending(int) override {}
    QString Description() const override { return QStringLiteral("session only"); }
};

// The desktop's secret service where this build has QtKeychain, else the session store.
std::unique_ptr<TSecretStore> CreateSecretStore(const QString &service, QObject *parent = nullptr);
