/*
 * Tests a family of value edits, spin edits and a labelled edit by driving them the way a user
 * would: set a value, type text, leave the control, then check the value, any message shown and
 * where the focus went. Each case builds a fresh EditForm around one edit and collects the
 * messages it raises, so cases share no widget state. RunLeaveCases runs table-driven rows of
 * typed text against the value and message expected after leaving. FixedFormatter pins the locale
 * and separators so that typed dates, times and numbers read the same on any host. Expected
 * messages are built with Limit and Unreadable, which use the same texts the edits show.
 */
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvResourcesGlobals.h"
#include "KrvResourcesMath.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsEditsDuration.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsSpinEditsDate.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>
#include <vector>

#include "EditsTestHelpers.h"

namespace {

// Builds an expected limit message: the resource's math string, one space, then the limit as the
// edit formats it, such as "100.0000" for a float edit's upper limit.
QString Limit(TKrvResMath res, const QString &limit)
{
    return MathString(res) + u' ' + limit;
}

// The static local is filled on the first call, and the returned reference stays valid for the
// whole test run.
const QString &Unreadable()
{
    static const QString text = KrvEditTexts::UnreadableMessage();
    return text;
}

// A formatter with fixed regional texts, so that typed dates and times do not depend on the host.
struct FixedFormatter : TKrvFormatter {
    // With ',' as the thousand separator and '.' as the decimal separator, "1,2.5" reads as 12.5
    // whatever the host's regional settings are.
    FixedFormatter()
    {
        FormatSettings()->SetLocaleName(QStringLiteral("en_GB"));
        FormatSettings()->SetDecimalSeparator(u'.');
        FormatSettings()->SetThousandSeparator(u',');
    }
};

template <typename V>
struct LeaveCase {
    const char *name;
    QString typed;
    V value;         // after leaving
    QString message; // told to the user; empty: nothing, and the focus moves on
};

// Floating types are compared as doubles within 1e-9, so a long double result that differs only in
// its last bits still passes. Every other type needs only operator==.
template <typename V>
void ExpectSameValue(const V &actual, const V &expected)
{
    if constexpr (std::is_floating_point_v<V>)
        EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), 1e-9);
    else
        EXPECT_TRUE(actual == expected);
}

// Types each case into an edit holding initial, leaves it and checks value, message and focus: a
// refused text keeps the value held before and the text typed, and keeps the focus.
template <typename Edit, typename V, typename Setup>
void RunLeaveCases(const std::vector<LeaveCase<V>> &cases, const V &initial, Setup &&setup)
{
    // Each row gets a new form and edit. setup runs before SetValue(initial), so the initial value
    // is set under the row's formatter and bounds.
    for (const LeaveCase<V> &c : cases) {
        SCOPED_TRACE(c.name);
        EditForm<Edit> f;
        setup(f.edit);
        f.edit.SetValue(initial);
        f.TypeAndLeave(c.typed);
        ExpectSameValue<V>(f.edit.Value(), c.value);
        EXPECT_EQ(f.messages.Joined(), c.message);
        // The focus stays in the edit exactly when a message was expected. On a refusal, the typed
        // text must also be left in place for the user to correct.
        EXPECT_EQ(f.edit.hasFocus(), !c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(f.edit.text(), c.typed);
        }
    }
}

// With the default bounds inactive, a value past the 32-bit range is kept as typed.
TEST(EditFamily, Int64Edit)
{
    TKrvInt64Bounds b;
    RunLeaveCases<TKrvInt64Edit, std::int64_t>(
        {
            {"beyond 32 bits", QStringLiteral("5000000000"), 5000000000LL, {}},
            {"unreadable", QStringLiteral("5-"), 7, Unreadable()},
        },
        7, [](TKrvInt64Edit &) {});
    // Activating the bounds with no other setting forces 5000000000 down to 100 with no message.
    // The default upper limit is therefore 100, and forcing is the default behaviour.
    RunLeaveCases<TKrvInt64Edit, std::int64_t>(
        {
            {"forced", QStringLiteral("5000000000"), 100, {}},
        },
        7, [](TKrvInt64Edit &e) { e.Bounds()->SetActive(true); });
}

TEST(EditFamily, FloatEdit)
{
    FixedFormatter fmt;
    // Turning forcing off and exceptions on makes an out-of-range value get refused with a limit
    // message rather than clamped. The limits 0 and 100 are shown with four decimals.
    auto bounded = [&](TKrvFloatEdit &e) {
        e.SetFormatter(&fmt);
        e.Bounds()->SetActive(true);
        e.Bounds()->SetForceBounds(false);
        e.Bounds()->SetUseException(true);
    };
    RunLeaveCases<TKrvFloatEdit, Extended>(
        {
            {"decimal", QStringLiteral("12.5"), 12.5L, {}},
            {"grouped", QStringLiteral("1,2.5"), 12.5L, {}},
            {"above", QStringLiteral("150"), 2, Limit(rmValueAboveUpperLimit, QStringLiteral("100.0000"))},
            {"below", QStringLiteral("-0.5"), 2, Limit(rmValueBelowLowerLimit, QStringLiteral("0.0000"))},
            {"unreadable", QStringLiteral("1.2.3"), 2, Unreadable()},
        },
        2, bounded);
    // With a scale factor of 100 and scaled display, typed text is divided by 100: "50" gives 0.5,
    // and "1.5e3" (1500) gives 15. Scientific notation is read only because it is allowed here.
    RunLeaveCases<TKrvFloatEdit, Extended>(
        {
            {"scaled", QStringLiteral("50"), 0.5L, {}},
            {"scaled scientific", QStringLiteral("1.5e3"), 15, {}},
        },
        2, [&](TKrvFloatEdit &e) {
            e.SetFormatter(&fmt);
            e.SetAllowSciNotation(true);
            e.SetScaleFactor(100);
            e.SetDisplayScaled(true);
        });
}

// With full accuracy, leaving without editing keeps the exact third even though only 0.3333 is
// shown. With full accuracy off, leaving rereads the shown text, so the value becomes 0.3333.
TEST(EditFamily, FloatEditKeepsFullAccuracyThroughFocusChanges)
{
    EditForm<TKrvFloatEdit> f;
    const Extended third = 1.0L / 3;
    f.edit.SetAsFloat(third);
    EXPECT_EQ(f.edit.text().size(), 6) << "0.3333 in the host's decimal separator";
    f.Leave();
    EXPECT_EQ(f.edit.AsFloat(), third);
    f.edit.SetFullAccuracy(false);
    f.Leave();
    EXPECT_NEAR(static_cast<double>(f.edit.AsFloat()), 0.3333, 1e-12);
}

TEST(EditFamily, HexEdit)
{
    // Active default bounds force five hex digits down to 0xFFFF. Nine hex digits need 36 bits and
    // are refused as unreadable rather than forced, so the value stays 3.
    RunLeaveCases<TKrvHexEdit, std::uint32_t>(
        {
            {"mixed case", QStringLiteral("1aF"), 0x1AFu, {}},
            {"forced", QStringLiteral("FFFFF"), 0xFFFFu, {}},
            {"beyond 32 bits", QStringLiteral("FFFFFFFFF"), 3u, Unreadable()},
        },
        3u, [](TKrvHexEdit &e) { e.Bounds()->SetActive(true); });
    EditForm<TKrvHexEdit> f;
    // With zero padding on, the value shows as eight hex digits. AsBinary has no leading zeros:
    // 0x1AF gives 110101111.
    f.edit.SetAsFixedUInt(0x1AF);
    EXPECT_EQ(f.edit.text(), QStringLiteral("000001AF"));
    EXPECT_EQ(f.edit.AsBinary(), QStringLiteral("110101111"));
    f.edit.SetZeroPad(false);
    EXPECT_EQ(f.edit.text(), QStringLiteral("1AF"));
    // Typing filters the keys as they arrive: 'x', '-' and 'G' are dropped and only the hex digit
    // '9' is kept.
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("x-G9"));
    EXPECT_EQ(f.edit.text(), QStringLiteral("9"));
    EXPECT_EQ(f.edit.maxLength(), 20);
}

TEST(EditFamily, YearEdit)
{
    // The limits are set to plus and minus 9999, and out-of-range years are refused with a message
    // instead of being clamped.
    auto bounded = [](TKrvYearEdit &e) {
        e.Bounds()->SetLower(-9999);
        e.Bounds()->SetUpper(9999);
        e.Bounds()->SetActive(true);
        e.Bounds()->SetForceBounds(false);
        e.Bounds()->SetUseException(true);
    };
    RunLeaveCases<TKrvYearEdit, std::int32_t>(
        {
            {"valid", QStringLiteral("1999"), 1999, {}},
            {"above", QStringLiteral("12000"), 2000, Limit(rmValueAboveUpperLimit, QStringLiteral("9999"))},
        },
        2000, bounded);
    // With the era display on, there is no year zero: 1 BC is 0, so 44 BC reads as -43. The same
    // year can also be typed directly as -43 once negatives are allowed.
    RunLeaveCases<TKrvYearEdit, std::int32_t>(
        {
            {"era word", QStringLiteral("44 BC"), -43, {}},
            {"negative", QStringLiteral("-43"), -43, {}},
            {"unreadable", QStringLiteral("4-4"), 2000, Unreadable()},
        },
        2000, [](TKrvYearEdit &e) {
            e.SetAllowNegatives(true);
            e.SetUseEraDisplay(true);
        });
    // A new year edit starts at the current year, with negatives not allowed.
    EditForm<TKrvYearEdit> f;
    EXPECT_EQ(f.edit.Year(), ThisYear());
    EXPECT_FALSE(f.edit.AllowNegatives());
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("-12 BC"));
    EXPECT_EQ(f.edit.text(), QStringLiteral("12")) << "no sign and no era word without their settings";
}

TEST(EditFamily, RefDateEdit)
{
    FixedFormatter fmt;
    // This separate bounds object shares the formatter only to produce the expected limit text for
    // 730120. It is not attached to any edit.
    TKrvRefDateBounds limits;
    limits.SetFormatter(&fmt);
    const TKrvRefDate march12 = GregorianYMDToRefDate(2024, 3, 12);
    auto linked = [&](TKrvRefDateEdit &e) {
        e.SetFormatter(&fmt);
        e.Bounds()->SetActive(true);
    };
    // The active default bounds have a lower limit of 730120 and force "1/1/1990" up to it. A day
    // that does not exist and a word with no date both leave the value at 740000.
    RunLeaveCases<TKrvRefDateEdit, TKrvRefDate>(
        {
            {"digits", QStringLiteral("12/03/2024"), march12, {}},
            {"month name", QStringLiteral("12 Mar 2024"), march12, {}},
            {"forced to the first day", QStringLiteral("1/1/1990"), 730120, {}},
            {"no such day", QStringLiteral("31/02/2024"), 740000, Unreadable()},
            {"no date at all", QStringLiteral("soon"), 740000, Unreadable()},
        },
        740000, linked);
    // The same typed date, with forcing off and exceptions on, is refused with a below-lower-limit
    // message, and the old value is kept.
    RunLeaveCases<TKrvRefDateEdit, TKrvRefDate>(
        {
            {"refused", QStringLiteral("1/1/1990"), 740000,
             Limit(rmValueBelowLowerLimit, limits.LimitText(730120))},
        },
        740000, [&](TKrvRefDateEdit &e) {
            linked(e);
            e.Bounds()->SetForceBounds(false);
            e.Bounds()->SetUseException(true);
        });
    // The formatter's calendar is the one dates are shown and typed in.
    EditForm<TKrvRefDateEdit> f;
    // A new edit starts at today's Gregorian date.
    EXPECT_EQ(f.edit.AsRefDate(), GregorianYMDToRefDate(TodayAsYMD()));
    EXPECT_EQ(f.edit.CalendarTypeUsed(), krvGregorian);
    f.edit.SetFormatter(&fmt);
    f.edit.SetAsRefDate(march12);
    const QString gregorian = f.edit.text();
    // Only the formatter's calendar changes here, yet the edit's calendar and shown text follow it
    // without the value being set again.
    fmt.DateSettings()->SetCalendarType(krvJulian);
    EXPECT_EQ(f.edit.CalendarTypeUsed(), krvJulian);
    EXPECT_NE(f.edit.text(), gregorian);
    f.TypeAndLeave(QStringLiteral("29/02/2023")); // a Julian leap day? no: 2023 has none
    EXPECT_EQ(f.messages.Count(), 1);
    f.TypeAndLeave(QStringLiteral("29/02/2100")); // the Julian calendar has it
    // The count is still 1, so 29 February 2100 was accepted: 2100 is divisible by 4, which makes
    // it a Julian leap year even though it is not a Gregorian one.
    EXPECT_EQ(f.messages.Count(), 1);
    EXPECT_EQ(f.edit.AsRefDate(), JulianYMDToRefDate(2100, 2, 29));
}

TEST(EditFamily, TimeEdit)
{
    FixedFormatter fmt;
    // Times are fractions of a day, so 09:15 is 9.25/24. The active default bounds force 14:30
    // down to noon (0.5), and "25:99" is refused, leaving 0.25 (06:00).
    RunLeaveCases<TKrvTimeEdit, TDateTime>(
        {
            {"valid", QStringLiteral("09:15"), 9.25 / 24, {}},
            {"forced to noon", QStringLiteral("14:30"), 0.5, {}},
            {"unreadable", QStringLiteral("25:99"), 0.25, Unreadable()},
        },
        0.25, [&](TKrvTimeEdit &e) {
            e.SetFormatter(&fmt);
            e.Bounds()->SetActive(true);
        });
    EditForm<TKrvTimeEdit> f;
    f.edit.SetAsDateTime(45000.75);
    EXPECT_DOUBLE_EQ(f.edit.AsDateTime(), 0.75) << "only the time of day is kept";
}

TEST(EditFamily, DurationEdit)
{
    FixedFormatter fmt;
    // Durations are counted in days. "1:12" reads as days and hours, and "36 hours" also gives 1.5
    // days. A leading minus makes the duration negative, as in "-0:12", which gives -0.5.
    RunLeaveCases<TKrvDurationEdit, TKrvDuration>(
        {
            {"grouped", QStringLiteral("1:12"), TKrvDuration(1.5), {}},
            {"in hours", QStringLiteral("36 hours"), TKrvDuration(1.5), {}},
            {"negative", QStringLiteral("-0:12"), TKrvDuration(-0.5), {}},
            {"unreadable", QStringLiteral("1:x"), TKrvDuration(2.0), Unreadable()},
            {"no number", QStringLiteral("days"), TKrvDuration(2.0), Unreadable()},
        },
        TKrvDuration(2.0), [&](TKrvDurationEdit &e) { e.SetFormatter(&fmt); });
    EditForm<TKrvDurationEdit> f;
    f.edit.SetFormatter(&fmt);
    EXPECT_TRUE(f.edit.AsDuration().IsZero());
    // By default, 36 hours is shown as days:hours:minutes:seconds with two decimals. The ddH
    // display shows the same value as 36.00 hours, which is 2160 minutes.
    f.edit.SetAsHours(36);
    EXPECT_EQ(f.edit.text(), QStringLiteral("1:12:00:00.00 days"));
    f.edit.SetDurationDisplay(ddH);
    EXPECT_EQ(f.edit.text(), QStringLiteral("36.00 hours"));
    EXPECT_EQ(f.edit.AsMinutes(), 2160);
    EXPECT_EQ(f.edit.Sign(), 1);
    // Leaving with empty text sets the edit to null.
    f.TypeAndLeave(QString());
    EXPECT_TRUE(f.edit.Null()) << "zero does not show empty, so empty text is null";
}

// Every value edit: the null state shows its text, reads as the type's zero and a null nullable,
// and leaving it changes nothing.
TEST(EditFamily, NullStateOfEveryEdit)
{
    QWidget form;
    // All the edits are children of form, which deletes them. Their order matters, because indices
    // 5 and 8 are later cast to the year and duration edits.
    std::vector<TKrvBaseEdit *> edits = {new TKrvEdit(&form),        new TKrvIntEdit(&form),
                                         new TKrvInt64Edit(&form),   new TKrvFloatEdit(&form),
                                         new TKrvHexEdit(&form),     new TKrvYearEdit(&form),
                                         new TKrvRefDateEdit(&form), new TKrvTimeEdit(&form),
                                         new TKrvDurationEdit(&form)};
    EditMessageCatcher messages;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        TKrvBaseEdit *e = edits[i];
        SCOPED_TRACE(i);
        // In the null state, the widget shows the global empty text while Text() reads empty and
        // AsVariant is invalid. DoExit accepts leaving and keeps the edit null.
        e->SetNull(true);
        EXPECT_EQ(e->text(), GlobalString(rgEmpty));
        EXPECT_EQ(e->Text(), QString());
        EXPECT_FALSE(e->AsVariant().isValid());
        EXPECT_TRUE(e->DoExit());
        EXPECT_TRUE(e->Null());
        // Setting any value through a variant clears the null state. Clear then restores it, with
        // truly empty widget text.
        e->SetAsVariant(QVariant(7));
        EXPECT_FALSE(e->Null());
        e->Clear();
        EXPECT_TRUE(e->Null());
        EXPECT_EQ(e->text(), QString());
    }
    // One catcher covers every edit in the loop, and none of the null handling may raise a
    // message.
    EXPECT_EQ(messages.Count(), 0);
    auto *year = static_cast<TKrvYearEdit *>(edits[5]);
    // A null year reads as 0 and as a null nullable, and a null duration reads as 0 days.
    EXPECT_EQ(year->AsInteger(), 0);
    EXPECT_TRUE(year->AsNullable().IsNull());
    auto *duration = static_cast<TKrvDurationEdit *>(edits[8]);
    EXPECT_EQ(duration->AsDays(), 0);
}

TEST(TextEdit, LeavingTrimsAndKeepsEveryCharacter)
{
    EditForm<TKrvEdit> f;
    // By default, leaving trims only trailing spaces, so the leading spaces stay. SetTrimLeading
    // adds trimming at the front, and the change still counts as a modification.
    f.TypeAndLeave(QStringLiteral("  two words  "));
    EXPECT_EQ(f.edit.Text(), QStringLiteral("  two words"));
    f.edit.SetTrimLeading(true);
    f.TypeAndLeave(QStringLiteral("  x  "));
    EXPECT_EQ(f.edit.Text(), QStringLiteral("x"));
    EXPECT_TRUE(f.edit.isModified());
    f.edit.SetNumbersOnly(true);
    f.edit.selectAll();
    // In numbers-only mode, letters are dropped as they are typed, without raising a message.
    QTest::keyClicks(&f.edit, QStringLiteral("a1b2"));
    EXPECT_EQ(f.edit.text(), QStringLiteral("12"));
    EXPECT_EQ(f.messages.Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Spin edits

TEST(SpinRange, StepsPagesAndWrapping)
{
    // The default range is 0 to 100. Without wrapping, a page clamps at the limit. With wrapping,
    // a page clamps at the limit unless it starts there (95 goes to 100), and only a step or page
    // from the limit itself jumps to the opposite end. A value below the range, even one past 32
    // bits, maps to 100 while wrapping is on.
    TKrvSpinRange r;
    EXPECT_EQ(r.PageUp(95), 100);
    EXPECT_EQ(r.PageUp(100), 100);
    EXPECT_EQ(r.Up(100), 100);
    EXPECT_EQ(r.PageDown(5), 0);
    r.Wrap = true;
    EXPECT_EQ(r.PageUp(95), 100);
    EXPECT_EQ(r.PageUp(100), 0);
    EXPECT_EQ(r.PageDown(0), 100);
    EXPECT_EQ(r.Up(100), 0);
    EXPECT_EQ(r.Down(0), 100);
    EXPECT_EQ(r.Range(-2147483649LL), 100);
}

TEST(SpinEdit, KeysAndButtonsAtTheLimits)
{
    EditForm<TKrvSpinEdit> f;
    // These counters span all the cases below. Two Up key presses count as two up clicks, even the
    // one at the top that leaves the value at 100.
    int ups = 0, downs = 0, clicks = 0;
    f.edit.OnUpClick = [&](QObject *) { ++ups; };
    f.edit.OnDownClick = [&](QObject *) { ++downs; };
    f.edit.OnClick = [&](QObject *) { ++clicks; };
    struct Case {
        const char *name;
        bool wrap;
        std::int32_t from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::int32_t to;
    };
    // clang-format off
    const Case cases[] = {
        {"page up near the top",    false, 95,  Qt::Key_PageUp,   Qt::NoModifier,      100},
        {"page up at the top",      false, 100, Qt::Key_PageUp,   Qt::NoModifier,      100},
        {"page up wraps",           true,  100, Qt::Key_PageUp,   Qt::NoModifier,        0},
        {"page down wraps",         true,  0,   Qt::Key_PageDown, Qt::NoModifier,      100},
        {"up at the top",           false, 100, Qt::Key_Up,       Qt::NoModifier,      100},
        {"up wraps",                true,  100, Qt::Key_Up,       Qt::NoModifier,        0},
        {"down",                    false, 50,  Qt::Key_Down,     Qt::NoModifier,       49},
        {"ctrl+page up",            false, 3,   Qt::Key_PageUp,   Qt::ControlModifier, 100},
        {"ctrl+page down",          false, 97,  Qt::Key_PageDown, Qt::ControlModifier,   0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.edit.SetWrap(c.wrap);
        f.edit.SetValue(c.from);
        // Ctrl with a page key jumps straight to the limit, so 3 goes to 100 and 97 goes to 0.
        QTest::keyClick(&f.edit, c.key, c.mods);
        EXPECT_EQ(f.edit.Value(), c.to);
        EXPECT_EQ(f.edit.text(), QString::number(c.to));
    }
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 3);

    // The typed text is read before stepping.
    f.edit.SetWrap(false);
    f.edit.selectAll();
    QTest::keyClicks(&f.edit, QStringLiteral("20"));
    // The typed "20" has not been left yet. The up button reads it first, then steps from 20 to
    // 21.
    QTest::mouseClick(f.edit.Button()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(f.edit.Value(), 21);
    EXPECT_EQ(ups, 3);

    // Read-only: nothing moves.
    f.edit.SetReadOnly(true);
    QTest::keyClick(&f.edit, Qt::Key_Up);
    QTest::keyClick(&f.edit, Qt::Key_PageUp);
    EXPECT_EQ(f.edit.Value(), 21);
    EXPECT_EQ(ups, 3);
}

TEST(SpinEdit, RangeAppliesToSettingTypingAndNewLimits)
{
    EditForm<TKrvSpinEdit> f;
    // The default range of 0 to 100 applies to every way in: setting 250 gives 100, typing -7 and
    // leaving gives 0, and lowering the maximum to 50 pulls 80 down to 50. None of these raise a
    // message.
    f.edit.SetValue(250);
    EXPECT_EQ(f.edit.Value(), 100);
    f.TypeAndLeave(QStringLiteral("-7"));
    EXPECT_EQ(f.edit.Value(), 0);
    EXPECT_EQ(f.edit.text(), QStringLiteral("0"));
    f.edit.SetValue(80);
    f.edit.SetMaxValue(50);
    EXPECT_EQ(f.edit.Value(), 50);
    EXPECT_EQ(f.messages.Count(), 0);
}

TEST(SpinEdit, EscUndoesStepsNullAndNegationSinceEntering)
{
    EditForm<TKrvSpinEdit> f;
    f.edit.SetAllowNegatives(true);
    f.edit.SetMinValue(-100);
    f.edit.SetValue(10);
    // Escape undoes only when the edit's UI settings say so, which is why the edit is linked to
    // the form's UI control. Ctrl+N makes the edit null, and with the negative toggle on, the
    // minus key flips the sign.
    f.edit.SetUICtrl(&f.ui);
    f.ui.InputSettings()->SetEscAsUndo(true);
    f.ui.InputSettings()->SetNegativeToggle(true);
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {{"step", Qt::Key_Up, Qt::NoModifier},
                          {"page", Qt::Key_PageDown, Qt::NoModifier},
                          {"null", Qt::Key_N, Qt::ControlModifier},
                          {"negation", Qt::Key_Minus, Qt::NoModifier}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(&f.edit, c.key, c.mods);
        // The null case leaves no value to compare, so either null or a changed value shows that
        // the key took effect.
        EXPECT_TRUE(f.edit.Null() || f.edit.Value() != 10);
        QTest::keyClick(&f.edit, Qt::Key_Escape);
        EXPECT_FALSE(f.edit.Null());
        EXPECT_EQ(f.edit.Value(), 10);
        EXPECT_EQ(f.edit.text(), QStringLiteral("10"));
    }
}

TEST(YearSpinEdit, DefaultsAndClampingOnLeaving)
{
    EditForm<TKrvYearSpinEdit> f;
    // A year spin edit defaults to the range 1900 to 2100 and centres its text.
    EXPECT_EQ(f.edit.MinValue(), 1900);
    EXPECT_EQ(f.edit.MaxValue(), 2100);
    EXPECT_EQ(f.edit.alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    f.edit.SetAllowNegatives(true);
    f.edit.SetMinValue(-9999);
    f.edit.SetMaxValue(9999);
    // An out-of-range typed year is clamped to the maximum on leaving. After that, the Down key
    // steps from the clamped value.
    f.TypeAndLeave(QStringLiteral("12000"));
    EXPECT_EQ(f.edit.Year(), 9999);
    EXPECT_EQ(f.edit.text(), QStringLiteral("9999"));
    QTest::keyClick(&f.edit, Qt::Key_Down);
    EXPECT_EQ(f.edit.Year(), 9998);
}

// ---------------------------------------------------------------------------------------------
// Labelled edits

TEST(LabeledEdit, LabelFollowsTheControl)
{
    QWidget form;
    TKrvLabeledIntEdit e(&form);
    form.resize(300, 200);
    form.show();
    e.EditLabel()->SetCaption(QStringLiteral("Year:"));
    e.setGeometry(100, 100, 80, 21);
    // The label size is read after setting the caption, since the expected positions depend on its
    // width and height.
    const QSize l = e.EditLabel()->size();
    struct Case {
        const char *name;
        TKrvLabelPosition position;
        QPoint at;
    };
    // The label sits 3 pixels from the edit on the chosen side. The edit's bottom is 100+21=121
    // and its right edge is 100+80=180.
    const Case cases[] = {
        {"above", lpAbove, {100, 100 - l.height() - 3}},
        {"below", lpBelow, {100, 121 + 3}},
        {"left", lpLeft, {100 - l.width() - 3, 100}},
        {"right", lpRight, {180 + 3, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        e.SetLabelPosition(c.position);
        EXPECT_EQ(e.EditLabel()->pos(), c.at);
    }
    e.SetLabelPosition(lpAbove);
    // Moving the edit moves its label too. TopIncl includes the label above the edit, while
    // BottomIncl is the edit's own bottom, 50+21=71.
    e.move(20, 50);
    EXPECT_EQ(e.EditLabel()->pos(), QPoint(20, 50 - l.height() - 3));
    EXPECT_EQ(e.TopIncl(), 50 - l.height() - 3);
    EXPECT_EQ(e.BottomIncl(), 71);
    // The label is a sibling on the form, not a child of the edit, and its buddy is the edit.
    EXPECT_EQ(e.EditLabel()->parentWidget(), &form);
    EXPECT_EQ(e.EditLabel()->buddy(), &e);
}

} // namespace
