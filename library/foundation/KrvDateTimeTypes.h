#pragma once
// The host's date-time value and the extended float, shared by the foundation and every later layer.

// Days since 30 December 1899 (= 0); the fraction is the time of day. For negative values the
// fraction counts forward from midnight by its absolute value: -1.25 is 29 December 1899, 06:00.
// A plain alias (not a distinct type) because it is the type of the host clock and of every
// standard date routine, all of which take and return doubles.
using TDateTime = double;

// The calculator's and the tolerant comparisons' wider float. On x86-64 Linux this is the 80-bit
// x87 format (64-bit mantissa); where the platform's long double is a plain double the extended
// tolerances (1e-17) are below the representable spacing and degrade to exact comparison.
using Extended = long double;
