#pragma once
// Date and date-time objects: one day (or one instant) held as a reference date (plus the time of
// day) and shown in every form the program knows — year/month/day in the calendar in use, weekday,
// day of year, days left, Julian Day, foreign day counts and time stamps, interchange texts, the
// date in the other Western calendar, in the Hebrew and Muslim calendars, the Roman-style date and
// the star sign. Every form can be written too; writing one moves the object to that day.
//
// The calendar in use is the attached date formatter's, else Gregorian. Every writer ends in
// SetAsRefDate (or SetAsRefDateTime), which clears the null state, re-splits the value, tells the
// listeners and fires OnDateChange.
//
//   TKrvDate d;                              // today
//   d.SetAsYMD(TKrvYMD(2024, 2, 29));
//   d.SetYear(2023);                         // 28 February 2023: the day is cut to the month
//   d.DayOfYear();                           // 59
//   d.SetAsModifiedJulianDay(0);             // 17 November 1858
//
// TKrvDateInfo and TKrvDateTimeInfo are the components that own one object each, for the data
// module; their sections hold the same value as separate integers.

#include "KrvCalendarGlobals.h"
#include "KrvCalendarHMS.h"
#include "KrvCalendarYMD.h"
#include "KrvClasses.h"
#include "KrvDateTimeTypes.h"
#include "KrvFormatSettingsRecord.h"
#include "KrvGlobals.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TKrvYear;
class TKrvDateFormatter;
class TKrvNullFormatter;
class TKrvFormatter;

// The handler may replace the language; the object keeps what it leaves there.
using TKrvDateLanguageEvent = std::function<void(TKrvBaseClass *sender, TKrvLanguage &language)>;
using TKrvDateNotifyEvent = std::function<void(TKrvBaseClass *sender)>;

inline constexpr std::int32_t KrvNullInteger = -2147483648;
inline constexpr double KrvNullRefDateTime = -2147483648.0;
// Two date-times this close (half a millisecond, in days) are the same instant.
inline constexpr double KrvHalfMillisecond = 5.787037037e-9;

class TKrvDateBase : public TKrvBaseClass {
public:
    TKrvDateBase();
    ~TKrvDateBase() override;

    // The display options used without a date formatter, back to their defaults.
    void Reset() override;

    // The master value. Reads the null marker while null.
    TKrvRefDate AsRefDate() const;
    virtual void SetAsRefDate(TKrvRefDate value);
    void AssignRefDate(TKrvRefDate value) { SetAsRefDate(value); }

    // Year, month and day in the calendar in use. Writing one keeps the others and cuts the day to
    // the month (31 January with month 2 becomes 28 or 29 February).
    std::int32_t Year() const;
    virtual void SetYear(std::int32_t value);
    std::int32_t Month() const;
    virtual void SetMonth(std::int32_t value);
    std::int32_t Day() const;
    virtual void SetDay(std::int32_t value);
    TKrvMonth MonthAsType() const;
    void SetMonthAsType(TKrvMonth value) { SetMonth(static_cast<std::int32_t>(value)); }
    TKrvYMD AsYMD() const { return FYMD; }
    virtual void SetAsYMD(const TKrvYMD &value);
    // Applied even when equal (and so always leaves the null state).
    void AssignYMD(const TKrvYMD &value);
    // Null: the year n; else n years on.
    virtual void AddYears(std::int32_t years);

    bool Null() const { return FNull; }
    virtual void SetNull(bool value);

    TKrvLanguage Language() const { return FLanguage; }
    virtual void SetLanguage(TKrvLanguage value);

    // Not owned. Destroying the formatter clears the link here.
    TKrvDateFormatter *Formatter() const { return FDateFormatter; }
    virtual void SetFormatter(TKrvDateFormatter *value);
    TKrvNullFormatter *NullFormatter() const { return FNullFormatter; }
    virtual void SetNullFormatter(TKrvNullFormatter *value);
    TKrvCalendarType CalendarTypeUsed() const;
    // The null formatter's text, else "<empty>" in the object's language.
    QString NullString() const;

    // 1 = Sunday … 7 = Saturday; ISO 1 = Monday … 7 = Sunday; 0 while null.
    std::int32_t DayOfWeek() const;
    std::int32_t ISODayOfWeek() const;
    TKrvDayOfWeek DayOfWeekAsType() const { return static_cast<TKrvDayOfWeek>(DayOfWeek()); }

    // Writing is clamped to 1 .. days in the year.
    std::int32_t DayOfYear() const;
    void SetDayOfYear(std::int32_t value);
    // Below 0: the last day of the year; the year's length or more: 1 January.
    std::int32_t DaysLeftInYear() const;
    void SetDaysLeftInYear(std::int32_t value);
    // Below 0: the last day of the month; the month's length or more: its first day.
    std::int32_t DaysLeftInMonth() const;
    void SetDaysLeftInMonth(std::int32_t value);
    bool IsLeapYear() const;
    std::int32_t DaysInYear() const;

    // A date's Julian Day is that of its noon (a whole number); a date-time's includes the time.
    virtual double AsJulianDay() const;
    virtual void SetAsJulianDay(double value);
    double AsModifiedJulianDay() const;
    void SetAsModifiedJulianDay(double value);
    // Day 1 is 1 January 1601 (Gregorian).
    std::int32_t AsANSIDate() const;
    void SetAsANSIDate(std::int32_t value);

    // The date with era in the other calendars; writing reads a date in that calendar.
    QString AsGregorianStr() const;
    void SetAsGregorianStr(const QString &value);
    QString AsJulianStr() const;
    void SetAsJulianStr(const QString &value);
    QString AsHebrewDateStr() const;
    QString AsMuslimDateStr() const;
    QString AsRomanDateStr() const;
    QString AsStarSign() const;

    // ‘2024-W11-2’; empty outside years 1..9999. An empty text makes the object null; an unreadable
    // one is ignored.
    QString AsISOWeekStr() const;
    void SetAsISOWeekStr(const QString &value);

    // The date with era (formatter's text, or the engine's with the options below). Writing reads
    // a date in the calendar in use; an unreadable text is ignored.
    QString AsDateStr() const;
    void SetAsDateStr(const QString &value);
    virtual QString AsString() const { return AsDateStr(); }
    virtual void SetAsString(const QString &value) { SetAsDateStr(value); }

    // Options used only without a date formatter.
    TKrvEraAbbrev EraAbbrev() const { return FEraAbbrev; }
    void SetEraAbbrev(TKrvEraAbbrev value) { FEraAbbrev = value; }
    TKrvEraLayout EraLayout() const { return FEraLayout; }
    void SetEraLayout(TKrvEraLayout value) { FEraLayout = value; }
    QString CustomBCE() const { return FCustomBCE; }
    void SetCustomBCE(const QString &value) { FCustomBCE = value; }
    QString CustomCE() const { return FCustomCE; }
    void SetCustomCE(const QString &value) { FCustomCE = value; }
    TKrvDOWNameType DOWType() const { return FDOWType; }
    void SetDOWType(TKrvDOWNameType value) { FDOWType = value; }
    TKrvMonthNameType MonthType() const { return FMonthType; }
    void SetMonthType(TKrvMonthNameType value) { FMonthType = value; }
    TKrvDateOrder DateOrder() const { return FDateOrder; }
    void SetDateOrder(TKrvDateOrder value) { FDateOrder = value; }
    TKrvCommonNameUsage CommonNameUsage() const { return FCommonNameUsage; }
    void SetCommonNameUsage(TKrvCommonNameUsage value) { FCommonNameUsage = value; }

    // The owned year of the day (leap year and length come from it).
    const TKrvYear *YearObject() const { return FYear.get(); }

    TKrvDateLanguageEvent OnLanguageChange;
    TKrvDateNotifyEvent OnNullChange;
    TKrvDateNotifyEvent OnDateChange;

protected:
    // Re-splits FRefDate in the calendar in use.
    virtual void UpdateFromRefDate();
    // The reference date of ymd in the calendar in use.
    void SetFromYMD(const TKrvYMD &ymd);
    // Month into 1..12, day into the month, in the calendar in use.
    TKrvYMD Adjusted(TKrvYMD ymd) const;
    // Both derived constructors end with this: from now on changes fire events.
    void FinishCreating() { FCreating = false; }
    bool Creating() const { return FCreating; }

    void NotifierDestroyed(TKrvBaseClass *sender) override;
    void NotifierChanged(TKrvBaseClass *sender) override;

    // The pieces both objects format with.
    const TFormatSettings &Settings() const;
    TKrvDateStrings DateStrings() const;
    TKrvYearImplied YearImplied() const;
    QString EraText(const TKrvYMD &ymd, TKrvCalendarType calendarType) const;
    // The formatter's (or engine's) date reader in calendarType; False when the text holds no date.
    bool ReadYMD(const QString &text, TKrvCalendarType calendarType, TKrvYMD &ymd) const;
    bool InTextYears() const { return FYMD.FYear >= 1 && FYMD.FYear <= 9999; }

    bool FCreating = true;
    TKrvDateStrings FDateStrings;
    TKrvTimeStrings FTimeStrings;
    TKrvLanguage FLanguage;
    TKrvRefDate FRefDate = 0;
    TKrvRefDate FFirstDay = 0;
    std::unique_ptr<TKrvYear> FYear;
    TKrvYMD FYMD;
    bool FNull = false;
    QString FNullStr;
    TKrvNotifierLink<TKrvNullFormatter, TKrvDateBase> FNullFormatter{this};
    TKrvNotifierLink<TKrvDateFormatter, TKrvDateBase> FDateFormatter{this};
    TKrvEraAbbrev FEraAbbrev = kaSpaceBCOnly;
    TKrvEraLayout FEraLayout = klMonthNames;
    QString FCustomBCE;
    QString FCustomCE;
    TKrvDOWNameType FDOWType = kdExcludeDOW;
    TKrvMonthNameType FMonthType = kdShortMonth;
    TKrvDateOrder FDateOrder = kdoSystem;
    TKrvCommonNameUsage FCommonNameUsage = kdDoNotUseCommon;
    TKrvCalendarType FCalendarType = krvGregorian;
};

class TKrvDate : public TKrvDateBase {
public:
    // Today (local date).
    TKrvDate();
    // The day of a system date-time.
    explicit TKrvDate(TDateTime value);

    void Now();

    // ‘20240312’ in the calendar in use; empty outside years 1..9999. An empty text makes the
    // object null.
    QString AsDigitStr() const;
    void SetAsDigitStr(const QString &value);
    // ‘#03/12/2024#’ and ‘{ d '2024-03-12' }’. An empty text, or one whose date has a zero part,
    // makes the object null.
    QString AsMSAccessStr() const;
    void SetAsMSAccessStr(const QString &value);
    QString AsANSISQLStr() const;
    void SetAsANSISQLStr(const QString &value);
    // Day 0 is 30 December 1899.
    std::int32_t AsMicrosoftDate() const;
    void SetAsMicrosoftDate(std::int32_t value);
    // The system date value; 0 outside the Gregorian years 1..9999 (and while null).
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);
};

class TKrvDateTime : public TKrvDateBase {
public:
    // Now (local date and time).
    TKrvDateTime();
    explicit TKrvDateTime(TDateTime value);

    void Now();

    // FRefDate + the time of day (− for negative days). Writing a value within half a millisecond
    // of the current one changes nothing.
    TKrvRefDateTime AsRefDateTime() const;
    virtual void SetAsRefDateTime(TKrvRefDateTime value);
    void SetDateAndTime(TKrvRefDate refDate, double timeOfDay);

    double AsTime() const;
    void SetAsTime(double value) { SetDateAndTime(FRefDate, value); }
    void AssignTime(double value) { SetDateAndTime(FRefDate, value); }
    void AssignDateTime(TDateTime value) { SetAsDateTime(value); }
    TKrvHMS AsHMS() const { return FHMS; }
    void SetAsHMS(const TKrvHMS &value);
    // Clamped into a time of day first.
    void AssignHMS(const TKrvHMS &value);
    void AssignYMDHMS(const TKrvYMD &ymd, const TKrvHMS &hms);

    // Clamped to 0..23, 0..59, 0..59, 0..999.
    std::int32_t Hour() const;
    void SetHour(std::int32_t value);
    std::int32_t Minute() const;
    void SetMinute(std::int32_t value);
    std::int32_t Second() const;
    void SetSecond(std::int32_t value);
    std::int32_t Millisecond() const;
    void SetMillisecond(std::int32_t value);

    double AsJulianDay() const override;
    void SetAsJulianDay(double value) override;

    // Date with era, a blank and the time.
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    QString AsTimeStr() const;
    void SetAsTimeStr(const QString &value);

    // The system date-time value; 0 outside the Gregorian years 1..9999 (and while null).
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);
    TDateTime AsMicrosoftDate() const { return AsDateTime(); }
    void SetAsMicrosoftDate(TDateTime value) { SetAsDateTime(value); }

    // Whole seconds since the epoch, the time taken as it is (no zone); 0 while null.
    std::int64_t AsUnixTimestamp() const;
    void SetAsUnixTimestamp(std::int64_t value);
    std::int64_t AsMacTimestamp() const;
    void SetAsMacTimestamp(std::int64_t value);
    std::int64_t AsCoreDataTimestamp() const;
    void SetAsCoreDataTimestamp(std::int64_t value);
    // 100-ns units since 1 January 1601 (0 for earlier instants and while null).
    std::int64_t AsFileTime() const;
    void SetAsFileTime(std::int64_t value);

    // ‘2024-03-12 14.30.05.250’, ‘20240312-143005250’, ‘{ ts '2024-03-12 14:30:05' }’; the first two
    // empty outside years 1..9999. An empty text, or one whose date has a zero part, makes the
    // object null.
    QString AsISOStr() const;
    void SetAsISOStr(const QString &value);
    QString AsTimeStamp() const;
    void SetAsTimeStamp(const QString &value);
    QString AsANSISQLStr() const;
    void SetAsANSISQLStr(const QString &value);

protected:
    void UpdateFromRefDate() override;

private:
    std::int64_t SecondsSince(TKrvRefDate epoch) const;
    // A read date and time: null for a zero date, else adjusted, clamped and applied.
    void ApplyRead(TKrvYMD ymd, TKrvHMS hms, bool ok);
    void SetTimePart(std::int32_t TKrvHMS::*field, std::int32_t value, std::int32_t max);
    void ApplyDayAndTime(TKrvRefDate day, double time);
    void SetMillisecondInstant(TKrvRefDateTime value);

    double FTimePart = 0;
    TKrvHMS FHMS;
};

// ---------------------------------------------------------------------------------------------
// Sections: a date (and time) as separate integers that a component publishes. Every setter
// ignores an unchanged value, stores (leaving the day of week unknown) and fires OnChange.

class TKrvYMDSection : public TKrvBaseSection {
public:
    std::int32_t d1_Year() const { return FYMD.FYear; }
    void Setd1_Year(std::int32_t value);
    std::int32_t d2_Month() const { return FYMD.FMonth; }
    void Setd2_Month(std::int32_t value);
    std::int32_t d3_Day() const { return FYMD.FDay; }
    void Setd3_Day(std::int32_t value);

    TKrvYMD YMD() const { return FYMD; }
    // Stores without firing OnChange (the owner copies its object's value in this way).
    void SetValues(const TKrvYMD &value) { FYMD = value; }

protected:
    void SetPart(void (TKrvYMD::*setter)(std::int32_t), std::int32_t current, std::int32_t value);

    TKrvYMD FYMD;
};

class TKrvYMDHMSSection : public TKrvYMDSection {
public:
    std::int32_t d4_Hour() const { return FHMS.FHour; }
    void Setd4_Hour(std::int32_t value) { SetTime(&TKrvHMS::FHour, value); }
    std::int32_t d5_Minute() const { return FHMS.FMinute; }
    void Setd5_Minute(std::int32_t value) { SetTime(&TKrvHMS::FMinute, value); }
    std::int32_t d6_Second() const { return FHMS.FSecond; }
    void Setd6_Second(std::int32_t value) { SetTime(&TKrvHMS::FSecond, value); }
    std::int32_t d7_Millisecond() const { return FHMS.FMillisecond; }
    void Setd7_Millisecond(std::int32_t value) { SetTime(&TKrvHMS::FMillisecond, value); }

    TKrvHMS HMS() const { return FHMS; }
    void SetValues(const TKrvYMD &ymd, const TKrvHMS &hms)
    {
        FYMD = ymd;
        FHMS = hms;
    }

private:
    void SetTime(std::int32_t TKrvHMS::*field, std::int32_t value);

    TKrvHMS FHMS;
};

// ---------------------------------------------------------------------------------------------
// Components.

class TKrvDateInfo : public TKrvBaseComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvDateInfo(QObject *owner = nullptr);
    ~TKrvDateInfo() override;

    TKrvDate *Date() const { return FDate.get(); }
    TKrvYMDSection *AsYMD() const { return FYMDSection.get(); }

    TKrvFormatter *Formatter() const { return FFormatter; }
    // Hands the component's date and null formatters to the date; none clears both.
    void SetFormatter(TKrvFormatter *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    bool IsAsRefDateStored() const { return FStoreValue; }
    TKrvLanguage Language() const { return FDate->Language(); }
    void SetLanguage(TKrvLanguage value) { FDate->SetLanguage(value); }
    bool IsLanguageStored() const { return FDate->Language() != DefaultLanguage; }
    bool Null() const { return FDate->Null(); }
    void SetNull(bool value) { FDate->SetNull(value); }
    TKrvCalendarType CalendarTypeUsed() const { return FDate->CalendarTypeUsed(); }

    // Through the section, so that a write reaches the date as one year/month/day.
    std::int32_t Year() const { return FYMDSection->d1_Year(); }
    void SetYear(std::int32_t value) { FYMDSection->Setd1_Year(value); }
    std::int32_t Month() const { return FYMDSection->d2_Month(); }
    void SetMonth(std::int32_t value) { FYMDSection->Setd2_Month(value); }
    std::int32_t Day() const { return FYMDSection->d3_Day(); }
    void SetDay(std::int32_t value) { FYMDSection->Setd3_Day(value); }

    TKrvRefDate AsRefDate() const { return FDate->AsRefDate(); }
    void SetAsRefDate(TKrvRefDate value) { FDate->SetAsRefDate(value); }
    QString AsString() const { return FDate->AsString(); }
    void SetAsString(const QString &value) { FDate->SetAsString(value); }
    TDateTime AsDateTime() const { return FDate->AsDateTime(); }
    void SetAsDateTime(TDateTime value) { FDate->SetAsDateTime(value); }
    TKrvMonth MonthAsType() const { return FDate->MonthAsType(); }
    void SetMonthAsType(TKrvMonth value) { FDate->SetMonthAsType(value); }
    std::int32_t DayOfWeek() const { return FDate->DayOfWeek(); }
    std::int32_t ISODayOfWeek() const { return FDate->ISODayOfWeek(); }
    TKrvDayOfWeek DayOfWeekAsType() const { return FDate->DayOfWeekAsType(); }
    std::int32_t DayOfYear() const { return FDate->DayOfYear(); }
    void SetDayOfYear(std::int32_t value) { FDate->SetDayOfYear(value); }
    std::int32_t DaysLeftInYear() const { return FDate->DaysLeftInYear(); }
    void SetDaysLeftInYear(std::int32_t value) { FDate->SetDaysLeftInYear(value); }
    std::int32_t DaysLeftInMonth() const { return FDate->DaysLeftInMonth(); }
    void SetDaysLeftInMonth(std::int32_t value) { FDate->SetDaysLeftInMonth(value); }
    QString AsDigitStr() const { return FDate->AsDigitStr(); }
    void SetAsDigitStr(const QString &value) { FDate->SetAsDigitStr(value); }
    QString AsISOWeekStr() const { return FDate->AsISOWeekStr(); }
    void SetAsISOWeekStr(const QString &value) { FDate->SetAsISOWeekStr(value); }
    QString AsMSAccessStr() const { return FDate->AsMSAccessStr(); }
    void SetAsMSAccessStr(const QString &value) { FDate->SetAsMSAccessStr(value); }
    QString AsANSISQLStr() const { return FDate->AsANSISQLStr(); }
    void SetAsANSISQLStr(const QString &value) { FDate->SetAsANSISQLStr(value); }
    double AsJulianDay() const { return FDate->AsJulianDay(); }
    void SetAsJulianDay(double value) { FDate->SetAsJulianDay(value); }
    double AsModifiedJulianDay() const { return FDate->AsModifiedJulianDay(); }
    void SetAsModifiedJulianDay(double value) { FDate->SetAsModifiedJulianDay(value); }
    std::int32_t AsANSIDate() const { return FDate->AsANSIDate(); }
    void SetAsANSIDate(std::int32_t value) { FDate->SetAsANSIDate(value); }
    std::int32_t AsMicrosoftDate() const { return FDate->AsMicrosoftDate(); }
    void SetAsMicrosoftDate(std::int32_t value) { FDate->SetAsMicrosoftDate(value); }
    QString AsGregorianStr() const { return FDate->AsGregorianStr(); }
    void SetAsGregorianStr(const QString &value) { FDate->SetAsGregorianStr(value); }
    QString AsJulianStr() const { return FDate->AsJulianStr(); }
    void SetAsJulianStr(const QString &value) { FDate->SetAsJulianStr(value); }
    QString AsHebrewDateStr() const { return FDate->AsHebrewDateStr(); }
    QString AsMuslimDateStr() const { return FDate->AsMuslimDateStr(); }
    QString AsRomanDateStr() const { return FDate->AsRomanDateStr(); }
    QString AsStarSign() const { return FDate->AsStarSign(); }
    bool LeapYear() const { return FDate->IsLeapYear(); }
    std::int32_t DaysInTheYear() const { return FDate->DaysInYear(); }

    void AssignYMD(const TKrvYMD &value) { FDate->AssignYMD(value); }
    void Now() { FDate->Now(); }
    bool IsLeapYear() const { return FDate->IsLeapYear(); }
    std::int32_t DaysInYear() const { return FDate->DaysInYear(); }
    virtual void AddYears(std::int32_t years) { FDate->AddYears(years); }

    TKrvDateLanguageEvent OnLanguageChange() const { return FDate->OnLanguageChange; }
    void SetOnLanguageChange(TKrvDateLanguageEvent value) { FDate->OnLanguageChange = std::move(value); }
    TNotifyEvent OnNullChange;
    TNotifyEvent OnDateChange;

protected:
    void NotifierDestroyed(QObject *sender) override;

private:
    void DateChanged(bool nullChange);
    void SectionChanged();

    TKrvNotifierLink<TKrvFormatter, TKrvDateInfo> FFormatter{this};
    bool FStoreValue = true;
    std::unique_ptr<TKrvYMDSection> FYMDSection;
    std::unique_ptr<TKrvDate> FDate;
};

class TKrvDateTimeInfo : public TKrvBaseComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvDateTimeInfo(QObject *owner = nullptr);
    ~TKrvDateTimeInfo() override;

    TKrvDateTime *DateTime() const { return FDateTime.get(); }
    TKrvYMDHMSSection *AsYMDHMS() const { return FYMDHMSSection.get(); }

    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    bool IsAsRefDateTimeStored() const { return FStoreValue; }
    TKrvLanguage Language() const { return FDateTime->Language(); }
    void SetLanguage(TKrvLanguage value) { FDateTime->SetLanguage(value); }
    bool IsLanguageStored() const { return FDateTime->Language() != DefaultLanguage; }
    bool Null() const { return FDateTime->Null(); }
    void SetNull(bool value) { FDateTime->SetNull(value); }
    TKrvCalendarType CalendarTypeUsed() const { return FDateTime->CalendarTypeUsed(); }

    // Through the section, so that a write reaches the object as one date and time.
    std::int32_t Year() const { return FYMDHMSSection->d1_Year(); }
    void SetYear(std::int32_t value) { FYMDHMSSection->Setd1_Year(value); }
    std::int32_t Month() const { return FYMDHMSSection->d2_Month(); }
    void SetMonth(std::int32_t value) { FYMDHMSSection->Setd2_Month(value); }
    std::int32_t Day() const { return FYMDHMSSection->d3_Day(); }
    void SetDay(std::int32_t value) { FYMDHMSSection->Setd3_Day(value); }
    std::int32_t Hour() const { return FYMDHMSSection->d4_Hour(); }
    void SetHour(std::int32_t value) { FYMDHMSSection->Setd4_Hour(value); }
    std::int32_t Minute() const { return FYMDHMSSection->d5_Minute(); }
    void SetMinute(std::int32_t value) { FYMDHMSSection->Setd5_Minute(value); }
    std::int32_t Second() const { return FYMDHMSSection->d6_Second(); }
    void SetSecond(std::int32_t value) { FYMDHMSSection->Setd6_Second(value); }
    std::int32_t Millisecond() const { return FYMDHMSSection->d7_Millisecond(); }
    void SetMillisecond(std::int32_t value) { FYMDHMSSection->Setd7_Millisecond(value); }
    TKrvHMS AsHMS() const { return FDateTime->AsHMS(); }
    void SetAsHMS(const TKrvHMS &value) { FDateTime->SetAsHMS(value); }
    TKrvYMD AsYMD() const { return FDateTime->AsYMD(); }
    void SetAsYMD(const TKrvYMD &value) { FDateTime->SetAsYMD(value); }

    TKrvRefDateTime AsRefDateTime() const { return FDateTime->AsRefDateTime(); }
    void SetAsRefDateTime(TKrvRefDateTime value) { FDateTime->SetAsRefDateTime(value); }
    TKrvRefDate AsRefDate() const { return FDateTime->AsRefDate(); }
    void SetAsRefDate(TKrvRefDate value) { FDateTime->SetAsRefDate(value); }
    double AsTimeFloat() const { return FDateTime->AsTime(); }
    void SetAsTimeFloat(double value) { FDateTime->SetAsTime(value); }
    QString AsString() const { return FDateTime->AsString(); }
    void SetAsString(const QString &value) { FDateTime->SetAsString(value); }
    QString AsDateStr() const { return FDateTime->AsDateStr(); }
    void SetAsDateStr(const QString &value) { FDateTime->SetAsDateStr(value); }
    QString AsTimeStr() const { return FDateTime->AsTimeStr(); }
    void SetAsTimeStr(const QString &value) { FDateTime->SetAsTimeStr(value); }
    TDateTime AsDateTime() const { return FDateTime->AsDateTime(); }
    void SetAsDateTime(TDateTime value) { FDateTime->SetAsDateTime(value); }
    TKrvMonth MonthAsType() const { return FDateTime->MonthAsType(); }
    void SetMonthAsType(TKrvMonth value) { FDateTime->SetMonthAsType(value); }
    std::int32_t DayOfWeek() const { return FDateTime->DayOfWeek(); }
    std::int32_t ISODayOfWeek() const { return FDateTime->ISODayOfWeek(); }
    TKrvDayOfWeek DayOfWeekAsType() const { return FDateTime->DayOfWeekAsType(); }
    std::int32_t DayOfYear() const { return FDateTime->DayOfYear(); }
    void SetDayOfYear(std::int32_t value) { FDateTime->SetDayOfYear(value); }
    std::int32_t DaysLeftInYear() const { return FDateTime->DaysLeftInYear(); }
    void SetDaysLeftInYear(std::int32_t value) { FDateTime->SetDaysLeftInYear(value); }
    std::int32_t DaysLeftInMonth() const { return FDateTime->DaysLeftInMonth(); }
    void SetDaysLeftInMonth(std::int32_t value) { FDateTime->SetDaysLeftInMonth(value); }
    QString AsANSISQLStr() const { return FDateTime->AsANSISQLStr(); }
    void SetAsANSISQLStr(const QString &value) { FDateTime->SetAsANSISQLStr(value); }
    double AsJulianDay() const { return FDateTime->AsJulianDay(); }
    void SetAsJulianDay(double value) { FDateTime->SetAsJulianDay(value); }
    double AsModifiedJulianDay() const { return FDateTime->AsModifiedJulianDay(); }
    void SetAsModifiedJulianDay(double value) { FDateTime->SetAsModifiedJulianDay(value); }
    QString AsISOStr() const { return FDateTime->AsISOStr(); }
    void SetAsISOStr(const QString &value) { FDateTime->SetAsISOStr(value); }
    TDateTime AsMicrosoftDate() const { return FDateTime->AsMicrosoftDate(); }
    void SetAsMicrosoftDate(TDateTime value) { FDateTime->SetAsMicrosoftDate(value); }
    std::int64_t AsUnixTimestamp() const { return FDateTime->AsUnixTimestamp(); }
    void SetAsUnixTimestamp(std::int64_t value) { FDateTime->SetAsUnixTimestamp(value); }
    std::int64_t AsMacTimestamp() const { return FDateTime->AsMacTimestamp(); }
    void SetAsMacTimestamp(std::int64_t value) { FDateTime->SetAsMacTimestamp(value); }
    std::int64_t AsCoreDataTimestamp() const { return FDateTime->AsCoreDataTimestamp(); }
    void SetAsCoreDataTimestamp(std::int64_t value) { FDateTime->SetAsCoreDataTimestamp(value); }
    std::int64_t AsFileTime() const { return FDateTime->AsFileTime(); }
    void SetAsFileTime(std::int64_t value) { FDateTime->SetAsFileTime(value); }
    QString AsTimeStamp() const { return FDateTime->AsTimeStamp(); }
    void SetAsTimeStamp(const QString &value) { FDateTime->SetAsTimeStamp(value); }
    QString AsGregorianStr() const { return FDateTime->AsGregorianStr(); }
    void SetAsGregorianStr(const QString &value) { FDateTime->SetAsGregorianStr(value); }
    QString AsJulianStr() const { return FDateTime->AsJulianStr(); }
    void SetAsJulianStr(const QString &value) { FDateTime->SetAsJulianStr(value); }
    QString AsHebrewDateStr() const { return FDateTime->AsHebrewDateStr(); }
    QString AsMuslimDateStr() const { return FDateTime->AsMuslimDateStr(); }
    QString AsRomanDateStr() const { return FDateTime->AsRomanDateStr(); }
    QString AsStarSign() const { return FDateTime->AsStarSign(); }
    bool LeapYear() const { return FDateTime->IsLeapYear(); }
    std::int32_t DaysInTheYear() const { return FDateTime->DaysInYear(); }

    void AssignRefDate(TKrvRefDate value) { FDateTime->AssignRefDate(value); }
    bool IsLeapYear() const { return FDateTime->IsLeapYear(); }
    std::int32_t DaysInYear() const { return FDateTime->DaysInYear(); }
    virtual void AddYears(std::int32_t years) { FDateTime->AddYears(years); }
    void AssignTime(double value) { FDateTime->AssignTime(value); }
    void AssignDateTime(TDateTime value) { FDateTime->AssignDateTime(value); }
    void AssignYMDHMS(const TKrvYMD &ymd, const TKrvHMS &hms) { FDateTime->AssignYMDHMS(ymd, hms); }
    void Now() { FDateTime->Now(); }

    TKrvDateLanguageEvent OnLanguageChange() const { return FDateTime->OnLanguageChange; }
    void SetOnLanguageChange(TKrvDateLanguageEvent value) { FDateTime->OnLanguageChange = std::move(value); }
    TNotifyEvent OnNullChange;
    TNotifyEvent OnDateChange;

protected:
    void NotifierDestroyed(QObject *sender) override;

private:
    void DateTimeChanged(bool nullChange);
    void SectionChanged();

    TKrvNotifierLink<TKrvFormatter, TKrvDateTimeInfo> FFormatter{this};
    bool FStoreValue = true;
    std::unique_ptr<TKrvYMDHMSSection> FYMDHMSSection;
    std::unique_ptr<TKrvDateTime> FDateTime;
};
