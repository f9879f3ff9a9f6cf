// The time zones module's conversion on hand-made zones (fixed biases, no daylight time) and, where
// the system has it, on the tz database: Berlin UTC+1/+2 with changes on the last Sundays of March
// and October, Tokyo UTC+9.

#include "KrvFormattersComponents.h"
#include "LogicTestSupport.h"
#include "ModuleLogicTimeZones.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using logictest::RD;
using logictest::TimeOf;
using Z = TTimeZonesLogic;

// A zone with only names and a standard bias in minutes, set after Clear resets the record. Local
// time is UTC minus the bias: −60 makes Lagos UTC+1, and 300 makes Bogota UTC−5.
TKrvTimeZoneInfo FixedZone(const char *key, std::int32_t bias)
{
    TKrvTimeZoneInfo z;
    z.Clear();
    z.KeyName = QString::fromUtf8(key);
    z.DisplayName = z.KeyName;
    z.StandardName = z.KeyName;
    z.Bias = bias;
    return z;
}

// Indices follow this order: 0 Lagos, 1 Bogota, 2 Kathmandu. zones is declared before logic, which
// takes its address, so the array exists before logic is built and outlives it.
class TimeZonesLogicTest : public ::testing::Test {
protected:
    logictest::EnglishComponents c;
    TKrvTimeZoneArray zones{FixedZone("Lagos", -60), FixedZone("Bogota", 300), FixedZone("Kathmandu", -345)};
    TTimeZonesLogic logic{c.Components.DefFormatter(), &zones};

    // from and to are indices into zones. The cases pass −1 for no zone, which converts as UTC
    // with bias 0.
    void Convert(int from, int to, TKrvRefDate rd, double time)
    {
        logic.SetFromZone(from);
        logic.SetToZone(to);
        logic.SetFromDate(rd);
        logic.SetFromTime(time);
        logic.UpdateValues();
    }
};

TEST_F(TimeZonesLogicTest, FixedBiases)
{
    struct Case {
        const char *name;
        int from;
        int to;
        TKrvRefDate rd;
        double time;
        const char *result;
        std::int32_t fromBias;
        std::int32_t toBias;
    };
    // Lagos 12:00 is 11:00 UTC, and 11:00 − 300 min gives 06:00 in Bogota. Lagos 03:00 is 02:00
    // UTC, which is 21:00 the day before in Bogota. Bogota 14:30 on 31 Dec is 19:30 UTC, and 5 h
    // 45 min on gives 01:15 in Kathmandu. Within one zone the time stays, but the 250 ms do not
    // appear in the text.
    const Case cases[] = {
        {"bias -60 to 300 at noon", 0, 1, RD(2024, 3, 12), TimeOf(12, 0), "Tuesday, 12 March 2024 06:00:00", -60, 300},
        {"into the day before", 0, 1, RD(2024, 3, 12), TimeOf(3, 0), "Monday, 11 March 2024 21:00:00", -60, 300},
        {"quarter hours into the next year", 1, 2, RD(2024, 12, 31), TimeOf(14, 30), "Wednesday, 1 January 2025 01:15:00",
         300, -345},
        {"no zone is UTC", -1, 0, RD(2024, 3, 12), TimeOf(23, 30), "Wednesday, 13 March 2024 00:30:00", 0, -60},
        {"the same zone", 2, 2, RD(2024, 3, 12), TimeOf(12, 0, 30, 250), "Tuesday, 12 March 2024 12:00:30", -345, -345},
    };
    // One logic takes every case, so each case checks that new zones, date and time replace the
    // previous conversion.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Convert(k.from, k.to, k.rd, k.time);
        EXPECT_EQ(logic.FieldText(Z::fTo), QString::fromUtf8(k.result));
        EXPECT_EQ(logic.FromBias(), k.fromBias);
        EXPECT_EQ(logic.ToBias(), k.toBias);
    }
}

// Convert first puts other zones and a 2024 date in place. Clear then visibly replaces them with
// the computer's zone at both ends and the pinned 6 May 2031 9:30. The From text writes the hour
// without a leading zero.
TEST_F(TimeZonesLogicTest, ClearTakesTheComputersZoneAndNow)
{
    const logictest::PinnedNow now(2031, 5, 6, 9, 30);
    Convert(0, 1, RD(2024, 3, 12), TimeOf(12, 0));
    logic.Clear();
    EXPECT_EQ(logic.FromZone(), logic.LocalZone());
    EXPECT_EQ(logic.ToZone(), logic.LocalZone());
    EXPECT_EQ(logic.FromDate(), RD(2031, 5, 6));
    EXPECT_EQ(logic.FieldText(Z::fFrom), QStringLiteral("Tue 6 May 2031 9:30:00"));
}

// Zone texts show the UTC offset, the negation of the bias, so −60 gives +01:00. A negative offset
// is written with U+2212 rather than an ASCII hyphen. An empty field list gives an empty string.
TEST_F(TimeZonesLogicTest, LogLine)
{
    Convert(0, 1, RD(2024, 3, 12), TimeOf(12, 0));
    EXPECT_EQ(logic.GetLogInfo({Z::fTo}), QStringLiteral("To: Tuesday, 12 March 2024 06:00:00"));
    EXPECT_EQ(logic.GetLogInfo({Z::fFrom, Z::fFromZone, Z::fTo, Z::fToZone}),
              QStringLiteral("From: Tue 12 Mar 2024 12:00:00 Lagos +01:00:   To: Tuesday, 12 March 2024 06:00:00 Bogota ")
                  + QChar(0x2212) + QStringLiteral("05:00"));
    EXPECT_EQ(logic.GetLogInfo({}), QString());
}

// Outside the years of the system date value the result is still written from its own date.
TEST_F(TimeZonesLogicTest, YearsBeyond9999)
{
    // Bogota 20:00 on 31 Dec 10000 is 01:00 UTC the next day, which is 02:00 in Lagos on 1 Jan
    // 10001.
    Convert(1, 0, RD(10000, 12, 31), TimeOf(20, 0));
    EXPECT_EQ(logic.FieldText(Z::fTo), QStringLiteral("Monday, 1 January 10001 02:00:00"));
}

// A new logic starts both ends on the zone keyed W. Australia Standard Time when the array holds
// one, index 0 here. Otherwise it starts on LocalZone, as the fixture's three zones show.
TEST_F(TimeZonesLogicTest, StartsOnWestAustraliaOrTheComputersZone)
{
    TKrvTimeZoneArray withPerth{FixedZone("W. Australia Standard Time", -480)};
    const TTimeZonesLogic perth(c.Components.DefFormatter(), &withPerth);
    EXPECT_EQ(perth.FromZone(), 0);
    EXPECT_EQ(perth.ToZone(), 0);
    EXPECT_EQ(logic.FromZone(), logic.LocalZone());
}

// What the command line finds a zone by and writes: key names first, the range's ends refused, the
// ISO texts with a signed four-digit year.
TEST_F(TimeZonesLogicTest, FindZoneRangeAndValues)
{
    // The key name matches regardless of case, and no match gives −1.
    EXPECT_EQ(logic.FindZone(QStringLiteral("kathmandu")), 2);
    EXPECT_EQ(logic.FindZone(QStringLiteral("Atlantis")), -1);
    constexpr TKrvRefDate lowest = std::numeric_limits<TKrvRefDate>::min();
    constexpr TKrvRefDate highest = std::numeric_limits<TKrvRefDate>::max();
    // lowest + 1 and highest − 1 are refused while lowest + 2 and highest − 2 pass, which pins
    // both edges of the accepted range.
    EXPECT_FALSE(Z::ConvertibleDate(lowest + 1));
    EXPECT_TRUE(Z::ConvertibleDate(lowest + 2));
    EXPECT_TRUE(Z::ConvertibleDate(highest - 2));
    EXPECT_FALSE(Z::ConvertibleDate(highest - 1));

    // 43 BC is astronomical year −43, written −0043. Kathmandu 03:00 is 21:15 UTC the day before,
    // which is 16:15 in Bogota. Offsets are seconds east of UTC: 345 × 60 = 20700 and −300 × 60 =
    // −18000. Only the from zone lists readings with a chosen index, and hand-made zones leave
    // ianaId empty.
    Convert(2, 1, RD(-43, 3, 15), TimeOf(3, 0));
    logictest::ValueRecorder values;
    logic.WriteValues(values);
    EXPECT_EQ(values.Line, "from=Kathmandu to=Bogota input=-0043-03-15T03:00:00.000 "
                           "output=-0043-03-14T16:15:00.000 fromBias=-345 toBias=300 "
                           "fromZone={ ianaId= localTime=unique abbreviation=Kathmandu offset=20700 readings=[ { "
                           "utc=-0043-03-14T21:15:00.000 local=-0043-03-15T03:00:00.000 abbreviation=Kathmandu "
                           "offset=20700 isDst=false } ] chosen=0 } "
                           "toZone={ ianaId= abbreviation=Bogota offset=-18000 isDst=false }");
}

// On the pinned tz files: the offsets in force in past years, and local times the clocks skipped
// or showed twice, named in the zone field and in the values.
TEST(TimeZonesLogicHistory, PastYearsGapsAndOverlaps)
{
    // TZDIR is saved, along with whether it was set at all, then pointed at the pinned tz files so
    // LoadTimeZones reads them.
    const QByteArray savedDir = qgetenv("TZDIR");
    const bool dirWasSet = qEnvironmentVariableIsSet("TZDIR");
    qputenv("TZDIR", KALENDO_TEST_DATA_DIR "/../cli/tzdata");
    logictest::EnglishComponents c;
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones);
    // Looks up a record by key name; a negative result means not found.
    const auto zone = [&](const char *key) { return FindZoneByKeyName(zones, QString::fromLatin1(key)); };
    const QString minus(QChar(0x2212));
    struct Case {
        const char *name;
        const char *from;
        const char *to;
        TKrvRefDate rd;
        double time;
        QString fromZone;
        const char *result;
        QString toZone;
        const char *localTime;
    };
    // clang-format off
    const Case cases[] = {
        {"New York before the 2007 rules", "Eastern Standard Time", "UTC", RD(2006, 3, 20), TimeOf(12, 0),
         QStringLiteral("EST ") + minus + QStringLiteral("05:00"), "Monday, 20 March 2006 17:00:00", QStringLiteral("UTC +00:00"), "localTime=unique"},
        {"Berlin's spring gap", "W. Europe Standard Time", "UTC", RD(2024, 3, 31), TimeOf(2, 30),
         QStringLiteral("CEST +02:00 (does not exist: skipped from CET +01:00 to CEST +02:00)"), "Sunday, 31 March 2024 00:30:00",
         QStringLiteral("UTC +00:00"), "ianaId=Europe/Berlin localTime=skipped abbreviation=CEST offset=7200 readings=[ { utc=2024-03-31T00:30:00.000 "
         "local=2024-03-31T01:30:00.000 abbreviation=CET offset=3600 isDst=false } { utc=2024-03-31T01:30:00.000 "
         "local=2024-03-31T03:30:00.000 abbreviation=CEST offset=7200 isDst=true } ] chosen=0"},
        {"Berlin's autumn overlap", "W. Europe Standard Time", "Tokyo Standard Time", RD(2024, 10, 27), TimeOf(2, 30),
         QStringLiteral("CEST +02:00 (exists twice: first of CEST +02:00 and CET +01:00)"), "Sunday, 27 October 2024 09:30:00",
         QStringLiteral("JST +09:00"), "localTime=repeated"},
        {"Samoa's skipped day", "Samoa Standard Time", "Samoa Standard Time", RD(2011, 12, 30), TimeOf(12, 0),
         QStringLiteral("+14 +14:00 (does not exist: skipped from -10 ") + minus + QStringLiteral("10:00 to +14 +14:00)"),
         "Thursday, 29 December 2011 12:00:00", QStringLiteral("-10 ") + minus + QStringLiteral("10:00"), "localTime=skipped"},
    };
    // clang-format on
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a new logic so no zone choice carries over. Berlin skipped 02:30 on 31
        // Mar 2024; it reads as CEST, giving 00:30 UTC. On 27 Oct that time occurs twice, and the
        // first, CEST, gives 00:30 UTC, which is 09:30 in Tokyo. Samoa skipped 30 Dec 2011, so
        // 12:00 reads at +14: 22:00 UTC on the 29th, which Samoa, then at −10, shows as 12:00.
        TTimeZonesLogic logic(c.Components.DefFormatter(), &zones);
        ASSERT_GE(zone(k.from), 0);
        ASSERT_GE(zone(k.to), 0);
        logic.SetFromZone(zone(k.from));
        logic.SetToZone(zone(k.to));
        logic.SetFromDate(k.rd);
        logic.SetFromTime(k.time);
        logic.UpdateValues();
        EXPECT_EQ(logic.FieldText(Z::fFromZone), k.fromZone);
        EXPECT_EQ(logic.FieldText(Z::fTo), QString::fromUtf8(k.result));
        EXPECT_EQ(logic.FieldText(Z::fToZone), k.toZone);
        logictest::ValueRecorder values;
        logic.WriteValues(values);
        // The values line must name how the local time resolved: unique, skipped or repeated.
        EXPECT_NE(values.Line.find(k.localTime), std::string::npos) << values.Line;
    }
    // Puts TZDIR back as it was before this test, or unsets it.
    if (dirWasSet)
        qputenv("TZDIR", savedDir);
    else
        qunsetenv("TZDIR");
}

// A zone file chosen by name replaces the history of the record it maps to: Dublin kept its own
// mean time (UTC−0:25:21) until October 1916, London was on GMT.
TEST(TimeZonesLogicHistory, ZoneFileOfItsOwn)
{
    // The same TZDIR save and pinning as the previous test.
    const QByteArray savedDir = qgetenv("TZDIR");
    const bool dirWasSet = qEnvironmentVariableIsSet("TZDIR");
    qputenv("TZDIR", KALENDO_TEST_DATA_DIR "/../cli/tzdata");
    logictest::EnglishComponents c;
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones);
    TTimeZonesLogic logic(c.Components.DefFormatter(), &zones);
    // FindZone also takes a tz name: Europe/Dublin finds the record keyed GMT Standard Time.
    const int gmt = logic.FindZone(QStringLiteral("Europe/Dublin"));
    ASSERT_GE(gmt, 0);
    EXPECT_EQ(zones[gmt].KeyName, QStringLiteral("GMT Standard Time"));
    // ZoneFileFor returns the tz name only when it differs from the record's own file, in
    // canonical case whatever case it was given. The record's own file, its key name, and any path
    // with .. or a leading directory give an empty array.
    EXPECT_EQ(logic.ZoneFileFor(QStringLiteral("Europe/Dublin"), gmt), QByteArray("Europe/Dublin"));
    EXPECT_EQ(logic.ZoneFileFor(QStringLiteral("Europe/London"), gmt), QByteArray()); // the record's own file
    EXPECT_EQ(logic.ZoneFileFor(QStringLiteral("gmt standard time"), gmt), QByteArray());
    EXPECT_EQ(logic.ZoneFileFor(QStringLiteral("Europe/../Europe/Dublin"), gmt), QByteArray());
    EXPECT_EQ(logic.ZoneFileFor(QStringLiteral("EUROPE/dublin"), gmt), QByteArray("Europe/Dublin"));
    EXPECT_EQ(logic.ZoneFileFor(QStringLiteral("../tzdata/Europe/Dublin"), gmt), QByteArray());
    logic.SetFromZone(gmt);
    // The file is set after the zone, because setting the zone again returns to the record's own
    // file. At −0:25:21, Dublin noon on 1 Jan 1916 is 12:25:21 UTC.
    logic.SetFromZoneFile("Europe/Dublin");
    logic.SetToZone(logic.FindZone(QStringLiteral("UTC")));
    logic.SetFromDate(RD(1916, 1, 1));
    logic.SetFromTime(TimeOf(12, 0));
    logic.UpdateValues();
    EXPECT_EQ(logic.FieldText(Z::fTo), QStringLiteral("Saturday, 1 January 1916 12:25:21"));
    EXPECT_EQ(logic.FieldText(Z::fFromZone), QStringLiteral("DMT ") + QChar(0x2212) + QStringLiteral("00:25:21"));
    logic.SetFromZone(gmt); // back to the record's file, London's
    logic.UpdateValues();
    // London was on GMT, so noon is noon UTC.
    EXPECT_EQ(logic.FieldText(Z::fTo), QStringLiteral("Saturday, 1 January 1916 12:00:00"));
    if (dirWasSet)
        qputenv("TZDIR", savedDir);
    else
        qunsetenv("TZDIR");
}

// Uses the components' own zones, and GTEST_SKIP ends the test when either zone is missing. Berlin
// noon in July is at bias −120, so 10:00 UTC and 19:00 in Tokyo. In January it is at bias −60, so
// 11:00 UTC and 20:00 in Tokyo.
TEST(TimeZonesLogicSystem, BerlinAndTokyo)
{
    logictest::EnglishComponents c;
    const TKrvTimeZoneArray &zones = c.Components.TimeZones();
    const int berlin = FindZoneByKeyName(zones, QStringLiteral("W. Europe Standard Time"));
    const int tokyo = FindZoneByKeyName(zones, QStringLiteral("Tokyo Standard Time"));
    if (berlin < 0 || tokyo < 0)
        GTEST_SKIP() << "no tz database with Berlin and Tokyo";
    TTimeZonesLogic logic(c.Components.DefFormatter(), &zones);
    logic.SetFromZone(berlin);
    logic.SetToZone(tokyo);
    logic.SetFromDate(RD(2024, 7, 1));
    logic.SetFromTime(TimeOf(12, 0));
    logic.UpdateValues();
    EXPECT_EQ(logic.FieldText(Z::fTo), QStringLiteral("Monday, 1 July 2024 19:00:00"));
    EXPECT_EQ(logic.FromBias(), -120);
    logic.SetFromDate(RD(2024, 1, 15));
    logic.UpdateValues();
    EXPECT_EQ(logic.FieldText(Z::fTo), QStringLiteral("Monday, 15 January 2024 20:00:00"));
    EXPECT_EQ(logic.FromBias(), -60);
    EXPECT_EQ(logic.ToBias(), -540);
}

} // namespace
