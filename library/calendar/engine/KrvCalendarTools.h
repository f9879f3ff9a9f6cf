#pragma once
// The calendar engine: stateless procedures on reference dates (TKrvRefDate) in the Gregorian and
// the Julian calendar, the bridges to the system date-time and to foreign day and second counts,
// and the date arithmetic built on them (weeks, month and year steps, differences, counts).
//
// Every procedure takes the calendar as an argument: krvJulian selects the Julian rule, any other
// value the Gregorian one. Conversions accept every integer input; a result that leaves the 32-bit
// reference-date range wraps modulo 2^32 (the arithmetic itself is done in 64 bits and is exact).
// Only the procedures documented as raising throw EConvertError ("Invalid Month", "Invalid Day of
// the Week"). "Today" and "now" come from the replaceable local clock below.

#include "KrvCalendarGlobals.h"
#include "KrvCalendarHMS.h"
#include "KrvCalendarYMD.h"
#include "KrvFormatSettingsRecord.h"
#include "KrvGlobals.h"

#include <QString>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Inline core: reference date <-> year/month/day. These run in every loop over dates, so they are
// in the header where callers can inline them.

namespace KrvCalendarDetail {
// The conversions count days from 1 March of year 0, so that the leap day ends the counted year,
// and divide unsigned (the "Euclidean affine function" forms of C. Neri and L. Schneider, 2022).
// Shifting by whole leap cycles makes every 32-bit year and reference date non-negative without
// changing month, day or weekday; all intermediates then fit 64 bits with room to spare.
inline constexpr std::uint64_t GregorianCycles = 5368710; // 400-year cycles: 400 × 5368710 > 2^31
inline constexpr std::uint64_t GregorianShiftYears = 400 * GregorianCycles;
inline constexpr std::uint64_t GregorianShiftDays = 146097 * GregorianCycles;
inline constexpr std::int64_t GregorianMarch0 = -305;     // reference date of Gregorian 1 March 0
inline constexpr std::uint64_t JulianCycles = 536870913;  // 4-year cycles: 4 × 536870913 > 2^31
inline constexpr std::uint64_t JulianShiftYears = 4 * JulianCycles;
inline constexpr std::uint64_t JulianShiftDays = 1461 * JulianCycles;
inline constexpr std::int64_t JulianMarch0 = -307;        // reference date of Julian 1 March 0

// C++20 narrowing is modulo 2^32, so out-of-range results wrap instead of being undefined.
constexpr TKrvRefDate WrapRefDate(std::int64_t value) noexcept { return static_cast<TKrvRefDate>(value); }

// Throws EConvertError "Invalid Month"; shared by the Gregorian, Julian, Hebrew and Islamic units.
[[noreturn]] void RaiseInvalidMonth();

// Days before the 1st of a month counted from 1 March; month 3..14 (January, February = 13, 14).
constexpr std::uint32_t DaysBeforeMonthFromMarch(std::uint32_t m) noexcept { return (979 * m - 2919) / 32; }

// Month and year carry of the March-based month 3..14, looked up: neither a choice, whose January
// and February come in no pattern a branch predictor could learn when dates arrive in random order,
// nor the compare-and-mask arithmetic, which costs more instructions than the lookup.
inline constexpr std::uint8_t MarchMonthToMonth[16] = {0, 0, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 0};
inline constexpr std::uint8_t MarchMonthYearCarry[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0};

// Day of the March-based year [0, 365] → TKrvYMD (month 1..12, day) and the year carry for
// January and February.
constexpr TKrvYMD YMDFromMarchDay(std::int64_t marchYear, std::uint32_t dayOfYear, std::int32_t dow) noexcept
{
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const std::uint32_t m = n3 >> 16;              // 3..14
    const std::uint32_t d = (n3 & 0xFFFF) / 2141;  // 0..30
    return TKrvYMD(static_cast<std::int32_t>(marchYear + MarchMonthYearCarry[m & 15]),
                   static_cast<std::int32_t>(MarchMonthToMonth[m & 15]), static_cast<std::int32_t>(d + 1), dow);
}

// Months outside 1..12 take the general day-number formula, out of line.
std::int64_t GregorianDaysAnyMonth(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;
std::int64_t JulianDaysAnyMonth(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;

constexpr std::int64_t GregorianDays(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    const auto m = static_cast<std::uint32_t>(month);
    const std::uint32_t early = m <= 2 ? 1 : 0;
    const std::uint64_t y = static_cast<std::uint64_t>(std::int64_t{year} + std::int64_t{GregorianShiftYears}) - early;
    const std::uint64_t c = y / 100;
    const std::uint64_t daysBeforeYear = 1461 * y / 4 - c + c / 4;
    const std::uint64_t n = daysBeforeYear + DaysBeforeMonthFromMarch(early ? m + 12 : m);
    return static_cast<std::int64_t>(n - GregorianShiftDays) + GregorianMarch0 + day - 1;
}

constexpr std::int64_t JulianDays(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    const auto m = static_cast<std::uint32_t>(month);
    const std::uint32_t early = m <= 2 ? 1 : 0;
    const std::uint64_t y = static_cast<std::uint64_t>(std::int64_t{year} + std::int64_t{JulianShiftYears}) - early;
    const std::uint64_t n = 1461 * y / 4 + DaysBeforeMonthFromMarch(early ? m + 12 : m);
    return static_cast<std::int64_t>(n - JulianShiftDays) + JulianMarch0 + day - 1;
}

// Year of the March-based Gregorian calendar and the day within it.
struct TMarchDate {
    std::int64_t Year;
    std::uint32_t DayOfYear;
};

// Nearly every date a program meets lies within about 735,000 years of the epoch, where the shifted
// day count stays below 2^29 and the whole conversion fits 32-bit arithmetic, which is cheaper than
// the 64-bit form (no 64-bit divisions). The shifts are whole leap cycles and whole weeks, so the
// shifted count also gives the weekday. The rest of the 32-bit range takes the 64-bit form.
inline constexpr std::uint32_t FastLimit = std::uint32_t{1} << 29;
inline constexpr std::uint32_t GregorianFastCycles = 1837;
inline constexpr std::uint32_t GregorianFastShiftYears = 400 * GregorianFastCycles;
inline constexpr std::uint32_t GregorianFastShiftDays = 146097 * GregorianFastCycles;
inline constexpr std::uint32_t JulianFastCycles = 7 * 26247; // a multiple of 7: 1461 days are not whole weeks
inline constexpr std::uint32_t JulianFastShiftYears = 4 * JulianFastCycles;
inline constexpr std::uint32_t JulianFastShiftDays = 1461 * JulianFastCycles;
static_assert(GregorianFastShiftDays % 7 == 0 && JulianFastShiftDays % 7 == 0);
static_assert(GregorianFastShiftDays < FastLimit / 2 && JulianFastShiftDays < FastLimit / 2);
static_assert(FastLimit / 2 - GregorianFastShiftDays < 146097 && FastLimit / 2 - JulianFastShiftDays < 10227);

// The shifted day count (wrapping for dates far outside the fast range, which the caller tests).
constexpr std::uint32_t GregorianFastDays(TKrvRefDate rd) noexcept
{
    return static_cast<std::uint32_t>(rd) - static_cast<std::uint32_t>(GregorianMarch0) + GregorianFastShiftDays;
}
constexpr std::uint32_t JulianFastDays(TKrvRefDate rd) noexcept
{
    return static_cast<std::uint32_t>(rd) - static_cast<std::uint32_t>(JulianMarch0) + JulianFastShiftDays;
}
// Weekday 1 = Sunday … 7 = Saturday of a shifted count whose day 0 falls on weekday index
// `first` (0 = Sunday): Gregorian 1 March 0 (reference date −305) is a Wednesday, Julian 1 March 0
// (−307) a Monday. The remainder by 7 is read from the top bits of a product: with
// M = ceil(2^64 / 7), x·M mod 2^64 is (x mod 7)·2^64/7 plus an error far below 2^64/56, so its top
// three bits are x mod 7 (the remainder-by-multiplication of Lemire, Kaser and Kurz, 2019, with the
// last multiplication by 7 replaced by a shift, as 8·k/7 stays below k + 1 for k < 7).
inline constexpr std::uint32_t GregorianMarch0Weekday = 3;
inline constexpr std::uint32_t JulianMarch0Weekday = 1;
constexpr std::int32_t FastDaysToDOW(std::uint32_t n, std::uint32_t first) noexcept
{
    const std::uint64_t fraction = (std::uint64_t{n} + first) * std::uint64_t{0x2492492492492493};
    return static_cast<std::int32_t>(fraction >> 61) + 1;
}

constexpr TMarchDate GregorianMarchDateWide(TKrvRefDate rd) noexcept
{
    const std::uint64_t n = static_cast<std::uint64_t>(std::int64_t{rd} - GregorianMarch0) + GregorianShiftDays;
    const std::uint64_t n1 = 4 * n + 3;
    const std::uint64_t century = n1 / 146097;
    const auto dayOfCentury = static_cast<std::uint32_t>(n1 % 146097) / 4;
    const std::uint64_t p2 = std::uint64_t{2939745} * (4 * dayOfCentury + 3);
    const auto yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;
    return {static_cast<std::int64_t>(100 * century + yearOfCentury - GregorianShiftYears), dayOfYear};
}

// n: the shifted count, below FastLimit.
constexpr TMarchDate GregorianMarchDateFast(std::uint32_t n) noexcept
{
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t century = n1 / 146097;
    const std::uint32_t dayOfCentury = n1 % 146097 / 4;
    const std::uint64_t p2 = std::uint64_t{2939745} * (4 * dayOfCentury + 3);
    const auto yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;
    // 100 × century in 64 bits, which compilers build from address arithmetic rather than a
    // multiplication: the multiplier is the busiest unit of this conversion.
    const std::uint64_t centuryYears = 100 * std::uint64_t{century};
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(centuryYears) + yearOfCentury - GregorianFastShiftYears),
            dayOfYear};
}

constexpr TMarchDate GregorianMarchDate(TKrvRefDate rd) noexcept
{
    const std::uint32_t n = GregorianFastDays(rd);
    if (n < FastLimit) [[likely]]
        return GregorianMarchDateFast(n);
    return GregorianMarchDateWide(rd);
}

constexpr TMarchDate JulianMarchDateWide(TKrvRefDate rd) noexcept
{
    const std::uint64_t n = static_cast<std::uint64_t>(std::int64_t{rd} - JulianMarch0) + JulianShiftDays;
    const std::uint64_t n1 = 4 * n + 3;
    return {static_cast<std::int64_t>(n1 / 1461 - JulianShiftYears), static_cast<std::uint32_t>(n1 % 1461) / 4};
}

constexpr TMarchDate JulianMarchDateFast(std::uint32_t n) noexcept
{
    const std::uint32_t n1 = 4 * n + 3;
    return {static_cast<std::int32_t>(n1 / 1461 - JulianFastShiftYears), n1 % 1461 / 4};
}

constexpr TMarchDate JulianMarchDate(TKrvRefDate rd) noexcept
{
    const std::uint32_t n = JulianFastDays(rd);
    if (n < FastLimit) [[likely]]
        return JulianMarchDateFast(n);
    return JulianMarchDateWide(rd);
}
} // namespace KrvCalendarDetail

// 1 = Sunday … 7 = Saturday; reference date 1 is a Monday.
constexpr std::int32_t RefDateToDOW(TKrvRefDate rd) noexcept
{
    const std::int32_t r = rd % 7;
    return (r < 0 ? r + 7 : r) + 1;
}
// 1 = Monday … 7 = Sunday.
constexpr std::int32_t RefDateToISODOW(TKrvRefDate rd) noexcept
{
    const std::int32_t r = rd % 7;
    const std::int32_t f = r < 0 ? r + 7 : r;
    return f == 0 ? 7 : f;
}

// The divisibility by 4 is tested on the low bits, so 0, −4 and −8 are leap years and −1 is not.
constexpr bool IsGregorianLeapYear(std::int32_t year) noexcept
{
    return (year & 3) == 0 && (year % 100 != 0 || year % 400 == 0);
}
constexpr bool IsJulianLeapYear(std::int32_t year) noexcept { return (year & 3) == 0; }
constexpr bool IsLeapYear(std::int32_t year, TKrvCalendarType calendarType) noexcept
{
    return calendarType == krvJulian ? IsJulianLeapYear(year) : IsGregorianLeapYear(year);
}

// Days outside the month run on into the neighbouring months (day 0 is the last day of the previous
// month, 30 February of a common year is 2 March).
inline TKrvRefDate GregorianYMDToRefDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    if (static_cast<std::uint32_t>(month) - 1u < 12u) [[likely]]
        return KrvCalendarDetail::WrapRefDate(KrvCalendarDetail::GregorianDays(year, month, day));
    return KrvCalendarDetail::WrapRefDate(KrvCalendarDetail::GregorianDaysAnyMonth(year, month, day));
}
inline TKrvRefDate GregorianYMDToRefDate(const TKrvYMD &ymd) noexcept
{
    return GregorianYMDToRefDate(ymd.FYear, ymd.FMonth, ymd.FDay);
}
inline TKrvRefDate JulianYMDToRefDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    if (static_cast<std::uint32_t>(month) - 1u < 12u) [[likely]]
        return KrvCalendarDetail::WrapRefDate(KrvCalendarDetail::JulianDays(year, month, day));
    return KrvCalendarDetail::WrapRefDate(KrvCalendarDetail::JulianDaysAnyMonth(year, month, day));
}
inline TKrvRefDate JulianYMDToRefDate(const TKrvYMD &ymd) noexcept
{
    return JulianYMDToRefDate(ymd.FYear, ymd.FMonth, ymd.FDay);
}

// With FDayOfWeek set. Every reference date has a year inside the 32-bit range.
constexpr TKrvYMD RefDateToGregorianYMD(TKrvRefDate rd) noexcept
{
    using namespace KrvCalendarDetail;
    const std::uint32_t n = GregorianFastDays(rd);
    if (n < FastLimit) [[likely]] {
        const auto md = GregorianMarchDateFast(n);
        return YMDFromMarchDay(md.Year, md.DayOfYear, FastDaysToDOW(n, GregorianMarch0Weekday));
    }
    const auto md = GregorianMarchDateWide(rd);
    return YMDFromMarchDay(md.Year, md.DayOfYear, RefDateToDOW(rd));
}
constexpr TKrvYMD RefDateToJulianYMD(TKrvRefDate rd) noexcept
{
    using namespace KrvCalendarDetail;
    const std::uint32_t n = JulianFastDays(rd);
    if (n < FastLimit) [[likely]] {
        const auto md = JulianMarchDateFast(n);
        return YMDFromMarchDay(md.Year, md.DayOfYear, FastDaysToDOW(n, JulianMarch0Weekday));
    }
    const auto md = JulianMarchDateWide(rd);
    return YMDFromMarchDay(md.Year, md.DayOfYear, RefDateToDOW(rd));
}
constexpr std::int32_t RefDateToGregorianYear(TKrvRefDate rd) noexcept
{
    const auto md = KrvCalendarDetail::GregorianMarchDate(rd);
    return static_cast<std::int32_t>(md.Year + (md.DayOfYear >= 306 ? 1 : 0));
}
constexpr std::int32_t RefDateToJulianYear(TKrvRefDate rd) noexcept
{
    const auto md = KrvCalendarDetail::JulianMarchDate(rd);
    return static_cast<std::int32_t>(md.Year + (md.DayOfYear >= 306 ? 1 : 0));
}
constexpr std::int32_t RefDateToGregorianMonth(TKrvRefDate rd) noexcept { return RefDateToGregorianYMD(rd).FMonth; }
constexpr std::int32_t RefDateToGregorianDayOfMonth(TKrvRefDate rd) noexcept { return RefDateToGregorianYMD(rd).FDay; }
constexpr std::int32_t RefDateToJulianMonth(TKrvRefDate rd) noexcept { return RefDateToJulianYMD(rd).FMonth; }
constexpr std::int32_t RefDateToJulianDayOfMonth(TKrvRefDate rd) noexcept { return RefDateToJulianYMD(rd).FDay; }

inline TKrvRefDate DateToRefDate(std::int32_t year, std::int32_t month, std::int32_t day,
                                 TKrvCalendarType calendarType) noexcept
{
    return calendarType == krvJulian ? JulianYMDToRefDate(year, month, day) : GregorianYMDToRefDate(year, month, day);
}
inline TKrvRefDate YMDToRefDate(const TKrvYMD &ymd, TKrvCalendarType calendarType) noexcept
{
    return DateToRefDate(ymd.FYear, ymd.FMonth, ymd.FDay, calendarType);
}
constexpr TKrvYMD RefDateToYMD(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept
{
    return calendarType == krvJulian ? RefDateToJulianYMD(rd) : RefDateToGregorianYMD(rd);
}

// ---------------------------------------------------------------------------------------------
// Conversions between the calendars and to date-times.

TKrvYMD GregorianToJulianYMD(const TKrvYMD &ymd) noexcept;
TKrvYMD JulianToGregorianYMD(const TKrvYMD &ymd) noexcept;
std::int32_t GregorianToJulianYear(const TKrvYMD &ymd) noexcept;
std::int32_t JulianToGregorianYear(const TKrvYMD &ymd) noexcept;

// The sign rule of reference date-times and system date-times: the time counts forward from
// midnight whatever the sign of the day, so day + t for day ≥ 0 and day − t below.
constexpr double ComposeDayAndTime(double day, double timeFraction) noexcept
{
    return day >= 0 ? day + timeFraction : day - timeFraction;
}
// |frac(value)|: the time of day of a reference or system date-time (0 for NaN and infinities).
double TimeOfDayFraction(double value) noexcept;
// trunc(value) as a reference date; values beyond the 32-bit range saturate, NaN gives −2147483648.
TKrvRefDate RefDateTimeToRefDate(TKrvRefDateTime value) noexcept;

TKrvRefDateTime YMDHMSToRefDateTime(const TKrvYMD &ymd, const TKrvHMS &hms, TKrvCalendarType calendarType) noexcept;
// A time that rounds up to midnight carries into the next day rather than wrapping back to the
// start of the same day.
void RefDateTimeToYMDHMS(TKrvRefDateTime value, TKrvCalendarType calendarType, TKrvYMD &ymd, TKrvHMS &hms) noexcept;

// trunc(DT) + DateTimeEpoch, saturating as RefDateTimeToRefDate.
TKrvRefDate DateTimeToRefDate(TDateTime value) noexcept;
constexpr TDateTime RefDateToDateTime(TKrvRefDate rd) noexcept { return double(rd) - DateTimeEpoch; }

// ---------------------------------------------------------------------------------------------
// Julian Day (JD) and Modified Julian Day (MJD). A JD counts days from noon of 1 January 4713 BC
// (Julian), so a civil day runs from JD n − 0.5 to n + 0.5 and its noon is the whole number n
// (1 January 2000 at noon is JD 2451545); MJD = JD − 2400000.5 counts from midnight of
// 17 November 1858. The divisions round toward minus infinity, so days before JD 0 and negative
// Gregorian years convert as exactly as any other.

// The JD of the instant fraction (0 = midnight, 0.5 = noon) of a Julian-calendar date (julian) or a
// Gregorian one. A fraction outside [0, 1) is ignored; days outside the month count on.
TKrvJulianDay YMDToJulianDay(std::int32_t year, std::int32_t month, std::int32_t day, bool julian,
                             double fraction) noexcept;
// The date containing the instant jd, and the time of day as a fraction (0.5 = noon). A JD beyond the
// days of the reference-date range counts as the first or last of them at midnight, and NaN as the
// first: the conversions never leave the 32-bit year range.
void JulianDayToYMD(TKrvJulianDay jd, bool julian, TKrvYMD &ymd, double &dayFraction) noexcept;
// The JD at noon of the day: a whole number.
TKrvJulianDay RefDateToJulianDay(TKrvRefDate rd) noexcept;
// The day that contains the instant jd (JD n − 0.5 up to n + 0.5 gives the day whose noon is n).
// Beyond the 32-bit range it saturates; NaN gives −2147483648, as RefDateTimeToRefDate.
TKrvRefDate JulianDayToRefDate(TKrvJulianDay jd) noexcept;
// The same with the time of day rounded to the millisecond; an instant that rounds up to midnight
// belongs to the next day.
TKrvRefDateTime JulianDayToRefDateTime(TKrvJulianDay jd) noexcept;
// The MJD at noon of the day: 17 November 1858 is 0.5.
TKrvModifiedJulian RefDateToModifiedJulianDay(TKrvRefDate rd) noexcept;
TKrvRefDate ModifiedJulianDayToRefDate(TKrvModifiedJulian mjd) noexcept;

// ---------------------------------------------------------------------------------------------
// Validation and adjustment.

bool ValidGregorianYMD(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;
bool ValidJulianYMD(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;
bool ValidYMD(const TKrvYMD &ymd) noexcept; // Gregorian rule
void AdjustGregorianYMD(TKrvYMD &ymd) noexcept;
void AdjustJulianYMD(TKrvYMD &ymd) noexcept;
void AdjustYMD(TKrvYMD &ymd, TKrvCalendarType calendarType) noexcept;
void SetGregorianDOW(TKrvYMD &ymd) noexcept;
void SetJulianDOW(TKrvYMD &ymd) noexcept;

// ---------------------------------------------------------------------------------------------
// The local clock. Every "today" and "now" below reads it through this one seam, so tests can fix
// the time. A reading is the local Gregorian date and time of day to the millisecond.

struct TKrvClockReading {
    TKrvYMD Date;
    TKrvHMS Time;
};
using TKrvLocalClock = TKrvClockReading (*)();
// Installs clock (nullptr restores the host clock) and returns the one it replaces.
TKrvLocalClock SetLocalClock(TKrvLocalClock clock) noexcept;
TKrvClockReading ReadLocalClock();

TKrvYMD TodayAsYMD();
std::int32_t ThisYear();
std::int32_t ThisMonth();
std::int32_t ThisDay();
TDateTime TodayAsDateTime();
TDateTime YesterdayAsDateTime();
TDateTime TomorrowAsDateTime();
TKrvHMS NowAsHMS();
TKrvYMD DateTimeToYMD(TDateTime value) noexcept;
// As RefDateTimeToYMDHMS: a time that rounds up to midnight carries into the next day.
void DateTimeToYMDHMS(TDateTime value, TKrvYMD &ymd, TKrvHMS &hms) noexcept;
TKrvHMS DateTimeToHMS(TDateTime value) noexcept;

// ---------------------------------------------------------------------------------------------
// Foreign day and second counts. Each pair is mutually inverse; day counts wrap with the
// reference-date range.

std::int32_t RefDateToANSIDate(TKrvRefDate rd) noexcept; // day 1 = 1 January 1601
TKrvRefDate ANSIDateToRefDate(std::int32_t ansiDate) noexcept;
std::int32_t RefDateToMicrosoftDate(TKrvRefDate rd) noexcept; // day 0 = 30 December 1899
TKrvRefDate MicrosoftDateToRefDate(std::int32_t microsoftDate) noexcept;

// Seconds without time-zone shift: the date-time is taken as it is.
std::int64_t RefDateTimeToUnixTimestamp(TKrvRefDateTime value) noexcept;
TKrvRefDateTime UnixTimestampToRefDateTime(std::int64_t seconds) noexcept;
std::int64_t RefDateTimeToMacTimestamp(TKrvRefDateTime value) noexcept;
TKrvRefDateTime MacTimestampToRefDateTime(std::int64_t seconds) noexcept;
std::int64_t RefDateTimeToCoreDataTimestamp(TKrvRefDateTime value) noexcept;
TKrvRefDateTime CoreDataTimestampToRefDateTime(std::int64_t seconds) noexcept;

// 100-nanosecond intervals since 1 January 1601 00:00; 0 for that instant and every earlier one,
// and the largest 64-bit count for instants beyond it (about year 30828).
std::int64_t DateTimeToFileTime(TDateTime value) noexcept;
TDateTime FileTimeToDateTime(std::int64_t fileTime) noexcept;

// Years 0..99 against the current local year; other values are returned unchanged.
std::int32_t ExpandTwoDigitYear(std::int32_t year, const TFormatSettings &formatSettings, TKrvYearImplied yearImplied);

// ---------------------------------------------------------------------------------------------
// Months, weeks, years.

// Raises "Invalid Month" for a month outside 1..12.
std::int32_t DaysInMonth(std::int32_t year, std::int32_t month, TKrvCalendarType calendarType);
std::int32_t DaysInRefDateMonth(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept;
std::int32_t DaysLeftInMonth(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept;
TKrvRefDate StartOfWeek(TKrvRefDate rd) noexcept;    // the Sunday on or before
TKrvRefDate StartOfISOWeek(TKrvRefDate rd) noexcept; // the Monday on or before

TKrvRefDate YearStartRefDate(std::int32_t year, TKrvCalendarType calendarType) noexcept;
TKrvRefDate YearEndRefDate(std::int32_t year, TKrvCalendarType calendarType) noexcept;
TKrvRefDate RefDateToYearStart(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept;
TKrvRefDate RefDateToYearEnd(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept;
TKrvRefDate RefDateToMonthStart(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept;
TKrvRefDate RefDateToMonthEnd(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept;
TKrvRefDate FirstMondayOfYear(std::int32_t year, TKrvCalendarType calendarType) noexcept;
// The first … fourth or the last weekday dow (1 = Sunday) of a month. Raises "Invalid Day of the
// Week" for dow outside 1..7, then "Invalid Month" for a month outside 1..12.
TKrvRefDate NthDOWInMonth(TKrvDayInMonth dayInMonth, std::int32_t year, std::int32_t month,
                          TKrvCalendarType calendarType, std::int32_t dow);

// Weeks Sunday..Saturday; week 1 contains 1 January, and the count runs on to 53 or 54.
std::int32_t WeekNumber(TKrvRefDate rd, TKrvCalendarType calendarType) noexcept;
std::int32_t ISOWeeksInYear(std::int32_t year, TKrvCalendarType calendarType) noexcept;
void RefDateToISOWeek(TKrvRefDate rd, TKrvCalendarType calendarType, std::int32_t &isoYear, std::int32_t &week) noexcept;
// The Monday of the week; week numbers are not range-checked.
TKrvRefDate ISOWeekToRefDate(std::int32_t isoYear, std::int32_t week, TKrvCalendarType calendarType) noexcept;

// End-of-month clamping: a day is lowered to the new month's length, never raised.
void AddGregorianMonths(TKrvYMD &ymd, std::int32_t months) noexcept;
void AddJulianMonths(TKrvYMD &ymd, std::int32_t months) noexcept;
void AddGregorianYears(TKrvYMD &ymd, std::int32_t years) noexcept;
void AddJulianYears(TKrvYMD &ymd, std::int32_t years) noexcept;
TKrvRefDate AddMonthsToRefDate(TKrvRefDate rd, std::int32_t months, TKrvCalendarType calendarType) noexcept;
TKrvRefDate AddYearsToRefDate(TKrvRefDate rd, std::int32_t years, TKrvCalendarType calendarType) noexcept;

// ---------------------------------------------------------------------------------------------
// Differences and counts.

std::int32_t MonthsBetween(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType) noexcept;
std::int32_t YearsBetween(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType) noexcept;
// From the earlier to the later date, never negative; the borrowed month is the start month.
void RefDatesToYMDApart(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType, std::int32_t &years,
                        std::int32_t &months, std::int32_t &days) noexcept;
// 30/360 day count by the US or the European rule; negative when rd1 > rd2.
std::int32_t Days360Between(TKrvRefDate rd1, TKrvRefDate rd2, bool european, TKrvCalendarType calendarType) noexcept;
// Days with weekday dow (1 = Sunday) in the inclusive range, either order. Raises "Invalid Day of
// the Week" for dow outside 1..7.
std::int32_t CountDOWInRange(std::int32_t dow, TKrvRefDate rd1, TKrvRefDate rd2);
std::int32_t WeekendDaysInRange(TKrvRefDate rd1, TKrvRefDate rd2);
// The Western zodiac sign of the date's month and day; empty for an impossible month/day.
QString RefDateToStarSign(TKrvRefDate rd, TKrvLanguage language, TKrvCalendarType calendarType);

// ---------------------------------------------------------------------------------------------
// System date-time variants, Gregorian. The time of day, where kept, follows the sign rule.

TDateTime DateTimeYearStart(std::int32_t year) noexcept;
TDateTime DateTimeYearEnd(std::int32_t year) noexcept;
TDateTime DateTimeToYearStart(TDateTime value) noexcept;
TDateTime DateTimeToYearEnd(TDateTime value) noexcept;
// Raise "Invalid Month" for a month outside 1..12.
TDateTime DateTimeMonthStart(std::int32_t year, std::int32_t month);
TDateTime DateTimeMonthEnd(std::int32_t year, std::int32_t month);
TDateTime DateTimeToMonthStart(bool keepTime, TDateTime value) noexcept;
TDateTime DateTimeToMonthEnd(bool keepTime, TDateTime value) noexcept;
std::int32_t DateTimeDaysInMonth(TDateTime value) noexcept;
TDateTime DateTimeNthDOWInMonth(TKrvDayInMonth dayInMonth, std::int32_t year, std::int32_t month, std::int32_t dow);
TDateTime DateTimeToStartOfWeek(TDateTime value) noexcept;
TDateTime DateTimeToStartOfISOWeek(TDateTime value) noexcept;
std::int32_t DateTimeWeekNumber(TDateTime value) noexcept;
void DateTimeToISOWeek(TDateTime value, std::int32_t &isoYear, std::int32_t &week) noexcept;
std::int32_t DateTimeDaysBetween(TDateTime value1, TDateTime value2) noexcept;
TDateTime AddMonthsToDateTime(std::int32_t months, TDateTime value) noexcept;
