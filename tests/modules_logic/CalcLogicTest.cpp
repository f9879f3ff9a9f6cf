// Calculator keys as text: the engine's published key sequences, settings as the application's
// calculator sets them, and unknown keys refused before anything is pressed.

#include "KrvCalculatorEngine.h"
#include "LogicTestSupport.h"
#include "ModuleLogicCalc.h"

#include <gtest/gtest.h>

namespace {

// Each sequence runs on a new calculator showing four decimals. "2^3^2=" gives 64, so equal ranks
// work left to right (8 squared), not as 2 to the 9th. "200+10%" shows 20, a tenth of 200, and =
// then adds it to give 220. "1.5E_3" is 1.5 × 10^-3. After C, MR still returns 8 (5 plus 3). A
// digit after = starts a new entry shown as typed.
TEST(CalcKeysLogic, KeySequences)
{
    logictest::EnglishComponents c;
    struct Case {
        const char *name;
        const char16_t *keys;
        const char *display;
    };
    const Case cases[] = {
        {"precedence", u"2+3*4=", "14.0000"},
        {"blanks are ignored", u" 2 + 3 * 4 = ", "14.0000"},
        {"signed entry after an operator", u"5*-3=", "-15.0000"},
        {"negative entry after minus", u"5--3=", "8.0000"},
        {"percent", u"200+10%", "20.0000"},
        {"percent then equals", u"200+10%=", "220.0000"},
        {"sine of 30 degrees", u"ms30=", "0.5000"},
        {"negated bracket", u"-(2+3)=", "-5.0000"},
        {"equal ranks left to right", u"2^3^2=", "64.0000"},
        {"root", u"27@3=", "3.0000"},
        {"reciprocal", u"4i", "0.2500"},
        {"pi", u"P", "3.1416"},
        {"natural constant", u"[E]", "2.7183"},
        {"square", u"3[sqr]", "9.0000"},
        {"memory", u"5[M+]3[m+]C[MR]", "8.0000"},
        {"exponent and change sign", u"1.5E_3=", "0.0015"},
        {"a digit after equals starts anew", u"2+3=4", "4"},
        {"division by zero", u"1/0=", "Error!"},
        {"operator without left operand", u"*5=", "Error!"},
        // Memory add and percent let an overflow through the engine; a key still never raises.
        {"memory add overflows", u"1E4931[M+][M+][M+][M+][M+][M+][M+][M+][M+][M+][M+][M+]", "Error!"},
        {"percent overflows", u"1E4931*1E4931%", "Error!"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TCalcKeysLogic calc(c.Components.DefFormatter());
        // Sequences that end in "Error!" are still accepted; only unknown keys make PressKeys
        // fail.
        ASSERT_TRUE(calc.PressKeys(QStringView(k.keys)));
        EXPECT_EQ(calc.Display(), QString::fromUtf8(k.display));
        // For every case the field text equals the display, IsError is true exactly when the
        // display is "Error!", and Value is empty exactly then.
        EXPECT_EQ(calc.FieldText(TCalcKeysLogic::fDisplay), calc.Display());
        EXPECT_EQ(calc.IsError(), calc.Display() == QStringLiteral("Error!"));
        EXPECT_EQ(calc.Value().has_value(), !calc.IsError());
    }
}

TEST(CalcKeysLogic, SetUpAsTheApplicationsCalculator)
{
    logictest::EnglishComponents c;
    // A calculator built with no keys pressed already has precedence, prefix functions, radians,
    // four decimals and "0" shown.
    const TCalcKeysLogic calc(c.Components.DefFormatter());
    EXPECT_TRUE(calc.Engine()->Precedence());
    EXPECT_TRUE(calc.Engine()->PrefixFunctions());
    EXPECT_EQ(calc.Engine()->AngleMode(), amRadians);
    EXPECT_EQ(calc.Engine()->DecimalPlaces(), 4);
    EXPECT_EQ(calc.Display(), QStringLiteral("0"));
}

TEST(CalcKeysLogic, UnknownKeysPressNothing)
{
    logictest::EnglishComponents c;
    TCalcKeysLogic calc(c.Components.DefFormatter());
    // After 7 is pressed, each refused sequence must leave it showing, so "2+Q" presses neither 2
    // nor +. The message quotes the offending key, from '[' to the end when the bracket is never
    // closed.
    ASSERT_TRUE(calc.PressKeys(u"7"));
    struct Case {
        const char *name;
        const char16_t *keys;
        const char *message;
    };
    const Case cases[] = {
        {"letter", u"2+Q", "unknown key 'Q'"},
        {"bracket name", u"[ZZ]", "unknown key '[ZZ]'"},
        {"unclosed bracket", u"2[MR", "unknown key '[MR'"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QString message;
        EXPECT_FALSE(calc.PressKeys(QStringView(k.keys), &message));
        EXPECT_EQ(message, QString::fromUtf8(k.message));
        EXPECT_EQ(calc.Display(), QStringLiteral("7"));
    }
}

TEST(CalcKeysLogic, DecimalSeparatorOfTheRegion)
{
    // Held for the whole test. Under de_DE a comma is read as the decimal point and shown in
    // results, and a dot is also accepted, still giving "3,0000".
    const logictest::PinnedLocale german(QStringLiteral("de_DE"));
    TLogicComponents components;
    TCalcKeysLogic calc(components.DefFormatter());
    ASSERT_TRUE(calc.PressKeys(u"1,5*2="));
    EXPECT_EQ(calc.Display(), QStringLiteral("3,0000"));
    TCalcKeysLogic dot(components.DefFormatter());
    ASSERT_TRUE(dot.PressKeys(u"1.5*2="));
    EXPECT_EQ(dot.Display(), QStringLiteral("3,0000"));
}

} // namespace
