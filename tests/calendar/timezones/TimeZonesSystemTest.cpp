// Smoke tests on the machine's own tz database (/usr/share/zoneinfo), skipped where it is absent.
// The TZif files list each zone's changes as zic computed them from the tz sources, which makes
// them an independent check of the rules the records carry.

#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTimeZonesTZif.h"
#include "KrvCalendarTimeZonesWindows.h"
#include "KrvCalendarTools.h"
#include "TimeZonesTestSupport.h"

#include <QFileInfo>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString kSystemDir = QStringLiteral("/usr/share/zoneinfo");

// The Unix seconds of 1 January 2026 and 2038: the years whose changes the files list and the
// current rules make.
constexpr std::int64_t kFrom = 1767225600;
constexpr std::int64_t kTo = 2145916800;

// Their rules follow the Islamic calendar, so the files list every year's changes and a yearly
// rule cannot hold them; the records keep only the base time.
const QSet<QString> kIrregularZones{QStringLiteral("Morocco Standard Time"), QStringLiteral("West Bank Standard Time")};

class TimeZonesSystemDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Zones = new TKrvTimeZoneArray;
        if (QFileInfo::exists(kSystemDir + QStringLiteral("/Europe/Berlin")))
            LoadTimeZones(*Zones, kSystemDir);
    }
    static void TearDownTestSuite()
    {
        delete Zones;
        Zones = nullptr;
    }
    void SetUp() override
    {
        if (Zones->isEmpty())
            GTEST_SKIP() << "no tz database under " << kSystemDir.toStdString();
    }
    static inline TKrvTimeZoneArray *Zones = nullptr;
};

TEST_F(TimeZonesSystemDatabase, EveryZoneLoadsAndTheArrayRunsWestToEast)
{
    QStringList names;
    GetTimeZoneKeyNames(names, kSystemDir);
    EXPECT_EQ(Zones->size(), names.size());
    EXPECT_GT(Zones->size(), 130);

    QSet<QString> displayNames, standardNames;
    for (int i = 0; i < Zones->size(); ++i) {
        const TKrvTimeZoneInfo &z = (*Zones)[i];
        SCOPED_TRACE(z.KeyName.toStdString());
        EXPECT_FALSE(z.KeyName.isEmpty()) << "cleared record at " << i;
        EXPECT_TRUE(z.DisplayName.startsWith(QStringLiteral("(UTC")));
        displayNames.insert(z.DisplayName);
        standardNames.insert(z.StandardName);
        if (i > 0) {
            EXPECT_GE((*Zones)[i - 1].Bias, z.Bias);
        }
    }
    EXPECT_EQ(displayNames.size(), Zones->size());
    EXPECT_EQ(standardNames.size(), Zones->size());

    const int perth = FindZoneByKeyName(*Zones, QStringLiteral("W. Australia Standard Time"), kSystemDir);
    ASSERT_GE(perth, 0);
    EXPECT_EQ((*Zones)[perth].Bias, -480);
    EXPECT_FALSE((*Zones)[perth].UseDaylightTime);
    EXPECT_EQ(Zones->front().Bias, 720);  // UTC−12:00
    EXPECT_EQ(Zones->back().Bias, -840);  // UTC+14:00
}

// For every zone: on both sides of every change the file lists for 2026-2037, UTC → local gives
// the file's offset, and local times three hours away from a change convert back to UTC.
TEST_F(TimeZonesSystemDatabase, ConversionsMatchTheChangesInTheFiles)
{
    int changesChecked = 0;
    for (const TKrvTimeZoneInfo &zone : *Zones) {
        if (kIrregularZones.contains(zone.KeyName))
            continue;
        SCOPED_TRACE(zone.KeyName.toStdString());
        TKrvTZifData data;
        const QByteArray id = KrvWindowsZones::ZoneFileId(zone.KeyName.toLatin1(), kSystemDir);
        ASSERT_TRUE(ReadTZifFile(kSystemDir + u'/' + QString::fromUtf8(id), data));

        const auto offsetAt = [&](std::int64_t t) {
            const double utc = UnixEpoch + t / 86400.0;
            return std::llround((UTCToZoneRefDateTime(zone, krvGregorian, utc) - utc) * 86400.0);
        };
        const auto backToUTC = [&](std::int64_t t, std::int32_t offset) {
            const double local = UnixEpoch + (t + offset) / 86400.0;
            return std::llround((ZoneToUTCRefDateTime(zone, krvGregorian, local) - UnixEpoch) * 86400.0);
        };

        int failures = 0;
        for (std::size_t k = 1; k < data.TransitionTimes.size(); ++k) {
            const std::int64_t t = data.TransitionTimes[k];
            if (t < kFrom || t >= kTo)
                continue;
            const std::int32_t before = data.LocalTimeTypes[data.TransitionTypes[k - 1]].UtOffset;
            const std::int32_t after = data.LocalTimeTypes[data.TransitionTypes[k]].UtOffset;
            ++changesChecked;
            const bool ok = offsetAt(t - 1) == before && offsetAt(t) == after && backToUTC(t - 3 * 3600, before) == t - 3 * 3600
                && backToUTC(t + 3 * 3600, after) == t + 3 * 3600;
            if (!ok && ++failures <= 3)
                ADD_FAILURE() << "change at Unix time " << t << " from " << before << " to " << after << ": got "
                              << offsetAt(t - 1) << " / " << offsetAt(t);
        }
        // Zones without daylight time: the file's last offset all along.
        if (!zone.UseDaylightTime && !data.TransitionTypes.empty() && data.TransitionTimes.back() < kFrom) {
            const std::int32_t offset = data.LocalTimeTypes[data.TransitionTypes.back()].UtOffset;
            EXPECT_EQ(offsetAt(kFrom), offset);
            EXPECT_EQ(offsetAt(kTo), offset);
        }
    }
    // Some three dozen zones keep daylight time, each with two changes a year.
    EXPECT_GT(changesChecked, 500);
}

TEST_F(TimeZonesSystemDatabase, TheComputersZoneIsFound)
{
    // The tests run with TZ=UTC.
    const int found = FindLocalTimeZone(*Zones, kSystemDir);
    ASSERT_GE(found, 0);
    EXPECT_EQ((*Zones)[found].Bias, GetSystemBias());
    EXPECT_EQ(FindZoneByKeyName(*Zones, QStringLiteral("Europe/Berlin"), kSystemDir),
              FindZoneByKeyName(*Zones, QStringLiteral("W. Europe Standard Time"), kSystemDir));
}

// From TZ, or /etc/localtime without it: the record must tell the time the C library's
// local clock tells.
TEST_F(TimeZonesSystemDatabase, TheComputersRecordAgreesWithTheLocalClock)
{
    for (const char *tz : {static_cast<const char *>(nullptr), "Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(tz ? tz : "(unset)");
        TZGuard guard(tz);
        const TKrvTimeZoneInfo system = GetSystemTimeZoneInfo(kSystemDir);
        EXPECT_FALSE(system.KeyName.isEmpty());
        const TDateTime utc = NowUTC();
        const double offsetMinutes = (UTCToZoneDateTime(system, utc) - utc) * 1440.0;
        EXPECT_EQ(std::lround(offsetMinutes), -GetSystemBias());
    }
}

} // namespace
