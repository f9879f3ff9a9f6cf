/*
 * Keeps numeric display options for integer, float, currency and percent formatters and hands
 * every conversion to the free functions of KrvMathConvert, together with EffectiveSettings() and
 * the inherited BlankWhenZero, ShowThousands and LakhFormatting options. Each setter stores
 * through Assign and calls BroadcastChange only when the value actually changed. Reset chains to
 * the parent's Reset before setting its own fields, and UsingDefaults checks the same values Reset
 * sets. Each section owns one formatter and forwards its properties to it. The typed accessors
 * cast down with static_cast, which holds because each section constructor supplies the matching
 * formatter class.
 */
#include "KrvFormattersNumeric.h"

#include "KrvCompare.h"
#include "KrvMathConvert.h"

#include <cmath>

namespace {
// Stores value and tells the listeners, unless it is already the current one.
template <typename T>
bool Assign(T &field, const T &value)
{
    // Returns true only when the field changed, so callers broadcast once per real change. For a
    // double field holding NaN the comparison is never equal, so assigning NaN always counts as a
    // change.
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// TKrvIntegerFormatter

TKrvIntegerFormatter::TKrvIntegerFormatter()
{
    // A virtual call inside a constructor runs this class's Reset, not a subclass's, so each
    // derived constructor calls Reset again for its own fields.
    Reset();
}

void TKrvIntegerFormatter::Reset()
{
    // Base fields are reset first, then this level's fields are set to the same values their
    // initialisers give.
    TKrvBaseDataFormatter::Reset();
    FShowPlusSign = false;
    FGrouping = egNone;
}

bool TKrvIntegerFormatter::UsingDefaults() const
{
    // True only when the base and both fields here still hold the values Reset gives them.
    return TKrvBaseDataFormatter::UsingDefaults() && !FShowPlusSign && FGrouping == egNone;
}

void TKrvIntegerFormatter::SetShowPlusSign(bool value)
{
    // Setting the current value again sends no notification.
    if (Assign(FShowPlusSign, value))
        BroadcastChange();
}

void TKrvIntegerFormatter::SetGrouping(TKrvGrouping value)
{
    if (Assign(FGrouping, value))
        BroadcastChange();
}

QString TKrvIntegerFormatter::IntToStr(std::int32_t Value) const
{
    // Widened to 64 bits, so both widths produce the same text for the same number.
    return Int64ToStr(Value);
}

QString TKrvIntegerFormatter::Int64ToStr(std::int64_t Value) const
{
    const TFormatSettings &s = EffectiveSettings();
    // ShowThousands picks digit grouping. LakhFormatting decides whether grouping uses Western
    // triples or lakh pairs.
    if (ShowThousands())
        return GroupedIntToStr(Value, s, BlankWhenZero(), LakhFormatting(), FShowPlusSign);
    return PlainIntToStr(Value, s, BlankWhenZero(), FShowPlusSign);
}

std::int32_t TKrvIntegerFormatter::StrToInt(const QString &Text) const
{
    // If the text does not read, this returns what TextToInt left: 0 for malformed text, or
    // INT32_MIN/INT32_MAX for out-of-range text. For example, "99999999999" gives INT32_MAX.
    std::int32_t value = 0;
    TryStrToInt(Text, value);
    return value;
}

std::int64_t TKrvIntegerFormatter::StrToInt64(const QString &Text) const
{
    // TextToInt64 does not clamp: on overflow it returns false with Value left at 0, so this
    // returns 0 for out-of-range text as well.
    std::int64_t value = 0;
    TryStrToInt64(Text, value);
    return value;
}

bool TKrvIntegerFormatter::TryStrToInt(const QString &Text, std::int32_t &Value) const
{
    return TextToInt(Text, EffectiveSettings(), Value);
}

bool TKrvIntegerFormatter::TryStrToInt64(const QString &Text, std::int64_t &Value) const
{
    return TextToInt64(Text, EffectiveSettings(), Value);
}

bool TKrvIntegerFormatter::TryHexToFixedUInt(const QString &Text, std::uint32_t &Value) const
{
    return HexTextToUInt(Text, EffectiveSettings(), Value);
}

QString TKrvIntegerFormatter::FixedUIntToHex(std::uint32_t Value) const
{
    // FGrouping also controls hex output. egByte puts a space every 2 hex digits, egWord every 4,
    // and any other value adds no spaces.
    return UIntToHexText(Value, EffectiveSettings(), BlankWhenZero(), FGrouping);
}

QString TKrvIntegerFormatter::FixedUIntToZeroHex(std::uint32_t Value, int Length) const
{
    // The order here is Grouping then BlankWhenZero, the reverse of UIntToHexText. Swapping them
    // still compiles, because a bool converts to an enum parameter only if implicit conversion
    // exists, so check call sites when editing.
    return UIntToZeroHexText(Value, Length, EffectiveSettings(), FGrouping, BlankWhenZero());
}

QString TKrvIntegerFormatter::FixedUIntToBinary(std::uint32_t Value) const
{
    // In binary, egByte groups by 4 bits and egWord by 8.
    return UIntToBinaryText(Value, EffectiveSettings(), BlankWhenZero(), FGrouping);
}

std::uint32_t TKrvIntegerFormatter::HexToFixedUInt(const QString &Text) const
{
    std::uint32_t value = 0;
    // On overflow HexTextToUInt sets UINT32_MAX, so this returns the clamp value rather than 0.
    HexTextToUInt(Text, EffectiveSettings(), value);
    return value;
}

// ---------------------------------------------------------------------------------------------
// TKrvFloatFormatter

TKrvFloatFormatter::TKrvFloatFormatter()
{
    Reset();
}

void TKrvFloatFormatter::Reset()
{
    // The integer options are reset through the parent. The float options below then match their
    // header initialisers.
    TKrvIntegerFormatter::Reset();
    FDecimalPlaces = 4;
    FTrimTrailingZeroes = false;
    FLeadingZeroes = false;
    FSciRange = false;
    FSciMax = DefaultSciMax;
    FSciMin = DefaultSciMin;
    FBracketsForNegative = false;
}

bool TKrvFloatFormatter::UsingDefaults() const
{
    // The two scientific bounds are compared within a tolerance of 1e-13 rather than exactly,
    // while Assign in the setters uses exact equality.
    return TKrvIntegerFormatter::UsingDefaults() && FDecimalPlaces == 4 && !FTrimTrailingZeroes && !FLeadingZeroes
           && !FSciRange && !FBracketsForNegative && SameFloat<double>(false, 1e-13, FSciMax, DefaultSciMax)
           && SameFloat<double>(false, 1e-13, FSciMin, DefaultSciMin);
}

void TKrvFloatFormatter::SetDecimalPlaces(std::uint8_t value)
{
    if (Assign(FDecimalPlaces, value))
        BroadcastChange();
}

void TKrvFloatFormatter::SetTrimTrailingZeroes(bool value)
{
    if (Assign(FTrimTrailingZeroes, value))
        BroadcastChange();
}

void TKrvFloatFormatter::SetLeadingZeroes(bool value)
{
    if (Assign(FLeadingZeroes, value))
        BroadcastChange();
}

void TKrvFloatFormatter::SetSciRange(bool value)
{
    if (Assign(FSciRange, value))
        BroadcastChange();
}

void TKrvFloatFormatter::SetSciMin(double value)
{
    // Exact equality decides the broadcast here, so a tiny change notifies listeners even when
    // UsingDefaults would still treat the value as default.
    if (Assign(FSciMin, value))
        BroadcastChange();
}

void TKrvFloatFormatter::SetSciMax(double value)
{
    if (Assign(FSciMax, value))
        BroadcastChange();
}

void TKrvFloatFormatter::SetBracketsForNegative(bool value)
{
    if (Assign(FBracketsForNegative, value))
        BroadcastChange();
}

bool TKrvFloatFormatter::OutsideSciRange(double Value) const
{
    // With the range check off, or for exactly zero, the fixed form is always used.
    if (!FSciRange || Value == 0)
        return false;
    const double a = std::fabs(Value);
    // Absolute values beyond SciMax or under SciMin, by more than the tolerance, switch to
    // scientific. With the defaults, 2e9 and 5e-8 go scientific while 1e9 itself stays fixed.
    return FloatLess<double>(1e-13, FSciMax, a) || FloatGreater<double>(1e-13, FSciMin, a);
}

bool TKrvFloatFormatter::OutsideSciRange(Extended Value) const
{
    if (!FSciRange || Value == 0)
        return false;
    const Extended a = std::fabs(Value);
    // Same test for Extended, with the tighter 1e-17 tolerance.
    return FloatLess<Extended>(1e-17L, FSciMax, a) || FloatGreater<Extended>(1e-17L, FSciMin, a);
}

QString TKrvFloatFormatter::DoubleToStr(double Value) const
{
    return DoubleToStr(Value, FDecimalPlaces);
}

QString TKrvFloatFormatter::DoubleToStr(double Value, int vDecimalPlaces) const
{
    const TFormatSettings &s = EffectiveSettings();
    // The scientific check comes before grouping, so a value outside the range is never grouped.
    if (OutsideSciRange(Value))
        return SciText(s, vDecimalPlaces, BlankWhenZero(), ShowPlusSign(), FTrimTrailingZeroes, Value);
    if (ShowThousands())
        return GroupedFloatToText(s, vDecimalPlaces, BlankWhenZero(), LakhFormatting(), FBracketsForNegative, ShowPlusSign(),
                                  FTrimTrailingZeroes, Value);
    return FloatToText(s, vDecimalPlaces, BlankWhenZero(), FBracketsForNegative, ShowPlusSign(), FTrimTrailingZeroes, Value);
}

QString TKrvFloatFormatter::ExtendedToStr(Extended Value) const
{
    return ExtendedToStr(Value, FDecimalPlaces);
}

QString TKrvFloatFormatter::ExtendedToStr(Extended Value, int vDecimalPlaces) const
{
    const TFormatSettings &s = EffectiveSettings();
    if (OutsideSciRange(Value))
        return SciText(s, vDecimalPlaces, BlankWhenZero(), ShowPlusSign(), FTrimTrailingZeroes, Value);
    if (ShowThousands())
        return GroupedFloatToText(s, vDecimalPlaces, BlankWhenZero(), LakhFormatting(), FBracketsForNegative, ShowPlusSign(),
                                  FTrimTrailingZeroes, Value);
    return FloatToText(s, vDecimalPlaces, BlankWhenZero(), FBracketsForNegative, ShowPlusSign(), FTrimTrailingZeroes, Value);
}

QString TKrvFloatFormatter::ExtendedToSciStr(Extended Value) const
{
    return ExtendedToSciStr(Value, FDecimalPlaces);
}

QString TKrvFloatFormatter::ExtendedToSciStr(Extended Value, int vDecimalPlaces) const
{
    const TFormatSettings &s = EffectiveSettings();
    if (OutsideSciRange(Value))
        return SciText(s, vDecimalPlaces, BlankWhenZero(), ShowPlusSign(), FTrimTrailingZeroes, Value);
    // Never grouped. FloatToText can still fall back to scientific form when the integer part has
    // more digits than the type's precision.
    return FloatToText(s, vDecimalPlaces, BlankWhenZero(), FBracketsForNegative, ShowPlusSign(), FTrimTrailingZeroes, Value);
}

Extended TKrvFloatFormatter::StrToExtended(const QString &Text) const
{
    // TextToFloat sets 0 before parsing, so unreadable text gives 0.
    Extended value = 0;
    TryStrToExtended(Text, value);
    return value;
}

bool TKrvFloatFormatter::TryStrToExtended(const QString &Text, Extended &Value) const
{
    return TextToFloat(Text, EffectiveSettings(), Value);
}

// ---------------------------------------------------------------------------------------------
// TKrvCurrencyFormatter, TKrvPercentFormatter

TKrvCurrencyFormatter::TKrvCurrencyFormatter()
{
    Reset();
}

void TKrvCurrencyFormatter::Reset()
{
    TKrvIntegerFormatter::Reset();
    // The currency symbol option defaults to on; the integer options come from the parent's Reset.
    FShowCurrencySymbol = true;
}

bool TKrvCurrencyFormatter::UsingDefaults() const
{
    return TKrvIntegerFormatter::UsingDefaults() && FShowCurrencySymbol;
}

void TKrvCurrencyFormatter::SetShowCurrencySymbol(bool value)
{
    if (Assign(FShowCurrencySymbol, value))
        BroadcastChange();
}

TKrvPercentFormatter::TKrvPercentFormatter()
{
    Reset();
}

void TKrvPercentFormatter::Reset()
{
    TKrvIntegerFormatter::Reset();
    FShowPercentSymbol = true;
    // This is a separate field from TKrvFloatFormatter's, and its default here is 2.
    FDecimalPlaces = 2;
}

bool TKrvPercentFormatter::UsingDefaults() const
{
    return TKrvIntegerFormatter::UsingDefaults() && FShowPercentSymbol && FDecimalPlaces == 2;
}

void TKrvPercentFormatter::SetShowPercentSymbol(bool value)
{
    if (Assign(FShowPercentSymbol, value))
        BroadcastChange();
}

void TKrvPercentFormatter::SetDecimalPlaces(std::uint8_t value)
{
    if (Assign(FDecimalPlaces, value))
        BroadcastChange();
}

// ---------------------------------------------------------------------------------------------
// Sections

TKrvIntegerSection::TKrvIntegerSection()
    : TKrvIntegerSection(std::make_unique<TKrvIntegerFormatter>())
{
}

// Takes ownership of the formatter. Subclasses pass their own formatter type, which the
// static_cast accessors in the header depend on.
TKrvIntegerSection::TKrvIntegerSection(std::unique_ptr<TKrvIntegerFormatter> formatter)
    : FFormatter(std::move(formatter))
{
}

TKrvIntegerSection::~TKrvIntegerSection() = default;

void TKrvIntegerSection::SetShowPlusSign(bool value)
{
    // Forward receives the owned formatter together with the getter and setter for this option.
    Forward(FFormatter.get(), &TKrvIntegerFormatter::ShowPlusSign, &TKrvIntegerFormatter::SetShowPlusSign, value);
}

void TKrvIntegerSection::SetGrouping(TKrvGrouping value)
{
    Forward(FFormatter.get(), &TKrvIntegerFormatter::Grouping, &TKrvIntegerFormatter::SetGrouping, value);
}

TKrvFloatSection::TKrvFloatSection()
    : TKrvIntegerSection(std::make_unique<TKrvFloatFormatter>())
{
}

void TKrvFloatSection::SetDecimalPlaces(std::uint8_t value)
{
    // FloatFormatter's static_cast is valid because TKrvFloatSection's constructor created a
    // TKrvFloatFormatter.
    Forward(FloatFormatter(), &TKrvFloatFormatter::DecimalPlaces, &TKrvFloatFormatter::SetDecimalPlaces, value);
}

void TKrvFloatSection::SetTrimTrailingZeroes(bool value)
{
    Forward(FloatFormatter(), &TKrvFloatFormatter::TrimTrailingZeroes, &TKrvFloatFormatter::SetTrimTrailingZeroes, value);
}

void TKrvFloatSection::SetLeadingZeroes(bool value)
{
    Forward(FloatFormatter(), &TKrvFloatFormatter::LeadingZeroes, &TKrvFloatFormatter::SetLeadingZeroes, value);
}

void TKrvFloatSection::SetBracketsForNegative(bool value)
{
    Forward(FloatFormatter(), &TKrvFloatFormatter::BracketsForNegative, &TKrvFloatFormatter::SetBracketsForNegative, value);
}

void TKrvFloatSection::SetSciRange(bool value)
{
    Forward(FloatFormatter(), &TKrvFloatFormatter::SciRange, &TKrvFloatFormatter::SetSciRange, value);
}

void TKrvFloatSection::SetSciMax(double value)
{
    Forward(FloatFormatter(), &TKrvFloatFormatter::SciMax, &TKrvFloatFormatter::SetSciMax, value);
}

void TKrvFloatSection::SetSciMin(double value)
{
    Forward(FloatFormatter(), &TKrvFloatFormatter::SciMin, &TKrvFloatFormatter::SetSciMin, value);
}

bool TKrvFloatSection::IsSciMaxStored() const
{
    // True when SciMax differs from the default by more than 1e-13, using the same tolerance as
    // UsingDefaults.
    return DifferentFloat<double>(false, 1e-13, SciMax(), TKrvFloatFormatter::DefaultSciMax);
}

bool TKrvFloatSection::IsSciMinStored() const
{
    return DifferentFloat<double>(false, 1e-13, SciMin(), TKrvFloatFormatter::DefaultSciMin);
}

TKrvCurrencySection::TKrvCurrencySection()
    : TKrvIntegerSection(std::make_unique<TKrvCurrencyFormatter>())
{
}

void TKrvCurrencySection::SetShowCurrencySymbol(bool value)
{
    Forward(CurrencyFormatter(), &TKrvCurrencyFormatter::ShowCurrencySymbol, &TKrvCurrencyFormatter::SetShowCurrencySymbol, value);
}

TKrvPercentSection::TKrvPercentSection()
    : TKrvIntegerSection(std::make_unique<TKrvPercentFormatter>())
{
}

void TKrvPercentSection::SetShowPercentSymbol(bool value)
{
    Forward(PercentFormatter(), &TKrvPercentFormatter::ShowPercentSymbol, &TKrvPercentFormatter::SetShowPercentSymbol, value);
}

void TKrvPercentSection::SetDecimalPlaces(std::uint8_t value)
{
    Forward(PercentFormatter(), &TKrvPercentFormatter::DecimalPlaces, &TKrvPercentFormatter::SetDecimalPlaces, value);
}
