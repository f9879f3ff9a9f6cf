#include "KrvCalendarToolsMuslim.h"

#include "KrvCalendarTools.h"
#include "KrvMathTools.h"
#include "KrvStringsTools.h"

// Days beyond the 32-bit range wrap modulo 2^32, as in the Gregorian and Julian conversions.
using KrvCalendarDetail::RaiseInvalidMonth;
using KrvCalendarDetail::WrapRefDate;

namespace {
// 64-bit throughout: 354 × year alone leaves the 32-bit range for years beyond about ±6 million.
std::int64_t MuslimToDay(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    // ⌊(11y + 3)/30⌋ counts the leap days before year y; ⌊m/2⌋ the 30-day months (the odd ones)
    // before month m.
    return FloorDiv(11 * year + 3, 30) + MuslimEpoch + 354 * year + 29 * month + FloorDiv(month, 2) + day - 384;
}

std::int64_t MuslimYearOf(std::int64_t date) noexcept
{
    // 10631 days make 30 years; the offset places each new year exactly.
    return FloorDiv(30 * (date - MuslimEpoch) + 10646, 10631);
}

} // namespace

TKrvRefDate MuslimYMDToRefDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    return WrapRefDate(MuslimToDay(year, month, day));
}

TKrvRefDate MuslimYMDToRefDate(const TKrvYMD &ymd) noexcept
{
    return MuslimYMDToRefDate(ymd.FYear, ymd.FMonth, ymd.FDay);
}

std::int32_t RefDateToMuslimYear(TKrvRefDate date) noexcept
{
    return static_cast<std::int32_t>(MuslimYearOf(date)); // |year| < 6.1 million
}

TKrvYMD RefDateToMuslimYMD(TKrvRefDate date) noexcept
{
    const std::int64_t year = MuslimYearOf(date);
    // Months alternate 30 and 29 days; the slope 11/325 and the offset map every day of the year,
    // the 30th of a leap Dhu al-Hijja included, onto its month 1..12.
    const std::int64_t month = FloorDiv(11 * (date - MuslimToDay(year, 1, 1)) + 330, 325);
    const std::int64_t day = date - MuslimToDay(year, month, 1) + 1;
    return TKrvYMD(static_cast<std::int32_t>(year), static_cast<std::int32_t>(month), static_cast<std::int32_t>(day));
}

std::int32_t MuslimToGregorianYear(const TKrvYMD &muslim)
{
    return RefDateToGregorianYear(MuslimYMDToRefDate(muslim));
}

std::int32_t MuslimToJulianYear(const TKrvYMD &muslim) noexcept
{
    return RefDateToJulianYear(MuslimYMDToRefDate(muslim));
}

std::int32_t GregorianToMuslimYear(const TKrvYMD &gregorian)
{
    return RefDateToMuslimYear(GregorianYMDToRefDate(gregorian));
}

std::int32_t JulianToMuslimYear(const TKrvYMD &julian) { return RefDateToMuslimYear(JulianYMDToRefDate(julian)); }

QString MuslimMonthText(std::int32_t month, const TKrvMonthNames &names)
{
    if (month < 1 || month > 12)
        RaiseInvalidMonth();
    return names[static_cast<std::size_t>(month)];
}

QString MuslimYMDToText(const TKrvYMD &muslim, const TKrvMonthNames &names)
{
    if (muslim.FMonth < 1 || muslim.FMonth > 12)
        RaiseInvalidMonth();
    // Joined in one string, the month name by reference: written for every date of a batch.
    QString text;
    text.reserve(32);
    AppendDecimal(text, muslim.FDay);
    text += u' ';
    text += names[static_cast<std::size_t>(muslim.FMonth)];
    text += u' ';
    AppendDecimal(text, muslim.FYear);
    return text;
}
