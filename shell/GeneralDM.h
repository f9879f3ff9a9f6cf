#pragma once
// The shared data module: the one owner of every shared non-visual component for the whole run,
// the folders and the configuration file, and the two walks over the preference keys.
//
//   TGeneralDM dm;            // folders resolved, store pointed at <DataFolder><ConfigPrefix>-dates.cfg
//   dm.LoadPreferences();     // first read: the whole file comes into memory
//   …
//   dm.SavePreferences();     // every key into the in-memory image, in the table's order
//   dm.WriteConfigFile();     // the image to disk, atomically (also done on destruction)

#include "GeneralAppStyler.h"
#include "GeneralDS.h"
#include "GeneralHttpGet.h"
#include "GeneralSecrets.h"
#include "KrvCalendarDate.h"
#include "KrvCalendarRange.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvFormattersComponents.h"
#include "KrvWidgetsCalculators.h"
#include "KrvStoreCtrls.h"
#include "KrvWidgetsUICtrls.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>
#include <memory>

// What the shared save dialog is set up with (the dialog itself is created when it is used).
struct TSaveDialogSettings {
    QString DefaultExt = QStringLiteral("txt");
    QString FileName = QStringLiteral("mensuro-log.txt");
    QString Filter = QStringLiteral("Text File|*.txt");
    QString InitialDir;
    QStringList Encodings = {QStringLiteral("ANSI"), QStringLiteral("ASCII"), QStringLiteral("Unicode"),
                             QStringLiteral("Big Endian Unicode"), QStringLiteral("UTF-8"), QStringLiteral("UTF-7")};
    int EncodingIndex = 0;
};

class TGeneralDM : public QObject {
    Q_OBJECT
public:
    // secrets: where the proxy password goes; null picks the desktop's secret service.
    explicit TGeneralDM(QObject *parent = nullptr, std::unique_ptr<TSecretStore> secrets = nullptr);
    // Destroying the store writes the configuration file when it has not been written yet.
    ~TGeneralDM() override;

    static TGeneralDM *Instance() { return FInstance; }

    TKrvFormatter *DefFormatter() const { return FDefFormatter; }
    TKrvUICtrl *DefUICtrl() const { return FDefUICtrl; }
    TKrvCalculator *KrvCalculator() const { return FKrvCalculator; }
    TKrvStoreCtrl *StoreCtrl() const { return FStoreCtrl; }
    TKrvSpecialDays *KrvSpecialDays() const { return FKrvSpecialDays; }
    TKrvDateInfo *KrvDateInfo() const { return FKrvDateInfo; }
    TKrvDateTimeInfo *KrvDateTimeInfo() const { return FKrvDateTimeInfo; }
    TKrvDateRangeCalc *KrvDateRangeCalc() const { return FKrvDateRangeCalc; }
    TKrvDateTimeRangeCalc *KrvDateTimeRangeCalc() const { return FKrvDateTimeRangeCalc; }
    TAppStyler *AdvAppStyler1() const { return FStyler; }
    THttpGetter *HttpGet() const { return FHttpGet; }
    TSaveDialogSettings &SaveDialog() { return FSaveDialog; }
    TSecretStore *SecretStore() const { return FSecrets.get(); }

    // Every "Defaults" key in the table's order, the custom colours, then the "Hidden" section.
    void LoadPreferences();
    void SavePreferences();
    void LoadHiddenStatus();
    void SaveHiddenStatus();

    // The keys of section "Defaults" in the order SavePreferences writes them.
    static QStringList DefaultsKeys();

    // The style of the stored window style (any index outside 0..13 gives style 0).
    const TAppStyle &NorvelStyle2TMSStyle() const { return AppStyle(Prefs.WindowStyle); }
    void UpdateStyle();

    // Writes the in-memory image to the configuration file (atomically); False and the reason when
    // that failed. Later calls do nothing and answer True.
    bool WriteConfigFile(QString *error = nullptr);

    // The proxy password lives in the secret store (or only in memory), never in the file; only an
    // older file's scrambled copy stays there until the store has taken it. The store is asked
    // shortly after start-up; until it answered, ProxyPassword() may be empty, and
    // RequestProxyPassword calls back once the answer is there.
    QString ProxyPassword() const { return FProxyPassword; }
    void RequestProxyPassword(std::function<void(const QString &password)> done);
    void SetProxyPassword(const QString &value);
    // Where the password is kept, for messages: the secret service or "session only".
    QString ProxyPasswordStorage() const { return FSecrets->Description(); }

    // Hands the current proxy preferences (and the proxy password as far as it is known) to the
    // HTTP getter; the update check calls it before each request.
    void ConfigureHttpGet();

    // The main window's creation: the save dialog's folder and the range calculators' month.
    void PrepareForMainWindow();

private:
    void DataModuleCreate();
    void ReadStoredProxyPassword();
    void MoveFileProxyPassword(const QString &password);
    QString SecretKey() const;

    static TGeneralDM *FInstance;
    TKrvFormatter *FDefFormatter = nullptr;
    TKrvUICtrl *FDefUICtrl = nullptr;
    TKrvCalculator *FKrvCalculator = nullptr;
    TKrvStoreCtrl *FStoreCtrl = nullptr;
    TKrvSpecialDays *FKrvSpecialDays = nullptr;
    TKrvDateInfo *FKrvDateInfo = nullptr;
    TKrvDateTimeInfo *FKrvDateTimeInfo = nullptr;
    TKrvDateRangeCalc *FKrvDateRangeCalc = nullptr;
    TKrvDateTimeRangeCalc *FKrvDateTimeRangeCalc = nullptr;
    TAppStyler *FStyler = nullptr;
    THttpGetter *FHttpGet = nullptr;
    TSaveDialogSettings FSaveDialog;
    std::unique_ptr<TSecretStore> FSecrets;
    QString FProxyPassword;
    bool FProxyPasswordSet = false; // set in this session: a late answer of the service must not override it
    bool FProxyPasswordAsked = false;
    bool FProxyPasswordKnown = false;
    // The file's scrambled copy is still the only lasting one: it must stay in the file.
    bool FProxyPasswordInFile = false;
    std::vector<std::function<void(const QString &)>> FProxyPasswordWaiting;
    bool FFileWritten = false;
};
