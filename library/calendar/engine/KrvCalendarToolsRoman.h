#pragma once
// Roman numerals, and dates written the Roman way: counted inclusively back from the Kalends (1st),
// Nones (5th or 7th) and Ides (13th or 15th) of a Julian month, with the year counted from the
// founding of Rome (ab urbe condita, 753 BC = year 1 A.U.C.). Counts stay in our own digits.
//
//   IntToRoman(1994)              → "MCMXCIV"
//   RomanToInt("mcm xciv")        → 1994
//   RomanDateText(-43, 3, 15, S)  → "Ides of Mar 710 A.U.C."
//   RomanDateText(2024, 2, 25, S) → "a.d. bis 6 Kal. Mar 2777 A.U.C."  (the doubled day of a leap year)

#include "KrvCalendarYMD.h"
#include "KrvFormatSettingsRecord.h"

#include <QString>
#include <cstdint>

// Empty for n ≤ 0. There is no upper limit: 4000 is "MMMM".
QString IntToRoman(std::int32_t n);

// Reads any text and never fails: letters are taken in either case, subtractive pairs (CM, CD, XC,
// XL, IX, IV) count as such, the order of the numerals is not checked ("IIII" is 4, "VX" is 15) and
// every other character is skipped. A sum beyond the 32-bit range gives INT32_MAX.
std::int32_t RomanToInt(const QString &text) noexcept;

// Which of the three fixed days a Roman date counts to, and how.
enum TKrvRomanDayKind : std::uint8_t {
    rdkKalends,          // the 1st
    rdkNones,            // the 5th, or the 7th in March, May, July and October
    rdkIdes,             // the 13th, or the 15th in those months
    rdkPridieKalends,    // the last day of the month
    rdkPridieNones,      // the day before the Nones
    rdkPridieIdes,       // the day before the Ides
    rdkBeforeKalends,    // Count days before the Kalends of the following month
    rdkBisBeforeKalends, // 25 February of a leap year, the doubled sixth day before the Kalends of March
    rdkBeforeIdes,       // Count days before the Ides
    rdkBeforeNones       // Count days before the Nones
};

// The kind and the inclusive count (0 for the named days and the pridie days) of a Julian date.
// Julian leap years follow the four-year cycle on negative years too (0, −4, −8 … are leap years).
// A month outside 1..12 raises EConvertError "Invalid Month", a day outside the month "Invalid Date".
void RomanDateParts(std::int32_t julianYear, std::int32_t month, std::int32_t day, std::int32_t &count,
                    TKrvRomanDayKind &kind);

// The Roman-style text of a Julian date with the short month names of settings, e.g.
// "a.d. 6 Non. Mar 2777 A.U.C.", "pridie Id. Mar 2777 A.U.C.". Dates after the Ides and the last day
// of a month count to the Kalends of the following month and name that month, as the Romans did:
// 24 February is "a.d. 6 Kal. Mar", 31 December "pridie Kal. Jan" (with the year of the date itself).
// Raises as RomanDateParts.
QString RomanDateText(std::int32_t julianYear, std::int32_t month, std::int32_t day, const TFormatSettings &settings);
QString RomanDateText(const TKrvYMD &julian, const TFormatSettings &settings);

// The same with the short month names of the program's regional settings (RegionalFormatSettings()).
QString RomanDateText(std::int32_t julianYear, std::int32_t month, std::int32_t day);
QString RomanDateText(const TKrvYMD &julian);
