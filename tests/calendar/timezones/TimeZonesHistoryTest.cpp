// Zone histories: conversions against Python's zoneinfo on the pinned tz files (tests/cli/tzdata,
// data made by tests/data/tzhistory/gen.py), published facts about changes the current rules do
// not show, and damaged files.

#include "KrvCalendarTimeZonesHistory.h"
#include "KrvCalendarTools.h"
#include "KrvMathTools.h"
#include "TimeZonesTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

// Checks zone histories read from the pinned tz folder: row by row against a compressed table of
// zoneinfo results, against fixed historical and far-future facts, through the Windows-keyed zone
// records for skipped and repeated times, for records that fall back to their own rules, for
// finding zone files by name, and for damaged files. Histories work in Unix seconds and the
// records take reference date-times; Utc, Ref and Seconds convert between the two, and Pinned
// reads one zone file. Every reader here is pointed at kPinnedDir.
const QString kPinnedDir = QStringLiteral(KALENDO_TEST_DATA_DIR "/../cli/tzdata");

// Unix seconds for a Gregorian date and time: the day number less UnixEpoch, times 86400, plus the
// time of day. Utc(1970, 1, 2) is 86400 and Utc(1969, 12, 31, 23) is -3600.
std::int64_t Utc(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return (std::int64_t{GregorianYMDToRefDate(y, m, d)} - UnixEpoch) * 86400 + h * 3600 + mi * 60 + s;
}

// FloorDiv rounds toward minus infinity, so the time of day is always a fraction in [0, 1); -1 s
// gives the day before the epoch with a fraction of 86399/86400.
TKrvRefDateTime Ref(std::int64_t seconds)
{
    const std::int64_t day = FloorDiv(seconds, 86400);
    return ComposeDayAndTime(double(day + UnixEpoch), double(seconds - day * 86400) / 86400.0);
}

// The whole days are cut toward zero and the fraction added as its magnitude, so -2.25 reads as
// day -2 plus a quarter day, not as -2.25 days; llround takes the double's error to the nearest
// second.
std::int64_t Seconds(TKrvRefDateTime value)
{
    const double day = std::trunc(value);
    return std::llround((day + std::fabs(value - day) - UnixEpoch) * 86400.0);
}

// A failed read is reported with its reason, and the empty history is still returned so the test
// goes on.
TKrvZoneHistory Pinned(const char *name)
{
    TKrvZoneHistory h;
    QString error;
    EXPECT_TRUE(h.ReadFile(kPinnedDir + u'/' + QString::fromLatin1(name), &error)) << name << ": " << error.toStdString();
    return h;
}

// The letters the generated data uses: u unique, s skipped, and r for any other kind.
char KindLetter(TKrvLocalTimeKind kind)
{
    return kind == TKrvLocalTimeKind::Unique ? 'u' : kind == TKrvLocalTimeKind::Skipped ? 's' : 'r';
}

// ---------------------------------------------------------------------------------------------

// Every row of the generated data, on the histories read from the same files; and, for the zones
// that are the default zone of a Windows identifier, through the zone records as the program uses
// them (reference date-times, the records' key names).
TEST(TimeZonesHistory, AgreesWithZoneinfoOnEveryRow)
{
    // The table is compressed with Qt's length prefix, as qUncompress expects; an empty result
    // means it could not be unpacked.
    QFile file(QStringLiteral(KALENDO_TEST_DATA_DIR "/tzhistory/zones.txt.z"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = qUncompress(file.readAll());
    ASSERT_FALSE(text.isEmpty());

    TKrvTimeZoneArray records;
    // recordOf keys each record by the IANA id its key name maps to, so only zones that back a
    // record get the second check through the records.
    LoadTimeZones(records, kPinnedDir);
    std::map<QByteArray, const TKrvTimeZoneInfo *> recordOf;
    const TKrvZoneHistoryDatabase &db = ZoneHistories(kPinnedDir);
    for (const TKrvTimeZoneInfo &r : records)
        recordOf[db.IanaId(r.KeyName)] = &r;
    EXPECT_TRUE(db.Problems().isEmpty()) << db.Problems().join(u'\n').toStdString();

    TKrvZoneHistory history;
    QByteArray zone;
    const TKrvTimeZoneInfo *record = nullptr;
    int utcRows = 0, localRows = 0, recordRows = 0, failures = 0;
    // Every differing row is counted, but only the first 30 are printed.
    const auto fail = [&](const QByteArray &line, const std::string &what) {
        if (++failures <= 30)
            ADD_FAILURE() << zone.constData() << ": " << line.constData() << " — " << what;
    };
    // Rows are 'Z name', which opens a zone and reloads its history and record; 'U t offset isdst
    // abbreviation' for a UTC instant; and 'L local kind earlier later' for a local time in
    // seconds with its kind letter and both UTC readings.
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (f[0] == "Z") {
            zone = f.value(1);
            history = Pinned(zone.constData());
            const auto it = recordOf.find(zone);
            record = it == recordOf.end() ? nullptr : it->second;
            continue;
        }
        if (f[0] == "U" && f.size() == 5) {
            ++utcRows;
            const std::int64_t t = f[1].toLongLong();
            const TKrvZoneType &type = history.TypeAt(t);
            if (type.UtOffset != f[2].toInt() || int(type.IsDst) != f[3].toInt() || type.Abbreviation != QString::fromLatin1(f[4]))
                fail(line, QStringLiteral("got %1 %2 %3").arg(type.UtOffset).arg(int(type.IsDst)).arg(type.Abbreviation).toStdString());
            if (record) {
                ++recordRows;
                // Through the record the instant goes in as a reference date-time; the local
                // reading must come back as the instant plus the offset, e.g. t = 0 at +3600 gives
                // local 3600.
                const TKrvZoneReading r = ZoneReadingAtUTC(*record, Ref(t), kPinnedDir);
                if (r.Offset != f[2].toInt() || Seconds(r.Local) != t + r.Offset || r.Abbreviation != QString::fromLatin1(f[4]))
                    fail(line, "record: " + std::to_string(r.Offset) + " " + r.Abbreviation.toStdString());
            }
        } else if (f[0] == "L" && f.size() == 5) {
            ++localRows;
            const std::int64_t l = f[1].toLongLong();
            const TKrvLocalLookup got = history.LookupLocal(l);
            if (KindLetter(got.Kind) != f[2][0] || got.Earlier != f[3].toLongLong() || got.Later != f[4].toLongLong())
                fail(line, std::string("got ") + KindLetter(got.Kind) + ' ' + std::to_string(got.Earlier) + ' ' + std::to_string(got.Later));
            if (record) {
                ++recordRows;
                const TKrvZoneLocalReadings r = ZoneReadingsAtLocal(*record, Ref(l), kPinnedDir);
                // Chosen() must match the row's earlier UTC reading; for a unique time both
                // columns hold the same instant.
                if (KindLetter(r.Kind) != f[2][0] || Seconds(r.Chosen().Utc) != f[3].toLongLong() || Seconds(r.Later.Utc) != f[4].toLongLong())
                    fail(line, "record: " + std::to_string(Seconds(r.Chosen().Utc)));
            }
        } else {
            fail(line, "unreadable row");
        }
    }
    EXPECT_EQ(failures, 0);
    // Each kind must pass ten thousand rows, so a table that unpacks but holds little cannot pass.
    EXPECT_GT(utcRows, 10000);
    EXPECT_GT(localRows, 10000);
    EXPECT_GT(recordRows, 10000);
    std::printf("zoneinfo rows checked: %d UTC, %d local, %d also through the zone records; %d differ\n", utcRows,
                localRows, recordRows, failures);
}

// Facts the current rules alone get wrong, and the years after the listed changes.
TEST(TimeZonesHistory, PastRulesAndFarYears)
{
    struct Case {
        const char *name;
        const char *zone;
        std::int64_t utc;
        std::int32_t offset;
        const char *abbreviation;
    };
    // clang-format off
    const Case cases[] = {
        {"US daylight time began in April before 2007", "America/New_York", Utc(2006, 3, 20, 12), -5 * 3600, "EST"},
        {"US summer 1995",                              "America/New_York", Utc(1995, 7, 1, 12),  -4 * 3600, "EDT"},
        {"US war time 1943",                            "America/New_York", Utc(1943, 1, 15),     -4 * 3600, "EWT"},
        {"New York's mean time before 1883",            "America/New_York", Utc(1850, 1, 1),      -17762,    "LMT"},
        {"Moscow's permanent summer time 2011-2014",    "Europe/Moscow",    Utc(2012, 1, 15),      4 * 3600, "MSK"},
        {"Moscow after October 2014",                   "Europe/Moscow",    Utc(2015, 1, 15),      3 * 3600, "MSK"},
        {"Britain's standard time 1968-1971",           "Europe/London",    Utc(1970, 1, 15),      3600,     "BST"},
        {"Samoa east of the date line before 2012",     "Pacific/Apia",     Utc(2011, 12, 30, 9, 59, 59), -10 * 3600, "-10"},
        {"Samoa west of it after",                      "Pacific/Apia",     Utc(2011, 12, 30, 10),  14 * 3600, "+14"},
        {"New York by the rule in 2300",                "America/New_York", Utc(2300, 7, 1),      -4 * 3600, "EDT"},
        {"New York in January 10000",                   "America/New_York", Utc(10000, 1, 15),    -5 * 3600, "EST"},
        {"Sydney's summer in 3001",                     "Australia/Sydney", Utc(3001, 1, 15),     11 * 3600, "AEDT"},
        {"Sydney's winter in 3001",                     "Australia/Sydney", Utc(3001, 7, 15),     10 * 3600, "AEST"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKrvZoneHistory h = Pinned(c.zone);
        EXPECT_EQ(h.OffsetAt(c.utc), c.offset);
        EXPECT_EQ(h.TypeAt(c.utc).Abbreviation, QString::fromLatin1(c.abbreviation));
        // Far years: both changes of the year land where the rule puts them.
        const TKrvLocalLookup back = h.LookupLocal(c.utc + c.offset);
        // The local time utc + offset must map back to utc as its earlier reading, so lookup from
        // local time agrees with lookup from UTC in every case, far years included.
        EXPECT_EQ(back.Earlier, c.utc);
    }
    // New York's changes in 2300 by the rule: second Sunday of March and first Sunday of November
    // at 02:00 local.
    const TKrvZoneHistory ny = Pinned("America/New_York");
    // In 2300 the March change is at 02:00 EST, 07:00 UTC, and the November change at 02:00 EDT,
    // 06:00 UTC; each pair sits one second either side of a change.
    EXPECT_EQ(ny.OffsetAt(Utc(2300, 3, 11, 6, 59, 59)), -5 * 3600);
    EXPECT_EQ(ny.OffsetAt(Utc(2300, 3, 11, 7)), -4 * 3600);
    EXPECT_EQ(ny.OffsetAt(Utc(2300, 11, 4, 5, 59, 59)), -4 * 3600);
    EXPECT_EQ(ny.OffsetAt(Utc(2300, 11, 4, 6)), -5 * 3600);
}

// Gaps and overlaps through the records: both readings, the chosen one (the earlier instant) and
// the types named.
TEST(TimeZonesHistory, SkippedAndRepeatedTimesOfRecords)
{
    TKrvTimeZoneArray records;
    LoadTimeZones(records, kPinnedDir);
    // An unknown key reports a failure and falls back to the first record, so the test never
    // indexes -1.
    const auto zone = [&](const char *key) -> const TKrvTimeZoneInfo & {
        const int i = FindZoneByKeyName(records, QString::fromLatin1(key), kPinnedDir);
        EXPECT_GE(i, 0) << key;
        return records[std::max(i, 0)];
    };
    struct Case {
        const char *name;
        const char *key;
        std::int64_t local;
        TKrvLocalTimeKind kind;
        std::int64_t earlier;
        std::int64_t later;
        const char *earlierType;
        const char *laterType;
    };
    using K = TKrvLocalTimeKind;
    // clang-format off
    const Case cases[] = {
        {"Berlin spring gap",   "W. Europe Standard Time", Utc(2024, 3, 31, 2, 30),  K::Skipped,  Utc(2024, 3, 31, 0, 30), Utc(2024, 3, 31, 1, 30), "CET",  "CEST"},
        {"Berlin autumn twice", "W. Europe Standard Time", Utc(2024, 10, 27, 2, 30), K::Repeated, Utc(2024, 10, 27, 0, 30), Utc(2024, 10, 27, 1, 30), "CEST", "CET"},
        {"New York 1995 gap",   "Eastern Standard Time",   Utc(1995, 4, 2, 2, 30),   K::Skipped,  Utc(1995, 4, 2, 6, 30),  Utc(1995, 4, 2, 7, 30),  "EST",  "EDT"},
        {"New York 2006 March, unique then", "Eastern Standard Time", Utc(2006, 3, 12, 2, 30), K::Unique, Utc(2006, 3, 12, 7, 30), Utc(2006, 3, 12, 7, 30), "EST", "EST"},
        {"Samoa's skipped day, noon",     "Samoa Standard Time", Utc(2011, 12, 30, 12), K::Skipped, Utc(2011, 12, 29, 22), Utc(2011, 12, 30, 22), "-10", "+14"},
        {"Samoa's skipped day, midnight", "Samoa Standard Time", Utc(2011, 12, 30),     K::Skipped, Utc(2011, 12, 29, 10), Utc(2011, 12, 30, 10), "-10", "+14"},
        {"Samoa's last second before",    "Samoa Standard Time", Utc(2011, 12, 29, 23, 59, 59), K::Unique, Utc(2011, 12, 30, 9, 59, 59), Utc(2011, 12, 30, 9, 59, 59), "-10", "-10"},
        {"Samoa's next day",              "Samoa Standard Time", Utc(2011, 12, 31),     K::Unique,  Utc(2011, 12, 30, 10), Utc(2011, 12, 30, 10), "+14", "+14"},
        {"Moscow's base offset back to +3 in 2014", "Russian Standard Time", Utc(2014, 10, 26, 1, 30), K::Repeated, Utc(2014, 10, 25, 21, 30), Utc(2014, 10, 25, 22, 30), "MSK", "MSK"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Local 02:30 on 31 March 2024 is skipped in Berlin: less the CEST offset it is 00:30 UTC,
        // less CET 01:30 UTC. The earlier instant is chosen and carries the type in force then,
        // CET, so its local reading is 01:30. Samoa skipped all of 30 December 2011, so midnight
        // and noon of that day are both skipped.
        const TKrvZoneLocalReadings r = ZoneReadingsAtLocal(zone(c.key), Ref(c.local), kPinnedDir);
        EXPECT_EQ(r.Kind, c.kind);
        EXPECT_EQ(Seconds(r.Chosen().Utc), c.earlier);
        EXPECT_EQ(Seconds(r.Later.Utc), c.later);
        // Moscow's 2014 case has MSK on both sides, so a repeat is found by the offset changing,
        // not by the name.
        EXPECT_EQ(r.Earlier.Abbreviation, QString::fromLatin1(c.earlierType));
        EXPECT_EQ(r.Later.Abbreviation, QString::fromLatin1(c.laterType));
        EXPECT_EQ(Seconds(r.Earlier.Local), c.earlier + r.Earlier.Offset);
    }
}

// A record that is not its file's zone (built by hand, or from another release) keeps its own
// rules, with its names as the abbreviations.
TEST(TimeZonesHistory, RecordsWithoutHistoryUseTheirRules)
{
    TKrvTimeZoneArray records;
    LoadTimeZones(records, kPinnedDir);
    TKrvTimeZoneInfo berlin = records[FindZoneByKeyName(records, QStringLiteral("W. Europe Standard Time"), kPinnedDir)];
    ASSERT_NE(ZoneHistories(kPinnedDir).Find(berlin), nullptr);
    // Changing one field makes Find return null: a record is tied to its history only while it
    // matches the zone from the file.
    berlin.DaylightBias = -30;
    ASSERT_EQ(ZoneHistories(kPinnedDir).Find(berlin), nullptr);
    // With DaylightBias -30 the summer offset of 90 minutes implies a Bias of -60; the
    // abbreviation falls back to the record's daylight name.
    const TKrvZoneReading summer = ZoneReadingAtUTC(berlin, Ref(Utc(1970, 7, 1, 12)), kPinnedDir);
    EXPECT_EQ(summer.Offset, 90 * 60); // 1970 had no daylight time in Berlin; the record's rule has
    EXPECT_TRUE(summer.IsDst);
    EXPECT_EQ(summer.Abbreviation, QStringLiteral("W. Europe Daylight Time"));
    // With the 90-minute summer offset the skipped 02:15 gives 02:15 - 1:30 = 00:45 UTC as the
    // chosen reading, and the repeated 02:45 in October gives 01:15.
    const TKrvZoneLocalReadings gap = ZoneReadingsAtLocal(berlin, Ref(Utc(2024, 3, 31, 2, 15)), kPinnedDir);
    EXPECT_EQ(gap.Kind, TKrvLocalTimeKind::Skipped);
    EXPECT_EQ(Seconds(gap.Chosen().Utc), Utc(2024, 3, 31, 0, 45));
    const TKrvZoneLocalReadings twice = ZoneReadingsAtLocal(berlin, Ref(Utc(2024, 10, 27, 2, 45)), kPinnedDir);
    EXPECT_EQ(twice.Kind, TKrvLocalTimeKind::Repeated);
    EXPECT_EQ(Seconds(twice.Chosen().Utc), Utc(2024, 10, 27, 1, 15));

    TKrvTimeZoneInfo fixed;
    fixed.KeyName = QStringLiteral("Somewhere");
    fixed.StandardName = QStringLiteral("Somewhere");
    // A record with only a bias: -345 minutes is 5 h 45 min east, so every local time is unique
    // and the offset read is 20700 s.
    fixed.Bias = -345;
    const TKrvZoneLocalReadings unique = ZoneReadingsAtLocal(fixed, Ref(Utc(2024, 1, 1)), kPinnedDir);
    EXPECT_EQ(unique.Kind, TKrvLocalTimeKind::Unique);
    EXPECT_EQ(unique.ReadOffset, 345 * 60);
    EXPECT_EQ(ZoneTypeText(unique.Chosen().Abbreviation, unique.Chosen().Offset), QStringLiteral("Somewhere +05:45"));
    // Negative offsets use U+2212 as the minus sign, and seconds appear only when the offset is
    // not whole minutes: 17762 s is 4 h 56 min 2 s.
    EXPECT_EQ(ZoneOffsetText(-18000), QString(QChar(0x2212)) + QStringLiteral("05:00"));
    EXPECT_EQ(ZoneOffsetText(-17762), QString(QChar(0x2212)) + QStringLiteral("04:56:02"));
}

// Any zone file by its IANA id, read once; names that would leave the folder, or no file, give none.
TEST(TimeZonesHistory, ZoneFilesByName)
{
    // The file is read at most once: the second call returns the same pointer.
    const TKrvZoneHistory *dublin = ZoneHistoryOfFile("Europe/Dublin", kPinnedDir);
    ASSERT_NE(dublin, nullptr);
    EXPECT_EQ(ZoneHistoryOfFile("Europe/Dublin", kPinnedDir), dublin);
    EXPECT_EQ(dublin->TypeAt(Utc(1916, 1, 1)).Abbreviation, QStringLiteral("DMT"));
    // Each name is empty, a folder, absent, or a path that leaves the folder or is not written as
    // zone names are.
    for (const char *name : {"", "Europe", "Europe/Nowhere", "../tzdata/Europe/Dublin", "Europe//Dublin", "./Europe/Dublin", "/Europe/Dublin"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ZoneHistoryOfFile(name, kPinnedDir), nullptr);
    }
    // This overload takes the history itself; local noon on 1 January 1916 is 12:25:21 UTC, an
    // offset of -1521 s.
    const TKrvZoneLocalReadings r = ZoneReadingsAtLocal(*dublin, Ref(Utc(1916, 1, 1, 12)));
    EXPECT_EQ(Seconds(r.Chosen().Utc), Utc(1916, 1, 1, 12, 25, 21));
}

// Damaged files: a clear reason, UTC for the history itself, the current rule for the record; and
// no changed byte of a good file makes a lookup fail or leave the offsets the file allows.
TEST(TimeZonesHistory, DamagedFiles)
{
    QFile good(kPinnedDir + QStringLiteral("/Europe/Berlin"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    TKrvTZifData data;
    ASSERT_TRUE(ReadTZif(bytes, data));

    struct Case {
        const char *name;
        QByteArray file;
        const char *reason;
    };
    {
        // Assign checks the data itself: an offset of 30 h, 108000 s, is refused and the history
        // then reads as UTC, offset 0; a change time of 2^62 s is refused as well.
        TKrvTZifData d = data;
        d.LocalTimeTypes[1].UtOffset = 30 * 3600;
        TKrvZoneHistory h;
        QString why;
        EXPECT_FALSE(h.Assign(d, &why));
        EXPECT_TRUE(why.contains(QStringLiteral("offset 108000 s out of range"))) << why.toStdString();
        EXPECT_EQ(h.OffsetAt(Utc(2024, 7, 1)), 0);
        d = data;
        d.TransitionTimes.back() = INT64_C(1) << 62;
        EXPECT_FALSE(h.Assign(d, &why));
        EXPECT_EQ(why, QStringLiteral("damaged zone file: change time out of range"));
    }
    // Weekday 9 makes the footer unreadable while the file keeps its length, as both strings are
    // equally long.
    QByteArray badFooter = bytes;
    badFooter.replace("CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.9,M10.5.0/3");
    const Case cases[] = {
        {"cut short", bytes.left(bytes.size() / 2), "damaged zone file"},
        {"footer rule unreadable", badFooter, "damaged zone file: unreadable rule 'CET-1CEST,M3.5.9,M10.5.0/3'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The file is written as Europe/Berlin in a fresh folder, so the database of that folder
        // sees it under its zone name and reports exactly one problem, prefixed with that name.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Europe")));
        QFile out(dir.path() + QStringLiteral("/Europe/Berlin"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.file);
        out.close();
        TKrvZoneHistory h;
        QString why;
        EXPECT_FALSE(h.ReadFile(out.fileName(), &why));
        EXPECT_EQ(why, QString::fromLatin1(c.reason));
        const TKrvZoneHistoryDatabase &db = ZoneHistories(dir.path());
        ASSERT_EQ(db.Problems().size(), 1);
        EXPECT_TRUE(db.Problems().front().startsWith(QStringLiteral("Europe/Berlin: ") + QString::fromLatin1(c.reason)));
        EXPECT_EQ(db.FindByKeyName(QStringLiteral("W. Europe Standard Time")), nullptr);
        // Loading and reading every record must still work although the Berlin record has no
        // history.
        TKrvTimeZoneArray records;
        LoadTimeZones(records, dir.path());
        for (const TKrvTimeZoneInfo &r : records)
            (void)ZoneReadingsAtLocal(r, Ref(Utc(2024, 3, 31, 2, 30)), dir.path()); // the record's rule, or UTC
    }

    // A fixed seed keeps the 3000 damaged copies the same on every run; each gets three random
    // bytes, possibly at the same place.
    std::mt19937 random(18);
    int usable = 0;
    for (int k = 0; k < 3000; ++k) {
        QByteArray bad = bytes;
        for (int n = 0; n < 3; ++n)
            bad[static_cast<qsizetype>(random() % bad.size())] = static_cast<char>(random() % 256);
        TKrvTZifData d;
        TKrvZoneHistory h;
        // Copies refused by either the reader or Assign are skipped; only the ones that load are
        // probed.
        if (!ReadTZif(bad, d) || !h.Assign(d))
            continue;
        ++usable;
        // Probes run from 1800 to 2500 and out to both ends of the int64 range; the offset must
        // stay within the history's bounds and the earlier reading must not come after the later.
        for (const std::int64_t t : {Utc(1800, 1, 1), Utc(1975, 6, 1), Utc(2030, 1, 1), Utc(2500, 7, 1), INT64_C(-8640000000000),
                                     INT64_MIN, INT64_MAX}) {
            const std::int32_t offset = h.OffsetAt(t);
            EXPECT_TRUE(offset >= TKrvZoneHistory::MinOffset && offset <= TKrvZoneHistory::MaxOffset);
            const TKrvLocalLookup l = h.LookupLocal(t);
            EXPECT_LE(l.Earlier, l.Later);
        }
    }
    // At least one damaged copy must load, so the probe loop is known to have run.
    EXPECT_GT(usable, 0);
}

} // namespace
