#pragma once
// The date formatter: the object through which calendar objects, edits, labels and modules turn
// years, dates, times, date-times and durations into text and back. It holds the options and word
// lists that the conversions of Krv.Calendar.Convert take as arguments, passes them with its
// effective format record, and tells its listeners of every change so that the texts shown are
// rebuilt. The calendar it holds (CalendarType) is the one reference dates are shown and read in.
//
// TKrvDateSection publishes it; the TKrvFormatter component owns one.
//
//   TKrvDateFormatter f;
//   f.YearToStr(0);                  // "1 BC"
//   f.StrToYear("44 BC");            // −43
//   f.SetCalendarType(krvJulian);
//   f.RefDateToEraStr(730120);       // "19 Dec 1999" (a day-first locale)

#include "KrvCalendarConvert.h"
#include "KrvCalendarDurations.h"
#include "KrvCalendarGlobals.h"
#include "KrvFormatters.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <memory>

class TKrvDateFormatter : public TKrvBaseDataFormatter {
public:
    TKrvDateFormatter();
    void Reset() override;
    bool UsingDefaults() const override;

    // Word records (copies).
    const TKrvDateStrings &GetDateStrings() const { return FDateStrings; }
    TKrvTimeStrings GetTimeStrings() const { return FTimeStrings; }
    TKrvDurationStrings GetDurationStrings() const { return FDurationStrings; }

    QString StrToday() const { return FDateStrings.StrToday; }
    void SetStrToday(const QString &value) { SetWord(FDateStrings.StrToday, value); }
    QString StrYesterday() const { return FDateStrings.StrYesterday; }
    void SetStrYesterday(const QString &value) { SetWord(FDateStrings.StrYesterday, value); }
    QString StrTomorrow() const { return FDateStrings.StrTomorrow; }
    void SetStrTomorrow(const QString &value) { SetWord(FDateStrings.StrTomorrow, value); }
    QString CustomBCE() const { return FDateStrings.StrBCE; }
    void SetCustomBCE(const QString &value) { SetWord(FDateStrings.StrBCE, value); }
    QString CustomCE() const { return FDateStrings.StrCE; }
    void SetCustomCE(const QString &value) { SetWord(FDateStrings.StrCE, value); }
    QString StrNoon() const { return FTimeStrings.StrNoon; }
    void SetStrNoon(const QString &value) { SetWord(FTimeStrings.StrNoon, value); }
    QString StrNow() const { return FTimeStrings.StrNow; }
    void SetStrNow(const QString &value) { SetWord(FTimeStrings.StrNow, value); }
    QString StrMidnight() const { return FTimeStrings.StrMidnight; }
    void SetStrMidnight(const QString &value) { SetWord(FTimeStrings.StrMidnight, value); }
    QString StrDays() const { return FDurationStrings.StrDays; }
    void SetStrDays(const QString &value) { SetWord(FDurationStrings.StrDays, value); }
    QString StrWeeks() const { return FDurationStrings.StrWeeks; }
    void SetStrWeeks(const QString &value) { SetWord(FDurationStrings.StrWeeks, value); }
    QString StrHours() const { return FDurationStrings.StrHours; }
    void SetStrHours(const QString &value) { SetWord(FDurationStrings.StrHours, value); }
    QString StrMinutes() const { return FDurationStrings.StrMinutes; }
    void SetStrMinutes(const QString &value) { SetWord(FDurationStrings.StrMinutes, value); }
    QString StrSeconds() const { return FDurationStrings.StrSeconds; }
    void SetStrSeconds(const QString &value) { SetWord(FDurationStrings.StrSeconds, value); }
    QString StrMilliseconds() const { return FDurationStrings.StrMilliseconds; }
    void SetStrMilliseconds(const QString &value) { SetWord(FDurationStrings.StrMilliseconds, value); }

    TKrvEraAbbrev EraAbbrev() const { return FEraAbbrev; }
    void SetEraAbbrev(TKrvEraAbbrev value) { SetOption(FEraAbbrev, value); }
    TKrvEraLayout EraLayout() const { return FEraLayout; }
    void SetEraLayout(TKrvEraLayout value) { SetOption(FEraLayout, value); }
    bool LongMonthName() const { return FLongMonthName; }
    void SetLongMonthName(bool value) { SetOption(FLongMonthName, value); }
    bool LongDayName() const { return FLongDayName; }
    void SetLongDayName(bool value) { SetOption(FLongDayName, value); }
    bool InclDOW() const { return FInclDOW; }
    void SetInclDOW(bool value) { SetOption(FInclDOW, value); }
    TKrvDateOrder DateOrder() const { return FDateOrder; }
    void SetDateOrder(TKrvDateOrder value) { SetOption(FDateOrder, value); }
    TKrvMonthNames HebrewMonths() const { return FHebrewMonths; }
    void SetHebrewMonths(const TKrvMonthNames &value) { SetOption(FHebrewMonths, value); }
    TKrvMonthNames MuslimMonths() const { return FMuslimMonths; }
    void SetMuslimMonths(const TKrvMonthNames &value) { SetOption(FMuslimMonths, value); }
    bool AMPMAllowFirst() const { return FAMPMAllowFirst; }
    void SetAMPMAllowFirst(bool value) { SetOption(FAMPMAllowFirst, value); }
    bool UsePlatformConvert() const { return FUsePlatformConvert; }
    void SetUsePlatformConvert(bool value) { SetOption(FUsePlatformConvert, value); }
    bool UseCommonNames() const { return FUseCommonNames; }
    void SetUseCommonNames(bool value) { SetOption(FUseCommonNames, value); }
    TKrvTimeDisplay TimeDisplayType() const { return FTimeDisplayType; }
    void SetTimeDisplayType(TKrvTimeDisplay value) { SetOption(FTimeDisplayType, value); }
    TKrvTimeLayout TimeLayoutType() const { return FTimeLayoutType; }
    void SetTimeLayoutType(TKrvTimeLayout value) { SetOption(FTimeLayoutType, value); }
    TKrvCalendarType CalendarType() const { return FCalendarType; }
    void SetCalendarType(TKrvCalendarType value) { SetOption(FCalendarType, value); }
    TKrvMuslimMonthType MuslimMonthType() const { return FMuslimMonthType; }
    // A different type also refills the Muslim month names from its list.
    void SetMuslimMonthType(TKrvMuslimMonthType value);
    TKrvHebrewMonthType HebrewMonthType() const { return FHebrewMonthType; }
    // A different type also refills the Hebrew month names from its list.
    void SetHebrewMonthType(TKrvHebrewMonthType value);
    QChar DurationSeparator() const { return FDurationSeparator; }
    void SetDurationSeparator(QChar value) { SetOption(FDurationSeparator, value); }
    bool TrimTrailingZeroes() const { return FTrimTrailingZeroes; }
    void SetTrimTrailingZeroes(bool value) { SetOption(FTrimTrailingZeroes, value); }
    TKrvYearImplied YearImplied() const { return FYearImplied; }
    void SetYearImplied(TKrvYearImplied value) { SetOption(FYearImplied, value); }

    // Each of the twelve names equal (case-sensitively) to the default list.
    bool AreDefaultHebrewMonthsSet() const;
    bool AreDefaultMuslimMonthsSet() const;

    // Years.
    QString YearToStr(std::int32_t Value) const;
    // 0 when the text cannot be read.
    std::int32_t StrToYear(const QString &YearStr) const;
    // The readers below answer whether the text read; on False Value is what the value-only form
    // returns (0, or a null duration).
    bool TryStrToYear(const QString &YearStr, std::int32_t &Value) const;

    // Times.
    TKrvHMS StrToHMS(const QString &TimeStr) const;
    QString HMSToStr(const TKrvHMS &HMS) const;
    QString TimeToStr(TDateTime DT) const;
    // With UsePlatformConvert the host's reading by the record's time formats, which raises
    // EConvertError "Invalid Time" for a text it cannot read; otherwise 0 for such a text.
    TDateTime StrToTime(const QString &TimeStr) const;
    // Never raises, UsePlatformConvert or not.
    bool TryStrToTime(const QString &TimeStr, TDateTime &Value) const;

    // Dates.
    // The host's short date of the day (CalendarType names the calendar the record is in).
    QString YMDToStr(const TKrvYMD &YMD) const;
    QString YMDToStr(const TKrvYMD &YMD, TKrvCalendarType UseCalendarType) const;
    QString YMDToEraStr(const TKrvYMD &YMD, TKrvCalendarType UseCalendarType) const;
    // The day of week set in UseCalendarType.
    TKrvYMD StrToYMD(const QString &DateStr, TKrvCalendarType UseCalendarType) const;
    QString DateToEraStr(TDateTime DT) const;
    // With UsePlatformConvert the host's reading by the record's date formats, which raises
    // EConvertError "Invalid Date"; otherwise 0 for a text that cannot be read.
    TDateTime StrToDate(const QString &DateStr) const;
    QString RefDateToEraStr(TKrvRefDate RD) const;
    // 0 on failure.
    TKrvRefDate StrToRefDate(const QString &DateStr) const;
    bool TryStrToRefDate(const QString &DateStr, TKrvRefDate &Value) const;
    TKrvRefDateTime StrToRefDateTime(const QString &DateStr, TKrvDateSeparationType DateSeparationType) const;

    // Interchange forms, in CalendarType.
    QString RefDateTimeToTimeStamp(TKrvRefDateTime RDT) const;
    bool TimeStampToYMDHMS(const QString &TimeStamp, TKrvYMD &YMD, TKrvHMS &HMS) const;
    QString RefDateTimeToISOStr(TKrvRefDateTime RDT, const QString &Separator) const;
    bool ISOStrToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS) const;
    QString RefDateToISOWeekEnhStr(TKrvRefDate RD) const;
    TKrvRefDate ISOWeekStrToRefDate(const QString &ISOWeekStr) const;
    TKrvYMD MSAccessStrToYMD(const QString &AccessStr) const;
    QString RefDateToMSAccessStr(TKrvRefDate RD) const;
    QString RefDateToANSISQLStr(TKrvRefDate RD) const;
    QString RefDateTimeToANSISQLStr(TKrvRefDateTime RDT) const;
    TKrvYMD ANSISQLStrToYMD(const QString &ANSISQLStr) const;
    void ANSISQLStrToYMDHMS(const QString &ANSISQLStr, TKrvYMD &YMD, TKrvHMS &HMS) const;

    // Hebrew and Muslim dates with the formatter's own month names. A month outside 1..13 (Hebrew)
    // or 1..12 (Muslim), or a 13th month in a Hebrew year without one, raises EConvertError
    // "Invalid Month".
    QString HebrewMonthName(std::int32_t Month) const;
    QString HebrewYMDToStr(const TKrvYMD &YMD) const;
    QString MuslimMonthName(std::int32_t Month) const;
    QString MuslimYMDToStr(const TKrvYMD &YMD) const;

    // Durations. Texts are always read with ":" between the parts, whatever DurationSeparator says.
    TKrvDuration StrToDuration(const QString &Text) const;
    // False when a part of the text is not a number (see TryTextToDuration).
    bool TryStrToDuration(const QString &Text, TKrvDuration &Value) const;
    QString DurationToStr(const TKrvDuration &Duration, TKrvDurationDisplay DurationDisplay, int DecimalPlaces,
                          bool AddUnits) const;
    QString DurationTypeToStr(TKrvDurationType DT) const;

private:
    template <typename T>
    void SetOption(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        BroadcastChange();
    }
    void SetWord(QString &field, const QString &value) { SetOption(field, value); }

    // The record the readers use: the effective one, with the day, month and year order of the
    // formatter's DateOrder when one is chosen, so that the formatter reads its own texts back.
    TFormatSettings ReadingSettings() const;
    TKrvDOWNameType DOWType() const;
    TKrvMonthNameType MonthType() const;
    TKrvCommonNameUsage CommonNames() const;

    TKrvTimeStrings FTimeStrings;
    TKrvDateStrings FDateStrings;
    TKrvDurationStrings FDurationStrings;
    TKrvEraAbbrev FEraAbbrev = kaSpaceBCOnly;
    TKrvEraLayout FEraLayout = klMonthNames;
    bool FLongMonthName = false;
    bool FLongDayName = false;
    bool FInclDOW = false;
    TKrvDateOrder FDateOrder = kdoSystem;
    TKrvMonthNames FHebrewMonths;
    TKrvMonthNames FMuslimMonths;
    bool FAMPMAllowFirst = false;
    bool FUsePlatformConvert = false;
    bool FUseCommonNames = false;
    TKrvTimeDisplay FTimeDisplayType = td24Hour;
    TKrvTimeLayout FTimeLayoutType = tlHourMinSec;
    TKrvCalendarType FCalendarType = krvGregorian;
    TKrvMuslimMonthType FMuslimMonthType = mmDefault;
    TKrvHebrewMonthType FHebrewMonthType = hmDefault;
    QChar FDurationSeparator = u':';
    bool FTrimTrailingZeroes = false;
    TKrvYearImplied FYearImplied = yiCutOff;
};

// The published face of a TKrvDateFormatter, which it owns: every option with compare-then-set and
// OnChange after a change, and the conversions forwarded.
class TKrvDateSection : public TKrvDataSection {
public:
    TKrvDateSection();
    ~TKrvDateSection() override;

    TKrvBaseDataFormatter *DataFormatter() const override { return FDateFormatter.get(); }
    TKrvDateFormatter *DateFormatter() const { return FDateFormatter.get(); }

    QChar DurationSeparator() const { return FDateFormatter->DurationSeparator(); }
    void SetDurationSeparator(QChar value);
    TKrvYearImplied YearImplied() const { return FDateFormatter->YearImplied(); }
    void SetYearImplied(TKrvYearImplied value);
    bool TrimTrailingZeroes() const { return FDateFormatter->TrimTrailingZeroes(); }
    void SetTrimTrailingZeroes(bool value);

    QString StrToday() const { return FDateFormatter->StrToday(); }
    void SetStrToday(const QString &value);
    QString StrYesterday() const { return FDateFormatter->StrYesterday(); }
    void SetStrYesterday(const QString &value);
    QString StrTomorrow() const { return FDateFormatter->StrTomorrow(); }
    void SetStrTomorrow(const QString &value);
    QString StrNoon() const { return FDateFormatter->StrNoon(); }
    void SetStrNoon(const QString &value);
    QString StrNow() const { return FDateFormatter->StrNow(); }
    void SetStrNow(const QString &value);
    QString StrMidnight() const { return FDateFormatter->StrMidnight(); }
    void SetStrMidnight(const QString &value);
    QString StrDays() const { return FDateFormatter->StrDays(); }
    void SetStrDays(const QString &value);
    QString StrWeeks() const { return FDateFormatter->StrWeeks(); }
    void SetStrWeeks(const QString &value);
    QString StrHours() const { return FDateFormatter->StrHours(); }
    void SetStrHours(const QString &value);
    QString StrMinutes() const { return FDateFormatter->StrMinutes(); }
    void SetStrMinutes(const QString &value);
    QString StrSeconds() const { return FDateFormatter->StrSeconds(); }
    void SetStrSeconds(const QString &value);
    QString StrMilliseconds() const { return FDateFormatter->StrMilliseconds(); }
    void SetStrMilliseconds(const QString &value);
    QString CustomBCE() const { return FDateFormatter->CustomBCE(); }
    void SetCustomBCE(const QString &value);
    QString CustomCE() const { return FDateFormatter->CustomCE(); }
    void SetCustomCE(const QString &value);

    TKrvEraAbbrev EraAbbrev() const { return FDateFormatter->EraAbbrev(); }
    void SetEraAbbrev(TKrvEraAbbrev value);
    TKrvEraLayout EraLayout() const { return FDateFormatter->EraLayout(); }
    void SetEraLayout(TKrvEraLayout value);
    TKrvDateOrder DateOrder() const { return FDateFormatter->DateOrder(); }
    void SetDateOrder(TKrvDateOrder value);
    bool LongMonthName() const { return FDateFormatter->LongMonthName(); }
    void SetLongMonthName(bool value);
    bool LongDayName() const { return FDateFormatter->LongDayName(); }
    void SetLongDayName(bool value);
    bool InclDOW() const { return FDateFormatter->InclDOW(); }
    void SetInclDOW(bool value);
    bool AMPMAllowFirst() const { return FDateFormatter->AMPMAllowFirst(); }
    void SetAMPMAllowFirst(bool value);
    bool UsePlatformConvert() const { return FDateFormatter->UsePlatformConvert(); }
    void SetUsePlatformConvert(bool value);
    bool UseCommonNames() const { return FDateFormatter->UseCommonNames(); }
    void SetUseCommonNames(bool value);
    TKrvTimeDisplay TimeDisplayType() const { return FDateFormatter->TimeDisplayType(); }
    void SetTimeDisplayType(TKrvTimeDisplay value);
    TKrvTimeLayout TimeLayoutType() const { return FDateFormatter->TimeLayoutType(); }
    void SetTimeLayoutType(TKrvTimeLayout value);
    TKrvCalendarType CalendarType() const { return FDateFormatter->CalendarType(); }
    void SetCalendarType(TKrvCalendarType value);
    TKrvMuslimMonthType MuslimMonthType() const { return FDateFormatter->MuslimMonthType(); }
    void SetMuslimMonthType(TKrvMuslimMonthType value);
    TKrvHebrewMonthType HebrewMonthType() const { return FDateFormatter->HebrewMonthType(); }
    void SetHebrewMonthType(TKrvHebrewMonthType value);

    // The words are stored only when they differ from the defaults of the current language, the
    // era words only when they differ from "BC" and "AD".
    bool IsStrTodayStored() const;
    bool IsStrYesterdayStored() const;
    bool IsStrTomorrowStored() const;
    bool IsStrNoonStored() const;
    bool IsStrNowStored() const;
    bool IsStrMidnightStored() const;
    bool IsStrDaysStored() const;
    bool IsStrWeeksStored() const;
    bool IsStrHoursStored() const;
    bool IsStrMinutesStored() const;
    bool IsStrSecondsStored() const;
    bool IsStrMillisecondsStored() const;
    bool IsCustomBCEStored() const;
    bool IsCustomCEStored() const;

    QString YearToStr(std::int32_t Value) const { return FDateFormatter->YearToStr(Value); }
    std::int32_t StrToYear(const QString &YearStr) const { return FDateFormatter->StrToYear(YearStr); }
    TDateTime StrToTime(const QString &TimeStr) const { return FDateFormatter->StrToTime(TimeStr); }
    QString TimeToStr(TDateTime DT) const { return FDateFormatter->TimeToStr(DT); }
    QString DateToEraStr(TDateTime DT) const { return FDateFormatter->DateToEraStr(DT); }
    TDateTime StrToDate(const QString &DateStr) const { return FDateFormatter->StrToDate(DateStr); }
    QString RefDateToEraStr(TKrvRefDate RD) const { return FDateFormatter->RefDateToEraStr(RD); }
    TKrvRefDate StrToRefDate(const QString &DateStr) const { return FDateFormatter->StrToRefDate(DateStr); }
    QString HebrewMonthName(std::int32_t Month) const { return FDateFormatter->HebrewMonthName(Month); }
    QString MuslimMonthName(std::int32_t Month) const { return FDateFormatter->MuslimMonthName(Month); }
    TKrvDuration StrToDuration(const QString &Text) const { return FDateFormatter->StrToDuration(Text); }
    QString DurationToStr(const TKrvDuration &Duration, TKrvDurationDisplay DurationDisplay, int DecimalPlaces,
                          bool AddUnits) const
    {
        return FDateFormatter->DurationToStr(Duration, DurationDisplay, DecimalPlaces, AddUnits);
    }
    QString DurationTypeToStr(TKrvDurationType DT) const { return FDateFormatter->DurationTypeToStr(DT); }

private:
    void SetWord(QString (TKrvDateFormatter::*getter)() const, void (TKrvDateFormatter::*setter)(const QString &),
                 const QString &value);

    std::unique_ptr<TKrvDateFormatter> FDateFormatter;
};
