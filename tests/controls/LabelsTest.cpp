#include "KrvWidgetsLabels.h"

#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvRegionalSettings.h"

#include <QDesktopServices>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <time.h>

namespace {

// The library's local clock, moved by the test.
class SteppedClock {
public:
    SteppedClock() { FSaved = SetLocalClock(&Read); }
    ~SteppedClock() { SetLocalClock(FSaved); }
    SteppedClock(const SteppedClock &) = delete;
    SteppedClock &operator=(const SteppedClock &) = delete;

    void Set(std::int32_t y, std::int32_t mo, std::int32_t d, std::int32_t h, std::int32_t mi, std::int32_t s, std::int32_t ms = 0)
    {
        Reading() = {TKrvYMD(y, mo, d), TKrvHMS(h, mi, s, ms)};
    }

private:
    static TKrvClockReading &Reading()
    {
        static TKrvClockReading reading{TKrvYMD(2023, 1, 1), TKrvHMS(12, 0, 0, 0)};
        return reading;
    }
    static TKrvClockReading Read() { return Reading(); }
    TKrvLocalClock FSaved = nullptr;
};

// Fixed date and time formats, so the expected texts do not depend on the machine's locale.
class PinnedFormats {
public:
    PinnedFormats()
        : FSaved(RegionalFormatSettings())
    {
        TFormatSettings s = LocaleFormatSettings(QStringLiteral("en_GB"));
        s.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
        s.LongDateFormat = QStringLiteral("dddd, d MMMM yyyy");
        s.ShortTimeFormat = QStringLiteral("HH:mm");
        s.LongTimeFormat = QStringLiteral("HH:mm:ss");
        s.DateSeparator = u'/';
        s.TimeSeparator = u':';
        SetRegionalFormatSettings(s);
    }
    ~PinnedFormats() { SetRegionalFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};

// The zone files shipped with the tests, for labels created while it lives, and the computer's
// zone pinned to UTC, so that the library's local clock reads UTC whatever the host's zone.
class TestZones {
public:
    TestZones()
        : FSavedDir(qgetenv("TZDIR"))
        , FDirWasSet(qEnvironmentVariableIsSet("TZDIR"))
        , FSavedTZ(qgetenv("TZ"))
        , FTZWasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZDIR", KALENDO_TEST_DATA_DIR "/tz");
        qputenv("TZ", "UTC");
        tzset();
    }
    ~TestZones()
    {
        Restore("TZDIR", FSavedDir, FDirWasSet);
        Restore("TZ", FSavedTZ, FTZWasSet);
        tzset();
    }

private:
    static void Restore(const char *name, const QByteArray &value, bool wasSet)
    {
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray FSavedDir;
    bool FDirWasSet;
    QByteArray FSavedTZ;
    bool FTZWasSet;
};

int PoolTimers()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(QCoreApplication::instance()->findChildren<QTimer *>(TKrvTimerPool::TimerObjectName()).size());
}

} // namespace

// A tick lands just after every whole second, whatever the phase the clock started in, and no wait
// is longer than the interval.
TEST(TimerPool, TicksFollowTheSecondBoundary)
{
    struct Case {
        const char *name;
        int interval;
        int startMs;
    };
    const Case cases[] = {{"200 from 0", 200, 0},     {"200 from 137", 200, 137}, {"200 from 999", 200, 999},
                          {"50 from 420", 50, 420},   {"1000 from 1", 1000, 1},   {"1500 from 300", 1500, 300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        long long t = c.startMs;
        long long lastTick = t;
        long long nextBoundary = 1000;
        while (t < 10000) {
            const int wait = TimerPoolDelay(c.interval, static_cast<int>(t % 1000));
            ASSERT_GE(wait, 1);
            ASSERT_LE(wait, c.interval);
            t += wait;
            if (t >= nextBoundary) {
                // The first tick in a new second comes at most 2 ms after it began.
                EXPECT_LE(t - nextBoundary, 2) << "second " << nextBoundary / 1000 << " after tick at " << lastTick;
                nextBoundary = (t / 1000 + 1) * 1000;
            }
            lastTick = t;
        }
    }
}

TEST(TimerPool, SharedPoolLivesExactlyAsLongAsItsClocks)
{
    ASSERT_EQ(TKrvTimerPool::Shared(), nullptr);
    auto a = std::make_unique<TKrvTimeStatusLabel>();
    TKrvTimerPool *pool = TKrvTimerPool::Shared();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->Active());
    EXPECT_EQ(pool->Interval(), 200);
    EXPECT_EQ(PoolTimers(), 1);
    auto b = std::make_unique<TKrvTimeStatusLabel>();
    EXPECT_EQ(TKrvTimerPool::Shared(), pool);
    EXPECT_EQ(pool->TimerEventCount(), 2);
    a.reset();
    EXPECT_EQ(TKrvTimerPool::Shared(), pool);
    EXPECT_EQ(pool->TimerEventCount(), 1);
    b.reset();
    EXPECT_EQ(TKrvTimerPool::Shared(), nullptr);
    EXPECT_EQ(PoolTimers(), 0);

    TKrvTimeStatusLabel again;
    ASSERT_NE(TKrvTimerPool::Shared(), nullptr);
    EXPECT_EQ(TKrvTimerPool::Shared()->TimerEventCount(), 1);
    EXPECT_EQ(PoolTimers(), 1);
}

// A frozen clock costs no timer: it leaves the pool (the pool goes with the last clock in it) and
// joins it again when it runs, showing now at once.
TEST(TimerPool, InactiveClocksLeaveThePool)
{
    ASSERT_EQ(TKrvTimerPool::Shared(), nullptr);
    TKrvTimeStatusLabel a;
    TKrvTimeStatusLabel b;
    a.SetActive(false);
    ASSERT_NE(TKrvTimerPool::Shared(), nullptr);
    EXPECT_EQ(TKrvTimerPool::Shared()->TimerEventCount(), 1);
    b.SetActive(false);
    b.SetActive(false);
    EXPECT_EQ(TKrvTimerPool::Shared(), nullptr);
    QTest::qWait(1);
    EXPECT_EQ(PoolTimers(), 0);
    b.SetAsRefDateTime(0);
    const QString frozen = b.Caption();
    b.SetActive(true);
    ASSERT_NE(TKrvTimerPool::Shared(), nullptr);
    EXPECT_EQ(TKrvTimerPool::Shared()->TimerEventCount(), 1);
    EXPECT_NE(b.Caption(), frozen);
}

// The pool's own timer fires; a handler early in the list destroys both clocks and removes the
// last events, so the pool goes at the end of that tick and nothing later in the list is fired.
TEST(TimerPool, ClocksDestroyedDuringATick)
{
    // The list: first, killer, second, witness.
    auto first = new TKrvTimeStatusLabel;
    TKrvTimerEvent killer;
    TKrvTimerPool::AddSharedEvent(&killer);
    auto second = new TKrvTimeStatusLabel;
    TKrvTimerEvent witness;
    TKrvTimerPool::AddSharedEvent(&witness);
    ASSERT_EQ(TKrvTimerPool::Shared()->TimerEventCount(), 4);
    bool killed = false;
    bool witnessed = false;
    killer.OnFireTimerEvent = [&](TKrvTimerEvent *) {
        killed = true;
        delete first;
        delete second;
        TKrvTimerPool::RemoveSharedEvent(&witness);
        TKrvTimerPool::RemoveSharedEvent(&killer);
    };
    witness.OnFireTimerEvent = [&](TKrvTimerEvent *) { witnessed = true; };
    for (int i = 0; i < 100 && !killed; ++i)
        QTest::qWait(10);
    ASSERT_TRUE(killed);
    EXPECT_FALSE(witnessed);
    EXPECT_EQ(TKrvTimerPool::Shared(), nullptr);
    QTest::qWait(1);
    EXPECT_EQ(PoolTimers(), 0);
}

// A clock driven by the library's clock: each tick shows the reading, across midnight and a new year.
TEST(TimeStatusLabel, LocalClockAcrossMidnight)
{
    SteppedClock clock;
    PinnedFormats formats;
    TKrvTimeStatusLabel label;
    label.SetFormatType(dtfCustom);
    label.SetFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    struct Step {
        TKrvYMD date;
        TKrvHMS time;
        const char *shown;
    };
    const Step steps[] = {{TKrvYMD(2023, 12, 31), TKrvHMS(23, 59, 58, 800), "2023-12-31 23:59:58"},
                          {TKrvYMD(2023, 12, 31), TKrvHMS(23, 59, 59, 2), "2023-12-31 23:59:59"},
                          {TKrvYMD(2023, 12, 31), TKrvHMS(23, 59, 59, 999), "2023-12-31 23:59:59"},
                          {TKrvYMD(2024, 1, 1), TKrvHMS(0, 0, 0, 1), "2024-01-01 00:00:00"},
                          {TKrvYMD(2024, 1, 1), TKrvHMS(0, 0, 1, 0), "2024-01-01 00:00:01"}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.shown);
        clock.Set(s.date.FYear, s.date.FMonth, s.date.FDay, s.time.FHour, s.time.FMinute, s.time.FSecond, s.time.FMillisecond);
        label.Tick();
        EXPECT_EQ(label.Caption().toStdString(), s.shown);
        EXPECT_EQ(label.AsYMDHMS()->d6_Second(), s.time.FSecond);
    }
    // Inactive: the last time stays.
    label.SetActive(false);
    clock.Set(2024, 1, 1, 8, 0, 0);
    label.Tick();
    EXPECT_EQ(label.Caption().toStdString(), "2024-01-01 00:00:01");
}

// A zone clock across both daylight changes of Berlin in 2023 (the library's local clock reads
// UTC): the time jumps and the bias in the text turns with it.
TEST(TimeStatusLabel, ZoneClockAcrossDaylightChanges)
{
    TestZones zones;
    SteppedClock clock;
    clock.Set(2023, 3, 26, 0, 59, 59);
    TKrvTimeStatusLabel label;
    label.SetFormatType(dtfRFC822);
    label.SetKeyName(QStringLiteral("Europe/Berlin"));
    ASSERT_GE(label.CurrentZone(), 0);
    EXPECT_EQ(label.KeyName(), QStringLiteral("W. Europe Standard Time"));
    EXPECT_FALSE(label.UseLocal());
    struct Step {
        int month, day, hour, minute, second;
        const char *shown;
    };
    const Step steps[] = {{3, 26, 0, 59, 59, "26 Mar 23 01:59:59 (+0100)"}, {3, 26, 1, 0, 0, "26 Mar 23 03:00:00 (+0200)"},
                          {10, 29, 0, 59, 59, "29 Oct 23 02:59:59 (+0200)"}, {10, 29, 1, 0, 0, "29 Oct 23 02:00:00 (+0100)"}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.shown);
        clock.Set(2023, s.month, s.day, s.hour, s.minute, s.second);
        label.Tick();
        EXPECT_EQ(label.Caption().toStdString(), s.shown);
    }
    // The same moment without a widget.
    const TKrvClockMoment moment = TimeStatusMoment(label.CurrentZone(), label.TimeZones());
    EXPECT_EQ(moment.Bias, -60);
    EXPECT_EQ(DateTimeToZoneText(moment.Bias, moment.Time).toStdString(), "29 Oct 23 02:00:00 (+0100)");
}

// Morocco's rule keeps UTC+1 all year, but its file lists the returns to UTC+0 for each Ramadan:
// a zone clock shows the time the listed changes put in force (the pinned files of the command-line
// tests have the zone).
TEST(TimeStatusLabel, ZoneClockFollowsTheListedChanges)
{
    TestZones pinned;
    qputenv("TZDIR", KALENDO_TEST_DATA_DIR "/../cli/tzdata"); // restored with the rest
    SteppedClock clock;
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones);
    const int morocco = FindZoneByKeyName(zones, QStringLiteral("Morocco Standard Time"));
    ASSERT_GE(morocco, 0);
    clock.Set(2025, 3, 15, 12, 0, 0);
    EXPECT_EQ(TimeStatusMoment(morocco, zones).Bias, 0);
    EXPECT_EQ(DateTimeToZoneText(0, TimeStatusMoment(morocco, zones).Time).toStdString(), "15 Mar 25 12:00:00 (+0000)");
    clock.Set(2025, 5, 15, 12, 0, 0);
    EXPECT_EQ(TimeStatusMoment(morocco, zones).Bias, -60);
}

TEST(TimeStatusLabel, SwitchingBetweenLocalUTCAndAZone)
{
    TestZones zones;
    SteppedClock clock;
    clock.Set(2023, 7, 1, 12, 0, 0);
    TKrvTimeStatusLabel label;
    label.SetFormatType(dtfRFC822);
    EXPECT_EQ(label.CurrentZone(), KrvClockLocal);
    EXPECT_TRUE(label.UseLocal());
    EXPECT_TRUE(label.KeyName().isEmpty());

    label.SetUseGMT(true);
    EXPECT_EQ(label.CurrentZone(), KrvClockUTC);
    EXPECT_FALSE(label.UseLocal());
    EXPECT_EQ(label.Bias(), 0);
    EXPECT_EQ(label.Caption().toStdString(), "01 Jul 23 12:00:00 (+0000)");

    label.SetDisplayName(label.TimeZones()[FindZoneByKeyName(label.TimeZones(), QStringLiteral("Europe/Berlin"))].DisplayName);
    EXPECT_EQ(label.KeyName(), QStringLiteral("W. Europe Standard Time"));
    EXPECT_FALSE(label.UseGMT());
    EXPECT_EQ(label.Caption().toStdString(), "01 Jul 23 14:00:00 (+0200)");

    label.SetUseLocal(true);
    EXPECT_EQ(label.CurrentZone(), FindLocalTimeZone(label.TimeZones()));
    EXPECT_EQ(label.Bias(), GetSystemBias());

    // An unknown name, from a zone: back to the computer's zone; while local already: the local clock.
    label.SetKeyName(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(label.KeyName(), QStringLiteral("Tokyo Standard Time"));
    label.SetKeyName(QStringLiteral("Atlantis Standard Time"));
    EXPECT_TRUE(label.UseLocal());
    EXPECT_EQ(label.CurrentZone(), FindLocalTimeZone(label.TimeZones()));
    label.SetDisplayName(QStringLiteral("(UTC+99:00) Nowhere"));
    EXPECT_EQ(label.CurrentZone(), KrvClockLocal);
    EXPECT_EQ(label.Caption().toStdString(), "01 Jul 23 12:00:00 (+0000)");

    // Writing the bias leaves the mode alone.
    label.SetBias(-330);
    EXPECT_FALSE(label.UseLocal());
    EXPECT_EQ(label.CurrentZone(), KrvClockLocal);
}

// The ten forms for 5 March 2023 14:07:09 with bias −60.
TEST(DateTimeLabel, TenForms)
{
    PinnedFormats formats;
    TKrvDateTimeLabel label;
    label.SetBias(-60);
    label.AssignYMDHMS(TKrvYMD(2023, 3, 5), TKrvHMS(14, 7, 9, 0));
    const QString era = label.AsString();
    struct Case {
        TKrvDateTimeFormatType type;
        const char *format; // assigned after the type, null for none
        QString shown;
    };
    const Case cases[] = {
        {dtfShortDateShortTime, nullptr, QStringLiteral("05/03/2023 14:07")},
        {dtfLongDateShortTime, nullptr, QStringLiteral("Sunday, 5 March 2023 14:07")},
        {dtfShortDateLongTime, nullptr, QStringLiteral("05/03/2023 14:07:09")},
        {dtfLongDateLongTime, nullptr, QStringLiteral("Sunday, 5 March 2023 14:07:09")},
        {dtfCustom, "yyyy-MM-dd HH.mm", QStringLiteral("2023-03-05 14.07")},
        {dtfCustomRFC822, "d MMM HH:mm", QStringLiteral("5 Mar 14:07 (+0100)")},
        {dtfRFC822, nullptr, QStringLiteral("05 Mar 23 14:07:09 (+0100)")},
        {dtfRFC822DOW, nullptr, QStringLiteral("Sun, 05 Mar 23 14:07:09 (+0100)")},
        {dtfEra, nullptr, era},
        {dtfEraRFC822, nullptr, era + QStringLiteral(" (+0100)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        label.SetFormatType(c.type);
        if (c.format)
            label.SetFormat(QString::fromLatin1(c.format));
        EXPECT_EQ(label.Caption(), c.shown);
    }
    EXPECT_TRUE(era.contains(QStringLiteral("2023")));
    EXPECT_TRUE(era.contains(QStringLiteral("14:07:09")));
}

TEST(DateTimeLabel, CustomFormatRules)
{
    PinnedFormats formats;
    TKrvFormatter formatter;
    TKrvDateTimeLabel label;
    label.SetFormatter(&formatter);
    label.AssignYMDHMS(TKrvYMD(2023, 3, 5), TKrvHMS(14, 7, 9, 0));

    // Not a custom type: the format is the type's own and an assigned one is ignored.
    label.SetFormat(QStringLiteral("yyyy"));
    EXPECT_NE(label.Format(), QStringLiteral("yyyy"));
    // Custom: "N/A" until a format is assigned.
    label.SetFormatType(dtfCustom);
    EXPECT_EQ(label.Format(), QStringLiteral("N/A"));
    label.SetFormat(QStringLiteral("yyyy"));
    EXPECT_EQ(label.Caption(), QStringLiteral("2023"));
    // A change of the formatter's settings keeps the assigned format.
    formatter.FormatSettings()->SetUseRegional(false);
    formatter.FormatSettings()->SetShortDateFormat(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(label.Format(), QStringLiteral("yyyy"));
    label.SetFormatType(dtfShortDateShortTime);
    EXPECT_EQ(label.Caption(), QStringLiteral("2023-03-05 14:07"));
    // Years outside the host's 1..9999 are written, not replaced by the host's day 0.
    label.SetFormatType(dtfCustom);
    label.SetFormat(QStringLiteral("d/M/yyyy"));
    label.AssignYMDHMS(TKrvYMD(12000, 6, 1), TKrvHMS(1, 2, 3, 0));
    EXPECT_EQ(label.Caption(), QStringLiteral("1/6/12000"));
    // The section follows the object and writes back to it.
    EXPECT_EQ(label.AsYMDHMS()->d1_Year(), 12000);
    label.AsYMDHMS()->Setd1_Year(2024);
    EXPECT_EQ(label.Caption(), QStringLiteral("1/6/2024"));
}

TEST(UrlLabel, AddressesOpened)
{
    struct Case {
        const char *name;
        TKrvUrlType type;
        const char *url;
        const char *prefix;
        const char *target; // empty: nothing is opened
    };
    // clang-format off
    const Case cases[] = {
        {"http bare",        urlHTTP,         "example.com/a",        "",               "http://example.com/a"},
        {"http has https",   urlHTTP,         "HTTPS://Example.com",  "",               "HTTPS://Example.com"},
        {"https bare",       urlHTTPS,        "example.com",          "",               "https://example.com"},
        {"https has http",   urlHTTPS,        "http://example.com",   "",               "http://example.com"},
        {"mail bare",        urlMailTo,       "info@example.com",     "",               "mailto:info@example.com"},
        {"mail has scheme",  urlMailTo,       "MailTo:info@example.com", "",            "MailTo:info@example.com"},
        {"ftp bare",         urlFTP,          "ftp.example.com",      "",               "ftp://ftp.example.com"},
        {"news bare",        urlNews,         "news.example.com",     "",               "news://news.example.com"},
        {"file document",    urlFile,         "/tmp/notes.txt",       "",               "file:///tmp/notes.txt"},
        {"custom as is",     urlCustom,       "https://example.com",  "",               "https://example.com"},
        {"custom prefix",    urlCustomPrefix, "example.com",          "https://www.",   "https://www.example.com"},
        {"empty",            urlHTTP,         "",                     "",               ""},
        {"custom command",   urlCustom,       "rm -rf ~",             "",               ""},
        {"custom script",    urlCustom,       "javascript:alert(1)",  "",               ""},
        {"custom app scheme",urlCustomPrefix, "x",                    "vscode://open/", ""},
        {"file program",     urlFile,         "/bin/sh",              "",               ""},
        {"file launcher",    urlFile,         "/tmp/app.desktop",     "",               ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KrvUrlTarget(c.type, QString::fromLatin1(c.url), QString::fromLatin1(c.prefix)).toStdString(), c.target);
    }
}

namespace {
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};
} // namespace

TEST(UrlLabel, ClickOpensAndDoubleClickWhenAsked)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    TKrvUrlLabel label;
    label.resize(120, 20);
    label.SetCaption(QStringLiteral("Home page"));
    label.SetURL(QStringLiteral("example.com"));
    EXPECT_TRUE(label.font().underline());
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("http://example.com")));

    label.SetSingleClick(false);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(catcher.opened.size(), 1);
    QTest::mouseDClick(&label, Qt::LeftButton);
    EXPECT_EQ(catcher.opened.size(), 2);

    label.SetURL(QString());
    EXPECT_FALSE(label.OpenURL());
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

TEST(BaseLabel, AutoSizeFollowsTheCaption)
{
    TKrvLabel label;
    label.SetCaption(QString());
    const QSize empty = label.size();
    // Measured as a blank: a line high and a blank wide.
    EXPECT_GE(empty.height(), label.fontMetrics().height());
    EXPECT_GE(empty.width(), label.fontMetrics().horizontalAdvance(u' '));
    label.SetCaption(QStringLiteral("A much longer caption than before"));
    EXPECT_GT(label.width(), empty.width());
    label.SetAutoSize(false);
    label.SetCaption(QStringLiteral("x"));
    EXPECT_GT(label.width(), empty.width());
}

TEST(BaseLabel, HotTrackingFollowsTheUIControl)
{
    TKrvUICtrl ui;
    ui.ColorSettings()->SetShowHotTracking(true);
    ui.ColorSettings()->SetLabelHotColor(RGBColor(255, 0, 0));
    ui.ColorSettings()->SetLabelHotUnderline(true);
    TKrvLabel label;
    label.SetUICtrl(&ui);
    const QColor normal = label.palette().color(QPalette::WindowText);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(label.font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), normal);
    EXPECT_FALSE(label.font().underline());
    // The UI control going away leaves no dangling link.
    {
        TKrvUICtrl shortLived;
        label.SetUICtrl(&shortLived);
    }
    EXPECT_EQ(label.UICtrl(), nullptr);
}

#include "LabelsTest.moc"
