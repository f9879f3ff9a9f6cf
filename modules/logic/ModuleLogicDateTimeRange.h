#pragma once
// The date/time range module's logic: the distance between a "From" and a "To" instant in decimal
// days, weeks, hours, minutes and seconds and as days/hours/minutes/seconds, the log line of the
// chosen measures, the writes of a distance (which move the free end) and the quick ranges.
// Calendar and decimal places go into the shared formatter on every UpdateValues.

#include "KrvCalendarDurations.h"
#include "KrvCalendarGlobals.h"
#include "ModuleLogicCommon.h"

#include <cstdint>

class TKrvFormatter;
class TKrvDateTimeRangeCalc;

class TDateTimeRangeLogic : public TModuleLogic {
public:
    enum TField {
        fStartDate,
        fEndDate,
        fDaysApart,
        fWeeksApart,
        fHoursApart,
        fMinutesApart,
        fSecondsApart,
        fDHMS,
        FieldTotal
    };

    // Neither is owned; both must outlive the logic. The ends start as the component's, the decimal
    // places as the formatter's.
    TDateTimeRangeLogic(TKrvFormatter *formatter, TKrvDateTimeRangeCalc *rangeCalc);

    TKrvDateTimeRangeCalc *RangeCalc() const { return FRangeCalc; }

    TKrvRefDate StartDate() const { return FStartDate; }
    void SetStartDate(TKrvRefDate value) { FStartDate = value; }
    // Times of day as day fractions.
    double StartTime() const { return FStartTime; }
    void SetStartTime(double value) { FStartTime = value; }
    TKrvRefDate EndDate() const { return FEndDate; }
    void SetEndDate(TKrvRefDate value) { FEndDate = value; }
    double EndTime() const { return FEndTime; }
    void SetEndTime(double value) { FEndTime = value; }
    TKrvCalendarType CalendarType() const { return FCalendarType; }
    void SetCalendarType(TKrvCalendarType value) { FCalendarType = value; }
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int value);
    TKrvFixedDate FixedDate() const;
    void SetFixedDate(TKrvFixedDate value);

    void UpdateValues();

    // The parts of the days/hours/minutes/seconds edits (seconds with their milliseconds) and the
    // seconds edit's own text (three decimals).
    std::int32_t Days() const { return FDuration.Days(); }
    std::int32_t Hours() const { return FDuration.Hours(); }
    std::int32_t Minutes() const { return FDuration.Minutes(); }
    double Seconds() const { return FDuration.SecondsAndFraction(); }
    QString SecondsText() const;
    TKrvDuration Duration() const { return FDuration; }
    // The distances as numbers, as the component holds them.
    double DaysApart() const;
    double WeeksApart() const;
    double HoursApart() const;
    double MinutesApart() const;
    double SecondsApart() const;

    // The exits of the distance fields: the free end moves, the ends follow the component.
    void ApplyDaysApart(double value);
    void ApplyWeeksApart(double value);
    void ApplyHoursApart(double value);
    void ApplyMinutesApart(double value);
    void ApplySecondsApart(double value);
    // The days/hours/minutes/seconds edits: whole seconds and milliseconds rounded half to even.
    void ApplyDHMS(std::int32_t days, std::int32_t hours, std::int32_t minutes, double seconds);

    // The page's "Clear" (its log boxes aside): Gregorian; the range and the distances stay.
    void Clear();

    void ThisYear();
    void LastYear();
    void NextYear();
    void YTD();
    void ThisMonth();
    void LastMonth();
    void NextMonth();
    void MTD();

    void WriteValues(TLogicValueSink &sink) const override;

private:
    void SyncToComponent();
    template <typename F>
    void Quick(F &&f);

    TKrvFormatter *FFormatter;
    TKrvDateTimeRangeCalc *FRangeCalc;
    TKrvRefDate FStartDate = 0;
    double FStartTime = 0;
    TKrvRefDate FEndDate = 0;
    double FEndTime = 0;
    TKrvCalendarType FCalendarType = krvGregorian;
    int FDecimalPlaces = 4;
    TKrvDuration FDuration;
};
