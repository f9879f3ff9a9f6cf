/*
 * Declares the component that owns one section of each kind through unique_ptr and hands out the
 * sections and their formatters. It forwards the common conversions to the matching formatter and
 * carries one notify event per section plus OnChange. Every pointer it returns stays owned by the
 * component and is valid until the component is destroyed.
 */
#pragma once
// The formatter component: one section of each kind, and the object that calendar objects, edits
// and labels attach to for showing and reading values. Every data formatter it owns converts with a
// copy of the component's own format record, handed to it through OnCustomFormatting.

#include "KrvClasses.h"
#include "KrvFormatters.h"
#include "KrvFormattersDate.h"
#include "KrvFormattersNumeric.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class TKrvFormatter : public TKrvBaseComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    // The owner is only passed on to TKrvBaseComponent; the sections are created here.
    explicit TKrvFormatter(QObject *owner = nullptr);
    ~TKrvFormatter() override;

    // Each accessor returns the owned section; callers must not delete it or keep it past the
    // component's life.
    TKrvFormatSettingsSection *FormatSettings() const { return FFormatSettings.get(); }
    TKrvNullSection *NullSettings() const { return FNullSettings.get(); }
    TKrvIntegerSection *IntegerSettings() const { return FIntegerSettings.get(); }
    TKrvFloatSection *FloatSettings() const { return FFloatSettings.get(); }
    TKrvCurrencySection *CurrencySettings() const { return FCurrencySettings.get(); }
    TKrvPercentSection *PercentSettings() const { return FPercentSettings.get(); }
    TKrvDateSection *DateSettings() const { return FDateSettings.get(); }

    // The format-settings section's record.
    const TFormatSettings &FormatSettingsRecord() const { return FFormatSettings->FormatSettings(); }
    TKrvNullFormatter *NullFormatter() const { return FNullSettings->NullFormatter(); }
    // A data formatter converts with the component's record only while its section keeps the
    // TKrvRecordSource handed out at construction; assigning that section's OnCustomFormatting
    // replaces it.
    TKrvIntegerFormatter *IntegerFormatter() const { return FIntegerSettings->IntegerFormatter(); }
    TKrvFloatFormatter *FloatFormatter() const { return FFloatSettings->FloatFormatter(); }
    TKrvCurrencyFormatter *CurrencyFormatter() const { return FCurrencySettings->CurrencyFormatter(); }
    TKrvPercentFormatter *PercentFormatter() const { return FPercentSettings->PercentFormatter(); }
    TKrvDateFormatter *DateFormatter() const { return FDateSettings->DateFormatter(); }

    // Section changes between these are not reported; EndUpdate reports once.
    void BeginUpdate();
    void EndUpdate();
    // True from BeginUpdate to the next EndUpdate; meanwhile section changes reach no listener and
    // no event.
    bool InUpdate() const { return FInUpdate; }
    // The end of loading from a stored form: reports once.
    void Loaded();

    // The conversions forward to the owned formatters without checks, so each result follows that
    // formatter's own switches, such as BlankWhenZero.
    QString IntToStr(std::int32_t Value) const { return IntegerFormatter()->IntToStr(Value); }
    QString Int64ToStr(std::int64_t Value) const { return IntegerFormatter()->Int64ToStr(Value); }
    std::int32_t StrToInt(const QString &Text) const { return IntegerFormatter()->StrToInt(Text); }
    std::int64_t StrToInt64(const QString &Text) const { return IntegerFormatter()->StrToInt64(Text); }
    std::uint32_t HexToFixedUInt(const QString &Text) const { return IntegerFormatter()->HexToFixedUInt(Text); }
    QString FixedUIntToHex(std::uint32_t Value) const { return IntegerFormatter()->FixedUIntToHex(Value); }
    QString FixedUIntToZeroHex(std::uint32_t Value, int Length) const { return IntegerFormatter()->FixedUIntToZeroHex(Value, Length); }
    QString DoubleToStr(double Value) const { return FloatFormatter()->DoubleToStr(Value); }
    QString ExtendedToStr(Extended Value) const { return FloatFormatter()->ExtendedToStr(Value); }
    QString ExtendedToStr(Extended Value, int vDecimalPlaces) const { return FloatFormatter()->ExtendedToStr(Value, vDecimalPlaces); }
    QString ExtendedToSciStr(Extended Value) const { return FloatFormatter()->ExtendedToSciStr(Value); }
    QString ExtendedToSciStr(Extended Value, int vDecimalPlaces) const
    {
        return FloatFormatter()->ExtendedToSciStr(Value, vDecimalPlaces);
    }
    Extended StrToExtended(const QString &Text) const { return FloatFormatter()->StrToExtended(Text); }
    // Only some date conversions are forwarded here; the rest are reached through DateFormatter().
    QString YearToStr(std::int32_t Value) const { return DateFormatter()->YearToStr(Value); }
    std::int32_t StrToYear(const QString &YearStr) const { return DateFormatter()->StrToYear(YearStr); }
    // Without UsePlatformConvert, an unreadable time comes back as 0, the same value as midnight.
    TDateTime StrToTime(const QString &TimeStr) const { return DateFormatter()->StrToTime(TimeStr); }
    QString TimeToStr(TDateTime DT) const { return DateFormatter()->TimeToStr(DT); }
    QString RefDateToEraStr(TKrvRefDate RD) const { return DateFormatter()->RefDateToEraStr(RD); }
    // An unreadable date gives reference date 0.
    TKrvRefDate StrToRefDate(const QString &DateStr) const { return DateFormatter()->StrToRefDate(DateStr); }
    TKrvDuration StrToDuration(const QString &Text) const { return DateFormatter()->StrToDuration(Text); }
    QString DurationToStr(const TKrvDuration &Duration, TKrvDurationDisplay DurationDisplay, int DecimalPlaces,
                          bool AddUnits) const
    {
        return DateFormatter()->DurationToStr(Duration, DurationDisplay, DecimalPlaces, AddUnits);
    }
    QString DurationTypeToStr(TKrvDurationType DT) const { return DateFormatter()->DurationTypeToStr(DT); }

    // Each is raised after the listeners whenever its section reports; the component itself never
    // assigns them.
    TNotifyEvent OnFormatSettingsChange;
    TNotifyEvent OnNullSettingsChange;
    TNotifyEvent OnIntegerSettingsChange;
    TNotifyEvent OnFloatSettingsChange;
    TNotifyEvent OnCurrencySettingsChange;
    TNotifyEvent OnPercentSettingsChange;
    TNotifyEvent OnDateSettingsChange;
    // Raised after the section's own event for every reported change, but not by EndUpdate or
    // Loaded.
    TNotifyEvent OnChange;

protected:
    // The sections whose formatters take the component's record.
    std::vector<TKrvDataSection *> DataSections() const;

private:
    // Reports a change of one section: listeners first, then the section's event, then OnChange.
    void SectionChanged(const TNotifyEvent &sectionEvent);
    // Copies the record into each data section before reporting with OnFormatSettingsChange.
    void FormatSettingsChanged();
    // Gives a data section the component's record source and routes its OnChange to event.
    void ConnectDataSection(TKrvDataSection *section, TNotifyEvent TKrvFormatter::*event);

    // A plain flag; reports are dropped, not counted, while it is set.
    bool FInUpdate = false;
    // Declared before the data sections, so it is created before them and, in reverse order,
    // outlives them.
    std::unique_ptr<TKrvFormatSettingsSection> FFormatSettings;
    std::unique_ptr<TKrvNullSection> FNullSettings;
    std::unique_ptr<TKrvIntegerSection> FIntegerSettings;
    std::unique_ptr<TKrvFloatSection> FFloatSettings;
    std::unique_ptr<TKrvCurrencySection> FCurrencySettings;
    std::unique_ptr<TKrvPercentSection> FPercentSettings;
    std::unique_ptr<TKrvDateSection> FDateSettings;
};
