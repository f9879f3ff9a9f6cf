/*
 * Converts a date and time read as local time in one zone into another zone's local time, and
 * fills the page's four log fields. UpdateValues picks each zone's history: a file chosen by name
 * (see ZoneFileFor), else the database's history for the record, else the record's own rules. It
 * reads the input in the source zone, takes the reading Chosen() gives, and reads that UTC instant
 * in the target zone. The results, biases and history ids are cached in members, and WriteValues
 * writes those, so its output reflects the last UpdateValues. Zone indexes point into a zone array
 * the logic does not own.
 */
#include "ModuleLogicTimeZones.h"

#include "KrvCalendarConvert.h"
#include "KrvCalendarTimeZonesHistory.h"
#include "KrvCalendarTimeZonesWindows.h"
#include "KrvCalendarTools.h"
#include "KrvDateTimeText.h"
#include "KrvFormattersComponents.h"

#include <cmath>
#include <limits>

namespace {
// clang-format off
constexpr TLogicField kTimeZoneFields[] = {
    {"From",      "From: ", ""},
    {"From Zone", " ",      ":  "},
    {"To",        " To: ",  ""},
    {"To Zone",   " ",      ""},
};
// clang-format on
static_assert(std::size(kTimeZoneFields) == TTimeZonesLogic::FieldTotal);
} // namespace

// Whole days from std::trunc plus TimeOfDayFraction. UpdateValues subtracts two of these values
// and multiplies the difference by 1440 to get minutes.
double LinearDays(TKrvRefDateTime value)
{
    const double day = std::trunc(value);
    return day + TimeOfDayFraction(value);
}

TTimeZonesLogic::TTimeZonesLogic(TKrvFormatter *formatter, const TKrvTimeZoneArray *zones)
    : TModuleLogic(kTimeZoneFields), FFormatter(formatter), FZones(zones)
{
    // The DefaultKeyName zone is preferred, and the local zone is used when the array lacks it.
    // Both ends start on the same zone. UpdateValues is not called here, so the fields stay empty
    // until the first call.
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
    // Unlike the constructor, this ignores DefaultKeyName and always goes back to the local zone,
    // then refills the fields.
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
    // A key-name match wins. The display-name search runs only when no key matches, and its
    // result, which may be negative, is returned as is.
    const int index = FindZoneByKeyName(*FZones, name);
    return index >= 0 ? index : FindZoneByDisplayName(*FZones, name);
}

bool TTimeZonesLogic::ConvertibleDate(TKrvRefDate date)
{
    // Both comparisons are strict, so min, min+1, max-1 and max are all rejected.
    return date > std::numeric_limits<TKrvRefDate>::min() + 1 && date < std::numeric_limits<TKrvRefDate>::max() - 1;
}

TKrvTimeZoneInfo TTimeZonesLogic::ZoneAt(int index) const
{
    // An index outside the array, such as -1 from a failed search, yields a cleared record instead
    // of failing.
    if (index >= 0 && index < FZones->size())
        return FZones->at(index);
    TKrvTimeZoneInfo utc;
    utc.Clear();
    return utc;
}

namespace {

const char *LocalTimeKindName(TKrvLocalTimeKind kind)
{
    // These are the words WriteValues writes as "localTime"; any kind other than Skipped or
    // Repeated gives "unique".
    switch (kind) {
    case TKrvLocalTimeKind::Skipped:
        return "skipped";
    case TKrvLocalTimeKind::Repeated:
        return "repeated";
    case TKrvLocalTimeKind::Unique:
        break;
    }
    return "unique";
}

QString TypeText(const TKrvZoneReading &r)
{
    return ZoneTypeText(r.Abbreviation, r.Offset);
}

void WriteReading(TLogicValueSink &sink, const TKrvZoneReading &r)
{
    sink.BeginObject({});
    sink.Ascii("utc", RefDateTimeToISO8601Text(r.Utc, krvGregorian));
    sink.Ascii("local", RefDateTimeToISO8601Text(r.Local, krvGregorian));
    sink.Text("abbreviation", r.Abbreviation);
    sink.Int("offset", r.Offset);
    sink.Bool("isDst", r.IsDst);
    sink.EndObject();
}

} // namespace

QByteArray TTimeZonesLogic::ZoneFileFor(const QString &name, int index) const
{
    if (index < 0 || index >= FZones->size())
        return {};
    const TKrvTimeZoneInfo &zone = FZones->at(index);
    // A name equal to the record's own key or display name (ignoring case) needs no separate file,
    // so the record's history is used.
    if (name.compare(zone.KeyName, Qt::CaseInsensitive) == 0 || name.compare(zone.DisplayName, Qt::CaseInsensitive) == 0)
        return {};
    // The database's spelling of the name, never the text itself ("europe/dublin" is Dublin's file).
    const QByteArray id = KrvWindowsZones::ListedZoneId(name, DefaultZoneInfoDir());
    // The result is empty when the name is not listed under DefaultZoneInfoDir, when the listed
    // file is the record's own IANA id, or when the file has no history. In each case the caller
    // falls back to the record.
    if (id.isEmpty() || id == ZoneHistories().IanaId(zone.KeyName) || ZoneHistoryOfFile(id) == nullptr)
        return {};
    return id;
}

namespace {

// The history a conversion uses for a zone: the chosen file's, else the record's own (when the
// database has it), with the file's name.
const TKrvZoneHistory *HistoryFor(const TKrvTimeZoneInfo &zone, const QByteArray &file, QByteArray &usedId)
{
    // A chosen file without a history falls through to the record's database history. usedId stays
    // empty when neither exists, and the caller then uses the record's rules.
    if (!file.isEmpty()) {
        if (const TKrvZoneHistory *h = ZoneHistoryOfFile(file)) {
            usedId = file;
            return h;
        }
    }
    const TKrvZoneHistoryDatabase &db = ZoneHistories();
    const TKrvZoneHistory *h = db.Find(zone);
    usedId = h ? db.IanaId(zone.KeyName) : QByteArray();
    return h;
}

} // namespace

QString TTimeZonesLogic::FromZoneText() const
{
    const TKrvZoneLocalReadings &r = FFromReadings;
    // A skipped time is labelled with the later reading's abbreviation and any other time with the
    // earlier one's, each paired with ReadOffset. WriteValues makes the same choice.
    const QString read = ZoneTypeText(r.Kind == TKrvLocalTimeKind::Skipped ? r.Later.Abbreviation : r.Earlier.Abbreviation,
                                      r.ReadOffset);
    switch (r.Kind) {
    case TKrvLocalTimeKind::Skipped:
        return read + QStringLiteral(" (does not exist: skipped from ") + TypeText(r.Earlier) + QStringLiteral(" to ")
            + TypeText(r.Later) + u')';
    case TKrvLocalTimeKind::Repeated:
        return read + QStringLiteral(" (exists twice: first of ") + TypeText(r.Earlier) + QStringLiteral(" and ")
            + TypeText(r.Later) + u')';
    case TKrvLocalTimeKind::Unique:
        break;
    }
    return read;
}

void TTimeZonesLogic::UpdateValues()
{
    const TKrvTimeZoneInfo from = ZoneAt(FFromZone);
    const TKrvTimeZoneInfo to = ZoneAt(FToZone);
    const TKrvRefDateTime input = ComposeDayAndTime(FFromDate, FFromTime);
    // Each zone's time in force at the moment: its history where the zone database has it, the
    // record's rules otherwise. A local time the clocks skipped or showed twice is read as the
    // earlier of its two instants.
    QByteArray fromId, toId;
    const TKrvZoneHistory *fromHistory = HistoryFor(from, FFromFile, fromId);
    const TKrvZoneHistory *toHistory = HistoryFor(to, FToFile, toId);
    // Each side picks between a history and record rules independently, so the source and target
    // may be computed in different ways.
    const TKrvZoneLocalReadings readings = fromHistory ? ZoneReadingsAtLocal(*fromHistory, input) : ZoneReadingsAtLocal(from, input);
    const TKrvRefDateTime utc = readings.Chosen().Utc;
    const TKrvZoneReading target = toHistory ? ZoneReadingAtUTC(*toHistory, utc) : ZoneReadingAtUTC(to, utc);
    const TKrvRefDateTime result = target.Local;

    // The members are written only after every reading is computed, so they always describe a
    // single conversion.
    FFromHistoryId = fromId;
    FToHistoryId = toId;
    FFromReadings = readings;
    FToReading = target;
    FResult = result;
    // These are minutes to add to local time to reach UTC, rounded by std::lround. For example, if
    // LinearDays gives 10.75 for utc and 10.5 for input, (10.75 - 10.5) * 1440 = 360.
    FFromBias = static_cast<std::int32_t>(std::lround((LinearDays(utc) - LinearDays(input)) * 1440));
    FToBias = static_cast<std::int32_t>(std::lround((LinearDays(utc) - LinearDays(result)) * 1440));

    const TKrvDateFormatter *dates = FFormatter->DateFormatter();
    // The From field goes through the date formatter's era text. Only the To field below bypasses
    // the system date value.
    SetFieldText(fFrom, dates->RefDateToEraStr(FFromDate) + u' ' + dates->TimeToStr(FFromTime));
    SetFieldText(fFromZone, FromZoneText());

    // The result label shows the long date and the long time of the formatter's record. It is
    // written from the date itself rather than through the system date value, which covers only
    // the years 1..9999.
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(result, krvGregorian, ymd, hms);
    // This fills in ymd's weekday before formatting, so day names in the long date format can be
    // written.
    SetGregorianDOW(ymd);
    const TFormatSettings s = FFormatter->FormatSettingsRecord();
    SetFieldText(fTo, FormatYMDHMSText(s.LongDateFormat + u' ' + s.LongTimeFormat, ymd, hms, s));
    SetFieldText(fToZone, TypeText(target));
}

void TTimeZonesLogic::WriteValues(TLogicValueSink &sink) const
{
    // Zones are looked up through ZoneAt, so an index outside the array writes the cleared
    // record's key name.
    sink.Text("from", ZoneAt(FFromZone).KeyName);
    sink.Text("to", ZoneAt(FToZone).KeyName);
    // The input is rebuilt from the current date and time, while output and the biases come from
    // the last UpdateValues.
    sink.Ascii("input", RefDateTimeToISO8601Text(ComposeDayAndTime(FFromDate, FFromTime), krvGregorian));
    sink.Ascii("output", RefDateTimeToISO8601Text(FResult, krvGregorian));
    sink.Int("fromBias", FFromBias);
    sink.Int("toBias", FToBias);
    // The input's local time: unique, skipped (does not exist) or repeated (exists twice), its
    // readings in time order and the one converted.
    sink.BeginObject("fromZone");
    sink.Text("ianaId", QString::fromUtf8(FFromHistoryId));
    sink.Ascii("localTime", LocalTimeKindName(FFromReadings.Kind));
    sink.Text("abbreviation", FFromReadings.Kind == TKrvLocalTimeKind::Skipped ? FFromReadings.Later.Abbreviation
                                                                               : FFromReadings.Earlier.Abbreviation);
    sink.Int("offset", FFromReadings.ReadOffset);
    sink.BeginArray("readings");
    WriteReading(sink, FFromReadings.Earlier);
    // Later is written only for skipped or repeated times. "chosen" is always 0, the first entry
    // of this array.
    if (FFromReadings.Kind != TKrvLocalTimeKind::Unique)
        WriteReading(sink, FFromReadings.Later);
    sink.EndArray();
    sink.Int("chosen", 0);
    sink.EndObject();
    sink.BeginObject("toZone");
    sink.Text("ianaId", QString::fromUtf8(FToHistoryId));
    sink.Text("abbreviation", FToReading.Abbreviation);
    sink.Int("offset", FToReading.Offset);
    sink.Bool("isDst", FToReading.IsDst);
    sink.EndObject();
}

// Writes every record of the array in array order. It is independent of any TTimeZonesLogic state.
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
