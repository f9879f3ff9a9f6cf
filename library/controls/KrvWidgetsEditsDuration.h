/*
 * Declares the duration edit. The per-unit getters read the current record in that unit, and the
 * setters all go through SetLength, which replaces the whole record. The float and variant forms
 * are the length in days. The display mode, unit labels and decimal places are kept together in
 * FOptions, which is passed to the text conversion.
 */
#pragma once
// The duration edit: a length of time (days to milliseconds, signed) shown in one unit or grouped
// ("1:02:03:04.00 days"), and typed in either form.
//
//   TKrvDurationEdit d;
//   d.SetAsHours(36);              // "1:12:00:00.00 days"
//   d.SetDurationDisplay(ddH);     // "36.00 hours"

#include "KrvWidgetsEdits.h"

class TKrvDurationEdit : public TKrvValueEdit<TKrvDuration> {
public:
    explicit TKrvDurationEdit(QWidget *parent = nullptr);

    TKrvDuration AsDuration() const { return Value(); }
    // A null record sets the null state.
    void SetAsDuration(const TKrvDuration &value);
    Extended AsDays() const { return Value().AsDays(); }
    void SetAsDays(Extended value) { SetLength(&TKrvDuration::SetAsDays, value); }
    // The float form is the length in days, so 1.5 means 36 hours.
    Extended AsFloat() const { return AsDays(); }
    void SetAsFloat(Extended value) { SetAsDays(value); }
    Extended AsWeeks() const { return Value().AsWeeks(); }
    void SetAsWeeks(Extended value) { SetLength(&TKrvDuration::SetAsWeeks, value); }
    Extended AsHours() const { return Value().AsHours(); }
    void SetAsHours(Extended value) { SetLength(&TKrvDuration::SetAsHours, value); }
    Extended AsMinutes() const { return Value().AsMinutes(); }
    void SetAsMinutes(Extended value) { SetLength(&TKrvDuration::SetAsMinutes, value); }
    Extended AsSeconds() const { return Value().AsSeconds(); }
    void SetAsSeconds(Extended value) { SetLength(&TKrvDuration::SetAsSeconds, value); }
    Extended AsMilliseconds() const { return Value().AsMilliseconds(); }
    void SetAsMilliseconds(Extended value) { SetLength(&TKrvDuration::SetAsMilliseconds, value); }

    TKrvDurationDisplay DurationDisplay() const { return FOptions.Display; }
    void SetDurationDisplay(TKrvDurationDisplay value);
    bool ShowUnits() const { return FOptions.ShowUnits; }
    void SetShowUnits(bool value);
    int DecimalPlaces() const { return FOptions.DecimalPlaces; }
    // Limited to 0..18.
    void SetDecimalPlaces(int value);

    // A null edit gives an invalid QVariant, and otherwise the length in days as a double.
    QVariant AsVariant() const override;
    void SetAsVariant(const QVariant &value) override;

protected:
    QString Format(const TKrvDuration &value) const override;
    bool Read(const QString &text, TKrvDuration &value) const override;
    // Zero is a non-null record of length 0.
    TKrvDuration Zero() const override;
    int ValueSign(const TKrvDuration &value) const override;

private:
    // Applies one of TKrvDuration's unit setters to a new record and stores it, so SetAsHours(36)
    // stores exactly 36 hours, with no leftover fields from the old value.
    void SetLength(void (TKrvDuration::*setter)(Extended), Extended value);

    // The display options read by Format; each setter that changes one of them redraws the text.
    KrvEditTexts::TKrvDurationTextOptions FOptions;
};

class TKrvLabeledDurationEdit : public TKrvLabeled<TKrvDurationEdit> {
public:
    using TKrvLabeled::TKrvLabeled;
};
