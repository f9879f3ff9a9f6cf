#pragma once
// The host's regional settings as a TFormatSettings record, and the record of a named locale.
//
// On every platform the source is QLocale: QLocale::system() for the host (on Linux that follows
// LC_ALL, then LC_NUMERIC / LC_TIME / LC_MONETARY, then LANG, category by category), QLocale(name)
// for a named locale. How each field is taken:
// - separators: the locale's decimal point and group separator (first character); the date
//   separator is the first separator character of the short date format, the time separator that
//   of the short time format; the list separator is ";" where the decimal separator is ",", else ",".
// - date and time formats: QLocale's short and long formats, in Qt's token convention. The long
//   time format loses its time-zone token, since the record formats times of day, not instants.
// - AM/PM texts, month names (the forms used inside a date) and day names (index 1 = Sunday).
// - currency: the locale's symbol; its decimals, the placement of the symbol and the layout of a
//   negative amount are read off the locale's own texts for 1234.5 and -1234.5.
// - two-digit-year window: QLocale has none; 50, the common default.

#include "KrvFormatSettingsRecord.h"

#include <QLocale>
#include <QString>

// The record of one locale.
TFormatSettings FormatSettingsOfLocale(const QLocale &locale);

// The record of a locale given by name ("de_DE", "de-DE", "de"). Qt answers an unknown name with
// the "C" locale, and so does this.
TFormatSettings LocaleFormatSettings(const QString &localeName);

// The process-wide regional settings: read from QLocale::system() on first use and kept. The
// reference stays valid for the life of the process; a reload or SetRegionalFormatSettings changes
// what it shows. The first call is not thread-safe: make it before starting threads.
const TFormatSettings &RegionalFormatSettings();

// Reads the host's settings again, for when they changed while the program runs.
void ReloadRegionalFormatSettings();

// Replaces the process-wide record, as a change of the host's settings would (tests pin it this way).
void SetRegionalFormatSettings(const TFormatSettings &settings);

// Helpers of the mapping, exposed for their tests.
namespace KrvRegional {
// The first separator character of a date or time format: neither a letter nor a digit, outside
// quoted text, ignoring direction marks; spaces only when nothing else separates. Fallback when none.
QChar SeparatorOf(const QString &format, QChar fallback);
// The format without time-zone tokens ("t" runs outside quotes), tidied of the brackets and spaces
// they leave behind.
QString WithoutTimeZone(const QString &format);
// Classifies a currency text of a positive and of a negative amount.
TKrvCurrencyFormat CurrencyFormatOf(const QString &positiveText, const QString &symbol);
TNegativeCurrencyFormat NegCurrFormatOf(const QString &negativeText, const QString &symbol);
} // namespace KrvRegional
