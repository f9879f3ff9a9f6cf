#include "GeneralDM.h"

#include "GeneralVersion.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <functional>
#include <vector>

TGeneralDM *TGeneralDM::FInstance = nullptr;

namespace {

const QString kDefaults = QStringLiteral("Defaults");
const QString kHidden = QStringLiteral("Hidden");
const QString kProxyPassword = QStringLiteral("Proxy Password");
// The version file on the maker's web site, over https only. The host is a reserved name until the
// site's real one is configured, so a build without it never reaches a stranger's server. Tests
// aim the getter at their own loopback server with THttpGetter::SetUrl; nothing outside the
// program (no variable, no key of the file) can move it.
const QString kUpdateUrl = QStringLiteral("https://www.vorarideris.example/vorarideri/varuredidoviv.txt");
const QString kUpdateFile = QStringLiteral("varuredidoviv.txt");

// One key of section "Defaults": how it is read (with the setting's current value as default)
// and written. The table's order is the order of the file.
struct TPrefKey {
    QString key;
    std::function<void(TGeneralDM &dm, TKrvStoreCtrl &s, const QString &key)> load;
    std::function<void(TGeneralDM &dm, TKrvStoreCtrl &s, const QString &key)> save;
};

// An integer variable. Values outside [min, max] are damage and keep the current value; the
// ranges only exclude what no setting can hold (a font of a million points, a negative margin).
TPrefKey IntVar(const char *key, int TAppPreferences::*field, int min = INT32_MIN, int max = INT32_MAX)
{
    return {QString::fromLatin1(key),
            [field, min, max](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) {
                const int v = s.ReadInteger(k, Prefs.*field);
                if (v >= min && v <= max)
                    Prefs.*field = v;
            },
            [field](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) { s.WriteInteger(k, Prefs.*field); }};
}

TPrefKey BoolVar(const char *key, bool TAppPreferences::*field)
{
    return {QString::fromLatin1(key),
            [field](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) { Prefs.*field = s.ReadBoolean(k, Prefs.*field); },
            [field](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) { s.WriteBoolean(k, Prefs.*field); }};
}

// A name: an empty value is no name and keeps the current one.
TPrefKey NameVar(const char *key, QString TAppPreferences::*field)
{
    return {QString::fromLatin1(key),
            [field](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) {
                const QString v = s.ReadString(k, Prefs.*field);
                if (!v.isEmpty())
                    Prefs.*field = v;
            },
            [field](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) { s.WriteString(k, Prefs.*field); }};
}

TPrefKey TextVar(const char *key, QString TAppPreferences::*field)
{
    return {QString::fromLatin1(key),
            [field](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) { Prefs.*field = s.ReadString(k, Prefs.*field); },
            [field](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) { s.WriteString(k, Prefs.*field); }};
}

// A colour of a UI control section, stored as the signed decimal colour value.
template <typename Section>
TPrefKey ColorOf(const char *key, Section *(TKrvUICtrl::*section)() const, TColor (Section::*get)() const,
                 void (Section::*set)(const TColor &))
{
    return {QString::fromLatin1(key),
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
                Section *sec = (dm.DefUICtrl()->*section)();
                (sec->*set)(s.ReadInteger(k, (sec->*get)()));
            },
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteInteger(k, ((dm.DefUICtrl()->*section)()->*get)()); }};
}

// A switch of the formatter's float section.
TPrefKey FloatSwitch(const char *key, bool (TKrvFloatSection::*get)() const, void (TKrvFloatSection::*set)(bool))
{
    return {QString::fromLatin1(key),
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
                TKrvFloatSection *f = dm.DefFormatter()->FloatSettings();
                (f->*set)(s.ReadBoolean(k, (f->*get)()));
            },
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteBoolean(k, (dm.DefFormatter()->FloatSettings()->*get)()); }};
}

TPrefKey FloatLimit(const char *key, double (TKrvFloatSection::*get)() const, void (TKrvFloatSection::*set)(double))
{
    return {QString::fromLatin1(key),
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
                TKrvFloatSection *f = dm.DefFormatter()->FloatSettings();
                (f->*set)(s.ReadDouble(k, (f->*get)()));
            },
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteDouble(k, 15, (dm.DefFormatter()->FloatSettings()->*get)()); }};
}

// An option of the formatter's date section, stored as its ordinal; an ordinal beyond the last
// value is damage and keeps the current one.
template <typename E>
TPrefKey DateOption(const char *key, E (TKrvDateSection::*get)() const, void (TKrvDateSection::*set)(E), E last)
{
    return {QString::fromLatin1(key),
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
                TKrvDateSection *d = dm.DefFormatter()->DateSettings();
                const int v = s.ReadInteger(k, static_cast<int>((d->*get)()));
                if (v >= 0 && v <= static_cast<int>(last))
                    (d->*set)(static_cast<E>(v));
            },
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
                s.WriteInteger(k, static_cast<int>((dm.DefFormatter()->DateSettings()->*get)()));
            }};
}

// A calculator switch whose missing key means True.
TPrefKey CalcSwitch(const char *key, bool (TKrvCalculator::*get)() const, void (TKrvCalculator::*set)(bool))
{
    return {QString::fromLatin1(key),
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { (dm.KrvCalculator()->*set)(s.ReadBoolean(k, true)); },
            [=](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteBoolean(k, (dm.KrvCalculator()->*get)()); }};
}

const QDate kDateTimeZero(1899, 12, 30);

QString DateToDigits(TDateTime value)
{
    if (!std::isfinite(value) || std::fabs(value) > 3e6)
        return kDateTimeZero.toString(QStringLiteral("yyyyMMdd"));
    return kDateTimeZero.addDays(static_cast<qint64>(std::floor(value))).toString(QStringLiteral("yyyyMMdd"));
}

// Eight digits YYYYMMDD of a real date, else date 0.
TDateTime DigitsToDate(const QString &text)
{
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.right(2).toInt());
    return d.isValid() ? static_cast<TDateTime>(kDateTimeZero.daysTo(d)) : 0;
}

const std::vector<TPrefKey> &DefaultsTable()
{
    using UI = TKrvUICtrl;
    using CS = TKrvColorSection;
    using CalS = TKrvCalendarSection;
    static const std::vector<TPrefKey> table = {
        IntVar("Hint State", &TAppPreferences::HintState),
        BoolVar("Modules Collapsed", &TAppPreferences::NavCollapsed),
        IntVar("Window State", &TAppPreferences::WindowState),
        IntVar("Window Left", &TAppPreferences::WindowLeft),
        IntVar("Window Top", &TAppPreferences::WindowTop),
        IntVar("Window Width", &TAppPreferences::WindowWidth, 0),
        IntVar("Window Height", &TAppPreferences::WindowHeight, 0),
        IntVar("Window Style", &TAppPreferences::WindowStyle),
        NameVar("Font", &TAppPreferences::UIFontName),
        IntVar("FontSize", &TAppPreferences::UIFontSize, 1, 200),
        IntVar("NavBar Splitter", &TAppPreferences::NavSplitter),
        ColorOf<CS>("Read Only Color", &UI::ColorSettings, &CS::ReadOnlyColor, &CS::SetReadOnlyColor),
        ColorOf<CS>("On Focus Color", &UI::ColorSettings, &CS::FocusColor, &CS::SetFocusColor),
        ColorOf<CS>("Hot Color", &UI::ColorSettings, &CS::HotColor, &CS::SetHotColor),
        {QStringLiteral("Decimal Places"),
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
             TKrvFloatSection *f = dm.DefFormatter()->FloatSettings();
             const int v = s.ReadInteger(k, f->DecimalPlaces());
             if (v >= 0 && v <= 18)
                 f->SetDecimalPlaces(static_cast<std::uint8_t>(v));
             dm.KrvCalculator()->SetDecimalPlaces(f->DecimalPlaces());
         },
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteInteger(k, dm.DefFormatter()->FloatSettings()->DecimalPlaces()); }},
        FloatSwitch("Trim Trailing Zeroes", &TKrvFloatSection::TrimTrailingZeroes, &TKrvFloatSection::SetTrimTrailingZeroes),
        FloatSwitch("Leading Zeroes", &TKrvFloatSection::LeadingZeroes, &TKrvFloatSection::SetLeadingZeroes),
        FloatSwitch("Show Thousands", &TKrvFloatSection::ShowThousands, &TKrvFloatSection::SetShowThousands),
        FloatSwitch("Lakh Formatting", &TKrvFloatSection::LakhFormatting, &TKrvFloatSection::SetLakhFormatting),
        CalcSwitch("Radians", &TKrvCalculator::Radians, &TKrvCalculator::SetRadians),
        {QStringLiteral("Memory"),
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { dm.KrvCalculator()->SetMemory(s.ReadExtended(k, dm.KrvCalculator()->Memory())); },
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteExtended(k, 18, dm.KrvCalculator()->Memory()); }},
        CalcSwitch("Prefix Functions", &TKrvCalculator::PrefixFunctions, &TKrvCalculator::SetPrefixFunctions),
        CalcSwitch("Precedence", &TKrvCalculator::Precedence, &TKrvCalculator::SetPrecedence),
        // How the keypad dialog was last left: its layout, whether it stays on top, and the tape.
        {QStringLiteral("Calculator Type"),
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
             const int v = s.ReadInteger(k, dm.KrvCalculator()->CalculatorType());
             if (v == ctStandard || v == ctScientific)
                 dm.KrvCalculator()->SetCalculatorType(static_cast<TKrvPopupCalculatorType>(v));
         },
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteInteger(k, dm.KrvCalculator()->CalculatorType()); }},
        {QStringLiteral("Calculator Stay On Top"),
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { dm.KrvCalculator()->SetStayOnTop(s.ReadBoolean(k, dm.KrvCalculator()->StayOnTop())); },
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteBoolean(k, dm.KrvCalculator()->StayOnTop()); }},
        {QStringLiteral("Calculator Tape"),
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { dm.KrvCalculator()->SetShowTape(s.ReadBoolean(k, dm.KrvCalculator()->ShowTape())); },
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteBoolean(k, dm.KrvCalculator()->ShowTape()); }},
        FloatLimit("SciMax", &TKrvFloatSection::SciMax, &TKrvFloatSection::SetSciMax),
        FloatLimit("SciMin", &TKrvFloatSection::SciMin, &TKrvFloatSection::SetSciMin),
        {QStringLiteral("ISO Mode"),
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
             CalS *c = dm.DefUICtrl()->CalendarSettings();
             c->SetISOMode(s.ReadBoolean(k, c->ISOMode()));
         },
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteBoolean(k, dm.DefUICtrl()->CalendarSettings()->ISOMode()); }},
        ColorOf<CalS>("Calendar Day Color", &UI::CalendarSettings, &CalS::DayColor, &CalS::SetDayColor),
        ColorOf<CalS>("Calendar Font Color", &UI::CalendarSettings, &CalS::FontColor, &CalS::SetFontColor),
        ColorOf<CalS>("Calendar Weekend Color", &UI::CalendarSettings, &CalS::WeekEndColor, &CalS::SetWeekEndColor),
        ColorOf<CalS>("Calendar Week No Color", &UI::CalendarSettings, &CalS::WeekNoColor, &CalS::SetWeekNoColor),
        ColorOf<CalS>("Calendar Other Color", &UI::CalendarSettings, &CalS::OtherMonthFontColor, &CalS::SetOtherMonthFontColor),
        ColorOf<CalS>("Calendar Selected Color", &UI::CalendarSettings, &CalS::SelectedCellColor, &CalS::SetSelectedCellColor),
        ColorOf<CalS>("Calendar Selected Font Color", &UI::CalendarSettings, &CalS::SelectedFontColor, &CalS::SetSelectedFontColor),
        ColorOf<CalS>("Calendar Line Color", &UI::CalendarSettings, &CalS::LineColor, &CalS::SetLineColor),
        DateOption<TKrvEraAbbrev>("Era Abbev", &TKrvDateSection::EraAbbrev, &TKrvDateSection::SetEraAbbrev, kaCustom),
        DateOption<TKrvEraLayout>("Date Layout", &TKrvDateSection::EraLayout, &TKrvDateSection::SetEraLayout, klNumeric),
        DateOption<TKrvTimeDisplay>("Time Display", &TKrvDateSection::TimeDisplayType, &TKrvDateSection::SetTimeDisplayType, tdSpaceAMPM),
        DateOption<TKrvTimeLayout>("Time Layout", &TKrvDateSection::TimeLayoutType, &TKrvDateSection::SetTimeLayoutType, tlHourMinSecMSec),
        {QStringLiteral("Incl DOW"),
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) {
             TKrvDateSection *d = dm.DefFormatter()->DateSettings();
             d->SetInclDOW(s.ReadBoolean(k, d->InclDOW()));
         },
         [](TGeneralDM &dm, TKrvStoreCtrl &s, const QString &k) { s.WriteBoolean(k, dm.DefFormatter()->DateSettings()->InclDOW()); }},
        DateOption<TKrvHebrewMonthType>("Hebrew Month Type", &TKrvDateSection::HebrewMonthType, &TKrvDateSection::SetHebrewMonthType,
                                        hmAlternate1),
        DateOption<TKrvMuslimMonthType>("Muslim Month Type", &TKrvDateSection::MuslimMonthType, &TKrvDateSection::SetMuslimMonthType,
                                        mmAlternate1),
        NameVar("Printer Font", &TAppPreferences::PrinterFontName),
        IntVar("Printer FontSize", &TAppPreferences::PrinterFontSize, 1, 200),
        IntVar("Margin Top", &TAppPreferences::MarginTop, 0, 100000),
        IntVar("Margin Bottom", &TAppPreferences::MarginBottom, 0, 100000),
        IntVar("Margin Left", &TAppPreferences::MarginLeft, 0, 100000),
        BoolVar("Hide Log", &TAppPreferences::LogHidden),
        BoolVar("Update Check", &TAppPreferences::UpdateCheck),
        {QStringLiteral("Last Update"),
         [](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) {
             Prefs.LastUpdate = DigitsToDate(s.ReadString(k, DateToDigits(Prefs.LastUpdate)));
         },
         [](TGeneralDM &, TKrvStoreCtrl &s, const QString &k) { s.WriteString(k, DateToDigits(Prefs.LastUpdate)); }},
        BoolVar("Browser Default", &TAppPreferences::BrowserDefault),
        BoolVar("UseProxy", &TAppPreferences::UseProxy),
        TextVar("Proxy Name", &TAppPreferences::ProxyName),
        TextVar("Proxy User", &TAppPreferences::ProxyUser),
        // "Proxy Password" is no key of ours any more: the password lives in the secret store.
        // An older file's scrambled value is moved there when the file is read.
        IntVar("Proxy Port", &TAppPreferences::ProxyPort, 0, 65535),
    };
    return table;
}

} // namespace

TGeneralDM::TGeneralDM(QObject *parent, std::unique_ptr<TSecretStore> secrets)
    : QObject(parent)
    , FSecrets(std::move(secrets))
{
    FInstance = this;
    // A fresh start of the program-wide variables.
    Prefs = TAppPreferences{};
    PaperComments = TPaperComments{};

    // The components' stored settings: those that differ from their class defaults.
    FStyler = new TAppStyler(this);
    FDefFormatter = new TKrvFormatter(this);
    FDefFormatter->setObjectName(QStringLiteral("DefFormatter"));
    FDefFormatter->FloatSettings()->SetShowThousands(true);
    FDefFormatter->FloatSettings()->SetSciRange(true);
    FDefFormatter->PercentSettings()->SetDecimalPlaces(2);
    FDefFormatter->DateSettings()->SetInclDOW(true);

    FDefUICtrl = new TKrvUICtrl(this);
    FDefUICtrl->setObjectName(QStringLiteral("DefUICtrl"));
    FDefUICtrl->BeginUpdate();
    FDefUICtrl->InputSettings()->SetEnterDoesExit(true);
    FDefUICtrl->InputSettings()->SetEscAsUndo(true);
    FDefUICtrl->ColorSettings()->SetShowHotTracking(true);
    FDefUICtrl->ColorListSettings()->SetShowHTMLColors(true);
    FDefUICtrl->DrawSettings()->SetHeaderFont(PixelFont(QStringLiteral("Segoe UI"), 12, true));
    FDefUICtrl->CalculatorSettings()->SetDisplayFont(PixelFont(QStringLiteral("Tahoma"), 11));
    FDefUICtrl->CalendarSettings()->SetDisplayFont(PixelFont(QStringLiteral("Segoe UI"), 12));
    FDefUICtrl->EndUpdate();

    FKrvCalculator = new TKrvCalculator(this);
    FKrvCalculator->setObjectName(QStringLiteral("KrvCalculator"));
    FKrvCalculator->SetFormatter(FDefFormatter);
    FKrvCalculator->SetUICtrl(FDefUICtrl);
    FKrvCalculator->SetDisplayFont(QStringLiteral("Arial"));
    FKrvCalculator->SetCalculatorType(ctScientific);

    FKrvSpecialDays = new TKrvSpecialDays(this);
    FKrvSpecialDays->setObjectName(QStringLiteral("KrvSpecialDays"));
    FKrvSpecialDays->SetFormatter(FDefFormatter);
    FKrvSpecialDays->SetStoreValue(false);
    FKrvSpecialDays->SetSunsetDate(false);

    FKrvDateInfo = new TKrvDateInfo(this);
    FKrvDateInfo->setObjectName(QStringLiteral("KrvDateInfo"));
    FKrvDateInfo->SetFormatter(FDefFormatter);
    FKrvDateTimeInfo = new TKrvDateTimeInfo(this);
    FKrvDateTimeInfo->setObjectName(QStringLiteral("KrvDateTimeInfo"));
    FKrvDateTimeInfo->SetFormatter(FDefFormatter);

    FKrvDateRangeCalc = new TKrvDateRangeCalc(this);
    FKrvDateRangeCalc->setObjectName(QStringLiteral("KrvDateRangeCalc"));
    FKrvDateRangeCalc->SetFormatter(FDefFormatter);
    FKrvDateTimeRangeCalc = new TKrvDateTimeRangeCalc(this);
    FKrvDateTimeRangeCalc->setObjectName(QStringLiteral("KrvDateTimeRangeCalc"));
    FKrvDateTimeRangeCalc->SetFormatter(FDefFormatter);

    // Nothing is fetched until the update check asks; the network is not touched at start-up.
    FHttpGet = new THttpGetter(this);
    FHttpGet->setObjectName(QStringLiteral("HttpGet"));
    FHttpGet->SetUrl(QUrl(kUpdateUrl));
    FHttpGet->SetFileName(kUpdateFile);
    FHttpGet->SetReferer(QStringLiteral("Kalendo Pro Update"));
    // Who is asking, honestly: the program and its version, not a browser it is not.
    FHttpGet->SetUserAgent(AppTitle + u'/' + RunningVersion().ToString());
    // A version file is one short line; anything larger is not one.
    FHttpGet->SetMaxSize(MaxVersionFileSize);

    FStoreCtrl = new TKrvStoreCtrl(this);
    FStoreCtrl->setObjectName(QStringLiteral("StoreCtrl"));
    FStoreCtrl->SetStorageType(stBufferedIniFile);
    FStoreCtrl->SetStoreValue(false);

    DataModuleCreate();
}

TGeneralDM::~TGeneralDM()
{
    WriteConfigFile();
    if (FSecrets)
        FSecrets->WaitForPending(2000);
    if (FInstance == this)
        FInstance = nullptr;
}

void TGeneralDM::DataModuleCreate()
{
    AppFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    if (!AppFolder.endsWith(u'/'))
        AppFolder += u'/';
    if (PortableBuild) {
        DataFolder = AppFolder;
        ConfigPrefix = QStringLiteral("norvel");
    } else {
        // The per-user configuration folder (XDG config home) stands for the roaming
        // application-data folder. XDG asks programs to create it when missing.
        QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!base.isEmpty()) {
            QDir().mkpath(base);
            if (!base.endsWith(u'/'))
                base += u'/';
            DataFolder = base + QStringLiteral("VorariDeris/");
        } else {
            DataFolder = AppFolder;
        }
        QDir().mkdir(DataFolder); // a failure shows when the file is written at exit
        ConfigPrefix = KrvStore::LoginName();
        if (ConfigPrefix.isEmpty())
            ConfigPrefix = QStringLiteral("Norvel");
    }
    FStoreCtrl->SetIniFile(ConfigFileName());
    FHttpGet->SetDownloadFolder(DataFolder);
    PaperComments.Author = ConfigPrefix;

    if (!FSecrets)
        FSecrets = CreateSecretStore(AppTitle, this);
    // Asking the secret service means a round trip over D-Bus; nothing needs the password before
    // the window is up, so the question waits until the program has started.
    if (FSecrets->Immediate())
        ReadStoredProxyPassword();
    else
        QTimer::singleShot(1500, this, [this] { ReadStoredProxyPassword(); });
}

QString TGeneralDM::SecretKey() const
{
    return ConfigPrefix + QStringLiteral("-dates proxy password");
}

void TGeneralDM::ReadStoredProxyPassword()
{
    if (FProxyPasswordAsked)
        return;
    FProxyPasswordAsked = true;
    FSecrets->Read(SecretKey(), [this](bool found, const QString &value) {
        if (found && !FProxyPasswordSet)
            FProxyPassword = value;
        FProxyPasswordKnown = true;
        const auto waiting = std::move(FProxyPasswordWaiting);
        FProxyPasswordWaiting.clear();
        for (const auto &done : waiting)
            done(FProxyPassword);
    });
}

void TGeneralDM::RequestProxyPassword(std::function<void(const QString &password)> done)
{
    if (FProxyPasswordKnown || FProxyPasswordSet) {
        done(FProxyPassword);
        return;
    }
    FProxyPasswordWaiting.push_back(std::move(done));
    ReadStoredProxyPassword();
}

void TGeneralDM::SetProxyPassword(const QString &value)
{
    FProxyPasswordSet = true;
    if (value == FProxyPassword)
        return;
    FProxyPassword = value;
    // A password set now supersedes the copy an older file may still hold.
    FProxyPasswordInFile = false;
    FSecrets->Write(SecretKey(), value, nullptr);
}

void TGeneralDM::MoveFileProxyPassword(const QString &password)
{
    FProxyPasswordSet = true;
    FProxyPassword = password;
    FProxyPasswordInFile = true;
    // The file's copy goes only once the store holds the password: a store that cannot keep it (no
    // secret service) would otherwise lose it at the next start. The answer may come late, after
    // the file was written; the copy then stays and the next start moves it again.
    FSecrets->Write(SecretKey(), password, [this, password](bool stored) {
        if (!stored || !FProxyPasswordInFile || FProxyPassword != password || FFileWritten)
            return;
        FProxyPasswordInFile = false;
        const QString section = FStoreCtrl->IniSection();
        FStoreCtrl->SetIniSection(kDefaults);
        FStoreCtrl->DeleteKey(kProxyPassword);
        FStoreCtrl->SetIniSection(section);
    });
}

void TGeneralDM::ConfigureHttpGet()
{
    FHttpGet->SetProxySettings(Prefs.BrowserDefault, Prefs.UseProxy, Prefs.ProxyName, Prefs.ProxyPort, Prefs.ProxyUser,
                               FProxyPassword);
}

void TGeneralDM::PrepareForMainWindow()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = AppFolder;
    else if (!docs.endsWith(u'/'))
        docs += u'/';
    FSaveDialog.InitialDir = docs;
    // The range pages open on the month the window was opened in, not the one the module was
    // created in (the module can outlive a window).
    FKrvDateRangeCalc->ThisMonth();
    FKrvDateTimeRangeCalc->ThisMonth();
}

QStringList TGeneralDM::DefaultsKeys()
{
    QStringList keys;
    for (const TPrefKey &k : DefaultsTable())
        keys << k.key;
    return keys;
}

void TGeneralDM::LoadPreferences()
{
    FStoreCtrl->SetIniSection(kDefaults);
    for (const TPrefKey &k : DefaultsTable())
        k.load(*this, *FStoreCtrl, k.key);
    // An older file keeps the password scrambled in the file: move it to the secret store.
    if (FStoreCtrl->ValueExists(kProxyPassword)) {
        const QString stored = FStoreCtrl->ReadString(kProxyPassword, QString());
        if (stored.isEmpty())
            FStoreCtrl->DeleteKey(kProxyPassword);
        else
            MoveFileProxyPassword(ScrambleText(stored, ProxyPasswordKey));
    }
    FStoreCtrl->ReadCustomColors();
    QFont header = FDefUICtrl->DrawSettings()->HeaderFont();
    header.setFamily(Prefs.UIFontName);
    header.setPointSize(Prefs.UIFontSize);
    FDefUICtrl->DrawSettings()->SetHeaderFont(header);
    LoadHiddenStatus();
}

void TGeneralDM::SavePreferences()
{
    FStoreCtrl->SetIniSection(kDefaults);
    for (const TPrefKey &k : DefaultsTable())
        k.save(*this, *FStoreCtrl, k.key);
    if (!FProxyPasswordInFile)
        FStoreCtrl->DeleteKey(kProxyPassword);
    FStoreCtrl->WriteCustomColors();
    SaveHiddenStatus();
    FStoreCtrl->SetIniSection(kDefaults);
}

namespace {
// The "Hidden" keys, by family ordinal.
const QString kHiddenKeys[TKrvSpecialDayTypeCount] = {QStringLiteral("National"), QStringLiteral("Christian"), QStringLiteral("Hebrew"),
                                                      QStringLiteral("Muslim")};
} // namespace

void TGeneralDM::LoadHiddenStatus()
{
    FStoreCtrl->SetIniSection(kHidden);
    for (int t = 0; t < TKrvSpecialDayTypeCount; ++t) {
        const auto type = static_cast<TKrvSpecialDayType>(t);
        // An empty or missing value leaves the family's hidden list as it is.
        const QString status = FStoreCtrl->ReadString(kHiddenKeys[t], QString());
        if (!status.isEmpty())
            FKrvSpecialDays->SetHiddenStatusAsStr(type, status);
    }
    FStoreCtrl->SetIniSection(kDefaults);
}

void TGeneralDM::SaveHiddenStatus()
{
    FStoreCtrl->SetIniSection(kHidden);
    for (int t = 0; t < TKrvSpecialDayTypeCount; ++t) {
        const QString status = FKrvSpecialDays->GetHiddenStatusAsStr(static_cast<TKrvSpecialDayType>(t));
        if (!status.isEmpty())
            FStoreCtrl->WriteString(kHiddenKeys[t], status);
    }
    FStoreCtrl->SetIniSection(kDefaults);
}

void TGeneralDM::UpdateStyle()
{
    FStyler->SetStyleIndex(Prefs.WindowStyle);
}

bool TGeneralDM::WriteConfigFile(QString *error)
{
    if (FFileWritten)
        return true;
    FFileWritten = true;
    // The image exists once something was read or written; without one there is nothing to write.
    if (!FStoreCtrl->IniFileObject())
        return true;
    const bool ok = FStoreCtrl->ForceCloseStorage();
    if (!ok && error)
        *error = FStoreCtrl->LastError();
    return ok;
}
