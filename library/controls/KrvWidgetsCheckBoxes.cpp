/*
 * Draws and drives check-box controls. The KrvDraw helpers paint layered frames and map pen styles
 * to Qt. TKrvCustomCheckControl lays out a square box and a caption, takes its colours from the UI
 * control's active colour section or from system colours, and grabs the caption's mnemonic as a
 * shortcut. TKrvBaseCheckBox adds a three-state value, with Qt::PartiallyChecked standing for
 * null, toggled by mouse, Space or the shortcut, and paints the mark inside the box. Setters
 * return early when nothing changes, so repaints and events follow only real changes, and no
 * change event fires while loading.
 */
#include "KrvWidgetsCheckBoxes.h"

#include "KrvWidgetsGraphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace KrvDraw {

// Draws size nested one-pixel rings, each one pixel further inside than the last: size 2 on a
// 100x20 rect at 0,0 draws at that rect and then at 1,1 with 98x18. fsSimple and fsRound use
// color; fsRaised and fsSunken use the palette's Light and Dark roles with the two swapped, so
// light sits top-left only when raised.
void Frame(QPainter &painter, const QRect &rect, TKrvFrameStyle style, int size, const QColor &color)
{
    if (style == fsNone || size <= 0 || !rect.isValid())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QPalette &pal = QApplication::palette();
    QRect r = rect;
    for (int i = 0; i < size; ++i, r.adjust(1, 1, -1, -1)) {
        switch (style) {
        case fsSimple:
            painter.setPen(color);
            // A one-pixel pen outline of a QRect covers width+1 pixels, so the rect is shrunk by
            // one to keep the ring inside r.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case fsRaised:
        case fsSunken: {
            const QColor topLeft = style == fsRaised ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
            const QColor bottomRight = style == fsRaised ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            break;
        }
        case fsRound:
            painter.setPen(color);
            painter.drawRoundedRect(r.adjusted(0, 0, -1, -1), 7.5, 7.5);
            break;
        case fsNone:
            break;
        }
    }
    painter.restore();
}

Qt::PenStyle PenStyle(TKrvPenStyle style)
{
    switch (style) {
    case psSolid:
        return Qt::SolidLine;
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    }
    // Reached only for a value outside the listed enumerators.
    return Qt::DotLine;
}

} // namespace KrvDraw

TKrvCustomCheckControl::TKrvCustomCheckControl(QWidget *parent)
    : QWidget(parent)
{
    resize(100, 20);
    // Strong focus accepts both Tab and click focus, which the caption's focus rectangle and the
    // Space key depend on.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

TKrvCustomCheckControl::~TKrvCustomCheckControl() = default;

void TKrvCustomCheckControl::SetUICtrl(TKrvUICtrl *value)
{
    // Set reports whether the link actually changed, so an unchanged link costs no repaint.
    if (FUICtrl.Set(value))
        update();
}

void TKrvCustomCheckControl::ComponentDestroyed(QObject *sender)
{
    // Only a destroyed object that is the linked UI control clears the link.
    if (FUICtrl.Forget(sender))
        update();
}

void TKrvCustomCheckControl::ComponentChanged(QObject *sender)
{
    if (sender == FUICtrl)
        update();
}

void TKrvCustomCheckControl::SetAlignCaption(TKrvAlignCaption value)
{
    if (value == FAlignCaption)
        return;
    FAlignCaption = value;
    update();
}

void TKrvCustomCheckControl::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    FReadOnly = value;
    update();
    if (!FLoading)
        Fire(OnReadOnlyChange);
}

void TKrvCustomCheckControl::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    // Wrapping changes the minimum size hint, so the layout must be told as well as the painter.
    updateGeometry();
    update();
}

void TKrvCustomCheckControl::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    update();
}

void TKrvCustomCheckControl::SetCaption(const QString &value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    updateGeometry();
    // The ampersands that mark the mnemonic are dropped from the accessible name.
    setAccessibleName(QString(value).remove(u'&'));
    UpdateAccelerator();
    update();
}

void TKrvCustomCheckControl::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    update();
}

void TKrvCustomCheckControl::SetInGroupCtrl(bool value)
{
    if (value == FInGroupCtrl)
        return;
    FInGroupCtrl = value;
    UpdateAccelerator();
    update();
}

void TKrvCustomCheckControl::UpdateAccelerator()
{
    // The old shortcut is released first so that at most one grab is ever held; an id of 0 means
    // none is held.
    if (FShortcutId) {
        releaseShortcut(FShortcutId);
        FShortcutId = 0;
    }
    const QKeySequence mnemonic = QKeySequence::mnemonic(FCaption);
    // A caption without an & marker gives an empty mnemonic, and then no shortcut is grabbed.
    if (!mnemonic.isEmpty())
        FShortcutId = grabShortcut(mnemonic);
}

bool TKrvCustomCheckControl::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        auto *se = static_cast<QShortcutEvent *>(event);
        // Another widget's shortcut id, or a disabled control, falls through to the default
        // handling.
        if (se->shortcutId() == FShortcutId && isEnabled()) {
            AcceleratorPressed();
            return true;
        }
    }
    return QWidget::event(event);
}

void TKrvCustomCheckControl::enterEvent(QEnterEvent *event)
{
    FMouseOver = true;
    update();
    QWidget::enterEvent(event);
}

void TKrvCustomCheckControl::leaveEvent(QEvent *event)
{
    FMouseOver = false;
    update();
    QWidget::leaveEvent(event);
}

void TKrvCustomCheckControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        update();
        if (!FLoading)
            Fire(OnEnabledChange);
    }
    QWidget::changeEvent(event);
}

TKrvControlState TKrvCustomCheckControl::ControlState() const
{
    // The four flags the colour section uses to choose its state colours.
    return {isEnabled(), FReadOnly, hasFocus(), FMouseOver};
}

const TKrvColorSection *TKrvCustomCheckControl::ActiveColorSection() const
{
    if (FUICtrl && FUICtrl->ColorSettings()->Active())
        return FUICtrl->ColorSettings();
    return nullptr;
}

TKrvDrawValues TKrvCustomCheckControl::DrawValues() const
{
    return EffectiveDrawSettings(FUICtrl);
}

TColor TKrvCustomCheckControl::StateBackgroundColor() const
{
    if (const TKrvColorSection *s = ActiveColorSection())
        return s->BackgroundColor(ControlState());
    // Without an active colour section only the enabled flag matters; the same fallback rule holds
    // for the frame and mark colours below.
    return isEnabled() ? clWindow : clBtnFace;
}

TColor TKrvCustomCheckControl::StateFrameColor() const
{
    if (const TKrvColorSection *s = ActiveColorSection())
        return s->FrameColor(ControlState());
    return isEnabled() ? clWindowFrame : clInactiveBorder;
}

TColor TKrvCustomCheckControl::StateMarkColor() const
{
    if (const TKrvColorSection *s = ActiveColorSection())
        return s->MarkColor(ControlState());
    return isEnabled() ? clWindowText : clInactiveCaption;
}

TColor TKrvCustomCheckControl::CaptionColor() const
{
    TColor color = clWindowText;
    if (const TKrvColorSection *s = ActiveColorSection())
        color = s->ItemColor(ControlState());
    else if (!isEnabled())
        color = clInactiveCaption;
    // The handler may override the colour only while enabled; leaving asked at clDefault keeps the
    // computed colour.
    if (isEnabled() && OnGetCaptionColor) {
        TColor asked = clDefault;
        OnGetCaptionColor(const_cast<TKrvCustomCheckControl *>(this), FReadOnly, hasFocus(), asked);
        if (asked != clDefault)
            color = asked;
    }
    return color;
}

QRect TKrvCustomCheckControl::BoxRect() const
{
    const TKrvDrawValues d = DrawValues();
    // The frame's gap and width count towards the margin only when a frame is drawn.
    const int margin = d.BoxMargin + (d.CheckFrameStyle != fsNone ? d.FrameGap + d.FrameSize : 0);
    // The box sits on the left only for a caption on the right in a left-to-right layout; every
    // other combination puts it at the right edge.
    const bool boxLeft = FAlignCaption == acCaptionRight && layoutDirection() == Qt::LeftToRight;
    const int w = d.BoxWidth;
    const int x = boxLeft ? margin : width() - margin - w;
    // Example: BoxMargin 2, FrameGap 1, FrameSize 1, BoxWidth 13 in a 100x20 control with the box
    // on the right gives margin 4, x = 100 - 4 - 13 = 83, y = (20 - 13) / 2 = 3.
    const int y = (height() - w) / 2;
    return {x, y, w, w};
}

QSize TKrvCustomCheckControl::sizeHint() const
{
    const TKrvDrawValues d = DrawValues();
    const int margin = d.BoxMargin + (d.CheckFrameStyle != fsNone ? d.FrameGap + d.FrameSize : 0);
    const QFontMetrics fm(font());
    int w = 2 * margin + d.BoxWidth;
    if (!FCaption.isEmpty())
        w += d.ItemGap + fm.size(Qt::TextShowMnemonic, FCaption).width() + 2;
    // Never lower than 20 pixels, nor lower than the box with its margins or a text line plus 4.
    const int h = std::max({20, d.BoxWidth + 2 * margin, fm.height() + 4});
    return {w, h};
}

QSize TKrvCustomCheckControl::minimumSizeHint() const
{
    // A wrapping caption may take more lines instead of more width.
    const QSize hint = sizeHint();
    return FWordWrap ? QSize(std::min(hint.width(), 60), hint.height()) : hint;
}

QRect TKrvCustomCheckControl::CaptionRect() const
{
    const TKrvDrawValues d = DrawValues();
    const QRect box = BoxRect();
    const int margin = d.BoxMargin + (d.CheckFrameStyle != fsNone ? d.FrameGap + d.FrameSize : 0);
    // A box at or inside the left margin means the caption follows it to the right, up to the far
    // margin.
    if (box.left() <= margin && FAlignCaption == acCaptionRight && layoutDirection() == Qt::LeftToRight) {
        const int left = box.right() + 1 + d.ItemGap;
        return {left, 0, std::max(0, width() - margin - left), height()};
    }
    const int right = box.left() - d.ItemGap;
    // Otherwise the caption runs from the margin to ItemGap before the box: with the box at x 83
    // and ItemGap 4 it covers x 4 to 79, width 75.
    return {margin, 0, std::max(0, right - margin), height()};
}

void TKrvCustomCheckControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const TKrvDrawValues d = DrawValues();
    // 1. Background and frame of the control (a transparent one lets the parent show through).
    if (!FTransparent && !FInGroupCtrl) {
        const QColor back = ColorToQColor(FColor, palette());
        if (back.isValid())
            p.fillRect(rect(), back);
        KrvDraw::Frame(p, rect(), d.CheckFrameStyle, d.FrameSize, ColorToQColor(StateFrameColor(), palette()));
    }
    // 2. The box and its mark.
    PaintBox(p, BoxRect());
    // 3. The caption, aligned towards the box.
    if (FCaption.isEmpty())
        return;
    const QRect area = CaptionRect();
    const bool boxLeft = FAlignCaption == acCaptionRight && layoutDirection() == Qt::LeftToRight;
    int flags = Qt::TextShowMnemonic | (boxLeft ? Qt::AlignLeft : Qt::AlignRight);
    // Wrapped text starts at the top; a single line is centred vertically.
    flags |= FWordWrap ? (Qt::TextWordWrap | Qt::AlignTop) : (Qt::TextSingleLine | Qt::AlignVCenter);
    QColor textColor = ColorToQColor(CaptionColor(), palette());
    if (!textColor.isValid())
        textColor = palette().color(QPalette::WindowText);
    if (!isEnabled()) {
        // The system's inactive caption colour is made for a light window: on a dark one a
        // disabled caption could not be read at all. It stays faint, but legible.
        const QColor back = ColorToQColor(FColor, palette());
        const QColor behind = !FTransparent && !FInGroupCtrl && back.isValid() ? back : palette().color(QPalette::Window);
        textColor = FaintOn(textColor, behind);
    }
    p.setPen(textColor);
    p.setFont(font());
    QRect drawn;
    p.drawText(area, flags, FCaption, &drawn);
    if (hasFocus() && d.FocusPenStyle != psClear) {
        QPen pen(ColorToQColor(StateFrameColor(), palette()));
        pen.setStyle(KrvDraw::PenStyle(d.FocusPenStyle));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The focus rectangle follows the text actually drawn and is clipped to the widget, so a
        // long caption keeps it visible.
        p.drawRect(drawn.adjusted(-1, 0, 0, -1).intersected(rect().adjusted(0, 0, -1, -1)));
    }
}

TKrvBaseCheckBox::TKrvBaseCheckBox(QWidget *parent)
    : TKrvCustomCheckControl(parent)
{
}

void TKrvBaseCheckBox::SetState(Qt::CheckState value)
{
    if (value == FState)
        return;
    // Computed before the state is overwritten: it is true when exactly one of old and new is
    // PartiallyChecked, e.g. Checked to PartiallyChecked, but not Checked to Unchecked.
    const bool nullChanged = (value == Qt::PartiallyChecked) != (FState == Qt::PartiallyChecked);
    FState = value;
    // OnClick fires before the repaint; OnStateChange and then OnNullChange fire after it, and
    // none of them fires while loading.
    if (!Loading())
        Fire(OnClick);
    update();
    if (Loading())
        return;
    Fire(OnStateChange);
    if (nullChanged)
        Fire(OnNullChange);
}

void TKrvBaseCheckBox::SetChecked(bool value)
{
    if (value != Checked())
        SetState(value ? Qt::Checked : Qt::Unchecked);
}

void TKrvBaseCheckBox::SetNull(bool value)
{
    if (value == Null())
        return;
    // Clearing null always lands on Unchecked, whatever the state was before it became null.
    SetState(value ? Qt::PartiallyChecked : Qt::Unchecked);
}

NullableBoolean TKrvBaseCheckBox::AsNullable() const
{
    if (Null())
        return nullptr;
    // Null maps to an empty NullableBoolean; otherwise only Checked counts as true.
    return NullableBoolean(Checked());
}

void TKrvBaseCheckBox::SetAsNullable(const NullableBoolean &value)
{
    if (value.IsNull())
        SetNull(true);
    else
        SetState(value.Value() ? Qt::Checked : Qt::Unchecked);
}

void TKrvBaseCheckBox::Toggle()
{
    // A null box toggles to Checked, since only Checked goes to Unchecked.
    SetState(FState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TKrvBaseCheckBox::AcceleratorPressed()
{
    // The shortcut focuses the box even when it is read-only; only the toggle is withheld.
    setFocus(Qt::ShortcutFocusReason);
    if (!ReadOnly())
        Toggle();
}

void TKrvBaseCheckBox::focusInEvent(QFocusEvent *event)
{
    // The state on entry is what Escape restores when EscAsUndo is on.
    FEnterValue = FState;
    update();
    TKrvCustomCheckControl::focusInEvent(event);
}

void TKrvBaseCheckBox::keyPressEvent(QKeyEvent *event)
{
    const TKrvInputValues in = EffectiveInputSettings(UICtrl());
    // The keypad modifier is dropped so that keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With EnterAsTab, a bare Enter moves focus on; with any modifier it goes to the base
        // handler.
        if (in.EnterAsTab && mods == Qt::NoModifier) {
            focusNextChild();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (in.EscAsUndo && mods == Qt::NoModifier) {
            // Back to the value at entry, quietly: the undo is no new choice.
            FState = FEnterValue;
            update();
            event->accept();
            return;
        }
        break;
    case Qt::Key_N:
        // Ctrl+N is accepted even on a read-only box, so the key is consumed without any change.
        if (in.AllowKbdNull && mods == Qt::ControlModifier) {
            if (!ReadOnly())
                SetNull(true);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Space:
        // Space toggles only without modifiers; Shift+Space and the like go on to the base class.
        if (mods == Qt::NoModifier) {
            if (!ReadOnly())
                Toggle();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Keys not handled above reach the base class unchanged.
    TKrvCustomCheckControl::keyPressEvent(event);
}

void TKrvBaseCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled()) {
        setFocus(Qt::MouseFocusReason);
        // A press only focuses the box and arms it; the toggle waits for the release.
        FPressed = true;
        event->accept();
        return;
    }
    TKrvCustomCheckControl::mousePressEvent(event);
}

void TKrvBaseCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && FPressed) {
        FPressed = false;
        // Releasing outside the widget disarms it without toggling, which lets the user cancel a
        // click by dragging away.
        if (rect().contains(event->position().toPoint()) && !ReadOnly())
            Toggle();
        event->accept();
        return;
    }
    TKrvCustomCheckControl::mouseReleaseEvent(event);
}

// Paints the state background, then the mark, then the frame, so the frame lies over any mark
// pixels at the box edge.
void TKrvBaseCheckBox::PaintBox(QPainter &p, const QRect &box)
{
    const TKrvDrawValues d = DrawValues();
    const QColor back = ColorToQColor(StateBackgroundColor(), palette());
    // A mark in the palette's text colour must still show on a pale state colour (dark palettes).
    QColor mark = ColorToQColor(StateMarkColor(), palette());
    // ReadableOn adjusts the mark against the state background, so a dark-palette text colour
    // still shows on a pale box.
    if (mark.isValid() && back.isValid())
        mark = ReadableOn(mark, back);
    const QColor frame = ColorToQColor(StateFrameColor(), palette());
    p.save();
    if (back.isValid())
        p.fillRect(box, back);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (FState == Qt::Checked && mark.isValid()) {
        // The pen scales with the box but never below 2 pixels: a 13-pixel box gives 2, a 24-pixel
        // box gives 3.
        QPen pen(mark, std::max(2.0, box.width() / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        // The mark stays 22% inside each edge of the box.
        const QRectF r = QRectF(box).adjusted(box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22, -box.height() * 0.22);
        if (d.CheckStyle == csCross) {
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
        } else {
            QPainterPath tick;
            // The tick runs from the middle of the left edge down to the bottom at 38% of the
            // width, then up to the top-right corner.
            tick.moveTo(r.left(), r.center().y());
            tick.lineTo(r.left() + r.width() * 0.38, r.bottom());
            tick.lineTo(r.right(), r.top());
            p.drawPath(tick);
        }
    } else if (FState == Qt::PartiallyChecked && mark.isValid()) {
        // Null shows as a solid square 3 pixels inside the box.
        p.fillRect(box.adjusted(3, 3, -3, -3), mark);
    }
    // Antialiasing is turned off again so that the frame's one-pixel lines stay crisp.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (frame.isValid()) {
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        // A frame size of 2 adds a second outline one pixel up and to the left of the first.
        if (d.FrameSize == 2)
            p.drawRect(box.adjusted(-1, -1, 0, 0));
    }
    p.restore();
}
