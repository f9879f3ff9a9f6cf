/*
 * Provides the two secret stores behind TSecretStore and picks one at build time. The session
 * store answers every call at once with failure. The keychain store starts one QtKeychain job per
 * call, counts the running jobs in FPending, and reports each result through the callback when the
 * job finishes. WaitForPending relies on that count.
 */
#include "GeneralSecrets.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#ifdef KALENDO_HAVE_QTKEYCHAIN
#include <qt6keychain/keychain.h>
#endif

void TSessionSecretStore::Read(const QString &, TReadDone done)
{
    // Calls back before returning, with found false and an empty value.
    if (done)
        done(false, QString());
}

void TSessionSecretStore::Write(const QString &, const QString &, TWriteDone done)
{
    if (done)
        done(false);
}

#ifdef KALENDO_HAVE_QTKEYCHAIN
namespace {
class TKeychainSecretStore : public TSecretStore {
public:
    TKeychainSecretStore(const QString &service, QObject *parent) : TSecretStore(parent), FService(service) {}

    void Read(const QString &key, TReadDone done) override
    {
        auto *job = new QKeychain::ReadPasswordJob(FService, this);
        Prepare(job, key);
        connect(job, &QKeychain::Job::finished, this, [this, job, done](QKeychain::Job *) {
            // Counts the job as done before the callback runs, so a WaitForPending loop can end
            // once the last job reports.
            --FPending;
            if (done)
                done(job->error() == QKeychain::NoError, job->textData());
        });
        job->start();
    }

    void Write(const QString &key, const QString &value, TWriteDone done) override
    {
        QKeychain::Job *job = nullptr;
        if (value.isEmpty()) {
            // An empty value deletes the entry instead of storing an empty secret.
            job = new QKeychain::DeletePasswordJob(FService, this);
        } else {
            auto *write = new QKeychain::WritePasswordJob(FService, this);
            write->setTextData(value);
            job = write;
        }
        Prepare(job, key);
        connect(job, &QKeychain::Job::finished, this, [this, job, done, value](QKeychain::Job *) {
            --FPending;
            // Removing an entry that does not exist is no failure.
            const bool ok = job->error() == QKeychain::NoError || (value.isEmpty() && job->error() == QKeychain::EntryNotFound);
            if (done)
                done(ok);
        });
        job->start();
    }

    // Runs the event loop in 20 ms slices, so the jobs' finished signals can arrive, until no job
    // is running or ms have passed.
    void WaitForPending(int ms) override
    {
        QDeadlineTimer deadline(ms);
        while (FPending > 0 && !deadline.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

    QString Description() const override { return QStringLiteral("the desktop's secret service"); }
    bool Immediate() const override { return false; }

private:
    // Every job must go through here before it starts, so that FPending matches the finished
    // signals that decrement it.
    void Prepare(QKeychain::Job *job, const QString &key)
    {
        ++FPending;
        job->setAutoDelete(true);
        // Never the plain-text settings file that QtKeychain could fall back to.
        job->setInsecureFallback(false);
        job->setKey(key);
    }

    QString FService;
    int FPending = 0;
};
} // namespace
#endif

std::unique_ptr<TSecretStore> CreateSecretStore(const QString &service, QObject *parent)
{
#ifdef KALENDO_HAVE_QTKEYCHAIN
    return std::make_unique<TKeychainSecretStore>(service, parent);
#else
    (void)service;
    return std::make_unique<TSessionSecretStore>(parent);
#endif
}
