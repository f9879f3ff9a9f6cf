/*
 * Checks the shared UI control's notifications and defaults, plus the colour section's state rules
 * and colour conversions. The fixture registers a Listener and hooks every section event so that
 * each notice appends a word to one log string, which makes the order visible: listeners, then the
 * section's own event, then OnChange. Further tests show that input changes bypass the listeners,
 * that nested update brackets and loading fold all changes into one notice with no section event,
 * and that sections report their defaults and reset.
 */
#include "KrvWidgetsUICtrls.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <string>

namespace {

// A component that counts change notices and, once given a log, records them there.
class Listener : public QObject, public IKrvComponent {
public:
    // Null until SetUp assigns it; notices before then only raise the count.
    std::string *log = nullptr;
    int changes = 0;
    void ComponentDestroyed(QObject *) override {}
    void ComponentChanged(QObject *) override
    {
        ++changes;
        if (log)
            *log += "listeners ";
    }
    // Returns an empty string; the tests never read it.
    QString ComponentVersion() const override { return {}; }
};

struct UICtrlFixture : ::testing::Test {
    TKrvUICtrl ui;
    Listener listener;
    std::string log;
    void SetUp() override
    {
        // Registration comes before the log is attached and the events are hooked; nothing changes
        // in between, so the log starts empty.
        ui.RegisterForNotification(&listener);
        listener.log = &log;
        ui.OnChange = [this](QObject *) { log += "OnChange "; };
        ui.OnColorSettingsChange = [this](QObject *) { log += "OnColor "; };
        ui.OnInputSettingsChange = [this](QObject *) { log += "OnInput "; };
        ui.OnDrawSettingsChange = [this](QObject *) { log += "OnDraw "; };
        ui.OnCalendarSettingsChange = [this](QObject *) { log += "OnCalendar "; };
    }
};

TEST_F(UICtrlFixture, ASectionChangeTellsListenersThenTheSectionEventThenOnChange)
{
    ui.ColorSettings()->SetFocusColor(RGBColor(1, 2, 3));
    EXPECT_EQ(log, "listeners OnColor OnChange ");
    log.clear();
    // Setting the value it already has sends no notice at all.
    ui.ColorSettings()->SetFocusColor(RGBColor(1, 2, 3)); // equal: nothing
    EXPECT_EQ(log, "");
    ui.CalendarSettings()->SetISOMode(true);
    EXPECT_EQ(log, "listeners OnCalendar OnChange ");
}

TEST_F(UICtrlFixture, InputChangesSkipTheListeners)
{
    ui.InputSettings()->SetEscAsUndo(true);
    EXPECT_EQ(log, "OnInput OnChange ");
    // The listener's count proves the input section never notifies registered components.
    EXPECT_EQ(listener.changes, 0);
}

TEST_F(UICtrlFixture, AnUpdateBracketNotifiesOnceAtItsOutermostEnd)
{
    ui.BeginUpdate();
    ui.BeginUpdate();
    ui.ColorSettings()->SetHotColor(RGBColor(9, 9, 9));
    ui.DrawSettings()->SetBoxWidth(20);
    ui.EndUpdate();
    EXPECT_EQ(log, "");
    ui.EndUpdate();
    // Only the outermost EndUpdate notifies, once, with no OnColor or OnDraw even though two
    // sections changed.
    EXPECT_EQ(log, "listeners OnChange ");
    // Changes made inside the bracket still take effect at once.
    EXPECT_EQ(ui.DrawSettings()->BoxWidth(), 20);
}

TEST_F(UICtrlFixture, NothingIsNotifiedWhileLoadingAndLoadedNotifiesOnce)
{
    ui.SetLoading(true);
    ui.ColorSettings()->SetShowHotTracking(true);
    EXPECT_EQ(log, "");
    ui.Loaded();
    // Loaded() ends loading and sends the one notice held back.
    EXPECT_EQ(log, "listeners OnChange ");
}

TEST_F(UICtrlFixture, SectionDefaultsAndReset)
{
    EXPECT_TRUE(ui.InputSettings()->AllDefaults());
    EXPECT_TRUE(ui.InputSettings()->AllowKbdNull());
    EXPECT_TRUE(ui.InputSettings()->NumPadDecimal());
    // A TColor holds 0x00BBGGRR, so the low byte is red.
    EXPECT_EQ(ui.ColorSettings()->FocusColor(), 0xE0FFFF);    // red 255, green 255, blue 224
    EXPECT_EQ(ui.ColorSettings()->HotColor(), 0xD4FF7F);      // red 127, green 255, blue 212
    EXPECT_EQ(ui.ColorSettings()->ReadOnlyColor(), 0xFFFFF0); // red 240, green 255, blue 255
    // The same value written as a hex bit pattern and as a signed integer: 0xFF000005 is
    // 4278190085, and 4278190085 − 4294967296 = −16777211.
    EXPECT_EQ(ui.ColorSettings()->NormalColor(), static_cast<TColor>(0xFF000005));
    EXPECT_EQ(ui.ColorSettings()->NormalColor(), -16777211);
    EXPECT_EQ(ui.CalendarSettings()->WeekEndDays(), DayBit(1) | DayBit(7));
    EXPECT_EQ(ui.DrawSettings()->BoxWidth(), 18);
    EXPECT_EQ(ui.FontListSettings()->FontSample(), QStringLiteral("AaBb"));
    ui.ColorListSettings()->SetShowBoxWidth(10);
    EXPECT_FALSE(ui.ColorListSettings()->AllDefaults());
    log.clear();
    // Reset counts as one change and notifies like a setter.
    ui.ColorListSettings()->Reset();
    EXPECT_TRUE(ui.ColorListSettings()->AllDefaults());
    EXPECT_EQ(log, "listeners OnChange ");
}

// The state fields are, in order, enabled, read-only, focused and hot, as the case names show.
// Precedence runs disabled, read-only, focused, hot, then normal, and the frame is highlighted in
// every state except normal and disabled.
TEST(ColorSection, StateRulesTakeTheFirstApplicableStateAndSkipNone)
{
    TKrvColorSection s;
    s.SetShowHotTracking(true);
    struct Case {
        const char *name;
        TKrvControlState state;
        TColor background;
        TColor frame;
    };
    const TColor focus = s.FocusColor();
    // clang-format off
    const Case cases[] = {
        {"normal",                {true,  false, false, false}, clWindow,         clWindowFrame},
        {"hot",                   {true,  false, false, true},  s.HotColor(),     clHighlight},
        {"focused beats hot",     {true,  false, true,  true},  focus,            clHighlight},
        {"read-only beats focus", {true,  true,  true,  false}, s.ReadOnlyColor(), clHighlight},
        {"disabled beats all",    {false, true,  true,  true},  clBtnFace,        clInactiveBorder},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.BackgroundColor(c.state), c.background);
        EXPECT_EQ(s.FrameColor(c.state), c.frame);
    }
    // Hot tracking off: the mouse changes nothing.
    s.SetShowHotTracking(false);
    EXPECT_EQ(s.BackgroundColor({true, false, false, true}), clWindow);
    // clNone skips the state; clDefault stands for the state's built-in default.
    s.SetFocusColor(clNone);
    // clNone removes the focus colour from the rules, so the next applicable state, normal,
    // decides.
    EXPECT_EQ(s.BackgroundColor({true, false, true, false}), clWindow);
    s.SetFocusColor(clDefault);
    EXPECT_EQ(s.BackgroundColor({true, false, true, false}), RGBColor(255, 255, 224));
    s.SetNormalColor(clNone);
    // When even the normal colour is clNone, the result itself is clNone.
    EXPECT_EQ(s.BackgroundColor({true, false, false, false}), clNone);
}

TEST(ColorSection, FontColourFollowsTheSignOnlyWhenAsked)
{
    TKrvColorSection s;
    // Sign colours apply only when ShowSignDifference is on: red for negative, navy for positive,
    // and the default text colour for zero.
    EXPECT_EQ(s.FontColor(-1), clWindowText);
    s.SetShowSignDifference(true);
    EXPECT_EQ(s.FontColor(-1), RGBColor(255, 0, 0));
    EXPECT_EQ(s.FontColor(1), RGBColor(0, 0, 128));
    EXPECT_EQ(s.FontColor(0), clWindowText);
}

TEST(Graphics, ColourValuesMapOntoQtColours)
{
    QPalette pal;
    pal.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    pal.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    // System colours read the palette's Active group, so those two roles are set there.
    EXPECT_EQ(ColorToQColor(clWindow, pal), QColor(1, 2, 3));
    EXPECT_EQ(ColorToQColor(clHighlight, pal), QColor(4, 5, 6));
    EXPECT_EQ(ColorToQColor(RGBColor(255, 128, 0), pal), QColor(255, 128, 0));
    EXPECT_EQ(ColorToQColor(0x0000FF, pal), QColor(255, 0, 0)); // 0x00BBGGRR: red is the low byte
    // clNone, clDefault and an unmapped system colour all give an invalid QColor.
    EXPECT_FALSE(ColorToQColor(clNone, pal).isValid());
    EXPECT_FALSE(ColorToQColor(clDefault, pal).isValid());
    EXPECT_FALSE(ColorToQColor(SystemColor(200), pal).isValid());
    EXPECT_EQ(QColorToColor(QColor(10, 20, 30)), RGBColor(10, 20, 30));
}

} // namespace
