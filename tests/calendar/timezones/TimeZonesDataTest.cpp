// The pieces under the time-zone records: the TZif reader, the POSIX TZ string parser and the
// Windows zone identifiers. The zone files are those of tests/data/tz (see make_fixture.py).

#include "KrvCalendarTimeZonesPosix.h"
#include "KrvCalendarTimeZonesTZif.h"
#include "KrvCalendarTimeZonesWindows.h"
#include "TimeZonesTestSupport.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Checks the readers under the zone records against the fixture folder: the TZif binary reader
// (field values, refusal of damaged input with a reset result, and staying inside its buffer for
// every prefix and changed byte), the POSIX TZ string parser (offsets and rule times in seconds,
// and refusals), and the Windows zone identifiers (order, agreement with Qt's table, names,
// display texts and mapping from IANA ids). Most tests run a table of cases under SCOPED_TRACE, so
// a failure names its case. Every zone path here is built from kZoneDir.
const QString kZoneDir = QStringLiteral(KALENDO_TEST_DATA_DIR "/tz");

// Reads a fixture file whole. A failed open is only an EXPECT failure, so the test goes on with
// empty bytes, which the caller's ReadTZif assertion then rejects.
QByteArray FixtureBytes(const char *name)
{
    QFile f(kZoneDir + u'/' + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// ---------------------------------------------------------------------------------------------
// TZif

TEST(TimeZonesTZif, ReadsVersion2FileWithTransitionsAndFooter)
{
    TKrvTZifData data;
    // The footer is the POSIX TZ string that TZif version 2 and later carry after the binary data;
    // it is the same form TimeZonesPosix parses below.
    ASSERT_TRUE(ReadTZifFile(kZoneDir + QStringLiteral("/Europe/Berlin"), data));
    EXPECT_EQ(data.Version, 2);
    ASSERT_EQ(data.LocalTimeTypes.size(), 2u);
    EXPECT_EQ(data.LocalTimeTypes[0].UtOffset, 3600);
    EXPECT_FALSE(data.LocalTimeTypes[0].IsDst);
    EXPECT_EQ(data.LocalTimeTypes[0].Abbreviation, "CET");
    EXPECT_EQ(data.LocalTimeTypes[1].UtOffset, 7200);
    EXPECT_TRUE(data.LocalTimeTypes[1].IsDst);
    EXPECT_EQ(data.LocalTimeTypes[1].Abbreviation, "CEST");
    EXPECT_EQ(data.Footer, "CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_EQ(data.TransitionTimes.size(), 22u); // 2020..2030, two a year
    ASSERT_EQ(data.TransitionTypes.size(), 22u);

    // The changes of 2023 in Central Europe: 26 March and 29 October, both at 01:00 UTC.
    struct Case {
        const char *name;
        std::int64_t time;
        std::uint8_t type;
    };
    constexpr Case kCases[] = {
        {"2023 start", 1679792400, 1},
        {"2023 end", 1698541200, 0},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // TransitionTypes runs parallel to TransitionTimes and holds indexes into LocalTimeTypes,
        // so a case finds its instant and reads the type at the same index. Worked: 1679792400 is
        // 2023-01-01 (1672531200) plus 84 days plus 3600 s, 26 March 01:00 UTC, type 1, CEST;
        // 1698541200 is 2023-01-01 plus 301 days plus 3600 s, 29 October 01:00 UTC, type 0, CET.
        const auto it = std::find(data.TransitionTimes.begin(), data.TransitionTimes.end(), c.time);
        ASSERT_NE(it, data.TransitionTimes.end());
        EXPECT_EQ(data.TransitionTypes[it - data.TransitionTimes.begin()], c.type);
    }
}

TEST(TimeZonesTZif, ReadsVersion1AndVersion3Files)
{
    TKrvTZifData tokyo;
    ASSERT_TRUE(ReadTZifFile(kZoneDir + QStringLiteral("/Asia/Tokyo"), tokyo));
    EXPECT_EQ(tokyo.Version, 1);
    // A version 1 file has no footer, so Footer stays empty; the last transition's type index
    // still has to resolve to JST.
    EXPECT_TRUE(tokyo.Footer.isEmpty());
    EXPECT_EQ(tokyo.TransitionTimes.size(), 8u);
    EXPECT_EQ(tokyo.LocalTimeTypes[tokyo.TransitionTypes.back()].Abbreviation, "JST");

    TKrvTZifData tehran;
    ASSERT_TRUE(ReadTZifFile(kZoneDir + QStringLiteral("/Asia/Tehran"), tehran));
    // Version 3 allows rule times past 24 h in the footer, and Tehran's footer uses /24 on both
    // rules.
    EXPECT_EQ(tehran.Version, 3);
    EXPECT_EQ(tehran.Footer, "<+0330>-3:30<+0430>,J79/24,J263/24");
}

TEST(TimeZonesTZif, DamagedOrMissingFilesAreRefused)
{
    struct Case {
        const char *name;
    };
    constexpr Case kCases[] = {
        {"America/New_York"}, // cut in the middle
        {"America/Chicago"},  // text
        {"America/Denver"},   // empty
        {"America/Phoenix"},  // claims 4294967295 transitions
        {"Europe/Nowhere"},   // missing
        {"Europe"},           // a directory
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        TKrvTZifData data;
        // Version is set to a value no good read gives, so the checks below show that a refused
        // read resets the output instead of leaving what was there.
        data.Version = 99;
        EXPECT_FALSE(ReadTZifFile(kZoneDir + u'/' + QString::fromLatin1(c.name), data));
        EXPECT_EQ(data.Version, 0);
        EXPECT_TRUE(data.LocalTimeTypes.empty());
        EXPECT_TRUE(data.Footer.isEmpty());
    }
}

// Every shortened copy of a good file is refused, and no single changed byte makes the reader run
// off its buffer (the sanitizer build checks the latter).
TEST(TimeZonesTZif, TruncatedAndCorruptedCopiesNeverOverrun)
{
    for (const char *name : {"Europe/Berlin", "Asia/Tokyo", "Asia/Tehran"}) {
        SCOPED_TRACE(name);
        const QByteArray good = FixtureBytes(name);
        TKrvTZifData data;
        // The whole file must read first, so the refusals below come from the cut alone.
        ASSERT_TRUE(ReadTZif(good, data));
        // Every prefix from 0 bytes up to one short of the full length must be refused; a file of
        // N bytes gives N prefixes here and 3N changed copies in the loop below.
        for (qsizetype n = 0; n < good.size(); ++n) {
            const QByteArray cut = good.left(n);
            TKrvTZifData part;
            // The prefix is passed as a view of exactly n bytes, so nothing past it is visible to
            // the reader.
            EXPECT_FALSE(ReadTZif(QByteArrayView(cut.constData(), cut.size()), part)) << "length " << n;
        }
        for (qsizetype k = 0; k < good.size(); ++k) {
            for (const char value : {'\0', '\x7f', '\xff'}) {
                QByteArray bad = good;
                // The copy is taken fresh for each value, so at any time exactly one byte differs
                // from the good file.
                bad[k] = value;
                TKrvTZifData any;
                (void)ReadTZif(bad, any);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// POSIX TZ strings

TEST(TimeZonesPosix, ParsesTheFormsOfTheDatabase)
{
    using R = TKrvPosixRule;
    struct Case {
        const char *name;
        const char *text;
        const char *stdName;
        std::int32_t stdOffset;
        const char *dstName; // nullptr: no daylight time
        std::int32_t dstOffset;
        R start;
        R end;
    };
    // clang-format off
    const Case kCases[] = {
        {"Central Europe", "CET-1CEST,M3.5.0,M10.5.0/3", "CET", -3600, "CEST", -7200,
            {R::prMonthWeekDay, 0, 3, 5, 0, 7200}, {R::prMonthWeekDay, 0, 10, 5, 0, 10800}},
        {"no daylight time", "AWST-8", "AWST", -28800, nullptr, 0, {}, {}},
        {"quoted names, J days, 24 h", "<+0330>-3:30<+0430>,J79/24,J263/24", "+0330", -12600, "+0430", -16200,
            {R::prJulian, 79, 0, 0, 0, 86400}, {R::prJulian, 263, 0, 0, 0, 86400}},
        {"negative time", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "-02", 7200, "-01", 3600,
            {R::prMonthWeekDay, 0, 3, 5, 0, -3600}, {R::prMonthWeekDay, 0, 10, 5, 0, 0}},
        {"time beyond a day", "IST-2IDT,M3.4.4/26,M10.5.0", "IST", -7200, "IDT", -10800,
            {R::prMonthWeekDay, 0, 3, 4, 4, 93600}, {R::prMonthWeekDay, 0, 10, 5, 0, 7200}},
        {"half-hour offsets", "NST3:30NDT,M3.2.0,M11.1.0", "NST", 12600, "NDT", 9000,
            {R::prMonthWeekDay, 0, 3, 2, 0, 7200}, {R::prMonthWeekDay, 0, 11, 1, 0, 7200}},
        {"half-hour daylight", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "+1030", -37800, "+11", -39600,
            {R::prMonthWeekDay, 0, 10, 1, 0, 7200}, {R::prMonthWeekDay, 0, 4, 1, 0, 7200}},
        {"minutes in a time", "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45", "+1245", -45900, "+1345", -49500,
            {R::prMonthWeekDay, 0, 9, 5, 0, 9900}, {R::prMonthWeekDay, 0, 4, 1, 0, 13500}},
        {"zero-based day, all year", "EST5EDT,0/0,J365/25", "EST", 18000, "EDT", 14400,
            {R::prZeroBased, 0, 0, 0, 0, 0}, {R::prJulian, 365, 0, 0, 0, 90000}},
        {"rules left out", "EST5EDT", "EST", 18000, "EDT", 14400,
            {R::prMonthWeekDay, 0, 3, 2, 0, 7200}, {R::prMonthWeekDay, 0, 11, 1, 0, 7200}},
    };
    // clang-format on
    const auto sameRule = [](const R &a, const R &b) {
        // The rules are compared member by member; cases without daylight time stop before the
        // comparison, so their {} rules are never checked.
        return a.Kind == b.Kind && a.Day == b.Day && a.Month == b.Month && a.Week == b.Week && a.WeekDay == b.WeekDay
            && a.Time == b.Time;
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        TKrvPosixTimeZone z;
        // Offsets keep the POSIX sign, seconds west of UTC: CET-1 gives -3600. A daylight name
        // with no offset gets one hour less, so CEST gets -7200 and NDT after NST3:30 gets 12600 -
        // 3600 = 9000. A rule time without /hh is 7200 (02:00) and may be negative or past a day:
        // /-1 gives -3600, /26 gives 93600, /2:45 gives 9900. EST5EDT with no rules takes M3.2.0
        // and M11.1.0.
        ASSERT_TRUE(ParsePosixTimeZone(c.text, z));
        EXPECT_EQ(z.StdName, QLatin1StringView(c.stdName));
        EXPECT_EQ(z.StdOffset, c.stdOffset);
        EXPECT_EQ(z.HasDst, c.dstName != nullptr);
        // Without daylight time nothing is asked of DstName, DstOffset or the rules.
        if (c.dstName == nullptr)
            continue;
        EXPECT_EQ(z.DstName, QLatin1StringView(c.dstName));
        EXPECT_EQ(z.DstOffset, c.dstOffset);
        EXPECT_TRUE(sameRule(z.Start, c.start));
        EXPECT_TRUE(sameRule(z.End, c.end));
    }
}

TEST(TimeZonesPosix, RefusesMalformedStrings)
{
    struct Case {
        const char *name;
        const char *text;
    };
    // Each case breaks one part: a name under three letters, no offset, a single rule, a field out
    // of range (month 13, week 6, weekday 7, 168 h, offset 25 h, minute 60, J0, zero-based day
    // 366), text after the end, an unclosed quote, or a number too big to hold.
    constexpr Case kCases[] = {
        {"empty", ""},
        {"short name", "CE-1"},
        {"no offset", "CET"},
        {"one rule", "CET-1CEST,M3.5.0"},
        {"month 13", "CET-1CEST,M13.5.0,M10.5.0"},
        {"week 6", "CET-1CEST,M3.6.0,M10.5.0"},
        {"weekday 7", "CET-1CEST,M3.5.7,M10.5.0"},
        {"time 168 h", "CET-1CEST,M3.5.0/168,M10.5.0"},
        {"offset 25 h", "CET-25"},
        {"trailing text", "CET-1CEST,M3.5.0,M10.5.0/3x"},
        {"open quote", "<+03-3"},
        {"minute 60", "CET-1:60"},
        {"J0", "CET-1CEST,J0,J365"},
        {"day 366", "CET-1CEST,366,0"},
        {"huge number", "CET-99999999999999999999"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        TKrvPosixTimeZone z;
        // A refused string must leave the result empty too, whatever part was read before the
        // failure.
        EXPECT_FALSE(ParsePosixTimeZone(c.text, z));
        EXPECT_TRUE(z.StdName.isEmpty());
        EXPECT_FALSE(z.HasDst);
    }
}

// ---------------------------------------------------------------------------------------------
// Windows identifiers

TEST(TimeZonesWindows, IdsAreInRegistryOrderWithoutDuplicates)
{
    // Each id must sort strictly after the one before it, ignoring case, so one comparison per
    // pair proves both the order and that no id repeats.
    const auto ids = KrvWindowsZones::Ids();
    ASSERT_GT(ids.size(), 130u);
    for (std::size_t k = 1; k < ids.size(); ++k) {
        SCOPED_TRACE(ids[k]);
        EXPECT_LT(QString::fromLatin1(ids[k - 1]).compare(QLatin1StringView(ids[k]), Qt::CaseInsensitive), 0);
    }
    // One known identifier must be present, so a list that is merely ordered cannot pass.
    EXPECT_NE(std::find_if(ids.begin(), ids.end(), [](const char *id) { return qstrcmp(id, "W. Australia Standard Time") == 0; }),
              ids.end());
}

// The list is generated once from Qt's CLDR table; this keeps it in step with the Qt in use.
TEST(TimeZonesWindows, WindowsIdsMatchQt)
{
    // Both directions are checked: every listed identifier needs a default IANA zone in Qt, and
    // every Windows identifier Qt maps any of its zones to must be in the list.
    QSet<QByteArray> listed;
    for (const char *id : KrvWindowsZones::Ids()) {
        SCOPED_TRACE(id);
        listed.insert(id);
        EXPECT_FALSE(QTimeZone::windowsIdToDefaultIanaId(id).isEmpty());
    }
    for (const QByteArray &iana : QTimeZone::availableTimeZoneIds()) {
        // Zones that Qt maps to no Windows identifier give an empty id and are skipped.
        const QByteArray windowsId = QTimeZone::ianaIdToWindowsId(iana);
        if (!windowsId.isEmpty()) {
            EXPECT_TRUE(listed.contains(windowsId)) << windowsId.constData() << " of " << iana.constData();
        }
    }
}

TEST(TimeZonesWindows, NamesFollowTheIdentifier)
{
    struct Case {
        const char *id;
        const char *standard;
        const char *daylight;
    };
    constexpr Case kCases[] = {
        {"W. Europe Standard Time", "W. Europe Standard Time", "W. Europe Daylight Time"},
        {"Central Standard Time (Mexico)", "Central Standard Time (Mexico)", "Central Daylight Time (Mexico)"},
        {"UTC+12", "UTC+12", "UTC+12"},
        {"Russia Time Zone 3", "Russia Time Zone 3", "Russia Time Zone 3"},
    };
    // The daylight name is the standard name with Standard replaced by Daylight, keeping any
    // suffix in brackets; ids without that word, such as UTC+12, give the same text for both.
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(KrvWindowsZones::StandardName(c.id), QLatin1StringView(c.standard));
        EXPECT_EQ(KrvWindowsZones::DaylightName(c.id), QLatin1StringView(c.daylight));
    }
}

TEST(TimeZonesWindows, DisplayNamesShowOffsetAndCities)
{
    struct Case {
        const char *id;
        int bias;
        const char *text;
    };
    constexpr Case kCases[] = {
        {"W. Australia Standard Time", -480, "(UTC+08:00) Perth"},
        {"AUS Eastern Standard Time", -600, "(UTC+10:00) Sydney, Melbourne"},
        {"Newfoundland Standard Time", 210, "(UTC-03:30) St Johns"},
        {"Nepal Standard Time", -345, "(UTC+05:45) Kathmandu"},
        {"India Standard Time", -330, "(UTC+05:30) Kolkata"},
        {"UTC", 0, "(UTC+00:00) Coordinated Universal Time"},
        {"Dateline Standard Time", 720, "(UTC-12:00) Dateline"},
        {"UTC-11", 660, "(UTC-11:00) Midway, Niue, Pago Pago"},
    };
    // The bias is in minutes with the Windows sign, UTC = local + bias, so -480 shows as
    // UTC+08:00, 210 as UTC-03:30 and -345 as UTC+05:45.
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(KrvWindowsZones::DisplayName(c.id, c.bias), QString::fromUtf8(c.text));
    }
    // Only the start of Berlin's text is fixed; three commas mean four entries after the offset.
    const QString europe = KrvWindowsZones::DisplayName("W. Europe Standard Time", -60);
    EXPECT_TRUE(europe.startsWith(QStringLiteral("(UTC+01:00) Berlin, "))) << europe.toStdString();
    EXPECT_EQ(europe.count(u','), 3);
}

// Zone names as the database lists them, in any case; anything else, paths above all, is not a
// name. The fixture folder has no index, so its names are its zone files; a folder with tzdata.zi
// lists the zones and links of the index whether or not their files are there.
TEST(TimeZonesWindows, ListedZoneIdsOnly)
{
    // A temporary folder with only a tzdata.zi: its Z lines name zones and its L lines add links
    // (target first, then the link's name), so Arctic/Longyearbyen and UTC become names though no
    // file exists there; the R line is a rule and names nothing.
    QTemporaryDir indexed;
    ASSERT_TRUE(indexed.isValid());
    QFile zi(indexed.filePath(QStringLiteral("tzdata.zi")));
    ASSERT_TRUE(zi.open(QIODevice::WriteOnly));
    zi.write("# version 2025b\nR E 1981 ma - Mar lastSu 1u 1 S\nZ Europe/Berlin 0:53:28 - LMT 1893 Ap\n"
             "Z Etc/GMT-14 14 - +14\nL Europe/Berlin Arctic/Longyearbyen\nL Etc/UTC UTC\n");
    zi.close();
    struct Case {
        const char *name;
        const char *fixture; // in tests/data/tz (no index)
        const char *index;   // in the folder with tzdata.zi
    };
    constexpr Case kCases[] = {
        {"Europe/Berlin", "Europe/Berlin", "Europe/Berlin"},
        {"europe/BERLIN", "Europe/Berlin", "Europe/Berlin"},
        {"arctic/longyearbyen", "", "Arctic/Longyearbyen"},
        {"etc/gmt-14", "", "Etc/GMT-14"},
        {"utc", "UTC", "UTC"},
        {"America/Godthab", "America/Godthab", ""},
        {"../tz/Europe/Berlin", "", ""},
        {"./Europe/Berlin", "", ""},
        {"Europe//Berlin", "", ""},
        {"Europe/Berlin/", "", ""},
        {"/Europe/Berlin", "", ""},
        {"Europe", "", ""},
        {"make_fixture.py", "", ""},
        {"tzdata.zi", "", ""},
        {"Europe/Berlin\n", "", ""},
        {"Europe/Berl\u0131n", "", ""}, // a dotless i, upper-cased by some rules to I
        {"", "", ""},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        // In the fixture folder a name is found through its files, matched without regard to case
        // and returned in the file's spelling; in the indexed folder only the index counts, so
        // America/Godthab, a file of the fixture, is unknown there.
        EXPECT_EQ(KrvWindowsZones::ListedZoneId(name, kZoneDir), QByteArray(c.fixture));
        EXPECT_EQ(KrvWindowsZones::ListedZoneId(name, indexed.path()), QByteArray(c.index));
    }
}

TEST(TimeZonesWindows, IanaIdentifiersMapToWindowsIdentifiers)
{
    struct Case {
        const char *name;
        const char *iana;
        const char *windows;
    };
    constexpr Case kCases[] = {
        {"CLDR default", "Europe/Berlin", "W. Europe Standard Time"},
        {"CLDR other zone", "Europe/Vienna", "W. Europe Standard Time"},
        {"current spelling", "Asia/Kolkata", "India Standard Time"},
        {"link in the directory", "UTC", "UTC"},
        {"unknown", "Nowhere/Zone", ""},
        {"empty", "", ""},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // Vienna gives the same identifier as Berlin, so the mapping covers other zones of an
        // identifier, not only its default; UTC is found as a name in the folder.
        EXPECT_EQ(KrvWindowsZones::FromIanaId(c.iana, kZoneDir), QByteArray(c.windows));
    }
}

TEST(TimeZonesWindows, ZoneFilesAreTheDefaultOrItsCurrentSpelling)
{
    // The result is the identifier's default zone or, as for India Standard Time, its current
    // spelling; Romance Standard Time, a real identifier, gives an empty id here just as an
    // unknown one does.
    EXPECT_EQ(KrvWindowsZones::ZoneFileId("W. Europe Standard Time", kZoneDir), QByteArray("Europe/Berlin"));
    EXPECT_EQ(KrvWindowsZones::ZoneFileId("India Standard Time", kZoneDir), QByteArray("Asia/Kolkata"));
    EXPECT_EQ(KrvWindowsZones::ZoneFileId("Romance Standard Time", kZoneDir), QByteArray());
    EXPECT_EQ(KrvWindowsZones::ZoneFileId("No Such Standard Time", kZoneDir), QByteArray());
}

} // namespace
