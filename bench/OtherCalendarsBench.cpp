// The Hebrew year search (from the mean-year estimate) and the bounded month walk, with one new-year
// evaluation as the unit they are built from, and the arithmetical Muslim calendar beside them.
// Two spreads of dates: Gregorian years −10000…10000 ("wide") and 1900…2100 ("modern"), 4096 dates
// each in random order so that branch prediction cannot learn a pattern.

#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarToolsMuslim.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {
constexpr int Count = 4096;

std::vector<TKrvRefDate> RandomDates(std::int32_t firstYear, std::int32_t lastYear, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<TKrvRefDate> day(GregorianYMDToRefDate(firstYear, 1, 1),
                                                   GregorianYMDToRefDate(lastYear, 12, 31));
    std::vector<TKrvRefDate> dates(Count);
    for (TKrvRefDate &d : dates)
        d = day(rng);
    return dates;
}

const std::vector<TKrvRefDate> &Dates(bool wide)
{
    static const std::vector<TKrvRefDate> wideDates = RandomDates(-10000, 10000, 1);
    static const std::vector<TKrvRefDate> modernDates = RandomDates(1900, 2100, 2);
    return wide ? wideDates : modernDates;
}

// Every benchmark walks its 4096 inputs round-robin; times are per conversion.
void BM_HebrewNewYear(benchmark::State &state)
{
    std::vector<std::int32_t> years;
    for (const TKrvRefDate d : Dates(state.range(0) != 0))
        years.push_back(RefDateToHebrewYear(d));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HebrewNewYear(years[i]));
        i = (i + 1) % years.size();
    }
}

void BM_RefDateToHebrewYear(benchmark::State &state)
{
    const std::vector<TKrvRefDate> &dates = Dates(state.range(0) != 0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RefDateToHebrewYear(dates[i]));
        i = (i + 1) % dates.size();
    }
}

void BM_RefDateToHebrewYMD(benchmark::State &state)
{
    const std::vector<TKrvRefDate> &dates = Dates(state.range(0) != 0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RefDateToHebrewYMD(dates[i]));
        i = (i + 1) % dates.size();
    }
}

void BM_HebrewYMDToRefDate(benchmark::State &state)
{
    std::vector<TKrvYMD> hebrew;
    for (const TKrvRefDate d : Dates(state.range(0) != 0))
        hebrew.push_back(RefDateToHebrewYMD(d));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HebrewYMDToRefDate(hebrew[i]));
        i = (i + 1) % hebrew.size();
    }
}

void BM_RefDateToMuslimYMD(benchmark::State &state)
{
    const std::vector<TKrvRefDate> &dates = Dates(state.range(0) != 0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RefDateToMuslimYMD(dates[i]));
        i = (i + 1) % dates.size();
    }
}

void BM_MuslimYMDToRefDate(benchmark::State &state)
{
    std::vector<TKrvYMD> muslim;
    for (const TKrvRefDate d : Dates(state.range(0) != 0))
        muslim.push_back(RefDateToMuslimYMD(d));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MuslimYMDToRefDate(muslim[i]));
        i = (i + 1) % muslim.size();
    }
}
} // namespace

// Argument 1 = wide, 0 = modern.
BENCHMARK(BM_HebrewNewYear)->Arg(1)->Arg(0);
BENCHMARK(BM_RefDateToHebrewYear)->Arg(1)->Arg(0);
BENCHMARK(BM_RefDateToHebrewYMD)->Arg(1)->Arg(0);
BENCHMARK(BM_HebrewYMDToRefDate)->Arg(1)->Arg(0);
BENCHMARK(BM_RefDateToMuslimYMD)->Arg(1)->Arg(0);
BENCHMARK(BM_MuslimYMDToRefDate)->Arg(1)->Arg(0);

BENCHMARK_MAIN();
