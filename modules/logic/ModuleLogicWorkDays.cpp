/*
 * Implements the working-day calendar and the two page logics built on it. TWorkDayCalendar keeps
 * a weekend mask, three family switches and a special-days component of its own. HolidaysOfYear
 * reads that component year by year into a cache, which SetFamilies and SetHiddenStatus clear when
 * they change something. IsHoliday, CountInRange, HolidaysOnWorkingDays and AddWorkingDays all
 * read holidays through that cache. TWorkDaysLogic and TWorkDaysAddLogic each hold a calendar,
 * check the years and the weekend, fill their fields through the formatter, and write the same
 * figures to a value sink with ISO dates and the weekend as text.
 */
#include "ModuleLogicWorkDays.h"

#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>

namespace {
// Index d is bit d of the mask and ISO weekday d + 1, so the order must stay Monday first for
// WeekendMaskFromText, WeekendMaskText and IsWeekendDay to agree.
constexpr const char *kDayNames[7] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

// The families in the order of the include switches in HolidaysOfYear, whose include array is
// indexed alongside this one.
constexpr TKrvSpecialDayType kFamilies[] = {ksdNational, ksdChristian, ksdHebrew};

// clang-format off
constexpr TLogicField kWorkDaysFields[] = {
    {"Start Date",               "Start Date: ",                  ""},
    {"End Date",                 " End Date: ",                   ""},
    {"Working Days In Range",    " Working Days In Range: ",      ""},
    {"Working Days Apart",       " Working Days Apart: ",         ""},
    {"Holidays On Working Days", " Holidays On Working Days: ",   ""},
};
// The rows must follow TWorkDaysAddLogic's TField order; the static_assert below checks only the
// count.
constexpr TLogicField kWorkDaysAddFields[] = {
    {"Date",                     "Date: ",                        ""},
    {"Working Days",             " Working Days: ",               ""},
    {"Result",                   " Result: ",                     ""},
};
// clang-format on
static_assert(std::size(kWorkDaysFields) == TWorkDaysLogic::FieldTotal);
static_assert(std::size(kWorkDaysAddFields) == TWorkDaysAddLogic::FieldTotal);

// January 1 of a Gregorian year; YearStart(year + 1) - 1 is December 31 of year.
TKrvRefDate YearStart(std::int32_t year)
{
    return GregorianYMDToRefDate(year, 1, 1);
}
} // namespace

// The whole text is trimmed of spaces and tabs, lowercased, then split on commas, and each item,
// trimmed again, must equal one of kDayNames. Example: " Sat, SUN " sets bits 5 and 6, giving
// 0x60. An empty item, as in "sat,,sun" or a trailing comma, matches no name and gives nullopt; a
// repeated name only sets its bit again.
std::optional<TWeekendMask> WeekendMaskFromText(std::string_view text)
{
    TWeekendMask mask = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // Blank text is no weekend, the same as "none".
    if (text.empty())
        return mask;
    std::string lower(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "none")
        return mask;
    std::string_view rest = lower;
    while (true) {
        const std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        while (!item.empty() && blank(item.front()))
            item.remove_prefix(1);
        while (!item.empty() && blank(item.back()))
            item.remove_suffix(1);
        int day = -1;
        for (int d = 0; d < 7; ++d)
            if (item == kDayNames[d])
                day = d;
        if (day < 0)
            return std::nullopt;
        // Day d sets bit d, so Monday is 0x01 and Sunday 0x40.
        mask |= TWeekendMask(1u << day);
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    return mask;
}

// Only bits 0 to 6 are read. Example: 0x60 gives "sat,sun", 0x41 gives "mon,sun", 0 gives "none".
std::string WeekendMaskText(TWeekendMask mask)
{
    std::string text;
    for (int d = 0; d < 7; ++d) {
        if ((mask >> d & 1u) == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += kDayNames[d];
    }
    return text.empty() ? std::string("none") : text;
}

std::string IsoDateText(TKrvRefDate date)
{
    const TKrvYMD ymd = RefDateToGregorianYMD(date);
    char buffer[32];
    const int year = ymd.FYear;
    // A negative year is written as a minus followed by its absolute value padded to four digits,
    // so year −5 starts "-0005-".
    std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02d", year < 0 ? "-" : "", year < 0 ? -year : year,
                  int(ymd.FMonth), int(ymd.FDay));
    return buffer;
}

// ---------------------------------------------------------------------------------------------

TWorkDayCalendar::TWorkDayCalendar() : FSpecialDays(std::make_unique<TKrvSpecialDays>())
{
    // This applies to the calendar's own component only; CopyHiddenFrom later copies hidden days
    // from another component, not this setting.
    FSpecialDays->SetSunsetDate(false);
}

TWorkDayCalendar::~TWorkDayCalendar() = default;

void TWorkDayCalendar::SetWeekend(TWeekendMask value)
{
    // Bits above Sunday's are dropped, so HasWorkingDays' comparison with WeekendAllDays holds
    // whenever all seven days are set.
    FWeekend = value & WeekendAllDays;
}

void TWorkDayCalendar::SetFamilies(bool national, bool christian, bool hebrew)
{
    // Unchanged switches keep the cached years.
    if (national == FNational && christian == FChristian && hebrew == FHebrew)
        return;
    FNational = national;
    FChristian = christian;
    FHebrew = hebrew;
    Invalidate();
}

void TWorkDayCalendar::CopyHiddenFrom(const TKrvSpecialDays &specialDays)
{
    // Goes through SetHiddenStatus, which clears the cache only when a family's status text
    // differs.
    for (const TKrvSpecialDayType family : kFamilies)
        SetHiddenStatus(family, specialDays.GetHiddenStatusAsStr(family));
}

void TWorkDayCalendar::SetHiddenStatus(int family, const QString &status)
{
    const auto type = static_cast<TKrvSpecialDayType>(family);
    // Family numbers outside the type range, and families the component does not have, are
    // ignored.
    if (family < 0 || family >= TKrvSpecialDayTypeCount || !FSpecialDays->SpecialDays(type))
        return;
    if (FSpecialDays->GetHiddenStatusAsStr(type) == status)
        return;
    FSpecialDays->SetHiddenStatusAsStr(type, status);
    Invalidate();
}

bool TWorkDayCalendar::InRange(TKrvRefDate date)
{
    // Half-open: from January 1 of MinYear up to, not including, January 1 of MaxYear + 1.
    return date >= YearStart(MinYear) && date < YearStart(MaxYear + 1);
}

bool TWorkDayCalendar::IsWeekendDay(TKrvRefDate date) const
{
    // RefDateToISODOW gives 1 to 7, so weekday d reads bit d − 1.
    return (FWeekend >> (RefDateToISODOW(date) - 1) & 1u) != 0;
}

bool TWorkDayCalendar::IsHoliday(TKrvRefDate date) const
{
    const std::vector<TKrvRefDate> &days = HolidaysOfYear(RefDateToGregorianYear(date));
    // HolidaysOfYear's list is sorted and free of duplicates, which binary_search needs.
    return std::binary_search(days.begin(), days.end(), date);
}

const std::vector<TKrvRefDate> &TWorkDayCalendar::HolidaysOfYear(std::int32_t year) const
{
    const auto found = FCache.find(year);
    if (found != FCache.end())
        return found->second;
    // With no family switched on, an empty list is cached for the year.
    std::vector<TKrvRefDate> days;
    if (FNational || FChristian || FHebrew) {
        // A family's day may be dated outside the year it is listed for, so the neighbours are
        // read as well and only the dates of this year kept.
        const TKrvRefDate first = YearStart(year);
        const TKrvRefDate last = YearStart(year + 1) - 1;
        const bool include[] = {FNational, FChristian, FHebrew};
        for (std::int32_t y = year - 1; y <= year + 1; ++y) {
            // Only this calendar's component changes year; the year page's component is not
            // touched.
            FSpecialDays->SetYear(y);
            for (std::size_t f = 0; f < std::size(kFamilies); ++f) {
                if (!include[f])
                    continue;
                const TKrvBaseSpecialDays *set = FSpecialDays->SpecialDays(kFamilies[f]);
                for (int i = 0; i < set->NoDays(); ++i) {
                    // Days hidden, or not occurring in year y, are skipped.
                    if (set->GetHidden(i) || !set->DayOccurs(i))
                        continue;
                    const TKrvRefDate day = set->DayAsRefDate(i);
                    if (day >= first && day <= last)
                        days.push_back(day);
                }
            }
        }
        // Sorting and dropping duplicates lets IsHoliday binary-search and keeps a date listed by
        // two families, or read from two neighbouring years, only once.
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
    }
    // Counting over thousands of years would otherwise keep every year; the neighbours of the
    // last one asked for are what a walk needs.
    if (FCache.size() > 64)
        FCache.clear();
    // Clearing before the emplace keeps the year just asked for; a reference returned by an
    // earlier call does not survive a clear.
    return FCache.emplace(year, std::move(days)).first->second;
}

// Whole weeks are counted arithmetically, each holding 7 minus the weekend's size in working days.
// Only the days % 7 days from `from` on are tested one by one, and then the holidays on working
// days are subtracted. Example: 1 to 7 July 2024, Saturday and Sunday off, 7 days give one week of
// 5, and one holiday on a weekday leaves 4.
std::int64_t TWorkDayCalendar::CountInRange(TKrvRefDate from, TKrvRefDate to) const
{
    if (from > to)
        std::swap(from, to);
    const std::int64_t days = std::int64_t(to) - from + 1;
    const int perWeek = 7 - std::popcount(unsigned(FWeekend));
    std::int64_t count = days / 7 * perWeek;
    // Any 7 consecutive days hold each weekday once, so only the leftover days depend on where the
    // span starts.
    for (std::int64_t i = 0; i < days % 7; ++i)
        if (!IsWeekendDay(TKrvRefDate(from + i)))
            ++count;
    return count - static_cast<std::int64_t>(HolidaysOnWorkingDays(from, to).size());
}

std::vector<TKrvRefDate> TWorkDayCalendar::HolidaysOnWorkingDays(TKrvRefDate from, TKrvRefDate to) const
{
    if (from > to)
        std::swap(from, to);
    std::vector<TKrvRefDate> result;
    // Without a family there is nothing to look up.
    if (!FNational && !FChristian && !FHebrew)
        return result;
    // Each Gregorian year the span touches, with the dates outside the span filtered out.
    for (std::int32_t y = RefDateToGregorianYear(from); y <= RefDateToGregorianYear(to); ++y)
        for (const TKrvRefDate day : HolidaysOfYear(y))
            if (day >= from && day <= to && !IsWeekendDay(day))
                result.push_back(day);
    return result;
}

std::optional<TKrvRefDate> TWorkDayCalendar::AddWorkingDays(TKrvRefDate date, std::int64_t count) const
{
    // A start outside the years gives nothing, even for count 0.
    if (!HasWorkingDays() || !InRange(date) || count > MaxOffset || count < -MaxOffset)
        return std::nullopt;
    // Every family together lists a few dozen days a year, so a week always has a working day
    // unless the weekend takes it: the walk below ends.
    const int step = count < 0 ? -1 : 1;
    std::int64_t left = count < 0 ? -count : count;
    TKrvRefDate day = date;
    // Count 0 only walks forward to the first working day, never back.
    if (count == 0) {
        while (!IsWorkingDay(day)) {
            ++day;
            if (!InRange(day))
                return std::nullopt;
        }
        return day;
    }
    while (left > 0) {
        // The range is checked before the day is tested, so HolidaysOfYear is never asked for a
        // year outside the range. Example: Wednesday 3 July 2024, count 1, national family;
        // Thursday 4 July is not a working day there, so the walk goes on to Friday 5 July.
        day += step;
        if (!InRange(day))
            return std::nullopt;
        if (IsWorkingDay(day))
            --left;
    }
    return day;
}

// ---------------------------------------------------------------------------------------------

TWorkDaysLogic::TWorkDaysLogic(TKrvFormatter *formatter) : TModuleLogic(kWorkDaysFields), FFormatter(formatter) {}

// The two ends are written first, so they show even when the count fails. The year check comes
// before the weekend check, so its message wins when both apply.
bool TWorkDaysLogic::UpdateValues()
{
    const TKrvDateFormatter *dates = FFormatter->DateFormatter();
    SetFieldText(fStartDate, dates->RefDateToEraStr(FStartDate));
    SetFieldText(fEndDate, dates->RefDateToEraStr(FEndDate));
    FInRange = 0;
    FApart = 0;
    FHolidays.clear();
    FError.clear();
    if (!TWorkDayCalendar::InRange(FStartDate) || !TWorkDayCalendar::InRange(FEndDate))
        FError = QStringLiteral("Working days are counted in the years %1 to %2")
                     .arg(TWorkDayCalendar::MinYear)
                     .arg(TWorkDayCalendar::MaxYear);
    else if (!FCalendar.HasWorkingDays())
        FError = QStringLiteral("Every day of the week is a weekend day");
    if (!FError.isEmpty()) {
        for (const int f : {fWorkDaysInRange, fWorkDaysApart, fHolidays})
            SetFieldText(f, QString());
        return false;
    }
    // The ends may be given in either order.
    const TKrvRefDate from = std::min(FStartDate, FEndDate);
    const TKrvRefDate to = std::max(FStartDate, FEndDate);
    FInRange = FCalendar.CountInRange(from, to);
    // The later end is left out, as "Days Apart" leaves it out of the days.
    FApart = FInRange - (FCalendar.IsWorkingDay(to) ? 1 : 0);
    FHolidays = FCalendar.HolidaysOnWorkingDays(from, to);
    const TKrvIntegerFormatter *ints = FFormatter->IntegerFormatter();
    SetFieldText(fWorkDaysInRange, ints->Int64ToStr(FInRange));
    SetFieldText(fWorkDaysApart, ints->Int64ToStr(FApart));
    SetFieldText(fHolidays, ints->IntToStr(static_cast<std::int32_t>(FHolidays.size())));
    return true;
}

// The ends are written as set, not ordered, with the figures of the last UpdateValues: after a
// failed one, 0 and an empty holiday array.
void TWorkDaysLogic::WriteValues(TLogicValueSink &sink) const
{
    sink.Ascii("from", IsoDateText(FStartDate));
    sink.Ascii("to", IsoDateText(FEndDate));
    sink.Ascii("weekend", WeekendMaskText(FCalendar.Weekend()));
    sink.Int("workdays", FInRange);
    sink.Int("workdaysApart", FApart);
    sink.BeginArray("holidays");
    for (const TKrvRefDate day : FHolidays)
        sink.Ascii({}, IsoDateText(day));
    sink.EndArray();
}

// ---------------------------------------------------------------------------------------------

TWorkDaysAddLogic::TWorkDaysAddLogic(TKrvFormatter *formatter)
    : TModuleLogic(kWorkDaysAddFields), FFormatter(formatter)
{
}

bool TWorkDaysAddLogic::UpdateValues()
{
    const TKrvDateFormatter *dates = FFormatter->DateFormatter();
    SetFieldText(fRefDate, dates->RefDateToEraStr(FRefDate));
    SetFieldText(fWorkDays, FFormatter->IntegerFormatter()->Int64ToStr(FCount));
    FError.clear();
    FResult = FCalendar.AddWorkingDays(FRefDate, FCount);
    // The causes are tried as AddWorkingDays rejects them. The last message covers both a start
    // outside the years and a walk that leaves them.
    if (!FResult) {
        if (!FCalendar.HasWorkingDays())
            FError = QStringLiteral("Every day of the week is a weekend day");
        else if (FCount > TWorkDayCalendar::MaxOffset || FCount < -TWorkDayCalendar::MaxOffset)
            FError = QStringLiteral("At most %1 working days either way").arg(TWorkDayCalendar::MaxOffset);
        else
            FError = QStringLiteral("Working days are counted in the years %1 to %2")
                         .arg(TWorkDayCalendar::MinYear)
                         .arg(TWorkDayCalendar::MaxYear);
    }
    SetFieldText(fResultDate, FResult ? dates->RefDateToEraStr(*FResult) : QString());
    return FResult.has_value();
}

void TWorkDaysAddLogic::WriteValues(TLogicValueSink &sink) const
{
    // Without a result, "date" is empty and "refDate" is 0.
    sink.Ascii("date", FResult ? IsoDateText(*FResult) : std::string());
    sink.Int("refDate", FResult ? *FResult : 0);
    sink.Ascii("from", IsoDateText(FRefDate));
    sink.Int("workdays", FCount);
    sink.Ascii("weekend", WeekendMaskText(FCalendar.Weekend()));
}
