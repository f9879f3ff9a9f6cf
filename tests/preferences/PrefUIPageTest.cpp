/*
 * Drives the user-interface preferences page: the thousands choice sets two number-format switches
 * and refreshes the sample, the checkboxes and numeric edits reach the float formatter, the
 * calculator and Prefs, Factory restores the recommended values, and settings survive a save and
 * reload or fall back when unreadable. The fixture loads preferences, then creates and shows the
 * page with no main window. Choose clicks a radio button and then processes pending events, so
 * handlers the click set off have run before the test checks anything. The last test runs the page
 * inside the main window to see the read-only colour reach the log.
 */
#include "../shell/ShellTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGraphics.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEdits.h"
#include "Main.h"
#include "MainLog.h"
#include "ModulePreferencesUI.h"
#include "PreferencePages.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr TColor kYellow = RGBColor(255, 255, 0);
struct PrefUIPageTest : ::testing::Test {
    TConfigHome home;
    std::unique_ptr<TGeneralDM> dm = home.MakeDM();
    std::unique_ptr<TPrefUIForm> page;

    void SetUp() override
    {
        SetMsgHook([](TMsgForm::TKind, const QString &, const QString &) {});
        dm->LoadPreferences();
        page = std::make_unique<TPrefUIForm>(nullptr, nullptr, dm.get());
        page->resize(1100, 700);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override
    {
        page.reset();
        SetMsgHook({});
    }
    void Choose(TKrvRadioGroup *group, int index)
    {
        QTest::mouseClick(group->Button(index), Qt::LeftButton);
        // Handles the events the click posted, so settings and the sample are updated before the
        // caller checks them.
        QCoreApplication::processEvents();
    }
    // The user picks the entry of the colour in the box's list.
    static void PickColour(TKrvColorComboBox *combo, TColor colour)
    {
        // A negative index means the colour is not in the list, and the ASSERT returns from this
        // helper only.
        const int index = combo->ColorObject().IndexOfValue(colour);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Fetched through the data module on every call, so each check reads the current settings.
    TKrvFloatSection *Floats() const { return dm->DefFormatter()->FloatSettings(); }
};

TEST_F(PrefUIPageTest, ThousandsChoiceSetsBothSwitchesAndTheSampleFollows)
{
    struct Case {
        int index;
        bool thousands;
        bool lakh;
        const char *sample;
    };
    // Index 0 turns grouping off, 1 groups in threes, and 2 groups in lakh style. Example:
    // 12345678.1234 becomes 1,23,45,678.1234 with the last three digits grouped and the rest in
    // twos. The order 2, 0, 1 makes each step change both switches.
    const Case cases[] = {
        {2, true, true, "1,23,45,678.1234"},
        {0, false, false, "12345678.1234"},
        {1, true, false, "12,345,678.1234"},
    };
    for (const Case &c : cases) {
        Choose(page->ThousandsRG, c.index);
        EXPECT_EQ(Floats()->ShowThousands(), c.thousands) << c.index;
        EXPECT_EQ(Floats()->LakhFormatting(), c.lakh) << c.index;
        EXPECT_EQ(page->ReadOnlyEdit->text(), QString::fromLatin1(c.sample)) << c.index;
    }
}

TEST_F(PrefUIPageTest, ChecksAndLimitsReachTheirSettings)
{
    QTest::mouseClick(page->TrimTrailingCB, Qt::LeftButton);
    QTest::mouseClick(page->PrecedenceCB, Qt::LeftButton);
    // Compared with the checkboxes' resulting states, so the checks hold whatever the starting
    // values were.
    EXPECT_EQ(Floats()->TrimTrailingZeroes(), page->TrimTrailingCB->Checked());
    EXPECT_EQ(dm->KrvCalculator()->Precedence(), page->PrecedenceCB->Checked());

    page->MaxValue->setFocus();
    page->MaxValue->selectAll();
    // Selecting all first makes the typed text replace the old value rather than add to it.
    QTest::keyClicks(page->MaxValue, QStringLiteral("5000"));
    QTest::keyClick(page->MaxValue, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Floats()->SciMax(), 5000.0);
    // No negatives: the minus sign is not taken.
    page->MinValue->setFocus();
    page->MinValue->selectAll();
    QTest::keyClicks(page->MinValue, QStringLiteral("-0.001"));
    QTest::keyClick(page->MinValue, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Floats()->SciMin(), 0.001);

    page->DefSizeSE->setFocus();
    page->DefSizeSE->selectAll();
    QTest::keyClicks(page->DefSizeSE, QStringLiteral("12"));
    QTest::keyClick(page->DefSizeSE, Qt::Key_Tab);
    // The size reaches Prefs and is applied to the page's own font at once.
    EXPECT_EQ(Prefs.UIFontSize, 12);
    EXPECT_EQ(page->font().pointSize(), 12);
}

// Factory restores the recommended values, with the desktop's UI font in place of one this
// platform does not have, and leaves the tool tips as they were.
TEST_F(PrefUIPageTest, FactoryLeavesToolTipsOffAndRestoresTheRest)
{
    QTest::mouseClick(page->ShowHintCB, Qt::LeftButton);
    // A single click turned hints off, which shows they started on.
    ASSERT_EQ(Prefs.HintState, 0);
    Choose(page->StyleRG, 5);
    Choose(page->ThousandsRG, 2);
    PickColour(page->ROCCB, kYellow);
    Prefs.UIFontSize = 14;

    page->FactoryBtn()->click();
    // Factory leaves hints off, as the user set them.
    EXPECT_EQ(Prefs.HintState, 0);
    EXPECT_FALSE(page->ShowHintCB->Checked());
    EXPECT_EQ(Prefs.WindowStyle, 0);
    EXPECT_EQ(page->StyleRG->ItemIndex(), 0);
    EXPECT_EQ(Prefs.UIFontName, TPrefUIForm::FactoryFontName());
    EXPECT_EQ(Prefs.UIFontSize, 9);
    EXPECT_EQ(page->DefSizeSE->Value(), 9);
    EXPECT_EQ(dm->DefUICtrl()->ColorSettings()->ReadOnlyColor(), TColor(0xFFFFF0));
    EXPECT_EQ(page->ROCCB->SelectColor(), TColor(0xFFFFF0));
    EXPECT_EQ(dm->DefUICtrl()->ColorSettings()->FocusColor(), TColor(0xE0FFFF));
    EXPECT_EQ(dm->DefUICtrl()->ColorSettings()->HotColor(), TColor(0xD4FF7F));
    // Factory puts thousands grouping back to index 1, plain grouping in threes without lakh.
    EXPECT_EQ(page->ThousandsRG->ItemIndex(), 1);
    EXPECT_TRUE(Floats()->ShowThousands());
    EXPECT_FALSE(Floats()->LakhFormatting());
    EXPECT_DOUBLE_EQ(Floats()->SciMax(), 1e9);
    EXPECT_DOUBLE_EQ(Floats()->SciMin(), 1e-7);
    EXPECT_TRUE(dm->KrvCalculator()->Precedence());
    EXPECT_TRUE(dm->KrvCalculator()->PrefixFunctions());
}

// What the page sets is saved at exit and shown again by the next run's page.
TEST_F(PrefUIPageTest, SettingsSurviveARestart)
{
    Choose(page->StyleRG, 3);
    // Each choice here differs from the factory one, so the reloaded page can only show it if it
    // was saved.
    Choose(page->ThousandsRG, 2);
    QTest::mouseClick(page->ShowHintCB, Qt::LeftButton);
    QTest::mouseClick(page->LeadingZeroesCB, Qt::LeftButton);
    PickColour(page->HotCCB, kYellow);
    // The page goes first. Then the preferences are saved for the next data module to read.
    page.reset();
    dm->SavePreferences();
    dm.reset();

    dm = home.MakeDM();
    dm->LoadPreferences();
    TPrefUIForm again(nullptr, nullptr, dm.get());
    EXPECT_EQ(again.StyleRG->ItemIndex(), 3);
    EXPECT_EQ(again.ThousandsRG->ItemIndex(), 2);
    // Unchecked because the click above turned hints off before saving.
    EXPECT_FALSE(again.ShowHintCB->Checked());
    EXPECT_TRUE(again.LeadingZeroesCB->Checked());
    EXPECT_EQ(again.HotCCB->SelectColor(), kYellow);
}

// Values a hand-edited file cannot mean show as the fallbacks.
TEST_F(PrefUIPageTest, UnreadableStoredValuesShowTheirFallbacks)
{
    page.reset();
    dm.reset();
    // Every value is one the loader cannot use: an out-of-range style, non-numeric size and
    // maximum, and non-boolean hint and thousands flags.
    home.WriteConfig("[Defaults]\nWindow Style=99\nFontSize=huge\nHint State=x\nShow Thousands=maybe\nSciMax=abc\n");
    dm = home.MakeDM();
    dm->LoadPreferences();
    TPrefUIForm again(nullptr, nullptr, dm.get());
    EXPECT_EQ(again.StyleRG->ItemIndex(), 0);
    EXPECT_EQ(again.DefSizeSE->Value(), 9);
    EXPECT_TRUE(again.ShowHintCB->Checked());
    EXPECT_EQ(again.ThousandsRG->ItemIndex(), 1);
    // An unreadable maximum shows whatever the formatter holds after loading, not a fixed number.
    EXPECT_DOUBLE_EQ(again.MaxValue->AsFloat(), dm->DefFormatter()->FloatSettings()->SciMax());
}

// The read-only colour recolours the main window's log at once.
TEST(PrefUIPageInWindowTest, ReadOnlyColourRecoloursTheLog)
{
    TConfigHome home;
    auto dm = home.MakeDM();
    SetMsgHook([](TMsgForm::TKind, const QString &, const QString &) {});
    // Installs the real page creators. The UI page's creator is cleared at the end so later tests
    // do not build it.
    RegisterPreferencePages();
    {
        TMainForm form(dm.get());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.DisplayForm(modPrefUI);
        auto *page = static_cast<TPrefUIForm *>(form.Page(modPrefUI));
        ASSERT_NE(page, nullptr);
        const int index = page->ROCCB->ColorObject().IndexOfValue(kYellow);
        ASSERT_GE(index, 0);
        page->ROCCB->setCurrentIndex(index);
        emit page->ROCCB->activated(index);
        // kYellow is RGB 255, 255, 0, the same colour as Qt::yellow, so the log's base colour must
        // change as soon as the colour is picked.
        EXPECT_EQ(form.LogPanel->LogList->palette().color(QPalette::Base), QColor(Qt::yellow));
    }
    SetPageCreator(modPrefUI, {});
    SetMsgHook({});
}
} // namespace
