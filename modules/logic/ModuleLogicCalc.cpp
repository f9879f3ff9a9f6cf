#include "ModuleLogicCalc.h"

#include "KrvCalculatorEngine.h"
#include "KrvFormattersComponents.h"

#include <vector>

namespace {
// clang-format off
constexpr TLogicField kCalcFields[] = {
    {"Display", "", ""},
};
// clang-format on
static_assert(std::size(kCalcFields) == TCalcKeysLogic::FieldTotal);

using TKeyAction = void (*)(TKrvCalcEngine &);

struct TNamedKey {
    const char16_t *Name;
    TKeyAction Action;
};

// clang-format off
const TNamedKey kNamedKeys[] = {
    {u"e",   [](TKrvCalcEngine &e) { e.InputNaturalConstant(); }},
    {u"sqr", [](TKrvCalcEngine &e) { e.DoSquare(); }},
    {u"bs",  [](TKrvCalcEngine &e) { e.InputBackspace(); }},
    {u"mc",  [](TKrvCalcEngine &e) { e.MemoryClear(); }},
    {u"m+",  [](TKrvCalcEngine &e) { e.MemoryAdd(); }},
    {u"m-",  [](TKrvCalcEngine &e) { e.MemorySubtract(); }},
    {u"mr",  [](TKrvCalcEngine &e) { e.MemoryRecall(); }},
};
// clang-format on

TKeyAction CharKey(QChar ch, QChar decimalSeparator)
{
    const char16_t c = ch.toUpper().unicode();
    if (c >= u'0' && c <= u'9') {
        static constexpr TKeyAction digits[] = {
            [](TKrvCalcEngine &e) { e.InputDigit(0); }, [](TKrvCalcEngine &e) { e.InputDigit(1); },
            [](TKrvCalcEngine &e) { e.InputDigit(2); }, [](TKrvCalcEngine &e) { e.InputDigit(3); },
            [](TKrvCalcEngine &e) { e.InputDigit(4); }, [](TKrvCalcEngine &e) { e.InputDigit(5); },
            [](TKrvCalcEngine &e) { e.InputDigit(6); }, [](TKrvCalcEngine &e) { e.InputDigit(7); },
            [](TKrvCalcEngine &e) { e.InputDigit(8); }, [](TKrvCalcEngine &e) { e.InputDigit(9); }};
        return digits[c - u'0'];
    }
    if (c == u'.' || ch == decimalSeparator)
        return [](TKrvCalcEngine &e) { e.InputDecimalSeparator(); };
    switch (c) {
    case u'_': return [](TKrvCalcEngine &e) { e.DoChangeSign(); };
    case u'+': return [](TKrvCalcEngine &e) { e.DoAdd(); };
    case u'-': return [](TKrvCalcEngine &e) { e.DoSubtract(); };
    case u'*':
    case u'X': return [](TKrvCalcEngine &e) { e.DoMultiply(); };
    case u'/': return [](TKrvCalcEngine &e) { e.DoDivide(); };
    case u'=': return [](TKrvCalcEngine &e) { e.DoEquals(); };
    case u'(': return [](TKrvCalcEngine &e) { e.InputLeftBracket(); };
    case u')': return [](TKrvCalcEngine &e) { e.InputRightBracket(); };
    case u'A': return [](TKrvCalcEngine &e) { e.AllClear(); };
    case u'C': return [](TKrvCalcEngine &e) { e.ClearDisplay(); };
    case u'E': return [](TKrvCalcEngine &e) { e.DoExp(); };
    case u'^': return [](TKrvCalcEngine &e) { e.DoPower(); };
    // As the dialog's "@": the inverse toggle first (when it is not set), then power.
    case u'@': return [](TKrvCalcEngine &e) {
            if (!e.IsInv())
                e.DoInv();
            e.DoPower();
        };
    case u'P': return [](TKrvCalcEngine &e) { e.InputPi(); };
    case u'R': return [](TKrvCalcEngine &e) { e.DoSqRoot(); };
    case u'I': return [](TKrvCalcEngine &e) { e.DoInvert(); };
    case u'L': return [](TKrvCalcEngine &e) { e.DoLog(); };
    case u'N': return [](TKrvCalcEngine &e) { e.DoLN(); };
    case u'S': return [](TKrvCalcEngine &e) { e.DoSin(); };
    case u'B': return [](TKrvCalcEngine &e) { e.DoCos(); };
    case u'T': return [](TKrvCalcEngine &e) { e.DoTan(); };
    case u'%': return [](TKrvCalcEngine &e) { e.DoPercent(); };
    case u'M': return [](TKrvCalcEngine &e) { e.ToggleAngleMode(); };
    case u'V': return [](TKrvCalcEngine &e) { e.DoInv(); };
    default: return nullptr;
    }
}

// The actions of keys, or false and a message naming the first key that is not one.
bool ReadKeys(QStringView keys, QChar decimalSeparator, std::vector<TKeyAction> *actions, QString *message)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar ch = keys[i];
        if (ch == u' ' || ch == u'\t')
            continue;
        if (ch == u'[') {
            const qsizetype close = keys.indexOf(u']', i + 1);
            const QStringView name = close < 0 ? keys.mid(i + 1) : keys.mid(i + 1, close - i - 1);
            TKeyAction action = nullptr;
            for (const TNamedKey &k : kNamedKeys)
                if (name.compare(QStringView(k.Name), Qt::CaseInsensitive) == 0)
                    action = k.Action;
            if (close < 0 || !action) {
                if (message)
                    *message = QStringLiteral("unknown key '%1'").arg(keys.mid(i, close < 0 ? -1 : close - i + 1));
                return false;
            }
            if (actions)
                actions->push_back(action);
            i = close;
            continue;
        }
        const TKeyAction action = CharKey(ch, decimalSeparator);
        if (!action) {
            if (message)
                *message = QStringLiteral("unknown key '%1'").arg(ch);
            return false;
        }
        if (actions)
            actions->push_back(action);
    }
    return true;
}
} // namespace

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
    std::vector<TKeyAction> actions;
    if (!ReadKeys(keys, FFormatter->FormatSettingsRecord().DecimalSeparator, &actions, message))
        return false;
    for (const TKeyAction action : actions)
        action(*FEngine);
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
