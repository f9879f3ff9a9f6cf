#include "ModuleLogicCalc.h"

#include "KrvCalculatorEngine.h"
#include "KrvExceptions.h"
#include "KrvFormattersComponents.h"

#include <vector>

namespace {
// clang-format off
constexpr TLogicField kCalcFields[] = {
    {"Display", "", ""},
};
// clang-format on
static_assert(std::size(kCalcFields) == TCalcKeysLogic::FieldTotal);

struct TNamedKey {
    const char16_t *Name;
    TCalcKey Key;
};

// clang-format off
const TNamedKey kNamedKeys[] = {
    {u"e",   ckNaturalConstant},
    {u"sqr", ckSquare},
    {u"bs",  ckBackspace},
    {u"mc",  ckMemoryClear},
    {u"m+",  ckMemoryAdd},
    {u"m-",  ckMemorySubtract},
    {u"mr",  ckMemoryRecall},
};
// clang-format on

// The keys, or false and a message naming the first key that is not one.
bool ReadKeys(QStringView keys, QChar decimalSeparator, std::vector<TCalcKey> *pressed, QString *message)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar ch = keys[i];
        if (ch == u' ' || ch == u'\t')
            continue;
        if (ch == u'[') {
            const qsizetype close = keys.indexOf(u']', i + 1);
            const QStringView name = close < 0 ? keys.mid(i + 1) : keys.mid(i + 1, close - i - 1);
            std::optional<TCalcKey> key;
            for (const TNamedKey &k : kNamedKeys)
                if (name.compare(QStringView(k.Name), Qt::CaseInsensitive) == 0)
                    key = k.Key;
            if (close < 0 || !key) {
                if (message)
                    *message = QStringLiteral("unknown key '%1'").arg(keys.mid(i, close < 0 ? -1 : close - i + 1));
                return false;
            }
            if (pressed)
                pressed->push_back(*key);
            i = close;
            continue;
        }
        const std::optional<TCalcKey> key = CalcKeyOfChar(ch, decimalSeparator);
        if (!key) {
            if (message)
                *message = QStringLiteral("unknown key '%1'").arg(ch);
            return false;
        }
        if (pressed)
            pressed->push_back(*key);
    }
    return true;
}
} // namespace

std::optional<TCalcKey> CalcKeyOfChar(QChar ch, QChar decimalSeparator)
{
    const char16_t c = ch.toUpper().unicode();
    if (c >= u'0' && c <= u'9')
        return static_cast<TCalcKey>(ckDigit0 + (c - u'0'));
    if (c == u'.' || ch == decimalSeparator)
        return ckDecimal;
    switch (c) {
    case u'_': return ckChangeSign;
    case u'+': return ckAdd;
    case u'-': return ckSubtract;
    case u'*':
    case u'X': return ckMultiply;
    case u'/': return ckDivide;
    case u'=': return ckEquals;
    case u'(': return ckLeftBracket;
    case u')': return ckRightBracket;
    case u'A': return ckAllClear;
    case u'C': return ckClear;
    case u'E': return ckExp;
    case u'^': return ckPower;
    case u'@': return ckRoot;
    case u'P': return ckPi;
    case u'R': return ckSqRoot;
    case u'I': return ckInvert;
    case u'L': return ckLog;
    case u'N': return ckLn;
    case u'S': return ckSin;
    case u'B': return ckCos;
    case u'T': return ckTan;
    case u'%': return ckPercent;
    case u'M': return ckAngleMode;
    case u'V': return ckInverse;
    default: return std::nullopt;
    }
}

void PressCalcKey(TKrvCalcEngine &e, TCalcKey key)
{
    if (key <= ckDigit9) {
        e.InputDigit(key - ckDigit0);
        return;
    }
    try {
        switch (key) {
        case ckDecimal: e.InputDecimalSeparator(); break;
        case ckChangeSign: e.DoChangeSign(); break;
        case ckAdd: e.DoAdd(); break;
        case ckSubtract: e.DoSubtract(); break;
        case ckMultiply: e.DoMultiply(); break;
        case ckDivide: e.DoDivide(); break;
        case ckEquals: e.DoEquals(); break;
        case ckLeftBracket: e.InputLeftBracket(); break;
        case ckRightBracket: e.InputRightBracket(); break;
        case ckAllClear: e.AllClear(); break;
        case ckClear: e.ClearDisplay(); break;
        case ckBackspace: e.InputBackspace(); break;
        case ckExp: e.DoExp(); break;
        case ckMemoryClear: e.MemoryClear(); break;
        case ckMemoryAdd: e.MemoryAdd(); break;
        case ckMemorySubtract: e.MemorySubtract(); break;
        case ckMemoryRecall: e.MemoryRecall(); break;
        case ckPower: e.DoPower(); break;
        // The root is the power key with the inverse toggle, set first when it is not.
        case ckRoot:
            if (!e.IsInv())
                e.DoInv();
            e.DoPower();
            break;
        case ckPi: e.InputPi(); break;
        case ckNaturalConstant: e.InputNaturalConstant(); break;
        case ckSquare: e.DoSquare(); break;
        case ckSqRoot: e.DoSqRoot(); break;
        case ckInvert: e.DoInvert(); break;
        case ckLog: e.DoLog(); break;
        case ckLn: e.DoLN(); break;
        case ckSin: e.DoSin(); break;
        case ckCos: e.DoCos(); break;
        case ckTan: e.DoTan(); break;
        case ckPercent: e.DoPercent(); break;
        case ckAngleMode: e.ToggleAngleMode(); break;
        case ckInverse: e.DoInv(); break;
        default: break;
        }
    } catch (const EKrvException &x) {
        e.EnterErrorState(x.Message());
    } catch (const std::exception &x) {
        e.EnterErrorState(QString::fromUtf8(x.what()));
    }
}

TCalcKeysLogic::TCalcKeysLogic(TKrvFormatter *formatter)
    : TModuleLogic(kCalcFields), FFormatter(formatter), FEngine(std::make_unique<TKrvCalcEngine>())
{
    FEngine->SetFormatter(formatter->FloatFormatter());
    FEngine->SetPrecedence(true);
    FEngine->SetPrefixFunctions(true);
    FEngine->SetAngleMode(amRadians);
    FEngine->SetDecimalPlaces(formatter->FloatSettings()->DecimalPlaces());
    FEngine->AllClear();
    UpdateValues();
}

TCalcKeysLogic::~TCalcKeysLogic() = default;

bool TCalcKeysLogic::PressKeys(QStringView keys, QString *message)
{
    std::vector<TCalcKey> pressed;
    if (!ReadKeys(keys, FFormatter->FormatSettingsRecord().DecimalSeparator, &pressed, message))
        return false;
    for (const TCalcKey key : pressed)
        PressCalcKey(*FEngine, key);
    UpdateValues();
    return true;
}

QString TCalcKeysLogic::Display() const
{
    return FEngine->GetDisplayStr();
}

bool TCalcKeysLogic::IsError() const
{
    return FEngine->GetDisplayStr() == FEngine->GetName(rkErrorText);
}

std::optional<long double> TCalcKeysLogic::Value() const
{
    if (IsError())
        return std::nullopt;
    return FEngine->GetAsFloat();
}

void TCalcKeysLogic::UpdateValues()
{
    SetFieldText(fDisplay, FEngine->GetDisplayStr());
}

void TCalcKeysLogic::WriteValues(TLogicValueSink &sink) const
{
    sink.Text("display", Display());
    if (const auto value = Value())
        sink.Number("value", static_cast<double>(*value));
    else
        sink.Null("value");
    sink.Bool("error", IsError());
}
