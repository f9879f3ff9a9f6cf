#pragma once
// The date range module's logic: the distance between a "From" and a "To" date in every measure of
// the shared range component, the log line of the chosen measures, the writes of a distance (which
// move the free end) and the quick ranges.
//
//   TDateRangeLogic range(&formatter, &rangeCalc);
//   range.ThisYear();            // in 2024: Days in Range 366, Y/M/D 0/11/30

#include "KrvCalendarGlobals.h"
#include "ModuleLogicCommon.h"

#include <QString>
#include <cstdint>

class TKrvFormatter;
class TKrvDateRangeCalc;

class TDateRangeLogic : public TModuleLogic {
public:
    enum TField {
        fStartDate,
        fEndDate,
        fDaysInRange,
        fDaysApart,
        fWeeksApart,
        fWeekDaysApart,
        fDays360US,
        fDays360EU,
        fYMD,
        FieldTotal
    };

    // Neither is owned; both must outlive the logic. The ends start as the component's.
    TDateRangeLogic(TKrvFormatter *formatter, TKrvDateRangeCalc *rangeCalc);

    TKrvDateRangeCalc *RangeCalc() const { return FRangeCalc; }

    TKrvRefDate StartDate() const { return FStartDate; }
    void SetStartDate(TKrvRefDate value) { FStartDate = value; }
    TKrvRefDate EndDate() const { return FEndDate; }
    void SetEndDate(TKrvRefDate value) { FEndDate = value; }
    TKrvCalendarType CalendarType() const { return FCalendarType; }
    void SetCalendarType(TKrvCalendarType value) { FCalendarType = value; }
    // Which end stays when a distance is written ("Start Fixed" at first). Goes to the component
    // at once, as the page's radio group does.
    TKrvFixedDate FixedDate() const;
    void SetFixedDate(TKrvFixedDate value);

    // Calendar into the formatter, both ends into the component in one update, every field out.
    void UpdateValues();

    // Saturdays and Sundays from the earlier to the later end, both included: shown beside the week
    // days and among the values, but not one of the fields of the log line.
    std::int32_t WeekendDaysApart() const;
    QString WeekendDaysText() const;

    // The years, months and days of the Y/M/D distance.
    std::int32_t Years() const { return FYears; }
    std::int32_t Months() const { return FMonths; }
    std::int32_t Days() const { return FDays; }

    // The exits of the distance fields: the free end moves, the ends follow the component.
    void ApplyDaysInRange(std::int32_t value);
    void ApplyDaysApart(std::int32_t value);
    void ApplyWeeksApart(std::int32_t value);
    void ApplyYMD(std::int32_t years, std::int32_t months, std::int32_t days);

    // The page's "Clear" (its log boxes aside): Gregorian; the range stays.
    void Clear();

    // The quick ranges, in the calendar of the formatter.
    void ThisYear();
    void LastYear();
    void NextYear();
    void YTD();
    void ThisMonth();
    void LastMonth();
    void NextMonth();
    void MTD();
    void Today();

    void WriteValues(TLogicValueSink &sink) const override;

private:
    void SyncToComponent();
    template <typename F>
    void Quick(F &&f);

    TKrvFormatter *FFormatter;
    TKrvDateRangeCalc *FRangeCalc;
    TKrvRefDate FStartDate = 0;
    TKrvRefDate FEndDate = 0;
    TKrvCalendarType FCalendarType = krvGregorian;
    std::int32_t FYears = 0;
    std::int32_t FMonths = 0;
    std::int32_t FDays = 0;
};
