/*
 * Builds the default time, date and duration word records from the global string table each time
 * one is needed. SetDefaults assigns such a record, and UsingDefaults compares every field with
 * one.
 */
#include "KrvCalendarGlobals.h"

#include "KrvResourcesGlobals.h"

namespace {
TKrvTimeStrings DefaultTime()
{
    return {GlobalString(rgMidnight), GlobalString(rgNoon), GlobalString(rgNow)};
}

TKrvDateStrings DefaultDate()
{
    return {GlobalString(rgToday), GlobalString(rgTomorrow), GlobalString(rgYesterday), QStringLiteral("BC"),
            QStringLiteral("AD")};
}

TKrvDurationStrings DefaultDuration()
{
    // Aggregate initialisation fills the fields in declaration order, so this list must keep the
    // order StrDays, StrWeeks, StrHours, StrMinutes, StrSeconds, StrMilliseconds.
    return {GlobalString(rgDays),  GlobalString(rgWeeks), GlobalString(rgHours),
            GlobalString(rgMins), GlobalString(rgSecs),  GlobalString(rgMsecs)};
}
} // namespace

void TKrvTimeStrings::SetDefaults() { *this = DefaultTime(); }
bool TKrvTimeStrings::UsingDefaults() const { return *this == DefaultTime(); }

void TKrvDateStrings::SetDefaults() { *this = DefaultDate(); }
bool TKrvDateStrings::UsingDefaults() const { return *this == DefaultDate(); }

void TKrvDurationStrings::SetDefaults() { *this = DefaultDuration(); }
bool TKrvDurationStrings::UsingDefaults() const { return *this == DefaultDuration(); }
