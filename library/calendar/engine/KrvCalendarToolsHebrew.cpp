#include "KrvCalendarToolsHebrew.h"

#include "KrvCalendarTools.h"
#include "KrvMathTools.h"
#include "KrvStringsTools.h"

// Days beyond the 32-bit range wrap modulo 2^32, as in the Gregorian and Julian conversions.
using KrvCalendarDetail::RaiseInvalidMonth;
using KrvCalendarDetail::WrapRefDate;

namespace {
// Everything runs on 64-bit years and days: a 32-bit year one past INT32_MAX is still needed for
// the length of the last year, and elapsed days of far years pass 2^31 (|result| < 2^40 here).

std::int64_t ElapsedDays(std::int64_t year) noexcept
{
    // Months from the epoch's molad to the molad of Tishri of year: 235 months in 19 years.
    const std::int64_t months = FloorDiv(235 * year - 234, 19);
    // Parts (1/25920 day): 12084 is the molad of year 1, 5 h 204 p into its Monday, plus 6 hours,
    // so that a molad at or after noon counts to the next day (molad zaken). A mean month is
    // 29 days and 13753 parts.
    const std::int64_t parts = 12084 + 13753 * months;
    const std::int64_t day = 29 * months + FloorDiv(parts, 25920);
    // Rosh Hashanah never falls on Sunday, Wednesday or Friday.
    return FloorMod(3 * (day + 1), 7) < 3 ? day + 1 : day;
}

bool IsLeap(std::int64_t year) noexcept { return FloorMod(7 * year + 1, 19) < 7; }

// The two remaining postponements, stated by their effect: a common year of 356 days or a leap year
// of 382 days would otherwise arise.
std::int32_t Correction(std::int64_t year) noexcept
{
    const std::int64_t thisYear = ElapsedDays(year);
    if (ElapsedDays(year + 1) - thisYear == 356)
        return 2;
    if (thisYear - ElapsedDays(year - 1) == 382)
        return 1;
    return 0;
}

std::int64_t NewYear(std::int64_t year) noexcept
{
    return HebrewEpoch + ElapsedDays(year) + Correction(year);
}

// The figures of one year that every month length needs, computed once per conversion.
struct YearShape {
    std::int64_t newYear;
    std::int32_t length; // 353..355 or 383..385
    bool leap;
};

YearShape ShapeOf(std::int64_t year) noexcept
{
    const std::int64_t start = NewYear(year);
    return {start, static_cast<std::int32_t>(NewYear(year + 1) - start), IsLeap(year)};
}

std::int32_t MonthLength(const YearShape &y, std::int32_t month)
{
    if (month < 1 || month > 13 || (month == 13 && !y.leap))
        RaiseInvalidMonth();
    switch (month) {
    case 2:  // Iyyar
    case 4:  // Tammuz
    case 6:  // Elul
    case 10: // Tevet
    case 13: // Adar II
        return 29;
    case 12: // Adar: 30 days as Adar I of a leap year
        return y.leap ? 30 : 29;
    case 8: // Marcheshvan: long only in a "complete" year
        return (y.length == 355 || y.length == 385) ? 30 : 29;
    case 9: // Kislev: short only in a "deficient" year
        return (y.length == 353 || y.length == 383) ? 29 : 30;
    default:
        return 30;
    }
}

std::int64_t HebrewToDay(std::int64_t year, std::int32_t month, std::int64_t day)
{
    const YearShape y = ShapeOf(year);
    std::int64_t result = y.newYear + day - 1;
    if (month >= 7) {
        // Raises once the walk passes the year's last month, so it stops by month 14.
        for (std::int32_t m = 7; m < month; ++m)
            result += MonthLength(y, m);
    } else {
        const std::int32_t last = y.leap ? 13 : 12;
        for (std::int32_t m = 7; m <= last; ++m)
            result += MonthLength(y, m);
        for (std::int32_t m = 1; m < month; ++m)
            result += MonthLength(y, m);
    }
    return result;
}

// The Hebrew year containing date, with its new year and the next one.
struct YearBounds {
    std::int64_t year;
    std::int64_t newYear;
    std::int64_t nextNewYear;
};

YearBounds HebrewYearBounds(std::int64_t date) noexcept
{
    // The mean year is 35975351/98496 days. A new year never strays more than about 35 days from
    // the mean, so the estimate (truncated toward zero) is at most two years low, or one year high
    // before the epoch where truncation rounds up; the loop below then runs at most three times
    // (checked over a whole 689472-year cycle either side of the epoch and at both ends of the
    // 32-bit range). The result is the last year whose new year is on or before date.
    std::int64_t year = (date - HebrewEpoch) * 98496 / 35975351;
    std::int64_t start = NewYear(year);
    if (start > date) {
        --year;
        return {year, NewYear(year), start};
    }
    std::int64_t next = NewYear(year + 1);
    while (next <= date) {
        ++year;
        start = next;
        next = NewYear(year + 1);
    }
    return {year, start, next};
}

} // namespace

bool IsHebrewLeapYear(std::int32_t year) noexcept { return IsLeap(year); }

std::int64_t HebrewElapsedDays(std::int32_t year) noexcept { return ElapsedDays(year); }

std::int32_t HebrewYearLengthCorrection(std::int32_t year) noexcept { return Correction(year); }

TKrvRefDate HebrewNewYear(std::int32_t year) noexcept { return WrapRefDate(NewYear(year)); }

std::int32_t DaysInHebrewYear(std::int32_t year) noexcept
{
    return static_cast<std::int32_t>(NewYear(std::int64_t{year} + 1) - NewYear(year));
}

std::int32_t DaysInHebrewMonth(std::int32_t year, std::int32_t month)
{
    if (month < 1 || month > 13 || (month == 13 && !IsLeap(year)))
        RaiseInvalidMonth();
    return MonthLength(ShapeOf(year), month);
}

TKrvRefDate HebrewYMDToRefDate(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return WrapRefDate(HebrewToDay(year, month, day));
}

TKrvRefDate HebrewYMDToRefDate(const TKrvYMD &ymd) { return HebrewYMDToRefDate(ymd.FYear, ymd.FMonth, ymd.FDay); }

std::int32_t RefDateToHebrewYear(TKrvRefDate date) noexcept
{
    return static_cast<std::int32_t>(HebrewYearBounds(date).year); // |year| < 5.9 million
}

TKrvYMD RefDateToHebrewYMD(TKrvRefDate date) noexcept
{
    const YearBounds bounds = HebrewYearBounds(date);
    const auto year = static_cast<std::int32_t>(bounds.year);
    const YearShape y{bounds.newYear, static_cast<std::int32_t>(bounds.nextNewYear - bounds.newYear), IsLeap(year)};
    const std::int32_t last = y.leap ? 13 : 12;

    // Start at Tishri, or at Nisan when the date lies in the second half of the year, then walk:
    // seven months at most in either half, thirteen in all.
    std::int64_t nisan = y.newYear;
    for (std::int32_t m = 7; m <= last; ++m)
        nisan += MonthLength(y, m);
    std::int32_t month = date < nisan ? 7 : 1;
    std::int64_t start = date < nisan ? y.newYear : nisan;
    for (std::int32_t length = MonthLength(y, month); start + length <= date; length = MonthLength(y, month)) {
        start += length;
        ++month;
    }
    return TKrvYMD(year, month, static_cast<std::int32_t>(date - start + 1));
}

std::int32_t HebrewToGregorianYear(const TKrvYMD &hebrew)
{
    return RefDateToGregorianYear(HebrewYMDToRefDate(hebrew));
}

std::int32_t HebrewToJulianYear(const TKrvYMD &hebrew)
{
    return RefDateToJulianYear(HebrewYMDToRefDate(hebrew));
}

std::int32_t GregorianToHebrewYear(const TKrvYMD &gregorian)
{
    return RefDateToHebrewYear(GregorianYMDToRefDate(gregorian));
}

std::int32_t JulianToHebrewYear(const TKrvYMD &julian) { return RefDateToHebrewYear(JulianYMDToRefDate(julian)); }

QString HebrewMonthText(std::int32_t month, const TKrvMonthNames &names)
{
    if (month < 1 || month > 13)
        RaiseInvalidMonth();
    if (month == 13)
        return names[12] + QStringLiteral(" II");
    return names[static_cast<std::size_t>(month)];
}

QString HebrewYMDToText(const TKrvYMD &hebrew, const TKrvMonthNames &names)
{
    if (hebrew.FMonth == 13 && !IsLeap(hebrew.FYear))
        RaiseInvalidMonth();
    if (hebrew.FMonth < 1 || hebrew.FMonth > 13)
        RaiseInvalidMonth();
    // Joined in one string, the month name by reference: written for every date of a batch.
    QString text;
    text.reserve(32);
    AppendDecimal(text, hebrew.FDay);
    text += u' ';
    if (hebrew.FMonth == 13) {
        text += names[12];
        text += QLatin1StringView(" II");
    } else {
        text += names[static_cast<std::size_t>(hebrew.FMonth)];
    }
    text += u' ';
    AppendDecimal(text, hebrew.FYear);
    return text;
}
