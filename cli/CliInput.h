#pragma once
// The input forms kalendo-cli reads, the same under every regional setting:
//   DATE      [-]YYYY-MM-DD, the year astronomical with any number of digits (-0043-03-15 is the
//             year −43), in the calendar asked for; or rd:N, a reference date
//   DATETIME  DATE, then 'T' or one blank and HH:MM[:SS[.mmm]] (the fraction may have 1 to 3 digits)
//   YEAR      a signed integer
// A date must exist in its calendar and lie within the reference-date range (about ±5.8 million
// years); anything else fails with ECliError, whose message names the text.

#include "KrvCalendarGlobals.h"
#include "KrvCalendarHMS.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class ECliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TCliDateTime {
    TKrvRefDate Date = 0;
    TKrvHMS Time;
    // The time of day as a day fraction.
    double TimeOfDay() const { return Time.TimeValue(); }
};

// The text quoted for a message: at most 60 bytes of whole characters, control characters and
// bytes that are not UTF-8 as '?', so a message is always valid UTF-8.
std::string QuoteInput(std::string_view text);
// The length of the well-formed UTF-8 character at text[i] (1 to 4), or 0 when the bytes there are
// not one (a stray continuation byte, a cut, overlong or surrogate sequence, above U+10FFFF).
std::size_t Utf8CharLength(std::string_view text, std::size_t i);

TKrvRefDate ParseDate(std::string_view text, TKrvCalendarType calendarType);
// timeRequired false: a DATE alone is midnight.
TCliDateTime ParseDateTime(std::string_view text, TKrvCalendarType calendarType, bool timeRequired = true);
// A year whose whole span (1 January to 31 December in the calendar) has reference dates.
std::int32_t ParseYear(std::string_view text, TKrvCalendarType calendarType);

// Two date-times (or two dates with timeAllowed false) in one text: each is a DATE optionally
// followed by a blank and a time; the two are separated by blanks.
void ParseDateTimePair(std::string_view text, TKrvCalendarType calendarType, bool timeAllowed, TCliDateTime &from,
                       TCliDateTime &to);

// Blanks and tabs removed at both ends.
std::string_view TrimBlanks(std::string_view text);
