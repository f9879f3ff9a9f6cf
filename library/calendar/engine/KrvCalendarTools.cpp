/*
 * Carries out the calendar engine's date arithmetic on reference dates and on system date-times
 * (TDateTime): Gregorian and Julian year-month-day conversions, month and year steps, weeks and
 * ISO weeks, spans between dates, star signs, Unix, Mac, Core Data and file-time stamps, and
 * Julian Days. Most procedures turn a year-month-day into a 64-bit day count with DaysOf, step on
 * that count with FloorDiv and FloorMod, and narrow the result through WrapRefDate. Current-date
 * readings go through ReadLocalClock, which calls the clock installed by SetLocalClock or else
 * reads the Qt local clock. Month and weekday checks throw EConvertError.
 */
#include "KrvCalendarTools.h"

#include "KrvExceptions.h"
#include "KrvMathTools.h"
#include "KrvResourcesGlobals.h"
#include "KrvTimeConstants.h"

#include <QDateTime>
#include <atomic>
#include <cmath>
#include <limits>

using KrvCalendarDetail::RaiseInvalidMonth;
using KrvCalendarDetail::WrapRefDate;

// Callers test the month before any MonthDays lookup and call this instead, because the table only
// has columns for months 1 to 12.
void KrvCalendarDetail::RaiseInvalidMonth() { throw EConvertError(GlobalString(rgInvalidMonth)); }

namespace {
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// [leap][month 1..12]; column 0 is unused.
constexpr std::int32_t MonthDays[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

bool IsJulian(TKrvCalendarType calendarType) { return calendarType == krvJulian; }

// Month length for a month known to be 1..12.
std::int32_t MonthLength(std::int32_t year, std::int32_t month, TKrvCalendarType calendarType)
{
    // Row 1 is the leap-year row, and the rows differ only in February: February 1900 has 28 days
    // in the Gregorian calendar and 29 in the Julian one.
    return MonthDays[IsLeapYear(year, calendarType) ? 1 : 0][month];
}

// NthDOW64 and CountDOWInRange throw this when a weekday number lies outside 1 (Sunday) to 7
// (Saturday).
[[noreturn]] void RaiseInvalidDOW() { throw EConvertError(GlobalString(rgInvalidDayOfTheWeek)); }

// The day-number arithmetic of the procedures below runs on 64-bit day counts, so that steps such
// as "the Sunday before" stay exact next to the ends of the 32-bit range; only results wrap.
std::int64_t DaysOf(std::int32_t year, std::int32_t month, std::int32_t day, TKrvCalendarType calendarType)
{
    // The unsigned cast folds both bounds into one test, since month 0 becomes 0xFFFFFFFF after
    // the subtraction. Months 1 to 12 take JulianDays or GregorianDays, and any other month number
    // takes the AnyMonth formulas defined below.
    if (static_cast<std::uint32_t>(month) - 1u < 12u)
        return IsJulian(calendarType) ? KrvCalendarDetail::JulianDays(year, month, day)
                                      : KrvCalendarDetail::GregorianDays(year, month, day);
    return IsJulian(calendarType) ? KrvCalendarDetail::JulianDaysAnyMonth(year, month, day)
                                  : KrvCalendarDetail::GregorianDaysAnyMonth(year, month, day);
}

// Day 1 is a Monday, so FloorMod(1, 7) + 1 = 2 = dowMonday and day 0 gives 1 = dowSunday. The
// floor modulus keeps negative days in range: day −1 gives 7 = dowSaturday.
std::int64_t DOW64(std::int64_t days) { return FloorMod(days, 7) + 1; }
// Uses ISO numbering, Monday = 1 to Sunday = 7. The Sunday remainder 0 becomes 7, and the other
// remainders already match.
std::int64_t ISODOW64(std::int64_t days)
{
    const std::int64_t r = FloorMod(days, 7);
    return r == 0 ? 7 : r;
}
// Gives the Sunday on or before the day: day 1 (Monday) gives day 0, and day 0 (a Sunday) gives
// itself.
std::int64_t StartOfWeek64(std::int64_t days) { return days - FloorMod(days, 7); }
// Gives the Monday on or before the day: day 0 (Sunday, ISO 7) gives 0 − 7 + 1 = −6.
std::int64_t StartOfISOWeek64(std::int64_t days) { return days - ISODOW64(days) + 1; }
// The Monday on or before the 7th is the first Monday on or after the 1st.
std::int64_t FirstMonday64(std::int64_t firstDay) { return StartOfISOWeek64(firstDay + 6); }

std::int32_t ISOWeeksInYear64(std::int64_t year, TKrvCalendarType calendarType)
{
    // Years next to the ends of the range come here as y − 1 or y + 1; the 32-bit leap rule wraps
    // with them, which only matters for dates no calendar reaches.
    const auto y = static_cast<std::int32_t>(year);
    const std::int64_t dow = DOW64(DaysOf(y, 1, 1, calendarType));
    // DOW 5 is Thursday and DOW 4 is Wednesday. A year has 53 ISO weeks when it begins on a
    // Thursday, or on a Wednesday in a leap year; every other year has 52.
    return (dow == 5 || (dow == 4 && IsLeapYear(y, calendarType))) ? 53 : 52;
}

// True when a day fraction rounds up to a whole day, where TKrvHMS::Encode wraps to 00:00.
bool RoundsToNextDay(double timeFraction)
{
    // A fraction such as 0.99999999999 is still below 1, yet llround(86399999.999…) gives
    // 86400000, a whole day.
    return timeFraction >= 0.0 && timeFraction < 1.0 && std::llround(timeFraction * MSecsPerDay) >= MSecsPerDay;
}

// Day and time of a reference or system date-time, with a time that rounds up to midnight carried
// into the next day.
void SplitWithCarry(double value, std::int64_t &day, TKrvHMS &hms)
{
    // The day is the truncated value and the time is its absolute fractional part, matching the RD
    // − t rule, so −2.25 splits into day −2 at 06:00. The carry adds one day for either sign,
    // because the time counts forward from that day's midnight.
    day = RefDateTimeToRefDate(value);
    const double t = TimeOfDayFraction(value);
    hms.Encode(t);
    if (RoundsToNextDay(t))
        ++day;
}

// The time is rounded to whole seconds and added forward from the day's midnight for either sign
// of the day. For example, 719163.5 with the Unix epoch gives 0 × 86400 + 43200 = 43200.
std::int64_t ToTimestamp(TKrvRefDateTime value, TKrvRefDate epoch)
{
    const std::int64_t day = RefDateTimeToRefDate(value);
    return (day - epoch) * SecsPerDay + std::llround(TimeOfDayFraction(value) * SecsPerDay);
}

TKrvRefDateTime FromTimestamp(std::int64_t seconds, TKrvRefDate epoch)
{
    const std::int64_t d = seconds / SecsPerDay; // truncating: s keeps the sign of seconds
    const std::int64_t s = seconds % SecsPerDay;
    const std::int64_t day = d + epoch;
    // Before 1 January 1 a negative remainder belongs to the day before, whose time counts forward
    // from its own midnight; composing D ± s/86400 there would name the wrong day.
    if (s < 0 && day <= 0)
        return static_cast<double>(day - 1) - static_cast<double>(SecsPerDay + s) / SecsPerDay;
    // Here s ≥ 0, or the day is positive, so day + t with a negative t still lands on the day
    // before. For example, −21600 seconds from the Unix epoch give 719163 − 0.25 = 719162.75,
    // which is 18:00 on the previous day.
    const double t = static_cast<double>(s) / SecsPerDay;
    return day >= 0 ? static_cast<double>(day) + t : static_cast<double>(day) - t;
}

// Converts whole days only: reference date 693595 becomes system date-time 1.0. The 64-bit count
// goes to double without wrapping.
TDateTime DaysToDateTime(std::int64_t days) { return static_cast<double>(days - DateTimeEpoch); }

void AddMonths(TKrvYMD &ymd, std::int32_t months, TKrvCalendarType calendarType)
{
    // A zero step returns at once and leaves every field as it was, FDayOfWeek included.
    if (months == 0)
        return;
    // Counting months from January of the start year lets floor division and modulus cross years
    // both ways. November (11) plus 3 gives m0 = 13, which is February of the next year; March
    // minus 5 gives m0 = −3, which is October of the year before.
    const std::int64_t m0 = std::int64_t{ymd.FMonth} - 1 + months; // months since January of FYear
    ymd.FYear = static_cast<std::int32_t>(std::int64_t{ymd.FYear} + FloorDiv(m0, 12));
    ymd.FMonth = static_cast<std::int32_t>(FloorMod(m0, 12) + 1);
    const std::int32_t length = MonthLength(ymd.FYear, ymd.FMonth, calendarType);
    // The day is clamped to the new month, so 31 January plus one month becomes 28 or 29 February,
    // and the weekday is then computed from the clamped date.
    if (ymd.FDay > length)
        ymd.FDay = length;
    ymd.FDayOfWeek = static_cast<std::int32_t>(DOW64(DaysOf(ymd.FYear, ymd.FMonth, ymd.FDay, calendarType)));
}

void AddYears(TKrvYMD &ymd, std::int32_t years, TKrvCalendarType calendarType)
{
    ymd.FYear = static_cast<std::int32_t>(std::int64_t{ymd.FYear} + years);
    // Only 29 February can fall out of its month when the year changes, and it becomes 28
    // February. There is no early return for zero, so a zero step still recomputes FDayOfWeek.
    if (ymd.FMonth == 2 && ymd.FDay == 29 && !IsLeapYear(ymd.FYear, calendarType))
        ymd.FDay = 28;
    ymd.FDayOfWeek = static_cast<std::int32_t>(DOW64(DaysOf(ymd.FYear, ymd.FMonth, ymd.FDay, calendarType)));
}

std::int64_t NthDOW64(TKrvDayInMonth dayInMonth, std::int32_t year, std::int32_t month,
                      TKrvCalendarType calendarType, std::int32_t dow)
{
    // Both checks run before MonthLength, so the table is read only for months 1 to 12.
    if (dow < 1 || dow > 7)
        RaiseInvalidDOW();
    if (month < 1 || month > 12)
        RaiseInvalidMonth();
    if (dayInMonth == dmLast) {
        // The last such weekday is found by counting back from the month's last day. For a month
        // ending on a Wednesday (DOW 4) and dow 1 (Sunday), e = 3, so the result is the last day
        // minus 3.
        const std::int64_t s = DaysOf(year, month, MonthLength(year, month, calendarType), calendarType);
        std::int64_t e = DOW64(s) - dow;
        if (e < 0)
            e += 7;
        return s - e;
    }
    const std::int64_t s = DaysOf(year, month, 1, calendarType);
    // Otherwise the first match is found forward from the 1st, and dmFirst to dmFourth add 0 to 3
    // weeks. If the 1st is a Friday (DOW 6) and dow is 2 (Monday), e = 3 gives the 4th, and
    // dmSecond moves it to the 11th.
    std::int64_t e = dow - DOW64(s);
    if (e < 0)
        e += 7;
    return s + e + 7 * std::int64_t{dayInMonth};
}

// A null pointer means no clock is installed, so HostClock is read. Being atomic, the pointer can
// be swapped by SetLocalClock while other threads read it.
std::atomic<TKrvLocalClock> LocalClock{nullptr};

TKrvClockReading HostClock()
{
    // One QDateTime reading supplies both the date and the time, so the two cannot come from
    // different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {TKrvYMD(d.year(), d.month(), d.day()), TKrvHMS(t.hour(), t.minute(), t.second(), t.msec())};
}
} // namespace

// ---------------------------------------------------------------------------------------------

namespace KrvCalendarDetail {
// The general formulas, valid for any month number: ⌊(367m − 362)/12⌋ counts the days before month
// m as if February had 30 days, and corr takes the excess back from March on.
std::int64_t GregorianDaysAnyMonth(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    // y1 counts the whole years before the date. Their leap days come from the floor divisions,
    // which stay exact for years at or below 0.
    const std::int64_t y1 = std::int64_t{year} - 1;
    const std::int64_t corr = month <= 2 ? 0 : (IsGregorianLeapYear(year) ? -1 : -2);
    // For 1 March of year 1, a common year: y1 = 0, ⌊(1101 − 362) / 12⌋ = 61 and corr = −2, so 0 +
    // 59 + 1 gives reference date 60.
    return GregorianEpoch - 1 + 365 * y1 + FloorDiv(y1, 4) - FloorDiv(y1, 100) + FloorDiv(y1, 400) +
           FloorDiv(367 * std::int64_t{month} - 362, 12) + corr + day;
}

std::int64_t JulianDaysAnyMonth(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    const std::int64_t y1 = std::int64_t{year} - 1;
    const std::int64_t corr = month <= 2 ? 0 : (IsJulianLeapYear(year) ? -1 : -2);
    // Uses the same count with the Julian leap rule (every fourth year, no century terms), started
    // from JulianEpoch: 1 January 1 gives JulianEpoch − 1 + 1 = −1.
    return JulianEpoch - 1 + 365 * y1 + FloorDiv(y1, 4) + FloorDiv(367 * std::int64_t{month} - 362, 12) + corr + day;
}
} // namespace KrvCalendarDetail

// Each conversion passes through the reference date that the date names in its own calendar, so 15
// October 1582 Gregorian becomes 5 October 1582 Julian.
TKrvYMD GregorianToJulianYMD(const TKrvYMD &ymd) noexcept { return RefDateToJulianYMD(GregorianYMDToRefDate(ymd)); }
TKrvYMD JulianToGregorianYMD(const TKrvYMD &ymd) noexcept { return RefDateToGregorianYMD(JulianYMDToRefDate(ymd)); }
std::int32_t GregorianToJulianYear(const TKrvYMD &ymd) noexcept { return RefDateToJulianYear(GregorianYMDToRefDate(ymd)); }
std::int32_t JulianToGregorianYear(const TKrvYMD &ymd) noexcept { return RefDateToGregorianYear(JulianYMDToRefDate(ymd)); }

double TimeOfDayFraction(double value) noexcept
{
    // Infinite and NaN values have no time of day and give 0.
    if (!std::isfinite(value))
        return 0.0;
    // The absolute value gives the time for both signs under the RD ± t rule: 2.25 and −2.25 both
    // give 0.25, which is 06:00.
    return std::fabs(value - std::trunc(value));
}

TKrvRefDate RefDateTimeToRefDate(TKrvRefDateTime value) noexcept
{
    // NaN gives what the processor's own truncating conversion gives: the "integer indefinite".
    if (std::isnan(value) || value <= -2147483649.0)
        return Int32Min;
    if (value >= 2147483648.0)
        return Int32Max;
    // The conversion truncates toward zero, matching the RD − t rule: −1.25 gives −1 and −0.5
    // gives 0. The bounds sit one unit past each end because values such as −2147483648.5 still
    // truncate into range.
    return static_cast<TKrvRefDate>(value);
}

TKrvRefDateTime YMDHMSToRefDateTime(const TKrvYMD &ymd, const TKrvHMS &hms, TKrvCalendarType calendarType) noexcept
{
    return ComposeDayAndTime(YMDToRefDate(ymd, calendarType), hms.TimeValue());
}

void RefDateTimeToYMDHMS(TKrvRefDateTime value, TKrvCalendarType calendarType, TKrvYMD &ymd, TKrvHMS &hms) noexcept
{
    std::int64_t day = 0;
    SplitWithCarry(value, day, hms);
    // A time that rounds up to midnight moves the date forward, so 23:59:59.9996 on 31 December
    // comes back as 1 January of the next year at 00:00:00.000.
    ymd = RefDateToYMD(WrapRefDate(day), calendarType);
}

TKrvRefDate DateTimeToRefDate(TDateTime value) noexcept
{
    // The system date-time is truncated toward zero before the shift, as its own sign rule
    // requires. For example, 1.75 gives 693595 (31 December 1899), and −1.25 (29 December 1899,
    // 06:00) gives 693593.
    return RefDateTimeToRefDate(std::trunc(value) + DateTimeEpoch);
}

// ---------------------------------------------------------------------------------------------

bool ValidGregorianYMD(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    // The month test comes first, so MonthLength sees only months 1 to 12. 29 February 1900 is
    // rejected, and 29 February 2000 is accepted.
    return month >= 1 && month <= 12 && day >= 1 && day <= MonthLength(year, month, krvGregorian);
}

bool ValidJulianYMD(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    return month >= 1 && month <= 12 && day >= 1 && day <= MonthLength(year, month, krvJulian);
}

// Checks against the Gregorian calendar only; FDayOfWeek takes no part.
bool ValidYMD(const TKrvYMD &ymd) noexcept { return ValidGregorianYMD(ymd.FYear, ymd.FMonth, ymd.FDay); }

namespace {
void Adjust(TKrvYMD &ymd, TKrvCalendarType calendarType)
{
    // The month is clamped first because MonthLength needs 1 to 12, and then the day is clamped to
    // that month. 30 February of a common year becomes 28 February, and month 13 becomes December.
    if (ymd.FMonth < 1)
        ymd.FMonth = 1;
    else if (ymd.FMonth > 12)
        ymd.FMonth = 12;
    const std::int32_t length = MonthLength(ymd.FYear, ymd.FMonth, calendarType);
    if (ymd.FDay < 1)
        ymd.FDay = 1;
    else if (ymd.FDay > length)
        ymd.FDay = length;
    ymd.FDayOfWeek = static_cast<std::int32_t>(DOW64(DaysOf(ymd.FYear, ymd.FMonth, ymd.FDay, calendarType)));
}
} // namespace

void AdjustGregorianYMD(TKrvYMD &ymd) noexcept { Adjust(ymd, krvGregorian); }
void AdjustJulianYMD(TKrvYMD &ymd) noexcept { Adjust(ymd, krvJulian); }
void AdjustYMD(TKrvYMD &ymd, TKrvCalendarType calendarType) noexcept
{
    // Any value other than krvJulian is treated as Gregorian.
    Adjust(ymd, IsJulian(calendarType) ? krvJulian : krvGregorian);
}

// The weekday of the day the record names, even where that day lies outside the 32-bit range.
void SetGregorianDOW(TKrvYMD &ymd) noexcept
{
    ymd.FDayOfWeek = static_cast<std::int32_t>(DOW64(DaysOf(ymd.FYear, ymd.FMonth, ymd.FDay, krvGregorian)));
}
void SetJulianDOW(TKrvYMD &ymd) noexcept
{
    ymd.FDayOfWeek = static_cast<std::int32_t>(DOW64(DaysOf(ymd.FYear, ymd.FMonth, ymd.FDay, krvJulian)));
}

// ---------------------------------------------------------------------------------------------

TKrvLocalClock SetLocalClock(TKrvLocalClock clock) noexcept { return LocalClock.exchange(clock); }

TKrvClockReading ReadLocalClock()
{
    // Each call loads the pointer again and takes a fresh reading, so ThisYear, ThisMonth and
    // ThisDay called one after another may see different readings.
    const TKrvLocalClock clock = LocalClock.load();
    return clock ? clock() : HostClock();
}

TKrvYMD TodayAsYMD()
{
    // The clock date is Gregorian, so the weekday is set with the Gregorian calendar.
    TKrvYMD today = ReadLocalClock().Date;
    SetGregorianDOW(today);
    return today;
}

std::int32_t ThisYear() { return ReadLocalClock().Date.FYear; }
std::int32_t ThisMonth() { return ReadLocalClock().Date.FMonth; }
std::int32_t ThisDay() { return ReadLocalClock().Date.FDay; }

TDateTime TodayAsDateTime()
{
    const TKrvYMD today = ReadLocalClock().Date;
    // Only the date is used, so the result is midnight of today, with the clock's time of day
    // dropped.
    return DaysToDateTime(DaysOf(today.FYear, today.FMonth, today.FDay, krvGregorian));
}
TDateTime YesterdayAsDateTime() { return TodayAsDateTime() - 1; }
TDateTime TomorrowAsDateTime() { return TodayAsDateTime() + 1; }
TKrvHMS NowAsHMS() { return ReadLocalClock().Time; }

// There is no carry here: 0.99999999999 gives 30 December 1899, while DateTimeToYMDHMS carries the
// same value into 31 December at 00:00.
TKrvYMD DateTimeToYMD(TDateTime value) noexcept { return RefDateToGregorianYMD(DateTimeToRefDate(value)); }

void DateTimeToYMDHMS(TDateTime value, TKrvYMD &ymd, TKrvHMS &hms) noexcept
{
    std::int64_t day = 0;
    SplitWithCarry(value, day, hms);
    // SplitWithCarry counts days from the system date-time epoch, so DateTimeEpoch is added before
    // the Gregorian conversion.
    ymd = RefDateToGregorianYMD(WrapRefDate(day + DateTimeEpoch));
}

// With no date to carry into, a time that rounds up to a whole day wraps to 00:00:00.000.
TKrvHMS DateTimeToHMS(TDateTime value) noexcept { return TKrvHMS::Create(TimeOfDayFraction(value)); }

// ---------------------------------------------------------------------------------------------

namespace {
constexpr std::int64_t FileTimeEpochInDT = -109205; // 1 January 1601 as a system date-time
// File-time ticks are 100 ns, so 10000 ticks make one millisecond.
constexpr std::int64_t TicksPerMSec = 10000;
} // namespace

std::int32_t RefDateToANSIDate(TKrvRefDate rd) noexcept { return WrapRefDate(std::int64_t{rd} - ANSIDateBase); }
TKrvRefDate ANSIDateToRefDate(std::int32_t ansiDate) noexcept { return WrapRefDate(std::int64_t{ansiDate} + ANSIDateBase); }
std::int32_t RefDateToMicrosoftDate(TKrvRefDate rd) noexcept { return WrapRefDate(std::int64_t{rd} - DateTimeEpoch); }
TKrvRefDate MicrosoftDateToRefDate(std::int32_t microsoftDate) noexcept
{
    return WrapRefDate(std::int64_t{microsoftDate} + DateTimeEpoch);
}

std::int64_t RefDateTimeToUnixTimestamp(TKrvRefDateTime value) noexcept { return ToTimestamp(value, UnixEpoch); }
TKrvRefDateTime UnixTimestampToRefDateTime(std::int64_t seconds) noexcept { return FromTimestamp(seconds, UnixEpoch); }
std::int64_t RefDateTimeToMacTimestamp(TKrvRefDateTime value) noexcept { return ToTimestamp(value, MacEpoch); }
TKrvRefDateTime MacTimestampToRefDateTime(std::int64_t seconds) noexcept { return FromTimestamp(seconds, MacEpoch); }
std::int64_t RefDateTimeToCoreDataTimestamp(TKrvRefDateTime value) noexcept { return ToTimestamp(value, CoreDataEpoch); }
TKrvRefDateTime CoreDataTimestampToRefDateTime(std::int64_t seconds) noexcept
{
    return FromTimestamp(seconds, CoreDataEpoch);
}

std::int64_t DateTimeToFileTime(TDateTime value) noexcept
{
    if (std::isnan(value))
        return 0;
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    // Whole days since the file-time epoch; a negative count is 31 December 1600 or earlier.
    const double days = std::trunc(value) - static_cast<double>(FileTimeEpochInDT);
    // Any day before 1 January 1601 gives 0, as NaN does above.
    if (days < 0)
        return 0;
    // This check runs before the multiplication below can overflow. The bound is about 10675199
    // days, the most whole days whose milliseconds still fit as ticks in 64 bits.
    if (days > static_cast<double>(Max / TicksPerMSec / MSecsPerDay))
        return Max;
    // Rounded, not truncated: a day fraction rarely holds a millisecond exactly, and truncating
    // would turn FileTimeToDateTime's 12:00:00.001 back into 12:00:00.000.
    const std::int64_t ms = static_cast<std::int64_t>(days) * MSecsPerDay +
                            std::llround(TimeOfDayFraction(value) * MSecsPerDay);
    // The midnight of 1 January 1601 itself gives ms = 0, and so returns 0.
    if (ms <= 0)
        return 0;
    // The added time can still push a day count that sits at the bound past the tick range.
    if (ms > Max / TicksPerMSec)
        return Max;
    return ms * TicksPerMSec;
}

TDateTime FileTimeToDateTime(std::int64_t fileTime) noexcept
{
    // Floor divisions keep negative file times in order: −1 tick gives ms −1, day −1 and 86399999
    // ms, which is 23:59:59.999 on 31 December 1600.
    const std::int64_t ms = FloorDiv(fileTime, TicksPerMSec);
    const std::int64_t days = FloorDiv(ms, MSecsPerDay);
    const std::int64_t msOfDay = FloorMod(ms, MSecsPerDay);
    return ComposeDayAndTime(static_cast<double>(days + FileTimeEpochInDT),
                             static_cast<double>(msOfDay) / static_cast<double>(MSecsPerDay));
}

std::int32_t ExpandTwoDigitYear(std::int32_t year, const TFormatSettings &formatSettings, TKrvYearImplied yearImplied)
{
    // Negative years, years above 99 and yiAsIs come back unchanged.
    if (year < 0 || year > 99 || yearImplied == yiAsIs)
        return year;
    // The current year comes from ReadLocalClock, so an installed local clock changes which
    // century is chosen.
    const std::int32_t current = ThisYear();
    const std::int32_t century = current / 100;
    const std::int32_t yearOfCentury = current % 100;
    switch (yearImplied) {
    case yiCutOff: {
        // With current year 2030 and a window of 50, window = 80, so 45 becomes 2045 and 85
        // becomes 1985.
        const std::int32_t window = (current - formatSettings.TwoDigitYearCenturyWindow) % 100;
        return window > year ? century * 100 + year : (century - 1) * 100 + year;
    }
    case yiHistoric:
        // With current year 2030, 45 becomes 1945, while 12 and 30 become 2012 and 2030.
        return year > yearOfCentury ? (century - 1) * 100 + year : century * 100 + year;
    case yiFuture:
        // With current year 2030, 12 becomes 2112, while 30 and 45 become 2030 and 2045.
        return year < yearOfCentury ? (century + 1) * 100 + year : century * 100 + year;
    default:
        return year;
    }
}

// ---------------------------------------------------------------------------------------------

std::int32_t DaysInMonth(std::int32_t year, std::int32_t month, TKrvCalendarType calendarType)
{
    // This function takes a bare month number, unlike the reference-date queries below, so it must
    // check the month before the table lookup.
    if (month < 1 || month > 12)
        RaiseInvalidMonth();
    return MonthLength(year, month, calendarType);
}

std::int32_t DaysInRefDateMonth(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    const TKrvYMD ymd = RefDateToYMD(rd, calendarType);
    // The month comes from RefDateToYMD, and no range check is made here.
    return MonthLength(ymd.FYear, ymd.FMonth, calendarType);
}

std::int32_t DaysLeftInMonth(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    const TKrvYMD ymd = RefDateToYMD(rd, calendarType);
    // The day itself is not counted: 30 January gives 1, and the last day of a month gives 0.
    return MonthLength(ymd.FYear, ymd.FMonth, calendarType) - ymd.FDay;
}

// The 64-bit helper may step below the 32-bit range next to its lower end, so the result passes
// through WrapRefDate.
TKrvRefDate StartOfWeek(TKrvRefDate rd) noexcept { return WrapRefDate(StartOfWeek64(rd)); }
TKrvRefDate StartOfISOWeek(TKrvRefDate rd) noexcept { return WrapRefDate(StartOfISOWeek64(rd)); }

TKrvRefDate YearStartRefDate(std::int32_t year, TKrvCalendarType calendarType) noexcept
{
    return WrapRefDate(DaysOf(year, 1, 1, calendarType));
}
TKrvRefDate YearEndRefDate(std::int32_t year, TKrvCalendarType calendarType) noexcept
{
    return WrapRefDate(DaysOf(year, 12, 31, calendarType));
}
TKrvRefDate RefDateToYearStart(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    return YearStartRefDate(RefDateToYMD(rd, calendarType).FYear, calendarType);
}
TKrvRefDate RefDateToYearEnd(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    return YearEndRefDate(RefDateToYMD(rd, calendarType).FYear, calendarType);
}
TKrvRefDate RefDateToMonthStart(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    // Steps back FDay − 1 days, so the 17th moves back 16 days to the 1st.
    return WrapRefDate(std::int64_t{rd} - RefDateToYMD(rd, calendarType).FDay + 1);
}
TKrvRefDate RefDateToMonthEnd(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    const TKrvYMD ymd = RefDateToYMD(rd, calendarType);
    // Steps back to day 0 of the month and then forward by its length. From 10 February in a leap
    // year, rd − 10 + 29 lands on the 29th.
    return WrapRefDate(std::int64_t{rd} - ymd.FDay + MonthLength(ymd.FYear, ymd.FMonth, calendarType));
}

TKrvRefDate FirstMondayOfYear(std::int32_t year, TKrvCalendarType calendarType) noexcept
{
    // If 1 January is a Thursday, 7 January is a Wednesday, and the Monday on or before it is 5
    // January.
    return WrapRefDate(FirstMonday64(DaysOf(year, 1, 1, calendarType)));
}

TKrvRefDate NthDOWInMonth(TKrvDayInMonth dayInMonth, std::int32_t year, std::int32_t month,
                          TKrvCalendarType calendarType, std::int32_t dow)
{
    // A bad month or weekday throws EConvertError from NthDOW64 through this function.
    return WrapRefDate(NthDOW64(dayInMonth, year, month, calendarType, dow));
}

std::int32_t WeekNumber(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    // rd lies on or after 1 January of its year, so the difference is a non-negative multiple of 7.
    const std::int64_t w0 = StartOfWeek64(DaysOf(RefDateToYMD(rd, calendarType).FYear, 1, 1, calendarType));
    // Weeks begin on Sunday, and week 1 holds 1 January. In a year starting on a Saturday, 1
    // January is in week 1 and Sunday 2 January begins week 2.
    return static_cast<std::int32_t>((StartOfWeek64(rd) - w0) / 7 + 1);
}

std::int32_t ISOWeeksInYear(std::int32_t year, TKrvCalendarType calendarType) noexcept
{
    return ISOWeeksInYear64(year, calendarType);
}

void RefDateToISOWeek(TKrvRefDate rd, TKrvCalendarType calendarType, std::int32_t &isoYear, std::int32_t &week) noexcept
{
    // The calendar year of rd is the first guess at the ISO year. The steps below move it to y − 1
    // or y + 1 when rd lies before week 1 or after the last week.
    const std::int32_t y = RefDateToYMD(rd, calendarType).FYear;
    const std::int64_t jan4 = DaysOf(y, 1, 4, calendarType);
    std::int64_t g = 0;
    std::int64_t first = 0;
    if (ISODOW64(jan4) > 4) {
        // 4 January falls on Friday to Sunday: the days of the year before the following Monday are
        // all in week 1.
        g = StartOfISOWeek64(jan4) + 7;
        if (rd < g) {
            isoYear = y;
            week = 1;
            return;
        }
        first = 2;
    } else {
        // When 4 January falls on Monday to Thursday, its Monday (1 to 4 January) starts week 1,
        // and earlier days belong to the last week of the year before.
        g = StartOfISOWeek64(jan4);
        if (rd < g) {
            isoYear = static_cast<std::int32_t>(std::int64_t{y} - 1);
            week = ISOWeeksInYear64(std::int64_t{y} - 1, calendarType);
            return;
        }
        first = 1;
    }
    const std::int64_t w = first + (StartOfISOWeek64(rd) - g) / 7;
    // A week number past the year's last ISO week belongs to week 1 of the next year. For example,
    // 31 December falling on a Monday in a 52-week year becomes week 1 of y + 1.
    if (w > ISOWeeksInYear64(y, calendarType)) {
        isoYear = static_cast<std::int32_t>(std::int64_t{y} + 1);
        week = 1;
    } else {
        isoYear = y;
        week = static_cast<std::int32_t>(w);
    }
}

TKrvRefDate ISOWeekToRefDate(std::int32_t isoYear, std::int32_t week, TKrvCalendarType calendarType) noexcept
{
    const std::int64_t yearStart = DaysOf(isoYear, 1, 1, calendarType);
    const std::int64_t a = FirstMonday64(yearStart);
    const std::int64_t dayOfMonth = a - yearStart + 1; // the first Monday lies in 1..7 January
    // Week 1 starts on the first Monday when that Monday falls on 1 to 4 January, and otherwise
    // seven days earlier. If 1 January is a Thursday, the first Monday is 5 January, so week 1
    // starts on 29 December of the year before.
    return WrapRefDate(std::int64_t{week} * 7 + a - (dayOfMonth > 4 ? 14 : 7));
}

void AddGregorianMonths(TKrvYMD &ymd, std::int32_t months) noexcept { AddMonths(ymd, months, krvGregorian); }
void AddJulianMonths(TKrvYMD &ymd, std::int32_t months) noexcept { AddMonths(ymd, months, krvJulian); }
void AddGregorianYears(TKrvYMD &ymd, std::int32_t years) noexcept { AddYears(ymd, years, krvGregorian); }
void AddJulianYears(TKrvYMD &ymd, std::int32_t years) noexcept { AddYears(ymd, years, krvJulian); }

TKrvRefDate AddMonthsToRefDate(TKrvRefDate rd, std::int32_t months, TKrvCalendarType calendarType) noexcept
{
    // The date is taken apart in the chosen calendar and rebuilt after the step, so AddMonths'
    // clamping applies: 31 March minus one month gives 28 or 29 February.
    TKrvYMD ymd = RefDateToYMD(rd, calendarType);
    AddMonths(ymd, months, calendarType);
    return YMDToRefDate(ymd, calendarType);
}

TKrvRefDate AddYearsToRefDate(TKrvRefDate rd, std::int32_t years, TKrvCalendarType calendarType) noexcept
{
    TKrvYMD ymd = RefDateToYMD(rd, calendarType);
    AddYears(ymd, years, calendarType);
    return YMDToRefDate(ymd, calendarType);
}

// ---------------------------------------------------------------------------------------------

std::int32_t MonthsBetween(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType) noexcept
{
    const TKrvYMD a = RefDateToYMD(rd1, calendarType);
    const TKrvYMD b = RefDateToYMD(rd2, calendarType);
    // Counts month boundaries and ignores the days: 31 January to 1 February gives 1, and an rd2
    // before rd1 gives a negative count.
    return static_cast<std::int32_t>((std::int64_t{b.FYear} * 12 + b.FMonth) - (std::int64_t{a.FYear} * 12 + a.FMonth));
}

std::int32_t YearsBetween(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType) noexcept
{
    // Counts calendar years apart and ignores the days, so 31 December to 1 January of the next
    // year gives 1.
    return RefDateToYMD(rd2, calendarType).FYear - RefDateToYMD(rd1, calendarType).FYear;
}

void RefDatesToYMDApart(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType, std::int32_t &years,
                        std::int32_t &months, std::int32_t &days) noexcept
{
    years = months = days = 0;
    // Equal dates give 0, 0 and 0. Otherwise the earlier date becomes the start, so swapping the
    // arguments does not change the results.
    if (rd1 == rd2)
        return;
    const TKrvYMD s = RefDateToYMD(rd1 < rd2 ? rd1 : rd2, calendarType);
    const TKrvYMD e = RefDateToYMD(rd1 < rd2 ? rd2 : rd1, calendarType);
    years = e.FYear - s.FYear;
    std::int32_t m = e.FMonth;
    if (e.FMonth < s.FMonth) {
        --years;
        m += 12;
    }
    months = m - s.FMonth;
    if (e.FDay < s.FDay) {
        // When less than a whole month remains and no month can be borrowed, a year is borrowed
        // and months becomes 11.
        if (months <= 0) {
            --years;
            months = 11;
        } else {
            --months;
        }
        // Days are borrowed using the length of the start month. For 31 January to 1 March of a
        // common year, months = 2 − 1 = 1 and days = 31 + 1 − 31 = 1.
        days = MonthLength(s.FYear, s.FMonth, calendarType) + e.FDay - s.FDay;
    } else {
        days = e.FDay - s.FDay;
    }
}

std::int32_t Days360Between(TKrvRefDate rd1, TKrvRefDate rd2, bool european, TKrvCalendarType calendarType) noexcept
{
    TKrvYMD s = RefDateToYMD(rd1 < rd2 ? rd1 : rd2, calendarType);
    TKrvYMD e = RefDateToYMD(rd1 < rd2 ? rd2 : rd1, calendarType);
    std::int64_t endYear = e.FYear;
    if (european) {
        // Under the European rule, a 31st at either end counts as the 30th.
        if (s.FDay == 31)
            s.FDay = 30;
        if (e.FDay == 31)
            e.FDay = 30;
    } else {
        // Under the US rule, a start on the last day of February or on a 31st counts as the 30th.
        const bool lastOfFebruary = s.FMonth == 2 && s.FDay == MonthLength(s.FYear, 2, calendarType);
        if (lastOfFebruary || s.FDay == 31)
            s.FDay = 30;
        if (e.FDay == 31) {
            // An end on the 31st counts as the 30th only when the start is now at least 30;
            // otherwise it becomes the 1st of the next month. For 15 January to 31 March this
            // gives (4 − 1) × 30 + (1 − 15) = 76, where the European rule gives 75.
            if (s.FDay >= 30) {
                e.FDay = 30;
            } else {
                // The day after a 31st is the first of the next month.
                e.FDay = 1;
                if (++e.FMonth > 12) {
                    e.FMonth = 1;
                    ++endYear;
                }
            }
        }
    }
    const std::int64_t result = (endYear - s.FYear) * 360 + std::int64_t{e.FMonth - s.FMonth} * 30 + (e.FDay - s.FDay);
    // The count is taken from the earlier date to the later one and then given the sign of rd2 −
    // rd1.
    return WrapRefDate(rd1 > rd2 ? -result : result);
}

std::int32_t CountDOWInRange(std::int32_t dow, TKrvRefDate rd1, TKrvRefDate rd2)
{
    if (dow < 1 || dow > 7)
        RaiseInvalidDOW();
    const std::int64_t lo = rd1 < rd2 ? rd1 : rd2;
    const std::int64_t hi = rd1 < rd2 ? rd2 : rd1;
    // Both ends are included, so n is the number of days in the range.
    const std::int64_t n = hi - lo + 1;
    // offset is how many days after lo the first such weekday falls. It adds one to the n / 7 full
    // weeks when it lies inside the n % 7 remaining days. For example, over 10 days from a Monday,
    // there are 1 + (2 < 3) = 2 Wednesdays.
    const std::int64_t offset = (dow - DOW64(lo) + 7) % 7;
    return static_cast<std::int32_t>(n / 7 + (offset < n % 7 ? 1 : 0));
}

std::int32_t WeekendDaysInRange(TKrvRefDate rd1, TKrvRefDate rd2)
{
    // The two counts cover different weekdays, so their sum counts each weekend day of the
    // inclusive range once.
    return CountDOWInRange(dowSaturday, rd1, rd2) + CountDOWInRange(dowSunday, rd1, rd2);
}

QString RefDateToStarSign(TKrvRefDate rd, TKrvLanguage language, TKrvCalendarType calendarType)
{
    struct Sign {
        std::int32_t Last; // the sign runs up to and including month × 100 + day
        TKrvResGlobal Name;
    };
    // The entries are ordered by Last, so the first entry with k ≤ Last wins. The second Capricorn
    // entry covers 22 to 31 December.
    static constexpr Sign Signs[] = {
        {119, rgCapricorn}, {218, rgAquarius}, {320, rgPisces},  {419, rgAries},       {520, rgTaurus},
        {621, rgGemini},    {722, rgCancer},   {822, rgLeo},     {922, rgVirgo},       {1022, rgLibra},
        {1121, rgScorpio},  {1221, rgSagittarius}, {1231, rgCapricorn},
    };
    // The month and day come from the chosen calendar, so a Julian date takes its sign from its
    // Julian month and day.
    const TKrvYMD ymd = RefDateToYMD(rd, calendarType);
    const std::int64_t k = std::int64_t{ymd.FMonth} * 100 + ymd.FDay;
    // A k outside 101 to 1231 finds no sign and gives an empty string. For example, 20 April gives
    // k = 420, which is past Aries (419), so the sign is Taurus.
    if (k < 101)
        return {};
    for (const Sign &sign : Signs)
        if (k <= sign.Last)
            return GlobalString(language, sign.Name);
    return {};
}

// ---------------------------------------------------------------------------------------------

TDateTime DateTimeYearStart(std::int32_t year) noexcept { return DaysToDateTime(DaysOf(year, 1, 1, krvGregorian)); }
TDateTime DateTimeYearEnd(std::int32_t year) noexcept { return DaysToDateTime(DaysOf(year, 12, 31, krvGregorian)); }
TDateTime DateTimeToYearStart(TDateTime value) noexcept { return DateTimeYearStart(DateTimeToYMD(value).FYear); }
TDateTime DateTimeToYearEnd(TDateTime value) noexcept { return DateTimeYearEnd(DateTimeToYMD(value).FYear); }

TDateTime DateTimeMonthStart(std::int32_t year, std::int32_t month)
{
    // This check is needed here because DaysOf accepts any month number.
    if (month < 1 || month > 12)
        RaiseInvalidMonth();
    return DaysToDateTime(DaysOf(year, month, 1, krvGregorian));
}

TDateTime DateTimeMonthEnd(std::int32_t year, std::int32_t month)
{
    if (month < 1 || month > 12)
        RaiseInvalidMonth();
    return DaysToDateTime(DaysOf(year, month, MonthLength(year, month, krvGregorian), krvGregorian));
}

TDateTime DateTimeToMonthStart(bool keepTime, TDateTime value) noexcept
{
    const TKrvRefDate rd = DateTimeToRefDate(value);
    // Drops to the 1st of the month as a whole day, and keepTime adds the time back by the sign
    // rule. For example, 15.25 (14 January 1900, 06:00) becomes 2.25.
    const double start = DaysToDateTime(std::int64_t{rd} - RefDateToGregorianYMD(rd).FDay + 1);
    return keepTime ? ComposeDayAndTime(start, TimeOfDayFraction(value)) : start;
}

TDateTime DateTimeToMonthEnd(bool keepTime, TDateTime value) noexcept
{
    const TKrvRefDate rd = DateTimeToRefDate(value);
    const TKrvYMD ymd = RefDateToGregorianYMD(rd);
    // rd − FDay + length is the last day of the month, so from 15.25 the result is 31 January
    // 1900, system date-time 32.
    const double end = DaysToDateTime(std::int64_t{rd} - ymd.FDay + MonthLength(ymd.FYear, ymd.FMonth, krvGregorian));
    return keepTime ? ComposeDayAndTime(end, TimeOfDayFraction(value)) : end;
}

std::int32_t DateTimeDaysInMonth(TDateTime value) noexcept
{
    return DaysInRefDateMonth(DateTimeToRefDate(value), krvGregorian);
}

TDateTime DateTimeNthDOWInMonth(TKrvDayInMonth dayInMonth, std::int32_t year, std::int32_t month, std::int32_t dow)
{
    // Works in the Gregorian calendar only; a bad month or weekday throws EConvertError from
    // NthDOW64.
    return DaysToDateTime(NthDOW64(dayInMonth, year, month, krvGregorian, dow));
}

// The shifted day is recomposed with the time by the sign rule: subtracting days from the value
// itself would turn, say, Saturday 30 December 1899 06:00 (0.25) into day −5 at 18:00.
TDateTime DateTimeToStartOfWeek(TDateTime value) noexcept
{
    // For example, Wednesday 3 January 1900 at 12:00 (4.5) has DOW 4, so the day becomes 4 − 3 = 1
    // (Sunday 31 December 1899) and the result is 1.5.
    const double day = std::trunc(value) - (RefDateToDOW(DateTimeToRefDate(value)) - 1);
    return ComposeDayAndTime(day, TimeOfDayFraction(value));
}

TDateTime DateTimeToStartOfISOWeek(TDateTime value) noexcept
{
    // The same value 4.5 has ISO weekday 3 and moves to 2.5, which is Monday 1 January 1900 at
    // 12:00.
    const double day = std::trunc(value) - (RefDateToISODOW(DateTimeToRefDate(value)) - 1);
    return ComposeDayAndTime(day, TimeOfDayFraction(value));
}

std::int32_t DateTimeWeekNumber(TDateTime value) noexcept { return WeekNumber(DateTimeToRefDate(value), krvGregorian); }

void DateTimeToISOWeek(TDateTime value, std::int32_t &isoYear, std::int32_t &week) noexcept
{
    RefDateToISOWeek(DateTimeToRefDate(value), krvGregorian, isoYear, week);
}

std::int32_t DateTimeDaysBetween(TDateTime value1, TDateTime value2) noexcept
{
    // Both values are truncated as they stand, since the difference needs no epoch shift. For
    // example, 3.9 and 1.1 give 2, and −0.5 and 0.5 give 0.
    return WrapRefDate(std::int64_t{RefDateTimeToRefDate(value1)} - RefDateTimeToRefDate(value2));
}

TDateTime AddMonthsToDateTime(std::int32_t months, TDateTime value) noexcept
{
    // A zero step returns the value itself, so it never goes through the split and recomposition
    // below.
    if (months == 0)
        return value;
    const TKrvRefDate rd = AddMonthsToRefDate(DateTimeToRefDate(value), months, krvGregorian);
    // The time fraction is added back by the sign rule, so the time of day survives the month
    // step.
    return ComposeDayAndTime(RefDateToDateTime(rd), TimeOfDayFraction(value));
}

// ---------------------------------------------------------------------------------------------
// Julian Day and Modified Julian Day

namespace {
// JD of the noon of reference date 0 (31 December of year 0): reference date rd has its noon at
// JD rd + 1721425, and 1 January 2000 (730120) at JD 2451545.
constexpr std::int64_t FirstJulianDayNumber = std::int64_t{std::numeric_limits<TKrvRefDate>::min()} + JulianDayOfRefDateZero;
// These bounds are the day numbers of the first and last reference dates. SplitJulianDay clamps to
// them so that every split day converts back into the 32-bit range.
constexpr std::int64_t LastJulianDayNumber = std::int64_t{std::numeric_limits<TKrvRefDate>::max()} + JulianDayOfRefDateZero;

// The number n of the day containing jd (its noon is JD n) and the fraction of that day since
// midnight, [0, 1). Outside the days of the reference-date range: the first or last day at
// midnight; NaN: the first day.
void SplitJulianDay(double jd, std::int64_t &dayNumber, double &fraction) noexcept
{
    // Julian days start at noon, so adding 0.5 makes the floor name the civil day. JD 2451544.5,
    // the midnight starting 1 January 2000, gives day 2451545 with fraction 0, and JD 2451545.0
    // gives the same day with fraction 0.5.
    const double shifted = jd + 0.5;
    const double whole = std::floor(shifted);
    if (!(whole >= static_cast<double>(FirstJulianDayNumber))) { // NaN included
        dayNumber = FirstJulianDayNumber;
        fraction = 0;
    } else if (whole > static_cast<double>(LastJulianDayNumber)) {
        dayNumber = LastJulianDayNumber;
        fraction = 0;
    } else {
        dayNumber = static_cast<std::int64_t>(whole);
        fraction = shifted - whole;
    }
}
} // namespace

// The astronomical algorithm with the 30.6001 factor, in exact integers: Int(30.6001 × x) is
// ⌊306001x / 10000⌋ for x > 0 and Int(365.25 × y) with the −0.75 for y < 0 is ⌊1461y / 4⌋. The
// Gregorian correction takes floor divisions too: with truncation it is a day off in the March to
// February spans of years −100, −500, −600 … (centurial years below 0 that are not Gregorian leap
// years).
TKrvJulianDay YMDToJulianDay(std::int32_t year, std::int32_t month, std::int32_t day, bool julian,
                             double fraction) noexcept
{
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    const std::int64_t y = month < 3 ? std::int64_t{year} - 1 : year;
    const std::int64_t m = month <= 2 ? std::int64_t{month} + 12 : month;
    std::int64_t b = 0;
    if (!julian) {
        // The Gregorian correction b removes the century leap days that the Julian count includes.
        const std::int64_t a = FloorDiv(y, 100);
        b = 2 - a + FloorDiv(a, 4);
    }
    const std::int64_t c = FloorDiv(1461 * y, 4);
    const std::int64_t d = 306001 * (m + 1) / 10000; // truncated, as Int is (m + 1 ≤ 0 only for months below −12)
    // For 1 January 2000 Gregorian: y = 1999, m = 13, b = 2 − 19 + 4 = −13, c = 730134 and d =
    // 428. The sum −13 + 730134 + 428 + 1 + 1720994 = 2451544, and 2451544.5 is that day's
    // midnight.
    double jd = static_cast<double>(b + c + d + day + 1720994) + 0.5;
    // A fraction outside [0, 1), NaN included, is left out, so the result stays at midnight.
    if (fraction >= 0 && fraction < 1)
        jd += fraction;
    return jd;
}

void JulianDayToYMD(TKrvJulianDay jd, bool julian, TKrvYMD &ymd, double &dayFraction) noexcept
{
    std::int64_t z = 0;
    SplitJulianDay(jd, z, dayFraction);
    std::int64_t a = z;
    if (!julian) {
        // alpha counts the Gregorian century years that are not leap years; adding those days back
        // turns the day into the one that the Julian steps below read as the same date.
        const std::int64_t alpha = FloorDiv(4 * z - 7468865, 146097);
        a = z + 1 + alpha - FloorDiv(alpha, 4);
    }
    const std::int64_t b = a + 1524;
    const std::int64_t c = FloorDiv(20 * b - 2442, 7305);     // ⌊(B − 122.1) / 365.25⌋
    const std::int64_t d = FloorDiv(1461 * c, 4);             // ⌊365.25 C⌋
    const std::int64_t e = FloorDiv(10000 * (b - d), 306001); // ⌊(B − D) / 30.6001⌋, 4..15
    // For day 2451545 Gregorian: alpha = 15, a = 2451558, b = 2453082, c = 6715, d = 2452653 and e
    // = 14. That gives day 429 − 428 = 1, month 14 − 13 = 1 and year 6715 − 4715 = 2000.
    const std::int64_t dayOfMonth = b - d - FloorDiv(306001 * e, 10000);
    const std::int64_t month = e < 14 ? e - 1 : e - 13;
    // January and February (e of 14 or 15) lie in the year after the one c counts, so their year
    // uses the smaller subtrahend.
    const std::int64_t yearOfDate = c - (month < 3 ? 4715 : 4716);
    ymd = TKrvYMD(static_cast<std::int32_t>(yearOfDate), static_cast<std::int32_t>(month),
                  static_cast<std::int32_t>(dayOfMonth));
}

TKrvJulianDay RefDateToJulianDay(TKrvRefDate rd) noexcept
{
    // The whole number is the JD of the day's noon, so JulianDayToRefDate maps it back to rd. The
    // 64-bit sum keeps the offset exact at both ends of the range.
    return static_cast<double>(std::int64_t{rd} + JulianDayOfRefDateZero);
}

TKrvRefDate JulianDayToRefDate(TKrvJulianDay jd) noexcept
{
    std::int64_t z = 0;
    double fraction = 0;
    SplitJulianDay(jd, z, fraction);
    // SplitJulianDay has already clamped z to the range, so the difference fits a reference date.
    return static_cast<TKrvRefDate>(z - JulianDayOfRefDateZero);
}

TKrvRefDateTime JulianDayToRefDateTime(TKrvJulianDay jd) noexcept
{
    std::int64_t z = 0;
    double fraction = 0;
    SplitJulianDay(jd, z, fraction);
    // The fraction is rounded to milliseconds. A round-up to a whole day carries into the next
    // day, except on the last day of the range, where it stops at 23:59:59.999 to stay in range.
    std::int64_t ms = std::llround(fraction * 86400000.0);
    if (ms >= 86400000) {
        if (z < LastJulianDayNumber) {
            ++z;
            ms = 0;
        } else {
            ms = 86399999;
        }
    }
    const auto msOfDay = static_cast<std::int32_t>(ms);
    // Splits the milliseconds of the day into the four fields; for example, 43200000 gives
    // 12:00:00.000.
    const TKrvHMS hms(msOfDay / 3600000, msOfDay / 60000 % 60, msOfDay / 1000 % 60, msOfDay % 1000);
    return ComposeDayAndTime(static_cast<double>(z - JulianDayOfRefDateZero), hms.TimeValue());
}

TKrvModifiedJulian RefDateToModifiedJulianDay(TKrvRefDate rd) noexcept
{
    // The result keeps the half day of the noon JD: 1 January 2000 (730120) gives JD 2451545 and
    // MJD 51544.5.
    return RefDateToJulianDay(rd) - ModifiedJulianOffset;
}

TKrvRefDate ModifiedJulianDayToRefDate(TKrvModifiedJulian mjd) noexcept
{
    // Adding the offset back maps any MJD within a day to that day, so every value from 51544.0 up
    // to but not including 51545.0 gives 730120.
    return JulianDayToRefDate(mjd + ModifiedJulianOffset);
}
