/*
 * Checks the duration page. Each figure or duration text typed under chosen start and end units
 * must leave every edit showing its logic's text. A second logic on its own components, given the
 * same units, decimal places and figure, must give the same texts. Refused input yields one
 * message containing a given phrase and leaves the duration unchanged. Further tests check that
 * the unit choosers follow each other, and cover decimal places, the log line, Copy and Clear.
 */
#include "PageTestSupport.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "GeneralPages.h"
#include "KrvFormattersComponents.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsSpinEdits.h"
#include "ModuleLogicComponents.h"
#include "ModulePages.h"
#include "ModuleToolsDuration.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using L = TDurationLogic;

class DurationPageTest : public PageFixture<TDurationForm> {
protected:
    // Set in the constructor because SetUp reads pageSize.
    DurationPageTest() { pageSize = QSize(1200, 500); }

    void ExpectFieldsAsLogic()
    {
        for (int f = 0; f < L::FieldTotal; ++f)
            EXPECT_EQ(page->FieldEdit(f)->text(), page->Logic().FieldText(f)) << "field " << f;
    }
    // The combo index is the enum value, so the combo's order must match TKrvDurationType.
    // activated is emitted by hand because setCurrentIndex emits only currentIndexChanged, while
    // activated is the signal a user's pick sends.
    void ChooseUnit(TKrvLabeledDurationTypeComboBox *combo, TKrvDurationType unit)
    {
        combo->setFocus();
        combo->setCurrentIndex(static_cast<int>(unit));
        emit combo->activated(static_cast<int>(unit));
        QCoreApplication::processEvents();
    }
};

TEST_F(DurationPageTest, EveryTypedFigureShowsWhatTheCommandLineShows)
{
    struct Case {
        const char *name;
        int field;
        const char *typed;
        long double value; // the figure as the logic takes it (unused for the grouped text)
        // The limit is 2,147,483,647 days. The "negative" case is that × 24 = 51539607528 hours,
        // and 306783378 weeks × 7 = 2147483646 days, one day under.
        TKrvDurationType start;
        TKrvDurationType end;
    };
    // clang-format off
    const Case cases[] = {
        {"a day and a half",           L::fDays,         "1.5",          1.5L,          dtDays,         dtSeconds},
        {"negative hours",             L::fHours,        "-36",          -36.0L,        dtDays,         dtSeconds},
        {"below one millisecond",      L::fMilliseconds, "0.4",          0.4L,          dtDays,         dtMilliseconds},
        {"half a second",              L::fSeconds,      "0.5",          0.5L,          dtSeconds,      dtMilliseconds},
        {"fractional weeks",           L::fWeeks,        "2.4285714",    2.4285714L,    dtWeeks,        dtHours},
        {"minutes, negative fraction", L::fMinutes,      "-90.25",       -90.25L,       dtHours,        dtMilliseconds},
        {"the longest duration",       L::fDays,         "2147483647",   2147483647.0L, dtWeeks,        dtSeconds},
        {"the longest, negative",      L::fHours,        "-51539607528", -51539607528.0L, dtDays,       dtHours},
        {"weeks just below the limit", L::fWeeks,        "306783378",    306783378.0L,  dtWeeks,        dtDays},
        {"milliseconds only",          L::fMilliseconds, "123456789",    123456789.0L,  dtMilliseconds, dtMilliseconds},
        {"grouped text",               L::fDuration,     "1:02:03:04",   0,             dtDays,         dtSeconds},
        {"text with a unit",           L::fDuration,     "-3.5 hours",   0,             dtHours,        dtMinutes},
        {"text below one second",      L::fDuration,     "0:00:00:00.25", 0,            dtDays,         dtMilliseconds},
    };
    // clang-format on
    TLogicComponents components;
    // One logic serves every case. Units and decimal places are set afresh each time, so nothing
    // from an earlier case counts.
    TDurationLogic cli(components.DefFormatter());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Units are chosen before typing, so the typed figure is laid out in this case's units.
        ChooseUnit(page->StartCombo(), c.start);
        ChooseUnit(page->EndCombo(), c.end);
        TypeInto(page->FieldEdit(c.field), QString::fromLatin1(c.typed));
        ExpectFieldsAsLogic();
        EXPECT_EQ(page->Logic().StartUnit(), c.start);
        EXPECT_EQ(page->Logic().EndUnit(), c.end);

        cli.SetDecimalPlaces(page->Logic().DecimalPlaces());
        cli.SetStartUnit(c.start);
        cli.SetEndUnit(c.end);
        // Sends the figure to the Apply method of the edit typed into. Duration text goes through
        // strict parsing, which must report no error.
        switch (c.field) {
        case L::fDuration:
            ASSERT_EQ(cli.ApplyStrictDurationText(QString::fromLatin1(c.typed)).Error, TKrvStrictDurationText::None);
            break;
        case L::fWeeks: cli.ApplyWeeks(c.value); break;
        case L::fDays: cli.ApplyDays(c.value); break;
        case L::fHours: cli.ApplyHours(c.value); break;
        case L::fMinutes: cli.ApplyMinutes(c.value); break;
        case L::fSeconds: cli.ApplySeconds(c.value); break;
        case L::fMilliseconds: cli.ApplyMilliseconds(c.value); break;
        }
        for (int f = 0; f < L::FieldTotal; ++f)
            EXPECT_EQ(page->FieldEdit(f)->text(), cli.FieldText(f)) << "field " << f;
    }
    // Checked once after the whole table, so any case's message fails it.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // The figures the example names: 1.5 days is 36 hours.
    TypeInto(page->FieldEdit(L::fDays), QStringLiteral("1.5"));
    // 1.5 days × 24 = 36 hours.
    EXPECT_EQ(page->Logic().Duration().AsHours(), 36);
}

TEST_F(DurationPageTest, BadTextAndFiguresBeyondTheLimitAreRefusedAndChangeNothing)
{
    struct Case {
        const char *name;
        int field;
        const char *typed;
        // "2147483648" days is one over the limit, and -306783379 weeks × 7 = -2147483653 days
        // lies beyond it.
        const char *message;
    };
    // clang-format off
    const Case cases[] = {
        {"no duration",               L::fDuration,     "soon",             "could not be read as a duration"},
        {"an unknown unit",           L::fDuration,     "3 fortnights",     "\"fortnights\" is not a unit of time"},
        {"beyond a long double",      L::fDuration,     "1e99999 days",     "could not be read"},
        {"days beyond the limit",     L::fDays,         "2147483648",       "at most 2,147,483,647 days"},
        {"weeks beyond the limit",    L::fWeeks,        "-306783379",       "at most 2,147,483,647 days"},
        {"milliseconds beyond",       L::fMilliseconds, "999999999999999999999", "at most 2,147,483,647 days"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 25 hours, so `before` is a known, non-zero duration to compare
        // against.
        TypeInto(page->FieldEdit(L::fHours), QStringLiteral("25"));
        // Taken after the reset and before the bad input, for the unchanged check below.
        const TKrvDuration before = page->Logic().Duration();
        messages.clear();
        TypeInto(page->FieldEdit(c.field), QString::fromLatin1(c.typed));
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages.front().contains(QString::fromLatin1(c.message))) << messages.front().toStdString();
        EXPECT_TRUE(page->Logic().Duration() == before);
        ExpectFieldsAsLogic();
    }
}

TEST_F(DurationPageTest, UnitChoosersFollowEachOther)
{
    // End in days, then start in hours: the end moves to hours. Start in days, then end in weeks:
    // the start moves to weeks. In both cases the chooser not picked takes the picked unit.
    ChooseUnit(page->EndCombo(), dtDays);
    ChooseUnit(page->StartCombo(), dtHours);
    EXPECT_EQ(page->EndCombo()->DurationType(), dtHours);
    EXPECT_EQ(page->Logic().Display(), ddH);
    ChooseUnit(page->StartCombo(), dtDays);
    ChooseUnit(page->EndCombo(), dtWeeks);
    EXPECT_EQ(page->StartCombo()->DurationType(), dtWeeks);
    EXPECT_EQ(page->Logic().Display(), ddW);
    ExpectFieldsAsLogic();
}

TEST_F(DurationPageTest, DecimalPlacesLogCopyAndClear)
{
    auto *decimals = page->DecimalsEdit();
    // Zero places: 17 days is 2.43 weeks and shows "2". The setting is also found on the data
    // module's default formatter.
    decimals->SetValue(0);
    page->UpdateValues();
    TypeInto(page->FieldEdit(L::fDays), QStringLiteral("17"));
    EXPECT_EQ(page->FieldEdit(L::fWeeks)->text(), QStringLiteral("2"));
    EXPECT_EQ(dm->DefFormatter()->FloatSettings()->DecimalPlaces(), 0);

    EXPECT_EQ(page->GetLogInfo(), QString());
    page->LogBox(L::fHours)->SetChecked(true);
    // 17 × 24 = 408 hours. Duration comes before Hours in the line although its box was checked
    // second.
    EXPECT_EQ(page->GetLogInfo(), QStringLiteral("Hours: 408"));
    page->LogBox(L::fDuration)->SetChecked(true);
    EXPECT_EQ(page->GetLogInfo(), QStringLiteral("Duration: ") + page->FieldEdit(L::fDuration)->text() + QStringLiteral(" Hours: 408"));
    Find<QToolButton>("CopyBtn")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), page->GetLogInfo());

    ChooseUnit(page->StartCombo(), dtWeeks);
    ChooseUnit(page->EndCombo(), dtMilliseconds);
    // Clear also resets the units to days and seconds, the display to ddDHMS and the duration to
    // zero.
    Find<QToolButton>("ClearBtn")->click();
    EXPECT_EQ(page->GetLogInfo(), QString());
    EXPECT_EQ(page->StartCombo()->DurationType(), dtDays);
    EXPECT_EQ(page->EndCombo()->DurationType(), dtSeconds);
    EXPECT_EQ(page->Logic().Display(), ddDHMS);
    EXPECT_EQ(page->Logic().Duration().AsDays(), 0);
    ExpectFieldsAsLogic();
    EXPECT_TRUE(PageAvailable(modToolsDuration));
    EXPECT_EQ(HelpContextOf(page->FieldEdit(L::fHours)), HelpContextDurationPage);
}
} // namespace
