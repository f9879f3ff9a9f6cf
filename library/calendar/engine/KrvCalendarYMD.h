#pragma once
// A year/month/day triple with its day of week. The record does not know its calendar: the caller
// knows whether it holds a Gregorian or a Julian date. Years are astronomical (0 is 1 BC).

#include <cstdint>

struct TKrvYMD {
    std::int32_t FDayOfWeek = 0; // 1 = Sunday … 7 = Saturday, 0 = not assigned
    std::int32_t FYear = 0;
    std::int32_t FMonth = 0;
    std::int32_t FDay = 0;

    constexpr TKrvYMD() noexcept = default;
    constexpr TKrvYMD(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t dayOfWeek = 0) noexcept
        : FDayOfWeek(dayOfWeek), FYear(year), FMonth(month), FDay(day)
    {
    }
    // Stores the values as given, without validation.
    static constexpr TKrvYMD Create(std::int32_t year, std::int32_t month, std::int32_t day,
                                    std::int32_t dayOfWeek = 0) noexcept
    {
        return TKrvYMD(year, month, day, dayOfWeek);
    }

    // A date in year 0 counts as zero as well.
    constexpr bool IsZero() const noexcept { return FYear == 0 || FMonth == 0 || FDay == 0; }
    constexpr void Clear() noexcept { *this = TKrvYMD(); }
    constexpr void Assign(const TKrvYMD &value) noexcept { *this = value; }

    constexpr std::int32_t Year() const noexcept { return FYear; }
    constexpr std::int32_t Month() const noexcept { return FMonth; }
    constexpr std::int32_t Day() const noexcept { return FDay; }
    constexpr std::int32_t DayOfWeek() const noexcept { return FDayOfWeek; }

    // A changed year, month or day leaves the day of week unknown until it is recomputed.
    constexpr void SetYear(std::int32_t value) noexcept { SetPart(FYear, value); }
    constexpr void SetMonth(std::int32_t value) noexcept { SetPart(FMonth, value); }
    constexpr void SetDay(std::int32_t value) noexcept { SetPart(FDay, value); }
    constexpr void SetDayOfWeek(std::int32_t value) noexcept { FDayOfWeek = (value >= 1 && value <= 7) ? value : 0; }

    // The day of week takes no part in equality.
    friend constexpr bool operator==(const TKrvYMD &a, const TKrvYMD &b) noexcept
    {
        return a.FYear == b.FYear && a.FMonth == b.FMonth && a.FDay == b.FDay;
    }

private:
    constexpr void SetPart(std::int32_t &field, std::int32_t value) noexcept
    {
        if (field != value) {
            field = value;
            FDayOfWeek = 0;
        }
    }
};
