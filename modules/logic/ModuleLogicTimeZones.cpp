#include "ModuleLogicTimeZones.h"

#include "KrvCalendarConvert.h"
#include "KrvCalendarTools.h"
#include "KrvDateTimeText.h"
#include "KrvFormattersComponents.h"

#include <cmath>
#include <limits>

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

int TTimeZonesLogic::FindZone(const QString &name) const
{
    const int index = FindZoneByKeyName(*FZones, name);
    return index >= 0 ? index : FindZoneByDisplayName(*FZones, name);
}

bool TTimeZonesLogic::ConvertibleDate(TKrvRefDate date)
{
    return date > std::numeric_limits<TKrvRefDate>::min() + 1 && date < std::numeric_limits<TKrvRefDate>::max() - 1;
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

void TTimeZonesLogic::WriteValues(TLogicValueSink &sink) const
{
    sink.Text("from", ZoneAt(FFromZone).KeyName);
    sink.Text("to", ZoneAt(FToZone).KeyName);
    sink.Ascii("input", RefDateTimeToISO8601Text(ComposeDayAndTime(FFromDate, FFromTime), krvGregorian));
    sink.Ascii("output", RefDateTimeToISO8601Text(FResult, krvGregorian));
    sink.Int("fromBias", FFromBias);
    sink.Int("toBias", FToBias);
}

void WriteZoneValues(const TKrvTimeZoneArray &zones, TLogicValueSink &sink)
{
    sink.BeginArray("zones");
    for (const TKrvTimeZoneInfo &zone : zones) {
        sink.BeginObject({});
        sink.Text("keyName", zone.KeyName);
        sink.Text("displayName", zone.DisplayName);
        sink.Int("bias", zone.Bias);
        sink.Text("standardName", zone.StandardName);
        sink.Text("daylightName", zone.DaylightName);
        sink.Bool("useDaylightTime", zone.UseDaylightTime);
        sink.EndObject();
    }
    sink.EndArray();
}
