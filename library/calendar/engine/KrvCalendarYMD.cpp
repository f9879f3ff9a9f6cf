#include "KrvCalendarYMD.h"

#include <cstddef>
#include <type_traits>

// Other units copy the record as raw memory and rely on the field order.
static_assert(std::is_trivially_copyable_v<TKrvYMD>);
static_assert(sizeof(TKrvYMD) == 16);
static_assert(offsetof(TKrvYMD, FDayOfWeek) == 0 && offsetof(TKrvYMD, FYear) == 4 && offsetof(TKrvYMD, FMonth) == 8 &&
              offsetof(TKrvYMD, FDay) == 12);
