/*
 * Implements the shared behaviour of the single-line edits: a replaceable hook for refusal
 * messages, the base edit that keeps a null flag, a string value and an entry snapshot behind the
 * QLineEdit text, the plain text edit, and the placing of a label beside its control. Text reaches
 * the value through UpdateValue and TextToValue, and the value reaches the screen through
 * ValueToText, DisplayText and SetVisibleText. FDisplaying marks writes made by the program so
 * TextWasChanged does not read them back. Gaining focus snapshots the text and the subclass value;
 * losing it runs DoExit, which on refusal restores the snapshot, shows the message and refocuses
 * later. Keys pass through FilterKey before QLineEdit sees them.
 */
#include "KrvWidgetsEdits.h"

#include "KrvWidgetsGraphics.h"

#include "KrvFormattersComponents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

// ---------------------------------------------------------------------------------------------
// Messages

namespace {
// A function-local static exists on first use, whatever the order in which files are initialised;
// an empty hook means the default warning box.
TKrvEditMessageHook &MessageHook()
{
    static TKrvEditMessageHook hook;
    return hook;
}
} // namespace

TKrvEditMessageHook SetEditMessageHook(TKrvEditMessageHook hook)
{
    // The moved-from hook is overwritten on the next line, so the caller gets the old hook back
    // and the new one takes its place.
    TKrvEditMessageHook previous = std::move(MessageHook());
    MessageHook() = std::move(hook);
    return previous;
}

void ShowEditMessage(QWidget *edit, const QString &message)
{
    // An installed hook replaces the box entirely; without one, the box is parented to the edit's
    // top-level window, or to nothing when edit is null.
    if (const TKrvEditMessageHook &hook = MessageHook()) {
        hook(edit, message);
        return;
    }
    QMessageBox::warning(edit ? edit->window() : nullptr, GlobalString(rgWarning), message);
}

// ---------------------------------------------------------------------------------------------
// TKrvBaseEdit

TKrvBaseEdit::TKrvBaseEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_Hover);
    // textEdited fires only for user edits, while textChanged fires for every change, including
    // those made by SetVisibleText.
    connect(this, &QLineEdit::textEdited, this, &TKrvBaseEdit::TextWasEdited);
    connect(this, &QLineEdit::textChanged, this, &TKrvBaseEdit::TextWasChanged);
    UpdateColor();
}

TKrvBaseEdit::~TKrvBaseEdit() = default;

void TKrvBaseEdit::SetFormatter(TKrvFormatter *value)
{
    // When Set reports no change, nothing is recomputed or redisplayed.
    if (!FFormatter.Set(value))
        return;
    // FormatterChanged runs first so that subclass state tied to the formatter is current before
    // the text is formatted with it.
    FormatterChanged();
    DisplayText();
}

void TKrvBaseEdit::SetUICtrl(TKrvUICtrl *value)
{
    if (FUICtrl.Set(value))
        UpdateColor();
}

void TKrvBaseEdit::ComponentDestroyed(QObject *sender)
{
    if (FFormatter.Forget(sender)) {
        FormatterChanged();
        DisplayText();
    }
    if (FUICtrl.Forget(sender))
        UpdateColor();
}

void TKrvBaseEdit::ComponentChanged(QObject *sender)
{
    if (sender == FFormatter.get())
        DisplayText();
    if (sender == FUICtrl.get())
        UpdateColor();
}

void TKrvBaseEdit::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    FReadOnly = value;
    setReadOnly(value);
    UpdateColor();
    if (!FLoading && OnReadOnlyChange)
        OnReadOnlyChange(this);
}

void TKrvBaseEdit::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    UpdateColor();
}

QString TKrvBaseEdit::Text() const
{
    // While null the widget shows NullText, so the raw widget text must not be returned.
    return FNull ? QString() : QLineEdit::text();
}

void TKrvBaseEdit::SetText(const QString &value)
{
    // Equal text is skipped only when not null; any text written into a null edit proceeds and
    // leaves the null state.
    if (!FNull && value == QLineEdit::text())
        return;
    SetVisibleText(value);
    // The null state is left before UpdateValue, which returns early while null.
    ChangeNull(false, false);
    UpdateValue();
    DisplayText();
    TakeAsEnterState();
}

void TKrvBaseEdit::TakeAsEnterState()
{
    // An unfocused edit takes its snapshot in focusInEvent anyway.
    if (!hasFocus())
        return;
    FEnterText = QLineEdit::text();
    SaveEnterValue();
}

QVariant TKrvBaseEdit::AsVariant() const
{
    return FNull ? QVariant() : QVariant(QLineEdit::text());
}

void TKrvBaseEdit::SetAsVariant(const QVariant &value)
{
    // Both an invalid variant and a valid but null one set the null state.
    if (!value.isValid() || value.isNull())
        SetNull(true);
    else
        SetText(value.toString());
}

QString TKrvBaseEdit::NullText() const
{
    return KrvEditTexts::NullText(FFormatter);
}

void TKrvBaseEdit::SetVisibleText(const QString &text)
{
    // Skipping identical text avoids emitting textChanged for nothing.
    if (text == QLineEdit::text())
        return;
    // The flag lets TextWasChanged tell program writes from user typing, so displayed text is not
    // read back into the value.
    FDisplaying = true;
    setText(text);
    FDisplaying = false;
}

void TKrvBaseEdit::DisplayText()
{
    if (FNull) {
        SetVisibleText(NullText());
        return;
    }
    // The base ValueToText does nothing, so a plain edit shows FStrValue as last read.
    ValueToText();
    SetVisibleText(FStrValue);
}

void TKrvBaseEdit::UpdateValue()
{
    // The visible text is the null text here and must not be read as a value.
    if (FNull)
        return;
    const QString text = QLineEdit::text();
    // Text that the value itself produced is not read again, so a precise value shown rounded is
    // not replaced by its rounded text.
    if (text == FStrValue)
        return;
    FStrValue = text;
    TextToValue();
}

void TKrvBaseEdit::Clear()
{
    // Unlike SetNull, Clear shows an empty text rather than NullText.
    ChangeNull(true, false);
    SetVisibleText(QString());
}

void TKrvBaseEdit::ChangeNull(bool value, bool display)
{
    if (value == FNull)
        return;
    FNull = value;
    // A read-only edit never gets the modified flag from a change of the null state.
    if (!FReadOnly)
        setModified(true);
    if (display)
        DisplayText();
    if (!FLoading && OnNullChange)
        OnNullChange(this);
}

bool TKrvBaseEdit::ReadLeavingText(QString &message)
{
    (void)message;
    // The base value is the text itself, so reading cannot fail.
    UpdateValue();
    return true;
}

bool TKrvBaseEdit::DoExit()
{
    // A read-only edit cannot have been changed, so only its colour follows the lost focus.
    if (FReadOnly) {
        UpdateColor();
        return true;
    }
    QString message;
    // On refusal the value and null state go back to those held on entering, but the visible text
    // stays so the user can correct it.
    if (!ReadLeavingText(message)) {
        RestoreEnterValue();
        UpdateColor();
        ShowEditMessage(this, message);
        return false;
    }
    // The redisplay brings the text to the value's format before it is compared with the text seen
    // on entering.
    DisplayText();
    if (QLineEdit::text() != FEnterText)
        setModified(true);
    // The accepted state becomes the new entry state, so a later Esc returns to it.
    TakeAsEnterState();
    UpdateColor();
    return true;
}

void TKrvBaseEdit::TextWasEdited(const QString &text)
{
    // Pasting, cutting or deleting into the null text makes the text the user's own.
    if (FNull && !FReadOnly && text != NullText() && !text.isEmpty())
        ChangeNull(false, false);
}

void TKrvBaseEdit::TextWasChanged()
{
    // Without an OnChange handler the value is not read on each change; it is read when the edit
    // is left.
    if (!OnChange)
        return;
    if (!FDisplaying)
        UpdateValue();
    OnChange(this);
}

QChar TKrvBaseEdit::DecimalSeparator() const
{
    return KrvEditTexts::FloatSettings(FFormatter).DecimalSeparator;
}

void TKrvBaseEdit::UpdateColor()
{
    TColor back = FColor;
    TColor font = clDefault;
    // The colour section overrides FColor only while it is active and gives a colour other than
    // clNone for the current enabled, read-only, focus and hover state.
    if (FUICtrl && FUICtrl->ColorSettings()->Active()) {
        const TKrvColorSection *s = FUICtrl->ColorSettings();
        const TColor c = s->BackgroundColor({isEnabled(), FReadOnly, hasFocus(), FMouseOver});
        if (c != clNone)
            back = c;
        if (FNumeric && s->ShowSignDifference())
            font = s->FontColor(FSign);
    }
    FColorShowing = back;
    QPalette p = palette();
    const QColor base = ColorToQColor(back, QApplication::palette());
    p.setColor(QPalette::Base, base.isValid() ? base : QApplication::palette().color(QPalette::Base));
    // clDefault leaves the colour invalid, so the application palette's text colour is used.
    const QColor text = font == clDefault ? QColor() : ColorToQColor(font, QApplication::palette());
    // The state colours are pale; under a dark palette its light text would vanish on them.
    p.setColor(QPalette::Text, ReadableOn(text.isValid() ? text : QApplication::palette().color(QPalette::Text),
                                          p.color(QPalette::Base)));
    setPalette(p);
}

void TKrvBaseEdit::SignChanged(int newSign)
{
    // FSign is always stored, but the colour and OnSignChange react only to a change: 1 to 1 does
    // nothing, 1 to -1 recolours and reports.
    FSign = newSign;
    if (FSign == FPrevSign)
        return;
    FPrevSign = FSign;
    UpdateColor();
    if (!FLoading && OnSignChange)
        OnSignChange(this);
}

bool TKrvBaseEdit::FilterKey(QKeyEvent *event)
{
    const TKrvInputValues in = InputSettings();
    // The keypad modifier is dropped so keypad keys compare like their main-keyboard twins.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With FWantEnter set, Enter goes on to QLineEdit's own handling.
        if (FWantEnter)
            return false;
        // EnterAsTab wins over EnterDoesExit; Enter is consumed either way, even when DoExit
        // refused the text.
        if (in.EnterAsTab) {
            focusNextChild();
        } else if (in.EnterDoesExit && DoExit()) {
            selectAll();
            // Enter is leaving without moving: whoever acts on leaving acts now, so a page
            // recalculates on Enter as it does on Tab.
            if (!FLoading && OnExit)
                OnExit(this);
        }
        return true;
    case Qt::Key_Escape:
        if (!in.EscAsUndo || FReadOnly)
            return false;
        // The value and null state are restored, then either the null text or the text seen on
        // entering is shown.
        RestoreEnterValue();
        if (FNull)
            DisplayText();
        else
            SetVisibleText(FEnterText);
        // With FWantEsc set, the text is still restored, but Esc also goes on to QLineEdit.
        return !FWantEsc;
    case Qt::Key_N:
        if (mods == Qt::ControlModifier && in.AllowKbdNull && !FReadOnly) {
            ChangeNull(true, true);
            selectAll();
            return true;
        }
        break;
    default:
        break;
    }
    if (FReadOnly)
        return false;
    const QString typed = event->text();
    // Only a single printable character with no Ctrl, Alt or Meta is filtered; shortcuts such as
    // Ctrl+V go to QLineEdit unchecked.
    if (typed.size() != 1 || !typed.at(0).isPrint() || (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QChar c = typed.at(0);
    // The keypad's decimal key gives the decimal separator values are typed with, whatever the
    // keyboard layout puts on it.
    const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (keypadDecimal && in.NumPadDecimal)
        c = DecimalSeparator();
    // Minus negates the whole value instead of being inserted, and only when there is a non-null,
    // non-empty text to negate.
    if (c == u'-' && in.NegativeToggle && AllowsNegativeToggle() && !FNull && !QLineEdit::text().isEmpty()) {
        NegateValue();
        return true;
    }
    // A refused character is consumed so that QLineEdit never inserts it.
    if (!AcceptChar(c))
        return true;
    // Typing into a null edit starts from an empty text, not from the null text.
    if (FNull) {
        ChangeNull(false, false);
        SetVisibleText(QString());
    }
    // A substituted character is inserted here; an unchanged one is left to QLineEdit by returning
    // false.
    if (c != typed.at(0)) {
        insert(QString(c));
        return true;
    }
    return false;
}

void TKrvBaseEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Only unmodified arrows move the focus.
    if (mods == Qt::NoModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        InputSettings().ArrowsAsTab) {
        if (event->key() == Qt::Key_Up)
            focusPreviousChild();
        else
            focusNextChild();
        return;
    }
    if (FilterKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    // Regrouping runs after QLineEdit has inserted the digit, so the new digit is counted.
    if (typed.size() == 1 && typed.at(0).isDigit() && !FReadOnly && InputSettings().AutoThousands)
        RegroupThousands();
}

void TKrvBaseEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a popup is not a new entry: the first snapshot is kept
    // and OnEnter is not fired again.
    if (FAwayInOtherWindow) {
        FAwayInOtherWindow = false;
        UpdateColor();
        return;
    }
    FEnterText = QLineEdit::text();
    SaveEnterValue();
    UpdateColor();
    if (!FLoading && OnEnter)
        OnEnter(this);
}

void TKrvBaseEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a menu does not leave the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || FExiting) {
        // A focus loss during DoExit itself, such as one caused by its message box, is not counted
        // as time away, so the next focus-in takes a fresh snapshot.
        FAwayInOtherWindow = !FExiting;
        UpdateColor();
        return;
    }
    FExiting = true;
    const bool accepted = DoExit();
    FExiting = false;
    if (!accepted) {
        // Back to the refused text once the focus change under way has finished.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        // A refused leave does not fire OnExit.
        return;
    }
    if (!FLoading && OnExit)
        OnExit(this);
}

void TKrvBaseEdit::enterEvent(QEnterEvent *event)
{
    QLineEdit::enterEvent(event);
    FMouseOver = true;
    UpdateColor();
}

void TKrvBaseEdit::leaveEvent(QEvent *event)
{
    QLineEdit::leaveEvent(event);
    FMouseOver = false;
    UpdateColor();
}

void TKrvBaseEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        UpdateColor();
        if (!FLoading && OnEnabledChange)
            OnEnabledChange(this);
    }
}

// ---------------------------------------------------------------------------------------------
// TKrvEdit

TKrvEdit::TKrvEdit(QWidget *parent)
    : TKrvBaseEdit(parent)
{
    resize(121, 21);
}

void TKrvEdit::SetPasswordChar(QChar value)
{
    // The character is only kept for PasswordChar(); the mask that is drawn does not depend on it.
    FPasswordChar = value;
    // Qt draws its own mask character; any character asks for masking.
    setEchoMode(value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

QVariant TKrvEdit::AsVariant() const
{
    return Null() ? QVariant() : QVariant(QLineEdit::text());
}

bool TKrvEdit::AcceptChar(QChar c) const
{
    // AcceptChar runs only for typed keys, so pasted text is not limited to digits.
    return !FNumbersOnly || c.isDigit();
}

bool TKrvEdit::ReadLeavingText(QString &message)
{
    (void)message;
    // A null edit keeps its null text untrimmed.
    if (Null())
        return true;
    QString text = QLineEdit::text();
    // With the defaults only trailing space goes: "  ab  " becomes "  ab"; with both flags set it
    // becomes "ab".
    if (FTrimTrailing) {
        qsizetype n = text.size();
        while (n > 0 && text.at(n - 1).isSpace())
            --n;
        text.truncate(n);
    }
    if (FTrimLeading) {
        qsizetype i = 0;
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        text.remove(0, i);
    }
    // The trimmed text becomes both the visible text and the value.
    SetVisibleText(text);
    UpdateValue();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Labels

TKrvBoundLabel::TKrvBoundLabel(QWidget *parent)
    : TKrvLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PlaceBoundLabel(QLabel *label, const QWidget *control, TKrvLabelPosition position, int spacing)
{
    if (!label || !control)
        return;
    // adjustSize first, so the size used below fits the current text.
    label->adjustSize();
    const QRect c = control->geometry();
    const QSize l = label->size();
    // visualAlignment turns AlignLeft into AlignRight for a right-to-left control, so the label
    // then sits at the control's right edge.
    const Qt::Alignment a = QStyle::visualAlignment(control->layoutDirection(), label->alignment());
    int x = c.x();
    int y = c.y();
    switch (position) {
    case lpAbove:
    case lpBelow:
        // For a control at x 10, width 100, and a label 40 wide: right alignment gives x 70,
        // centred 40, otherwise 10.
        if (a & Qt::AlignRight)
            x = c.x() + c.width() - l.width();
        else if (a & Qt::AlignHCenter)
            x = c.x() + (c.width() - l.width()) / 2;
        // For a control at y 50, 21 high, a label 13 high and spacing 3: above gives y 34, below
        // gives 74.
        y = position == lpAbove ? c.y() - l.height() - spacing : c.y() + c.height() + spacing;
        break;
    case lpLeft:
    case lpRight:
        if (a & Qt::AlignBottom)
            y = c.y() + c.height() - l.height();
        else if (a & Qt::AlignVCenter)
            y = c.y() + (c.height() - l.height()) / 2;
        // Left puts the label's right edge spacing pixels before the control; right starts it
        // spacing pixels after the control's right edge.
        x = position == lpLeft ? c.x() - l.width() - spacing : c.x() + c.width() + spacing;
        break;
    }
    label->move(x, y);
}
