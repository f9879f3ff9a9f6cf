#pragma once
// The numeric formatters and their published sections. Each conversion uses the formatter's
// effective record (TKrvBaseDataFormatter::EffectiveSettings) and the procedures of KrvMathConvert.

#include "KrvDateTimeTypes.h"
#include "KrvFormatters.h"
#include "KrvMathGlobals.h"

#include <cstdint>

class TKrvIntegerFormatter : public TKrvBaseDataFormatter {
public:
    TKrvIntegerFormatter();
    void Reset() override;
    bool UsingDefaults() const override;

    bool ShowPlusSign() const { return FShowPlusSign; }
    void SetShowPlusSign(bool value);
    TKrvGrouping Grouping() const { return FGrouping; }
    void SetGrouping(TKrvGrouping value);

    QString IntToStr(std::int32_t Value) const;
    QString Int64ToStr(std::int64_t Value) const;
    // The value only: 0 or the clamp value when the text does not read.
    std::int32_t StrToInt(const QString &Text) const;
    std::int64_t StrToInt64(const QString &Text) const;
    QString FixedUIntToHex(std::uint32_t Value) const;
    QString FixedUIntToZeroHex(std::uint32_t Value, int Length) const;
    QString FixedUIntToBinary(std::uint32_t Value) const;
    std::uint32_t HexToFixedUInt(const QString &Text) const;
    // The same readers answering whether the text read; on False Value is what the value-only
    // form would return.
    bool TryStrToInt(const QString &Text, std::int32_t &Value) const;
    bool TryStrToInt64(const QString &Text, std::int64_t &Value) const;
    bool TryHexToFixedUInt(const QString &Text, std::uint32_t &Value) const;

private:
    bool FShowPlusSign = false;
    TKrvGrouping FGrouping = egNone;
};

class TKrvFloatFormatter : public TKrvIntegerFormatter {
public:
    static constexpr double DefaultSciMax = 1e9;
    static constexpr double DefaultSciMin = 1e-7;

    TKrvFloatFormatter();
    void Reset() override;
    bool UsingDefaults() const override;

    std::uint8_t DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(std::uint8_t value);
    bool TrimTrailingZeroes() const { return FTrimTrailingZeroes; }
    void SetTrimTrailingZeroes(bool value);
    // Kept and published; no conversion reads it.
    bool LeadingZeroes() const { return FLeadingZeroes; }
    void SetLeadingZeroes(bool value);
    bool SciRange() const { return FSciRange; }
    void SetSciRange(bool value);
    double SciMin() const { return FSciMin; }
    void SetSciMin(double value);
    double SciMax() const { return FSciMax; }
    void SetSciMax(double value);
    bool BracketsForNegative() const { return FBracketsForNegative; }
    void SetBracketsForNegative(bool value);

    // Scientific when SciRange is on and |Value| lies clearly outside [SciMin, SciMax]; else the
    // fixed form, grouped with ShowThousands.
    QString DoubleToStr(double Value) const;
    QString DoubleToStr(double Value, int vDecimalPlaces) const;
    QString ExtendedToStr(Extended Value) const;
    QString ExtendedToStr(Extended Value, int vDecimalPlaces) const;
    // As ExtendedToStr, but never grouped.
    QString ExtendedToSciStr(Extended Value) const;
    QString ExtendedToSciStr(Extended Value, int vDecimalPlaces) const;
    // The value only: 0 when the text does not read.
    Extended StrToExtended(const QString &Text) const;
    bool TryStrToExtended(const QString &Text, Extended &Value) const;

private:
    bool OutsideSciRange(double Value) const;
    bool OutsideSciRange(Extended Value) const;

    std::uint8_t FDecimalPlaces = 4;
    bool FTrimTrailingZeroes = false;
    bool FLeadingZeroes = false;
    bool FSciRange = false;
    double FSciMin = DefaultSciMin;
    double FSciMax = DefaultSciMax;
    bool FBracketsForNegative = false;
};

// Carries its settings only; no conversion reads them.
class TKrvCurrencyFormatter : public TKrvIntegerFormatter {
public:
    TKrvCurrencyFormatter();
    void Reset() override;
    bool UsingDefaults() const override;

    bool ShowCurrencySymbol() const { return FShowCurrencySymbol; }
    void SetShowCurrencySymbol(bool value);

private:
    bool FShowCurrencySymbol = true;
};

// Carries its settings only; no conversion reads them.
class TKrvPercentFormatter : public TKrvIntegerFormatter {
public:
    TKrvPercentFormatter();
    void Reset() override;
    bool UsingDefaults() const override;

    bool ShowPercentSymbol() const { return FShowPercentSymbol; }
    void SetShowPercentSymbol(bool value);
    std::uint8_t DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(std::uint8_t value);

private:
    bool FShowPercentSymbol = true;
    std::uint8_t FDecimalPlaces = 2;
};

// Publishes an integer formatter, which it owns; the float, currency and percent sections extend it
// with their own formatter.
class TKrvIntegerSection : public TKrvDataSection {
public:
    TKrvIntegerSection();
    ~TKrvIntegerSection() override;

    TKrvBaseDataFormatter *DataFormatter() const override { return FFormatter.get(); }
    TKrvIntegerFormatter *IntegerFormatter() const { return FFormatter.get(); }

    bool ShowPlusSign() const { return FFormatter->ShowPlusSign(); }
    void SetShowPlusSign(bool value);
    TKrvGrouping Grouping() const { return FFormatter->Grouping(); }
    void SetGrouping(TKrvGrouping value);

protected:
    explicit TKrvIntegerSection(std::unique_ptr<TKrvIntegerFormatter> formatter);

private:
    std::unique_ptr<TKrvIntegerFormatter> FFormatter;
};

class TKrvFloatSection : public TKrvIntegerSection {
public:
    TKrvFloatSection();
    TKrvFloatFormatter *FloatFormatter() const { return static_cast<TKrvFloatFormatter *>(IntegerFormatter()); }

    std::uint8_t DecimalPlaces() const { return FloatFormatter()->DecimalPlaces(); }
    void SetDecimalPlaces(std::uint8_t value);
    bool TrimTrailingZeroes() const { return FloatFormatter()->TrimTrailingZeroes(); }
    void SetTrimTrailingZeroes(bool value);
    bool LeadingZeroes() const { return FloatFormatter()->LeadingZeroes(); }
    void SetLeadingZeroes(bool value);
    bool BracketsForNegative() const { return FloatFormatter()->BracketsForNegative(); }
    void SetBracketsForNegative(bool value);
    bool SciRange() const { return FloatFormatter()->SciRange(); }
    void SetSciRange(bool value);
    double SciMax() const { return FloatFormatter()->SciMax(); }
    void SetSciMax(double value);
    double SciMin() const { return FloatFormatter()->SciMin(); }
    void SetSciMin(double value);
    // Stored when they differ from 1e9 and 1e-7 beyond the double tolerance.
    bool IsSciMaxStored() const;
    bool IsSciMinStored() const;
};

class TKrvCurrencySection : public TKrvIntegerSection {
public:
    TKrvCurrencySection();
    TKrvCurrencyFormatter *CurrencyFormatter() const { return static_cast<TKrvCurrencyFormatter *>(IntegerFormatter()); }

    bool ShowCurrencySymbol() const { return CurrencyFormatter()->ShowCurrencySymbol(); }
    void SetShowCurrencySymbol(bool value);
};

class TKrvPercentSection : public TKrvIntegerSection {
public:
    TKrvPercentSection();
    TKrvPercentFormatter *PercentFormatter() const { return static_cast<TKrvPercentFormatter *>(IntegerFormatter()); }

    bool ShowPercentSymbol() const { return PercentFormatter()->ShowPercentSymbol(); }
    void SetShowPercentSymbol(bool value);
    std::uint8_t DecimalPlaces() const { return PercentFormatter()->DecimalPlaces(); }
    void SetDecimalPlaces(std::uint8_t value);
};
