/*
 * Fills the default word records for time, date and duration texts from the global string table,
 * and fills the Hebrew and Muslim month-name arrays from two fixed tables with one row per
 * month-name type. SetDefaults assigns a freshly built record, and UsingDefaults compares every
 * field with one. The two set functions copy the chosen row into months 1 to 12. The two default
 * arrays are built through those functions once, when this unit's statics are initialised.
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

namespace {
// clang-format off
constexpr const char16_t *HebrewMonthLists[2][12] = {
    {u"Nisan",  u"Iyyar", u"Siwan", u"Tammuz", u"Av", u"Elul", u"Tishri",  u"Marcheshvan", u"Kislev", u"Tevet", u"Shevat", u"Adar"},
    {u"Nissan", u"Iyar",  u"Sivan", u"Tamuz",  u"Ab", u"Elul", u"Tishrei", u"Marcheshvan", u"Kislev", u"Tevet", u"Shvet",  u"Adar"},
};
// Row 0 serves mmDefault and any other value, and row 1 serves mmAlternate1. Each row lists the
// twelve months in calendar order, Muharram first, so entry m − 1 is month m.
constexpr const char16_t *MuslimMonthLists[2][12] = {
    {u"Muharram", u"Safar", u"Rabi-ul-Awwal",  u"Rabi-us-Thaani",  u"Jumad-al-Ula", u"Jumad-as-Thaani",
     u"Rajab",    u"Sha'baan", u"Ramadaan", u"Shawwaal", u"Zul Qa'dah",    u"Zul Hijjah"},
    {u"Muharram", u"Safar", u"Rabi'al-Awwal", u"Rabi'ath-Thani", u"Jumada l-Ula", u"Jumada t-Tania",
     u"Rajab",    u"Sha'ban",  u"Ramadan",  u"Shawwal",  u"Dhu 'l-Qa`da",  u"Dhu 'l-Hijja"},
};
// clang-format on

void FillMonthNames(TKrvMonthNames &names, const char16_t *const (&list)[12])
{
    // The array may come in already filled, so element 0 is cleared here, while months 1 to 12 are
    // all overwritten from list[m − 1].
    names[0].clear();
    for (std::size_t m = 1; m <= 12; ++m)
        names[m] = QString::fromUtf16(list[m - 1]);
}

TKrvMonthNames HebrewMonthNames(TKrvHebrewMonthType monthType)
{
    TKrvMonthNames names;
    SetHebrewMonthNames(names, monthType);
    return names;
}

TKrvMonthNames MuslimMonthNames(TKrvMuslimMonthType monthType)
{
    TKrvMonthNames names;
    SetMuslimMonthNames(names, monthType);
    return names;
}
} // namespace

// An unknown type falls back to the default list.
void SetHebrewMonthNames(TKrvMonthNames &names, TKrvHebrewMonthType monthType)
{
    FillMonthNames(names, HebrewMonthLists[monthType == hmAlternate1 ? 1 : 0]);
}

void SetMuslimMonthNames(TKrvMonthNames &names, TKrvMuslimMonthType monthType)
{
    FillMonthNames(names, MuslimMonthLists[monthType == mmAlternate1 ? 1 : 0]);
}

// These are built by dynamic initialisation through the set functions on a fresh array, so they
// hold the default row of each table.
const TKrvMonthNames DefaultHebrewMonths = HebrewMonthNames(hmDefault);
const TKrvMonthNames DefaultMuslimMonths = MuslimMonthNames(mmDefault);
