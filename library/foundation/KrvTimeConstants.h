#pragma once
// The lengths of a day that every layer counts with, defined once: two layers that round a time to
// the millisecond must agree on what a millisecond of a day is.

#include <cstdint>

inline constexpr std::int64_t SecsPerDay = 86'400;
inline constexpr std::int64_t MSecsPerDay = 86'400'000;
inline constexpr std::int64_t MinutesPerDay = 1'440;
// Days from TDateTime's day 0 (30 December 1899) to 1 January 1970.
inline constexpr std::int64_t DateTimeTo1970 = 25'569;
