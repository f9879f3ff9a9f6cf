#pragma once
// Numbers to text and back with the separators of a format-settings record: decimal integers with
// thousands or lakh grouping, fixed and scientific floats, hexadecimal and binary texts.
//
// Writers never raise: a failure gives the empty string. Readers never raise: they answer False and
// leave the value documented for each. Every reader accepts what the matching writer produces under
// the same record. Digits are always ASCII; signs are "-" and "+".

#include "KrvDateTimeTypes.h"
#include "KrvFormatSettingsRecord.h"
#include "KrvMathGlobals.h"

#include <QString>
#include <cstdint>

// Empty when BlankWhenZero and Value = 0; else the decimal digits, "-" for negatives, "+" in front
// of a positive value when ShowPlus.
QString PlainIntToStr(std::int64_t Value, const TFormatSettings &S, bool BlankWhenZero, bool ShowPlus);

// The decimal digits of Value, zero-padded on the left to at least MinDigits digits and never cut,
// after "-" for a negative value or "+" for a positive one when ShowPlus (‘-044’ for −44 with 3).
QString IntToPaddedStr(std::int64_t Value, int MinDigits, bool ShowPlus);

// As PlainIntToStr, with the digits grouped by GroupDigits.
QString GroupedIntToStr(std::int64_t Value, const TFormatSettings &S, bool BlankWhenZero, bool Lakh, bool ShowPlus);

// Inserts S.ThousandSeparator into a string of digits: every 3 digits from the right (1,234,567),
// or with Lakh the last 3 digits and then every 2 (12,34,567).
void GroupDigits(QString &Digits, const TFormatSettings &S, bool Lakh);

// Value with its digits zero-padded on the left so that sign and digits make Width characters
// (‘-005’ for −5, width 4). A digit string longer than Width keeps its first Width digits (2023 at
// width 2 gives "20"). With ZeroAsZeros, 0 gives Width zeros.
QString ZeroPadIntToStr(std::int64_t Value, int Width, bool ZeroAsZeros, bool ShowPlus);

// Decimal text to a 32-bit integer, thousand separators ignored. Empty or invalid text: 0 and
// False; beyond the 32-bit range: the nearer limit and False.
bool TextToInt(const QString &Text, const TFormatSettings &S, std::int32_t &Value);

// As TextToInt for 64 bits; any failure, overflow included, gives 0 and False.
bool TextToInt64(const QString &Text, const TFormatSettings &S, std::int64_t &Value);

// Reads a float written by the fixed, grouped or scientific forms: "%" and thousand separators are
// ignored, brackets or a minus sign at either end make it negative, and a dangling exponent mark,
// decimal separator or sign at the end is dropped (‘1e’ is 1). Failure: 0 and False.
bool TextToFloat(const QString &Text, const TFormatSettings &S, Extended &Value);

// Upper-case hexadecimal without leading zeros; egByte puts a space every 2 digits from the right,
// egWord every 4. Empty when BlankWhenZero and Value = 0.
QString UIntToHexText(std::uint32_t Value, const TFormatSettings &S, bool BlankWhenZero, TKrvGrouping Grouping);

// Hexadecimal zero-padded to Length digits (a longer text keeps its first Length digits), then
// grouped. BlankWhenZero and 0: Length spaces.
QString UIntToZeroHexText(std::uint32_t Value, int Length, const TFormatSettings &S, TKrvGrouping Grouping, bool BlankWhenZero);

// Binary digits without leading zeros; egByte puts a space every 4 digits from the right, egWord
// every 8. Empty when BlankWhenZero and Value = 0.
QString UIntToBinaryText(std::uint32_t Value, const TFormatSettings &S, bool BlankWhenZero, TKrvGrouping Grouping);

// Hexadecimal text, spaces and ":" ignored, an optional "0x" in front. Invalid: 0 and False; above
// 4294967295: 4294967295 and False; negative: 0 and False.
bool HexTextToUInt(const QString &Text, const TFormatSettings &S, std::uint32_t &Value);

// The fixed form of a float: Decimals places ("0.0000" for zero unless Trim or BlankWhenZero),
// trailing zeros dropped when Trim, "(…)" or "-" for negatives, "+" with ShowPlus. A value too large
// for fixed-point (more integer digits than the precision, 15 for double, 18 for Extended) is
// written in the scientific form instead.
QString FloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Brackets, bool ShowPlus, bool Trim, double X);
QString FloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Brackets, bool ShowPlus, bool Trim, Extended X);

// The fixed form with the integer digits grouped by GroupDigits.
QString GroupedFloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Lakh, bool Brackets,
                           bool ShowPlus, bool Trim, double X);
QString GroupedFloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Lakh, bool Brackets,
                           bool ShowPlus, bool Trim, Extended X);

// The scientific form with Decimals + 1 significant digits and the shortest signed exponent
// (‘1.2340E+5’, ‘-5E-8’); trailing mantissa zeros dropped when Trim. Never in brackets.
QString SciText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool ShowPlus, bool Trim, double X);
QString SciText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool ShowPlus, bool Trim, Extended X);

// The fixed-point and exponent texts the forms above start from, exposed for their tests.
// Precision is the number of significant digits kept (15 for double, 18 for Extended); Decimals is
// limited to 0..18. The fixed text of a value with more integer digits than Precision is an
// exponent text (it contains "E"). Infinities and NaN give "INF", "-INF" and "NAN".
namespace KrvConvert {
QString FixedPointText(Extended X, int Precision, int Decimals, const TFormatSettings &S);
QString ExponentText(Extended X, int Precision, const TFormatSettings &S);
} // namespace KrvConvert
