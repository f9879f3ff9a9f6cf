/*
 * Converts between a day fraction and the four time fields. Encode rounds the fraction to whole
 * milliseconds and splits them with integer division, TimeValue sums the fields back into a
 * fraction, and Create(double) runs Encode on a fresh record.
 */
#include "KrvCalendarHMS.h"

#include "KrvTimeConstants.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<TKrvHMS>);
static_assert(sizeof(TKrvHMS) == 16);
static_assert(offsetof(TKrvHMS, FHour) == 0 && offsetof(TKrvHMS, FMillisecond) == 12);

TKrvHMS TKrvHMS::Create(double timeValue) noexcept
{
    TKrvHMS result;
    result.Encode(timeValue);
    return result;
}

void TKrvHMS::Encode(double timeValue) noexcept
{
    // The negated test also sends NaN to 0.
    if (!(timeValue >= 0.0 && timeValue < 1.0))
        timeValue = 0.0;
    // For example, 0.5 gives 43200000 ms, which splits into 12:00:00.000.
    auto n = static_cast<std::int32_t>(std::llround(timeValue * MSecsPerDay));
    if (n >= MSecsPerDay)
        n = 0;
    FHour = n / 3600000;
    n %= 3600000;
    FMinute = n / 60000;
    n %= 60000;
    FSecond = n / 1000;
    FMillisecond = n % 1000;
}

double TKrvHMS::TimeValue() const noexcept
{
    const long double value = FHour / 24.0L + FMinute / 1440.0L + FSecond / 86400.0L + FMillisecond / 86400000.0L;
    return static_cast<double>(value);
}
