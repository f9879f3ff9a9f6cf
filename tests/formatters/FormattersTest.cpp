/*
 * Unit tests for the pieces beneath the component: the format-settings record holder, the null
 * formatter, the integer, float, currency and percent formatters, and the sections wrapping them.
 * A Listener counts NotifierChanged calls, so many tests check both a conversion result and how
 * many notices a sequence of writes produced, with equal-value writes expected to give none. The
 * fixture pins regional settings to en_US, so the host record has a dot decimal separator and
 * English names. Locale records loaded by name supply the other separators, names and symbols
 * checked.
 */
#include "FormattersTestSupport.h"
#include "KrvCompare.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersNumeric.h"

#include <gtest/gtest.h>

namespace {

// Counts the change notices of the object it listens to.
class Listener : public TKrvBaseClass {
public:
    // Counts notices from every notifier it registered with.
    int changes = 0;

protected:
    void NotifierChanged(TKrvBaseClass *) override { ++changes; }
};

class FormattersTest : public ::testing::Test {
protected:
    // Each TEST_F gets a fresh fixture, so RegionalFormatSettings gives the en_US record in every
    // test.
    PinnedRegionalSettings pin{QStringLiteral("en_US")};
};

// ---------------------------------------------------------------------------------------------
// TKrvFormatSettings

TEST_F(FormattersTest, SettingsFollowTheRegionalRecordAndIgnoreFieldWrites)
{
    TKrvFormatSettings s;
    Listener l;
    s.RegisterForNotification(&l);
    EXPECT_TRUE(s.UseRegional());
    EXPECT_TRUE(SameFormatSettings(s.FormatSettings(), RegionalFormatSettings()));

    s.SetDecimalSeparator(u',');
    // While UseRegional is on, field writes are dropped: the getter still returns the host's value
    // and no notice is sent.
    EXPECT_EQ(s.DecimalSeparator(), u'.');
    s.SetShortMonthNames(1, QStringLiteral("Jnr"));
    EXPECT_EQ(s.ShortMonthNames(1), "Jan");
    EXPECT_EQ(l.changes, 0);

    // Turning regional off is one notice; the fields keep the host's values until written.
    s.SetUseRegional(false);
    EXPECT_EQ(l.changes, 1);
    s.SetDecimalSeparator(u',');
    EXPECT_EQ(s.DecimalSeparator(), u',');
    EXPECT_EQ(l.changes, 2);
    s.SetDecimalSeparator(u','); // equal: nothing
    EXPECT_EQ(l.changes, 2);
    s.SetShortMonthNames(1, QStringLiteral("Jnr"));
    EXPECT_EQ(s.ShortMonthNames(1), "Jnr");
    EXPECT_EQ(l.changes, 3);

    // Returning to regional replaces both written fields with the host's and is itself the fourth
    // notice.
    s.SetUseRegional(true); // the host's record again
    EXPECT_EQ(s.DecimalSeparator(), u'.');
    EXPECT_EQ(s.ShortMonthNames(1), "Jan");
    EXPECT_EQ(l.changes, 4);
}

TEST_F(FormattersTest, SameRecordAgainChangesNothing)
{
    TKrvFormatSettings s;
    Listener l;
    s.RegisterForNotification(&l);
    // A record equal to the host's leaves UseRegional on and sends no notice.
    s.SetFormatSettings(RegionalFormatSettings());
    EXPECT_TRUE(s.UseRegional());
    EXPECT_EQ(l.changes, 0);

    TFormatSettings other = RegionalFormatSettings();
    // Day names run 1 to 7 from Sunday, so index 3 is Tuesday.
    other.LongDayNames[3] = QStringLiteral("Tue!");
    // Any differing field turns UseRegional off, with one notice.
    s.SetFormatSettings(other);
    EXPECT_FALSE(s.UseRegional());
    EXPECT_EQ(s.LongDayNames(3), "Tue!");
    EXPECT_EQ(l.changes, 1);
}

TEST_F(FormattersTest, NamesOutsideTheirRangeReadEmpty)
{
    TKrvFormatSettings s;
    s.SetUseRegional(false);
    // Month names run 1 to 12; -1, 0 and 13 all read empty.
    for (int i : {-1, 0, 13}) {
        EXPECT_EQ(s.ShortMonthNames(i), "");
        EXPECT_EQ(s.LongMonthNames(i), "");
    }
    // Day names run 1 to 7, so 0 and 8 read empty.
    for (int i : {0, 8}) {
        EXPECT_EQ(s.ShortDayNames(i), "");
        EXPECT_EQ(s.LongDayNames(i), "");
    }
    // A write outside the range is dropped and leaves its neighbours as they were.
    s.SetLongMonthNames(13, QStringLiteral("Undecimber"));
    EXPECT_EQ(s.LongMonthNames(13), "");
    EXPECT_EQ(s.LongMonthNames(12), "December");
    EXPECT_EQ(s.LongDayNames(7), "Saturday");
}

TEST_F(FormattersTest, LocaleNameLoadsTheLocaleAndEmptyReturnsToTheHost)
{
    TKrvFormatSettings s;
    Listener l;
    s.RegisterForNotification(&l);
    // Naming a locale loads its record and turns regional off, all in one notice.
    s.SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_FALSE(s.UseRegional());
    EXPECT_EQ(s.LocaleName(), "de_DE");
    EXPECT_EQ(s.DecimalSeparator(), u',');
    EXPECT_EQ(s.LongMonthNames(3), QString::fromUtf8("März"));
    EXPECT_EQ(l.changes, 1);
    // The same name again is no change.
    s.SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_EQ(l.changes, 1);

    // Fields can still be written over a loaded locale, since regional is off.
    s.SetThousandSeparator(u' '); // customisable on top of the locale
    EXPECT_EQ(s.ThousandSeparator(), u' ');

    // An empty name returns to the host's record and clears the name.
    s.SetLocaleName(QString());
    EXPECT_TRUE(s.UseRegional());
    EXPECT_EQ(s.LocaleName(), "");
    EXPECT_EQ(s.DecimalSeparator(), u'.');
}

// After a reset (or a return to the host's record) naming the same locale again must load it; a
// stale name would make that write look unchanged and silently keep the host's record.
TEST_F(FormattersTest, SameLocaleNameAfterResetTakesEffect)
{
    TKrvFormatSettings s;
    s.SetLocaleName(QStringLiteral("fr_FR"));
    // Reset clears the name as well as returning to the host's record.
    s.Reset();
    EXPECT_TRUE(s.UseRegional());
    EXPECT_EQ(s.LocaleName(), "");
    s.SetLocaleName(QStringLiteral("fr_FR"));
    EXPECT_EQ(s.DecimalSeparator(), u',');

    // Returning to regional directly also clears the name.
    s.SetUseRegional(true);
    EXPECT_EQ(s.LocaleName(), "");
    s.SetLocaleName(QStringLiteral("fr_FR"));
    EXPECT_FALSE(s.UseRegional());
    EXPECT_EQ(s.DecimalSeparator(), u',');
}

// ---------------------------------------------------------------------------------------------
// TKrvNullFormatter

TEST_F(FormattersTest, NullFormatter)
{
    TKrvNullFormatter n;
    Listener l;
    n.RegisterForNotification(&l);
    EXPECT_EQ(n.NullStr(), "<empty>");
    EXPECT_TRUE(n.UsingDefaults());
    // BlankWhenNull wins over NullStr and yields an empty string.
    n.SetBlankWhenNull(true);
    EXPECT_EQ(n.NullStr(), "");
    EXPECT_FALSE(n.UsingDefaults());
    n.SetBlankWhenNull(false);
    n.SetNullStr(QStringLiteral("n/a"));
    EXPECT_EQ(n.NullStr(), "n/a");
    EXPECT_FALSE(n.UsingDefaults());
    n.SetNullStr(QStringLiteral("n/a"));
    // Three notices, one for each of the blank write, its undoing and the new string; the repeated
    // string gives none.
    EXPECT_EQ(l.changes, 3);
    // Reset restores the default string and the default flags.
    n.Reset();
    EXPECT_EQ(n.NullStr(), "<empty>");
    EXPECT_TRUE(n.UsingDefaults());
}

// ---------------------------------------------------------------------------------------------
// Data formatters

TEST_F(FormattersTest, ThousandsAndLakhSwitchEachOther)
{
    TKrvIntegerFormatter f;
    Listener l;
    f.RegisterForNotification(&l);
    // Lakh grouping turns thousands on as well; 1234567 is grouped three then twos: "12,34,567".
    f.SetLakhFormatting(true);
    EXPECT_TRUE(f.ShowThousands());
    EXPECT_EQ(f.IntToStr(1234567), "12,34,567");
    // Turning thousands off also clears lakh grouping.
    f.SetShowThousands(false);
    EXPECT_FALSE(f.LakhFormatting());
    EXPECT_EQ(f.IntToStr(1234567), "1234567");
    // Turning thousands back on does not bring lakh back, so grouping is in threes.
    f.SetShowThousands(true);
    EXPECT_FALSE(f.LakhFormatting());
    EXPECT_EQ(f.IntToStr(-1234567), "-1,234,567");
    // Three notices, one per write, though the first two writes each changed two flags.
    EXPECT_EQ(l.changes, 3);
}

TEST_F(FormattersTest, IntegerFormatterConversions)
{
    TKrvIntegerFormatter f;
    f.SetShowPlusSign(true);
    EXPECT_EQ(f.IntToStr(5), "+5");
    f.SetBlankWhenZero(true);
    // BlankWhenZero wins over the plus sign.
    EXPECT_EQ(f.IntToStr(0), "");
    EXPECT_EQ(f.Int64ToStr(-0), "");
    // Too large for 32 bits, the read is clamped to the largest int; unreadable text gives 0.
    EXPECT_EQ(f.StrToInt(QStringLiteral("99999999999")), 2147483647);
    EXPECT_EQ(f.StrToInt(QStringLiteral("x")), 0);
    EXPECT_EQ(f.StrToInt64(QStringLiteral("99,999,999,999")), 99999999999LL);
    // Word grouping puts hex digits in fours from the right.
    f.SetGrouping(egWord);
    EXPECT_EQ(f.FixedUIntToHex(0xDEADBEEF), "DEAD BEEF");
    // Zero is blank here because BlankWhenZero is still on.
    EXPECT_EQ(f.FixedUIntToHex(0), "");
    // Padded to six digits, "0000AB", then grouped from the right into "00 00AB".
    EXPECT_EQ(f.FixedUIntToZeroHex(0xAB, 6), "00 00AB");
    // 0x1A5 is the nine binary digits 110100101, grouped by eight from the right.
    EXPECT_EQ(f.FixedUIntToBinary(0x1A5), "1 10100101");
    // A lowercase "0x" prefix and lowercase digits are accepted.
    EXPECT_EQ(f.HexToFixedUInt(QStringLiteral("0xff")), 255u);
    // 0x100000000 does not fit 32 bits, so the read is clamped to the largest unsigned value.
    EXPECT_EQ(f.HexToFixedUInt(QStringLiteral("1 0000 0000")), 4294967295u);
    EXPECT_FALSE(f.UsingDefaults());
    f.Reset();
    EXPECT_TRUE(f.UsingDefaults());
}

TEST_F(FormattersTest, FloatFormatterFixedForms)
{
    TKrvFloatFormatter f;
    // Default is four decimal places.
    EXPECT_EQ(f.DoubleToStr(0), "0.0000");
    f.SetTrimTrailingZeroes(true);
    // Trimming removes the point along with every zero.
    EXPECT_EQ(f.DoubleToStr(0), "0");
    f.SetBlankWhenZero(true);
    EXPECT_EQ(f.DoubleToStr(0), "");
    // Reset clears the flags before the negative-number checks.
    f.Reset();

    f.SetBracketsForNegative(true);
    EXPECT_EQ(f.DoubleToStr(-12.5, 2), "(12.50)");
    f.SetTrimTrailingZeroes(true);
    // Trimming turns "12.50" into "12.5" inside the brackets.
    EXPECT_EQ(f.DoubleToStr(-12.5, 2), "(12.5)");
    f.SetShowThousands(true);
    // Default four places give ".2500", trimmed to ".25", then grouped.
    EXPECT_EQ(f.DoubleToStr(-1234567.25), "(1,234,567.25)");
    EXPECT_EQ(f.ExtendedToStr(-1234567.25L), "(1,234,567.25)");
    EXPECT_EQ(f.ExtendedToSciStr(-1234567.25L), "(1234567.25)"); // never grouped
    // Brackets are read back as a minus sign, and grouping is accepted.
    EXPECT_DOUBLE_EQ(static_cast<double>(f.StrToExtended(QStringLiteral("(1,234,567.25)"))), -1234567.25);
    EXPECT_EQ(f.StrToExtended(QStringLiteral("junk")), 0);
}

TEST_F(FormattersTest, FloatFormatterScientificRange)
{
    TKrvFloatFormatter f;
    // With SciRange off, no size of value switches to the scientific form.
    EXPECT_EQ(f.DoubleToStr(2e9), "2000000000.0000"); // SciRange off
    f.SetSciRange(true);
    struct Case { const char *name; double value; const char *expected; };
    // Only a magnitude above SciMax or below SciMin switches form; a value at either bound stays
    // fixed (1e-7 rounds to "0.0000"), a value within the tolerance counts as equal to the bound,
    // and zero stays fixed though it is below the minimum.
    const Case cases[] = {
        {"above the maximum", 2e9, "2.0000E+9"},
        {"below the minimum", 5e-8, "5.0000E-8"},
        {"negative above", -2e9, "-2.0000E+9"},
        {"at the maximum", 1e9, "1000000000.0000"},
        {"at the minimum", 1e-7, "0.0000"},
        {"within the tolerance of the maximum", 1e9 * (1 + 1e-14), "1000000000.0000"},
        {"zero", 0.0, "0.0000"},
        {"inside", 12.5, "12.5000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.DoubleToStr(c.value), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(f.ExtendedToStr(2e9L), "2.0000E+9");
    // The place count given overrides the default four for the mantissa.
    EXPECT_EQ(f.ExtendedToSciStr(5e-8L, 2), "5.00E-8");
    // 0.5 lies inside the range, so even the scientific method writes it fixed.
    EXPECT_EQ(f.ExtendedToSciStr(0.5L, 2), "0.50");
    f.SetSciMax(1e12);
    // Raising the maximum to 1e12 brings 2e9 back to the fixed form.
    EXPECT_EQ(f.DoubleToStr(2e9, 0), "2000000000");
}

TEST_F(FormattersTest, FloatFormatterDefaults)
{
    TKrvFloatFormatter f;
    EXPECT_TRUE(f.UsingDefaults());
    EXPECT_EQ(f.DecimalPlaces(), 4);
    EXPECT_EQ(f.SciMax(), 1e9);
    EXPECT_EQ(f.SciMin(), 1e-7);
    // A value within the tolerance of the default still counts as the default.
    f.SetSciMax(1e9 * (1 + 1e-15)); // the same within the tolerance
    EXPECT_TRUE(f.UsingDefaults());
    f.SetLeadingZeroes(true);
    EXPECT_FALSE(f.UsingDefaults());
    EXPECT_EQ(f.DoubleToStr(1.5), "1.5000"); // kept, but read by no conversion

    TKrvCurrencyFormatter c;
    EXPECT_TRUE(c.ShowCurrencySymbol());
    EXPECT_TRUE(c.UsingDefaults());
    c.SetShowCurrencySymbol(false);
    EXPECT_FALSE(c.UsingDefaults());
    TKrvPercentFormatter p;
    EXPECT_TRUE(p.ShowPercentSymbol());
    // Percent defaults to two places, unlike the float formatter's four.
    EXPECT_EQ(p.DecimalPlaces(), 2);
    EXPECT_TRUE(p.UsingDefaults());
    p.SetDecimalPlaces(3);
    EXPECT_FALSE(p.UsingDefaults());
}

TEST_F(FormattersTest, CustomFormattingHandlerSuppliesTheRecord)
{
    TKrvFloatFormatter f;
    int calls = 0;
    // The handler receives the formatter as sender and a record to fill; the conversion then uses
    // that record.
    f.OnCustomFormatting = [&](TKrvBaseClass *sender, TFormatSettings &custom) {
        EXPECT_EQ(sender, &f);
        ++calls;
        custom = LocaleFormatSettings(QStringLiteral("de_DE"));
    };
    f.SetShowThousands(true);
    EXPECT_EQ(f.DoubleToStr(1234.5, 1), "1.234,5");
    EXPECT_DOUBLE_EQ(static_cast<double>(f.StrToExtended(QStringLiteral("1.234,5"))), 1234.5);
    // Two conversions, two calls.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(f.CustomSettings()->DecimalSeparator(), u'.'); // the own record is untouched
}

// Every conversion hands the handler a fresh record: what one call set does not linger into the
// next, so a handler that sets only some fields gets the defaults for the rest.
TEST_F(FormattersTest, CustomFormattingHandlerGetsAFreshRecordEachTime)
{
    TKrvIntegerFormatter f;
    f.SetShowThousands(true);
    bool german = true;
    f.OnCustomFormatting = [&](TKrvBaseClass *, TFormatSettings &custom) {
        // Each call starts from a default-constructed record, not the host's: its separator is the
        // constructor's and its month names are empty.
        EXPECT_EQ(custom.ThousandSeparator, TFormatSettings().ThousandSeparator);
        EXPECT_TRUE(custom.LongMonthNames[1].isEmpty());
        if (german)
            custom.ThousandSeparator = u'.';
    };
    EXPECT_EQ(f.IntToStr(1234567), "1.234.567");
    german = false;
    // Without the German write, the untouched record gives commas again.
    EXPECT_EQ(f.IntToStr(1234567), "1,234,567");
}

// The component's sections read the component's record itself, and see its changes at once.
TEST_F(FormattersTest, ComponentSectionsReadTheComponentsRecord)
{
    TKrvFormatter component;
    TKrvIntegerFormatter *ints = component.IntegerFormatter();
    // A component connects its sections' formatters to its own handler when it is built.
    ASSERT_TRUE(static_cast<bool>(ints->OnCustomFormatting));
    // The effective record is the component's own object, shown by the same address, not a copy of
    // it.
    EXPECT_EQ(&ints->EffectiveSettings(), &component.FormatSettingsRecord());
    component.IntegerSettings()->SetShowThousands(true);
    component.FormatSettings()->SetLocaleName(QStringLiteral("de_DE"));
    // The locale change made after connecting is seen by the next conversion.
    EXPECT_EQ(ints->IntToStr(1234567), "1.234.567");
    // Called directly, the connected handler hands over a copy of the same record.
    TFormatSettings copy;
    ints->OnCustomFormatting(ints, copy);
    EXPECT_TRUE(SameFormatSettings(copy, component.FormatSettingsRecord()));
}

TEST_F(FormattersTest, OwnRecordChangesReachTheFormattersListeners)
{
    TKrvFloatFormatter f;
    Listener l;
    f.RegisterForNotification(&l);
    // A change to the formatter's own record is passed on as one notice to the formatter's
    // listeners.
    f.CustomSettings()->SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_EQ(l.changes, 1);
    EXPECT_EQ(f.DoubleToStr(1.5, 1), "1,5");
    EXPECT_FALSE(f.UsingDefaults());
    // Reset returns the record to the host's and is the second notice.
    f.Reset();
    EXPECT_EQ(f.DoubleToStr(1.5, 1), "1.5");
    EXPECT_TRUE(f.UsingDefaults());
    EXPECT_EQ(l.changes, 2);
    // The reset formatter follows the host again: the same locale named once more takes effect.
    f.CustomSettings()->SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_EQ(f.DoubleToStr(1.5, 1), "1,5");
}

// ---------------------------------------------------------------------------------------------
// Sections

TEST_F(FormattersTest, SectionForwardsComparesAndReports)
{
    TKrvFloatSection section;
    int changes = 0;
    // The section passes itself as the sender of each report.
    section.OnChange = [&](TKrvBaseSection *sender) {
        EXPECT_EQ(sender, &section);
        ++changes;
    };
    section.SetDecimalPlaces(2);
    EXPECT_EQ(section.FloatFormatter()->DecimalPlaces(), 2);
    EXPECT_EQ(changes, 1);
    section.SetDecimalPlaces(2);
    EXPECT_EQ(changes, 1);
    // Lakh grouping turns thousands on, yet it is one report.
    section.SetLakhFormatting(true);
    EXPECT_TRUE(section.ShowThousands());
    EXPECT_EQ(changes, 2);
    section.SetGrouping(egByte);
    section.SetShowPlusSign(true);
    section.SetBracketsForNegative(true);
    section.SetTrimTrailingZeroes(true);
    section.SetSciRange(true);
    section.SetSciMax(1e6);
    section.SetSciMin(1e-3);
    section.SetLeadingZeroes(true);
    section.SetBlankWhenZero(true);
    // Each of the nine writes differs from its default, so 2 plus 9 reports.
    EXPECT_EQ(changes, 11);
    EXPECT_FALSE(section.AllDefaults());
    // SciMax and SciMin are marked stored once they differ from their defaults.
    EXPECT_TRUE(section.IsSciMaxStored());
    EXPECT_TRUE(section.IsSciMinStored());
    // 2e6 is above the new maximum of 1e6, and trimming reduces the mantissa "2.00" to "2".
    EXPECT_EQ(section.FloatFormatter()->DoubleToStr(-2e6), "-2E+6");
}

TEST_F(FormattersTest, InactiveSectionChangesSilently)
{
    TKrvIntegerSection section;
    int changes = 0;
    section.OnChange = [&](TKrvBaseSection *) { ++changes; };
    // Inactive, the section still forwards writes to its formatter but reports none.
    section.SetActive(false);
    EXPECT_EQ(changes, 1); // turning Active off is itself reported
    section.SetShowPlusSign(true);
    EXPECT_TRUE(section.IntegerFormatter()->ShowPlusSign());
    EXPECT_EQ(changes, 1);
    section.SetActive(true);
    EXPECT_EQ(changes, 2);
}

TEST_F(FormattersTest, AllDefaultsResetsOnceAndFalseDoesNothing)
{
    TKrvFloatSection section;
    int changes = 0;
    section.OnChange = [&](TKrvBaseSection *) { ++changes; };
    section.SetSciMax(5);
    // False resets nothing and sends no report.
    section.SetAllDefaults(false);
    EXPECT_EQ(section.SciMax(), 5);
    EXPECT_EQ(changes, 1);
    // True restores every default in one report, so SciMax is no longer stored.
    section.SetAllDefaults(true);
    EXPECT_EQ(section.SciMax(), 1e9);
    EXPECT_TRUE(section.AllDefaults());
    EXPECT_FALSE(section.IsSciMaxStored());
    EXPECT_EQ(changes, 2);
}

TEST_F(FormattersTest, CustomSettingsOfASection)
{
    TKrvPercentSection section;
    int changes = 0;
    section.OnChange = [&](TKrvBaseSection *) { ++changes; };
    // A record equal to the host's is no change.
    section.SetCustomSettings(RegionalFormatSettings());
    EXPECT_EQ(changes, 0);
    section.SetCustomSettings(LocaleFormatSettings(QStringLiteral("fr_FR")));
    EXPECT_EQ(changes, 1);
    // The fr_FR record brings its decimal comma.
    EXPECT_EQ(section.CustomSettings().DecimalSeparator, u',');
    EXPECT_FALSE(section.AllDefaults());
    section.SetShowPercentSymbol(false);
    section.SetDecimalPlaces(0);
    // Two more writes, two more reports.
    EXPECT_EQ(changes, 3);
    // Reset is one report and brings every default back.
    section.Reset();
    EXPECT_TRUE(section.AllDefaults());
    EXPECT_EQ(changes, 4);

    TKrvCurrencySection currency;
    currency.SetShowCurrencySymbol(false);
    EXPECT_FALSE(currency.CurrencyFormatter()->ShowCurrencySymbol());
}

TEST_F(FormattersTest, NullSection)
{
    TKrvNullSection section;
    int changes = 0;
    section.OnChange = [&](TKrvBaseSection *) { ++changes; };
    // NullStr is not stored while it holds its default.
    EXPECT_FALSE(section.IsNullStrStored());
    EXPECT_TRUE(section.AllDefaults());
    section.SetNullStr(QStringLiteral("-"));
    EXPECT_TRUE(section.IsNullStrStored());
    section.SetNullStr(QStringLiteral("-"));
    section.SetBlankWhenNull(true);
    // The repeated "-" gives no report, so only two.
    EXPECT_EQ(changes, 2);
    // BlankWhenNull wins over the stored "-".
    EXPECT_EQ(section.NullFormatter()->NullStr(), "");
    section.SetAllDefaults(true);
    EXPECT_EQ(section.NullStr(), "<empty>");
    EXPECT_EQ(changes, 3);
}

TEST_F(FormattersTest, FormatSettingsSection)
{
    TKrvFormatSettingsSection section;
    int changes = 0;
    section.OnChange = [&](TKrvBaseSection *) { ++changes; };
    EXPECT_TRUE(section.AllDefaults());
    // No field is stored while the section follows the host.
    EXPECT_FALSE(section.IsFieldStored());
    section.SetDecimalSeparator(u','); // ignored while regional: no report
    EXPECT_EQ(section.DecimalSeparator(), u'.');
    EXPECT_EQ(changes, 0);

    // Turning regional off is one report, and the fields are now stored.
    section.SetUseRegional(false);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(section.IsFieldStored());
    EXPECT_FALSE(section.AllDefaults());
    section.SetDecimalSeparator(u',');
    section.SetThousandSeparator(u'.');
    section.SetCurrencyString(QStringLiteral("EUR"));
    section.SetCurrencyDecimals(3);
    section.SetCurrencyFormat(cfValueSpaceSymbol);
    section.SetNegCurrencyFormat(ncfNegativeValueSpaceSymbol);
    section.SetTimeAMString(QStringLiteral("vm"));
    section.SetTimePMString(QStringLiteral("nm"));
    section.SetShortDateFormat(QStringLiteral("d-M-yyyy"));
    section.SetLongDateFormat(QStringLiteral("d MMMM yyyy"));
    section.SetShortTimeFormat(QStringLiteral("H:mm"));
    section.SetLongTimeFormat(QStringLiteral("H:mm:ss"));
    section.SetDateSeparator(u'-');
    section.SetTimeSeparator(u'.');
    section.SetListSeparator(u';');
    section.SetTwoDigitYearCenturyWindow(30);
    // The sixteen writes each differ from the host's value, so 1 plus 16 reports.
    EXPECT_EQ(changes, 17);
    section.SetTwoDigitYearCenturyWindow(30);
    EXPECT_EQ(changes, 17);
    const TFormatSettings r = section.FormatSettings();
    EXPECT_EQ(r.DecimalSeparator, u',');
    EXPECT_EQ(r.CurrencyDecimals, 3);
    EXPECT_EQ(r.NegCurrFormat, ncfNegativeValueSpaceSymbol);
    EXPECT_EQ(r.TwoDigitYearCenturyWindow, 30);

    // Loading a locale is one report and brings its currency symbol.
    section.SetLocaleName(QStringLiteral("hi_IN"));
    EXPECT_EQ(changes, 18);
    EXPECT_EQ(section.CurrencyString(), QString::fromUtf8("₹"));
    // An empty name returns to the host, one report.
    section.SetLocaleName(QString());
    EXPECT_TRUE(section.UseRegional());
    EXPECT_EQ(changes, 19);
    // A whole differing record is one report.
    section.SetFormatSettings(LocaleFormatSettings(QStringLiteral("de_DE")));
    EXPECT_EQ(changes, 20);
    // Reset is one report and returns to the host's record.
    section.Reset();
    EXPECT_TRUE(section.AllDefaults());
    EXPECT_EQ(changes, 21);
}

} // namespace
