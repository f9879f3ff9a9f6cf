/*
 * Tests the math helpers as a whole: floored integer division, tolerant floor and ceiling in
 * double and Extended precision, decimal rounding, floored and truncated float division,
 * logarithms, powers, angle conversion and checked trigonometry. Most tests walk a table of cases
 * under SCOPED_TRACE so that a failure names its row. Two tests check against independent oracles,
 * the real-number floor and a rebuilt nudge rule. Every guarded failure goes through
 * ExpectMathError, which needs an EMathError with an exact English message, so these tests also
 * fix the message texts.
 */
#include "KrvCompare.h"
#include "KrvExceptions.h"
#include "KrvMathTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <numbers>
#include <random>

namespace {
// π rounded to Extended rather than to double, so the exact EXPECT_EQ checks against the
// extended-precision functions compare like with like.
constexpr Extended Pi = std::numbers::pi_v<Extended>;

// The class and the exact English text of a guarded function's failure.
void ExpectMathError(const std::function<void()> &call, const char *message)
{
    // An exception other than EMathError leaves this function and fails the test through gtest's
    // own handler. A call that returns normally reaches ADD_FAILURE, which records the failure but
    // lets the test go on.
    try {
        call();
        ADD_FAILURE() << "no EMathError raised, expected \"" << message << "\"";
    } catch (const EMathError &e) {
        // The QString is built from the UTF-8 literal and compared whole, so case and spacing must
        // match, e.g. "Division by Zero" with a capital Z.
        EXPECT_EQ(e.Message(), QString::fromUtf8(message));
    }
}
} // namespace

TEST(MathTools, DivFloorRoundsTowardMinusInfinity)
{
    // Each row holds a, b and floor(a/b). For example, −7 div 2 is −3.5, which floors to −4 and
    // not to C++'s truncated −3. INT32_MIN div INT32_MAX is about −1.0000000005, which floors to
    // −2.
    struct Case {
        std::int32_t a, b, expected;
    };
    // clang-format off
    const Case cases[] = {
        {-7, 2, -4}, {7, -2, -4}, {-8, 2, -4}, {7, 2, 3}, {-7, -2, 3}, {0, -5, 0}, {-1, 5, -1},
        {7, -7, -1}, {-1, INT32_MAX, -1}, {INT32_MAX, -1, -INT32_MAX}, {INT32_MIN, 1, INT32_MIN},
        {INT32_MIN, 2, INT32_MIN / 2}, {INT32_MIN, INT32_MAX, -2}, {INT32_MAX, INT32_MIN, -1},
        // The one quotient that does not fit: saturated rather than undefined.
        {INT32_MIN, -1, INT32_MAX},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " div " << c.b);
        EXPECT_EQ(DivFloor(c.a, c.b), c.expected);
    }
    // Against the real-number floor wherever a double holds the quotient exactly enough.
    for (std::int32_t a = -60; a <= 60; ++a)
        for (std::int32_t b = -13; b <= 13; ++b)
            if (b != 0) {
                // The double oracle is exact here: with |b| ≤ 13 a quotient that is not whole lies
                // at least 1/13 from an integer, far beyond rounding error. ASSERT stops at the
                // first mismatch rather than flooding thousands of failures.
                ASSERT_EQ(DivFloor(a, b), static_cast<std::int32_t>(std::floor(double(a) / b))) << a << " div " << b;
            }
}

TEST(MathTools, DivFloorByZeroRaises)
{
    // Zero divisors raise for any dividend, including INT32_MIN, whose other hard divisor −1 is
    // covered by the saturating row above.
    ExpectMathError([] { DivFloor(1, 0); }, "Division by Zero");
    ExpectMathError([] { DivFloor(0, 0); }, "Division by Zero");
    ExpectMathError([] { DivFloor(INT32_MIN, 0); }, "Division by Zero");
}

TEST(MathTools, TolerantFloorAndCeiling)
{
    // floor and ceil are the tolerant results. A value within the relative tolerance of an integer
    // counts as that integer, so 2.9999999999999996 gives 3 both ways. 2.9999999999, which is
    // 1e-10 off, is a true fraction.
    struct Case {
        const char *name;
        double x;
        std::int64_t floor, ceil;
    };
    // clang-format off
    const Case cases[] = {
        {"just below 3",        2.9999999999999996,  3,  3},
        {"just above 2",        2.0000000000000004,  2,  2},
        {"within 1e-13 of -3", -2.9999999999999,    -3, -3},
        {"-0.5",               -0.5,                -1,  0},
        {"0.5",                 0.5,                 0,  1},
        {"-2.5",               -2.5,                -3, -2},
        {"2.5",                 2.5,                 2,  3},
        {"zero",                0.0,                 0,  0},
        {"tiny positive",       1e-20,               0,  1},
        {"tiny negative",      -1e-20,              -1,  0},
        {"clearly below 3",     2.9999999999,        2,  3},
        // Integers stay themselves however large: the tolerance is relative, the nudge must not be.
        {"1e13",                1e13,                10000000000000LL,       10000000000000LL},
        {"-1e15",              -1e15,               -1000000000000000LL,    -1000000000000000LL},
        {"1e17",                1e17,                100000000000000000LL,   100000000000000000LL},
        {"above 64 bits",       1e300,               INT64_MAX, INT64_MAX},
        {"below 64 bits",      -1e300,               INT64_MIN, INT64_MIN},
        {"infinity",            std::numeric_limits<double>::infinity(), INT64_MAX, INT64_MAX},
        {"NaN",                 std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Beyond the 64-bit range both functions must saturate at INT64_MAX or INT64_MIN, and NaN
        // must map to 0, as the last four rows require.
        EXPECT_EQ(FloorDouble(c.x), c.floor);
        EXPECT_EQ(CeilDouble(c.x), c.ceil);
    }
}

// The written rule, r := trunc(X + X·1e-13) and one step of 1 when X is clearly beyond r, as an
// independent oracle wherever it is sound (the tolerance below half a unit).
TEST(MathTools, TolerantFloorAndCeilingAgreeWithTheNudgeRule)
{
    // Trace for x = 2.9999999999999996: x·1e-13 ≈ 3e-13 lifts the sum past 3, and trunc gives 3.
    // FloatLess(x, 3.0) must not hold for so small a gap, since the table gives 3. For x = −0.5,
    // trunc(−0.50000000000005) is 0 and FloatLess(−0.5, 0) holds, so the result is 0 − 1 = −1.
    const auto nudgeFloor = [](double x) {
        const auto r = static_cast<std::int64_t>(std::trunc(x + x * 1e-13));
        return FloatLess(x, static_cast<double>(r)) ? r - 1 : r;
    };
    const auto nudgeCeil = [](double x) {
        const auto r = static_cast<std::int64_t>(std::trunc(x + x * 1e-13));
        return FloatGreater(x, static_cast<double>(r)) ? r + 1 : r;
    };
    // A fixed seed draws the same 200000 samples on every run, so any failure reproduces.
    std::mt19937_64 random(20240229);
    // Magnitudes from 10^-20 to 10^12.5 keep |x|·1e-13 below 0.32, under half a unit, which is the
    // range where the rule is a sound oracle.
    std::uniform_real_distribution<double> exponent(-20, 12.5);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        // Half the samples are negative, so the floor and ceiling roles swap across the sign as
        // well.
        double x = std::pow(10.0, exponent(random)) * (random() % 2 ? -1 : 1);
        // Odd samples become the nearest integer plus k·(|x|+1)·2^-52 for k from −4 to 4. Scaling
        // by |x|+1 keeps the offset a few relative units even for tiny x, and k = 0 gives an exact
        // integer.
        if (i % 2) // a few units in the last place off an integer: the case the tolerance exists for
            x = std::nearbyint(x) + static_cast<double>(static_cast<int>(random() % 9) - 4) * std::ldexp(std::fabs(x) + 1, -52);
        if (FloorDouble(x) != nudgeFloor(x) || CeilDouble(x) != nudgeCeil(x)) {
            // Only the first five mismatches are printed, at 17 significant digits, which is
            // enough to round-trip a double. The total is checked after the loop.
            if (++mismatches <= 5)
                ADD_FAILURE() << std::setprecision(17) << x;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(MathTools, ExtendedFamilyHasTheNarrowerTolerance)
{
    // 3 − 1e-15 is an integer to the double family, a fraction to the extended one.
    EXPECT_EQ(FloorDouble(3 - 1e-15), 3);
    // A gap of 1e-15 is outside the Extended tolerance but inside the double one, so 3 − 1e-15
    // floors to 2 here and 3 + 1e-15 ceils to 4.
    EXPECT_EQ(FloorExtended(3 - 1e-15L), 2);
    EXPECT_EQ(CeilExtended(3 + 1e-15L), 4);
    // A gap of 1e-18 on 3 still counts as the integer, so the Extended tolerance lies between
    // these two gaps.
    EXPECT_EQ(FloorExtended(3 - 1e-18L), 3);
    EXPECT_EQ(CeilExtended(3 + 1e-18L), 3);
    EXPECT_EQ(FloorExtended(-0.5L), -1);
    EXPECT_EQ(CeilExtended(-0.5L), 0);
    // 2^63 − 1 is exact in Extended and must not overflow on the way.
    EXPECT_EQ(FloorExtended(9223372036854775807.0L), INT64_MAX);
    // −2^63 is INT64_MIN itself and must come back unchanged, not saturated or wrapped.
    EXPECT_EQ(FloorExtended(-9223372036854775808.0L), INT64_MIN);
    EXPECT_EQ(FloorExtended(1e17L), 100000000000000000LL);
    EXPECT_EQ(CeilExtended(-1e18L), -1000000000000000000LL);
}

TEST(MathTools, RoundDecimalsHalvesAwayFromZero)
{
    // decimals counts places after the point. A negative count rounds to tens, hundreds and so on,
    // so −2 takes 1250 to 1300 and 1249 to 1200.
    struct Case {
        const char *name;
        int decimals;
        double x, expected;
    };
    // clang-format off
    const Case cases[] = {
        {"2.675 stored below the half",   2,  2.675,   2.68},
        {"-2.675",                        2, -2.675,  -2.68},
        {"1.005 stored below the half",   2,  1.005,   1.01},
        {"half up",                       0,  2.5,     3.0},
        {"half away from zero",           0, -2.5,    -3.0},
        {"below the half",                0,  0.49,    0.0},
        {"already rounded",               3,  1.25,    1.25},
        {"to hundreds up",               -2,  1250.0,  1300.0},
        {"to hundreds down",             -2,  1249.0,  1200.0},
        {"tiny is zero",                  3,  1e-251,  0.0},
        {"zero",                          4,  0.0,     0.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Exact equality is demanded, so the result must be the double nearest the decimal answer.
        // For example, 2.68 itself, even though the stored 2.675 lies just below the half.
        EXPECT_EQ(RoundDecimals(c.decimals, c.x), c.expected);
    }
}

TEST(MathTools, FloatDivisionsOfCByB)
{
    struct Case {
        const char *name;
        // Each result is c divided by b, with the leading argument 0 in every row. For example, −7
        // by 3 floors to −3 with remainder 2 (−7 = 3·−3 + 2) and truncates to −2 with remainder
        // −1. The floored remainder takes the divisor's sign, as 7 by −3 giving −2 shows, and the
        // truncated one takes the dividend's.
        Extended b, c, modFloor, divFloor, modTrunc, divTrunc;
    };
    // clang-format off
    const Case cases[] = {
        {"-7 by 3",   3,   -7,  2, -3, -1, -2},
        {"7 by -3",  -3,    7, -2, -3,  1, -2},
        {"-7 by -3", -3,   -7, -1,  2, -1,  2},
        {"7 by 3",    3,    7,  1,  2,  1,  2},
        {"7 by 2.5",  2.5,  7,  2,  2,  2,  2},
        {"-6 by 3",   3,   -6,  0, -2,  0, -2},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModFloor(0, c.b, c.c), c.modFloor);
        EXPECT_EQ(DivFloorFloat(0, c.b, c.c), c.divFloor);
        EXPECT_EQ(ModTrunc(0, c.b, c.c), c.modTrunc);
        EXPECT_EQ(DivTrunc(0, c.b, c.c), c.divTrunc);
    }
    // 0.3/0.1 is a hair below 3 in binary; the tolerant floor still takes 3 whole steps.
    EXPECT_EQ(DivFloorFloat(0, 0.1L, 0.3L), 3);
    // The remainder is held to 1e-18 instead of 0 because 0.3 − 3·0.1 in binary need not cancel
    // exactly.
    EXPECT_LT(std::fabs(ModFloor(0, 0.1L, 0.3L)), 1e-18L);
}

TEST(MathTools, FloatDivisionsByZeroRaise)
{
    ExpectMathError([] { ModFloor(0, 0, 1); }, "Division by Zero");
    ExpectMathError([] { DivFloorFloat(0, 0, 1); }, "Division by Zero");
    ExpectMathError([] { ModTrunc(0, 0, 1); }, "Division by Zero");
    // −0.0 compares equal to 0, so a negative zero divisor raises as well.
    ExpectMathError([] { DivTrunc(0, -0.0L, 1); }, "Division by Zero");
    // Eps is the threshold below which the divisor counts as zero.
    ExpectMathError([] { ModFloor(1e-17L, 1e-20L, 1); }, "Division by Zero");
    // With the leading argument at 0, the divisor 1e-20 is accepted and DivTrunc gives 1e20. With
    // 1e-17 in that place, as above, the same divisor was rejected.
    EXPECT_EQ(DivTrunc(0, 1e-20L, 1), 1e20L);
}

TEST(MathTools, Logarithms)
{
    // Exact powers of the base must give exact results, hence EXPECT_EQ. Values that are not
    // powers, such as log10(2) and log2(10), are held only to a bound.
    EXPECT_EQ(Log2Double(8), 3.0);
    EXPECT_EQ(Log2Double(0.125), -3.0);
    EXPECT_EQ(Log2Extended(1024), 10.0L);
    EXPECT_EQ(Log10Extended(1000), 3.0L);
    EXPECT_EQ(Log10Extended(100), 2.0L);
    EXPECT_EQ(Log10Extended(1), 0.0L);
    EXPECT_NEAR(static_cast<double>(Log10Extended(1e-5L)), -5.0, 1e-17);
    EXPECT_NEAR(static_cast<double>(Log10Extended(2)), 0.30102999566398120, 1e-17);
    EXPECT_NEAR(Log2Double(10), 3.3219280948873622, 1e-15);
    // Both signs of zero raise instead of giving −infinity as the library logarithm does.
    // −infinity raises instead of giving NaN.
    for (const double x : {0.0, -0.0, -1.0, -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(x);
        ExpectMathError([x] { Log2Double(x); }, "Value must be > 0");
        ExpectMathError([x] { Log2Extended(x); }, "Value must be > 0");
        ExpectMathError([x] { Log10Extended(x); }, "Value must be > 0");
    }
}

TEST(MathTools, IntegerPowers)
{
    struct Case {
        const char *name;
        std::int32_t n;
        double x, expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Every expected value is exact in both formats, so both families must give it exactly.
    // clang-format off
    const Case cases[] = {
        {"0^0",              0,         0.0,  1.0},
        {"5^0",              0,         5.0,  1.0},
        {"0^2",              2,         0.0,  0.0},
        {"(-1)^3",           3,        -1.0, -1.0},
        {"(-1)^4",           4,        -1.0,  1.0},
        {"(-1)^MIN",         INT32_MIN, -1.0, 1.0},
        {"1^MIN",            INT32_MIN, 1.0,  1.0},
        {"(-2)^3",           3,        -2.0, -8.0},
        {"2^10",             10,        2.0,  1024.0},
        {"2^-2",            -2,         2.0,  0.25},
        {"(-2)^-3",         -3,        -2.0, -0.125},
        {"1.5^5",            5,         1.5,  7.59375},
        {"2^1023",           1023,      2.0,  std::ldexp(1.0, 1023)},
        {"2^MIN underflows", INT32_MIN, 2.0,  0.0},
        {"2^MAX overflows",  INT32_MAX, 2.0,  inf},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The INT32_MIN rows matter because −INT32_MIN does not fit in int32. (−1)^MIN must still
        // give 1 because the exponent is even, and 2^MIN must underflow to 0.
        EXPECT_EQ(IntPowerDouble(c.n, c.x), c.expected);
        EXPECT_EQ(IntPowerExtended(c.n, c.x), static_cast<Extended>(c.expected));
    }
    // 2^1024 is one step past the largest finite double, so the double family overflows to
    // infinity while the 2^1023 row above stays finite.
    EXPECT_EQ(IntPowerDouble(1024, 2), inf);
    EXPECT_EQ(IntPowerExtended(1024, 2), std::ldexp(1.0L, 1024)); // the wider exponent holds it
    // 2^64 is one past UINT64_MAX and is exact in Extended because it is a power of two.
    EXPECT_EQ(IntPowerExtended(64, 2), 18446744073709551616.0L);
    // Equality with 1.0/1000.0 needs the correctly rounded 0.001. A product of three rounded 0.1
    // factors gives 0.0010000000000000002.
    EXPECT_EQ(IntPowerDouble(-3, 10), 1.0 / 1000.0);
    ExpectMathError([] { IntPowerDouble(-3, 0); }, "Cannot Raise 0 to a Negative Power");
    ExpectMathError([] { IntPowerExtended(-1, 0); }, "Cannot Raise 0 to a Negative Power");
    // A negative-zero base counts as zero, and the INT32_MIN exponent must be seen as negative.
    ExpectMathError([] { IntPowerExtended(INT32_MIN, -0.0L); }, "Cannot Raise 0 to a Negative Power");
}

TEST(MathTools, RealPowers)
{
    struct Case {
        const char *name;
        Extended y, x, expected; // x to the power y
    };
    // clang-format off
    const Case cases[] = {
        {"0^0",                   0,             0,   1},
        {"0^2",                   2,             0,   0},
        {"0^0.5",                 0.5L,          0,   0},
        {"4^0.5",                 0.5L,          4,   2},
        {"(-2)^3",                3,            -2,  -8},
        {"2^-2",                 -2,             2,   0.25L},
        {"1^anything",            0.123L,        1,   1},
        {"8^(1/3)",               1.0L / 3,      8,   2},
        {"(-1)^(2^32+1), odd",    4294967297.0L, -1, -1},
        {"(-1)^(2^32), even",     4294967296.0L, -1,  1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A 1e-15 absolute bound on the double-cast result allows for rounding. 8^(1/3) cannot be
        // exact because 1/3 is already rounded, and the (−1) rows need the parity of exponents
        // wider than 32 bits.
        EXPECT_NEAR(static_cast<double>(PowerExtended(c.y, c.x)), static_cast<double>(c.expected), 1e-15);
    }
    EXPECT_EQ(PowerExtended(0.123L, 1), 1); // exact, not through logarithms
    ExpectMathError([] { PowerExtended(-1, 0); }, "Cannot Raise 0 to a Negative Power");
    ExpectMathError([] { PowerExtended(-0.5L, 0); }, "Cannot Raise 0 to a Negative Power");
    ExpectMathError([] { PowerExtended(0.5L, -4); }, "Invalid XtoY");
    // 1e10 + 0.5 is exact even in a double's 53 bits, so it keeps its fractional half. A large
    // exponent is not taken as whole just because of its size.
    ExpectMathError([] { PowerExtended(1e10L + 0.5L, -2); }, "Invalid XtoY");

    // Power2 takes a real exponent. Whole exponents must be exact, 0.5 must give √2 within
    // EXPECT_DOUBLE_EQ's 4 ulps, and 1e10 overflows to infinity rather than raising.
    EXPECT_EQ(Power2(0), 1.0);
    EXPECT_EQ(Power2(10), 1024.0);
    EXPECT_EQ(Power2(-1), 0.5);
    EXPECT_DOUBLE_EQ(Power2(0.5), std::numbers::sqrt2);
    EXPECT_EQ(Power2(1e10), std::numeric_limits<double>::infinity());
}

TEST(MathTools, AngleUnits)
{
    // 200 grad is a half turn. Exact equality means it must land on the Extended π itself and not
    // on a neighbour.
    EXPECT_EQ(GradToRad(200), Pi);
    EXPECT_EQ(GradToRad(100), Pi / 2);
    // The reverse direction and the −33.3 round trip get 1e-13 of slack, since −33.3 is not exact
    // in binary.
    EXPECT_NEAR(static_cast<double>(RadToGrad(Pi)), 200.0, 1e-13);
    EXPECT_NEAR(static_cast<double>(RadToGrad(GradToRad(-33.3L))), -33.3, 1e-13);
}

TEST(MathTools, TangentRaisesWhereTheCosineVanishes)
{
    EXPECT_EQ(TanChecked(0), 0);
    EXPECT_NEAR(static_cast<double>(TanChecked(Pi / 4)), 1.0, 1e-17);
    EXPECT_NEAR(static_cast<double>(TanChecked(-Pi / 3)), -std::numbers::sqrt3, 1e-15);
    // 90° through the calculator's degree factor lands within Extended precision of π/2.
    const Extended ninetyDegrees = 90 * 0.017453292519943295769L;
    // None of these arguments is exactly π/2 in real terms, so a cosine within some tolerance of 0
    // must count as zero. The −π/2 and 3π/2 rows show this holds at every pole. The double π/2
    // check below bounds that tolerance from above.
    for (const Extended x : {Pi / 2, -Pi / 2, 3 * Pi / 2, ninetyDegrees, GradToRad(100)}) {
        SCOPED_TRACE(static_cast<double>(x));
        ExpectMathError([x] { TanChecked(x); }, "Division by Zero");
    }
    // π/2 rounded to a double is 6e-17 away: far enough to have a (huge) tangent.
    EXPECT_GT(TanChecked(static_cast<Extended>(std::numbers::pi / 2)), 1e16L);
}

TEST(MathTools, ArcTangentIsExactOnTheAxes)
{
    struct Case {
        const char *name;
        // Arguments are (y, x) as for atan2. The origin gives 0 instead of raising.
        Extended y, x, expected;
    };
    // clang-format off
    const Case cases[] = {
        {"positive x axis",  0,      1,  0},
        {"origin",           0,      0,  0},
        {"positive y axis",  1,      0,  Pi / 2},
        {"negative y axis", -1,      0, -Pi / 2},
        {"negative x axis",  0,     -1,  Pi},
        {"negative x, -0",  -0.0L,  -1,  Pi}, // (−π, π]: never −π
        {"first diagonal",   1,      1,  Pi / 4},
        {"third diagonal",  -1,     -1, -3 * Pi / 4},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Off the axes the result need only be within 1e-18. On an axis it must be 0, Pi/2 or Pi
        // exactly, which the second check enforces.
        EXPECT_NEAR(static_cast<double>(ArcTan2Checked(c.y, c.x)), static_cast<double>(c.expected), 1e-18);
        if (c.x == 0 || c.y == 0) {
            EXPECT_EQ(ArcTan2Checked(c.y, c.x), c.expected);
        }
    }
}

TEST(MathTools, ArcSineAndArcCosine)
{
    EXPECT_EQ(ArcSinChecked(0), 0);
    EXPECT_EQ(ArcSinChecked(1), Pi / 2);
    EXPECT_EQ(ArcSinChecked(-1), -Pi / 2);
    EXPECT_EQ(ArcCosChecked(0), Pi / 2);
    EXPECT_EQ(ArcCosChecked(1), 0);
    EXPECT_EQ(ArcCosChecked(-1), Pi);
    // These are held to 1e-18 and not to equality because π/6, π/3 and 2π/3 are themselves
    // rounded.
    EXPECT_LT(std::fabs(ArcSinChecked(0.5L) - Pi / 6), 1e-18L);
    EXPECT_LT(std::fabs(ArcCosChecked(0.5L) - Pi / 3), 1e-18L);
    EXPECT_LT(std::fabs(ArcCosChecked(-0.5L) - 2 * Pi / 3), 1e-18L);
    // Against the library functions over the whole domain, including next to ±1.
    for (const Extended x : {-0.9999999999L, -0.75L, -0.1L, 1e-10L, 0.3L, 0.9L, 0.9999999999L}) {
        SCOPED_TRACE(static_cast<double>(x));
        EXPECT_NEAR(static_cast<double>(ArcSinChecked(x)), static_cast<double>(std::asin(x)), 1e-15);
        EXPECT_NEAR(static_cast<double>(ArcCosChecked(x)), static_cast<double>(std::acos(x)), 1e-15);
    }
    // Inputs only 1e-7 beyond ±1 already raise, so, unlike the tolerant floor, there is no slack
    // just outside the domain.
    for (const Extended x : {1.0000001L, -1.0000001L, 2.0L}) {
        SCOPED_TRACE(static_cast<double>(x));
        ExpectMathError([x] { ArcSinChecked(x); }, "Invalid Value");
        ExpectMathError([x] { ArcCosChecked(x); }, "Invalid Value");
    }
}
