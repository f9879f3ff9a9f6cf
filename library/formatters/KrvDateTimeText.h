#pragma once
// The host's own date and time texts: a date-time written by a format string of a TFormatSettings
// record (its ShortDateFormat, LongTimeFormat …) and read back by the same format. The conversions
// of Krv.Calendar.Convert and the date formatter call these where they use "the platform's" date
// texts, so that the whole program writes and reads dates in one convention.
//
// Format strings follow Qt's tokens, which is what QLocale supplies for every locale:
//   d dd ddd dddd   day, two-digit day, short and long day name
//   M MM MMM MMMM   month, two-digit month, short and long month name
//   yy yyyy         two-digit year; the year with at least four digits ("-0044" for year −44)
//   h hh H HH       hour; h and hh count 1..12 when the format has an AM/PM token
//   m mm s ss       minute, second
//   z zzz           milliseconds without trailing zeros, and as three digits
//   AP A / ap a     the record's AM or PM text upper-cased / lower-cased; Ap, aP as it stands
//   t …             a time zone: a time of day has none, so nothing is written or read
//   '…'             literal text; '' is a quote
// Outside quotes "/" stands for the record's DateSeparator and ":" for its TimeSeparator, so that a
// record whose separators were changed writes them; every other character stands for itself. Names
// and AM/PM texts are the record's. A lone y (or the third y of yyy) is a literal letter, as in Qt.
//
// Writers accept every date: years before 1 and after 9999 are written as numbers like any other.
// Readers never raise except the two Platform… procedures, whose callers ask for the error.

#include "KrvCalendarHMS.h"
#include "KrvCalendarYMD.h"
#include "KrvDateTimeTypes.h"
#include "KrvFormatSettingsRecord.h"

#include <QString>
#include <cstdint>

// The system date-time of a Gregorian date in years 1..9999, the range of the host's date value.
bool TryEncodeDate(std::int32_t Year, std::int32_t Month, std::int32_t Day, TDateTime &Value);
// The day fraction of a time of day within 00:00:00.000 .. 23:59:59.999.
bool TryEncodeTime(std::int32_t Hour, std::int32_t Minute, std::int32_t Second, std::int32_t Millisecond,
                   TDateTime &Value);

// Writes Date (whose FDayOfWeek, 1 = Sunday, names the day for ddd and dddd; 0 writes no name) and
// Time by Format.
QString FormatYMDHMSText(const QString &Format, const TKrvYMD &Date, const TKrvHMS &Time, const TFormatSettings &S);
// Writes a system date-time (the Gregorian date by the sign rule, the time rounded to the
// millisecond) by Format.
QString FormatDateTimeText(const QString &Format, TDateTime Value, const TFormatSettings &S);

// Reads Text by Format. Lenient where typing is: blanks may be added or left out around every field
// and literal, numbers may have fewer digits than their field, names and AM/PM texts are matched
// regardless of case (long or short names for either name field, or the month as a number), the
// AM/PM text may be left out (the hour then counts 0..23), and "/" and ":" in the text match the
// record's separators as well. A year read with one or two digits is completed by the record's
// two-digit-year window. Fields the format lacks are left as they were in Date and Time. No range
// check: the caller validates.
bool ScanDateTimeText(const QString &Text, const QString &Format, const TFormatSettings &S, TKrvYMD &Date,
                      TKrvHMS &Time);

// The host's text-to-date: Text by S.ShortDateFormat, else by S.LongDateFormat; the date must be a
// valid Gregorian date in years 1..9999.
bool TryPlatformTextToDate(const QString &Text, const TFormatSettings &S, TDateTime &Value);
// The host's text-to-time: Text by S.LongTimeFormat, else by S.ShortTimeFormat; the time must be a
// time of day.
bool TryPlatformTextToTime(const QString &Text, const TFormatSettings &S, TDateTime &Value);
// As above, raising EConvertError "Invalid Date" or "Invalid Time" for a text they cannot read.
TDateTime PlatformTextToDate(const QString &Text, const TFormatSettings &S);
TDateTime PlatformTextToTime(const QString &Text, const TFormatSettings &S);
