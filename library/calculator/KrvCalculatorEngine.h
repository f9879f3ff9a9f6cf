#pragma once
// The keystroke-driven arithmetic engine behind the calculator dialog: one call per key, an operand
// and an operator stack, optional normal precedence, functions entered before their argument
// (prefix) or applied to the shown value (postfix), a memory, an angle mode, a paper tape and the
// display text. It has no user interface; it reports through events.
//
// Every failure inside a key operation puts the engine into its error state (display "Error!",
// stacks, entry and tape cleared, memory kept). MemoryAdd, MemorySubtract and DoPercent are the
// exceptions: they let a failure (an overflow) reach the caller as EKrvException.
//
// Example:
//     TKrvCalcEngine calc;
//     calc.InputDigit(2); calc.DoAdd(); calc.InputDigit(3); calc.DoMultiply(); calc.InputDigit(4);
//     calc.DoEquals();
//     calc.GetDisplayStr(); // "14.0000" with the default four decimal places

#include "KrvClasses.h"
#include "KrvGlobals.h"
#include "KrvMathGlobals.h"
#include "KrvResourcesCalculator.h"

#include <QChar>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TKrvFloatFormatter;

class TKrvCalcEngine : public TKrvBaseClass {
public:
    using TNotifyEvent = std::function<void(TKrvCalcEngine *sender)>;
    using TLanguageChangeEvent = std::function<void(TKrvCalcEngine *sender, TKrvLanguage language)>;

    static constexpr int VariableCount = 10;

    TKrvCalcEngine();
    ~TKrvCalcEngine() override;

    // Keys.
    void InputDigit(int digit); // 0-9; anything else is ignored
    void InputDecimalSeparator();
    void InputBackspace();
    void DoExp();
    void DoChangeSign();
    void InputPi();
    void InputNaturalConstant();
    void InputValue(long double x);
    void InputString(const QString &text);
    void InputLeftBracket();
    void InputRightBracket();
    void DoAdd();
    void DoSubtract();
    void DoMultiply();
    void DoDivide();
    void DoPower(); // x to the power y, or with the inverse toggle x to the power 1/y
    void DoPercent();
    void DoEquals();
    void DoResult();
    void DoInv();
    void DoHyp();
    void DoSin();
    void DoCos();
    void DoTan();
    void DoLog();
    void DoLN();
    void DoLg2();
    void DoSqRoot();
    void DoSquare();
    void DoInvert();
    void AllClear();
    void ClearDisplay();
    void MemoryClear();
    void MemoryAdd();
    void MemorySubtract();
    void MemoryRecall();
    void ToggleAngleMode();
    // What a failing key does: display "Error!", stacks, entry and tape cleared, the memory kept,
    // LastError the message, OnError fired. For callers that catch the failures of MemoryAdd,
    // MemorySubtract and DoPercent.
    void EnterErrorState(const QString &message);

    // Queries.
    QString GetDisplayStr() const;
    QString GetMemoryContents() const;
    QString GetAngleModeStr() const;
    QString GetName(TKrvResCalc res) const;
    virtual long double GetAsFloat() const;
    QString LastError() const { return FLastError; }
    QChar LastCh() const { return FLastCh; }
    bool IsInv() const { return FInv; }
    bool IsHyp() const { return FHyp; }
    // The entry being typed, empty when there is none; and the depths of the two stacks.
    const QString &EntryText() const { return FValue; }
    int OperandCount() const { return static_cast<int>(FOperandStack.size()); }
    int OperatorCount() const { return static_cast<int>(FOperatorStack.size()); }

    // Paper tape.
    void ClearHistory();
    int GetHistoryLength() const { return static_cast<int>(FHistoryStack.size()); }
    int GetHistoryPosition() const { return FLastHistoryAccess; }
    void SetHistoryPosition(int value) { FLastHistoryAccess = value; }
    QString HistoryItem(int index) const; // empty outside 0..length-1

    // Variables 0-9: reading above 9 gives 0, writing above 9 is ignored.
    virtual long double GetVariable(int index) const;
    virtual void SetVariable(int index, long double x);

    // Settings: each setter stores only a different value.
    virtual TKrvLanguage GetLanguage() const { return FLanguage; }
    virtual void SetLanguage(TKrvLanguage value);
    TKrvFloatFormatter *Formatter() const { return FFormatter; }
    virtual void SetFormatter(TKrvFloatFormatter *value);
    int DecimalPlaces() const { return FDecimalPlaces; }
    virtual void SetDecimalPlaces(int value); // 0..255
    bool EnableGrads() const { return FEnableGrads; }
    virtual void SetEnableGrads(bool value);
    bool BinaryPercent() const { return FBinaryPercent; }
    virtual void SetBinaryPercent(bool value);
    bool PrefixFunctions() const { return FPrefixFunctions; }
    virtual void SetPrefixFunctions(bool value);
    bool Precedence() const { return FPrecedence; }
    virtual void SetPrecedence(bool value);
    bool MemoryHistory() const { return FMemoryHistory; }
    virtual void SetMemoryHistory(bool value);
    bool OperatorSameLine() const { return FOperatorSameLine; }
    virtual void SetOperatorSameLine(bool value);
    TKrvAngleMode AngleMode() const { return FAngleMode; }
    virtual void SetAngleMode(TKrvAngleMode value);
    int MaxDisplayLength() const { return FMaxDisplayLength; }
    virtual void SetMaxDisplayLength(int value);
    long double Memory() const { return FMemory; }
    virtual void SetMemory(long double x);
    // Set: an operator or function with a missing operand is skipped instead of failing with
    // "Invalid Equation". Division by zero, the reciprocal of 0 and the root of a negative number
    // fail either way.
    bool IgnoreError() const { return FIgnoreError; }
    void SetIgnoreError(bool value) { FIgnoreError = value; }
    const QString &FunctionStr() const { return FFunctionStr; }
    const QString &OperatorStr() const { return FOperatorStr; }

    TLanguageChangeEvent OnLanguageChange;
    TNotifyEvent OnClearToggles;
    TNotifyEvent OnSetToggles;
    TNotifyEvent OnError;
    TNotifyEvent OnHistoryChange;
    TNotifyEvent OnDisplayChange;
    TNotifyEvent OnMemoryChange;
    TNotifyEvent OnDecimalPlacesChange;
    TNotifyEvent OnAngleModeChange;

protected:
    void NotifierDestroyed(TKrvBaseClass *sender) override;

    // Paper texts of the function families for the current toggles.
    virtual void LogLogName();
    virtual void LogLg2Name();
    virtual void LogLNName();
    virtual void LogSinName();
    virtual void LogCosName();
    virtual void LogTanName();

    // A held text (with OperatorSameLine) waits for the next line and is joined to it.
    virtual void AddHistoryText(const QString &text, bool hold = false);
    virtual void AddHistoryChar(QChar ch, bool hold = false);
    virtual void AddHistoryValue(long double x);

    // The computations. Each reads the toggles, clears them, and raises EKrvException where the
    // function has no value (or the result is beyond the extended range).
    virtual long double CalcSin(long double x);
    virtual long double CalcCos(long double x);
    virtual long double CalcTan(long double x);
    virtual long double CalcLog(long double x);
    virtual long double CalcLg2(long double x);
    virtual long double CalcLN(long double x);
    virtual long double CalcSqRoot(long double x);
    virtual long double CalcSquare(long double x);
    virtual long double CalcAbs(long double x);
    virtual long double CalcFloor(long double x);
    virtual long double CalcCeiling(long double x);
    virtual long double CalcSign(long double x);
    virtual long double CalcGamma(long double x);
    virtual long double CalcLnGamma(long double x);

    virtual void InputConstant(long double x);

private:
    using TPostfixFunction = long double (TKrvCalcEngine::*)(long double);

    // Entry handling. The entry remembers where its decimal separator and exponent mark are and how
    // many non-zero digits its mantissa has, so that a digit key costs the same however long the
    // entry has grown.
    void SetEntry(const QString &text);
    void AppendEntry(QChar ch);
    void PrependSign(QChar sign);
    void ClearEntry();
    bool EntryHasDecimalSeparator() const { return FEntryDecimalPos >= 0; }
    bool EntryHasExponent() const { return FEntryExponentPos >= 0; }
    bool EntryIsZero() const { return FEntryMantissaNonZero == 0; }
    long double ConvertText(const QString &text) const;
    long double EntryValue() const { return ConvertText(FValue); }
    QChar DecimalSeparator() const;

    // Display.
    void SetDisplay(const QString &text);
    void DisplayEntry();
    QString GroupedDisplay(const QString &text) const;
    QString FormatValue(long double x) const;
    void ShowTop();

    void PushOperand(long double x);
    void PushOperator(QChar op);
    long double PopOperand();
    void ClearStacks();

    void ClearToggles();
    void EnterValue();
    void AddToEntry(QChar ch);
    bool IsOperatorChar(QChar ch) const { return FOperatorStr.contains(ch); }
    bool IsFunctionChar(QChar ch) const { return FFunctionStr.contains(ch); }
    bool HasPrecedence(QChar op, QChar top) const;

    // One reduction step on the top operator; raises on failure. Callers run it inside Guarded.
    void ApplyTopOperator();
    void ProcessOperator(QChar op);
    void ReduceAll();

    void PrefixFunction(QChar plain, QChar inverse, QChar hyperbolic, QChar inverseHyperbolic,
                        void (TKrvCalcEngine::*logName)());
    // The argument of a postfix key: the entry (written to the tape), else the top operand, else 0.
    long double PostfixArgument();
    void PostfixFunction(TPostfixFunction calc, void (TKrvCalcEngine::*logName)());
    void FunctionKey(QChar plain, QChar inverse, QChar hyperbolic, QChar inverseHyperbolic,
                     TPostfixFunction calc, void (TKrvCalcEngine::*logName)());
    void LogSqRootName();
    void LogSquareName();
    void MemoryHistoryLine();
    void ChangeMemory(int sign, TKrvResCalc tapeText);

    template <typename F>
    void Guarded(F &&step);
    void Fire(const TNotifyEvent &event) { if (event) event(this); }

    std::unique_ptr<TKrvCalculatorStrings> FStrings;
    TKrvNotifierLink<TKrvFloatFormatter, TKrvCalcEngine> FFormatter{this};
    int FDecimalPlaces = 4;
    QString FValue;
    int FEntryDecimalPos = -1;
    int FEntryExponentPos = -1;
    int FEntryMantissaNonZero = 0;
    // The display text; while FDisplayIsEntry is set it is built from the entry when first read.
    mutable QString FDisplayValue;
    mutable bool FDisplayIsEntry = false;
    QString FLastError;
    QChar FLastCh = u' ';
    TKrvAngleMode FAngleMode = amRadians;
    bool FInv = false;
    bool FHyp = false;
    std::array<long double, VariableCount> FVariables{};
    std::vector<long double> FOperandStack;
    long double FMemory = 0;
    std::vector<QChar> FOperatorStack;
    bool FBinaryPercent = false;
    bool FPrefixFunctions = true;
    bool FPrecedence = true;
    bool FMemoryHistory = false;
    std::vector<QString> FHistoryStack;
    int FLastHistoryAccess = -1;
    bool FEnableGrads = false;
    QString FHistoryHold;
    bool FOperatorSameLine = false;
    TKrvLanguage FLanguage = DefaultLanguage;
    bool FIgnoreError = false;
    int FMaxDisplayLength = 26;
    QString FOperatorStr;
    QString FFunctionStr;
};
