#pragma once
// Easter Sunday and the first Sunday of Advent, in the Gregorian and in the Julian calendar.
//
// Gregorian Easter follows the Gregorian computus in Oudin's arithmetic form (1940), Julian Easter
// the Julian computus of the Orthodox churches, given as a Julian date. Every year is accepted: the
// divisions round toward minus infinity, so years 0 and before continue the same cycles (the
// Gregorian one repeats every 5,700,000 years, the Julian one every 532) and Easter is a Sunday in
// every year. Reference dates beyond the 32-bit range wrap, as in the rest of the engine.
//
//   CalcEasterGregorian(2024, m, d)       → 31 March
//   CalcEasterJulian(2024, m, d)          → 22 April (Julian), which is 5 May Gregorian
//   AdventStartGregorianAsRefDate(2024)   → 1 December 2024

#include "KrvCalendarGlobals.h"

#include <cstdint>

// Month 3 or 4 and the day (22 March … 25 April).
void CalcEasterGregorian(std::int32_t Year, std::int32_t &Month, std::int32_t &Day) noexcept;
void CalcEasterJulian(std::int32_t Year, std::int32_t &Month, std::int32_t &Day) noexcept;
TKrvRefDate EasterGregorianAsRefDate(std::int32_t Year) noexcept;
TKrvRefDate EasterJulianAsRefDate(std::int32_t Year) noexcept;
// The Sunday nearest to 30 November (27 November … 3 December) of Year in that calendar.
TKrvRefDate AdventStartGregorianAsRefDate(std::int32_t Year) noexcept;
TKrvRefDate AdventStartJulianAsRefDate(std::int32_t Year) noexcept;
