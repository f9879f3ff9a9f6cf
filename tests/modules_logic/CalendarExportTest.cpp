// The iCalendar export: the special days of a span of years written through libical and read back
// by it, every event compared with the day it came from; texts that need escaping and folding;
// stable UIDs; the hidden days and the year page's component left alone.

#include "KrvCalendarSpecialDays.h"
#include "LogicTestSupport.h"
#include "ModuleLogicCalendarExport.h"

#include <gtest/gtest.h>

namespace {
using logictest::RD;

class CalendarExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ICalendarExportAvailable())
            GTEST_SKIP() << "built without libical";
    }
    // 13 December 2026 12:00 UTC.
    static constexpr std::int64_t Stamp = 1797163200;
};

TEST_F(CalendarExportTest, EveryEventReadsBackAsWritten)
{
    TKrvSpecialDays shown;
    shown.SetYear(1990);
    shown.SetHidden(ksdChristian, kxhEasterSunday, true);
    TSpecialDaysExport exporter;
    exporter.SetFamilies(true, true, true);
    exporter.CopyHiddenFrom(shown);
    const std::vector<TSpecialDayEvent> events = exporter.Collect(2024, 2025);
    // 10 national, 15 Christian (Easter hidden), 5 Hebrew days a year.
    ASSERT_EQ(events.size(), 2u * 30u);
    EXPECT_EQ(shown.Year(), 1990);

    std::string text;
    QString error;
    ASSERT_TRUE(WriteICalendar(events, Stamp, text, &error)) << error.toStdString();
    EXPECT_NE(text.find("BEGIN:VCALENDAR\r\n"), std::string::npos);
    EXPECT_NE(text.find("DTSTAMP:20261213T120000Z\r\n"), std::string::npos);
    const std::vector<TICalendarEvent> read = ReadICalendar(text);
    ASSERT_EQ(read.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i].Name.toStdString());
        EXPECT_EQ(read[i].Summary, events[i].Name.toStdString());
        EXPECT_EQ(read[i].Category, SpecialDayFamilyCategory(events[i].Family).toStdString());
        EXPECT_EQ(read[i].Start, events[i].Date);
        EXPECT_EQ(read[i].End, events[i].Date + 1);
        EXPECT_TRUE(read[i].AllDay);
    }
    // Published dates: US Thanksgiving 28 November 2024, Yom Kippur 2 October 2025; the UID
    // names the date, the family and the day, so a second export gives the same one.
    const auto find = [&](const std::string &uid) {
        return std::find_if(read.begin(), read.end(), [&](const TICalendarEvent &e) { return e.Uid == uid; });
    };
    const auto thanksgiving = find("20241128-national-8@kalendo.vorarideris");
    ASSERT_NE(thanksgiving, read.end());
    EXPECT_EQ(thanksgiving->Start, RD(2024, 11, 28));
    const auto kippur = find("20251002-hebrew-2@kalendo.vorarideris");
    ASSERT_NE(kippur, read.end());
    EXPECT_EQ(kippur->Category, "Hebrew");
    EXPECT_EQ(find("20240331-christian-6@kalendo.vorarideris"), read.end()); // Easter, hidden

    std::string again;
    ASSERT_TRUE(WriteICalendar(exporter.Collect(2024, 2025), Stamp, again, nullptr));
    EXPECT_EQ(again, text);
}

TEST_F(CalendarExportTest, EscapingFoldingAndLimits)
{
    const QString name = QStringLiteral("Comma, semicolon; backslash \\ and a name long enough that its line is "
                                        "folded: äöü ß € 日本語 %1")
                             .arg(QString(40, u'x'));
    const std::vector<TSpecialDayEvent> events = {{RD(2024, 2, 29), name, ksdChristian, 3}};
    std::string text;
    ASSERT_TRUE(WriteICalendar(events, Stamp, text, nullptr));
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CRLF";
        EXPECT_LE(end - start, 75u) << text.substr(start, end - start);
        start = end + 2;
    }
    const std::vector<TICalendarEvent> read = ReadICalendar(text);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Summary, name.toStdString());
    EXPECT_EQ(read[0].End, RD(2024, 3, 1));

    QString error;
    EXPECT_FALSE(WriteICalendar({{RD(0, 12, 25), QStringLiteral("x"), ksdNational, 0}}, Stamp, text, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(ReadICalendar("not a calendar").empty());
}
} // namespace
