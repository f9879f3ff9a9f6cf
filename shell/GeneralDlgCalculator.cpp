/*
 * A modal calculator dialog drives the calculator engine of a TKrvCalculator component and keeps
 * the component's options (type, tape, on top) in step with its own toggle buttons. The
 * constructor saves the engine's notification handlers, points them at the dialog's views, and
 * builds the keypad from kKeySpecs. Keys reach the dialog through an application-wide event filter
 * that passes them to HandleKey, which maps them to engine keys via Press. The destructor restores
 * the saved handlers. ShowCalculatorDialog clears the engine, runs the dialog, and on Exit writes
 * the result into the target line edit as if it had been typed there.
 */
#include "GeneralDlgCalculator.h"

#include "GeneralDM.h"
#include "GeneralDS.h"
#include "GeneralHelp.h"
#include "KrvCalculatorEngine.h"
#include "KrvWidgetsEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// A function-local static, so it exists from its first use; SetCalculatorExecHook replaces it and
// ShowCalculatorDialog calls it, when set, in place of exec, ignoring its return value.
std::function<int(TCalculatorForm *)> &ExecHook()
{
    static std::function<int(TCalculatorForm *)> hook;
    return hook;
}

// One key of the keypad: where it sits, what it shows and says, and what it shows and says while
// the inverse toggle is set (empty: the same).
struct TKeySpec {
    TCalcKey Key;
    const char *Name;
    // UTF-16 literals carry superscripts and symbols directly; they become text through
    // QString::fromUtf16.
    const char16_t *Caption;
    const char *Hint;
    // Rows 0 and 1 hold the function keys that SetScientific hides in standard mode; the digits
    // and operators start at row 2.
    int Row;
    int Column;
    // UpdateToggles retitles only keys with an inverse caption and then also reads InvHint, so the
    // two are set together in every row that uses them.
    const char16_t *InvCaption = nullptr;
    const char *InvHint = nullptr;
    // The equals key is the only one spanning two columns.
    int ColumnSpan = 1;
};

// clang-format off
const TKeySpec kKeySpecs[] = {
    {ckSin,          "SinBtn",     u"sin",   "<b>Sine</b><br>Shortcut: [S]",                                    0, 0, u"sin\u207B\u00B9", "<b>Inverse Sine</b> or <b>arcsin</b>"},
    {ckCos,          "CosBtn",     u"cos",   "<b>Cosine</b><br>Shortcut: [B]",                                  0, 1, u"cos\u207B\u00B9", "<b>Inverse Cosine</b> or <b>arccos</b>"},
    {ckTan,          "TanBtn",     u"tan",   "<b>Tangent</b><br>Shortcut: [T]",                                 0, 2, u"tan\u207B\u00B9", "<b>Inverse Tangent</b> or <b>artan</b>"},
    {ckPercent,      "PercentBtn", u"%",     "<b>Percentage</b><br>Shortcut: [%]",                              0, 3},
    {ckAngleMode,    "AngleBtn",   u"Rad",   "Toggle <b>Angle Type</b><br>Radians or Degrees<br>Shortcut: [M]", 0, 4},
    {ckInverse,      "InvBtn",     u"Inv",   "Toggle <b>Inverse</b><br>Operation.<br>ShortCut: [V]",             0, 5},
    {ckPower,        "PowerBtn",   u"x\u02B8",  "Raise to the <b>Power</b><br>Shortcut: [^]",                   1, 0, u"\u02B8\u221Ax", "Raise to the <b>Inverse Power</b><br>Shortcut: [@]"},
    {ckSquare,       "SquareBtn",  u"x\u00B2",  "<b>Square</b><br>Shortcut: [Alt-2]",                            1, 1, u"\u221Ax", "<b>Square Root</b><br>Shortcut: [R]"},
    {ckSqRoot,       "SqRootBtn",  u"\u221Ax",  "<b>Square Root</b><br>Shortcut: [R]",                           1, 2, u"x\u00B2", "<b>Square</b><br>Shortcut: [Alt-2]"},
    {ckInvert,       "InvertBtn",  u"1/x",   "<b>Reciprocal</b> or<br>Invert Value.<br>Shortcut: [I]",          1, 3},
    {ckLog,          "LogBtn",     u"log",   "<b>Logarithm</b> to<br>Base 10.<br>Shortcut: [L]",                1, 4, u"10\u02E3", "Raise <b>10 to the Power</b> of."},
    {ckLn,           "LnBtn",      u"ln",    "<b>Natural Logarithm</b>.<br>Shortcut: [N]",                      1, 5, u"e\u02E3", "Raise <b>e to the Power</b> of."},
    {ckDigit7,       "Key7",       u"7",     "",                                                                2, 0},
    {ckDigit8,       "Key8",       u"8",     "",                                                                2, 1},
    {ckDigit9,       "Key9",       u"9",     "",                                                                2, 2},
    {ckMultiply,     "MultiplyBtn", u"\u00D7", "<b>Multiply</b><br>Shortcut: [*] or [X]",                       2, 3},
    {ckAllClear,     "AllClearBtn", u"AC",   "<b>All Clear</b><br>Shortcut: [A]",                               2, 4},
    {ckMemoryClear,  "MemClearBtn", u"MC",   "<b>Clear</b> Memory.<br>Shortcut: [F6]",                          2, 5},
    {ckDigit4,       "Key4",       u"4",     "",                                                                3, 0},
    {ckDigit5,       "Key5",       u"5",     "",                                                                3, 1},
    {ckDigit6,       "Key6",       u"6",     "",                                                                3, 2},
    {ckDivide,       "DivideBtn",  u"\u00F7", "<b>Divide</b><br>Shortcut [/]",                                  3, 3},
    {ckClear,        "ClearBtn",   u"C",     "<b>Clear</b><br>Shortcut: [C]<br>or [Delete]",                    3, 4},
    {ckMemoryAdd,    "MemAddBtn",  u"M+",    "<b>Add</b> To Memory.<br>Shortcut: [F7]",                         3, 5},
    {ckDigit1,       "Key1",       u"1",     "",                                                                4, 0},
    {ckDigit2,       "Key2",       u"2",     "",                                                                4, 1},
    {ckDigit3,       "Key3",       u"3",     "",                                                                4, 2},
    {ckAdd,          "AddBtn",     u"+",     "<b>Add</b><br>Shortcut: [+]",                                     4, 3},
    {ckPi,           "PiBtn",      u"\u03C0", "<b>Pi</b> (Constant).<br>Shortcut: [P]",                         4, 4},
    {ckMemorySubtract, "MemSubBtn", u"M\u2212", "<b>Subtract</b> From Memory.<br>Shortcut: [F8]",              4, 5},
    {ckDigit0,       "Key0",       u"0",     "",                                                                5, 0},
    {ckDecimal,      "DecimalBtn", u".",     "",                                                                5, 1},
    {ckChangeSign,   "SignBtn",    u"\u00B1", "<b>Change Sign</b>.<br>Shortcut: [_]",                           5, 2},
    {ckSubtract,     "SubtractBtn", u"\u2212", "<b>Subtract</b><br>Shortcut: [-]",                              5, 3},
    {ckNaturalConstant, "EBtn",    u"e",     "<b>Natural Constant</b>.<br>Shortcut: [Ctrl-E]",                  5, 4},
    {ckMemoryRecall, "MemRecallBtn", u"MR",  "<b>Recall</b> Memory.<br>Shortcut: [F9]",                         5, 5},
    {ckLeftBracket,  "LeftBracketBtn", u"(", "",                                                                6, 0},
    {ckRightBracket, "RightBracketBtn", u")", "",                                                               6, 1},
    {ckExp,          "ExpBtn",     u"Exp",   "Enter <b>Exponent</b><br>Shortcut: [E]",                          6, 2},
    {ckBackspace,    "BackspaceBtn", u"\u232B", "<b>Delete</b> last digit.<br>Shortcut: [Backspace]",           6, 3},
    {ckEquals,       "EqualsBtn",  u"=",     "<b>Evaluate</b><br>Shortcut: [=]<br>or [Enter]",                  6, 4, nullptr, nullptr, 2},
};

// Keys pressed with exactly these modifiers (the keypad's mark aside).
struct TKeyPress {
    int Key;
    // Compared for equality with the pressed modifiers after the keypad mark is stripped, so F6
    // with Shift matches no row.
    Qt::KeyboardModifiers Modifiers;
    TCalcKey CalcKey;
};
// HandleKey scans these rows after its own dialog shortcuts; the first row with the same key and
// modifiers wins.
const TKeyPress kKeyPresses[] = {
    {Qt::Key_F6,        Qt::NoModifier,      ckMemoryClear},
    {Qt::Key_F7,        Qt::NoModifier,      ckMemoryAdd},
    {Qt::Key_F8,        Qt::NoModifier,      ckMemorySubtract},
    {Qt::Key_F9,        Qt::NoModifier,      ckMemoryRecall},
    {Qt::Key_Delete,    Qt::NoModifier,      ckClear},
    {Qt::Key_Backspace, Qt::NoModifier,      ckBackspace},
    {Qt::Key_Return,    Qt::NoModifier,      ckEquals},
    {Qt::Key_Enter,     Qt::NoModifier,      ckEquals},
    {Qt::Key_E,         Qt::ControlModifier, ckNaturalConstant},
    {Qt::Key_2,         Qt::AltModifier,     ckSquare},
};
// clang-format on

QString Html(const char *text)
{
    // The hints are UTF-8 byte strings; their markup is kept in the tooltip text.
    return QString::fromUtf8(text);
}

// The value as the user would type it: no grouping, the regional decimal separator.
QString TransferText(long double value, QChar decimalSeparator)
{
    // The engine's long double is cut to double first, so precision beyond double is lost in the
    // transferred text.
    const double v = static_cast<double>(value);
    // Whole numbers below 1e15 in magnitude are written as integers with no fraction or exponent:
    // 1234567.0 gives "1234567". The bound also keeps the qint64 cast in range.
    if (std::nearbyint(v) == v && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    // Other values get up to 15 significant digits: 2.5 gives "2.5", and 1e16 gives "1e+16".
    QString text = QString::number(v, 'g', 15);
    // QString::number always writes '.', so the point is swapped for the regional separator: "2.5"
    // becomes "2,5" when the separator is ','.
    text.replace(u'.', decimalSeparator);
    return text;
}
} // namespace

// A null calculator or formatter falls back to the data module's component, so in that case
// TGeneralDM::Instance() must already exist.
TCalculatorForm::TCalculatorForm(QWidget *owner, TKrvCalculator *calculator, TKrvFormatter *formatter)
    : QDialog(owner)
    , FCalc(calculator ? calculator : TGeneralDM::Instance()->KrvCalculator())
    , FEngine(FCalc->CalcEngine())
    , FFormatter(formatter ? formatter : TGeneralDM::Instance()->DefFormatter())
{
    setObjectName(QStringLiteral("TCalculatorForm"));
    setWindowTitle(FCalc->Title());
    // Minimising the dialog takes the program with it (changeEvent); the window needs the button.
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // The on-top flag is taken from the component once here; later changes go through
    // SetStayOnTop.
    setWindowFlag(Qt::WindowStaysOnTopHint, FCalc->StayOnTop());
    SetHelpContext(this, HelpContextCalculator);
    // Set before BuildControls, because key sizes and display fonts are measured from the dialog's
    // font.
    setFont(QFont(Prefs.UIFontName, Prefs.UIFontSize));
    BuildControls();

    // Keeps the engine's handlers from before the dialog so the destructor can hand them back.
    FSaved = {FEngine->OnDisplayChange, FEngine->OnMemoryChange, FEngine->OnDecimalPlacesChange, FEngine->OnAngleModeChange,
              FEngine->OnSetToggles, FEngine->OnClearToggles, FEngine->OnError, FEngine->OnHistoryChange};
    // These lambdas capture this and are valid only while the dialog lives; the destructor
    // replaces them with the saved ones.
    FEngine->OnHistoryChange = [this](TKrvCalcEngine *) { RefreshTape(); };
    FEngine->OnDisplayChange = [this](TKrvCalcEngine *) { DisplayChanged(); };
    // An error takes the display path, which also fills the error label when the engine shows its
    // error text.
    FEngine->OnError = [this](TKrvCalcEngine *) { DisplayChanged(); };
    FEngine->OnMemoryChange = [this](TKrvCalcEngine *) { MemoryChanged(); };
    FEngine->OnDecimalPlacesChange = [this](TKrvCalcEngine *) { DecimalPlacesChanged(); };
    FEngine->OnAngleModeChange = [this](TKrvCalcEngine *) { AngleModeChanged(); };
    FEngine->OnSetToggles = [this](TKrvCalcEngine *) { UpdateToggles(); };
    FEngine->OnClearToggles = [this](TKrvCalcEngine *) { UpdateToggles(); };

    // Both setters check their option buttons as well, so the buttons open showing the component's
    // settings.
    SetScientific(FCalc->CalculatorType() != ctStandard);
    SetTapeShown(FCalc->ShowTape());
    // The engine calls back only on later changes, so each view is filled once here from the
    // engine's current state.
    DecimalPlacesChanged();
    MemoryChanged();
    DisplayChanged();
    AngleModeChanged();
    UpdateToggles();
    // Installed on the application, so the filter sees key events before any child widget;
    // eventFilter lets through anything outside this window.
    qApp->installEventFilter(this);
    // The key panel is the one focusable control, so typed keys arrive here from the start.
    FKeyPanel->setFocus(Qt::OtherFocusReason);
}

TCalculatorForm::~TCalculatorForm()
{
    // Removed first, so no event reaches the dialog while its handlers are being undone.
    qApp->removeEventFilter(this);
    FEngine->OnDisplayChange = FSaved.Display;
    FEngine->OnMemoryChange = FSaved.Memory;
    FEngine->OnDecimalPlacesChange = FSaved.DecimalPlaces;
    FEngine->OnAngleModeChange = FSaved.AngleMode;
    FEngine->OnSetToggles = FSaved.SetToggles;
    FEngine->OnClearToggles = FSaved.ClearToggles;
    FEngine->OnError = FSaved.Error;
    FEngine->OnHistoryChange = FSaved.History;
}

void TCalculatorForm::BuildControls()
{
    const QFontMetrics fm(font());
    // Wide enough for the longest caption, "sin⁻¹", in the interface font.
    const QSize keySize(std::max(34, fm.horizontalAdvance(QStringLiteral("sin\u207B\u00B9")) + 14), std::max(26, fm.height() + 12));

    QFont displayFont(FCalc->DisplayFont());
    // The displays use the calculator's display font, four points larger than the interface font.
    displayFont.setPointSize(font().pointSize() + 4);
    auto newDisplay = [&](const QString &name) {
        auto *d = new QLineEdit(this);
        d->setObjectName(name);
        d->setReadOnly(true);
        d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The displays never take focus; their filters let a click there send focus back to the
        // key panel.
        d->setFocusPolicy(Qt::NoFocus);
        d->setFont(displayFont);
        d->installEventFilter(this);
        return d;
    };
    FValueDisplay = newDisplay(QStringLiteral("ValueDisplay"));
    FMemoryDisplay = newDisplay(QStringLiteral("MemoryDisplay"));
    FMemoryDisplay->setToolTip(QStringLiteral("Memory"));
    FErrorLabel = new QLabel(this);
    FErrorLabel->setObjectName(QStringLiteral("ErrorLbl"));
    FErrorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label keeps one line of height when empty, so the layout does not jump when an error
    // appears or goes.
    FErrorLabel->setMinimumHeight(fm.height());

    FKeyPanel = new QWidget(this);
    FKeyPanel->setObjectName(QStringLiteral("KeyPanel"));
    // Every button has NoFocus, so this panel stays the focus target however the keys are clicked.
    FKeyPanel->setFocusPolicy(Qt::StrongFocus);
    FKeyPanel->installEventFilter(this);

    auto newButton = [&](QWidget *parent, const QString &name, const QString &caption, const QString &hint) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(keySize);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return b;
    };

    auto *top = new QHBoxLayout;
    top->setSpacing(2);
    auto *copy = newButton(this, QStringLiteral("CopyBtn"), QStringLiteral("Copy"),
                           QStringLiteral("<b>Copy</b> Value as displayed<br>to ClipBoard.<br>ShortCut: [Ctrl-C] or [Ctrl-Ins]"));
    auto *paste = newButton(this, QStringLiteral("PasteBtn"), QStringLiteral("Paste"),
                            QStringLiteral("<b>Paste</b> Value<br>from Clipboard.<br>Shortcut: [Ctrl-V] or [Shift-Ins]"));
    connect(copy, &QToolButton::clicked, this, [this] { CopyValue(); });
    connect(paste, &QToolButton::clicked, this, [this] { PasteValue(); });
    FDecimalPlaces = new QSpinBox(this);
    FDecimalPlaces->setObjectName(QStringLiteral("DecimalPlacesSE"));
    FDecimalPlaces->setToolTip(QStringLiteral("Decimal Places"));
    // 0 to 18 also keeps the cast to std::uint8_t in ApplyDecimalPlaces in range.
    FDecimalPlaces->setRange(0, 18);
    // Only its arrows change it: typed keys belong to the keypad.
    if (auto *text = FDecimalPlaces->findChild<QLineEdit *>())
        text->setReadOnly(true);
    FDecimalPlaces->setFocusPolicy(Qt::NoFocus);
    // DecimalPlacesChanged blocks this signal, so only user changes reach ApplyDecimalPlaces.
    connect(FDecimalPlaces, &QSpinBox::valueChanged, this, [this](int places) { ApplyDecimalPlaces(places); });
    auto *cancel = newButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                             QStringLiteral("<b>Cancel</b> and Do Not Transfer Result!"));
    auto *exitBtn = newButton(this, QStringLiteral("ExitBtn"), QStringLiteral("Exit"), QStringLiteral("<b>Exit</b> and Transfer Result"));
    connect(cancel, &QToolButton::clicked, this, [this] { Cancel(); });
    connect(exitBtn, &QToolButton::clicked, this, [this] { Exit(); });
    for (QWidget *w : {static_cast<QWidget *>(copy), static_cast<QWidget *>(paste), static_cast<QWidget *>(FDecimalPlaces),
                       static_cast<QWidget *>(cancel), static_cast<QWidget *>(exitBtn)})
        top->addWidget(w);

    auto *grid = new QGridLayout(FKeyPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (const TKeySpec &s : kKeySpecs) {
        QToolButton *b = newButton(FKeyPanel, QString::fromLatin1(s.Name), QString::fromUtf16(s.Caption), Html(s.Hint));
        const TCalcKey key = s.Key;
        connect(b, &QToolButton::clicked, this, [this, key] { Press(key); });
        // The digit rows stand a little apart from the function rows.
        grid->addWidget(b, s.Row, s.Column, 1, s.ColumnSpan);
        // Later code reaches each button through FKeys by its TCalcKey.
        FKeys[s.Key] = b;
    }
    grid->setRowMinimumHeight(2, keySize.height());
    // Checkable so UpdateToggles can show the engine's inverse state as a pressed key.
    FKeys[ckInverse]->setCheckable(true);
    // The decimal point key shows the separator typed values use.
    FKeys[ckDecimal]->setText(FFormatter->FormatSettingsRecord().DecimalSeparator);

    // The dialog's own options, under the memory: checked buttons that say what they keep.
    auto *options = new QHBoxLayout;
    options->setSpacing(2);
    // Each option button calls the given setter on toggled, so a click and the Ctrl shortcuts in
    // HandleKey end in the same code.
    const auto newOption = [&](const char *name, const QString &caption, const QString &hint, void (TCalculatorForm::*set)(bool)) {
        QToolButton *b = newButton(this, QString::fromLatin1(name), caption, hint);
        b->setCheckable(true);
        b->setAccessibleName(caption);
        connect(b, &QToolButton::toggled, this, [this, set](bool on) { (this->*set)(on); });
        options->addWidget(b);
        return b;
    };
    FSciBtn = newOption("ScientificBtn", QStringLiteral("Scientific"),
                        QStringLiteral("Show the <b>Scientific</b> Functions<br>(unchecked: the Standard keys only).<br>Shortcut: [Ctrl-L]"),
                        &TCalculatorForm::SetScientific);
    FTapeBtn = newOption("TapeBtn", QStringLiteral("Tape"), QStringLiteral("Show the <b>Paper Tape</b><br>of this Calculation.<br>Shortcut: [Ctrl-T]"),
                         &TCalculatorForm::SetTapeShown);
    FOnTopBtn = newOption("OnTopBtn", QStringLiteral("On Top"),
                          QStringLiteral("Keep the Calculator <b>on Top</b><br>of other Windows.<br>Shortcut: [Ctrl-K]"), &TCalculatorForm::SetStayOnTop);

    FTape = new QListWidget(this);
    FTape->setObjectName(QStringLiteral("TapeList"));
    FTape->setAccessibleName(QStringLiteral("Paper Tape"));
    FTape->setFocusPolicy(Qt::NoFocus);
    QFont tapeFont(FCalc->DisplayFont());
    tapeFont.setPointSize(font().pointSize());
    FTape->setFont(tapeFont);
    // A fixed width sized to a long sample line plus 24 pixels keeps the tape from changing width
    // as lines arrive.
    FTape->setFixedWidth(QFontMetrics(tapeFont).horizontalAdvance(QStringLiteral("-1,234,567,890.123456789012 x")) + 24);
    FTape->installEventFilter(this);
    // Mouse presses on a list land on its viewport, so the filter is installed there too.
    FTape->viewport()->installEventFilter(this);

    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(FValueDisplay);
    column->addWidget(FErrorLabel);
    column->addLayout(top);
    column->addSpacing(3);
    column->addWidget(FKeyPanel);
    column->addWidget(FMemoryDisplay);
    column->addLayout(options);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(6);
    layout->addLayout(column);
    layout->addWidget(FTape);
    // SetFixedSize makes the dialog follow the layout's size hint, so hiding the function rows or
    // the tape shrinks the window and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TCalculatorForm::Press(TCalcKey key)
{
    // PressCalcKey passes the key to the engine, whose callbacks then update the views.
    PressCalcKey(*FEngine, key);
    // The engine reports its toggles only when they change; the key's look follows them anyway.
    UpdateToggles();
}

void TCalculatorForm::SetScientific(bool on)
{
    // The choice is stored in the component, so the next dialog on the same calculator opens the
    // same way.
    FCalc->SetCalculatorType(on ? ctScientific : ctStandard);
    // setChecked re-enters this setter through toggled with the same value; in that call the check
    // fails, so the re-entry stops there.
    if (FSciBtn->isChecked() != on)
        FSciBtn->setChecked(on);
    // The function keys are the first two rows.
    for (const TKeySpec &k : kKeySpecs)
        if (k.Row < 2)
            FKeys[k.Key]->setVisible(on);
}

void TCalculatorForm::SetTapeShown(bool on)
{
    FCalc->SetShowTape(on);
    if (FTapeBtn->isChecked() != on)
        FTapeBtn->setChecked(on);
    FTape->setVisible(on);
    RefreshTape();
}

void TCalculatorForm::SetStayOnTop(bool on)
{
    FCalc->SetStayOnTop(on);
    if (FOnTopBtn->isChecked() != on)
        FOnTopBtn->setChecked(on);
    // Returns early when the flag already matches, which avoids recreating the window for nothing.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // A new window flag recreates the window, which hides it: show it again where it was.
    const bool shown = isVisible();
    // The position is taken before the flag changes, because recreating the window can lose it.
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        move(at);
        show();
    }
}

void TCalculatorForm::RefreshTape()
{
    // Returns only when the tape is neither visible nor checked; during construction the dialog is
    // not shown yet, so the checked button alone lets the tape fill.
    if (!FTape->isVisible() && !FTapeBtn->isChecked())
        return;
    const int length = FEngine->GetHistoryLength();
    // The engine clears its tape without telling: start again when it holds fewer lines.
    if (FTape->count() > length)
        FTape->clear();
    // Appends only the lines the list lacks: with 3 items and a history of 5, items 3 and 4 are
    // added.
    for (int i = FTape->count(); i < length; ++i)
        FTape->addItem(FEngine->HistoryItem(i));
    FTape->scrollToBottom();
}

void TCalculatorForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A modal dialog minimised alone would leave the program's window showing but unusable.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && parentWidget())
        parentWidget()->window()->showMinimized();
}

void TCalculatorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The engine may have been cleared since the dialog was made.
    RefreshTape();
    // Placement happens on the first show only, so a later show keeps where the user moved the
    // dialog.
    if (FPlaced)
        return;
    FPlaced = true;
    // Where the calculator opens: over the window that opened it, or in the middle of the screen.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const int position = FCalc->Position();
    QRect over;
    // The owner-centred positions need an owner; without one, over stays empty and the dialog
    // keeps its default place.
    if (owner && (position == cpMainFormCenter || position == cpOwnerFormCenter))
        over = owner->frameGeometry();
    else if (position == cpScreenCenter || position == cpDesktopCenter) {
        const QScreen *screen = owner ? owner->screen() : this->screen();
        if (screen)
            over = position == cpDesktopCenter ? screen->virtualGeometry() : screen->availableGeometry();
    }
    if (!over.isEmpty())
        move(over.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void TCalculatorForm::CopyValue()
{
    // The text goes out as displayed, with the formatter's grouping and separators.
    QApplication::clipboard()->setText(FValueDisplay->text());
}

void TCalculatorForm::PasteValue()
{
    const QString text = QApplication::clipboard()->text().trimmed();
    if (text.isEmpty())
        return;
    // The value as shown elsewhere in the program: thousands separators are no part of the number.
    QString plain = text;
    const QChar thousands = FFormatter->FormatSettingsRecord().ThousandSeparator;
    // When the thousands separator equals the decimal separator, removing it would also delete the
    // decimal point, so nothing is removed then. With ',' as thousands, "1,234.5" becomes
    // "1234.5".
    if (!thousands.isNull() && thousands != FFormatter->FormatSettingsRecord().DecimalSeparator)
        plain.remove(thousands);
    // The engine parses the text; what it makes of text that is no number is up to it.
    FEngine->InputString(plain);
}

void TCalculatorForm::Exit()
{
    // ShowCalculatorDialog reads Cancelled once the dialog has ended to decide whether to transfer
    // the result.
    Cancelled = false;
    accept();
}

void TCalculatorForm::Cancel()
{
    Cancelled = true;
    reject();
}

void TCalculatorForm::DisplayChanged()
{
    const QString text = FEngine->GetDisplayStr();
    FValueDisplay->setText(text);
    // The label shows the engine's last error only while the display holds the engine's error
    // text; any other display clears it.
    FErrorLabel->setText(text == FEngine->GetName(rkErrorText) ? FEngine->LastError() : QString());
    RefreshTape();
}

void TCalculatorForm::MemoryChanged()
{
    FMemoryDisplay->setText(FEngine->GetMemoryContents());
}

void TCalculatorForm::DecimalPlacesChanged()
{
    // The blocker keeps valueChanged from calling ApplyDecimalPlaces and writing the same value
    // back.
    const QSignalBlocker block(FDecimalPlaces);
    FDecimalPlaces->setValue(FFormatter->FloatSettings()->DecimalPlaces());
}

void TCalculatorForm::ApplyDecimalPlaces(int places)
{
    // The program's numbers and the calculator's follow the same setting.
    FFormatter->FloatSettings()->SetDecimalPlaces(static_cast<std::uint8_t>(places));
    // The engine is told too, so its own formatting follows the new places.
    FEngine->SetDecimalPlaces(places);
    // Memory and display are re-read because both are formatted with the decimal places.
    MemoryChanged();
    DisplayChanged();
}

void TCalculatorForm::AngleModeChanged()
{
    FKeys[ckAngleMode]->setText(FEngine->GetAngleModeStr());
}

void TCalculatorForm::UpdateToggles()
{
    const bool inv = FEngine->IsInv();
    FKeys[ckInverse]->setChecked(inv);
    for (const TKeySpec &s : kKeySpecs) {
        // Keys without an inverse caption keep their text and hint.
        if (!s.InvCaption)
            continue;
        FKeys[s.Key]->setText(QString::fromUtf16(inv ? s.InvCaption : s.Caption));
        FKeys[s.Key]->setToolTip(Html(inv ? s.InvHint : s.Hint));
    }
}

bool TCalculatorForm::HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // The keypad mark is split off and mods keeps only the four real modifiers, so keypad keys
    // match the table rows just like the main keys.
    const bool keypad = modifiers & Qt::KeypadModifier;
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Dialog-level keys come first, before any key is passed to the engine.
    if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    if ((mods == Qt::NoModifier && key == Qt::Key_F10) || (mods == ctrl && key == Qt::Key_X)) {
        Exit();
        return true;
    }
    if (mods == ctrl && (key == Qt::Key_C || key == Qt::Key_Insert)) {
        CopyValue();
        return true;
    }
    if ((mods == ctrl && key == Qt::Key_V) || (mods == shift && key == Qt::Key_Insert)) {
        PasteValue();
        return true;
    }
    if (mods == ctrl && (key == Qt::Key_L || key == Qt::Key_T || key == Qt::Key_K)) {
        QToolButton *option = key == Qt::Key_L ? FSciBtn : key == Qt::Key_T ? FTapeBtn : FOnTopBtn;
        // toggle emits toggled, which runs the option's setter just as a click would.
        option->toggle();
        return true;
    }
    // The keypad's decimal key is the decimal point whatever character the layout gives it.
    if (keypad && mods == Qt::NoModifier && (key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Delete)) {
        // The decimal key goes to the engine as ckDecimal whichever character the layout gives it.
        Press(ckDecimal);
        return true;
    }
    for (const TKeyPress &k : kKeyPresses) {
        if (k.Key == key && k.Modifiers == mods) {
            Press(k.CalcKey);
            return true;
        }
    }
    // Characters: what the key typed, with Shift at most (Ctrl and Alt combinations are no text).
    if (text.size() == 1 && (mods & ~shift) == Qt::NoModifier) {
        // The regional decimal separator is passed along, so typing it reaches the decimal key as
        // well.
        if (const auto calcKey = CalcKeyOfChar(text[0], FFormatter->FormatSettingsRecord().DecimalSeparator)) {
            Press(*calcKey);
            return true;
        }
    }
    // False lets the event continue to its widget.
    return false;
}

bool TCalculatorForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Because the filter sits on the application, events of other windows arrive too and go to the
    // base handler untouched.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Our keys reach us as key presses rather than as shortcuts elsewhere.
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting Ctrl and Alt combinations as overrides stops them from firing shortcuts, so
        // they arrive as key presses for HandleKey. Plain keys return false and take the normal
        // path.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // HandleKey's answer decides whether the key press is consumed.
        return HandleKey(key->key(), key->modifiers(), key->text());
    }
    case QEvent::MouseButtonPress:
        // Typed keys keep reaching the keypad after a click anywhere on it.
        if (widget == FValueDisplay || widget == FMemoryDisplay || widget == FKeyPanel)
            FKeyPanel->setFocus(Qt::MouseFocusReason);
        // Returns false, so the widget still receives its press after the focus moves.
        return false;
    default:
        return false;
    }
}

bool ShowCalculatorDialog(QWidget *target, QWidget *owner)
{
    // The owner is the explicit one, else the target's window, else none; the calculator and
    // formatter come from the data module.
    TCalculatorForm dialog(owner ? owner : target ? target->window() : nullptr);
    // The engine is cleared before every run, so the dialog opens at a fresh value.
    dialog.Engine()->AllClear();
    // A set hook runs the dialog instead of exec, and its result is not used.
    if (ExecHook())
        ExecHook()(&dialog);
    else
        dialog.exec();
    if (dialog.Cancelled)
        return false;
    TKrvCalcEngine *engine = dialog.Engine();
    // A target that is not a QLineEdit receives nothing, but the call still answers true.
    auto *edit = qobject_cast<QLineEdit *>(target);
    // An error leaves nothing to transfer: the edit keeps what it had.
    if (!edit || edit->isReadOnly() || !edit->isEnabled() || engine->GetDisplayStr() == engine->GetName(rkErrorText))
        return true;
    // The separator comes from the data module's formatter when there is one, else '.'.
    const QChar separator = TGeneralDM::Instance() ? TGeneralDM::Instance()->DefFormatter()->FormatSettingsRecord().DecimalSeparator : QChar(u'.');
    edit->setText(TransferText(engine->GetAsFloat(), separator));
    // The edit takes the text as if it was typed there and left: checked against its bounds, and
    // the page told.
    if (auto *krv = qobject_cast<TKrvBaseEdit *>(edit)) {
        // OnExit runs only when DoExit accepts the text and a handler is set.
        if (krv->DoExit() && krv->OnExit)
            krv->OnExit(krv);
    } else {
        // A plain edit is told through editingFinished, as if the user had left it.
        emit edit->editingFinished();
    }
    // True means the user chose Exit, whether or not a value was transferred.
    return true;
}

void SetCalculatorExecHook(std::function<int(TCalculatorForm *)> hook)
{
    // An empty function puts back the plain exec.
    ExecHook() = std::move(hook);
}
