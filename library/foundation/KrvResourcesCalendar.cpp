#include "KrvResourcesCalendar.h"

TKrvCalendarStrings &TKrvCalendarStringsShared()
{
    static TKrvCalendarStrings instance;
    return instance;
}

QString CalendarString(TKrvLanguage language, TKrvResCalendar res)
{
    return TKrvCalendarStringsShared().GetName(language, res);
}

QString CalendarString(TKrvResCalendar res)
{
    return CalendarString(DefaultLanguage, res);
}
