#include "GeneralDS.h"
#include "MainLog.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The log printed to a PDF file with the printing preferences, as the print preview prints it.
struct PrintedPdf {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("log.pdf"));
    QPrinter printer{QPrinter::HighResolution};
    TPrintLayout layout;

    explicit PrintedPdf(const QStringList &lines)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        layout = PrintLogWithPreferences(printer, lines, QDate(2024, 3, 12));
    }
    int PdfPages() const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }
};

struct PrintLogTest : ::testing::Test {
    void SetUp() override { Prefs = TAppPreferences{}; }
    void TearDown() override { Prefs = TAppPreferences{}; }
};

// Many lines and one far wider than the page: pages break inside the margins, the long line is
// wrapped onto rows that together hold all of it, and every row keeps log order.
TEST_F(PrintLogTest, LongLogBreaksIntoPagesAndWrapsWideLines)
{
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("Line %1: Leap Year: Yes").arg(i + 1);
    QString wide;
    for (int i = 0; i < 60; ++i)
        wide += QStringLiteral("word%1 ").arg(i);
    wide += QString(400, u'x'); // one "word" longer than a row
    lines.insert(70, wide);
    PrintedPdf pdf(lines);
    const TPrintLayout &layout = pdf.layout;
    ASSERT_TRUE(layout.printed);
    ASSERT_GT(layout.PageCount(), 1);
    EXPECT_EQ(pdf.PdfPages(), layout.PageCount());

    const int width = pdf.printer.width();
    const int height = pdf.printer.height();
    const int h = layout.lineHeight;
    QString rebuilt;
    int lastLine = -1;
    int lastPage = 0;
    for (const TPrintedRow &row : layout.rows) {
        EXPECT_GE(row.Rect.left(), Prefs.MarginLeft);
        EXPECT_LE(row.Rect.right(), width - Prefs.MarginLeft);
        // Heading above, page number below, both inside the margins.
        EXPECT_GE(row.Rect.top(), Prefs.MarginTop + 2 * h);
        EXPECT_LE(row.Rect.bottom(), height - Prefs.MarginBottom - 2 * h);
        EXPECT_GE(row.LogLine, lastLine);
        EXPECT_GE(row.Page, lastPage);
        lastLine = row.LogLine;
        lastPage = row.Page;
        if (row.LogLine == 70)
            rebuilt += row.Text;
    }
    EXPECT_EQ(rebuilt, wide);
    EXPECT_GT(std::count_if(layout.rows.begin(), layout.rows.end(), [](const TPrintedRow &r) { return r.LogLine == 70; }), 2);
    int total = 0;
    for (int n : layout.linesPerPage)
        total += n;
    EXPECT_EQ(total, layout.rows.size());
}

// Font and margins come from the settings as they are now, saved or not.
TEST_F(PrintLogTest, TheNextPrintUsesChangedMarginsAndFont)
{
    const QStringList lines{QStringLiteral("one"), QStringLiteral("two")};
    PrintedPdf before(lines);
    Prefs.MarginTop = 900;
    Prefs.MarginLeft = 600;
    Prefs.PrinterFontSize = 20;
    PrintedPdf after(lines);
    ASSERT_FALSE(after.layout.rows.isEmpty());
    EXPECT_EQ(after.layout.rows[0].Rect.top(), 900 + 2 * after.layout.lineHeight);
    EXPECT_EQ(after.layout.rows[0].Rect.left(), 600);
    EXPECT_GT(after.layout.lineHeight, before.layout.lineHeight * 3 / 2);
}
} // namespace
