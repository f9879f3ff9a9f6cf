/*
 * Checks how the data module finds its folders and file and sets up its components, and how it
 * reads and writes the configuration. LoadPreferences reads the "Defaults" and "Hidden" sections
 * into the global Prefs and the components. SavePreferences writes them into the store's buffered
 * image. The file itself is written by WriteConfigFile or when the data module is destroyed. Most
 * tests follow that order on a fresh TConfigHome, then check the bytes through ReadConfig, KeysOf
 * and ValueOf. Damaged and hostile values must load as usable ones, the user's own keys must
 * survive, and an older file's proxy password must move into a secret store only once that store
 * confirms it.
 */
#include "GeneralDM.h"
#include "ShellTestSupport.h"

#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every "Defaults" key the program writes, in the order of the file (the proxy password is kept
// outside the file).
const QStringList kExpectedKeys = {
    QStringLiteral("Hint State"), QStringLiteral("Modules Collapsed"), QStringLiteral("Window State"), QStringLiteral("Window Left"),
    QStringLiteral("Window Top"), QStringLiteral("Window Width"), QStringLiteral("Window Height"), QStringLiteral("Window Style"),
    QStringLiteral("Font"), QStringLiteral("FontSize"), QStringLiteral("NavBar Splitter"), QStringLiteral("Read Only Color"),
    QStringLiteral("On Focus Color"), QStringLiteral("Hot Color"), QStringLiteral("Decimal Places"), QStringLiteral("Trim Trailing Zeroes"),
    QStringLiteral("Leading Zeroes"), QStringLiteral("Show Thousands"), QStringLiteral("Lakh Formatting"), QStringLiteral("Radians"),
    QStringLiteral("Memory"), QStringLiteral("Prefix Functions"), QStringLiteral("Precedence"),
    QStringLiteral("Calculator Type"), QStringLiteral("Calculator Stay On Top"), QStringLiteral("Calculator Tape"), QStringLiteral("SciMax"),
    QStringLiteral("SciMin"), QStringLiteral("ISO Mode"), QStringLiteral("Calendar Day Color"), QStringLiteral("Calendar Font Color"),
    QStringLiteral("Calendar Weekend Color"), QStringLiteral("Calendar Week No Color"), QStringLiteral("Calendar Other Color"),
    QStringLiteral("Calendar Selected Color"), QStringLiteral("Calendar Selected Font Color"), QStringLiteral("Calendar Line Color"),
    QStringLiteral("Era Abbev"), QStringLiteral("Date Layout"), QStringLiteral("Time Display"), QStringLiteral("Time Layout"),
    QStringLiteral("Incl DOW"), QStringLiteral("Hebrew Month Type"), QStringLiteral("Muslim Month Type"), QStringLiteral("Printer Font"), QStringLiteral("Printer FontSize"), QStringLiteral("Margin Top"), QStringLiteral("Margin Bottom"),
    QStringLiteral("Margin Left"), QStringLiteral("Hide Log"), QStringLiteral("Update Check"), QStringLiteral("Last Update"),
    QStringLiteral("Browser Default"), QStringLiteral("UseProxy"), QStringLiteral("Proxy Name"), QStringLiteral("Proxy User"),
    QStringLiteral("Proxy Port")};

// Making the data module fills the program's globals. The data folder comes from the test home and
// is created, the prefix is the login name, and AppFolder is the executable's folder with a
// trailing slash. The store is pointed at ConfigFileName() as a buffered ini file.
TEST(Configuration, FoldersAndFileName)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    EXPECT_EQ(DataFolder, home.DataFolder());
    EXPECT_TRUE(QDir(DataFolder).exists());
    EXPECT_EQ(ConfigPrefix, KrvStore::LoginName());
    EXPECT_EQ(ConfigFileName(), home.ConfigPath());
    EXPECT_EQ(dm->StoreCtrl()->IniFile(), home.ConfigPath());
    EXPECT_EQ(dm->StoreCtrl()->StorageType(), stBufferedIniFile);
    EXPECT_TRUE(AppFolder.endsWith(u'/'));
    EXPECT_EQ(AppFolder, QCoreApplication::applicationDirPath() + u'/');
    // The paper comments' author is the same login-name prefix, not a separate setting.
    EXPECT_EQ(PaperComments.Author, ConfigPrefix);
}

// The defaults the data module gives its components as it builds them, before any file is read.
// Every component that formats takes the one DefFormatter, and the calculator shares the UI
// controller.
TEST(Configuration, TheDataModulesComponentsAndTheirSettings)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    EXPECT_TRUE(dm->DefFormatter()->FloatSettings()->ShowThousands());
    EXPECT_TRUE(dm->DefFormatter()->FloatSettings()->SciRange());
    EXPECT_EQ(dm->DefFormatter()->PercentSettings()->DecimalPlaces(), 2);
    EXPECT_TRUE(dm->DefFormatter()->DateSettings()->InclDOW());
    EXPECT_EQ(dm->KrvSpecialDays()->Formatter(), dm->DefFormatter());
    EXPECT_FALSE(dm->KrvSpecialDays()->StoreValue());
    EXPECT_FALSE(dm->KrvSpecialDays()->SunsetDate());
    EXPECT_EQ(dm->KrvDateInfo()->Formatter(), dm->DefFormatter());
    EXPECT_EQ(dm->KrvDateTimeInfo()->Formatter(), dm->DefFormatter());
    TKrvUICtrl *ui = dm->DefUICtrl();
    EXPECT_TRUE(ui->InputSettings()->EnterDoesExit());
    EXPECT_TRUE(ui->InputSettings()->EscAsUndo());
    EXPECT_TRUE(ui->ColorSettings()->ShowHotTracking());
    EXPECT_TRUE(ui->ColorListSettings()->ShowHTMLColors());
    EXPECT_EQ(ui->DrawSettings()->HeaderFont().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(ui->DrawSettings()->HeaderFont().pixelSize(), 12);
    EXPECT_TRUE(ui->DrawSettings()->HeaderFont().bold());
    EXPECT_EQ(ui->CalculatorSettings()->DisplayFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(ui->CalculatorSettings()->DisplayFont().pixelSize(), 11);
    EXPECT_EQ(ui->CalendarSettings()->DisplayFont().pixelSize(), 12);
    EXPECT_EQ(dm->KrvCalculator()->Formatter(), dm->DefFormatter());
    EXPECT_EQ(dm->KrvCalculator()->UICtrl(), ui);
    EXPECT_EQ(dm->KrvCalculator()->DisplayFont(), QStringLiteral("Arial"));
    EXPECT_EQ(dm->KrvCalculator()->CalculatorType(), ctScientific);
    // The calculator has no store control of its own. Its memory, radians and similar values
    // appear in the file as the data module's Defaults keys.
    EXPECT_EQ(dm->KrvCalculator()->StoreCtrl(), nullptr);
    EXPECT_FALSE(dm->StoreCtrl()->StoreValue());
    EXPECT_EQ(dm->SaveDialog().FileName, QStringLiteral("mensuro-log.txt"));
    EXPECT_EQ(dm->SaveDialog().Filter, QStringLiteral("Text File|*.txt"));
}

// With no file, LoadPreferences keeps the built-in values and creates nothing. SavePreferences
// only fills the store's image in memory. The file appears once the data module is destroyed at
// the closing brace.
TEST(Configuration, FirstStartWithNoFileWritesEveryKeyInTheTablesOrder)
{
    TConfigHome home;
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        EXPECT_EQ(Prefs.WindowStyle, 0);
        EXPECT_EQ(Prefs.UIFontName, QStringLiteral("Segoe UI"));
        EXPECT_EQ(Prefs.UIFontSize, 9);
        EXPECT_EQ(Prefs.HintState, 1);
        EXPECT_FALSE(QFile::exists(home.ConfigPath()));
        dm->SavePreferences();
        EXPECT_FALSE(QFile::exists(home.ConfigPath())); // in memory until the end
    }
    const QByteArray file = home.ReadConfig();
    // The keys written, the expected list and TGeneralDM::DefaultsKeys() must agree in order.
    // Adding a key to the program means adding it to kExpectedKeys in the same place.
    EXPECT_EQ(KeysOf(file, QStringLiteral("Defaults")), kExpectedKeys);
    EXPECT_EQ(TGeneralDM::DefaultsKeys(), kExpectedKeys);
    // A LastUpdate of 0 is stored as 18991230, the form LastUpdateDates reads back as day 0.
    // Colours are written as signed decimal integers, and SciMin in plain decimal rather than
    // exponent form.
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Last Update")), QStringLiteral("18991230"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("On Focus Color")), QStringLiteral("14745599"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Calendar Day Color")), QStringLiteral("-16777211"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("SciMin")), QStringLiteral("0.0000001"));
}

TEST(Configuration, EveryKeyRoundTrips)
{
    TConfigHome home;
    // Gives every key a value that differs from its default, so a key that is not written or not
    // read shows up as a mismatch after the reload.
    const auto set = [](TGeneralDM &dm) {
        Prefs.HintState = 5;
        Prefs.NavCollapsed = true;
        Prefs.WindowState = 2;
        Prefs.WindowLeft = -20;
        Prefs.WindowTop = 33;
        Prefs.WindowWidth = 1200;
        Prefs.WindowHeight = 700;
        Prefs.WindowStyle = 11;
        // Non-ASCII font and user names must come back character for character, so text in the
        // file cannot be narrowed to Latin-1.
        Prefs.UIFontName = QStringLiteral("Noto Sans \u65E5\u672C");
        Prefs.UIFontSize = 12;
        Prefs.NavSplitter = 2;
        Prefs.PrinterFontName = QStringLiteral("DejaVu Sans Mono");
        Prefs.PrinterFontSize = 8;
        Prefs.MarginTop = 11;
        Prefs.MarginBottom = 22;
        Prefs.MarginLeft = 33;
        Prefs.LogHidden = true;
        Prefs.UpdateCheck = true;
        Prefs.LastUpdate = 45363; // 12 March 2024
        Prefs.BrowserDefault = false;
        Prefs.UseProxy = true;
        Prefs.ProxyName = QStringLiteral("proxy.example.org");
        Prefs.ProxyUser = QStringLiteral("J\u00FCrgen");
        Prefs.ProxyPort = 3128;
        TKrvColorSection *c = dm.DefUICtrl()->ColorSettings();
        c->SetReadOnlyColor(RGBColor(1, 2, 3));
        // A named colour constant next to RGBColor values, so both kinds survive the integer form
        // in the file.
        c->SetFocusColor(clInfoBk);
        c->SetHotColor(RGBColor(7, 8, 9));
        TKrvFloatSection *f = dm.DefFormatter()->FloatSettings();
        f->SetDecimalPlaces(7);
        f->SetTrimTrailingZeroes(true);
        f->SetLeadingZeroes(true);
        f->SetLakhFormatting(true);
        f->SetSciMax(123456.5);
        f->SetSciMin(0.0025);
        TKrvCalculator *calc = dm.KrvCalculator();
        calc->SetRadians(false);
        calc->SetMemory(-1234.5678L);
        calc->SetPrefixFunctions(false);
        calc->SetPrecedence(false);
        TKrvCalendarSection *cal = dm.DefUICtrl()->CalendarSettings();
        cal->SetISOMode(true);
        cal->SetDayColor(RGBColor(10, 0, 0));
        cal->SetFontColor(RGBColor(11, 0, 0));
        cal->SetWeekEndColor(RGBColor(12, 0, 0));
        cal->SetWeekNoColor(RGBColor(13, 0, 0));
        cal->SetOtherMonthFontColor(RGBColor(14, 0, 0));
        cal->SetSelectedCellColor(RGBColor(15, 0, 0));
        cal->SetSelectedFontColor(RGBColor(16, 0, 0));
        cal->SetLineColor(RGBColor(17, 0, 0));
        // Custom colours go through the store control directly, not through Prefs or a component.
        dm.StoreCtrl()->SetCustomColors({QStringLiteral("ColorA=FFFFFF"), QStringLiteral("ColorB=EEEEEE")});
        TKrvDateSection *d = dm.DefFormatter()->DateSettings();
        d->SetEraAbbrev(kaSpaceBCEOnly);
        d->SetEraLayout(klNumeric);
        d->SetTimeDisplayType(tdSpaceAMPM);
        d->SetTimeLayoutType(tlHourMinSecMSec);
        d->SetInclDOW(false);
        d->SetHebrewMonthType(hmAlternate1);
        d->SetMuslimMonthType(mmAlternate1);
        // Two hidden days in two families. The reload expects exactly these two.
        dm.KrvSpecialDays()->SetHidden(ksdChristian, kxhEasterSunday, true);
        dm.KrvSpecialDays()->SetHidden(ksdNational, 2, true);
    };
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        set(*dm);
        dm->SavePreferences();
        // The write is asserted here, so a failure stops the test before the reload reads a stale
        // or absent file.
        ASSERT_TRUE(dm->WriteConfigFile());
    }
    // Prefs is global, so a copy is taken before the next data module resets it.
    const TAppPreferences written = Prefs;
    auto dm = home.MakeDM();
    // Building a data module puts Prefs back to its defaults. The checks below therefore prove
    // that each value came from the file, not from the global left over from the write.
    EXPECT_EQ(Prefs.HintState, 1); // a fresh start before reading
    dm->LoadPreferences();
    EXPECT_EQ(Prefs.HintState, written.HintState);
    EXPECT_EQ(Prefs.NavCollapsed, written.NavCollapsed);
    EXPECT_EQ(Prefs.WindowState, written.WindowState);
    EXPECT_EQ(Prefs.WindowLeft, written.WindowLeft);
    EXPECT_EQ(Prefs.WindowTop, written.WindowTop);
    EXPECT_EQ(Prefs.WindowWidth, written.WindowWidth);
    EXPECT_EQ(Prefs.WindowHeight, written.WindowHeight);
    EXPECT_EQ(Prefs.WindowStyle, written.WindowStyle);
    EXPECT_EQ(Prefs.UIFontName, written.UIFontName);
    EXPECT_EQ(Prefs.UIFontSize, written.UIFontSize);
    EXPECT_EQ(Prefs.NavSplitter, written.NavSplitter);
    EXPECT_EQ(Prefs.PrinterFontName, written.PrinterFontName);
    EXPECT_EQ(Prefs.PrinterFontSize, written.PrinterFontSize);
    EXPECT_EQ(Prefs.MarginTop, written.MarginTop);
    EXPECT_EQ(Prefs.MarginBottom, written.MarginBottom);
    EXPECT_EQ(Prefs.MarginLeft, written.MarginLeft);
    EXPECT_EQ(Prefs.LogHidden, written.LogHidden);
    EXPECT_EQ(Prefs.UpdateCheck, written.UpdateCheck);
    EXPECT_EQ(Prefs.LastUpdate, written.LastUpdate);
    EXPECT_EQ(Prefs.BrowserDefault, written.BrowserDefault);
    EXPECT_EQ(Prefs.UseProxy, written.UseProxy);
    EXPECT_EQ(Prefs.ProxyName, written.ProxyName);
    EXPECT_EQ(Prefs.ProxyUser, written.ProxyUser);
    EXPECT_EQ(Prefs.ProxyPort, written.ProxyPort);
    TKrvColorSection *c = dm->DefUICtrl()->ColorSettings();
    EXPECT_EQ(c->ReadOnlyColor(), RGBColor(1, 2, 3));
    EXPECT_EQ(c->FocusColor(), clInfoBk);
    EXPECT_EQ(c->HotColor(), RGBColor(7, 8, 9));
    TKrvFloatSection *f = dm->DefFormatter()->FloatSettings();
    EXPECT_EQ(f->DecimalPlaces(), 7);
    // The calculator's decimal places follow the formatter's once loading ends.
    EXPECT_EQ(dm->KrvCalculator()->DecimalPlaces(), 7);
    EXPECT_TRUE(f->TrimTrailingZeroes());
    EXPECT_TRUE(f->LeadingZeroes());
    // ShowThousands was never changed by set. It comes back true, its default, so writing and
    // reading an unchanged key also holds.
    EXPECT_TRUE(f->ShowThousands());
    EXPECT_TRUE(f->LakhFormatting());
    EXPECT_EQ(f->SciMax(), 123456.5);
    EXPECT_EQ(f->SciMin(), 0.0025);
    EXPECT_FALSE(dm->KrvCalculator()->Radians());
    EXPECT_EQ(dm->KrvCalculator()->Memory(), -1234.5678L);
    EXPECT_FALSE(dm->KrvCalculator()->PrefixFunctions());
    EXPECT_FALSE(dm->KrvCalculator()->Precedence());
    TKrvCalendarSection *cal = dm->DefUICtrl()->CalendarSettings();
    EXPECT_TRUE(cal->ISOMode());
    EXPECT_EQ(cal->DayColor(), RGBColor(10, 0, 0));
    EXPECT_EQ(cal->FontColor(), RGBColor(11, 0, 0));
    EXPECT_EQ(cal->WeekEndColor(), RGBColor(12, 0, 0));
    EXPECT_EQ(cal->WeekNoColor(), RGBColor(13, 0, 0));
    EXPECT_EQ(cal->OtherMonthFontColor(), RGBColor(14, 0, 0));
    EXPECT_EQ(cal->SelectedCellColor(), RGBColor(15, 0, 0));
    EXPECT_EQ(cal->SelectedFontColor(), RGBColor(16, 0, 0));
    EXPECT_EQ(cal->LineColor(), RGBColor(17, 0, 0));
    EXPECT_EQ(dm->StoreCtrl()->CustomColors(), QStringList({QStringLiteral("ColorA=FFFFFF"), QStringLiteral("ColorB=EEEEEE")}));
    TKrvDateSection *d = dm->DefFormatter()->DateSettings();
    EXPECT_EQ(d->EraAbbrev(), kaSpaceBCEOnly);
    EXPECT_EQ(d->EraLayout(), klNumeric);
    EXPECT_EQ(d->TimeDisplayType(), tdSpaceAMPM);
    EXPECT_EQ(d->TimeLayoutType(), tlHourMinSecMSec);
    EXPECT_FALSE(d->InclDOW());
    EXPECT_EQ(d->HebrewMonthType(), hmAlternate1);
    EXPECT_EQ(d->MuslimMonthType(), mmAlternate1);
    EXPECT_TRUE(dm->KrvSpecialDays()->GetHidden(ksdChristian, kxhEasterSunday));
    EXPECT_TRUE(dm->KrvSpecialDays()->GetHidden(ksdNational, 2));
    EXPECT_EQ(dm->KrvSpecialDays()->GetNoHiddenDays(), 2);
    // The UI font reaches the shared header font once every key is read.
    EXPECT_EQ(dm->DefUICtrl()->DrawSettings()->HeaderFont().family(), written.UIFontName);
    // The header font's point size of 12 comes from UIFontSize, set to 12 above.
    EXPECT_EQ(dm->DefUICtrl()->DrawSettings()->HeaderFont().pointSize(), 12);
}

// Only FontSize is in the file. Values set before loading, such as the printer font and 6 decimal
// places, stay as they were. Radians, Precedence and PrefixFunctions were set false, yet come back
// true, so their absence reads as true.
TEST(Configuration, MissingKeysKeepTheCurrentValueButTheCalculatorSwitchesDefaultToTrue)
{
    TConfigHome home;
    home.WriteConfig("[Defaults]\nFontSize=11\n");
    auto dm = home.MakeDM();
    dm->KrvCalculator()->SetRadians(false);
    dm->KrvCalculator()->SetPrecedence(false);
    dm->KrvCalculator()->SetPrefixFunctions(false);
    dm->DefFormatter()->FloatSettings()->SetDecimalPlaces(6);
    Prefs.PrinterFontName = QStringLiteral("Mono");
    dm->LoadPreferences();
    EXPECT_EQ(Prefs.UIFontSize, 11);
    EXPECT_EQ(Prefs.PrinterFontName, QStringLiteral("Mono"));
    EXPECT_EQ(dm->DefFormatter()->FloatSettings()->DecimalPlaces(), 6);
    EXPECT_TRUE(dm->KrvCalculator()->Radians());
    EXPECT_TRUE(dm->KrvCalculator()->Precedence());
    EXPECT_TRUE(dm->KrvCalculator()->PrefixFunctions());
}

// Out-of-range numbers are kept in Prefs as read and written back unchanged. Only the lookup of
// the window style falls back, to entry 0.
TEST(Configuration, StyleAndHintStateOutsideTheirRangeAreWrittenBackUnchanged)
{
    TConfigHome home;
    home.WriteConfig("[Defaults]\nWindow Style=99\nHint State=5\n");
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        EXPECT_EQ(Prefs.WindowStyle, 99);
        EXPECT_EQ(dm->NorvelStyle2TMSStyle().index, 0);
        EXPECT_STREQ(dm->NorvelStyle2TMSStyle().name, "Light Blue (Default)");
        EXPECT_EQ(Prefs.HintState, 5);
        dm->SavePreferences();
    }
    const QByteArray file = home.ReadConfig();
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Window Style")), QStringLiteral("99"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Hint State")), QStringLiteral("5"));
}

// Each damaged line must affect only its own key, and the loader has to resynchronise on the next
// line or section.
TEST(Configuration, ADamagedFileLoadsWhatItCan)
{
    TConfigHome home;
    QByteArray bytes("\x00\x01\x02garbage before any section\n", 30);
    bytes += "[Defaults]\n";
    bytes += "FontSize=100000\n";            // no font is that large: keeps 9
    bytes += "Decimal Places=300\n";         // beyond 18: keeps 4
    bytes += "Proxy Port=70000\n";           // no port: keeps 8080
    bytes += "Window Width=-5\n";            // no width: keeps 0
    bytes += "Margin Top=-1\n";              // keeps 50
    bytes += "Hint State=0x0\n";             // hexadecimal 0: hints off
    // A line longer than TKrvIniFile::MaxLineLength is not read as a value, so the height keeps 0.
    bytes += "Window Height=" + QByteArray(TKrvIniFile::MaxLineLength + 5, '9') + "\n";
    bytes += "Last Update=20241301\n";       // no 13th month: date 0
    bytes += "Memory=1e99999\n";             // no number: keeps 0
    bytes += "SciMax=garbage\n";
    bytes += "Font=\n";                      // no name: keeps "Segoe UI"
    // A line of 0xFF bytes, which is not valid UTF-8, between keys.
    bytes += QByteArray(200, '\xFF') + "\n";
    bytes += "[defaults]\nPrinter FontSize=12\nFontSize=7\n"; // second copy of the section: continues the first
    bytes += "[Hidden]\nChristian=0100\n";
    home.WriteConfig(bytes);
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        // FontSize appears in both copies of the section. The later FontSize=7 would be valid, yet
        // the size stays 9, so the later duplicate does not replace it. Printer FontSize, found
        // only in the second copy, is taken.
        EXPECT_EQ(Prefs.UIFontSize, 9);
        EXPECT_EQ(dm->DefFormatter()->FloatSettings()->DecimalPlaces(), 4);
        EXPECT_EQ(Prefs.ProxyPort, 8080);
        EXPECT_EQ(Prefs.WindowWidth, 0);
        EXPECT_EQ(Prefs.WindowHeight, 0);
        EXPECT_EQ(Prefs.MarginTop, 50);
        EXPECT_EQ(Prefs.HintState, 0);
        EXPECT_EQ(Prefs.LastUpdate, 0);
        EXPECT_EQ(dm->KrvCalculator()->Memory(), 0);
        EXPECT_EQ(dm->DefFormatter()->FloatSettings()->SciMax(), 1e9);
        EXPECT_EQ(Prefs.UIFontName, QStringLiteral("Segoe UI"));
        EXPECT_EQ(Prefs.PrinterFontSize, 12);
        dm->SavePreferences();
    }
    // Saving after a damaged load must give a complete file, not a copy of the damage.
    const QByteArray file = home.ReadConfig();
    // The rewritten file is whole again: every key, the hidden days as they were.
    for (const QString &key : kExpectedKeys)
        EXPECT_NE(ValueOf(file, QStringLiteral("Defaults"), key), QStringLiteral("<missing>")) << key.toStdString();
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("FontSize")), QStringLiteral("9"));
    // The Christian status as the special days write it back: one character per day of the set.
    const QString christian = ValueOf(file, QStringLiteral("Hidden"), QStringLiteral("Christian"));
    // The stored "0100" comes back as its prefix, padded with zeros to the family's length. It
    // keeps exactly one hidden day.
    EXPECT_TRUE(christian.startsWith(QStringLiteral("0100"))) << christian.toStdString();
    EXPECT_EQ(christian.count(u'1'), 1);
}

// Every key of the file present, every value hostile: the program starts on values it can use,
// writes a file that reads back to the same file, and keeps the user's own keys and sections.
TEST(Configuration, EveryValueHostileLoadsUsableValuesAndKeepsTheUsersKeys)
{
    // Each value is put under every expected key at once. Values that cannot be used must give way
    // to usable ones without disturbing the user's own key and section.
    const QByteArray hostile[] = {
        "",
        " ",
        "-2147483649",
        "99999999999999999999999999",
        "nan",
        "-inf",
        "1e4933",
        "0x7FFFFFFF",
        "%s%n%x",
        "[Defaults]",
        "a=b=c",
        QByteArray("\x01\x7F\xC3\x28\xE2\x82", 6),
        QByteArray(5000, '9'),
        QByteArray(TKrvIniFile::MaxLineLength + 10, 'x'),
    };
    for (const QByteArray &value : hostile) {
        // The trace shows the first 40 bytes in hex, because several values hold control bytes,
        // broken UTF-8 or runs thousands long.
        SCOPED_TRACE(value.left(40).toHex().toStdString());
        TConfigHome home;
        QByteArray bytes = "[Defaults]\nMy Own Key=mine\n";
        for (const QString &key : kExpectedKeys)
            bytes += key.toUtf8() + '=' + value + '\n';
        bytes += "[My Section]\nNote=kept\n";
        home.WriteConfig(bytes);
        {
            auto dm = home.MakeDM();
            dm->LoadPreferences();
            // Only ranges are checked, not exact values. Which fallback a hostile value gets may
            // differ from key to key.
            EXPECT_GE(Prefs.UIFontSize, 1);
            EXPECT_LE(Prefs.UIFontSize, 200);
            EXPECT_FALSE(Prefs.UIFontName.isEmpty());
            EXPECT_GE(Prefs.ProxyPort, 0);
            EXPECT_LE(Prefs.ProxyPort, 65535);
            EXPECT_GE(Prefs.MarginTop, 0);
            EXPECT_LE(dm->DefFormatter()->FloatSettings()->DecimalPlaces(), 18);
            EXPECT_TRUE(std::isfinite(static_cast<double>(dm->KrvCalculator()->Memory())));
            EXPECT_TRUE(std::isfinite(static_cast<double>(dm->DefFormatter()->FloatSettings()->SciMax())));
            dm->SavePreferences();
        }
        const QByteArray written = home.ReadConfig();
        EXPECT_EQ(ValueOf(written, QStringLiteral("Defaults"), QStringLiteral("My Own Key")), QStringLiteral("mine"));
        EXPECT_EQ(ValueOf(written, QStringLiteral("My Section"), QStringLiteral("Note")), QStringLiteral("kept"));
        // Every key is written back, even where the value read was replaced.
        for (const QString &key : kExpectedKeys)
            EXPECT_NE(ValueOf(written, QStringLiteral("Defaults"), key), QStringLiteral("<missing>")) << key.toStdString();
        // What was written is what the next run reads: loading and saving it again changes nothing.
        {
            auto dm = home.MakeDM();
            dm->LoadPreferences();
            dm->SavePreferences();
        }
        // A second load and save give the same bytes. Whatever the first load replaced is now
        // stable and does not drift from run to run.
        EXPECT_EQ(home.ReadConfig(), written);
    }
}

// Last Update is stored as YYYYMMDD and read as a day count from 18991230. For example, 20240229
// is day 45351, and 12 days later gives 45363, the 12 March 2024 used in EveryKeyRoundTrips.
TEST(Configuration, LastUpdateDates)
{
    struct Case {
        const char *name;
        const char *stored;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {"date 0",               "18991230", 0},
        {"leap day",             "20240229", 45351},
        {"no leap day",          "20230229", 0},
        {"before 1899",          "18000101", -36522},
        {"too short",            "2024031",  0},
        {"letters",              "2024O312", 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TConfigHome home;
        home.WriteConfig(QByteArray("[Defaults]\nLast Update=") + c.stored + "\n");
        auto dm = home.MakeDM();
        // 123 is set first, so a case expecting 0 proves that a failed parse writes 0 rather than
        // keeping the value already there.
        Prefs.LastUpdate = 123;
        dm->LoadPreferences();
        EXPECT_EQ(Prefs.LastUpdate, c.expected);
    }
}

// An older file stores the password as ScrambleText(password, ProxyPasswordKey). Loading
// unscrambles it and writes it to the secret store under ConfigPrefix + "-dates proxy password".
// It also drops the key from the store control, so the save writes neither form.
TEST(Configuration, AnOlderFilesScrambledProxyPasswordMovesToTheSecretStore)
{
    TConfigHome home;
    const QString password = QStringLiteral("Geheim-42 = ok");
    const QString scrambled = ScrambleText(password, ProxyPasswordKey);
    home.WriteConfig(QByteArray("[Defaults]\nProxy Name=proxy\nProxy Password=") + scrambled.toUtf8() + "\nProxy Port=3128\n");
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        EXPECT_EQ(dm->ProxyPassword(), password);
        EXPECT_EQ(home.secrets.value(ConfigPrefix + QStringLiteral("-dates proxy password")), password);
        EXPECT_FALSE(dm->StoreCtrl()->ValueExists(QStringLiteral("Proxy Password")));
        dm->SavePreferences();
    }
    const QByteArray file = home.ReadConfig();
    // The key name, the plain text and the scrambled text must all be gone, so no form of the
    // password remains in the file.
    EXPECT_FALSE(file.contains("Proxy Password"));
    EXPECT_FALSE(file.contains(password.toUtf8()));
    EXPECT_FALSE(file.contains(scrambled.toUtf8()));
    // The next start finds it in the secret store.
    auto dm = home.MakeDM();
    dm->LoadPreferences();
    EXPECT_EQ(dm->ProxyPassword(), password);
}

// Answers every write only when told to, as a secret service over D-Bus answers late.
class TLateSecretStore : public TSecretStore {
public:
    // Write callbacks held in arrival order until Answer is called.
    std::vector<TWriteDone> waiting;
    // Every read answers at once with nothing found, so a load never takes a password from this
    // store.
    void Read(const QString &, TReadDone done) override
    {
        if (done)
            done(false, QString());
    }
    void Write(const QString &, const QString &, TWriteDone done) override { waiting.push_back(std::move(done)); }
    void Answer(bool stored)
    {
        // The list is moved out before the callbacks run. A callback that starts another Write
        // then adds to a fresh list, not to the one being walked.
        const auto answers = std::move(waiting);
        waiting.clear();
        for (const TWriteDone &done : answers)
            if (done)
                done(stored);
    }
    // Waiting does nothing, so the data module cannot force an answer. Only Answer delivers one.
    void WaitForPending(int) override {}
    QString Description() const override { return QStringLiteral("late store"); }
};

TEST(Configuration, AnOlderFilesProxyPasswordStaysInTheFileUntilTheStoreHoldsIt)
{
    TConfigHome home;
    const QString password = QStringLiteral("Geheim-42 = ok");
    const QString scrambled = ScrambleText(password, ProxyPasswordKey);
    const QByteArray older = QByteArray("[Defaults]\nProxy Name=proxy\nProxy Password=") + scrambled.toUtf8() + "\nProxy Port=3128\n";
    const QString key = QStringLiteral("Proxy Password");
    const QString defaults = QStringLiteral("Defaults");

    // Without a secret service the store keeps nothing: the file's copy is the only lasting one,
    // and it survives any number of starts.
    home.WriteConfig(older);
    // Two starts in a row show that the file's copy outlives repeated load, save and write cycles
    // when the store keeps nothing.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // Built directly with a session-only store instead of MakeDM's store, which keeps secrets
        // in home.secrets.
        TGeneralDM dm(nullptr, std::make_unique<TSessionSecretStore>());
        dm.LoadPreferences();
        EXPECT_EQ(dm.ProxyPassword(), password);
        EXPECT_TRUE(dm.StoreCtrl()->ValueExists(key));
        dm.SavePreferences();
        ASSERT_TRUE(dm.WriteConfigFile());
        EXPECT_EQ(ValueOf(home.ReadConfig(), defaults, key), scrambled);
    }
    // A store that keeps it takes it over, and the file loses it.
    {
        // MakeDM's store keeps what it is given, so this start moves the password and drops it
        // from the file.
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        dm->SavePreferences();
    }
    EXPECT_FALSE(home.ReadConfig().contains("Proxy Password"));
    EXPECT_EQ(home.secrets.value(ConfigPrefix + QStringLiteral("-dates proxy password")), password);

    // A password the user sets supersedes the file's copy, even where it lasts only the session.
    home.WriteConfig(older);
    {
        TGeneralDM dm(nullptr, std::make_unique<TSessionSecretStore>());
        dm.LoadPreferences();
        // Setting a password replaces the older copy. The file loses the key even though the new
        // one lasts only the session.
        dm.SetProxyPassword(QStringLiteral("replaced"));
        dm.SavePreferences();
    }
    EXPECT_FALSE(home.ReadConfig().contains("Proxy Password"));

    // A late answer: a success before the file is written removes the copy; a failure, or a
    // success after the file was written, leaves it for the next start.
    struct Case {
        const char *name;
        bool stored;
        bool answerAfterWrite;
        bool keptInFile;
    };
    const Case cases[] = {
        {"stored before the write", true, false, false},
        {"failed before the write", false, false, true},
        {"stored after the write", true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        home.WriteConfig(older);
        auto owned = std::make_unique<TLateSecretStore>();
        TLateSecretStore *store = owned.get();
        TGeneralDM dm(nullptr, std::move(owned));
        dm.LoadPreferences();
        dm.SavePreferences();
        // The save hands the store exactly one write, the password being moved.
        ASSERT_EQ(store->waiting.size(), 1u);
        if (!c.answerAfterWrite)
            store->Answer(c.stored);
        // Whether the key is kept depends only on what the store had answered by this point.
        ASSERT_TRUE(dm.WriteConfigFile());
        if (c.answerAfterWrite)
            store->Answer(c.stored);
        // The data module still holds the password for this session in every case.
        EXPECT_EQ(dm.ProxyPassword(), password);
        EXPECT_EQ(ValueOf(home.ReadConfig(), defaults, key), c.keptInFile ? scrambled : QStringLiteral("<missing>"));
    }
}

// A password set by the user goes only to the secret store as its one entry. A fresh data module
// reads it back even before LoadPreferences, and setting an empty one removes the entry.
TEST(Configuration, ANewProxyPasswordGoesToTheSecretStoreNeverToTheFile)
{
    TConfigHome home;
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        dm->SetProxyPassword(QStringLiteral("n3w-pass"));
        dm->SavePreferences();
    }
    EXPECT_FALSE(home.ReadConfig().contains("n3w-pass"));
    EXPECT_EQ(home.secrets.size(), 1);
    auto dm = home.MakeDM();
    EXPECT_EQ(dm->ProxyPassword(), QStringLiteral("n3w-pass"));
    dm->SetProxyPassword(QString());
    EXPECT_TRUE(home.secrets.isEmpty());
}

TEST(Configuration, WithoutASecretServiceThePasswordLastsTheSession)
{
    TConfigHome home;
    {
        TGeneralDM dm(nullptr, std::make_unique<TSessionSecretStore>());
        dm.LoadPreferences();
        dm.SetProxyPassword(QStringLiteral("only-now"));
        EXPECT_EQ(dm.ProxyPassword(), QStringLiteral("only-now"));
        // The storage description tells the user the password lasts only while the program runs.
        EXPECT_EQ(dm.ProxyPasswordStorage(), QStringLiteral("session only"));
        dm.SavePreferences();
    }
    EXPECT_FALSE(home.ReadConfig().contains("only-now"));
    // A new session store starts empty, so the next start has no password.
    TGeneralDM dm(nullptr, std::make_unique<TSessionSecretStore>());
    EXPECT_EQ(dm.ProxyPassword(), QString());
}

// Keys and sections the program does not know are read and written back as they were.
TEST(Configuration, UnknownKeysAndSectionsSurvive)
{
    TConfigHome home;
    home.WriteConfig("[Defaults]\nFontSize=10\nSomething Else=x\n[Calculator]\nMemory=2\n");
    {
        auto dm = home.MakeDM();
        dm->LoadPreferences();
        dm->SavePreferences();
    }
    const QByteArray file = home.ReadConfig();
    EXPECT_EQ(ValueOf(file, QStringLiteral("Defaults"), QStringLiteral("Something Else")), QStringLiteral("x"));
    EXPECT_EQ(ValueOf(file, QStringLiteral("Calculator"), QStringLiteral("Memory")), QStringLiteral("2"));
}

TEST(Configuration, TheHiddenSection)
{
    // The Christian value has kxhEasterSunday zeros followed by a 1, so the character at index
    // kxhEasterSunday marks Easter Sunday as hidden.
    TConfigHome home;
    // Easter Sunday hidden among the Christian days; an empty national value leaves that list alone.
    home.WriteConfig("[Hidden]\nNational=\nChristian=" + QByteArray(kxhEasterSunday, '0') + "1\nMuslim=111\n");
    {
        auto dm = home.MakeDM();
        // Set before loading to show that the empty National value leaves the list as it was. That
        // makes two hidden days.
        dm->KrvSpecialDays()->SetHidden(ksdNational, 0, true);
        dm->LoadPreferences();
        EXPECT_TRUE(dm->KrvSpecialDays()->GetHidden(ksdChristian, kxhEasterSunday));
        EXPECT_TRUE(dm->KrvSpecialDays()->GetHidden(ksdNational, 0));
        EXPECT_EQ(dm->KrvSpecialDays()->GetNoHiddenDays(), 2);
        dm->KrvSpecialDays()->ClearAllHidden();
        dm->SavePreferences();
    }
    const QByteArray file = home.ReadConfig();
    // Written even when nothing is hidden: "0" for every day of the family. The file's keys keep
    // their places; the Hebrew key it lacked comes last.
    EXPECT_EQ(KeysOf(file, QStringLiteral("Hidden")),
              QStringList({QStringLiteral("National"), QStringLiteral("Christian"), QStringLiteral("Muslim"), QStringLiteral("Hebrew")}));
    // After ClearAllHidden, each family the program writes has a non-empty run of zeros only.
    for (const char *family : {"National", "Christian", "Hebrew"}) {
        const QString status = ValueOf(file, QStringLiteral("Hidden"), QString::fromLatin1(family));
        EXPECT_FALSE(status.isEmpty()) << family;
        EXPECT_EQ(status, QString(status.size(), u'0')) << family;
    }
    // The file's own Muslim key stays as it was: the program never writes one.
    EXPECT_EQ(ValueOf(file, QStringLiteral("Hidden"), QStringLiteral("Muslim")), QStringLiteral("111"));
    // A fresh home writes only the three families the program knows, in that order, with no Muslim
    // key.
    TConfigHome fresh;
    {
        auto dm = fresh.MakeDM();
        dm->LoadPreferences();
        dm->SavePreferences();
    }
    EXPECT_EQ(KeysOf(fresh.ReadConfig(), QStringLiteral("Hidden")),
              QStringList({QStringLiteral("National"), QStringLiteral("Christian"), QStringLiteral("Hebrew")}));
}

// Era Abbev=200 and Time Layout=-1 fall outside their options and keep the values of a freshly
// built TKrvDateSection. Date Layout=1 is in range and gives klNumeric.
TEST(Configuration, DateOptionsOutsideTheirRangeKeepTheCurrentValue)
{
    TConfigHome home;
    home.WriteConfig("[Defaults]\nEra Abbev=200\nTime Layout=-1\nDate Layout=1\n");
    auto dm = home.MakeDM();
    dm->LoadPreferences();
    EXPECT_EQ(dm->DefFormatter()->DateSettings()->EraAbbrev(), TKrvDateSection().EraAbbrev());
    EXPECT_EQ(dm->DefFormatter()->DateSettings()->TimeLayoutType(), TKrvDateSection().TimeLayoutType());
    EXPECT_EQ(dm->DefFormatter()->DateSettings()->EraLayout(), klNumeric);
}

// A folder at the configuration path makes the replacement fail. The error text is filled, and the
// folder is left as it was.
TEST(Configuration, AFailedWriteIsReportedAndLeavesNoPartialFile)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    dm->LoadPreferences();
    dm->SavePreferences();
    // The file's place is taken by a folder: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(home.ConfigPath()));
    QString error;
    EXPECT_FALSE(dm->WriteConfigFile(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(home.ConfigPath()).isDir());
    EXPECT_TRUE(dm->WriteConfigFile()); // written once: later calls do nothing
}

// Two holders of the same file, each with its own buffered image. Each write puts its own image
// into the file, so the last one to write decides: 14 from the first, then 20 from the second.
TEST(Configuration, TwoCopiesTheOneThatExitsLastDecides)
{
    TConfigHome home;
    auto first = home.MakeDM();
    first->LoadPreferences();
    Prefs.UIFontSize = 14;
    first->SavePreferences();
    const TAppPreferences firstPrefs = Prefs;
    // The second copy has its own image of the same file.
    TKrvStoreCtrl second;
    second.SetStorageType(stBufferedIniFile);
    second.SetIniFile(home.ConfigPath());
    // With no section named, the integer goes to Defaults, where the check below reads FontSize.
    second.WriteInteger(QStringLiteral("FontSize"), 20);
    ASSERT_TRUE(first->WriteConfigFile());
    EXPECT_EQ(ValueOf(home.ReadConfig(), QStringLiteral("Defaults"), QStringLiteral("FontSize")), QStringLiteral("14"));
    ASSERT_TRUE(second.ForceCloseStorage());
    EXPECT_EQ(ValueOf(home.ReadConfig(), QStringLiteral("Defaults"), QStringLiteral("FontSize")), QStringLiteral("20"));
    (void)firstPrefs;
}

} // namespace
