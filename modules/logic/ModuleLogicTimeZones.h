#pragma once
// The time-zones module's conversion: a date and time given in one zone, shown in another, and the
// log line of input and result. The three live clocks of the page are controls of their own and
// keep no state here.
//
//   TTimeZonesLogic tz(&formatter, &zones);
//   tz.SetFromZone(FindZoneByKeyName(zones, "W. Europe Standard Time"));
//   tz.SetToZone(FindZoneByKeyName(zones, "Tokyo Standard Time"));
//   tz.SetFromDate(GregorianYMDToRefDate(2024, 7, 1));
//   tz.SetFromTime(0.5);
//   tz.UpdateValues();           // 1 July 2024 12:00 in Berlin is 19:00 in Tokyo

#include "KrvCalendarGlobals.h"
#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTimeZonesHistory.h"
#include "ModuleLogicCommon.h"

#include <cstdint>

class TKrvFormatter;

class TTimeZonesLogic : public TModuleLogic {
public:
    // fFromZone and fToZone: the abbreviation and offset in force ("EST −05:00"); for an input the
    // clocks skipped or showed twice, a note naming both readings.
    enum TField { fFrom, fFromZone, fTo, fToZone, FieldTotal };

    // The page's initial choice in both zone boxes.
    static inline const QString DefaultKeyName = QStringLiteral("W. Australia Standard Time");

    // Neither is owned; both must outlive the logic. Both zone boxes start on DefaultKeyName (the
    // computer's zone when the database lacks it); the date and time start at now.
    TTimeZonesLogic(TKrvFormatter *formatter, const TKrvTimeZoneArray *zones);

    const TKrvTimeZoneArray &Zones() const { return *FZones; }

    TKrvRefDate FromDate() const { return FFromDate; }
    void SetFromDate(TKrvRefDate value) { FFromDate = value; }
    // The time of day as a day fraction, 0 ≤ t < 1.
    double FromTime() const { return FFromTime; }
    void SetFromTime(double value) { FFromTime = value; }
    // Indexes into the zones; −1 (no choice) is UTC without daylight time.
    int FromZone() const { return FFromZone; }
    void SetFromZone(int index)
    {
        FFromZone = index;
        FFromFile.clear();
    }
    int ToZone() const { return FToZone; }
    void SetToZone(int index)
    {
        FToZone = index;
        FToFile.clear();
    }
    // A zone file whose history replaces that of the chosen record ("Europe/Dublin" for the record
    // of "GMT Standard Time", whose file is London's): set after SetFromZone / SetToZone, which
    // clear it. Empty, or a file that cannot serve, leaves the record's.
    void SetFromZoneFile(const QByteArray &ianaId) { FFromFile = ianaId; }
    void SetToZoneFile(const QByteArray &ianaId) { FToFile = ianaId; }
    // The file to set for a name the user gave for the zone at index: when the name is not the
    // zone's key or display name but a zone the database lists (in any case), that zone's id in
    // the database's spelling, if its file is not the record's own and can serve; else empty.
    QByteArray ZoneFileFor(const QString &name, int index) const;
    // The computer's zone, or −1.
    int LocalZone() const;
    // The zone with this key name (the zone boxes' entry), else with this display name; −1 when
    // neither matches.
    int FindZone(const QString &name) const;

    // False for the first two and the last two days of the reference-date range: a zone moves a
    // time by less than a day either way, and the result must still be a day of the range.
    static bool ConvertibleDate(TKrvRefDate date);

    // Converts (Gregorian calendar) and fills the fields, on each zone's history where the zone
    // database has it (ZoneReadingsAtLocal, ZoneReadingAtUTC), else on the record's rules. A
    // transition rule that cannot be evaluated for the year raises the engine's error; the fields
    // then keep their previous texts.
    void UpdateValues();

    // The result of the last conversion as a reference date-time, and the biases in effect at the
    // input and at the result (minutes, UTC = local time + bias).
    TKrvRefDateTime Result() const { return FResult; }
    std::int32_t FromBias() const { return FFromBias; }
    std::int32_t ToBias() const { return FToBias; }
    // The readings of the input's local time (unique, skipped or repeated) and the target zone's
    // time in force at the result.
    const TKrvZoneLocalReadings &FromReadings() const { return FFromReadings; }
    const TKrvZoneReading &ToReading() const { return FToReading; }

    // The page's "Clear" (its log boxes aside): both zones the computer's, the date and time now,
    // converted.
    void Clear();

    // The zone record of an index; a cleared record (UTC) outside the array.
    TKrvTimeZoneInfo ZoneAt(int index) const;

    // The zones' key names, input and result as ISO 8601 texts, both biases, and the objects
    // "fromZone" (localTime "unique", "skipped" or "repeated", the abbreviation and offset read,
    // the readings, the chosen one) and "toZone" (abbreviation, offset, isDst); each names the
    // zone file whose history applied ("ianaId", empty for the record's rules).
    void WriteValues(TLogicValueSink &sink) const override;

private:
    QString FromZoneText() const;

    TKrvFormatter *FFormatter;
    const TKrvTimeZoneArray *FZones;
    TKrvRefDate FFromDate = 0;
    double FFromTime = 0;
    int FFromZone = -1;
    int FToZone = -1;
    QByteArray FFromFile;
    QByteArray FToFile;
    QByteArray FFromHistoryId; // the file whose history the last conversion used, else empty
    QByteArray FToHistoryId;
    TKrvRefDateTime FResult = 0;
    std::int32_t FFromBias = 0;
    std::int32_t FToBias = 0;
    TKrvZoneLocalReadings FFromReadings;
    TKrvZoneReading FToReading;
};

// The zone list as the zone boxes hold it: key name, display name, bias, names and daylight use of
// each zone, as the array "zones".
void WriteZoneValues(const TKrvTimeZoneArray &zones, TLogicValueSink &sink);

// A reference date-time as one number on the time line (the day plus its time of day, whatever
// the sign of the day), for differences between instants.
double LinearDays(TKrvRefDateTime value);
