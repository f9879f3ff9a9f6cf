#pragma once
// Lengths of time independent of any calendar, and the calendar distance between two dates.
//
// TKrvDuration keeps a magnitude in five fields (days down to milliseconds) and the sign apart in
// FNegative. The field setters store what they are given; AdjustDuration (and every write of a
// length such as SetAsDays) normalises to days ≥ 0, hours 0..23, minutes and seconds 0..59,
// milliseconds 0..999, rounding to the nearest millisecond.
//
// The texts come in two forms, both chosen by a TKrvDurationDisplay:
//   grouped      ‘1:02:03:04’ — the first unit as a whole number, then one part per smaller unit
//                down to the last, the last one with decimals;
//   single unit  ‘26.05’      — the length in one unit with decimals.
// A negative duration carries one "-" in front of the whole text (‘-0:12’ is minus half a day), and
// the reader takes a sign on the first part for the whole text, so every text written is read back.
// Nothing here raises: unreadable parts of a text count as 0, unknown enumeration values fall back
// to days.
//
//   TKrvDuration d = TKrvDuration::Create(1, 2, 3, 4.25);
//   DurationToText(d, ddDHMS, S, false, false, false, u':', 0, true, words);  // "1:02:03:04 days"
//   TextToDuration(QStringLiteral("90 mins"), S, words, u':').AsHours();       // 1.5

#include "KrvCalendarGlobals.h"
#include "KrvDateTimeTypes.h"
#include "KrvFormatSettingsRecord.h"

#include <QChar>
#include <QString>
#include <concepts>
#include <optional>
#include <string_view>
#include <cstdint>

struct TKrvDuration {
    QString FNull;               // "N" while the record holds a value; anything else is null
    bool FNegative = false;
    std::int32_t FDays = 0;
    std::int32_t FHours = 0;
    std::int32_t FMinutes = 0;
    std::int32_t FSeconds = 0;
    std::int32_t FMilliseconds = 0;

    // A declared record is null.
    TKrvDuration() = default;
    // A number of days, normalised as SetAsDays does. Only floating-point values convert: a bare
    // integer would not say its unit.
    template <std::floating_point F>
    TKrvDuration(F days)
    {
        SetAsDays(static_cast<Extended>(days));
    }

    // Seconds may carry a fraction: it becomes milliseconds, rounded half to even.
    static TKrvDuration Create(std::int32_t days, std::int32_t hours, std::int32_t minutes, double seconds);

    // Stores the five values as a positive length, then normalises (a negative total sets FNegative).
    void Encode(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                std::int32_t milliseconds);
    void AdjustDuration();
    void Decode(std::int32_t &days, std::int32_t &hours, std::int32_t &minutes, std::int32_t &seconds,
                std::int32_t &milliseconds) const;

    // Holds a value of zero; the sign is kept.
    void Clear();
    bool IsNull() const { return FNull != NotNullMark(); }
    // True: cleared and null. False: holds its fields as a value.
    void SetNull(bool value);
    void Assign(const TKrvDuration &value);
    // Not null and all five fields 0, whatever the sign.
    bool IsZero() const;

    std::int32_t Days() const { return FDays; }
    std::int32_t Hours() const { return FHours; }
    std::int32_t Minutes() const { return FMinutes; }
    std::int32_t Seconds() const { return FSeconds; }
    std::int32_t Milliseconds() const { return FMilliseconds; }
    // Mark a value and store the field without normalising.
    void SetDays(std::int32_t value) { SetField(FDays, value); }
    void SetHours(std::int32_t value) { SetField(FHours, value); }
    void SetMinutes(std::int32_t value) { SetField(FMinutes, value); }
    void SetSeconds(std::int32_t value) { SetField(FSeconds, value); }
    void SetMilliseconds(std::int32_t value) { SetField(FMilliseconds, value); }
    double SecondsAndFraction() const { return FSeconds + FMilliseconds / 1000.0; }

    // The signed length in one unit, from the fields as they stand (also while null or not
    // normalised). The sum is exact in milliseconds and divided once, so AsMilliseconds is a whole
    // number and AsDays of 36 hours is exactly 1.5.
    Extended AsDays() const;
    Extended AsWeeks() const;
    Extended AsHours() const;
    Extended AsMinutes() const;
    Extended AsSeconds() const;
    Extended AsMilliseconds() const;
    // The signed length of the fields in milliseconds (64 bits hold any five 32-bit fields).
    std::int64_t TotalMilliseconds() const;

    // Sets the duration to x units and normalises. The fraction of a day is rounded to the
    // millisecond; one that rounds up to a whole day adds that day (1.9999999999 days is 2 days).
    // NaN counts as 0; a magnitude beyond 2147483647 days is held as 2147483647 days.
    void SetAsDays(Extended x);
    void SetAsWeeks(Extended x) { SetAsDays(x * 7); }
    void SetAsHours(Extended x) { SetAsDays(x / 24); }
    void SetAsMinutes(Extended x) { SetAsDays(x / 1440); }
    void SetAsSeconds(Extended x) { SetAsDays(x / 86400); }
    void SetAsMilliseconds(Extended x) { SetAsDays(x / 86400000); }

    // Two nulls are equal and a null differs from every value; values compare sign and fields.
    friend bool operator==(const TKrvDuration &a, const TKrvDuration &b);

    static const QString &NotNullMark();

private:
    void SetField(std::int32_t &field, std::int32_t value);
};

// Years, months and days between two dates.
struct TKrvYMDDuration {
    QString FNull;
    std::int32_t FYears = 0;
    std::int32_t FMonths = 0;
    std::int32_t FDays = 0;

    bool IsNull() const { return FNull != TKrvDuration::NotNullMark(); }
    void Encode(std::int32_t years, std::int32_t months, std::int32_t days);
    void Decode(std::int32_t &years, std::int32_t &months, std::int32_t &days) const;
    void Clear();
    // From the earlier to the later date, never negative.
    void SetDurationFromRefDates(TKrvRefDate rd1, TKrvRefDate rd2, TKrvCalendarType calendarType);

    std::int32_t Years() const { return FYears; }
    std::int32_t Months() const { return FMonths; }
    std::int32_t Days() const { return FDays; }
    void SetYears(std::int32_t value) { FYears = value; }
    void SetMonths(std::int32_t value) { FMonths = value; }
    void SetDays(std::int32_t value) { FDays = value; }
};

// The first and last unit of a display. An unknown display gives days to days.
void DisplayUnits(TKrvDurationDisplay display, TKrvDurationType &first, TKrvDurationType &last);
// The display from first down to last. A last unit at or above the first, or unknown, gives the
// single-unit display of the first (milliseconds always give ddmsec); an unknown first unit gives
// ddD. Never ddAll.
TKrvDurationDisplay DisplayFromUnits(TKrvDurationType first, TKrvDurationType last);

// The word of one unit from Words; the empty text for an unknown unit.
QString DurationTypeText(TKrvDurationType type, const TKrvDurationStrings &words);

// The duration in the grouped or single-unit form of Display.
// - BlankWhenZero: a zero duration gives the empty text.
// - ShowThousands: the first unit's whole number grouped by S.ThousandSeparator.
// - Trim: trailing zeros of the decimals dropped.
// - Separator: between the parts of the grouped form.
// - Decimals: 0..18 (others are taken as the nearer limit), of the single unit or of the last part
//   of the grouped form. Every part but the first has at least two digits and milliseconds three;
//   a last part that rounds up to its unit carries into the part on its left (59.999 s with ddMS
//   and no decimals is "1:00").
// - AddUnits: " " and the word of the first unit appended.
QString DurationToText(const TKrvDuration &duration, TKrvDurationDisplay display, const TFormatSettings &S,
                       bool showThousands, bool blankWhenZero, bool trim, QChar separator, int decimals,
                       bool addUnits, const TKrvDurationStrings &words);

// Reads a text of either form. The unit word that starts first in the text (compared without case;
// of two starting together the longer, so "msecs" is not "secs") names the first unit, days without
// one; the text before it is split at Separator into parts of the first unit and the smaller ones after
// it (further parts after milliseconds are thousandths of the one before). Numbers are read with S;
// an unreadable part counts as 0. The result always holds a value.
TKrvDuration TextToDuration(const QString &text, const TFormatSettings &S, const TKrvDurationStrings &words,
                            QChar separator);
// The same reading, answering False when a part is not a number (an empty text, a stray word, two
// separators in a row); the duration is then the one TextToDuration gives.
bool TryTextToDuration(const QString &text, const TFormatSettings &S, const TKrvDurationStrings &words,
                       QChar separator, TKrvDuration &result);

// The unit of an English unit name as options and scripts give it ("weeks" … "milliseconds").
std::optional<TKrvDurationType> DurationTypeFromName(std::string_view name);
// The unit a word of a typed duration names: Words' word, the same without its final "s", an
// English unit name or one of its usual short forms ("min", "secs", "ms" …). Without case.
std::optional<TKrvDurationType> DurationTypeFromWord(const QString &word, const TKrvDurationStrings &words);

// The check of a typed duration that must be read exactly (scripts, the command line), where
// TextToDuration takes anything: an optional sign, numbers separated by ":" and at most one unit
// word. A "." is a decimal point whatever S says; S's own separator is accepted too. On success
// Text is the same duration as TextToDuration with ":" reads it (S's decimal separator, Words'
// unit word).
//
// Limits: at most MaxParts numbers, each one within the range of a long double (a larger number
// would read as infinity and end as a wrong duration, so it is refused as OutOfRange).
struct TKrvStrictDurationText {
    enum TError : std::uint8_t { None, Invalid, UnknownUnit, TooManyParts, OutOfRange };
    static constexpr int MaxParts = 1000;
    TError Error = None;
    QString Text;
    QString UnknownWord; // the word, for UnknownUnit
};
TKrvStrictDurationText StrictDurationText(const QString &text, const TFormatSettings &S,
                                          const TKrvDurationStrings &words);

// The same with the regional settings and the default words of the current language, for callers
// without a date formatter.
QString DefaultDurationToText(const TKrvDuration &duration, TKrvDurationDisplay display, bool showThousands,
                              bool blankWhenZero, bool trim, QChar separator, int decimals, bool addUnits);
TKrvDuration DefaultTextToDuration(const QString &text, QChar separator);
QString DefaultDurationTypeText(TKrvDurationType type);
