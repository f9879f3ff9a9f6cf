#include "KrvCalendarSpecialDaysBase.h"

#include "KrvCalendarTools.h"
#include "KrvCalendarToolsChristian.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarYear.h"

#include <algorithm>

void TKrvDayList::Sort()
{
    std::sort(FItems.begin(), FItems.end(),
              [](const TKrvDayRec &a, const TKrvDayRec &b) { return a.RefDate < b.RefDate; });
}

TKrvBaseSpecialDays::TKrvBaseSpecialDays(TKrvSpecialDayType category, std::span<const TKrvDayRule> rules)
    : FCategory(category)
    , FRules(rules)
    , FHidden(rules.size(), false)
{
}

TKrvBaseSpecialDays::~TKrvBaseSpecialDays()
{
    OnChange = nullptr;
}

void TKrvBaseSpecialDays::SetYear(TKrvYear *value)
{
    if (!FYear.Set(value))
        return;
    YearChanged();
    if (OnChange)
        OnChange(this);
}

int TKrvBaseSpecialDays::NoHiddenDays() const
{
    return static_cast<int>(std::count(FHidden.begin(), FHidden.end(), true));
}

QString TKrvBaseSpecialDays::GetHiddenStatusAsStr() const
{
    QString result;
    result.reserve(static_cast<qsizetype>(FHidden.size()));
    for (const bool hidden : FHidden)
        result += hidden ? u'1' : u'0';
    return result;
}

void TKrvBaseSpecialDays::SetHiddenStatusAsStr(const QString &statusStr)
{
    for (std::size_t i = 0; i < FHidden.size(); ++i) {
        const auto at = static_cast<qsizetype>(i);
        FHidden[i] = at < statusStr.size() && statusStr[at] == u'1';
    }
}

void TKrvBaseSpecialDays::ClearHidden()
{
    std::fill(FHidden.begin(), FHidden.end(), false);
}

bool TKrvBaseSpecialDays::GetHidden(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < FHidden.size() && FHidden[static_cast<std::size_t>(index)];
}

void TKrvBaseSpecialDays::SetHidden(int index, bool value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < FHidden.size())
        FHidden[static_cast<std::size_t>(index)] = value;
}

std::unique_ptr<TKrvDayList> TKrvBaseSpecialDays::GetDayList(bool returnAll) const
{
    auto list = std::make_unique<TKrvDayList>();
    FillDayList(*list, returnAll);
    list->Sort();
    return list;
}

void TKrvBaseSpecialDays::FillDayList(TKrvDayList &dayList, bool returnAll) const
{
    const int count = std::min(NoDays(), static_cast<int>(FRules.size()));
    for (int i = 0; i < count; ++i) {
        if (!returnAll && GetHidden(i))
            continue;
        TKrvDayRec record;
        QString eraStr;
        if (!Evaluate(i, record.RefDate, &eraStr))
            continue;
        record.DateStr = eraStr;
        record.Description = DayNameAt(i);
        record.CategoryID = static_cast<std::int32_t>(FCategory);
        record.TypeID = i;
        record.Hidden = GetHidden(i);
        dayList.Add(std::move(record));
    }
}

bool TKrvBaseSpecialDays::DayOccurs(int index) const
{
    TKrvRefDate refDate = 0;
    return Evaluate(index, refDate, nullptr);
}

TKrvRefDate TKrvBaseSpecialDays::DayAsRefDate(int index) const
{
    TKrvRefDate refDate = 0;
    return Evaluate(index, refDate, nullptr) ? refDate : 0;
}

QString TKrvBaseSpecialDays::DayAsEraString(int index) const
{
    TKrvRefDate refDate = 0;
    QString eraStr;
    return Evaluate(index, refDate, &eraStr) ? eraStr : QString();
}

QString TKrvBaseSpecialDays::DayNameAt(int index) const
{
    QString name;
    if (index >= 0 && static_cast<std::size_t>(index) < FRules.size())
        name = CalendarString(FYear ? FYear->GetLanguage() : DefaultLanguage, FRules[static_cast<std::size_t>(index)].Name);
    DoGetDayName(index, name);
    return name;
}

namespace {
// Day steps on reference dates wrap with the 32-bit range, as the engine's conversions do.
TKrvRefDate AddDays(TKrvRefDate date, std::int32_t days) noexcept
{
    return static_cast<TKrvRefDate>(static_cast<std::uint32_t>(date) + static_cast<std::uint32_t>(days));
}

// 25 Kislev (the first day of Hanukkah, or with sunset dating the evening before) that lies between
// first and last, the later of the two that can; false when neither does.
//
// The Hebrew year runs about 6½ minutes longer than the Gregorian one, so its days drift later
// through the Gregorian year, by about a day in 220 years. Until about 3030 every 25 Kislev falls in
// November or December; from then until about 9860 some fall in January, so that a year may hold
// two first days (one in January, one in December) or none. With two, the December one is listed:
// it belongs to the Hebrew year that begins in the autumn, the day this set has always listed where
// that day lay inside the year. With none, the year has no Hanukkah to list. The Julian year is
// longer than the Hebrew one, so there the days drift the other way and meet January in the years
// before about −3400.
bool HanukkahIn(TKrvRefDate first, TKrvRefDate last, std::int32_t sunsetShift, TKrvRefDate &result)
{
    const std::int32_t h = RefDateToHebrewYear(first);
    for (const std::int32_t hebrewYear : {h + 1, h}) {
        const TKrvRefDate day = AddDays(HebrewYMDToRefDate(hebrewYear, 9, 25), -sunsetShift);
        if (day >= first && day <= last) {
            result = day;
            return true;
        }
    }
    return false;
}
} // namespace

// The Hebrew rules anchor on Gregorian 1 January and 1 July of the year in either calendar in use.
bool TKrvBaseSpecialDays::Evaluate(int index, TKrvRefDate &refDate, QString *eraStr) const
{
    if (!FYear || FYear->GetNull() || index < 0 || static_cast<std::size_t>(index) >= FRules.size())
        return false;
    const TKrvDayRule &rule = FRules[static_cast<std::size_t>(index)];
    const TKrvYear &year = *FYear;
    const std::int32_t y = year.GetYear();
    const TKrvCalendarType calendar = year.GetCalendarTypeUsed();
    const std::int32_t s = SunsetDating() ? 1 : 0;

    switch (rule.Kind) {
    case drFixed:
    case drNthWeekday: {
        const std::int32_t day =
            rule.Kind == drFixed ? rule.Day : year.DayInMonthToDayOfMonth(rule.Which, rule.Month, rule.DOW);
        refDate = year.ProcessDateToRefDate(rule.Month, day);
        if (eraStr)
            *eraStr = year.ProcessDateToEraStr(rule.Month, day);
        return true;
    }
    case drEaster:
        refDate = AddDays(EasterRefDate(), rule.Offset);
        break;
    case drAdventStart:
        refDate = calendar == krvJulian ? AdventStartJulianAsRefDate(y) : AdventStartGregorianAsRefDate(y);
        break;
    case drHebrewDate:
        refDate = AddDays(HebrewYMDToRefDate(RefDateToHebrewYear(GregorianYMDToRefDate(y, 1, 1)), rule.Month, rule.Day), -s);
        break;
    case drHebrewNewYear:
        refDate = AddDays(HebrewNewYear(RefDateToHebrewYear(GregorianYMDToRefDate(y, 7, 1)) + 1), rule.Offset - s);
        break;
    case drPurim: {
        const std::int32_t h = RefDateToHebrewYear(GregorianYMDToRefDate(y, 1, 1));
        refDate = AddDays(HebrewYMDToRefDate(h, IsHebrewLeapYear(h) ? 13 : 12, 14), -s);
        break;
    }
    case drHanukkah:
        if (!HanukkahIn(DateToRefDate(y, 1, 1, calendar), DateToRefDate(y, 12, 31, calendar), s, refDate))
            return false;
        break;
    }
    if (eraStr) {
        const TKrvYMD ymd = RefDateToYMD(refDate, calendar);
        *eraStr = year.ProcessDateToEraStr(ymd.FMonth, ymd.FDay);
    }
    return true;
}

void TKrvBaseSpecialDays::NotifierDestroyed(TKrvBaseClass *sender)
{
    FYear.Forget(sender);
}

void TKrvBaseSpecialDays::NotifierChanged(TKrvBaseClass *sender)
{
    if (sender == FYear && FYear)
        YearChanged();
}
