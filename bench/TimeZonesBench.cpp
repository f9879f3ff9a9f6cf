// Time zones: filling the zone array from the system's tz database (what every zone combo box and
// live clock does when it is created; target under 30 ms), and the per-tick work of a live clock.

#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTools.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

namespace {

const QString kSystemDir = QStringLiteral("/usr/share/zoneinfo");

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

} // namespace

BENCHMARK_MAIN();
