/*
 * Two range classes each own their two ends and keep every measure in cached fields, which the
 * getters return. The duration sections hold a years/months/days or days-to-milliseconds
 * breakdown. The Calc components each own one range and one section and forward nearly every
 * member to the range. TKrvDateRange works in whole days with integer measures. TKrvDateTimeRange
 * works in date-times with decimal, day-based measures plus whole calendar months and years.
 * Writing a measure moves the end that FixedDate leaves free, and language and formatter getters
 * read the start end only.
 */
#pragma once
// Date ranges: two dates (or date-times) and every measure of the distance between them — days
// apart and in the range, weeks (plain, Sunday-based and ISO), fortnights, calendar months and
// years, years/months/days, 30/360 counts by the US and European rules, week days and weekend days;
// for date-times also hours down to milliseconds and a duration. Every measure can be written: the
// free end (the end with fdStart, the start with fdEnd) then moves so that the measure holds.
//
// Measures are distances, never negative: a start after the end reads as the swapped range.
//
//   TKrvDateRange r;                                   // the current month
//   r.SetStartDateAsRefDate(GregorianYMDToRefDate(2023, 1, 31));
//   r.SetMonthsApart(1);                               // end: 28 February 2023
//   r.DaysInRange();                                   // 29
//
// TKrvDateRangeCalc and TKrvDateTimeRangeCalc are the components that own one range each and keep a
// duration section in step with it.

#include "KrvCalendarDate.h"
#include "KrvCalendarDurations.h"
#include "KrvCalendarGlobals.h"
#include "KrvClasses.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Forward declarations only: the range classes handle these formatters through pointers, so their
// full definitions are not needed here.
class TKrvDateFormatter;
class TKrvNullFormatter;
class TKrvFormatter;

// Whole-day range whose measure getters return cached integer fields instead of computing from the
// ends on each call; language and formatting are read from the start date.
class TKrvDateRange : public TKrvBaseClass {
public:
    // Starts as the current month, first to last day.
    TKrvDateRange();
    ~TKrvDateRange() override;

    // Raw pointers to the owned ends: ownership stays with the range through unique_ptr, so they
    // are valid only while the range lives and must not be deleted.
    TKrvDate *StartDate() const { return FStartDate.get(); }
    TKrvDate *EndDate() const { return FEndDate.get(); }

    // The ends.
    TKrvRefDate StartDateAsRefDate() const { return FStartDate->AsRefDate(); }
    // Each end setter writes straight to its own TKrvDate, whichever end FixedDate names; fixed
    // and free only matter when a measure is written.
    void SetStartDateAsRefDate(TKrvRefDate value) { FStartDate->SetAsRefDate(value); }
    TKrvRefDate EndDateAsRefDate() const { return FEndDate->AsRefDate(); }
    void SetEndDateAsRefDate(TKrvRefDate value) { FEndDate->SetAsRefDate(value); }
    TDateTime StartDateAsDateTime() const { return FStartDate->AsDateTime(); }
    void SetStartDateAsDateTime(TDateTime value) { FStartDate->SetAsDateTime(value); }
    TDateTime EndDateAsDateTime() const { return FEndDate->AsDateTime(); }
    void SetEndDateAsDateTime(TDateTime value) { FEndDate->SetAsDateTime(value); }
    TKrvYMD StartDateAsYMD() const { return FStartDate->AsYMD(); }
    void SetStartDateAsYMD(const TKrvYMD &value) { FStartDate->SetAsYMD(value); }
    TKrvYMD EndDateAsYMD() const { return FEndDate->AsYMD(); }
    void SetEndDateAsYMD(const TKrvYMD &value) { FEndDate->SetAsYMD(value); }
    QString StartDateAsString() const { return FStartDate->AsString(); }
    void SetStartDateAsString(const QString &value) { FStartDate->SetAsString(value); }
    QString EndDateAsString() const { return FEndDate->AsString(); }
    void SetEndDateAsString(const QString &value) { FEndDate->SetAsString(value); }
    bool StartNull() const { return FStartDate->Null(); }
    void SetStartNull(bool value) { FStartDate->SetNull(value); }
    bool EndNull() const { return FEndDate->Null(); }
    void SetEndNull(bool value) { FEndDate->SetNull(value); }
    // Either end null.
    bool Null() const { return StartNull() || EndNull(); }

    // These getters consult FStartDate only, so the end date's language, formatters and calendar
    // type are never reported; the setters are declared out of line.
    TKrvLanguage Language() const { return FStartDate->Language(); }
    void SetLanguage(TKrvLanguage value);
    TKrvDateFormatter *Formatter() const { return FStartDate->Formatter(); }
    void SetFormatter(TKrvDateFormatter *value);
    TKrvNullFormatter *NullFormatter() const { return FStartDate->NullFormatter(); }
    void SetNullFormatter(TKrvNullFormatter *value);
    TKrvCalendarType CalendarTypeUsed() const { return FStartDate->CalendarTypeUsed(); }
    QString NullString() const { return FStartDate->NullString(); }

    // Changing it moves nothing by itself; it only picks which end later measure writes will move.
    TKrvFixedDate FixedDate() const { return FFixedDate; }
    void SetFixedDate(TKrvFixedDate value) { FFixedDate = value; }

    // The measures. Writing one moves the free end; an unchanged value changes nothing.
    std::int32_t DaysApart() const { return FDays; }
    void SetDaysApart(std::int32_t value);
    // DaysApart + 1. Writing 0 or 1 makes the ends equal.
    std::int32_t DaysInRange() const;
    // Writing n of 2 or more moves the free end n − 1 days from the fixed end: with fdStart on 1
    // March, writing 10 puts the end on 10 March.
    void SetDaysInRange(std::int32_t value);
    std::int32_t WeeksApart() const { return FWeeks; }
    void SetWeeksApart(std::int32_t value);
    // Between the Sundays (Mondays) on or before the ends. Written as plain weeks.
    std::int32_t WeeksCalendarApart() const { return FCalendarWeeks; }
    // Same call as SetWeeksApart, so there is no separate way to move the free end by calendar or
    // ISO weeks.
    void SetWeeksCalendarApart(std::int32_t value) { SetWeeksApart(value); }
    std::int32_t WeeksISOApart() const { return FISOWeeks; }
    void SetWeeksISOApart(std::int32_t value) { SetWeeksApart(value); }
    std::int32_t FortnightsApart() const { return FFortnights; }
    void SetFortnightsApart(std::int32_t value);
    // Calendar months and years: the days (and months) of the ends are ignored.
    std::int32_t MonthsApart() const { return FCalendarMonths; }
    // Because days are ignored, 31 January to 1 February reads as 1 month; writing 1 from 31
    // January 2023 clamps the day and gives 28 February.
    void SetMonthsApart(std::int32_t value);
    // Likewise 31 December 2022 to 1 January 2023 reads as 1 year apart.
    std::int32_t YearsApart() const { return FCalendarYears; }
    void SetYearsApart(std::int32_t value);
    // Read-only: with no setter, the 30/360 counts cannot be used to move the free end.
    std::int32_t Days360USApart() const { return FDays360US; }
    std::int32_t Days360EUApart() const { return FDays360EU; }
    // Weekend days: Saturdays and Sundays from the earlier to the later end, both included. Week
    // days: the days apart that are not weekend days, counted after the earlier end.
    std::int32_t WeekDaysApart() const { return FWeekDays; }
    std::int32_t WeekendDaysApart() const { return FWeekendDays; }
    // Returns a copy of the cached breakdown, so changing the result leaves the range untouched.
    TKrvYMDDuration YMDDuration() const { return FYMDDuration; }
    // From the earlier to the later end; the borrowed month is the start month's length.
    void GetYMDApart(std::int32_t &years, std::int32_t &months, std::int32_t &days) const;
    // The free end moves by days, then months, then years.
    void SetYMDApart(std::int32_t years, std::int32_t months, std::int32_t days);

    // End changes between these neither recalculate nor fire events; EndUpdate recalculates once.
    void BeginUpdate() { FUpdating = true; }
    void EndUpdate();
    bool Updating() const { return FUpdating; }

    // Quick ranges around today, in the calendar in use.
    void ThisYear();
    void ThisMonth();
    void YTD();
    void MTD();
    void Today();
    void LastYear();
    void NextYear();
    void LastMonth();
    void NextMonth();

    // Plain assignable members; TKrvDateRangeCalc reaches OnLanguageChange through its accessor
    // pair but keeps its own versions of the other four with a QObject sender.
    TKrvDateLanguageEvent OnLanguageChange;
    TKrvDateNotifyEvent OnStartNullChange;
    TKrvDateNotifyEvent OnEndNullChange;
    TKrvDateNotifyEvent OnStartDateChange;
    TKrvDateNotifyEvent OnEndDateChange;

protected:
    // Refreshes the cached measure fields from the two ends.
    void Recalculate();

private:
    void EndChanged(const TKrvDateNotifyEvent &event);
    // Moves the free end to the fixed end moved by step (which is given the fixed end and the
    // signed direction, +1 with fdStart and −1 with fdEnd).
    template <typename Step>
    void MoveFreeEnd(Step &&step);

    // Owned here and freed with the range; the inline getters dereference them unchecked, so both
    // must exist for the range's whole life.
    std::unique_ptr<TKrvDate> FStartDate;
    std::unique_ptr<TKrvDate> FEndDate;
    // fdStart by default, so a fresh range moves its end when a measure is written.
    TKrvFixedDate FFixedDate = fdStart;
    // Start at 0; the getters return them as stored, without looking at the ends.
    std::int32_t FDays = 0;
    std::int32_t FWeeks = 0;
    std::int32_t FCalendarWeeks = 0;
    std::int32_t FISOWeeks = 0;
    std::int32_t FFortnights = 0;
    std::int32_t FCalendarMonths = 0;
    std::int32_t FCalendarYears = 0;
    TKrvYMDDuration FYMDDuration;
    std::int32_t FDays360US = 0;
    std::int32_t FDays360EU = 0;
    std::int32_t FWeekDays = 0;
    std::int32_t FWeekendDays = 0;
    // Set by BeginUpdate and reported by Updating.
    bool FUpdating = false;
};

// Date-time counterpart: day-based measures are doubles so fractions of a day survive, while
// calendar months and years stay whole and, when written, move only the free end's date.
class TKrvDateTimeRange : public TKrvBaseClass {
public:
    // Starts as the current month: the first day at 00:00 to the last at the end time.
    TKrvDateTimeRange();
    ~TKrvDateTimeRange() override;

    // Owned by the range like the date ends above, and valid only while it lives.
    TKrvDateTime *StartDateTime() const { return FStartDateTime.get(); }
    TKrvDateTime *EndDateTime() const { return FEndDateTime.get(); }

    TKrvRefDateTime StartDateTimeAsRefDateTime() const { return FStartDateTime->AsRefDateTime(); }
    void SetStartDateTimeAsRefDateTime(TKrvRefDateTime value) { FStartDateTime->SetAsRefDateTime(value); }
    TKrvRefDateTime EndDateTimeAsRefDateTime() const { return FEndDateTime->AsRefDateTime(); }
    void SetEndDateTimeAsRefDateTime(TKrvRefDateTime value) { FEndDateTime->SetAsRefDateTime(value); }
    TDateTime StartDateTimeAsDateTime() const { return FStartDateTime->AsDateTime(); }
    void SetStartDateTimeAsDateTime(TDateTime value) { FStartDateTime->SetAsDateTime(value); }
    TDateTime EndDateTimeAsDateTime() const { return FEndDateTime->AsDateTime(); }
    void SetEndDateTimeAsDateTime(TDateTime value) { FEndDateTime->SetAsDateTime(value); }
    QString StartDateTimeAsString() const { return FStartDateTime->AsString(); }
    void SetStartDateTimeAsString(const QString &value) { FStartDateTime->SetAsString(value); }
    QString EndDateTimeAsString() const { return FEndDateTime->AsString(); }
    void SetEndDateTimeAsString(const QString &value) { FEndDateTime->SetAsString(value); }
    TKrvRefDate StartDateAsRefDate() const { return FStartDateTime->AsRefDate(); }
    void SetStartDateAsRefDate(TKrvRefDate value) { FStartDateTime->SetAsRefDate(value); }
    TKrvRefDate EndDateAsRefDate() const { return FEndDateTime->AsRefDate(); }
    void SetEndDateAsRefDate(TKrvRefDate value) { FEndDateTime->SetAsRefDate(value); }
    double StartTime() const { return FStartDateTime->AsTime(); }
    void SetStartTime(double value) { FStartDateTime->SetAsTime(value); }
    double EndTime() const { return FEndDateTime->AsTime(); }
    void SetEndTime(double value) { FEndDateTime->SetAsTime(value); }
    bool StartNull() const { return FStartDateTime->Null(); }
    void SetStartNull(bool value) { FStartDateTime->SetNull(value); }
    bool EndNull() const { return FEndDateTime->Null(); }
    void SetEndNull(bool value) { FEndDateTime->SetNull(value); }
    bool Null() const { return StartNull() || EndNull(); }

    TKrvLanguage Language() const { return FStartDateTime->Language(); }
    void SetLanguage(TKrvLanguage value);
    TKrvDateFormatter *Formatter() const { return FStartDateTime->Formatter(); }
    void SetFormatter(TKrvDateFormatter *value);
    TKrvNullFormatter *NullFormatter() const { return FStartDateTime->NullFormatter(); }
    void SetNullFormatter(TKrvNullFormatter *value);
    TKrvCalendarType CalendarTypeUsed() const { return FStartDateTime->CalendarTypeUsed(); }
    QString NullString() const { return FStartDateTime->NullString(); }

    TKrvFixedDate FixedDate() const { return FFixedDate; }
    // As in TKrvDateRange, this only picks which end later measure writes move.
    void SetFixedDate(TKrvFixedDate value) { FFixedDate = value; }
    // The time of day the quick ranges end at: 23:59:00.000, 23:59:59.000 or 23:59:59.999.
    TKrvEndTime EndTimeType() const { return FEndTimeType; }
    void SetEndTimeType(TKrvEndTime value);
    // Returns FEndTime as stored rather than deriving it from EndTimeType on each call.
    double EndTimeOfDay() const { return FEndTime; }

    // The measures, in decimal units. Writing one moves the free end by that length.
    double DaysApart() const { return FDays; }
    void SetDaysApart(double value);
    double WeeksApart() const { return FWeeks; }
    void SetWeeksApart(double value);
    double HoursApart() const { return FHours; }
    void SetHoursApart(double value);
    double MinutesApart() const { return FMinutes; }
    void SetMinutesApart(double value);
    double SecondsApart() const { return FSeconds; }
    void SetSecondsApart(double value);
    double MillisecondsApart() const { return FMilliseconds; }
    void SetMillisecondsApart(double value);
    // Calendar months and years of the ends' dates; writing moves the free end's date, its time of
    // day kept.
    std::int32_t MonthsApart() const { return FCalendarMonths; }
    void SetMonthsApart(std::int32_t value);
    std::int32_t YearsApart() const { return FCalendarYears; }
    void SetYearsApart(std::int32_t value);
    // DaysApart to the millisecond. Writing a different duration sets DaysApart to its length.
    TKrvDuration Duration() const { return FDuration; }
    void SetDuration(const TKrvDuration &value);

    // Same flag as in TKrvDateRange: nested calls are not counted.
    void BeginUpdate() { FUpdating = true; }
    void EndUpdate();
    bool Updating() const { return FUpdating; }

    // Quick ranges: the start at 00:00, the end at the end time of its day; YTD and MTD end now.
    void ThisYear();
    void ThisMonth();
    void YTD();
    void MTD();
    void LastYear();
    void NextYear();
    void LastMonth();
    void NextMonth();

    TKrvDateLanguageEvent OnLanguageChange;
    TKrvDateNotifyEvent OnStartNullChange;
    TKrvDateNotifyEvent OnEndNullChange;
    TKrvDateNotifyEvent OnStartDateTimeChange;
    TKrvDateNotifyEvent OnEndDateTimeChange;

protected:
    void Recalculate();

private:
    void EndChanged(const TKrvDateNotifyEvent &event);
    // Moves the free end's Julian Day by days from the fixed end's.
    void MoveByDays(double days);
    // Used where only the date part moves, as for months and years; the step works on the free
    // end's date while its time of day stays.
    template <typename Step>
    void MoveFreeEndDate(Step &&step);
    void SetRange(TKrvRefDate startDay, TKrvRefDate endDay, bool endFirst);

    // Owned here and freed with the range; the inline getters dereference them unchecked.
    std::unique_ptr<TKrvDateTime> FStartDateTime;
    std::unique_ptr<TKrvDateTime> FEndDateTime;
    TKrvFixedDate FFixedDate = fdStart;
    // Cached decimal and whole measures plus their Duration breakdown; the getters return them as
    // stored.
    double FDays = 0;
    double FWeeks = 0;
    std::int32_t FCalendarMonths = 0;
    std::int32_t FCalendarYears = 0;
    bool FUpdating = false;
    TKrvEndTime FEndTimeType = etSecond;
    double FEndTime = 0;
    double FHours = 0;
    double FMinutes = 0;
    double FSeconds = 0;
    double FMilliseconds = 0;
    TKrvDuration FDuration;
};

// ---------------------------------------------------------------------------------------------
// Duration sections. Every setter ignores an unchanged value and fires OnChange otherwise.

class TKrvYMDDurationSection : public TKrvBaseSection {
public:
    TKrvYMDDurationSection();

    std::int32_t d1_Years() const { return FYMDDuration.FYears; }
    // Passes the field itself, so the one SetPart does the compare, store and OnChange for every
    // part.
    void Setd1_Years(std::int32_t value) { SetPart(FYMDDuration.FYears, value); }
    std::int32_t d2_Months() const { return FYMDDuration.FMonths; }
    void Setd2_Months(std::int32_t value) { SetPart(FYMDDuration.FMonths, value); }
    std::int32_t d3_Days() const { return FYMDDuration.FDays; }
    void Setd3_Days(std::int32_t value) { SetPart(FYMDDuration.FDays, value); }

    void GetRange(std::int32_t &years, std::int32_t &months, std::int32_t &days) const;
    // Stores without firing OnChange.
    void SetRange(std::int32_t years, std::int32_t months, std::int32_t days);

private:
    void SetPart(std::int32_t &field, std::int32_t value);

    TKrvYMDDuration FYMDDuration;
};

// Days-to-milliseconds breakdown that TKrvDateTimeRangeCalc exposes as AsDuration.
class TKrvDurationSection : public TKrvBaseSection {
public:
    TKrvDurationSection();

    std::int32_t d1_Days() const { return FDuration.FDays; }
    // The current part goes in by value, so SetPart compares against the value before the setter
    // runs.
    void Setd1_Days(std::int32_t value) { SetPart(&TKrvDuration::SetDays, FDuration.FDays, value); }
    std::int32_t d2_Hours() const { return FDuration.FHours; }
    void Setd2_Hours(std::int32_t value) { SetPart(&TKrvDuration::SetHours, FDuration.FHours, value); }
    std::int32_t d3_Minutes() const { return FDuration.FMinutes; }
    void Setd3_Minutes(std::int32_t value) { SetPart(&TKrvDuration::SetMinutes, FDuration.FMinutes, value); }
    std::int32_t d4_Seconds() const { return FDuration.FSeconds; }
    void Setd4_Seconds(std::int32_t value) { SetPart(&TKrvDuration::SetSeconds, FDuration.FSeconds, value); }
    std::int32_t d5_Milliseconds() const { return FDuration.FMilliseconds; }
    void Setd5_Milliseconds(std::int32_t value)
    {
        SetPart(&TKrvDuration::SetMilliseconds, FDuration.FMilliseconds, value);
    }

    TKrvDuration Duration() const { return FDuration; }
    // Replaces all five parts in one step; an equal duration changes nothing and fires nothing.
    void SetDuration(const TKrvDuration &value);

    void GetRange(std::int32_t &days, std::int32_t &hours, std::int32_t &minutes, std::int32_t &seconds,
                  std::int32_t &milliseconds) const;
    // Stores without firing OnChange.
    void SetRange(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                  std::int32_t milliseconds);
    // A zero duration, without firing OnChange.
    void Clear();

private:
    // Takes a member-function pointer, so each part is written by the matching TKrvDuration setter
    // rather than straight into the field.
    void SetPart(void (TKrvDuration::*setter)(std::int32_t), std::int32_t current, std::int32_t value);

    TKrvDuration FDuration;
};

// ---------------------------------------------------------------------------------------------
// Components.

class TKrvDateRangeCalc : public TKrvBaseComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvDateRangeCalc(QObject *owner = nullptr);
    ~TKrvDateRangeCalc() override;

    TKrvDateRange *DateRange() const { return FDateRange.get(); }
    TKrvYMDDurationSection *AsDuration() const { return FYMDDurationSection.get(); }

    TKrvLanguage Language() const { return FDateRange->Language(); }
    void SetLanguage(TKrvLanguage value) { FDateRange->SetLanguage(value); }
    // True only when the language differs from DefaultLanguage.
    bool IsLanguageStored() const { return Language() != DefaultLanguage; }
    // Held through a notifier link rather than a plain pointer; its type is TKrvFormatter, not the
    // range's TKrvDateFormatter.
    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    // Reports the same FStoreValue flag as StoreValue.
    bool IsRefDateStored() const { return FStoreValue; }
    TKrvCalendarType CalendarTypeUsed() const { return FDateRange->CalendarTypeUsed(); }
    bool Null() const { return FDateRange->Null(); }
    bool StartNull() const { return FDateRange->StartNull(); }
    void SetStartNull(bool value) { FDateRange->SetStartNull(value); }
    bool EndNull() const { return FDateRange->EndNull(); }
    void SetEndNull(bool value) { FDateRange->SetEndNull(value); }

    TKrvRefDate StartDateAsRefDate() const { return FDateRange->StartDateAsRefDate(); }
    void SetStartDateAsRefDate(TKrvRefDate value) { FDateRange->SetStartDateAsRefDate(value); }
    TKrvRefDate EndDateAsRefDate() const { return FDateRange->EndDateAsRefDate(); }
    void SetEndDateAsRefDate(TKrvRefDate value) { FDateRange->SetEndDateAsRefDate(value); }
    TDateTime StartDateAsDateTime() const { return FDateRange->StartDateAsDateTime(); }
    void SetStartDateAsDateTime(TDateTime value) { FDateRange->SetStartDateAsDateTime(value); }
    TDateTime EndDateAsDateTime() const { return FDateRange->EndDateAsDateTime(); }
    void SetEndDateAsDateTime(TDateTime value) { FDateRange->SetEndDateAsDateTime(value); }
    QString StartDateAsString() const { return FDateRange->StartDateAsString(); }
    void SetStartDateAsString(const QString &value) { FDateRange->SetStartDateAsString(value); }
    QString EndDateAsString() const { return FDateRange->EndDateAsString(); }
    void SetEndDateAsString(const QString &value) { FDateRange->SetEndDateAsString(value); }
    TKrvFixedDate FixedDate() const { return FDateRange->FixedDate(); }
    void SetFixedDate(TKrvFixedDate value) { FDateRange->SetFixedDate(value); }

    std::int32_t DaysApart() const { return FDateRange->DaysApart(); }
    void SetDaysApart(std::int32_t value) { FDateRange->SetDaysApart(value); }
    std::int32_t DaysInRange() const { return FDateRange->DaysInRange(); }
    void SetDaysInRange(std::int32_t value) { FDateRange->SetDaysInRange(value); }
    std::int32_t WeeksApart() const { return FDateRange->WeeksApart(); }
    void SetWeeksApart(std::int32_t value) { FDateRange->SetWeeksApart(value); }
    std::int32_t WeeksCalendarApart() const { return FDateRange->WeeksCalendarApart(); }
    void SetWeeksCalendarApart(std::int32_t value) { FDateRange->SetWeeksCalendarApart(value); }
    std::int32_t WeeksISOApart() const { return FDateRange->WeeksISOApart(); }
    void SetWeeksISOApart(std::int32_t value) { FDateRange->SetWeeksISOApart(value); }
    std::int32_t FortnightsApart() const { return FDateRange->FortnightsApart(); }
    void SetFortnightsApart(std::int32_t value) { FDateRange->SetFortnightsApart(value); }
    std::int32_t MonthsApart() const { return FDateRange->MonthsApart(); }
    void SetMonthsApart(std::int32_t value) { FDateRange->SetMonthsApart(value); }
    std::int32_t YearsApart() const { return FDateRange->YearsApart(); }
    void SetYearsApart(std::int32_t value) { FDateRange->SetYearsApart(value); }
    std::int32_t Days360USApart() const { return FDateRange->Days360USApart(); }
    std::int32_t Days360EUApart() const { return FDateRange->Days360EUApart(); }
    std::int32_t WeekDaysApart() const { return FDateRange->WeekDaysApart(); }
    std::int32_t WeekendDaysApart() const { return FDateRange->WeekendDaysApart(); }

    // Only forwards; pair it with this class's EndUpdate, not the range's, so the section is
    // refreshed too.
    void BeginUpdate() { FDateRange->BeginUpdate(); }
    // Recalculates once and brings the section up to date (the range fires no events here).
    void EndUpdate();
    void GetYMDApart(std::int32_t &years, std::int32_t &months, std::int32_t &days) const
    {
        FDateRange->GetYMDApart(years, months, days);
    }
    void SetYMDApart(std::int32_t years, std::int32_t months, std::int32_t days)
    {
        FDateRange->SetYMDApart(years, months, days);
    }
    void ThisYear() { FDateRange->ThisYear(); }
    void ThisMonth() { FDateRange->ThisMonth(); }
    void YTD() { FDateRange->YTD(); }
    void MTD() { FDateRange->MTD(); }
    void Today() { FDateRange->Today(); }
    void LastYear() { FDateRange->LastYear(); }
    void NextYear() { FDateRange->NextYear(); }
    void LastMonth() { FDateRange->LastMonth(); }
    void NextMonth() { FDateRange->NextMonth(); }

    // OnLanguageChange lives in the range itself, so these read and write FDateRange's member; the
    // events below are the component's own.
    TKrvDateLanguageEvent OnLanguageChange() const { return FDateRange->OnLanguageChange; }
    void SetOnLanguageChange(TKrvDateLanguageEvent value) { FDateRange->OnLanguageChange = std::move(value); }
    // Component-level events with a QObject sender, separate from the range's own events of the
    // same names.
    TNotifyEvent OnStartNullChange;
    TNotifyEvent OnStartDateChange;
    TNotifyEvent OnEndNullChange;
    TNotifyEvent OnEndDateChange;

protected:
    void NotifierDestroyed(QObject *sender) override;

private:
    void CopyToSection();
    void RangeChanged(const TNotifyEvent &event);
    void SectionChanged();

    // Constructed with this component as the link's owner.
    TKrvNotifierLink<TKrvFormatter, TKrvDateRangeCalc> FFormatter{this};
    bool FStoreValue = true;
    // Declared before the range, so the section is built first and destroyed last; the range is
    // gone before the section it keeps in step with.
    std::unique_ptr<TKrvYMDDurationSection> FYMDDurationSection;
    std::unique_ptr<TKrvDateRange> FDateRange;
};

// Same pattern as TKrvDateRangeCalc for date-times, paired with a days-to-milliseconds
// TKrvDurationSection.
class TKrvDateTimeRangeCalc : public TKrvBaseComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvDateTimeRangeCalc(QObject *owner = nullptr);
    ~TKrvDateTimeRangeCalc() override;

    TKrvDateTimeRange *DateTimeRange() const { return FDateTimeRange.get(); }
    TKrvDurationSection *AsDuration() const { return FDurationSection.get(); }

    TKrvLanguage Language() const { return FDateTimeRange->Language(); }
    void SetLanguage(TKrvLanguage value) { FDateTimeRange->SetLanguage(value); }
    bool IsLanguageStored() const { return Language() != DefaultLanguage; }
    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    bool IsRefDateTimeStored() const { return FStoreValue; }
    TKrvCalendarType CalendarTypeUsed() const { return FDateTimeRange->CalendarTypeUsed(); }
    bool Null() const { return FDateTimeRange->Null(); }
    bool StartNull() const { return FDateTimeRange->StartNull(); }
    void SetStartNull(bool value) { FDateTimeRange->SetStartNull(value); }
    bool EndNull() const { return FDateTimeRange->EndNull(); }
    void SetEndNull(bool value) { FDateTimeRange->SetEndNull(value); }

    TKrvRefDateTime StartDateTimeAsRefDateTime() const { return FDateTimeRange->StartDateTimeAsRefDateTime(); }
    void SetStartDateTimeAsRefDateTime(TKrvRefDateTime value) { FDateTimeRange->SetStartDateTimeAsRefDateTime(value); }
    TKrvRefDateTime EndDateTimeAsRefDateTime() const { return FDateTimeRange->EndDateTimeAsRefDateTime(); }
    void SetEndDateTimeAsRefDateTime(TKrvRefDateTime value) { FDateTimeRange->SetEndDateTimeAsRefDateTime(value); }
    TDateTime StartDateTimeAsDateTime() const { return FDateTimeRange->StartDateTimeAsDateTime(); }
    void SetStartDateTimeAsDateTime(TDateTime value) { FDateTimeRange->SetStartDateTimeAsDateTime(value); }
    TDateTime EndDateTimeAsDateTime() const { return FDateTimeRange->EndDateTimeAsDateTime(); }
    void SetEndDateTimeAsDateTime(TDateTime value) { FDateTimeRange->SetEndDateTimeAsDateTime(value); }
    QString StartDateTimeAsString() const { return FDateTimeRange->StartDateTimeAsString(); }
    void SetStartDateTimeAsString(const QString &value) { FDateTimeRange->SetStartDateTimeAsString(value); }
    QString EndDateTimeAsString() const { return FDateTimeRange->EndDateTimeAsString(); }
    void SetEndDateTimeAsString(const QString &value) { FDateTimeRange->SetEndDateTimeAsString(value); }
    TKrvRefDate StartDateAsRefDate() const { return FDateTimeRange->StartDateAsRefDate(); }
    void SetStartDateAsRefDate(TKrvRefDate value) { FDateTimeRange->SetStartDateAsRefDate(value); }
    TKrvRefDate EndDateAsRefDate() const { return FDateTimeRange->EndDateAsRefDate(); }
    void SetEndDateAsRefDate(TKrvRefDate value) { FDateTimeRange->SetEndDateAsRefDate(value); }
    double StartTime() const { return FDateTimeRange->StartTime(); }
    void SetStartTime(double value) { FDateTimeRange->SetStartTime(value); }
    double EndTime() const { return FDateTimeRange->EndTime(); }
    void SetEndTime(double value) { FDateTimeRange->SetEndTime(value); }
    TKrvFixedDate FixedDate() const { return FDateTimeRange->FixedDate(); }
    void SetFixedDate(TKrvFixedDate value) { FDateTimeRange->SetFixedDate(value); }
    TKrvEndTime EndTimeType() const { return FDateTimeRange->EndTimeType(); }
    void SetEndTimeType(TKrvEndTime value) { FDateTimeRange->SetEndTimeType(value); }

    double DaysApart() const { return FDateTimeRange->DaysApart(); }
    void SetDaysApart(double value) { FDateTimeRange->SetDaysApart(value); }
    double WeeksApart() const { return FDateTimeRange->WeeksApart(); }
    void SetWeeksApart(double value) { FDateTimeRange->SetWeeksApart(value); }
    std::int32_t MonthsApart() const { return FDateTimeRange->MonthsApart(); }
    void SetMonthsApart(std::int32_t value) { FDateTimeRange->SetMonthsApart(value); }
    std::int32_t YearsApart() const { return FDateTimeRange->YearsApart(); }
    void SetYearsApart(std::int32_t value) { FDateTimeRange->SetYearsApart(value); }
    double HoursApart() const { return FDateTimeRange->HoursApart(); }
    void SetHoursApart(double value) { FDateTimeRange->SetHoursApart(value); }
    double MinutesApart() const { return FDateTimeRange->MinutesApart(); }
    void SetMinutesApart(double value) { FDateTimeRange->SetMinutesApart(value); }
    double SecondsApart() const { return FDateTimeRange->SecondsApart(); }
    void SetSecondsApart(double value) { FDateTimeRange->SetSecondsApart(value); }
    double MillisecondsApart() const { return FDateTimeRange->MillisecondsApart(); }
    void SetMillisecondsApart(double value) { FDateTimeRange->SetMillisecondsApart(value); }
    TKrvDuration Duration() const { return FDateTimeRange->Duration(); }
    void SetDuration(const TKrvDuration &value) { FDateTimeRange->SetDuration(value); }

    // As in TKrvDateRangeCalc, end with this class's EndUpdate so the section follows.
    void BeginUpdate() { FDateTimeRange->BeginUpdate(); }
    // Recalculates once and brings the section up to date (the range fires no events here).
    void EndUpdate();
    void ThisYear() { FDateTimeRange->ThisYear(); }
    void ThisMonth() { FDateTimeRange->ThisMonth(); }
    void YTD() { FDateTimeRange->YTD(); }
    void MTD() { FDateTimeRange->MTD(); }
    void LastYear() { FDateTimeRange->LastYear(); }
    void NextYear() { FDateTimeRange->NextYear(); }
    void LastMonth() { FDateTimeRange->LastMonth(); }
    void NextMonth() { FDateTimeRange->NextMonth(); }

    TKrvDateLanguageEvent OnLanguageChange() const { return FDateTimeRange->OnLanguageChange; }
    void SetOnLanguageChange(TKrvDateLanguageEvent value) { FDateTimeRange->OnLanguageChange = std::move(value); }
    TNotifyEvent OnStartNullChange;
    TNotifyEvent OnStartDateTimeChange;
    TNotifyEvent OnEndNullChange;
    TNotifyEvent OnEndDateTimeChange;

protected:
    void NotifierDestroyed(QObject *sender) override;

private:
    void CopyToSection();
    void RangeChanged(const TNotifyEvent &event);
    void SectionChanged();

    TKrvNotifierLink<TKrvFormatter, TKrvDateTimeRangeCalc> FFormatter{this};
    bool FStoreValue = true;
    // Same member order as in TKrvDateRangeCalc: the range is destroyed before its section.
    std::unique_ptr<TKrvDurationSection> FDurationSection;
    std::unique_ptr<TKrvDateTimeRange> FDateTimeRange;
};
