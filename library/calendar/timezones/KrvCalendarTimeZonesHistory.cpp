/*
 * Turns TZif zone data into a table of UTC offset changes: the file's listed changes first, then
 * the changes of its POSIX footer rule over some 400 years, so that later instants can be moved
 * back by whole 400-year cycles. A bucket index over the change times speeds up counting the
 * changes at or before an instant. TypeIndexAt answers for a UTC second, and LookupLocal for a
 * local second, which it sorts into unique, repeated or skipped. One database per zoneinfo
 * directory maps Windows key names to these histories, and single zone files are cached by path,
 * both under a mutex. The reading functions use a history only when its zone's current rule
 * matches the caller's record, and otherwise use the record's own rules.
 */
#include "KrvCalendarTimeZonesHistory.h"

#include "KrvCalendarTimeZonesWindows.h"
#include "KrvCalendarTools.h"
#include "KrvMathTools.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 400 Gregorian years: 146,097 days, a whole number of weeks, so every POSIX rule repeats.
constexpr std::int64_t kCycleYears = 400;
constexpr std::int64_t kCycleSeconds = 146097 * kSecondsPerDay;
// The bucket index starts no earlier than 1800; older listed changes (a "big bang" entry of some
// files) are found by binary search.
constexpr std::int64_t kIndexFloor = -5364662400; // 1800-01-01 00:00 UTC
// Caps the bucket index at 32,768 entries; BuildIndex widens the buckets rather than adding more.
constexpr std::size_t kMaxBuckets = 1 << 15;
// Local and UTC instants are kept within some 270,000 years of 1970, as the zone records do.
constexpr double kMaxLinearDays = 1e8;
// Changes a file may list: from the "big bang" entry some compilers write (−2^59) to as far the
// other way; anything beyond is damage. Lookups clamp to a wider range so that no arithmetic on
// an instant can overflow.
constexpr std::int64_t kMaxListedSecond = std::int64_t{1} << 59;
constexpr std::int64_t kMaxLookupSecond = std::int64_t{1} << 61;

// Days from 1970-01-01 of a proleptic Gregorian date (the month may run one past December).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // January and February count as months 11 and 12 of the year before, so the leap day ends the
    // counted year; with m = 13 the year stays and the result is 1 January of the next year.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked case 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135,080; 4 × 146,097 +
    // 135,080 = 719,468, which the subtraction brings to 0.
    return era * 146097 + doe - 719468;
}

// The year-only inverse of DaysFromCivil: the proleptic Gregorian year that holds a day count from
// 1970.
constexpr std::int64_t YearOfDays(std::int64_t days)
{
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    // Era days run from 1 March, so month positions 10 and 11 (January and February) belong to the
    // next civil year.
    return yoe + era * 400 + (mp >= 10 ? 1 : 0);
}

constexpr bool IsLeap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The local wall-clock second of a rule's change in a year.
std::int64_t RuleLocalSecond(const TKrvPosixRule &rule, std::int64_t year)
{
    std::int64_t days = 0;
    switch (rule.Kind) {
    case TKrvPosixRule::prJulian: // 1..365, 29 February never counted
        // Jn never counts 29 February: in a leap year days from 60 on move one later, so J60 of
        // 2024 is 1 March.
        days = DaysFromCivil(year, 1, 1) + rule.Day - 1 + (IsLeap(year) && rule.Day >= 60 ? 1 : 0);
        break;
    case TKrvPosixRule::prZeroBased:
        // n counts from 0 and does count 29 February.
        days = DaysFromCivil(year, 1, 1) + rule.Day;
        break;
    case TKrvPosixRule::prMonthWeekDay: {
        const std::int64_t first = DaysFromCivil(year, rule.Month, 1);
        const std::int64_t next = DaysFromCivil(year, rule.Month + 1, 1);
        // Weekday with 0 = Sunday; day 0 is 1970-01-01, a Thursday, hence the + 4.
        const std::int64_t firstWeekDay = FloorMod(first + 4, 7); // 1970-01-01 was a Thursday
        // The month's first wanted weekday, then Week − 1 weeks on; a week 5 that runs past the
        // month steps back, so 5 means the last. October 2023 starts on a Sunday: M10.5.0 gives 1
        // + 28 = 29 October.
        days = first + FloorMod(rule.WeekDay - firstWeekDay, 7) + std::int64_t{rule.Week - 1} * 7;
        while (days >= next)
            days -= 7;
        break;
    }
    }
    // rule.Time is added as seconds after local midnight and may be negative or more than a day.
    return days * kSecondsPerDay + rule.Time;
}

bool OffsetInRange(std::int64_t offset)
{
    return offset >= TKrvZoneHistory::MinOffset && offset <= TKrvZoneHistory::MaxOffset;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TKrvZoneHistory::TKrvZoneHistory()
{
    // The single type of a default or failed history: offset 0, no daylight time, abbreviation
    // UTC.
    FTypes.push_back({0, false, QStringLiteral("UTC")});
}

bool TKrvZoneHistory::ReadFile(const QString &path, QString *error)
{
    TKrvTZifData data;
    // A failed read leaves the default UTC history, never half-read data; the error text tells a
    // missing file from an unreadable one.
    if (!ReadTZifFile(path, data)) {
        *this = TKrvZoneHistory();
        if (error)
            *error = QFile::exists(path) ? QStringLiteral("damaged zone file") : QStringLiteral("zone file not found");
        return false;
    }
    return Assign(data, error);
}

bool TKrvZoneHistory::Assign(const TKrvTZifData &data, QString *error)
{
    // Every failure resets to the default history before it reports, so callers get either the
    // whole file or UTC.
    const auto fail = [&](const QString &why) {
        *this = TKrvZoneHistory();
        if (error)
            *error = why;
        return false;
    };
    *this = TKrvZoneHistory();
    // Drops the default UTC type so that type indices match the file's local time types one for
    // one.
    FTypes.clear();
    if (data.LocalTimeTypes.empty() || data.TransitionTimes.size() != data.TransitionTypes.size())
        return fail(QStringLiteral("damaged zone file"));
    for (const TKrvTZifLocalTimeType &t : data.LocalTimeTypes) {
        if (!OffsetInRange(t.UtOffset))
            return fail(QStringLiteral("damaged zone file: offset %1 s out of range").arg(t.UtOffset));
        FTypes.push_back({t.UtOffset, t.IsDst, QString::fromLatin1(t.Abbreviation)});
    }
    for (std::size_t k = 0; k < data.TransitionTimes.size(); ++k) {
        // Each change must name an existing type and come strictly after the one before, because
        // the bucket index and the binary searches rely on strictly rising times.
        if (data.TransitionTypes[k] >= FTypes.size() || (k > 0 && data.TransitionTimes[k] <= data.TransitionTimes[k - 1]))
            return fail(QStringLiteral("damaged zone file"));
        if (data.TransitionTimes[k] < -kMaxListedSecond || data.TransitionTimes[k] > kMaxListedSecond)
            return fail(QStringLiteral("damaged zone file: change time out of range"));
    }
    FTimes = data.TransitionTimes;
    FTypeOf.assign(data.TransitionTypes.begin(), data.TransitionTypes.end());
    // FListedCount separates the file's own changes from those appended from the rule;
    // AppendRuleChanges rewrites only appended ones.
    FListedCount = FTimes.size();
    FBeforeType = 0; // RFC 8536: the first type applies before the first change

    TKrvPosixTimeZone posix;
    if (!data.Footer.isEmpty()) {
        if (!ParsePosixTimeZone(data.Footer, posix))
            return fail(QStringLiteral("damaged zone file: unreadable rule '%1'").arg(QString::fromLatin1(data.Footer)));
        FHasFooter = true;
        // The rule's types follow the file's types, so the standard type's index is the count so
        // far and the daylight type's index is the next one.
        const int stdType = static_cast<int>(FTypes.size());
        // POSIX offsets are used as UTC = local + offset (see AppendRuleChanges), while type
        // offsets give local = UTC + offset, hence the negation.
        FTypes.push_back({-posix.StdOffset, false, posix.StdName});
        // Without daylight time, one change one second after the last listed one switches to the
        // rule's type unless the last listed type already equals it; with nothing listed, that
        // type holds for all time.
        if (!posix.HasDst) {
            // After the last listed change (or always, without one) the rule's only type.
            if (FTimes.empty())
                FBeforeType = stdType;
            else if (FTypes[FTypeOf.back()] != FTypes.back())
                AppendChange(FTimes.back() + 1, stdType);
        } else {
            FTypes.push_back({-posix.DstOffset, true, posix.DstName});
            AppendRuleChanges(posix, stdType, stdType + 1);
        }
    }
    // The extreme offsets bound the periods LookupLocal must try for a local time.
    FMinOffset = FMaxOffset = FTypes.front().UtOffset;
    for (const TKrvZoneType &t : FTypes) {
        FMinOffset = std::min(FMinOffset, t.UtOffset);
        FMaxOffset = std::max(FMaxOffset, t.UtOffset);
    }
    BuildIndex();
    return true;
}

void TKrvZoneHistory::AppendChange(std::int64_t time, int type)
{
    FTimes.push_back(time);
    // Type indices are stored in 16 bits.
    FTypeOf.push_back(static_cast<std::uint16_t>(type));
}

void TKrvZoneHistory::AppendRuleChanges(const TKrvPosixTimeZone &posix, int stdType, int dstType)
{
    // The rule's changes from the year before the last listed one to 403 years after it; later
    // instants are moved back into these years by whole cycles.
    const bool listed = !FTimes.empty();
    // With nothing listed, the generated years centre on 1970 (second 0).
    const std::int64_t last = listed ? FTimes.back() : 0;
    const std::int64_t y0 = YearOfDays(FloorDiv(last, kSecondsPerDay));
    struct TChange {
        std::int64_t Time;
        int Type;
    };
    std::vector<TChange> changes;
    changes.reserve(2 * (kCycleYears + 5));
    // Years y0 − 1 through y0 + 403 give two changes each, 810 in all, which matches the
    // reservation.
    for (std::int64_t y = y0 - 1; y <= y0 + kCycleYears + 3; ++y) {
        // Daylight time starts at a wall-clock time of standard time and ends at one of daylight
        // time. An end and the next start at one instant (daylight all year) keep daylight time:
        // the start, of the later year, sorts after the end.
        changes.push_back({RuleLocalSecond(posix.End, y) + posix.DstOffset, stdType});
        changes.push_back({RuleLocalSecond(posix.Start, y) + posix.StdOffset, dstType});
    }
    // Stable, so changes at equal times keep their push order and the one pushed later wins in the
    // merge below.
    std::stable_sort(changes.begin(), changes.end(), [](const TChange &a, const TChange &b) { return a.Time < b.Time; });
    std::size_t next = 0;
    if (listed) {
        // After the last listed change the rule alone decides, even where the file disagrees.
        int ruleType = changes.front().Type == stdType ? dstType : stdType;
        while (next < changes.size() && changes[next].Time <= last)
            ruleType = changes[next++].Type;
        // One change at last + 1 hands over to the rule, only when its type differs by value from
        // the last listed type.
        if (FTypes[FTypeOf.back()] != FTypes[static_cast<std::size_t>(ruleType)])
            AppendChange(last + 1, ruleType);
    } else {
        FBeforeType = changes.front().Type == stdType ? dstType : stdType;
    }
    for (; next < changes.size(); ++next) {
        // A rule change at the same second as the last appended change replaces that change's
        // type, as with the hand-over at last + 1; changes at or before the last listed one are
        // dropped, because the file decides there.
        if (FTimes.size() > FListedCount && changes[next].Time == FTimes.back())
            FTypeOf.back() = static_cast<std::uint16_t>(changes[next].Type);
        else if (FTimes.empty() || changes[next].Time > FTimes.back())
            AppendChange(changes[next].Time, changes[next].Type);
    }
    FPeriodic = true;
    // FCycleEnd is 1 January of y0 + 402. IntoTable moves later instants back into [1 January y0 +
    // 2, FCycleEnd), years that lie past the last listed change and inside the generated ones, and
    // 146,097 days put every rule on the same dates there.
    FCycleEnd = DaysFromCivil(y0 + 402, 1, 1) * kSecondsPerDay;
}

void TKrvZoneHistory::BuildIndex()
{
    FBucket.clear();
    if (FTimes.empty())
        return;
    // Listed changes before 1800 lie outside the index and are found by binary search.
    FIndexLo = std::max(FTimes.front(), kIndexFloor);
    // A periodic table is indexed up to two days past the cycle end, because LookupLocal subtracts
    // offsets from a mapped second; otherwise it is indexed to just past the last change.
    FIndexHi = FPeriodic ? FCycleEnd + 2 * kSecondsPerDay : FTimes.back() + 1;
    // For example, when every change lies before 1800 there is no index, and every lookup uses
    // binary search.
    if (FIndexHi <= FIndexLo)
        return;
    FShift = 21; // some 24 days: at most a few changes per bucket
    // Buckets start at 2^21 s, about 24 days, and double until fewer than kMaxBuckets are needed.
    while (static_cast<std::uint64_t>(FIndexHi - FIndexLo) >> FShift >= kMaxBuckets)
        ++FShift;
    // Two more: one for the last partial bucket, and one past it so that FBucket[b + 1] exists for
    // every t below FIndexHi.
    const std::size_t buckets = static_cast<std::size_t>(static_cast<std::uint64_t>(FIndexHi - FIndexLo) >> FShift) + 2;
    FBucket.resize(buckets);
    std::size_t k = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::int64_t start = FIndexLo + (static_cast<std::int64_t>(b) << FShift);
        // FBucket[b] counts the changes at or before bucket b's start, so the count for any t in
        // bucket b lies between FBucket[b] and FBucket[b + 1].
        while (k < FTimes.size() && FTimes[k] <= start)
            ++k;
        FBucket[b] = static_cast<std::uint32_t>(k);
    }
}

std::size_t TKrvZoneHistory::CountAtOrBefore(std::int64_t t) const
{
    // Inside the index only the changes between the bucket's bounds are searched; t < FIndexHi
    // keeps b + 1 within the array.
    if (!FBucket.empty() && t >= FIndexLo && t < FIndexHi) {
        const std::size_t b = static_cast<std::size_t>(static_cast<std::uint64_t>(t - FIndexLo) >> FShift);
        std::size_t i = FBucket[b];
        const std::size_t end = FBucket[b + 1];
        // Up to eight candidates are scanned in order; more are found by binary search.
        if (end - i <= 8) {
            while (i < end && FTimes[i] <= t)
                ++i;
            return i;
        }
        return static_cast<std::size_t>(std::upper_bound(FTimes.begin() + static_cast<std::ptrdiff_t>(i),
                                                         FTimes.begin() + static_cast<std::ptrdiff_t>(end), t)
                                        - FTimes.begin());
    }
    // upper_bound counts the changes ≤ t, so a change at t is already in force at t.
    return static_cast<std::size_t>(std::upper_bound(FTimes.begin(), FTimes.end(), t) - FTimes.begin());
}

std::int64_t TKrvZoneHistory::IntoTable(std::int64_t t, std::int64_t *shift) const
{
    std::int64_t cycles = 0;
    // Example: t = FCycleEnd takes one cycle and lands on FCycleEnd − kCycleSeconds, the start of
    // the table's last full cycle.
    if (FPeriodic && t >= FCycleEnd)
        cycles = (t - FCycleEnd) / kCycleSeconds + 1;
    else if (FPeriodic && FListedCount == 0 && t < FCycleEnd - kCycleSeconds)
        cycles = -((FCycleEnd - kCycleSeconds - 1 - t) / kCycleSeconds + 1);
    if (shift)
        *shift = cycles * kCycleSeconds;
    return t - cycles * kCycleSeconds;
}

int TKrvZoneHistory::TypeIndexAt(std::int64_t utc) const
{
    // Clamping keeps the cycle and bucket arithmetic within 64 bits.
    utc = std::clamp(utc, -kMaxLookupSecond, kMaxLookupSecond);
    if (FTimes.empty())
        return FBeforeType;
    const std::size_t count = CountAtOrBefore(IntoTable(utc, nullptr));
    // The type of the latest change at or before the instant holds; before the first change,
    // FBeforeType holds.
    return count == 0 ? FBeforeType : FTypeOf[count - 1];
}

TKrvLocalLookup TKrvZoneHistory::LookupLocal(std::int64_t local) const
{
    TKrvLocalLookup r;
    local = std::clamp(local, -kMaxLookupSecond, kMaxLookupSecond);
    std::int64_t shift = 0;
    const std::int64_t l = IntoTable(local, &shift);
    // The periods (between two changes) whose instants could read l: those in force somewhere
    // between l − the largest offset and l − the smallest.
    const std::size_t first = CountAtOrBefore(l - FMaxOffset);
    const std::size_t last = CountAtOrBefore(l - FMinOffset);
    const std::size_t n = FTimes.size();
    // Period p runs from change p − 1 (or all past) to change p (or all future), and has change p
    // − 1's type.
    const auto periodType = [&](std::size_t p) { return p == 0 ? FBeforeType : static_cast<int>(FTypeOf[p - 1]); };
    const auto startOf = [&](std::size_t p) { return p == 0 ? INT64_MIN : FTimes[p - 1]; };
    const auto endOf = [&](std::size_t p) { return p < n ? FTimes[p] : INT64_MAX; };
    const std::size_t lastPeriod = last;

    int found = 0;
    for (std::size_t p = first; p <= lastPeriod; ++p) {
        const int type = periodType(p);
        // The UTC instant at which this period's offset reads l; it counts only if it lies inside
        // the period.
        const std::int64_t t = l - FTypes[static_cast<std::size_t>(type)].UtOffset;
        if (t < startOf(p) || t >= endOf(p))
            continue;
        // The first fit gives Earlier and Before, and the last gives Later and After; two fits are
        // a repeated local time, as when clocks go back.
        if (found++ == 0) {
            r.Earlier = t;
            r.Before = type;
        }
        r.Later = t;
        r.After = type;
    }
    if (found >= 1) {
        r.Kind = found == 1 ? TKrvLocalTimeKind::Unique : TKrvLocalTimeKind::Repeated;
    } else {
        // A gap: the change whose old offset puts l after it and whose new offset puts l before it.
        r.Kind = TKrvLocalTimeKind::Skipped;
        // Example: CET to CEST at 01:00 UTC with l = 02:30; 01:00 + 1 h = 02:00 ≤ 02:30 < 01:00 +
        // 2 h = 03:00, so that change brackets the gap.
        std::size_t p = first + 1;
        for (; p <= lastPeriod; ++p) {
            const std::int64_t change = startOf(p);
            if (change + FTypes[static_cast<std::size_t>(periodType(p - 1))].UtOffset <= l
                && l < change + FTypes[static_cast<std::size_t>(periodType(p))].UtOffset)
                break;
        }
        if (p > lastPeriod) // not reached on consistent data; read with the offset in force at l
            p = std::min(lastPeriod, first + 1);
        r.Before = periodType(p - 1);
        r.After = periodType(p);
        // Earlier reads with the new offset and Later with the old one; in the example these are
        // 00:30 and 01:30 UTC.
        r.Earlier = l - FTypes[static_cast<std::size_t>(r.After)].UtOffset;
        r.Later = l - FTypes[static_cast<std::size_t>(r.Before)].UtOffset;
        if (r.Earlier > r.Later)
            std::swap(r.Earlier, r.Later);
    }
    // The cycles that IntoTable removed are added back, so the instants fall in l's own years.
    r.Earlier += shift;
    r.Later += shift;
    return r;
}

// ---------------------------------------------------------------------------------------------

void TKrvZoneHistoryDatabase::Load(const QString &zoneInfoDir)
{
    // Everything is cleared first, so entries, key index and problems all describe the one
    // directory.
    FEntries.clear();
    FByKey.clear();
    FProblems.clear();
    // Windows identifiers without a zone file under the directory are skipped without a problem
    // entry.
    for (const char *id : KrvWindowsZones::Ids()) {
        const QByteArray ianaId = KrvWindowsZones::ZoneFileId(id, zoneInfoDir);
        if (ianaId.isEmpty())
            continue;
        TKrvTZifData data;
        TEntry entry;
        entry.IanaId = ianaId;
        QString why;
        if (!ReadTZifFile(KrvWindowsZones::ZonePath(zoneInfoDir, ianaId), data)) {
            why = QStringLiteral("damaged zone file");
        } else if (!ZoneRuleFromTZif(data, entry.Rule)) {
            why = QStringLiteral("damaged zone file: unreadable rule '%1'").arg(QString::fromLatin1(data.Footer));
        } else if (entry.History.Assign(data, &why)) {
            // Only a fully read zone is indexed by its key name, at the position it is about to
            // take.
            FByKey.insert(QString::fromLatin1(id), FEntries.size());
            FEntries.push_back(std::move(entry));
            continue;
        }
        // A failed zone is not indexed, so Find returns null for it and the readings fall back to
        // the record's rules.
        FProblems.append(QString::fromUtf8(ianaId) + QStringLiteral(": ") + why + QStringLiteral("; its current rule is used for every year"));
    }
}

const TKrvZoneHistory *TKrvZoneHistoryDatabase::FindByKeyName(const QString &keyName) const
{
    const auto it = FByKey.constFind(keyName);
    // Null for a key name without a loaded zone.
    return it == FByKey.cend() ? nullptr : &FEntries[*it].History;
}

QByteArray TKrvZoneHistoryDatabase::IanaId(const QString &keyName) const
{
    const auto it = FByKey.constFind(keyName);
    return it == FByKey.cend() ? QByteArray() : FEntries[*it].IanaId;
}

const TKrvZoneHistory *TKrvZoneHistoryDatabase::Find(const TKrvTimeZoneInfo &zone) const
{
    const auto it = FByKey.constFind(zone.KeyName);
    if (it == FByKey.cend())
        return nullptr;
    const TEntry &e = FEntries[*it];
    const TKrvTimeZoneInfo &r = e.Rule;
    // Only the biases and transition rules are compared, not the names; a record that differs from
    // the zone's current rule gets no history and is read by its own rules.
    const bool same = r.Bias == zone.Bias && r.StandardBias == zone.StandardBias && r.DaylightBias == zone.DaylightBias
        && r.UseDaylightTime == zone.UseDaylightTime && r.StandardDate == zone.StandardDate && r.DaylightDate == zone.DaylightDate;
    return same ? &e.History : nullptr;
}

const TKrvZoneHistoryDatabase &ZoneHistories()
{
    return ZoneHistories(DefaultZoneInfoDir());
}

const TKrvZoneHistoryDatabase &ZoneHistories(const QString &zoneInfoDir)
{
    // One database per directory string, loaded on first use and kept for the program's run; the
    // lock is held through Load, so concurrent first callers wait instead of loading twice.
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<TKrvZoneHistoryDatabase>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<TKrvZoneHistoryDatabase> &db = loaded[zoneInfoDir];
    if (!db) {
        db = std::make_unique<TKrvZoneHistoryDatabase>();
        db->Load(zoneInfoDir);
    }
    return *db;
}

const TKrvZoneHistory *ZoneHistoryOfFile(const QByteArray &ianaId)
{
    return ZoneHistoryOfFile(ianaId, DefaultZoneInfoDir());
}

const TKrvZoneHistory *ZoneHistoryOfFile(const QByteArray &ianaId, const QString &zoneInfoDir)
{
    // Only names of the database's form: no empty parts, no "." or ".." (no way out of the folder).
    if (ianaId.isEmpty() || ianaId.size() > 255)
        return nullptr;
    for (const QByteArray &part : ianaId.split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return nullptr;
    }
    // Cached by full path; a failed read stays cached as null, so that file is not read again.
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<TKrvZoneHistory>> loaded;
    const QString path = KrvWindowsZones::ZonePath(zoneInfoDir, ianaId);
    const std::lock_guard<std::mutex> lock(mutex);
    const auto it = loaded.find(path);
    if (it != loaded.end())
        return it->second.get();
    auto history = std::make_unique<TKrvZoneHistory>();
    if (!history->ReadFile(path))
        history.reset();
    return loaded.emplace(path, std::move(history)).first->second.get();
}

// ---------------------------------------------------------------------------------------------

namespace {

double ToLinear(double value)
{
    // A negative day keeps its time as a positive fraction after the minus sign; here that
    // fraction is added, so −1.25 becomes −1 + 0.25 = −0.75.
    const double day = std::trunc(value);
    return day + std::fabs(value - day);
}

double FromLinear(double linear)
{
    // The whole day below the value and the time of day above it, joined back by
    // ComposeDayAndTime.
    const double day = std::floor(linear);
    return ComposeDayAndTime(day, linear - day);
}

// The whole second of a linear reference date-time, counted from 1970, clamped to the range the
// records convert with daylight time.
std::int64_t UnixSecond(double linear)
{
    // Out-of-range values are clamped, and non-finite ones are taken as 0.
    const double clamped = std::isfinite(linear) ? std::clamp(linear, -kMaxLinearDays, kMaxLinearDays) : 0.0;
    const auto ms = static_cast<std::int64_t>(std::llround((clamped - UnixEpoch) * 86400000.0));
    // Rounded to the millisecond, then floored to the second, so −0.5 s falls in second −1.
    return FloorDiv(ms, 1000);
}

TKrvZoneReading Reading(double utcLinear, std::int32_t offset, bool isDst, const QString &abbreviation)
{
    TKrvZoneReading r;
    r.Utc = FromLinear(utcLinear);
    // Local time is UTC plus the offset, in days.
    r.Local = FromLinear(utcLinear + offset / double(kSecondsPerDay));
    r.Offset = offset;
    r.IsDst = isDst;
    r.Abbreviation = abbreviation;
    return r;
}

TKrvZoneReading HistoryReading(const TKrvZoneHistory &h, double utcLinear)
{
    const TKrvZoneType &type = h.TypeAt(UnixSecond(utcLinear));
    return Reading(utcLinear, type.UtOffset, type.IsDst, type.Abbreviation);
}

// A record without history: its rules, daylight time where its bias is the daylight bias.
TKrvZoneReading RuleReading(const TKrvTimeZoneInfo &zone, double utcLinear)
{
    const double local = ToLinear(UTCToZoneRefDateTime(zone, krvGregorian, FromLinear(utcLinear)));
    // The offset is recovered from the rule conversion itself and rounded to whole seconds.
    const auto offset = static_cast<std::int32_t>(std::llround((local - utcLinear) * kSecondsPerDay));
    // Daylight only when the offset equals the daylight total and that total differs from
    // standard; with equal biases every reading is standard.
    const bool isDst = zone.UseDaylightTime && offset == -(zone.Bias + zone.DaylightBias) * 60
        && zone.DaylightBias != zone.StandardBias;
    return Reading(utcLinear, offset, isDst, isDst ? zone.DaylightName : zone.StandardName);
}

} // namespace

TKrvZoneReading ZoneReadingAtUTC(const TKrvTimeZoneInfo &zone, TKrvRefDateTime utc)
{
    return ZoneReadingAtUTC(zone, utc, DefaultZoneInfoDir());
}

TKrvZoneReading ZoneReadingAtUTC(const TKrvTimeZoneInfo &zone, TKrvRefDateTime utc, const QString &zoneInfoDir)
{
    // A history is used only when the database's zone for this key name has exactly the record's
    // rules.
    if (const TKrvZoneHistory *h = ZoneHistories(zoneInfoDir).Find(zone))
        return ZoneReadingAtUTC(*h, utc);
    return RuleReading(zone, ToLinear(utc));
}

TKrvZoneReading ZoneReadingAtUTC(const TKrvZoneHistory &history, TKrvRefDateTime utc)
{
    return HistoryReading(history, ToLinear(utc));
}

TKrvZoneLocalReadings ZoneReadingsAtLocal(const TKrvZoneHistory &history, TKrvRefDateTime local)
{
    const double linear = ToLinear(local);
    TKrvZoneLocalReadings r;
    const std::int64_t second = UnixSecond(linear);
    // LookupLocal works on whole seconds; the instants below subtract the found offsets from the
    // full value.
    const TKrvLocalLookup lookup = history.LookupLocal(second);
    r.Kind = lookup.Kind;
    // The instants keep the local time's fraction of a second.
    r.Earlier = HistoryReading(history, linear - double(second - lookup.Earlier) / kSecondsPerDay);
    r.Later = HistoryReading(history, linear - double(second - lookup.Later) / kSecondsPerDay);
    // The offset of the earlier instant, in seconds; for example 7200 for 02:30 in the hour when a
    // CEST zone goes back to CET.
    r.ReadOffset = static_cast<std::int32_t>(second - lookup.Earlier);
    return r;
}

TKrvZoneLocalReadings ZoneReadingsAtLocal(const TKrvTimeZoneInfo &zone, TKrvRefDateTime local)
{
    return ZoneReadingsAtLocal(zone, local, DefaultZoneInfoDir());
}

TKrvZoneLocalReadings ZoneReadingsAtLocal(const TKrvTimeZoneInfo &zone, TKrvRefDateTime local, const QString &zoneInfoDir)
{
    if (const TKrvZoneHistory *h = ZoneHistories(zoneInfoDir).Find(zone))
        return ZoneReadingsAtLocal(*h, local);
    const double linear = ToLinear(local);
    TKrvZoneLocalReadings r;
    // The record's rules: each of its two offsets reads the local time where the instant it gives
    // has that offset.
    const std::int32_t standard = -(zone.Bias + zone.StandardBias) * 60;
    const std::int32_t daylight = -(zone.Bias + zone.DaylightBias) * 60;
    std::vector<TKrvZoneReading> readings;
    // Daylight is tried first; a zone without daylight time tries only its base bias.
    for (const std::int32_t offset : {daylight, standard}) {
        if (!zone.UseDaylightTime && offset != -zone.Bias * 60)
            continue;
        const TKrvZoneReading reading = RuleReading(zone, linear - offset / double(kSecondsPerDay));
        // An offset reads the local time only if the instant it gives really has that offset;
        // equal standard and daylight offsets are kept once.
        if (reading.Offset == offset && (readings.empty() || readings.front().Offset != offset))
            readings.push_back(reading);
    }
    // Ordered by UTC instant, so Earlier is the first occurrence.
    std::sort(readings.begin(), readings.end(),
              [](const TKrvZoneReading &a, const TKrvZoneReading &b) { return ToLinear(a.Utc) < ToLinear(b.Utc); });
    if (readings.size() == 1) {
        r.Earlier = r.Later = readings.front();
    } else if (readings.size() == 2) {
        r.Kind = TKrvLocalTimeKind::Repeated;
        r.Earlier = readings.front();
        r.Later = readings.back();
    } else {
        // Skipped: the record's own reading (daylight time, the earlier instant) and the other.
        r.Kind = TKrvLocalTimeKind::Skipped;
        // Neither offset reads the local time, so it is skipped; ZoneToUTCRefDateTime's instant
        // gives one reading and the other offset gives the second.
        const TKrvRefDateTime utc = ZoneToUTCRefDateTime(zone, krvGregorian, local);
        const double read = ToLinear(utc);
        const std::int32_t readOffset = static_cast<std::int32_t>(std::llround((linear - read) * kSecondsPerDay));
        const std::int32_t other = readOffset == daylight ? standard : daylight;
        const TKrvZoneReading a = RuleReading(zone, read);
        const TKrvZoneReading b = RuleReading(zone, linear - other / double(kSecondsPerDay));
        const bool aFirst = ToLinear(a.Utc) <= ToLinear(b.Utc);
        r.Earlier = aFirst ? a : b;
        r.Later = aFirst ? b : a;
    }
    // Derived from the earlier instant and rounded to seconds.
    r.ReadOffset = static_cast<std::int32_t>(std::llround((linear - ToLinear(r.Earlier.Utc)) * kSecondsPerDay));
    return r;
}

QString ZoneOffsetText(std::int32_t seconds)
{
    // The magnitude is computed in 64 bits, so even the most negative 32-bit value negates.
    const std::int64_t magnitude = seconds < 0 ? -std::int64_t{seconds} : std::int64_t{seconds};
    // Examples: 19800 gives "+05:30", −3600 gives "−01:00" with the minus sign U+2212, and 0 gives
    // "+00:00".
    QString text = QStringLiteral("%1%2:%3")
                       .arg(seconds < 0 ? QChar(0x2212) : QChar(u'+'))
                       .arg(magnitude / 3600, 2, 10, QChar(u'0'))
                       .arg(magnitude / 60 % 60, 2, 10, QChar(u'0'));
    // Seconds appear only when the offset is not a whole number of minutes: 1172 gives
    // "+00:19:32".
    if (magnitude % 60 != 0)
        text += QStringLiteral(":%1").arg(magnitude % 60, 2, 10, QChar(u'0'));
    return text;
}

QString ZoneTypeText(const QString &abbreviation, std::int32_t seconds)
{
    // For example "CET +01:00"; without an abbreviation, the offset alone.
    return abbreviation.isEmpty() ? ZoneOffsetText(seconds) : abbreviation + u' ' + ZoneOffsetText(seconds);
}
