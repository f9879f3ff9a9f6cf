/*
 * Implements the multi-line edit's null state, colours, keyboard rules and address detection.
 * FNull marks the null state and FStrValue holds the last non-null value; DisplayText shows one or
 * the other through ShowPlainText, whose FShowing flag lets the textChanged handler tell program
 * changes from user edits. Recolor derives the base colour from the UI control's colour section
 * and the state flags, and runs after each state change. TKrvRichEdit rescans the text for
 * addresses on each change, marks them as extra selections and uses them for the pointer shape and
 * clicks.
 */
#include "KrvWidgetsRichEdits.h"

#include "KrvFormattersComponents.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesGlobals.h"
#include "KrvWidgetsLabels.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QUrl>

TKrvBaseRichEdit::TKrvBaseRichEdit(QWidget *parent)
    : QTextEdit(parent)
{
    // Pasted rich content is taken as plain text, and Tab moves focus instead of inserting a tab.
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setAttribute(Qt::WA_Hover);
    // An edit that reaches the null text by a way the key handler does not see (undo, drag and
    // drop into a read-only-looking text) still ends the null state.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (FNull && !FShowing) {
            FNull = false;
            Fire(OnNullChange);
        }
    });
    // Applies the default background colour to the palette from the start.
    Recolor();
}

TKrvBaseRichEdit::~TKrvBaseRichEdit() = default;

void TKrvBaseRichEdit::SetFormatter(TKrvFormatter *value)
{
    // The formatter supplies the null text, so the display is refreshed.
    if (FFormatter.Set(value))
        DisplayText();
}

void TKrvBaseRichEdit::SetUICtrl(TKrvUICtrl *value)
{
    if (FUICtrl.Set(value))
        Recolor();
}

void TKrvBaseRichEdit::ComponentDestroyed(QObject *sender)
{
    if (FFormatter.Forget(sender))
        DisplayText();
    else if (FUICtrl.Forget(sender))
        Recolor();
}

void TKrvBaseRichEdit::ComponentChanged(QObject *sender)
{
    if (!sender)
        return;
    if (sender == static_cast<QObject *>(FFormatter.get()))
        DisplayText();
    else if (sender == static_cast<QObject *>(FUICtrl.get()))
        Recolor();
}

QString TKrvBaseRichEdit::NullText() const
{
    // The formatter's null text is used only while its null settings are active.
    if (FFormatter && FFormatter->NullSettings()->Active())
        return FFormatter->NullFormatter()->NullStr();
    return GlobalString(rgEmpty);
}

void TKrvBaseRichEdit::ShowPlainText(const QString &text)
{
    // Equal text is not set again, so no textChanged fires and the cursor and undo history stay.
    if (toPlainText() == text)
        return;
    // While FShowing is set, the textChanged handler ignores the change, so showing the null text
    // does not end the null state.
    FShowing = true;
    setPlainText(text);
    FShowing = false;
}

void TKrvBaseRichEdit::DisplayText()
{
    ShowPlainText(FNull ? NullText() : FStrValue);
}

void TKrvBaseRichEdit::UpdateValue()
{
    // While null, the shown text is the null text and must not become the value.
    if (!FNull)
        FStrValue = toPlainText();
}

QString TKrvBaseRichEdit::Text() const
{
    return FNull ? QString() : toPlainText();
}

void TKrvBaseRichEdit::SetText(const QString &value)
{
    // While null, the same text is still set: SetText with a text equal to the null text must
    // still end the null state.
    if (!FNull && value == toPlainText())
        return;
    // Shown while FNull is still true; FShowing keeps the textChanged handler silent, so
    // OnNullChange fires once, below.
    ShowPlainText(value);
    FStrValue = value;
    if (FNull) {
        FNull = false;
        Fire(OnNullChange);
    }
    UpdateValue();
    DisplayText();
}

QVariant TKrvBaseRichEdit::AsVariant() const
{
    return FNull ? QVariant() : QVariant(toPlainText());
}

void TKrvBaseRichEdit::SetAsVariant(const QVariant &value)
{
    // A null QVariant means null; any other value is taken through toString.
    if (value.isNull())
        SetNull(true);
    else
        SetText(value.toString());
}

void TKrvBaseRichEdit::SetNull(bool value)
{
    if (value == FNull)
        return;
    FNull = value;
    DisplayText();
    // Marked modified only when the user could have made the change.
    if (!FReadOnly)
        document()->setModified(true);
    Fire(OnNullChange);
}

void TKrvBaseRichEdit::LeaveNullForEdit()
{
    // Value and text are emptied so the key or paste that follows applies to an empty, non-null
    // text.
    FNull = false;
    FStrValue.clear();
    ShowPlainText(QString());
    Fire(OnNullChange);
}

void TKrvBaseRichEdit::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    FReadOnly = value;
    // Both the own flag, used for colours and key rules, and QTextEdit's flag, which blocks
    // editing.
    setReadOnly(value);
    Recolor();
    Fire(OnReadOnlyChange);
}

void TKrvBaseRichEdit::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Recolor();
}

TColor TKrvBaseRichEdit::ColorShowing() const
{
    const TKrvColorSection *colors = FUICtrl ? FUICtrl->ColorSettings() : nullptr;
    if (colors && colors->Active()) {
        // The section picks a colour from enabled, read-only, focus and mouse-over; clNone means
        // it has none for this state, so Color is used.
        const TColor c = colors->BackgroundColor({isEnabled(), FReadOnly, hasFocus(), FMouseOver});
        if (c != clNone)
            return c;
    }
    return FColor;
}

void TKrvBaseRichEdit::Recolor()
{
    // A colour that does not convert leaves the palette as it is.
    const QColor c = ColorToQColor(ColorShowing(), palette());
    if (!c.isValid())
        return;
    // The state colours are pale by default: under a dark palette the text turns dark on them.
    const QColor text = ReadableOn(QGuiApplication::palette().color(QPalette::Text), c);
    // Recolor runs on every hover and focus change, so an unchanged palette is not set again.
    if (palette().color(QPalette::Base) == c && palette().color(QPalette::Text) == text)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Text, text);
    setPalette(pal);
}

void TKrvBaseRichEdit::keyPressEvent(QKeyEvent *event)
{
    const TKrvInputValues input = EffectiveInputSettings(FUICtrl);
    // The keypad flag is stripped so keypad Enter and arrows count as unmodified.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool plain = mods == Qt::NoModifier;

    // Down moves forward and Up backward; with ArrowsAsTab on, the arrows no longer move between
    // lines.
    if (plain && (key == Qt::Key_Up || key == Qt::Key_Down) && input.ArrowsAsTab) {
        focusNextPrevChild(key == Qt::Key_Down);
        return;
    }
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && input.EnterAsTab) {
        focusNextPrevChild(true);
        return;
    }
    // Esc is consumed even when nothing is undone (read-only or null).
    if (key == Qt::Key_Escape && input.EscAsUndo) {
        if (!FReadOnly && !FNull)
            undo();
        return;
    }
    // Exactly Control: Ctrl+Shift+N is passed on.
    if (key == Qt::Key_N && mods == Qt::ControlModifier && input.AllowKbdNull && !FReadOnly) {
        SetNull(true);
        return;
    }
    if (FNull && !FReadOnly) {
        // The null text is a display, not content: deleting or cutting it only ends the null state,
        // and typed text replaces it.
        if (event->matches(QKeySequence::Cut))
            return;
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            LeaveNullForEdit();
            return;
        }
        const QString typed = event->text();
        // After leaving null the key falls through, so typing "a" on the null text empties it and
        // QTextEdit then inserts "a".
        if (!typed.isEmpty() && (typed.at(0).isPrint() || key == Qt::Key_Return || key == Qt::Key_Enter))
            LeaveNullForEdit();
    }
    // Checks the raw modifiers, since the keypad flag was stripped from mods. If the separator is
    // ",", the keypad period inserts ",".
    if ((event->modifiers() & Qt::KeypadModifier) && (key == Qt::Key_Period || key == Qt::Key_Comma) &&
        input.NumPadDecimal && !FReadOnly) {
        const TFormatSettings &s = FFormatter ? FFormatter->FormatSettingsRecord() : RegionalFormatSettings();
        insertPlainText(QString(s.DecimalSeparator));
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool TKrvBaseRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    // Refuses drops and pastes while read-only.
    return !FReadOnly && QTextEdit::canInsertFromMimeData(source);
}

void TKrvBaseRichEdit::insertFromMimeData(const QMimeData *source)
{
    if (FReadOnly)
        return;
    // Pasting onto the null text first empties it, so the null text is not kept beside the pasted
    // text.
    if (FNull)
        LeaveNullForEdit();
    QTextEdit::insertFromMimeData(source);
}

void TKrvBaseRichEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    // Taken after the base handler; empty when entering in the null state.
    FEnterText = Text();
    Recolor();
}

void TKrvBaseRichEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    if (!FReadOnly) {
        // Trimming runs only on a real value, so the null text never reaches PrepareLeave.
        if (!FNull)
            PrepareLeave();
        UpdateValue();
        DisplayText();
        // Compared with the text on entry: entering "abc", typing a space and leaving trims back
        // to "abc", and the document is not marked modified.
        if (Text() != FEnterText)
            document()->setModified(true);
    }
    // hasFocus has changed, and so may the state colour.
    Recolor();
}

void TKrvBaseRichEdit::enterEvent(QEnterEvent *event)
{
    QTextEdit::enterEvent(event);
    // Mouse-over is one of the colour section's state inputs.
    FMouseOver = true;
    Recolor();
}

void TKrvBaseRichEdit::leaveEvent(QEvent *event)
{
    QTextEdit::leaveEvent(event);
    FMouseOver = false;
    Recolor();
}

void TKrvBaseRichEdit::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Enabled is a colour state input, so the palette may change.
        Recolor();
        Fire(OnEnabledChange);
    }
}

// ---------------------------------------------------------------------------------------------
// Web addresses

std::vector<TKrvTextLink> FindTextLinks(const QString &text)
{
    static const QRegularExpression address(QStringLiteral(R"((?<![\w.@/])(?:(?:https?|ftp)://|mailto:|www\.)[^\s<>"]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QString closing = QStringLiteral(".,;:!?)]}'");
    std::vector<TKrvTextLink> links;
    auto it = address.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString url = m.captured();
        while (!url.isEmpty() && closing.contains(url.back()))
            url.chop(1);
        // A scheme or "www." alone is no address.
        if (url.endsWith(u'/') ? url.size() <= 8 : url.size() <= 7)
            continue;
        // The length comes from the trimmed address, so stripped punctuation falls outside the
        // range.
        links.push_back({static_cast<int>(m.capturedStart()), static_cast<int>(url.size()), url});
    }
    return links;
}

TKrvRichEdit::TKrvRichEdit(QWidget *parent)
    : TKrvBaseRichEdit(parent)
{
    // Mouse moves arrive without a button held, so the pointer can change over addresses.
    viewport()->setMouseTracking(true);
    // Connected after the base's handler, so FNull is already updated when the scan runs.
    connect(this, &QTextEdit::textChanged, this, [this] { FindLinks(); });
}

NullableString TKrvRichEdit::AsNullable() const
{
    return Null() ? NullableString() : NullableString(Text());
}

void TKrvRichEdit::SetAsNullable(const NullableString &value)
{
    if (value.IsNull())
        SetNull(true);
    else
        SetText(value.Value());
}

QStringList TKrvRichEdit::Lines() const
{
    // An empty text gives no lines rather than one empty line; "a\nb" gives two.
    return Text().isEmpty() ? QStringList() : Text().split(u'\n');
}

void TKrvRichEdit::PrepareLeave()
{
    QString text = toPlainText();
    // Blanks here are every character up to the space: line breaks and tabs as well.
    if (FTrimTrailing) {
        // "abc \n\t" becomes "abc".
        while (!text.isEmpty() && text.back() <= u' ')
            text.chop(1);
    }
    if (FTrimLeading) {
        qsizetype i = 0;
        while (i < text.size() && text.at(i) <= u' ')
            ++i;
        text.remove(0, i);
    }
    // Shown through ShowPlainText so the null handler is silent; focusOutEvent's UpdateValue then
    // takes the trimmed text.
    ShowPlainText(text);
}

void TKrvRichEdit::FindLinks()
{
    // No addresses are found while null, so the null text is never marked.
    FLinks = Null() ? std::vector<TKrvTextLink>() : FindTextLinks(toPlainText());
    QList<QTextEdit::ExtraSelection> marks;
    for (const TKrvTextLink &link : FLinks) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(link.Start);
        mark.cursor.setPosition(link.Start + link.Length, QTextCursor::KeepAnchor);
        mark.format.setFontUnderline(true);
        // The link colour is read from the palette when the text is scanned.
        mark.format.setForeground(palette().color(QPalette::Link));
        marks.append(mark);
    }
    setExtraSelections(marks);
}

const TKrvTextLink *TKrvRichEdit::LinkAt(int position) const
{
    // Start is inclusive, end exclusive: Start 4 and Length 10 cover positions 4 to 13.
    for (const TKrvTextLink &link : FLinks) {
        if (position >= link.Start && position < link.Start + link.Length)
            return &link;
    }
    return nullptr;
}

void TKrvRichEdit::ClickLink(const TKrvTextLink &link)
{
    // The address is selected before the handler or browser is called.
    QTextCursor selection(document());
    selection.setPosition(link.Start);
    selection.setPosition(link.Start + link.Length, QTextCursor::KeepAnchor);
    setTextCursor(selection);
    // A handler replaces the default opening entirely.
    if (OnURLClick) {
        OnURLClick(this, link.Url);
        return;
    }
    const bool bare = link.Url.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QString target = KrvUrlTarget(bare ? urlHTTP : urlCustom, link.Url);
    // An empty target opens nothing.
    if (!target.isEmpty())
        QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

namespace {
// The character under a point of the viewport: the one before the nearest cursor position when
// the point lies left of that position.
int CharacterAt(const QTextEdit &edit, const QPoint &point)
{
    const QTextCursor cursor = edit.cursorForPosition(point);
    const QRect caret = edit.cursorRect(cursor);
    const int position = cursor.position();
    // A point above or below the caret's line gives -1, which no link range contains.
    if (point.y() < caret.top() || point.y() > caret.bottom())
        return -1;
    // A point in the right half of character 5 gives cursor position 6 with its caret to the
    // right, so 5; in the left half, position 5 directly.
    return point.x() < caret.x() ? position - 1 : position;
}
} // namespace

void TKrvRichEdit::mousePressEvent(QMouseEvent *event)
{
    // The null text has no links, so clicks on it go to the base.
    if (event->button() == Qt::LeftButton && !Null()) {
        if (const TKrvTextLink *link = LinkAt(CharacterAt(*this, event->position().toPoint()))) {
            // Copied because a URL handler may change the text, and FindLinks then rebuilds
            // FLinks, leaving the pointer dangling.
            const TKrvTextLink clicked = *link;
            ClickLink(clicked);
            event->accept();
            return;
        }
    }
    TKrvBaseRichEdit::mousePressEvent(event);
}

void TKrvRichEdit::mouseMoveEvent(QMouseEvent *event)
{
    const bool overLink = !Null() && LinkAt(CharacterAt(*this, event->position().toPoint())) != nullptr;
    // Set on the viewport, which is the widget that shows the pointer.
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    TKrvBaseRichEdit::mouseMoveEvent(event);
}
