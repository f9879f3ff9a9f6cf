#include "KrvCalculatorEngine.h"

#include "KrvExceptions.h"
#include "KrvFormattersNumeric.h"
#include "KrvMathConvert.h"
#include "KrvMathTools.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kE = 2.718281828459045235360287471352662498L;

constexpr long double kDegreesToRadians = 0.017453292519943295769L;
constexpr long double kGradsToRadians = 0.015707963267948966192L;
constexpr long double kRadiansToDegrees = 57.29577951308232088L;
constexpr long double kRadiansToGrads = 63.66197723675813431L;

// Every integer from 2^63 up is exactly representable and already whole, and beyond it the
// 64-bit floor and ceiling helpers saturate.
constexpr long double kAllWhole = 9223372036854775808.0L;

// The host's own texts for its floating-point faults; C++ arithmetic answers them with infinities
// and NaNs instead of raising, so the engine raises them itself to keep every stored value finite.
QString OverflowText() { return QStringLiteral("Floating point overflow"); }
QString ZeroDivideText() { return QStringLiteral("Floating point division by zero"); }
QString InvalidOperationText() { return QStringLiteral("Invalid floating point operation"); }

long double Finite(long double x)
{
    if (std::isnan(x))
        throw EMathError(InvalidOperationText());
    if (std::isinf(x))
        throw EMathError(OverflowText());
    return x;
}

bool IsSign(QChar ch) { return ch == u'+' || ch == u'-'; }
bool IsNonZeroDigit(QChar ch) { return ch >= u'1' && ch <= u'9'; }
} // namespace

TKrvCalcEngine::TKrvCalcEngine()
    : FStrings(std::make_unique<TKrvCalculatorStrings>()),
      FOperatorStr(QStringLiteral("+-*/^@&#\\|E(")),
      FFunctionStr(QStringLiteral("LNWSCTDRUQlnwsctdruqafigGA%"))
{
    FOperandStack.reserve(20);
    FOperatorStack.reserve(20);
    AllClear();
    FLanguage = DefaultLanguage;
}

TKrvCalcEngine::~TKrvCalcEngine() = default;

void TKrvCalcEngine::NotifierDestroyed(TKrvBaseClass *sender)
{
    FFormatter.Forget(sender);
}

// Runs one step of a key operation; a failure inside it enters the error state.
template <typename F>
void TKrvCalcEngine::Guarded(F &&step)
{
    try {
        step();
    } catch (const EKrvException &e) {
        EnterErrorState(e.Message());
    } catch (const std::exception &e) {
        EnterErrorState(QString::fromUtf8(e.what()));
    }
}

// ---- entry ----

// SetEntry, AppendEntry and PrependSign are always followed by DisplayEntry, so the shown text
// needs no refresh in them; ClearEntry is not, and fixes the shown text first.
void TKrvCalcEngine::SetEntry(const QString &text)
{
    FValue = text;
    FEntryDecimalPos = -1;
    FEntryExponentPos = -1;
    FEntryMantissaNonZero = 0;
    for (int i = 0; i < FValue.size(); ++i) {
        const QChar ch = FValue.at(i);
        if (ch == u'E') {
            if (FEntryExponentPos < 0)
                FEntryExponentPos = i;
        } else if (ch.isDigit()) {
            if (FEntryExponentPos < 0 && IsNonZeroDigit(ch))
                ++FEntryMantissaNonZero;
        } else if (!IsSign(ch) && FEntryDecimalPos < 0) {
            FEntryDecimalPos = i;
        }
    }
}

// The entry holds digits, signs, at most one "E" and at most one decimal separator.
void TKrvCalcEngine::AppendEntry(QChar ch)
{
    if (ch == u'E') {
        if (FEntryExponentPos < 0)
            FEntryExponentPos = FValue.size();
    } else if (ch.isDigit()) {
        if (FEntryExponentPos < 0 && IsNonZeroDigit(ch))
            ++FEntryMantissaNonZero;
    } else if (!IsSign(ch) && FEntryDecimalPos < 0) {
        FEntryDecimalPos = FValue.size();
    }
    FValue.append(ch);
}

void TKrvCalcEngine::PrependSign(QChar sign)
{
    FValue.prepend(sign);
    if (FEntryDecimalPos >= 0)
        ++FEntryDecimalPos;
    if (FEntryExponentPos >= 0)
        ++FEntryExponentPos;
}

void TKrvCalcEngine::ClearEntry()
{
    if (FValue.isEmpty())
        return;
    if (FDisplayIsEntry)
        (void)GetDisplayStr();
    FValue.clear();
    FEntryDecimalPos = -1;
    FEntryExponentPos = -1;
    FEntryMantissaNonZero = 0;
}

QChar TKrvCalcEngine::DecimalSeparator() const
{
    return FFormatter ? FFormatter->EffectiveSettings().DecimalSeparator
                      : RegionalFormatSettings().DecimalSeparator;
}

// The lenient conversion: a text that is not a number, or whose value lies beyond the extended
// range, gives 0.
long double TKrvCalcEngine::ConvertText(const QString &text) const
{
    Extended value = 0;
    if (FFormatter)
        value = FFormatter->StrToExtended(text);
    else if (!TextToFloat(text, RegionalFormatSettings(), value))
        value = 0;
    return std::isfinite(value) ? value : 0;
}

// ---- display ----

void TKrvCalcEngine::SetDisplay(const QString &text)
{
    FDisplayIsEntry = false;
    FDisplayValue = GroupedDisplay(text);
    Fire(OnDisplayChange);
}

// The shown entry is built only when somebody reads it: a key costs the same however long the
// entry has grown, and a listener that reads the display pays for the text it shows.
void TKrvCalcEngine::DisplayEntry()
{
    FDisplayIsEntry = true;
    FDisplayValue.clear();
    Fire(OnDisplayChange);
}

QString TKrvCalcEngine::GetDisplayStr() const
{
    if (FDisplayIsEntry) {
        FDisplayValue = GroupedDisplay(FValue);
        FDisplayIsEntry = false;
    }
    return FDisplayValue;
}

// Groups the integer digits at the front of a number text ("-1234.5" → "-1,234.5"). A text the
// formatter has grouped already has a short first run and passes unchanged, as does "Error!".
QString TKrvCalcEngine::GroupedDisplay(const QString &text) const
{
    if (!FFormatter || !FFormatter->ShowThousands())
        return text;
    int start = 0;
    while (start < text.size() && IsSign(text.at(start)))
        ++start;
    int end = start;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    if (end - start <= 3)
        return text;
    QString digits = text.mid(start, end - start);
    GroupDigits(digits, FFormatter->EffectiveSettings(), FFormatter->LakhFormatting());
    return text.left(start) + digits + text.mid(end);
}

QString TKrvCalcEngine::FormatValue(long double x) const
{
    if (FFormatter)
        return FFormatter->ExtendedToStr(x, FDecimalPlaces);
    return FloatToText(RegionalFormatSettings(), FDecimalPlaces, false, false, false, false, static_cast<Extended>(x));
}

void TKrvCalcEngine::ShowTop()
{
    SetDisplay(FOperandStack.empty() ? QStringLiteral("0") : FormatValue(FOperandStack.back()));
}

// ---- stacks ----

void TKrvCalcEngine::PushOperand(long double x) { FOperandStack.push_back(x); }

void TKrvCalcEngine::PushOperator(QChar op) { FOperatorStack.push_back(op); }

long double TKrvCalcEngine::PopOperand()
{
    const long double x = FOperandStack.back();
    FOperandStack.pop_back();
    return x;
}

void TKrvCalcEngine::ClearStacks()
{
    FOperandStack.clear();
    FOperatorStack.clear();
}

// ---- internal steps ----

void TKrvCalcEngine::ClearToggles()
{
    if (!FInv && !FHyp)
        return;
    FInv = false;
    FHyp = false;
    Fire(OnClearToggles);
}

void TKrvCalcEngine::EnterValue()
{
    if (FValue.isEmpty())
        return;
    const long double x = EntryValue();
    PushOperand(x);
    AddHistoryValue(x);
    ClearEntry();
}

void TKrvCalcEngine::AddToEntry(QChar ch)
{
    if (FLastCh == u'=') {
        ClearToggles();
        ClearStacks();
        ClearEntry();
        FLastCh = u' ';
    }
    if (IsSign(ch) && FLastCh != u'E')
        PrependSign(ch);
    else
        AppendEntry(ch);
    if (FValue == QLatin1String("--") || FValue == QLatin1String("-+"))
        ClearEntry();
    else if (FValue == QLatin1String("+-"))
        SetEntry(QStringLiteral("-"));
    DisplayEntry();
    ClearToggles();
    FLastCh = ch;
}

bool TKrvCalcEngine::HasPrecedence(QChar op, QChar top) const
{
    static const QString kMultiplicative = QStringLiteral("*/&#\\|");
    static const QString kAdditive = QStringLiteral("+-");
    static const QString kPowers = QStringLiteral("^@%");
    static const QString kBelowPowers = QStringLiteral("*/&#\\|+-");
    if (FPrecedence && kMultiplicative.contains(op) && kAdditive.contains(top))
        return true;
    if (FPrecedence && kPowers.contains(op) && kBelowPowers.contains(top))
        return true;
    return top == u'(' || IsFunctionChar(op);
}

void TKrvCalcEngine::ApplyTopOperator()
{
    const QChar op = FOperatorStack.back();
    const auto n = FOperandStack.size();
    switch (op.unicode()) {
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'^':
    case u'%': {
        if (n < 2) {
            if (!FIgnoreError)
                throw EMathError(MathString(FLanguage, rmInvalidEquation));
            break;
        }
        const long double b = FOperandStack[n - 1];
        const long double a = FOperandStack[n - 2];
        long double r = 0;
        switch (op.unicode()) {
        case u'+': r = a + b; break;
        case u'-': r = a - b; break;
        case u'*': r = a * b; break;
        case u'/':
            if (b == 0)
                throw EMathError(MathString(FLanguage, rmDivisionByZero));
            r = a / b;
            break;
        case u'^': r = PowerExtended(b, a); break;
        default: r = a * 0.01L * b; break;
        }
        r = Finite(r);
        FOperandStack.pop_back();
        FOperandStack.back() = r;
        break;
    }
    case u'@': {
        if (n < 2)
            break;
        const long double b = FOperandStack[n - 1];
        const long double a = FOperandStack[n - 2];
        if (b == 0)
            throw EMathError(ZeroDivideText());
        const long double r = Finite(PowerExtended(Finite(1.0L / b), a));
        FOperandStack.pop_back();
        FOperandStack.back() = r;
        break;
    }
    case u'(':
        break;
    default: {
        if (!IsFunctionChar(op))
            break;
        // A function code with nothing to act on is an incomplete expression, like a two-operand
        // operator without its operands.
        if (n == 0) {
            if (!FIgnoreError)
                throw EMathError(MathString(FLanguage, rmInvalidEquation));
            break;
        }
        // The code alone says which function it is: toggles the user set since it was pushed do
        // not change it.
        ClearToggles();
        const char16_t code = op.unicode();
        FInv = QStringLiteral("lnwsctdruq").contains(op);
        FHyp = QStringLiteral("RDUrdu").contains(op);
        const long double x = FOperandStack.back();
        long double r = x;
        switch (code) {
        case u'L': case u'l': r = CalcLog(x); break;
        case u'N': case u'n': r = CalcLN(x); break;
        case u'W': case u'w': r = CalcLg2(x); break;
        case u'S': case u's': case u'R': case u'r': r = CalcSin(x); break;
        case u'C': case u'c': case u'D': case u'd': r = CalcCos(x); break;
        case u'T': case u't': case u'U': case u'u': r = CalcTan(x); break;
        case u'Q': r = CalcSqRoot(x); break;
        case u'q': r = CalcSquare(x); break;
        case u'a': r = CalcAbs(x); break;
        case u'f': r = CalcFloor(x); break;
        case u'i': r = CalcCeiling(x); break;
        case u'g': r = CalcSign(x); break;
        case u'G': r = CalcGamma(x); break;
        case u'A': r = CalcLnGamma(x); break;
        default: ClearToggles(); break;
        }
        FOperandStack.back() = r;
        break;
    }
    }
    FOperatorStack.pop_back();
}

void TKrvCalcEngine::ReduceAll()
{
    while (!FOperatorStack.empty())
        ApplyTopOperator();
}

void TKrvCalcEngine::ProcessOperator(QChar op)
{
    if (IsSign(op) &&
        ((FValue.isEmpty() && FOperandStack.empty()) || IsOperatorChar(FLastCh) || IsFunctionChar(FLastCh))) {
        AddToEntry(op);
        return;
    }
    Guarded([&] {
        EnterValue();
        while (!FOperatorStack.empty() && !HasPrecedence(op, FOperatorStack.back()))
            ApplyTopOperator();
        PushOperator(op);
        ShowTop();
    });
    if (op == u'^')
        AddHistoryText(GetName(rkTapeXPowY), true);
    else if (op == u'@')
        AddHistoryText(GetName(rkTapeXRootY), true);
    else
        AddHistoryChar(op, true);
    ClearToggles();
    FLastCh = op;
}

void TKrvCalcEngine::EnterErrorState(const QString &message)
{
    AllClear();
    SetDisplay(GetName(rkErrorText));
    FLastError = message;
    AddHistoryText(GetName(rkTapeError));
    Fire(OnError);
}

// ---- digits and entry keys ----

void TKrvCalcEngine::InputDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    if (FValue == QLatin1String("0"))
        ClearEntry();
    AddToEntry(QChar(u'0' + digit));
    if (!EntryHasDecimalSeparator() && EntryIsZero()) {
        const QString zero = FValue.startsWith(u'-') ? QStringLiteral("-0") : QStringLiteral("0");
        if (FValue != zero) {
            SetEntry(zero);
            DisplayEntry();
        }
    }
}

void TKrvCalcEngine::InputDecimalSeparator()
{
    FLastCh = u'.';
    if (!EntryHasDecimalSeparator()) {
        if (FValue.isEmpty())
            AppendEntry(u'0');
        AppendEntry(DecimalSeparator());
    }
    ClearToggles();
    DisplayEntry();
}

void TKrvCalcEngine::InputBackspace()
{
    if (!FValue.isEmpty()) {
        const int last = FValue.size() - 1;
        const QChar ch = FValue.at(last);
        if (last == FEntryExponentPos)
            FEntryExponentPos = -1;
        else if (last == FEntryDecimalPos)
            FEntryDecimalPos = -1;
        else if (IsNonZeroDigit(ch) && FEntryExponentPos < 0)
            --FEntryMantissaNonZero;
        FValue.chop(1);
        DisplayEntry();
    }
    ClearToggles();
}

void TKrvCalcEngine::DoExp()
{
    if (EntryHasExponent())
        return;
    AppendEntry(u'E');
    DisplayEntry();
    ClearToggles();
    FLastCh = u'E';
}

void TKrvCalcEngine::DoChangeSign()
{
    if (!FValue.isEmpty()) {
        if (EntryHasExponent()) {
            const int mark = FEntryExponentPos;
            bool ok = false;
            qlonglong exponent = FValue.mid(mark + 1).toLongLong(&ok);
            if (!ok || exponent == std::numeric_limits<qlonglong>::min())
                exponent = 0;
            exponent = -exponent;
            SetEntry(FValue.left(mark + 1) +
                     (exponent == 0 ? QStringLiteral("-") : QString::number(exponent)));
        } else if (EntryIsZero()) {
            SetEntry(QStringLiteral("-"));
        } else if (FValue.startsWith(u'-')) {
            SetEntry(FValue.mid(1));
        } else {
            SetEntry(QStringLiteral("-") + FValue);
        }
        DisplayEntry();
    } else {
        PushOperand(FOperandStack.empty() ? 0.0L : -FOperandStack.back());
        ShowTop();
        AddHistoryText(QStringLiteral("+/-"));
    }
    FLastCh = u' ';
}

void TKrvCalcEngine::InputConstant(long double x)
{
    PushOperand(x);
    SetDisplay(FormatValue(x));
    AddHistoryText(GetDisplayStr());
    ClearEntry();
    FLastCh = u' ';
}

void TKrvCalcEngine::InputPi() { InputConstant(kPi); }

void TKrvCalcEngine::InputNaturalConstant() { InputConstant(kE); }

void TKrvCalcEngine::InputValue(long double x)
{
    Guarded([&] { InputConstant(Finite(x)); });
}

void TKrvCalcEngine::InputString(const QString &text)
{
    Guarded([&] {
        const long double x = ConvertText(text);
        ClearEntry();
        PushOperand(x);
        ShowTop();
        FLastCh = u' ';
    });
}

// ---- brackets, operators, results ----

void TKrvCalcEngine::InputLeftBracket()
{
    if (FValue == QLatin1String("-")) {
        InputDigit(1);
        DoMultiply();
    }
    ClearEntry();
    PushOperator(u'(');
    ShowTop();
    AddHistoryChar(u'(', true);
    FLastCh = u'(';
}

void TKrvCalcEngine::InputRightBracket()
{
    // A failing reduction leaves "Error!" on the display rather than the "0" of the emptied stack.
    Guarded([&] {
        EnterValue();
        while (!FOperatorStack.empty() && FOperatorStack.back() != u'(')
            ApplyTopOperator();
        if (!FOperatorStack.empty())
            FOperatorStack.pop_back();
        ShowTop();
    });
    AddHistoryChar(u')');
    FLastCh = u')';
}

void TKrvCalcEngine::DoAdd() { ProcessOperator(u'+'); }

void TKrvCalcEngine::DoSubtract() { ProcessOperator(u'-'); }

void TKrvCalcEngine::DoMultiply() { ProcessOperator(u'*'); }

void TKrvCalcEngine::DoDivide() { ProcessOperator(u'/'); }

void TKrvCalcEngine::DoPower() { ProcessOperator(FInv ? u'@' : u'^'); }

void TKrvCalcEngine::DoPercent()
{
    if (FBinaryPercent) {
        ProcessOperator(u'%');
        ClearToggles();
        FLastCh = u' ';
        return;
    }
    const auto n = FOperandStack.size();
    long double result = 0;
    if (!FValue.isEmpty()) {
        const long double p = EntryValue();
        if (n > 0)
            result = Finite(FOperandStack[n - 1] * p * 0.01L);
        if (FOperatorSameLine) {
            AddHistoryText(FormatValue(p) + u'%');
        } else {
            AddHistoryValue(p);
            AddHistoryChar(u'%');
        }
    } else {
        if (n >= 2)
            result = Finite(FOperandStack[n - 1] * FOperandStack[n - 2] * 0.01L);
        AddHistoryChar(u'%');
    }
    ClearEntry();
    PushOperand(result);
    ShowTop();
}

void TKrvCalcEngine::DoResult()
{
    Guarded([&] {
        EnterValue();
        ReduceAll();
        if (FOperandStack.size() > 1) {
            const long double top = FOperandStack.back();
            FOperandStack.assign(1, top);
        }
        if (!FOperandStack.empty())
            ShowTop();
        else if (!GetDisplayStr().contains(GetName(rkErrorText)))
            SetDisplay(QStringLiteral("0"));
        ClearToggles();
    });
}

void TKrvCalcEngine::DoEquals()
{
    DoResult();
    AddHistoryChar(u'=', true);
    AddHistoryText(GetDisplayStr());
    FLastCh = u'=';
}

// ---- toggles and functions ----

void TKrvCalcEngine::DoInv()
{
    FInv = !FInv;
    Fire(FInv ? OnSetToggles : OnClearToggles);
}

void TKrvCalcEngine::DoHyp()
{
    FHyp = !FHyp;
    Fire(FHyp ? OnSetToggles : OnClearToggles);
}

void TKrvCalcEngine::PrefixFunction(QChar plain, QChar inverse, QChar hyperbolic, QChar inverseHyperbolic,
                                    void (TKrvCalcEngine::*logName)())
{
    ClearEntry();
    PushOperator(FHyp ? (FInv ? inverseHyperbolic : hyperbolic) : (FInv ? inverse : plain));
    (this->*logName)();
    ShowTop();
    FLastCh = u' ';
}

long double TKrvCalcEngine::PostfixArgument()
{
    if (!FValue.isEmpty()) {
        const long double x = EntryValue();
        AddHistoryValue(x);
        return x;
    }
    return FOperandStack.empty() ? 0.0L : FOperandStack.back();
}

void TKrvCalcEngine::PostfixFunction(TPostfixFunction calc, void (TKrvCalcEngine::*logName)())
{
    Guarded([&] {
        const long double x = PostfixArgument();
        (this->*logName)();
        const long double r = (this->*calc)(x);
        ClearEntry();
        PushOperand(r);
        ShowTop();
    });
    FLastCh = u' ';
}

void TKrvCalcEngine::FunctionKey(QChar plain, QChar inverse, QChar hyperbolic, QChar inverseHyperbolic,
                                 TPostfixFunction calc, void (TKrvCalcEngine::*logName)())
{
    if (FPrefixFunctions)
        PrefixFunction(plain, inverse, hyperbolic, inverseHyperbolic, logName);
    else
        PostfixFunction(calc, logName);
}

void TKrvCalcEngine::DoSin() { FunctionKey(u'S', u's', u'R', u'r', &TKrvCalcEngine::CalcSin, &TKrvCalcEngine::LogSinName); }

void TKrvCalcEngine::DoCos() { FunctionKey(u'C', u'c', u'D', u'd', &TKrvCalcEngine::CalcCos, &TKrvCalcEngine::LogCosName); }

void TKrvCalcEngine::DoTan() { FunctionKey(u'T', u't', u'U', u'u', &TKrvCalcEngine::CalcTan, &TKrvCalcEngine::LogTanName); }

void TKrvCalcEngine::DoLog() { FunctionKey(u'L', u'l', u'L', u'l', &TKrvCalcEngine::CalcLog, &TKrvCalcEngine::LogLogName); }

void TKrvCalcEngine::DoLN() { FunctionKey(u'N', u'n', u'N', u'n', &TKrvCalcEngine::CalcLN, &TKrvCalcEngine::LogLNName); }

void TKrvCalcEngine::DoLg2() { FunctionKey(u'W', u'w', u'W', u'w', &TKrvCalcEngine::CalcLg2, &TKrvCalcEngine::LogLg2Name); }

void TKrvCalcEngine::DoSqRoot()
{
    if (FPrefixFunctions) {
        PrefixFunction(u'Q', u'q', u'Q', u'q', &TKrvCalcEngine::LogSqRootName);
        return;
    }
    if (FInv) {
        ClearToggles();
        DoSquare();
        return;
    }
    PostfixFunction(&TKrvCalcEngine::CalcSqRoot, &TKrvCalcEngine::LogSqRootName);
}

// Always postfix: the square key has no prefix form.
void TKrvCalcEngine::DoSquare()
{
    if (FInv) {
        ClearToggles();
        DoSqRoot();
        return;
    }
    PostfixFunction(&TKrvCalcEngine::CalcSquare, &TKrvCalcEngine::LogSquareName);
}

void TKrvCalcEngine::DoInvert()
{
    ClearToggles();
    Guarded([&] {
        const bool haveOperand = !FValue.isEmpty() || !FOperandStack.empty();
        const long double x = PostfixArgument();
        // The reciprocal of 0 has no value: it fails like a division by zero.
        if (!haveOperand || x == 0)
            throw EMathError(MathString(FLanguage, rmDivisionByZero));
        const long double r = Finite(1.0L / x);
        ClearEntry();
        PushOperand(r);
        ShowTop();
    });
    AddHistoryText(GetName(rkTapeReciprocal));
    FLastCh = u' ';
}

// ---- paper texts of the function families ----

void TKrvCalcEngine::LogSqRootName() { AddHistoryText(GetName(FInv ? rkTapeXSquared : rkTapeSqrt)); }

void TKrvCalcEngine::LogSquareName() { AddHistoryText(GetName(rkTapeXSquared)); }

void TKrvCalcEngine::LogLogName() { AddHistoryText(GetName(FInv ? rkTape10PowX : rkTapeLog)); }

void TKrvCalcEngine::LogLg2Name() { AddHistoryText(GetName(FInv ? rkTape2PowX : rkTapeLog2)); }

void TKrvCalcEngine::LogLNName() { AddHistoryText(GetName(FInv ? rkTapeEPowX : rkTapeLn)); }

void TKrvCalcEngine::LogSinName()
{
    AddHistoryText(GetName(FHyp ? (FInv ? rkTapeArsinh : rkTapeSinh) : (FInv ? rkTapeArcsin : rkTapeSin)));
}

void TKrvCalcEngine::LogCosName()
{
    AddHistoryText(GetName(FHyp ? (FInv ? rkTapeArcosh : rkTapeCosh) : (FInv ? rkTapeArccos : rkTapeCos)));
}

void TKrvCalcEngine::LogTanName()
{
    AddHistoryText(GetName(FHyp ? (FInv ? rkTapeArtanh : rkTapeTanh) : (FInv ? rkTapeArctan : rkTapeTan)));
}

// ---- computations ----

namespace {
// Sine and cosine of an angle in degrees or grads, exact where the angle is a whole number of
// quarter turns (so sin 180° is 0, not a rounding residue that would show as "-0.0000").
// Quarter turns are returned through quarter (0-3), or -1 when the angle lies between them.
long double ReduceAngle(long double x, long double fullTurn, int &quarter)
{
    long double r = std::fmod(x, fullTurn);
    if (r < 0)
        r += fullTurn;
    const long double q = r / (fullTurn / 4);
    quarter = (q == std::trunc(q)) ? static_cast<int>(q) % 4 : -1;
    return r;
}
} // namespace

long double TKrvCalcEngine::CalcSin(long double x)
{
    long double r = 0;
    if (FHyp) {
        r = FInv ? std::asinh(x) : std::sinh(x);
    } else if (FInv) {
        r = ArcSinChecked(x);
        if (FAngleMode == amDegrees)
            r *= kRadiansToDegrees;
        else if (FAngleMode == amGradiants)
            r *= kRadiansToGrads;
    } else if (FAngleMode == amRadians) {
        r = std::sin(x);
    } else {
        const bool degrees = FAngleMode == amDegrees;
        int quarter = -1;
        const long double a = ReduceAngle(x, degrees ? 360.0L : 400.0L, quarter);
        static constexpr long double kQuarterSin[4] = {0, 1, 0, -1};
        r = quarter >= 0 ? kQuarterSin[quarter] : std::sin(a * (degrees ? kDegreesToRadians : kGradsToRadians));
    }
    ClearToggles();
    return Finite(r);
}

long double TKrvCalcEngine::CalcCos(long double x)
{
    long double r = 0;
    if (FHyp) {
        if (FInv) {
            if (x < 1)
                throw EMathError(MathString(FLanguage, rmNotDefinedForThatValue));
            r = std::acosh(x);
        } else {
            r = std::cosh(x);
        }
    } else if (FInv) {
        r = ArcCosChecked(x);
        if (FAngleMode == amDegrees)
            r *= kRadiansToDegrees;
        else if (FAngleMode == amGradiants)
            r *= kRadiansToGrads;
    } else if (FAngleMode == amRadians) {
        r = std::cos(x);
    } else {
        const bool degrees = FAngleMode == amDegrees;
        int quarter = -1;
        const long double a = ReduceAngle(x, degrees ? 360.0L : 400.0L, quarter);
        static constexpr long double kQuarterCos[4] = {1, 0, -1, 0};
        r = quarter >= 0 ? kQuarterCos[quarter] : std::cos(a * (degrees ? kDegreesToRadians : kGradsToRadians));
    }
    ClearToggles();
    return Finite(r);
}

long double TKrvCalcEngine::CalcTan(long double x)
{
    long double r = 0;
    if (FHyp) {
        if (FInv) {
            if (!(std::fabs(x) < 1))
                throw EMathError(MathString(FLanguage, rmNotDefinedForThatValue));
            r = std::atanh(x);
        } else {
            r = std::tanh(x);
        }
    } else if (FInv) {
        r = std::atan(x);
        if (FAngleMode == amDegrees)
            r *= kRadiansToDegrees;
        else if (FAngleMode == amGradiants)
            r *= kRadiansToGrads;
    } else if (FAngleMode == amRadians) {
        r = TanChecked(x);
    } else {
        const bool degrees = FAngleMode == amDegrees;
        int quarter = -1;
        const long double a = ReduceAngle(x, degrees ? 360.0L : 400.0L, quarter);
        if (quarter == 1 || quarter == 3)
            throw EMathError(MathString(rmDivisionByZero));
        r = quarter >= 0 ? 0.0L : TanChecked(a * (degrees ? kDegreesToRadians : kGradsToRadians));
    }
    ClearToggles();
    return Finite(r);
}

long double TKrvCalcEngine::CalcLog(long double x)
{
    const long double r = FInv ? PowerExtended(x, 10.0L) : Log10Extended(x);
    ClearToggles();
    return Finite(r);
}

long double TKrvCalcEngine::CalcLg2(long double x)
{
    const long double r = FInv ? PowerExtended(x, 2.0L) : Log2Extended(x);
    ClearToggles();
    return Finite(r);
}

long double TKrvCalcEngine::CalcLN(long double x)
{
    long double r = 0;
    if (FInv) {
        r = std::exp(x);
    } else {
        if (x == 0)
            throw EMathError(ZeroDivideText());
        if (x < 0)
            throw EMathError(InvalidOperationText());
        r = std::log(x);
    }
    ClearToggles();
    return Finite(r);
}

long double TKrvCalcEngine::CalcSqRoot(long double x)
{
    // A negative value has no real root: it fails rather than showing 0 as if it were the answer.
    if (x < 0)
        throw EMathError(MathString(FLanguage, rmSquareRootOfNegative));
    ClearToggles();
    return std::sqrt(x);
}

long double TKrvCalcEngine::CalcSquare(long double x)
{
    ClearToggles();
    return Finite(x * x);
}

long double TKrvCalcEngine::CalcAbs(long double x)
{
    ClearToggles();
    return std::fabs(x);
}

long double TKrvCalcEngine::CalcFloor(long double x)
{
    ClearToggles();
    return std::fabs(x) >= kAllWhole ? x : static_cast<long double>(FloorExtended(x));
}

long double TKrvCalcEngine::CalcCeiling(long double x)
{
    ClearToggles();
    return std::fabs(x) >= kAllWhole ? x : static_cast<long double>(CeilExtended(x));
}

long double TKrvCalcEngine::CalcSign(long double x)
{
    ClearToggles();
    return x > 0 ? 1.0L : (x < 0 ? -1.0L : 0.0L);
}

long double TKrvCalcEngine::CalcGamma(long double x)
{
    if (x == 0 || (x < 0 && x == std::trunc(x)))
        throw EMathError(MathString(FLanguage, rmNotDefinedForThatValue));
    const long double r = std::tgamma(x);
    ClearToggles();
    return Finite(r);
}

// ln |Γ(x)|: Γ is negative between some negative integers, and its logarithm there is taken of
// the magnitude.
long double TKrvCalcEngine::CalcLnGamma(long double x)
{
    if (x == 0 || (x < 0 && x == std::trunc(x)))
        throw EMathError(MathString(FLanguage, rmNotDefinedForThatValue));
    const long double r = std::lgamma(x);
    ClearToggles();
    return Finite(r);
}

// ---- clearing ----

void TKrvCalcEngine::ClearDisplay()
{
    ClearToggles();
    FLastCh = u' ';
    ClearEntry();
    SetDisplay(QStringLiteral("0"));
}

void TKrvCalcEngine::AllClear()
{
    ClearStacks();
    FLastError.clear();
    ClearHistory();
    ClearDisplay();
}

// ---- memory ----

void TKrvCalcEngine::MemoryHistoryLine()
{
    if (FMemoryHistory)
        AddHistoryText(QStringLiteral("[") + QStringLiteral("M: ") + FormatValue(FMemory) + QStringLiteral(" ]"));
}

void TKrvCalcEngine::MemoryClear()
{
    FMemory = 0;
    ClearToggles();
    AddHistoryText(GetName(rkTapeMC));
    MemoryHistoryLine();
    Fire(OnMemoryChange);
}

void TKrvCalcEngine::MemoryRecall()
{
    PushOperand(FMemory);
    ShowTop();
    ClearEntry();
    ClearToggles();
    AddHistoryText(GetName(rkTapeMR));
    MemoryHistoryLine();
    FLastCh = u' ';
}

void TKrvCalcEngine::ChangeMemory(int sign, TKrvResCalc tapeText)
{
    if (!IsOperatorChar(FLastCh))
        DoResult();
    bool have = true;
    long double x = 0;
    if (!FValue.isEmpty()) {
        x = EntryValue();
        AddHistoryValue(x);
    } else if (!FOperandStack.empty()) {
        x = FOperandStack.back();
    } else {
        have = false;
    }
    if (have)
        FMemory = Finite(sign > 0 ? FMemory + x : FMemory - x);
    ClearToggles();
    AddHistoryText(GetName(tapeText));
    MemoryHistoryLine();
    Fire(OnMemoryChange);
}

void TKrvCalcEngine::MemoryAdd() { ChangeMemory(1, rkTapeMPlus); }

void TKrvCalcEngine::MemorySubtract() { ChangeMemory(-1, rkTapeMMinus); }

// ---- angle mode ----

void TKrvCalcEngine::ToggleAngleMode()
{
    switch (FAngleMode) {
    case amDegrees: FAngleMode = amRadians; break;
    case amRadians: FAngleMode = FEnableGrads ? amGradiants : amDegrees; break;
    default: FAngleMode = amDegrees; break;
    }
    AddHistoryText(GetAngleModeStr());
    Fire(OnAngleModeChange);
}

// ---- paper tape ----

void TKrvCalcEngine::AddHistoryText(const QString &text, bool hold)
{
    if (hold && FOperatorSameLine) {
        FHistoryHold = text;
        return;
    }
    if (FHistoryHold.isEmpty()) {
        FHistoryStack.push_back(text);
    } else {
        FHistoryStack.push_back(FHistoryHold + u' ' + text);
        FHistoryHold.clear();
    }
    Fire(OnHistoryChange);
}

void TKrvCalcEngine::AddHistoryChar(QChar ch, bool hold) { AddHistoryText(QString(ch), hold); }

void TKrvCalcEngine::AddHistoryValue(long double x) { AddHistoryText(FormatValue(x)); }

void TKrvCalcEngine::ClearHistory()
{
    FHistoryStack.clear();
    FHistoryHold.clear();
    FLastHistoryAccess = -1;
}

QString TKrvCalcEngine::HistoryItem(int index) const
{
    if (index < 0 || index >= GetHistoryLength())
        return QString();
    return FHistoryStack[static_cast<std::size_t>(index)];
}

// ---- queries ----

QString TKrvCalcEngine::GetMemoryContents() const { return FormatValue(FMemory); }

QString TKrvCalcEngine::GetAngleModeStr() const
{
    switch (FAngleMode) {
    case amRadians: return GetName(rkKeyRad);
    case amGradiants: return GetName(rkKeyGra);
    default: return GetName(rkKeyDeg);
    }
}

QString TKrvCalcEngine::GetName(TKrvResCalc res) const { return FStrings->GetName(FLanguage, res); }

long double TKrvCalcEngine::GetAsFloat() const
{
    if (!FValue.isEmpty())
        return EntryValue();
    return FOperandStack.empty() ? 0.0L : FOperandStack.back();
}

long double TKrvCalcEngine::GetVariable(int index) const
{
    return (index >= 0 && index < VariableCount) ? FVariables[static_cast<std::size_t>(index)] : 0.0L;
}

void TKrvCalcEngine::SetVariable(int index, long double x)
{
    if (index >= 0 && index < VariableCount)
        FVariables[static_cast<std::size_t>(index)] = x;
}

// ---- settings ----

void TKrvCalcEngine::SetLanguage(TKrvLanguage value)
{
    if (value == FLanguage)
        return;
    FLanguage = value;
    if (OnLanguageChange)
        OnLanguageChange(this, value);
}

void TKrvCalcEngine::SetFormatter(TKrvFloatFormatter *value)
{
    FFormatter.Set(value);
}

void TKrvCalcEngine::SetDecimalPlaces(int value)
{
    value = std::clamp(value, 0, 255);
    if (value == FDecimalPlaces)
        return;
    FDecimalPlaces = value;
    SetDisplay(FormatValue(GetAsFloat()));
    Fire(OnDecimalPlacesChange);
}

void TKrvCalcEngine::SetEnableGrads(bool value) { FEnableGrads = value; }

void TKrvCalcEngine::SetBinaryPercent(bool value)
{
    if (value == FBinaryPercent)
        return;
    FBinaryPercent = value;
    if (FFunctionStr.endsWith(u'%'))
        FFunctionStr.chop(1);
    else
        FFunctionStr.append(u'%');
}

void TKrvCalcEngine::SetPrefixFunctions(bool value) { FPrefixFunctions = value; }

void TKrvCalcEngine::SetPrecedence(bool value) { FPrecedence = value; }

void TKrvCalcEngine::SetMemoryHistory(bool value) { FMemoryHistory = value; }

void TKrvCalcEngine::SetOperatorSameLine(bool value) { FOperatorSameLine = value; }

void TKrvCalcEngine::SetAngleMode(TKrvAngleMode value)
{
    if (value == FAngleMode)
        return;
    FAngleMode = value;
    Fire(OnAngleModeChange);
}

void TKrvCalcEngine::SetMaxDisplayLength(int value) { FMaxDisplayLength = value; }

void TKrvCalcEngine::SetMemory(long double x)
{
    if (x == FMemory)
        return;
    FMemory = x;
    Fire(OnMemoryChange);
}
