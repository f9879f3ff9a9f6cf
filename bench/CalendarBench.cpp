// Reference date <-> Gregorian and Julian year/month/day, both directions, against two yardsticks
// in the same binary and on the same inputs: Howard Hinnant's days_from_civil / civil_from_days and
// Neri and Schneider's to_date / to_rata_die, the fastest published. Ours computes the weekday as
// well, which the yardsticks do not. Two spreads of dates: years −10000…10000 ("wide") and 1900…2100 ("modern"), each 4096
// dates in random order so that branch prediction cannot learn a pattern.

#include "KrvCalendarTools.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <tuple>
#include <vector>

namespace {
// The yardstick, from H. Hinnant, "chrono-Compatible Low-Level Date Algorithms"
// (howardhinnant.github.io/date_algorithms.html), instantiated for 32-bit int as there. Days count
// from 1970-01-01.
template <class Int>
constexpr Int days_from_civil(Int y, unsigned m, unsigned d) noexcept
{
    y -= m <= 2;
    const Int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);           // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1; // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // [0, 146096]
    return era * 146097 + static_cast<Int>(doe) - 719468;
}

template <class Int>
constexpr std::tuple<Int, unsigned, unsigned> civil_from_days(Int z) noexcept
{
    z += 719468;
    const Int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);               // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const Int y = static_cast<Int>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100); // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153;                      // [0, 11]
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;              // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;                 // [1, 12]
    return std::tuple<Int, unsigned, unsigned>(y + (m <= 2), m, d);
}

// The yardstick from C. Neri and L. Schneider, "Euclidean affine functions and their application to
// calendar algorithms", Software: Practice and Experience 53(4), 2023, as published (32-bit, days
// from 1970-01-01, years -32800 ... 32799).
struct NeriDate {
    std::int32_t Year;
    std::uint32_t Month;
    std::uint32_t Day;
};
constexpr std::uint32_t NeriS = 82;
constexpr std::uint32_t NeriK = 719468 + 146097 * NeriS;
constexpr std::uint32_t NeriL = 400 * NeriS;

constexpr NeriDate neri_to_date(std::int32_t nu) noexcept
{
    const std::uint32_t n = static_cast<std::uint32_t>(nu) + NeriK;
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t c = n1 / 146097;
    const std::uint32_t nc = n1 % 146097 / 4;
    const std::uint32_t n2 = 4 * nc + 3;
    const std::uint64_t p2 = std::uint64_t{2939745} * n2;
    const auto z = static_cast<std::uint32_t>(p2 / 4294967296);
    const std::uint32_t ny = static_cast<std::uint32_t>(p2 % 4294967296) / 2939745 / 4;
    const std::uint32_t y = 100 * c + z;
    const std::uint32_t n3 = 2141 * ny + 197913;
    const std::uint32_t m = n3 / 65536;
    const std::uint32_t d = n3 % 65536 / 2141;
    const std::uint32_t j = ny >= 306;
    return {static_cast<std::int32_t>(y - NeriL + j), j ? m - 12 : m, d + 1};
}

constexpr std::int32_t neri_to_rata_die(std::int32_t yu, std::uint32_t m, std::uint32_t d) noexcept
{
    const std::uint32_t j = m <= 2;
    const std::uint32_t y = static_cast<std::uint32_t>(yu) + NeriL - j;
    const std::uint32_t mm = j ? m + 12 : m;
    const std::uint32_t dd = d - 1;
    const std::uint32_t c = y / 100;
    const std::uint32_t yc = 1461 * y / 4 - c + c / 4;
    const std::uint32_t mc = (979 * mm - 2919) / 32;
    const std::uint32_t n = yc + mc + dd;
    return static_cast<std::int32_t>(n - NeriK);
}

constexpr int Count = 4096;

struct DataSet {
    std::vector<TKrvRefDate> RefDates;
    std::vector<TKrvYMD> Gregorian;
    std::vector<TKrvYMD> Julian;
};

DataSet MakeDataSet(std::int32_t firstYear, std::int32_t lastYear, unsigned seed)
{
    DataSet data;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<TKrvRefDate> day(GregorianYMDToRefDate(firstYear, 1, 1),
                                                   GregorianYMDToRefDate(lastYear, 12, 31));
    for (int i = 0; i < Count; ++i) {
        const TKrvRefDate rd = day(rng);
        data.RefDates.push_back(rd);
        data.Gregorian.push_back(RefDateToGregorianYMD(rd));
        data.Julian.push_back(RefDateToJulianYMD(rd));
        // The yardstick must answer the same question, or the comparison means nothing.
        const auto [y, m, d] = civil_from_days(rd - UnixEpoch);
        if (TKrvYMD(y, static_cast<int>(m), static_cast<int>(d)) != data.Gregorian.back() ||
            days_from_civil(y, m, d) + UnixEpoch != rd) {
            std::fprintf(stderr, "yardstick disagrees on reference date %d\n", rd);
            std::abort();
        }
        const NeriDate nd = neri_to_date(rd - UnixEpoch);
        if (TKrvYMD(nd.Year, static_cast<int>(nd.Month), static_cast<int>(nd.Day)) != data.Gregorian.back() ||
            neri_to_rata_die(nd.Year, nd.Month, nd.Day) + UnixEpoch != rd) {
            std::fprintf(stderr, "yardstick disagrees on reference date %d\n", rd);
            std::abort();
        }
    }
    return data;
}

const DataSet &Wide()
{
    static const DataSet data = MakeDataSet(-10000, 10000, 1);
    return data;
}

const DataSet &Modern()
{
    static const DataSet data = MakeDataSet(1900, 2100, 2);
    return data;
}

using DataSource = const DataSet &(*)();

void Finish(benchmark::State &state) { state.SetItemsProcessed(state.iterations() * Count); }

void RefDateToGregorian(benchmark::State &state, DataSource source)
{
    const auto &rds = source().RefDates;
    for (auto _ : state)
        for (const TKrvRefDate rd : rds) {
            TKrvYMD ymd = RefDateToGregorianYMD(rd);
            benchmark::DoNotOptimize(ymd);
        }
    Finish(state);
}

void GregorianToRefDate(benchmark::State &state, DataSource source)
{
    const auto &dates = source().Gregorian;
    for (auto _ : state)
        for (const TKrvYMD &ymd : dates) {
            TKrvRefDate rd = GregorianYMDToRefDate(ymd.FYear, ymd.FMonth, ymd.FDay);
            benchmark::DoNotOptimize(rd);
        }
    Finish(state);
}

void RefDateToJulian(benchmark::State &state, DataSource source)
{
    const auto &rds = source().RefDates;
    for (auto _ : state)
        for (const TKrvRefDate rd : rds) {
            TKrvYMD ymd = RefDateToJulianYMD(rd);
            benchmark::DoNotOptimize(ymd);
        }
    Finish(state);
}

void JulianToRefDate(benchmark::State &state, DataSource source)
{
    const auto &dates = source().Julian;
    for (auto _ : state)
        for (const TKrvYMD &ymd : dates) {
            TKrvRefDate rd = JulianYMDToRefDate(ymd.FYear, ymd.FMonth, ymd.FDay);
            benchmark::DoNotOptimize(rd);
        }
    Finish(state);
}

void HinnantCivilFromDays(benchmark::State &state, DataSource source)
{
    const auto &rds = source().RefDates;
    for (auto _ : state)
        for (const TKrvRefDate rd : rds) {
            auto ymd = civil_from_days(rd - UnixEpoch);
            benchmark::DoNotOptimize(ymd);
        }
    Finish(state);
}

void HinnantDaysFromCivil(benchmark::State &state, DataSource source)
{
    const auto &dates = source().Gregorian;
    for (auto _ : state)
        for (const TKrvYMD &ymd : dates) {
            TKrvRefDate rd = days_from_civil(ymd.FYear, static_cast<unsigned>(ymd.FMonth),
                                             static_cast<unsigned>(ymd.FDay)) + UnixEpoch;
            benchmark::DoNotOptimize(rd);
        }
    Finish(state);
}
void NeriToDate(benchmark::State &state, DataSource source)
{
    const auto &rds = source().RefDates;
    for (auto _ : state)
        for (const TKrvRefDate rd : rds) {
            NeriDate date = neri_to_date(rd - UnixEpoch);
            benchmark::DoNotOptimize(date);
        }
    Finish(state);
}

void NeriToRataDie(benchmark::State &state, DataSource source)
{
    const auto &dates = source().Gregorian;
    for (auto _ : state)
        for (const TKrvYMD &ymd : dates) {
            TKrvRefDate rd = neri_to_rata_die(ymd.FYear, static_cast<std::uint32_t>(ymd.FMonth),
                                              static_cast<std::uint32_t>(ymd.FDay)) + UnixEpoch;
            benchmark::DoNotOptimize(rd);
        }
    Finish(state);
}
} // namespace

BENCHMARK_CAPTURE(RefDateToGregorian, wide, Wide);
BENCHMARK_CAPTURE(HinnantCivilFromDays, wide, Wide);
BENCHMARK_CAPTURE(NeriToDate, wide, Wide);
BENCHMARK_CAPTURE(RefDateToJulian, wide, Wide);
BENCHMARK_CAPTURE(RefDateToGregorian, modern, Modern);
BENCHMARK_CAPTURE(HinnantCivilFromDays, modern, Modern);
BENCHMARK_CAPTURE(NeriToDate, modern, Modern);
BENCHMARK_CAPTURE(RefDateToJulian, modern, Modern);
BENCHMARK_CAPTURE(GregorianToRefDate, wide, Wide);
BENCHMARK_CAPTURE(HinnantDaysFromCivil, wide, Wide);
BENCHMARK_CAPTURE(NeriToRataDie, wide, Wide);
BENCHMARK_CAPTURE(JulianToRefDate, wide, Wide);
BENCHMARK_CAPTURE(GregorianToRefDate, modern, Modern);
BENCHMARK_CAPTURE(HinnantDaysFromCivil, modern, Modern);
BENCHMARK_CAPTURE(NeriToRataDie, modern, Modern);
BENCHMARK_CAPTURE(JulianToRefDate, modern, Modern);

BENCHMARK_MAIN();
