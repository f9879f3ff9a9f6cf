#pragma once
// Integer floor division for every calendar formula, and the guarded mathematical functions.
//
// The guarded functions raise EMathError with a math-table message where the operation has no
// value; otherwise they follow IEEE arithmetic (an overflow gives an infinity, not an error).

#include "KrvDateTimeTypes.h"

#include <cstdint>

// ⌊a/b⌋, rounding toward minus infinity. b = 0 raises EMathError "Division by Zero".
// INT32_MIN / -1 has no 32-bit result and saturates to INT32_MAX.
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

// Ceiling and floor that absorb representation error: a value within the family's relative
// tolerance (1e-13 double, 1e-17 Extended) of an integer is that integer, so
// FloorDouble(2.9999999999999996) is 3. Results beyond the 64-bit range saturate; NaN gives 0.
std::int64_t CeilDouble(double X);
std::int64_t CeilExtended(Extended X);
std::int64_t FloorDouble(double X);
std::int64_t FloorExtended(Extended X);

// X rounded to Decimals places, halves away from zero; a negative Decimals rounds to tens, hundreds …
double RoundDecimals(int Decimals, double X);

// The float divisions of C by B; B counts as zero by FloatIsZero(Eps, B) (Eps absolute; 0 means
// only true zeros) and raises "Division by Zero".
Extended ModFloor(Extended Eps, Extended B, Extended C);     // C − B·⌊C/B⌋, sign of B
Extended DivFloorFloat(Extended Eps, Extended B, Extended C); // ⌊C/B⌋
Extended ModTrunc(Extended Eps, Extended B, Extended C);     // C − B·trunc(C/B), sign of C
Extended DivTrunc(Extended Eps, Extended B, Extended C);     // trunc(C/B)

// X ≤ 0 raises "Value must be > 0".
double Log2Double(double X);
Extended Log2Extended(Extended X);
Extended Log10Extended(Extended X);

// X to the integer power N. 0 to a negative power raises "Cannot Raise 0 to a Negative Power".
Extended IntPowerExtended(std::int32_t N, Extended X);
double IntPowerDouble(std::int32_t N, double X);

// X to the power Y. 0 to a power ≤ 0 (other than 0^0 = 1) raises "Cannot Raise 0 to a Negative
// Power"; a negative X with a fractional Y raises "Invalid XtoY".
Extended PowerExtended(Extended Y, Extended X);

// 2 to the power X.
double Power2(double X);

Extended GradToRad(Extended X);
Extended RadToGrad(Extended X);

// sin X / cos X; "Division by Zero" where cos X vanishes relative to X·1e-17 (at the odd
// multiples of π/2 as closely as Extended can reach them).
Extended TanChecked(Extended X);

// The angle of the point (X, Y) in (−π, π], exact on the axes: 0, π/2, π, −π/2 (the origin gives 0,
// and −0 for Y is treated as 0, so the negative X axis is π, never −π).
Extended ArcTan2Checked(Extended Y, Extended X);

// |X| > 1 raises "Invalid Value"; exact at 0, 1 and −1.
Extended ArcSinChecked(Extended X);
Extended ArcCosChecked(Extended X);
