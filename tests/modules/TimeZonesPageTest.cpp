#include "PageTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvCalendarDate.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsLabels.h"
#include "KrvWidgetsSpinEditsDate.h"
#include "ModuleCalcsTimeZones.h"
#include "ModuleLogicComponents.h"
#include "ModulePages.h"
#include "modules_logic/LogicTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ctime>

namespace {
using Z = TTimeZonesLogic;

TKrvRefDate G(int y, int m, int d) { return GregorianYMDToRefDate(y, m, d); }
double T(int h, int m, int s = 0) { return TKrvHMS(h, m, s, 0).TimeValue(); }

// The zone files the command-line tests pin, with the computer in Berlin, while the object lives.
class PinnedZones {
public:
    PinnedZones() : FDir(qgetenv("TZDIR")), FDirSet(qEnvironmentVariableIsSet("TZDIR")), FTZ(qgetenv("TZ")), FTZSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZDIR", KALENDO_TEST_DATA_DIR "/../cli/tzdata");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    ~PinnedZones()
    {
        Restore("TZDIR", FDir, FDirSet);
        Restore("TZ", FTZ, FTZSet);
        tzset();
    }
    PinnedZones(const PinnedZones &) = delete;
    PinnedZones &operator=(const PinnedZones &) = delete;

private:
    static void Restore(const char *name, const QByteArray &value, bool wasSet)
    {
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray FDir;
    bool FDirSet;
    QByteArray FTZ;
    bool FTZSet;
};

struct TRecordingMain : IMainWindow {
    int year = 0;
    TKrvRefDate date = 0;
    void GotoYear(int y) override { year = y; }
    void GotoDate(TKrvRefDate RD) override { date = RD; }
    void UpdatePreferences() override {}
};

class TimeZonesPageTest : public PageFixture<TTimeZonesForm> {
protected:
    PinnedZones zones;
    TRecordingMain main;

    TimeZonesPageTest() { mainWindow = &main; }

    // Picks the zone in the box as a user does.
    static void Choose(TKrvTimeZoneComboBox *combo, const char *key)
    {
        const int index = FindZoneByKeyName(combo->TimeZones(), QString::fromLatin1(key));
        ASSERT_GE(index, 0) << key;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QCoreApplication::processEvents();
    }
    static void Leave(QWidget *edit)
    {
        edit->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The date and time as the user sets them: the time edit, then the date edit, each left.
    void Input(TKrvRefDate rd, double time)
    {
        page->FromTime()->SetTime(time);
        Leave(page->FromTime());
        page->FromDate()->SetAsRefDate(rd);
        Leave(page->FromDate());
    }
    void ExpectLabelsAsLogic()
    {
        EXPECT_EQ(page->ResultLabel()->text(), page->Logic().FieldText(Z::fTo));
        EXPECT_EQ(page->ResultZoneLabel()->text(), page->Logic().FieldText(Z::fToZone));
        EXPECT_EQ(page->InputZoneLabel()->text(), page->Logic().FieldText(Z::fFromZone));
    }
};

TEST_F(TimeZonesPageTest, ConvertsAsTheCommandLineDoes)
{
    struct Case {
        const char *name;
        const char *from;
        const char *to;
        TKrvRefDate rd;
        double time;
        const char *note; // in the input's reading, for a time skipped or shown twice
    };
    // clang-format off
    const Case cases[] = {
        {"east to east in summer",       "W. Europe Standard Time",        "Tokyo Standard Time",            G(2023, 7, 1),   T(12, 0),     ""},
        {"west to west",                 "Eastern Standard Time",          "Pacific Standard Time",          G(2023, 1, 15),  T(1, 30),     ""},
        {"no daylight time either side", "W. Central Africa Standard Time", "SA Pacific Standard Time",      G(2024, 3, 12),  T(3, 0),      ""},
        {"quarter hours, no change",     "India Standard Time",            "Nepal Standard Time",            G(2023, 12, 31), T(23, 50),    ""},
        {"across the date line",         "Line Islands Standard Time",     "Samoa Standard Time",            G(2023, 6, 1),   T(0, 30),     ""},
        {"Berlin before the spring gap", "W. Europe Standard Time",        "UTC",                            G(2023, 3, 26),  T(1, 59, 59), ""},
        {"Berlin in the spring gap",     "W. Europe Standard Time",        "UTC",                            G(2023, 3, 26),  T(2, 30),     "does not exist"},
        {"Berlin after the spring gap",  "W. Europe Standard Time",        "UTC",                            G(2023, 3, 26),  T(3, 0),      ""},
        {"Berlin before the overlap",    "W. Europe Standard Time",        "Tokyo Standard Time",            G(2023, 10, 29), T(1, 59, 59), ""},
        {"Berlin in the autumn overlap", "W. Europe Standard Time",        "Tokyo Standard Time",            G(2023, 10, 29), T(2, 30),     "exists twice"},
        {"Berlin after the overlap",     "W. Europe Standard Time",        "Tokyo Standard Time",            G(2023, 10, 29), T(3, 0),      ""},
        {"New York in the spring gap",   "Eastern Standard Time",          "GMT Standard Time",              G(2023, 3, 12),  T(2, 30),     "does not exist"},
        {"New York in the overlap",      "Eastern Standard Time",          "GMT Standard Time",              G(2023, 11, 5),  T(1, 30),     "exists twice"},
        {"Sydney in the April overlap",  "AUS Eastern Standard Time",      "W. Europe Standard Time",        G(2023, 4, 2),   T(2, 30),     "exists twice"},
        {"Sydney after the April change", "AUS Eastern Standard Time",     "W. Europe Standard Time",        G(2023, 4, 2),   T(3, 0),      ""},
        {"Sydney in the October gap",    "AUS Eastern Standard Time",      "W. Europe Standard Time",        G(2023, 10, 1),  T(2, 30),     "does not exist"},
        {"Santiago in the September gap", "Pacific SA Standard Time",      "E. South America Standard Time", G(2023, 9, 3),   T(0, 30),     "does not exist"},
        {"Santiago in the April overlap", "Pacific SA Standard Time",      "E. South America Standard Time", G(2023, 4, 1),   T(23, 30),    "exists twice"},
        {"Lord Howe's half hour",        "Lord Howe Standard Time",        "Chatham Islands Standard Time",  G(2023, 10, 1),  T(2, 15),     "does not exist"},
        {"into a gap of the target",     "UTC",                            "W. Europe Standard Time",        G(2023, 3, 26),  T(1, 0),      ""},
    };
    // clang-format on
    TLogicComponents components;
    TTimeZonesLogic cli(components.DefFormatter(), &components.TimeZones());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Choose(page->FromZoneCombo(), c.from);
        Choose(page->ToZoneCombo(), c.to);
        Input(c.rd, c.time);
        EXPECT_EQ(page->Logic().FromDate(), c.rd);
        ExpectLabelsAsLogic();

        cli.SetFromZone(cli.FindZone(QString::fromLatin1(c.from)));
        cli.SetToZone(cli.FindZone(QString::fromLatin1(c.to)));
        cli.SetFromDate(c.rd);
        cli.SetFromTime(c.time);
        cli.UpdateValues();
        for (int f = 0; f < Z::FieldTotal; ++f)
            EXPECT_EQ(page->Logic().FieldText(f), cli.FieldText(f)) << "field " << f;
        EXPECT_EQ(page->Logic().Result(), cli.Result());
        const QString reading = page->InputZoneLabel()->text();
        if (*c.note) {
            EXPECT_TRUE(reading.contains(QString::fromLatin1(c.note))) << reading.toStdString();
        } else {
            EXPECT_FALSE(reading.contains(u'(')) << reading.toStdString();
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(TimeZonesPageTest, FixedBiasesAndTypedInputs)
{
    Choose(page->FromZoneCombo(), "W. Central Africa Standard Time");
    Choose(page->ToZoneCombo(), "SA Pacific Standard Time");
    Input(G(2024, 3, 12), T(12, 0));
    EXPECT_TRUE(page->ResultLabel()->text().contains(QStringLiteral("March 12, 2024 6:00:00 AM"))) << page->ResultLabel()->text().toStdString();
    // Only the time, typed and left (the pages here write US English).
    TypeInto(page->FromTime(), QStringLiteral("03:00:00"));
    EXPECT_TRUE(page->ResultLabel()->text().contains(QStringLiteral("March 11, 2024 9:00:00 PM"))) << page->ResultLabel()->text().toStdString();
    // A typed date moves the calendar panel and the month boxes.
    page->FromDate()->SetAsRefDate(G(2025, 8, 20));
    Leave(page->FromDate());
    EXPECT_EQ(page->Month().CalPanel->AsRefDate(), G(2025, 8, 20));
    EXPECT_EQ(page->Month().YearSE->Year(), 2025);
    EXPECT_TRUE(page->ResultLabel()->text().contains(QStringLiteral("August 19, 2025 9:00:00 PM")));
    // A date picked on the panel is the date converted.
    page->Month().CalPanel->SetAsRefDate(G(2025, 8, 22));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->FromDate()->AsRefDate(), G(2025, 8, 22));
    EXPECT_EQ(page->Logic().FromDate(), G(2025, 8, 22));
    ExpectLabelsAsLogic();

    // Text that is no date follows the edit's own rule: a message, and the conversion stays.
    const QString before = page->ResultLabel()->text();
    messages.clear();
    TypeInto(page->FromDate(), QStringLiteral("no date"));
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(page->ResultLabel()->text(), before);
    EXPECT_EQ(page->Logic().FromDate(), G(2025, 8, 22));
}

TEST_F(TimeZonesPageTest, ClocksTickOnlyWhileThePageIsShown)
{
    ASSERT_NE(TKrvTimerPool::Shared(), nullptr);
    EXPECT_EQ(TKrvTimerPool::Shared()->TimerEventCount(), 3);
    EXPECT_TRUE(page->Clock(TTimeZonesForm::ckUTC)->UseGMT());
    EXPECT_EQ(page->Clock(TTimeZonesForm::ckChosen)->KeyName(), page->ChosenTimeCombo()->KeyName());
    Choose(page->ChosenTimeCombo(), "Tokyo Standard Time");
    EXPECT_EQ(page->Clock(TTimeZonesForm::ckChosen)->KeyName(), QStringLiteral("Tokyo Standard Time"));

    page->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(TKrvTimerPool::Shared(), nullptr);
    page->show();
    QCoreApplication::processEvents();
    ASSERT_NE(TKrvTimerPool::Shared(), nullptr);
    EXPECT_EQ(TKrvTimerPool::Shared()->TimerEventCount(), 3);
    EXPECT_EQ(page->Clock(TTimeZonesForm::ckChosen)->KeyName(), QStringLiteral("Tokyo Standard Time"));
}

TEST_F(TimeZonesPageTest, LogCopyClearAndTheGoToButtons)
{
    const logictest::PinnedNow now(2031, 5, 6, 9, 30);
    Choose(page->FromZoneCombo(), "Tokyo Standard Time");
    Choose(page->ToZoneCombo(), "Eastern Standard Time");
    Choose(page->ChosenTimeCombo(), "India Standard Time");
    Input(G(2024, 7, 1), T(12, 0));

    EXPECT_EQ(page->GetLogInfo(), QString());
    page->LogToBox()->SetChecked(true);
    const QString toOnly = page->GetLogInfo();
    EXPECT_TRUE(toOnly.startsWith(QStringLiteral("To: "))) << toOnly.toStdString();
    EXPECT_TRUE(toOnly.contains(page->ResultLabel()->text()));
    page->LogFromBox()->SetChecked(true);
    EXPECT_TRUE(page->GetLogInfo().startsWith(QStringLiteral("From: "))) << page->GetLogInfo().toStdString();
    Find<QToolButton>("CopyBtn")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), page->GetLogInfo());

    Find<QToolButton>("GotoDateBtn")->click();
    EXPECT_EQ(main.date, G(2024, 7, 1));
    page->Month().YearSE->SetYear(1999);
    Find<QToolButton>("GotoYearBtn")->click();
    EXPECT_EQ(main.year, 1999);

    Find<QToolButton>("ClearBtn")->click();
    EXPECT_EQ(page->GetLogInfo(), QString());
    const int local = page->Logic().LocalZone();
    ASSERT_GE(local, 0);
    const QString localKey = page->Logic().Zones().at(local).KeyName;
    EXPECT_EQ(localKey, QStringLiteral("W. Europe Standard Time"));
    EXPECT_EQ(page->FromZoneCombo()->KeyName(), localKey);
    EXPECT_EQ(page->ToZoneCombo()->KeyName(), localKey);
    EXPECT_EQ(page->ChosenTimeCombo()->KeyName(), localKey);
    // The chosen clock follows its box back to the computer's zone.
    EXPECT_EQ(page->Clock(TTimeZonesForm::ckChosen)->KeyName(), localKey);
    EXPECT_EQ(page->Logic().FromDate(), G(2031, 5, 6));
    EXPECT_EQ(page->Logic().FromZone(), local);
    ExpectLabelsAsLogic();
    EXPECT_TRUE(page->ResultLabel()->text().contains(QStringLiteral("May 6, 2031 9:30:00 AM"))) << page->ResultLabel()->text().toStdString();

    EXPECT_TRUE(PageAvailable(modCalcTimeZone));
    EXPECT_EQ(HelpContextOf(page->FromDate()), HelpContextTimeZonesPage);
}

TEST(TimeZonesPageAlone, StartsOnTheDefaultZoneWithNothingTicking)
{
    const PinnedZones zones;
    TConfigHome home;
    auto dm = home.MakeDM();
    TTimeZonesForm page(nullptr, nullptr, dm.get());
    EXPECT_EQ(page.FromZoneCombo()->KeyName(), TTimeZonesLogic::DefaultKeyName);
    EXPECT_EQ(page.ToZoneCombo()->KeyName(), TTimeZonesLogic::DefaultKeyName);
    EXPECT_EQ(page.ChosenTimeCombo()->KeyName(), TTimeZonesLogic::DefaultKeyName);
    // The clock beside the box shows the box's zone from the start, not the computer's time.
    EXPECT_EQ(page.Clock(TTimeZonesForm::ckChosen)->KeyName(), TTimeZonesLogic::DefaultKeyName);
    EXPECT_FALSE(page.Clock(TTimeZonesForm::ckChosen)->UseLocal());
    // Never shown: no clock is in the pool.
    EXPECT_EQ(TKrvTimerPool::Shared(), nullptr);
}
} // namespace
