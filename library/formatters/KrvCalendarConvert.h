#pragma once
// Years, dates, times and date-times as text and back: era texts with month and day names or digits
// in every date order, times with AM/PM in three layouts, relative words ("Today", "Noon"), and the
// fixed interchange forms (digit strings, Access, SQL escapes, time stamps, ISO-like date-times and
// ISO weeks).
//
// Every procedure is a function of its arguments, except that "today" and "now" come from the
// local clock (SetLocalClock). Each takes the format record S and the word records it needs; the
// overloads without them (the "Default" variants) use the regional settings and DefaultDateStrings /
// DefaultTimeStrings.
//
// Writers never raise and return the empty text where documented. Readers never raise: they answer
// False and 0, leave a record that is not a valid date (day −1), or read an unreadable time as
// 00:00:00.000.
//
// Names, era words and AM/PM texts are matched regardless of case. A name or era word counts only
// as a word of its own: the letters next to it must not run on ("CE" inside "December" is no era
// word), and a name that begins or ends with a digit ("11月") must not run on into more digits. A day
// name is not taken from inside a month name ("月" in "3月"), nor when it is also a month name, no
// other month name is left once it is gone and the date has no three numbers without it (Spanish
// "mar" is Tuesday and March: "mar 12 mar 2024" and "mar 12/03/2024" begin with a Tuesday,
// "12 mar 2024" is in March).
//
//   YearToEraText(-43, DefaultDateStrings(), kaSpaceBCOnly)                 → "44 BC"
//   RefDateToISOWeekText(GregorianYMDToRefDate(2024, 3, 12), krvGregorian, false) → "2024-W11-2"

#include "KrvCalendarGlobals.h"
#include "KrvCalendarHMS.h"
#include "KrvCalendarYMD.h"
#include "KrvDateTimeTypes.h"
#include "KrvFormatSettingsRecord.h"

#include <QString>
#include <cstdint>
#include <string>

// Filled by SetDefaults on first use, in the language current then, and not changed afterwards.
const TKrvDateStrings &DefaultDateStrings();
const TKrvTimeStrings &DefaultTimeStrings();

// ---------------------------------------------------------------------------------------------
// Years and era words

// The word appended to years ≤ 0 (BCText) and to years > 0 (CEText).
void EraWords(TKrvEraAbbrev EraAbbrev, const QString &StrCE, const QString &StrBCE, QString &BCText, QString &CEText);
// Year > 0: the number and the CE word; Year ≤ 0: 1 − Year and the BC word (0 is "1 BC").
QString YearToEraText(std::int32_t Year, const TKrvDateStrings &DateStrings, TKrvEraAbbrev EraAbbrev);
QString DefaultYearText(std::int32_t Year);
// An era word removed, the rest read as a number; a BC word turns a positive n into 1 − n.
// Failure: Year 0 and False.
bool YearTextToYear(const QString &Text, const TKrvDateStrings &DateStrings, std::int32_t &Year);
bool YearTextToYear(const QString &Text, std::int32_t &Year);

// ---------------------------------------------------------------------------------------------
// Dates as text

// The first of D, M, Y or E (either case) in Format: kdoDMY, kdoMDY or kdoYMD; none: kdoUnknown.
TKrvDateOrder DateOrderOf(const QString &Format);
// "Today", "Yesterday" or "Tomorrow" (each only when its word is not empty), else empty.
QString CommonDayText(TKrvRefDate RD, const TKrvDateStrings &DateStrings);

// ‘12 Mar 2024’, ‘Mar 12, 2024’, ‘2024 Mar 12’ (klMonthNames) or ‘12/03/2024’ … (klNumeric), with
// an optional day name taken from the record's own FDayOfWeek. A month outside 1..12 gives the
// empty text.
QString YMDToEraText(const TKrvYMD &YMD, TKrvCalendarType CalendarType, const TFormatSettings &S,
                     const TKrvDateStrings &DateStrings, TKrvCommonNameUsage CommonNames, TKrvDateOrder DateOrder,
                     TKrvDOWNameType DOWType, TKrvMonthNameType MonthType, TKrvEraLayout EraLayout,
                     TKrvEraAbbrev EraAbbrev, bool BlankIfZero);
// The Gregorian date of a system date-time (its day by the sign rule: −1.25 is 29 December 1899).
QString DateTimeToEraText(TDateTime DT, const TFormatSettings &S, const TKrvDateStrings &DateStrings, bool BlankWhenZero,
                          TKrvCommonNameUsage CommonNames, TKrvDateOrder DateOrder, TKrvDOWNameType DOWType,
                          TKrvMonthNameType MonthType, TKrvEraLayout EraLayout, TKrvEraAbbrev EraAbbrev);
QString RefDateToEraText(TKrvRefDate RD, TKrvCalendarType CalendarType, const TFormatSettings &S,
                         const TKrvDateStrings &DateStrings, TKrvCommonNameUsage CommonNames, TKrvDateOrder DateOrder,
                         TKrvDOWNameType DOWType, TKrvMonthNameType MonthType, TKrvEraLayout EraLayout,
                         TKrvEraAbbrev EraAbbrev, bool BlankWhenZero);
QString RefDateToEraText(TKrvRefDate RD, TKrvCalendarType CalendarType, TKrvCommonNameUsage CommonNames,
                         TKrvDateOrder DateOrder, TKrvDOWNameType DOWType, TKrvMonthNameType MonthType,
                         TKrvEraLayout EraLayout, TKrvEraAbbrev EraAbbrev, bool BlankWhenZero);

// The host's short date of a system date-time (S.ShortDateFormat, KrvDateTimeText), or its common
// name. The day is taken by the sign rule, as everywhere else.
QString DateTimeToShortDateText(TDateTime DT, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                                bool BlankWhenZero, bool CommonNames);
QString RefDateToShortDateText(TKrvRefDate RD, bool BlankWhenZero, bool CommonNames);
QString DefaultDateTimeToText(TDateTime DT, bool BlankWhenZero, bool CommonNames);

// ---------------------------------------------------------------------------------------------
// Times as text

// ‘14:30’, ‘14:30:05’, ‘14:30:05.250’, with "AM"/"PM" texts for the 12-hour displays.
QString HMSToText(const TKrvHMS &HMS, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool CommonNames,
                  TKrvTimeLayout TimeLayout, TKrvTimeDisplay TimeDisplay);
QString HMSToText(const TKrvHMS &HMS, bool CommonNames, TKrvTimeLayout TimeLayout, TKrvTimeDisplay TimeDisplay);
QString DateTimeToTimeText(TDateTime DT, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool BlankWhenZero,
                           bool CommonNames, TKrvTimeLayout TimeLayout, TKrvTimeDisplay TimeDisplay);
QString DateTimeToTimeText(TDateTime DT, bool BlankWhenZero, bool CommonNames, TKrvTimeLayout TimeLayout,
                           TKrvTimeDisplay TimeDisplay);
// X with Decimals decimals, zero-padded on the left to Width characters (cut to Width when longer),
// the sign kept in front: ("05.250" for 5.25, width 6, 3 decimals).
QString ZeroPadFloatToStr(int Width, const TFormatSettings &S, int Decimals, double X);

// ---------------------------------------------------------------------------------------------
// Interchange forms (text out). Years are written with at least four digits and never cut.

// ‘20240312’; a zero record gives ‘00000000’ (or the empty text with BlankWhenZero).
QString YMDToDigitText(const TKrvYMD &YMD, bool BlankWhenZero);
QString DateTimeToDigitText(TDateTime DT, bool BlankWhenZero);
// ‘#03/12/2024#’
QString YMDToAccessText(const TKrvYMD &YMD, bool BlankWhenZero);
QString RefDateToAccessText(TKrvRefDate RD, TKrvCalendarType CalendarType, bool BlankWhenZero);
// ‘{ d '2024-03-12' }’
QString YMDToSQLDateText(const TKrvYMD &YMD, bool BlankWhenZero);
QString RefDateToSQLDateText(TKrvRefDate RD, TKrvCalendarType CalendarType, bool BlankWhenZero);
// ‘{ ts '2024-03-12 14:30:05' }’ (no milliseconds)
QString YMDHMSToSQLText(const TKrvYMD &YMD, const TKrvHMS &HMS, bool BlankWhenZero);
QString RefDateTimeToSQLText(TKrvRefDateTime RDT, TKrvCalendarType CalendarType, bool BlankWhenZero);
// ‘20240312-143005250’; midnight included (‘20240312-000000000’). Empty for |RDT| < 1 ms and for a
// date that IsZero.
QString RefDateTimeToTimeStampText(TKrvRefDateTime RDT, TKrvCalendarType CalendarType);
// ‘2024-03-12T14.30.05.250’ with Separator "T".
QString RefDateTimeToISOText(TKrvRefDateTime RDT, const QString &Separator, TKrvCalendarType CalendarType,
                             bool BlankWhenZero);
// ‘2024-03-12T14:30:05.250’, ‘-0043-03-15T03:00:00.000’: the interchange form of ISO 8601 (at
// least four year digits, a minus before years below 0), whatever the regional settings, for
// machine-read output. ASCII only.
std::string RefDateTimeToISO8601Text(TKrvRefDateTime RDT, TKrvCalendarType CalendarType);
// ‘2024-W11-2’: ISO 8601 week-based year, week and weekday (Monday = 1).
QString RefDateToISOWeekText(TKrvRefDate RD, TKrvCalendarType CalendarType, bool BlankWhenZero);

// ---------------------------------------------------------------------------------------------
// Reading dates

// Never fails: an unreadable text leaves Year 0, Month 0, Day −1. Reads relative words, "+n"/"-n"
// day offsets from today, era words, day and month names, digit strings, and one to three numbers
// in the order of S.ShortDateFormat. "Today", and the month and year a text leaves out, are taken in
// CalendarType.
void TextToYMD(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
               TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvYMD &YMD);
void TextToYMD(const QString &Text, TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvYMD &YMD);
// A string of digits in the order of S.ShortDateFormat (a leading "-" marks a year before 0).
void DigitTextToYMD(const QString &Text, const TFormatSettings &S, TKrvYearImplied YearImplied, TKrvYMD &YMD);
// Gregorian; False (DT 0) unless the date is valid and within years 1..9999.
bool TextToDate(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                TKrvYearImplied YearImplied, TDateTime &DT);
bool TextToDate(const QString &Text, TKrvYearImplied YearImplied, TDateTime &DT);
// A year-first digit string; 0 unless it is a valid Gregorian date.
TDateTime DigitTextToDate(const QString &Text, TKrvYearImplied YearImplied);
// False (RD 0) unless the text is a valid date in CalendarType whose reference date fits 32 bits.
bool TextToRefDate(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                   TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvRefDate &RD);
bool TextToRefDate(const QString &Text, TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvRefDate &RD);

// Cuts a date-time text into its date and its time: at the first blank (dstNoSpace), after the
// third word (dstSpace), or after the era word (dstEra, the date then ending in "BC" or "AD").
void SplitDateTimeText(const QString &Text, const TKrvDateStrings &DateStrings, TKrvDateSeparationType SeparationType,
                       QString &DateText, QString &TimeText);
// The date part by TextToRefDate and the time part by TextToTime; both must read. With dstEra in a
// year-first order (S.ShortDateFormat) the era word follows the year, not the date: the date is then
// the shortest text past the era word, ending at a blank, that holds a year, a month and a day and
// reads as a date.
bool TextToRefDateTime(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                       const TKrvTimeStrings &TimeStrings, bool AllowFirst, TKrvYearImplied YearImplied,
                       TKrvDateSeparationType SeparationType, TKrvCalendarType CalendarType, TKrvRefDateTime &RDT);

// ---------------------------------------------------------------------------------------------
// Reading times

// Never fails: an unreadable text is 00:00:00.000. Reads "Noon", "Midnight", "Now", "+h"/"-h" hours
// from now, AM/PM markers, digit strings (‘1430’) and separated parts with a fractional second.
TKrvHMS TextToHMS(const QString &Text, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool AllowFirst);
TKrvHMS TextToHMS(const QString &Text, bool AllowFirst);
// The same reading, answering False (and 00:00:00.000) for a text it cannot read; a time word,
// "24:00" and every text that reads as a time answer True. The fields are not range-checked.
bool TryTextToHMS(const QString &Text, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool AllowFirst,
                  TKrvHMS &HMS);
// False (T 0) unless the time read is a time of day.
bool TextToTime(const QString &Text, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool AllowFirst,
                TDateTime &T);
bool TextToTime(const QString &Text, bool AllowFirst, TDateTime &T);

// ---------------------------------------------------------------------------------------------
// Reading the interchange forms. No validity check unless stated; unreadable parts count as 0.

// "#M/D/Y#", "M/D" (current year) or "D" (current month and year).
TKrvYMD AccessTextToYMD(const QString &Text);
// "{ d 'Y-M-D' }", "Y-M" (day 1) or "D"; a leading "-" marks a year before 0.
TKrvYMD SQLTextToYMD(const QString &Text);
// "{ t 'H:M:S' }", "H:M" or "H"; seconds may carry a fraction (‘05.250’), as the SQL escape allows.
TKrvHMS SQLTextToHMS(const QString &Text);
// "{ ts 'Y-M-D H:M:S' }", or a date alone, or a time alone (the other record cleared).
void SQLTextToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS);
// Fixed positions "YYYYMMDD-HHMMSSmmm", as much of it as the text holds; True when year, month and
// day are all > 0.
bool TimeStampTextToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS);
// Fixed positions "YYYY?MM?DD?HH?MM?SS?mmm" (23 characters at least, any separators); True when the
// date is a valid Gregorian date and the time a time of day.
bool ISOTextToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS);
// "YYYY-Www-D" or "YYYYWwwD" (a leading "-" marks a year before 0); the week is not range-checked.
bool ISOWeekTextToRefDate(const QString &Text, TKrvCalendarType CalendarType, TKrvRefDate &RD);

// ---------------------------------------------------------------------------------------------
// The steps of the readers, exposed for their tests.
namespace KrvDateConvert {
enum TEraKind : std::uint8_t { ekNone, ekBC, ekAD };
struct TEraFound {
    TEraKind Kind = ekNone;
    qsizetype Position = -1; // index of the word in the text given
    qsizetype Length = 0;    // its length there
    QString Rest;            // the text without the word, trimmed
};
// "BCE", "BC" or DateStrings.StrBCE first; only without any of them "CE", "AD" or StrCE.
TEraFound ExtractEra(const QString &Text, const TKrvDateStrings &DateStrings);
// Removes one day name (a long one when any occurs, else a short one).
QString RemoveDayNames(const QString &Text, const TFormatSettings &S);
// Replaces the first month name (long ones before short ones) by its number, with Mark before it.
QString MonthNamesToNumbers(const QString &Text, const TFormatSettings &S);
QString MonthNamesToNumbers(const QString &Text, const TFormatSettings &S, const QString &Mark);
enum TAmPm : std::uint8_t { apNone, apAM, apPM };
// Removes an AM marker ("am", "a.m.", "a.m", S.TimeAMString, its first letter with AllowFirst), or
// only without one a PM marker.
TAmPm ExtractAMPM(const QString &Text, const TFormatSettings &S, bool AllowFirst, QString &Rest);
} // namespace KrvDateConvert
