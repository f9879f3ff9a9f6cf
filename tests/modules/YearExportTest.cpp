// The year page's iCalendar export (the families ticked on the page, the program's hidden days
// left out, the file read back through libical) and its printable calendar written as a PDF.

#include "PageTestSupport.h"
#include "GeneralDM.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"
#include "KrvWidgetsCheckBoxes.h"
#include "ModuleCalcsYear.h"
#include "ModuleLogicCalendarExport.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
class YearExportTest : public PageFixture<TYearCalcsForm> {};

TEST_F(YearExportTest, WritesTheListedDaysOfTheSpan)
{
    auto *button = Find<QToolButton>("ExportIcsBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isEnabled(), ICalendarExportAvailable());
    if (!ICalendarExportAvailable())
        GTEST_SKIP() << "built without libical";

    page->DisplayYear(2024);
    Find<TKrvCheckBox>("NationalHolsCB")->SetChecked(true);
    dm->KrvSpecialDays()->SetHidden(ksdNational, knhHalloween, true);
    page->UpdateValues();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("days.ics"));
    QString error;
    ASSERT_TRUE(page->ExportICalendar(path, 2026, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<TICalendarEvent> events = ReadICalendar(file.readAll().toStdString());
    // Ten national days a year, Halloween hidden, three years.
    ASSERT_EQ(events.size(), 27u);
    for (const TICalendarEvent &e : events)
        EXPECT_EQ(e.Category, "National");
    EXPECT_EQ(events.front().Start, GregorianYMDToRefDate(2024, 1, 26)); // Australia Day
    EXPECT_EQ(events.back().Start, GregorianYMDToRefDate(2026, 11, 26)); // US Thanksgiving
    // The page keeps its year.
    EXPECT_EQ(page->Logic().DesiredYear(), 2024);

    EXPECT_FALSE(page->ExportICalendar(path, 2023, &error));
    EXPECT_FALSE(page->ExportICalendar(dir.filePath(QStringLiteral("missing/days.ics")), 2024, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Pages of a PDF: poppler's pdfinfo where it is installed, else the page objects as Qt writes them
// ("/Type /Page", the tree being "/Type /Pages").
int PdfPageCount(const QString &path)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (!pdfinfo.isEmpty()) {
        QProcess run;
        run.start(pdfinfo, {path});
        run.waitForFinished(30000);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(run.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int pages = 0;
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(file.readAll()));
    while (it.hasNext()) {
        it.next();
        ++pages;
    }
    return pages;
}

TEST_F(YearExportTest, PrintableCalendarAsPdf)
{
    page->DisplayYear(2024);
    for (const char *name : {"NationalHolsCB", "ChristianHolsCB", "HebrewHolsCB"})
        Find<TKrvCheckBox>(name)->SetChecked(true);
    const TYearCalendarSheet sheet = page->CalendarSheet();
    ASSERT_EQ(sheet.Days.size(), 31u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.pdf"));
    ASSERT_TRUE(WriteYearCalendarPdf(sheet, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // Thirty-one days fit the legend under the grids: one page.
    EXPECT_EQ(PdfPageCount(path), 1);

    // A longer legend goes on: a thousand entries take further pages.
    TYearCalendarSheet longer = sheet;
    for (int i = 0; i < 1000; ++i)
        longer.Days.push_back(sheet.Days[static_cast<std::size_t>(i) % sheet.Days.size()]);
    const QString longPath = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(WriteYearCalendarPdf(longer, longPath));
    EXPECT_GT(PdfPageCount(longPath), 2);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the text was not checked";
    QProcess run;
    run.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("2024")));
    for (const QString &month : {QLocale().standaloneMonthName(1), QLocale().standaloneMonthName(12)})
        EXPECT_TRUE(text.contains(month)) << month.toStdString();
    // Every legend entry, with its name.
    for (const TKrvDayRec &day : sheet.Days)
        EXPECT_TRUE(text.contains(day.Description)) << day.Description.toStdString();
}
} // namespace
