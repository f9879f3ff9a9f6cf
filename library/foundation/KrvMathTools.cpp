#include "KrvMathTools.h"

#include "KrvCompare.h"
#include "KrvExceptions.h"
#include "KrvResourcesMath.h"

#include <cmath>
#include <numbers>

std::int32_t DivFloor(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        throw EMathError(MathString(rmDivisionByZero));
    // INT32_MIN / -1 does not fit 32 bits; the 64-bit quotient is exact and then saturates.
    const std::int64_t q = FloorDiv(a, b);
    return q > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(q);
}

namespace {
[[noreturn]] void Fail(TKrvResMath res)
{
    throw EMathError(MathString(res));
}

// An integral (or infinite, or NaN) float as a 64-bit integer: saturated outside the range, NaN as
// 0, so that no unrepresentable float is ever cast (undefined behaviour).
template <KrvFloat F>
std::int64_t SaturatedInt64(F v)
{
    constexpr F limit = F(9223372036854775808.0L); // 2^63, exact in both formats
    if (std::isnan(v))
        return 0;
    if (v >= limit)
        return INT64_MAX;
    if (v < -limit)
        return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

// A value that is the same as its nearest integer by the family's relative tolerance is that
// integer, for floor and ceiling alike; any other value takes the plain floor or ceiling. Where the
// tolerance is below half a unit (|X| < 5e12 doubles, 5e16 Extended) this gives exactly the
// integers of r := trunc(X + X·Eps) with one correction step of 1. Above it that nudge grows past
// a unit and one step cannot take it back (1e13 would floor to 1e13 + 1, 1e15 to 1e15 + 100),
// while the nearest integer keeps integers exact and every result within the tolerance.
template <KrvFloat F>
bool NearInteger(F X, F &n)
{
    n = std::round(X);
    return !FloatLess<F>(X, n) && !FloatGreater<F>(X, n);
}

template <KrvFloat F>
std::int64_t TolerantFloor(F X)
{
    F n = 0;
    return SaturatedInt64<F>(NearInteger<F>(X, n) ? n : std::floor(X));
}

template <KrvFloat F>
std::int64_t TolerantCeil(F X)
{
    F n = 0;
    return SaturatedInt64<F>(NearInteger<F>(X, n) ? n : std::ceil(X));
}

template <KrvFloat F>
F IntPower(std::int32_t N, F X)
{
    if (N == 0)
        return 1;
    if (X == 0) {
        if (N < 0)
            Fail(rmCannotRaise0ToANegativePower);
        return 0;
    }
    if (X == 1)
        return 1;
    if (X == -1)
        return (N % 2 == 0) ? F(1) : F(-1);
    // |INT32_MIN| does not fit 32 bits.
    std::uint64_t e = N < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(N)) : static_cast<std::uint64_t>(N);
    F base = X;
    F result = 1;
    while (e != 0) {
        if (e & 1)
            result *= base;
        e >>= 1;
        if (e != 0)
            base *= base;
    }
    return N < 0 ? F(1) / result : result;
}

bool IsInt32(Extended v)
{
    return std::trunc(v) == v && v >= INT32_MIN && v <= INT32_MAX;
}

void CheckDivisor(Extended Eps, Extended B)
{
    if (FloatIsZero<Extended>(Eps, B))
        Fail(rmDivisionByZero);
}
} // namespace

std::int64_t CeilDouble(double X)
{
    return TolerantCeil<double>(X);
}

std::int64_t CeilExtended(Extended X)
{
    return TolerantCeil<Extended>(X);
}

std::int64_t FloorDouble(double X)
{
    return TolerantFloor<double>(X);
}

std::int64_t FloorExtended(Extended X)
{
    return TolerantFloor<Extended>(X);
}

double RoundDecimals(int Decimals, double X)
{
    if (FloatIsZero<double>(5e-250, X))
        return 0;
    const double p = std::pow(10.0, Decimals);
    // The correction a shade above one half lets values like 2.675 (stored as 2.67499999999999982)
    // round up as written.
    const double half = X < 0 ? -0.5000000000001 : 0.5000000000001;
    return std::trunc(X * p + half) / p;
}

Extended ModFloor(Extended Eps, Extended B, Extended C)
{
    CheckDivisor(Eps, B);
    return C - B * static_cast<Extended>(FloorExtended(C / B));
}

Extended DivFloorFloat(Extended Eps, Extended B, Extended C)
{
    CheckDivisor(Eps, B);
    return static_cast<Extended>(FloorExtended(C / B));
}

Extended ModTrunc(Extended Eps, Extended B, Extended C)
{
    CheckDivisor(Eps, B);
    return C - B * std::trunc(C / B);
}

Extended DivTrunc(Extended Eps, Extended B, Extended C)
{
    CheckDivisor(Eps, B);
    return std::trunc(C / B);
}

// Base 2 through log2, which is exact at every power of two (ln X / ln 2 is not). Base 10 as
// ln X / ln 10: the x87 log10l is a unit in the last place off at half the powers of ten
// (log10l(1000) = 3.0000000000000000002), the quotient is exact at nearly all of them.
double Log2Double(double X)
{
    if (!(X > 0) && !std::isnan(X))
        Fail(rmValueMustBeGT0);
    return std::log2(X);
}

Extended Log2Extended(Extended X)
{
    if (!(X > 0) && !std::isnan(X))
        Fail(rmValueMustBeGT0);
    return std::log2(X);
}

Extended Log10Extended(Extended X)
{
    if (!(X > 0) && !std::isnan(X))
        Fail(rmValueMustBeGT0);
    return std::log(X) / std::numbers::ln10_v<Extended>;
}

Extended IntPowerExtended(std::int32_t N, Extended X)
{
    return IntPower<Extended>(N, X);
}

double IntPowerDouble(std::int32_t N, double X)
{
    return IntPower<double>(N, X);
}

Extended PowerExtended(Extended Y, Extended X)
{
    if (Y == 0)
        return 1;
    if (X == 0) {
        if (Y > 0)
            return 0;
        Fail(rmCannotRaise0ToANegativePower);
    }
    if (X == 1)
        return 1;
    if (IsInt32(Y))
        return IntPowerExtended(static_cast<std::int32_t>(Y), X);
    if (X > 0)
        return std::pow(X, Y);
    if (X < 0 && std::trunc(Y) != Y)
        Fail(rmInvalidXtoY);
    // Left: a negative X with an integral power beyond 32 bits, whose magnitude has over- or
    // underflowed anyway (pow still takes the sign from the parity), and NaN operands.
    return std::pow(X, Y);
}

double Power2(double X)
{
    if (X == 0)
        return 1;
    if (IsInt32(X))
        return IntPowerDouble(static_cast<std::int32_t>(X), 2.0);
    return std::exp2(X);
}

Extended GradToRad(Extended X)
{
    // Dividing first keeps round angles exact: 200 grad is π itself, 100 grad is π/2.
    return X / 200 * std::numbers::pi_v<Extended>;
}

Extended RadToGrad(Extended X)
{
    return X / std::numbers::pi_v<Extended> * 200;
}

Extended TanChecked(Extended X)
{
    const Extended c = std::cos(X);
    if (FloatIsZero<Extended>(X * 1e-17L, c))
        Fail(rmDivisionByZero);
    return std::sin(X) / c;
}

Extended ArcTan2Checked(Extended Y, Extended X)
{
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    if (Y == 0)
        return X < 0 ? pi : Extended(0);
    if (X == 0)
        return Y > 0 ? pi / 2 : -pi / 2;
    return std::atan2(Y, X);
}

// √(1 − X²) is computed as √((1 − X)(1 + X)), which keeps its digits for X near ±1.
Extended ArcSinChecked(Extended X)
{
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    if (std::fabs(X) > 1)
        Fail(rmInvalidValue);
    if (X == 0)
        return 0;
    if (X == 1)
        return pi / 2;
    if (X == -1)
        return -pi / 2;
    return ArcTan2Checked(X, std::sqrt((1 - X) * (1 + X)));
}

Extended ArcCosChecked(Extended X)
{
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    if (std::fabs(X) > 1)
        Fail(rmInvalidValue);
    if (X == 0)
        return pi / 2;
    if (X == 1)
        return 0;
    if (X == -1)
        return pi;
    return ArcTan2Checked(std::sqrt((1 - X) * (1 + X)), X);
}
