#pragma once
// Texts of the global table. Message numbers are the enumeration's ordinals; the texts live in
// strings/global.*.tsv, compiled into the library.

#include "KrvResourcesTable.h"

#include <cstdint>

enum TKrvResGlobal : std::uint8_t {
    rgColour, // 0 "colour"
    rgColours, // 1 "colours"
    rgEmpty, // 2 "<empty>"
    rgField, // 3 "Field"
    rgFieldIsNull, // 4 "Field is Null"
    rgPointerMustBeNil, // 5 "Pointer must be nil"
    rgReason, // 6 "Reason"
    rgTAB, // 7 "<TAB>"
    rgAbort, // 8 "Abort"
    rgCancel, // 9 "Cancel"
    rgFalse, // 10 "False"
    rgNo, // 11 "No"
    rgOff, // 12 "Off"
    rgOK, // 13 "OK"
    rgOn, // 14 "On"
    rgTrue, // 15 "True"
    rgYes, // 16 "Yes"
    rgError, // 17 "Error!"
    rgFileNotFound, // 18 "File Not Found!"
    rgFolderNotFound, // 19 "Folder Not Found!"
    rgInformation, // 20 "Information!"
    rgNA, // 21 "N/A"
    rgYourEnteredValueIsNotAcceptable, // 22 "Your entered Value is not acceptable!"
    rgUnknownError, // 23 "Unknown Error"
    rgWarning, // 24 "Warning!"
    rgDays, // 25 "days"
    rgHours, // 26 "hours"
    rgInvalidDate, // 27 "Invalid Date"
    rgInvalidDateTime, // 28 "Invalid Date/Time"
    rgInvalidDayOfTheWeek, // 29 "Invalid Day of the Week"
    rgInvalidMonth, // 30 "Invalid Month"
    rgInvalidTime, // 31 "Invalid Time"
    rgInvalidWeek, // 32 "Invalid Week"
    rgMidnight, // 33 "Midnight"
    rgMins, // 34 "mins"
    rgMonths, // 35 "months"
    rgMsecs, // 36 "msecs"
    rgNoon, // 37 "Noon"
    rgNow, // 38 "Now"
    rgSecs, // 39 "secs"
    rgToday, // 40 "Today"
    rgTomorrow, // 41 "Tomorrow"
    rgWeeks, // 42 "weeks"
    rgYears, // 43 "years"
    rgYesterday, // 44 "Yesterday"
    rgGST, // 45 "GST"
    rgGreenwichSiderealTime, // 46 "Greenwich Sidereal Time"
    rgLST, // 47 "LST"
    rgLocalSiderealTime, // 48 "Local Sidereal Time"
    rgPlanet, // 49 "planet"
    rgPlanets, // 50 "planets"
    rgStar, // 51 "star"
    rgStars, // 52 "stars"
    rgUT, // 53 "UT"
    rgUniversalTime, // 54 "Universal Time"
    rgAquarius, // 55 "Aquarius"
    rgAries, // 56 "Aries"
    rgCancer, // 57 "Cancer"
    rgCapricorn, // 58 "Capricorn"
    rgGemini, // 59 "Gemini"
    rgLeo, // 60 "Leo"
    rgLibra, // 61 "Libra"
    rgPisces, // 62 "Pisces"
    rgSagittarius, // 63 "Sagittarius"
    rgScorpio, // 64 "Scorpio"
    rgTaurus, // 65 "Taurus"
    rgVirgo, // 66 "Virgo"
    rgEarth, // 67 "Earth"
    rgJupiter, // 68 "Jupiter"
    rgMars, // 69 "Mars"
    rgMercury, // 70 "Mercury"
    rgMoon, // 71 "Moon"
    rgNeptune, // 72 "Neptune"
    rgPluto, // 73 "Pluto"
    rgSaturn, // 74 "Saturn"
    rgSun, // 75 "Sun"
    rgUranus, // 76 "Uranus"
    rgVenus, // 77 "Venus"
    rgFormatOnlyCustom // 78 "Format can only be changed for FormatType = kdfCustom"
};
inline constexpr int TKrvResGlobalCount = 79;

class TKrvGlobalStrings;
using TKrvGlobalEvent = std::function<void(TKrvGlobalStrings *sender, TKrvLanguage language, TKrvResGlobal res, QString &value)>;

class TKrvGlobalStrings : public TKrvStringTable<TKrvGlobalStrings, TKrvResGlobal, TKrvResGlobalCount> {
public:
    TKrvGlobalStrings() : TKrvStringTable("global") {}
};

// The shared instance, created on first use and kept until the program ends.
TKrvGlobalStrings &TKrvGlobalStringsShared();
QString GlobalString(TKrvLanguage language, TKrvResGlobal res);
QString GlobalString(TKrvResGlobal res); // in DefaultLanguage
