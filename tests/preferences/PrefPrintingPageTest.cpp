/*
 * Exercises the printing preferences page: typed margins and font size go straight into Prefs,
 * Factory resets the font and margins, re-applying from the main window does not call back, a new
 * margin is used by the next log print without saving, and settings survive a save and reload. The
 * fixture gives the page a counting main-window probe and shows it after loading preferences. The
 * Type helper selects an edit's text, types over it and presses Tab, so the value is committed as
 * focus leaves the edit, as it would be for a user.
 */
#include "../shell/ShellTestSupport.h"
#include "GeneralDlgMsg.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsSpinEdits.h"
#include "MainLog.h"
#include "ModulePreferencesPrinting.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct TMainProbe : IMainWindow {
    int updates = 0;
    void GotoYear(int) override {}
    void GotoDate(TKrvRefDate) override {}
    void UpdatePreferences() override { ++updates; }
};

struct PrefPrintingPageTest : ::testing::Test {
    TConfigHome home;
    std::unique_ptr<TGeneralDM> dm = home.MakeDM();
    TMainProbe main;
    std::unique_ptr<TPrefPrintingForm> page;

    void SetUp() override
    {
        SetMsgHook([](TMsgForm::TKind, const QString &, const QString &) {});
        dm->LoadPreferences();
        page = std::make_unique<TPrefPrintingForm>(nullptr, &main, dm.get());
        page->resize(800, 500);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override
    {
        page.reset();
        SetMsgHook({});
    }
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Without the Tab the edit keeps focus and Prefs would not yet see the typed value.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

TEST_F(PrefPrintingPageTest, FactoryChangesTheFirstStartFontAndTheMargins)
{
    // Courier New is the printer font a fresh configuration starts with, which Factory is expected
    // to replace.
    ASSERT_EQ(Prefs.PrinterFontName, QStringLiteral("Courier New"));
    Type(page->MarginBottom, QStringLiteral("120"));
    Type(page->PrinterFontSizeSE, QStringLiteral("14"));
    EXPECT_EQ(Prefs.MarginBottom, 120);
    EXPECT_EQ(Prefs.PrinterFontSize, 14);

    page->FactoryBtn()->click();
    // Factory sets the font named by FactoryFontName, and the font box must show it as well.
    EXPECT_EQ(Prefs.PrinterFontName, TPrefPrintingForm::FactoryFontName());
    EXPECT_NE(Prefs.PrinterFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(page->PrinterFCB->SelectFont(), Prefs.PrinterFontName);
    EXPECT_EQ(Prefs.PrinterFontSize, 10);
    EXPECT_EQ(Prefs.MarginTop, 50);
    EXPECT_EQ(Prefs.MarginBottom, 50);
    EXPECT_EQ(Prefs.MarginLeft, 50);
    EXPECT_EQ(page->MarginBottom->Value(), 50);
}

// The main window re-applies this page with FromMain false; the page must not call back.
TEST_F(PrefPrintingPageTest, ReapplyingFromTheMainWindowDoesNotCallBack)
{
    page->UpdatePreferences(false);
    EXPECT_EQ(main.updates, 0);
}

TEST_F(PrefPrintingPageTest, AChangedMarginIsUsedByTheNextPrintWithoutSaving)
{
    // 700 is within range and is taken as typed.
    Type(page->MarginTop, QStringLiteral("700"));
    Type(page->MarginLeft, QStringLiteral("99999"));
    EXPECT_EQ(Prefs.MarginTop, 700);
    // Beyond the largest margin the edit holds the largest.
    EXPECT_EQ(Prefs.MarginLeft, 2000);
    QTemporaryDir dir;
    // Output goes to a PDF in a temporary directory, so no real printer is needed. A full page at
    // 600 dpi fixes the coordinates that the layout is checked in.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("log.pdf")));
    printer.setResolution(600);
    printer.setFullPage(true);
    // Prints from the current Prefs, so the typed margins apply although nothing was saved.
    const TPrintLayout layout = PrintLogWithPreferences(printer, {QStringLiteral("Leap Year: Yes")});
    ASSERT_EQ(layout.rows.size(), 1);
    // The first row starts two line heights below the top margin: 700 + 2 * lineHeight.
    EXPECT_EQ(layout.rows[0].Rect.top(), 700 + 2 * layout.lineHeight);
    // The left edge is the clamped 2000, not the typed 99999.
    EXPECT_EQ(layout.rows[0].Rect.left(), 2000);
}

TEST_F(PrefPrintingPageTest, SettingsSurviveARestartAndUnreadableOnesFallBack)
{
    Type(page->MarginTop, QStringLiteral("80"));
    Type(page->PrinterFontSizeSE, QStringLiteral("12"));
    // The page goes first. Then the preferences are saved, and a new data module over the same
    // home reads them back.
    page.reset();
    dm->SavePreferences();
    dm.reset();
    dm = home.MakeDM();
    dm->LoadPreferences();
    {
        TPrefPrintingForm again(nullptr, nullptr, dm.get());
        EXPECT_EQ(again.MarginTop->Value(), 80);
        EXPECT_EQ(again.PrinterFontSizeSE->Value(), 12);
    }
    dm.reset();

    // A negative margin, a non-number, a zero font size and an empty font name are all stored
    // values the loader cannot use.
    home.WriteConfig("[Defaults]\nMargin Top=-5\nMargin Left=lots\nPrinter FontSize=0\nPrinter Font=\n");
    dm = home.MakeDM();
    dm->LoadPreferences();
    TPrefPrintingForm fallback(nullptr, nullptr, dm.get());
    // Both unusable margins show 50, the factory margin.
    EXPECT_EQ(fallback.MarginTop->Value(), 50);
    EXPECT_EQ(fallback.MarginLeft->Value(), 50);
    EXPECT_EQ(fallback.PrinterFontSizeSE->Value(), 10);
    // An empty stored font name still leaves a font selected in the box.
    EXPECT_FALSE(fallback.PrinterFCB->SelectFont().isEmpty());
}
} // namespace
