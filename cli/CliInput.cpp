/*
 * Turns command-line text into reference dates, times of day and years, and quotes bad input for
 * error messages. The public parsers call internal Read functions that advance a shared position
 * and raise ECliError through Fail with the whole text. The public parser then requires that
 * position to reach the end of the text. Dates are YEAR-MM-DD with an optional leading minus, or
 * "rd:" followed by a signed day number. Every result must fit TKrvRefDate.
 */
#include "CliInput.h"

#include "KrvCalendarTools.h"

#include <limits>

namespace {
// Digits are capped as they accumulate, so value * 10 never overflows int64 and a year stays
// within int32. The "rd:" path caps at this value times 100.
constexpr std::int64_t MaxYearDigitsValue = 100'000'000; // far beyond the reference-date range

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads digits at pos (at least minDigits, at most maxDigits); false when there are none or the
// value grows past limit.
bool ReadNumber(std::string_view s, std::size_t &pos, std::size_t minDigits, std::size_t maxDigits, std::int64_t limit,
                std::int64_t &value)
{
    // Pos is left where reading stopped. With maxDigits 2, "123" fails at the third digit, and any
    // value above limit fails at once.
    const std::size_t start = pos;
    value = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        if (pos - start >= maxDigits)
            return false;
        value = value * 10 + (s[pos] - '0');
        if (value > limit)
            return false;
        ++pos;
    }
    return pos - start >= minDigits;
}

std::int64_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day, TKrvCalendarType calendarType)
{
    return calendarType == krvJulian ? KrvCalendarDetail::JulianDays(year, month, day)
                                     : KrvCalendarDetail::GregorianDays(year, month, day);
}

bool FitsRefDate(std::int64_t days)
{
    return days >= std::numeric_limits<TKrvRefDate>::min() && days <= std::numeric_limits<TKrvRefDate>::max();
}

[[noreturn]] void Fail(const char *what, std::string_view text)
{
    throw ECliError(std::string(what) + " " + QuoteInput(text));
}

// The date at the start of s; pos ends after it.
TKrvRefDate ReadDate(std::string_view s, std::size_t &pos, TKrvCalendarType calendarType, std::string_view whole)
{
    // "rd:-5" gives day -5 and "rd:+5" gives 5. Digits are counted first and then summed under the
    // cap; the final range check uses TKrvRefDate's limits.
    if (s.substr(pos).starts_with("rd:")) {
        pos += 3;
        bool negative = false;
        if (pos < s.size() && (s[pos] == '-' || s[pos] == '+'))
            negative = s[pos++] == '-';
        std::int64_t n = 0;
        const std::size_t digits = pos;
        while (pos < s.size() && IsDigit(s[pos]))
            ++pos;
        if (pos == digits)
            Fail("invalid reference date", whole);
        for (std::size_t i = digits; i < pos; ++i) {
            n = n * 10 + (s[i] - '0');
            if (n > MaxYearDigitsValue * 100)
                Fail("reference date out of range", whole);
        }
        if (negative)
            n = -n;
        if (!FitsRefDate(n))
            Fail("reference date out of range", whole);
        return static_cast<TKrvRefDate>(n);
    }
    // The year takes only a leading '-', unlike "rd:", and any number of digits up to the cap,
    // followed by '-'.
    bool negative = false;
    if (pos < s.size() && s[pos] == '-') {
        negative = true;
        ++pos;
    }
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    const std::size_t yearStart = pos;
    while (pos < s.size() && IsDigit(s[pos]))
        ++pos;
    if (pos == yearStart || pos >= s.size() || s[pos] != '-')
        Fail("invalid date", whole);
    for (std::size_t i = yearStart; i < pos; ++i) {
        year = year * 10 + (s[i] - '0');
        if (year > MaxYearDigitsValue)
            Fail("date out of range", whole);
    }
    ++pos;
    // Month and day take one or two digits, so "2024-3-1" is read the same as "2024-03-01".
    if (!ReadNumber(s, pos, 1, 2, 99, month) || pos >= s.size() || s[pos] != '-')
        Fail("invalid date", whole);
    ++pos;
    if (!ReadNumber(s, pos, 1, 2, 99, day))
        Fail("invalid date", whole);
    if (negative)
        year = -year;
    const auto y = static_cast<std::int32_t>(year);
    const auto m = static_cast<std::int32_t>(month);
    const auto d = static_cast<std::int32_t>(day);
    // Checks the month length in the chosen calendar, so "2023-02-29" fails while "2024-02-29"
    // passes in either calendar.
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m, calendarType))
        Fail("invalid date", whole);
    const std::int64_t days = DayNumber(y, m, d, calendarType);
    if (!FitsRefDate(days))
        Fail("date out of range", whole);
    return static_cast<TKrvRefDate>(days);
}

// HH:MM[:SS[.mmm]] at pos, up to the end of the time.
TKrvHMS ReadTime(std::string_view s, std::size_t &pos, std::string_view whole)
{
    std::int64_t h = 0;
    std::int64_t m = 0;
    std::int64_t sec = 0;
    std::int64_t ms = 0;
    // The hour takes one or two digits, minutes and seconds exactly two. Seconds are optional, and
    // a fraction is allowed only after seconds.
    if (!ReadNumber(s, pos, 1, 2, 99, h) || pos >= s.size() || s[pos] != ':')
        Fail("invalid time", whole);
    ++pos;
    if (!ReadNumber(s, pos, 2, 2, 99, m))
        Fail("invalid time", whole);
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!ReadNumber(s, pos, 2, 2, 99, sec))
            Fail("invalid time", whole);
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            const std::size_t start = pos;
            if (!ReadNumber(s, pos, 1, 3, 999, ms))
                Fail("invalid time", whole);
            // Scales the fraction to milliseconds: ".5" gives 500 and ".05" gives 50.
            for (std::size_t digits = pos - start; digits < 3; ++digits)
                ms *= 10;
        }
    }
    // The range check comes after reading, so "24:00" and "12:60" fail as invalid time.
    if (h > 23 || m > 59 || sec > 59)
        Fail("invalid time", whole);
    return TKrvHMS(static_cast<std::int32_t>(h), static_cast<std::int32_t>(m), static_cast<std::int32_t>(sec),
                   static_cast<std::int32_t>(ms));
}

// A DATE and, when allowed and present, the time after 'T' or one blank.
TCliDateTime ReadDateTime(std::string_view s, std::size_t &pos, TKrvCalendarType calendarType, bool timeAllowed,
                          bool timeRequired, std::string_view whole)
{
    TCliDateTime result;
    result.Date = ReadDate(s, pos, calendarType, whole);
    if (!timeAllowed)
        return result;
    // The separator 'T' is accepted in either case.
    const bool hasT = pos < s.size() && (s[pos] == 'T' || s[pos] == 't');
    // A blank introduces a time only when a digit and a colon follow (the next item of a pair
    // otherwise).
    bool blankTime = false;
    if (!hasT && pos + 1 < s.size() && s[pos] == ' ' && IsDigit(s[pos + 1])) {
        std::size_t p = pos + 1;
        while (p < s.size() && IsDigit(s[p]))
            ++p;
        blankTime = p < s.size() && s[p] == ':';
    }
    if (hasT || blankTime) {
        // Skips the 'T' or the blank before reading the time.
        ++pos;
        result.Time = ReadTime(s, pos, whole);
    } else if (timeRequired) {
        Fail("invalid date and time", whole);
    }
    return result;
}
} // namespace

// Returns the byte length of one well-formed UTF-8 character at i, or 0 when the sequence is
// invalid or i is past the end. Bytes past the end read as 0, so a truncated sequence fails its
// continuation check. Lead bytes 80 to C1 and F5 and above give 0.
std::size_t Utf8CharLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const unsigned c = byte(0);
    const auto continuation = [&](std::size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
    if (i >= text.size())
        return 0;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        const unsigned c1 = byte(1);
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F))
            return 0;
        return continuation(1) && continuation(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // No overlong forms (F0 80..8F) and nothing above U+10FFFF (F4 90..).
        const unsigned c1 = byte(1);
        if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
            return 0;
        return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

// The limit counts bytes between the quotes. A character that would pass it ends the quote rather
// than being split, and "..." then marks the cut.
std::string QuoteInput(std::string_view text)
{
    constexpr std::size_t limit = 60;
    std::string q = "'";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = Utf8CharLength(text, i);
        // Subtracting 1 leaves the opening quote out of the count; an invalid byte costs one byte,
        // as its '?'.
        if (q.size() - 1 + (n == 0 ? 1 : n) > limit)
            break;
        const auto c = static_cast<unsigned char>(text[i]);
        // Invalid bytes and control bytes each become one '?', so the message stays printable.
        if (n == 0 || c < 0x20 || c == 0x7F) {
            q.push_back('?');
            ++i;
        } else {
            q.append(text.substr(i, n));
            i += n;
        }
    }
    if (i < text.size())
        q += "...";
    q += "'";
    return q;
}

std::string_view TrimBlanks(std::string_view text)
{
    // Only space, tab, CR and LF are stripped, from both ends.
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

TKrvRefDate ParseDate(std::string_view text, TKrvCalendarType calendarType)
{
    std::size_t pos = 0;
    const TKrvRefDate rd = ReadDate(text, pos, calendarType, text);
    // Trailing characters fail, so "2024-01-01x" is an invalid date. ParseDate does not trim; its
    // callers do.
    if (pos != text.size())
        Fail("invalid date", text);
    return rd;
}

TCliDateTime ParseDateTime(std::string_view text, TKrvCalendarType calendarType, bool timeRequired)
{
    std::size_t pos = 0;
    const TCliDateTime result = ReadDateTime(text, pos, calendarType, true, timeRequired, text);
    // The message depends on whether a time was required.
    if (pos != text.size())
        Fail(timeRequired ? "invalid date and time" : "invalid date", text);
    return result;
}

std::int32_t ParseYear(std::string_view text, TKrvCalendarType calendarType)
{
    std::size_t pos = 0;
    bool negative = false;
    // Unlike a date's year, a year here takes a leading '+' as well.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    const std::size_t start = pos;
    std::int64_t year = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        year = year * 10 + (text[pos] - '0');
        if (year > MaxYearDigitsValue)
            Fail("year out of range", text);
        ++pos;
    }
    if (pos == start || pos != text.size())
        Fail("invalid year", text);
    if (negative)
        year = -year;
    const auto y = static_cast<std::int32_t>(year);
    // Checks both 1 January and 31 December, so every day of the year fits TKrvRefDate.
    if (!FitsRefDate(DayNumber(y, 1, 1, calendarType)) || !FitsRefDate(DayNumber(y, 12, 31, calendarType)))
        Fail("year out of range", text);
    return y;
}

void ParseDateTimePair(std::string_view text, TKrvCalendarType calendarType, bool timeAllowed, TCliDateTime &from,
                       TCliDateTime &to)
{
    const std::string_view s = TrimBlanks(text);
    std::size_t pos = 0;
    from = ReadDateTime(s, pos, calendarType, timeAllowed, false, s);
    // The first item must be followed by at least one space or tab; any run of blanks is then
    // skipped.
    if (pos >= s.size() || !IsBlank(s[pos]))
        Fail(timeAllowed ? "expected two date-times in" : "expected two dates in", s);
    while (pos < s.size() && IsBlank(s[pos]))
        ++pos;
    to = ReadDateTime(s, pos, calendarType, timeAllowed, false, s);
    // Anything left after the second item fails the pair.
    if (pos != s.size())
        Fail(timeAllowed ? "expected two date-times in" : "expected two dates in", s);
}
