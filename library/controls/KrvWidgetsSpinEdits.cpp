#include "KrvWidgetsSpinEdits.h"

std::int32_t TKrvSpinRange::Range(std::int64_t value) const
{
    if (value < MinValue)
        return Wrap ? MaxValue : MinValue;
    if (value > MaxValue)
        return Wrap ? MinValue : MaxValue;
    return static_cast<std::int32_t>(value);
}

std::int32_t TKrvSpinRange::PageUp(std::int32_t value) const
{
    const std::int64_t next = std::int64_t(value) + PageStep;
    if (next <= MaxValue)
        return Range(next);
    if (Wrap && value == MaxValue)
        return MinValue;
    return MaxValue;
}

std::int32_t TKrvSpinRange::PageDown(std::int32_t value) const
{
    const std::int64_t next = std::int64_t(value) - PageStep;
    if (next >= MinValue)
        return Range(next);
    if (Wrap && value == MinValue)
        return MaxValue;
    return MinValue;
}

TKrvSpinEdit::TKrvSpinEdit(QWidget *parent)
    : TKrvSpinning(parent, TKrvSpinRange{})
{
}
