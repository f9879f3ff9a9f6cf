#pragma once
// The shared ground of every formatter: one copy of the regional format record that either follows
// the host or holds customised values, the text shown for an empty value, the base of the data
// formatters, and the sections that publish them.

#include "KrvClasses.h"
#include "KrvFormatSettingsRecord.h"
#include "KrvRegionalSettings.h"

#include <QString>
#include <functional>
#include <memory>

// Lets the owner of a formatter supply the record a conversion uses (the TKrvFormatter component
// hands every formatter a copy of its own record this way).
using TKrvFormatSettingsEvent = std::function<void(TKrvBaseClass *sender, TFormatSettings &customSettings)>;

// The OnCustomFormatting handler that supplies one record kept elsewhere (the TKrvFormatter
// component connects its sections with it). Called, it copies that record; a formatter that finds
// it as its handler reads the record in place instead, since conversions run by the million.
// The record must outlive every formatter the handler is given to.
struct TKrvRecordSource {
    const TFormatSettings *Record;
    void operator()(TKrvBaseClass *, TFormatSettings &customSettings) const { customSettings = *Record; }
};

// One copy of the format record. While UseRegional is True it is the host's record and the field
// setters are ignored; a whole record, a locale name or UseRegional False makes it customisable.
class TKrvFormatSettings : public TKrvBaseClass {
public:
    TKrvFormatSettings();

    // Back to the host's record; the locale name is cleared too, so that naming the same locale
    // again takes effect.
    void Reset() override;

    const TFormatSettings &FormatSettings() const { return FSettings; }
    // A record that differs (SameFormatSettings) is copied and UseRegional turns False.
    void SetFormatSettings(const TFormatSettings &value);

    bool UseRegional() const { return FUseRegional; }
    // True copies the host's record again (and clears the locale name); False keeps the current copy.
    void SetUseRegional(bool value);

    QString LocaleName() const { return FLocaleName; }
    // A different non-empty name loads that locale's record; the empty name returns to the host's.
    void SetLocaleName(const QString &value);

    QString CurrencyString() const { return FSettings.CurrencyString; }
    void SetCurrencyString(const QString &value) { SetField(&TFormatSettings::CurrencyString, value); }
    std::uint8_t CurrencyDecimals() const { return FSettings.CurrencyDecimals; }
    void SetCurrencyDecimals(std::uint8_t value) { SetField(&TFormatSettings::CurrencyDecimals, value); }
    QString TimeAMString() const { return FSettings.TimeAMString; }
    void SetTimeAMString(const QString &value) { SetField(&TFormatSettings::TimeAMString, value); }
    QString TimePMString() const { return FSettings.TimePMString; }
    void SetTimePMString(const QString &value) { SetField(&TFormatSettings::TimePMString, value); }
    QString ShortDateFormat() const { return FSettings.ShortDateFormat; }
    void SetShortDateFormat(const QString &value) { SetField(&TFormatSettings::ShortDateFormat, value); }
    QString LongDateFormat() const { return FSettings.LongDateFormat; }
    void SetLongDateFormat(const QString &value) { SetField(&TFormatSettings::LongDateFormat, value); }
    QString ShortTimeFormat() const { return FSettings.ShortTimeFormat; }
    void SetShortTimeFormat(const QString &value) { SetField(&TFormatSettings::ShortTimeFormat, value); }
    QString LongTimeFormat() const { return FSettings.LongTimeFormat; }
    void SetLongTimeFormat(const QString &value) { SetField(&TFormatSettings::LongTimeFormat, value); }
    QChar ThousandSeparator() const { return FSettings.ThousandSeparator; }
    void SetThousandSeparator(QChar value) { SetField(&TFormatSettings::ThousandSeparator, value); }
    QChar DecimalSeparator() const { return FSettings.DecimalSeparator; }
    void SetDecimalSeparator(QChar value) { SetField(&TFormatSettings::DecimalSeparator, value); }
    QChar DateSeparator() const { return FSettings.DateSeparator; }
    void SetDateSeparator(QChar value) { SetField(&TFormatSettings::DateSeparator, value); }
    QChar TimeSeparator() const { return FSettings.TimeSeparator; }
    void SetTimeSeparator(QChar value) { SetField(&TFormatSettings::TimeSeparator, value); }
    QChar ListSeparator() const { return FSettings.ListSeparator; }
    void SetListSeparator(QChar value) { SetField(&TFormatSettings::ListSeparator, value); }
    TKrvCurrencyFormat CurrencyFormat() const { return FSettings.CurrencyFormat; }
    void SetCurrencyFormat(TKrvCurrencyFormat value) { SetField(&TFormatSettings::CurrencyFormat, value); }
    TNegativeCurrencyFormat NegCurrencyFormat() const { return FSettings.NegCurrFormat; }
    void SetNegCurrencyFormat(TNegativeCurrencyFormat value) { SetField(&TFormatSettings::NegCurrFormat, value); }
    std::uint16_t TwoDigitYearCenturyWindow() const { return FSettings.TwoDigitYearCenturyWindow; }
    void SetTwoDigitYearCenturyWindow(std::uint16_t value) { SetField(&TFormatSettings::TwoDigitYearCenturyWindow, value); }

    // Months 1..12, days 1 (Sunday)..7; other indexes read as the empty string and ignore writes.
    QString ShortMonthNames(int index) const;
    QString LongMonthNames(int index) const;
    QString ShortDayNames(int index) const;
    QString LongDayNames(int index) const;
    void SetShortMonthNames(int index, const QString &value);
    void SetLongMonthNames(int index, const QString &value);
    void SetShortDayNames(int index, const QString &value);
    void SetLongDayNames(int index, const QString &value);

private:
    template <typename T>
    void SetField(T TFormatSettings::*field, const T &value)
    {
        if (FUseRegional || FSettings.*field == value)
            return;
        FSettings.*field = value;
        BroadcastChange();
    }
    template <std::size_t N>
    void SetName(std::array<QString, N> TFormatSettings::*names, int count, int index, const QString &value);

    TFormatSettings FSettings;
    bool FUseRegional = true;
    QString FLocaleName;
};

// The text shown for an empty value.
class TKrvNullFormatter : public TKrvBaseClass {
public:
    TKrvNullFormatter();
    void Reset() override;

    // The empty string while BlankWhenNull is True.
    QString NullStr() const;
    void SetNullStr(const QString &value);
    bool BlankWhenNull() const { return FBlankWhenNull; }
    void SetBlankWhenNull(bool value);
    bool UsingDefaults() const;
    // The default text: "<empty>" in the current language.
    static QString DefaultNullStr();

private:
    QString FNullStr;
    bool FBlankWhenNull = false;
};

// Base of the formatters that turn values into text: its own format record (CustomSettings), the
// switches every conversion shares, and the hook through which an owner supplies the record.
class TKrvBaseDataFormatter : public TKrvBaseClass {
public:
    TKrvBaseDataFormatter();
    ~TKrvBaseDataFormatter() override;
    void Reset() override;

    virtual bool UsingDefaults() const;
    // The record every conversion uses: the fresh one OnCustomFormatting fills when assigned (a
    // TKrvRecordSource's record itself), else CustomSettings' record. The reference is valid until
    // the next call on this formatter or a change of its settings.
    const TFormatSettings &EffectiveSettings() const;

    bool BlankWhenZero() const { return FBlankWhenZero; }
    void SetBlankWhenZero(bool value);
    bool LakhFormatting() const { return FLakhFormatting; }
    // On also switches ShowThousands on.
    void SetLakhFormatting(bool value);
    bool ShowThousands() const { return FShowThousands; }
    // Off also switches LakhFormatting off.
    void SetShowThousands(bool value);

    TKrvFormatSettings *CustomSettings() const { return FSettings.get(); }

    TKrvFormatSettingsEvent OnCustomFormatting;

protected:
    // A change of the own record is a change of the formatter.
    void NotifierChanged(TKrvBaseClass *sender) override;

private:
    std::unique_ptr<TKrvFormatSettings> FSettings;
    mutable TFormatSettings FCustomRecord;
    bool FBlankWhenZero = false;
    bool FLakhFormatting = false;
    bool FShowThousands = false;
};

// The published face of a TKrvFormatSettings: the same behaviour, with OnChange after each change.
class TKrvFormatSettingsSection : public TKrvBaseSection {
public:
    TKrvFormatSettingsSection();
    ~TKrvFormatSettingsSection() override;

    bool GetAllDefaults() const override;
    void Reset() override;

    const TFormatSettings &FormatSettings() const { return FSettings->FormatSettings(); }
    void SetFormatSettings(const TFormatSettings &value);
    bool UseRegional() const { return FSettings->UseRegional(); }
    void SetUseRegional(bool value);
    // Never stored: the record it loads is.
    QString LocaleName() const { return FSettings->LocaleName(); }
    void SetLocaleName(const QString &value);

    QString CurrencyString() const { return FSettings->CurrencyString(); }
    void SetCurrencyString(const QString &value);
    std::uint8_t CurrencyDecimals() const { return FSettings->CurrencyDecimals(); }
    void SetCurrencyDecimals(std::uint8_t value);
    QString TimeAMString() const { return FSettings->TimeAMString(); }
    void SetTimeAMString(const QString &value);
    QString TimePMString() const { return FSettings->TimePMString(); }
    void SetTimePMString(const QString &value);
    QString ShortDateFormat() const { return FSettings->ShortDateFormat(); }
    void SetShortDateFormat(const QString &value);
    QString LongDateFormat() const { return FSettings->LongDateFormat(); }
    void SetLongDateFormat(const QString &value);
    QString ShortTimeFormat() const { return FSettings->ShortTimeFormat(); }
    void SetShortTimeFormat(const QString &value);
    QString LongTimeFormat() const { return FSettings->LongTimeFormat(); }
    void SetLongTimeFormat(const QString &value);
    QChar ThousandSeparator() const { return FSettings->ThousandSeparator(); }
    void SetThousandSeparator(QChar value);
    QChar DecimalSeparator() const { return FSettings->DecimalSeparator(); }
    void SetDecimalSeparator(QChar value);
    QChar DateSeparator() const { return FSettings->DateSeparator(); }
    void SetDateSeparator(QChar value);
    QChar TimeSeparator() const { return FSettings->TimeSeparator(); }
    void SetTimeSeparator(QChar value);
    QChar ListSeparator() const { return FSettings->ListSeparator(); }
    void SetListSeparator(QChar value);
    TKrvCurrencyFormat CurrencyFormat() const { return FSettings->CurrencyFormat(); }
    void SetCurrencyFormat(TKrvCurrencyFormat value);
    TNegativeCurrencyFormat NegCurrencyFormat() const { return FSettings->NegCurrencyFormat(); }
    void SetNegCurrencyFormat(TNegativeCurrencyFormat value);
    std::uint16_t TwoDigitYearCenturyWindow() const { return FSettings->TwoDigitYearCenturyWindow(); }
    void SetTwoDigitYearCenturyWindow(std::uint16_t value);

    // The record's fields are stored only while they are customised.
    bool IsFieldStored() const { return !UseRegional(); }

private:
    // Runs a change on the wrapped settings and reports it when something really changed.
    template <typename Fn>
    void Apply(Fn &&change);

    std::unique_ptr<TKrvFormatSettings> FSettings;
};

// The published face of a TKrvNullFormatter, which it owns.
class TKrvNullSection : public TKrvBaseSection {
public:
    TKrvNullSection();
    ~TKrvNullSection() override;

    bool GetAllDefaults() const override;
    void Reset() override;

    QString NullStr() const { return FNullFormatter->NullStr(); }
    void SetNullStr(const QString &value);
    bool BlankWhenNull() const { return FNullFormatter->BlankWhenNull(); }
    void SetBlankWhenNull(bool value);
    // Stored when it differs from the default text of the current language.
    bool IsNullStrStored() const;

    TKrvNullFormatter *NullFormatter() const { return FNullFormatter.get(); }

private:
    std::unique_ptr<TKrvNullFormatter> FNullFormatter;
};

// Base of the sections that own a data formatter (the numeric ones and the date section): the
// switches every data formatter shares, its record (CustomSettings) and its OnCustomFormatting.
class TKrvDataSection : public TKrvBaseSection {
public:
    virtual TKrvBaseDataFormatter *DataFormatter() const = 0;

    bool GetAllDefaults() const override;
    void Reset() override;

    bool BlankWhenZero() const { return DataFormatter()->BlankWhenZero(); }
    void SetBlankWhenZero(bool value);
    bool ShowThousands() const { return DataFormatter()->ShowThousands(); }
    void SetShowThousands(bool value);
    bool LakhFormatting() const { return DataFormatter()->LakhFormatting(); }
    void SetLakhFormatting(bool value);

    // A copy of the formatter's own record; a different record is assigned and reported.
    TFormatSettings CustomSettings() const;
    void SetCustomSettings(const TFormatSettings &value);

    TKrvFormatSettingsEvent OnCustomFormatting() const { return DataFormatter()->OnCustomFormatting; }
    void SetOnCustomFormatting(TKrvFormatSettingsEvent value) { DataFormatter()->OnCustomFormatting = std::move(value); }

protected:
    // Stores value through setter when it differs from getter's answer, and reports the change.
    template <typename F, typename T>
    void Forward(F *formatter, T (F::*getter)() const, void (F::*setter)(T), T value)
    {
        if ((formatter->*getter)() == value)
            return;
        (formatter->*setter)(value);
        Changed();
    }
};
