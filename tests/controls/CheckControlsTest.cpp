/*
 * Drives the check box, radio button, radio group and line widgets through real focus, key and
 * mouse events on shown, active forms. Each case checks the resulting state, the events fired and,
 * where it matters, the pixels painted. CheckBoxForm and GroupForm each build a window with a line
 * edit before the control and link the control to its own TKrvUICtrl. Tests then change that
 * object's input, draw or colour settings while the form is live, so the control's response to a
 * settings change is exercised too. Most cases reset their event counters or log just before the
 * step under test, so only that step's events are counted.
 */
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsGraphics.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsLines.h"
#include "KrvWidgetsRadioButtons.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <string>

namespace {

// A window with a check box between two edits, shown and active so that focus and keys work.
struct CheckBoxForm {
    // Declared first so that it is constructed before its children and destroyed after them; each
    // child leaves the form as it is destroyed, so Qt does not delete it a second time.
    QWidget form;
    // The widget that precedes the box in tab order; several tests move the focus here first so
    // that entering the box is a real focus change.
    QLineEdit before{&form};
    TKrvCheckBox box{&form};
    // The widget that follows the box; EnterAsTab is checked by the focus arriving here.
    QLineEdit after{&form};
    // Declared after the box, so it is destroyed first; the link-clearing case below shows the box
    // survives that.
    TKrvUICtrl ui;
    // Counts OnStateChange calls; tests reset it after their setup so only the step under test is
    // counted.
    int stateChanges = 0;
    // Counts OnNullChange calls, which fire when the box enters or leaves the null state.
    int nullChanges = 0;
    CheckBoxForm()
    {
        before.setGeometry(0, 0, 100, 20);
        box.setGeometry(0, 30, 150, 20);
        box.SetCaption(QStringLiteral("&Include Title"));
        after.setGeometry(0, 60, 100, 20);
        box.SetUICtrl(&ui);
        // The handlers capture this, so the form must outlive the box, which member order
        // guarantees.
        box.OnStateChange = [this](QObject *) { ++stateChanges; };
        box.OnNullChange = [this](QObject *) { ++nullChanges; };
        form.show();
        form.activateWindow();
        // Focus and key events reach the box only once the window is really active, so the wait
        // must succeed before any key is sent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // The box starts with the focus, so keyClick on it acts as typed input from the first case
        // on.
        box.setFocus();
    }
};

TEST(CheckBox, DefaultsOfTheControl)
{
    TKrvCheckBox box;
    // The expected default is 100 by 20 pixels, unchecked, caption right of the box, value stored,
    // window colour and reachable by Tab.
    EXPECT_EQ(box.size(), QSize(100, 20));
    EXPECT_EQ(box.State(), Qt::Unchecked);
    EXPECT_EQ(box.AlignCaption(), acCaptionRight);
    EXPECT_TRUE(box.StoreValue());
    EXPECT_EQ(box.Color(), clWindow);
    // Only the Tab bit is checked, so a policy that also takes clicks or wheel still passes.
    EXPECT_EQ(box.focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST(CheckBox, SpaceTogglesAndNullBecomesChecked)
{
    CheckBoxForm f;
    struct Case {
        const char *name;
        Qt::CheckState from;
        Qt::CheckState to;
    };
    // The null state is modelled as Qt::PartiallyChecked; Space moves it to Checked, not
    // Unchecked.
    const Case cases[] = {{"unchecked", Qt::Unchecked, Qt::Checked},
                          {"checked", Qt::Checked, Qt::Unchecked},
                          {"null", Qt::PartiallyChecked, Qt::Checked}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is reset after SetState, so only the event from the Space key is counted,
        // exactly one per press.
        f.box.SetState(c.from);
        f.stateChanges = 0;
        QTest::keyClick(&f.box, Qt::Key_Space);
        EXPECT_EQ(f.box.State(), c.to);
        EXPECT_EQ(f.stateChanges, 1);
    }
}

TEST(CheckBox, MouseClickTogglesAndTakesTheFocus)
{
    CheckBoxForm f;
    f.before.setFocus();
    // Starting from null shows that a click, like Space, makes the box checked, and that the
    // second click then unchecks it.
    f.box.SetNull(true);
    f.stateChanges = 0;
    // The point (5, 10) lies inside the 18-pixel box at the left of a 20-pixel-high control.
    QTest::mouseClick(&f.box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_TRUE(f.box.hasFocus());
    EXPECT_EQ(f.box.State(), Qt::Checked);
    EXPECT_EQ(f.stateChanges, 1);
    QTest::mouseClick(&f.box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_EQ(f.box.State(), Qt::Unchecked);
}

TEST(CheckBox, ReadOnlyIgnoresSpaceAndClicksButTakesTheFocus)
{
    CheckBoxForm f;
    // Read-only is set before the focus moves away, so the click below must still bring the focus
    // back.
    f.box.SetReadOnly(true);
    f.before.setFocus();
    QTest::mouseClick(&f.box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_TRUE(f.box.hasFocus());
    QTest::keyClick(&f.box, Qt::Key_Space);
    // Ctrl+N, which normally makes the box null, is refused in read-only as well as Space.
    QTest::keyClick(&f.box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(f.box.State(), Qt::Unchecked);
    EXPECT_EQ(f.stateChanges, 0);
}

TEST(CheckBox, EscAsUndoRestoresTheEntryStateWithoutEvents)
{
    CheckBoxForm f;
    f.before.setFocus();
    f.box.SetChecked(true);
    // Taking the focus here records the entry value, checked, that Esc later restores.
    f.box.setFocus(); // entry value: checked
    QTest::keyClick(&f.box, Qt::Key_Space);
    // Ctrl+N works here without setting AllowKbdNull, so keyboard null is allowed by default.
    QTest::keyClick(&f.box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(f.box.Null());
    f.stateChanges = 0;
    // Without EscAsUndo Esc does nothing.
    QTest::keyClick(&f.box, Qt::Key_Escape);
    EXPECT_TRUE(f.box.Null());
    // The setting is changed while the box has the focus, and the next Esc already honours it.
    f.ui.InputSettings()->SetEscAsUndo(true);
    QTest::keyClick(&f.box, Qt::Key_Escape);
    EXPECT_TRUE(f.box.Checked());
    // The restore from null to checked fires no state change, unlike a user toggle.
    EXPECT_EQ(f.stateChanges, 0);
}

TEST(CheckBox, CtrlNMakesNullOnlyWhenAllowed)
{
    CheckBoxForm f;
    f.box.SetChecked(true);
    f.nullChanges = 0;
    // With keyboard null refused the box stays checked and nullChanges stays 0.
    f.ui.InputSettings()->SetAllowKbdNull(false);
    QTest::keyClick(&f.box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(f.box.Null());
    f.ui.InputSettings()->SetAllowKbdNull(true);
    QTest::keyClick(&f.box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(f.box.Null());
    EXPECT_EQ(f.nullChanges, 1);
    // The nullable view reports null while the box is null.
    EXPECT_TRUE(f.box.AsNullable().IsNull());
    f.box.SetAsNullable(NullableBoolean(true));
    EXPECT_TRUE(f.box.Checked());
    // Leaving null through SetAsNullable counts as a second null change.
    EXPECT_EQ(f.nullChanges, 2);
}

TEST(CheckBox, EnterAsTabMovesTheFocusOn)
{
    CheckBoxForm f;
    // Without EnterAsTab, Return leaves the focus in the box.
    QTest::keyClick(&f.box, Qt::Key_Return);
    EXPECT_TRUE(f.box.hasFocus());
    f.ui.InputSettings()->SetEnterAsTab(true);
    QTest::keyClick(&f.box, Qt::Key_Return);
    EXPECT_TRUE(f.after.hasFocus());
}

TEST(CheckBox, TheCaptionAcceleratorToggles)
{
    CheckBoxForm f;
    f.before.setFocus();
    QTest::keyClick(&f.before, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(f.box.hasFocus());
    EXPECT_TRUE(f.box.Checked());
}

TEST(CheckBox, BoxStandsOnTheCaptionSide)
{
    TKrvCheckBox box;
    box.resize(120, 30);
    // At 120 by 30 the 18-pixel box is centred vertically, (30 - 18) / 2 = 6, and the caption
    // starts 5 pixels after it at 23.
    EXPECT_EQ(box.BoxRect(), QRect(0, 6, 18, 18));
    EXPECT_EQ(box.CaptionRect().left(), 18 + 5);
    box.SetAlignCaption(acCaptionLeft);
    // With the caption on the left the box moves to the right edge, 120 - 18 = 102, and the
    // caption ends at 102 - 5 - 1 = 96, its right() being inclusive.
    EXPECT_EQ(box.BoxRect(), QRect(102, 6, 18, 18));
    EXPECT_EQ(box.CaptionRect().right(), 102 - 5 - 1);
    TKrvUICtrl ui;
    ui.DrawSettings()->SetCheckFrameStyle(fsSimple);
    ui.DrawSettings()->SetBoxMargin(2);
    box.SetUICtrl(&ui);
    // A simple check frame with a box margin of 2 moves the right-aligned box in to 120 - 18 - 4 =
    // 98.
    EXPECT_EQ(box.BoxRect().left(), 120 - 18 - (2 + 1 + 1));
}

TEST(CheckBox, UICtrlDestructionClearsTheLink)
{
    TKrvCheckBox box;
    {
        TKrvUICtrl ui;
        box.SetUICtrl(&ui);
        // Linking registers the box as a listener of the settings object.
        EXPECT_EQ(ui.ListenerCount(), 1);
    }
    // When the settings object goes out of scope the box's link is cleared rather than left
    // dangling.
    EXPECT_EQ(box.UICtrl(), nullptr);
    // Painting after the link is gone must not touch the destroyed settings.
    box.repaint(); // paints with the built-in colours
}

// A disabled caption stays faint but legible on a dark window as on a light one.
TEST(CheckBox, ADisabledCaptionCanBeReadOnADarkWindow)
{
    // One light and one dark window colour; the caption must stand out from both.
    for (const QColor window : {QColor(0xF0, 0xF0, 0xF0), QColor(0x25, 0x25, 0x26)}) {
        SCOPED_TRACE(window.name().toStdString());
        // A lightness below 128 marks the dark palette, which gets light window text.
        const bool dark = window.lightness() < 128;
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, dark ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x1E, 0x1E, 0x1E));
        palette.setColor(QPalette::Base, window);
        // Disabled captions take the inactive caption colour, a palette's mid tone: a dark
        // palette's is nearly its window colour.
        palette.setColor(QPalette::Mid, dark ? QColor(0x2A, 0x2A, 0x2E) : QColor(0xA0, 0xA0, 0xA0));
        TKrvCheckBox box;
        box.setPalette(palette);
        box.SetCaption(QStringLiteral("Use Proxy"));
        // clNone leaves the background unpainted, so the palette's window colour shows through.
        box.SetColor(clNone);
        box.resize(160, 24);
        box.setEnabled(false);
        // The rendered pixels, not a colour property, are compared with the window colour.
        const QImage image = box.grab().toImage();
        // Starts at 1, the lowest possible contrast ratio, so the maximum over the caption pixels
        // is taken.
        double best = 1;
        // The caption area starts right of the box: with height 24 it spans x from 28 to the right
        // edge, 160 - 24 - 4 = 132 pixels wide.
        const QRect caption(box.height() + 4, 0, box.width() - box.height() - 4, box.height());
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right() && x < image.width(); ++x)
                best = std::max(best, ColorContrast(image.pixelColor(x, y), window));
        // Faint: the least contrast at which the program's faint texts are still made out.
        EXPECT_GE(best, 1.6);
    }
}

TEST(RadioButton, CheckingOneUnchecksItsSiblings)
{
    QWidget parent;
    // The three buttons share a parent, which is what makes them one exclusive set.
    TKrvRadioButton a(&parent), b(&parent), c(&parent);
    int clicks = 0;
    b.OnClick = [&](QObject *) { ++clicks; };
    a.SetChecked(true);
    // Checking b unchecks a; only b has an OnClick handler, and SetChecked fires it once.
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(c.Checked());
    EXPECT_EQ(clicks, 1);
}

// A radio group on a shown, active form, with the given number of items and columns, logging its
// events in order.
struct GroupForm {
    QWidget form;
    QLineEdit before{&form};
    TKrvRadioGroup group{&form};
    TKrvUICtrl ui;
    // Records the events as "state ", "null " and "click " in the order they fire, so tests
    // compare whole sequences.
    std::string log;
    GroupForm(int count, int columns = 1)
    {
        before.setGeometry(0, 0, 50, 20);
        group.setGeometry(0, 30, 200, 120);
        group.SetUICtrl(&ui);
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << QStringLiteral("Item %1").arg(i + 1);
        group.SetItems(items);
        group.SetColumns(columns);
        group.OnStateChange = [this](QObject *) { log += "state "; };
        group.OnNullChange = [this](QObject *) { log += "null "; };
        group.OnClick = [this](QObject *) { log += "click "; };
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The centre of a button in group coordinates, from the button's geometry.
    QPoint ButtonCentre(int i) const { return group.Button(i)->geometry().center(); }
};

TEST(RadioGroup, FiveItemsInTwoColumnsFillTheFirstColumnFirst)
{
    // Five items in two columns fill three rows: items 0 to 2 in the first column, 3 and 4 in the
    // second.
    GroupForm f(5, 2);
    ASSERT_EQ(f.group.ButtonCount(), 5);
    const int x0 = f.group.Button(0)->x();
    for (int i : {1, 2})
        EXPECT_EQ(f.group.Button(i)->x(), x0);
    EXPECT_GT(f.group.Button(3)->x(), x0);
    EXPECT_EQ(f.group.Button(4)->x(), f.group.Button(3)->x());
    EXPECT_EQ(f.group.Button(3)->y(), f.group.Button(0)->y());
    EXPECT_EQ(f.group.Button(4)->y(), f.group.Button(1)->y());
    EXPECT_GT(f.group.Button(2)->y(), f.group.Button(1)->y());
    // The geometry of the formula: no caption, height 120: free height 114, 3 rows of 38, top 1.
    EXPECT_EQ(f.group.Button(0)->geometry(), QRect(6 + 2, 1, (200 - 12) / 2, 38));
    // Item 4 is in column 1 and row 1: x = 6 + 94 + 2 = 102, y = 38 + 1 = 39.
    EXPECT_EQ(f.group.Button(4)->geometry(), QRect(6 + 94 + 2, 38 + 1, 94, 38));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.group.Button(i)->Tag(), i + 1);
}

TEST(RadioGroup, ItemIndexIsClamped)
{
    GroupForm f(3);
    // Index 7 in a three-item group is clamped to the last item, 2; leaving null fires a state and
    // then a null change.
    f.group.SetItemIndex(7);
    EXPECT_EQ(f.group.ItemIndex(), 2);
    EXPECT_TRUE(f.group.Button(2)->Checked());
    EXPECT_EQ(f.log, "state null ");
    f.log.clear();
    // A negative index makes the group null, unchecks the button and fires the same two events.
    f.group.SetItemIndex(-5);
    EXPECT_TRUE(f.group.Null());
    EXPECT_FALSE(f.group.Button(2)->Checked());
    EXPECT_EQ(f.log, "state null ");
    f.log.clear();
    // The group is already null, so -1 fires nothing.
    f.group.SetItemIndex(-1);
    EXPECT_EQ(f.log, "");
}

TEST(RadioGroup, NullOfAnEmptyGroupCannotBeCleared)
{
    TKrvRadioGroup group;
    // With no items there is nothing to select, so clearing null leaves the index at -1.
    group.SetNull(false);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    // With items, clearing null selects the first one.
    group.SetNull(false);
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(group.AsVariant(), QVariant(0));
    group.SetNull(true);
    // A null group gives an invalid QVariant and a null nullable.
    EXPECT_FALSE(group.AsVariant().isValid());
    EXPECT_TRUE(group.AsNullable().IsNull());
}

TEST(RadioGroup, ARefusedChangeKeepsThePreviousItem)
{
    GroupForm f(3);
    f.group.SetItemIndex(0);
    f.log.clear();
    int seenIndex = -2;
    // The handler sees the proposed index and refuses it by setting allow to false.
    f.group.OnBeforeChange = [&](QObject *, int newIndex, bool &allow) {
        seenIndex = f.group.ItemIndex();
        EXPECT_EQ(newIndex, 2);
        allow = false;
    };
    QTest::mouseClick(f.group.Button(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The new item is already selected while the handler runs; refusing switches back, so two
    // state changes fire and no click.
    EXPECT_EQ(seenIndex, 2); // selected for the duration of the handler
    EXPECT_EQ(f.group.ItemIndex(), 0);
    EXPECT_EQ(f.log, "state state ");
    f.group.OnBeforeChange = nullptr;
    f.log.clear();
    QTest::mouseClick(f.group.Button(1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(f.group.ItemIndex(), 1);
    // An allowed click fires one state change and then the click, and the group takes the focus.
    EXPECT_EQ(f.log, "state click ");
    EXPECT_TRUE(f.group.hasFocus());
}

TEST(RadioGroup, RemovingItemsSelectsTheLastRemaining)
{
    GroupForm f(5);
    f.group.SetItemIndex(4);
    // Index 4 no longer exists with two items, so the last remaining item, 1, is selected and its
    // button is checked.
    f.group.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(f.group.ItemIndex(), 1);
    EXPECT_EQ(f.group.ButtonCount(), 2);
    EXPECT_TRUE(f.group.Button(1)->Checked());
    EXPECT_EQ(f.group.Button(1)->Caption(), QStringLiteral("b"));
}

TEST(RadioGroup, KeysEscCtrlNAndArrows)
{
    GroupForm f(3);
    f.group.SetItemIndex(1);
    f.before.setFocus();
    // Tabbing into the group focuses the button of the selected item, index 1.
    QTest::keyClick(&f.before, Qt::Key_Tab);
    ASSERT_TRUE(f.group.hasFocus());
    EXPECT_EQ(f.group.FocusButtonIndex(), 1);
    // Down both moves and selects, from 1 to 2.
    QTest::keyClick(&f.group, Qt::Key_Down);
    EXPECT_EQ(f.group.ItemIndex(), 2);
    // Ctrl+N makes the group null; keyboard null is allowed by default.
    QTest::keyClick(&f.group, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(f.group.Null());
    f.ui.InputSettings()->SetEscAsUndo(true);
    f.log.clear();
    // Esc restores the index the group had on entry, 1, not the last one before null.
    QTest::keyClick(&f.group, Qt::Key_Escape);
    EXPECT_EQ(f.group.ItemIndex(), 1);
    EXPECT_EQ(f.log, "state null "); // the entry index is selected again with its events
}

TEST(RadioGroup, ReadOnlyAndItemEnabling)
{
    GroupForm f(3);
    // Item 1 is reported disabled; the group asks this handler when it is enabled.
    f.group.OnItemEnabled = [](QObject *, int index, bool &enabled) { enabled = index != 1; };
    f.group.setEnabled(false);
    // Disabling and enabling again makes the group ask the handler for every item.
    f.group.setEnabled(true);
    EXPECT_TRUE(f.group.Button(0)->isEnabled());
    EXPECT_FALSE(f.group.Button(1)->isEnabled());
    int roChanges = 0;
    f.group.OnReadOnlyChange = [&](QObject *) { ++roChanges; };
    // Read-only fires one change event and passes read-only on to the buttons.
    f.group.SetReadOnly(true);
    EXPECT_EQ(roChanges, 1);
    EXPECT_TRUE(f.group.Button(2)->ReadOnly());
    QTest::mouseClick(f.group.Button(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The click on a read-only button leaves the group null, as it was.
    EXPECT_TRUE(f.group.Null());
}

TEST(RadioGroup, ItemColourHandlerOverridesPerState)
{
    GroupForm f(2);
    TKrvColorSection *colors = f.ui.ColorSettings();
    // The handler replaces only the normal colour of item 0; the other two colours are left
    // untouched.
    f.group.OnItemColor = [](QObject *, int index, TColor &normal, TColor &, TColor &) {
        if (index == 0)
            normal = RGBColor(1, 2, 3);
    };
    f.group.Button(0)->repaint();
    // Rendering asks the group; the handler's colour reaches the caption.
    QImage img = f.group.Button(0)->grab().toImage();
    bool found = false;
    for (int y = 0; y < img.height() && !found; ++y)
        for (int x = 0; x < img.width() && !found; ++x)
            found = img.pixelColor(x, y) == QColor(1, 2, 3);
    EXPECT_TRUE(found);
    (void)colors;
}

TEST(Lines, ThicknessSetsTheSizeAndTheLineSitsAtHalfOfIt)
{
    QWidget parent;
    parent.resize(100, 100);
    TKrvHLine line(&parent);
    // A parented horizontal line defaults to 65 by 1.
    EXPECT_EQ(line.size(), QSize(65, 1));
    line.SetLineColor(RGBColor(255, 0, 0));
    // Setting the thickness changes the height to match.
    line.SetLineThickness(3);
    EXPECT_EQ(line.height(), 3);
    const QImage img = line.grab().toImage();
    // All three rows at x = 10 are filled with the line colour.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(img.pixelColor(10, y), QColor(255, 0, 0)) << y;
    // Resizing the height also sets the thickness, so the two stay in step.
    line.resize(65, 5);
    EXPECT_EQ(line.LineThickness(), 5);
    TKrvVLine v(&parent);
    // The vertical line is the transpose: 1 by 65, thickness as width, default colour
    // clWindowText.
    EXPECT_EQ(v.size(), QSize(1, 65));
    v.SetLineThickness(2);
    EXPECT_EQ(v.width(), 2);
    EXPECT_EQ(v.LineColor(), clWindowText);
}

} // namespace

TEST(RadioGroup, ButtonsStayFocuslessAndTransparent)
{
    GroupForm f(3);
    // Toggling read-only and transparency on and off must not leave the buttons focusable or
    // opaque.
    f.group.SetReadOnly(true);
    f.group.SetReadOnly(false);
    f.group.SetTransparent(true);
    f.group.SetTransparent(false);
    f.group.SetItemIndex(1);
    for (int i = 0; i < f.group.ButtonCount(); ++i) {
        SCOPED_TRACE(i);
        // The buttons never take the focus; the group handles focus for them.
        EXPECT_EQ(f.group.Button(i)->focusPolicy(), Qt::NoFocus);
        // The buttons stay transparent after the group's transparency is switched off again.
        EXPECT_TRUE(f.group.Button(i)->Transparent());
    }
}

// In a layout with room to spare, check boxes get the size of their box and caption, and a line
// keeps its thickness while it stretches along the form.
TEST(Layouts, CheckBoxesAndLinesKeepTheirShape)
{
    QWidget form;
    // The layout is owned by the form and reparents each added widget to it, so the raw new calls
    // are freed with the form.
    auto *layout = new QVBoxLayout(&form);
    auto *box = new TKrvCheckBox;
    box->SetCaption(QStringLiteral("Copy result to clipboard"));
    auto *line = new TKrvHLine;
    line->SetLineThickness(2);
    auto *vline = new TKrvVLine;
    layout->addWidget(box);
    layout->addWidget(line);
    layout->addWidget(vline);
    // The stretch takes the spare height, so the widgets keep their preferred heights.
    layout->addStretch();
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const QFontMetrics fm(box->font());
    // The box is at least 20 pixels high, or the font's height if taller.
    EXPECT_GE(box->height(), std::max(20, fm.height()));
    // The width covers the caption plus the box beside it.
    EXPECT_GT(box->width(), fm.horizontalAdvance(box->Caption()));
    EXPECT_EQ(line->LineThickness(), 2);
    // The horizontal line stretches across most of the 400-pixel form while keeping thickness 2.
    EXPECT_GT(line->width(), 300);
    EXPECT_EQ(vline->LineThickness(), 1);
    EXPECT_GT(vline->height(), 0);
}
