/*
 * Maps between Windows zone identifiers and tz database names on top of Qt's CLDR tables, checking
 * candidates against the zone files actually present under a zoneinfo directory. A fixed list of
 * Windows identifiers and a table of renamed zones let a CLDR spelling be tried in its current
 * form and back. Lookups of user-given names go through a per-directory list of the database's own
 * names, built once from tzdata.zi or from a scan of the directory and then kept under a mutex for
 * the life of the process. Links are recognised by comparing the device and inode of the files
 * they resolve to.
 */
#include "KrvCalendarTimeZonesWindows.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimeZone>
#include <array>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>

namespace {

// Generated from Qt 6.4.2's CLDR table: every Windows identifier that ianaIdToWindowsId gives for a
// zone of tzdata 2025b, sorted as the registry lists keys. The test WindowsIdsMatchQt keeps the
// list in step with the Qt in use.
constexpr std::array<const char *, 139> kWindowsIds = {
    "Afghanistan Standard Time",
    "Alaskan Standard Time",
    "Aleutian Standard Time",
    "Altai Standard Time",
    "Arab Standard Time",
    "Arabian Standard Time",
    "Arabic Standard Time",
    "Argentina Standard Time",
    "Astrakhan Standard Time",
    "Atlantic Standard Time",
    "AUS Central Standard Time",
    "Aus Central W. Standard Time",
    "AUS Eastern Standard Time",
    "Azerbaijan Standard Time",
    "Azores Standard Time",
    "Bahia Standard Time",
    "Bangladesh Standard Time",
    "Belarus Standard Time",
    "Bougainville Standard Time",
    "Canada Central Standard Time",
    "Cape Verde Standard Time",
    "Caucasus Standard Time",
    "Cen. Australia Standard Time",
    "Central America Standard Time",
    "Central Asia Standard Time",
    "Central Brazilian Standard Time",
    "Central Europe Standard Time",
    "Central European Standard Time",
    "Central Pacific Standard Time",
    "Central Standard Time",
    "Central Standard Time (Mexico)",
    "Chatham Islands Standard Time",
    "China Standard Time",
    "Cuba Standard Time",
    "Dateline Standard Time",
    "E. Africa Standard Time",
    "E. Australia Standard Time",
    "E. Europe Standard Time",
    "E. South America Standard Time",
    "Easter Island Standard Time",
    "Eastern Standard Time",
    "Eastern Standard Time (Mexico)",
    "Egypt Standard Time",
    "Ekaterinburg Standard Time",
    "Fiji Standard Time",
    "FLE Standard Time",
    "Georgian Standard Time",
    "GMT Standard Time",
    "Greenland Standard Time",
    "Greenwich Standard Time",
    "GTB Standard Time",
    "Haiti Standard Time",
    "Hawaiian Standard Time",
    "India Standard Time",
    "Iran Standard Time",
    "Israel Standard Time",
    "Jordan Standard Time",
    "Kaliningrad Standard Time",
    "Korea Standard Time",
    "Libya Standard Time",
    "Line Islands Standard Time",
    "Lord Howe Standard Time",
    "Magadan Standard Time",
    "Magallanes Standard Time",
    "Marquesas Standard Time",
    "Mauritius Standard Time",
    "Middle East Standard Time",
    "Montevideo Standard Time",
    "Morocco Standard Time",
    "Mountain Standard Time",
    "Mountain Standard Time (Mexico)",
    "Myanmar Standard Time",
    "N. Central Asia Standard Time",
    "Namibia Standard Time",
    "Nepal Standard Time",
    "New Zealand Standard Time",
    "Newfoundland Standard Time",
    "Norfolk Standard Time",
    "North Asia East Standard Time",
    "North Asia Standard Time",
    "North Korea Standard Time",
    "Omsk Standard Time",
    "Pacific SA Standard Time",
    "Pacific Standard Time",
    "Pacific Standard Time (Mexico)",
    "Pakistan Standard Time",
    "Paraguay Standard Time",
    "Qyzylorda Standard Time",
    "Romance Standard Time",
    "Russia Time Zone 10",
    "Russia Time Zone 11",
    "Russia Time Zone 3",
    "Russian Standard Time",
    "SA Eastern Standard Time",
    "SA Pacific Standard Time",
    "SA Western Standard Time",
    "Saint Pierre Standard Time",
    "Sakhalin Standard Time",
    "Samoa Standard Time",
    "Sao Tome Standard Time",
    "Saratov Standard Time",
    "SE Asia Standard Time",
    "Singapore Standard Time",
    "South Africa Standard Time",
    "South Sudan Standard Time",
    "Sri Lanka Standard Time",
    "Sudan Standard Time",
    "Syria Standard Time",
    "Taipei Standard Time",
    "Tasmania Standard Time",
    "Tocantins Standard Time",
    "Tokyo Standard Time",
    "Tomsk Standard Time",
    "Tonga Standard Time",
    "Transbaikal Standard Time",
    "Turkey Standard Time",
    "Turks And Caicos Standard Time",
    "Ulaanbaatar Standard Time",
    "US Eastern Standard Time",
    "US Mountain Standard Time",
    "UTC",
    "UTC+12",
    "UTC+13",
    "UTC-02",
    "UTC-08",
    "UTC-09",
    "UTC-11",
    "Venezuela Standard Time",
    "Vladivostok Standard Time",
    "Volgograd Standard Time",
    "W. Australia Standard Time",
    "W. Central Africa Standard Time",
    "W. Europe Standard Time",
    "W. Mongolia Standard Time",
    "West Asia Standard Time",
    "West Bank Standard Time",
    "West Pacific Standard Time",
    "Yakutsk Standard Time",
    "Yukon Standard Time",
};

// Older spellings that CLDR (and so Qt 6.4) still uses for default zones, with the names the tz
// database uses today. Some distributions ship the older names only in an optional package.
struct TRenamedZone {
    const char *CldrId;
    const char *TzId;
};
// Searched linearly in both directions by CurrentSpelling and CldrSpelling; each name occurs once
// in its column.
constexpr TRenamedZone kRenamedZones[] = {
    {"America/Buenos_Aires", "America/Argentina/Buenos_Aires"},
    {"America/Godthab", "America/Nuuk"},
    {"America/Indianapolis", "America/Indiana/Indianapolis"},
    {"Asia/Calcutta", "Asia/Kolkata"},
    {"Asia/Katmandu", "Asia/Kathmandu"},
    {"Asia/Rangoon", "Asia/Yangon"},
    {"Europe/Kiev", "Europe/Kyiv"},
};

// DisplayName stops adding cities once this many distinct ones are collected.
constexpr int kMaxCities = 4;

// stat follows symbolic links, so a link to a zone file counts; directories and missing paths do
// not.
bool FileExists(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Empty when the identifier is not one of the older spellings, so callers test isEmpty before
// trying the result.
QByteArray CurrentSpelling(const QByteArray &cldrId)
{
    for (const TRenamedZone &r : kRenamedZones) {
        if (cldrId == r.CldrId)
            return r.TzId;
    }
    return {};
}

QByteArray CldrSpelling(const QByteArray &tzId)
{
    for (const TRenamedZone &r : kRenamedZones) {
        if (tzId == r.TzId)
            return r.CldrId;
    }
    return {};
}

// "Europe/Isle_of_Man" → "Isle of Man"; the Etc/ zones name no place.
QString CityOf(const QByteArray &ianaId)
{
    // Names without a slash ("UTC") and Etc/ names give no city; otherwise the last component is
    // used, so "America/Argentina/Buenos_Aires" gives "Buenos Aires".
    if (ianaId.startsWith("Etc/") || !ianaId.contains('/'))
        return {};
    QString city = QString::fromUtf8(ianaId.mid(ianaId.lastIndexOf('/') + 1));
    city.replace(u'_', u' ');
    return city;
}

QByteArray AreaOf(const QByteArray &ianaId)
{
    // Only the first component: "America/Argentina/Salta" gives "America", and a name without a
    // slash gives an empty area.
    const qsizetype slash = ianaId.indexOf('/');
    return slash < 0 ? QByteArray() : ianaId.left(slash);
}

struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool Valid = false;
    // Two invalid identities never compare equal, so two paths that both fail to stat are not
    // taken for the same file.
    bool operator==(const TFileIdentity &o) const { return Valid && o.Valid && Device == o.Device && Inode == o.Inode; }
};

// Because stat resolves symbolic links, a link and its target give the same device and inode, as
// hard links do too.
TFileIdentity IdentityOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {st.st_dev, st.st_ino, true};
}

// Keys of the list of zone names: ASCII lower case, as every name of the database is ASCII.
QByteArray FoldedName(QByteArrayView name)
{
    // Both the listed names and the names looked up pass through this, so matching ignores letter
    // case: "EUROPE/berlin" and "Europe/Berlin" share the key "europe/berlin".
    return name.toByteArray().toLower();
}

using TZoneNameList = QHash<QByteArray, QByteArray>; // folded name → the database's spelling

// "Z Europe/Berlin …" and "L Europe/Berlin Arctic/Longyearbyen" (target, then the link's name).
void ReadZiIndex(QFile &file, TZoneNameList &names)
{
    while (!file.atEnd()) {
        // Lines are read at most 4096 bytes at a time. simplified() collapses runs of whitespace,
        // so the fields split on single spaces. Zone lines add their second field and link lines
        // their third, the link's own name; a later line whose folded name repeats an earlier one
        // replaces it.
        const QByteArray line = file.readLine(4096);
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[0] == "Z")
            names.insert(FoldedName(fields[1]), fields[1]);
        else if (fields.size() >= 3 && fields[0] == "L")
            names.insert(FoldedName(fields[2]), fields[2]);
    }
}

// Regular files (or links to them) that start as TZif files, below the directory; the bounds keep a
// damaged or foreign directory from taking long.
void ReadZoneFiles(const QString &zoneInfoDir, TZoneNameList &names)
{
    // Counts every entry the iterator yields, skipped ones included, so at most this many paths
    // are visited.
    constexpr int kMaxEntries = 20000;
    const QDir root(zoneInfoDir);
    QDirIterator it(zoneInfoDir, QDir::Files, QDirIterator::Subdirectories);
    for (int seen = 0; it.hasNext() && seen < kMaxEntries; ++seen) {
        const QString path = it.next();
        const QByteArray id = root.relativeFilePath(path).toUtf8();
        // Drops paths outside the root, the posix/ and right/ copies, any name containing a dot,
        // and the localtime and posixrules entries, so none of these become listed names.
        if (id.startsWith("..") || id.startsWith("posix/") || id.startsWith("right/") || id.contains('.') || id == "localtime"
            || id == "posixrules")
            continue;
        QFile file(path);
        // Only the 4-byte magic is checked here; the file is not decoded.
        if (file.open(QIODevice::ReadOnly) && file.read(4) == "TZif")
            names.insert(FoldedName(id), id);
    }
}

const TZoneNameList &ZoneNames(const QString &zoneInfoDir)
{
    // Lists are never refreshed. A directory's list is built once, under the lock, even when
    // several threads ask at the same time.
    static std::mutex mutex;
    static std::map<QString, TZoneNameList> lists;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = lists.find(zoneInfoDir);
    if (found != lists.end())
        return found->second;
    // References to std::map elements stay valid as other directories are added, so the returned
    // reference remains usable after the lock is released. A directory with neither an index nor
    // zone files keeps an empty list.
    TZoneNameList &names = lists[zoneInfoDir];
    QFile index(zoneInfoDir + QStringLiteral("/tzdata.zi"));
    // The index is preferred; the directory is scanned only when tzdata.zi cannot be opened.
    if (index.open(QIODevice::ReadOnly))
        ReadZiIndex(index, names);
    else
        ReadZoneFiles(zoneInfoDir, names);
    return names;
}

} // namespace

namespace KrvWindowsZones {

QByteArray ListedZoneId(const QString &name, const QString &zoneInfoDir)
{
    // Length 1 to 255 and only characters 0x21 to 0x7E: no spaces, control characters or
    // non-ASCII. This makes toLatin1 below keep the name unchanged.
    if (name.isEmpty() || name.size() > 255)
        return {};
    for (const QChar c : name) {
        if (c.unicode() > 0x7e || c.unicode() < 0x21)
            return {};
    }
    return ZoneNames(zoneInfoDir).value(FoldedName(name.toLatin1()));
}

QString ZonePath(const QString &zoneInfoDir, const QByteArray &ianaId)
{
    // Plain concatenation with no checking: "Europe/Berlin" under "/usr/share/zoneinfo" gives
    // "/usr/share/zoneinfo/Europe/Berlin".
    return zoneInfoDir + u'/' + QString::fromUtf8(ianaId);
}

std::span<const char *const> Ids()
{
    // The span views the static array, so it stays valid for the whole program.
    return kWindowsIds;
}

QByteArray ZoneFileId(const QByteArray &windowsId, const QString &zoneInfoDir)
{
    // Empty when Qt knows no default zone for the identifier.
    const QByteArray cldrId = QTimeZone::windowsIdToDefaultIanaId(windowsId);
    if (cldrId.isEmpty())
        return {};
    // The CLDR spelling is tried first, and the current spelling only when that file is missing.
    // So when only Asia/Kolkata exists, a default of Asia/Calcutta yields Asia/Kolkata.
    if (FileExists(ZonePath(zoneInfoDir, cldrId)))
        return cldrId;
    const QByteArray tzId = CurrentSpelling(cldrId);
    if (!tzId.isEmpty() && FileExists(ZonePath(zoneInfoDir, tzId)))
        return tzId;
    return {};
}

QString StandardName(const QByteArray &windowsId)
{
    return QString::fromUtf8(windowsId);
}

QString DaylightName(const QByteArray &windowsId)
{
    QString name = QString::fromUtf8(windowsId);
    // "Standard" is eight characters, so replacing eight from the first match turns "Pacific
    // Standard Time" into "Pacific Daylight Time"; names without the phrase come back unchanged.
    const qsizetype at = name.indexOf(QStringLiteral("Standard Time"));
    if (at >= 0)
        name.replace(at, 8, QStringLiteral("Daylight"));
    return name;
}

QString OffsetText(int bias)
{
    // The bias is in minutes; widening to 64 bits keeps the negation of the lowest int from
    // overflowing.
    const std::int64_t east = -std::int64_t{bias}; // the text shows the offset from UTC, the bias is its negation
    const std::int64_t minutes = east < 0 ? -east : east;
    // Zero shows as "(UTC+00:00)". Hours are padded to at least two digits and minutes always take
    // two: bias -345 gives "(UTC+05:45)".
    return QStringLiteral("(UTC%1%2:%3)")
        .arg(QChar(east < 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QChar(u'0'))
        .arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString DisplayName(const QByteArray &windowsId, int bias)
{
    const QString text = OffsetText(bias) + u' ';

    // The default zone's city first, then the others of its area, then the rest, in CLDR order;
    // cities are named as the tz database names them today.
    const QByteArray defaultId = QTimeZone::windowsIdToDefaultIanaId(windowsId);
    const QList<QByteArray> all = QTimeZone::windowsIdToIanaIds(windowsId);
    // The default zone is placed first even when Qt's list for the identifier lacks it. The two
    // loops then add the other zones of its area and then the rest, each keeping Qt's order.
    QList<QByteArray> ordered{defaultId};
    for (const QByteArray &id : all) {
        if (id != defaultId && AreaOf(id) == AreaOf(defaultId))
            ordered.append(id);
    }
    for (const QByteArray &id : all) {
        if (AreaOf(id) != AreaOf(defaultId))
            ordered.append(id);
    }
    QStringList cities;
    for (const QByteArray &id : ordered) {
        // Older names are shown in today's spelling. Two zones that give the same city count once,
        // and Etc/ or slash-less names add none.
        const QByteArray current = CurrentSpelling(id);
        const QString city = CityOf(current.isEmpty() ? id : current);
        if (!city.isEmpty() && !cities.contains(city))
            cities.append(city);
        if (cities.size() == kMaxCities)
            break;
    }
    // Without any city, for instance when every zone is an Etc/ one, the identifier's own text is
    // shown with " Standard Time" removed: bias -720 with "UTC+12" gives "(UTC+12:00) UTC+12".
    if (!cities.isEmpty())
        return text + cities.join(u", ");
    if (windowsId == "UTC")
        return text + QStringLiteral("Coordinated Universal Time");
    QString name = QString::fromUtf8(windowsId);
    name.remove(QStringLiteral(" Standard Time"));
    return text + name;
}

QByteArray FromIanaId(const QByteArray &ianaId, const QString &zoneInfoDir)
{
    if (ianaId.isEmpty())
        return {};
    // Qt's table is tried first with the name as given.
    QByteArray windowsId = QTimeZone::ianaIdToWindowsId(ianaId);
    if (!windowsId.isEmpty())
        return windowsId;
    // A current name with an older CLDR spelling is looked up by that spelling. That answer is
    // returned even when empty, without trying files.
    const QByteArray cldrId = CldrSpelling(ianaId);
    if (!cldrId.isEmpty())
        return QTimeZone::ianaIdToWindowsId(cldrId);

    // A link of the database ("UTC", "Asia/Saigon") is the very file of a zone the table names.
    // Links also join zones of different identifiers, so the default zones are tried first.
    const TFileIdentity wanted = IdentityOf(ZonePath(zoneInfoDir, ianaId));
    // A name whose path does not stat as a regular file cannot be matched by identity.
    if (!wanted.Valid)
        return {};
    // A candidate matches when its file, or the file of its current spelling, has the same device
    // and inode as the wanted one.
    const auto sameFile = [&](const QByteArray &candidate) {
        if (IdentityOf(ZonePath(zoneInfoDir, candidate)) == wanted)
            return true;
        const QByteArray tzId = CurrentSpelling(candidate);
        return !tzId.isEmpty() && IdentityOf(ZonePath(zoneInfoDir, tzId)) == wanted;
    };
    // The first pass tries only each identifier's default zone, in list order. A file shared
    // through links therefore goes to the identifier it is the default of before any identifier
    // that merely includes it.
    for (const char *id : kWindowsIds) {
        if (sameFile(QTimeZone::windowsIdToDefaultIanaId(id)))
            return id;
    }
    // The second pass tries every zone of every identifier, and the first hit in list order wins;
    // each candidate costs one or two stat calls.
    for (const char *id : kWindowsIds) {
        for (const QByteArray &candidate : QTimeZone::windowsIdToIanaIds(id)) {
            if (sameFile(candidate))
                return id;
        }
    }
    return {};
}

} // namespace KrvWindowsZones
