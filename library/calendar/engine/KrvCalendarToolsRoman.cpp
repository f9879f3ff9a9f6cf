#include "KrvCalendarToolsRoman.h"

#include "KrvCalendarTools.h"
#include "KrvExceptions.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesGlobals.h"
#include "KrvStringsTools.h"

#include <array>
#include <limits>

namespace {
struct Numeral {
    std::int32_t value;
    const char16_t *letters;
};

// Largest first, subtractive pairs included, so the greedy walk writes the canonical form.
constexpr std::array<Numeral, 13> kNumerals{{{1000, u"M"},
                                             {900, u"CM"},
                                             {500, u"D"},
                                             {400, u"CD"},
                                             {100, u"C"},
                                             {90, u"XC"},
                                             {50, u"L"},
                                             {40, u"XL"},
                                             {10, u"X"},
                                             {9, u"IX"},
                                             {5, u"V"},
                                             {4, u"IV"},
                                             {1, u"I"}}};
} // namespace

QString IntToRoman(std::int32_t n)
{
    QString result;
    if (n <= 0)
        return result;
    result.reserve(n / 1000 + 15);
    for (const Numeral &numeral : kNumerals) {
        while (n >= numeral.value) {
            result += QStringView(numeral.letters);
            n -= numeral.value;
        }
    }
    return result;
}

std::int32_t RomanToInt(const QString &text) noexcept
{
    // A QString holds fewer than 2^31 characters, each worth at most 1000: the sum fits 64 bits.
    const QString upper = text.toUpper();
    const qsizetype n = upper.size();
    std::int64_t sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = upper.at(i).unicode();
        const char16_t next = i + 1 < n ? upper.at(i + 1).unicode() : u'\0';
        switch (c) {
        case u'M':
            sum += 1000;
            break;
        case u'D':
            sum += 500;
            break;
        case u'L':
            sum += 50;
            break;
        case u'V':
            sum += 5;
            break;
        case u'C':
            if (next == u'M' || next == u'D') {
                sum += next == u'M' ? 900 : 400;
                ++i;
            } else {
                sum += 100;
            }
            break;
        case u'X':
            if (next == u'C' || next == u'L') {
                sum += next == u'C' ? 90 : 40;
                ++i;
            } else {
                sum += 10;
            }
            break;
        case u'I':
            if (next == u'X' || next == u'V') {
                sum += next == u'X' ? 9 : 4;
                ++i;
            } else {
                sum += 1;
            }
            break;
        default:
            break;
        }
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum > kMax ? kMax : sum);
}

void RomanDateParts(std::int32_t julianYear, std::int32_t month, std::int32_t day, std::int32_t &count,
                    TKrvRomanDayKind &kind)
{
    const std::int32_t length = DaysInMonth(julianYear, month, krvJulian); // raises "Invalid Month"
    if (day < 1 || day > length)
        throw EConvertError(GlobalString(rgInvalidDate));

    const bool lateMonth = month == 3 || month == 5 || month == 7 || month == 10;
    const std::int32_t nones = lateMonth ? 7 : 5;
    const std::int32_t ides = lateMonth ? 15 : 13;

    count = 0;
    if (day == 1) {
        kind = rdkKalends;
    } else if (day == nones) {
        kind = rdkNones;
    } else if (day == ides) {
        kind = rdkIdes;
    } else if (day == length) {
        kind = rdkPridieKalends;
    } else if (day + 1 == nones) {
        kind = rdkPridieNones;
    } else if (day + 1 == ides) {
        kind = rdkPridieIdes;
    } else if (day > ides) {
        // Counting is inclusive of both ends, and the Kalends are day length + 1.
        kind = rdkBeforeKalends;
        if (month == 2 && length == 29) {
            // The leap day doubles the sixth day before the Kalends of March: the 24th and the 25th
            // both carry count 6, so the days before the 25th count one less.
            if (day == 25) {
                kind = rdkBisBeforeKalends;
                count = 6;
            } else {
                count = day < 25 ? length - day + 1 : length - day + 2;
            }
        } else {
            count = length - day + 2;
        }
    } else if (day > nones) {
        kind = rdkBeforeIdes;
        count = ides - day + 1;
    } else {
        kind = rdkBeforeNones;
        count = nones - day + 1;
    }
}

QString RomanDateText(std::int32_t julianYear, std::int32_t month, std::int32_t day, const TFormatSettings &settings)
{
    std::int32_t count = 0;
    TKrvRomanDayKind kind = rdkKalends;
    RomanDateParts(julianYear, month, day, count, kind);

    // Joined in one string: the Roman form is written for every date of a batch.
    const QString &name = settings.ShortMonthNames[static_cast<std::size_t>(month)];
    // The Kalends counted to are those of the following month, and that is the month to name.
    const QString &kalendsName = settings.ShortMonthNames[static_cast<std::size_t>(month == 12 ? 1 : month + 1)];
    QString text;
    text.reserve(40);
    const auto put = [&text](const char *ascii) { text += QLatin1StringView(ascii); };
    switch (kind) {
    case rdkKalends:
        put("Kalends of "), text += name;
        break;
    case rdkNones:
        put("Nones of "), text += name;
        break;
    case rdkIdes:
        put("Ides of "), text += name;
        break;
    case rdkPridieKalends:
        put("pridie Kal. "), text += kalendsName;
        break;
    case rdkPridieNones:
        put("pridie Non. "), text += name;
        break;
    case rdkPridieIdes:
        put("pridie Id. "), text += name;
        break;
    case rdkBeforeKalends:
        put("a.d. "), AppendDecimal(text, count), put(" Kal. "), text += kalendsName;
        break;
    case rdkBisBeforeKalends:
        put("a.d. bis "), AppendDecimal(text, count), put(" Kal. "), text += kalendsName;
        break;
    case rdkBeforeIdes:
        put("a.d. "), AppendDecimal(text, count), put(" Id. "), text += name;
        break;
    case rdkBeforeNones:
        put("a.d. "), AppendDecimal(text, count), put(" Non. "), text += name;
        break;
    }
    text += u' ';
    // 64-bit, so that the years near INT32_MAX do not overflow.
    AppendDecimal(text, std::int64_t{julianYear} + 753);
    put(" A.U.C.");
    return text;
}

QString RomanDateText(const TKrvYMD &julian, const TFormatSettings &settings)
{
    return RomanDateText(julian.FYear, julian.FMonth, julian.FDay, settings);
}

QString RomanDateText(std::int32_t julianYear, std::int32_t month, std::int32_t day)
{
    return RomanDateText(julianYear, month, day, RegionalFormatSettings());
}

QString RomanDateText(const TKrvYMD &julian) { return RomanDateText(julian.FYear, julian.FMonth, julian.FDay); }
