/*
 * Declares the number edits. TKrvNumericEdit is the shared base for the signed number edits: it
 * holds the negatives rule, the blank-zero flag and a bounds object, and it does the negation and
 * the regrouping as you type. The integer and float edits supply only Format and Read, while the
 * float edit replaces how thousands are detected and regrouped. The hex edit derives straight from
 * TKrvValueEdit, with no sign handling, and owns its own bounds.
 */
#pragma once
// The number edits: 32-bit and 64-bit integers, extended floats and unsigned hexadecimal numbers.
//
//   TKrvFloatEdit f;
//   f.SetAsFloat(1.0L / 3);       // shows "0.3333"; tabbing through keeps one third
//   f.SetAllowNegatives(false);
//   f.SetAsFloat(-2);             // stored as 2

#include "KrvFormattersComponents.h"
#include "KrvWidgetsEdits.h"

#include <cstdint>
#include <limits>

// What the signed number edits share: negatives allowed or not, zero shown blank or not, the sign,
// the bounds and the characters of a signed number.
template <typename T, typename TBounds>
class TKrvNumericEdit : public TKrvValueEdit<T> {
public:
    bool AllowNegatives() const { return FAllowNegatives; }
    // Off turns a negative value positive.
    void SetAllowNegatives(bool value)
    {
        if (value == FAllowNegatives)
            return;
        FAllowNegatives = value;
        // Sets the current value again so Normalised turns it positive under the new rule.
        if (!value && this->FValue < 0)
            this->SetValue(this->FValue);
    }
    // A zero value shows as the empty text.
    bool BlankOverride() const { return FBlankOverride; }
    void SetBlankOverride(bool value)
    {
        if (value == FBlankOverride)
            return;
        FBlankOverride = value;
        this->DisplayText();
    }
    TBounds *Bounds() { return &FBounds; }
    const TBounds *Bounds() const { return &FBounds; }
    // The bounds' handler.
    void SetOnBoundsError(TKrvBoundsValidationEvent handler) { FBounds.OnBoundsError = std::move(handler); }

protected:
    // Protected, so only the concrete edits construct it; every one starts at T{}, that is zero,
    // right-aligned.
    explicit TKrvNumericEdit(QWidget *parent)
        : TKrvValueEdit<T>(parent, T{})
    {
        this->FNumeric = true;
        this->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    bool AcceptChar(QChar c) const override
    {
        if (c.isDigit() && c.unicode() < 128)
            return true;
        if (c == u'+' || (c == u'-' && FAllowNegatives))
            return true;
        // A thousands separator is accepted only when the input settings allow it, and only the
        // formatter's own separator character.
        return this->InputSettings().AllowThousandsSeparators && c == this->ThousandSeparator();
    }
    QChar ThousandSeparator() const { return KrvEditTexts::NumberSettings(this->Formatter()).ThousandSeparator; }
    T Normalised(const T &value) const override
    {
        // Written with !(value < 0) so it needs only operator<; a NaN float is not negative under
        // that test and passes through unchanged.
        if (FAllowNegatives || !(value < 0))
            return value;
        // For integers the lowest value cannot be negated: int32 -2147483648 becomes 2147483647.
        // For floats, lowest is -max, so this gives the plain negation.
        return value == std::numeric_limits<T>::lowest() ? std::numeric_limits<T>::max() : -value;
    }
    int ValueSign(const T &value) const override { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
    // The float edit's bounds work in doubles: a value they leave alone keeps its full precision.
    bool CheckBounds(T &value) const override
    {
        // Inactive bounds accept every value.
        if (!FBounds.Active())
            return true;
        using B = typename TBounds::TValue;
        // Bounds work in TBounds::TValue, so an Extended value is checked as a double copy.
        B v = static_cast<B>(value);
        const bool accepted = FBounds.InBounds(v);
        // The stored value is overwritten only when InBounds changed the copy; otherwise an
        // Extended such as 1/3 keeps its full precision instead of being rounded to double.
        if (v != static_cast<B>(value))
            value = static_cast<T>(v);
        return accepted;
    }
    bool AllowsNegativeToggle() const override { return FAllowNegatives; }
    void NegateValue() override
    {
        this->UpdateValue();
        const T v = this->Value();
        // The same overflow rule as Normalised: the lowest integer flips to the highest.
        this->ChangeValue(v == std::numeric_limits<T>::lowest() ? std::numeric_limits<T>::max() : -v);
        // Selects the whole text after the flip.
        this->selectAll();
    }
    void FormatterChanged() override { FBounds.SetFormatter(this->Formatter()); }
    // With AutoThousands: the typed text written again with the formatter's grouping, the caret
    // kept at the same distance from the end.
    void RegroupThousands() override
    {
        const TKrvFormatter *f = this->Formatter();
        if (!f || !ShowsThousands(f))
            return;
        // Regroups by a full Read and Format round trip. Text that does not yet read, such as a
        // lone "-", is left alone.
        T v{};
        const QString text = QLineEdit::text();
        if (!this->Read(text, v))
            return;
        const QString grouped = this->Format(v);
        // An empty result (a zero shown blank) is skipped, so regrouping never erases what was
        // typed.
        if (grouped == text || grouped.isEmpty())
            return;
        const qsizetype fromEnd = text.size() - this->cursorPosition();
        this->SetVisibleText(grouped);
        this->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, grouped.size() - fromEnd)));
    }
    virtual bool ShowsThousands(const TKrvFormatter *f) const
    {
        // Integer edits group only when the formatter's integer settings are active and ask for
        // thousands.
        return f->IntegerSettings()->Active() && f->IntegerFormatter()->ShowThousands();
    }

    TBounds FBounds;
    // Negatives are allowed by default, unlike the year edit, which starts with them barred.
    bool FAllowNegatives = true;
    bool FBlankOverride = false;
};

class TKrvIntEdit : public TKrvNumericEdit<std::int32_t, TKrvIntegerBounds> {
public:
    explicit TKrvIntEdit(QWidget *parent = nullptr);
    std::int32_t AsInteger() const { return Value(); }
    void SetAsInteger(std::int32_t value) { SetValue(value); }

protected:
    QString Format(const std::int32_t &value) const override;
    bool Read(const QString &text, std::int32_t &value) const override;
};

class TKrvInt64Edit : public TKrvNumericEdit<std::int64_t, TKrvInt64Bounds> {
public:
    explicit TKrvInt64Edit(QWidget *parent = nullptr);
    std::int64_t AsInt64() const { return Value(); }
    void SetAsInt64(std::int64_t value) { SetValue(value); }

protected:
    QString Format(const std::int64_t &value) const override;
    bool Read(const QString &text, std::int64_t &value) const override;
};

// The value is held unscaled; with DisplayScaled it is shown and typed multiplied by ScaleFactor.
class TKrvFloatEdit : public TKrvNumericEdit<Extended, TKrvDoubleBounds> {
public:
    explicit TKrvFloatEdit(QWidget *parent = nullptr);
    Extended AsFloat() const { return Value(); }
    void SetAsFloat(Extended value) { SetValue(value); }
    Extended ScaleFactor() const { return FScaleFactor; }
    // Zero is taken as 1.
    void SetScaleFactor(Extended value);
    Extended AsScaledFloat() const { return Value() * FScaleFactor; }
    // The factor is never zero, because SetScaleFactor turns zero into 1, so this division is
    // defined.
    void SetAsScaledFloat(Extended value) { SetValue(value / FScaleFactor); }
    bool DisplayScaled() const { return FDisplayScaled; }
    void SetDisplayScaled(bool value);
    int DecimalPlaces() const { return FDecimalPlaces; }
    // Limited to 0..18.
    void SetDecimalPlaces(int value);
    bool DecimalOverride() const { return FDecimalOverride; }
    void SetDecimalOverride(bool value);
    bool AllowSciNotation() const { return FAllowSciNotation; }
    void SetAllowSciNotation(bool value);
    bool FullAccuracy() const { return FFullAccuracy; }
    void SetFullAccuracy(bool value) { FFullAccuracy = value; }

protected:
    QString Format(const Extended &value) const override;
    bool Read(const QString &text, Extended &value) const override;
    bool AcceptChar(QChar c) const override;
    bool SameValue(const Extended &a, const Extended &b) const override;
    // With FullAccuracy on, the base is asked to keep the same text, as returned by KeepSameText.
    bool KeepSameText() const override { return FFullAccuracy; }
    bool ShowsThousands(const TKrvFormatter *f) const override;
    void RegroupThousands() override;

private:
    // These defaults hold until changed: no scaling, 4 decimals, fixed notation and full accuracy.
    Extended FScaleFactor = 1;
    bool FDisplayScaled = false;
    int FDecimalPlaces = 4;
    bool FDecimalOverride = false;
    bool FAllowSciNotation = false;
    bool FFullAccuracy = true;
};

class TKrvHexEdit : public TKrvValueEdit<std::uint32_t> {
public:
    explicit TKrvHexEdit(QWidget *parent = nullptr);
    std::uint32_t AsFixedUInt() const { return Value(); }
    void SetAsFixedUInt(std::uint32_t value) { SetValue(value); }
    // The value as binary digits.
    QString AsBinary() const;
    bool ZeroPad() const { return FZeroPad; }
    void SetZeroPad(bool value);
    TKrvHexBounds *Bounds() { return &FBounds; }
    const TKrvHexBounds *Bounds() const { return &FBounds; }
    void SetOnBoundsError(TKrvBoundsValidationEvent handler) { FBounds.OnBoundsError = std::move(handler); }

protected:
    QString Format(const std::uint32_t &value) const override;
    bool Read(const QString &text, std::uint32_t &value) const override;
    bool AcceptChar(QChar c) const override;
    bool CheckBounds(std::uint32_t &value) const override { return !FBounds.Active() || FBounds.InBounds(value); }
    void FormatterChanged() override { FBounds.SetFormatter(Formatter()); }

private:
    TKrvHexBounds FBounds;
    // Zero padding is on by default.
    bool FZeroPad = true;
};

class TKrvLabeledIntEdit : public TKrvLabeled<TKrvIntEdit> {
public:
    using TKrvLabeled::TKrvLabeled;
};

class TKrvLabeledInt64Edit : public TKrvLabeled<TKrvInt64Edit> {
public:
    using TKrvLabeled::TKrvLabeled;
};

class TKrvLabeledFloatEdit : public TKrvLabeled<TKrvFloatEdit> {
public:
    using TKrvLabeled::TKrvLabeled;
};
