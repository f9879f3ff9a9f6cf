/*
 * Supplies the Hebrew rule table to the base evaluator. Through SunsetDating it turns on sunset
 * dating, which moves every Hebrew rule one day earlier. Names pass through OnGetSpecialDayName.
 */
#include "KrvCalendarSpecialDaysHebrew.h"

namespace {
// In the order of TKrvHebrewHoliday; Hebrew months are numbered Nisan = 1 … Adar = 12.
constexpr TKrvDayRule HebrewRules[TKrvHebrewHolidayCount] = {
    TKrvDayRule::HebrewDate(1, 15, rcPassover),
    TKrvDayRule::HebrewNewYear(0, rcRoshHashanah),
    TKrvDayRule::HebrewNewYear(9, rcYomKippur),
    TKrvDayRule::Of(drHanukkah, rcHanukkah),
    TKrvDayRule::Of(drPurim, rcPurim),
};
} // namespace

TKrvHebrewSpecialDays::TKrvHebrewSpecialDays(TKrvYear *year)
    : TKrvBaseSpecialDays(ksdHebrew, HebrewRules)
{
    // Reset clears FSunsetDate, so a new set dates each holiday by its day.
    Reset();
    SetYear(year);
}

void TKrvHebrewSpecialDays::DoGetDayName(int index, QString &value) const
{
    if (OnGetSpecialDayName)
        OnGetSpecialDayName(const_cast<TKrvHebrewSpecialDays *>(this), static_cast<TKrvHebrewHoliday>(index), value);
}
