#pragma once
// The date/time module's logic: one instant (a date and a time of day) in every date-time form of
// the shared date-time component, the log line of the chosen forms, and the writes of the forms the
// page lets the user type into. Calendar and decimal places go into the shared formatter on every
// UpdateValues.

#include "KrvCalendarGlobals.h"
#include "ModuleLogicCommon.h"

#include <cstdint>

class TKrvFormatter;
class TKrvDateTimeInfo;

class TDateTimeCalcsLogic : public TModuleLogic {
public:
    enum TField {
        fDate,
        fGregorian,
        fJulian,
        fJulianDay,
        fModifiedJulianDay,
        fMicrosoftTime,
        fRefDateTime,
        fFileTime,
        fUnixTime,
        fMacTime,
        fCoreDataTime,
        fISOStr,
        fTimeStamp,
        fANSISQL,
        FieldTotal
    };

    // Neither is owned; both must outlive the logic. The inputs start as the component's value, the
    // decimal places as the formatter's.
    TDateTimeCalcsLogic(TKrvFormatter *formatter, TKrvDateTimeInfo *dateTimeInfo);

    TKrvDateTimeInfo *DateTimeInfo() const { return FDateTimeInfo; }

    TKrvRefDate DesiredDate() const { return FDesiredDate; }
    void SetDesiredDate(TKrvRefDate value) { FDesiredDate = value; }
    // The time edit's time of day, a day fraction.
    double DesiredTime() const { return FDesiredTime; }
    void SetDesiredTime(double value) { FDesiredTime = value; }
    TKrvCalendarType CalendarType() const { return FCalendarType; }
    void SetCalendarType(TKrvCalendarType value) { FCalendarType = value; }
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int value);

    void UpdateValues();

    // The office date/time of the "Delphi, VBA, MS Access/Excel" field: days since 30 December 1899
    // with the time as the fraction (counting back from midnight below day 0).
    double MicrosoftTime() const { return FMicrosoftTime; }

    // The page's "Clear" (its log boxes aside): Gregorian, now.
    void Clear();

    // The exits of the typed forms: the component takes the form, the date and time inputs follow
    // the component, and every field is refilled.
    void ApplyISOStr(const QString &text);
    void ApplyTimeStamp(const QString &text);
    void ApplyANSISQLStr(const QString &text);
    void ApplyJulianDay(double value);
    void ApplyModifiedJulianDay(double value);
    void ApplyMicrosoftDate(double value);
    void ApplyRefDateTime(double value);
    void ApplyFileTime(std::int64_t value);
    void ApplyUnixTime(std::int64_t value);
    void ApplyMacTime(std::int64_t value);
    void ApplyCoreDataTime(std::int64_t value);
    void ApplyGregorianStr(const QString &text);
    void ApplyJulianStr(const QString &text);

    void WriteValues(TLogicValueSink &sink) const override;

private:
    void SyncToComponent();

    TKrvFormatter *FFormatter;
    TKrvDateTimeInfo *FDateTimeInfo;
    TKrvRefDate FDesiredDate = 0;
    double FDesiredTime = 0;
    TKrvCalendarType FCalendarType = krvGregorian;
    int FDecimalPlaces = 4;
    double FMicrosoftTime = 0;
};
