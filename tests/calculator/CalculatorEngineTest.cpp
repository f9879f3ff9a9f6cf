/*
 * Drives TKrvCalcEngine through key sequences written as space-separated strings and fed through
 * CalcTest::Press, checking the display text, numeric results, the error state, the paper tape,
 * memory, events and how the engine follows its number formatter. A global test environment is
 * registered before any test runs. Each table-driven test builds a fresh engine per case,
 * configures it from a KeySetup through Apply, presses the keys and compares; Near compares long
 * double results by relative closeness.
 */
#include "CalculatorTestKeys.h"

#include "KrvCalculatorEngine.h"
#include "KrvExceptions.h"
#include "KrvFormattersNumeric.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using CalcTest::Press;

namespace {
// Registers CalcTest::RegionalPin as a global environment at static initialisation, so its setup
// runs before every test in this binary; the pointer is kept only to force that call.
[[maybe_unused]] ::testing::Environment *const kRegionalPin =
    ::testing::AddGlobalTestEnvironment(new CalcTest::RegionalPin);

// The defaults match the engine's own defaults as SettingsAndVariables checks them, so an empty {}
// in a table means an unconfigured engine.
struct KeySetup {
    bool precedence = true;
    bool prefix = true;
    TKrvAngleMode angle = amRadians;
    bool binaryPercent = false;
    bool ignoreError = false;
};

void Apply(TKrvCalcEngine &calc, const KeySetup &s)
{
    calc.SetPrecedence(s.precedence);
    calc.SetPrefixFunctions(s.prefix);
    calc.SetAngleMode(s.angle);
    calc.SetBinaryPercent(s.binaryPercent);
    calc.SetIgnoreError(s.ignoreError);
}

// Relative closeness in extended precision; exact zero must be met within an absolute 1e-18.
::testing::AssertionResult Near(long double actual, long double expected, long double rel = 1e-17L)
{
    const long double diff = std::fabs(actual - expected);
    // With expected 0.5 and the default rel, the allowed difference is 5e-18; with expected 0 a
    // relative bound would be zero, so 1e-18 is used instead.
    const long double limit = expected == 0 ? 1e-18L : rel * std::fabs(expected);
    if (diff <= limit)
        return ::testing::AssertionSuccess();
    char buffer[160];
    // Twenty-one significant digits are enough to show differences in the last bits of an
    // extended-precision value.
    std::snprintf(buffer, sizeof buffer, "%.21Lg differs from %.21Lg by %.3Lg", actual, expected, diff);
    return ::testing::AssertionFailure() << buffer;
}
} // namespace

// The key sequences the calculator is specified by, as the display shows them with four decimals.
TEST(CalcEngine, DocumentedKeySequences)
{
    // Displays show finished results with four decimals ("14.0000") and entries as typed ("4",
    // "1.5E-3"), with "Error!" after a failure; "2 ^ 3 ^ 2" giving 64 confirms powers group as
    // (2^3)^2 rather than 2^9.
    struct Case {
        const char *name;
        const char *keys;
        const char *display;
        KeySetup setup;
    };
    // clang-format off
    const Case cases[] = {
        {"precedence",                       "2 + 3 * 4 =",          "14.0000",  {}},
        {"strict left to right",             "2 + 3 * 4 =",          "20.0000",  {.precedence = false}},
        {"minus after operator is a sign",   "5 * - 3 =",            "-15.0000", {}},
        {"second minus makes entry negative","5 - - 3 =",            "8.0000",   {}},
        {"two minus at start leave nothing", "- -",                  "",         {}},
        {"digit after result starts anew",   "2 + 3 = 4",            "4",        {}},
        {"digit after result, then equals",  "2 + 3 = 4 =",          "4.0000",   {}},
        {"operator after result continues",  "2 + 3 = + 1 =",        "6.0000",   {}},
        {"percent of the left operand",      "200 + 10 %",           "20.0000",  {}},
        {"percent then equals",              "200 + 10 % =",         "220.0000", {}},
        {"prefix sine in degrees",           "sin 30 =",             "0.5000",   {.angle = amDegrees}},
        {"postfix sine in degrees",          "30 sin",               "0.5000",   {.prefix = false, .angle = amDegrees}},
        {"minus bracket negates",            "- ( 2 + 3 ) =",        "-5.0000",  {}},
        {"divide by zero",                   "1 / 0 =",              "Error!",   {}},
        {"operator without left operand",    "* 5 =",                "Error!",   {}},
        {"exponent sign",                    "1.5 E +/- 3",          "1.5E-3",   {}},
        {"exponent sign back",               "1.5 E +/- 3 +/-",      "1.5E3",    {}},
        {"exponent sign after digits",       "1.5 E 3 +/-",          "1.5E-3",   {}},
        {"powers left to right",             "2 ^ 3 ^ 2 =",          "64.0000",  {}},
        {"equals twice",                     "2 + 3 = =",            "5.0000",   {}},
        {"root with inverse power",          "27 inv ^ 3 =",         "3.0000",   {}},
        {"power binds tighter than times",   "2 * 3 ^ 2 =",          "18.0000",  {}},
        {"two-operand percent",              "200 % 10 =",           "20.0000",  {.binaryPercent = true}},
        {"two-operand percent binds tight",  "5 + 200 % 10 =",       "25.0000",  {.binaryPercent = true}},
        {"percent of the two top operands",  "200 + ( 10 ) %",       "20.0000",  {}},
        {"percent with nothing before",      "10 %",                 "0.0000",   {}},
        {"leading zeros collapse",           "0 0 7",                "7",        {}},
        {"zeros stay one zero",              "0 0 0",                "0",        {}},
        {"negative zero entry",              "- 0 0",                "-0",       {}},
        {"change sign of zero entry",        "0 +/-",                "-",        {}},
        {"change sign of entry",             "12 +/-",               "-12",      {}},
        {"change sign twice",                "12 +/- +/-",           "12",       {}},
        {"change sign of a result",          "2 + 3 = +/-",          "-5.0000",  {}},
        {"decimal separator starts with 0",  ". 5",                  "0.5",      {}},
        {"second separator ignored",         "1.5 . 2",              "1.52",     {}},
        {"backspace",                        "123 BS",               "12",       {}},
        {"backspace removes exponent mark",  "12 E BS 3",            "123",      {}},
        {"second exponent mark ignored",     "1 E 2 E 3",            "1E23",     {}},
        {"unclosed brackets are dropped",    "2 * ( 3 + 4 =",        "14.0000",  {}},
        {"stray closing bracket",            "2 + 3 ) =",            "5.0000",   {}},
        {"clear keeps the stacks",           "2 + 7 C 3 =",          "5.0000",   {}},
        {"all clear",                        "2 + 7 AC",             "0",        {}},
        {"equals with nothing",              "=",                    "0",        {}},
        {"pi",                               "pi",                   "3.1416",   {}},
        {"postfix square",                   "3 sqr",                "9.0000",   {}},
        {"inverse square root key squares",  "3 inv sqrt",           "9.0000",   {.prefix = false}},
        {"inverse square key takes root",    "9 inv sqr",            "3.0000",   {.prefix = false}},
        {"prefix square root",               "sqrt 16 + 1 =",        "5.0000",   {}},
        {"inverse prefix square root",       "inv sqrt 3 =",         "9.0000",   {}},
        {"reciprocal",                       "4 1/x",                "0.2500",   {}},
        {"reciprocal then operator",         "4 1/x + 1 =",          "1.2500",   {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Names the failing case in the output, since all cases share one test body.
        SCOPED_TRACE(c.name);
        // A new engine per case, so stacks, memory and toggles cannot leak from one sequence into
        // the next.
        TKrvCalcEngine calc;
        Apply(calc, c.setup);
        Press(calc, QString::fromLatin1(c.keys));
        // Compared as std::string so a mismatch prints both texts readably.
        EXPECT_EQ(calc.GetDisplayStr().toStdString(), c.display);
    }
}

TEST(CalcEngine, EntryStates)
{
    TKrvCalcEngine calc;
    // Two minus keys at the start give an empty entry and no operand, matching the blank display
    // in the table above.
    Press(calc, "- -");
    EXPECT_TRUE(calc.EntryText().isEmpty());
    EXPECT_EQ(calc.OperandCount(), 0);

    calc.AllClear();
    Press(calc, "2 + 3 = 4");
    EXPECT_EQ(calc.EntryText(), QStringLiteral("4"));
    // The digit after equals discards the finished 5 instead of keeping it on the operand stack.
    EXPECT_EQ(calc.OperandCount(), 0) << "a digit after equals starts a new calculation";

    calc.AllClear();
    Press(calc, "1.5 E +/- 3");
    EXPECT_EQ(calc.EntryText(), QStringLiteral("1.5E-3"));
    // The exponent entry "1.5E-3" is read as 0.0015.
    EXPECT_TRUE(Near(calc.GetAsFloat(), 1.5e-3L));
    Press(calc, "+/-");
    EXPECT_EQ(calc.EntryText(), QStringLiteral("1.5E3"));
    EXPECT_TRUE(Near(calc.GetAsFloat(), 1500));
}

// Results checked against the same arithmetic written out in long double, or against known values.
TEST(CalcEngine, AgreesWithIndependentEvaluation)
{
    struct Case {
        const char *name;
        const char *keys;
        long double expected;
        KeySetup setup;
        // Cases with a fractional power or a cube root loosen this to 4e-18; for sqrt 2, about
        // 1.414, that allows about 5.7e-18.
        long double rel = 1e-17L;
    };
    // Reference constants are computed in long double so they carry the same precision as the
    // engine's results.
    const long double e = std::exp(1.0L);
    const long double pi = std::acos(-1.0L);
    // clang-format off
    const Case cases[] = {
        {"mixed operators",         "1.5 * 2.25 - 7 / 3 =",       1.5L * 2.25L - 7.0L / 3.0L,              {}},
        {"mixed, strict order",     "1 - 2 * 3 + 4 / 8 =",        ((1.0L - 2.0L) * 3.0L + 4.0L) / 8.0L,    {.precedence = false}},
        {"mixed, precedence",       "1 - 2 * 3 + 4 / 8 =",        1.0L - 2.0L * 3.0L + 4.0L / 8.0L,        {}},
        {"brackets",                "( 1 + 2 ) * ( 3 + 4 ) =",    21,                                      {}},
        {"nested brackets",         "2 * ( 3 + 4 * ( 5 - 1 ) ) =", 38,                                     {}},
        {"one third",               "1 / 3 =",                    1.0L / 3.0L,                             {}},
        {"decimal fractions",       "0.1 + 0.2 =",                0.1L + 0.2L,                             {}},
        {"long chain",              "1 + 2 + 3 + 4 + 5 * 6 - 7 =", 1 + 2 + 3 + 4 + 5 * 6 - 7,             {}},
        {"power",                   "2 ^ 10 =",                   1024,                                    {}},
        {"negative exponent",       "2 ^ - 1 =",                  0.5L,                                    {}},
        {"fractional power",        "2 ^ 0.5 =",                  std::sqrt(2.0L),                         {}, 1e-18L * 4},
        {"cube root",               "8 inv ^ 3 =",                2,                                       {}, 1e-18L * 4},
        {"exponent entry",          "1.5 E 3 + 1 =",              1501,                                    {}},
        {"negative exponent entry", "1.5 E +/- 3 * 2 =",          1.5e-3L * 2,                             {}},
        {"sqrt",                    "sqrt 2 =",                   std::sqrt(2.0L),                         {}},
        {"sine of pi/6",            "sin ( pi / 6 ) =",           0.5L,                                    {}, 1e-17L},
        {"cos pi",                  "cos pi =",                   -1,                                      {}},
        {"sin 30 deg",              "sin 30 =",                   0.5L,                                    {.angle = amDegrees}, 1e-17L},
        {"cos 60 deg",              "cos 60 =",                   0.5L,                                    {.angle = amDegrees}, 1e-17L},
        {"tan 45 deg",              "tan 45 =",                   1,                                       {.angle = amDegrees}, 1e-17L},
        {"sin 180 deg is 0",        "sin 180 =",                  0,                                       {.angle = amDegrees}},
        {"cos -90 deg is 0",        "cos - 90 =",                 0,                                       {.angle = amDegrees}},
        {"sin 750 deg",             "sin 750 =",                  0.5L,                                    {.angle = amDegrees}, 1e-17L},
        {"arcsin 1 deg",            "inv sin 1 =",                90,                                      {.angle = amDegrees}, 1e-17L},
        {"arccos 0.5 deg",          "inv cos 0.5 =",              60,                                      {.angle = amDegrees}, 1e-17L},
        {"arctan 1 deg",            "inv tan 1 =",                45,                                      {.angle = amDegrees}, 1e-17L},
        {"sin 100 grad",            "sin 100 =",                  1,                                       {.angle = amGradiants}},
        {"cos 200 grad",            "cos 200 =",                  -1,                                      {.angle = amGradiants}},
        {"sin 50 grad",             "sin 50 =",                   std::sqrt(0.5L),                         {.angle = amGradiants}, 1e-17L},
        {"arcsin 1 grad",           "inv sin 1 =",                100,                                     {.angle = amGradiants}, 1e-17L},
        {"arctan 1 rad",            "inv tan 1 =",                pi / 4,                                  {}, 1e-17L},
        {"ln e",                    "ln e =",                     1,                                       {}, 1e-17L},
        {"e^x",                     "inv ln 1 =",                 e,                                       {}},
        {"log 1000",                "log 1000 =",                 3,                                       {}, 1e-17L},
        {"10^x",                    "inv log 2 =",                100,                                     {}},
        {"log2 1024",               "lg2 1024 =",                 10,                                      {}, 1e-17L},
        {"2^x",                     "inv lg2 10 =",               1024,                                    {}},
        {"sinh",                    "hyp sin 1 =",                (e - 1 / e) / 2,                         {}, 1e-17L},
        {"cosh",                    "hyp cos 1 =",                (e + 1 / e) / 2,                         {}, 1e-17L},
        {"tanh",                    "hyp tan 0.5 =",              (std::exp(0.5L) - std::exp(-0.5L)) / (std::exp(0.5L) + std::exp(-0.5L)), {}, 1e-17L},
        {"arsinh",                  "inv hyp sin 1 =",            std::log(1 + std::sqrt(2.0L)),           {}, 1e-17L},
        {"arcosh",                  "inv hyp cos 2 =",            std::log(2 + std::sqrt(3.0L)),           {}, 1e-17L},
        {"artanh",                  "inv hyp tan 0.5 =",          0.5L * std::log(3.0L),                   {}, 1e-17L},
        {"hyperbolic, no angle",    "hyp sin 1 =",                (e - 1 / e) / 2,                         {.angle = amDegrees}, 1e-17L},
        {"postfix chain",           "2 + 30 sin =",               2.5L,                                    {.prefix = false, .angle = amDegrees}, 1e-17L},
        {"postfix on a result",     "4 + 5 = sqrt",               3,                                       {.prefix = false}},
        {"prefix applies to bracket","sqrt ( 7 + 9 ) * 2 =",      8,                                       {}},
        {"memory",                  "5 M+ 3 M+ MR",               8,                                       {}},
        {"memory subtract",         "10 M- 4 M- MR",              -14,                                     {}},
        {"memory after operator",   "6 + M+ MR",                  6,                                       {}},
        {"memory clear",            "5 M+ MC MR",                 0,                                       {}},
        {"memory in a calculation", "7 M+ AC 3 * MR =",           21,                                      {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvCalcEngine calc;
        Apply(calc, c.setup);
        Press(calc, QString::fromLatin1(c.keys));
        EXPECT_TRUE(Near(calc.GetAsFloat(), c.expected, c.rel)) << c.keys;
        // A correct number alone does not prove the engine stayed out of its error path, so the
        // error text must also be empty.
        EXPECT_TRUE(calc.LastError().isEmpty()) << calc.LastError().toStdString();
    }
}

namespace {
// Reaches the computations no key of the dialog pushes.
class TExposedEngine : public TKrvCalcEngine {
public:
    using TKrvCalcEngine::CalcAbs;
    using TKrvCalcEngine::CalcCeiling;
    using TKrvCalcEngine::CalcFloor;
    using TKrvCalcEngine::CalcGamma;
    using TKrvCalcEngine::CalcLnGamma;
    using TKrvCalcEngine::CalcSign;
};
} // namespace

TEST(CalcEngine, GammaAndRounding)
{
    // The derived type only lifts the protected computations to public so they can be called
    // directly.
    TExposedEngine calc;
    const long double pi = std::acos(-1.0L);
    // Gamma(n) is (n-1)!, so Gamma(6) is 5! = 120.
    EXPECT_TRUE(Near(calc.CalcGamma(6), 120)) << "5! through gamma";
    EXPECT_TRUE(Near(calc.CalcGamma(1), 1));
    EXPECT_TRUE(Near(calc.CalcGamma(0.5L), std::sqrt(pi), 1e-17L));
    // Gamma(-0.5) is Gamma(0.5) divided by -0.5, that is -2 times the square root of pi.
    EXPECT_TRUE(Near(calc.CalcGamma(-0.5L), -2 * std::sqrt(pi), 1e-17L));
    // LnGamma(11) is ln(10!), the logarithm of 3628800.
    EXPECT_TRUE(Near(calc.CalcLnGamma(11), std::log(3628800.0L), 1e-17L));
    // Gamma has poles at zero and the negative integers, and both functions must raise EMathError
    // there.
    for (long double pole : {0.0L, -1.0L, -7.0L}) {
        EXPECT_THROW(calc.CalcGamma(pole), EMathError);
        EXPECT_THROW(calc.CalcLnGamma(pole), EMathError);
    }
    // Gamma(2000) is about 1999!, far beyond the largest long double of about 1.19e4932.
    EXPECT_THROW(calc.CalcGamma(2000), EMathError) << "beyond the extended range";

    EXPECT_EQ(calc.CalcFloor(-2.5L), -3);
    // The literal differs from 3 by far less than the tolerance the floor applies, so it counts as
    // 3 rather than 2.
    EXPECT_EQ(calc.CalcFloor(2.9999999999999999999L), 3) << "within the relative tolerance";
    EXPECT_EQ(calc.CalcCeiling(2.5L), 3);
    EXPECT_EQ(calc.CalcCeiling(-2.5L), -2);
    // A long double this large has no fractional bits left, so floor must return it unchanged
    // instead of converting it through a 64-bit integer.
    EXPECT_EQ(calc.CalcFloor(1e30L), 1e30L) << "beyond 64 bits a value is already whole";
    EXPECT_EQ(calc.CalcAbs(-3), 3);
    EXPECT_EQ(calc.CalcSign(-2), -1);
    EXPECT_EQ(calc.CalcSign(0), 0);
    EXPECT_EQ(calc.CalcSign(0.001L), 1);
}

TEST(CalcEngine, FailuresEnterTheErrorState)
{
    struct Case {
        const char *name;
        const char *keys;
        const char *message;
        KeySetup setup;
    };
    // clang-format off
    const Case cases[] = {
        {"division by zero",            "1 / 0 =",             "Division by Zero",                  {}},
        {"reciprocal of zero",          "0 1/x",               "Division by Zero",                  {}},
        {"reciprocal of nothing",       "1/x",                 "Division by Zero",                  {}},
        {"reciprocal of zero, ignoring","0 1/x",               "Division by Zero",                  {.ignoreError = true}},
        {"operator without operands",   "* 5 =",               "Invalid Equation",                  {}},
        {"function without operand",    "sin =",               "Invalid Equation",                  {}},
        {"root of negative, postfix",   "4 +/- sqrt",          "Square Root of Negative",           {.prefix = false}},
        {"root of negative, prefix",    "sqrt 4 +/- =",        "Square Root of Negative",           {}},
        {"log of zero",                 "log 0 =",             "Value must be > 0",                 {}},
        {"log2 of negative",            "lg2 2 +/- =",         "Value must be > 0",                 {}},
        {"ln of zero",                  "ln 0 =",              "Floating point division by zero",   {}},
        {"ln of negative",              "ln 1 +/- =",          "Invalid floating point operation",  {}},
        {"arcsin beyond 1",             "inv sin 2 =",         "Invalid Value",                     {}},
        {"arccos beyond -1",            "inv cos 1.5 +/- =",   "Invalid Value",                     {}},
        {"arcosh below 1",              "inv hyp cos 0.5 =",   "Not Defined for that Value",        {}},
        {"artanh at 1",                 "inv hyp tan 1 =",     "Not Defined for that Value",        {}},
        {"tan 90 deg",                  "tan 90 =",            "Division by Zero",                  {.angle = amDegrees}},
        {"tan 300 grad",                "tan 300 =",           "Division by Zero",                  {.angle = amGradiants}},
        {"tan pi/2",                    "tan ( pi / 2 ) =",    "Division by Zero",                  {}},
        {"zero to negative power",      "0 ^ - 1 =",           "Cannot Raise 0 to a Negative Power",{}},
        {"negative to fractional power","2 +/- ^ 0.5 =",       "Invalid XtoY",                      {}},
        {"zeroth root",                 "2 inv ^ 0 =",         "Floating point division by zero",   {}},
        {"overflow",                    "10 ^ 5000 =",         "Floating point overflow",           {}},
        {"overflow by squaring",        "10 ^ 3000 = sqr",     "Floating point overflow",           {}},
        {"overflow in cosh",            "hyp cos 20000 =",     "Floating point overflow",           {}},
        {"failure inside an operator",  "1 / 0 +",             "Division by Zero",                  {}},
        {"failure inside a bracket",    "( 1 / 0 )",           "Division by Zero",                  {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvCalcEngine calc;
        Apply(calc, c.setup);
        // Counts OnError calls to show that one failure reports exactly once, even when later keys
        // follow it, as in "1 / 0 +".
        int errors = 0;
        calc.OnError = [&](TKrvCalcEngine *) { ++errors; };
        Press(calc, QString::fromLatin1(c.keys));
        EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("Error!"));
        EXPECT_EQ(calc.LastError().toStdString(), c.message);
        EXPECT_EQ(errors, 1);
        // After a failure the operand and operator stacks and the entry are empty, the tape starts
        // with the error line and the Inv and Hyp toggles are off.
        EXPECT_EQ(calc.OperandCount(), 0);
        EXPECT_EQ(calc.OperatorCount(), 0);
        EXPECT_TRUE(calc.EntryText().isEmpty());
        ASSERT_GE(calc.GetHistoryLength(), 1);
        EXPECT_EQ(calc.HistoryItem(0), QStringLiteral("- - - - ERROR - - - -"));
        EXPECT_FALSE(calc.IsInv() || calc.IsHyp());
    }
}

TEST(CalcEngine, IgnoreErrorSkipsMissingOperands)
{
    struct Case {
        const char *name;
        const char *keys;
        const char *display;
    };
    // With errors ignored, an operator lacking its left operand is dropped ("* 5 =" gives 5.0000)
    // and a function without an operand leaves 0, but a division by zero still fails.
    const Case cases[] = {
        {"operator without left operand", "* 5 =", "5.0000"},
        {"function without operand", "sin =", "0"},
        {"division by zero still fails", "1 / 0 =", "Error!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvCalcEngine calc;
        calc.SetIgnoreError(true);
        Press(calc, QString::fromLatin1(c.keys));
        EXPECT_EQ(calc.GetDisplayStr().toStdString(), c.display);
    }
}

TEST(CalcEngine, ErrorKeepsMemoryAndRecovers)
{
    TKrvCalcEngine calc;
    int memoryChanges = 0;
    // Counts memory events to show that neither the error nor the later MR touches the memory.
    calc.OnMemoryChange = [&](TKrvCalcEngine *) { ++memoryChanges; };
    Press(calc, "5 M+");
    EXPECT_EQ(memoryChanges, 1);
    Press(calc, "1 + 1 / 0 =");
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("Error!"));
    // The error state clears the stacks and the tape, but the memory keeps its 5.
    EXPECT_EQ(calc.Memory(), 5);
    EXPECT_EQ(calc.GetMemoryContents(), QStringLiteral("5.0000"));
    // The tape was cleared: only the error line and what equals writes after it remain.
    for (int i = 0; i < calc.GetHistoryLength(); ++i)
        EXPECT_FALSE(calc.HistoryItem(i).contains(QStringLiteral("1.0000"))) << i;

    Press(calc, "=");
    // Equals on the error state changes nothing; the next number starts a fresh calculation.
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("Error!")) << "equals again keeps the error shown";
    Press(calc, "2 + 2 =");
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("4.0000"));
    Press(calc, "MR");
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("5.0000"));
    // Recalling the memory reads it without firing another memory event.
    EXPECT_EQ(memoryChanges, 1);

    calc.AllClear();
    EXPECT_EQ(calc.Memory(), 5) << "all clear keeps the memory";
    EXPECT_TRUE(calc.LastError().isEmpty());
}

// Memory and percent keys let a failure reach their caller instead of entering the error state.
TEST(CalcEngine, MemoryAndPercentPassFailuresOn)
{
    TKrvCalcEngine calc;
    // 1e4932 is close to the largest long double, about 1.19e4932, so adding 9e4931 overflows.
    calc.SetMemory(1e4932L);
    Press(calc, "9 E 4931");
    EXPECT_THROW(calc.MemoryAdd(), EMathError);
    // The failed addition leaves the memory as it was.
    EXPECT_EQ(calc.Memory(), 1e4932L);

    TKrvCalcEngine percent;
    Press(percent, "9 E 4931 + 9 E 4931");
    // A percent that takes one 9E4931 operand of another overflows, and DoPercent raises
    // EMathError to its caller instead of entering the error state.
    EXPECT_THROW(percent.DoPercent(), EMathError);
}

TEST(CalcEngine, PaperTape)
{
    struct Case {
        const char *name;
        const char *keys;
        bool sameLine;
        bool memoryHistory;
        // With sameLine the operator is written before the next value on one line; "2.5708" in the
        // prefix case is arcsin 1 (about 1.5708 radians) plus cosh 0 (1).
        QStringList tape;
    };
    // clang-format off
    const Case cases[] = {
        {"each on its own line", "2 + 3 =", false, false,
         {"2.0000", "+", "3.0000", "=", "5.0000"}},
        {"operators on the value's line", "2 + 3 =", true, false,
         {"2.0000", "+ 3.0000", "= 5.0000"}},
        {"power and root texts", "2 ^ 3 inv ^ 1 =", false, false,
         {"2.0000", "x ^ y", "3.0000", "x ^ 1/y", "1.0000", "=", "8.0000"}},
        {"prefix function names", "inv sin 1 + hyp cos 0 =", false, false,
         {"arcsin", "1.0000", "+", "cosh", "0.0000", "=", "2.5708"}},
        {"postfix percent, separate lines", "200 + 10 %", false, false,
         {"200.0000", "+", "10.0000", "%"}},
        {"postfix percent, one line", "200 + 10 %", true, false,
         {"200.0000", "+ 10.0000%"}},
        {"reciprocal and change sign", "4 1/x +/-", false, false,
         {"4.0000", "1/x", "+/-"}},
        {"brackets held for the next line", "( 1 ) =", true, false,
         {"( 1.0000", ")", "= 1.0000"}},
        {"memory keys", "5 M+ MR MC", false, false,
         {"5.0000", "M+", "MR", "MC"}},
        {"memory history", "5 M+ 2 M- MC", false, true,
         {"5.0000", "M+", "[M: 5.0000 ]", "2.0000", "M-", "[M: 3.0000 ]", "MC", "[M: 0.0000 ]"}},
        {"constants", "pi e", false, false,
         {"3.1416", "2.7183"}},
        {"angle mode", "angle angle", false, false,
         {"deg", "rad"}},
        {"error clears the tape", "2 + 1 / 0 =", false, false,
         {"- - - - ERROR - - - -", "=", "Error!"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvCalcEngine calc;
        calc.SetOperatorSameLine(c.sameLine);
        calc.SetMemoryHistory(c.memoryHistory);
        Press(calc, QString::fromLatin1(c.keys));
        QStringList tape;
        for (int i = 0; i < calc.GetHistoryLength(); ++i)
            tape << calc.HistoryItem(i);
        // The tapes are joined with '|' so a mismatch prints the whole tape in one message.
        EXPECT_EQ(tape.join(u'|').toStdString(), c.tape.join(u'|').toStdString());
    }
}

TEST(CalcEngine, HistoryClearingAndReadPosition)
{
    TKrvCalcEngine calc;
    int changes = 0;
    calc.OnHistoryChange = [&](TKrvCalcEngine *) { ++changes; };
    Press(calc, "2 + 3 =");
    // "2 + 3 =" writes five tape lines (2, +, 3, =, 5), one history event each.
    EXPECT_EQ(changes, 5);
    calc.SetHistoryPosition(2);
    EXPECT_EQ(calc.GetHistoryPosition(), 2);
    // Indexes outside the tape read as empty text rather than failing.
    EXPECT_TRUE(calc.HistoryItem(-1).isEmpty());
    EXPECT_TRUE(calc.HistoryItem(5).isEmpty());
    calc.ClearHistory();
    EXPECT_EQ(calc.GetHistoryLength(), 0);
    // After clearing, the read position is -1, meaning no line.
    EXPECT_EQ(calc.GetHistoryPosition(), -1);
}

TEST(CalcEngine, DecimalPlacesRedisplay)
{
    TKrvCalcEngine calc;
    int changes = 0;
    calc.OnDecimalPlacesChange = [&](TKrvCalcEngine *) { ++changes; };
    Press(calc, "2 / 3 =");
    // Two thirds shown with the default four decimals.
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("0.6667"));
    calc.SetDecimalPlaces(2);
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("0.67"));
    calc.SetDecimalPlaces(2);
    // Setting the same number of places again fires no event.
    EXPECT_EQ(changes, 1) << "an equal value changes nothing";
    Press(calc, "12.5");
    calc.SetDecimalPlaces(3);
    // Changing the places reformats the current entry as a number, so the typed 12.5 shows as
    // 12.500.
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("12.500")) << "the entry is shown as a number";
    // The memory text follows the same number of places.
    EXPECT_EQ(calc.GetMemoryContents(), QStringLiteral("0.000"));
}

TEST(CalcEngine, TogglesAndEvents)
{
    TKrvCalcEngine calc;
    int set = 0, cleared = 0, angle = 0, display = 0;
    calc.OnSetToggles = [&](TKrvCalcEngine *) { ++set; };
    calc.OnClearToggles = [&](TKrvCalcEngine *) { ++cleared; };
    calc.OnAngleModeChange = [&](TKrvCalcEngine *) { ++angle; };
    calc.OnDisplayChange = [&](TKrvCalcEngine *) { ++display; };

    // Each press flips Inv, firing OnSetToggles when it turns on and OnClearToggles when it turns
    // off.
    calc.DoInv();
    EXPECT_TRUE(calc.IsInv());
    EXPECT_EQ(set, 1);
    calc.DoInv();
    EXPECT_FALSE(calc.IsInv());
    EXPECT_EQ(cleared, 1);

    // Prefix: the toggle survives the function key and is consumed by the next digit.
    Press(calc, "inv sin");
    EXPECT_TRUE(calc.IsInv());
    Press(calc, "1");
    EXPECT_FALSE(calc.IsInv());
    EXPECT_EQ(cleared, 2);

    Press(calc, "AC");
    // With grads enabled the cycle runs radians, grads, degrees.
    calc.SetEnableGrads(true);
    EXPECT_EQ(calc.AngleMode(), amRadians);
    EXPECT_EQ(calc.GetAngleModeStr(), QStringLiteral("rad"));
    calc.ToggleAngleMode();
    EXPECT_EQ(calc.AngleMode(), amGradiants);
    EXPECT_EQ(calc.GetAngleModeStr(), QStringLiteral("gra"));
    calc.ToggleAngleMode();
    EXPECT_EQ(calc.AngleMode(), amDegrees);
    EXPECT_EQ(calc.GetAngleModeStr(), QStringLiteral("deg"));
    calc.SetAngleMode(amDegrees);
    // Two toggles fired the event; setting degrees again while already in degrees fires nothing.
    EXPECT_EQ(angle, 2);

    display = 0;
    Press(calc, "1 2 3");
    // One display event for each digit typed.
    EXPECT_EQ(display, 3);
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("123"));
}

// A function key pushed in prefix mode keeps its function even when a toggle is pressed before
// the expression is evaluated.
TEST(CalcEngine, PrefixCodeDecidesTheFunction)
{
    TKrvCalcEngine calc;
    calc.SetAngleMode(amDegrees);
    // In degrees sin 30 is 0.5: the Inv pressed after the function key neither turns it into
    // arcsin nor stays on after equals.
    Press(calc, "sin 30 inv =");
    EXPECT_TRUE(Near(calc.GetAsFloat(), 0.5L, 1e-17L));
    EXPECT_FALSE(calc.IsInv());
}

TEST(CalcEngine, SettingsAndVariables)
{
    TKrvCalcEngine calc;
    EXPECT_TRUE(calc.PrefixFunctions());
    EXPECT_TRUE(calc.Precedence());
    EXPECT_FALSE(calc.BinaryPercent());
    EXPECT_FALSE(calc.MemoryHistory());
    EXPECT_FALSE(calc.EnableGrads());
    EXPECT_FALSE(calc.IgnoreError());
    EXPECT_EQ(calc.AngleMode(), amRadians);
    EXPECT_EQ(calc.DecimalPlaces(), 4);
    EXPECT_EQ(calc.MaxDisplayLength(), 26);
    EXPECT_EQ(calc.GetLanguage(), DefaultLanguage);
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("0"));
    // OperatorStr and FunctionStr are compared as exact code strings; FunctionStr ends with '%'
    // only while percent takes one operand.
    EXPECT_EQ(calc.OperatorStr(), QStringLiteral("+-*/^@&#\\|E("));
    EXPECT_EQ(calc.FunctionStr(), QStringLiteral("LNWSCTDRUQlnwsctdruqafigGA%"));

    calc.SetBinaryPercent(true);
    EXPECT_EQ(calc.FunctionStr(), QStringLiteral("LNWSCTDRUQlnwsctdruqafigGA"));
    calc.SetBinaryPercent(false);
    EXPECT_EQ(calc.FunctionStr(), QStringLiteral("LNWSCTDRUQlnwsctdruqafigGA%"));

    for (int i = 0; i < TKrvCalcEngine::VariableCount; ++i)
        EXPECT_EQ(calc.GetVariable(i), 0);
    // Index 9 is stored while 10 and -1 are ignored and read back as 0.
    calc.SetVariable(9, 2.5L);
    calc.SetVariable(10, 7);
    calc.SetVariable(-1, 7);
    EXPECT_EQ(calc.GetVariable(9), 2.5L);
    EXPECT_EQ(calc.GetVariable(10), 0);
    EXPECT_EQ(calc.GetVariable(-1), 0);

    int languages = 0;
    calc.OnLanguageChange = [&](TKrvCalcEngine *, TKrvLanguage l) {
        ++languages;
        EXPECT_EQ(l, klGerman);
    };
    calc.SetLanguage(klGerman);
    // Setting the same language twice fires OnLanguageChange only once.
    calc.SetLanguage(klGerman);
    EXPECT_EQ(languages, 1);
    // The engine's texts come from TKrvCalculatorStrings for the chosen language.
    EXPECT_EQ(calc.GetName(rkErrorText), TKrvCalculatorStrings().GetName(klGerman, rkErrorText));

    int memory = 0;
    calc.OnMemoryChange = [&](TKrvCalcEngine *) { ++memory; };
    calc.SetMemory(3);
    // An unchanged memory value fires no memory event.
    calc.SetMemory(3);
    EXPECT_EQ(memory, 1);
}

TEST(CalcEngine, InputValueAndString)
{
    TKrvCalcEngine calc;
    calc.InputValue(2.5L);
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("2.5000"));
    // An input value is shown with four decimals and written to the tape.
    EXPECT_EQ(calc.HistoryItem(0), QStringLiteral("2.5000"));
    Press(calc, "* 2 =");
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("5.0000"));

    // Infinity and NaN values both put the engine into the error state.
    calc.InputValue(std::numeric_limits<long double>::infinity());
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("Error!"));
    calc.AllClear();
    calc.InputValue(std::numeric_limits<long double>::quiet_NaN());
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("Error!"));

    TKrvCalcEngine pasted;
    // A parenthesised value with a thousands separator is read as -1234.5 and writes no tape line.
    pasted.InputString(QStringLiteral("(1,234.5)"));
    EXPECT_EQ(pasted.GetAsFloat(), -1234.5L);
    EXPECT_EQ(pasted.GetHistoryLength(), 0);
    pasted.InputString(QStringLiteral("not a number"));
    EXPECT_EQ(pasted.GetDisplayStr(), QStringLiteral("0.0000"));
    // Text that is not a number shows 0.0000 and leaves two operands on the stack.
    EXPECT_EQ(pasted.OperandCount(), 2);
}

TEST(CalcEngine, FollowsItsFormatter)
{
    auto formatter = std::make_unique<TKrvFloatFormatter>();
    formatter->CustomSettings()->SetUseRegional(false);
    // Regional settings are switched off so the comma decimal and dot thousands separators apply
    // on any machine.
    formatter->CustomSettings()->SetDecimalSeparator(u',');
    formatter->CustomSettings()->SetThousandSeparator(u'.');
    formatter->SetShowThousands(true);

    TKrvCalcEngine calc;
    calc.SetFormatter(formatter.get());
    // Setting the formatter registers the engine as its listener, which is how later formatter
    // changes reach the display.
    EXPECT_TRUE(formatter->HasListener(&calc));

    Press(calc, "1234567.5");
    EXPECT_EQ(calc.EntryText(), QStringLiteral("1234567,5")) << "the formatter's decimal separator";
    // The entry keeps no grouping in its text, but the display groups it.
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("1.234.567,5")) << "the entry is grouped too";
    Press(calc, "* 2 =");
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("2.469.135,0000"));
    EXPECT_EQ(calc.GetAsFloat(), 2469135);

    formatter->SetLakhFormatting(true);
    Press(calc, "AC - 1234567");
    // With lakh formatting the digits above the last three are grouped in pairs: 1234567 shows as
    // 12.34.567.
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("-12.34.567"));
    Press(calc, "=");
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("-12.34.567,0000"));

    formatter->SetShowThousands(false);
    formatter->SetTrimTrailingZeroes(true);
    Press(calc, "AC 1.25 * 2 =");
    // With trailing zeros trimmed and grouping off, 2.5 shows as "2,5" instead of "2,5000".
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("2,5"));

    {
        TKrvCalcEngine other;
        other.SetFormatter(formatter.get());
        // Both engines listen to the one formatter; leaving the block destroys the second and
        // removes it.
        EXPECT_EQ(formatter->ListenerCount(), 2);
    }
    EXPECT_EQ(formatter->ListenerCount(), 1) << "a destroyed engine stops listening";

    formatter.reset();
    // Destroying the formatter clears the engine's pointer, and the next result uses the default
    // four decimals with a dot.
    EXPECT_EQ(calc.Formatter(), nullptr) << "a destroyed formatter is dropped";
    Press(calc, "AC 1.5 * 2 =");
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("3.0000"));
}
