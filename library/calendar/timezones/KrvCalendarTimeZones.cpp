#include "KrvCalendarTimeZones.h"

#include "KrvCalendarTimeZonesHistory.h"
#include "KrvCalendarTimeZonesPosix.h"
#include "KrvCalendarTimeZonesTZif.h"
#include "KrvCalendarTimeZonesWindows.h"
#include "KrvCalendarTools.h"
#include "KrvExceptions.h"
#include "KrvMathTools.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesGlobals.h"
#include "KrvTimeConstants.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

namespace {

// In floating point: the biases and rule times divided by them keep their fractions.
constexpr double kMinutesPerDay = MinutesPerDay;
constexpr double kMsPerDay = MSecsPerDay;

// Reference and system date-times keep the time of day as |frac| below zero (−10.25 is day −10 at
// 06:00), so adding a bias to the stored number would move a time before day 0 the wrong way.
// The arithmetic and the comparisons run on the linear count day + time and convert back; for
// values of 0 and above the two are the same number.
double ToLinear(double value)
{
    const double day = std::trunc(value);
    return day + std::fabs(value - day);
}

double FromLinear(double linear)
{
    const double day = std::floor(linear);
    return ComposeDayAndTime(day, linear - day);
}

// Moments whose year cannot be named in 32 bits get no daylight time; the conversions then only
// apply the base bias. 1e8 days are some 270,000 years.
bool HasNameableYear(double linear)
{
    return std::isfinite(linear) && std::fabs(linear) < 1e8;
}

std::int32_t YearOf(double linear, TKrvCalendarType calendarType)
{
    const auto rd = static_cast<TKrvRefDate>(std::floor(linear));
    return calendarType == krvJulian ? RefDateToJulianYear(rd) : RefDateToGregorianYear(rd);
}

// The time fields as one signed count; a negative time is kept as two's complement fields.
std::int64_t RuleTimeMs(const TSystemTime &rule)
{
    return std::int64_t{static_cast<std::int16_t>(rule.wHour)} * 3600000
        + std::int64_t{static_cast<std::int16_t>(rule.wMinute)} * 60000
        + std::int64_t{static_cast<std::int16_t>(rule.wSecond)} * 1000 + rule.wMilliseconds;
}

// The moment of one rule in a year, as a linear reference date-time.
double RuleMoment(const TSystemTime &rule, std::int32_t year, TKrvCalendarType calendarType)
{
    TKrvRefDate day = 0;
    if (rule.wYear != 0) {
        const bool valid = calendarType == krvJulian ? ValidJulianYMD(year, rule.wMonth, rule.wDay)
                                                     : ValidGregorianYMD(year, rule.wMonth, rule.wDay);
        if (!valid)
            throw EConvertError(GlobalString(rgInvalidDate));
        day = DateToRefDate(year, rule.wMonth, rule.wDay, calendarType);
    } else {
        // wDay 1..4 are the first to fourth occurrence; every other value means the last, as in the texts.
        const TKrvDayInMonth which = rule.wDay >= 1 && rule.wDay <= 4 ? static_cast<TKrvDayInMonth>(rule.wDay - 1) : dmLast;
        day = NthDOWInMonth(which, year, rule.wMonth, calendarType, rule.wDayOfWeek + 1);
    }
    return day + RuleTimeMs(rule) / kMsPerDay;
}

struct TLinearTransitions {
    double StandardStart;
    double DaylightStart;
};

TLinearTransitions LinearTransitions(const TKrvTimeZoneInfo &zone, std::int32_t year, TKrvCalendarType calendarType)
{
    if (!zone.UseDaylightTime) {
        const double first = DateToRefDate(year, 1, 1, calendarType);
        const double last = DateToRefDate(year, 12, 31, calendarType);
        return {first, last + (kMsPerDay - 1) / kMsPerDay};
    }
    return {RuleMoment(zone.StandardDate, year, calendarType), RuleMoment(zone.DaylightDate, year, calendarType)};
}

// Moments are compared in whole milliseconds: a UTC moment and a change that denote the same
// instant often differ in the last bits of their day fractions. (Below 1e8 days the count is exact.)
std::int64_t ToMs(double linear)
{
    return std::llround(linear * kMsPerDay);
}

// The sound daylight test for a UTC moment: the daylight start is a wall-clock time of standard
// time and the standard start one of daylight time, so each is moved to UTC by the bias then in
// force. At a change the new time applies: daylight from the daylight start on, standard from the
// standard start on. The pattern (inside the year or across the new year) is that of the local
// rules, as for IsDaylightAt.
bool IsDaylightAtUTC(const TKrvTimeZoneInfo &zone, double utc, const TLinearTransitions &local)
{
    const std::int64_t u = ToMs(utc);
    const std::int64_t daylightStart = ToMs(local.DaylightStart) + (std::int64_t{zone.Bias} + zone.StandardBias) * 60000;
    const std::int64_t standardStart = ToMs(local.StandardStart) + (std::int64_t{zone.Bias} + zone.DaylightBias) * 60000;
    if (local.DaylightStart <= local.StandardStart)
        return daylightStart <= u && u < standardStart;
    return u < standardStart || u >= daylightStart;
}

// IsDaylightAt on millisecond counts, for the same reason.
bool IsDaylightAtLocal(double local, const TLinearTransitions &t)
{
    return IsDaylightAt(static_cast<double>(ToMs(local)), static_cast<double>(ToMs(t.StandardStart)),
                        static_cast<double>(ToMs(t.DaylightStart)));
}

double UTCToZoneLinear(const TKrvTimeZoneInfo &zone, TKrvCalendarType calendarType, double utc)
{
    if (!zone.UseDaylightTime || !HasNameableYear(utc))
        return utc - zone.Bias / kMinutesPerDay;
    const TLinearTransitions local = LinearTransitions(zone, YearOf(utc, calendarType), calendarType);
    const double bias = double(zone.Bias) + (IsDaylightAtUTC(zone, utc, local) ? zone.DaylightBias : zone.StandardBias);
    return utc - bias / kMinutesPerDay;
}

double ZoneToUTCLinear(const TKrvTimeZoneInfo &zone, TKrvCalendarType calendarType, double local)
{
    if (!zone.UseDaylightTime || !HasNameableYear(local))
        return local + zone.Bias / kMinutesPerDay;
    const TLinearTransitions t = LinearTransitions(zone, YearOf(local, calendarType), calendarType);
    const bool daylight = IsDaylightAtLocal(local, t);
    return local + (double(zone.Bias) + (daylight ? zone.DaylightBias : zone.StandardBias)) / kMinutesPerDay;
}

// ---------------------------------------------------------------------------------------------
// Records from the tz database.

std::int32_t SecondsToMinutes(std::int32_t seconds)
{
    return static_cast<std::int32_t>(FloorDiv(std::int64_t{seconds} + 30, 60));
}

TSystemTime RuleRecord(const TKrvPosixRule &rule)
{
    TSystemTime r;
    const std::int32_t magnitude = rule.Time < 0 ? -rule.Time : rule.Time;
    const auto field = [&](std::int32_t v) {
        return static_cast<std::uint16_t>(rule.Time < 0 ? -v : v); // two's complement when negative
    };
    r.wHour = field(magnitude / 3600);
    r.wMinute = field(magnitude / 60 % 60);
    r.wSecond = field(magnitude % 60);
    if (rule.Kind == TKrvPosixRule::prMonthWeekDay) {
        r.wMonth = static_cast<std::uint16_t>(rule.Month);
        r.wDay = static_cast<std::uint16_t>(rule.Week);
        r.wDayOfWeek = static_cast<std::uint16_t>(rule.WeekDay);
        return r;
    }
    // "Jn" names the same month and day in every year; "n" counts 29 February, so it is read as
    // the day of a common year (one day late after February in leap years, the nearest fixed day).
    const int dayOfCommonYear = rule.Kind == TKrvPosixRule::prJulian ? rule.Day : std::min(rule.Day + 1, 365);
    const TKrvYMD ymd = RefDateToGregorianYMD(GregorianYMDToRefDate(1, 1, 1) + dayOfCommonYear - 1);
    r.wYear = 1;
    r.wMonth = static_cast<std::uint16_t>(ymd.FMonth);
    r.wDay = static_cast<std::uint16_t>(ymd.FDay);
    return r;
}

void ApplyPosixRule(const TKrvPosixTimeZone &posix, TKrvTimeZoneInfo &zone)
{
    zone.Bias = SecondsToMinutes(posix.StdOffset);
    if (posix.HasDst) {
        zone.DaylightBias = SecondsToMinutes(posix.DstOffset) - zone.Bias;
        zone.DaylightDate = RuleRecord(posix.Start);
        zone.StandardDate = RuleRecord(posix.End);
    }
    zone.UseDaylightTime = zone.StandardDate.wMonth != 0;
}

// Biases and rules of a zone from its file: the POSIX footer, or for files without one the type of
// the last transition (the zone's current time), else its first type. False for a damaged footer.
bool ApplyRules(const TKrvTZifData &data, TKrvTimeZoneInfo &zone)
{
    if (!data.Footer.isEmpty()) {
        TKrvPosixTimeZone posix;
        if (!ParsePosixTimeZone(data.Footer, posix))
            return false;
        ApplyPosixRule(posix, zone);
        return true;
    }
    const std::size_t type = data.TransitionTypes.empty() ? 0 : data.TransitionTypes.back();
    zone.Bias = -SecondsToMinutes(data.LocalTimeTypes[type].UtOffset);
    return true;
}

using KrvWindowsZones::ZonePath;

// The four names of a zone keyed by a Windows identifier; the display name shows zone.Bias.
void NameAfterWindowsId(TKrvTimeZoneInfo &zone, const QByteArray &windowsId)
{
    zone.KeyName = QString::fromUtf8(windowsId);
    zone.DisplayName = KrvWindowsZones::DisplayName(windowsId, zone.Bias);
    zone.StandardName = KrvWindowsZones::StandardName(windowsId);
    zone.DaylightName = KrvWindowsZones::DaylightName(windowsId);
}

// The record of one key whose file is ianaId, or a cleared one when that file is damaged.
TKrvTimeZoneInfo LoadZone(const QByteArray &windowsId, const QByteArray &ianaId, const QString &zoneInfoDir)
{
    TKrvTimeZoneInfo zone;
    TKrvTZifData data;
    if (!ReadTZifFile(ZonePath(zoneInfoDir, ianaId), data) || !ApplyRules(data, zone))
        return TKrvTimeZoneInfo();
    NameAfterWindowsId(zone, windowsId);
    return zone;
}

TKrvTimeZoneInfo UtcZone()
{
    TKrvTimeZoneInfo zone;
    NameAfterWindowsId(zone, "UTC");
    return zone;
}

// A zone that the Windows identifiers do not cover is named after its own abbreviations.
TKrvTimeZoneInfo SystemZone(const QByteArray &ianaId, const QString &zoneInfoDir, const TKrvTZifData &data)
{
    TKrvTimeZoneInfo zone;
    if (!ApplyRules(data, zone))
        return UtcZone();
    const QByteArray windowsId = KrvWindowsZones::FromIanaId(ianaId, zoneInfoDir);
    if (!windowsId.isEmpty()) {
        NameAfterWindowsId(zone, windowsId);
        return zone;
    }
    TKrvPosixTimeZone posix;
    ParsePosixTimeZone(data.Footer, posix);
    const std::size_t type = data.TransitionTypes.empty() ? 0 : data.TransitionTypes.back();
    zone.KeyName = QString::fromUtf8(ianaId);
    zone.StandardName = posix.StdName.isEmpty() ? QString::fromLatin1(data.LocalTimeTypes[type].Abbreviation) : posix.StdName;
    zone.DaylightName = posix.DstName.isEmpty() ? zone.StandardName : posix.DstName;
    zone.DisplayName = KrvWindowsZones::OffsetText(zone.Bias) + u' ' + zone.KeyName;
    return zone;
}

// TZ holding a rule rather than a zone name ("CET-1CEST,M3.5.0,M10.5.0/3").
TKrvTimeZoneInfo ZoneFromPosixText(const QByteArray &text)
{
    TKrvPosixTimeZone posix;
    if (!ParsePosixTimeZone(text, posix))
        return UtcZone();
    TKrvTimeZoneInfo zone;
    ApplyPosixRule(posix, zone);
    zone.KeyName = QString::fromLatin1(text);
    zone.StandardName = posix.StdName;
    zone.DaylightName = posix.HasDst ? posix.DstName : posix.StdName;
    zone.DisplayName = KrvWindowsZones::OffsetText(zone.Bias) + u' ' + zone.KeyName;
    return zone;
}

// "…/zoneinfo/Europe/Berlin" → "Europe/Berlin".
QByteArray IdFromZonePath(const QByteArray &path)
{
    const QByteArray marker = "zoneinfo/";
    const qsizetype at = path.lastIndexOf(marker);
    return at < 0 ? QByteArray() : path.mid(at + marker.size());
}

template <typename Field>
int FindZone(const TKrvTimeZoneArray &zones, const QString &text, Field field)
{
    const QLocale locale;
    const QString wanted = locale.toUpper(text);
    for (int i = 0; i < zones.size(); ++i) {
        if (locale.toUpper(zones[i].*field) == wanted)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Texts.

constexpr const char *kEnglishMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char *kEnglishDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

QString TwoDigits(std::int64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

QString RuleTimeText(const TSystemTime &rule, QChar separator)
{
    const auto h = static_cast<std::int16_t>(rule.wHour);
    const auto m = static_cast<std::int16_t>(rule.wMinute);
    const auto s = static_cast<std::int16_t>(rule.wSecond);
    const bool negative = h < 0 || m < 0 || s < 0;
    const auto abs = [](std::int16_t v) { return v < 0 ? -std::int64_t{v} : std::int64_t{v}; };
    return (negative ? QStringLiteral("-") : QString()) + TwoDigits(abs(h)) + separator + TwoDigits(abs(m)) + separator
        + TwoDigits(abs(s));
}

} // namespace

// ---------------------------------------------------------------------------------------------

void TKrvTimeZoneInfo::Clear()
{
    *this = TKrvTimeZoneInfo();
}

QString DefaultZoneInfoDir()
{
    const QString dir = qEnvironmentVariable("TZDIR");
    return dir.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : dir;
}

std::int32_t GetSystemBias()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    return -SecondsToMinutes(static_cast<std::int32_t>(local.tm_gmtoff));
}

TDateTime NowUTC()
{
    const TKrvClockReading now = ReadLocalClock();
    const double linear = RefDateToDateTime(GregorianYMDToRefDate(now.Date)) + now.Time.TimeValue();
    return FromLinear(linear + GetSystemBias() / kMinutesPerDay);
}

TKrvTimeZoneInfo GetSystemTimeZoneInfo()
{
    return GetSystemTimeZoneInfo(DefaultZoneInfoDir());
}

TKrvTimeZoneInfo GetSystemTimeZoneInfo(const QString &zoneInfoDir)
{
    TKrvTZifData data;
    if (qEnvironmentVariableIsSet("TZ")) {
        QByteArray tz = qgetenv("TZ");
        if (tz.startsWith(':'))
            tz.remove(0, 1);
        if (tz.isEmpty())
            return UtcZone(); // the C library reads an empty TZ as UTC
        const bool isPath = tz.startsWith('/');
        const QString path = isPath ? QFile::decodeName(tz) : ZonePath(zoneInfoDir, tz);
        if (!ReadTZifFile(path, data))
            return ZoneFromPosixText(tz);
        QByteArray id = tz;
        if (isPath) {
            const QByteArray dir = QFile::encodeName(zoneInfoDir) + '/';
            id = tz.startsWith(dir) ? tz.mid(dir.size()) : IdFromZonePath(tz);
            if (id.isEmpty())
                id = tz;
        }
        return SystemZone(id, zoneInfoDir, data);
    }
    const QByteArray localtime = "/etc/localtime";
    if (!ReadTZifFile(QFile::decodeName(localtime), data))
        return UtcZone();
    QByteArray id = IdFromZonePath(QFile::encodeName(QFile::symLinkTarget(QFile::decodeName(localtime))));
    if (id.isEmpty()) {
        QFile named(QStringLiteral("/etc/timezone"));
        if (named.open(QIODevice::ReadOnly))
            id = named.readLine(256).trimmed();
    }
    if (id.isEmpty())
        id = localtime;
    return SystemZone(id, zoneInfoDir, data);
}

QString BiasToText(std::int32_t bias)
{
    const std::int64_t magnitude = bias < 0 ? -std::int64_t{bias} : std::int64_t{bias};
    return QStringLiteral("(%1%2%3)").arg(QChar(bias > 0 ? u'-' : u'+')).arg(TwoDigits(magnitude / 60), TwoDigits(magnitude % 60));
}

QString DateTimeToZoneText(std::int32_t bias, TDateTime value)
{
    TKrvYMD ymd;
    TKrvHMS hms;
    DateTimeToYMDHMS(value, ymd, hms);
    const int month = ymd.FMonth >= 1 && ymd.FMonth <= 12 ? ymd.FMonth : 1;
    return TwoDigits(ymd.FDay) + u' ' + QLatin1StringView(kEnglishMonths[month - 1]) + u' ' + TwoDigits(FloorMod(ymd.FYear, 100))
        + u' ' + TwoDigits(hms.FHour) + u':' + TwoDigits(hms.FMinute) + u':' + TwoDigits(hms.FSecond) + u' ' + BiasToText(bias);
}

QString DateTimeToZoneTextDOW(std::int32_t bias, TDateTime value)
{
    const TKrvYMD ymd = DateTimeToYMD(value);
    const int dow = ymd.FDayOfWeek >= 1 && ymd.FDayOfWeek <= 7 ? ymd.FDayOfWeek : 1;
    return QLatin1StringView(kEnglishDays[dow - 1]) + QStringLiteral(", ") + DateTimeToZoneText(bias, value);
}

QString TransitionRuleToText(const TSystemTime &rule, const TFormatSettings &formatSettings)
{
    if (rule.wMonth == 0)
        return {};
    const QString month = rule.wMonth <= 12 ? formatSettings.LongMonthNames[rule.wMonth] : QString();
    const QString at = QStringLiteral(" at ") + RuleTimeText(rule, formatSettings.TimeSeparator);
    if (rule.wYear != 0)
        return QString::number(rule.wDay) + u' ' + month + at;
    static const QString kOrdinals[] = {QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                                        QStringLiteral("4th")};
    const QString ordinal = rule.wDay >= 1 && rule.wDay <= 4 ? kOrdinals[rule.wDay - 1] : QStringLiteral("Last");
    const QString day = rule.wDayOfWeek <= 6 ? formatSettings.LongDayNames[rule.wDayOfWeek + 1] : QString();
    return ordinal + u' ' + day + QStringLiteral(" of ") + month + at;
}

QString TransitionRuleToText(const TSystemTime &rule)
{
    return TransitionRuleToText(rule, RegionalFormatSettings());
}

void GetTimeZoneKeyNames(QStringList &names)
{
    GetTimeZoneKeyNames(names, DefaultZoneInfoDir());
}

void GetTimeZoneKeyNames(QStringList &names, const QString &zoneInfoDir)
{
    names.clear();
    for (const char *id : KrvWindowsZones::Ids()) {
        if (!KrvWindowsZones::ZoneFileId(id, zoneInfoDir).isEmpty())
            names.append(QString::fromLatin1(id));
    }
}

void LoadTimeZones(TKrvTimeZoneArray &zones)
{
    LoadTimeZones(zones, DefaultZoneInfoDir());
}

void LoadTimeZones(TKrvTimeZoneArray &zones, const QString &zoneInfoDir)
{
    // The keys of GetTimeZoneKeyNames, each file looked up once.
    TKrvTimeZoneArray loaded;
    for (const char *id : KrvWindowsZones::Ids()) {
        const QByteArray ianaId = KrvWindowsZones::ZoneFileId(id, zoneInfoDir);
        if (!ianaId.isEmpty())
            loaded.append(LoadZone(id, ianaId, zoneInfoDir));
    }
    if (loaded.isEmpty())
        return;
    SortTimeZones(loaded);
    zones = std::move(loaded);
}

void SortTimeZones(TKrvTimeZoneArray &zones)
{
    std::stable_sort(zones.begin(), zones.end(), [](const TKrvTimeZoneInfo &a, const TKrvTimeZoneInfo &b) {
        if (a.Bias != b.Bias)
            return a.Bias > b.Bias;
        if (const int byName = a.DisplayName.compare(b.DisplayName, Qt::CaseInsensitive))
            return byName < 0;
        return a.KeyName < b.KeyName;
    });
}

void AddDisplayNames(const TKrvTimeZoneArray &zones, QStringList &list)
{
    for (const TKrvTimeZoneInfo &zone : zones)
        list.append(zone.DisplayName);
}

void GetTransitionDates(const TKrvTimeZoneInfo &zone, std::int32_t year, TDateTime &standardStart, TDateTime &daylightStart)
{
    const TLinearTransitions t = LinearTransitions(zone, year, krvGregorian);
    standardStart = FromLinear(t.StandardStart - DateTimeEpoch);
    daylightStart = FromLinear(t.DaylightStart - DateTimeEpoch);
}

void GetTransitionRefDates(const TKrvTimeZoneInfo &zone, std::int32_t year, TKrvCalendarType calendarType,
                           TKrvRefDateTime &standardStart, TKrvRefDateTime &daylightStart)
{
    const TLinearTransitions t = LinearTransitions(zone, year, calendarType);
    standardStart = FromLinear(t.StandardStart);
    daylightStart = FromLinear(t.DaylightStart);
}

bool IsDaylightAt(double t, double standardStart, double daylightStart)
{
    if (daylightStart <= standardStart)
        return daylightStart < t && t < standardStart;
    return t < standardStart || t > daylightStart;
}

TDateTime UTCToZoneDateTime(const TKrvTimeZoneInfo &zone, TDateTime utc)
{
    return FromLinear(UTCToZoneLinear(zone, krvGregorian, ToLinear(utc) + DateTimeEpoch) - DateTimeEpoch);
}

TKrvRefDateTime UTCToZoneRefDateTime(const TKrvTimeZoneInfo &zone, TKrvCalendarType calendarType, TKrvRefDateTime utc)
{
    return FromLinear(UTCToZoneLinear(zone, calendarType, ToLinear(utc)));
}

TKrvRefDateTime ZoneToUTCRefDateTime(const TKrvTimeZoneInfo &zone, TKrvCalendarType calendarType, TKrvRefDateTime local)
{
    return FromLinear(ZoneToUTCLinear(zone, calendarType, ToLinear(local)));
}

TKrvRefDateTime ConvertBetweenZones(const TKrvTimeZoneInfo &fromZone, const TKrvTimeZoneInfo &toZone,
                                    TKrvCalendarType calendarType, TKrvRefDateTime value)
{
    return UTCToZoneRefDateTime(toZone, calendarType, ZoneToUTCRefDateTime(fromZone, calendarType, value));
}

std::int32_t GetZoneBiasAt(const TKrvTimeZoneInfo &zone, TDateTime value)
{
    const double linear = ToLinear(value) + DateTimeEpoch;
    if (!zone.UseDaylightTime || !HasNameableYear(linear))
        return zone.Bias;
    const TLinearTransitions t = LinearTransitions(zone, YearOf(linear, krvGregorian), krvGregorian);
    // Summed in 64 bits; out-of-range records wrap instead of overflowing.
    return static_cast<std::int32_t>(std::int64_t{zone.Bias} + (IsDaylightAtLocal(linear, t) ? zone.DaylightBias : zone.StandardBias));
}

std::int32_t GetZoneBiasNow(const TKrvTimeZoneInfo &zone)
{
    const TKrvClockReading now = ReadLocalClock();
    return GetZoneBiasAt(zone, ComposeDayAndTime(RefDateToDateTime(GregorianYMDToRefDate(now.Date)), now.Time.TimeValue()));
}

int FindLocalTimeZone(const TKrvTimeZoneArray &zones)
{
    return FindLocalTimeZone(zones, DefaultZoneInfoDir());
}

int FindLocalTimeZone(const TKrvTimeZoneArray &zones, const QString &zoneInfoDir)
{
    const TKrvTimeZoneInfo system = GetSystemTimeZoneInfo(zoneInfoDir);
    for (int i = 0; i < zones.size(); ++i) {
        if (zones[i].Bias == system.Bias && zones[i].StandardName == system.StandardName)
            return i;
    }
    return -1;
}

int FindZoneByKeyName(const TKrvTimeZoneArray &zones, const QString &text)
{
    return FindZoneByKeyName(zones, text, DefaultZoneInfoDir());
}

int FindZoneByKeyName(const TKrvTimeZoneArray &zones, const QString &text, const QString &zoneInfoDir)
{
    const int found = FindZone(zones, text, &TKrvTimeZoneInfo::KeyName);
    if (found >= 0)
        return found;
    // Only as the database spells one of its own names: the text itself never becomes a path.
    const QByteArray ianaId = KrvWindowsZones::ListedZoneId(text, zoneInfoDir);
    if (ianaId.isEmpty())
        return -1;
    const QByteArray windowsId = KrvWindowsZones::FromIanaId(ianaId, zoneInfoDir);
    return windowsId.isEmpty() ? -1 : FindZone(zones, QString::fromUtf8(windowsId), &TKrvTimeZoneInfo::KeyName);
}

int FindZoneByDisplayName(const TKrvTimeZoneArray &zones, const QString &text)
{
    return FindZone(zones, text, &TKrvTimeZoneInfo::DisplayName);
}

int FindZoneByStandardName(const TKrvTimeZoneArray &zones, const QString &text)
{
    return FindZone(zones, text, &TKrvTimeZoneInfo::StandardName);
}

int FindZoneByDaylightName(const TKrvTimeZoneArray &zones, const QString &text)
{
    return FindZone(zones, text, &TKrvTimeZoneInfo::DaylightName);
}

bool ZoneRuleFromTZif(const TKrvTZifData &data, TKrvTimeZoneInfo &zone)
{
    zone = TKrvTimeZoneInfo();
    return ApplyRules(data, zone);
}
