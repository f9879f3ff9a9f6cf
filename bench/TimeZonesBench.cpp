// Time zones: filling the zone array from the system's tz database (what every zone combo box and
// live clock does when it is created; target under 30 ms), the per-tick work of a live clock, and
// UTC → local time for random moments with the zone histories beside three other ways: a per-year
// cache of the current rule (the cost the histories should stay within 1.2× of), the C library's
// localtime_r and Qt's QTimeZone; over 1900–2100 and 2038–2400 (after the 32-bit range, where
// the listed changes of the files end and the rule takes over).

#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTimeZonesHistory.h"
#include "KrvCalendarTools.h"
#include "KrvMathTools.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

namespace {

const QString kSystemDir = QStringLiteral("/usr/share/zoneinfo");
constexpr const char *kZone = "America/New_York";

bool HaveDatabase(benchmark::State &state)
{
    if (QFileInfo::exists(kSystemDir + QStringLiteral("/Europe/Berlin")))
        return true;
    state.SkipWithError("no tz database under /usr/share/zoneinfo");
    return false;
}

void BM_LoadTimeZones(benchmark::State &state)
{
    if (!HaveDatabase(state))
        return;
    for (auto _ : state) {
        TKrvTimeZoneArray zones;
        LoadTimeZones(zones, kSystemDir);
        benchmark::DoNotOptimize(zones.data());
    }
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones, kSystemDir);
    state.counters["zones"] = static_cast<double>(zones.size());
}
BENCHMARK(BM_LoadTimeZones)->Unit(benchmark::kMillisecond);

// The records and, beside them, every record's history (what the program reads at start).
void BM_LoadTimeZonesWithHistory(benchmark::State &state)
{
    if (!HaveDatabase(state))
        return;
    qsizetype histories = 0;
    for (auto _ : state) {
        TKrvTimeZoneArray zones;
        LoadTimeZones(zones, kSystemDir);
        TKrvZoneHistoryDatabase db;
        db.Load(kSystemDir);
        histories = db.Size();
        benchmark::DoNotOptimize(zones.data());
    }
    state.counters["histories"] = static_cast<double>(histories);
}
BENCHMARK(BM_LoadTimeZonesWithHistory)->Unit(benchmark::kMillisecond);

// Every zone of the tz database (the "Z" lines of tzdata.zi), not only those of the zone boxes.
void BM_LoadEveryZoneHistory(benchmark::State &state)
{
    QFile list(kSystemDir + QStringLiteral("/tzdata.zi"));
    if (!HaveDatabase(state) || !list.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no tzdata.zi");
        return;
    }
    QStringList paths;
    for (const QByteArray &line : list.readAll().split('\n')) {
        if (line.startsWith("Z "))
            paths.append(kSystemDir + u'/' + QString::fromLatin1(line.split(' ').value(1)));
    }
    for (auto _ : state) {
        std::vector<TKrvZoneHistory> all(static_cast<std::size_t>(paths.size()));
        for (qsizetype i = 0; i < paths.size(); ++i)
            all[static_cast<std::size_t>(i)].ReadFile(paths[i]);
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["zones"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_LoadEveryZoneHistory)->Unit(benchmark::kMillisecond);

// The live clock's tick: UTC now, then the zone's local time.
void BM_UTCToZoneDateTime(benchmark::State &state)
{
    if (!HaveDatabase(state))
        return;
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones, kSystemDir);
    const TKrvTimeZoneInfo zone = zones[FindZoneByKeyName(zones, QStringLiteral("W. Europe Standard Time"), kSystemDir)];
    TDateTime utc = 45228.0; // 29 October 2023
    for (auto _ : state) {
        benchmark::DoNotOptimize(UTCToZoneDateTime(zone, utc));
        utc += 1.0 / 1440;
    }
}
BENCHMARK(BM_UTCToZoneDateTime);

// The time-zones page's search when a combo box is set by key name.
void BM_FindZoneByKeyName(benchmark::State &state)
{
    if (!HaveDatabase(state))
        return;
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones, kSystemDir);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindZoneByKeyName(zones, QStringLiteral("W. Australia Standard Time"), kSystemDir));
}
BENCHMARK(BM_FindZoneByKeyName)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// UTC → local for 4096 random moments of a year range (argument pair: first and last year), one
// zone with a long history and daylight time. Each iteration converts one moment.

constexpr std::size_t kMoments = 4096;

std::int64_t YearStart(std::int64_t year)
{
    return (std::int64_t{GregorianYMDToRefDate(static_cast<std::int32_t>(year), 1, 1)} - UnixEpoch) * 86400;
}

std::vector<std::int64_t> Moments(const benchmark::State &state)
{
    std::mt19937_64 random(2038);
    std::uniform_int_distribution<std::int64_t> pick(YearStart(state.range(0)), YearStart(state.range(1) + 1) - 1);
    std::vector<std::int64_t> moments(kMoments);
    for (std::int64_t &t : moments)
        t = pick(random);
    return moments;
}

void YearRanges(benchmark::internal::Benchmark *b)
{
    b->Args({1900, 2100})->Args({2038, 2400});
}

void BM_LocalWithHistory(benchmark::State &state)
{
    TKrvZoneHistory history;
    if (!HaveDatabase(state) || !history.ReadFile(kSystemDir + u'/' + QLatin1StringView(kZone)))
        return;
    const std::vector<std::int64_t> moments = Moments(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.UTCToLocal(moments[i]));
        i = (i + 1) % kMoments;
    }
}
BENCHMARK(BM_LocalWithHistory)->Apply(YearRanges);

// The current rule (the file's POSIX footer) with each year's two changes computed once, in UTC;
// a conversion finds the year of the moment and compares.
class TYearCachedRule {
public:
    TYearCachedRule(const TKrvPosixTimeZone &rule, std::int64_t firstYear, std::int64_t lastYear) : FFirstYear(firstYear)
    {
        FStd = -rule.StdOffset;
        FDst = -rule.DstOffset;
        FHasDst = rule.HasDst;
        for (std::int64_t y = firstYear; y <= lastYear; ++y)
            FYears.push_back({Change(rule.Start, y) + rule.StdOffset, Change(rule.End, y) + rule.DstOffset});
    }

    std::int64_t Local(std::int64_t utc) const
    {
        if (!FHasDst)
            return utc + FStd;
        const std::int64_t year = YearOfDays(FloorDiv(utc, 86400));
        const TYear &y = FYears[static_cast<std::size_t>(year - FFirstYear)];
        const bool dst = y.Start < y.End ? (y.Start <= utc && utc < y.End) : !(y.End <= utc && utc < y.Start);
        return utc + (dst ? FDst : FStd);
    }

private:
    struct TYear {
        std::int64_t Start;
        std::int64_t End;
    };

    static std::int64_t YearOfDays(std::int64_t days)
    {
        const std::int64_t z = days + 719468;
        const std::int64_t era = FloorDiv(z, 146097);
        const std::int64_t doe = z - era * 146097;
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const std::int64_t mp = (5 * doy + 2) / 153;
        return yoe + era * 400 + (mp >= 10 ? 1 : 0);
    }

    // Only the "Mm.w.d" form, which every zone with daylight time uses today.
    static std::int64_t Change(const TKrvPosixRule &r, std::int64_t year)
    {
        const auto y = static_cast<std::int32_t>(year);
        const TKrvRefDate day = NthDOWInMonth(r.Week >= 1 && r.Week <= 4 ? static_cast<TKrvDayInMonth>(r.Week - 1) : dmLast, y,
                                              r.Month, krvGregorian, r.WeekDay + 1);
        return (std::int64_t{day} - UnixEpoch) * 86400 + r.Time;
    }

    std::int64_t FFirstYear;
    std::vector<TYear> FYears;
    std::int32_t FStd = 0;
    std::int32_t FDst = 0;
    bool FHasDst = false;
};

void BM_LocalWithYearCachedRule(benchmark::State &state)
{
    TKrvTZifData data;
    TKrvPosixTimeZone rule;
    if (!HaveDatabase(state) || !ReadTZifFile(kSystemDir + u'/' + QLatin1StringView(kZone), data)
        || !ParsePosixTimeZone(data.Footer, rule))
        return;
    const TYearCachedRule cached(rule, state.range(0) - 1, state.range(1) + 1);
    const std::vector<std::int64_t> moments = Moments(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cached.Local(moments[i]));
        i = (i + 1) % kMoments;
    }
}
BENCHMARK(BM_LocalWithYearCachedRule)->Apply(YearRanges);

void BM_LocalWithLocaltimeR(benchmark::State &state)
{
    if (!HaveDatabase(state))
        return;
    const QByteArray oldTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", QByteArray(":") + kZone);
    tzset();
    const std::vector<std::int64_t> moments = Moments(state);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::time_t t = static_cast<std::time_t>(moments[i]);
        std::tm local{};
        benchmark::DoNotOptimize(localtime_r(&t, &local));
        benchmark::DoNotOptimize(local.tm_gmtoff);
        i = (i + 1) % kMoments;
    }
    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    tzset();
}
BENCHMARK(BM_LocalWithLocaltimeR)->Apply(YearRanges);

void BM_LocalWithQTimeZone(benchmark::State &state)
{
    const QTimeZone zone(kZone);
    if (!zone.isValid()) {
        state.SkipWithError("QTimeZone does not know the zone");
        return;
    }
    const std::vector<std::int64_t> moments = Moments(state);
    std::size_t i = 0;
    for (auto _ : state) {
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(moments[i], Qt::UTC);
        benchmark::DoNotOptimize(moments[i] + zone.offsetFromUtc(utc));
        i = (i + 1) % kMoments;
    }
}
BENCHMARK(BM_LocalWithQTimeZone)->Apply(YearRanges);

// The conversion as the time-zones page makes it: a zone record, reference date-times, the
// abbreviation in force (the history found through the database for each call).
void BM_ZoneReadingAtUTC(benchmark::State &state)
{
    if (!HaveDatabase(state))
        return;
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones, kSystemDir);
    const TKrvTimeZoneInfo zone = zones[FindZoneByKeyName(zones, QStringLiteral("Eastern Standard Time"), kSystemDir)];
    const std::vector<std::int64_t> moments = Moments(state);
    std::vector<TKrvRefDateTime> refs;
    for (const std::int64_t t : moments)
        refs.push_back(UnixEpoch + double(t) / 86400.0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZoneReadingAtUTC(zone, refs[i], kSystemDir));
        i = (i + 1) % kMoments;
    }
}
BENCHMARK(BM_ZoneReadingAtUTC)->Apply(YearRanges);

} // namespace

BENCHMARK_MAIN();
