#pragma once
// The year module's logic: one year with every figure the shared special-days component derives
// from it, the special days of the chosen kinds (the page's grid) with their counter, the log line
// of the chosen fields and grid rows, and the writes of the other-calendar years.
//
// The calendar choice is written into the shared formatter on every UpdateValues, so it holds for
// the whole program until another module changes it.
//
//   TYearCalcsLogic year(&formatter, &specialDays);
//   year.SetDesiredYear(2024);
//   year.SetIncludeChristian(true);
//   year.UpdateValues();
//   year.SpecialDaysCounter();          // "31/16/0"

#include "KrvCalendarGlobals.h"
#include "KrvCalendarSpecialDaysBase.h"
#include "ModuleLogicCommon.h"

#include <cstdint>
#include <span>
#include <vector>

class TKrvFormatter;
class TKrvSpecialDays;

class TYearCalcsLogic : public TModuleLogic {
public:
    enum TField {
        fYear,
        fLeapYear,
        fNoOfDays,
        fFirstDay,
        fLastDay,
        fFirstMonday,
        fRomanNumerals,
        fRomanYear,
        fHebrewYear,
        fMuslimYear,
        FieldTotal
    };

    // Neither is owned; both must outlive the logic. The desired year starts as the component's.
    TYearCalcsLogic(TKrvFormatter *formatter, TKrvSpecialDays *specialDays);

    TKrvSpecialDays *SpecialDays() const { return FSpecialDays; }

    std::int32_t DesiredYear() const { return FDesiredYear; }
    void SetDesiredYear(std::int32_t value) { FDesiredYear = value; }
    TKrvCalendarType CalendarType() const { return FCalendarType; }
    void SetCalendarType(TKrvCalendarType value) { FCalendarType = value; }
    // "Start", "Middle" (the page's initial choice) or "End".
    TKrvYearConversion YearConversion() const { return FYearConversion; }
    void SetYearConversion(TKrvYearConversion value) { FYearConversion = value; }

    // The special-day boxes (all unchecked at first) and the page's "Show Hidden" state.
    bool IncludeNational() const { return FIncludeNational; }
    void SetIncludeNational(bool value) { FIncludeNational = value; }
    bool IncludeChristian() const { return FIncludeChristian; }
    void SetIncludeChristian(bool value) { FIncludeChristian = value; }
    bool IncludeHebrew() const { return FIncludeHebrew; }
    void SetIncludeHebrew(bool value) { FIncludeHebrew = value; }
    bool SunsetDate() const { return FSunsetDate; }
    void SetSunsetDate(bool value) { FSunsetDate = value; }
    bool ShowHiddenDays() const { return FShowHiddenDays; }
    void SetShowHiddenDays(bool value) { FShowHiddenDays = value; }
    // "Hide Hidden" while hidden days are shown, else "Show Hidden".
    QString ShowHideCaption() const;

    // Year, calendar and conversion date into the component, every field from it, then the
    // special days.
    void UpdateValues();
    // The special-day switches into the component and the rows and counter from it.
    void UpdateSpecialDays();

    bool LeapYear() const { return FLeapYear; }
    // The grid's rows, sorted by reference date.
    const std::vector<TKrvDayRec> &SpecialDayRows() const { return FRows; }
    // Available / listed / hidden, without blanks ("31/16/0").
    QString SpecialDaysCounter() const;

    // The log line of the chosen fields, then " name: date" for each selected row (indexes into
    // SpecialDayRows, top to bottom).
    QString GetLogInfo(TLogFieldSet chosen, std::span<const int> selectedRows) const;
    QString GetLogInfo(TLogFieldSet chosen) const override { return GetLogInfo(chosen, {}); }

    // The exits of the editable figures: the component takes the figure, the desired year becomes
    // the component's year, and everything is refilled.
    void ApplyRomanNumerals(const QString &text);
    void ApplyRomanYear(std::int32_t value);
    void ApplyHebrewYear(std::int32_t value);
    void ApplyMuslimYear(std::int32_t value);

    // Hides the days of the given rows; then the rows are refilled.
    void HideRows(std::span<const int> rows);
    // The page's "Clear": Gregorian, conversion at the start of the year, no special-day kind, the
    // current year (the sunset choice stays).
    void Clear();

    void WriteValues(TLogicValueSink &sink) const override;

private:
    TKrvFormatter *FFormatter;
    TKrvSpecialDays *FSpecialDays;
    std::int32_t FDesiredYear = 0;
    TKrvCalendarType FCalendarType = krvGregorian;
    TKrvYearConversion FYearConversion = ycMiddle;
    bool FIncludeNational = false;
    bool FIncludeChristian = false;
    bool FIncludeHebrew = false;
    bool FSunsetDate = false;
    bool FShowHiddenDays = false;
    bool FLeapYear = false;
    std::vector<TKrvDayRec> FRows;
    int FAvailable = 0;
    int FHidden = 0;
};
