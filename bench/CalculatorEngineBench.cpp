// Cost of very long key sequences on the calculator engine. Each benchmark runs over a range of
// lengths and reports its complexity fit, which should come out as O(N).

#include "KrvCalculatorEngine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpenBracketsThenEquals(benchmark::State &state)
{
    const auto n = state.range(0);
    for (auto _ : state) {
        TKrvCalcEngine calc;
        for (int64_t i = 0; i < n; ++i)
            calc.InputLeftBracket();
        calc.InputDigit(1);
        calc.DoEquals();
        benchmark::DoNotOptimize(calc.GetAsFloat());
    }
    state.SetComplexityN(n);
}

void BM_DigitsThenEquals(benchmark::State &state)
{
    const auto n = state.range(0);
    for (auto _ : state) {
        TKrvCalcEngine calc;
        calc.InputDigit(1);
        calc.InputDecimalSeparator();
        for (int64_t i = 0; i < n; ++i)
            calc.InputDigit(static_cast<int>(i % 10));
        calc.DoEquals();
        benchmark::DoNotOptimize(calc.GetAsFloat());
    }
    state.SetComplexityN(n);
}

// A display listener reads the text after every key, as the dialog does; the entry is kept short
// here (a new number after each operator), so this stays linear as well.
void BM_SumWithDisplayListener(benchmark::State &state)
{
    const auto n = state.range(0);
    for (auto _ : state) {
        TKrvCalcEngine calc;
        qsizetype shown = 0;
        calc.OnDisplayChange = [&](TKrvCalcEngine *sender) { shown += sender->GetDisplayStr().size(); };
        for (int64_t i = 0; i < n; ++i) {
            calc.InputDigit(static_cast<int>(i % 9) + 1);
            calc.DoAdd();
        }
        calc.DoEquals();
        benchmark::DoNotOptimize(shown);
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_OpenBracketsThenEquals)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DigitsThenEquals)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumWithDisplayListener)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
