/*
 * Supplies the Christian rule table to the base evaluator and keeps Easter Sunday of the bound
 * year in both calendars, recomputed by YearChanged when the year reports a change or another year
 * is bound. EasterRefDate hands the evaluator the Julian or the Gregorian Easter, chosen by the
 * year's calendar in use, and each Easter rule adds its offset to it. Names pass through
 * OnGetSpecialDayName.
 */
#include "KrvCalendarSpecialDaysChristian.h"

#include "KrvCalendarToolsChristian.h"
#include "KrvCalendarYear.h"

namespace {
// In the order of TKrvChristianHoliday.
constexpr TKrvDayRule ChristianRules[TKrvChristianHolidayCount] = {
    TKrvDayRule::Fixed(12, 25, rcChristmasDay),
    TKrvDayRule::Fixed(1, 6, rcFeastOfTheEphiphany),
    TKrvDayRule::EasterDay(-47, rcShroveTuesday),
    TKrvDayRule::EasterDay(-46, rcAshWednesday),
    TKrvDayRule::EasterDay(-3, rcMaundayThursday),
    TKrvDayRule::EasterDay(-2, rcGoodFriday),
    TKrvDayRule::EasterDay(0, rcEasterSunday),
    TKrvDayRule::EasterDay(39, rcAscensionDay),
    TKrvDayRule::EasterDay(49, rcPentecostSunday),
    TKrvDayRule::EasterDay(56, rcTrinitySunday),
    TKrvDayRule::EasterDay(60, rcCorpusChristi),
    TKrvDayRule::Fixed(10, 31, rcReformationDay),
    TKrvDayRule::Fixed(11, 1, rcAllSaintsDay),
    TKrvDayRule::Fixed(11, 2, rcAllSoulsDay),
    TKrvDayRule::Of(drAdventStart, rcFirstSundayOfAdvent),
    TKrvDayRule::Fixed(3, 17, rcStPatricksDay),
};
} // namespace

TKrvChristianSpecialDays::TKrvChristianSpecialDays(TKrvYear *year)
    : TKrvBaseSpecialDays(ksdChristian, ChristianRules)
{
    // Reset runs before SetYear, so the set's state is in place before the first YearChanged.
    Reset();
    SetYear(year);
}

void TKrvChristianSpecialDays::YearChanged()
{
    const TKrvYear *year = GetYear();
    // With no year the old Easter dates stay, but Evaluate returns false before it asks for them.
    if (!year)
        return;
    FEasterGregorian = EasterGregorianAsRefDate(year->GetYear());
    FEasterJulian = EasterJulianAsRefDate(year->GetYear());
}

TKrvRefDate TKrvChristianSpecialDays::EasterRefDate() const
{
    const TKrvYear *year = GetYear();
    return year && year->GetCalendarTypeUsed() == krvJulian ? FEasterJulian : FEasterGregorian;
}

void TKrvChristianSpecialDays::DoGetDayName(int index, QString &value) const
{
    if (OnGetSpecialDayName)
        OnGetSpecialDayName(const_cast<TKrvChristianSpecialDays *>(this), static_cast<TKrvChristianHoliday>(index), value);
}
