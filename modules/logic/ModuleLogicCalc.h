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

#include <QStringView>
#include <memory>
#include <optional>

class TKrvFormatter;
class TKrvCalcEngine;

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
