#pragma once
// The printable year calendar: twelve month grids of a year in the calendar in use on the first
// page, the listed special days marked on their dates (bold, with the number of their legend
// entry) and named in a legend under the grids, continued on further pages when it is long.
// Paints on any printer, the PDF writer included; the year page shows it in a print preview.

#include "KrvCalendarGlobals.h"
#include "KrvCalendarSpecialDaysBase.h"

#include <QString>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

struct TYearCalendarSheet {
    std::int32_t Year = 0;
    TKrvCalendarType Calendar = krvGregorian;
    // The year as the page shows it ("2024", "45 BC").
    QString Title;
    // The listed special days, in date order.
    std::vector<TKrvDayRec> Days;
};

// Paints the sheet; returns the number of pages. The device's page layout is used as it is.
int PaintYearCalendar(const TYearCalendarSheet &sheet, QPagedPaintDevice &device);
// The sheet as a PDF file (A4 portrait); false when the file cannot be written.
bool WriteYearCalendarPdf(const TYearCalendarSheet &sheet, const QString &fileName);
// The print preview dialog over the sheet, owned by owner; printing goes from there.
void PreviewYearCalendar(const TYearCalendarSheet &sheet, QWidget *owner);
