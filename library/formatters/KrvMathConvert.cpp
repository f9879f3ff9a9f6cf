/*
 * Converts between numbers and text under a TFormatSettings record. Floats are reduced by
 * DecimalDigits to a string of significant digits plus a decimal exponent, and RoundDigits cuts
 * that to the wanted places. FixedPointText or ExponentText then lay the digits out with the
 * decimal separator. FloatToTextT and SciTextT add blank-on-zero, trimming, grouping, signs and
 * brackets on top. Text is read back by hand-written scanners, ParseDecimal and ParseFloat, after
 * thousand separators are stripped. Hex and binary go through QString::number. The double
 * overloads widen into the Extended templates but keep double precision and double's zero
 * threshold.
 */
#include "KrvMathConvert.h"

#include "KrvStringsTools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <limits>
#include <string>

namespace {

// Significant digits written for double and for Extended; kMaxDecimals caps the decimal places
// asked for.
constexpr int kDoublePrecision = 15;
constexpr int kExtendedPrecision = 18;
constexpr int kMaxDecimals = 18;
// Below these magnitudes a float is written as zero.
constexpr double kDoubleZero = 5e-250;
constexpr Extended kExtendedZero = 5e-3240L;


// Inserts ch every `every` characters, counted from the right.
QString GroupFromRight(const QString &s, int every, QChar ch)
{
    // A non-positive group size, or a string no longer than one group, comes back unchanged.
    if (every <= 0 || s.size() <= every)
        return s;
    QString out;
    out.reserve(s.size() + s.size() / every);
    // lead is the length of the short first group. For "1234567" with every 3, lead is 1, and
    // separators go before indices 1 and 4, giving "1 234 567".
    const qsizetype lead = s.size() % every;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i > 0 && (i - lead) % every == 0)
            out += ch;
        out += s.at(i);
    }
    return out;
}

// A positive finite value as `precision` significant decimal digits and the decimal exponent of
// the first of them: 1234.5 with precision 5 is "12345", 3.
struct TDecimalDigits {
    std::string digits;
    int exponent = 0;
};

TDecimalDigits DecimalDigits(Extended a, int precision)
{
    TDecimalDigits r;
    char buf[64];
    // %Le writes one digit, a point, precision-1 digits and an exponent. The point follows the C
    // locale and may be a comma, but the loop keeps only the digits. For 1234.5 with precision 5
    // the buffer is "1.2345e+03", giving digits "12345" and exponent 3.
    const int n = std::snprintf(buf, sizeof buf, "%.*Le", precision - 1, a);
    // If formatting fails or is truncated, the result is "0" with exponent 0.
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) {
        r.digits.assign(1, '0');
        return r;
    }
    const char *p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            r.digits += *p;
    }
    if (*p == 'e')
        r.exponent = std::atoi(p + 1);
    if (r.digits.empty())
        r.digits.assign(1, '0');
    return r;
}

// Rounds to `kept` significant digits, halves away from zero, as a decimal string is rounded.
// Single digits are assigned as characters: GCC 12 at -O3 misreads assigning a literal to a string
// whose length it cannot bound as an overlapping copy (-Wrestrict).
void RoundDigits(TDecimalDigits &d, int kept)
{
    // kept is the number of digits to keep. When kept is not below the digit count, nothing is
    // cut.
    if (kept >= static_cast<int>(d.digits.size()))
        return;
    // kept below 0 means the value is smaller than half a unit of the last kept place, so it
    // becomes 0. kept equal to 0 with a first digit of at least 5 rounds up to a single 1 one
    // place higher. For 0.006 at two decimals, FixedPointText passes kept 0 and gets "1" at
    // exponent -2, which is 0.01.
    if (kept < 0 || (kept == 0 && d.digits[0] < '5')) {
        d.digits.assign(1, '0');
        d.exponent = 0;
        return;
    }
    if (kept == 0) {
        d.digits.assign(1, '1');
        d.exponent += 1;
        return;
    }
    // Only the first dropped digit decides the direction, since snprintf has already rounded the
    // digit string.
    const bool up = d.digits[static_cast<std::size_t>(kept)] >= '5';
    d.digits.resize(static_cast<std::size_t>(kept));
    if (!up)
        return;
    int i = kept - 1;
    // The carry runs left through nines. For "999" with kept 2, the digits become "00", then a
    // leading 1 is inserted and the exponent rises: 9.99 becomes 1.00E+1.
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.exponent += 1;
    }
}

QString NonFiniteText(Extended x)
{
    // NaN and the infinities are written as words, with no separator or grouping.
    if (std::isnan(x))
        return QStringLiteral("NAN");
    return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Drops trailing zeros of a mantissa, then a separator left at its end.
void TrimZeros(QString &mantissa, QChar separator)
{
    // Without a separator every zero is part of the integer, so "100" is left as it is.
    if (!mantissa.contains(separator))
        return;
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    if (mantissa.endsWith(separator))
        mantissa.chop(1);
}

template <typename F>
QString SciTextT(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool ShowPlus, bool Trim, F X, int precision,
                 F zero)
{
    try {
        // Blanking tests the magnitude against the type's zero threshold, not exact zero.
        if (BlankWhenZero && std::fabs(X) < zero)
            return QString();
        Decimals = std::clamp(Decimals, 0, kMaxDecimals);
        // The mantissa gets Decimals+1 significant digits, capped at the precision. With 2
        // decimals, 12345 becomes "1.23E+4".
        QString t = Trimmed(KrvConvert::ExponentText(X, std::min(Decimals + 1, precision), S));
        // Only the mantissa is trimmed and the exponent is reattached: "1.500E+3" becomes
        // "1.5E+3".
        if (Trim && Decimals > 0) {
            const qsizetype e = t.indexOf(u'E');
            QString mantissa = e >= 0 ? t.left(e) : t;
            const QString exponent = e >= 0 ? t.mid(e) : QString();
            TrimZeros(mantissa, S.DecimalSeparator);
            t = mantissa + exponent;
        }
        // ExponentText already wrote the minus sign; the plus is added only for positive values.
        if (ShowPlus && X > 0)
            t.prepend(u'+');
        return t;
    } catch (...) {
        return QString();
    }
}

template <typename F>
QString FloatToTextT(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Grouped, bool Lakh, bool Brackets,
                     bool ShowPlus, bool Trim, F X, int precision, F zero)
{
    try {
        Decimals = std::clamp(Decimals, 0, kMaxDecimals);
        const F a = std::fabs(X);
        // Magnitudes under the threshold skip digit generation. Untrimmed with 2 decimals they
        // give "0.00", otherwise "0". No sign is written for them, even when the value is
        // negative.
        if (a < zero) {
            if (BlankWhenZero)
                return QString();
            if (!Trim && Decimals > 0)
                return QStringLiteral("0") + S.DecimalSeparator + QString(Decimals, u'0');
            return QStringLiteral("0");
        }
        // Only the magnitude is formatted, so grouping works on digits alone and the sign or
        // brackets are added at the end.
        QString t = Trimmed(KrvConvert::FixedPointText(a, precision, Decimals, S));
        // FixedPointText returns exponent form when the integer part has more digits than the
        // precision. For example, 1e20 at precision 15 is handed to SciTextT instead.
        if (t.contains(u'E'))
            return SciTextT<F>(S, Decimals, BlankWhenZero, ShowPlus, Trim, X, precision, zero);
        if (Trim && Decimals > 0)
            TrimZeros(t, S.DecimalSeparator);
        // Only the integer part is grouped; the fraction after the separator is kept as it is.
        if (Grouped) {
            const qsizetype sep = t.indexOf(S.DecimalSeparator);
            QString whole = sep >= 0 ? t.left(sep) : t;
            const QString fraction = sep >= 0 ? t.mid(sep) : QString();
            GroupDigits(whole, S, Lakh);
            t = whole + fraction;
        }
        // Negative values get either brackets or a minus sign, and ShowPlus is ignored for them.
        if (X < 0)
            return Brackets ? QString(u'(' + t + u')') : QString(u'-' + t);
        if (ShowPlus)
            t.prepend(u'+');
        return t;
    } catch (...) {
        return QString();
    }
}

// [+|-] digits [separator digits] [(e|E) [+|-] digits], with at least one mantissa digit.
// Read with std::from_chars, which ignores the C locale: a GUI process runs under the user's
// LC_NUMERIC, where strtod would expect a decimal comma.
bool ParseFloat(const QString &text, QChar separator, Extended &value)
{
    // c collects an ASCII copy of the number, with '.' as the decimal point, for from_chars.
    std::string c;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    // The decimal exponent of the first significant digit, to tell underflow from overflow.
    long long magnitude = 0;
    bool significant = false;
    int mantissaDigits = 0;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
        const char d = static_cast<char>(text.at(i++).unicode());
        c += d;
        ++mantissaDigits;
        // magnitude counts whole digits after the first significant one. For "00123", the 1 starts
        // it at 0 and the result ends at 2.
        if (significant)
            ++magnitude;
        else if (d != '0')
            significant = true;
    }
    if (i < n && text.at(i) == separator) {
        c += '.';
        ++i;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
            const char d = static_cast<char>(text.at(i++).unicode());
            c += d;
            ++mantissaDigits;
            // In the fraction, each digit up to and including the first non-zero one lowers
            // magnitude. For "0.00123", the third fraction digit ends the count at -3.
            if (!significant) {
                --magnitude;
                significant = d != '0';
            }
        }
    }
    // A lone separator, or text starting with 'e', has no mantissa digits and is rejected.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        c += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
            negativeExponent = text.at(i) == u'-';
            c += static_cast<char>(text.at(i++).unicode());
        }
        long long exponent = 0;
        int exponentDigits = 0;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
            const char d = static_cast<char>(text.at(i++).unicode());
            c += d;
            // The exponent saturates at 1e9, so a huge exponent string cannot overflow the
            // counter.
            exponent = std::min(exponent * 10 + (d - '0'), 1000000000LL);
            ++exponentDigits;
        }
        // An 'e' with no digits after it, as in "1e", is rejected.
        if (exponentDigits == 0)
            return false;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    // Any character left over, such as a second separator or a letter, rejects the text.
    if (i != n)
        return false;
    Extended v = 0;
    const auto [end, error] = std::from_chars(c.data(), c.data() + c.size(), v);
    // An out-of-range result counts as overflow and fails when the first significant digit sits at
    // or above 10^0. Otherwise it is an underflow and is taken as 0. For example, "1e99999" fails
    // while "1e-99999" reads as 0.
    if (error == std::errc::result_out_of_range) {
        if (magnitude >= 0)
            return false; // beyond the range of Extended
        v = 0;            // below it: as near to zero as Extended gets
    } else if (error != std::errc() || end != c.data() + c.size()) {
        return false;
    }
    // The leading sign was consumed before from_chars, so it is applied here.
    value = negative ? -v : v;
    return true;
}

// Optional sign, then at least one ASCII digit. The magnitude saturates at UINT64_MAX (overflow set).
bool ParseDecimal(const QString &text, bool &negative, std::uint64_t &magnitude, bool &overflow)
{
    negative = false;
    magnitude = 0;
    overflow = false;
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    // Empty text, or a sign with no digits after it, does not read.
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return false;
        const std::uint64_t digit = c.unicode() - u'0';
        // Once the value passes UINT64_MAX it stays saturated. Scanning continues so that a later
        // non-digit still rejects the text.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            overflow = true;
            magnitude = std::numeric_limits<std::uint64_t>::max();
        } else if (!overflow) {
            magnitude = magnitude * 10 + digit;
        }
    }
    return true;
}

QString HexDigits(std::uint32_t value)
{
    // Uppercase, with no leading zeros; 0 gives "0".
    return QString::number(value, 16).toUpper();
}

QString GroupHex(const QString &hex, TKrvGrouping grouping)
{
    // egByte groups pairs of hex digits and egWord groups of four; any other grouping leaves the
    // digits unspaced.
    switch (grouping) {
    case egByte:
        return GroupFromRight(hex, 2, u' ');
    case egWord:
        return GroupFromRight(hex, 4, u' ');
    default:
        return hex;
    }
}

} // namespace

namespace KrvConvert {

QString FixedPointText(Extended X, int Precision, int Decimals, const TFormatSettings &S)
{
    if (!std::isfinite(X))
        return NonFiniteText(X);
    // Precision is clamped to 1 through 18 and Decimals to 0 through 18 before use.
    Precision = std::clamp(Precision, 1, kExtendedPrecision);
    Decimals = std::clamp(Decimals, 0, kMaxDecimals);
    const Extended a = std::fabs(X);
    TDecimalDigits d;
    if (a == 0)
        d.digits.assign(1, '0');
    else
        d = DecimalDigits(a, Precision);
    // When the value has more integer digits than Precision can show, exponent form is used. For
    // example, 1e15 at precision 15 has 16 integer digits.
    if (d.exponent + 1 > Precision)
        return ExponentText(X, Precision, S);
    // The digits kept are the integer digits plus Decimals. For 1234.5 with 1 decimal, exponent 3
    // gives kept 5, so the digits are "12345" and the text is "1234.5".
    RoundDigits(d, d.exponent + 1 + Decimals);

    // Positions before the first digit or past the last one read as '0'. This is how leading
    // fraction zeros and padding appear.
    const auto digitAt = [&d](int position) {
        return position >= 0 && position < static_cast<int>(d.digits.size()) ? QChar(d.digits[static_cast<std::size_t>(position)])
                                                                               : QChar(u'0');
    };
    QString t;
    // A value that rounded to "0" gets no minus sign.
    if (X < 0 && d.digits != "0")
        t += u'-';
    // Below 1 the integer part is "0". For 0.0123 with 3 decimals, the digits "12" at exponent -2
    // read positions -1, 0 and 1, giving "0.012".
    if (d.exponent < 0) {
        t += u'0';
    } else {
        for (int i = 0; i <= d.exponent; ++i)
            t += digitAt(i);
    }
    if (Decimals > 0) {
        t += S.DecimalSeparator;
        for (int j = 1; j <= Decimals; ++j)
            t += digitAt(d.exponent + j);
    }
    return t;
}

QString ExponentText(Extended X, int Precision, const TFormatSettings &S)
{
    if (!std::isfinite(X))
        return NonFiniteText(X);
    Precision = std::clamp(Precision, 1, kExtendedPrecision);
    const Extended a = std::fabs(X);
    TDecimalDigits d;
    // Zero is written as Precision zeros with exponent 0, for example "0.000E+0" at precision 4.
    if (a == 0)
        d.digits = std::string(static_cast<std::size_t>(Precision), '0');
    else
        d = DecimalDigits(a, Precision);
    QString t;
    if (X < 0)
        t += u'-';
    // The first digit comes before the separator, the rest after it, and the exponent has an
    // explicit sign and no padding. For -1234.5 at precision 3 the result is "-1.23E+3".
    t += QChar(d.digits[0]);
    if (d.digits.size() > 1) {
        t += S.DecimalSeparator;
        t += QString::fromLatin1(d.digits.c_str() + 1);
    }
    t += u'E';
    t += d.exponent < 0 ? u'-' : u'+';
    t += QString::number(std::abs(d.exponent));
    return t;
}

} // namespace KrvConvert

QString PlainIntToStr(std::int64_t Value, const TFormatSettings &S, bool BlankWhenZero, bool ShowPlus)
{
    (void)S;
    if (BlankWhenZero && Value == 0)
        return QString();
    return IntToPaddedStr(Value, 1, ShowPlus);
}

QString IntToPaddedStr(std::int64_t Value, int MinDigits, bool ShowPlus)
{
    // Written straight into the result: date texts are made of many short numbers, and a number
    // costs one allocation this way.
    const std::uint64_t magnitude = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    char digits[24];
    // to_chars writes the magnitude in decimal without a terminator. 24 bytes hold the 20 digits
    // of UINT64_MAX. Negating through unsigned arithmetic also covers INT64_MIN.
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    const int sign = Value < 0 || (ShowPlus && Value > 0) ? 1 : 0;
    // The zero padding goes between the sign and the digits: -42 with MinDigits 4 gives "-0042".
    const int zeros = std::max(MinDigits - count, 0);
    // Every one of the sign+zeros+count characters is written below, so the uninitialised buffer
    // is fully filled.
    QString text(sign + zeros + count, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    if (sign)
        *out++ = Value < 0 ? u'-' : u'+';
    out = std::fill_n(out, zeros, u'0');
    for (int i = 0; i < count; ++i)
        *out++ = static_cast<char16_t>(digits[i]);
    return text;
}

QString GroupedIntToStr(std::int64_t Value, const TFormatSettings &S, bool BlankWhenZero, bool Lakh, bool ShowPlus)
{
    if (BlankWhenZero && Value == 0)
        return QString();
    // The magnitude in unsigned arithmetic: −Value overflows for the smallest 64-bit value.
    const std::uint64_t magnitude = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    // Grouping runs on the bare digits, and the sign is added afterwards, so a separator never
    // follows the sign.
    QString digits = QString::number(static_cast<quint64>(magnitude));
    GroupDigits(digits, S, Lakh);
    if (Value < 0)
        digits.prepend(u'-');
    else if (ShowPlus && Value > 0)
        digits.prepend(u'+');
    return digits;
}

void GroupDigits(QString &Digits, const TFormatSettings &S, bool Lakh)
{
    const qsizetype n = Digits.size();
    // Three digits or fewer need no separator.
    if (n <= 3)
        return;
    if (!Lakh) {
        Digits = GroupFromRight(Digits, 3, S.ThousandSeparator);
        return;
    }
    // Lakh style separates the last three digits, then groups the rest in pairs: "1234567" becomes
    // "12,34,567" with ',' as separator.
    Digits = GroupFromRight(Digits.left(n - 3), 2, S.ThousandSeparator) + S.ThousandSeparator + Digits.right(3);
}

QString ZeroPadIntToStr(std::int64_t Value, int Width, bool ZeroAsZeros, bool ShowPlus)
{
    Width = std::max(Width, 0);
    // With ZeroAsZeros set, zero becomes Width zeros with no sign, even when ShowPlus is set.
    if (ZeroAsZeros && Value == 0)
        return QString(Width, u'0');
    // Padded after its sign; a number longer than the width keeps its sign and first digits, as
    // the fixed-width fields it fills expect.
    const int sign = Value < 0 || (ShowPlus && Value > 0) ? 1 : 0;
    // The sign uses one place of the padding width but not of the truncation limit. -5 at width 3
    // gives "-05". -12345 at width 3 is cut to "-123".
    QString text = IntToPaddedStr(Value, Width - sign, ShowPlus);
    if (text.size() - sign > Width)
        text.truncate(sign + Width);
    return text;
}

bool TextToInt(const QString &Text, const TFormatSettings &S, std::int32_t &Value)
{
    // Value is set to 0 first, so malformed text leaves 0; only range failures overwrite it with a
    // clamp.
    Value = 0;
    const QString t = StripThousands(Text, S);
    bool negative = false, overflow = false;
    std::uint64_t magnitude = 0;
    if (t.isEmpty() || !ParseDecimal(t, negative, magnitude, overflow))
        return false;
    constexpr std::uint64_t maxPositive = std::numeric_limits<std::int32_t>::max();
    // The negative limit is one larger: a magnitude of 2147483648 reads as INT32_MIN.
    constexpr std::uint64_t maxNegative = maxPositive + 1;
    if (negative) {
        // Out-of-range text returns false but leaves the nearest limit in Value.
        if (overflow || magnitude > maxNegative) {
            Value = std::numeric_limits<std::int32_t>::min();
            return false;
        }
        Value = static_cast<std::int32_t>(0 - static_cast<std::int64_t>(magnitude));
        return true;
    }
    if (overflow || magnitude > maxPositive) {
        Value = std::numeric_limits<std::int32_t>::max();
        return false;
    }
    Value = static_cast<std::int32_t>(magnitude);
    return true;
}

bool TextToInt64(const QString &Text, const TFormatSettings &S, std::int64_t &Value)
{
    Value = 0;
    const QString t = StripThousands(Text, S);
    bool negative = false, overflow = false;
    std::uint64_t magnitude = 0;
    // Overflow past 64 bits fails with Value still 0; unlike TextToInt there is no clamp.
    if (t.isEmpty() || !ParseDecimal(t, negative, magnitude, overflow) || overflow)
        return false;
    constexpr std::uint64_t maxPositive = std::numeric_limits<std::int64_t>::max();
    if (negative) {
        if (magnitude > maxPositive + 1)
            return false;
        // A magnitude of 2^63 cannot be negated as an int64, so INT64_MIN is assigned directly.
        Value = magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
        return true;
    }
    if (magnitude > maxPositive)
        return false;
    Value = static_cast<std::int64_t>(magnitude);
    return true;
}

bool TextToFloat(const QString &Text, const TFormatSettings &S, Extended &Value)
{
    Value = 0;
    // Percent signs and thousand separators are removed before any sign handling.
    QString t = StripThousands(StripPercent(Text), S);
    if (t.isEmpty())
        return false;
    bool negative = false;
    // StripNegative reports a sign through negative, which is applied after parsing.
    t = StripNegative(t, negative);
    // Trailing exponent markers, separators and signs are chopped off repeatedly, with the text
    // retrimmed each time. "12.5e-" reads as 12.5 and "3." as 3; a text made only of such
    // characters ends empty and fails.
    while (!t.isEmpty()) {
        const QChar last = t.back();
        if (last != u'e' && last != u'E' && last != S.DecimalSeparator && last != u'-' && last != u'+')
            break;
        t.chop(1);
        t = Trimmed(t);
    }
    if (t.isEmpty())
        return false;
    Extended v = 0;
    if (!ParseFloat(t, S.DecimalSeparator, v))
        return false;
    // The sign from StripNegative is applied on top of the value, which may itself carry a sign
    // read by ParseFloat.
    Value = negative ? -v : v;
    return true;
}

QString UIntToHexText(std::uint32_t Value, const TFormatSettings &S, bool BlankWhenZero, TKrvGrouping Grouping)
{
    (void)S;
    if (BlankWhenZero && Value == 0)
        return QString();
    return GroupHex(HexDigits(Value), Grouping);
}

QString UIntToZeroHexText(std::uint32_t Value, int Length, const TFormatSettings &S, TKrvGrouping Grouping, bool BlankWhenZero)
{
    (void)S;
    Length = std::max(Length, 0);
    // A blank zero is filled with Length spaces, so fixed-width columns stay aligned.
    if (BlankWhenZero && Value == 0)
        return QString(Length, u' ');
    QString hex = HexDigits(Value);
    // Hex digits longer than Length are truncated from the right, keeping the leading ones:
    // 0x12345 at Length 4 gives "1234". Shorter ones are padded with zeros on the left.
    if (hex.size() > Length)
        hex.truncate(Length);
    else
        hex = QString(Length - hex.size(), u'0') + hex;
    return GroupHex(hex, Grouping);
}

QString UIntToBinaryText(std::uint32_t Value, const TFormatSettings &S, bool BlankWhenZero, TKrvGrouping Grouping)
{
    (void)S;
    if (BlankWhenZero && Value == 0)
        return QString();
    // Binary digits with no leading zeros. egByte spaces every 4 bits and egWord every 8.
    const QString bits = QString::number(Value, 2);
    switch (Grouping) {
    case egByte:
        return GroupFromRight(bits, 4, u' ');
    case egWord:
        return GroupFromRight(bits, 8, u' ');
    default:
        return bits;
    }
}

bool HexTextToUInt(const QString &Text, const TFormatSettings &S, std::uint32_t &Value)
{
    (void)S;
    Value = 0;
    // Spaces and colons are removed, so grouped output such as "12 34" reads back. Case does not
    // matter, and an optional "-" and "0X" prefix are accepted.
    QString t = Trimmed(Text);
    t.remove(u' ');
    t.remove(u':');
    t = t.toUpper();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    }
    if (t.startsWith(QLatin1String("0X")))
        t.remove(0, 2);
    if (t.isEmpty())
        return false;
    std::uint64_t v = 0;
    bool overflow = false;
    for (QChar c : t) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            return false;
        // The overflow flag stays set once raised, and digits are still checked so an invalid
        // character rejects the text.
        if (v > (std::numeric_limits<std::uint64_t>::max() >> 4))
            overflow = true;
        else
            v = (v << 4) | static_cast<std::uint64_t>(digit);
    }
    // A minus sign is accepted only when the value is zero.
    if (negative && (v != 0 || overflow))
        return false;
    // Values above 32 bits fail but leave UINT32_MAX in Value.
    if (overflow || v > std::numeric_limits<std::uint32_t>::max()) {
        Value = std::numeric_limits<std::uint32_t>::max();
        return false;
    }
    Value = static_cast<std::uint32_t>(v);
    return true;
}

QString FloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Brackets, bool ShowPlus, bool Trim, double X)
{
    // The double is widened to Extended, but double precision (15) and the double zero threshold
    // are used, so no digits beyond the double's own accuracy are written.
    return FloatToTextT<Extended>(S, Decimals, BlankWhenZero, false, false, Brackets, ShowPlus, Trim, X, kDoublePrecision, kDoubleZero);
}

QString FloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Brackets, bool ShowPlus, bool Trim, Extended X)
{
    return FloatToTextT<Extended>(S, Decimals, BlankWhenZero, false, false, Brackets, ShowPlus, Trim, X, kExtendedPrecision,
                                  kExtendedZero);
}

QString GroupedFloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Lakh, bool Brackets,
                           bool ShowPlus, bool Trim, double X)
{
    return FloatToTextT<Extended>(S, Decimals, BlankWhenZero, true, Lakh, Brackets, ShowPlus, Trim, X, kDoublePrecision, kDoubleZero);
}

QString GroupedFloatToText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool Lakh, bool Brackets,
                           bool ShowPlus, bool Trim, Extended X)
{
    return FloatToTextT<Extended>(S, Decimals, BlankWhenZero, true, Lakh, Brackets, ShowPlus, Trim, X, kExtendedPrecision,
                                  kExtendedZero);
}

QString SciText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool ShowPlus, bool Trim, double X)
{
    return SciTextT<Extended>(S, Decimals, BlankWhenZero, ShowPlus, Trim, X, kDoublePrecision, kDoubleZero);
}

QString SciText(const TFormatSettings &S, int Decimals, bool BlankWhenZero, bool ShowPlus, bool Trim, Extended X)
{
    return SciTextT<Extended>(S, Decimals, BlankWhenZero, ShowPlus, Trim, X, kExtendedPrecision, kExtendedZero);
}
