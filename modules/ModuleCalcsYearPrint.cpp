/*
 * Paints one year's calendar sheet onto any paged device: a title, a grid of twelve months in four
 * rows of three on the first page, and a numbered legend of the sheet's days in two columns that
 * flows onto more pages. LegendNumbers maps each date to its legend number, so PaintMonth can box
 * that date, put the small number in its corner and set the day in bold. PaintYearCalendar is the
 * one painter. WriteYearCalendarPdf runs it on an A4 PDF writer, and PreviewYearCalendar runs it
 * on a printer each time the preview dialog asks for a repaint.
 */
#include "ModuleCalcsYearPrint.h"

#include "KrvCalendarTools.h"

#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <map>

namespace {
// The legend numbers of the days, by date (a date with two special days shows the first).
std::map<TKrvRefDate, int> LegendNumbers(const TYearCalendarSheet &sheet)
{
    // emplace leaves an existing key alone, so when two listed days share a date the earlier index
    // wins. Numbers start at 1, matching the "i + 1" of the legend lines.
    std::map<TKrvRefDate, int> numbers;
    for (std::size_t i = 0; i < sheet.Days.size(); ++i)
        numbers.emplace(sheet.Days[i].RefDate, static_cast<int>(i) + 1);
    return numbers;
}

void PaintMonth(QPainter &p, const QRectF &box, const TYearCalendarSheet &sheet, int month,
                const std::map<TKrvRefDate, int> &numbers, const QFont &base)
{
    const QLocale locale;
    const TKrvRefDate first = YMDToRefDate(TKrvYMD(sheet.Year, month, 1), sheet.Calendar);
    const int days = DaysInMonth(sheet.Year, month, sheet.Calendar);
    // Eight rows: one for the month name, one for the weekday letters and six for weeks. With
    // Monday-first weeks a 31-day month that starts on a Sunday has offset 6 and fills cells 6 to
    // 36, and 36 / 7 gives week row 5, the sixth.
    const double rowH = box.height() / 8;
    const double colW = box.width() / 7;

    QFont heading = base;
    heading.setBold(true);
    p.setFont(heading);
    p.drawText(QRectF(box.left(), box.top(), box.width(), rowH), Qt::AlignCenter,
               locale.standaloneMonthName(month, QLocale::LongFormat));
    p.setFont(base);
    // QLocale numbers days 1 = Monday to 7 = Sunday, so this header row lines up with the
    // Monday-based offset below.
    for (int d = 0; d < 7; ++d)
        p.drawText(QRectF(box.left() + d * colW, box.top() + rowH, colW, rowH), Qt::AlignCenter,
                   locale.dayName(d + 1, QLocale::NarrowFormat));
    // Weeks start on Monday.
    const int offset = RefDateToISODOW(first) - 1;
    QFont marked = base;
    marked.setBold(true);
    QFont index = base;
    index.setPointSizeF(base.pointSizeF() * 0.55);
    for (int day = 1; day <= days; ++day) {
        // Example: a month whose first day is a Wednesday has offset 2, so day 10 is cell 11,
        // which is column 4 (Friday) in row 2 + 1, the second week row.
        const int cell = offset + day - 1;
        const QRectF r(box.left() + (cell % 7) * colW, box.top() + (2 + cell / 7) * rowH, colW, rowH);
        const auto found = numbers.find(first + day - 1);
        if (found != numbers.end()) {
            // A marked day gets a thin frame inset by one unit, its legend number at 55% size in
            // the top-right corner, and then a bold day number.
            p.setPen(QPen(Qt::black, 0.6));
            p.drawRect(r.adjusted(1, 1, -1, -1));
            p.setFont(index);
            p.drawText(r.adjusted(0, 0, -1, 0), Qt::AlignTop | Qt::AlignRight, QString::number(found->second));
            p.setFont(marked);
        }
        p.drawText(r, Qt::AlignCenter, QString::number(day));
        // Put back after every day, so the bold of a marked day does not carry over to the next.
        p.setFont(base);
    }
}
} // namespace

int PaintYearCalendar(const TYearCalendarSheet &sheet, QPagedPaintDevice &device)
{
    QPainter p(&device);
    // Returns 0 pages when painting cannot start on the device. The PDF writer treats 0 as
    // failure.
    if (!p.isActive())
        return 0;
    const QRectF page(0, 0, device.width(), device.height());
    QFont base(QStringLiteral("Sans Serif"));
    base.setPointSizeF(8);
    // Converts points to device units, so the gap below is 10 points on any resolution.
    const double scale = device.logicalDpiY() / 72.0;
    p.setFont(base);
    const QFontMetricsF fm(base, &device);

    // The title, then four rows of three months on the upper part of the first page.
    QFont title = base;
    title.setPointSizeF(20);
    title.setBold(true);
    p.setFont(title);
    const double titleH = QFontMetricsF(title, &device).height() * 1.4;
    p.drawText(QRectF(page.left(), page.top(), page.width(), titleH), Qt::AlignCenter, sheet.Title);
    p.setFont(base);
    const std::map<TKrvRefDate, int> numbers = LegendNumbers(sheet);
    const double gap = 10 * scale;
    // The grids take at most 60% of the page, and less when that is needed to keep room for the
    // title and six lines of text below them.
    const double gridsH = std::min(page.height() * 0.6, page.height() - titleH - 6 * fm.height());
    const double monthW = (page.width() - 2 * gap) / 3;
    // Four month rows need three gaps between them. The three columns above need two gaps.
    const double monthH = (gridsH - 3 * gap) / 4;
    for (int m = 1; m <= 12; ++m) {
        const int row = (m - 1) / 3;
        const int col = (m - 1) % 3;
        PaintMonth(p, QRectF(page.left() + col * (monthW + gap), page.top() + titleH + row * (monthH + gap), monthW, monthH),
                   sheet, m, numbers, base);
    }

    // The legend: "n  date  name" in two columns, on as many pages as it takes.
    int pages = 1;
    double y = page.top() + titleH + gridsH + gap;
    const double lineH = fm.height() * 1.15;
    const double colW = page.width() / 2;
    int column = 0;
    for (std::size_t i = 0; i < sheet.Days.size(); ++i) {
        // A full column first moves the legend to the right column. A full right column starts a
        // new page in its left column. On the first page both columns begin under the grids, and
        // on later pages they begin at the top.
        if (y + lineH > page.bottom()) {
            if (column == 0) {
                column = 1;
            } else {
                device.newPage();
                ++pages;
                column = 0;
            }
            y = (pages == 1 ? page.top() + titleH + gridsH + gap : page.top());
        }
        const TKrvDayRec &day = sheet.Days[i];
        // The first arg fills %1 with the 1-based number. The two-string arg then fills %2 with
        // the date and %3 with the name.
        const QString line = QStringLiteral("%1  %2  %3").arg(i + 1).arg(day.DateStr, day.Description);
        p.drawText(QRectF(page.left() + column * colW, y, colW - gap, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(line, Qt::ElideRight, colW - gap));
        y += lineH;
    }
    return pages;
}

bool WriteYearCalendarPdf(const TYearCalendarSheet &sheet, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(sheet.Title);
    // Success needs at least one painted page and a file that now exists on disk.
    return PaintYearCalendar(sheet, writer) > 0 && QFile::exists(fileName);
}

void PreviewYearCalendar(const TYearCalendarSheet &sheet, QWidget *owner)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(sheet.Title);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Print Year Calendar"));
    // The lambda holds sheet by reference. This works because exec() blocks, so the dialog and
    // every repaint finish while the caller's sheet is still alive.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet](QPrinter *target) { PaintYearCalendar(sheet, *target); });
    preview.exec();
}
