/*
 * Checks the calculator component TKrvCalculator: its values right after construction, and that
 * setting a formatter hands the formatter's float formatter to the engine, with both cleared once
 * the formatter is destroyed. Settings saved through a TKrvStoreCtrl into a buffered INI file land
 * in the calculator's own section, in a fixed key order, and load back. "Use Memory=0" in the file
 * turns off loading memory at start and leaves the memory at 0. Without a store, load and save
 * change nothing, and a destroyed store control is cleared. PinnedUS fixes the regional formats to
 * en_US while a test runs, so the numbers are written as the test expects.
 */
#include "KrvRegionalSettings.h"
#include "KrvWidgetsCalculators.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The member initializer saves the current settings before the constructor body replaces them. The
// destructor restores them even when an ASSERT leaves the test early.
struct PinnedUS {
    TFormatSettings saved = RegionalFormatSettings();
    PinnedUS() { SetRegionalFormatSettings(LocaleFormatSettings(QStringLiteral("en_US"))); }
    ~PinnedUS() { SetRegionalFormatSettings(saved); }
};

TEST(CalculatorComponent, DefaultsOfConstruction)
{
    TKrvCalculator calc;
    EXPECT_TRUE(calc.Precedence());
    EXPECT_TRUE(calc.PrefixFunctions());
    EXPECT_EQ(calc.DecimalPlaces(), 4);
    EXPECT_FALSE(calc.OperatorSameLine());
    EXPECT_FALSE(calc.BinaryPercent());
    EXPECT_EQ(calc.AngleMode(), amRadians);
    EXPECT_TRUE(calc.Radians());
    EXPECT_EQ(calc.Memory(), 0);
    EXPECT_EQ(calc.Value(), 0);
    EXPECT_EQ(calc.StoreSection(), QStringLiteral("Defaults"));
    EXPECT_TRUE(calc.LoadMemoryAtStart());
    EXPECT_EQ(calc.CalculatorType(), ctStandard);
    EXPECT_EQ(calc.Title(), QStringLiteral("Calculator"));
    EXPECT_EQ(calc.ExitHint(), QStringLiteral("Exit and Transfer Result"));
    calc.SetRadians(false);
    EXPECT_EQ(calc.AngleMode(), amDegrees);
}

TEST(CalculatorComponent, TheEngineFormatsWithTheFormattersFloatFormatter)
{
    TKrvCalculator calc;
    {
        TKrvFormatter formatter;
        calc.SetFormatter(&formatter);
        EXPECT_EQ(calc.CalcEngine()->Formatter(), formatter.FloatFormatter());
    }
    EXPECT_EQ(calc.Formatter(), nullptr);
    EXPECT_EQ(calc.CalcEngine()->Formatter(), nullptr);
}

TEST(CalculatorComponent, StoredSettingsRoundTripInTheirOwnSection)
{
    PinnedUS pin;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calc.cfg"));
    {
        TKrvStoreCtrl store;
        store.SetStorageType(stBufferedIniFile);
        store.SetIniFile(path);
        store.SetIniSection(QStringLiteral("Defaults"));
        TKrvCalculator calc;
        calc.SetStoreCtrl(&store);
        calc.SetStoreSection(QStringLiteral("Calculator"));
        calc.SetAngleMode(amDegrees);
        calc.SetDecimalPlaces(7);
        calc.SetMemory(2.5L);
        calc.SetPrefixFunctions(false);
        calc.SetPrecedence(false);
        calc.SetStayOnTop(true);
        calc.SetDisplayFont(QStringLiteral("Arial"));
        calc.SaveToStore();
        // SaveToStore writes under the calculator's section, and the store's own section is back
        // to what it was afterwards.
        EXPECT_EQ(store.IniSection(), QStringLiteral("Defaults")); // restored
        // Forces the buffered INI content out to the file before it is read below.
        store.ForceCloseStorage();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("[Calculator]\nAngle Mode=0\nDecimal Places=7\nUse Memory=1\nMemory=2.5\nPrefix Functions=0\n"
                                "Precedence=0\nPosition=4\nStay On Top=1\nOperator Same Line=0\nBinary Percent=0\nDisplay Font=Arial\n"))
        << text.constData();

    TKrvStoreCtrl store;
    store.SetStorageType(stBufferedIniFile);
    store.SetIniFile(path);
    TKrvCalculator calc;
    calc.SetStoreCtrl(&store);
    calc.SetStoreSection(QStringLiteral("Calculator"));
    // The second store sets no section of its own; the calculator's StoreSection picks what is
    // read.
    calc.LoadFromStore();
    EXPECT_EQ(calc.AngleMode(), amDegrees);
    EXPECT_EQ(calc.DecimalPlaces(), 7);
    EXPECT_EQ(calc.Memory(), 2.5L);
    EXPECT_FALSE(calc.PrefixFunctions());
    EXPECT_FALSE(calc.Precedence());
    EXPECT_TRUE(calc.StayOnTop());
    EXPECT_EQ(calc.DisplayFont(), QStringLiteral("Arial"));
}

TEST(CalculatorComponent, MemoryIsReadOnlyWhenUseMemoryIsSet)
{
    PinnedUS pin;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calc.cfg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file uses "Defaults", the calculator's default StoreSection. After loading, the memory
    // is 0: not the 42 in the file, nor the 5 set before.
    f.write("[Defaults]\nUse Memory=0\nMemory=42\n");
    f.close();
    TKrvStoreCtrl store;
    store.SetStorageType(stBufferedIniFile);
    store.SetIniFile(path);
    TKrvCalculator calc;
    calc.SetMemory(5);
    calc.SetStoreCtrl(&store);
    calc.LoadFromStore();
    EXPECT_EQ(calc.Memory(), 0);
    EXPECT_FALSE(calc.LoadMemoryAtStart());
}

TEST(CalculatorComponent, WithoutAStoreNothingHappens)
{
    TKrvCalculator calc;
    calc.SetDecimalPlaces(3);
    calc.LoadFromStore();
    calc.SaveToStore();
    EXPECT_EQ(calc.DecimalPlaces(), 3);
    {
        TKrvStoreCtrl store;
        // The store is destroyed at the end of this block, and the calculator's pointer to it
        // reads back as null.
        calc.SetStoreCtrl(&store);
    }
    EXPECT_EQ(calc.StoreCtrl(), nullptr);
}

} // namespace
