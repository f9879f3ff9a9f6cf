// Very long key sequences: the stacks and the entry grow without bound, so these check that nothing
// breaks on the way (the bench measures that the cost stays linear).

#include "KrvCalculatorEngine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Number of presses in each loop below, and so also the expected stack depth or entry length in
// the checks.
constexpr int kMillion = 1'000'000;
} // namespace

TEST(CalcEngineLong, MillionOpenBrackets)
{
    TKrvCalcEngine calc;
    for (int i = 0; i < kMillion; ++i)
        calc.InputLeftBracket();
    // Each left bracket adds one pending operator and one history entry, so both counts equal the
    // number of presses.
    EXPECT_EQ(calc.OperatorCount(), kMillion);
    EXPECT_EQ(calc.GetHistoryLength(), kMillion);
    calc.InputDigit(2);
    calc.DoAdd();
    calc.InputDigit(3);
    calc.DoEquals();
    EXPECT_EQ(calc.GetAsFloat(), 5);
    EXPECT_EQ(calc.OperatorCount(), 0) << "equals drops the open brackets";
    EXPECT_TRUE(calc.LastError().isEmpty());
}

TEST(CalcEngineLong, MillionBracketsClosedOneByOne)
{
    TKrvCalcEngine calc;
    for (int i = 0; i < kMillion; ++i)
        calc.InputLeftBracket();
    calc.InputDigit(7);
    for (int i = 0; i < kMillion; ++i)
        calc.InputRightBracket();
    EXPECT_EQ(calc.OperatorCount(), 0);
    calc.DoEquals();
    EXPECT_EQ(calc.GetAsFloat(), 7);
}

TEST(CalcEngineLong, MillionDigits)
{
    TKrvCalcEngine calc;
    for (int i = 0; i < kMillion; ++i)
        calc.InputDigit(7);
    // The entry keeps every typed digit with no length cap, and the display string has the same
    // length.
    EXPECT_EQ(calc.EntryText().size(), kMillion);
    EXPECT_EQ(calc.GetDisplayStr().size(), kMillion);
    calc.InputBackspace();
    EXPECT_EQ(calc.GetDisplayStr().size(), kMillion - 1);
    calc.ClearDisplay();

    // 1.000…0 with a million digits reads as exactly 1.
    calc.InputDigit(1);
    calc.InputDecimalSeparator();
    for (int i = 0; i < kMillion; ++i)
        calc.InputDigit(0);
    // Zeros after the separator add no value, so equals yields exactly 1, shown with four
    // decimals.
    calc.DoEquals();
    EXPECT_EQ(calc.GetAsFloat(), 1);
    EXPECT_EQ(calc.GetDisplayStr(), QStringLiteral("1.0000"));
}

TEST(CalcEngineLong, MillionZerosStayOneZero)
{
    TKrvCalcEngine calc;
    // Subtract on an empty entry puts a minus into the entry; the zeros typed after it then
    // collapse into one zero.
    calc.DoSubtract();
    for (int i = 0; i < kMillion; ++i)
        calc.InputDigit(0);
    EXPECT_EQ(calc.EntryText(), QStringLiteral("-0"));
}

TEST(CalcEngineLong, MillionSignKeys)
{
    TKrvCalcEngine calc;
    for (int i = 0; i < kMillion; ++i)
        calc.DoAdd();
    EXPECT_EQ(calc.EntryText().size(), kMillion);
    calc.DoEquals();
    EXPECT_EQ(calc.OperandCount(), 1);
}

TEST(CalcEngineLong, MillionPrefixFunctions)
{
    TKrvCalcEngine calc;
    for (int i = 0; i < kMillion; ++i)
        calc.DoSin();
    calc.InputDigit(2);
    calc.DoEquals();
    // Reference value: sin applied a million times to 2 in long double; exact equality needs the
    // engine to reach the same value.
    long double x = 2;
    for (int i = 0; i < kMillion; ++i)
        x = std::sin(x);
    EXPECT_EQ(calc.GetAsFloat(), x);
}

TEST(CalcEngineLong, DeepNesting)
{
    constexpr int kDepth = 200'000;
    TKrvCalcEngine calc;
    for (int i = 0; i < kDepth; ++i) {
        calc.InputLeftBracket();
        calc.InputDigit(1);
        calc.DoAdd();
    }
    // Each level leaves its 1 pending under an open bracket, so 200,000 levels hold 200,000
    // operands.
    EXPECT_EQ(calc.OperandCount(), kDepth);
    calc.InputDigit(1);
    // The last 1 plus the 200,000 pending ones gives 200,001 once equals closes every level.
    calc.DoEquals();
    EXPECT_EQ(calc.GetAsFloat(), kDepth + 1);
}
