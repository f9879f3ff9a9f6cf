#pragma once
// How each value edit writes its value and reads it back: through the linked formatter while the
// formatter's section for that kind of value is active, else through the library's own
// conversions under the regional settings. The readers answer whether the text read, so an edit
// can refuse text that is no value instead of taking it as 0. Qt Core only: the edits call these,
// and so can a test without a display.
//
// Also what leaving an edit makes of its text (KrvEditTexts::ReadLeaving): the value, null, or a
// refusal with the message the user is shown.

#include "KrvCalendarDurations.h"
#include "KrvCalendarGlobals.h"
#include "KrvDateTimeTypes.h"
#include "KrvExceptions.h"
#include "KrvFormatSettingsRecord.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class TKrvFormatter;
class TKrvDateFormatter;

namespace KrvEditTexts {

// The formatter's date formatter while its date settings are active, else one with the library's
// defaults (Gregorian, regional settings).
const TKrvDateFormatter &ActiveDateFormatter(const TKrvFormatter *f);
// The record numbers are read and written with: the formatter's integer record while its integer
// settings are active, else the regional one. It decides the separators an edit accepts.
const TFormatSettings &NumberSettings(const TKrvFormatter *f);
// The formatter's float record while its float settings are active, else the regional one.
const TFormatSettings &FloatSettings(const TKrvFormatter *f);
// What a null edit shows: the formatter's null text while its null settings are active, else
// "<empty>".
QString NullText(const TKrvFormatter *f);

QString IntToText(std::int32_t value, const TKrvFormatter *f, bool blankWhenZero);
bool TextToInt(const QString &text, const TKrvFormatter *f, std::int32_t &value);
QString Int64ToText(std::int64_t value, const TKrvFormatter *f, bool blankWhenZero);
bool TextToInt64(const QString &text, const TKrvFormatter *f, std::int64_t &value);

struct TKrvFloatTextOptions {
    int DecimalPlaces = 4;
    bool DecimalOverride = false; // with a formatter: DecimalPlaces instead of the formatter's
    bool SciNotation = false;     // with a formatter: its scientific form
    bool BlankWhenZero = false;
};
QString FloatToText(Extended value, const TKrvFormatter *f, const TKrvFloatTextOptions &options);
bool TextToFloat(const QString &text, const TKrvFormatter *f, Extended &value);

// Upper-case hexadecimal, as 8 digits with leading zeros when zeroPad.
QString HexToText(std::uint32_t value, const TKrvFormatter *f, bool zeroPad);
bool TextToHex(const QString &text, const TKrvFormatter *f, std::uint32_t &value);
QString HexToBinaryText(std::uint32_t value, const TKrvFormatter *f);

// With useEra the year with its era word ("44 BC"), else as an integer ("-43").
QString YearToText(std::int32_t value, const TKrvFormatter *f, bool useEra);
// Either form, era words included.
bool TextToYear(const QString &text, const TKrvFormatter *f, std::int32_t &value);

// The date in the calendar of the active date formatter, with era.
QString RefDateToText(TKrvRefDate value, const TKrvFormatter *f);
bool TextToRefDate(const QString &text, const TKrvFormatter *f, TKrvRefDate &value);
TKrvCalendarType CalendarTypeUsed(const TKrvFormatter *f);

// A time of day (the day fraction of value).
QString TimeToText(TDateTime value, const TKrvFormatter *f);
bool TextToTime(const QString &text, const TKrvFormatter *f, TDateTime &value);

struct TKrvDurationTextOptions {
    TKrvDurationDisplay Display = ddDHMS;
    bool ShowUnits = true;
    int DecimalPlaces = 2;
};
QString DurationToText(const TKrvDuration &value, const TKrvFormatter *f, const TKrvDurationTextOptions &options);
bool TextToDuration(const QString &text, const TKrvFormatter *f, TKrvDuration &value);

// ---------------------------------------------------------------------------------------------
// Leaving an edit

// "Your entered Value is not acceptable!": text that does not read as a value of the edit.
QString UnreadableMessage();

template <typename T>
struct TKrvLeaveReading {
    enum TKind : std::uint8_t { lrValue, lrNull, lrRefused };
    TKind Kind = lrValue;
    T Value{};
    bool Corrected = false; // the bounds moved the value to a limit
    QString Message;        // lrRefused: what the user is told
};

// What leaving an edit makes of its text:
// - text that equals the current display (keepSameText) keeps the current value, which may be
//   more precise than its display;
// - the empty text is emptyValue when given (the zero of an edit whose zero shows as empty), else
//   null;
// - text that does not read is refused with UnreadableMessage();
// - a value is then checked by inBounds (when given): a False answer with the value moved is a
//   correction, a raised EMathError a refusal with its message, a False answer with the value left
//   alone the value as it is.
template <typename T, typename Read, typename InBounds>
TKrvLeaveReading<T> ReadLeaving(const QString &text, bool keepSameText, const QString &currentText, const T &current,
                                const std::optional<T> &emptyValue, Read &&read, InBounds &&inBounds)
{
    TKrvLeaveReading<T> r;
    const QString t = text.trimmed();
    if (keepSameText && t == currentText.trimmed()) {
        r.Value = current;
    } else if (t.isEmpty()) {
        if (!emptyValue) {
            r.Kind = TKrvLeaveReading<T>::lrNull;
            return r;
        }
        r.Value = *emptyValue;
    } else if (!read(t, r.Value)) {
        r.Kind = TKrvLeaveReading<T>::lrRefused;
        r.Message = UnreadableMessage();
        r.Value = current;
        return r;
    }
    try {
        T checked = r.Value;
        const bool accepted = inBounds(checked);
        r.Corrected = !accepted && !(checked == r.Value);
        r.Value = checked;
    } catch (const EKrvException &e) {
        r.Kind = TKrvLeaveReading<T>::lrRefused;
        r.Message = e.Message();
        r.Value = current;
    }
    return r;
}

} // namespace KrvEditTexts
