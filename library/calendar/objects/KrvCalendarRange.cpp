/*
 * Two range objects each own a pair of ends, one date-only and one date-and-time, and recompute
 * the distances between those ends in several units whenever an end reports a change. Both only
 * recompute when no update is in progress, and each range passes the end's event on to its own
 * listener. Setting a distance moves the end that is not fixed, and the preset methods set both
 * ends from today's date. The section classes hold a years-months-days duration or a
 * day-to-millisecond duration. Each calculator component couples one range with one section both
 * ways: range changes are copied into the section, and section changes are written back into the
 * range, except while loading.
 */
#include "KrvCalendarRange.h"

#include "KrvCalendarTools.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
// Ceiling for every clamped distance and day count below.
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Ends may lie anywhere in the 32-bit range (a null end reads as −2147483648): differences are
// taken in 64 bits and a distance beyond the 32-bit range is held at its largest value.
std::int32_t Distance(std::int64_t a, std::int64_t b)
{
    // Worked example: with a = 2147483647 and b = −2147483648, d is 4294967295, so the result is
    // held at 2147483647.
    const std::int64_t d = a > b ? a - b : b - a;
    return static_cast<std::int32_t>(d > Int32Max ? Int32Max : d);
}

// Goes through Distance, so −2147483648 yields 2147483647 instead of overflowing.
std::int32_t Magnitude(std::int32_t v) { return Distance(v, 0); }

// A day moved by n days, wrapping as the engine's conversions do.
TKrvRefDate Shift(TKrvRefDate rd, std::int64_t days) { return static_cast<TKrvRefDate>(std::int64_t{rd} + days); }

// −v without overflow for −2147483648 (which has no positive twin and stays as it is).
std::int32_t Negated(std::int32_t v) { return static_cast<std::int32_t>(-std::int64_t{v}); }

// Reads today's Gregorian date from the clock and turns it into a ref date; every preset below
// starts from this.
TKrvRefDate Today() { return GregorianYMDToRefDate(TodayAsYMD()); }

// Gives the time of day that SetRange puts on the end day. An unlisted type falls through to the
// seconds form.
double EndTimeOf(TKrvEndTime type)
{
    switch (type) {
    case etMinute:
        return TKrvHMS(23, 59, 0, 0).TimeValue();
    case etMillisecond:
        return TKrvHMS(23, 59, 59, 999).TimeValue();
    case etSecond:
    default:
        return TKrvHMS(23, 59, 59, 0).TimeValue();
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------
// TKrvDateRange

TKrvDateRange::TKrvDateRange()
    : FStartDate(std::make_unique<TKrvDate>())
    , FEndDate(std::make_unique<TKrvDate>())
{
    // Each end event goes through EndChanged, so the derived fields are already current when the
    // range's own listener runs.
    FStartDate->OnDateChange = [this](TKrvBaseClass *) { EndChanged(OnStartDateChange); };
    FStartDate->OnNullChange = [this](TKrvBaseClass *) { EndChanged(OnStartNullChange); };
    FEndDate->OnDateChange = [this](TKrvBaseClass *) { EndChanged(OnEndDateChange); };
    FEndDate->OnNullChange = [this](TKrvBaseClass *) { EndChanged(OnEndNullChange); };
    // Cleared before the presets run, so the duration has a defined state before any end has been
    // set.
    FYMDDuration.Clear();
    ThisMonth();
    // Recalculated once more after ThisMonth, so every derived field matches the ends whether or
    // not setting them raised events.
    Recalculate();
}

// The end callbacks capture this. Clearing them keeps anything raised while the owned ends are
// torn down from reaching a range that is already being destroyed.
TKrvDateRange::~TKrvDateRange()
{
    FStartDate->OnDateChange = nullptr;
    FStartDate->OnNullChange = nullptr;
    FEndDate->OnDateChange = nullptr;
    FEndDate->OnNullChange = nullptr;
}

void TKrvDateRange::EndChanged(const TKrvDateNotifyEvent &event)
{
    // While FUpdating is set, nothing is recomputed and no event fires. EndUpdate later recomputes
    // once, but it does not replay these events.
    if (FUpdating)
        return;
    Recalculate();
    if (event)
        event(this);
}

void TKrvDateRange::Recalculate()
{
    const TKrvRefDate a = FStartDate->AsRefDate();
    const TKrvRefDate b = FEndDate->AsRefDate();
    const TKrvCalendarType c = CalendarTypeUsed();
    // Distance ignores which end is earlier, so every field here is a non-negative magnitude.
    FDays = Distance(a, b);
    // Whole weeks and fortnights are truncated: 20 days gives 2 weeks and 1 fortnight.
    FWeeks = FDays / 7;
    FFortnights = FDays / 14;
    // Both ends are snapped to their week starts first. Two ends in the same week give 0 even when
    // they are 6 days apart, while neighbouring days on either side of a week start give 1.
    FCalendarWeeks = Distance(StartOfWeek(a), StartOfWeek(b)) / 7;
    FISOWeeks = Distance(StartOfISOWeek(a), StartOfISOWeek(b)) / 7;
    // MonthsBetween and YearsBetween may be signed; Magnitude keeps the stored counts
    // non-negative.
    FCalendarMonths = Magnitude(MonthsBetween(a, b, c));
    FCalendarYears = Magnitude(YearsBetween(a, b, c));
    FYMDDuration.SetDurationFromRefDates(a, b, c);
    // The flag false feeds FDays360US and the flag true feeds FDays360EU.
    FDays360US = Magnitude(Days360Between(a, b, false, c));
    FDays360EU = Magnitude(Days360Between(a, b, true, c));
    FWeekendDays = WeekendDaysInRange(a, b);
    // The days apart are those after the earlier end: an earlier end on a weekend is not one of
    // them, or a Saturday-to-Sunday range would have −1 week days.
    const TKrvRefDate lo = a < b ? a : b;
    const TKrvRefDate hi = a < b ? b : a;
    // Worked example: Friday to Monday gives FDays = 3, and Saturday through Monday holds 2
    // weekend days, so FWeekDays = 1. Equal ends give 0 without asking for a range that starts
    // after its end.
    FWeekDays = FDays - (lo == hi ? 0 : WeekendDaysInRange(Shift(lo, 1), hi));
}

void TKrvDateRange::EndUpdate()
{
    // Calling this with no update pending does nothing. After the recompute, no change event is
    // raised.
    if (!FUpdating)
        return;
    FUpdating = false;
    Recalculate();
}

void TKrvDateRange::SetLanguage(TKrvLanguage value)
{
    // Setting the same language is ignored. The listener is told the new value before either end
    // changes.
    if (value == Language())
        return;
    if (OnLanguageChange)
        OnLanguageChange(this, value);
    FStartDate->SetLanguage(value);
    FEndDate->SetLanguage(value);
}

// Both ends are handed the same formatter pointer, and null is passed through as it is.
void TKrvDateRange::SetFormatter(TKrvDateFormatter *value)
{
    FStartDate->SetFormatter(value);
    FEndDate->SetFormatter(value);
}

void TKrvDateRange::SetNullFormatter(TKrvNullFormatter *value)
{
    FStartDate->SetNullFormatter(value);
    FEndDate->SetNullFormatter(value);
}

template <typename Step>
void TKrvDateRange::MoveFreeEnd(Step &&step)
{
    // The step receives the fixed end's day and a sign: −1 moves the start backwards from a fixed
    // end, and +1 moves the end forwards from the start. Worked example: with a fixed start of
    // 100, SetDaysApart(10) puts the end at 110; with a fixed end of 100, it puts the start at 90.
    if (FFixedDate == fdEnd)
        FStartDate->SetAsRefDate(step(FEndDate->AsRefDate(), -1));
    else
        FEndDate->SetAsRefDate(step(FStartDate->AsRefDate(), 1));
}

void TKrvDateRange::SetDaysApart(std::int32_t value)
{
    // A negative value puts the free end on the other side of the fixed one. With start 100 and
    // value −5, the end becomes 95 and FDays reads 5.
    if (value == FDays)
        return;
    MoveFreeEnd([value](TKrvRefDate fixed, int sign) { return Shift(fixed, sign * std::int64_t{value}); });
}

std::int32_t TKrvDateRange::DaysInRange() const
{
    // Both ends count, so 0 days apart gives 1 day in range; the count is held at Int32Max.
    return static_cast<std::int32_t>(FDays < Int32Max ? FDays + 1 : Int32Max);
}

void TKrvDateRange::SetDaysInRange(std::int32_t value)
{
    // The sign is dropped and one day is taken off. Both 0 and 1 give 0 apart, 10 and −10 give 9,
    // and −2147483648 gives 2147483647, which still fits in 32 bits.
    const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
    SetDaysApart(value == 0 ? 0 : static_cast<std::int32_t>(magnitude - 1));
}

void TKrvDateRange::SetWeeksApart(std::int32_t value)
{
    if (value == FWeeks)
        return;
    // The product is formed in 64 bits, so large week counts do not overflow before Shift.
    MoveFreeEnd([value](TKrvRefDate fixed, int sign) { return Shift(fixed, sign * 7 * std::int64_t{value}); });
}

void TKrvDateRange::SetFortnightsApart(std::int32_t value)
{
    if (value == FFortnights)
        return;
    MoveFreeEnd([value](TKrvRefDate fixed, int sign) { return Shift(fixed, sign * 14 * std::int64_t{value}); });
}

void TKrvDateRange::SetMonthsApart(std::int32_t value)
{
    // FCalendarMonths is a magnitude, so a negative value never matches it and always moves the
    // free end.
    if (value == FCalendarMonths)
        return;
    const TKrvCalendarType c = CalendarTypeUsed();
    MoveFreeEnd([value, c](TKrvRefDate fixed, int sign) {
        // On the backward side the count is negated with Negated, which avoids overflow for the
        // smallest int32.
        return AddMonthsToRefDate(fixed, sign > 0 ? value : Negated(value), c);
    });
}

void TKrvDateRange::SetYearsApart(std::int32_t value)
{
    if (value == FCalendarYears)
        return;
    const TKrvCalendarType c = CalendarTypeUsed();
    MoveFreeEnd([value, c](TKrvRefDate fixed, int sign) {
        return AddYearsToRefDate(fixed, sign > 0 ? value : Negated(value), c);
    });
}

void TKrvDateRange::GetYMDApart(std::int32_t &years, std::int32_t &months, std::int32_t &days) const
{
    FYMDDuration.Decode(years, months, days);
}

void TKrvDateRange::SetYMDApart(std::int32_t years, std::int32_t months, std::int32_t days)
{
    // Compares against the stored fields directly; a request equal to the current duration moves
    // nothing.
    if (years == FYMDDuration.FYears && months == FYMDDuration.FMonths && days == FYMDDuration.FDays)
        return;
    const TKrvCalendarType c = CalendarTypeUsed();
    MoveFreeEnd([=](TKrvRefDate fixed, int sign) {
        // From the fixed end, days are added first, then months, then years, each in the direction
        // of the sign. Month lengths vary, so changing this order can land on a different day.
        const TKrvRefDate d = Shift(fixed, sign * std::int64_t{days});
        const TKrvRefDate m = AddMonthsToRefDate(d, sign > 0 ? months : Negated(months), c);
        return AddYearsToRefDate(m, sign > 0 ? years : Negated(years), c);
    });
}

void TKrvDateRange::ThisYear()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    // Uses the year of today in the range's calendar, so the start and end are that calendar's
    // year bounds.
    const std::int32_t year = RefDateToYMD(::Today(), c).FYear;
    FStartDate->SetAsRefDate(YearStartRefDate(year, c));
    FEndDate->SetAsRefDate(YearEndRefDate(year, c));
}

void TKrvDateRange::ThisMonth()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const TKrvRefDate today = ::Today();
    FStartDate->SetAsRefDate(RefDateToMonthStart(today, c));
    FEndDate->SetAsRefDate(RefDateToMonthEnd(today, c));
}

void TKrvDateRange::YTD()
{
    const TKrvRefDate today = ::Today();
    FStartDate->SetAsRefDate(RefDateToYearStart(today, CalendarTypeUsed()));
    FEndDate->SetAsRefDate(today);
}

void TKrvDateRange::MTD()
{
    const TKrvRefDate today = ::Today();
    FStartDate->SetAsRefDate(RefDateToMonthStart(today, CalendarTypeUsed()));
    FEndDate->SetAsRefDate(today);
}

void TKrvDateRange::Today()
{
    const TKrvRefDate today = ::Today();
    FStartDate->SetAsRefDate(today);
    FEndDate->SetAsRefDate(today);
}

void TKrvDateRange::LastYear()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const std::int32_t year = RefDateToYMD(::Today(), c).FYear - 1;
    // The end is set before the start, so the end's events reach listeners first.
    FEndDate->SetAsRefDate(YearEndRefDate(year, c));
    FStartDate->SetAsRefDate(YearStartRefDate(year, c));
}

void TKrvDateRange::NextYear()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const std::int32_t year = RefDateToYMD(::Today(), c).FYear + 1;
    FStartDate->SetAsRefDate(YearStartRefDate(year, c));
    FEndDate->SetAsRefDate(YearEndRefDate(year, c));
}

void TKrvDateRange::LastMonth()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    // The day before this month's first day is the last day of the previous month. For a day in
    // March, this gives the end of February, and the start is that month's first day.
    const TKrvRefDate last = Shift(RefDateToMonthStart(::Today(), c), -1);
    FEndDate->SetAsRefDate(last);
    FStartDate->SetAsRefDate(RefDateToMonthStart(last, c));
}

void TKrvDateRange::NextMonth()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    // The day after this month's last day is the first day of the next month, and its month end
    // becomes the range end.
    const TKrvRefDate first = Shift(RefDateToMonthEnd(::Today(), c), 1);
    FStartDate->SetAsRefDate(first);
    FEndDate->SetAsRefDate(RefDateToMonthEnd(first, c));
}

// ---------------------------------------------------------------------------------------------
// TKrvDateTimeRange

TKrvDateTimeRange::TKrvDateTimeRange()
    : FStartDateTime(std::make_unique<TKrvDateTime>())
    , FEndDateTime(std::make_unique<TKrvDateTime>())
{
    FStartDateTime->OnDateChange = [this](TKrvBaseClass *) { EndChanged(OnStartDateTimeChange); };
    FStartDateTime->OnNullChange = [this](TKrvBaseClass *) { EndChanged(OnStartNullChange); };
    FEndDateTime->OnDateChange = [this](TKrvBaseClass *) { EndChanged(OnEndDateTimeChange); };
    FEndDateTime->OnNullChange = [this](TKrvBaseClass *) { EndChanged(OnEndNullChange); };
    // FEndTime must be set before ThisMonth, because SetRange stamps the end day with it.
    FEndTime = EndTimeOf(FEndTimeType);
    ThisMonth();
    Recalculate();
}

TKrvDateTimeRange::~TKrvDateTimeRange()
{
    FStartDateTime->OnDateChange = nullptr;
    FStartDateTime->OnNullChange = nullptr;
    FEndDateTime->OnDateChange = nullptr;
    FEndDateTime->OnNullChange = nullptr;
}

void TKrvDateTimeRange::EndChanged(const TKrvDateNotifyEvent &event)
{
    if (FUpdating)
        return;
    Recalculate();
    if (event)
        event(this);
}

// The difference of the Julian Days, taken as whole days plus the difference of the times of day:
// the same value, without the rounding of two Julian Days near 2.4 million (tens of microseconds).
void TKrvDateTimeRange::Recalculate()
{
    const TKrvRefDate a = FStartDateTime->AsRefDate();
    const TKrvRefDate b = FEndDateTime->AsRefDate();
    const TKrvCalendarType c = CalendarTypeUsed();
    // Worked example: day 10 at 0.25 against day 12 at 0.75 gives (10 − 12) + (0.25 − 0.75) =
    // −2.5. fabs turns that into 2.5 days, which is 60 hours.
    const double days = static_cast<double>(std::int64_t{a} - b) + (FStartDateTime->AsTime() - FEndDateTime->AsTime());
    FDays = std::fabs(days);
    // Unlike the date range, every unit here is fractional; only the months and years are whole
    // counts.
    FWeeks = FDays / 7;
    FHours = FDays * 24;
    FMinutes = FHours * 60;
    FSeconds = FMinutes * 60;
    FMilliseconds = FSeconds * 1000;
    FCalendarMonths = Magnitude(MonthsBetween(a, b, c));
    FCalendarYears = Magnitude(YearsBetween(a, b, c));
    // The duration is built from the unsigned day count, so it carries no direction.
    FDuration = TKrvDuration(FDays);
}

void TKrvDateTimeRange::EndUpdate()
{
    if (!FUpdating)
        return;
    FUpdating = false;
    Recalculate();
}

void TKrvDateTimeRange::SetLanguage(TKrvLanguage value)
{
    if (value == Language())
        return;
    if (OnLanguageChange)
        OnLanguageChange(this, value);
    FStartDateTime->SetLanguage(value);
    FEndDateTime->SetLanguage(value);
}

void TKrvDateTimeRange::SetFormatter(TKrvDateFormatter *value)
{
    FStartDateTime->SetFormatter(value);
    FEndDateTime->SetFormatter(value);
}

void TKrvDateTimeRange::SetNullFormatter(TKrvNullFormatter *value)
{
    FStartDateTime->SetNullFormatter(value);
    FEndDateTime->SetNullFormatter(value);
}

void TKrvDateTimeRange::SetEndTimeType(TKrvEndTime value)
{
    // Only FEndTime changes. The current ends keep their times, and the new value applies at the
    // next SetRange.
    if (value == FEndTimeType)
        return;
    FEndTimeType = value;
    FEndTime = EndTimeOf(value);
}

void TKrvDateTimeRange::MoveByDays(double days)
{
    // Moves by Julian day, so the free end's time of day shifts too. A fixed start at midnight
    // plus 1.5 days puts the end at noon.
    if (FFixedDate == fdEnd)
        FStartDateTime->SetAsJulianDay(FEndDateTime->AsJulianDay() - days);
    else
        FEndDateTime->SetAsJulianDay(FStartDateTime->AsJulianDay() + days);
}

void TKrvDateTimeRange::SetDaysApart(double value)
{
    // Exact double comparison; any differing value moves the free end.
    if (value != FDays)
        MoveByDays(value);
}

void TKrvDateTimeRange::SetWeeksApart(double value)
{
    if (value != FWeeks)
        MoveByDays(value * 7);
}

void TKrvDateTimeRange::SetHoursApart(double value)
{
    // Converts hours to days: 36 hours becomes 1.5 days.
    if (value != FHours)
        MoveByDays(value / 24);
}

void TKrvDateTimeRange::SetMinutesApart(double value)
{
    if (value != FMinutes)
        MoveByDays(value / 1440);
}

void TKrvDateTimeRange::SetSecondsApart(double value)
{
    // There are 86400 seconds in a day, so 43200 seconds becomes 0.5 days.
    if (value != FSeconds)
        MoveByDays(value / 86400);
}

void TKrvDateTimeRange::SetMillisecondsApart(double value)
{
    if (value != FMilliseconds)
        MoveByDays(value / 86400000);
}

// The free end's date moves; its time of day stays.
template <typename Step>
void TKrvDateTimeRange::MoveFreeEndDate(Step &&step)
{
    if (FFixedDate == fdEnd)
        FStartDateTime->SetAsRefDate(step(FEndDateTime->AsRefDate(), -1));
    else
        FEndDateTime->SetAsRefDate(step(FStartDateTime->AsRefDate(), 1));
}

void TKrvDateTimeRange::SetMonthsApart(std::int32_t value)
{
    // Compared with the month magnitude, as in the date range; only the free end's date moves.
    if (value == FCalendarMonths)
        return;
    const TKrvCalendarType c = CalendarTypeUsed();
    MoveFreeEndDate([value, c](TKrvRefDate fixed, int sign) {
        return AddMonthsToRefDate(fixed, sign > 0 ? value : Negated(value), c);
    });
}

void TKrvDateTimeRange::SetYearsApart(std::int32_t value)
{
    if (value == FCalendarYears)
        return;
    const TKrvCalendarType c = CalendarTypeUsed();
    MoveFreeEndDate([value, c](TKrvRefDate fixed, int sign) {
        return AddYearsToRefDate(fixed, sign > 0 ? value : Negated(value), c);
    });
}

void TKrvDateTimeRange::SetDuration(const TKrvDuration &value)
{
    if (value == FDuration)
        return;
    // The duration becomes days and goes through SetDaysApart, so the free end moves as it would
    // for a day count.
    SetDaysApart(static_cast<double>(value.AsDays()));
}

void TKrvDateTimeRange::SetRange(TKrvRefDate startDay, TKrvRefDate endDay, bool endFirst)
{
    // The start always gets time 0 and the end gets FEndTime; endFirst only chooses which end's
    // events fire first.
    if (endFirst)
        FEndDateTime->SetDateAndTime(endDay, FEndTime);
    FStartDateTime->SetDateAndTime(startDay, 0);
    if (!endFirst)
        FEndDateTime->SetDateAndTime(endDay, FEndTime);
}

void TKrvDateTimeRange::ThisYear()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const std::int32_t year = RefDateToYMD(::Today(), c).FYear;
    SetRange(YearStartRefDate(year, c), YearEndRefDate(year, c), false);
}

void TKrvDateTimeRange::ThisMonth()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const TKrvRefDate today = ::Today();
    SetRange(RefDateToMonthStart(today, c), RefDateToMonthEnd(today, c), false);
}

// One reading of the clock, so that the start and the end belong to the same "now".
void TKrvDateTimeRange::YTD()
{
    const TKrvClockReading now = ReadLocalClock();
    const TKrvRefDate today = GregorianYMDToRefDate(now.Date);
    FStartDateTime->SetDateAndTime(RefDateToYearStart(today, CalendarTypeUsed()), 0);
    // The end gets the clock's time of day, not FEndTime.
    FEndDateTime->SetDateAndTime(today, now.Time.TimeValue());
}

void TKrvDateTimeRange::MTD()
{
    const TKrvClockReading now = ReadLocalClock();
    const TKrvRefDate today = GregorianYMDToRefDate(now.Date);
    FStartDateTime->SetDateAndTime(RefDateToMonthStart(today, CalendarTypeUsed()), 0);
    FEndDateTime->SetDateAndTime(today, now.Time.TimeValue());
}

void TKrvDateTimeRange::LastYear()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const std::int32_t year = RefDateToYMD(::Today(), c).FYear - 1;
    // As in the date range, the end of last year is set before its start.
    SetRange(YearStartRefDate(year, c), YearEndRefDate(year, c), true);
}

void TKrvDateTimeRange::NextYear()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const std::int32_t year = RefDateToYMD(::Today(), c).FYear + 1;
    SetRange(YearStartRefDate(year, c), YearEndRefDate(year, c), false);
}

void TKrvDateTimeRange::LastMonth()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const TKrvRefDate last = Shift(RefDateToMonthStart(::Today(), c), -1);
    // The day before this month's start is last month's final day; its month start becomes the
    // range start, with the end set first.
    SetRange(RefDateToMonthStart(last, c), last, true);
}

void TKrvDateTimeRange::NextMonth()
{
    const TKrvCalendarType c = CalendarTypeUsed();
    const TKrvRefDate first = Shift(RefDateToMonthEnd(::Today(), c), 1);
    SetRange(first, RefDateToMonthEnd(first, c), false);
}

// ---------------------------------------------------------------------------------------------
// Sections

TKrvYMDDurationSection::TKrvYMDDurationSection() { FYMDDuration.Clear(); }

// Changed, and with it OnChange, runs only when the part really changes.
void TKrvYMDDurationSection::SetPart(std::int32_t &field, std::int32_t value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TKrvYMDDurationSection::GetRange(std::int32_t &years, std::int32_t &months, std::int32_t &days) const
{
    FYMDDuration.Decode(years, months, days);
}

void TKrvYMDDurationSection::SetRange(std::int32_t years, std::int32_t months, std::int32_t days)
{
    // This method calls no Changed itself, which keeps CopyToSection from feeding back into the
    // range.
    FYMDDuration.Encode(years, months, days);
}

TKrvDurationSection::TKrvDurationSection() { FDuration.Clear(); }

void TKrvDurationSection::SetPart(void (TKrvDuration::*setter)(std::int32_t), std::int32_t current,
                                  std::int32_t value)
{
    // A null duration is written even when the part already matches.
    if (current == value && !FDuration.IsNull())
        return;
    (FDuration.*setter)(value);
    Changed();
}

void TKrvDurationSection::SetDuration(const TKrvDuration &value)
{
    if (value == FDuration)
        return;
    FDuration = value;
    Changed();
}

void TKrvDurationSection::GetRange(std::int32_t &days, std::int32_t &hours, std::int32_t &minutes,
                                   std::int32_t &seconds, std::int32_t &milliseconds) const
{
    FDuration.Decode(days, hours, minutes, seconds, milliseconds);
}

void TKrvDurationSection::SetRange(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                                   std::int32_t milliseconds)
{
    // Starts from a cleared duration with a positive sign, then sets every part; Changed is not
    // called here.
    Clear();
    FDuration.SetDays(days);
    FDuration.SetHours(hours);
    FDuration.SetMinutes(minutes);
    FDuration.SetSeconds(seconds);
    FDuration.SetMilliseconds(milliseconds);
}

void TKrvDurationSection::Clear()
{
    FDuration.Clear();
    // Clear also drops the sign, so a cleared section never reads as negative.
    FDuration.FNegative = false;
}

// ---------------------------------------------------------------------------------------------
// Components

TKrvDateRangeCalc::TKrvDateRangeCalc(QObject *owner)
    : TKrvBaseComponent(owner)
    , FYMDDurationSection(std::make_unique<TKrvYMDDurationSection>())
    , FDateRange(std::make_unique<TKrvDateRange>())
{
    // The section receives the current range before the range's events are hooked.
    CopyToSection();
    FDateRange->OnStartDateChange = [this](TKrvBaseClass *) { RangeChanged(OnStartDateChange); };
    FDateRange->OnStartNullChange = [this](TKrvBaseClass *) { RangeChanged(OnStartNullChange); };
    FDateRange->OnEndDateChange = [this](TKrvBaseClass *) { RangeChanged(OnEndDateChange); };
    FDateRange->OnEndNullChange = [this](TKrvBaseClass *) { RangeChanged(OnEndNullChange); };
    // A section edit goes to SectionChanged, which writes it into the range.
    FYMDDurationSection->OnChange = [this](TKrvBaseSection *) { SectionChanged(); };
}

TKrvDateRangeCalc::~TKrvDateRangeCalc()
{
    // Callbacks are cleared first, then the range is released before the section, so no event can
    // cross into a half-destroyed component.
    FYMDDurationSection->OnChange = nullptr;
    FDateRange->OnStartDateChange = nullptr;
    FDateRange->OnStartNullChange = nullptr;
    FDateRange->OnEndDateChange = nullptr;
    FDateRange->OnEndNullChange = nullptr;
    FDateRange->OnLanguageChange = nullptr;
    FDateRange.reset();
    FYMDDurationSection.reset();
}

void TKrvDateRangeCalc::SetFormatter(TKrvFormatter *value)
{
    // When Set reports false, the ends keep their formatters.
    if (!FFormatter.Set(value))
        return;
    // With no formatter, both ends receive null for the date and null formatters.
    FDateRange->SetFormatter(FFormatter ? FFormatter->DateFormatter() : nullptr);
    FDateRange->SetNullFormatter(FFormatter ? FFormatter->NullFormatter() : nullptr);
}

// The formatter component is going: its formatters have told the ends already, so the link here is
// dropped without calling back into it.
void TKrvDateRangeCalc::NotifierDestroyed(QObject *sender)
{
    if (!FFormatter.Forget(sender))
        return;
    FDateRange->SetFormatter(nullptr);
    FDateRange->SetNullFormatter(nullptr);
}

void TKrvDateRangeCalc::CopyToSection()
{
    std::int32_t years = 0, months = 0, days = 0;
    // A null range shows as 0 years, 0 months and 0 days in the section.
    if (!FDateRange->Null())
        FDateRange->GetYMDApart(years, months, days);
    FYMDDurationSection->SetRange(years, months, days);
}

void TKrvDateRangeCalc::RangeChanged(const TNotifyEvent &event)
{
    CopyToSection();
    // The section is kept in step even while loading; only the outgoing event is held back.
    if (!Loading() && event)
        event(this);
}

void TKrvDateRangeCalc::SectionChanged()
{
    // During loading, section edits do not move the range.
    if (Loading())
        return;
    std::int32_t years = 0, months = 0, days = 0;
    FYMDDurationSection->GetRange(years, months, days);
    // The range's resulting events come back through RangeChanged and CopyToSection, whose
    // SetRange calls no Changed, so the loop stops.
    FDateRange->SetYMDApart(years, months, days);
}

void TKrvDateRangeCalc::EndUpdate()
{
    // The range's EndUpdate raises no events, so the section has to be refreshed here.
    FDateRange->EndUpdate();
    CopyToSection();
}

TKrvDateTimeRangeCalc::TKrvDateTimeRangeCalc(QObject *owner)
    : TKrvBaseComponent(owner)
    , FDurationSection(std::make_unique<TKrvDurationSection>())
    , FDateTimeRange(std::make_unique<TKrvDateTimeRange>())
{
    CopyToSection();
    FDateTimeRange->OnStartDateTimeChange = [this](TKrvBaseClass *) { RangeChanged(OnStartDateTimeChange); };
    FDateTimeRange->OnStartNullChange = [this](TKrvBaseClass *) { RangeChanged(OnStartNullChange); };
    FDateTimeRange->OnEndDateTimeChange = [this](TKrvBaseClass *) { RangeChanged(OnEndDateTimeChange); };
    FDateTimeRange->OnEndNullChange = [this](TKrvBaseClass *) { RangeChanged(OnEndNullChange); };
    FDurationSection->OnChange = [this](TKrvBaseSection *) { SectionChanged(); };
}

TKrvDateTimeRangeCalc::~TKrvDateTimeRangeCalc()
{
    FDurationSection->OnChange = nullptr;
    FDateTimeRange->OnStartDateTimeChange = nullptr;
    FDateTimeRange->OnStartNullChange = nullptr;
    FDateTimeRange->OnEndDateTimeChange = nullptr;
    FDateTimeRange->OnEndNullChange = nullptr;
    FDateTimeRange->OnLanguageChange = nullptr;
    FDateTimeRange.reset();
    FDurationSection.reset();
}

void TKrvDateTimeRangeCalc::SetFormatter(TKrvFormatter *value)
{
    if (!FFormatter.Set(value))
        return;
    FDateTimeRange->SetFormatter(FFormatter ? FFormatter->DateFormatter() : nullptr);
    FDateTimeRange->SetNullFormatter(FFormatter ? FFormatter->NullFormatter() : nullptr);
}

void TKrvDateTimeRangeCalc::NotifierDestroyed(QObject *sender)
{
    if (!FFormatter.Forget(sender))
        return;
    FDateTimeRange->SetFormatter(nullptr);
    FDateTimeRange->SetNullFormatter(nullptr);
}

// The section's change (fired by SetDuration) comes back as a duration equal to the range's, which
// the range ignores.
void TKrvDateTimeRangeCalc::CopyToSection()
{
    // A null range clears the section, which also drops its sign.
    if (FDateTimeRange->Null())
        FDurationSection->Clear();
    else
        FDurationSection->SetDuration(FDateTimeRange->Duration());
}

void TKrvDateTimeRangeCalc::RangeChanged(const TNotifyEvent &event)
{
    CopyToSection();
    if (!Loading() && event)
        event(this);
}

void TKrvDateTimeRangeCalc::SectionChanged()
{
    // Goes through the range's SetDuration, which ignores a duration equal to its own.
    if (!Loading())
        FDateTimeRange->SetDuration(FDurationSection->Duration());
}

void TKrvDateTimeRangeCalc::EndUpdate()
{
    // As with the date calculator, the section is copied after the silent recompute.
    FDateTimeRange->EndUpdate();
    CopyToSection();
}
