#pragma once
// The year, date and time edits. They show and read their values through the linked formatter's
// date formatter while its date settings are active, else through the library's own date texts.
//
//   TKrvRefDateEdit d;
//   d.SetFormatter(&DefFormatter);
//   d.SetAsRefDate(730120);            // "1 Jan 2000" (in the formatter's style and calendar)

#include "KrvWidgetsEdits.h"

#include <cstdint>

class TKrvYearEdit : public TKrvValueEdit<std::int32_t> {
public:
    explicit TKrvYearEdit(QWidget *parent = nullptr);

    std::int32_t AsInteger() const { return Value(); }
    void SetAsInteger(std::int32_t value) { SetValue(value); }
    std::int32_t Year() const { return Value(); }
    void SetYear(std::int32_t value) { SetValue(value); }
    // The current year.
    void ThisYear();

    bool AllowNegatives() const { return FAllowNegatives; }
    void SetAllowNegatives(bool value);
    // The year with its era word ("44 BC") instead of the astronomical number ("-43").
    bool UseEraDisplay() const { return FUseEraDisplay; }
    void SetUseEraDisplay(bool value);
    TKrvIntegerBounds *Bounds() { return &FBounds; }
    const TKrvIntegerBounds *Bounds() const { return &FBounds; }
    void SetOnBoundsError(TKrvBoundsValidationEvent handler) { FBounds.OnBoundsError = std::move(handler); }

protected:
    QString Format(const std::int32_t &value) const override;
    bool Read(const QString &text, std::int32_t &value) const override;
    bool AcceptChar(QChar c) const override;
    std::int32_t Normalised(const std::int32_t &value) const override;
    bool CheckBounds(std::int32_t &value) const override { return !FBounds.Active() || FBounds.InBounds(value); }
    void FormatterChanged() override { FBounds.SetFormatter(Formatter()); }

    TKrvIntegerBounds FBounds;
    bool FAllowNegatives = false;
    bool FUseEraDisplay = false;
};

class TKrvRefDateEdit : public TKrvValueEdit<TKrvRefDate> {
public:
    explicit TKrvRefDateEdit(QWidget *parent = nullptr);

    TKrvRefDate AsRefDate() const { return Value(); }
    void SetAsRefDate(TKrvRefDate value) { SetValue(value); }
    TKrvRefDate Date() const { return Value(); }
    void SetDate(TKrvRefDate value) { SetValue(value); }
    // The formatter's calendar, Gregorian without a formatter.
    TKrvCalendarType CalendarTypeUsed() const { return KrvEditTexts::CalendarTypeUsed(Formatter()); }
    void Today();

    TKrvRefDateBounds *Bounds() { return &FBounds; }
    const TKrvRefDateBounds *Bounds() const { return &FBounds; }
    void SetOnBoundsError(TKrvBoundsValidationEvent handler) { FBounds.OnBoundsError = std::move(handler); }

protected:
    QString Format(const TKrvRefDate &value) const override;
    bool Read(const QString &text, TKrvRefDate &value) const override;
    bool CheckBounds(TKrvRefDate &value) const override { return !FBounds.Active() || FBounds.InBounds(value); }
    void FormatterChanged() override { FBounds.SetFormatter(Formatter()); }

private:
    TKrvRefDateBounds FBounds;
};

// Holds a time of day as a day fraction; whatever it is given, it keeps only the fraction.
class TKrvTimeEdit : public TKrvValueEdit<TDateTime> {
public:
    explicit TKrvTimeEdit(QWidget *parent = nullptr);

    TDateTime AsDateTime() const { return Value(); }
    void SetAsDateTime(TDateTime value) { SetValue(value); }
    TDateTime Time() const { return Value(); }
    void SetTime(TDateTime value) { SetValue(value); }
    void Now();

    TKrvTimeBounds *Bounds() { return &FBounds; }
    const TKrvTimeBounds *Bounds() const { return &FBounds; }
    void SetOnBoundsError(TKrvBoundsValidationEvent handler) { FBounds.OnBoundsError = std::move(handler); }

protected:
    QString Format(const TDateTime &value) const override;
    bool Read(const QString &text, TDateTime &value) const override;
    TDateTime Normalised(const TDateTime &value) const override;
    bool SameValue(const TDateTime &a, const TDateTime &b) const override;
    bool CheckBounds(TDateTime &value) const override { return !FBounds.Active() || FBounds.InBounds(value); }
    void FormatterChanged() override { FBounds.SetFormatter(Formatter()); }

private:
    TKrvTimeBounds FBounds;
};

class TKrvLabeledRefDateEdit : public TKrvLabeled<TKrvRefDateEdit> {
public:
    using TKrvLabeled::TKrvLabeled;
};
