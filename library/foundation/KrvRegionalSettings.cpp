/*
 * Builds the regional format record from a QLocale: separators, date and time formats and names
 * come straight from the locale, while currency layout and decimals are inferred by formatting
 * sample amounts and reducing them to symbol/number patterns. One process-wide record holds the
 * system settings: RegionalFormatSettings fills it on first use, ReloadRegionalFormatSettings
 * rebuilds it, and SetRegionalFormatSettings replaces it. Assigning an engaged optional assigns
 * into the held record, so references returned earlier see the new contents.
 */
#include "KrvRegionalSettings.h"

#include <optional>

namespace {

// Direction marks and other invisible format characters some locales put around numbers.
QString WithoutFormatMarks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c.category() != QChar::Other_Format)
            result += c;
    }
    return result;
}

bool IsMinus(QChar c)
{
    // U+2212 is the Unicode minus sign, which some locales write instead of the hyphen-minus.
    return c == u'-' || c == QChar(0x2212);
}

// Reduces a currency text to a pattern of "(", ")", "-", "$" (the symbol), "N" (the number) and
// " " (any run of spaces), e.g. "-1.234,50 €" → "-N $".
QString CurrencyPattern(const QString &text, const QString &symbol)
{
    const QString clean = WithoutFormatMarks(text);
    const QString sym = WithoutFormatMarks(symbol);
    // The first and last digit bound the number; everything between them, group and decimal
    // separators included, later collapses into one N. For "-1.234,50 €" they are 1 and 8.
    qsizetype firstDigit = -1, lastDigit = -1;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        if (clean.at(i).isDigit()) {
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
        }
    }
    // An empty pattern matches none of the known patterns, so the callers answer cfUnknown or
    // ncfUnknown.
    if (firstDigit < 0 || sym.isEmpty())
        return QString();
    // The symbol is looked for outside the number, so that a symbol such as "." cannot match inside it.
    qsizetype symPos = clean.indexOf(sym, lastDigit + 1);
    if (symPos < 0) {
        // A match found here may still run on into the first digit; the next check rejects it.
        symPos = clean.lastIndexOf(sym, firstDigit - 1);
        if (symPos >= 0 && symPos + sym.size() > firstDigit)
            symPos = -1;
    }
    if (symPos < 0)
        return QString();

    QString pattern;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        // Only parentheses, minus signs and the first space of a run survive; any other character
        // outside the symbol and the number is dropped.
        if (i == symPos) {
            pattern += u'$';
            i += sym.size() - 1;
        } else if (i == firstDigit) {
            pattern += u'N';
            // Jumping to lastDigit skips the separators inside the number; the loop's increment
            // then moves past it.
            i = lastDigit;
        } else {
            const QChar c = clean.at(i);
            if (c == u'(' || c == u')')
                pattern += c;
            else if (IsMinus(c))
                pattern += u'-';
            else if (c.isSpace() && !pattern.endsWith(u' '))
                pattern += u' ';
        }
    }
    // Spaces just inside brackets carry no meaning: "( $ N )" ends as "($ N)".
    pattern = pattern.trimmed();
    pattern.replace(QStringLiteral("( "), QStringLiteral("("));
    pattern.replace(QStringLiteral(" )"), QStringLiteral(")"));
    return pattern;
}

// Collects the characters of a format that lie outside quoted text ('…', with '' for a quote).
QString UnquotedPart(const QString &format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            // Each quote toggles, so both quotes of a doubled '' toggle and leave the state as it
            // was.
            quoted = !quoted;
            result += u'\''; // keeps the fields on both sides apart
            continue;
        }
        if (!quoted)
            result += c;
    }
    return result;
}

std::optional<TFormatSettings> &RegionalRecord()
{
    // Stays empty until the first read or an explicit set.
    static std::optional<TFormatSettings> record;
    return record;
}

} // namespace

namespace KrvRegional {

QChar SeparatorOf(const QString &format, QChar fallback)
{
    const QString plain = UnquotedPart(format);
    QChar space;
    // Spaces count only when nothing else qualifies: "dd.MM.yyyy" gives '.', "d MMM yyyy" gives '
    // ', "yyyyMMdd" gives the fallback.
    for (QChar c : plain) {
        if (c.isLetterOrNumber() || c == u'\'' || c.category() == QChar::Other_Format)
            continue;
        if (c.isSpace()) {
            if (space.isNull())
                space = c;
            continue;
        }
        return c;
    }
    return space.isNull() ? fallback : space;
}

QString WithoutTimeZone(const QString &format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        // Each unquoted 't' is dropped on its own, so "tttt" vanishes entirely; quoted text and
        // the quote characters stay.
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    // A zone set in brackets, "(t)", leaves "()" behind.
    result.remove(QStringLiteral("()"));
    // Collapses the spaces a removed zone leaves: "HH:mm:ss t" becomes "HH:mm:ss".
    return result.simplified();
}

TKrvCurrencyFormat CurrencyFormatOf(const QString &positiveText, const QString &symbol)
{
    // Only the four layouts without a sign are recognised; any other pattern gives cfUnknown.
    const QString p = CurrencyPattern(positiveText, symbol);
    if (p == QLatin1String("$N"))
        return cfSymbolValue;
    if (p == QLatin1String("N$"))
        return cfValueSymbol;
    if (p == QLatin1String("$ N"))
        return cfSymbolSpaceValue;
    if (p == QLatin1String("N $"))
        return cfValueSpaceSymbol;
    return cfUnknown;
}

TNegativeCurrencyFormat NegCurrFormatOf(const QString &negativeText, const QString &symbol)
{
    // In the order of TNegativeCurrencyFormat.
    static const char *const patterns[] = {"($N)", "-$N",  "$-N",  "$N-",  "(N$)", "-N$",  "N-$",   "N$-",
                                           "-N $", "-$ N", "N $-", "$ N-", "$ -N", "N- $", "($ N)", "(N $)"};
    const QString p = CurrencyPattern(negativeText, symbol);
    // The matched index is cast directly to the enum, so the table must keep exactly the enum's
    // order.
    for (int i = 0; i < static_cast<int>(std::size(patterns)); ++i) {
        if (p == QLatin1String(patterns[i]))
            return static_cast<TNegativeCurrencyFormat>(i);
    }
    return ncfUnknown;
}

} // namespace KrvRegional

TFormatSettings FormatSettingsOfLocale(const QLocale &locale)
{
    TFormatSettings s;
    // The symbol, not the ISO code, is the text searched for in the sample amounts.
    s.CurrencyString = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString positive = locale.toCurrencyString(1234.5);
    s.CurrencyFormat = KrvRegional::CurrencyFormatOf(positive, s.CurrencyString);
    s.NegCurrFormat = KrvRegional::NegCurrFormatOf(locale.toCurrencyString(-1234.5), s.CurrencyString);

    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (!decimal.isEmpty())
        s.DecimalSeparator = decimal.at(0);
    if (!group.isEmpty())
        s.ThousandSeparator = group.at(0);
    // A semicolon avoids clashing with a decimal comma.
    s.ListSeparator = s.DecimalSeparator == u',' ? QChar(u';') : QChar(u',');

    // The currency decimals are the digits after the decimal separator in the locale's own amount.
    {
        const QString clean = WithoutFormatMarks(positive);
        // A locale that shows no decimals has no separator in its amount, giving 0; "€1,234.50"
        // with '.' counts 2.
        const qsizetype dot = clean.lastIndexOf(s.DecimalSeparator);
        int digits = 0;
        if (dot >= 0) {
            for (qsizetype i = dot + 1; i < clean.size() && clean.at(i).isDigit(); ++i)
                ++digits;
        }
        s.CurrencyDecimals = static_cast<std::uint8_t>(digits);
    }

    s.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.LongDateFormat = locale.dateFormat(QLocale::LongFormat);
    s.ShortTimeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Zone tokens are removed only from the long format; the short format is kept as the locale
    // gives it.
    s.LongTimeFormat = KrvRegional::WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    s.DateSeparator = KrvRegional::SeparatorOf(s.ShortDateFormat, u'/');
    s.TimeSeparator = KrvRegional::SeparatorOf(s.ShortTimeFormat, u':');
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();

    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m] = locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m] = locale.monthName(m, QLocale::LongFormat);
    }
    // QLocale counts Monday as 1 and Sunday as 7; the record starts with Sunday.
    for (int d = 1; d <= 7; ++d) {
        // d = 1 (Sunday) asks QLocale for 7, d = 2 (Monday) for 1.
        const int qtDay = d == 1 ? 7 : d - 1;
        s.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    // Fixed, not read from the locale.
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

TFormatSettings LocaleFormatSettings(const QString &localeName)
{
    return FormatSettingsOfLocale(QLocale(localeName));
}

const TFormatSettings &RegionalFormatSettings()
{
    auto &record = RegionalRecord();
    if (!record)
        record = FormatSettingsOfLocale(QLocale::system());
    return *record;
}

void ReloadRegionalFormatSettings()
{
    // Rebuilds unconditionally, discarding any record installed by SetRegionalFormatSettings.
    RegionalRecord() = FormatSettingsOfLocale(QLocale::system());
}

void SetRegionalFormatSettings(const TFormatSettings &settings)
{
    RegionalRecord() = settings;
}
