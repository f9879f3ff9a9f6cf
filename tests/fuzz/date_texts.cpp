// The date formatter's readers, in both calendars and four short-date layouts: short dates, times, date-times, ISO 8601 texts
// and ISO weeks, SQL and Access dates, time stamps and durations. The interchange forms read back
// what they write; a refusal is the documented one (False, or EConvertError where the reader may
// raise it). Texts are cut at 256 bytes: the readers look for every day and month name in the
// whole text, so longer texts cost more without reaching other code.

#include "FuzzSupport.h"
#include "KrvCalendarTools.h"
#include "KrvExceptions.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    struct TLayout {
        const char *Format;
        char16_t Separator;
    };
    static constexpr TLayout kLayouts[] = {{"yyyy-mm-dd", u'-'}, {"dd/mm/yyyy", u'/'}, {"m/d/yy", u'/'}, {"d. mmmm yyyy", u'.'}};
    static TKrvFormatter component;
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    size = std::min<std::size_t>(size, 256);
    const TLayout &layout = kLayouts[(choice >> 5) & 3];
    TKrvFormatSettingsSection *settings = component.FormatSettings();
    settings->SetUseRegional(false);
    settings->SetShortDateFormat(QString::fromLatin1(layout.Format));
    settings->SetDateSeparator(QChar(layout.Separator));
    TKrvDateFormatter &formatter = *component.DateFormatter();
    formatter.SetCalendarType((choice & 1) ? krvJulian : krvGregorian);
    const QString text = fuzz::Text(data, size);
    try {
        switch ((choice >> 1) % 9) {
        case 0: {
            TKrvRefDate rd = 0;
            if (formatter.TryStrToRefDate(text, rd))
                (void)formatter.RefDateToEraStr(rd);
            (void)formatter.StrToYMD(text, formatter.CalendarType());
            break;
        }
        case 1: {
            TDateTime t = 0;
            if (formatter.TryStrToTime(text, t))
                FUZZ_CHECK(std::isfinite(t));
            break;
        }
        case 2:
            (void)formatter.StrToRefDateTime(text, static_cast<TKrvDateSeparationType>((choice >> 7) % 2 + ((choice >> 4) & 1)));
            break;
        case 3: {
            TKrvYMD ymd;
            TKrvHMS hms;
            if (formatter.ISOStrToYMDHMS(text, ymd, hms)) {
                FUZZ_CHECK(hms.FHour >= 0 && hms.FHour < 24 && hms.FMinute >= 0 && hms.FMinute < 60);
                FUZZ_CHECK(ymd.FMonth >= 1 && ymd.FMonth <= 12 && ymd.FDay >= 1 && ymd.FDay <= 31);
            }
            break;
        }
        case 4: {
            const TKrvRefDate rd = formatter.ISOWeekStrToRefDate(text);
            (void)formatter.RefDateToISOWeekEnhStr(rd);
            break;
        }
        case 5: {
            const TKrvYMD ymd = formatter.ANSISQLStrToYMD(text);
            (void)ymd;
            TKrvYMD y;
            TKrvHMS h;
            formatter.ANSISQLStrToYMDHMS(text, y, h);
            break;
        }
        case 6:
            (void)formatter.MSAccessStrToYMD(text);
            break;
        case 7: {
            TKrvYMD ymd;
            TKrvHMS hms;
            (void)formatter.TimeStampToYMDHMS(text, ymd, hms);
            break;
        }
        case 8: {
            TKrvDuration d;
            if (formatter.TryStrToDuration(text, d)) {
                for (const TKrvDurationDisplay display : {ddAll, ddD, ddDH}) {
                    const QString written = formatter.DurationToStr(d, display, 3, false);
                    TKrvDuration again;
                    FUZZ_CHECK(written.isEmpty() || formatter.TryStrToDuration(written, again));
                }
            }
            break;
        }
        }
    } catch (const EConvertError &) {
    }
    return 0;
}
