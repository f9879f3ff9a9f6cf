#pragma once
// Time zones: the system's zone database read into plain records, sorted west to east, found by
// name; daylight-saving tests; local time ↔ UTC in either calendar; the texts of the live clocks.
//
// The records follow the Windows layout (base bias, standard and daylight biases, two yearly
// transition rules). On Linux they are built from the tz database (zoneinfo directory):
// - KeyName is the Windows zone identifier ("W. Europe Standard Time"); each identifier's zone is
//   CLDR's default IANA zone for it ("Europe/Berlin"), as Qt Core maps them.
// - The biases and rules come from the zone's current rule, the POSIX TZ string at the end of its
//   TZif file ("CET-1CEST,M3.5.0,M10.5.0/3"): "Mm.w.d/time" becomes a recurring rule, "Jn" and
//   "n" become fixed days, and a zone without a rule has no daylight time.
// - Transition times outside 0..23 hours, which the tz database uses ("M3.4.4/26",
//   "M3.5.0/-1"), are kept as they are: hours above 23 in wHour as they stand, and a negative time
//   as the two's complement of each field (wHour, wMinute, wSecond read as signed 16-bit values).
//
// Example:
//   TKrvTimeZoneArray zones;
//   LoadTimeZones(zones);
//   const int perth = FindZoneByKeyName(zones, QStringLiteral("W. Australia Standard Time"));
//   const TKrvRefDateTime local = UTCToZoneRefDateTime(zones[perth], krvGregorian, utcNow);

#include "KrvCalendarGlobals.h"
#include "KrvFormatSettingsRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// A transition rule in the layout of the Windows system-time record. wMonth = 0: no transition.
// wYear ≠ 0: the fixed day wMonth/wDay of every year (wYear itself is not used). wYear = 0:
// occurrence wDay (1..4, 5 = last) of weekday wDayOfWeek (0 = Sunday) in wMonth. The time fields
// are the wall-clock time of the change.
struct TSystemTime {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    friend bool operator==(const TSystemTime &, const TSystemTime &) = default;
};

// One zone. Biases are minutes with UTC = local time + bias (east of Greenwich is negative).
struct TKrvTimeZoneInfo {
    QString KeyName;
    QString DisplayName;
    std::int32_t Bias = 0;
    QString StandardName;
    TSystemTime StandardDate; // standard time starts (daylight time ends)
    std::int32_t StandardBias = 0;
    QString DaylightName;
    TSystemTime DaylightDate; // daylight time starts
    std::int32_t DaylightBias = 0;
    bool UseDaylightTime = false; // exactly when StandardDate.wMonth ≠ 0

    // Everything zero, false or empty: UTC without daylight time.
    void Clear();
    friend bool operator==(const TKrvTimeZoneInfo &, const TKrvTimeZoneInfo &) = default;
};

// Indexed from 0; −1 means no zone.
using TKrvTimeZoneArray = QList<TKrvTimeZoneInfo>;

// The zoneinfo directory: $TZDIR when set, else /usr/share/zoneinfo. Every loader has an overload
// that takes the directory, so that tests can point it at their own files.
QString DefaultZoneInfoDir();

// ---------------------------------------------------------------------------------------------
// The computer's own zone.

// The current total bias of the local clock (TZ, /etc/localtime), in minutes.
std::int32_t GetSystemBias();
// The local clock's now + GetSystemBias.
TDateTime NowUTC();
// The computer's zone as a record: from TZ (a zone name, a file path or a POSIX TZ string),
// otherwise /etc/localtime. Named after its Windows identifier when the zone has one, else after
// the POSIX abbreviations; UTC when nothing can be read.
TKrvTimeZoneInfo GetSystemTimeZoneInfo();
TKrvTimeZoneInfo GetSystemTimeZoneInfo(const QString &zoneInfoDir);

// ---------------------------------------------------------------------------------------------
// Texts.

// "(-0500)" for 300, "(+0530)" for −330, "(+0000)" for 0.
QString BiasToText(std::int32_t bias);
// "05 Mar 23 14:07:09 (+0100)" for 5 March 2023 14:07:09 and bias −60; English month words.
QString DateTimeToZoneText(std::int32_t bias, TDateTime value);
// "Sun, 05 Mar 23 14:07:09 (+0100)".
QString DateTimeToZoneTextDOW(std::int32_t bias, TDateTime value);
// "Last Sunday of October at 03:00:00", "5 March at 02:00:00"; empty for wMonth = 0. The month and
// day names and the time separator come from the settings. Never raises.
QString TransitionRuleToText(const TSystemTime &rule, const TFormatSettings &formatSettings);
// The same with the program's regional settings (RegionalFormatSettings()).
QString TransitionRuleToText(const TSystemTime &rule);

// ---------------------------------------------------------------------------------------------
// The database.

// The key names of the zones present under the directory, in the registry's order (the list is
// cleared first).
void GetTimeZoneKeyNames(QStringList &names);
void GetTimeZoneKeyNames(QStringList &names, const QString &zoneInfoDir);
// Reads every zone and sorts the array (SortTimeZones). An array of no names is left unchanged; a
// zone whose file is unreadable or damaged stays a cleared record.
void LoadTimeZones(TKrvTimeZoneArray &zones);
void LoadTimeZones(TKrvTimeZoneArray &zones, const QString &zoneInfoDir);
// Largest bias (farthest west) first, as the zone boxes list them; zones of one bias by display name
// (without case), then by key name, so the order never depends on the order read.
void SortTimeZones(TKrvTimeZoneArray &zones);
// Appends every DisplayName in array order; the list is not cleared.
void AddDisplayNames(const TKrvTimeZoneArray &zones, QStringList &list);

// ---------------------------------------------------------------------------------------------
// Transitions and conversions.

// The two changes of the Gregorian year as system date-times. A zone without daylight time gives
// 1 January 00:00:00.000 and 31 December 23:59:59.999. A rule with an impossible weekday or month
// raises "Invalid Day of the Week" / "Invalid Month", a fixed day missing from the year "Invalid
// Date" (EConvertError).
void GetTransitionDates(const TKrvTimeZoneInfo &zone, std::int32_t year, TDateTime &standardStart,
                        TDateTime &daylightStart);
// The same in the year of the given calendar, as reference date-times.
void GetTransitionRefDates(const TKrvTimeZoneInfo &zone, std::int32_t year, TKrvCalendarType calendarType,
                           TKrvRefDateTime &standardStart, TKrvRefDateTime &daylightStart);
// Daylight when daylightStart < t < standardStart (daylightStart ≤ standardStart), or when
// t < standardStart or t > daylightStart (daylight across the new year). A moment equal to either
// change counts as standard time.
bool IsDaylightAt(double t, double standardStart, double daylightStart);

// UTC → the zone's local time. Daylight or standard time is decided on the UTC moment itself,
// against the two changes expressed in UTC: daylight from the daylight start inclusive to the
// standard start exclusive, so both sides of both changes come out right.
TDateTime UTCToZoneDateTime(const TKrvTimeZoneInfo &zone, TDateTime utc);
TKrvRefDateTime UTCToZoneRefDateTime(const TKrvTimeZoneInfo &zone, TKrvCalendarType calendarType, TKrvRefDateTime utc);
// The zone's local time → UTC, deciding on the local time with IsDaylightAt. A local time that
// occurs twice (the last hour of daylight time, by the clock) is read as daylight time, its first
// occurrence; a local time that never occurs (skipped when daylight time starts) is read as
// daylight time too, so it lands one hour before the standard reading.
TKrvRefDateTime ZoneToUTCRefDateTime(const TKrvTimeZoneInfo &zone, TKrvCalendarType calendarType, TKrvRefDateTime local);
// UTCToZoneRefDateTime(toZone, ZoneToUTCRefDateTime(fromZone, value)).
TKrvRefDateTime ConvertBetweenZones(const TKrvTimeZoneInfo &fromZone, const TKrvTimeZoneInfo &toZone,
                                    TKrvCalendarType calendarType, TKrvRefDateTime value);

// Bias + DaylightBias when IsDaylightAt the moment (changes of its Gregorian year), else
// Bias + StandardBias; Bias alone without daylight time.
std::int32_t GetZoneBiasAt(const TKrvTimeZoneInfo &zone, TDateTime value);
// GetZoneBiasAt the local clock's now.
std::int32_t GetZoneBiasNow(const TKrvTimeZoneInfo &zone);

// ---------------------------------------------------------------------------------------------
// Finding zones; each gives the first index or −1.

// The zone with the computer's base bias and, character for character, its standard name.
int FindLocalTimeZone(const TKrvTimeZoneArray &zones);
int FindLocalTimeZone(const TKrvTimeZoneArray &zones, const QString &zoneInfoDir);
// Case-insensitive (upper-cased by the locale's rules). The key name may also be given as an IANA
// identifier ("Europe/Berlin", "europe/berlin") that the database lists (KrvWindowsZones::
// ListedZoneId), which finds the zone of its Windows identifier.
int FindZoneByKeyName(const TKrvTimeZoneArray &zones, const QString &text);
int FindZoneByKeyName(const TKrvTimeZoneArray &zones, const QString &text, const QString &zoneInfoDir);
int FindZoneByDisplayName(const TKrvTimeZoneArray &zones, const QString &text);
int FindZoneByStandardName(const TKrvTimeZoneArray &zones, const QString &text);
int FindZoneByDaylightName(const TKrvTimeZoneArray &zones, const QString &text);
