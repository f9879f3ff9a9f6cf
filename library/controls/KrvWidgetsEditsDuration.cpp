/*
 * Implements the duration edit over a TKrvDuration record. Text is shown and read through
 * KrvEditTexts with the edit's FOptions. Each per-unit setter builds a fresh record through a
 * member-function pointer. Null records and unusable variants set the null state, and each display
 * option redraws only when it actually changes.
 */
#include "KrvWidgetsEditsDuration.h"

#include <algorithm>

TKrvDurationEdit::TKrvDurationEdit(QWidget *parent)
    : TKrvValueEdit(parent, TKrvDuration(0.0))
{
    resize(120, 21);
    DisplayText();
}

void TKrvDurationEdit::SetAsDuration(const TKrvDuration &value)
{
    // A null record is never stored as a value; it switches the edit to its null state.
    if (value.IsNull())
        SetNull(true);
    else
        SetValue(value);
}

void TKrvDurationEdit::SetLength(void (TKrvDuration::*setter)(Extended), Extended value)
{
    // Starts from a default record, so no part of the current value carries over into the new
    // length.
    TKrvDuration d;
    (d.*setter)(value);
    SetValue(d);
}

void TKrvDurationEdit::SetDurationDisplay(TKrvDurationDisplay value)
{
    if (value == FOptions.Display)
        return;
    FOptions.Display = value;
    DisplayText();
}

void TKrvDurationEdit::SetShowUnits(bool value)
{
    if (value == FOptions.ShowUnits)
        return;
    FOptions.ShowUnits = value;
    DisplayText();
}

void TKrvDurationEdit::SetDecimalPlaces(int value)
{
    // The value is clamped before the equality test (25 becomes 18, -1 becomes 0), so a clamped
    // repeat of the current setting does not redraw.
    value = std::clamp(value, 0, 18);
    if (value == FOptions.DecimalPlaces)
        return;
    FOptions.DecimalPlaces = value;
    DisplayText();
}

QVariant TKrvDurationEdit::AsVariant() const
{
    // The length in days: a variant a data field or a script can use.
    return Null() ? QVariant() : QVariant(static_cast<double>(AsDays()));
}

void TKrvDurationEdit::SetAsVariant(const QVariant &value)
{
    // An invalid or null variant clears the value, while a variant that cannot convert to double
    // leaves the value as it is.
    if (!value.isValid() || value.isNull())
        SetNull(true);
    else if (value.canConvert<double>())
        SetAsDays(value.toDouble());
}

QString TKrvDurationEdit::Format(const TKrvDuration &value) const
{
    return KrvEditTexts::DurationToText(value, Formatter(), FOptions);
}

bool TKrvDurationEdit::Read(const QString &text, TKrvDuration &value) const
{
    return KrvEditTexts::TextToDuration(text, Formatter(), value);
}

TKrvDuration TKrvDurationEdit::Zero() const
{
    return TKrvDuration(0.0);
}

int TKrvDurationEdit::ValueSign(const TKrvDuration &value) const
{
    // Null and zero both count as sign 0; otherwise the record's FNegative flag gives the sign.
    if (value.IsNull() || value.IsZero())
        return 0;
    return value.FNegative ? -1 : 1;
}
