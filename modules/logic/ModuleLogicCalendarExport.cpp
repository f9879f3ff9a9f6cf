#include "ModuleLogicCalendarExport.h"

#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <tuple>

#if KALENDO_HAVE_LIBICAL
#include <libical/ical.h>
#endif

namespace {
constexpr TKrvSpecialDayType kFamilies[] = {ksdNational, ksdChristian, ksdHebrew};

std::string Lower(const QString &text)
{
    return text.toLower().toStdString();
}
} // namespace

QString SpecialDayFamilyCategory(TKrvSpecialDayType family)
{
    switch (family) {
    case ksdNational: return QStringLiteral("National");
    case ksdChristian: return QStringLiteral("Christian");
    case ksdHebrew: return QStringLiteral("Hebrew");
    case ksdMuslim: return QStringLiteral("Muslim");
    }
    return QString();
}

TSpecialDaysExport::TSpecialDaysExport() : FSpecialDays(std::make_unique<TKrvSpecialDays>())
{
    FSpecialDays->SetSunsetDate(false);
    FSpecialDays->SetIncludeNational(false);
    FSpecialDays->SetIncludeChristian(false);
    FSpecialDays->SetIncludeHebrew(false);
}

TSpecialDaysExport::~TSpecialDaysExport() = default;

void TSpecialDaysExport::SetFamilies(bool national, bool christian, bool hebrew)
{
    FSpecialDays->SetIncludeNational(national);
    FSpecialDays->SetIncludeChristian(christian);
    FSpecialDays->SetIncludeHebrew(hebrew);
}

void TSpecialDaysExport::SetCalendarType(TKrvCalendarType value)
{
    FSpecialDays->YearObject()->SetCalendarType(value);
}

void TSpecialDaysExport::CopyHiddenFrom(const TKrvSpecialDays &specialDays)
{
    for (const TKrvSpecialDayType family : kFamilies)
        FSpecialDays->SetHiddenStatusAsStr(family, specialDays.GetHiddenStatusAsStr(family));
}

std::vector<TSpecialDayEvent> TSpecialDaysExport::Collect(std::int32_t first, std::int32_t last) const
{
    std::vector<TSpecialDayEvent> events;
    if (first > last)
        std::swap(first, last);
    for (std::int32_t year = first; year <= last; ++year) {
        FSpecialDays->SetYear(year);
        const std::unique_ptr<TKrvDayList> list = FSpecialDays->GetDayList(false);
        for (const TKrvDayRec &day : *list)
            events.push_back({day.RefDate, day.Description, static_cast<TKrvSpecialDayType>(day.CategoryID), day.TypeID});
    }
    const auto key = [](const TSpecialDayEvent &e) { return std::tuple(e.Date, int(e.Family), e.TypeId); };
    std::stable_sort(events.begin(), events.end(), [&](const auto &a, const auto &b) { return key(a) < key(b); });
    events.erase(std::unique(events.begin(), events.end(), [&](const auto &a, const auto &b) { return key(a) == key(b); }),
                 events.end());
    return events;
}

#if KALENDO_HAVE_LIBICAL

namespace {
icaltimetype DateOf(TKrvRefDate rd)
{
    const TKrvYMD ymd = RefDateToGregorianYMD(rd);
    icaltimetype t = icaltime_null_date();
    t.year = ymd.FYear;
    t.month = ymd.FMonth;
    t.day = ymd.FDay;
    t.is_date = 1;
    return t;
}

TKrvRefDate RefDateOf(const icaltimetype &t)
{
    return GregorianYMDToRefDate(t.year, t.month, t.day);
}

// Frees a libical component when it goes.
struct TComponentOwner {
    icalcomponent *Component;
    ~TComponentOwner()
    {
        if (Component)
            icalcomponent_free(Component);
    }
};
} // namespace

bool ICalendarExportAvailable()
{
    return true;
}

bool WriteICalendar(const std::vector<TSpecialDayEvent> &events, std::int64_t stampUtc, std::string &text,
                    QString *error)
{
    const TComponentOwner calendar{icalcomponent_new(ICAL_VCALENDAR_COMPONENT)};
    icalcomponent_add_property(calendar.Component, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.Component, icalproperty_new_prodid("-//VorariDeris//Kalendo Pro//EN"));
    icalcomponent_add_property(calendar.Component, icalproperty_new_calscale("GREGORIAN"));
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(static_cast<time_t>(stampUtc), 0, icaltimezone_get_utc_timezone());
    for (const TSpecialDayEvent &e : events) {
        const TKrvYMD ymd = RefDateToGregorianYMD(e.Date);
        if (ymd.FYear < 1 || ymd.FYear > 9999 || (ymd.FYear == 9999 && ymd.FMonth == 12 && ymd.FDay == 31)) {
            if (error)
                *error = QStringLiteral("iCalendar dates lie in the years 1 to 9999");
            return false;
        }
        icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        const QString category = SpecialDayFamilyCategory(e.Family);
        char uid[96];
        std::snprintf(uid, sizeof uid, "%04d%02d%02d-%s-%d@kalendo.vorarideris", int(ymd.FYear), int(ymd.FMonth),
                      int(ymd.FDay), Lower(category).c_str(), int(e.TypeId));
        icalcomponent_add_property(event, icalproperty_new_uid(uid));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(DateOf(e.Date)));
        icalcomponent_add_property(event, icalproperty_new_dtend(DateOf(e.Date + 1)));
        const std::string summary = e.Name.toStdString();
        icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
        icalcomponent_add_property(event, icalproperty_new_categories(category.toStdString().c_str()));
        // A special day does not make anyone busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.Component, event);
    }
    char *written = icalcomponent_as_ical_string_r(calendar.Component);
    if (!written) {
        if (error)
            *error = QStringLiteral("The calendar could not be written");
        return false;
    }
    text.assign(written);
    std::free(written);
    return true;
}

std::vector<TICalendarEvent> ReadICalendar(const std::string &text)
{
    std::vector<TICalendarEvent> events;
    const TComponentOwner calendar{icalparser_parse_string(text.c_str())};
    if (!calendar.Component)
        return events;
    for (icalcomponent *e = icalcomponent_get_first_component(calendar.Component, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.Component, ICAL_VEVENT_COMPONENT)) {
        TICalendarEvent event;
        if (const char *uid = icalcomponent_get_uid(e))
            event.Uid = uid;
        if (const char *summary = icalcomponent_get_summary(e))
            event.Summary = summary;
        if (icalproperty *p = icalcomponent_get_first_property(e, ICAL_CATEGORIES_PROPERTY))
            if (const char *category = icalproperty_get_categories(p))
                event.Category = category;
        const icaltimetype start = icalcomponent_get_dtstart(e);
        const icaltimetype end = icalcomponent_get_dtend(e);
        event.AllDay = start.is_date && end.is_date;
        event.Start = RefDateOf(start);
        event.End = RefDateOf(end);
        events.push_back(std::move(event));
    }
    return events;
}

#else

bool ICalendarExportAvailable()
{
    return false;
}

bool WriteICalendar(const std::vector<TSpecialDayEvent> &, std::int64_t, std::string &text, QString *error)
{
    text.clear();
    if (error)
        *error = QStringLiteral("This build has no iCalendar export (it was built without libical)");
    return false;
}

std::vector<TICalendarEvent> ReadICalendar(const std::string &)
{
    return {};
}

#endif
