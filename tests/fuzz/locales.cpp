// The edits' readers under the regional settings of other countries (each locale's record made
// once, as the program makes it when a locale is named): integers and floats with the locale's
// separators and digits, short dates and times in the locale's layout, and the currency layouts the
// record is built from. What a reader accepts, its writer writes back in the same locale and the
// reader reads as the same value.

#include "FuzzSupport.h"
#include "KrvCalendarTools.h"
#include "KrvExceptions.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"
#include "KrvFormattersNumeric.h"
#include "KrvRegionalSettings.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr std::array kLocales = {"de_DE", "fr_FR", "ar_EG", "hi_IN", "ja_JP", "ru_RU", "fa_IR", "en_US"};

const std::array<std::unique_ptr<TKrvFormatter>, kLocales.size()> &Formatters()
{
    static const auto formatters = [] {
        std::array<std::unique_ptr<TKrvFormatter>, kLocales.size()> f;
        for (std::size_t i = 0; i < kLocales.size(); ++i) {
            f[i] = std::make_unique<TKrvFormatter>();
            f[i]->FormatSettings()->SetLocaleName(QString::fromLatin1(kLocales[i]));
        }
        return f;
    }();
    return formatters;
}

// A symbol the currency layouts can be told apart with: no digits, brackets, minus signs, blanks
// or invisible marks of its own.
bool UsableSymbol(const QString &symbol)
{
    if (symbol.isEmpty())
        return false;
    for (const QChar c : symbol) {
        if (c.isDigit() || c.isSpace() || c == u'(' || c == u')' || c == u'-' || c == QChar(0x2212)
            || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

void CheckCurrency(const QString &text)
{
    const qsizetype tab = text.indexOf(u'\t');
    const QString symbol = tab < 0 ? QString() : text.left(tab);
    const QString amount = tab < 0 ? text : text.mid(tab + 1);
    FUZZ_CHECK(KrvRegional::CurrencyFormatOf(amount, symbol) <= cfUnknown);
    FUZZ_CHECK(KrvRegional::NegCurrFormatOf(amount, symbol) <= ncfUnknown);
    if (!UsableSymbol(symbol))
        return;
    // Every layout written with this symbol is recognised as itself.
    static const char *const positive[] = {"$N", "N$", "$ N", "N $"};
    static const char *const negative[] = {"($N)", "-$N",  "$-N",  "$N-",  "(N$)", "-N$",  "N-$",   "N$-",
                                           "-N $", "-$ N", "N $-", "$ N-", "$ -N", "N- $", "($ N)", "(N $)"};
    const auto write = [&](const char *pattern) {
        QString out;
        for (const char *p = pattern; *p; ++p) {
            if (*p == '$')
                out += symbol;
            else if (*p == 'N')
                out += QStringLiteral("1.234,50");
            else
                out += QLatin1Char(*p);
        }
        return out;
    };
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(KrvRegional::CurrencyFormatOf(write(positive[i]), symbol) == static_cast<TKrvCurrencyFormat>(i));
    for (int i = 0; i < 16; ++i)
        FUZZ_CHECK(KrvRegional::NegCurrFormatOf(write(negative[i]), symbol) == static_cast<TNegativeCurrencyFormat>(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    TKrvFormatter &f = *Formatters()[choice % kLocales.size()];
    const bool grouped = choice & 0x80;
    const QString text = fuzz::Text(data, size);
    switch ((choice / kLocales.size()) % 5) {
    case 0: {
        TKrvIntegerFormatter &n = *f.IntegerFormatter();
        n.SetShowThousands(grouped);
        std::int64_t v = 0;
        if (n.TryStrToInt64(text, v)) {
            std::int64_t again = -1;
            FUZZ_CHECK(n.TryStrToInt64(n.Int64ToStr(v), again) && again == v);
        }
        break;
    }
    case 1: {
        TKrvFloatFormatter &n = *f.FloatFormatter();
        n.SetShowThousands(grouped);
        Extended v = 0;
        if (n.TryStrToExtended(text, v) && std::isfinite(v) && std::fabs(v) < 1e15L) {
            Extended again = 0;
            FUZZ_CHECK(n.TryStrToExtended(n.ExtendedToStr(v), again));
            // Written with four decimals.
            FUZZ_CHECK(std::fabs(again - v) <= 0.5e-4L + std::fabs(v) * 1e-15L);
        }
        break;
    }
    case 2: {
        TKrvDateFormatter &d = *f.DateFormatter();
        d.SetCalendarType((choice & 0x40) ? krvJulian : krvGregorian);
        TKrvRefDate rd = 0;
        if (d.TryStrToRefDate(text, rd)) {
            const TKrvYMD ymd = RefDateToYMD(rd, d.CalendarType());
            // A two-digit year reads in the century window, so only a four-digit layout writes
            // every year back. The short date is written as the host writes it, in the Gregorian
            // calendar whichever calendar the day was read in.
            if (ymd.FYear >= 1 && ymd.FYear <= 9999 && f.FormatSettingsRecord().ShortDateFormat.contains(QStringLiteral("yyyy"))) {
                const QString written = d.YMDToStr(ymd);
                const TKrvCalendarType read = d.CalendarType();
                d.SetCalendarType(krvGregorian);
                TKrvRefDate again = 0;
                FUZZ_CHECK(d.TryStrToRefDate(written, again) && again == rd);
                d.SetCalendarType(read);
            }
        }
        break;
    }
    case 3: {
        TKrvDateFormatter &d = *f.DateFormatter();
        TDateTime t = 0;
        if (d.TryStrToTime(text, t)) {
            FUZZ_CHECK(std::isfinite(t));
            if (t >= 0 && t < 1) {
                TDateTime again = -1;
                FUZZ_CHECK(d.TryStrToTime(d.TimeToStr(t), again));
                FUZZ_CHECK(std::fabs(again - t) < 1.0 / 1440);
            }
        }
        break;
    }
    case 4:
        CheckCurrency(text);
        break;
    }
    return 0;
}
