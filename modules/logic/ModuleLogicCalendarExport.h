#pragma once
// The listed special days of a span of years as an iCalendar file (RFC 5545): one all-day event
// per day, with a UID that names the family, the day and its date (so a file written again, or
// for an overlapping span, updates the same events in a calendar program instead of doubling
// them), and the family as the event's category. Writing and reading go through libical; a
// build without it has no export (ICalendarExportAvailable is false and the writer says so).
//
//   TSpecialDaysExport days;
//   days.SetFamilies(true, true, false);
//   auto events = days.Collect(2024, 2025);
//   std::string ics;
//   WriteICalendar(events, stamp, ics, &error);

#include "KrvCalendarGlobals.h"
#include "KrvCalendarSpecialDaysBase.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TKrvSpecialDays;

struct TSpecialDayEvent {
    TKrvRefDate Date = 0;
    QString Name;
    TKrvSpecialDayType Family = ksdNational;
    std::int32_t TypeId = 0;
};

// "National", "Christian", "Hebrew".
QString SpecialDayFamilyCategory(TKrvSpecialDayType family);

// The days of a span of years, from a special-days component of its own so that the one the year
// page shows keeps its year and switches; the hidden days are copied from that one.
class TSpecialDaysExport {
public:
    // At most this many years in one file.
    static constexpr std::int32_t MaxYears = 1000;

    TSpecialDaysExport();
    ~TSpecialDaysExport();
    TSpecialDaysExport(const TSpecialDaysExport &) = delete;
    TSpecialDaysExport &operator=(const TSpecialDaysExport &) = delete;

    void SetFamilies(bool national, bool christian, bool hebrew);
    void SetCalendarType(TKrvCalendarType value);
    void CopyHiddenFrom(const TKrvSpecialDays &specialDays);
    // The shown days of the included families of years first..last (in the calendar type), in
    // date order; a day listed twice (a family's day found in two years) once.
    std::vector<TSpecialDayEvent> Collect(std::int32_t first, std::int32_t last) const;

private:
    std::unique_ptr<TKrvSpecialDays> FSpecialDays;
};

bool ICalendarExportAvailable();

// The events as an iCalendar text with CRLF line ends; stampUtc (Unix seconds) is every event's
// DTSTAMP. False, with the reason, when libical is missing or refuses a date (years 1 to 9999).
bool WriteICalendar(const std::vector<TSpecialDayEvent> &events, std::int64_t stampUtc, std::string &text,
                    QString *error);

// One event as libical reads it back.
struct TICalendarEvent {
    std::string Uid;
    std::string Summary;
    std::string Category;
    TKrvRefDate Start = 0;
    TKrvRefDate End = 0; // exclusive, as DTEND of an all-day event
    bool AllDay = false;
};
// The VEVENTs of an iCalendar text, in file order; nothing when it cannot be parsed.
std::vector<TICalendarEvent> ReadICalendar(const std::string &text);
