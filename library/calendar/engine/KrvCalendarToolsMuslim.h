#pragma once
// The arithmetical Muslim calendar: the 30-year tabular cycle with leap years 2, 5, 7, 10, 13, 16, 18,
// 21, 24, 26 and 29 (a leap year's Dhu al-Hijja has 30 days) and the civil epoch, Friday 16 July 622
// (Julian). It is a calculated calendar: the lunar months actually observed may begin a day or two
// apart from it.
//
// Months are numbered Muharram = 1 … Dhu al-Hijja = 12; dates travel in TKrvYMD records whose day of
// week is left at 0. Every input is accepted: years before the epoch follow the same floor
// arithmetic, days and months outside their ranges count on, and, as in the Gregorian and Julian
// conversions, a reference date beyond the 32-bit range wraps modulo 2^32.
//
//   MuslimYMDToRefDate(1445, 9, 1)                        → 11 March 2024 (Gregorian)
//   MuslimYMDToText(TKrvYMD(1445, 9, 1), DefaultMuslimMonths) → "1 Ramadaan 1445"

#include "KrvCalendarGlobals.h"
#include "KrvCalendarYMD.h"

#include <QString>
#include <cstdint>

// 1 Muharram of year 1: Julian 16 July 622.
inline constexpr TKrvRefDate MuslimEpoch = 227015;

TKrvRefDate MuslimYMDToRefDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;
TKrvRefDate MuslimYMDToRefDate(const TKrvYMD &ymd) noexcept;

std::int32_t RefDateToMuslimYear(TKrvRefDate date) noexcept;
TKrvYMD RefDateToMuslimYMD(TKrvRefDate date) noexcept;

// The Gregorian or Julian year of the day a Muslim date names (Julian years astronomical, with year 0).
std::int32_t MuslimToGregorianYear(const TKrvYMD &muslim);
std::int32_t MuslimToJulianYear(const TKrvYMD &muslim) noexcept;
// The Muslim year of the day a Gregorian or Julian date names.
std::int32_t GregorianToMuslimYear(const TKrvYMD &gregorian);
std::int32_t JulianToMuslimYear(const TKrvYMD &julian);

// Names[month]. A month outside 1..12 raises EConvertError "Invalid Month".
QString MuslimMonthText(std::int32_t month, const TKrvMonthNames &names);

// "1 Ramadaan 1445": day, month text and year in plain decimal; the day is not checked.
QString MuslimYMDToText(const TKrvYMD &muslim, const TKrvMonthNames &names);
