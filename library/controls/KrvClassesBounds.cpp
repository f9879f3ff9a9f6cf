/*
 * Supplies the out-of-line parts of the bounds classes: the message and exception for a value
 * outside its limits, the text each kind of bound shows for a limit, a tolerant range test for
 * doubles and the parsing of hexadecimal limits. Limit texts come from the bound's formatter or
 * from the regional settings, depending on the kind of bound.
 */
#include "KrvClassesBounds.h"

#include "KrvExceptions.h"
#include "KrvFormattersComponents.h"
#include "KrvMathConvert.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesMath.h"
#include "KrvEditTexts.h"

#include <cmath>

QString TKrvBaseBounds::LimitMessage(bool Above, const QString &LimitText)
{
    // The resource text for "above" or "below", a space, then the limit as the bound formats it.
    return MathString(Above ? rmValueAboveUpperLimit : rmValueBelowLowerLimit) + u' ' + LimitText;
}

template <typename T>
void TKrvValueBounds<T>::RaiseLimit(bool Above, const QString &LimitText)
{
    throw EMathError(LimitMessage(Above, LimitText));
}

// These explicit instantiations make RaiseLimit, defined only in this file, available for these
// four value types.
template class TKrvValueBounds<std::int32_t>;
template class TKrvValueBounds<std::int64_t>;
template class TKrvValueBounds<double>;
template class TKrvValueBounds<std::uint32_t>;

QString TKrvIntegerBounds::LimitText(std::int32_t Limit) const
{
    return KrvEditTexts::IntToText(Limit, Formatter(), false);
}

QString TKrvInt64Bounds::LimitText(std::int64_t Limit) const
{
    return KrvEditTexts::Int64ToText(Limit, Formatter(), false);
}

bool TKrvDoubleBounds::Within(double Value) const
{
    if (std::isnan(Value))
        return false;
    auto near = [this](double a, double limit) {
        // The tolerance scales with the limit's size but never drops below FPrecision itself. With
        // FPrecision 1e-9 and FUpper 1000, values up to 1000.000001 pass; near a limit of 0.5 the
        // margin is 1e-9.
        return std::fabs(a - limit) <= std::fabs(FPrecision) * std::fmax(std::fabs(limit), 1.0);
    };
    return (FLower <= Value || near(Value, FLower)) && (Value <= FUpper || near(Value, FUpper));
}

bool TKrvDoubleBounds::Above(double Value) const
{
    // Compares without the tolerance Within applies; NaN is never above.
    return !std::isnan(Value) && Value > FUpper;
}

QString TKrvDoubleBounds::LimitText(double Limit) const
{
    const TKrvFormatter *f = Formatter();
    // The formatter is used only when it exists and its float settings are active.
    if (f && f->FloatSettings()->Active())
        return f->DoubleToStr(Limit);
    return FloatToText(RegionalFormatSettings(), 4, false, false, false, false, Limit);
}

QString TKrvRefDateBounds::LimitText(TKrvRefDate Limit) const
{
    const TKrvFormatter *f = Formatter();
    return KrvEditTexts::ActiveDateFormatter(f).RefDateToEraStr(Limit);
}

QString TKrvTimeBounds::LimitText(TDateTime Limit) const
{
    const TKrvFormatter *f = Formatter();
    return KrvEditTexts::ActiveDateFormatter(f).TimeToStr(Limit);
}

void TKrvHexBounds::SetLowerText(const QString &value)
{
    std::uint32_t v = 0;
    // Text that does not parse leaves the limit as it was.
    if (HexTextToUInt(value, RegionalFormatSettings(), v))
        FLower = v;
}

void TKrvHexBounds::SetUpperText(const QString &value)
{
    std::uint32_t v = 0;
    if (HexTextToUInt(value, RegionalFormatSettings(), v))
        FUpper = v;
}

QString TKrvHexBounds::LimitText(std::uint32_t Limit) const
{
    return UIntToZeroHexText(Limit, 8, RegionalFormatSettings(), egNone, false);
}
