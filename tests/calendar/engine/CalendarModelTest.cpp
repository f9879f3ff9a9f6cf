// The calendar model's records, date-time composition, foreign day and second counts, two-digit
// years and the local-clock seam.

#include "KrvCalendarTools.h"
#include "KrvResourcesGlobals.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<TKrvYMD>);
static_assert(std::is_trivially_copyable_v<TKrvHMS>);
static_assert(std::is_trivially_copyable_v<TKrvDOWSet>);
static_assert(std::is_trivially_copyable_v<TKrvClockReading>);
static_assert(sizeof(TKrvCalendarType) == 1 && sizeof(TKrvDayOfWeek) == 1 && sizeof(TKrvDurationDisplay) == 1 &&
              sizeof(TKrvDateTimeFormatType) == 1 && sizeof(TKrvDOWSet) == 1);
static_assert(dowSaturday == 7 && mthDecember == 12 && dmLast == 4 && kdoUnknown == 4 && kaCustom == 8 &&
              ddWDHMSmsec == 21 && dtfEraRFC822 == 9 && etMillisecond == 2 && yiAsIs == 3);
static_assert(std::is_same_v<TDateTime, double> && std::is_same_v<TKrvRefDate, std::int32_t>);

namespace {
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

// Holds the local clock at a fixed reading for the life of the object.
class FixedClock {
public:
    explicit FixedClock(TKrvClockReading reading) : FPreviousReading(Reading)
    {
        Reading = reading;
        FPrevious = SetLocalClock(&Read);
    }
    ~FixedClock()
    {
        SetLocalClock(FPrevious);
        Reading = FPreviousReading;
    }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

private:
    static TKrvClockReading Read() { return Reading; }
    static inline TKrvClockReading Reading;
    TKrvClockReading FPreviousReading;
    TKrvLocalClock FPrevious;
};

TKrvClockReading At(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t h = 0, std::int32_t mi = 0,
                    std::int32_t s = 0, std::int32_t ms = 0)
{
    return {TKrvYMD(y, m, d), TKrvHMS(h, mi, s, ms)};
}

void ExpectHMS(const TKrvHMS &hms, std::int32_t h, std::int32_t m, std::int32_t s, std::int32_t ms)
{
    EXPECT_EQ(hms, TKrvHMS(h, m, s, ms)) << hms.FHour << ":" << hms.FMinute << ":" << hms.FSecond << "."
                                         << hms.FMillisecond;
}
} // namespace

TEST(CalendarRecords, YMD)
{
    EXPECT_TRUE(TKrvYMD(0, 5, 1).IsZero()); // year 0 counts as zero
    EXPECT_TRUE(TKrvYMD(2024, 0, 1).IsZero());
    EXPECT_TRUE(TKrvYMD(2024, 5, 0).IsZero());
    EXPECT_FALSE(TKrvYMD(-1, 5, 1).IsZero());
    EXPECT_EQ(TKrvYMD::Create(2024, 3, 12, 3), TKrvYMD(2024, 3, 12, 5)); // day of week ignored
    EXPECT_NE(TKrvYMD(2024, 3, 12), TKrvYMD(2024, 3, 13));

    TKrvYMD ymd = TKrvYMD::Create(2024, 5, 17, 6);
    ymd.SetMonth(5);
    EXPECT_EQ(ymd.DayOfWeek(), 6); // same value: nothing changes
    ymd.SetMonth(6);
    EXPECT_EQ(ymd.DayOfWeek(), 0);
    EXPECT_EQ(ymd.Month(), 6);
    ymd.SetDayOfWeek(2);
    ymd.SetYear(2025);
    EXPECT_EQ(ymd.DayOfWeek(), 0);
    ymd.SetDayOfWeek(2);
    ymd.SetDay(18);
    EXPECT_EQ(ymd.DayOfWeek(), 0);
    ymd.SetDayOfWeek(8);
    EXPECT_EQ(ymd.DayOfWeek(), 0);
    ymd.SetDayOfWeek(7);
    EXPECT_EQ(ymd.DayOfWeek(), 7);

    TKrvYMD copy;
    copy.Assign(ymd);
    EXPECT_EQ(copy, ymd);
    EXPECT_EQ(copy.FDayOfWeek, 7);
    copy.Clear();
    EXPECT_EQ(copy.FYear, 0);
    EXPECT_EQ(copy.FDayOfWeek, 0);
}

TEST(CalendarRecords, HMSEncodeFromDayFraction)
{
    struct Case {
        const char *name;
        double value;
        std::int32_t h, m, s, ms;
    };
    // clang-format off
    const Case cases[] = {
        {"noon",                         0.5,            12,  0,  0,   0},
        {"rounds up to a whole day",     0.9999999999,    0,  0,  0,   0},
        {"one is not a time of day",     1.0,             0,  0,  0,   0},
        {"negative",                    -0.1,             0,  0,  0,   0},
        {"NaN",          std::nan(""),                    0,  0,  0,   0},
        {"14:30:05.250",  52205250.0 / 86400000.0,       14, 30,  5, 250},
        {"last millisecond", 86399999.0 / 86400000.0,    23, 59, 59, 999},
        {"a third of a day",             1.0 / 3.0,       8,  0,  0,   0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHMS(TKrvHMS::Create(c.value), c.h, c.m, c.s, c.ms);
        TKrvHMS hms(9, 9, 9, 9);
        hms.Encode(c.value);
        ExpectHMS(hms, c.h, c.m, c.s, c.ms);
    }
}

TEST(CalendarRecords, HMSTimeValue)
{
    EXPECT_DOUBLE_EQ(TKrvHMS(23, 59, 59, 999).TimeValue(), 86399999.0 / 86400000.0);
    EXPECT_NEAR(TKrvHMS(23, 59, 59, 999).TimeValue(), 0.99999998842, 1e-11);
    EXPECT_DOUBLE_EQ(TKrvHMS(25, 0, 0, 0).TimeValue(), 25.0 / 24.0); // not rejected
    EXPECT_DOUBLE_EQ(TKrvHMS(6, 0, 0, 0).TimeValue(), 0.25);
    // Every second of the day, with a varying millisecond, survives TimeValue → Encode.
    for (std::int32_t s = 0; s < 86400; ++s) {
        const TKrvHMS hms(s / 3600, s / 60 % 60, s % 60, (s * 7) % 1000);
        ASSERT_EQ(TKrvHMS::Create(hms.TimeValue()), hms) << s;
    }
}

TEST(CalendarRecords, HMSValidationAndOperations)
{
    TKrvHMS hms(25, -3, 60, 1000);
    EXPECT_FALSE(hms.ValidTimeOfDay());
    hms.AdjustTimeOfDay();
    ExpectHMS(hms, 23, 0, 59, 999);
    EXPECT_TRUE(hms.ValidTimeOfDay());
    EXPECT_TRUE(TKrvHMS(0, 0, 0, 0).ValidTimeOfDay());
    EXPECT_FALSE(TKrvHMS(0, 0, 0, -1).ValidTimeOfDay());
    EXPECT_FALSE(TKrvHMS(0, 60, 0, 0).ValidTimeOfDay());

    EXPECT_TRUE(TKrvHMS().IsZero());
    EXPECT_FALSE(TKrvHMS(0, 0, 0, 1).IsZero());
    EXPECT_NE(TKrvHMS(1, 2, 3, 4), TKrvHMS(1, 2, 3, 5));
    EXPECT_EQ(TKrvHMS::Create(1, 2, 3, 4), TKrvHMS(1, 2, 3, 4));

    TKrvHMS t;
    t.Encode(1, 2, 3, 4);
    std::int32_t h = 0, m = 0, s = 0, ms = 0;
    t.Decode(h, m, s, ms);
    EXPECT_EQ(h * 1000000 + m * 10000 + s * 100 + ms, 1020304);
    t.SetHour(30); // setters do not clamp
    t.SetMinute(-1);
    t.SetSecond(61);
    t.SetMillisecond(5000);
    ExpectHMS(t, 30, -1, 61, 5000);
    TKrvHMS u;
    u.Assign(t);
    EXPECT_EQ(u, t);
    u.Clear();
    EXPECT_TRUE(u.IsZero());
}

TEST(CalendarRecords, DOWSet)
{
    constexpr TKrvDOWSet weekend{dowSaturday, dowSunday};
    static_assert(weekend.Bits() == 0b10000010);
    EXPECT_TRUE(weekend.Contains(dowSunday));
    EXPECT_FALSE(weekend.Contains(dowMonday));
    EXPECT_FALSE(weekend.Contains(static_cast<TKrvDayOfWeek>(9)));
    TKrvDOWSet s;
    EXPECT_TRUE(s.IsEmpty());
    s.Include(dowFriday).Include(dowSaturday).Exclude(dowSaturday);
    EXPECT_EQ(s, TKrvDOWSet{dowFriday});
    EXPECT_EQ((s | weekend).Bits(), TKrvDOWSet({dowFriday, dowSaturday, dowSunday}).Bits());
    EXPECT_EQ(weekend & s, TKrvDOWSet());
    EXPECT_EQ(weekend - TKrvDOWSet{dowSunday}, TKrvDOWSet{dowSaturday});
    EXPECT_EQ(TKrvDOWSet::FromBits(weekend.Bits()), weekend);
}

TEST(CalendarRecords, WordRecords)
{
    TKrvTimeStrings time;
    EXPECT_FALSE(time.UsingDefaults());
    time.SetDefaults();
    EXPECT_EQ(time.StrMidnight, QStringLiteral("Midnight"));
    EXPECT_EQ(time.StrNoon, QStringLiteral("Noon"));
    EXPECT_EQ(time.StrNow, QStringLiteral("Now"));
    EXPECT_TRUE(time.UsingDefaults());
    time.StrNow = QStringLiteral("now");
    EXPECT_FALSE(time.UsingDefaults());

    TKrvDateStrings date;
    date.SetDefaults();
    const TKrvDateStrings expectedDate{QStringLiteral("Today"), QStringLiteral("Tomorrow"), QStringLiteral("Yesterday"),
                                       QStringLiteral("BC"), QStringLiteral("AD")};
    EXPECT_EQ(date, expectedDate);
    EXPECT_TRUE(date.UsingDefaults());
    date.StrCE = QStringLiteral("CE");
    EXPECT_FALSE(date.UsingDefaults());

    TKrvDurationStrings duration;
    duration.SetDefaults();
    const TKrvDurationStrings expectedDuration{QStringLiteral("days"), QStringLiteral("weeks"), QStringLiteral("hours"),
                                               QStringLiteral("mins"),  QStringLiteral("secs"),  QStringLiteral("msecs")};
    EXPECT_EQ(duration, expectedDuration);
    EXPECT_TRUE(duration.UsingDefaults());

    // Relative-day words follow the language; the era words never do.
    const TKrvLanguage saved = DefaultLanguage;
    DefaultLanguage = klGerman;
    TKrvDateStrings german;
    german.SetDefaults();
    EXPECT_EQ(german.StrToday, GlobalString(klGerman, rgToday));
    EXPECT_EQ(german.StrBCE, QStringLiteral("BC"));
    EXPECT_EQ(german.StrCE, QStringLiteral("AD"));
    EXPECT_TRUE(german.UsingDefaults());
    DefaultLanguage = saved;
}

TEST(CalendarDateTime, SignRule)
{
    const TKrvRefDate rd = -10;
    const TKrvYMD ymd = RefDateToGregorianYMD(rd);
    EXPECT_EQ(YMDHMSToRefDateTime(ymd, TKrvHMS(6, 0, 0, 0), krvGregorian), -10.25);
    EXPECT_EQ(YMDHMSToRefDateTime(TKrvYMD(2000, 1, 1), TKrvHMS(18, 0, 0, 0), krvGregorian), 730120.75);
    EXPECT_EQ(YMDHMSToRefDateTime(TKrvYMD(1999, 12, 19), TKrvHMS(18, 0, 0, 0), krvJulian), 730120.75);
    EXPECT_EQ(YMDHMSToRefDateTime(TKrvYMD(0, 12, 31), TKrvHMS(12, 0, 0, 0), krvGregorian), 0.5);

    TKrvYMD outYMD;
    TKrvHMS outHMS;
    RefDateTimeToYMDHMS(-10.25, krvGregorian, outYMD, outHMS);
    EXPECT_EQ(outYMD, ymd);
    EXPECT_EQ(outYMD.FDayOfWeek, RefDateToDOW(-10));
    ExpectHMS(outHMS, 6, 0, 0, 0);
    RefDateTimeToYMDHMS(730120.75, krvJulian, outYMD, outHMS);
    EXPECT_EQ(outYMD, TKrvYMD(1999, 12, 19));
    ExpectHMS(outHMS, 18, 0, 0, 0);

    EXPECT_EQ(ComposeDayAndTime(-3, 0.5), -3.5);
    EXPECT_EQ(ComposeDayAndTime(0, 0.5), 0.5);
    EXPECT_EQ(TimeOfDayFraction(-10.25), 0.25);
    EXPECT_EQ(RefDateTimeToRefDate(-10.25), -10);
    EXPECT_EQ(RefDateTimeToRefDate(-2147483648.0), Int32Min);
    EXPECT_EQ(RefDateTimeToRefDate(1e300), Int32Max);
    EXPECT_EQ(RefDateTimeToRefDate(std::nan("")), Int32Min);
}

TEST(CalendarDateTime, TimeRoundingUpToMidnightCarriesIntoTheNextDay)
{
    // Without the carry, 5.9999999999 (a tenth of a microsecond before day 6) would come back as
    // day 5 at 00:00, almost a whole day early.
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(5.9999999999, krvGregorian, ymd, hms);
    EXPECT_EQ(ymd, RefDateToGregorianYMD(6));
    EXPECT_TRUE(hms.IsZero());
    RefDateTimeToYMDHMS(-5.9999999999, krvGregorian, ymd, hms); // day −5, time counting forward
    EXPECT_EQ(ymd, RefDateToGregorianYMD(-4));
    EXPECT_TRUE(hms.IsZero());
    DateTimeToYMDHMS(36525.9999999999, ymd, hms);
    EXPECT_EQ(ymd, TKrvYMD(2000, 1, 1));
    EXPECT_TRUE(hms.IsZero());
    // The time alone wraps, as TKrvHMS does.
    EXPECT_TRUE(DateTimeToHMS(36525.9999999999).IsZero());
}

TEST(CalendarDateTime, SystemDateTimeBridge)
{
    EXPECT_EQ(DateTimeToRefDate(0.0), 693594);
    EXPECT_EQ(DateTimeToRefDate(-1.25), 693593); // 29 December 1899, 06:00
    EXPECT_EQ(DateTimeToRefDate(36526.75), 730120);
    EXPECT_EQ(RefDateToDateTime(730120), 36526.0);
    EXPECT_EQ(RefDateToDateTime(0), -693594.0);

    const TKrvYMD y2k = DateTimeToYMD(36526.75);
    EXPECT_EQ(y2k, TKrvYMD(2000, 1, 1));
    EXPECT_EQ(y2k.FDayOfWeek, 7);

    TKrvYMD ymd;
    TKrvHMS hms;
    DateTimeToYMDHMS(-1.25, ymd, hms);
    EXPECT_EQ(ymd, TKrvYMD(1899, 12, 29));
    EXPECT_EQ(ymd.FDayOfWeek, 6);
    ExpectHMS(hms, 6, 0, 0, 0);
    DateTimeToYMDHMS(45363.0 + 52205250.0 / 86400000.0, ymd, hms);
    EXPECT_EQ(ymd, TKrvYMD(2024, 3, 12));
    ExpectHMS(hms, 14, 30, 5, 250);
    ExpectHMS(DateTimeToHMS(-1.75), 18, 0, 0, 0);
    ExpectHMS(DateTimeToHMS(1e7 + 0.5), 12, 0, 0, 0); // no range check on the date
}

TEST(CalendarForeignCounts, DayCounts)
{
    // ANSI (COBOL INTEGER-OF-DATE) day 1 is 1 January 1601; Microsoft (OLE and spreadsheet) day
    // 36526 is 1 January 2000.
    EXPECT_EQ(RefDateToANSIDate(GregorianYMDToRefDate(1601, 1, 1)), 1);
    EXPECT_EQ(RefDateToANSIDate(GregorianYMDToRefDate(2000, 1, 1)), 145732);
    EXPECT_EQ(ANSIDateToRefDate(145732), 730120);
    EXPECT_EQ(RefDateToMicrosoftDate(GregorianYMDToRefDate(2000, 1, 1)), 36526);
    EXPECT_EQ(RefDateToMicrosoftDate(GregorianYMDToRefDate(1899, 12, 30)), 0);
    EXPECT_EQ(MicrosoftDateToRefDate(45292), GregorianYMDToRefDate(2024, 1, 1));
    // The pairs stay inverse at the ends of the range, where the counts wrap.
    for (const TKrvRefDate rd : {Int32Min, Int32Min + 5, -1, 0, Int32Max - 5, Int32Max}) {
        EXPECT_EQ(ANSIDateToRefDate(RefDateToANSIDate(rd)), rd);
        EXPECT_EQ(MicrosoftDateToRefDate(RefDateToMicrosoftDate(rd)), rd);
    }
}

TEST(CalendarForeignCounts, Timestamps)
{
    struct Case {
        const char *name;
        TKrvRefDateTime rdt;
        std::int64_t unix, mac, coreData;
    };
    const double noonOfDecember31 = 719162.5;
    const TKrvRefDateTime y2k = 730120.0;
    const TKrvRefDateTime billennium = GregorianYMDToRefDate(2001, 9, 9) + (3600.0 + 46 * 60 + 40) / 86400.0;
    const TKrvRefDateTime y2038 = GregorianYMDToRefDate(2038, 1, 19) + (3 * 3600.0 + 14 * 60 + 7) / 86400.0;
    // Published values: the Unix epoch is Mac (HFS) time 2082844800 and Core Data (NSDate
    // reference date) time −978307200; 1e9 Unix seconds fell at 2001-09-09 01:46:40.
    // clang-format off
    const Case cases[] = {
        {"Unix epoch",          double(UnixEpoch),          0,  2082844800, -978307200},
        {"1969-12-31 12:00",    noonOfDecember31,      -43200,  2082801600, -978350400},
        {"2000-01-01",          y2k,                946684800,  3029529600,  -31622400},
        {"2001-01-01",          double(CoreDataEpoch), 978307200, 3061152000,         0},
        {"2001-09-09 01:46:40", billennium,        1000000000,  3082844800,   21692800},
        {"2038-01-19 03:14:07", y2038,             2147483647,  4230328447, 1169176447},
        {"Mac epoch",           double(MacEpoch),  -2082844800,          0, -3061152000},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefDateTimeToUnixTimestamp(c.rdt), c.unix);
        EXPECT_EQ(RefDateTimeToMacTimestamp(c.rdt), c.mac);
        EXPECT_EQ(RefDateTimeToCoreDataTimestamp(c.rdt), c.coreData);
        EXPECT_NEAR(UnixTimestampToRefDateTime(c.unix), c.rdt, 1e-9);
        EXPECT_NEAR(MacTimestampToRefDateTime(c.mac), c.rdt, 1e-9);
        EXPECT_NEAR(CoreDataTimestampToRefDateTime(c.coreData), c.rdt, 1e-9);
    }
    EXPECT_EQ(UnixTimestampToRefDateTime(-43200), 719162.5);
}

TEST(CalendarForeignCounts, TimestampsBeforeYearOneStayInverse)
{
    // Day −10 at 06:00 is −10.25; its timestamp must come back as the same day, not day −8.
    const std::int64_t s = (std::int64_t{-10} - UnixEpoch) * 86400 + 6 * 3600;
    EXPECT_EQ(RefDateTimeToUnixTimestamp(-10.25), s);
    EXPECT_EQ(UnixTimestampToRefDateTime(s), -10.25);
    // Reference date 0 at 18:00, and day −1 at 12:00 just before it.
    EXPECT_EQ(UnixTimestampToRefDateTime((std::int64_t{0} - UnixEpoch) * 86400 + 18 * 3600), 0.75);
    EXPECT_EQ(UnixTimestampToRefDateTime((std::int64_t{-1} - UnixEpoch) * 86400 + 12 * 3600), -1.5);
    // Across the whole boundary, every timestamp converts to a date-time and back to itself.
    const std::int64_t around = (std::int64_t{1} - UnixEpoch) * 86400;
    for (std::int64_t t = around - 3 * 86400 * 400; t <= around + 3 * 86400 * 400; t += 3607) {
        ASSERT_EQ(RefDateTimeToUnixTimestamp(UnixTimestampToRefDateTime(t)), t) << t;
        ASSERT_EQ(RefDateTimeToCoreDataTimestamp(CoreDataTimestampToRefDateTime(t)), t) << t;
    }
}

TEST(CalendarForeignCounts, FileTime)
{
    // The Unix epoch is file time 116444736000000000.
    EXPECT_EQ(DateTimeToFileTime(25569.0), 116444736000000000);
    EXPECT_EQ(FileTimeToDateTime(116444736000000000), 25569.0);
    EXPECT_EQ(DateTimeToFileTime(-109205.0), 0);   // 1 January 1601 00:00
    EXPECT_EQ(DateTimeToFileTime(-109206.75), 0);  // 31 December 1600 18:00
    EXPECT_EQ(DateTimeToFileTime(-2e6), 0);
    EXPECT_EQ(DateTimeToFileTime(-109204.0), 864000000000);
    // By the sign rule −109205.5 is noon of 1 January 1601, after the epoch.
    EXPECT_EQ(DateTimeToFileTime(-109205.5), 432000000000);
    EXPECT_EQ(FileTimeToDateTime(432000000000), -109205.5);
    EXPECT_EQ(FileTimeToDateTime(0), -109205.0);
    EXPECT_EQ(DateTimeToFileTime(std::nan("")), 0);
    EXPECT_EQ(DateTimeToFileTime(-INFINITY), 0);
    EXPECT_EQ(DateTimeToFileTime(INFINITY), Int64Max);
    EXPECT_EQ(DateTimeToFileTime(1e300), Int64Max);
    // Every millisecond-resolution file time converts to a date-time and back, across 1601,
    // 1899/1900 (where date-times change sign) and the present.
    for (const std::int64_t base :
         {std::int64_t{0}, std::int64_t{94353120000000000}, std::int64_t{133500000000000000}}) {
        for (std::int64_t k = -1500000; k < 1500000; k += 37) {
            const std::int64_t ft = base + k * 10000 * 2999;
            if (ft > 0) {
                ASSERT_EQ(DateTimeToFileTime(FileTimeToDateTime(ft)), ft) << ft;
            }
        }
    }
    // Below a millisecond the file time is dropped.
    EXPECT_EQ(FileTimeToDateTime(116444736000009999), 25569.0);
}

TEST(CalendarClock, TodayAndNowComeFromTheSeam)
{
    const FixedClock clock(At(2023, 3, 12, 14, 30, 5, 250));
    const TKrvYMD today = TodayAsYMD();
    EXPECT_EQ(today, TKrvYMD(2023, 3, 12));
    EXPECT_EQ(today.FDayOfWeek, 1); // a Sunday
    EXPECT_EQ(ThisYear(), 2023);
    EXPECT_EQ(ThisMonth(), 3);
    EXPECT_EQ(ThisDay(), 12);
    EXPECT_EQ(TodayAsDateTime(), 44997.0);
    EXPECT_EQ(YesterdayAsDateTime(), 44996.0);
    EXPECT_EQ(TomorrowAsDateTime(), 44998.0);
    ExpectHMS(NowAsHMS(), 14, 30, 5, 250);
    {
        const FixedClock nested(At(1899, 12, 29));
        EXPECT_EQ(TodayAsDateTime(), -1.0);
        EXPECT_EQ(TodayAsYMD().FDayOfWeek, 6);
    }
    EXPECT_EQ(ThisYear(), 2023); // the previous clock is back
}

TEST(CalendarClock, HostClockByDefault)
{
    EXPECT_EQ(SetLocalClock(nullptr), nullptr);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDate before = QDate::currentDate();
        const TKrvYMD today = TodayAsYMD();
        if (QDate::currentDate() != before)
            continue; // midnight passed in between
        EXPECT_EQ(today, TKrvYMD(before.year(), before.month(), before.day()));
        EXPECT_EQ(today.FDayOfWeek, before.dayOfWeek() % 7 + 1);
        EXPECT_TRUE(NowAsHMS().ValidTimeOfDay());
        return;
    }
    FAIL() << "the date kept changing";
}

TEST(CalendarClock, ExpandTwoDigitYear)
{
    const FixedClock clock(At(2023, 6, 1));
    TFormatSettings fs;
    fs.TwoDigitYearCenturyWindow = 50;
    struct Case {
        const char *name;
        std::int32_t year;
        TKrvYearImplied mode;
        std::int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"cut-off 73", 73, yiCutOff,   1973},
        {"cut-off 72", 72, yiCutOff,   2072},
        {"cut-off 0",   0, yiCutOff,   2000},
        {"cut-off 99", 99, yiCutOff,   1999},
        {"historic 23", 23, yiHistoric, 2023},
        {"historic 24", 24, yiHistoric, 1924},
        {"future 23",   23, yiFuture,   2023},
        {"future 22",   22, yiFuture,   2122},
        {"as is 23",    23, yiAsIs,       23},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandTwoDigitYear(c.year, fs, c.mode), c.expected);
    }
    for (const TKrvYearImplied mode : {yiCutOff, yiHistoric, yiFuture, yiAsIs})
        for (const std::int32_t year : {100, -5, 1999, Int32Min, Int32Max})
            EXPECT_EQ(ExpandTwoDigitYear(year, fs, mode), year);
}
