#pragma once
// The Hebrew calendar as fixed-day arithmetic on reference dates (the molad count of the
// "Calendrical Calculations" method, with its postponement rules).
//
// Months are numbered Nisan = 1 … Adar = 12, with 13 for Adar II of a leap year; the year begins on
// 1 Tishri (month 7). Dates travel in TKrvYMD records whose day of week is left at 0.
//
// Every year number and every reference date is accepted, years before the epoch included (the
// formulas run on with floor division and are exactly periodic, 689472 years to the cycle). The
// arithmetic is 64-bit inside and exact; as in the Gregorian and Julian conversions, a reference date
// beyond the 32-bit range (Hebrew years beyond about −5.9 to +5.9 million) wraps modulo 2^32.
//
//   RefDateToHebrewYMD(GregorianYMDToRefDate(2024, 10, 3))  → 5785-07-01 (1 Tishri 5785)
//   HebrewYMDToText(TKrvYMD(5784, 1, 14), DefaultHebrewMonths) → "14 Nisan 5784"

#include "KrvCalendarGlobals.h"
#include "KrvCalendarYMD.h"

#include <QString>
#include <cstdint>

// 1 Tishri of year 1: Julian 7 October 3761 BC.
inline constexpr TKrvRefDate HebrewEpoch = -1373427;

// Years 3, 6, 8, 11, 14, 17 and 19 of every 19-year cycle.
bool IsHebrewLeapYear(std::int32_t year) noexcept;

// Days from the epoch to the molad-based new year of year, before the year-length correction.
// 64-bit: the count leaves the 32-bit range for years beyond about ±5.8 million.
std::int64_t HebrewElapsedDays(std::int32_t year) noexcept;

// 0, 1 or 2 days that keep every year at one of the six legal lengths.
std::int32_t HebrewYearLengthCorrection(std::int32_t year) noexcept;

// 1 Tishri of year.
TKrvRefDate HebrewNewYear(std::int32_t year) noexcept;

// 353, 354 or 355 in a common year; 383, 384 or 385 in a leap year.
std::int32_t DaysInHebrewYear(std::int32_t year) noexcept;

// 29 or 30. A month outside 1..13, or 13 in a common year, raises EConvertError "Invalid Month".
std::int32_t DaysInHebrewMonth(std::int32_t year, std::int32_t month);

// Days outside the month count on into the neighbouring months (day 0 is the last day of the month
// before). Months 1..6 lie after Adar, since the year begins with Tishri; a month below 1 counts as
// Nisan, and a month beyond the year's last month plus one raises EConvertError "Invalid Month".
TKrvRefDate HebrewYMDToRefDate(std::int32_t year, std::int32_t month, std::int32_t day);
TKrvRefDate HebrewYMDToRefDate(const TKrvYMD &ymd);

// The Hebrew year whose 1 Tishri is on or before date.
std::int32_t RefDateToHebrewYear(TKrvRefDate date) noexcept;
TKrvYMD RefDateToHebrewYMD(TKrvRefDate date) noexcept;

// The Gregorian or Julian year of the day a Hebrew date names (Julian years astronomical, with year 0).
std::int32_t HebrewToGregorianYear(const TKrvYMD &hebrew);
std::int32_t HebrewToJulianYear(const TKrvYMD &hebrew);
// The Hebrew year of the day a Gregorian or Julian date names.
std::int32_t GregorianToHebrewYear(const TKrvYMD &gregorian);
std::int32_t JulianToHebrewYear(const TKrvYMD &julian);

// Names[month]; 13 gives Names[12] + " II". A month outside 1..13 raises "Invalid Month".
QString HebrewMonthText(std::int32_t month, const TKrvMonthNames &names);

// "14 Nisan 5784": day, month text and year in plain decimal. Month 13 in a common year raises
// "Invalid Month"; the day is not checked.
QString HebrewYMDToText(const TKrvYMD &hebrew, const TKrvMonthNames &names);
