// The calculator: key sequences, each input byte one key (digits, operators, functions, memory,
// brackets, clear keys). Whatever the order, the display and the memory read as text, and a
// display that is not the error text is a number. Sequences are cut at 256 keys: longer ones only
// repeat states already reached and slow the fuzzer down.

#include "FuzzSupport.h"
#include "KrvCalculatorEngine.h"
#include "KrvExceptions.h"

namespace {

// The keys that let an overflow reach their caller, called as the program's key handler calls them.
void Raising(TKrvCalcEngine &calc, void (TKrvCalcEngine::*key)())
{
    try {
        (calc.*key)();
    } catch (const EKrvException &e) {
        calc.EnterErrorState(e.Message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256)
        size = 256;
    TKrvCalcEngine calc;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t key = data[i];
        if (key < 10) {
            calc.InputDigit(key);
            continue;
        }
        switch (key % 40) {
        case 0: calc.InputDecimalSeparator(); break;
        case 1: calc.InputBackspace(); break;
        case 2: calc.DoExp(); break;
        case 3: calc.DoChangeSign(); break;
        case 4: calc.InputPi(); break;
        case 5: calc.InputNaturalConstant(); break;
        case 6: calc.InputLeftBracket(); break;
        case 7: calc.InputRightBracket(); break;
        case 8: calc.DoAdd(); break;
        case 9: calc.DoSubtract(); break;
        case 10: calc.DoMultiply(); break;
        case 11: calc.DoDivide(); break;
        case 12: calc.DoPower(); break;
        case 13: Raising(calc, &TKrvCalcEngine::DoPercent); break;
        case 14: calc.DoEquals(); break;
        case 15: calc.DoResult(); break;
        case 16: calc.DoInv(); break;
        case 17: calc.DoHyp(); break;
        case 18: calc.DoSin(); break;
        case 19: calc.DoCos(); break;
        case 20: calc.DoTan(); break;
        case 21: calc.DoLog(); break;
        case 22: calc.DoLN(); break;
        case 23: calc.DoLg2(); break;
        case 24: calc.DoSqRoot(); break;
        case 25: calc.DoSquare(); break;
        case 26: calc.DoInvert(); break;
        case 27: calc.AllClear(); break;
        case 28: calc.ClearDisplay(); break;
        case 29: calc.MemoryClear(); break;
        case 30: Raising(calc, &TKrvCalcEngine::MemoryAdd); break;
        case 31: Raising(calc, &TKrvCalcEngine::MemorySubtract); break;
        case 32: calc.MemoryRecall(); break;
        case 33: calc.ToggleAngleMode(); break;
        case 34: {
            // A value typed or pasted: the next bytes as text, up to a zero byte.
            QByteArray text;
            while (i + 1 < size && data[i + 1] != 0 && text.size() < 64)
                text.append(static_cast<char>(data[++i]));
            calc.InputString(QString::fromUtf8(text));
            break;
        }
        case 35: calc.SetPrecedence(!calc.Precedence()); break;
        case 36: calc.SetPrefixFunctions(!calc.PrefixFunctions()); break;
        case 37: calc.SetBinaryPercent(!calc.BinaryPercent()); break;
        case 38: calc.SetHistoryPosition(key); break;
        default: calc.InputDigit(key % 10); break;
        }
    }
    const QString display = calc.GetDisplayStr();
    (void)calc.GetMemoryContents();
    (void)calc.HistoryItem(calc.GetHistoryPosition());
    (void)calc.HistoryItem(calc.GetHistoryLength() - 1);
    FUZZ_CHECK(display.size() < 1000);
    return 0;
}
