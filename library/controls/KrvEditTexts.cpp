/*
 * Implements the writers and readers the value edits use. Each conversion first asks whether the
 * linked formatter's section for its kind of value is active: two unnamed helpers answer that for
 * integers and floats, and ActiveDateFormatter answers it for dates. The conversion then calls
 * that formatter, or else the library's own function under RegionalFormatSettings(). Nothing is
 * cached, so switching a section off changes the very next conversion. The 32-bit integer writer
 * hands its work to the 64-bit one, while the year, date, time and duration functions always go
 * through ActiveDateFormatter.
 */
#include "KrvEditTexts.h"

#include "KrvFormattersComponents.h"
#include "KrvMathConvert.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesGlobals.h"

#include <cmath>

namespace KrvEditTexts {

namespace {

// Null both when there is no formatter and when its integer section is off, so callers need only
// one test on the result.
const TKrvIntegerFormatter *ActiveIntegerFormatter(const TKrvFormatter *f)
{
    return f && f->IntegerSettings()->Active() ? f->IntegerFormatter() : nullptr;
}

const TKrvFloatFormatter *ActiveFloatFormatter(const TKrvFormatter *f)
{
    return f && f->FloatSettings()->Active() ? f->FloatFormatter() : nullptr;
}

} // namespace

// The fallback is a function-local static. It is built once, the first time it is needed, and the
// returned reference stays valid after the call.
const TKrvDateFormatter &ActiveDateFormatter(const TKrvFormatter *f)
{
    if (f && f->DateSettings()->Active())
        return *f->DateFormatter();
    static const TKrvDateFormatter library;
    return library;
}

const TFormatSettings &NumberSettings(const TKrvFormatter *f)
{
    if (const TKrvIntegerFormatter *i = ActiveIntegerFormatter(f))
        return i->EffectiveSettings();
    return RegionalFormatSettings();
}

const TFormatSettings &FloatSettings(const TKrvFormatter *f)
{
    if (const TKrvFloatFormatter *x = ActiveFloatFormatter(f))
        return x->EffectiveSettings();
    return RegionalFormatSettings();
}

// Like the other functions, the formatter's null text counts only while its null section is
// active.
QString NullText(const TKrvFormatter *f)
{
    if (f && f->NullSettings()->Active())
        return f->NullFormatter()->NullStr();
    return GlobalString(rgEmpty);
}

QString IntToText(std::int32_t value, const TKrvFormatter *f, bool blankWhenZero)
{
    // Widening to 64 bits loses nothing, so the 32-bit writer shares the zero blanking and the
    // formatter choice of Int64ToText.
    return Int64ToText(value, f, blankWhenZero);
}

bool TextToInt(const QString &text, const TKrvFormatter *f, std::int32_t &value)
{
    if (const TKrvIntegerFormatter *i = ActiveIntegerFormatter(f))
        return i->TryStrToInt(text, value);
    return ::TextToInt(text, RegionalFormatSettings(), value);
}

QString Int64ToText(std::int64_t value, const TKrvFormatter *f, bool blankWhenZero)
{
    // Blanking is tested before the formatter is chosen, so with blankWhenZero a zero is empty
    // text even under an active formatter.
    if (blankWhenZero && value == 0)
        return QString();
    if (const TKrvIntegerFormatter *i = ActiveIntegerFormatter(f))
        return i->Int64ToStr(value);
    return PlainIntToStr(value, RegionalFormatSettings(), false, false);
}

bool TextToInt64(const QString &text, const TKrvFormatter *f, std::int64_t &value)
{
    if (const TKrvIntegerFormatter *i = ActiveIntegerFormatter(f))
        return i->TryStrToInt64(text, value);
    return ::TextToInt64(text, RegionalFormatSettings(), value);
}

QString FloatToText(Extended value, const TKrvFormatter *f, const TKrvFloatTextOptions &options)
{
    // The comparison is also true for negative zero, which blanks as well.
    if (options.BlankWhenZero && value == 0)
        return QString();
    if (const TKrvFloatFormatter *x = ActiveFloatFormatter(f)) {
        // DecimalPlaces replaces the formatter's own decimals only when DecimalOverride is set, in
        // both the scientific and the plain form.
        if (options.SciNotation)
            return options.DecimalOverride ? x->ExtendedToSciStr(value, options.DecimalPlaces) : x->ExtendedToSciStr(value);
        return options.DecimalOverride ? x->ExtendedToStr(value, options.DecimalPlaces) : x->ExtendedToStr(value);
    }
    // Without an active formatter, DecimalPlaces always applies and SciNotation and
    // DecimalOverride have no effect.
    return ::FloatToText(RegionalFormatSettings(), options.DecimalPlaces, false, false, false, false, value);
}

bool TextToFloat(const QString &text, const TKrvFormatter *f, Extended &value)
{
    bool ok = false;
    // Both readers write into value directly, so on a false answer value may already hold what was
    // read.
    if (const TKrvFloatFormatter *x = ActiveFloatFormatter(f))
        ok = x->TryStrToExtended(text, value);
    else
        ok = ::TextToFloat(text, RegionalFormatSettings(), value);
    // "INF" and "NAN" are texts the writers produce, not values an edit can hold.
    return ok && std::isfinite(value);
}

QString HexToText(std::uint32_t value, const TKrvFormatter *f, bool zeroPad)
{
    // With zeroPad the result is exactly 8 digits, the width of a 32-bit value, for example 255
    // gives "000000FF".
    if (const TKrvIntegerFormatter *i = ActiveIntegerFormatter(f))
        return zeroPad ? i->FixedUIntToZeroHex(value, 8) : i->FixedUIntToHex(value);
    const TFormatSettings &s = RegionalFormatSettings();
    return zeroPad ? UIntToZeroHexText(value, 8, s, egNone, false) : UIntToHexText(value, s, false, egNone);
}

bool TextToHex(const QString &text, const TKrvFormatter *f, std::uint32_t &value)
{
    // The reader does not depend on zeroPad: the same reader takes text with or without leading
    // zeros.
    if (const TKrvIntegerFormatter *i = ActiveIntegerFormatter(f))
        return i->TryHexToFixedUInt(text, value);
    return HexTextToUInt(text, RegionalFormatSettings(), value);
}

QString HexToBinaryText(std::uint32_t value, const TKrvFormatter *f)
{
    if (const TKrvIntegerFormatter *i = ActiveIntegerFormatter(f))
        return i->FixedUIntToBinary(value);
    return UIntToBinaryText(value, RegionalFormatSettings(), false, egNone);
}

QString YearToText(std::int32_t value, const TKrvFormatter *f, bool useEra)
{
    // Without useEra the year goes through IntToText. It then follows the integer formatter, not
    // the date formatter, and a zero year is never blanked.
    if (useEra)
        return ActiveDateFormatter(f).YearToStr(value);
    return IntToText(value, f, false);
}

bool TextToYear(const QString &text, const TKrvFormatter *f, std::int32_t &value)
{
    // Reading always goes through the date formatter, whatever useEra was when the text was
    // written.
    return ActiveDateFormatter(f).TryStrToYear(text, value);
}

QString RefDateToText(TKrvRefDate value, const TKrvFormatter *f)
{
    return ActiveDateFormatter(f).RefDateToEraStr(value);
}

bool TextToRefDate(const QString &text, const TKrvFormatter *f, TKrvRefDate &value)
{
    return ActiveDateFormatter(f).TryStrToRefDate(text, value);
}

TKrvCalendarType CalendarTypeUsed(const TKrvFormatter *f)
{
    // Unlike ActiveDateFormatter, this takes the formatter's calendar even while its date settings
    // are off. Only a missing formatter means Gregorian.
    return f ? f->DateFormatter()->CalendarType() : krvGregorian;
}

QString TimeToText(TDateTime value, const TKrvFormatter *f)
{
    return ActiveDateFormatter(f).TimeToStr(value);
}

bool TextToTime(const QString &text, const TKrvFormatter *f, TDateTime &value)
{
    return ActiveDateFormatter(f).TryStrToTime(text, value);
}

QString DurationToText(const TKrvDuration &value, const TKrvFormatter *f, const TKrvDurationTextOptions &options)
{
    return ActiveDateFormatter(f).DurationToStr(value, options.Display, options.DecimalPlaces, options.ShowUnits);
}

bool TextToDuration(const QString &text, const TKrvFormatter *f, TKrvDuration &value)
{
    return ActiveDateFormatter(f).TryStrToDuration(text, value);
}

QString UnreadableMessage()
{
    return GlobalString(rgYourEnteredValueIsNotAcceptable);
}

} // namespace KrvEditTexts
