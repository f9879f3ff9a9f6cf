/*
 * Implements the 32-bit and 64-bit integer edits, the extended-float edit and the unsigned hex
 * edit. Each edit supplies Format and Read through KrvEditTexts. The integer edits pass the
 * blank-zero flag, and the float edit gathers its decimals, scientific and blank options into one
 * record. The float edit scales a value only on its way to and from the text, and while thousands
 * grouping is on it regroups only the whole-number part of the text being typed. Every option
 * setter redraws the text only on a real change.
 */
#include "KrvWidgetsEditsNumeric.h"

#include "KrvCompare.h"
#include "KrvMathConvert.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// TKrvIntEdit, TKrvInt64Edit

TKrvIntEdit::TKrvIntEdit(QWidget *parent)
    : TKrvNumericEdit(parent)
{
    resize(80, 21);
    DisplayText();
}

QString TKrvIntEdit::Format(const std::int32_t &value) const
{
    // With FBlankOverride set, zero formats as empty text.
    return KrvEditTexts::IntToText(value, Formatter(), FBlankOverride);
}

bool TKrvIntEdit::Read(const QString &text, std::int32_t &value) const
{
    return KrvEditTexts::TextToInt(text, Formatter(), value);
}

TKrvInt64Edit::TKrvInt64Edit(QWidget *parent)
    : TKrvNumericEdit(parent)
{
    resize(100, 21);
    DisplayText();
}

QString TKrvInt64Edit::Format(const std::int64_t &value) const
{
    return KrvEditTexts::Int64ToText(value, Formatter(), FBlankOverride);
}

bool TKrvInt64Edit::Read(const QString &text, std::int64_t &value) const
{
    return KrvEditTexts::TextToInt64(text, Formatter(), value);
}

// ---------------------------------------------------------------------------------------------
// TKrvFloatEdit

TKrvFloatEdit::TKrvFloatEdit(QWidget *parent)
    : TKrvNumericEdit(parent)
{
    resize(100, 21);
    DisplayText();
}

void TKrvFloatEdit::SetScaleFactor(Extended value)
{
    // A zero factor becomes 1, because Read divides by the factor and a zero factor would make
    // every typed number non-finite.
    if (value == 0)
        value = 1;
    if (value == FScaleFactor)
        return;
    FScaleFactor = value;
    DisplayText();
}

void TKrvFloatEdit::SetDisplayScaled(bool value)
{
    if (value == FDisplayScaled)
        return;
    FDisplayScaled = value;
    DisplayText();
}

void TKrvFloatEdit::SetDecimalPlaces(int value)
{
    value = std::clamp(value, 0, 18);
    if (value == FDecimalPlaces)
        return;
    FDecimalPlaces = value;
    DisplayText();
}

void TKrvFloatEdit::SetDecimalOverride(bool value)
{
    if (value == FDecimalOverride)
        return;
    FDecimalOverride = value;
    DisplayText();
}

void TKrvFloatEdit::SetAllowSciNotation(bool value)
{
    if (value == FAllowSciNotation)
        return;
    FAllowSciNotation = value;
    DisplayText();
}

QString TKrvFloatEdit::Format(const Extended &value) const
{
    KrvEditTexts::TKrvFloatTextOptions o;
    o.DecimalPlaces = FDecimalPlaces;
    o.DecimalOverride = FDecimalOverride;
    o.SciNotation = FAllowSciNotation;
    o.BlankWhenZero = FBlankOverride;
    // The value is scaled only for display: a stored 0.25 with factor 100 shows as 25.
    return KrvEditTexts::FloatToText(FDisplayScaled ? value * FScaleFactor : value, Formatter(), o);
}

bool TKrvFloatEdit::Read(const QString &text, Extended &value) const
{
    Extended v = 0;
    if (!KrvEditTexts::TextToFloat(text, Formatter(), v))
        return false;
    // The inverse of Format: typed 25 with factor 100 stores 0.25, and a non-finite result such as
    // an overflow is rejected.
    value = FDisplayScaled ? v / FScaleFactor : v;
    return std::isfinite(value);
}

bool TKrvFloatEdit::AcceptChar(QChar c) const
{
    if (TKrvNumericEdit::AcceptChar(c))
        return true;
    // The decimal separator comes from the float settings, so it follows the formatter's locale.
    if (c == KrvEditTexts::FloatSettings(Formatter()).DecimalSeparator)
        return true;
    // The exponent letter is accepted in either case, and only while scientific notation is
    // allowed.
    return FAllowSciNotation && (c == u'E' || c == u'e');
}

bool TKrvFloatEdit::SameValue(const Extended &a, const Extended &b) const
{
    return SameFloat<Extended>(a, b);
}

bool TKrvFloatEdit::ShowsThousands(const TKrvFormatter *f) const
{
    // Grouping is never shown alongside scientific notation.
    return f->FloatSettings()->Active() && f->FloatFormatter()->ShowThousands() && !FAllowSciNotation;
}

void TKrvFloatEdit::RegroupThousands()
{
    const TKrvFormatter *f = Formatter();
    if (!f || !ShowsThousands(f))
        return;
    // Only the whole part is regrouped: the decimals being typed stay as they are.
    const TFormatSettings &s = KrvEditTexts::FloatSettings(f);
    const QString text = QLineEdit::text();
    // Text before the first decimal separator is taken as the whole part, and the decimals are
    // kept verbatim.
    const qsizetype dec = text.indexOf(s.DecimalSeparator);
    const QString whole = dec < 0 ? text : text.left(dec);
    qsizetype start = 0;
    // Skips a leading prefix such as a sign, so that it survives the regrouping unchanged.
    while (start < whole.size() && !whole.at(start).isDigit())
        ++start;
    QString digits;
    for (qsizetype i = start; i < whole.size(); ++i) {
        if (whole.at(i).isDigit())
            digits += whole.at(i);
        else if (whole.at(i) != s.ThousandSeparator)
            return;
    }
    GroupDigits(digits, s, f->FloatFormatter()->LakhFormatting());
    const QString grouped = whole.left(start) + digits + (dec < 0 ? QString() : text.mid(dec));
    if (grouped == text)
        return;
    // The caret keeps its distance from the end: "12345" with the caret after the 3 (2 from the
    // end) becomes "12,345" with the caret at position 4, still after the 3.
    const qsizetype fromEnd = text.size() - cursorPosition();
    SetVisibleText(grouped);
    setCursorPosition(static_cast<int>(std::max<qsizetype>(0, grouped.size() - fromEnd)));
}

// ---------------------------------------------------------------------------------------------
// TKrvHexEdit

TKrvHexEdit::TKrvHexEdit(QWidget *parent)
    : TKrvValueEdit(parent, 0)
{
    resize(80, 21);
    // Twenty characters are enough for every unsigned 32-bit value in hex.
    setMaxLength(20);
    DisplayText();
}

QString TKrvHexEdit::AsBinary() const
{
    return KrvEditTexts::HexToBinaryText(Value(), Formatter());
}

void TKrvHexEdit::SetZeroPad(bool value)
{
    if (value == FZeroPad)
        return;
    FZeroPad = value;
    DisplayText();
}

QString TKrvHexEdit::Format(const std::uint32_t &value) const
{
    return KrvEditTexts::HexToText(value, Formatter(), FZeroPad);
}

bool TKrvHexEdit::Read(const QString &text, std::uint32_t &value) const
{
    return KrvEditTexts::TextToHex(text, Formatter(), value);
}

bool TKrvHexEdit::AcceptChar(QChar c) const
{
    const char16_t u = c.unicode();
    // Only ASCII hex digits pass; no sign or prefix character is accepted.
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}
