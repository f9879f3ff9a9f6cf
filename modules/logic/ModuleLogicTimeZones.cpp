#include "ModuleLogicTimeZones.h"

#include "KrvCalendarTools.h"
#include "KrvDateTimeText.h"
#include "KrvFormattersComponents.h"

#include <cmath>

namespace {
// clang-format off
constexpr TLogicField kTimeZoneFields[] = {
    {"From", "From: ", ":  "},
    {"To",   " To: ",  ""},
};
// clang-format on
static_assert(std::size(kTimeZoneFields) == TTimeZonesLogic::FieldTotal);
} // namespace

double LinearDays(TKrvRefDateTime value)
{
    const double day = std::trunc(value);
    return day + TimeOfDayFraction(value);
}

TTimeZonesLogic::TTimeZonesLogic(TKrvFormatter *formatter, const TKrvTimeZoneArray *zones)
    : TModuleLogic(kTimeZoneFields), FFormatter(formatter), FZones(zones)
{
    int initial = FindZoneByKeyName(*zones, DefaultKeyName);
    if (initial < 0)
        initial = LocalZone();
    FFromZone = initial;
    FToZone = initial;
    const TKrvClockReading now = ReadLocalClock();
    FFromDate = GregorianYMDToRefDate(now.Date);
    FFromTime = now.Time.TimeValue();
}

void TTimeZonesLogic::Clear()
{
    FFromZone = LocalZone();
    FToZone = FFromZone;
    const TKrvClockReading now = ReadLocalClock();
    FFromDate = GregorianYMDToRefDate(now.Date);
    FFromTime = now.Time.TimeValue();
    UpdateValues();
}

int TTimeZonesLogic::LocalZone() const
{
    return FindLocalTimeZone(*FZones);
}

TKrvTimeZoneInfo TTimeZonesLogic::ZoneAt(int index) const
{
    if (index >= 0 && index < FZones->size())
        return FZones->at(index);
    TKrvTimeZoneInfo utc;
    utc.Clear();
    return utc;
}

void TTimeZonesLogic::UpdateValues()
{
    const TKrvTimeZoneInfo from = ZoneAt(FFromZone);
    const TKrvTimeZoneInfo to = ZoneAt(FToZone);
    const TKrvRefDateTime input = ComposeDayAndTime(FFromDate, FFromTime);
    const TKrvRefDateTime utc = ZoneToUTCRefDateTime(from, krvGregorian, input);
    const TKrvRefDateTime result = UTCToZoneRefDateTime(to, krvGregorian, utc);

    FResult = result;
    FFromBias = static_cast<std::int32_t>(std::lround((LinearDays(utc) - LinearDays(input)) * 1440));
    FToBias = static_cast<std::int32_t>(std::lround((LinearDays(utc) - LinearDays(result)) * 1440));

    const TKrvDateFormatter *dates = FFormatter->DateFormatter();
    SetFieldText(fFrom, dates->RefDateToEraStr(FFromDate) + u' ' + dates->TimeToStr(FFromTime));

    // The result label shows the long date and the long time of the formatter's record. It is
    // written from the date itself rather than through the system date value, which covers only
    // the years 1..9999.
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(result, krvGregorian, ymd, hms);
    SetGregorianDOW(ymd);
    const TFormatSettings s = FFormatter->FormatSettingsRecord();
    SetFieldText(fTo, FormatYMDHMSText(s.LongDateFormat + u' ' + s.LongTimeFormat, ymd, hms, s));
}
