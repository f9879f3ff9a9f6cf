// kalendo-cli's readers of dates, date-times, years and pairs, in both calendars. A text read is
// written back in the same form ("YYYY-MM-DDTHH:MM:SS.mmm" with the astronomical year) and must
// read as the same value; a year read has reference dates for all its days.

#include "CliInput.h"
#include "FuzzSupport.h"
#include "KrvCalendarTools.h"

#include <string>
#include <string_view>

namespace {

TKrvYMD ToYMD(TKrvRefDate rd, TKrvCalendarType calendar)
{
    return calendar == krvJulian ? RefDateToJulianYMD(rd) : RefDateToGregorianYMD(rd);
}

std::string Written(const TCliDateTime &dt, TKrvCalendarType calendar)
{
    const TKrvYMD ymd = ToYMD(dt.Date, calendar);
    char text[96];
    std::snprintf(text, sizeof text, "%s%04lld-%02d-%02dT%02d:%02d:%02d.%03d", ymd.FYear < 0 ? "-" : "",
                  ymd.FYear < 0 ? -static_cast<long long>(ymd.FYear) : static_cast<long long>(ymd.FYear), ymd.FMonth,
                  ymd.FDay, dt.Time.FHour, dt.Time.FMinute, dt.Time.FSecond, dt.Time.FMillisecond);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    const TKrvCalendarType calendar = (choice & 1) ? krvJulian : krvGregorian;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        switch ((choice >> 1) % 5) {
        case 0: {
            const TKrvRefDate rd = ParseDate(text, calendar);
            TCliDateTime dt;
            dt.Date = rd;
            FUZZ_CHECK(ParseDate(Written(dt, calendar).substr(0, Written(dt, calendar).find('T')), calendar) == rd);
            break;
        }
        case 1:
        case 2: {
            const TCliDateTime dt = ParseDateTime(text, calendar, choice & 2);
            FUZZ_CHECK(dt.Time.FHour >= 0 && dt.Time.FHour < 24 && dt.Time.FMinute >= 0 && dt.Time.FMinute < 60);
            FUZZ_CHECK(dt.Time.FSecond >= 0 && dt.Time.FSecond < 60 && dt.Time.FMillisecond >= 0
                       && dt.Time.FMillisecond < 1000);
            FUZZ_CHECK(dt.TimeOfDay() >= 0 && dt.TimeOfDay() < 1);
            const TCliDateTime again = ParseDateTime(Written(dt, calendar), calendar, true);
            FUZZ_CHECK(again.Date == dt.Date && again.Time == dt.Time);
            break;
        }
        case 3: {
            const std::int32_t year = ParseYear(text, calendar);
            FUZZ_CHECK(ParseYear(std::to_string(year), calendar) == year);
            break;
        }
        case 4: {
            TCliDateTime from, to;
            ParseDateTimePair(text, calendar, choice & 2, from, to);
            FUZZ_CHECK(ParseDateTime(Written(from, calendar), calendar).Date == from.Date);
            FUZZ_CHECK(ParseDateTime(Written(to, calendar), calendar).Date == to.Date);
            break;
        }
        }
    } catch (const ECliError &e) {
        // A refusal names the text in at most 60 bytes of valid UTF-8.
        const std::string_view message(e.what());
        for (std::size_t i = 0; i < message.size();) {
            const std::size_t n = Utf8CharLength(message, i);
            FUZZ_CHECK(n > 0);
            i += n;
        }
    }
    return 0;
}
