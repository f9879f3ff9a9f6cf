/*
 * Lets a test write a key sequence as text and replay it on a calculator engine. Press matches
 * each space-separated token against a fixed table of named keys, falls back to pressing a token's
 * digits and points one by one, and reports any other character as a non-fatal test failure.
 * RegionalPin is a gtest environment that sets "." and "," as the separators before the tests run,
 * so number tokens and expected display strings match the decimal-separator key.
 */
#pragma once
// Drives a calculator engine from a line of key names, the way a user presses them:
//   "2 + 3 * 4 ="   "- ( 2 + 3 ) ="   "inv sin 1 ="   "1.5 E +/- 3"
// A token of digits and "." presses each digit and the decimal-separator key in turn; any other
// token names one key. The decimal separator of the tests' regional settings is ".".

#include "KrvCalculatorEngine.h"
#include "KrvRegionalSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace CalcTest {

// The engine is taken by reference, so its state carries over between calls and a sequence can be
// split across several Press calls.
inline void Press(TKrvCalcEngine &calc, const QString &keys)
{
    using Key = std::function<void(TKrvCalcEngine &)>;
    // Built on the first call and shared by every later call. A lookup must match the whole token,
    // so "sqr" and "sqrt", or "e" and "E", stay separate keys.
    static const std::map<QString, Key> kKeys = {
        {QStringLiteral("+"), [](TKrvCalcEngine &c) { c.DoAdd(); }},
        {QStringLiteral("-"), [](TKrvCalcEngine &c) { c.DoSubtract(); }},
        {QStringLiteral("*"), [](TKrvCalcEngine &c) { c.DoMultiply(); }},
        {QStringLiteral("/"), [](TKrvCalcEngine &c) { c.DoDivide(); }},
        {QStringLiteral("^"), [](TKrvCalcEngine &c) { c.DoPower(); }},
        {QStringLiteral("%"), [](TKrvCalcEngine &c) { c.DoPercent(); }},
        {QStringLiteral("="), [](TKrvCalcEngine &c) { c.DoEquals(); }},
        {QStringLiteral("("), [](TKrvCalcEngine &c) { c.InputLeftBracket(); }},
        {QStringLiteral(")"), [](TKrvCalcEngine &c) { c.InputRightBracket(); }},
        {QStringLiteral("E"), [](TKrvCalcEngine &c) { c.DoExp(); }},
        {QStringLiteral("+/-"), [](TKrvCalcEngine &c) { c.DoChangeSign(); }},
        {QStringLiteral("BS"), [](TKrvCalcEngine &c) { c.InputBackspace(); }},
        {QStringLiteral("sin"), [](TKrvCalcEngine &c) { c.DoSin(); }},
        {QStringLiteral("cos"), [](TKrvCalcEngine &c) { c.DoCos(); }},
        {QStringLiteral("tan"), [](TKrvCalcEngine &c) { c.DoTan(); }},
        {QStringLiteral("log"), [](TKrvCalcEngine &c) { c.DoLog(); }},
        {QStringLiteral("ln"), [](TKrvCalcEngine &c) { c.DoLN(); }},
        {QStringLiteral("lg2"), [](TKrvCalcEngine &c) { c.DoLg2(); }},
        {QStringLiteral("sqrt"), [](TKrvCalcEngine &c) { c.DoSqRoot(); }},
        {QStringLiteral("sqr"), [](TKrvCalcEngine &c) { c.DoSquare(); }},
        {QStringLiteral("1/x"), [](TKrvCalcEngine &c) { c.DoInvert(); }},
        {QStringLiteral("inv"), [](TKrvCalcEngine &c) { c.DoInv(); }},
        {QStringLiteral("hyp"), [](TKrvCalcEngine &c) { c.DoHyp(); }},
        {QStringLiteral("pi"), [](TKrvCalcEngine &c) { c.InputPi(); }},
        {QStringLiteral("e"), [](TKrvCalcEngine &c) { c.InputNaturalConstant(); }},
        {QStringLiteral("MC"), [](TKrvCalcEngine &c) { c.MemoryClear(); }},
        {QStringLiteral("M+"), [](TKrvCalcEngine &c) { c.MemoryAdd(); }},
        {QStringLiteral("M-"), [](TKrvCalcEngine &c) { c.MemorySubtract(); }},
        {QStringLiteral("MR"), [](TKrvCalcEngine &c) { c.MemoryRecall(); }},
        {QStringLiteral("AC"), [](TKrvCalcEngine &c) { c.AllClear(); }},
        {QStringLiteral("C"), [](TKrvCalcEngine &c) { c.ClearDisplay(); }},
        {QStringLiteral("angle"), [](TKrvCalcEngine &c) { c.ToggleAngleMode(); }},
    };
    // Empty parts are dropped, so extra spaces between keys do no harm.
    const QStringList tokens = keys.split(u' ', Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        // Named keys are tried before the digit fallback, so "1/x" is the invert key, not a 1
        // followed by an error.
        const auto key = kKeys.find(token);
        if (key != kKeys.end()) {
            key->second(calc);
            continue;
        }
        // Example: "1.5" presses 1, the separator key, then 5. A bad character only records a
        // failure and the loop goes on, so "2x" still enters 2.
        for (const QChar ch : token) {
            if (ch.isDigit())
                calc.InputDigit(ch.digitValue());
            else if (ch == u'.')
                calc.InputDecimalSeparator();
            else
                ADD_FAILURE() << "unknown key in \"" << token.toStdString() << "\"";
        }
    }
}

// Pins the regional settings every engine without a formatter uses: "." and ",".
class RegionalPin : public ::testing::Environment {
public:
    // Runs once before the tests when registered as a gtest environment, so engines built later
    // use these separators.
    void SetUp() override
    {
        TFormatSettings s;
        s.DecimalSeparator = u'.';
        s.ThousandSeparator = u',';
        SetRegionalFormatSettings(s);
    }
};

} // namespace CalcTest
