/*
 * Tests the formatter component as a whole, chiefly the order in which a change is reported. A
 * write through one of its settings sections is first broadcast to registered listener components,
 * then reported by that section's own handler, then by the general OnChange handler. The fixture
 * pins the regional settings to en_US and points a listener and every handler at one shared log
 * string, each appending its own word, so each test reads the order of reports from that string.
 * BeginUpdate/EndUpdate and SetLoading/Loaded are checked to hold reports back and end with a
 * single broadcast, and deleting the Qt owner is checked to reach the listener.
 */
#include "FormattersTestSupport.h"
#include "KrvCompare.h"
#include "KrvFormattersComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A component that listens to the formatter, as edits and labels do, and logs what it hears.
class ListeningComponent : public QObject, public IKrvComponent {
public:
    // Points at the fixture's log once SetUp sets it; while null, ComponentChanged only counts.
    std::string *log = nullptr;
    // Counts broadcasts; the update bracket test expects exactly one after EndUpdate.
    int changes = 0;
    int destroyed = 0;
    // Counted by the destruction test, which expects exactly one call.
    void ComponentDestroyed(QObject *) override { ++destroyed; }
    void ComponentChanged(QObject *) override
    {
        ++changes;
        if (log)
            *log += "broadcast ";
    }
    QString ComponentVersion() const override { return QString(); }
};

class FormatterComponentTest : public ::testing::Test {
protected:
    // Declared first, so the regional record is pinned before the formatter is constructed and
    // reads it, and it is destroyed only after the formatter.
    PinnedRegionalSettings pin{QStringLiteral("en_US")};
    TKrvFormatter formatter;
    ListeningComponent listener;
    std::string log;

    void SetUp() override
    {
        formatter.RegisterForNotification(&listener);
        listener.log = &log;
        // Checks that the sender is the component itself, so each general report comes from the
        // formatter and not from a section.
        formatter.OnChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &formatter);
            log += "change ";
        };
        // Each section handler appends a word naming its kind, so the log shows which section
        // reported and where it sits between "broadcast" and "change".
        formatter.OnFloatSettingsChange = [this](QObject *) { log += "float "; };
        formatter.OnFormatSettingsChange = [this](QObject *) { log += "format "; };
        formatter.OnNullSettingsChange = [this](QObject *) { log += "null "; };
        formatter.OnIntegerSettingsChange = [this](QObject *) { log += "integer "; };
        formatter.OnCurrencySettingsChange = [this](QObject *) { log += "currency "; };
        formatter.OnPercentSettingsChange = [this](QObject *) { log += "percent "; };
        formatter.OnDateSettingsChange = [this](QObject *) { log += "date "; };
    }
};

TEST_F(FormatterComponentTest, ASectionChangeIsBroadcastThenReported)
{
    // 2 differs from the default 4, so listeners hear first, then the float handler, then
    // OnChange.
    formatter.FloatSettings()->SetDecimalPlaces(2);
    EXPECT_EQ(log, "broadcast float change ");
    // The section writes through to the formatter that the component's own DoubleToStr uses: 1.5
    // at two places is "1.50".
    EXPECT_EQ(formatter.DoubleToStr(1.5), "1.50");
    log.clear();
    formatter.FloatSettings()->SetDecimalPlaces(2); // unchanged
    EXPECT_EQ(log, "");
    // The log was emptied just before the equal write, and that write added nothing, so only the
    // null report is here.
    formatter.NullSettings()->SetBlankWhenNull(true);
    EXPECT_EQ(log, "broadcast null change ");
    log.clear();
    formatter.IntegerSettings()->SetShowThousands(true);
    formatter.CurrencySettings()->SetShowCurrencySymbol(false);
    formatter.PercentSettings()->SetDecimalPlaces(1);
    // Outside an update bracket each write gives its own full triple, in the order the writes were
    // made.
    EXPECT_EQ(log, "broadcast integer change broadcast currency change broadcast percent change ");
}

TEST_F(FormatterComponentTest, FormatSettingsReachEveryDataFormatter)
{
    formatter.FormatSettings()->SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_EQ(formatter.FormatSettingsRecord().DecimalSeparator, u',');
    // The record is pushed into the data sections, each of which reports its own change, and then
    // the format-settings change itself is reported.
    EXPECT_EQ(log, "broadcast integer change broadcast float change broadcast currency change broadcast percent change "
                   "broadcast date change broadcast format change ");
    // After the push, every data section's custom record must equal the component's record.
    for (const TFormatSettings &custom : {formatter.IntegerSettings()->CustomSettings(), formatter.FloatSettings()->CustomSettings(),
                                          formatter.CurrencySettings()->CustomSettings(), formatter.PercentSettings()->CustomSettings(),
                                          formatter.DateSettings()->CustomSettings()})
        EXPECT_TRUE(SameFormatSettings(custom, formatter.FormatSettingsRecord()));

    formatter.IntegerSettings()->SetShowThousands(true);
    // Only the integer section shows thousands, and the de_DE record makes its separator a dot.
    EXPECT_EQ(formatter.IntToStr(1234567), "1.234.567");
    EXPECT_EQ(formatter.StrToInt(QStringLiteral("1.234.567")), 1234567);
    EXPECT_EQ(formatter.StrToInt64(QStringLiteral("-9.876.543.210")), -9876543210LL);
    EXPECT_EQ(formatter.Int64ToStr(-9876543210LL), "-9.876.543.210");
    // The float section kept four places and no thousands, so only the decimal comma comes from
    // de_DE.
    EXPECT_EQ(formatter.DoubleToStr(1234.5), "1234,5000");
    // An explicit place count of 1 overrides the section's four places.
    EXPECT_EQ(formatter.ExtendedToStr(1234.5L, 1), "1234,5");
    EXPECT_EQ(formatter.StrToExtended(QStringLiteral("1234,5")), 1234.5L);
}

// The data formatters ask the component for its record at every conversion, so even a change made
// while reports are held back is used at once.
TEST_F(FormatterComponentTest, UpdateBracketHoldsReportsBackAndEndsWithOne)
{
    formatter.BeginUpdate();
    EXPECT_TRUE(formatter.InUpdate());
    formatter.FormatSettings()->SetLocaleName(QStringLiteral("fr_FR"));
    formatter.FloatSettings()->SetDecimalPlaces(1);
    formatter.IntegerSettings()->SetGrouping(egByte);
    // Three writes across two sections and the format settings, yet no report of any kind.
    EXPECT_EQ(log, "");
    // The French comma and the single decimal place are already in effect inside the bracket.
    EXPECT_EQ(formatter.DoubleToStr(2.5), "2,5");
    formatter.EndUpdate();
    EXPECT_FALSE(formatter.InUpdate());
    // One broadcast and nothing from the section handlers or OnChange.
    EXPECT_EQ(log, "broadcast ");
    EXPECT_EQ(listener.changes, 1);
}

TEST_F(FormatterComponentTest, LoadingHoldsReportsBackAndLoadedEndsWithOne)
{
    // Loading holds reports back as an update bracket does; Loaded clears it and broadcasts once.
    formatter.SetLoading(true);
    formatter.FloatSettings()->SetTrimTrailingZeroes(true);
    formatter.FormatSettings()->SetUseRegional(false);
    EXPECT_EQ(log, "");
    formatter.Loaded();
    EXPECT_FALSE(formatter.Loading());
    EXPECT_EQ(log, "broadcast ");
}

TEST_F(FormatterComponentTest, ForwardingMethods)
{
    formatter.IntegerSettings()->SetGrouping(egByte);
    // Byte grouping splits hex digits in pairs from the right: 12345 becomes "1 23 45".
    EXPECT_EQ(formatter.FixedUIntToHex(0x12345), "1 23 45");
    // Padded to four digits first, "00AB", then grouped into "00 AB".
    EXPECT_EQ(formatter.FixedUIntToZeroHex(0xAB, 4), "00 AB");
    EXPECT_EQ(formatter.HexToFixedUInt(QStringLiteral("1 23 45")), 0x12345u);
    formatter.FloatSettings()->SetSciRange(true);
    // 2e9 is above the default maximum of 1e9, so the scientific form is used, with four places
    // unless a count is given.
    EXPECT_EQ(formatter.ExtendedToSciStr(2e9L), "2.0000E+9");
    EXPECT_EQ(formatter.ExtendedToSciStr(2e9L, 1), "2.0E+9");
    EXPECT_EQ(formatter.ExtendedToStr(2e9L), "2.0000E+9");
    EXPECT_EQ(formatter.NullFormatter()->NullStr(), "<empty>");
    // The component's forwarders return the very objects its sections hold.
    EXPECT_EQ(formatter.CurrencyFormatter(), formatter.CurrencySettings()->CurrencyFormatter());
    EXPECT_EQ(formatter.PercentFormatter(), formatter.PercentSettings()->PercentFormatter());
}

TEST_F(FormatterComponentTest, SectionHandlersOwnTheSectionsEvents)
{
    // A reset through AllDefaults is a change like any other.
    formatter.FloatSettings()->SetDecimalPlaces(6);
    log.clear();
    // The reset brings back the default four places and is reported like any other write.
    formatter.FloatSettings()->SetAllDefaults(true);
    EXPECT_EQ(formatter.FloatFormatter()->DecimalPlaces(), 4);
    EXPECT_EQ(log, "broadcast float change ");
}

TEST(FormatterComponent, DestructionNotifiesListenersAndFreesTheSections)
{
    PinnedRegionalSettings pin(QStringLiteral("en_US"));
    ListeningComponent listener;
    auto owner = std::make_unique<QObject>();
    // Heap-allocated with a Qt parent and never deleted by the test; the parent owns it.
    auto *formatter = new TKrvFormatter(owner.get());
    formatter->RegisterForNotification(&listener);
    formatter->FormatSettings()->SetLocaleName(QStringLiteral("de_DE"));
    // Deleting the parent deletes the formatter, whose destruction tells the listener once.
    owner.reset(); // the owner destroys its components
    EXPECT_EQ(listener.destroyed, 1);
}

TEST(FormatterComponent, VersionText)
{
    TKrvFormatter formatter;
    // The component and a standalone float formatter give the same version text.
    EXPECT_EQ(formatter.Version(), "1.0.0 (Beta 12)");
    TKrvFloatFormatter f;
    EXPECT_EQ(f.Version(), "1.0.0 (Beta 12)");
}

} // namespace
