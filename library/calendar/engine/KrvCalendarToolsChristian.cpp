#include "KrvCalendarToolsChristian.h"

#include "KrvCalendarTools.h"
#include "KrvMathTools.h"

void CalcEasterGregorian(std::int32_t Year, std::int32_t &Month, std::int32_t &Day) noexcept
{
    // Oudin's steps with floor division throughout. For years ≥ 1 every dividend is non-negative and
    // the result is that of the usual truncating form; before year 1 truncation would leave the
    // cycle (year −1 would give Saturday 24 April). 64-bit, so that any 32-bit year is safe.
    const std::int64_t y = Year;
    const std::int64_t g = FloorMod(y, 19);                                                 // golden number − 1
    const std::int64_t c = FloorDiv(y, 100);                                                // century
    const std::int64_t h = FloorMod(c - FloorDiv(c, 4) - FloorDiv(8 * c + 13, 25) + 19 * g + 15, 30); // [0, 29]
    const std::int64_t i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11)); // days from 21 March to the full moon
    const std::int64_t j = FloorMod(y + FloorDiv(y, 4) + i + 2 - c + FloorDiv(c, 4), 7);      // weekday of that full moon
    const std::int64_t l = i - j;                                                           // [−6, 28]
    const std::int64_t month = 3 + (l + 40) / 44;
    Month = static_cast<std::int32_t>(month);
    Day = static_cast<std::int32_t>(l + 28 - 31 * (month / 4));
}

void CalcEasterJulian(std::int32_t Year, std::int32_t &Month, std::int32_t &Day) noexcept
{
    const std::int64_t y = Year;
    const std::int64_t a = FloorMod(y, 4);
    const std::int64_t b = FloorMod(y, 7);
    const std::int64_t c = FloorMod(y, 19);
    const std::int64_t d = FloorMod(19 * c + 15, 30);
    const std::int64_t e = FloorMod(2 * a + 4 * b - d + 34, 7);
    const std::int64_t f = d + e + 114; // [114, 149]
    Month = static_cast<std::int32_t>(f / 31);
    Day = static_cast<std::int32_t>(f % 31 + 1);
}

TKrvRefDate EasterGregorianAsRefDate(std::int32_t Year) noexcept
{
    std::int32_t month = 0, day = 0;
    CalcEasterGregorian(Year, month, day);
    return GregorianYMDToRefDate(Year, month, day);
}

TKrvRefDate EasterJulianAsRefDate(std::int32_t Year) noexcept
{
    std::int32_t month = 0, day = 0;
    CalcEasterJulian(Year, month, day);
    return JulianYMDToRefDate(Year, month, day);
}

namespace {
std::int64_t NearestSunday(std::int64_t n) noexcept
{
    const std::int64_t w = FloorMod(n, 7); // 0 = Sunday … 6 = Saturday
    return w > 3 ? n - w + 7 : n - w;
}
} // namespace

TKrvRefDate AdventStartGregorianAsRefDate(std::int32_t Year) noexcept
{
    return KrvCalendarDetail::WrapRefDate(NearestSunday(KrvCalendarDetail::GregorianDays(Year, 11, 30)));
}

TKrvRefDate AdventStartJulianAsRefDate(std::int32_t Year) noexcept
{
    return KrvCalendarDetail::WrapRefDate(NearestSunday(KrvCalendarDetail::JulianDays(Year, 11, 30)));
}
