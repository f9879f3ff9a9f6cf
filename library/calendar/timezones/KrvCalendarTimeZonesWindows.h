#pragma once
// The bridge between the tz database's zone names (IANA identifiers such as "Europe/Berlin") and
// the Windows zone identifiers (such as "W. Europe Standard Time") that serve as the key names of
// the time-zone records. The mapping itself is the CLDR one that Qt Core carries; this unit adds
// the list of Windows identifiers, the texts derived from them and the lookups by file.

#include <QByteArray>
#include <QString>
#include <span>

namespace KrvWindowsZones {

// Every Windows identifier of the CLDR mapping, in the order the Windows registry lists its keys
// (case-insensitive alphabetical order).
std::span<const char *const> Ids();

// The file of an IANA identifier under zoneInfoDir.
QString ZonePath(const QString &zoneInfoDir, const QByteArray &ianaId);

// The database's own spelling of a zone name, matched without case ("europe/berlin" →
// "Europe/Berlin") against the names the database lists: the zones and links of its index
// tzdata.zi, or, where the directory has none, the zone files found in it (the posix/ and right/
// copies aside). Empty when the name is not listed; so a name of user text is only ever turned into
// a path as one of the database's own names, never as given ("../zoneinfo/Europe/Berlin",
// "./UTC", "Europe//Berlin" are not listed). The list is read once per directory and kept.
QByteArray ListedZoneId(const QString &name, const QString &zoneInfoDir);

// The IANA identifier whose file under zoneInfoDir holds the zone of a Windows identifier: the
// CLDR default zone, or its current spelling where the database has dropped the older one;
// empty when neither file exists.
QByteArray ZoneFileId(const QByteArray &windowsId, const QString &zoneInfoDir);

// "W. Europe Standard Time" → standard name "W. Europe Standard Time", daylight name
// "W. Europe Daylight Time"; identifiers without "Standard Time" ("UTC+12") serve as both.
QString StandardName(const QByteArray &windowsId);
QString DaylightName(const QByteArray &windowsId);

// "(UTC+01:00)" for bias −60, "(UTC-03:30)" for 210.
QString OffsetText(int bias);

// "(UTC+01:00) Berlin, Amsterdam, Andorra, Busingen": the offset of the base bias and up to four
// cities of the zones that use the identifier, the default zone's city first, in today's spelling
// ("Kolkata", not "Calcutta").
QString DisplayName(const QByteArray &windowsId, int bias);

// The Windows identifier of an IANA identifier, through the CLDR mapping, the current spellings of
// older names, or else a file under zoneInfoDir that is the same file as one of a Windows zone's
// (links such as "UTC" → "Etc/UTC"); empty when none.
QByteArray FromIanaId(const QByteArray &ianaId, const QString &zoneInfoDir);

} // namespace KrvWindowsZones
