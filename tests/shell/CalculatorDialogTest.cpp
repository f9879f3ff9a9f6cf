// The keypad dialog on the data module's calculator: the same keys give what the command line's
// keys give, errors leave the memory, memory and decimal places outlive the dialog and a restart,
// and Exit hands the value to the edit that opened it.

#include "GeneralDlgCalculator.h"
#include "GeneralDlgMsg.h"
#include "KrvCalculatorEngine.h"
#include "KrvWidgetsEditsNumeric.h"
#include "ModuleLogicCalc.h"
#include "ShellTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Types keys as the command line writes them: characters as typed, and the named keys through
// their key presses ("[e]" Ctrl+E, "[sqr]" Alt+2, "[bs]" Backspace, "[mc]" … "[mr]" F6 … F9).
void Type(QWidget *target, QStringView keys)
{
    struct TNamed {
        const char16_t *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    static const TNamed kNamed[] = {
        {u"e", Qt::Key_E, Qt::ControlModifier}, {u"sqr", Qt::Key_2, Qt::AltModifier},
        {u"bs", Qt::Key_Backspace, Qt::NoModifier}, {u"mc", Qt::Key_F6, Qt::NoModifier},
        {u"m+", Qt::Key_F7, Qt::NoModifier}, {u"m-", Qt::Key_F8, Qt::NoModifier},
        {u"mr", Qt::Key_F9, Qt::NoModifier},
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] == u'[') {
            const qsizetype close = keys.indexOf(u']', i);
            const QStringView name = keys.mid(i + 1, close - i - 1);
            bool found = false;
            for (const TNamed &n : kNamed)
                if (name.compare(QStringView(n.name), Qt::CaseInsensitive) == 0) {
                    QTest::keyClick(target, n.key, n.mods);
                    found = true;
                }
            EXPECT_TRUE(found) << name.toString().toStdString();
            i = close;
            continue;
        }
        if (keys[i] != u' ')
            QTest::keyClick(target, keys[i].toLatin1());
    }
}

class CalculatorDialog : public ::testing::Test {
protected:
    TConfigHome home;
    std::unique_ptr<TGeneralDM> dm = home.MakeDM();
    QStringList messages;

    void SetUp() override
    {
        SetMsgHook([this](TMsgForm::TKind, const QString &, const QString &text) { messages << text; });
        dm->LoadPreferences();
    }
    void TearDown() override
    {
        SetCalculatorExecHook({});
        SetMsgHook({});
    }
    // Opens the dialog as the program does and runs body on it instead of the modal loop.
    bool Open(const std::function<void(TCalculatorForm &)> &body, QWidget *target = nullptr)
    {
        SetCalculatorExecHook([&](TCalculatorForm *dialog) {
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            body(*dialog);
            return dialog->result();
        });
        return ShowCalculatorDialog(target);
    }
    TKrvCalcEngine *Engine() { return dm->KrvCalculator()->CalcEngine(); }
};

TEST_F(CalculatorDialog, KeySequencesGiveWhatTheCommandLineKeysGive)
{
    // clang-format off
    struct Case { const char *name; const char16_t *keys; const char *display; };
    const Case cases[] = {
        {"precedence",                       u"2+3*4=",          "14.0000"},
        {"signed entry after an operator",   u"5*-3=",           "-15.0000"},
        {"negative entry after minus",       u"5--3=",           "8.0000"},
        {"percent",                          u"200+10%",         "20.0000"},
        {"percent then equals",              u"200+10%=",        "220.0000"},
        {"sine of 30 degrees",               u"ms30=",           "0.5000"},
        {"negated bracket",                  u"-(2+3)=",         "-5.0000"},
        {"equal ranks left to right",        u"2^3^2=",          "64.0000"},
        {"root",                             u"27@3=",           "3.0000"},
        {"reciprocal",                       u"4i",              "0.2500"},
        {"pi",                               u"P",               "3.1416"},
        {"natural constant",                 u"[e]",             "2.7183"},
        {"square",                           u"3[sqr]",          "9.0000"},
        {"inverse square root squares",      u"VR3=",            "9.0000"},
        {"inverse square takes the root",    u"V[sqr]9=",        "3.0000"},
        {"memory",                           u"5[m+]3[m+]C[mr]", "8.0000"},
        {"memory subtract",                  u"5[m+]7[m-][mr]",  "-2.0000"},
        {"backspace",                        u"123[bs]",         "12"},
        {"exponent and change sign",         u"1.5E_3=",         "0.0015"},
        {"a digit after equals starts anew", u"2+3=4",           "4"},
        {"scientific above the limit",       u"1234567*1000=",   "1.2346E+9"},
        {"division by zero",                 u"1/0=",            "Error!"},
        {"operator without left operand",    u"*5=",             "Error!"},
        {"root of a negative number",        u"R4_=",            "Error!"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh data module each time: memory and angle mode start as the program starts them.
        dm.reset();
        dm = home.MakeDM();
        TCalculatorForm dialog;
        dialog.Engine()->AllClear();
        dialog.show();
        Type(dialog.KeyPanel(), QStringView(c.keys));
        EXPECT_EQ(dialog.ValueDisplay()->text().toStdString(), c.display);
        TCalcKeysLogic cli(dm->DefFormatter());
        ASSERT_TRUE(cli.PressKeys(QStringView(c.keys)));
        EXPECT_EQ(dialog.ValueDisplay()->text(), cli.Display());
        EXPECT_EQ(dialog.MemoryDisplay()->text(), cli.Engine()->GetMemoryContents());
        // The inverse key is down exactly while the toggle is set; every operation clears it.
        EXPECT_FALSE(dialog.KeyButton(ckInverse)->isChecked());
    }
}

TEST_F(CalculatorDialog, ErrorsShowTheMessageKeepTheMemoryAndTheNextKeysRecover)
{
    const long double huge = std::numeric_limits<long double>::max() / 2;
    // clang-format off
    struct Case { const char *name; std::function<void(TCalculatorForm &)> fail; long double memory; };
    const Case cases[] = {
        {"division by zero", [](TCalculatorForm &d) { Type(d.KeyPanel(), u"7/0="); }, 5},
        {"memory add overflows", [&](TCalculatorForm &d) { d.Engine()->InputValue(huge * 1.5L); QTest::keyClick(d.KeyPanel(), Qt::Key_F7); }, huge},
        {"memory subtract overflows", [&](TCalculatorForm &d) { d.Engine()->InputValue(-huge * 1.5L); QTest::keyClick(d.KeyPanel(), Qt::Key_F8); }, huge},
        {"percent overflows", [&](TCalculatorForm &d) { d.Engine()->InputValue(huge); Type(d.KeyPanel(), u"*1E99%"); }, 5},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Engine()->SetMemory(c.memory);
        Open([&](TCalculatorForm &d) {
            const QString memoryBefore = d.MemoryDisplay()->text();
            EXPECT_TRUE(d.ErrorLabel()->text().isEmpty());
            c.fail(d);
            EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("Error!"));
            EXPECT_FALSE(d.ErrorLabel()->text().isEmpty());
            EXPECT_EQ(d.ErrorLabel()->text(), d.Engine()->LastError());
            EXPECT_EQ(d.MemoryDisplay()->text(), memoryBefore);
            EXPECT_EQ(d.Engine()->Memory(), c.memory);
            Type(d.KeyPanel(), u"2+3=");
            EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("5.0000"));
            EXPECT_TRUE(d.ErrorLabel()->text().isEmpty());
            QTest::keyClick(d.KeyPanel(), Qt::Key_Escape);
        });
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CalculatorDialog, MemoryAndDecimalPlacesSurviveReopeningAndARestart)
{
    EXPECT_TRUE(Open([](TCalculatorForm &d) {
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("0"));
        Type(d.KeyPanel(), u"12.5[m+]");
        // Its arrows set the program's decimal places, not only the calculator's.
        d.DecimalPlacesSpin()->stepDown();
        d.DecimalPlacesSpin()->stepDown();
        QTest::keyClick(d.KeyPanel(), Qt::Key_F10);
    }));
    EXPECT_EQ(dm->DefFormatter()->FloatSettings()->DecimalPlaces(), 2);
    EXPECT_EQ(Engine()->DecimalPlaces(), 2);
    QString memoryShown;
    // Reopened: a cleared value, the same memory.
    EXPECT_FALSE(Open([&](TCalculatorForm &d) {
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("0"));
        memoryShown = d.MemoryDisplay()->text();
        EXPECT_EQ(d.DecimalPlacesSpin()->value(), 2);
        QTest::keyClick(d.KeyPanel(), Qt::Key_Escape);
    }));
    EXPECT_NE(memoryShown.indexOf(QStringLiteral("12.50")), -1) << memoryShown.toStdString();

    // A restart: the file written at exit, read by the next run.
    dm->SavePreferences();
    dm.reset();
    dm = home.MakeDM();
    dm->LoadPreferences();
    EXPECT_EQ(Engine()->Memory(), 12.5L);
    Open([&](TCalculatorForm &d) {
        EXPECT_EQ(d.MemoryDisplay()->text(), memoryShown);
        EXPECT_EQ(d.DecimalPlacesSpin()->value(), 2);
        Type(d.KeyPanel(), u"[mr]");
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("12.50"));
        QTest::keyClick(d.KeyPanel(), Qt::Key_Escape);
    });
}

// The layout, the tape and staying on top: buttons or Ctrl+L, Ctrl+T, Ctrl+K, kept by the
// calculator for the next opening and in the configuration for the next run.
TEST_F(CalculatorDialog, LayoutTapeAndOnTopAreKept)
{
    Open([](TCalculatorForm &d) {
        // The program's calculator opens scientific, without the tape, not on top.
        EXPECT_TRUE(d.ScientificButton()->isChecked());
        EXPECT_TRUE(d.KeyButton(ckSin)->isVisible());
        EXPECT_FALSE(d.Tape()->isVisible());
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        QTest::keyClick(d.KeyPanel(), Qt::Key_L, Qt::ControlModifier);
        for (TCalcKey key : {ckSin, ckCos, ckTan, ckPercent, ckAngleMode, ckInverse, ckPower, ckSquare, ckSqRoot, ckInvert, ckLog, ckLn})
            EXPECT_FALSE(d.KeyButton(key)->isVisible()) << key;
        for (TCalcKey key : {ckDigit7, ckMultiply, ckAllClear, ckEquals, ckMemoryRecall})
            EXPECT_TRUE(d.KeyButton(key)->isVisible()) << key;

        Type(d.KeyPanel(), u"12+7");
        QTest::keyClick(d.KeyPanel(), Qt::Key_T, Qt::ControlModifier);
        ASSERT_TRUE(d.Tape()->isVisible());
        // The tape shows what was keyed before it was opened, and follows the keys after.
        Type(d.KeyPanel(), u"*3=");
        QStringList lines;
        for (int i = 0; i < d.Tape()->count(); ++i)
            lines << d.Tape()->item(i)->text();
        EXPECT_EQ(lines, (QStringList{QStringLiteral("12.0000"), QStringLiteral("+"), QStringLiteral("7.0000"), QStringLiteral("*"),
                                      QStringLiteral("3.0000"), QStringLiteral("="), QStringLiteral("33.0000")}));
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("33.0000"));

        QTest::mouseClick(d.OnTopButton(), Qt::LeftButton);
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.KeyPanel(), Qt::Key_Escape);
    });
    const auto expectKept = [](TCalculatorForm &d) {
        EXPECT_FALSE(d.ScientificButton()->isChecked());
        EXPECT_FALSE(d.KeyButton(ckSin)->isVisible());
        EXPECT_TRUE(d.Tape()->isVisible());
        // Each opening starts a new tape.
        EXPECT_EQ(d.Tape()->count(), 0);
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::keyClick(d.KeyPanel(), Qt::Key_Escape);
    };
    Open(expectKept);
    dm->SavePreferences();
    dm.reset();
    dm = home.MakeDM();
    dm->LoadPreferences();
    Open(expectKept);
}

// Minimising the modal calculator takes the program's window with it.
TEST_F(CalculatorDialog, MinimisingTakesTheOwnerWindowAlong)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    TCalculatorForm dialog(&owner, dm->KrvCalculator(), dm->DefFormatter());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    dialog.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.isMinimized());
}

TEST_F(CalculatorDialog, KeyboardEntry)
{
    QApplication::clipboard()->clear();
    Open([](TCalculatorForm &d) {
        QWidget *k = d.KeyPanel();
        // Enter evaluates once, Delete clears the entry, letters in either case.
        Type(k, u"2+3");
        QTest::keyClick(k, Qt::Key_Return);
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("5.0000"));
        Type(k, u"+4");
        QTest::keyClick(k, Qt::Key_Delete);
        Type(k, u"1");
        QTest::keyClick(k, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("6.0000"));
        Type(k, u"a3x2=");
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("6.0000"));
        // The keypad's decimal key.
        Type(k, u"A1");
        QTest::keyClick(k, Qt::Key_Period, Qt::KeypadModifier);
        Type(k, u"5");
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("1.5"));

        // Inverse: the key stays down, the keys show their inverses, one operation clears it.
        Type(k, u"AV");
        EXPECT_TRUE(d.KeyButton(ckInverse)->isChecked());
        EXPECT_EQ(d.KeyButton(ckSqRoot)->toolTip(), QStringLiteral("<b>Square</b><br>Shortcut: [Alt-2]"));
        Type(k, u"R16=");
        EXPECT_EQ(d.ValueDisplay()->text().toStdString(), "256.0000");
        EXPECT_FALSE(d.KeyButton(ckInverse)->isChecked());
        EXPECT_EQ(d.KeyButton(ckSqRoot)->toolTip(), QStringLiteral("<b>Square Root</b><br>Shortcut: [R]"));

        // Copy as displayed, paste in the regional format; text that is no number enters 0.
        Type(k, u"A1234567.8=");
        QTest::keyClick(k, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        EXPECT_EQ(copied, d.ValueDisplay()->text());
        Type(k, u"A");
        QTest::keyClick(k, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(d.ValueDisplay()->text(), copied);
        EXPECT_NEAR(static_cast<double>(d.Engine()->GetAsFloat()), 1234567.8, 1e-6);
        QApplication::clipboard()->setText(QStringLiteral("twelve"));
        QTest::keyClick(k, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(static_cast<double>(d.Engine()->GetAsFloat()), 0.0);

        // The angle key shows the mode it switched to.
        const QString before = d.KeyButton(ckAngleMode)->text();
        Type(k, u"m");
        EXPECT_NE(d.KeyButton(ckAngleMode)->text(), before);
        Type(k, u"M");
        EXPECT_EQ(d.KeyButton(ckAngleMode)->text(), before);

        // A click on a key leaves the focus on the keypad, so typing goes on.
        QTest::mouseClick(d.KeyButton(ckDigit7), Qt::LeftButton);
        QTest::mouseClick(d.ValueDisplay(), Qt::LeftButton);
        Type(k, u"A");
        QTest::mouseClick(d.KeyButton(ckDigit7), Qt::LeftButton);
        Type(QApplication::focusWidget() ? QApplication::focusWidget() : k, u"*2=");
        EXPECT_EQ(d.ValueDisplay()->text(), QStringLiteral("14.0000"));

        QTest::keyClick(k, Qt::Key_X, Qt::ControlModifier);
        EXPECT_FALSE(d.Cancelled);
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(CalculatorDialog, ExitTransfersTheValueIntoTheEditThatOpenedIt)
{
    QWidget window;
    auto *edit = new TKrvFloatEdit(&window);
    auto *plain = new QLineEdit(&window);
    edit->SetAsFloat(1);
    int exits = 0;
    edit->OnExit = [&](QObject *) { ++exits; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // clang-format off
    struct Case { const char *name; QLineEdit *target; const char16_t *keys; Qt::Key close; bool exited; const char *text; int exits; };
    const Case cases[] = {
        {"exit writes the value and tells the page", edit,  u"2+3*4=", Qt::Key_F10,    true,  "14.0000", 1},
        {"cancel leaves the edit",                   edit,  u"99",     Qt::Key_Escape, false, "14.0000", 1},
        {"an error is nothing to transfer",          edit,  u"1/0=",   Qt::Key_F10,    true,  "14.0000", 1},
        {"a fraction in the regional format",        plain, u"1/8=",   Qt::Key_F10,    true,  "0.125", 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.target->setFocus();
        const bool exited = Open([&](TCalculatorForm &d) {
            Type(d.KeyPanel(), c.keys);
            QTest::keyClick(d.KeyPanel(), c.close);
        }, c.target);
        EXPECT_EQ(exited, c.exited);
        EXPECT_EQ(c.target->text().toStdString(), c.text);
        EXPECT_EQ(exits, c.exits);
    }
    EXPECT_EQ(static_cast<double>(edit->AsFloat()), 14.0);
}
} // namespace
