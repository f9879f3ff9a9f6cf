#pragma once
// A private configuration home per test, and a secret store that keeps its entries in memory.

#include "GeneralDM.h"
#include "GeneralSecrets.h"
#include "KrvRegionalSettings.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

class TFakeSecretStore : public TSecretStore {
public:
    QMap<QString, QString> *entries;
    int writes = 0;
    explicit TFakeSecretStore(QMap<QString, QString> *e) : entries(e) {}
    void Read(const QString &key, TReadDone done) override
    {
        if (done)
            done(entries->contains(key), entries->value(key));
    }
    void Write(const QString &key, const QString &value, TWriteDone done) override
    {
        ++writes;
        if (value.isEmpty())
            entries->remove(key);
        else
            entries->insert(key, value);
        if (done)
            done(true);
    }
    void WaitForPending(int) override {}
    QString Description() const override { return QStringLiteral("test store"); }
};

// Points the per-user configuration folder at a fresh temporary folder, pins the regional settings
// to en_US (the float keys use the locale's decimal separator), and restores both afterwards.
class TConfigHome {
public:
    TConfigHome()
        : FSavedXdg(qgetenv("XDG_CONFIG_HOME"))
        , FSavedRegional(RegionalFormatSettings())
    {
        qputenv("XDG_CONFIG_HOME", FDir.path().toLocal8Bit());
        SetRegionalFormatSettings(LocaleFormatSettings(QStringLiteral("en_US")));
    }
    ~TConfigHome()
    {
        if (FSavedXdg.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", FSavedXdg);
        SetRegionalFormatSettings(FSavedRegional);
    }
    QString Path() const { return FDir.path(); }
    QString DataFolder() const { return FDir.path() + QStringLiteral("/VorariDeris/"); }

    // A data module on this home with the fake secret store.
    std::unique_ptr<TGeneralDM> MakeDM() { return std::make_unique<TGeneralDM>(nullptr, std::make_unique<TFakeSecretStore>(&secrets)); }

    void WriteConfig(const QByteArray &bytes)
    {
        QDir().mkpath(DataFolder());
        QFile f(ConfigPath());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray ReadConfig() const
    {
        QFile f(ConfigPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString ConfigPath() const { return DataFolder() + KrvStore::LoginName() + QStringLiteral("-dates.cfg"); }

    QMap<QString, QString> secrets;

private:
    QTemporaryDir FDir;
    QByteArray FSavedXdg;
    TFormatSettings FSavedRegional;
};

// The keys of a section in file order, read back from the bytes of a file.
inline QStringList KeysOf(const QByteArray &file, const QString &section)
{
    TKrvIniFile ini;
    ini.SetText(file);
    return ini.Keys(section);
}

inline QString ValueOf(const QByteArray &file, const QString &section, const QString &key)
{
    TKrvIniFile ini;
    ini.SetText(file);
    return ini.ReadString(section, key, QStringLiteral("<missing>"));
}
