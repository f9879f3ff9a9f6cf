#pragma once
// Calculator keys typed as text, for the command-line program: the keypad dialog's character
// shortcuts drive the application's calculator engine, set up as the application's calculator
// component sets it up (normal precedence, prefix functions, radians, the default formatter's
// float section and decimal places).
//
// Keys (letters in either case; blanks are ignored):
//   0-9 digits          .  decimal point (also the formatter's decimal separator)
//   + - * X /           operators          ^ power        @ root (inverse power)
//   ( )                 brackets           =  equals       %  percent
//   _  change sign      E  exponent        P  pi          R  square root
//   I  reciprocal       L  log10           N  ln          S B T  sine, cosine, tangent
//   M  angle mode       V  inverse toggle  A  all clear   C  clear
// and the keys without a character shortcut, in brackets: [e] the natural constant, [sqr] square,
// [BS] backspace, [MC] [M+] [M-] [MR] the memory keys.
//
//   TCalcKeysLogic calc(&formatter);
//   calc.PressKeys(u"2+3*4=");   // display "14.0000"

#include "ModuleLogicCommon.h"

#include <QChar>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>

class TKrvFormatter;
class TKrvCalcEngine;

// The keys of the calculator's keypad. The dialog and the text keys above press them through
// PressCalcKey, so both give the same result for the same keys.
enum TCalcKey : std::uint8_t {
    ckDigit0, ckDigit1, ckDigit2, ckDigit3, ckDigit4, ckDigit5, ckDigit6, ckDigit7, ckDigit8, ckDigit9,
    ckDecimal, ckChangeSign, ckAdd, ckSubtract, ckMultiply, ckDivide, ckEquals, ckLeftBracket,
    ckRightBracket, ckAllClear, ckClear, ckBackspace, ckExp, ckMemoryClear, ckMemoryAdd,
    ckMemorySubtract, ckMemoryRecall, ckPower, ckRoot, ckPi, ckNaturalConstant, ckSquare, ckSqRoot,
    ckInvert, ckLog, ckLn, ckSin, ckCos, ckTan, ckPercent, ckAngleMode, ckInverse,
    CalcKeyCount
};

// The key a typed character stands for (letters in either case), none for any other character.
// The decimal separator of the regional format counts as the decimal point beside ".".
std::optional<TCalcKey> CalcKeyOfChar(QChar ch, QChar decimalSeparator);
// Presses the key. A failure the engine lets through (an overflow of memory add, memory subtract
// or percent) puts it into its error state like any other key's failure, so no key raises.
void PressCalcKey(TKrvCalcEngine &engine, TCalcKey key);

class TCalcKeysLogic : public TModuleLogic {
public:
    enum TField { fDisplay, FieldTotal };

    // Not owned. The engine starts cleared, as the dialog opens it.
    explicit TCalcKeysLogic(TKrvFormatter *formatter);
    ~TCalcKeysLogic() override;

    TKrvCalcEngine *Engine() const { return FEngine.get(); }

    // Checks every key first and presses none when one is unknown: then the message names it and
    // the result is false. Otherwise the keys are pressed in order and the display field refilled.
    bool PressKeys(QStringView keys, QString *message = nullptr);

    QString Display() const;
    // The engine's error state ("Error!" shown).
    bool IsError() const;
    // The value shown; none in the error state.
    std::optional<long double> Value() const;

    void UpdateValues();

    void WriteValues(TLogicValueSink &sink) const override;

private:
    TKrvFormatter *FFormatter;
    std::unique_ptr<TKrvCalcEngine> FEngine;
};
