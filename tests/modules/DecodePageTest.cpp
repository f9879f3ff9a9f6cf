/*
 * Drives the decode page by typing into its input edit and pressing Return, then reads the
 * readings table column by column. The fixture builds the page itself and sets the logic's zone to
 * UTC, so the local-time column matches UTC. A recording main window captures where a reading's
 * button sends the user. Copy, Clear and the message for unreadable text are checked, as is the
 * date/time page taking an instant through DisplayDateTime.
 */
#include "../shell/ShellTestSupport.h"
#include "GeneralPages.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsEdits.h"
#include "ModuleCalcsDateTime.h"
#include "ModulePages.h"
#include "ModuleToolsDecode.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct TRecordingMain : IMainWindow {
    TKrvRefDate date = 0;
    // Starts at -1, so a GotoDateTime call that never came cannot pass for midnight.
    double time = -1;
    void GotoYear(int) override {}
    void GotoDate(TKrvRefDate) override {}
    void GotoDateTime(TKrvRefDate RD, double Time) override
    {
        date = RD;
        time = Time;
    }
    void UpdatePreferences() override {}
};

// Unlike PageFixture, it installs no message hook and sets the zone before the page is shown.
class DecodePageTest : public ::testing::Test {
protected:
    TConfigHome home;
    std::unique_ptr<TGeneralDM> dm = home.MakeDM();
    TRecordingMain main;
    std::unique_ptr<TDecodeForm> page;

    void SetUp() override
    {
        RegisterModulePages();
        page = std::make_unique<TDecodeForm>(nullptr, &main, dm.get());
        // With UTC as the page's zone, the local-time column carries "+00:00".
        page->Logic().SetZone(QTimeZone::utc());
        page->resize(1000, 600);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }
    // Select-all and Delete remove the previous input, and Return, not Tab, submits the text.
    void Type(const QString &text)
    {
        QLineEdit *edit = page->InputEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Reads one column's texts in row order, and assumes every row has an item in that column.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int r = 0; r < page->Table()->rowCount(); ++r)
            texts << page->Table()->item(r, column)->text();
        return texts;
    }
};

TEST_F(DecodePageTest, ReadingsLikelyInBoldAndOnToTheDateTimePage)
{
    EXPECT_TRUE(PageAvailable(modToolsDecode));
    // Grouping commas are accepted, and the number is read as 1718000000.
    Type(QStringLiteral("1,718,000,000"));
    const QStringList kinds = Column(0);
    ASSERT_EQ(kinds.size(), 10) << kinds.join(u'|').toStdString();
    EXPECT_EQ(kinds.first(), QStringLiteral("Unix Seconds"));
    EXPECT_EQ(page->Table()->item(0, 1)->text(), QStringLiteral("2024-06-10T06:13:20.000"));
    EXPECT_EQ(page->Table()->item(0, 2)->text(), QStringLiteral("2024-06-10T06:13:20.000+00:00"));
    EXPECT_TRUE(page->Table()->item(0, 0)->font().bold());
    EXPECT_FALSE(page->Table()->item(1, 0)->font().bold()); // milliseconds: January 1970

    // The button of a reading shows its UTC date and time on the date/time page.
    auto *go = page->Table()->cellWidget(0, 3);
    ASSERT_NE(go, nullptr);
    // Column 3 holds the reading's go button as a cell widget, not an item.
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(main.date, GregorianYMDToRefDate(2024, 6, 10));
    // 06:13:20 is 22400 seconds, so the time sent is 22400 / 86400 of a day.
    EXPECT_NEAR(main.time, (6 * 3600 + 13 * 60 + 20) / 86400.0, 1e-9);

    page->DoCopy();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        QStringLiteral("Value: 1,718,000,000 Unix Seconds: 2024-06-10T06:13:20.000 UTC")))
        << QApplication::clipboard()->text().toStdString();
}

TEST_F(DecodePageTest, DateTimeNumbersAndMessages)
{
    // 1858-11-17 at midnight is Modified Julian Day 0 and Julian Day 2400000.5.
    Type(QStringLiteral("1858-11-17"));
    const QStringList kinds = Column(0);
    const QStringList numbers = Column(1);
    ASSERT_EQ(kinds.size(), numbers.size());
    EXPECT_EQ(numbers.at(kinds.indexOf(QStringLiteral("Modified Julian Day"))), QStringLiteral("0"));
    EXPECT_EQ(numbers.at(kinds.indexOf(QStringLiteral("Julian Day"))), QStringLiteral("2400000.5"));
    // Nothing before 1900 in the 1900 spreadsheet system.
    EXPECT_FALSE(kinds.contains(QStringLiteral("Spreadsheet (1900)")));

    // Unreadable text empties the table, shows a message and leaves nothing to log.
    Type(QStringLiteral("next tuesday"));
    EXPECT_EQ(page->Table()->rowCount(), 0);
    EXPECT_FALSE(page->MessageLabel()->text().isEmpty());
    EXPECT_EQ(page->GetLogInfo(), QString());

    page->DoClear();
    EXPECT_TRUE(page->InputEdit()->text().isEmpty());
    EXPECT_TRUE(page->MessageLabel()->text().isEmpty());
    // The empty table names its columns, as it does for a number's readings.
    for (int column = 0; column < 3; ++column) {
        ASSERT_NE(page->Table()->horizontalHeaderItem(column), nullptr) << column;
        EXPECT_EQ(page->Table()->horizontalHeaderItem(column)->text(),
                  (QStringList{QStringLiteral("Kind"), QStringLiteral("UTC"), QStringLiteral("Local Time")}.at(column)));
    }
}

TEST(DateTimePageAlone, DisplaysADateTimeItIsGiven)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    TDateTimeCalcsForm page(nullptr, nullptr, dm.get());
    // 0.25 of a day is 06:00, passed without a main window.
    page.DisplayDateTime(GregorianYMDToRefDate(2024, 6, 10), 0.25);
    EXPECT_EQ(page.Logic().DesiredDate(), GregorianYMDToRefDate(2024, 6, 10));
    EXPECT_NEAR(page.Logic().DesiredTime(), 0.25, 1e-9);
}
} // namespace
