/*
 * Writes and reads date and time text by Qt-style format strings. Tokenize turns a format into a
 * flat list of field and literal tokens. FormatYMDHMSText walks that list and writes each field
 * from a TKrvYMD and TKrvHMS pair and the TFormatSettings record. ScanDateTimeText walks the same
 * list, consumes text into copies of Date and Time, and stores them only when the whole text
 * matched. The platform readers try two of the record's formats and encode the first successful
 * scan through TryEncodeDate or TryEncodeTime, and the throwing forms wrap these.
 */
#include "KrvDateTimeText.h"

#include "KrvCalendarTools.h"
#include "KrvExceptions.h"
#include "KrvMathConvert.h"
#include "KrvResourcesGlobals.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The kind of a token; a default TToken is a Literal.
enum class TField : std::uint8_t { Literal, Day, Month, Year, Hour, Minute, Second, MSec, AmPm, Zone };

// One format token; members that do not apply to its kind keep their defaults.
struct TToken {
    TField Field = TField::Literal;
    int Count = 0;         // the token's letters: 1..4 for d and M, 2 or 4 for y, 1 or 3 for z
    // Set for a lowercase h, then cleared at the end of Tokenize unless the format also has an
    // AmPm token.
    bool TwelveHour = false;
    QString AmPmCase;      // "AP", "ap", "Ap", "aP", "A" or "a"
    QChar Char;            // a literal character
    bool Quoted = false;   // a literal from quoted text never stands for a separator
};

// Only digit fields count, so the scanner can tell whether the next token reads digits with
// nothing between.
bool IsNumeric(TField f)
{
    return f == TField::Day || f == TField::Month || f == TField::Year || f == TField::Hour || f == TField::Minute
           || f == TField::Second || f == TField::MSec;
}

// Number of equal characters starting at i, at least 1 for a valid i; "yyyyy" at 0 gives 5.
qsizetype RunLength(const QString &s, qsizetype i)
{
    qsizetype j = i;
    while (j < s.size() && s.at(j) == s.at(i))
        ++j;
    return j - i;
}

// Greedy: a run longer than its field takes is split, because i moves only by the count used.
// "ddddd" gives a dddd field and a d field, and "yyy" gives a yy field and a literal y.
std::vector<TToken> Tokenize(const QString &format)
{
    std::vector<TToken> tokens;
    const auto literal = [&](QChar c, bool quoted) {
        TToken t;
        t.Char = c;
        t.Quoted = quoted;
        tokens.push_back(t);
    };
    const auto field = [&](TField f, int count) {
        TToken t;
        t.Field = f;
        t.Count = count;
        tokens.push_back(t);
    };
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format.at(i);
        // A doubled quote outside quoted text is a literal quote. A quoted part runs to the next
        // unpaired quote, and an unclosed quote takes the rest of the format.
        if (c == u'\'') {
            if (i + 1 < n && format.at(i + 1) == u'\'') {
                literal(u'\'', true);
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n) {
                if (format.at(j) == u'\'') {
                    if (j + 1 < n && format.at(j + 1) == u'\'') {
                        literal(u'\'', true);
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal(format.at(j), true);
                ++j;
            }
            // Steps past the closing quote; for an unclosed quote j is n, so the loop ends.
            i = j + 1;
            continue;
        }
        const qsizetype run = RunLength(format, i);
        switch (c.unicode()) {
        case u'd':
        case u'M': {
            // Runs of five or more start another field after four letters.
            const int count = static_cast<int>(std::min<qsizetype>(run, 4));
            field(c == u'd' ? TField::Day : TField::Month, count);
            i += count;
            break;
        }
        case u'y':
            if (run >= 4) {
                field(TField::Year, 4);
                i += 4;
            } else if (run >= 2) {
                field(TField::Year, 2);
                i += 2;
            } else {
                literal(c, false);
                ++i;
            }
            break;
        case u'h':
        case u'H':
        case u'm':
        case u's': {
            const int count = static_cast<int>(std::min<qsizetype>(run, 2));
            // H and h both read the hour; only h asks for 1..12.
            const TField f = (c == u'h' || c == u'H') ? TField::Hour : (c == u'm' ? TField::Minute : TField::Second);
            field(f, count);
            tokens.back().TwelveHour = c == u'h';
            i += count;
            break;
        }
        // "zz" becomes two one-letter fields, since only a run of three or more forms zzz.
        case u'z':
            if (run >= 3) {
                field(TField::MSec, 3);
                i += 3;
            } else {
                field(TField::MSec, 1);
                ++i;
            }
            break;
        case u'A':
        case u'a': {
            // A or a followed by P or p is a two-letter token; AmPmCase keeps the exact letters
            // for AmPmText.
            const bool pair = i + 1 < n && (format.at(i + 1) == u'P' || format.at(i + 1) == u'p');
            field(TField::AmPm, pair ? 2 : 1);
            tokens.back().AmPmCase = format.mid(i, pair ? 2 : 1);
            i += pair ? 2 : 1;
            break;
        }
        case u't':
            // A run of t of any length is one zone token.
            field(TField::Zone, static_cast<int>(run));
            i += run;
            break;
        default:
            literal(c, false);
            ++i;
            break;
        }
    }
    // An hour counts 1..12 only where the format also shows AM or PM, as in Qt.
    bool hasAmPm = false;
    // A second pass is needed because the AM/PM token may come after the hour.
    for (const TToken &t : tokens)
        hasAmPm = hasAmPm || t.Field == TField::AmPm;
    for (TToken &t : tokens)
        t.TwelveHour = t.TwelveHour && hasAmPm;
    return tokens;
}

QString Pad(std::int64_t value, int width)
{
    return IntToPaddedStr(value, width, false);
}

// names is indexed from 1, so it must hold count + 1 entries. Index 0 or one out of range gives an
// empty string, which is how FDayOfWeek 0 writes no name.
QString NameAt(const QString *names, int count, std::int32_t index)
{
    return index >= 1 && index <= count ? names[index] : QString();
}

// "AP" and "A" upper-case the record's text, "ap" and "a" lower-case it, and "Ap" or "aP" write it
// as the record has it.
QString AmPmText(const TToken &t, bool pm, const TFormatSettings &S)
{
    const QString text = pm ? S.TimePMString : S.TimeAMString;
    if (t.AmPmCase == QLatin1String("AP") || t.AmPmCase == QLatin1String("A"))
        return text.toUpper();
    if (t.AmPmCase == QLatin1String("ap") || t.AmPmCase == QLatin1String("a"))
        return text.toLower();
    return text;
}

// Control characters, the space, Unicode spaces and format-category characters all count as
// blanks.
bool IsBlank(QChar c)
{
    return c.unicode() <= 32 || c.isSpace() || c.category() == QChar::Other_Format;
}

// Reads up to maxDigits ASCII digits (at least one) at pos; a leading "-" when signed.
std::optional<std::int64_t> ReadNumber(const QString &text, qsizetype &pos, int maxDigits, bool allowSign, int &digitsRead)
{
    // pos moves only on success: a "-" with no digits fails and leaves pos where it was. Reading
    // "-0044" with up to 9 digits gives -44 with digitsRead 4.
    qsizetype p = pos;
    bool negative = false;
    if (allowSign && p < text.size() && text.at(p) == u'-') {
        negative = true;
        ++p;
    }
    std::int64_t value = 0;
    digitsRead = 0;
    while (p < text.size() && digitsRead < maxDigits && text.at(p) >= u'0' && text.at(p) <= u'9') {
        value = value * 10 + (text.at(p).unicode() - u'0');
        ++p;
        ++digitsRead;
    }
    if (digitsRead == 0)
        return std::nullopt;
    pos = p;
    return negative ? -value : value;
}

// The longest of names (case-insensitive) that the text shows at pos; its index, or 0.
int MatchName(const QString &text, qsizetype pos, const QString *names, int count, qsizetype &length)
{
    // The comparison is strict, so among names of equal length the lowest index wins. Empty names
    // never match.
    int best = 0;
    length = 0;
    for (int i = 1; i <= count; ++i) {
        const QString &name = names[i];
        if (name.isEmpty() || name.size() <= length || pos + name.size() > text.size())
            continue;
        if (QStringView(text).mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
            best = i;
            length = name.size();
        }
    }
    return best;
}

// An empty word never matches, so an empty AM or PM text in the record is ignored.
bool MatchText(const QString &text, qsizetype pos, const QString &word)
{
    return !word.isEmpty() && pos + word.size() <= text.size()
           && QStringView(text).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

// Value is zeroed first, so a failed call leaves 0.
bool TryEncodeDate(std::int32_t Year, std::int32_t Month, std::int32_t Day, TDateTime &Value)
{
    Value = 0;
    if (Year < 1 || Year > 9999 || !ValidGregorianYMD(Year, Month, Day))
        return false;
    Value = RefDateToDateTime(GregorianYMDToRefDate(Year, Month, Day));
    return true;
}

bool TryEncodeTime(std::int32_t Hour, std::int32_t Minute, std::int32_t Second, std::int32_t Millisecond,
                   TDateTime &Value)
{
    Value = 0;
    const TKrvHMS hms(Hour, Minute, Second, Millisecond);
    if (!hms.ValidTimeOfDay())
        return false;
    // 13:45:30.250 gives 49,530,250 ms, and divided by 86,400,000 that is about 0.5733. The
    // largest valid value, 86,399,999, fits in int32.
    const std::int32_t ms = ((Hour * 60 + Minute) * 60 + Second) * 1000 + Millisecond;
    Value = ms / 86400000.0;
    return true;
}

QString FormatYMDHMSText(const QString &Format, const TKrvYMD &Date, const TKrvHMS &Time, const TFormatSettings &S)
{
    QString out;
    for (const TToken &t : Tokenize(Format)) {
        switch (t.Field) {
        case TField::Literal:
            // Only unquoted "/" and ":" are replaced by the record's separators; quoted ones are
            // written as they stand.
            if (!t.Quoted && t.Char == u'/')
                out += S.DateSeparator;
            else if (!t.Quoted && t.Char == u':')
                out += S.TimeSeparator;
            else
                out += t.Char;
            break;
        case TField::Day:
            // One or two letters write the number, three the short name and four the long name,
            // picked by FDayOfWeek.
            if (t.Count <= 2)
                out += Pad(Date.FDay, t.Count);
            else
                out += NameAt(t.Count == 3 ? S.ShortDayNames.data() : S.LongDayNames.data(), 7, Date.FDayOfWeek);
            break;
        case TField::Month:
            if (t.Count <= 2)
                out += Pad(Date.FMonth, t.Count);
            else
                out += NameAt(t.Count == 3 ? S.ShortMonthNames.data() : S.LongMonthNames.data(), 12, Date.FMonth);
            break;
        case TField::Year:
            // The last two digits keep the year's sign: 2024 gives 24, 1905 gives 05 and -44 gives
            // -44.
            if (t.Count == 2) {
                const std::int64_t y = Date.FYear;
                out += Pad(y < 0 ? -((-y) % 100) : y % 100, 2);
            } else {
                out += Pad(Date.FYear, 4);
            }
            break;
        case TField::Hour: {
            std::int64_t h = Time.FHour;
            // 0 becomes 12, 13 becomes 1 and 12 stays 12.
            if (t.TwelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += Pad(h, t.Count);
            break;
        }
        case TField::Minute:
            out += Pad(Time.FMinute, t.Count);
            break;
        case TField::Second:
            out += Pad(Time.FSecond, t.Count);
            break;
        case TField::MSec: {
            // Trailing zeros are dropped for z: 250 gives "25", and 0 gives "0" because one digit
            // is always kept.
            QString ms = Pad(Time.FMillisecond, 3);
            if (t.Count == 1) {
                while (ms.size() > 1 && ms.endsWith(u'0'))
                    ms.chop(1);
            }
            out += ms;
            break;
        }
        case TField::AmPm:
            // Hours 12..23 count as PM.
            out += AmPmText(t, Time.FHour >= 12, S);
            break;
        // A time of day has no zone, so nothing is written.
        case TField::Zone:
            break;
        }
    }
    return out;
}

QString FormatDateTimeText(const QString &Format, TDateTime Value, const TFormatSettings &S)
{
    TKrvYMD date;
    TKrvHMS time;
    DateTimeToYMDHMS(Value, date, time);
    return FormatYMDHMSText(Format, date, time, S);
}

bool ScanDateTimeText(const QString &Text, const QString &Format, const TFormatSettings &S, TKrvYMD &Date,
                      TKrvHMS &Time)
{
    // The scan works on copies, so a failed scan leaves the caller's Date and Time unchanged.
    const std::vector<TToken> tokens = Tokenize(Format);
    qsizetype pos = 0;
    const qsizetype n = Text.size();
    const auto skipBlanks = [&] {
        while (pos < n && IsBlank(Text.at(pos)))
            ++pos;
    };
    TKrvYMD date = Date;
    TKrvHMS time = Time;
    bool dateRead = false;
    int pm = -1; // -1 no AM/PM text, 0 AM, 1 PM
    bool twelveHour = false;

    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const TToken &t = tokens[k];
        // When a digit field follows with no literal between, the year may read only its letter
        // count. With "yyyyMMdd", "20240315" gives year 2024, month 03 and day 15.
        const bool numericNext = k + 1 < tokens.size() && IsNumeric(tokens[k + 1].Field);
        if (t.Field == TField::Literal) {
            // A blank in the format matches any number of blanks in the text, including none.
            if (IsBlank(t.Char)) {
                skipBlanks();
                continue;
            }
            skipBlanks();
            if (pos >= n)
                return false;
            const QChar c = Text.at(pos);
            // A literal matches its own character regardless of case.
            bool same = QStringView(&c, 1).compare(QStringView(&t.Char, 1), Qt::CaseInsensitive) == 0;
            if (!t.Quoted) {
                // An unquoted "/" or date separator in the format accepts either "/" or the
                // record's separator in the text; ":" and the time separator work the same way.
                if (t.Char == u'/' || t.Char == S.DateSeparator)
                    same = same || c == u'/' || c == S.DateSeparator;
                if (t.Char == u':' || t.Char == S.TimeSeparator)
                    same = same || c == u':' || c == S.TimeSeparator;
            }
            if (!same)
                return false;
            ++pos;
            continue;
        }
        // A zone token consumes no text.
        if (t.Field == TField::Zone)
            continue;
        skipBlanks();
        int digits = 0;
        switch (t.Field) {
        case TField::Day:
        case TField::Month: {
            // For three or four letters, long and short names are both tried and the longer match
            // wins. On equal length the long name is kept, because the short one must be strictly
            // longer.
            const bool names = t.Count >= 3;
            if (names) {
                qsizetype length = 0;
                int index = 0;
                if (t.Field == TField::Month) {
                    index = MatchName(Text, pos, S.LongMonthNames.data(), 12, length);
                    qsizetype shortLength = 0;
                    const int shortIndex = MatchName(Text, pos, S.ShortMonthNames.data(), 12, shortLength);
                    if (shortLength > length) {
                        index = shortIndex;
                        length = shortLength;
                    }
                } else {
                    index = MatchName(Text, pos, S.LongDayNames.data(), 7, length);
                    qsizetype shortLength = 0;
                    const int shortIndex = MatchName(Text, pos, S.ShortDayNames.data(), 7, shortLength);
                    if (shortLength > length) {
                        index = shortIndex;
                        length = shortLength;
                    }
                }
                // A matched day name is consumed but not stored; only a month name sets a field.
                if (index > 0) {
                    pos += length;
                    if (t.Field == TField::Month) {
                        date.FMonth = index;
                        dateRead = true;
                    }
                    break;
                }
                // A day-name field that finds no name fails, but a month-name field falls through
                // and reads the month as digits.
                if (t.Field == TField::Day)
                    return false;
            }
            const auto v = ReadNumber(Text, pos, 2, false, digits);
            if (!v)
                return false;
            (t.Field == TField::Day ? date.FDay : date.FMonth) = static_cast<std::int32_t>(*v);
            dateRead = true;
            break;
        }
        case TField::Year: {
            // Not followed by a digit field, yy may read up to 4 digits and yyyy up to 9. So
            // "2024" read by a final yy stays 2024 and is not expanded.
            const int maxDigits = numericNext ? t.Count : (t.Count == 2 ? 4 : 9);
            // The sign is checked before ReadNumber moves pos. A signed year is never expanded, so
            // "-5" is year -5.
            const bool signedYear = pos < n && Text.at(pos) == u'-';
            const auto v = ReadNumber(Text, pos, maxDigits, true, digits);
            if (!v)
                return false;
            auto year = static_cast<std::int32_t>(*v);
            // One or two unsigned digits are completed by ExpandTwoDigitYear from the record's
            // settings.
            if (!signedYear && digits <= 2)
                year = ExpandTwoDigitYear(year, S, yiCutOff);
            date.FYear = year;
            dateRead = true;
            break;
        }
        case TField::Hour:
        case TField::Minute:
        case TField::Second: {
            const auto v = ReadNumber(Text, pos, 2, false, digits);
            if (!v)
                return false;
            const auto value = static_cast<std::int32_t>(*v);
            if (t.Field == TField::Hour) {
                time.FHour = value;
                // The last hour token read decides whether the hour counted 1..12.
                twelveHour = t.TwelveHour;
            } else if (t.Field == TField::Minute) {
                time.FMinute = value;
            } else {
                time.FSecond = value;
            }
            break;
        }
        case TField::MSec: {
            // The digits follow a decimal point: "25" is 250 ms.
            const auto v = ReadNumber(Text, pos, 3, false, digits);
            if (!v)
                return false;
            std::int64_t ms = *v;
            // The digits are a fraction of a second: "25" gives 250 and "5" gives 500.
            for (int d = digits; d < 3; ++d)
                ms *= 10;
            time.FMillisecond = static_cast<std::int32_t>(ms);
            break;
        }
        case TField::AmPm: {
            // Longest first, so that a PM text that begins with the AM text is not cut short.
            const QString words[] = {S.TimeAMString, S.TimePMString, QStringLiteral("AM"), QStringLiteral("PM")};
            qsizetype best = 0;
            for (int w = 0; w < 4; ++w) {
                if (words[w].size() > best && MatchText(Text, pos, words[w])) {
                    best = words[w].size();
                    pm = (w % 2 == 1) ? 1 : 0;
                }
            }
            pos += best;
            break;
        }
        case TField::Literal:
        case TField::Zone:
            break;
        }
    }
    skipBlanks();
    // Unread text after the last token fails the scan.
    if (pos != n)
        return false;
    // The hour is adjusted only when an AM/PM text was read and the hour is either from a 12-hour
    // field or at most 12. "12 AM" gives 0, "12 PM" gives 12 and "3 PM" gives 15, while "15 PM"
    // read by HH stays 15.
    if (pm >= 0 && (twelveHour || time.FHour <= 12)) {
        if (time.FHour == 12)
            time.FHour = 0;
        if (pm == 1 && time.FHour < 12)
            time.FHour += 12;
    }
    // Once any date field was read, the old weekday may be wrong, so it is cleared;
    // FormatYMDHMSText then writes no day name.
    if (dateRead)
        date.FDayOfWeek = 0;
    Date = date;
    Time = time;
    return true;
}

bool TryPlatformTextToDate(const QString &Text, const TFormatSettings &S, TDateTime &Value)
{
    Value = 0;
    // The short format is tried first. The first format that reads the text decides the result: a
    // date that then fails to encode is not retried with the long format.
    for (const QString &format : {S.ShortDateFormat, S.LongDateFormat}) {
        if (format.isEmpty())
            continue;
        // The scan starts from today, so fields the format lacks, such as a year, come from today.
        TKrvYMD date = TodayAsYMD();
        TKrvHMS time;
        if (ScanDateTimeText(Text, format, S, date, time))
            return TryEncodeDate(date.FYear, date.FMonth, date.FDay, Value);
    }
    return false;
}

bool TryPlatformTextToTime(const QString &Text, const TFormatSettings &S, TDateTime &Value)
{
    Value = 0;
    for (const QString &format : {S.LongTimeFormat, S.ShortTimeFormat}) {
        if (format.isEmpty())
            continue;
        // Fields the format lacks keep their default-constructed values.
        TKrvYMD date;
        TKrvHMS time;
        if (ScanDateTimeText(Text, format, S, date, time))
            return TryEncodeTime(time.FHour, time.FMinute, time.FSecond, time.FMillisecond, Value);
    }
    return false;
}

TDateTime PlatformTextToDate(const QString &Text, const TFormatSettings &S)
{
    TDateTime value = 0;
    // Throws with the message from the global string table when both formats fail.
    if (!TryPlatformTextToDate(Text, S, value))
        throw EConvertError(GlobalString(rgInvalidDate));
    return value;
}

TDateTime PlatformTextToTime(const QString &Text, const TFormatSettings &S)
{
    TDateTime value = 0;
    if (!TryPlatformTextToTime(Text, S, value))
        throw EConvertError(GlobalString(rgInvalidTime));
    return value;
}
