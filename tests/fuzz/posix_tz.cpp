// POSIX TZ strings (a zone file's footer, the TZ variable): the parser, then the zone record and
// the history built on a rule it accepts, read around the changes of a few years.

#include "FuzzSupport.h"
#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTimeZonesHistory.h"
#include "KrvCalendarTimeZonesPosix.h"
#include "KrvCalendarTools.h"
#include "KrvExceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TKrvPosixTimeZone posix;
    if (!ParsePosixTimeZone(text, posix))
        return 0;
    FUZZ_CHECK(!posix.StdName.isEmpty());
    FUZZ_CHECK(!posix.HasDst || !posix.DstName.isEmpty());

    // A version 2 file of one type whose footer is the rule.
    TKrvTZifData tzif;
    tzif.Version = 2;
    TKrvTZifLocalTimeType type;
    type.UtOffset = -posix.StdOffset;
    type.Abbreviation = posix.StdName.toLatin1();
    tzif.LocalTimeTypes.push_back(type);
    tzif.Footer = text;
    TKrvTimeZoneInfo zone;
    if (!ZoneRuleFromTZif(tzif, zone))
        return 0;
    TKrvZoneHistory history;
    const bool assigned = history.Assign(tzif);
    for (const std::int32_t year : {1, 1970, 2024, 2400, 9999}) {
        try {
            TDateTime standardStart = 0, daylightStart = 0;
            GetTransitionDates(zone, year, standardStart, daylightStart);
            for (const int day : {1, 90, 180, 300}) {
                const TKrvRefDateTime local = GregorianYMDToRefDate(year, 1, 1) + day - 1 + 0.5;
                const TKrvZoneLocalReadings r = ZoneReadingsAtLocal(zone, local);
                FUZZ_CHECK(r.Earlier.Utc <= r.Later.Utc);
                if (assigned) {
                    const TKrvZoneLocalReadings h = ZoneReadingsAtLocal(history, local);
                    FUZZ_CHECK(h.Earlier.Offset >= TKrvZoneHistory::MinOffset && h.Earlier.Offset <= TKrvZoneHistory::MaxOffset);
                }
            }
        } catch (const EConvertError &) {
            // An impossible rule day for the year is the engine's documented refusal.
        }
    }
    return 0;
}
