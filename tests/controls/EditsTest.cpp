/*
 * Tests the value bounds of the numeric edits on their own, then the integer edit and its shared
 * base as a user meets them in a shown window. Bounds tests call InBounds directly and check how a
 * value outside the limits is moved, raised as an EMathError, handed to OnBoundsError or only
 * reported. Edit tests use EditForm, which types into the edit, tabs to a following plain edit and
 * collects every message an edit would show. Message texts are built from the same resource
 * strings the code uses, so expectations follow the resources rather than fixed wording.
 */
#include "KrvEditTexts.h"
#include "KrvExceptions.h"
#include "KrvFormattersComponents.h"
#include "KrvResourcesGlobals.h"
#include "KrvResourcesMath.h"
#include "KrvWidgetsEditsNumeric.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "EditsTestHelpers.h"

namespace {

// Builds the message for a value above the upper limit: the math resource string, a blank, then
// the limit as the bounds show it, e.g. Above("100").
QString Above(const char *limit)
{
    return MathString(rmValueAboveUpperLimit) + u' ' + QString::fromUtf8(limit);
}

// Same form as Above, for a value under the lower limit, e.g. Below("0").
QString Below(const char *limit)
{
    return MathString(rmValueBelowLowerLimit) + u' ' + QString::fromUtf8(limit);
}

// ---------------------------------------------------------------------------------------------
// Bounds, without a display

TEST(Bounds, DefaultsOfEachClass)
{
    EXPECT_EQ(TKrvIntegerBounds().Lower(), 0);
    EXPECT_EQ(TKrvIntegerBounds().Upper(), 100);
    EXPECT_EQ(TKrvInt64Bounds().Upper(), 100);
    EXPECT_EQ(TKrvDoubleBounds().Precision(), 1e-13);
    EXPECT_EQ(TKrvRefDateBounds().Lower(), 730120);
    EXPECT_EQ(TKrvRefDateBounds().Upper(), 748382);
    EXPECT_EQ(TKrvTimeBounds().Upper(), 0.5);
    // The hex upper limit is written as eight zero-padded hex digits.
    EXPECT_EQ(TKrvHexBounds().UpperText(), QStringLiteral("0000FFFF"));
    // A default bounds object is inactive, yet it already forces values onto the limits and raises
    // nothing.
    const TKrvIntegerBounds b;
    EXPECT_FALSE(b.Active());
    EXPECT_TRUE(b.ForceBounds());
    EXPECT_FALSE(b.UseException());
}

TEST(Bounds, OutsideValuesAreMovedRaisedOrOnlyReported)
{
    // Each row sets the two switches, feeds one value and expects the result of InBounds, the
    // value afterwards and the text of any EMathError; the bounds keep their default range 0..100.
    struct Case {
        const char *name;
        bool force;
        bool exception;
        std::int32_t value;
        bool accepted;
        std::int32_t after;
        QString message; // empty: nothing raised
    };
    // clang-format off
    const Case cases[] = {
        {"inside",                 true,  false,  50, true,   50, {}},
        {"on the upper limit",     true,  false, 100, true,  100, {}},
        {"forced down",            true,  false, 150, false, 100, {}},
        {"forced up",              true,  false,  -5, false,   0, {}},
        {"force wins over raise",  true,  true,  150, false, 100, {}},
        {"raised above",           false, true,  150, false, 150, Above("100")},
        {"raised below",           false, true,   -1, false,  -1, Below("0")},
        {"only reported",          false, false, 150, false, 150, {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvIntegerBounds b;
        b.SetForceBounds(c.force);
        b.SetUseException(c.exception);
        std::int32_t v = c.value;
        // A normal return must come with an empty expected message; a throw must carry exactly the
        // expected text, so a row that expects a raise fails on the next line if nothing is
        // thrown.
        try {
            EXPECT_EQ(b.InBounds(v), c.accepted);
            EXPECT_TRUE(c.message.isEmpty());
        } catch (const EMathError &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // Checked on both paths: a forced value is moved to the limit (150 becomes 100), a raised
        // or only reported one stays as given.
        EXPECT_EQ(v, c.after);
    }
}

TEST(Bounds, HandlerMayReplaceTheValueOfItsOwnTypeOnly)
{
    TKrvIntegerBounds b;
    b.SetForceBounds(false);
    std::int32_t v = 150;
    // The handler gets the bounds and the value as a QVariant; writing back an int32 is taken, so
    // InBounds succeeds and v becomes 99.
    b.OnBoundsError = [](TKrvBaseBounds *, QVariant &value) { value = QVariant::fromValue<std::int32_t>(99); };
    EXPECT_TRUE(b.InBounds(v));
    EXPECT_EQ(v, 99);
    // A value of another type is not taken.
    b.OnBoundsError = [](TKrvBaseBounds *, QVariant &value) { value = QStringLiteral("99"); };
    v = 150;
    EXPECT_FALSE(b.InBounds(v));
    EXPECT_EQ(v, 150);
}

TEST(Bounds, LimitTextsFollowTheFormatter)
{
    TKrvFormatter f;
    f.IntegerSettings()->SetShowThousands(true);
    TKrvIntegerBounds b;
    b.SetUpper(12345);
    b.SetForceBounds(false);
    b.SetUseException(true);
    // The separator is read from the formatter's effective settings so the expected text does not
    // depend on the machine's locale.
    const QChar sep = f.IntegerFormatter()->EffectiveSettings().ThousandSeparator;
    EXPECT_EQ(b.LimitText(12345), QStringLiteral("12345"));
    b.SetFormatter(&f);
    // Once a formatter is set, the limit text uses its integer grouping: 12345 becomes "12",
    // separator, "345".
    EXPECT_EQ(b.LimitText(12345), QStringLiteral("12") + sep + QStringLiteral("345"));

    // Double limits are shown with four decimals and the separator of the default float settings,
    // e.g. 100 becomes "100" plus separator plus "0000".
    TKrvDoubleBounds d;
    EXPECT_EQ(d.LimitText(100), QStringLiteral("100") + KrvEditTexts::FloatSettings(nullptr).DecimalSeparator +
                                    QStringLiteral("0000"));
    // The precision lets a value a rounding step beyond the limit in.
    double x = 100.0 * (1 + 1e-15);
    // x exceeds the upper limit 100 by less than the default precision of 1e-13, so it counts as
    // inside.
    EXPECT_TRUE(d.InBounds(x));

    TKrvHexBounds h;
    // Upper text is read as hex without regard to case, so "1a" gives 0x1A; an unreadable text
    // leaves the limit as it was.
    h.SetUpperText(QStringLiteral("1a"));
    EXPECT_EQ(h.Upper(), 0x1Au);
    h.SetUpperText(QStringLiteral("xyz")); // ignored
    EXPECT_EQ(h.UpperText(), QStringLiteral("0000001A"));
}

// ---------------------------------------------------------------------------------------------
// The integer edit

TEST(IntEdit, DefaultsOfTheControl)
{
    TKrvIntEdit e;
    // A new control is 80 pixels wide, holds 0, shows "0" and is right aligned.
    EXPECT_EQ(e.width(), 80);
    EXPECT_EQ(e.AsInteger(), 0);
    EXPECT_EQ(e.text(), QStringLiteral("0"));
    EXPECT_TRUE(e.AllowNegatives());
    EXPECT_FALSE(e.BlankOverride());
    EXPECT_FALSE(e.Null());
    EXPECT_EQ(e.alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST(IntEdit, TypingAndLeaving)
{
    // Each row sets the three bound switches, types a text, tabs away, then checks the stored
    // value, the shown text and the joined messages.
    struct Case {
        const char *name;
        bool active;
        bool force;
        bool exception;
        const char *typed;
        std::int32_t value;   // after leaving
        const char *shown;    // after leaving
        QString message;      // told to the user; empty: nothing
    };
    // The edit holds 42 before each case; its bounds are 0..100.
    // clang-format off
    const Case cases[] = {
        {"valid",                      true,  true,  false, "77",        77, "77",        {}},
        {"plus sign",                  true,  true,  false, "+7",         7, "7",         {}},
        {"forced to the upper limit",  true,  true,  false, "150",      100, "100",       {}},
        {"forced to the lower limit",  true,  true,  false, "-3",         0, "0",         {}},
        {"refused above",              true,  false, true,  "150",       42, "150",       Above("100")},
        {"refused below",              true,  false, true,  "-3",        42, "-3",        Below("0")},
        {"inactive bounds",            false, true,  true,  "150",      150, "150",       {}},
        {"unreadable",                 true,  true,  false, "1-2",       42, "1-2",       KrvEditTexts::UnreadableMessage()},
        {"beyond 32 bits",             false, true,  false, "99999999999", 42, "99999999999", KrvEditTexts::UnreadableMessage()},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form per row, so focus, messages and the null counter start clean.
        EditForm<TKrvIntEdit> f;
        // 42 is set before typing so a refused or unreadable text can be seen leaving the stored
        // value at 42.
        f.edit.SetAsInteger(42);
        f.edit.Bounds()->SetActive(c.active);
        f.edit.Bounds()->SetForceBounds(c.force);
        f.edit.Bounds()->SetUseException(c.exception);
        // With inactive bounds 150 is taken as is; 99999999999 does not fit 32 bits and is
        // reported as unreadable even without bounds.
        f.TypeAndLeave(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.edit.AsInteger(), c.value);
        EXPECT_EQ(f.edit.text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.messages.Joined(), c.message);
        // A refused text keeps the focus so that it can be corrected.
        EXPECT_EQ(f.edit.hasFocus(), !c.message.isEmpty());
    }
}

TEST(IntEdit, RefusedTextIsCorrectedThenTaken)
{
    EditForm<TKrvIntEdit> f;
    f.edit.SetAsInteger(5);
    f.TypeAndLeave(QStringLiteral("1+2"));
    // The unreadable "1+2" gives one message and keeps the focus in the edit.
    EXPECT_EQ(f.messages.Count(), 1);
    ASSERT_TRUE(f.edit.hasFocus());
    f.TypeAndLeave(QStringLiteral("12"));
    EXPECT_EQ(f.edit.AsInteger(), 12);
    // The corrected text adds no message and lets the focus move on.
    EXPECT_EQ(f.messages.Count(), 1);
    EXPECT_TRUE(f.next.hasFocus());
}

TEST(IntEdit, OnlyCharactersOfANumberAreTyped)
{
    EditForm<TKrvIntEdit> f;
    f.edit.selectAll();
    // Letters and the dot are not typed into an integer edit, so only "123" arrives.
    QTest::keyClicks(&f.edit, QStringLiteral("x1y2.z3"));
    EXPECT_EQ(f.edit.text(), QStringLiteral("123"));
    f.edit.SetAllowNegatives(false);
    f.edit.selectAll();
    // With negatives off the minus key is dropped, and a negative value set by code is stored
    // without its sign, so -5 becomes 5.
    QTest::keyClicks(&f.edit, QStringLiteral("-4"));
    EXPECT_EQ(f.edit.text(), QStringLiteral("4"));
    f.edit.SetAsInteger(-5);
    EXPECT_EQ(f.edit.AsInteger(), 5);
}

TEST(IntEdit, NullStateShowsItsTextAndTypingLeavesIt)
{
    EditForm<TKrvIntEdit> f;
    f.edit.SetAsInteger(7);
    // Ctrl+N turns a value into null: the shown text is the global empty string, while Text() is
    // empty, AsInteger is 0 and OnNullChange fires once.
    QTest::keyClick(&f.edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(f.edit.Null());
    EXPECT_EQ(f.edit.text(), GlobalString(rgEmpty));
    EXPECT_EQ(f.edit.Text(), QString());
    EXPECT_EQ(f.edit.AsInteger(), 0);
    EXPECT_TRUE(f.edit.AsNullable().IsNull());
    EXPECT_EQ(f.nullChanges, 1);
    // Leaving a null edit keeps it null.
    f.Leave();
    EXPECT_TRUE(f.edit.Null());
    EXPECT_EQ(f.messages.Count(), 0);
    // A letter does nothing; a digit replaces the null text.
    f.edit.setFocus();
    // With the caret inside the null text a letter changes nothing, while a digit replaces the
    // whole null text.
    f.edit.setCursorPosition(2);
    QTest::keyClick(&f.edit, Qt::Key_A);
    EXPECT_TRUE(f.edit.Null());
    QTest::keyClick(&f.edit, Qt::Key_9);
    EXPECT_FALSE(f.edit.Null());
    EXPECT_EQ(f.edit.text(), QStringLiteral("9"));
    f.Leave();
    EXPECT_EQ(f.edit.AsNullable(), NullableInteger(9));
    // Two null changes: one into null by Ctrl+N and one out by typing 9.
    EXPECT_EQ(f.nullChanges, 2);
}

TEST(IntEdit, NullTextOfTheFormatterAndEmptyText)
{
    TKrvFormatter fmt;
    // The null text comes from the formatter's null settings and follows later changes without a
    // call on the edit.
    fmt.NullSettings()->SetNullStr(QStringLiteral("n/a"));
    EditForm<TKrvIntEdit> f;
    f.edit.SetFormatter(&fmt);
    f.edit.SetNull(true);
    EXPECT_EQ(f.edit.text(), QStringLiteral("n/a"));
    fmt.NullSettings()->SetNullStr(QStringLiteral("-"));
    EXPECT_EQ(f.edit.text(), QStringLiteral("-")) << "a formatter change redisplays";
    // Emptying the text of a value makes it null, unless zero shows empty.
    f.edit.SetAsInteger(3);
    f.TypeAndLeave(QString());
    EXPECT_TRUE(f.edit.Null());
    // With BlankOverride an empty text means zero shown as empty rather than null.
    f.edit.SetBlankOverride(true);
    f.edit.SetAsInteger(3);
    f.TypeAndLeave(QString());
    EXPECT_FALSE(f.edit.Null());
    EXPECT_EQ(f.edit.AsInteger(), 0);
    EXPECT_EQ(f.edit.text(), QString());
}

TEST(IntEdit, KeyboardConventionsOfTheUIControl)
{
    EditForm<TKrvIntEdit> f;
    f.edit.SetAsInteger(10);
    // From here the keyboard conventions are read from the input settings of this UI control.
    f.edit.SetUICtrl(&f.ui);
    TKrvInputSection *in = f.ui.InputSettings();

    // Ctrl+N only when allowed.
    in->SetAllowKbdNull(false);
    QTest::keyClick(&f.edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(f.edit.Null());
    in->SetAllowKbdNull(true);

    // Esc as undo returns to the text and value held on entering.
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("55"));
    QTest::keyClick(&f.edit, Qt::Key_Escape);
    EXPECT_EQ(f.edit.text(), QStringLiteral("55")) << "without EscAsUndo Esc does nothing";
    // With EscAsUndo, Esc restores "10", the text held on entering, over the typed "55".
    in->SetEscAsUndo(true);
    QTest::keyClick(&f.edit, Qt::Key_Escape);
    EXPECT_EQ(f.edit.text(), QStringLiteral("10"));

    // "-" negates with NegativeToggle.
    in->SetNegativeToggle(true);
    // With NegativeToggle the minus key negates the current value: 10 becomes -10, and Sign
    // reports -1.
    QTest::keyClick(&f.edit, Qt::Key_Minus);
    EXPECT_EQ(f.edit.AsInteger(), -10);
    EXPECT_EQ(f.edit.Sign(), -1);

    // Enter: the leaving logic with EnterDoesExit, the next control with EnterAsTab.
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("20"));
    // With EnterDoesExit, Enter runs the leaving logic in place: 20 is taken, the focus stays, the
    // text is selected and OnExit fires once.
    in->SetEnterDoesExit(true);
    int exits = 0;
    f.edit.OnExit = [&exits](QObject *) { ++exits; };
    QTest::keyClick(&f.edit, Qt::Key_Return);
    EXPECT_EQ(f.edit.AsInteger(), 20);
    EXPECT_TRUE(f.edit.hasFocus());
    EXPECT_EQ(f.edit.selectedText(), QStringLiteral("20"));
    EXPECT_EQ(exits, 1) << "Enter tells those who act on leaving";
    // Cleared so the following Enter presses do not reach the exits counter.
    f.edit.OnExit = nullptr;
    in->SetEnterAsTab(true);
    // EnterAsTab moves the focus to the next control instead.
    QTest::keyClick(&f.edit, Qt::Key_Return);
    EXPECT_TRUE(f.next.hasFocus());

    // Up and Down as Tab.
    in->SetArrowsAsTab(true);
    // Enter has just moved the focus away, so it is brought back before testing the arrows.
    f.edit.setFocus();
    QTest::keyClick(&f.edit, Qt::Key_Down);
    EXPECT_TRUE(f.next.hasFocus());
}

TEST(IntEdit, AutoThousandsRegroupsAsDigitsAreTyped)
{
    TKrvFormatter fmt;
    fmt.IntegerSettings()->SetShowThousands(true);
    const QChar sep = fmt.IntegerFormatter()->EffectiveSettings().ThousandSeparator;
    EditForm<TKrvIntEdit> f;
    f.edit.SetFormatter(&fmt);
    f.edit.SetUICtrl(&f.ui);
    f.ui.InputSettings()->SetAutoThousands(true);
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("1234567"));
    // With AutoThousands the seven typed digits are regrouped as they arrive into 1, 234, 567, and
    // the caret stays at the end.
    EXPECT_EQ(f.edit.text(), QStringLiteral("1") + sep + QStringLiteral("234") + sep + QStringLiteral("567"));
    EXPECT_EQ(f.edit.cursorPosition(), f.edit.text().size());
    f.Leave();
    EXPECT_EQ(f.edit.AsInteger(), 1234567);
}

TEST(IntEdit, OnChangeSeesTheValueTypedSoFar)
{
    EditForm<TKrvIntEdit> f;
    std::vector<std::int32_t> seen;
    f.edit.OnChange = [&](QObject *) { seen.push_back(f.edit.AsInteger()); };
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("12"));
    // OnChange fires per keystroke with the value parsed so far: 1, then 12.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 12}));
}

TEST(IntEdit, ColoursOfTheUIControlFollowStateAndSign)
{
    EditForm<TKrvIntEdit> f;
    f.edit.SetColor(RGBColor(1, 2, 3));
    // Without a UI control the edit shows its own colour once it has lost the focus.
    f.Leave();
    EXPECT_EQ(f.edit.ColorShowing(), RGBColor(1, 2, 3));
    f.edit.SetUICtrl(&f.ui);
    TKrvColorSection *c = f.ui.ColorSettings();
    c->SetShowSignDifference(true);
    // Leave has moved the focus to the next control, so the UI control's normal colour applies.
    EXPECT_EQ(f.edit.ColorShowing(), c->NormalColor());
    f.edit.setFocus();
    EXPECT_EQ(f.edit.ColorShowing(), c->FocusColor());
    f.edit.SetAsInteger(-4);
    // With ShowSignDifference a negative value turns the text colour of the palette to the
    // negative font colour.
    EXPECT_EQ(f.edit.palette().color(QPalette::Text), ColorToQColor(c->NegativeFontColor()));
    f.edit.SetReadOnly(true);
    EXPECT_EQ(f.edit.ColorShowing(), c->ReadOnlyColor());
}

} // namespace

namespace {

TEST(BaseEdit, EventsOfStateChanges)
{
    EditForm<TKrvIntEdit> f;
    int readOnly = 0, enabled = 0, sign = 0;
    f.edit.OnReadOnlyChange = [&](QObject *) { ++readOnly; };
    f.edit.OnEnabledChange = [&](QObject *) { ++enabled; };
    f.edit.OnSignChange = [&](QObject *) { ++sign; };
    // Events fire only on a real change: the second read-only call is silent, both enable changes
    // count, and of -1, -2, 3 only the first and last turn the sign.
    f.edit.SetReadOnly(true);
    f.edit.SetReadOnly(true);
    f.edit.setEnabled(false);
    f.edit.setEnabled(true);
    f.edit.SetAsInteger(-1);
    f.edit.SetAsInteger(-2);
    f.edit.SetAsInteger(3);
    EXPECT_EQ(readOnly, 1);
    EXPECT_EQ(enabled, 2);
    EXPECT_EQ(sign, 2);
    // Nothing fires while a form is being read.
    f.edit.SetLoading(true);
    f.edit.SetReadOnly(false);
    f.edit.SetAsInteger(-3);
    f.edit.SetNull(true);
    // The sum is still 1 + 2 + 0, so none of the three events fired while loading.
    EXPECT_EQ(readOnly + sign + f.nullChanges, 3);
}

TEST(BaseEdit, WantEnterAndWantEscPassTheKeysOn)
{
    EditForm<TKrvIntEdit> f;
    int returns = 0;
    QObject::connect(&f.edit, &QLineEdit::returnPressed, [&] { ++returns; });
    // By default the edit consumes Enter and QLineEdit never emits returnPressed.
    QTest::keyClick(&f.edit, Qt::Key_Return);
    EXPECT_EQ(returns, 0) << "Enter is consumed";
    f.edit.SetWantEnter(true);
    QTest::keyClick(&f.edit, Qt::Key_Return);
    EXPECT_EQ(returns, 1);

    f.edit.SetUICtrl(&f.ui);
    f.ui.InputSettings()->SetEscAsUndo(true);
    f.edit.SetWantEsc(true);
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("8"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent directly so the acceptance of the event can be checked afterwards.
    QCoreApplication::sendEvent(&f.edit, &esc);
    EXPECT_EQ(f.edit.text(), QStringLiteral("0")) << "undone";
    // With WantEsc the undo to the entry value "0" still happens, but the key is left unaccepted
    // for the window.
    EXPECT_FALSE(esc.isAccepted()) << "and passed on to the window";
}

TEST(BaseEdit, PastingIntoTheNullTextMakesItTheUsers)
{
    EditForm<TKrvIntEdit> f;
    f.edit.SetNull(true);
    f.edit.selectAll();
    // Inserting over the selected null text ends the null state, giving the second null change
    // after SetNull.
    f.edit.insert(QStringLiteral("64")); // what a paste does
    EXPECT_FALSE(f.edit.Null());
    EXPECT_EQ(f.nullChanges, 2);
    f.Leave();
    EXPECT_EQ(f.edit.AsInteger(), 64);
}

TEST(BaseEdit, KeypadDecimalTypesTheSeparatorOfTheValues)
{
    TKrvFormatter fmt;
    fmt.FormatSettings()->SetLocaleName(QStringLiteral("de_DE"));
    const QChar comma = fmt.FloatFormatter()->EffectiveSettings().DecimalSeparator;
    // The German locale gives a comma, which the test needs for the expected "1,5".
    ASSERT_EQ(comma, u',');
    EditForm<TKrvFloatEdit> f;
    f.edit.SetFormatter(&fmt);
    f.edit.selectAll();
    QTest::keyClick(&f.edit, Qt::Key_1);
    // The keypad decimal key types the formatter's separator, a comma here, not a dot; the value
    // is then read back as 1.5.
    QTest::keyClick(&f.edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&f.edit, Qt::Key_5);
    EXPECT_EQ(f.edit.text(), QStringLiteral("1,5"));
    f.Leave();
    EXPECT_EQ(f.edit.AsFloat(), 1.5L);
}

} // namespace
