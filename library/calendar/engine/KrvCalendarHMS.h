#pragma once
// A time of day to the millisecond. The record may hold any values; ValidTimeOfDay tells whether
// they form a time of day and AdjustTimeOfDay clamps them into one.

#include <cstdint>

struct TKrvHMS {
    std::int32_t FHour = 0;
    std::int32_t FMinute = 0;
    std::int32_t FSecond = 0;
    std::int32_t FMillisecond = 0;

    constexpr TKrvHMS() noexcept = default;
    constexpr TKrvHMS(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond) noexcept
        : FHour(hour), FMinute(minute), FSecond(second), FMillisecond(millisecond)
    {
    }
    static constexpr TKrvHMS Create(std::int32_t hour, std::int32_t minute, std::int32_t second,
                                    std::int32_t millisecond) noexcept
    {
        return TKrvHMS(hour, minute, second, millisecond);
    }
    // From a day fraction; see Encode(double).
    static TKrvHMS Create(double timeValue) noexcept;

    constexpr void Encode(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond) noexcept
    {
        *this = TKrvHMS(hour, minute, second, millisecond);
    }
    // The fraction is rounded to the nearest millisecond; a value outside [0, 1) or NaN counts as 0,
    // and a fraction that rounds up to a whole day wraps to 00:00:00.000.
    void Encode(double timeValue) noexcept;
    constexpr void Decode(std::int32_t &hour, std::int32_t &minute, std::int32_t &second,
                          std::int32_t &millisecond) const noexcept
    {
        hour = FHour;
        minute = FMinute;
        second = FSecond;
        millisecond = FMillisecond;
    }

    // The day fraction, summed in extended precision; out-of-range fields are not rejected.
    double TimeValue() const noexcept;
    constexpr bool ValidTimeOfDay() const noexcept
    {
        return FHour >= 0 && FHour <= 23 && FMinute >= 0 && FMinute <= 59 && FSecond >= 0 && FSecond <= 59 &&
               FMillisecond >= 0 && FMillisecond <= 999;
    }
    constexpr void AdjustTimeOfDay() noexcept
    {
        FHour = Clamp(FHour, 23);
        FMinute = Clamp(FMinute, 59);
        FSecond = Clamp(FSecond, 59);
        FMillisecond = Clamp(FMillisecond, 999);
    }

    constexpr bool IsZero() const noexcept { return FHour == 0 && FMinute == 0 && FSecond == 0 && FMillisecond == 0; }
    constexpr void Clear() noexcept { *this = TKrvHMS(); }
    constexpr void Assign(const TKrvHMS &value) noexcept { *this = value; }

    constexpr std::int32_t Hour() const noexcept { return FHour; }
    constexpr std::int32_t Minute() const noexcept { return FMinute; }
    constexpr std::int32_t Second() const noexcept { return FSecond; }
    constexpr std::int32_t Millisecond() const noexcept { return FMillisecond; }
    constexpr void SetHour(std::int32_t value) noexcept { FHour = value; }
    constexpr void SetMinute(std::int32_t value) noexcept { FMinute = value; }
    constexpr void SetSecond(std::int32_t value) noexcept { FSecond = value; }
    constexpr void SetMillisecond(std::int32_t value) noexcept { FMillisecond = value; }

    friend constexpr bool operator==(const TKrvHMS &, const TKrvHMS &) noexcept = default;

private:
    static constexpr std::int32_t Clamp(std::int32_t v, std::int32_t max) noexcept { return v < 0 ? 0 : (v > max ? max : v); }
};
