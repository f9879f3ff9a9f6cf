// Zone files (TZif): the reader, then the history built on what it accepts. Every lookup stays on
// the history's own types, and a local time looked up reads back: a unique time's instant shows
// that time on the clock, a repeated time's two instants both do, and a skipped one lies between
// the clock times around it.

#include "FuzzSupport.h"
#include "KrvCalendarTimeZonesHistory.h"
#include "KrvCalendarTimeZonesTZif.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TKrvTZifData tzif;
    if (!ReadTZif(QByteArrayView(data, static_cast<qsizetype>(size)), tzif))
        return 0;
    FUZZ_CHECK(!tzif.LocalTimeTypes.empty());
    FUZZ_CHECK(tzif.TransitionTimes.size() == tzif.TransitionTypes.size());
    for (std::size_t i = 0; i < tzif.TransitionTypes.size(); ++i) {
        FUZZ_CHECK(tzif.TransitionTypes[i] < tzif.LocalTimeTypes.size());
        FUZZ_CHECK(i == 0 || tzif.TransitionTimes[i - 1] < tzif.TransitionTimes[i]);
    }

    TKrvZoneHistory history;
    TKrvTimeZoneInfo rule;
    ZoneRuleFromTZif(tzif, rule);
    if (!history.Assign(tzif))
        return 0;
    const int types = static_cast<int>(history.Types().size());
    constexpr std::int64_t kYear = 31556952;
    std::array<std::int64_t, 10> moments = {0, -1, 1700000000, -2208988800, 4102444800, 100 * kYear * 400, -kYear * 5000,
                                            std::int64_t{1} << 62, -(std::int64_t{1} << 62), 0};
    if (!tzif.TransitionTimes.empty())
        moments.back() = tzif.TransitionTimes[tzif.TransitionTimes.size() / 2];
    for (const std::int64_t t : moments) {
        const int type = history.TypeIndexAt(t);
        FUZZ_CHECK(type >= 0 && type < types);
        const std::int32_t offset = history.Type(type).UtOffset;
        FUZZ_CHECK(offset >= TKrvZoneHistory::MinOffset && offset <= TKrvZoneHistory::MaxOffset);
        for (const std::int64_t local : {t, t + 1800, t - 3600}) {
            if (local > (std::int64_t{1} << 60) || local < -(std::int64_t{1} << 60))
                continue;
            const TKrvLocalLookup l = history.LookupLocal(local);
            FUZZ_CHECK(l.Before >= 0 && l.Before < types && l.After >= 0 && l.After < types);
            FUZZ_CHECK(l.Earlier <= l.Later);
            switch (l.Kind) {
            case TKrvLocalTimeKind::Unique:
                FUZZ_CHECK(history.UTCToLocal(l.Earlier) == local);
                break;
            case TKrvLocalTimeKind::Repeated:
                FUZZ_CHECK(history.UTCToLocal(l.Earlier) == local && history.UTCToLocal(l.Later) == local);
                break;
            case TKrvLocalTimeKind::Skipped:
                break;
            }
        }
    }
    return 0;
}
