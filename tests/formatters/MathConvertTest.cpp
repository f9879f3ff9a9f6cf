/*
 * Checks the number text writers and readers against fixed tables of cases, and against QLocale,
 * snprintf and QString::number as independent references. Most tests loop over a case table and
 * wrap each case in SCOPED_TRACE, so a failure names the case that broke. Settings come from Us()
 * and German(), which build en_US or de_DE settings on each call instead of reading the
 * process-wide record, so results do not depend on the host locale. Readers get a sentinel in the
 * out value first, so each expected value also shows what a reader writes on failure.
 */
#include "KrvMathConvert.h"
#include "KrvRegionalSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Built afresh on every call rather than kept in a static, so no test can leave changed settings
// behind for another.
TFormatSettings Us()
{
    return LocaleFormatSettings(QStringLiteral("en_US"));
}

// de_DE swaps the roles of the two separators, so a reader or writer that hard-codes '.' or ','
// fails the German cases.
TFormatSettings German()
{
    return LocaleFormatSettings(QStringLiteral("de_DE"));
}

// clang-format off
TEST(GroupDigits, ThousandsAndLakhs)
{
    // lakh keeps the last three digits together and groups everything left of them in pairs, e.g.
    // 1234567 gives 567, then 34, then 12, so 12,34,567; with four digits or fewer both schemes
    // agree.
    struct Case { const char *name; const char *digits; bool lakh; const char *expected; };
    const Case cases[] = {
        {"seven digits",        "1234567",    false, "1,234,567"},
        {"seven digits lakh",   "1234567",    true,  "12,34,567"},
        {"three digits",        "123",        false, "123"},
        {"three digits lakh",   "123",        true,  "123"},
        {"four digits",         "1234",       false, "1,234"},
        {"four digits lakh",    "1234",       true,  "1,234"},
        {"five digits lakh",    "12345",      true,  "12,345"},
        {"six digits lakh",     "123456",     true,  "1,23,456"},
        {"crore",               "123456789",  true,  "12,34,56,789"},
        {"six digits",          "123456",     false, "123,456"},
        {"one digit",           "7",          false, "7"},
        {"empty",               "",           true,  ""},
    };
    // The empty case runs with lakh on to show that an empty string stays empty and gains no
    // separator.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // GroupDigits rewrites its argument in place, so each case copies its digits into a fresh
        // QString first.
        QString digits = QString::fromLatin1(c.digits);
        GroupDigits(digits, Us(), c.lakh);
        EXPECT_EQ(digits, QString::fromLatin1(c.expected));
    }
}
// clang-format on

// QLocale groups by its own CLDR rules; for these locales the groups must come out the same.
TEST(GroupDigits, AgreesWithQLocaleGrouping)
{
    // The values cross each point where a new group starts in either scheme and end at the largest
    // qint64, whose negation still fits, unlike the smallest.
    const qint64 values[] = {0, 7, 999, 1000, 12345, 123456, 1234567, 98765432, 1000000000, 9223372036854775807LL};
    struct Case { const char *locale; bool lakh; };
    // hi_IN and en_IN run with lakh on, so the test requires QLocale's text for them to match lakh
    // grouping; the others must match groups of three.
    const Case cases[] = {{"en_US", false}, {"de_DE", false}, {"fr_FR", false}, {"hi_IN", true}, {"en_IN", true}, {"de_CH", false}};
    for (const Case &c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        // The separators come from the same QLocale that writes the reference text, so any
        // mismatch lies in the grouping itself.
        const TFormatSettings s = FormatSettingsOfLocale(locale);
        for (qint64 v : values) {
            SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(v));
            EXPECT_EQ(GroupedIntToStr(v, s, false, c.lakh, false), locale.toString(v));
            // The negative reference is built as '-' plus QLocale's positive text, so the locale's
            // own minus sign plays no part; zero must come out with no sign at all.
            EXPECT_EQ(GroupedIntToStr(-v, s, false, c.lakh, false), v == 0 ? QStringLiteral("0") : u'-' + locale.toString(v));
        }
    }
}

TEST(IntegerText, SignsBlanksAndLimits)
{
    const TFormatSettings s = Us();
    EXPECT_EQ(GroupedIntToStr(-1234567, s, false, false, false), "-1,234,567");
    // The last flag asks for a '+' on positive values, and the grouped and plain writers must
    // agree on it.
    EXPECT_EQ(GroupedIntToStr(5, s, false, false, true), "+5");
    EXPECT_EQ(PlainIntToStr(5, s, false, true), "+5");
    EXPECT_EQ(PlainIntToStr(-5, s, false, true), "-5");
    EXPECT_EQ(PlainIntToStr(0, s, false, true), "0"); // zero takes no sign
    // The blank flag turns zero into an empty string, and in the grouped call below it wins over
    // both lakh and plus.
    EXPECT_EQ(PlainIntToStr(0, s, true, false), "");
    EXPECT_EQ(GroupedIntToStr(0, s, true, true, true), "");
    EXPECT_EQ(GroupedIntToStr(0, s, false, false, true), "0");
    // The magnitude of the smallest 64-bit value has no signed form.
    EXPECT_EQ(GroupedIntToStr(std::numeric_limits<std::int64_t>::min(), s, false, false, false), "-9,223,372,036,854,775,808");
    // The same value under lakh: 808 stays whole and the 16 digits before it split into eight
    // pairs.
    EXPECT_EQ(GroupedIntToStr(std::numeric_limits<std::int64_t>::min(), s, false, true, false), "-92,23,37,20,36,85,47,75,808");
    // The plain writer does no grouping but must still write the smallest value, whose magnitude
    // has no signed form.
    EXPECT_EQ(PlainIntToStr(std::numeric_limits<std::int64_t>::min(), s, false, false), "-9223372036854775808");
}

TEST(ZeroPadIntToStr, PadsCutsAndKeepsTheSign)
{
    // Padding counts the sign inside the width, so -5 at width 4 is '-005' and 5 with plus is
    // '+005'; a value longer than the width keeps its leading digits, so 2023 at width 2 is '20'.
    // Zero gives zeros whether or not the zeros flag is set, and a width of zero or less gives an
    // empty string.
    struct Case { const char *name; std::int64_t value; int width; bool zeros; bool plus; const char *expected; };
    const Case cases[] = {
        {"pad", 7, 2, false, false, "07"},
        {"cut to the first digits", 2023, 2, false, false, "20"},
        {"negative counts the sign", -5, 4, false, false, "-005"},
        {"plus counts the sign", 5, 4, false, true, "+005"},
        {"exact width", 123, 3, false, false, "123"},
        {"zero as zeros", 0, 3, true, false, "000"},
        {"zero plain", 0, 3, false, false, "000"},
        {"no width", 42, 0, false, false, ""},
        {"negative width", 42, -3, false, false, ""},
        {"long negative is cut", -12345, 3, false, false, "-123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZeroPadIntToStr(c.value, c.width, c.zeros, c.plus), QString::fromLatin1(c.expected));
    }
}

TEST(IntToPaddedStr, PadsButNeverCuts)
{
    // minDigits counts digits only, so the sign comes on top: -44 at 3 gives '-044' and 7 with
    // plus at 4 gives '+0007'. Longer values are never cut, a minDigits of 0 still writes '0', and
    // zero never takes the plus.
    struct Case { std::int64_t value; int minDigits; bool plus; const char *expected; };
    const Case cases[] = {
        {-44, 3, false, "-044"},
        {12345, 4, false, "12345"},
        {7, 4, true, "+0007"},
        {0, 1, true, "0"},
        {0, 0, false, "0"},
        {std::numeric_limits<std::int64_t>::min(), 1, false, "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), 25, false, "0000009223372036854775807"},
    };
    for (const Case &c : cases) {
        // These cases carry no names, so the expected text serves as the trace label.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(IntToPaddedStr(c.value, c.minDigits, c.plus), QString::fromLatin1(c.expected));
    }
}

TEST(TextToInt, ReadsClampsAndRejects)
{
    const TFormatSettings s = Us();
    // Text outside the 32-bit range returns false but clamps the out value to the nearer limit,
    // even when the text exceeds 64 bits; malformed text returns false and writes 0. Commas are
    // accepted in lakh positions as well as in thousands positions, while a space between digits
    // is rejected.
    struct Case { const char *name; const char *text; bool ok; std::int32_t value; };
    const Case cases[] = {
        {"plain", "123", true, 123},
        {"grouped", "1,234,567", true, 1234567},
        {"lakh grouped", "12,34,567", true, 1234567},
        {"plus", "+5", true, 5},
        {"minus", "-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"padded", "  42  ", true, 42},
        {"above the range", "99999999999", false, 2147483647},
        {"just above", "2147483648", false, 2147483647},
        {"below the range", "-2147483649", false, std::numeric_limits<std::int32_t>::min()},
        {"beyond 64 bits", "99999999999999999999999", false, 2147483647},
        {"beyond 64 bits negative", "-99999999999999999999999", false, std::numeric_limits<std::int32_t>::min()},
        {"empty", "", false, 0},
        {"only separators", " , ", false, 0},
        {"letter", "12a", false, 0},
        {"decimal", "1.5", false, 0},
        {"sign only", "-", false, 0},
        {"trailing minus", "12-", false, 0},
        {"inner space", "1 2", false, 0},
        {"hex prefix", "0x10", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so every expected value proves what the reader wrote, on success and
        // on failure.
        std::int32_t v = -1;
        EXPECT_EQ(TextToInt(QString::fromLatin1(c.text), s, v), c.ok);
        EXPECT_EQ(v, c.value);
    }
}

TEST(TextToInt64, FullRangeAndFailures)
{
    // Under de_DE '.' groups and ',' is the decimal separator, so '1,5' below is a fraction and
    // must be rejected as an integer.
    const TFormatSettings s = German();
    std::int64_t v = -1;
    EXPECT_TRUE(TextToInt64(QStringLiteral("9.223.372.036.854.775.807"), s, v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(TextToInt64(QStringLiteral("-9223372036854775808"), s, v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());
    // Unlike the 32-bit reader, out-of-range 64-bit text leaves 0 in the out value instead of
    // clamping it.
    EXPECT_FALSE(TextToInt64(QStringLiteral("9223372036854775808"), s, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(TextToInt64(QStringLiteral("-9223372036854775809"), s, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(TextToInt64(QStringLiteral("1,5"), s, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(TextToInt64(QString(), s, v));
}

TEST(HexText, WritersGroupPadAndBlank)
{
    const TFormatSettings s = Us();
    // egByte groups two hex digits, egWord four, and egDWord spans the whole 32-bit value, so it
    // never adds a space. Groups are counted from the right, which leaves a short group at the
    // front: 0x12345 in bytes is '1 23 45'.
    struct Case { const char *name; std::uint32_t value; TKrvGrouping grouping; const char *expected; };
    const Case cases[] = {
        {"plain", 0xFF, egNone, "FF"},
        {"no leading zeros", 0x0ABC, egNone, "ABC"},
        {"zero", 0, egNone, "0"},
        {"bytes", 0x12345, egByte, "1 23 45"},
        {"words", 0xDEADBEEF, egWord, "DEAD BEEF"},
        {"words short", 0x12345, egWord, "1 2345"},
        {"dword is ungrouped", 0xDEADBEEF, egDWord, "DEADBEEF"},
        {"max", 0xFFFFFFFF, egByte, "FF FF FF FF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIntToHexText(c.value, s, false, c.grouping), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(UIntToHexText(0, s, true, egNone), "");
    // Padding to the digit count happens before grouping, so 0xAB at 8 digits in words is '0000
    // 00AB'.
    EXPECT_EQ(UIntToZeroHexText(0xAB, 8, s, egNone, false), "000000AB");
    EXPECT_EQ(UIntToZeroHexText(0xAB, 8, s, egWord, false), "0000 00AB");
    EXPECT_EQ(UIntToZeroHexText(0xAB, 4, s, egByte, false), "00 AB");
    EXPECT_EQ(UIntToZeroHexText(0x12345, 4, s, egNone, false), "1234"); // cut to its first digits
    // A blank zero becomes spaces of the padded digit width with no group space: four spaces,
    // where the unblanked '00 00' has five characters.
    EXPECT_EQ(UIntToZeroHexText(0, 4, s, egByte, true), "    ");
    EXPECT_EQ(UIntToZeroHexText(0, 4, s, egByte, false), "00 00");
}

TEST(BinaryText, MatchesTheValueAndGroups)
{
    const TFormatSettings s = Us();
    EXPECT_EQ(UIntToBinaryText(0, s, false, egNone), "0");
    EXPECT_EQ(UIntToBinaryText(0, s, true, egNone), "");
    EXPECT_EQ(UIntToBinaryText(5, s, false, egNone), "101");
    EXPECT_EQ(UIntToBinaryText(0x10, s, false, egNone), "10000");
    // In binary egByte makes groups of four bits, egWord of eight, and egDWord none. 0x1A5 is
    // 110100101, nine bits, so its top bit stands alone at the front.
    EXPECT_EQ(UIntToBinaryText(0xA5, s, false, egByte), "1010 0101");
    EXPECT_EQ(UIntToBinaryText(0x1A5, s, false, egByte), "1 1010 0101");
    EXPECT_EQ(UIntToBinaryText(0x1A5, s, false, egWord), "1 10100101");
    EXPECT_EQ(UIntToBinaryText(0x1A5, s, false, egDWord), "110100101");
    // Against Qt's own base-2 conversion over a spread of values.
    for (std::uint64_t v = 1; v <= 0xFFFFFFFFull; v = v * 3 + 1) {
        SCOPED_TRACE(v);
        EXPECT_EQ(UIntToBinaryText(static_cast<std::uint32_t>(v), s, false, egNone), QString::number(v, 2));
    }
}

TEST(HexTextToUInt, ReadsAndReportsFailures)
{
    const TFormatSettings s = Us();
    // An optional 0x prefix, either letter case, and spaces or colons between digits are accepted.
    // As with TextToInt, overflow returns false and leaves the maximum in the out value, while a
    // minus sign, a bad digit, empty text or a bare prefix return false with 0.
    struct Case { const char *name; const char *text; bool ok; std::uint32_t value; };
    const Case cases[] = {
        {"0x lower case", "0xff", true, 255},
        {"upper case", "FF", true, 255},
        {"grouped", "DE AD BE EF", true, 0xDEADBEEF},
        {"colons", "12:34", true, 0x1234},
        {"padded", "  00ab  ", true, 0xAB},
        {"max", "FFFFFFFF", true, 0xFFFFFFFF},
        {"above 32 bits", "1 0000 0000", false, 4294967295u},
        {"far above", "FFFFFFFFFFFFFFFFFFFF", false, 4294967295u},
        {"negative", "-1", false, 0},
        {"invalid", "FG", false, 0},
        {"empty", "", false, 0},
        {"prefix only", "0x", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 7, so each expected value shows what the reader wrote.
        std::uint32_t v = 7;
        EXPECT_EQ(HexTextToUInt(QString::fromLatin1(c.text), s, v), c.ok);
        EXPECT_EQ(v, c.value);
    }
}

// The fixed-point text keeps 15 significant digits (18 for Extended) and then rounds at the
// decimals, halves away from zero, as a decimal string is rounded.
TEST(FixedPointText, RoundsAtFifteenDigitsThenAtTheDecimals)
{
    const TFormatSettings s = Us();
    struct Case { const char *name; double value; int decimals; const char *expected; };
    // 2.675 as a double lies just below 2.675, but its 15-digit text is 2.67500000000000, whose
    // trailing 5 rounds away from zero to 2.68. For the sixteen-digit case the value is first cut
    // to 0.123456789012346 and then padded with zeros to 18 decimals.
    const Case cases[] = {
        {"plain", 1234.5, 2, "1234.50"},
        {"round half up", 0.125, 2, "0.13"},
        {"binary 2.675 shows as 2.68", 2.675, 2, "2.68"},
        {"carry into a new digit", 9.9996, 3, "10.000"},
        {"small", 0.000123, 4, "0.0001"},
        {"rounds away", 0.00005, 4, "0.0001"},
        {"rounds to zero", 0.00004, 4, "0.0000"},
        {"no decimals", 2.5, 0, "3"},
        {"sixteen digits are cut to fifteen", 0.1234567890123456789, 18, "0.123456789012346000"},
        {"largest fixed", 999999999999999.0, 0, "999999999999999"},
        {"one third", 1.0 / 3.0, 4, "0.3333"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the count of significant digits kept: 15 for double input here,
        // 18 for the Extended cases below.
        EXPECT_EQ(KrvConvert::FixedPointText(c.value, 15, c.decimals, s), QString::fromLatin1(c.expected));
    }
    // 1e15 has 16 integer digits, more than 15 significant digits can hold, so the double form
    // falls back to exponent text while the 18-digit form stays fixed.
    EXPECT_TRUE(KrvConvert::FixedPointText(1e15, 15, 2, s).contains(u'E'));
    EXPECT_FALSE(KrvConvert::FixedPointText(1e15L, 18, 2, s).contains(u'E'));
    EXPECT_EQ(KrvConvert::FixedPointText(1e15L, 18, 2, s), "1000000000000000.00");
    // Non-finite values skip rounding and give fixed capitalised words.
    EXPECT_EQ(KrvConvert::FixedPointText(std::numeric_limits<double>::infinity(), 15, 2, s), "INF");
    EXPECT_EQ(KrvConvert::FixedPointText(std::nan(""), 15, 2, s), "NAN");
    EXPECT_EQ(KrvConvert::FixedPointText(1234.5, 15, 2, German()), "1234,50");
}

// Where no half-way case is involved, the result is the correctly rounded C library text.
TEST(FixedPointText, AgreesWithPrintf)
{
    const TFormatSettings s = Us();
    // None of these values is an exact decimal half at 0 to 6 decimals, so away-from-zero rounding
    // and printf's correctly rounded text must agree.
    const double values[] = {0.1, 0.7, 1.1, 3.14159265358979, 2.718281828459045, 12345.678901, 1e-5, 6.02214076e10, 299792458.0,
                             1.0 / 7.0, 98765.4321};
    for (double v : values) {
        for (int d = 0; d <= 6; ++d) {
            char buf[64];
            // %.*f takes the decimal count from the argument list, so one format string serves
            // every d.
            std::snprintf(buf, sizeof buf, "%.*f", d, v);
            SCOPED_TRACE(buf);
            EXPECT_EQ(KrvConvert::FixedPointText(v, 15, d, s), QString::fromLatin1(buf));
        }
    }
}

TEST(ExponentText, ShortestSignedExponent)
{
    const TFormatSettings s = Us();
    // The mantissa keeps the given count of significant digits and the exponent has a sign and no
    // leading zeros. Rounding can carry into the exponent: 9.9999 at 3 digits rounds to 10.0, so
    // it is written as 1.00E+1.
    EXPECT_EQ(KrvConvert::ExponentText(123450.0, 5, s), "1.2345E+5");
    EXPECT_EQ(KrvConvert::ExponentText(5e-8, 5, s), "5.0000E-8");
    EXPECT_EQ(KrvConvert::ExponentText(-2e9, 1, s), "-2E+9");
    EXPECT_EQ(KrvConvert::ExponentText(0.0, 3, s), "0.00E+0");
    EXPECT_EQ(KrvConvert::ExponentText(1e300, 3, s), "1.00E+300");
    // 1e-4000 exists only as Extended, so the exponent needs four digits.
    EXPECT_EQ(KrvConvert::ExponentText(1e-4000L, 2, s), "1.0E-4000");
    EXPECT_EQ(KrvConvert::ExponentText(9.9999, 3, s), "1.00E+1");
    EXPECT_EQ(KrvConvert::ExponentText(123450.0, 5, German()), "1,2345E+5");
}

TEST(FloatToText, ZeroBlankTrimBracketsAndSigns)
{
    const TFormatSettings s = Us();
    // Flags in order: blank a zero, brackets for negatives, '+' on positives, trim trailing
    // decimal zeros. Values read as zero, including negative zero and 1e-300, take no sign. Values
    // too large for fixed text switch to exponent form, which uses a minus even when brackets are
    // asked for, and trimming then applies to the mantissa.
    struct Case {
        const char *name; double value; int decimals; bool blank; bool brackets; bool plus; bool trim; const char *expected;
    };
    const Case cases[] = {
        {"zero", 0, 4, false, false, false, false, "0.0000"},
        {"zero trimmed", 0, 4, false, false, false, true, "0"},
        {"zero blank", 0, 4, true, false, false, false, ""},
        {"zero no decimals", 0, 0, false, false, false, false, "0"},
        {"negative zero", -0.0, 2, false, false, true, false, "0.00"},
        {"below the zero threshold", 1e-300, 2, false, false, false, false, "0.00"},
        {"brackets", -12.5, 2, false, true, false, false, "(12.50)"},
        {"brackets trimmed", -12.5, 2, false, true, false, true, "(12.5)"},
        {"minus", -12.5, 2, false, false, false, false, "-12.50"},
        {"plus", 12.5, 2, false, false, true, false, "+12.50"},
        {"trim to integer", 12.0, 3, false, false, false, true, "12"},
        {"trim keeps inner zeros", 10.05, 4, false, false, false, true, "10.05"},
        {"no decimals never trims", 100.0, 0, false, false, false, true, "100"},
        {"too large goes scientific", 1.5e20, 2, false, true, false, false, "1.50E+20"},
        {"too large negative is not bracketed", -1.5e20, 2, false, true, false, false, "-1.50E+20"},
        {"too large trimmed", 1.5e20, 4, false, false, true, true, "+1.5E+20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToText(s, c.decimals, c.blank, c.brackets, c.plus, c.trim, c.value), QString::fromLatin1(c.expected));
    }
}

TEST(FloatToText, GroupedFormAndLakh)
{
    const TFormatSettings s = Us();
    // The grouped writer takes lakh as an extra flag after blank, so the order is blank, lakh,
    // brackets, plus, trim. 999.6 at no decimals rounds to 1000 and so gains a group.
    EXPECT_EQ(GroupedFloatToText(s, 2, false, false, false, false, false, 1234567.891), "1,234,567.89");
    EXPECT_EQ(GroupedFloatToText(s, 2, false, true, false, false, false, 1234567.891), "12,34,567.89");
    EXPECT_EQ(GroupedFloatToText(s, 2, false, false, true, false, false, -1234.5), "(1,234.50)");
    EXPECT_EQ(GroupedFloatToText(s, 0, false, false, false, true, false, 999.6), "+1,000");
    EXPECT_EQ(GroupedFloatToText(s, 3, false, false, false, false, true, 1000.5), "1,000.5");
    EXPECT_EQ(GroupedFloatToText(German(), 2, false, false, false, false, false, 1234567.891), "1.234.567,89");
}

TEST(FloatToText, ExtendedKeepsEighteenDigits)
{
    const TFormatSettings s = Us();
    // As long double the literal keeps its 18 digits in fixed text; as double only 15 fit, so with
    // 18 integer digits it falls back to exponent text with no decimals.
    EXPECT_EQ(FloatToText(s, 0, false, false, false, false, 123456789012345678.0L), "123456789012345678");
    EXPECT_EQ(FloatToText(s, 0, false, false, false, false, 123456789012345678.0), "1E+17"); // double: scientific
    EXPECT_EQ(FloatToText(s, 18, false, false, false, true, 1.0L / 3.0L), "0.333333333333333333");
    EXPECT_EQ(FloatToText(s, 2, false, false, false, false, 1e-3000L), "0.00");
    EXPECT_EQ(FloatToText(s, 2, true, false, false, false, 1e-3300L), ""); // below the Extended zero threshold
}

// No value and no count of decimals makes a writer fail or crash.
TEST(FloatToText, NonFiniteValuesAndOddDecimals)
{
    const TFormatSettings s = Us();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FloatToText(s, 2, false, false, false, false, std::nan("")), "NAN");
    // Infinities honour the plus and bracket flags of the ungrouped writer; in the grouped call
    // the third flag is lakh and brackets are off, hence '-INF'.
    EXPECT_EQ(FloatToText(s, 2, false, false, true, false, inf), "+INF");
    EXPECT_EQ(FloatToText(s, 2, false, true, false, false, -inf), "(INF)");
    EXPECT_EQ(GroupedFloatToText(s, 2, false, true, false, false, false, -inf), "-INF");
    EXPECT_EQ(SciText(s, 2, false, false, false, -inf), "-INF");
    // A negative decimals count acts as none, and 2.5 then rounds half away from zero to 3.
    EXPECT_EQ(FloatToText(s, -3, false, false, false, false, 2.5), "3");
    EXPECT_EQ(FloatToText(s, 255, false, false, false, false, 0.5), "0.500000000000000000"); // at most 18 decimals
    EXPECT_EQ(FloatToText(s, 255, false, false, false, false, 0.0), "0.000000000000000000");
    // Values beyond the fixed range fall back to exponent text with the requested decimals in the
    // mantissa.
    EXPECT_EQ(FloatToText(s, 2, false, false, false, false, std::numeric_limits<double>::max()), "1.80E+308");
    EXPECT_EQ(FloatToText(s, 2, false, false, false, false, std::numeric_limits<Extended>::max()), "1.19E+4932");
    // The smallest subnormal Extended must still print with its exponent, not as zero.
    EXPECT_EQ(SciText(s, 3, false, false, false, std::numeric_limits<Extended>::denorm_min()), "3.645E-4951");
}

TEST(SciText, DigitsTrimAndSign)
{
    const TFormatSettings s = Us();
    // After the digit count come blank, plus and trim; trimming drops the trailing mantissa zeros
    // and the decimal separator with them, so 2.0000E+9 becomes 2E+9. Zero gives 0.00E+0 unless
    // blank empties it.
    EXPECT_EQ(SciText(s, 4, false, false, false, 2e9), "2.0000E+9");
    EXPECT_EQ(SciText(s, 4, false, false, true, 2e9), "2E+9");
    EXPECT_EQ(SciText(s, 4, false, true, true, 5e-8), "+5E-8");
    EXPECT_EQ(SciText(s, 4, false, true, false, -5e-8), "-5.0000E-8");
    EXPECT_EQ(SciText(s, 2, false, false, true, 1.25e-10), "1.25E-10");
    EXPECT_EQ(SciText(s, 0, false, false, true, 1.25e-10), "1E-10");
    EXPECT_EQ(SciText(s, 2, true, false, false, 0.0), "");
    EXPECT_EQ(SciText(s, 2, false, false, false, 0.0), "0.00E+0");
    EXPECT_EQ(SciText(s, 40, false, false, false, 1.0), "1.00000000000000E+0"); // 15 significant digits at most
}

TEST(TextToFloat, ReadsEveryForm)
{
    const TFormatSettings s = Us();
    struct Case { const char *name; const char *text; bool ok; double value; };
    // Brackets and a leading, trailing or doubled minus all mean negative; a trailing percent, a
    // dangling decimal separator or a dangling exponent marker is ignored; thousands separators
    // are skipped wherever they stand, which is why '1,5' under en_US reads as 15. A second
    // decimal separator, a minus between digits and text with no digits are rejected.
    const Case cases[] = {
        {"brackets and grouping", "(1,234.50)", true, -1234.5},
        {"percent and dangling separator", "12.%", true, 12},
        {"exponent", "1e5", true, 100000},
        {"dangling exponent", "1e", true, 1},
        {"dangling exponent plus", "2.5E+", true, 2.5},
        // A trailing minus is a sign wherever it stands, so a dangling exponent minus is one too.
        {"dangling exponent minus", "2.5E-", true, -2.5},
        {"trailing minus", "12-", true, -12},
        {"double minus", "--5", true, -5},
        {"plus", "+7.25", true, 7.25},
        {"exponent text", "-5.0000E-8", true, -5e-8},
        {"leading separator", ".5", true, 0.5},
        {"lakh grouped", "12,34,567.5", true, 1234567.5},
        {"padded", "  3.5  ", true, 3.5},
        {"empty", "", false, 0},
        {"percent only", "%", false, 0},
        {"minus only", "-", false, 0},
        {"separator only", ".", false, 0},
        {"letters", "abc", false, 0},
        {"two separators", "1.2.3", false, 0},
        {"inner minus", "1-2", false, 0},
        {"beyond Extended", "1e99999", false, 0},
        {"comma decimal under en_US is grouping", "1,5", true, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 99, so the failing cases that expect 0 prove the reader reset the value.
        Extended v = 99;
        EXPECT_EQ(TextToFloat(QString::fromLatin1(c.text), s, v), c.ok);
        EXPECT_EQ(static_cast<double>(v), c.value);
    }
    Extended v = 0;
    EXPECT_TRUE(TextToFloat(QStringLiteral("1e4000"), s, v)); // within Extended
    EXPECT_GT(v, 1e3999L);
    v = 1;
    EXPECT_TRUE(TextToFloat(QStringLiteral("1e-5000"), s, v)); // below Extended: as near zero as it gets
    EXPECT_EQ(v, 0);
    // The mantissa's leading zeros take the value below the Extended range although -4900 alone is
    // within it; this still succeeds and gives 0.
    EXPECT_TRUE(TextToFloat(QStringLiteral("0.0000000000000000000000000000000000000000000000000000000000001e-4900"), s, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(TextToFloat(QStringLiteral("100000e4928"), s, v)); // above, though the exponent alone is not
    // A failed Extended read leaves 0, like the 64-bit integer reader and unlike the 32-bit one,
    // which clamps.
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(TextToFloat(QStringLiteral("1.234,5"), German(), v));
    EXPECT_EQ(v, 1234.5L);
}

} // namespace
