#pragma once
// Texts of the calendar table. Message numbers are the enumeration's ordinals; the texts live in
// strings/calendar.*.tsv, compiled into the library.

#include "KrvResourcesTable.h"

#include <cstdint>

enum TKrvResCalendar : std::uint8_t {
    rcCancel, // 0 "Cancel"
    rcOK, // 1 "OK"
    rcChooseDate, // 2 "Choose Date"
    rcFastDates, // 3 "&Fast Dates"
    rcWNo, // 4 "WNo"
    rcEndOfTheYear, // 5 "End &of the Year"
    rcMenuNextMonth, // 6 "&Next Month"
    rcMenuPreviousMonth, // 7 "&Previous Month"
    rcStartOfTheYear, // 8 "Start of the &Year"
    rcToday, // 9 "&Today"
    rcDayOfWeek, // 10 "Day of Week"
    rcChooseDesiredMonth, // 11 "Choose Desired Month"
    rcNextMonth, // 12 "Next Month"
    rcNonWorkDay, // 13 "Non-Work Day"
    rcPreviousMonth, // 14 "Previous Month"
    rcWeekNumber, // 15 "Week Number"
    rcWorkDay, // 16 "Work Day"
    rcChooseDesiredYear, // 17 "Choose Desired Year"
    rcANZACDay, // 18 "ANZAC Day"
    rcAustraliaDay, // 19 "Australia Day"
    rcCanadaDay, // 20 "Canada Day"
    rcHalloween, // 21 "Halloween"
    rcIndependenceDayUS, // 22 "Independence Day (US)"
    rcLaborDayUS, // 23 "Labor Day (US)"
    rcMemorialDayUS, // 24 "Memorial Day (US)"
    rcRemembranceDay, // 25 "Remembrance Day"
    rcThanksgivingDayCan, // 26 "Thanksgiving Day (Can)"
    rcThanksgivingDayUS, // 27 "Thanksgiving Day (US)"
    rcAllSaintsDay, // 28 "All Saints Day"
    rcAllSoulsDay, // 29 "All Souls Day"
    rcAscensionDay, // 30 "Ascension Day"
    rcAshWednesday, // 31 "Ash Wednesday"
    rcChristmasDay, // 32 "Christmas Day"
    rcCorpusChristi, // 33 "Corpus Christi"
    rcEasterSunday, // 34 "Easter Sunday"
    rcFeastOfTheEphiphany, // 35 "Feast of the Ephiphany"
    rcFirstSundayOfAdvent, // 36 "First Sunday of Advent"
    rcGoodFriday, // 37 "Good Friday"
    rcMaundayThursday, // 38 "Maunday Thursday"
    rcPentecostSunday, // 39 "Pentecost Sunday"
    rcReformationDay, // 40 "Reformation Day"
    rcShroveTuesday, // 41 "Shrove Tuesday"
    rcStPatricksDay, // 42 "St Patrick's Day"
    rcTrinitySunday, // 43 "Trinity Sunday"
    rcHanukkah, // 44 "Hanukkah"
    rcPassover, // 45 "Passover"
    rcPurim, // 46 "Purim"
    rcRoshHashanah, // 47 "Rosh Hashanah"
    rcYomKippur // 48 "Yom Kippur"
};
inline constexpr int TKrvResCalendarCount = 49;

class TKrvCalendarStrings;
using TKrvCalendarEvent = std::function<void(TKrvCalendarStrings *sender, TKrvLanguage language, TKrvResCalendar res, QString &value)>;

class TKrvCalendarStrings : public TKrvStringTable<TKrvCalendarStrings, TKrvResCalendar, TKrvResCalendarCount> {
public:
    TKrvCalendarStrings() : TKrvStringTable("calendar") {}
};

// The shared instance, created on first use and kept until the program ends.
TKrvCalendarStrings &TKrvCalendarStringsShared();
QString CalendarString(TKrvLanguage language, TKrvResCalendar res);
QString CalendarString(TKrvResCalendar res); // in DefaultLanguage
