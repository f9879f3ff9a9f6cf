#pragma once
// Integer floor division for every calendar formula, and the guarded mathematical functions.

#include <cstdint>

// ⌊a/b⌋, rounding toward minus infinity. b = 0 raises EMathError "Division by Zero".
std::int32_t DivFloor(std::int32_t a, std::int32_t b);

// The unchecked forms the calendar engine uses with its constant, non-zero divisors; 64-bit so that
// intermediates of the day-number formulas cannot overflow anywhere in the 32-bit day range.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept
{
    const std::int64_t q = a / b;
    return (q * b != a && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// a − b⌊a/b⌋: the remainder with the sign of b.
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) noexcept
{
    return a - b * FloorDiv(a, b);
}
