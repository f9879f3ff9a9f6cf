// Every reader must accept what its writer produces, under every locale we support, with every
// switch of the writer. Each test walks a table of values through writer and reader and checks the
// value that comes back (and, for floats, that writing it again gives the same text).

#include "FormattersTestSupport.h"
#include "KrvFormattersNumeric.h"
#include "KrvMathConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Builds the SCOPED_TRACE label: the locale name and then the written text in quotes, so a failure
// shows which locale and which text broke.
std::string Describe(const char *locale, const QString &text)
{
    return std::string(locale) + " \"" + text.toStdString() + "\"";
}

TEST(RoundTrip, LocaleRecordsDifferWhereExpected)
{
    // Guards the premise of the tests below: the locales really use different separators.
    EXPECT_EQ(LocaleFormatSettings(QStringLiteral("de_DE")).DecimalSeparator, u',');
    // The three expected thousands separators are distinct non-ASCII characters, so the grouped
    // texts below test readers with separators other than a plain space or comma.
    EXPECT_EQ(LocaleFormatSettings(QStringLiteral("fr_FR")).ThousandSeparator, QChar(0x202F));
    EXPECT_EQ(LocaleFormatSettings(QStringLiteral("de_CH")).ThousandSeparator, QChar(0x2019));
    EXPECT_EQ(LocaleFormatSettings(QStringLiteral("sv_SE")).ThousandSeparator, QChar(0x00A0));
}

TEST(RoundTrip, Integers)
{
    // The values sit on both sides of a three-digit group boundary (999, 1000) and on the int32
    // limits. They also include one value beyond int32 and the int64 limits themselves.
    const std::int64_t values[] = {0,       1,        -1,         7,          999,       1000,     -1000,
                                   12345,   123456,   -1234567,   2147483647, -2147483648LL, 100000000000LL,
                                   std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
    for (const char *locale : kRoundTripLocales) {
        const TFormatSettings s = LocaleFormatSettings(QString::fromLatin1(locale));
        for (std::int64_t v : values) {
            // Form 0 is the plain writer; forms 1 and 2 both use GroupedIntToStr and differ only
            // in its fourth argument. With the plus sign on and off this gives six texts per value
            // and locale.
            for (int grouping = 0; grouping < 3; ++grouping) {
                for (bool plus : {false, true}) {
                    const QString text = grouping == 0 ? PlainIntToStr(v, s, false, plus)
                                                       : GroupedIntToStr(v, s, false, grouping == 2, plus);
                    SCOPED_TRACE(Describe(locale, text));
                    std::int64_t back64 = 0;
                    EXPECT_TRUE(TextToInt64(text, s, back64));
                    EXPECT_EQ(back64, v);
                    std::int32_t back32 = 0;
                    // TextToInt must succeed exactly when v fits in int32: 2147483647 must be
                    // read, but 100000000000 and the int64 limits must be refused. back32 is
                    // compared only on success, because its content after a refusal is not
                    // checked.
                    const bool fits = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
                    EXPECT_EQ(TextToInt(text, s, back32), fits);
                    if (fits) {
                        EXPECT_EQ(back32, v);
                    }
                }
            }
        }
    }
}

TEST(RoundTrip, Hexadecimal)
{
    // The values step across each hex digit count (0xF/0x10, 0xFF/0x100), across the signed
    // boundary 0x7FFFFFFF/0x80000000, and up to the full 32 bits.
    const std::uint32_t values[] = {0, 1, 0xF, 0x10, 0xFF, 0x100, 0xABCD, 0x12345, 0x7FFFFFFF, 0x80000000, 0xDEADBEEF, 0xFFFFFFFF};
    const TKrvGrouping groupings[] = {egNone, egByte, egWord, egDWord};
    for (const char *locale : kRoundTripLocales) {
        const TFormatSettings s = LocaleFormatSettings(QString::fromLatin1(locale));
        for (std::uint32_t v : values) {
            for (TKrvGrouping g : groupings) {
                // The texts are plain hex, hex zero-padded to 8 digits, and plain hex with a "0x"
                // prefix. All three must read back under each of the four groupings, which gives
                // 12 texts per value.
                for (const QString &text : {UIntToHexText(v, s, false, g), UIntToZeroHexText(v, 8, s, g, false),
                                            QString(QStringLiteral("0x") + UIntToHexText(v, s, false, g))}) {
                    SCOPED_TRACE(Describe(locale, text));
                    std::uint32_t back = 0;
                    EXPECT_TRUE(HexTextToUInt(text, s, back));
                    EXPECT_EQ(back, v);
                }
            }
        }
    }
}

// The value a float text stands for: within half a unit of its last written digit.
void ExpectCloseTo(Extended back, double v, const QString &text, int decimals)
{
    // Any text containing 'E' is judged as scientific, so the slack becomes relative to the size
    // of the value.
    const bool scientific = text.contains(u'E');
    const double a = std::fabs(v);
    // In the scientific case, for v=1234.5678 and decimals=2 the slack is
    // 1234.5678*0.5*0.01*1.0001 ≈ 6.17. In the fixed case with decimals=0 it is 0.50005 plus
    // a*1e-14, and that second term leaves room for double precision on large values. The factor
    // 1.0001 allows for a value that lies exactly on a rounding edge.
    const Extended slack = scientific ? a * 0.5L * std::pow(10.0L, -std::min(decimals, 14)) * 1.0001L
                                      : 0.5L * std::pow(10.0L, -decimals) * 1.0001L + a * 1e-14L;
    EXPECT_LE(std::fabs(back - v), slack) << "read back " << static_cast<double>(back);
}

TEST(RoundTrip, FloatForms)
{
    const double values[] = {0.0, 0.5, 1.25, -1.25, 3.14159265358979, 1234.5678, -98765.4321, 0.001, -0.00075, 123456789.123,
                             1e-7, 5e-8, 2e9, 1.5e20, -7.5e-12, 999999.9999, 12345678901234.5};
    const int decimalsList[] = {0, 2, 4, 8};
    for (const char *locale : kRoundTripLocales) {
        const TFormatSettings s = LocaleFormatSettings(QString::fromLatin1(locale));
        for (double v : values) {
            for (int d : decimalsList) {
                // Bit 0 selects brackets, bit 1 the plus sign and bit 2 trimming, so the eight
                // values cover every mix of the three.
                for (int flags = 0; flags < 8; ++flags) {
                    const bool brackets = flags & 1, plus = flags & 2, trim = flags & 4;
                    // The five texts are the plain writer, both grouped variants, scientific
                    // (which takes no brackets switch) and the Extended overload of FloatToText.
                    const QString texts[] = {
                        FloatToText(s, d, false, brackets, plus, trim, v),
                        GroupedFloatToText(s, d, false, false, brackets, plus, trim, v),
                        GroupedFloatToText(s, d, false, true, brackets, plus, trim, v),
                        SciText(s, d, false, plus, trim, v),
                        FloatToText(s, d, false, brackets, plus, trim, static_cast<Extended>(v)),
                    };
                    for (const QString &text : texts) {
                        SCOPED_TRACE(Describe(locale, text));
                        Extended back = 0;
                        // ASSERT stops the test at the first text that cannot be read, since back
                        // would mean nothing after that.
                        ASSERT_TRUE(TextToFloat(text, s, back));
                        ExpectCloseTo(back, v, text, d);
                    }
                    // Writing what was read gives the same text again (a tiny negative value written
                    // as "-0" reads back as zero, which is written unsigned).
                    Extended back = 0;
                    const QString grouped = GroupedFloatToText(s, d, false, true, brackets, plus, trim, v);
                    ASSERT_TRUE(TextToFloat(grouped, s, back));
                    if (back != 0) {
                        // back is narrowed to double before it is written again, so the check also
                        // covers what is lost when an Extended read is narrowed to double.
                        EXPECT_EQ(GroupedFloatToText(s, d, false, true, brackets, plus, trim, static_cast<double>(back)), grouped)
                            << Describe(locale, grouped);
                    }
                }
            }
        }
    }
}

// The same through the formatter objects, with every switch that changes the text.
TEST(RoundTrip, Formatters)
{
    const double values[] = {0.0, 42.0, -1234567.891, 0.000123, 2.5e9, -3e-9, 1e-7, 1e9};
    // 3000000000 lies beyond int32, so the formatter's integer path must keep all 64 bits.
    const std::int64_t integers[] = {0, 5, -5, 1234567, -987654321, 3000000000LL};
    for (const char *locale : kRoundTripLocales) {
        TKrvFloatFormatter f;
        f.CustomSettings()->SetLocaleName(QString::fromLatin1(locale));
        // Stops this locale's run if UseRegional is still on after a locale name was set.
        ASSERT_FALSE(f.CustomSettings()->UseRegional());
        // Five switch bits give 32 combinations. SetSciRange gets bit 0 as SetShowThousands does,
        // so the two always change together.
        for (int flags = 0; flags < 32; ++flags) {
            f.SetShowThousands(flags & 1);
            f.SetLakhFormatting(flags & 2);
            f.SetBracketsForNegative(flags & 4);
            f.SetShowPlusSign(flags & 8);
            f.SetTrimTrailingZeroes(flags & 16);
            f.SetSciRange(flags & 1);
            for (double v : values) {
                // DoubleToStr uses the formatter's own DecimalPlaces, so that count is also the
                // tolerance passed to ExpectCloseTo.
                const QString text = f.DoubleToStr(v);
                SCOPED_TRACE(Describe(locale, text));
                ExpectCloseTo(f.StrToExtended(text), v, text, f.DecimalPlaces());
                const QString extended = f.ExtendedToStr(v, 6);
                ExpectCloseTo(f.StrToExtended(extended), v, extended, 6);
                const QString sci = f.ExtendedToSciStr(v, 6);
                ExpectCloseTo(f.StrToExtended(sci), v, sci, 6);
            }
            for (std::int64_t v : integers) {
                const QString text = f.Int64ToStr(v);
                SCOPED_TRACE(Describe(locale, text));
                // Integers must come back exactly under every switch combination, including
                // grouping and brackets.
                EXPECT_EQ(f.StrToInt64(text), v);
            }
        }
    }
}

} // namespace
