#pragma once
// One year and everything the program derives from it: leap status and length in the calendar in
// use, the same year in the other Western calendar, as a Roman year (A.U.C.), in Roman numerals, as
// a Hebrew and a Muslim year, its first and last day and first Monday, and the n-th weekday of a
// month. TKrvYear is the plain object; TKrvYearInfo is the component that owns one and publishes it.
//
// The year is read in the calendar of the attached date formatter (Gregorian without one). Years
// are astronomical: 0 is 1 BC. Another calendar's year is taken at one date of the year, chosen by
// YearConversion (1 January, 1 July or 31 December), because a Julian, Hebrew or Muslim year
// overlaps two of ours:
//
//   TKrvYear y;                 // this year, Gregorian, converted at 1 July
//   y.SetYear(2024);
//   y.AsHebrewYear();           // 5784: 1 July 2024 lies in the Hebrew year that began in 2023
//   y.SetYearConversion(ycStart);
//   y.AsRomanYear();            // 2776: 1 January 2024 is 19 December 2023 in the Julian calendar
//
// Writing another calendar's year moves the year to the one whose conversion date lies in the year
// written, so that the figure reads back as it was written.
//
// Listeners registered with the year (special-day sets, date objects) hear a change notice on every
// change of the year and of the null state, and a destruction notice when it goes away.

#include "KrvCalendarGlobals.h"
#include "KrvCalendarYMD.h"
#include "KrvClasses.h"
#include "KrvGlobals.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TKrvDateFormatter;
class TKrvNullFormatter;
class TKrvFormatter;

class TKrvYear : public TKrvBaseClass {
public:
    using TNotifyEvent = std::function<void(TKrvYear *sender)>;
    using TKrvLanguageChangeEvent = std::function<void(TKrvYear *sender, TKrvLanguage language)>;

    // The integer null marker, which Year reads while the year is null.
    static constexpr std::int32_t NullYear = INT32_MIN;

    // Holds the current local year, not null, converted at 1 July, with no formatters.
    TKrvYear();
    ~TKrvYear() override;

    // Every option back to its default; the year itself and the formatters stay.
    void Reset() override;

    // Derived figures, again from the year, its calendar and the conversion date. Runs by itself on
    // every change that needs it; public for owners that change something the year cannot see.
    void Recalculate();

    virtual TKrvLanguage GetLanguage() const { return FLanguage; }
    // Stores and fires OnLanguageChange; nothing else changes.
    virtual void SetLanguage(TKrvLanguage value);
    virtual std::int32_t GetYear() const { return FNull ? NullYear : FYear; }
    // A new value (or any value while null) clears the null state, recalculates, tells the listeners
    // and fires OnYearChange.
    virtual void SetYear(std::int32_t value);
    virtual QString GetAsString() const;
    // Unreadable text reads as year 0, as the year readers define.
    virtual void SetAsString(const QString &value);
    virtual bool GetNull() const { return FNull; }
    virtual void SetNull(bool value);
    virtual void SetNullFormatter(TKrvNullFormatter *value);
    virtual void SetFormatter(TKrvDateFormatter *value);
    virtual TKrvCalendarType GetCalendarTypeUsed() const;
    virtual void SetYearConversion(TKrvYearConversion value);
    virtual QString DoDateToStr(std::int32_t year, std::int32_t month, std::int32_t day) const;
    // The short date without era (the formatter's, else the host's).
    virtual QString DoYMDToStr(const TKrvYMD &ymd) const;
    // The date with era (the formatter's, else the engine's with this object's own options).
    virtual QString DoYMDToEraStr(const TKrvYMD &ymd) const;
    virtual QString GetNullString() const;
    // The current year in the calendar in use.
    virtual void Now();
    // From a null year: the year Years itself.
    virtual void AddYears(std::int32_t years);

    // Property-style accessors.
    TKrvLanguage Language() const { return GetLanguage(); }
    std::int32_t Year() const { return GetYear(); }
    std::int32_t AsInteger() const { return GetYear(); }
    void SetAsInteger(std::int32_t value) { SetYear(value); }
    bool Null() const { return GetNull(); }
    QString AsString() const { return GetAsString(); }
    TKrvCalendarType CalendarTypeUsed() const { return GetCalendarTypeUsed(); }
    TKrvDateFormatter *Formatter() const { return FDateFormatter; }
    TKrvNullFormatter *NullFormatter() const { return FNullFormatter; }
    TKrvYearConversion YearConversion() const { return FYearConversion; }

    // Empty for years ≤ 0. Writing reads the numerals leniently (see RomanToInt).
    QString AsRomanNumerals() const;
    void SetAsRomanNumerals(const QString &value);
    // Years since the founding of Rome: the Julian year + 753.
    std::int32_t AsRomanYear() const;
    void SetAsRomanYear(std::int32_t value);
    std::int32_t AsJulianYear() const { return FJulianYear; }
    void SetAsJulianYear(std::int32_t value);
    std::int32_t AsGregorianYear() const { return FGregorianYear; }
    void SetAsGregorianYear(std::int32_t value);
    std::int32_t AsHebrewYear() const;
    void SetAsHebrewYear(std::int32_t value);
    std::int32_t AsMuslimYear() const;
    void SetAsMuslimYear(std::int32_t value);

    bool IsLeapYear() const { return FLeapYear; }
    std::int32_t DaysInYear() const { return FDaysInYear; }
    // The conversion date: (year, month, day) by YearConversion, day of week unknown.
    TKrvYMD ConversionYMD() const { return FYMD; }

    // (Year, month, day) in the calendar in use; days outside the month run on into the next.
    TKrvRefDate ProcessDateToRefDate(std::int32_t month, std::int32_t day) const;
    // 1 = Sunday … 7 = Saturday.
    std::int32_t DateToDOW(std::int32_t month, std::int32_t day) const;
    QString ProcessDateToEraStr(std::int32_t month, std::int32_t day) const;
    // The day of the month of the first … fourth or the last weekday dow (1 = Sunday) of a month.
    // Raises EConvertError "Invalid Day of the Week" for dow outside 1..7, then "Invalid Month".
    std::int32_t DayInMonthToDayOfMonth(TKrvDayInMonth dayInMonth, std::int32_t month, std::int32_t dow) const;

    QString FirstDay() const { return ProcessDateToEraStr(1, 1); }
    QString LastDay() const { return ProcessDateToEraStr(12, 31); }
    QString FirstMonday() const { return ProcessDateToEraStr(1, FirstMondayDate()); }
    TKrvRefDate FirstDayAsRefDate() const { return ProcessDateToRefDate(1, 1); }
    TKrvRefDate LastDayAsRefDate() const { return ProcessDateToRefDate(12, 31); }
    TKrvRefDate FirstMondayAsRefDate() const { return ProcessDateToRefDate(1, FirstMondayDate()); }
    // The January day (1..7) of the first Monday.
    std::int32_t FirstMondayDate() const;

    // Options of the texts made without a date formatter.
    TKrvDateStrings DateStrings() const { return FDateStrings; }
    void SetDateStrings(const TKrvDateStrings &value) { FDateStrings = value; }
    TKrvEraAbbrev EraAbbrev() const { return FEraAbbrev; }
    void SetEraAbbrev(TKrvEraAbbrev value) { FEraAbbrev = value; }
    TKrvEraLayout EraLayout() const { return FEraLayout; }
    void SetEraLayout(TKrvEraLayout value) { FEraLayout = value; }
    // Kept with the object's settings; the era words of the texts are those of DateStrings.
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
    // Kept with the settings but never consulted: the formatter's calendar decides.
    TKrvCalendarType CalendarType() const { return FCalendarType; }
    void SetCalendarType(TKrvCalendarType value) { FCalendarType = value; }
    // The null text used without a null formatter.
    QString NullStr() const { return FNullStr; }
    void SetNullStr(const QString &value) { FNullStr = value; }

    TKrvLanguageChangeEvent OnLanguageChange;
    TNotifyEvent OnNullChange;
    TNotifyEvent OnYearChange;

protected:
    void NotifierDestroyed(TKrvBaseClass *sender) override;
    void NotifierChanged(TKrvBaseClass *sender) override;

private:
    // The conversion date of year in the calendar in use, and the Hebrew or Muslim year it lies in.
    TKrvYMD ConversionDateOf(std::int32_t year) const;
    std::int32_t HebrewYearAt(std::int32_t year) const;
    std::int32_t MuslimYearAt(std::int32_t year) const;
    // Sets the year near candidate whose figure(year) reads back as target; candidate itself when
    // none of its neighbours does.
    void SetYearReadingBack(std::int32_t candidate, std::int32_t target,
                            std::int32_t (TKrvYear::*figure)(std::int32_t) const);
    std::int32_t JulianYearAt(std::int32_t year) const;
    std::int32_t GregorianYearAt(std::int32_t year) const;

    TKrvDateStrings FDateStrings;
    TKrvLanguage FLanguage = klEnglishInt;
    std::int32_t FYear = 0;
    std::int32_t FDaysInYear = 365;
    bool FLeapYear = false;
    bool FNull = false;
    QString FNullStr;
    TKrvNotifierLink<TKrvNullFormatter, TKrvYear> FNullFormatter{this};
    TKrvNotifierLink<TKrvDateFormatter, TKrvYear> FDateFormatter{this};
    TKrvEraAbbrev FEraAbbrev = kaSpaceBCOnly;
    TKrvEraLayout FEraLayout = klMonthNames;
    QString FCustomBCE;
    QString FCustomCE;
    TKrvDOWNameType FDOWType = kdExcludeDOW;
    TKrvMonthNameType FMonthType = kdShortMonth;
    TKrvDateOrder FDateOrder = kdoSystem;
    TKrvCalendarType FCalendarType = krvGregorian;
    TKrvYearConversion FYearConversion = ycMiddle;
    TKrvYMD FYMD;
    std::int32_t FJulianYear = 0;
    std::int32_t FGregorianYear = 0;
};

// The component face of a year: it owns one TKrvYear and hands it the date and null formatters of
// its TKrvFormatter component.
class TKrvYearInfo : public TKrvBaseComponent {
    Q_OBJECT
public:
    explicit TKrvYearInfo(QObject *owner = nullptr);
    ~TKrvYearInfo() override;

    TKrvYear *YearObject() const { return FYear.get(); }

    TKrvLanguage Language() const { return FYear->GetLanguage(); }
    void SetLanguage(TKrvLanguage value) { FYear->SetLanguage(value); }
    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    bool Null() const { return FYear->GetNull(); }
    void SetNull(bool value) { FYear->SetNull(value); }
    std::int32_t Year() const { return FYear->GetYear(); }
    void SetYear(std::int32_t value) { FYear->SetYear(value); }
    QString YearAsString() const { return FYear->GetAsString(); }
    void SetYearAsString(const QString &value) { FYear->SetAsString(value); }
    QString AsRomanNumerals() const { return FYear->AsRomanNumerals(); }
    void SetAsRomanNumerals(const QString &value) { FYear->SetAsRomanNumerals(value); }
    std::int32_t AsRomanYear() const { return FYear->AsRomanYear(); }
    void SetAsRomanYear(std::int32_t value) { FYear->SetAsRomanYear(value); }
    std::int32_t AsJulianYear() const { return FYear->AsJulianYear(); }
    void SetAsJulianYear(std::int32_t value) { FYear->SetAsJulianYear(value); }
    std::int32_t AsGregorianYear() const { return FYear->AsGregorianYear(); }
    void SetAsGregorianYear(std::int32_t value) { FYear->SetAsGregorianYear(value); }
    std::int32_t AsHebrewYear() const { return FYear->AsHebrewYear(); }
    void SetAsHebrewYear(std::int32_t value) { FYear->SetAsHebrewYear(value); }
    std::int32_t AsMuslimYear() const { return FYear->AsMuslimYear(); }
    void SetAsMuslimYear(std::int32_t value) { FYear->SetAsMuslimYear(value); }
    TKrvCalendarType CalendarTypeUsed() const { return FYear->GetCalendarTypeUsed(); }
    TKrvYearConversion YearConversion() const { return FYear->YearConversion(); }
    void SetYearConversion(TKrvYearConversion value) { FYear->SetYearConversion(value); }

    // Stored-tests of the published state.
    bool IsLanguageStored() const { return Language() != DefaultLanguage; }
    bool IsYearStored() const { return FStoreValue; }
    bool IsYearConversionStored() const { return YearConversion() != ycMiddle; }

    // The events live in the year object.
    void SetOnLanguageChange(TKrvYear::TKrvLanguageChangeEvent handler) { FYear->OnLanguageChange = std::move(handler); }
    void SetOnNullChange(TKrvYear::TNotifyEvent handler) { FYear->OnNullChange = std::move(handler); }
    void SetOnYearChange(TKrvYear::TNotifyEvent handler) { FYear->OnYearChange = std::move(handler); }

    bool IsLeapYear() const { return FYear->IsLeapYear(); }
    std::int32_t DaysInYear() const { return FYear->DaysInYear(); }
    virtual void Now() { FYear->Now(); }
    virtual void AddYears(std::int32_t years) { FYear->AddYears(years); }
    QString FirstDay() const { return FYear->FirstDay(); }
    TKrvRefDate FirstDayAsRefDate() const { return FYear->FirstDayAsRefDate(); }
    QString LastDay() const { return FYear->LastDay(); }
    TKrvRefDate LastDayAsRefDate() const { return FYear->LastDayAsRefDate(); }
    QString FirstMonday() const { return FYear->FirstMonday(); }
    TKrvRefDate FirstMondayAsRefDate() const { return FYear->FirstMondayAsRefDate(); }

protected:
    // The formatter component going away: the link is dropped.
    void NotifierDestroyed(QObject *sender) override;

private:
    TKrvNotifierLink<TKrvFormatter, TKrvYearInfo> FFormatter{this};
    bool FStoreValue = true;
    std::unique_ptr<TKrvYear> FYear;
};
