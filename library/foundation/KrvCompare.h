#pragma once
// Tolerant floating-point comparison, and comparisons of date-times and format settings.
//
// Two precision families share one set of names: the family is chosen by the type of the
// compared values, double or Extended (long double). Eps never takes part in that choice, so
//   SameFloat(false, 1e-13, a, b)
// compares in the extended family when a and b are Extended and in the double family when they
// are doubles. Mixing a double and an Extended value, or passing integers, does not compile: cast
// one side so that the family is a decision, not an accident.
//
// Each procedure also has a short form without Eps (and, for SameFloat/DifferentFloat, not strict)
// that uses the family's default tolerance KrvEps<F>: 1e-13 for doubles, 1e-17 for Extended.
//
// Eps is a relative tolerance. Where one side is exactly zero the relative tolerance means nothing,
// so the tolerance becomes a tenth of the other side's magnitude; see KrvFloatTolerance.

#include "KrvDateTimeTypes.h"
#include "KrvFormatSettingsRecord.h"

#include <cmath>
#include <concepts>
#include <type_traits>

template <typename F>
concept KrvFloat = std::same_as<F, double> || std::same_as<F, Extended>;

// Default relative tolerance of a family.
template <KrvFloat F>
inline constexpr F KrvEps = std::same_as<F, double> ? F(1e-13) : F(1e-17L);

// Decimal exponent below which a lone non-zero value counts as zero in a non-strict SameFloat.
template <KrvFloat F>
inline constexpr F KrvZeroExponent = std::same_as<F, double> ? F(-13) : F(-17);

// What FloatIsZero compares against when Eps is 0: near the smallest magnitudes of each format.
template <KrvFloat F>
inline constexpr F KrvSmallestZero = std::same_as<F, double> ? F(5e-250) : F(5e-3240L);

template <KrvFloat F>
F KrvFloatTolerance(std::type_identity_t<F> Eps, F A, F B)
{
    if (A == 0 && B == 0)
        return std::fabs(Eps);
    if (B == 0)
        return F(0.1L) * std::fabs(A);
    if (A == 0)
        return F(0.1L) * std::fabs(B);
    return std::fabs(Eps) * std::fmin(std::fabs(A), std::fabs(B));
}

// Strict: a zero is the same only as another zero. Not strict: a lone zero is the same as any value
// whose magnitude is below 10^KrvZeroExponent, whatever Eps says.
template <KrvFloat F>
bool SameFloat(bool Strict, std::type_identity_t<F> Eps, F A, F B)
{
    if (A == 0 && B == 0)
        return true;
    if (A == 0 || B == 0) {
        if (Strict)
            return false;
        return std::log10(std::fabs(A == 0 ? B : A)) < KrvZeroExponent<F>;
    }
    return std::fabs(A - B) <= KrvFloatTolerance<F>(Eps, A, B);
}
template <KrvFloat F>
bool SameFloat(F A, F B)
{
    return SameFloat<F>(false, KrvEps<F>, A, B);
}

template <KrvFloat F>
bool DifferentFloat(bool Strict, std::type_identity_t<F> Eps, F A, F B)
{
    return !SameFloat<F>(Strict, Eps, A, B);
}
template <KrvFloat F>
bool DifferentFloat(F A, F B)
{
    return !SameFloat<F>(A, B);
}

// A lies clearly below B.
template <KrvFloat F>
bool FloatLess(std::type_identity_t<F> Eps, F A, F B)
{
    return B - A > KrvFloatTolerance<F>(Eps, A, B);
}
template <KrvFloat F>
bool FloatLess(F A, F B)
{
    return FloatLess<F>(KrvEps<F>, A, B);
}

// A lies clearly above B.
template <KrvFloat F>
bool FloatGreater(std::type_identity_t<F> Eps, F A, F B)
{
    return B - A < -KrvFloatTolerance<F>(Eps, A, B);
}
template <KrvFloat F>
bool FloatGreater(F A, F B)
{
    return FloatGreater<F>(KrvEps<F>, A, B);
}

// X on either bound (non-strict SameFloat) or clearly between them; Low and High in either order.
template <KrvFloat F>
bool FloatInRange(std::type_identity_t<F> Eps, F Low, F High, F X)
{
    if (SameFloat<F>(false, Eps, X, Low) || SameFloat<F>(false, Eps, X, High))
        return true;
    const F lo = Low < High ? Low : High;
    const F hi = Low < High ? High : Low;
    return FloatGreater<F>(Eps, X, lo) && FloatLess<F>(Eps, X, hi);
}
template <KrvFloat F>
bool FloatInRange(F Low, F High, F X)
{
    return FloatInRange<F>(KrvEps<F>, Low, High, X);
}

// Here Eps is an absolute threshold.
template <KrvFloat F>
bool FloatIsZero(std::type_identity_t<F> Eps, F X)
{
    return Eps != 0 ? std::fabs(X) < std::fabs(Eps) : std::fabs(X) < KrvSmallestZero<F>;
}
template <KrvFloat F>
bool FloatIsZero(F X)
{
    return FloatIsZero<F>(KrvEps<F>, X);
}

// Within half a millisecond.
bool SameDateTimeValue(TDateTime A, TDateTime B);
bool DifferentDateTimeValue(TDateTime A, TDateTime B);

// The Gregorian calendar dates differ. Both values are rounded to the millisecond first, so a time
// that rounds up to midnight belongs to the next day. Values that cannot be a date (NaN,
// infinities, beyond ±1e11 days) differ unless they are equal numbers.
bool DifferentDate(TDateTime A, TDateTime B);

// The times of day, rounded to the millisecond, differ: Precision 0 compares hour and minute, 1
// also the second, any other value also the millisecond. Undecodable values as in DifferentDate.
bool DifferentTime(int Precision, TDateTime A, TDateTime B);

// Every field equal; of the name arrays, the months 1..12 and days 1..7 (element 0 is unused).
bool SameFormatSettings(const TFormatSettings &A, const TFormatSettings &B);
