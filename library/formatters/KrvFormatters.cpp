/*
 * Holds format settings and the formatters that pass their changes on to observers.
 * TKrvFormatSettings keeps a TFormatSettings record with a flag for following the host's regional
 * record and an optional locale name, and its setters broadcast only on a real change.
 * TKrvBaseDataFormatter owns a TKrvFormatSettings, listens to it and rebroadcasts its changes, and
 * picks the record used for formatting. The section classes wrap a settings object or formatter
 * and call Changed when something they control differs; TKrvFormatSettingsSection does this by
 * comparing its state before and after each setter in Apply.
 */
#include "KrvFormatters.h"

#include "KrvCompare.h"
#include "KrvResourcesGlobals.h"

// ---------------------------------------------------------------------------------------------
// TKrvFormatSettings

TKrvFormatSettings::TKrvFormatSettings()
{
    Reset();
}

// Returns to the regional record and forgets the locale name without broadcasting; the callers
// broadcast or call Changed themselves.
void TKrvFormatSettings::Reset()
{
    FUseRegional = true;
    FSettings = RegionalFormatSettings();
    FLocaleName.clear();
}

// A record set explicitly stops following the regional one. An identical record changes nothing,
// including the regional flag.
void TKrvFormatSettings::SetFormatSettings(const TFormatSettings &value)
{
    if (SameFormatSettings(value, FSettings))
        return;
    FSettings = value;
    FUseRegional = false;
    BroadcastChange();
}

// Turning the flag on reloads the regional record and forgets the locale; turning it off keeps the
// current record.
void TKrvFormatSettings::SetUseRegional(bool value)
{
    if (value == FUseRegional)
        return;
    FUseRegional = value;
    if (value) {
        FSettings = RegionalFormatSettings();
        FLocaleName.clear();
    }
    BroadcastChange();
}

// An empty name returns to the regional record. If it is already followed, only the name changes,
// so the broadcast is made here; otherwise SetUseRegional broadcasts.
void TKrvFormatSettings::SetLocaleName(const QString &value)
{
    if (value == FLocaleName)
        return;
    if (value.isEmpty()) {
        FLocaleName.clear();
        if (FUseRegional)
            BroadcastChange(); // only the name changed
        else
            SetUseRegional(true);
        return;
    }
    FUseRegional = false;
    FLocaleName = value;
    const TFormatSettings record = LocaleFormatSettings(value);
    if (!SameFormatSettings(record, FSettings))
        FSettings = record;
    // The broadcast happens even when the locale's record equals the current one, because the name
    // itself changed.
    BroadcastChange();
}

namespace {
// The arrays are indexed from 1; index 0 or one beyond count gives an empty string, so N must
// exceed count.
template <std::size_t N>
QString NameAt(const std::array<QString, N> &names, int count, int index)
{
    return index >= 1 && index <= count ? names[static_cast<std::size_t>(index)] : QString();
}
} // namespace

QString TKrvFormatSettings::ShortMonthNames(int index) const
{
    return NameAt(FSettings.ShortMonthNames, 12, index);
}

QString TKrvFormatSettings::LongMonthNames(int index) const
{
    return NameAt(FSettings.LongMonthNames, 12, index);
}

QString TKrvFormatSettings::ShortDayNames(int index) const
{
    return NameAt(FSettings.ShortDayNames, 7, index);
}

QString TKrvFormatSettings::LongDayNames(int index) const
{
    return NameAt(FSettings.LongDayNames, 7, index);
}

// The change is ignored while the regional record is followed, and for an index outside 1..count.
// The member pointer picks which name array of the record is changed.
template <std::size_t N>
void TKrvFormatSettings::SetName(std::array<QString, N> TFormatSettings::*names, int count, int index, const QString &value)
{
    if (FUseRegional || index < 1 || index > count)
        return;
    QString &slot = (FSettings.*names)[static_cast<std::size_t>(index)];
    if (slot == value)
        return;
    slot = value;
    BroadcastChange();
}

void TKrvFormatSettings::SetShortMonthNames(int index, const QString &value)
{
    SetName(&TFormatSettings::ShortMonthNames, 12, index, value);
}

void TKrvFormatSettings::SetLongMonthNames(int index, const QString &value)
{
    SetName(&TFormatSettings::LongMonthNames, 12, index, value);
}

void TKrvFormatSettings::SetShortDayNames(int index, const QString &value)
{
    SetName(&TFormatSettings::ShortDayNames, 7, index, value);
}

void TKrvFormatSettings::SetLongDayNames(int index, const QString &value)
{
    SetName(&TFormatSettings::LongDayNames, 7, index, value);
}

// ---------------------------------------------------------------------------------------------
// TKrvNullFormatter

TKrvNullFormatter::TKrvNullFormatter()
{
    Reset();
}

// The default null text comes from the global string table.
QString TKrvNullFormatter::DefaultNullStr()
{
    return GlobalString(rgEmpty);
}

void TKrvNullFormatter::Reset()
{
    FNullStr = DefaultNullStr();
    FBlankWhenNull = false;
}

// BlankWhenNull hides the null text but keeps it stored.
QString TKrvNullFormatter::NullStr() const
{
    return FBlankWhenNull ? QString() : FNullStr;
}

void TKrvNullFormatter::SetNullStr(const QString &value)
{
    if (value == FNullStr)
        return;
    FNullStr = value;
    BroadcastChange();
}

void TKrvNullFormatter::SetBlankWhenNull(bool value)
{
    if (value == FBlankWhenNull)
        return;
    FBlankWhenNull = value;
    BroadcastChange();
}

bool TKrvNullFormatter::UsingDefaults() const
{
    return FNullStr == DefaultNullStr() && !FBlankWhenNull;
}

// ---------------------------------------------------------------------------------------------
// TKrvBaseDataFormatter

TKrvBaseDataFormatter::TKrvBaseDataFormatter()
    : FSettings(std::make_unique<TKrvFormatSettings>())
{
    // Registering sends the settings' broadcasts to NotifierChanged. The destructor unregisters
    // before the unique_ptr member destroys the settings.
    FSettings->RegisterForNotification(this);
    Reset();
}

TKrvBaseDataFormatter::~TKrvBaseDataFormatter()
{
    FSettings->UnregisterForNotification(this);
}

void TKrvBaseDataFormatter::Reset()
{
    FBlankWhenZero = false;
    FLakhFormatting = false;
    FShowThousands = false;
    // Back to the host's record and to following it: a locale name set before is forgotten too,
    // or naming the same locale again would be taken for no change and ignored.
    const bool changed = !FSettings->UseRegional() || !FSettings->LocaleName().isEmpty()
                         || !SameFormatSettings(FSettings->FormatSettings(), RegionalFormatSettings());
    FSettings->Reset();
    if (changed)
        BroadcastChange();
}

// The regional flag and locale name are not checked: a locale whose record equals the regional one
// counts as default.
bool TKrvBaseDataFormatter::UsingDefaults() const
{
    return !FBlankWhenZero && !FLakhFormatting && !FShowThousands
           && SameFormatSettings(FSettings->FormatSettings(), RegionalFormatSettings());
}

// A handler wrapping a TKrvRecordSource gives its record directly. Any other handler fills
// FCustomRecord, which is reset first, so fields the handler leaves alone have default-constructed
// values; the returned reference then refers to FCustomRecord.
const TFormatSettings &TKrvBaseDataFormatter::EffectiveSettings() const
{
    if (OnCustomFormatting) {
        if (const auto *source = OnCustomFormatting.target<TKrvRecordSource>())
            return *source->Record;
        FCustomRecord = TFormatSettings();
        OnCustomFormatting(const_cast<TKrvBaseDataFormatter *>(this), FCustomRecord);
        return FCustomRecord;
    }
    return FSettings->FormatSettings();
}

void TKrvBaseDataFormatter::SetBlankWhenZero(bool value)
{
    if (value == FBlankWhenZero)
        return;
    FBlankWhenZero = value;
    BroadcastChange();
}

// Lakh grouping turns thousands on, and SetShowThousands turns lakh off with thousands, so lakh is
// never on without thousands.
void TKrvBaseDataFormatter::SetLakhFormatting(bool value)
{
    if (value == FLakhFormatting)
        return;
    FLakhFormatting = value;
    if (value)
        FShowThousands = true;
    BroadcastChange();
}

void TKrvBaseDataFormatter::SetShowThousands(bool value)
{
    if (value == FShowThousands)
        return;
    FShowThousands = value;
    if (!value)
        FLakhFormatting = false;
    BroadcastChange();
}

// Only the owned settings object's changes are passed on.
void TKrvBaseDataFormatter::NotifierChanged(TKrvBaseClass *sender)
{
    if (sender == FSettings.get())
        BroadcastChange();
}

// ---------------------------------------------------------------------------------------------
// TKrvFormatSettingsSection

TKrvFormatSettingsSection::TKrvFormatSettingsSection()
    : FSettings(std::make_unique<TKrvFormatSettings>())
{
}

TKrvFormatSettingsSection::~TKrvFormatSettingsSection() = default;

// Takes a snapshot of the record, the regional flag and the locale name, runs the change, and
// calls Changed only if any of the three differs.
template <typename Fn>
void TKrvFormatSettingsSection::Apply(Fn &&change)
{
    const TFormatSettings before = FSettings->FormatSettings();
    const bool regional = FSettings->UseRegional();
    const QString locale = FSettings->LocaleName();
    change();
    if (regional != FSettings->UseRegional() || locale != FSettings->LocaleName()
        || !SameFormatSettings(before, FSettings->FormatSettings()))
        Changed();
}

// The section counts as default only while it follows the regional record.
bool TKrvFormatSettingsSection::GetAllDefaults() const
{
    return UseRegional() && TKrvBaseSection::GetAllDefaults();
}

// Changed is called even when the reset changed nothing.
void TKrvFormatSettingsSection::Reset()
{
    FSettings->Reset();
    Changed();
}

void TKrvFormatSettingsSection::SetFormatSettings(const TFormatSettings &value)
{
    Apply([&] { FSettings->SetFormatSettings(value); });
}

void TKrvFormatSettingsSection::SetUseRegional(bool value)
{
    Apply([&] { FSettings->SetUseRegional(value); });
}

void TKrvFormatSettingsSection::SetLocaleName(const QString &value)
{
    Apply([&] { FSettings->SetLocaleName(value); });
}

void TKrvFormatSettingsSection::SetCurrencyString(const QString &value)
{
    Apply([&] { FSettings->SetCurrencyString(value); });
}

void TKrvFormatSettingsSection::SetCurrencyDecimals(std::uint8_t value)
{
    Apply([&] { FSettings->SetCurrencyDecimals(value); });
}

void TKrvFormatSettingsSection::SetTimeAMString(const QString &value)
{
    Apply([&] { FSettings->SetTimeAMString(value); });
}

void TKrvFormatSettingsSection::SetTimePMString(const QString &value)
{
    Apply([&] { FSettings->SetTimePMString(value); });
}

void TKrvFormatSettingsSection::SetShortDateFormat(const QString &value)
{
    Apply([&] { FSettings->SetShortDateFormat(value); });
}

void TKrvFormatSettingsSection::SetLongDateFormat(const QString &value)
{
    Apply([&] { FSettings->SetLongDateFormat(value); });
}

void TKrvFormatSettingsSection::SetShortTimeFormat(const QString &value)
{
    Apply([&] { FSettings->SetShortTimeFormat(value); });
}

void TKrvFormatSettingsSection::SetLongTimeFormat(const QString &value)
{
    Apply([&] { FSettings->SetLongTimeFormat(value); });
}

void TKrvFormatSettingsSection::SetThousandSeparator(QChar value)
{
    Apply([&] { FSettings->SetThousandSeparator(value); });
}

void TKrvFormatSettingsSection::SetDecimalSeparator(QChar value)
{
    Apply([&] { FSettings->SetDecimalSeparator(value); });
}

void TKrvFormatSettingsSection::SetDateSeparator(QChar value)
{
    Apply([&] { FSettings->SetDateSeparator(value); });
}

void TKrvFormatSettingsSection::SetTimeSeparator(QChar value)
{
    Apply([&] { FSettings->SetTimeSeparator(value); });
}

void TKrvFormatSettingsSection::SetListSeparator(QChar value)
{
    Apply([&] { FSettings->SetListSeparator(value); });
}

void TKrvFormatSettingsSection::SetCurrencyFormat(TKrvCurrencyFormat value)
{
    Apply([&] { FSettings->SetCurrencyFormat(value); });
}

void TKrvFormatSettingsSection::SetNegCurrencyFormat(TNegativeCurrencyFormat value)
{
    Apply([&] { FSettings->SetNegCurrencyFormat(value); });
}

void TKrvFormatSettingsSection::SetTwoDigitYearCenturyWindow(std::uint16_t value)
{
    Apply([&] { FSettings->SetTwoDigitYearCenturyWindow(value); });
}

// ---------------------------------------------------------------------------------------------
// TKrvNullSection

TKrvNullSection::TKrvNullSection()
    : FNullFormatter(std::make_unique<TKrvNullFormatter>())
{
}

TKrvNullSection::~TKrvNullSection() = default;

bool TKrvNullSection::GetAllDefaults() const
{
    return FNullFormatter->UsingDefaults() && TKrvBaseSection::GetAllDefaults();
}

void TKrvNullSection::Reset()
{
    FNullFormatter->Reset();
    Changed();
}

// The comparison is with the displayed null text, which is empty while BlankWhenNull is set.
void TKrvNullSection::SetNullStr(const QString &value)
{
    if (value == FNullFormatter->NullStr())
        return;
    FNullFormatter->SetNullStr(value);
    Changed();
}

void TKrvNullSection::SetBlankWhenNull(bool value)
{
    if (value == FNullFormatter->BlankWhenNull())
        return;
    FNullFormatter->SetBlankWhenNull(value);
    Changed();
}

// The null text is stored only when it differs from the table's default.
bool TKrvNullSection::IsNullStrStored() const
{
    return FNullFormatter->NullStr() != TKrvNullFormatter::DefaultNullStr();
}

// ---------------------------------------------------------------------------------------------
// TKrvDataSection

bool TKrvDataSection::GetAllDefaults() const
{
    return DataFormatter()->UsingDefaults() && TKrvBaseSection::GetAllDefaults();
}

void TKrvDataSection::Reset()
{
    DataFormatter()->Reset();
    Changed();
}

void TKrvDataSection::SetBlankWhenZero(bool value)
{
    Forward(DataFormatter(), &TKrvBaseDataFormatter::BlankWhenZero, &TKrvBaseDataFormatter::SetBlankWhenZero, value);
}

void TKrvDataSection::SetShowThousands(bool value)
{
    Forward(DataFormatter(), &TKrvBaseDataFormatter::ShowThousands, &TKrvBaseDataFormatter::SetShowThousands, value);
}

void TKrvDataSection::SetLakhFormatting(bool value)
{
    Forward(DataFormatter(), &TKrvBaseDataFormatter::LakhFormatting, &TKrvBaseDataFormatter::SetLakhFormatting, value);
}

// Returns a copy of the record held by the data formatter's custom settings.
TFormatSettings TKrvDataSection::CustomSettings() const
{
    return DataFormatter()->CustomSettings()->FormatSettings();
}

// An identical record changes nothing. Otherwise SetFormatSettings also stops the custom settings
// from following the regional record.
void TKrvDataSection::SetCustomSettings(const TFormatSettings &value)
{
    if (SameFormatSettings(value, CustomSettings()))
        return;
    DataFormatter()->CustomSettings()->SetFormatSettings(value);
    Changed();
}
