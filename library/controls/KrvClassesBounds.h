#pragma once
// Bounds of the value edits: a lower and an upper limit, the rule for a value outside them (move
// it to the nearer limit, raise a math error with a ready message, or only report), and a handler
// that may replace an unacceptable value first. Qt Core only, so that what an edit does with a
// value is decided here and can be checked without a display.
//
//   TKrvIntegerBounds b;                 // 0 .. 100, inactive, ForceBounds
//   std::int32_t v = 150;
//   b.InBounds(v);                       // false, v == 100
//   b.SetForceBounds(false); b.SetUseException(true);
//   b.InBounds(v = 150);                 // raises EMathError "Your entered Value is above the upper limit of 100"

#include "KrvCalendarGlobals.h"
#include "KrvClasses.h"
#include "KrvDateTimeTypes.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

class TKrvFormatter;
class TKrvBaseBounds;

// Sender and the rejected value; the handler may store another value of the bounds' type.
using TKrvBoundsValidationEvent = std::function<void(TKrvBaseBounds *sender, QVariant &value)>;

class TKrvBaseBounds : public TKrvBaseClass {
public:
    TKrvBaseBounds() = default;

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    bool UseException() const { return FUseException; }
    void SetUseException(bool value) { FUseException = value; }
    bool ForceBounds() const { return FForceBounds; }
    void SetForceBounds(bool value) { FForceBounds = value; }
    // Writes the limits in messages. Not owned: the edit that owns the bounds keeps it equal to its
    // own formatter and clears it when that goes.
    const TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(const TKrvFormatter *value) { FFormatter = value; }

    void Reset() override
    {
        FActive = false;
        FUseException = false;
        FForceBounds = true;
    }

    TKrvBoundsValidationEvent OnBoundsError;

protected:
    // The message for a value above (Above) or below the limits, ending in the limit's text.
    static QString LimitMessage(bool Above, const QString &LimitText);

private:
    bool FActive = false;
    bool FUseException = false;
    bool FForceBounds = true;
    const TKrvFormatter *FFormatter = nullptr;
};

// The limits and the check, for one value type.
template <typename T>
class TKrvValueBounds : public TKrvBaseBounds {
public:
    using TValue = T;

    T Lower() const { return FLower; }
    void SetLower(T value) { FLower = value; }
    T Upper() const { return FUpper; }
    void SetUpper(T value) { FUpper = value; }

    // Whether Value is acceptable. Outside the limits, OnBoundsError may replace it (a value of type
    // T left in the variant is tested again); still outside, ForceBounds moves Value to the nearer
    // limit (and the answer stays False), else UseException raises EMathError with the message,
    // else the answer is just False.
    bool InBounds(T &Value) const
    {
        if (Within(Value))
            return true;
        if (OnBoundsError) {
            QVariant v = ToVariant(Value);
            OnBoundsError(const_cast<TKrvValueBounds *>(this), v);
            T replaced{};
            if (FromVariant(v, replaced)) {
                Value = replaced;
                if (Within(Value))
                    return true;
            }
        }
        const bool above = Above(Value);
        if (ForceBounds()) {
            Value = above ? FUpper : FLower;
            return false;
        }
        if (UseException())
            RaiseLimit(above, LimitText(above ? FUpper : FLower));
        return false;
    }

    // The text of a limit in messages.
    virtual QString LimitText(T Limit) const = 0;

protected:
    TKrvValueBounds(T lower, T upper)
        : FLower(lower), FUpper(upper)
    {
    }
    virtual bool Within(T Value) const { return FLower <= Value && Value <= FUpper; }
    virtual bool Above(T Value) const { return Value > FUpper; }
    static QVariant ToVariant(T Value) { return QVariant::fromValue(Value); }
    static bool FromVariant(const QVariant &v, T &Value)
    {
        if (v.metaType() != QMetaType::fromType<T>())
            return false;
        Value = v.value<T>();
        return true;
    }
    [[noreturn]] static void RaiseLimit(bool Above, const QString &LimitText);

    T FLower;
    T FUpper;
};

class TKrvIntegerBounds : public TKrvValueBounds<std::int32_t> {
public:
    TKrvIntegerBounds() : TKrvValueBounds(0, 100) {}
    // The formatter's integer text, else plain digits.
    QString LimitText(std::int32_t Limit) const override;
};

class TKrvInt64Bounds : public TKrvValueBounds<std::int64_t> {
public:
    TKrvInt64Bounds() : TKrvValueBounds(0, 100) {}
    QString LimitText(std::int64_t Limit) const override;
};

class TKrvDoubleBounds : public TKrvValueBounds<double> {
public:
    TKrvDoubleBounds() : TKrvValueBounds(0.0, 100.0) {}
    // Relative tolerance of the comparison with the limits: a value the same as a limit within it
    // is inside.
    double Precision() const { return FPrecision; }
    void SetPrecision(double value) { FPrecision = value; }
    // The formatter's float text, else 4 decimals.
    QString LimitText(double Limit) const override;

protected:
    bool Within(double Value) const override;
    bool Above(double Value) const override;

private:
    double FPrecision = 1e-13;
};

class TKrvRefDateBounds : public TKrvValueBounds<TKrvRefDate> {
public:
    // 1 January 2000 .. 31 December 2049.
    TKrvRefDateBounds() : TKrvValueBounds(730120, 748382) {}
    // The formatter's date with era, else the library's date text.
    QString LimitText(TKrvRefDate Limit) const override;
};

class TKrvTimeBounds : public TKrvValueBounds<TDateTime> {
public:
    TKrvTimeBounds() : TKrvValueBounds(0.0, 0.5) {}
    // The formatter's time text, else the library's.
    QString LimitText(TDateTime Limit) const override;
};

// Held as numbers, read and written as 8-digit hexadecimal text ("0000FFFF").
class TKrvHexBounds : public TKrvValueBounds<std::uint32_t> {
public:
    TKrvHexBounds() : TKrvValueBounds(0, 0xFFFF) {}
    QString LowerText() const { return LimitText(FLower); }
    QString UpperText() const { return LimitText(FUpper); }
    // Text that is not hexadecimal is ignored.
    void SetLowerText(const QString &value);
    void SetUpperText(const QString &value);
    QString LimitText(std::uint32_t Limit) const override;
};
