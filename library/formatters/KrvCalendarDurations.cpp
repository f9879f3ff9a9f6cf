/*
 * Converts lengths of time between a record of days, hours, minutes, seconds and milliseconds with
 * a separate sign, plain counts of one unit, and texts. Each SetAs… write goes through SetAsDays,
 * which splits a day count into whole days and a time of day from TKrvHMS, and each As… read sums
 * the fields into one 64-bit millisecond count. DurationToText cuts that count into the parts of a
 * display using the unit tables below, and TryTextToDuration reads the parts and the unit word
 * back into one SetAs… call. A record is null while FNull differs from the shared NotNullMark
 * text; Encode, the setters and SetAsDays put the mark back. StrictDurationText checks a typed
 * duration against a pattern and rewrites it into a text the reader accepts.
 */
#include "KrvCalendarDurations.h"

#include "KrvCalendarHMS.h"
#include "KrvCalendarTools.h"
#include "KrvMathConvert.h"
#include "KrvMathTools.h"
#include "KrvRegionalSettings.h"
#include "KrvStringsTools.h"
#include "KrvTimeConstants.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The largest day count a record holds; SetAsDays stores it for any magnitude of 2^31 days or
// more, with the smaller fields set to 0.
constexpr std::int32_t MaxDays = std::numeric_limits<std::int32_t>::max();

// Milliseconds in one unit, indexed by TKrvDurationType.
constexpr std::array<std::int64_t, 6> MSecsPerUnit = {7 * MSecsPerDay, MSecsPerDay, 3600000, 60000, 1000, 1};

// How many of a unit make one of the unit before it (days 7, hours 24 …); index 0 is unused.
constexpr std::array<std::int64_t, 6> UnitFactor = {1, 7, 24, 60, 60, 1000};

// Units past dtMilliseconds count as unknown, so callers fall back to days before any of them is
// used to index the tables.
constexpr bool KnownUnit(TKrvDurationType unit) { return unit <= dtMilliseconds; }

// One display's range of units, from the largest shown unit (First) down to the smallest (Last).
struct TDisplayRow {
    TKrvDurationType First;
    TKrvDurationType Last;
};

// Indexed by TKrvDurationDisplay; keep in the order of the enumeration.
constexpr std::array<TDisplayRow, 22> DisplayRows = {{
    {dtDays, dtMilliseconds},    // ddAll
    {dtDays, dtDays},            // ddD
    {dtDays, dtHours},           // ddDH
    {dtDays, dtMinutes},         // ddDHM
    {dtDays, dtSeconds},         // ddDHMS
    {dtDays, dtMilliseconds},    // ddDHMSmsec
    {dtHours, dtHours},          // ddH
    {dtHours, dtMinutes},        // ddHM
    {dtHours, dtSeconds},        // ddHMS
    {dtHours, dtMilliseconds},   // ddHMSmsec
    {dtMinutes, dtMinutes},      // ddM
    {dtMinutes, dtSeconds},      // ddMS
    {dtMinutes, dtMilliseconds}, // ddMSmsec
    {dtSeconds, dtSeconds},      // ddS
    {dtSeconds, dtMilliseconds}, // ddSmsec
    {dtMilliseconds, dtMilliseconds}, // ddmsec
    {dtWeeks, dtWeeks},          // ddW
    {dtWeeks, dtDays},           // ddWD
    {dtWeeks, dtHours},          // ddWDH
    {dtWeeks, dtMinutes},        // ddWDHM
    {dtWeeks, dtSeconds},        // ddWDHMS
    {dtWeeks, dtMilliseconds},   // ddWDHMSmsec
}};

// The display of each (first, last) pair with last below first; indexed [first][last].
constexpr TKrvDurationDisplay DisplayTable[6][6] = {
    {ddW, ddWD, ddWDH, ddWDHM, ddWDHMS, ddWDHMSmsec},
    {ddD, ddD, ddDH, ddDHM, ddDHMS, ddDHMSmsec},
    {ddH, ddH, ddH, ddHM, ddHMS, ddHMSmsec},
    {ddM, ddM, ddM, ddM, ddMS, ddMSmsec},
    {ddS, ddS, ddS, ddS, ddS, ddSmsec},
    {ddmsec, ddmsec, ddmsec, ddmsec, ddmsec, ddmsec},
};


// Ties go to the even neighbour, independent of the floating-point rounding mode.
double RoundHalfEven(double x)
{
    // Used for every input that is not an exact tie.
    const double r = std::round(x); // halves away from zero
    // An exact tie is rounded at half the scale instead: 2.5 gives 2·round(1.25) = 2, 3.5 gives
    // 2·round(1.75) = 4, and -2.5 gives -2.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2 * std::round(x / 2);
    return r;
}

// NaN becomes 0 and values beyond the int32 range saturate; anything else is truncated toward
// zero, so 3.9 gives 3 and -3.9 gives -3.
std::int32_t ClampToInt32(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TKrvDuration

const QString &TKrvDuration::NotNullMark()
{
    // One shared instance, so IsNull on both record types compares against the same text; a
    // default-constructed record has an empty FNull and is therefore null.
    static const QString mark = QStringLiteral("N");
    return mark;
}

TKrvDuration TKrvDuration::Create(std::int32_t days, std::int32_t hours, std::int32_t minutes, double seconds)
{
    // Infinity stays infinite here and saturates to the int32 limit through ClampToInt32, with no
    // milliseconds.
    const double whole = std::trunc(seconds); // NaN stays NaN and is clamped to 0
    const double fraction = std::isfinite(seconds) ? seconds - whole : 0.0;
    TKrvDuration result;
    // The fraction scaled to milliseconds is rounded half to even: seconds 4.0625 gives 4 s and
    // 62.5 ms, stored as 62 ms. Encode then normalises, so 90 seconds becomes 1 minute 30 seconds.
    result.Encode(days, hours, minutes, ClampToInt32(whole), static_cast<std::int32_t>(RoundHalfEven(fraction * 1000)));
    return result;
}

void TKrvDuration::Encode(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                          std::int32_t milliseconds)
{
    // Encode always produces a value, even on a null record, and starts positive; a negative field
    // total sets FNegative through AdjustDuration.
    FNull = NotNullMark();
    FNegative = false;
    FDays = days;
    FHours = hours;
    FMinutes = minutes;
    FSeconds = seconds;
    FMilliseconds = milliseconds;
    // Folds over-range or negative fields into range, e.g. hours 36 becomes one more day with the
    // remaining 12 hours left to TKrvHMS.
    AdjustDuration();
}

// Rounds the signed total through a day count and writes it back, so normalising costs at most one
// rounding to the millisecond.
void TKrvDuration::AdjustDuration() { SetAsDays(AsDays()); }

void TKrvDuration::Decode(std::int32_t &days, std::int32_t &hours, std::int32_t &minutes, std::int32_t &seconds,
                          std::int32_t &milliseconds) const
{
    days = FDays;
    hours = FHours;
    minutes = FMinutes;
    seconds = FSeconds;
    milliseconds = FMilliseconds;
}

void TKrvDuration::Clear()
{
    // FNegative is left as it was, so a cleared negative record keeps its sign while all five
    // fields read 0.
    FNull = NotNullMark();
    FDays = FHours = FMinutes = FSeconds = FMilliseconds = 0;
}

void TKrvDuration::SetNull(bool value)
{
    if (value) {
        Clear();
        // The cleared fields stay; only the mark goes, so a later SetNull(false) shows a zero
        // length.
        FNull.clear();
    } else {
        FNull = NotNullMark();
    }
}

void TKrvDuration::Assign(const TKrvDuration &value)
{
    // A null source empties this record as well instead of copying its fields.
    if (value.IsNull()) {
        SetNull(true);
        return;
    }
    FNull = NotNullMark();
    // The fields are copied as stored, without normalising.
    FNegative = value.FNegative;
    FDays = value.FDays;
    FHours = value.FHours;
    FMinutes = value.FMinutes;
    FSeconds = value.FSeconds;
    FMilliseconds = value.FMilliseconds;
}

bool TKrvDuration::IsZero() const
{
    // The sign is ignored, so a cleared negative record still counts as zero.
    return !IsNull() && FDays == 0 && FHours == 0 && FMinutes == 0 && FSeconds == 0 && FMilliseconds == 0;
}

// Writing to a null record marks it as a value even when the field already holds that value; on a
// value record an equal write changes nothing.
void TKrvDuration::SetField(std::int32_t &field, std::int32_t value)
{
    if (IsNull() || field != value) {
        FNull = NotNullMark();
        field = value;
    }
}

std::int64_t TKrvDuration::TotalMilliseconds() const
{
    // |sum| < 2^31 · (86400000 + 3600000 + 60000 + 1000 + 1) < 2^58: no overflow.
    const std::int64_t sum = std::int64_t{FDays} * MSecsPerDay + std::int64_t{FHours} * 3600000 +
                             std::int64_t{FMinutes} * 60000 + std::int64_t{FSeconds} * 1000 + FMilliseconds;
    // The sign applies to the whole sum, so the fields are read as one magnitude.
    return FNegative ? -sum : sum;
}

// A 64-bit integer below 2^63 converts to Extended exactly, so each read is one rounding.
Extended TKrvDuration::AsDays() const { return static_cast<Extended>(TotalMilliseconds()) / MSecsPerDay; }
// A week is 7 · MSecsPerDay milliseconds, divided once, the same as the other reads.
Extended TKrvDuration::AsWeeks() const { return static_cast<Extended>(TotalMilliseconds()) / (7 * MSecsPerDay); }
Extended TKrvDuration::AsHours() const { return static_cast<Extended>(TotalMilliseconds()) / 3600000; }
Extended TKrvDuration::AsMinutes() const { return static_cast<Extended>(TotalMilliseconds()) / 60000; }
Extended TKrvDuration::AsSeconds() const { return static_cast<Extended>(TotalMilliseconds()) / 1000; }
Extended TKrvDuration::AsMilliseconds() const { return static_cast<Extended>(TotalMilliseconds()); }

void TKrvDuration::SetAsDays(Extended x)
{
    FNull = NotNullMark();
    if (std::isnan(x))
        x = 0;
    // Written as a negated comparison, so -0.0 counts as positive.
    FNegative = !(x >= 0);
    const Extended a = std::fabs(x);
    // Also catches infinity, which then saturates to MaxDays with the sign kept.
    if (!(a < Extended{2147483648.0L})) {
        FDays = MaxDays;
        FHours = FMinutes = FSeconds = FMilliseconds = 0;
        return;
    }
    // Truncation of a non-negative magnitude, so the fraction below is in [0, 1).
    std::int64_t days = static_cast<std::int64_t>(a); // [0, 2^31)
    const Extended fraction = a - static_cast<Extended>(days);
    // The fraction is narrowed to double before TKrvHMS splits it into hours down to milliseconds.
    const TKrvHMS hms = TKrvHMS::Create(static_cast<double>(fraction));
    // The time of day wraps a fraction that rounds to a whole day to midnight; the day it rounded
    // up to belongs to the count, or 1.9999999999 days would read as one day.
    if (hms.IsZero() && fraction >= Extended{0.5L} && days < MaxDays)
        ++days;
    // Below MaxDays, or exactly MaxDays when the rounding rule above was skipped, so the narrowing
    // cannot overflow.
    FDays = static_cast<std::int32_t>(days);
    FHours = hms.FHour;
    FMinutes = hms.FMinute;
    FSeconds = hms.FSecond;
    FMilliseconds = hms.FMillisecond;
}

bool operator==(const TKrvDuration &a, const TKrvDuration &b)
{
    // Nulls compare only by being null; their leftover fields are ignored.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull();
    // Fields are compared as stored, so an unnormalised 24 hours differs from a normalised 1 day.
    return a.FNegative == b.FNegative && a.FDays == b.FDays && a.FHours == b.FHours && a.FMinutes == b.FMinutes &&
           a.FSeconds == b.FSeconds && a.FMilliseconds == b.FMilliseconds;
}

// ---------------------------------------------------------------------------------------------
// TKrvYMDDuration

void TKrvYMDDuration::Encode(std::int32_t years, std::int32_t months, std::int32_t days)
{
    // Shares TKrvDuration's mark so IsNull agrees across both types; unlike TKrvDuration::Encode,
    // no normalising is done.
    FNull = TKrvDuration::NotNullMark();
    FYears = years;
    FMonths = months;
    FDays = days;
}

void TKrvYMDDuration::Decode(std::int32_t &years, std::int32_t &months, std::int32_t &days) const
{
    years = FYears;
    months = FMonths;
    days = FDays;
}

void TKrvYMDDuration::Clear() { Encode(0, 0, 0); }

void TKrvYMDDuration::SetDurationFromRefDates(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType)
{
    std::int32_t years = 0, months = 0, days = 0;
    // RefDatesToYMDApart computes the year, month and day distance in the given calendar; this
    // record only stores it.
    RefDatesToYMDApart(rd1, rd2, calendarType, years, months, days);
    Encode(years, months, days);
}

// ---------------------------------------------------------------------------------------------
// Displays and unit words

void DisplayUnits(TKrvDurationDisplay display, TKrvDurationType &first, TKrvDurationType &last)
{
    // The display value indexes DisplayRows directly, so any value past the table falls back to
    // days only.
    if (display >= DisplayRows.size()) {
        first = last = dtDays;
        return;
    }
    first = DisplayRows[display].First;
    last = DisplayRows[display].Last;
}

TKrvDurationDisplay DisplayFromUnits(TKrvDurationType first, TKrvDurationType last)
{
    if (!KnownUnit(first))
        return ddD;
    // For example first dtHours with last dtSeconds gives DisplayTable[2][4] = ddHMS, and first
    // dtHours with last dtDays gives ddH.
    if (!KnownUnit(last) || last < first)
        return DisplayTable[first][first];
    return DisplayTable[first][last];
}

QString DurationTypeText(TKrvDurationType type, const TKrvDurationStrings &words)
{
    switch (type) {
    case dtWeeks:
        return words.StrWeeks;
    case dtDays:
        return words.StrDays;
    case dtHours:
        return words.StrHours;
    case dtMinutes:
        return words.StrMinutes;
    case dtSeconds:
        return words.StrSeconds;
    case dtMilliseconds:
        return words.StrMilliseconds;
    }
    // Reached for a value outside the enumeration.
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Texts

QString DurationToText(const TKrvDuration &duration, TKrvDurationDisplay display, const TFormatSettings &S,
                       bool showThousands, bool blankWhenZero, bool trim, QChar separator, int decimals,
                       bool addUnits, const TKrvDurationStrings &words)
{
    TKrvDurationType first = dtDays, last = dtDays;
    DisplayUnits(display, first, last);
    // The number texts write at most 18 decimals and none below 0; the rounding of the last part
    // must agree with the digits written, or a carry would be taken for a value not shown.
    decimals = std::clamp(decimals, 0, 18);

    const std::int64_t total = duration.TotalMilliseconds();
    // The single-unit value, e.g. 36 hours in ddD is 1.5.
    const Extended x = static_cast<Extended>(total) / MSecsPerUnit[first];
    // Compared with the exact millisecond total, not the rounded text, so 0.4 ms under no decimals
    // is still a value.
    if (blankWhenZero && total == 0)
        return QString();

    QString text;
    // Single-unit form: one number in the first unit, grouped only when showThousands asks for it.
    if (first == last) {
        text = showThousands ? GroupedFloatToText(S, decimals, blankWhenZero, false, false, false, trim, x)
                             : FloatToText(S, decimals, blankWhenZero, false, false, trim, x);
    } else {
        // The magnitude is split exactly in whole milliseconds, and the sign is put in front of the
        // whole text at the end: the parts, and the carries between them, count away from zero.
        const bool negative = total < 0;
        // Negating is in range, since TotalMilliseconds stays far below 2^63.
        std::int64_t rest = negative ? -total : total;
        // Trace of 1 d 2 h 3 min 4.25 s in ddDHMS: total 93784250, whole 1 day, rest 7384250; the
        // loop gives hours 2 (rest 184250) and minutes 3 (rest 4250), and the last part is 4.25 s.
        std::int64_t whole = rest / MSecsPerUnit[first];
        rest %= MSecsPerUnit[first];
        std::array<std::int64_t, 6> parts{};
        // Only the units strictly between first and last; the last unit keeps the remainder with
        // its fraction.
        for (int u = first + 1; u < last; ++u) {
            parts[u] = rest / MSecsPerUnit[u];
            rest %= MSecsPerUnit[u];
        }
        // The last part keeps its fraction: [0, UnitFactor[last]).
        const double lastPart = static_cast<double>(static_cast<Extended>(rest) / MSecsPerUnit[last]);

        int carry = 0;
        // A last part can round up to a full unit: 59.999 s with no decimals gives 60, which the
        // check below turns into 0 with a carry.
        double v = RoundDecimals(decimals, lastPart);
        if (std::trunc(v) >= static_cast<double>(UnitFactor[last])) {
            v -= static_cast<double>(UnitFactor[last]);
            carry = 1;
        }
        // The last part is never grouped and never blanked here, since blankWhenZero has already
        // been handled for the whole duration.
        text = FloatToText(S, decimals, false, false, false, trim, v);
        // Two digits for every last part except days, which only follows weeks and stays below 7.
        if (v < 10 && last != dtDays)
            text.prepend(u'0');
        // Milliseconds take three digits: 5 becomes "005".
        if (v < 100 && last == dtMilliseconds)
            text.prepend(u'0');
        bool allZero = v == 0;
        // Walks from the unit above the last up to the unit below the first, adding the carry and
        // passing a new one on when a part reaches its factor, e.g. 60 minutes becomes 0 with one
        // more hour.
        for (int u = last - 1; u > first; --u) {
            parts[u] += carry;
            carry = 0;
            if (parts[u] >= UnitFactor[u]) {
                parts[u] -= UnitFactor[u];
                carry = 1;
            }
            allZero = allZero && parts[u] == 0;
            // Each middle part gets two digits and the separator before the text built so far,
            // giving "02:03:04" in the trace above.
            text = ZeroPadIntToStr(parts[u], 2, true, false) + separator + text;
        }
        // The first unit takes the final carry with no upper limit: 59.999 s in ddMS gives whole 0
        // + 1 and the text "1:00".
        whole += carry;
        allZero = allZero && whole == 0;
        text = (showThousands ? GroupedIntToStr(whole, S, false, false, false) : PlainIntToStr(whole, S, false, false)) +
               separator + text;
        // Zero has no sign; anything else below zero shows it, even under one unit ('-0:12').
        if (negative && !allZero)
            text.prepend(u'-');
    }
    if (addUnits)
        text += u' ' + DurationTypeText(first, words);
    return text;
}

TKrvDuration TextToDuration(const QString &text, const TFormatSettings &S, const TKrvDurationStrings &words,
                            QChar separator)
{
    TKrvDuration result;
    // The success flag is dropped; the record holds whatever was read.
    TryTextToDuration(text, S, words, separator, result);
    return result;
}

bool TryTextToDuration(const QString &text, const TFormatSettings &S, const TKrvDurationStrings &words,
                       QChar separator, TKrvDuration &result)
{
    bool readable = true;
    // Matching is done on the lower-cased text, with each unit word lower-cased below.
    QString t = Trimmed(text).toLower();
    TKrvDurationType first = dtDays;
    // The unit word that starts first in the text names the unit; where two start at the same place
    // the longer one does. Every word is found wherever it stands, so a word inside another one
    // ("secs" in "msecs", Polish "dni" in "tygodni", French "s" in "semaines") cannot take its place.
    const std::array<std::pair<TKrvDurationType, const QString *>, 6> order = {{
        {dtDays, &words.StrDays},
        {dtWeeks, &words.StrWeeks},
        {dtHours, &words.StrHours},
        {dtMinutes, &words.StrMinutes},
        {dtMilliseconds, &words.StrMilliseconds},
        {dtSeconds, &words.StrSeconds},
    }};
    // bestAt is the earliest position found and bestLength the length of the word found there; -1
    // means no word found.
    qsizetype bestAt = -1, bestLength = 0;
    for (const auto &[unit, word] : order) {
        const QString w = word->toLower();
        if (w.isEmpty()) // an empty word would be found in every text
            continue;
        const qsizetype at = t.indexOf(w);
        // At the same position only a strictly longer word wins, so with equal lengths the earlier
        // entry of the list stays.
        if (at >= 0 && (bestAt < 0 || at < bestAt || (at == bestAt && w.size() > bestLength))) {
            first = unit;
            bestAt = at;
            bestLength = w.size();
        }
    }
    if (bestAt >= 0)
        t = Trimmed(t.left(bestAt));

    // With no separator the whole text is one part in the first unit, e.g. "1.5" read as days.
    const QStringList parts = t.split(separator);
    Extended magnitude = 0;
    bool negative = false;
    Extended divisor = 1;
    // Each later part moves one unit down, so with StrDays "days" the text "-1:12 days" reads 12
    // hours: magnitude 1 + 12/24, giving -1.5 days.
    int unit = first;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        Extended p = 0;
        if (!TextToFloat(parts.at(i), S, p)) {
            p = 0;
            readable = false;
        }
        if (i == 0) {
            // The sign of the first part is the sign of the whole text ("-1:12" is minus 1.5 days),
            // "-0:12" included.
            negative = std::signbit(p);
            magnitude = std::fabs(p);
            continue;
        }
        if (unit < dtMilliseconds)
            ++unit;
        // The divisor accumulates: in days, the third part is divided by 24·60 = 1440 and the
        // fourth by 1440·60.
        divisor *= static_cast<Extended>(UnitFactor[unit]);
        magnitude += p / divisor;
    }
    const Extended v = negative ? -magnitude : magnitude;

    // A fresh record, so nothing from the caller's record is kept; the SetAs… call below marks it
    // as a value.
    result = TKrvDuration();
    switch (first) {
    case dtWeeks:
        result.SetAsWeeks(v);
        break;
    case dtHours:
        result.SetAsHours(v);
        break;
    case dtMinutes:
        result.SetAsMinutes(v);
        break;
    case dtSeconds:
        result.SetAsSeconds(v);
        break;
    case dtMilliseconds:
        result.SetAsMilliseconds(v);
        break;
    case dtDays:
    default:
        result.SetAsDays(v);
        break;
    }
    return readable;
}

QString DefaultDurationToText(const TKrvDuration &duration, TKrvDurationDisplay display, bool showThousands,
                              bool blankWhenZero, bool trim, QChar separator, int decimals, bool addUnits)
{
    TKrvDurationStrings words;
    // The words are built again on every call; RegionalFormatSettings supplies the number format.
    words.SetDefaults();
    return DurationToText(duration, display, RegionalFormatSettings(), showThousands, blankWhenZero, trim, separator,
                          decimals, addUnits, words);
}

TKrvDuration DefaultTextToDuration(const QString &text, QChar separator)
{
    TKrvDurationStrings words;
    words.SetDefaults();
    return TextToDuration(text, RegionalFormatSettings(), words, separator);
}

QString DefaultDurationTypeText(TKrvDurationType type)
{
    TKrvDurationStrings words;
    words.SetDefaults();
    return DurationTypeText(type, words);
}

std::optional<TKrvDurationType> DurationTypeFromName(std::string_view name)
{
    // Matched exactly and with case, so "Days" or "day" finds nothing here.
    static constexpr std::pair<std::string_view, TKrvDurationType> names[] = {
        {"weeks", dtWeeks},     {"days", dtDays},       {"hours", dtHours},
        {"minutes", dtMinutes}, {"seconds", dtSeconds}, {"milliseconds", dtMilliseconds}};
    for (const auto &[text, type] : names)
        if (name == text)
            return type;
    return std::nullopt;
}

std::optional<TKrvDurationType> DurationTypeFromWord(const QString &word, const TKrvDurationStrings &words)
{
    // The lower-cased word is compared with Words' own words and the short forms; the name lookup
    // below uses the word as typed.
    const QString w = word.toLower();
    const std::pair<TKrvDurationType, QString> own[] = {
        {dtWeeks, words.StrWeeks},     {dtDays, words.StrDays},       {dtHours, words.StrHours},
        {dtMinutes, words.StrMinutes}, {dtSeconds, words.StrSeconds}, {dtMilliseconds, words.StrMilliseconds}};
    for (const auto &[type, text] : own) {
        const QString t = text.toLower();
        // A Words' word ending in "s" also accepts that word without the "s": with StrDays "days",
        // "Day" gives dtDays.
        if (!t.isEmpty() && (w == t || (t.endsWith(u's') && w == t.chopped(1))))
            return type;
    }
    if (const auto type = DurationTypeFromName(word.toStdString()))
        return type;
    static constexpr std::pair<const char *, TKrvDurationType> english[] = {
        {"week", dtWeeks}, {"day", dtDays}, {"hour", dtHours}, {"minute", dtMinutes}, {"min", dtMinutes},
        {"mins", dtMinutes}, {"second", dtSeconds}, {"sec", dtSeconds}, {"secs", dtSeconds},
        {"millisecond", dtMilliseconds}, {"msec", dtMilliseconds}, {"msecs", dtMilliseconds}, {"ms", dtMilliseconds}};
    for (const auto &[name, type] : english)
        if (w == QLatin1StringView(name))
            return type;
    return std::nullopt;
}

TKrvStrictDurationText StrictDurationText(const QString &text, const TFormatSettings &S,
                                          const TKrvDurationStrings &words)
{
    TKrvStrictDurationText result;
    // Counted before the pattern, which gives up on very long texts and would call them invalid.
    if (text.count(u':') >= TKrvStrictDurationText::MaxParts) {
        result.Error = TKrvStrictDurationText::TooManyParts;
        return result;
    }
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?)\s*([0-9]+(?:[.,][0-9]+)?(?:\s*:\s*[0-9]+(?:[.,][0-9]+)?)*)\s*(\p{L}*)$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) {
        result.Error = TKrvStrictDurationText::Invalid;
        return result;
    }
    QString numbers = m.captured(2);
    // Spaces beside the colons are removed; the sign's own spacing is dropped because the sign is
    // captured separately.
    numbers.remove(u' ');
    for (QChar &c : numbers) {
        // Characters other than "." and ",", and the regional separator itself, pass unchanged.
        if ((c != u'.' && c != u',') || c == S.DecimalSeparator)
            continue;
        // A "," that is not the regional decimal separator would be a thousands separator, which
        // a duration's parts never have.
        if (c == u',') {
            result.Error = TKrvStrictDurationText::Invalid;
            return result;
        }
        // A "." is taken as a decimal point: with a regional "," the text "1.5" becomes "1,5".
        c = S.DecimalSeparator;
    }
    for (const QStringView part : QStringView(numbers).split(u':')) {
        // strtold is given "." as the decimal point whatever S says, and only an infinite result
        // is refused.
        const std::string digits = part.toString().replace(S.DecimalSeparator, u'.').toStdString();
        if (std::isinf(std::strtold(digits.c_str(), nullptr))) {
            result.Error = TKrvStrictDurationText::OutOfRange;
            return result;
        }
    }
    // The sign is joined directly to the numbers, so "- 1 : 30" becomes "-1:30".
    result.Text = m.captured(1) + numbers;
    const QString word = m.captured(3);
    if (!word.isEmpty()) {
        const auto unit = DurationTypeFromWord(word, words);
        if (!unit) {
            result.Error = TKrvStrictDurationText::UnknownUnit;
            result.UnknownWord = word;
            // The text is emptied so that no caller uses a partial result alongside the error.
            result.Text.clear();
            return result;
        }
        // The typed word is replaced by Words' word for that unit, e.g. "mins" becomes StrMinutes.
        result.Text += u' ' + DurationTypeText(*unit, words);
    }
    return result;
}
