/*
 * Checks that LocaleFormatSettings and FormatSettingsOfLocale fill a TFormatSettings record from a
 * locale name or QLocale, that an unknown name gives the C locale's record, and that the
 * process-wide record can be pinned, restored and reloaded. The KrvRegional helpers that find a
 * format's separator, drop the time zone from a time format and classify currency layouts from
 * sample amounts are tested directly with case tables. SameFormatSettings compares whole records,
 * so the fallback and restore tests need not list fields.
 */
#include "FormattersTestSupport.h"
#include "KrvCompare.h"
#include "KrvRegionalSettings.h"

#include <gtest/gtest.h>

namespace {

// Expected values are the CLDR conventions of each locale (as published in the CLDR charts), which
// Qt's locale data carries.
TEST(RegionalSettings, UnitedStates)
{
    const TFormatSettings s = LocaleFormatSettings(QStringLiteral("en_US"));
    EXPECT_EQ(s.DecimalSeparator, u'.');
    EXPECT_EQ(s.ThousandSeparator, u',');
    EXPECT_EQ(s.ListSeparator, u',');
    EXPECT_EQ(s.ShortDateFormat, "M/d/yy");
    EXPECT_EQ(s.LongDateFormat, "dddd, MMMM d, yyyy");
    EXPECT_EQ(s.DateSeparator, u'/');
    EXPECT_EQ(s.TimeSeparator, u':');
    EXPECT_EQ(s.ShortTimeFormat, "h:mm AP");
    EXPECT_EQ(s.LongTimeFormat, "h:mm:ss AP"); // without the zone
    EXPECT_EQ(s.TimeAMString, "AM");
    EXPECT_EQ(s.TimePMString, "PM");
    EXPECT_EQ(s.CurrencyString, "$");
    // The positive layout puts the symbol before the value and the negative one wraps both in
    // brackets, as in ($1.50).
    EXPECT_EQ(s.CurrencyFormat, cfSymbolValue);
    EXPECT_EQ(s.NegCurrFormat, ncfBracketsSymbolValue);
    EXPECT_EQ(s.CurrencyDecimals, 2);
    // Name arrays are indexed from 1: months 1 to 12, and days 1 to 7 starting with Sunday.
    EXPECT_EQ(s.LongMonthNames[1], "January");
    EXPECT_EQ(s.ShortMonthNames[12], "Dec");
    EXPECT_EQ(s.LongDayNames[1], "Sunday");
    EXPECT_EQ(s.ShortDayNames[2], "Mon");
    EXPECT_EQ(s.LongDayNames[7], "Saturday");
    EXPECT_EQ(s.TwoDigitYearCenturyWindow, 50);
}

TEST(RegionalSettings, Germany)
{
    const TFormatSettings s = LocaleFormatSettings(QStringLiteral("de_DE"));
    EXPECT_EQ(s.DecimalSeparator, u',');
    EXPECT_EQ(s.ThousandSeparator, u'.');
    EXPECT_EQ(s.ListSeparator, u';');
    EXPECT_EQ(s.ShortDateFormat, "dd.MM.yy");
    EXPECT_EQ(s.DateSeparator, u'.');
    EXPECT_EQ(s.ShortTimeFormat, "HH:mm");
    EXPECT_EQ(s.LongTimeFormat, "HH:mm:ss");
    EXPECT_EQ(s.CurrencyString, QString(QChar(0x20AC)));
    EXPECT_EQ(s.CurrencyFormat, cfValueSpaceSymbol);
    EXPECT_EQ(s.NegCurrFormat, ncfNegativeValueSpaceSymbol);
    EXPECT_EQ(s.LongMonthNames[3], QString::fromUtf8("März"));
    EXPECT_EQ(s.LongDayNames[1], "Sonntag");
}

TEST(RegionalSettings, FranceBritainIndiaJapan)
{
    const TFormatSettings fr = LocaleFormatSettings(QStringLiteral("fr_FR"));
    EXPECT_EQ(fr.ThousandSeparator, QChar(0x202F));
    EXPECT_EQ(fr.DecimalSeparator, u',');
    EXPECT_EQ(fr.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(fr.LongMonthNames[8], QString::fromUtf8("août"));
    EXPECT_EQ(fr.CurrencyFormat, cfValueSpaceSymbol);

    const TFormatSettings gb = LocaleFormatSettings(QStringLiteral("en-GB")); // the BCP 47 spelling works too
    EXPECT_EQ(gb.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(gb.CurrencyString, QString::fromUtf8("£"));
    EXPECT_EQ(gb.TimeAMString, "am");

    const TFormatSettings hi = LocaleFormatSettings(QStringLiteral("hi_IN"));
    EXPECT_EQ(hi.ThousandSeparator, u',');
    EXPECT_EQ(hi.DecimalSeparator, u'.');
    EXPECT_EQ(hi.CurrencyString, QString::fromUtf8("₹"));
    EXPECT_EQ(hi.CurrencyFormat, cfSymbolValue);

    const TFormatSettings ja = LocaleFormatSettings(QStringLiteral("ja_JP"));
    EXPECT_EQ(ja.CurrencyDecimals, 0); // the yen has no minor unit
    EXPECT_EQ(ja.ShortDateFormat, "yyyy/MM/dd");
}

TEST(RegionalSettings, UnknownNameGivesTheCLocale)
{
    // Comparing whole records shows that an unknown name changes no field from the C locale's
    // record, not just the separators.
    EXPECT_TRUE(SameFormatSettings(LocaleFormatSettings(QStringLiteral("xx_YY")), FormatSettingsOfLocale(QLocale::c())));
    const TFormatSettings c = FormatSettingsOfLocale(QLocale::c());
    EXPECT_EQ(c.DecimalSeparator, u'.');
    EXPECT_EQ(c.LongTimeFormat, "HH:mm:ss");
    EXPECT_EQ(c.CurrencyFormat, cfUnknown); // no currency symbol to place
    EXPECT_EQ(c.LongMonthNames[1], "January");
}

TEST(RegionalSettings, SetAndReloadTheProcessRecord)
{
    // The host record is saved before pinning so the test can show that the pin's destructor, run
    // at the end of the inner block, restores it exactly.
    const TFormatSettings host = RegionalFormatSettings();
    {
        PinnedRegionalSettings pin(QStringLiteral("de_DE"));
        EXPECT_EQ(RegionalFormatSettings().DecimalSeparator, u',');
    }
    EXPECT_TRUE(SameFormatSettings(RegionalFormatSettings(), host));
    // Reloading replaces whatever record was set with one built from QLocale::system().
    ReloadRegionalFormatSettings();
    EXPECT_TRUE(SameFormatSettings(RegionalFormatSettings(), FormatSettingsOfLocale(QLocale::system())));
}

TEST(RegionalSettings, SeparatorOfFormats)
{
    struct Case { const char *name; const char *format; QChar expected; };
    // The expected results show that pattern letters and quoted text are skipped and that a
    // non-space character wins over a space, as the comma does in 'd MMM, yyyy'. When only quoted
    // text lies between the fields, the fallback passed in is returned.
    const Case cases[] = {
        {"dots", "dd.MM.yy", u'.'},
        {"slashes", "M/d/yy", u'/'},
        {"dashes", "yyyy-MM-dd", u'-'},
        {"only spaces", "d MMM yyyy", u' '},
        {"comma after a space", "d MMM, yyyy", u','},
        {"quoted text is skipped", "d 'de' MMMM", u' '},
        {"nothing but quoted text", "yyyy'x'MM'x'dd", u'?'},
        {"time", "h:mm AP", u':'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KrvRegional::SeparatorOf(QString::fromLatin1(c.format), u'?'), c.expected);
    }
    // Direction marks around the separators of Arabic formats are not separators.
    EXPECT_EQ(KrvRegional::SeparatorOf(QStringLiteral("d\u200F/M\u200F/yyyy"), u'?'), u'/');
}

TEST(RegionalSettings, WithoutTimeZone)
{
    // The unquoted t is removed together with the space or brackets around it, while quoted text,
    // a quoted t included, is kept.
    EXPECT_EQ(KrvRegional::WithoutTimeZone(QStringLiteral("HH:mm:ss t")), "HH:mm:ss");
    EXPECT_EQ(KrvRegional::WithoutTimeZone(QStringLiteral("H:mm:ss (t)")), "H:mm:ss");
    EXPECT_EQ(KrvRegional::WithoutTimeZone(QStringLiteral("HH.mm:ss 'h' t")), "HH.mm:ss 'h'");
    EXPECT_EQ(KrvRegional::WithoutTimeZone(QStringLiteral("h:mm 'at' AP")), "h:mm 'at' AP"); // quoted t stays
}

TEST(RegionalSettings, CurrencyLayouts)
{
    const QString euro(QChar(0x20AC));
    struct Case { const char *name; QString text; QString symbol; TNegativeCurrencyFormat expected; };
    // Each sample is a negative amount; the layout comes from the order of the symbol, the minus
    // or brackets and the value, and from whether a space separates symbol and value, which need
    // not be an ASCII space. Dots inside the symbol and direction marks around it do not disturb
    // the match. A missing symbol, or a minus on both sides, gives ncfUnknown.
    const Case cases[] = {
        {"brackets symbol value", QStringLiteral("($1,234.50)"), QStringLiteral("$"), ncfBracketsSymbolValue},
        {"negative symbol value", QStringLiteral("-$1.50"), QStringLiteral("$"), ncfNegativeSymbolValue},
        {"symbol negative value", QStringLiteral("R$ -1.234,50"), QStringLiteral("R$"), ncfSymbolSpaceNegativeValue},
        {"negative value space symbol", QStringLiteral("-1.234,50\u00A0") + euro, euro, ncfNegativeValueSpaceSymbol},
        {"brackets value space symbol", QStringLiteral("(1\u202F234,50\u00A0") + euro + u')', euro, ncfBracketsValueSpaceSymbol},
        {"brackets symbol space value", QStringLiteral("(") + euro + QStringLiteral("\u00A01.234,50)"), euro, ncfBracketsSymbolSpaceValue},
        {"value negative symbol", QStringLiteral("1.50-kr"), QStringLiteral("kr"), ncfValueNegativeSymbol},
        {"symbol with dots", QStringLiteral("-1,50 r.s."), QStringLiteral("r.s."), ncfNegativeValueSpaceSymbol},
        {"direction marks", QStringLiteral("\u061C-1.50\u00A0SAR\u200F"), QStringLiteral("SAR\u200F"), ncfNegativeValueSpaceSymbol},
        {"no symbol", QStringLiteral("-1.50"), QString(), ncfUnknown},
        {"unmatched", QStringLiteral("$-1.50-"), QStringLiteral("$"), ncfUnknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KrvRegional::NegCurrFormatOf(c.text, c.symbol), c.expected);
    }
    // The positive layout is read from a positive sample the same way, telling value-symbol from
    // value-space-symbol by whether a space separates them.
    EXPECT_EQ(KrvRegional::CurrencyFormatOf(QStringLiteral("$1.50"), QStringLiteral("$")), cfSymbolValue);
    EXPECT_EQ(KrvRegional::CurrencyFormatOf(QStringLiteral("1,50\u00A0") + euro, euro), cfValueSpaceSymbol);
    EXPECT_EQ(KrvRegional::CurrencyFormatOf(QStringLiteral("1,50") + euro, euro), cfValueSymbol);
    EXPECT_EQ(KrvRegional::CurrencyFormatOf(euro + QStringLiteral(" 1,50"), euro), cfSymbolSpaceValue);
}

} // namespace
