#include "KrvMathTools.h"

#include "KrvExceptions.h"
#include "KrvResourcesMath.h"

std::int32_t DivFloor(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        throw EMathError(MathString(rmDivisionByZero));
    // INT32_MIN / -1 does not fit 32 bits; the 64-bit quotient is exact and then saturates.
    const std::int64_t q = FloorDiv(a, b);
    return q > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(q);
}
