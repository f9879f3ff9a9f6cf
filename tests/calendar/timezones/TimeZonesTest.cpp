// Time-zone records, conversions and texts, against the zone files of tests/data/tz (built by
// make_fixture.py from known rules) and published facts about the zones' changes.

#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTimeZonesTZif.h"
#include "KrvCalendarTools.h"
#include "KrvExceptions.h"
#include "KrvRegionalSettings.h"
#include "TimeZonesTestSupport.h"

#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>

#include <tuple>

namespace {

// Every fixture test reads this folder, and passing it to FindZoneByKeyName is what lets names
// such as "Asia/Kolkata" resolve to the matching record.
const QString kZoneDir = QStringLiteral(KALENDO_TEST_DATA_DIR "/tz");

// Builds a reference date-time from Gregorian fields, with the time of day as a fraction of a day:
// At(2023, 10, 29, 2, 30) gives that day plus 9000 / 86400 = 0.1041666….
TKrvRefDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    // Uses ComposeDayAndTime rather than plain addition, because before reference day 1 the time
    // of day is subtracted; without it At(-1, 7, 1, 12) would land on the wrong side of its day.
    return ComposeDayAndTime(GregorianYMDToRefDate(y, m, d), (h * 3600 + mi * 60 + s) / 86400.0);
}

// "2023-10-29 02:30:00": comparisons on text show the moment in a failure and ignore the
// sub-millisecond noise of the bias arithmetic.
QString Text(TKrvRefDateTime value, TKrvCalendarType calendar = krvGregorian)
{
    // Splits the value in the calendar asked for, so the same moment prints as a Julian or a
    // Gregorian date.
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(value, calendar, ymd, hms);
    // The width of four counts the minus sign, so year −1 prints as "-001", as the year −1 case
    // expects.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", ymd.FYear, ymd.FMonth, ymd.FDay, hms.FHour, hms.FMinute,
                             hms.FSecond);
}

// Loads the fixture folder once for the whole suite. The tests share the one array, so none of
// them may change it, and they find records by name because the array runs west to east rather
// than in file order.
class TimeZonesFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Zones = new TKrvTimeZoneArray;
        LoadTimeZones(*Zones, kZoneDir);
    }
    static void TearDownTestSuite()
    {
        delete Zones;
        Zones = nullptr;
    }
    // Returns the record for a key name. When none is found, it records a non-fatal failure and
    // hands back Empty, so the caller still gets a valid reference and runs on with a cleared
    // record.
    static const TKrvTimeZoneInfo &Zone(const char *keyName)
    {
        const int i = FindZoneByKeyName(*Zones, QString::fromLatin1(keyName), kZoneDir);
        EXPECT_GE(i, 0) << keyName;
        return i >= 0 ? (*Zones)[i] : Empty;
    }
    static inline TKrvTimeZoneArray *Zones = nullptr;
    // Default-constructed, so it equals the cleared record that damaged files leave behind. It
    // lives as long as the program, so references to it stay valid.
    static inline const TKrvTimeZoneInfo Empty{};
};

// ---------------------------------------------------------------------------------------------
// Texts

TEST(TimeZonesText, BiasToText)
{
    // A bias counts minutes west of UTC, so the text flips its sign: −345 is 5 × 60 + 45 minutes
    // east, "(+0545)".
    struct Case {
        int bias;
        const char *text;
    };
    constexpr Case kCases[] = {{0, "(+0000)"}, {-345, "(+0545)"}, {210, "(-0330)"}, {300, "(-0500)"}, {-330, "(+0530)"},
                               {-840, "(+1400)"}, {720, "(-1200)"}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.bias);
        EXPECT_EQ(BiasToText(c.bias), QLatin1StringView(c.text));
    }
}

// The clock time prints unchanged (14:07:09 whatever the bias); the bias only supplies the
// bracketed suffix.
TEST(TimeZonesText, DateTimeToZoneText)
{
    // 5 March 2023 is day 44990 of the system date-time (days since 30 December 1899).
    const TDateTime value = 44990 + (14 * 3600 + 7 * 60 + 9) / 86400.0;
    EXPECT_EQ(DateTimeToZoneText(-60, value), QStringLiteral("05 Mar 23 14:07:09 (+0100)"));
    EXPECT_EQ(DateTimeToZoneTextDOW(-60, value), QStringLiteral("Sun, 05 Mar 23 14:07:09 (+0100)"));
    // 1 January 1900 (day 2) was a Monday; the year shows as two digits.
    EXPECT_EQ(DateTimeToZoneTextDOW(300, 2.5), QStringLiteral("Mon, 01 Jan 00 12:00:00 (-0500)"));
}

// Fills only what the rule texts need: long month names indexed 1–12, long day names indexed 1–7
// with 1 for Sunday, and the time separator.
TFormatSettings EnglishSettings(QChar separator = u':')
{
    TFormatSettings f;
    const char *months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    const char *days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int m = 1; m <= 12; ++m)
        f.LongMonthNames[m] = QString::fromLatin1(months[m - 1]);
    for (int d = 1; d <= 7; ++d)
        f.LongDayNames[d] = QString::fromLatin1(days[d - 1]);
    f.TimeSeparator = separator;
    return f;
}

// Rule fields follow the order year, month, weekday, week or day, hour, minute, second,
// millisecond. Year 0 marks a yearly rule whose day field 1–4 picks that weekday of the month and
// 5 or 0 the last one. A nonzero year marks a fixed day of the month.
TEST(TimeZonesText, TransitionRuleToText)
{
    // The hour 0xFFFF reads as the signed hour −1. Month 0 means no change and gives empty text. A
    // month or weekday out of range leaves empty names, hence the doubled spaces.
    struct Case {
        const char *name;
        TSystemTime rule;
        QChar separator;
        const char *text;
    };
    // clang-format off
    const Case kCases[] = {
        {"last",        {0, 10, 0, 5, 3, 0, 0, 0},  u':', "Last Sunday of October at 03:00:00"},
        {"first",       {0, 10, 0, 1, 2, 0, 0, 0},  u':', "1st Sunday of October at 02:00:00"},
        {"second",      {0, 3, 0, 2, 2, 0, 0, 0},   u':', "2nd Sunday of March at 02:00:00"},
        {"third",       {0, 9, 6, 3, 22, 0, 0, 0},  u':', "3rd Saturday of September at 22:00:00"},
        {"fourth",      {0, 3, 4, 4, 26, 0, 0, 0},  u':', "4th Thursday of March at 26:00:00"},
        {"wDay 0",      {0, 4, 5, 0, 0, 0, 0, 0},   u':', "Last Friday of April at 00:00:00"},
        {"fixed day",   {2023, 3, 0, 5, 2, 0, 0, 0}, u':', "5 March at 02:00:00"},
        {"separator",   {0, 4, 0, 1, 3, 45, 30, 0}, u'.', "1st Sunday of April at 03.45.30"},
        {"negative",    {0, 3, 0, 5, 0xFFFF, 0, 0, 0}, u':', "Last Sunday of March at -01:00:00"},
        {"no change",   {0, 0, 0, 5, 3, 0, 0, 0},   u':', ""},
        {"bad fields",  {0, 13, 9, 5, 3, 0, 0, 0},  u':', "Last  of  at 03:00:00"},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TransitionRuleToText(c.rule, EnglishSettings(c.separator)), QString::fromLatin1(c.text));
    }
    // Without a settings argument the text comes from the program's regional settings, whose names
    // are not fixed here, so only a non-empty result is checked.
    EXPECT_FALSE(TransitionRuleToText(TSystemTime{0, 10, 0, 5, 3, 0, 0, 0}).isEmpty());
}

TEST(TimeZonesText, TransitionRuleToTextFollowsTheProgramsRegionalSettings)
{
    // The program's record, not the host locale read afresh: a change of the record shows at once.
    const TFormatSettings saved = RegionalFormatSettings();
    TFormatSettings pinned = EnglishSettings(u'.');
    pinned.LongMonthNames[10] = QStringLiteral("Oktober");
    pinned.LongDayNames[1] = QStringLiteral("Sonntag");
    // Weekday 0 shows as LongDayNames[1], so pinning that entry and month 10 is enough to see the
    // record being used.
    SetRegionalFormatSettings(pinned);
    const QString text = TransitionRuleToText(TSystemTime{0, 10, 0, 5, 3, 0, 0, 0});
    // Restored before the comparison, so the program's settings are back whatever the check does.
    SetRegionalFormatSettings(saved);
    EXPECT_EQ(text, QStringLiteral("Last Sonntag of Oktober at 03.00.00"));
}

// ---------------------------------------------------------------------------------------------
// Loading, sorting, finding

TEST_F(TimeZonesFixture, KeyNamesComeInRegistryOrder)
{
    // Starts non-empty so the expected list, which lacks "stale", shows the call clears the list
    // before filling it.
    QStringList names{QStringLiteral("stale")};
    GetTimeZoneKeyNames(names, kZoneDir);
    // Sorted by key name. The list also holds the four zones whose files are damaged; their key
    // names are listed even though they load as cleared records.
    const QStringList expected{"AUS Eastern Standard Time", "Central Standard Time", "Eastern Standard Time",
                               "GMT Standard Time",         "Greenland Standard Time", "India Standard Time",
                               "Iran Standard Time",        "Mountain Standard Time", "Tokyo Standard Time",
                               "US Mountain Standard Time", "UTC",                    "W. Australia Standard Time",
                               "W. Europe Standard Time"};
    EXPECT_EQ(names, expected);
}

TEST_F(TimeZonesFixture, RecordsComeFromTheCurrentRule)
{
    // One record per key name, damaged files included.
    ASSERT_EQ(Zones->size(), 13);

    struct Case {
        const char *key;
        int bias;
        int daylightBias;
        TSystemTime daylightDate;
        TSystemTime standardDate;
        // Biases are minutes west of UTC and the daylight bias adds to the base during daylight
        // time, so Berlin in summer is −60 + −60 = −120.
        const char *display; // the start of it
    };
    // clang-format off
    const Case kCases[] = {
        {"W. Europe Standard Time", -60, -60, {0, 3, 0, 5, 2, 0, 0, 0}, {0, 10, 0, 5, 3, 0, 0, 0}, "(UTC+01:00) Berlin, "},
        {"GMT Standard Time", 0, -60, {0, 3, 0, 5, 1, 0, 0, 0}, {0, 10, 0, 5, 2, 0, 0, 0}, "(UTC+00:00) London, "},
        {"AUS Eastern Standard Time", -600, -60, {0, 10, 0, 1, 2, 0, 0, 0}, {0, 4, 0, 1, 3, 0, 0, 0},
            "(UTC+10:00) Sydney, Melbourne"},
        {"W. Australia Standard Time", -480, 0, {}, {}, "(UTC+08:00) Perth"},
        // J79 and J263 are 20 March and 20 September in every year; "/24" is kept as 24 hours.
        {"Iran Standard Time", -210, -60, {1, 3, 0, 20, 24, 0, 0, 0}, {1, 9, 0, 20, 24, 0, 0, 0},
            "(UTC+03:30) Tehran"},
        // "/-1" is kept as the signed hour −1 (the day before at 23:00).
        {"Greenland Standard Time", 120, -60, {0, 3, 0, 5, 0xFFFF, 0, 0, 0}, {0, 10, 0, 5, 0, 0, 0, 0}, "(UTC-02:00) Nuuk"},
        // A version 1 file has no rule: the zone keeps the time of its last transition.
        {"Tokyo Standard Time", -540, 0, {}, {}, "(UTC+09:00) Tokyo, "},
        // Found under today's name, Asia/Kolkata.
        {"India Standard Time", -330, 0, {}, {}, "(UTC+05:30) Kolkata"},
        {"UTC", 0, 0, {}, {}, "(UTC+00:00) Coordinated Universal Time"},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.key);
        const TKrvTimeZoneInfo &z = Zone(c.key);
        EXPECT_EQ(z.KeyName, QLatin1StringView(c.key));
        EXPECT_EQ(z.Bias, c.bias);
        // The standard bias is 0 in every loaded record; only the daylight bias shifts the clock.
        EXPECT_EQ(z.StandardBias, 0);
        EXPECT_EQ(z.DaylightBias, c.daylightBias);
        EXPECT_TRUE(z.DaylightDate == c.daylightDate);
        EXPECT_TRUE(z.StandardDate == c.standardDate);
        // UseDaylightTime is on exactly when the rule names a standard-time month; the zones
        // without a rule have an all-zero StandardDate.
        EXPECT_EQ(z.UseDaylightTime, c.standardDate.wMonth != 0);
        EXPECT_EQ(z.StandardName, QLatin1StringView(c.key));
        EXPECT_TRUE(z.DisplayName.startsWith(QString::fromUtf8(c.display))) << z.DisplayName.toStdString();
    }
    EXPECT_EQ(Zone("W. Europe Standard Time").DaylightName, QStringLiteral("W. Europe Daylight Time"));
}

TEST_F(TimeZonesFixture, DamagedFilesGiveClearedRecordsAndTheArrayRunsWestToEast)
{
    // A damaged file leaves a record equal to the default one, so counting those shows the damage
    // did not drop the zone from the array.
    int cleared = 0;
    for (const TKrvTimeZoneInfo &z : *Zones)
        cleared += z == TKrvTimeZoneInfo() ? 1 : 0;
    EXPECT_EQ(cleared, 4); // New_York, Chicago, Denver, Phoenix
    for (int i = 1; i < Zones->size(); ++i)
        EXPECT_GE((*Zones)[i - 1].Bias, (*Zones)[i].Bias) << i;
    // Greenland has the largest bias (120, UTC−02:00) and Sydney the smallest (−600), so they mark
    // the two ends.
    EXPECT_EQ(Zones->front().KeyName, QStringLiteral("Greenland Standard Time"));
    EXPECT_EQ(Zones->back().KeyName, QStringLiteral("AUS Eastern Standard Time"));
}

TEST(TimeZonesLoad, UnreadableDatabaseLeavesTheArrayUnchanged)
{
    // A one-element array stands in the way, so the test can tell "left alone" apart from
    // "cleared".
    TKrvTimeZoneArray zones(1);
    zones[0].KeyName = QStringLiteral("kept");
    // A folder that does not exist must leave the array as it was, not empty it.
    LoadTimeZones(zones, kZoneDir + QStringLiteral("/no-such-dir"));
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones[0].KeyName, QStringLiteral("kept"));
    // With an empty array, and no folder passed, no name can be found, even "UTC".
    EXPECT_EQ(FindZoneByKeyName(TKrvTimeZoneArray(), QStringLiteral("UTC")), -1);
}

// West to east, and zones of one bias in the order of their display names whatever order they were
// read in (the zone boxes list them so).
TEST(TimeZonesSort, WestToEastThenByName)
{
    // Each entry is a key, a display name and a bias. Ties of bias and case-insensitive ties of
    // name ("(UTC) Dublin" against "(utc) dublin") test how the sort breaks them.
    const std::tuple<const char *, const char *, int> input[] = {
        {"A", "(UTC) Reykjavik", 0}, {"B", "(UTC-01:00) Azores", 60}, {"C", "(UTC) Dublin", 0},
        {"D", "(UTC+01:00) Berlin", -60}, {"E", "(UTC-01:00) Cabo Verde", 60}, {"F", "(utc) dublin", 0}};
    TKrvTimeZoneArray zones;
    for (const auto &[key, display, bias] : input) {
        TKrvTimeZoneInfo z;
        z.KeyName = QString::fromLatin1(key);
        z.DisplayName = QString::fromLatin1(display);
        z.Bias = bias;
        // Prepending reverses the reading order (F first, A last), so a result that only kept the
        // input order would fail.
        zones.prepend(z);
    }
    SortTimeZones(zones);
    QString order;
    for (const TKrvTimeZoneInfo &z : zones)
        order += z.KeyName;
    // Bias 60 comes first (B Azores before E Cabo Verde), then bias 0 and then D at −60. Within
    // bias 0, F's "(utc) dublin" sorts ahead of A's Reykjavik, so names compare without regard to
    // case. C lands before F though F was read first.
    EXPECT_EQ(order, QStringLiteral("BECFAD"));

    // An array of one and an empty array must pass through the sort untouched.
    TKrvTimeZoneArray one(1), none;
    SortTimeZones(one);
    SortTimeZones(none);
    EXPECT_EQ(one.size(), 1);
}

TEST_F(TimeZonesFixture, FindByName)
{
    // Perth is found by key name, by its IANA name through the folder, and by display, standard or
    // daylight name; every lookup ignores case.
    const int perth = FindZoneByKeyName(*Zones, QStringLiteral("W. Australia Standard Time"), kZoneDir);
    ASSERT_GE(perth, 0);
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("w. australia STANDARD time"), kZoneDir), perth);
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("Australia/Perth"), kZoneDir), perth);
    EXPECT_EQ(FindZoneByDisplayName(*Zones, QStringLiteral("(utc+08:00) PERTH")), perth);
    EXPECT_EQ(FindZoneByStandardName(*Zones, QStringLiteral("W. AUSTRALIA Standard Time")), perth);
    // The daylight name is found though Perth keeps no daylight time, since the record still
    // carries one.
    EXPECT_EQ(FindZoneByDaylightName(*Zones, QStringLiteral("w. australia daylight time")), perth);

    const int india = FindZoneByKeyName(*Zones, QStringLiteral("India Standard Time"), kZoneDir);
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("Asia/Kolkata"), kZoneDir), india);
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("asia/KOLKATA"), kZoneDir), india);
    // Qt's table knows the older name, but the folder lists no such zone (no index, no file).
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("Asia/Calcutta"), kZoneDir), -1);
    // A relative path leading back into the same folder does not count as a zone name.
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("../tz/Asia/Kolkata"), kZoneDir), -1);
    // "UTC" and "Etc/UTC" must reach the same record.
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("UTC"), kZoneDir),
              FindZoneByKeyName(*Zones, QStringLiteral("Etc/UTC"), kZoneDir));

    // Neither the Windows nor the IANA name of a zone missing from the fixture folder yields a
    // record.
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("Romance Standard Time"), kZoneDir), -1);
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("Europe/Paris"), kZoneDir), -1);
    // Display names must match whole; a part of one finds nothing.
    EXPECT_EQ(FindZoneByDisplayName(*Zones, QStringLiteral("Perth")), -1);
}

TEST_F(TimeZonesFixture, AddDisplayNamesAppends)
{
    QStringList list{QStringLiteral("first")};
    // Appends after the existing entries in array order, west to east, rather than replacing the
    // list.
    AddDisplayNames(*Zones, list);
    ASSERT_EQ(list.size(), Zones->size() + 1);
    EXPECT_EQ(list.front(), QStringLiteral("first"));
    EXPECT_EQ(list.back(), Zones->back().DisplayName);
}

// ---------------------------------------------------------------------------------------------
// The computer's zone

TEST_F(TimeZonesFixture, FindLocalTimeZoneFollowsTZ)
{
    struct Case {
        const char *tz;
        const char *key; // nullptr: none
    };
    // Kept in a variable that outlives the loop, so the pointer taken by constData stays valid in
    // the cases table.
    const QByteArray londonPath = (kZoneDir + QStringLiteral("/Europe/London")).toLocal8Bit();
    // Each case sets TZ and compares the found index with a lookup by key name, since the array
    // order is west to east rather than the table's.
    const Case kCases[] = {
        {"UTC", "UTC"},
        {"Europe/Berlin", "W. Europe Standard Time"},
        {":Australia/Sydney", "AUS Eastern Standard Time"},
        {"Asia/Kolkata", "India Standard Time"},
        {londonPath.constData(), "GMT Standard Time"},
        {"", "UTC"},                                    // an empty TZ is UTC
        {"CET-1CEST,M3.5.0,M10.5.0/3", nullptr},         // a rule, not a zone of the database
        {"Europe/Paris", "UTC"},                         // unreadable: the C library's clock runs on UTC
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.tz);
        TZGuard tz(c.tz);
        const int found = FindLocalTimeZone(*Zones, kZoneDir);
        // A null key means no record may match.
        if (c.key == nullptr)
            EXPECT_EQ(found, -1);
        else
            EXPECT_EQ(found, FindZoneByKeyName(*Zones, QString::fromLatin1(c.key), kZoneDir));
    }
}

// The offset in "CET-1" is POSIX's hours west, so −1 becomes bias −60. "M10.5.0/3" becomes month
// 10, last (5) Sunday (0) at 03:00.
TEST(TimeZonesSystem, SystemZoneFromAPosixRule)
{
    TZGuard tz("CET-1CEST,M3.5.0,M10.5.0/3");
    const TKrvTimeZoneInfo z = GetSystemTimeZoneInfo(kZoneDir);
    EXPECT_EQ(z.Bias, -60);
    EXPECT_EQ(z.DaylightBias, -60);
    EXPECT_EQ(z.StandardName, QStringLiteral("CET"));
    EXPECT_EQ(z.DaylightName, QStringLiteral("CEST"));
    EXPECT_TRUE(z.UseDaylightTime);
    EXPECT_TRUE((z.StandardDate == TSystemTime{0, 10, 0, 5, 3, 0, 0, 0}));
}

// A zone file outside any zoneinfo directory has no Windows identifier: its abbreviations name it.
TEST(TimeZonesSystem, SystemZoneFromAFileOfNoKnownZone)
{
    // The guard's TZ is an absolute path to the fixture's Tokyo file, while the folder passed
    // below is the Europe subfolder, so the file lies outside it.
    const QByteArray path = (kZoneDir + QStringLiteral("/Asia/Tokyo")).toLocal8Bit();
    TZGuard tz(path.constData());
    const TKrvTimeZoneInfo z = GetSystemTimeZoneInfo(kZoneDir + QStringLiteral("/Europe"));
    // With no zone name to map, the path itself becomes the key name and, after the "(UTC+09:00) "
    // prefix, the display name.
    EXPECT_EQ(z.KeyName, QString::fromLocal8Bit(path));
    EXPECT_EQ(z.Bias, -540);
    EXPECT_EQ(z.StandardName, QStringLiteral("JST"));
    EXPECT_EQ(z.DisplayName, QStringLiteral("(UTC+09:00) ") + z.KeyName);
    EXPECT_FALSE(z.UseDaylightTime);
}

TEST(TimeZonesSystem, SystemBiasAndNowUTCFollowTheLocalClock)
{
    // "<+05>-5" names a zone five hours east of UTC, so the bias is −300.
    TZGuard tz("<+05>-5");
    EXPECT_EQ(GetSystemBias(), -300);
    // SetLocalClock swaps in a fixed reading of 1 July 2023 12:00 and returns the clock it
    // replaced, which is put back before any check.
    const TKrvLocalClock old = SetLocalClock([] { return TKrvClockReading{TKrvYMD(2023, 7, 1), TKrvHMS(12, 0, 0, 0)}; });
    const TDateTime utc = NowUTC();
    SetLocalClock(old);
    // NowUTC gives the system form; adding DateTimeEpoch turns it into a reference date-time.
    // 12:00 at UTC+05:00 is 07:00 UTC.
    EXPECT_EQ(Text(utc + DateTimeEpoch), QStringLiteral("2023-07-01 07:00:00"));

    // A second guard set inside the same test; with TZ at UTC the bias is 0.
    TZGuard utcZone("UTC");
    EXPECT_EQ(GetSystemBias(), 0);
}

// ---------------------------------------------------------------------------------------------
// Transitions

TEST_F(TimeZonesFixture, TransitionMomentsOfAYear)
{
    const TKrvTimeZoneInfo &berlin = Zone("W. Europe Standard Time");
    TDateTime s = 0, d = 0;
    // s receives the start of standard time and d the start of daylight time, both as local clock
    // times in the system form.
    GetTransitionDates(berlin, 2023, s, d);
    // 26 March 2023 is system day 45011, 29 October 2023 day 45228.
    EXPECT_NEAR(d, 45011 + 2 / 24.0, 1e-9);
    EXPECT_NEAR(s, 45228 + 3 / 24.0, 1e-9);

    TKrvRefDateTime rs = 0, rd = 0;
    // Same moments in the reference form; the rule's hours are local clock times, so daylight
    // starts at 02:00 and standard time at 03:00.
    GetTransitionRefDates(berlin, 2023, krvGregorian, rs, rd);
    EXPECT_EQ(Text(rd), QStringLiteral("2023-03-26 02:00:00"));
    EXPECT_EQ(Text(rs), QStringLiteral("2023-10-29 03:00:00"));

    // Julian March 2023 ends on Thursday 31 March (Gregorian 13 April): its last Sunday is Julian
    // 27 March, Gregorian 9 April.
    GetTransitionRefDates(berlin, 2023, krvJulian, rs, rd);
    EXPECT_EQ(Text(rd), QStringLiteral("2023-04-09 02:00:00"));
    EXPECT_EQ(Text(rd, krvJulian), QStringLiteral("2023-03-27 02:00:00"));

    // Without daylight time: the whole year.
    GetTransitionRefDates(Zone("W. Australia Standard Time"), 2024, krvGregorian, rs, rd);
    // For a zone without daylight time, s is the start of the year and d its last millisecond
    // (86399999 / 86400000 of 31 December). Read as a southern pair, no moment inside the year is
    // daylight.
    EXPECT_EQ(rs, GregorianYMDToRefDate(2024, 1, 1));
    EXPECT_NEAR(rd, GregorianYMDToRefDate(2024, 12, 31) + 86399999 / 86400000.0, 1e-10);

    // A fixed day applies its month and day to every year, leap years included; 24:00 is midnight.
    for (const int year : {2021, 2024}) {
        SCOPED_TRACE(year);
        // "J79/24" in 2024 stays on 20 March at 24:00, that is 21 March 00:00, even though a leap
        // day comes earlier in the year.
        GetTransitionRefDates(Zone("Iran Standard Time"), year, krvGregorian, rs, rd);
        EXPECT_EQ(Text(rd), QStringLiteral("%1-03-21 00:00:00").arg(year));
        EXPECT_EQ(Text(rs), QStringLiteral("%1-09-21 00:00:00").arg(year));
    }
}

TEST(TimeZonesTransitions, ImpossibleRulesRaise)
{
    // Only DaylightDate changes between cases; the standard-time rule stays valid, so any error
    // comes from the daylight rule.
    TKrvTimeZoneInfo z;
    z.UseDaylightTime = true;
    z.StandardDate = {0, 10, 0, 5, 3, 0, 0, 0};
    TKrvRefDateTime s = 0, d = 0;

    struct Case {
        const char *name;
        TSystemTime daylight;
        int year;
        const char *message; // nullptr: no error
    };
    const Case kCases[] = {
        {"weekday 7", {0, 3, 7, 5, 2, 0, 0, 0}, 2023, "Invalid Day of the Week"},
        {"month 13", {0, 13, 0, 5, 2, 0, 0, 0}, 2023, "Invalid Month"},
        {"29 February, common year", {1, 2, 0, 29, 2, 0, 0, 0}, 2023, "Invalid Date"},
        {"29 February, leap year", {1, 2, 0, 29, 2, 0, 0, 0}, 2024, nullptr},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        z.DaylightDate = c.daylight;
        if (c.message == nullptr) {
            // 29 February is a valid fixed day in a leap year and must not raise.
            EXPECT_NO_THROW(GetTransitionRefDates(z, c.year, krvGregorian, s, d));
            continue;
        }
        // The catch compares the message, so the right exception type carrying the wrong text
        // still fails the test.
        try {
            GetTransitionRefDates(z, c.year, krvGregorian, s, d);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QLatin1StringView(c.message));
        }
    }
}

TEST(TimeZonesTransitions, IsDaylightAt)
{
    struct Case {
        const char *name;
        // t is the moment, s the start of standard time, d the start of daylight time. When d < s
        // (northern), daylight holds for d < t < s. When s < d (southern), it holds for t < s or t
        // > d.
        double t, s, d;
        bool daylight;
    };
    // Both ends are excluded in both hemispheres: t equal to s or d is never daylight.
    constexpr Case kCases[] = {
        {"northern, inside", 5, 10, 2, true},    {"northern, before", 1, 10, 2, false},
        {"northern, after", 11, 10, 2, false},   {"northern, at start", 2, 10, 2, false},
        {"northern, at end", 10, 10, 2, false},  {"southern, early", 1, 4, 9, true},
        {"southern, late", 10, 4, 9, true},      {"southern, winter", 6, 4, 9, false},
        {"southern, at end", 4, 4, 9, false},    {"southern, at start", 9, 4, 9, false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDaylightAt(c.t, c.s, c.d), c.daylight);
    }
}

// ---------------------------------------------------------------------------------------------
// Conversions

TEST_F(TimeZonesFixture, LocalToUTC)
{
    // Local to UTC subtracts the bias in force: Sydney in January runs on −600 − 60 = −660
    // minutes, so 12:00 is 01:00 UTC.
    struct Case {
        const char *name;
        const char *key;
        TKrvRefDateTime local;
        const char *utc;
    };
    // clang-format off
    const Case kCases[] = {
        {"northern summer",          "GMT Standard Time", At(2023, 7, 1, 12),   "2023-07-01 11:00:00"},
        {"northern winter",          "GMT Standard Time", At(2023, 1, 15, 12),  "2023-01-15 12:00:00"},
        {"at the daylight start",    "GMT Standard Time", At(2023, 3, 26, 1),   "2023-03-26 01:00:00"},
        {"skipped hour: daylight",   "W. Europe Standard Time", At(2023, 3, 26, 2, 30), "2023-03-26 00:30:00"},
        {"repeated hour: first one", "W. Europe Standard Time", At(2023, 10, 29, 2, 30), "2023-10-29 00:30:00"},
        {"at the standard start",    "W. Europe Standard Time", At(2023, 10, 29, 3),     "2023-10-29 02:00:00"},
        {"southern summer",          "AUS Eastern Standard Time", At(2023, 1, 15, 12),   "2023-01-15 01:00:00"},
        {"southern winter",          "AUS Eastern Standard Time", At(2023, 7, 15, 12),   "2023-07-15 02:00:00"},
        {"no daylight time",         "W. Australia Standard Time", At(2023, 1, 15, 12),  "2023-01-15 04:00:00"},
        {"west of Greenwich",        "Greenland Standard Time", At(2024, 7, 1, 12),      "2024-07-01 13:00:00"},
        {"half-hour zone",           "India Standard Time", At(2024, 7, 1, 12),          "2024-07-01 06:30:00"},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(ZoneToUTCRefDateTime(Zone(c.key), krvGregorian, c.local)), QLatin1StringView(c.utc));
    }
}

// The hour after daylight time ends: deciding on the standard local time would show UTC 01:30 of
// 29 October 2023 in Central Europe as 03:30; it is 02:30 CET. Every case is a published change of
// 2023 (26 March and 29 October at 01:00 UTC in the EU, 2 April and 1 October at 16:00 UTC the day
// before in New South Wales).
TEST_F(TimeZonesFixture, UTCToLocalOnBothSidesOfBothChanges)
{
    struct Case {
        const char *name;
        const char *key;
        TKrvRefDateTime utc;
        const char *local;
    };
    // clang-format off
    const Case kCases[] = {
        {"before the daylight start",   "W. Europe Standard Time", At(2023, 3, 26, 0, 59, 59), "2023-03-26 01:59:59"},
        {"at the daylight start",       "W. Europe Standard Time", At(2023, 3, 26, 1),         "2023-03-26 03:00:00"},
        {"daylight, before the end",    "W. Europe Standard Time", At(2023, 10, 29, 0, 30),    "2023-10-29 02:30:00"},
        {"last second of daylight",     "W. Europe Standard Time", At(2023, 10, 29, 0, 59, 59), "2023-10-29 02:59:59"},
        {"at the standard start",       "W. Europe Standard Time", At(2023, 10, 29, 1),        "2023-10-29 02:00:00"},
        {"hour after the end",          "W. Europe Standard Time", At(2023, 10, 29, 1, 30),    "2023-10-29 02:30:00"},
        {"two hours after the end",     "W. Europe Standard Time", At(2023, 10, 29, 2, 30),    "2023-10-29 03:30:00"},
        {"bias 0, hour after the end",  "GMT Standard Time",       At(2023, 10, 29, 1, 30),    "2023-10-29 01:30:00"},
        {"bias 0, daylight start",      "GMT Standard Time",       At(2023, 3, 26, 1),         "2023-03-26 02:00:00"},
        {"southern, before the end",    "AUS Eastern Standard Time", At(2023, 4, 1, 15, 30),   "2023-04-02 02:30:00"},
        {"southern, hour after the end","AUS Eastern Standard Time", At(2023, 4, 1, 16, 30),   "2023-04-02 02:30:00"},
        {"southern, before the start",  "AUS Eastern Standard Time", At(2023, 9, 30, 15, 59),  "2023-10-01 01:59:00"},
        {"southern, at the start",      "AUS Eastern Standard Time", At(2023, 9, 30, 16),      "2023-10-01 03:00:00"},
        {"no daylight time",            "W. Australia Standard Time", At(2023, 1, 15, 4),      "2023-01-15 12:00:00"},
    };
    // clang-format on
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(UTCToZoneRefDateTime(Zone(c.key), krvGregorian, c.utc)), QLatin1StringView(c.local));
    }

    // The system date-time form gives the same.
    const TDateTime utc = At(2023, 10, 29, 1, 30) - DateTimeEpoch;
    EXPECT_EQ(Text(UTCToZoneDateTime(Zone("W. Europe Standard Time"), utc) + DateTimeEpoch),
              QStringLiteral("2023-10-29 02:30:00"));
}

// Every quarter hour of 2020-2030 against the transitions that make_fixture.py wrote into each file.
TEST_F(TimeZonesFixture, UTCToLocalMatchesTheFileTransitionsEveryQuarterHour)
{
    struct Case {
        const char *key;
        const char *file;
    };
    constexpr Case kCases[] = {
        {"W. Europe Standard Time", "Europe/Berlin"},       {"GMT Standard Time", "Europe/London"},
        {"AUS Eastern Standard Time", "Australia/Sydney"}, {"Iran Standard Time", "Asia/Tehran"},
        {"Greenland Standard Time", "America/Godthab"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.key);
        TKrvTZifData data;
        ASSERT_TRUE(ReadTZifFile(kZoneDir + u'/' + QLatin1StringView(c.file), data));
        const TKrvTimeZoneInfo &zone = Zone(c.key);
        // The scan runs from 60 days before the first listed change to 60 days after the last, in
        // steps of 900 seconds.
        const std::int64_t first = data.TransitionTimes.front() - 86400 * 60;
        const std::int64_t last = data.TransitionTimes.back() + 86400 * 60;
        std::size_t next = 0;
        int mismatches = 0;
        for (std::int64_t t = first; t <= last; t += 900) {
            // next ends as the index of the first change later than t, so the type in force is the
            // one from the change before it.
            while (next < data.TransitionTimes.size() && data.TransitionTimes[next] <= t)
                ++next;
            // Before the first listed change the zone keeps the type that change leaves.
            const int type = next == 0 ? 1 - data.TransitionTypes[0] : data.TransitionTypes[next - 1];
            const std::int32_t expected = data.LocalTimeTypes[type].UtOffset;
            const double utc = UnixEpoch + t / 86400.0;
            // The offset in seconds is recovered from day fractions; llround absorbs the rounding
            // noise of that arithmetic.
            const double offset = (UTCToZoneRefDateTime(zone, krvGregorian, utc) - utc) * 86400.0;
            // At most five mismatches per zone are written out, while the count below still covers
            // them all.
            if (std::llround(offset) != expected && ++mismatches <= 5)
                ADD_FAILURE() << "at Unix time " << t << ": offset " << offset << ", file " << expected;
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// The time-zones page converts a date and time of one zone into another.
TEST_F(TimeZonesFixture, ConvertBetweenZones)
{
    const TKrvTimeZoneInfo &berlin = Zone("W. Europe Standard Time");
    const TKrvTimeZoneInfo &sydney = Zone("AUS Eastern Standard Time");
    // 12:00 CEST is 10:00 UTC, and Sydney in its winter (+10) shows 20:00. In January, 12:00 CET
    // is 11:00 UTC, and Sydney in summer (+11) shows 22:00.
    EXPECT_EQ(Text(ConvertBetweenZones(berlin, sydney, krvGregorian, At(2023, 7, 1, 12))), QStringLiteral("2023-07-01 20:00:00"));
    EXPECT_EQ(Text(ConvertBetweenZones(berlin, sydney, krvGregorian, At(2023, 1, 15, 12))), QStringLiteral("2023-01-15 22:00:00"));
    EXPECT_EQ(Text(ConvertBetweenZones(sydney, berlin, krvGregorian, At(2023, 1, 15, 22))), QStringLiteral("2023-01-15 12:00:00"));
    // A cleared record is UTC.
    EXPECT_EQ(Text(ConvertBetweenZones(TKrvTimeZoneInfo(), berlin, krvGregorian, At(2023, 7, 1, 12))),
              QStringLiteral("2023-07-01 14:00:00"));
}

// Converting to the same zone returns every local time that exists. Only the times skipped when
// daylight time starts (01:00 to 02:00 by the clock in London) come back one hour earlier: they are
// read as daylight time, so they land on the standard time before the change.
TEST_F(TimeZonesFixture, SameZoneRoundTrip)
{
    const TKrvTimeZoneInfo &london = Zone("GMT Standard Time");
    struct Case {
        const char *name;
        TKrvRefDateTime local;
        const char *result;
    };
    const Case kCases[] = {
        {"before the change", At(2023, 3, 26, 0, 30), "2023-03-26 00:30:00"},
        {"at the change", At(2023, 3, 26, 1), "2023-03-26 02:00:00"},
        {"skipped", At(2023, 3, 26, 1, 30), "2023-03-26 00:30:00"},
        {"first daylight time", At(2023, 3, 26, 2), "2023-03-26 02:00:00"},
        {"after", At(2023, 3, 26, 2, 1), "2023-03-26 02:01:00"},
        {"repeated hour", At(2023, 10, 29, 1, 30), "2023-10-29 01:30:00"},
        {"after the end", At(2023, 10, 29, 2), "2023-10-29 02:00:00"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(ConvertBetweenZones(london, london, krvGregorian, c.local)), QLatin1StringView(c.result));
    }
}

TEST(TimeZonesConversions, ZoneWithoutStandardDateUsesBiasAlone)
{
    TKrvTimeZoneInfo z;
    z.Bias = -60;
    z.DaylightBias = -60;
    // The daylight rule and the standard bias of 15 are both set but ignored while UseDaylightTime
    // is off, so only the base bias of −60 ever applies.
    z.StandardBias = 15;
    z.DaylightDate = {0, 3, 0, 5, 2, 0, 0, 0};
    z.UseDaylightTime = false; // StandardDate.wMonth = 0
    for (const int month : {1, 7}) {
        SCOPED_TRACE(month);
        // The month is padded to two digits with zeros to match the text that Text prints.
        EXPECT_EQ(Text(ZoneToUTCRefDateTime(z, krvGregorian, At(2023, month, 15, 12))), QStringLiteral("2023-%1-15 11:00:00").arg(month, 2, 10, QChar(u'0')));
        EXPECT_EQ(Text(UTCToZoneRefDateTime(z, krvGregorian, At(2023, month, 15, 11))), QStringLiteral("2023-%1-15 12:00:00").arg(month, 2, 10, QChar(u'0')));
        EXPECT_EQ(GetZoneBiasAt(z, At(2023, month, 15) - DateTimeEpoch), -60);
    }
}

TEST_F(TimeZonesFixture, JulianCalendarConversions)
{
    const TKrvTimeZoneInfo &berlin = Zone("W. Europe Standard Time");
    // Julian 1 July 2023 is Gregorian 14 July: summer time in either reading.
    const TKrvRefDateTime local = ComposeDayAndTime(JulianYMDToRefDate(2023, 7, 1), 0.5);
    EXPECT_EQ(Text(ZoneToUTCRefDateTime(berlin, krvJulian, local), krvJulian), QStringLiteral("2023-07-01 10:00:00"));
    // Julian 1 April 2023 (Gregorian 14 April) lies after the Julian March change (Gregorian 9 April)...
    const TKrvRefDateTime april = ComposeDayAndTime(JulianYMDToRefDate(2023, 4, 1), 0.5);
    EXPECT_EQ(Text(ZoneToUTCRefDateTime(berlin, krvJulian, april), krvJulian), QStringLiteral("2023-04-01 10:00:00"));
    // ...and Gregorian 5 April before it in the Julian reading, though after the Gregorian change.
    EXPECT_EQ(Text(ZoneToUTCRefDateTime(berlin, krvJulian, At(2023, 4, 5, 12))), QStringLiteral("2023-04-05 11:00:00"));
    // The same clock time read in the Gregorian calendar lies after 26 March, so it is daylight
    // time and 12:00 is 10:00 UTC.
    EXPECT_EQ(Text(ZoneToUTCRefDateTime(berlin, krvGregorian, At(2023, 4, 5, 12))), QStringLiteral("2023-04-05 10:00:00"));
    EXPECT_EQ(Text(UTCToZoneRefDateTime(berlin, krvJulian, At(2023, 4, 5, 11))), QStringLiteral("2023-04-05 12:00:00"));
}

// Before reference day 1 the time of day is subtracted (−10.25 is day −10 at 06:00); a bias must
// still move the clock forward or back by its minutes, across day 0 too.
TEST_F(TimeZonesFixture, MomentsBeforeDayOne)
{
    const TKrvTimeZoneInfo &perth = Zone("W. Australia Standard Time"); // UTC+08:00
    struct Case {
        const char *name;
        TKrvRefDateTime utc;
        TKrvRefDateTime local;
    };
    // Perth is eight hours ahead, so each local time is the UTC time plus 8/24 of a day, checked
    // in both directions with a tolerance rather than as text.
    const Case kCases[] = {
        {"day -10", ComposeDayAndTime(-10, 0.25), ComposeDayAndTime(-10, 14 / 24.0)},
        {"day -1 into day 0", ComposeDayAndTime(-1, 20 / 24.0), ComposeDayAndTime(0, 4 / 24.0)},
        {"day 1 back into day 0", ComposeDayAndTime(1, 0.25), ComposeDayAndTime(1, 14 / 24.0)},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(UTCToZoneRefDateTime(perth, krvGregorian, c.utc), c.local, 1e-9);
        EXPECT_NEAR(ZoneToUTCRefDateTime(perth, krvGregorian, c.local), c.utc, 1e-9);
    }
    // System date-times before 30 December 1899 follow the same rule: 29 December 1899 06:00 UTC.
    EXPECT_NEAR(UTCToZoneDateTime(perth, -1.25), -1 - 14 / 24.0, 1e-9);

    // A daylight zone in year −1 (Gregorian): its rules apply there as well.
    const TKrvTimeZoneInfo &berlin = Zone("W. Europe Standard Time");
    const TKrvRefDateTime summer = At(-1, 7, 1, 12);
    // Year −1 prints as "-001". Berlin's daylight rule makes 12:00 in July 10:00 UTC, and the
    // round trip gives 12:00 again.
    EXPECT_EQ(Text(ZoneToUTCRefDateTime(berlin, krvGregorian, summer)), QStringLiteral("-001-07-01 10:00:00"));
    EXPECT_EQ(Text(UTCToZoneRefDateTime(berlin, krvGregorian, ZoneToUTCRefDateTime(berlin, krvGregorian, summer))),
              QStringLiteral("-001-07-01 12:00:00"));
}

TEST_F(TimeZonesFixture, NonsenseMomentsDoNotCrash)
{
    const TKrvTimeZoneInfo &berlin = Zone("W. Europe Standard Time");
    // Each value goes through three conversions. NaN and the infinities must stay non-finite, and
    // finite values, however large, must stay finite.
    for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 3e9}) {
        SCOPED_TRACE(v);
        // Nothing is invented: a moment that is not finite gives none, and any other is moved by at
        // most a day.
        for (const double r : {UTCToZoneRefDateTime(berlin, krvGregorian, v), ZoneToUTCRefDateTime(berlin, krvJulian, v),
                               UTCToZoneDateTime(berlin, v)}) {
            if (!std::isfinite(v))
                EXPECT_FALSE(std::isfinite(r));
            else
                EXPECT_LE(std::fabs(r - v), 1.0 + std::fabs(v) * 1e-15);
        }
        const std::int32_t bias = GetZoneBiasAt(berlin, v);
        // Even for NaN and out-of-range moments the bias is one of the zone's two values, standard
        // −60 or daylight −120.
        EXPECT_TRUE(bias == -60 || bias == -120) << bias;
    }
}

TEST_F(TimeZonesFixture, ZoneBiasAtAMoment)
{
    const TKrvTimeZoneInfo &berlin = Zone("W. Europe Standard Time");
    // The moment is given in the system form, so DateTimeEpoch is subtracted from the reference
    // date-time.
    EXPECT_EQ(GetZoneBiasAt(berlin, At(2023, 7, 1, 12) - DateTimeEpoch), -120);
    EXPECT_EQ(GetZoneBiasAt(berlin, At(2023, 1, 15, 12) - DateTimeEpoch), -60);
    EXPECT_EQ(GetZoneBiasAt(Zone("AUS Eastern Standard Time"), At(2023, 1, 15, 12) - DateTimeEpoch), -660);
    EXPECT_EQ(GetZoneBiasAt(Zone("W. Australia Standard Time"), At(2023, 1, 15, 12) - DateTimeEpoch), -480);

    // GetZoneBiasNow reads the local clock, fixed here at 1 July 2023 12:00, Berlin summer time
    // (−120); the old clock is restored right after.
    const TKrvLocalClock old = SetLocalClock([] { return TKrvClockReading{TKrvYMD(2023, 7, 1), TKrvHMS(12, 0, 0, 0)}; });
    EXPECT_EQ(GetZoneBiasNow(berlin), -120);
    SetLocalClock(old);
}

} // namespace
