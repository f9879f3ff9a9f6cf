/*
 * Supplies the national rule table to the base evaluator. The year object reads fixed days and
 * weekday rules alike in its calendar in use, and names pass through OnGetSpecialDayName.
 */
#include "KrvCalendarSpecialDaysNational.h"

namespace {
// Weekdays count from 1 = Sunday, as DOW in TKrvDayRule expects, so Monday is 2 and Thursday 5.
constexpr int Monday = 2, Thursday = 5;
// In the order of TKrvNationalHoliday.
constexpr TKrvDayRule NationalRules[TKrvNationalHolidayCount] = {
    TKrvDayRule::Fixed(4, 25, rcANZACDay),
    TKrvDayRule::Fixed(1, 26, rcAustraliaDay),
    TKrvDayRule::Fixed(7, 1, rcCanadaDay),
    TKrvDayRule::Fixed(10, 31, rcHalloween),
    TKrvDayRule::Fixed(7, 4, rcIndependenceDayUS),
    TKrvDayRule::NthWeekday(dmFirst, 9, Monday, rcLaborDayUS),
    TKrvDayRule::NthWeekday(dmLast, 5, Monday, rcMemorialDayUS),
    TKrvDayRule::Fixed(11, 11, rcRemembranceDay),
    TKrvDayRule::NthWeekday(dmFourth, 11, Thursday, rcThanksgivingDayUS),
    TKrvDayRule::NthWeekday(dmSecond, 10, Monday, rcThanksgivingDayCan),
};
} // namespace

TKrvNationalSpecialDays::TKrvNationalSpecialDays(TKrvYear *year)
    : TKrvBaseSpecialDays(ksdNational, NationalRules)
{
    Reset();
    SetYear(year);
}

void TKrvNationalSpecialDays::DoGetDayName(int index, QString &value) const
{
    if (OnGetSpecialDayName)
        OnGetSpecialDayName(const_cast<TKrvNationalSpecialDays *>(this), static_cast<TKrvNationalHoliday>(index), value);
}
