#pragma once
// Each zone's history: every change its TZif file lists (the 64-bit data of version 2+ files), its
// POSIX rule after the last listed change and its first local time type before the first. The
// zone records of KrvCalendarTimeZones.h follow the current rule in every year; the conversions
// here use the local time type in force at each moment, so that 1995 in New York, 2011 in Moscow
// or Samoa's skipped 30 December 2011 come out as the clocks showed them.
//
// Local → UTC names what the wall clock did: a local time is unique, skipped (a gap: the clocks
// jumped over it) or repeated (an overlap: the clocks showed it twice). Both readings are given;
// the chosen one is always the earlier instant:
// - repeated: the first occurrence (02:30 on an autumn night in Berlin is 02:30 CEST);
// - skipped: the reading with the offset after the change, which is the earlier instant (02:30 on a
//   spring night in Berlin is 00:30 UTC, 01:30 CET by the clock; the later reading, 01:30 UTC, is
//   03:30 CEST). This keeps the choice of the zone records, whose skipped times are read as
//   daylight time, and applies it to every change, also those of the base offset.
//
// Times here are whole seconds since 1970-01-01 00:00: UTC for instants, and for local times the
// same count on the wall clock.
//
//   const TKrvZoneHistoryDatabase &db = ZoneHistories();          // read once per directory
//   const TKrvZoneReading r = ZoneReadingAtUTC(zones[i], utc);    // r.Abbreviation "EST", r.Offset −18000
//   const TKrvZoneLocalReadings l = ZoneReadingsAtLocal(zones[i], local);
//   if (l.Kind == TKrvLocalTimeKind::Skipped) …

#include "KrvCalendarGlobals.h"
#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTimeZonesPosix.h"
#include "KrvCalendarTimeZonesTZif.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

// One local time type: the offset, daylight flag and abbreviation the clocks followed.
struct TKrvZoneType {
    std::int32_t UtOffset = 0; // seconds east of Greenwich: local = UTC + UtOffset
    bool IsDst = false;
    QString Abbreviation;

    friend bool operator==(const TKrvZoneType &, const TKrvZoneType &) = default;
};

enum class TKrvLocalTimeKind : std::uint8_t { Unique, Skipped, Repeated };

// A local time looked up on a zone's history. Earlier and Later are the two instants that read it
// (the same when it is unique); Before and After are the types in force at them (for a skipped or
// repeated time the types before and after the change). The chosen reading is Earlier.
struct TKrvLocalLookup {
    TKrvLocalTimeKind Kind = TKrvLocalTimeKind::Unique;
    std::int64_t Earlier = 0;
    std::int64_t Later = 0;
    int Before = 0; // indexes into TKrvZoneHistory::Types()
    int After = 0;
};

class TKrvZoneHistory {
public:
    // Offsets are accepted from −25 to +26 hours, the range RFC 8536 allows a reader to expect.
    static constexpr std::int32_t MinOffset = -89999;
    static constexpr std::int32_t MaxOffset = 93599;

    // An empty history is UTC.
    TKrvZoneHistory();

    // Builds the history from a decoded file. False, with the reason in error, when its data cannot
    // serve (an offset out of range, a POSIX footer that does not parse); the history is then UTC.
    bool Assign(const TKrvTZifData &data, QString *error = nullptr);
    // Reads a file; false with a reason when it cannot be read, is damaged or cannot serve.
    bool ReadFile(const QString &path, QString *error = nullptr);

    // The type in force at a UTC instant. Instants beyond ±2^61 s (some 73 billion years) are read
    // as those limits.
    int TypeIndexAt(std::int64_t utc) const;
    const TKrvZoneType &TypeAt(std::int64_t utc) const { return FTypes[static_cast<std::size_t>(TypeIndexAt(utc))]; }
    std::int32_t OffsetAt(std::int64_t utc) const { return TypeAt(utc).UtOffset; }
    std::int64_t UTCToLocal(std::int64_t utc) const { return utc + OffsetAt(utc); }

    TKrvLocalLookup LookupLocal(std::int64_t local) const;

    const std::vector<TKrvZoneType> &Types() const { return FTypes; }
    const TKrvZoneType &Type(int index) const { return FTypes[static_cast<std::size_t>(index)]; }
    // The changes the file lists, in UTC, ascending (those of the footer rule are not among them).
    std::span<const std::int64_t> ListedTransitions() const { return {FTimes.data(), FListedCount}; }
    bool HasFooterRule() const { return FHasFooter; }

private:
    // How many changes of the table (listed and generated) are at or before t.
    std::size_t CountAtOrBefore(std::int64_t t) const;
    // Moves an instant after the generated years back by whole 400-year cycles, in which the
    // Gregorian calendar and so every POSIX rule repeats to the second.
    std::int64_t IntoTable(std::int64_t t, std::int64_t *shift) const;
    void BuildIndex();
    void AppendChange(std::int64_t time, int type);
    void AppendRuleChanges(const TKrvPosixTimeZone &posix, int stdType, int dstType);

    std::vector<TKrvZoneType> FTypes;
    // The listed changes, then (where the footer's type differs from the last listed one) its type
    // from one second after, and the changes of a daylight rule for 400 years and more.
    std::vector<std::int64_t> FTimes;
    std::vector<std::uint16_t> FTypeOf;   // the type each change starts
    std::size_t FListedCount = 0;
    int FBeforeType = 0;                  // before the first change
    bool FHasFooter = false;
    bool FPeriodic = false;               // a daylight rule: the table repeats after FCycleEnd
    std::int64_t FCycleEnd = 0;
    std::int32_t FMinOffset = 0;
    std::int32_t FMaxOffset = 0;
    // Buckets of 2^FShift seconds from FIndexLo: the count of changes at or before each bucket's
    // start, so a lookup scans the few changes of one bucket.
    std::int64_t FIndexLo = 0;
    std::int64_t FIndexHi = 0;
    int FShift = 0;
    std::vector<std::uint32_t> FBucket;
};

// The histories of the zones LoadTimeZones reads from one zoneinfo directory, keyed like the
// records by Windows identifier.
class TKrvZoneHistoryDatabase {
public:
    void Load(const QString &zoneInfoDir);

    // The history of a record's zone, when the record is that zone as its file describes it (same
    // key name and current rule); null otherwise, and the record's own rules then apply.
    const TKrvZoneHistory *Find(const TKrvTimeZoneInfo &zone) const;
    const TKrvZoneHistory *FindByKeyName(const QString &keyName) const;
    // The IANA identifier of the file a key's history came from; empty when there is none.
    QByteArray IanaId(const QString &keyName) const;
    qsizetype Size() const { return static_cast<qsizetype>(FEntries.size()); }
    // One line per zone whose file could not serve ("Europe/X: damaged zone file; …").
    const QStringList &Problems() const { return FProblems; }

private:
    struct TEntry {
        QByteArray IanaId;
        TKrvTimeZoneInfo Rule;
        TKrvZoneHistory History;
    };
    std::vector<TEntry> FEntries;
    QHash<QString, std::size_t> FByKey;
    QStringList FProblems;
};

// The database of a directory (DefaultZoneInfoDir() without one), read on first use and kept for
// the life of the program; safe to call from several threads.
const TKrvZoneHistoryDatabase &ZoneHistories();
const TKrvZoneHistoryDatabase &ZoneHistories(const QString &zoneInfoDir);

// The history of any zone file of a directory by its IANA identifier ("America/Detroit"), read on
// first use and kept; null when there is no such file or it cannot serve. Identifiers with empty,
// "." or ".." parts are refused.
const TKrvZoneHistory *ZoneHistoryOfFile(const QByteArray &ianaId);
const TKrvZoneHistory *ZoneHistoryOfFile(const QByteArray &ianaId, const QString &zoneInfoDir);

// The record's biases and rules as LoadTimeZones builds them from a zone file (names aside); false
// for a damaged footer.
bool ZoneRuleFromTZif(const TKrvTZifData &data, TKrvTimeZoneInfo &zone);

// ---------------------------------------------------------------------------------------------
// Conversions of zone records: on the history of the record's zone where the directory has it
// (ZoneHistories), else on the record's rules, whose types are named after its standard and
// daylight names.

struct TKrvZoneReading {
    TKrvRefDateTime Utc = 0;
    TKrvRefDateTime Local = 0; // the wall clock at Utc
    std::int32_t Offset = 0;   // seconds east: Local = Utc + Offset
    bool IsDst = false;
    QString Abbreviation;
};

struct TKrvZoneLocalReadings {
    TKrvLocalTimeKind Kind = TKrvLocalTimeKind::Unique;
    TKrvZoneReading Earlier; // the chosen reading
    TKrvZoneReading Later;   // the same as Earlier for a unique time
    // The offset the chosen reading applied to the local time (UTC = local − it); for a skipped
    // time that of the type after the change, not of the type in force at the instant.
    std::int32_t ReadOffset = 0;
    const TKrvZoneReading &Chosen() const { return Earlier; }
};

TKrvZoneReading ZoneReadingAtUTC(const TKrvTimeZoneInfo &zone, TKrvRefDateTime utc);
TKrvZoneReading ZoneReadingAtUTC(const TKrvTimeZoneInfo &zone, TKrvRefDateTime utc, const QString &zoneInfoDir);
TKrvZoneLocalReadings ZoneReadingsAtLocal(const TKrvTimeZoneInfo &zone, TKrvRefDateTime local);
TKrvZoneLocalReadings ZoneReadingsAtLocal(const TKrvTimeZoneInfo &zone, TKrvRefDateTime local, const QString &zoneInfoDir);
// The same on a history itself.
TKrvZoneReading ZoneReadingAtUTC(const TKrvZoneHistory &history, TKrvRefDateTime utc);
TKrvZoneLocalReadings ZoneReadingsAtLocal(const TKrvZoneHistory &history, TKrvRefDateTime local);

// "+01:00", "−05:00" (a minus sign, U+2212), "+05:45", "−00:25:21" when seconds remain.
QString ZoneOffsetText(std::int32_t seconds);
// "EST −05:00", "+14 +14:00" (zones without a lettered abbreviation name the offset twice).
QString ZoneTypeText(const QString &abbreviation, std::int32_t seconds);
