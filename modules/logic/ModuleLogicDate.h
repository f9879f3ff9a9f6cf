#pragma once
// The date module's logic: one date shown in every form the shared date component offers, the
// log line of the chosen forms, and the writes of the forms the page lets the user type into.
//
// The page's date edit and calendar panel are the input (SetDesiredDate); the calendar choice is
// written into the shared formatter on every UpdateValues, so the module that updated last decides
// the calendar of the whole program.

#include "KrvCalendarGlobals.h"
#include "ModuleLogicCommon.h"

#include <cstdint>

class TKrvFormatter;
class TKrvDateInfo;

class TDateCalcsLogic : public TModuleLogic {
public:
    enum TField {
        fDate,
        fDayOfYear,
        fDaysLeft,
        fDaysLeftInMonth,
        fDigits,
        fISOWeek,
        fMSAccess,
        fANSISQL,
        fJulianDay,
        fModifiedJulianDay,
        fNumericDay,
        fNumericHex,
        fANSIDay,
        fANSIHex,
        fRefDate,
        fAltDay,
        fHebrewDay,
        fMuslimDay,
        fRomanDay,
        fStarSign,
        FieldTotal
    };

    // Neither is owned; both must outlive the logic.
    TDateCalcsLogic(TKrvFormatter *formatter, TKrvDateInfo *dateInfo);

    TKrvFormatter *Formatter() const { return FFormatter; }
    TKrvDateInfo *DateInfo() const { return FDateInfo; }

    TKrvRefDate DesiredDate() const { return FDesiredDate; }
    void SetDesiredDate(TKrvRefDate value) { FDesiredDate = value; }
    TKrvCalendarType CalendarType() const { return FCalendarType; }
    void SetCalendarType(TKrvCalendarType value) { FCalendarType = value; }

    // Writes the calendar into the shared formatter and the desired date into the component, then
    // fills every field from the component.
    void UpdateValues();

    // The read-only "Leap Year?" box.
    bool LeapYear() const { return FLeapYear; }
    // The alternative date's label and hint: the other Western calendar than the one in use.
    QString AltDateLabel() const;
    QString AltDateHint() const;

    // The exits of the editable fields: the figure goes to the component, the desired date follows
    // the component, and every field is refilled.
    void ApplyDayOfYear(std::int32_t value);
    void ApplyDaysLeftInYear(std::int32_t value);
    void ApplyDaysLeftInMonth(std::int32_t value);
    void ApplyDigitStr(const QString &text);
    void ApplyISOWeekStr(const QString &text);
    void ApplyJulianDay(double value);
    void ApplyModifiedJulianDay(double value);
    void ApplyMicrosoftDate(std::int32_t value);
    // The hexadecimal edits hold unsigned 32-bit values; the day counts are their signed reading.
    void ApplyMicrosoftHex(std::uint32_t value) { ApplyMicrosoftDate(static_cast<std::int32_t>(value)); }
    void ApplyANSIDate(std::int32_t value);
    void ApplyANSIHex(std::uint32_t value) { ApplyANSIDate(static_cast<std::int32_t>(value)); }
    void ApplyRefDate(TKrvRefDate value);
    void ApplyMSAccessStr(const QString &text);
    void ApplyANSISQLStr(const QString &text);
    // In the calendar the alternative field shows (Gregorian while Julian is in use, else Julian).
    void ApplyAltDate(const QString &text);

    // The page's "Clear" (its log boxes aside): Gregorian, today.
    void Clear();

    // The Julian Day of the date's noon and the Modified Julian Day of its midnight, as the integer
    // fields show them.
    std::int64_t JulianDayNumber() const { return FJulianDay; }
    std::int64_t ModifiedJulianDayNumber() const { return FModifiedJulianDay; }
    // The office day count (day 0 is 30 December 1899) and the ANSI one (day 1 is 1 January 1601).
    std::int64_t MicrosoftDate() const { return FMicrosoftDate; }
    std::int64_t ANSIDate() const { return FANSIDate; }

    void WriteValues(TLogicValueSink &sink) const override;

private:
    void SyncToComponent();

    TKrvFormatter *FFormatter;
    TKrvDateInfo *FDateInfo;
    TKrvRefDate FDesiredDate = 0;
    TKrvCalendarType FCalendarType = krvGregorian;
    bool FLeapYear = false;
    std::int64_t FJulianDay = 0;
    std::int64_t FModifiedJulianDay = 0;
    std::int64_t FMicrosoftDate = 0;
    std::int64_t FANSIDate = 0;
};
