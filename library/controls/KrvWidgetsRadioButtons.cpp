/*
 * Implements a radio button on the check-control base. Clicks by mouse, Space or accelerator all
 * go through Clicked to SetChecked(true), which unchecks the direct-child radio buttons of the
 * same parent and fires the click and state events. The state recorded on focus entry lets Esc
 * restore it. PaintBox draws the round frame, background and dot from the base's state colours.
 */
#include "KrvWidgetsRadioButtons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TKrvRadioButton::TKrvRadioButton(QWidget *parent)
    : TKrvCustomCheckControl(parent)
{
}

void TKrvRadioButton::SetChecked(bool value)
{
    // Unchanged values return here, so unchecking siblings stops at once: a sibling set to false
    // never enters the loop below.
    if (value == FChecked)
        return;
    FChecked = value;
    if (FChecked) {
        if (QWidget *owner = parentWidget()) {
            // Only direct children of the same parent form a group; radio buttons nested deeper
            // belong to other groups.
            for (auto *sibling : owner->findChildren<TKrvRadioButton *>(Qt::FindDirectChildrenOnly)) {
                if (sibling != this)
                    sibling->SetChecked(false);
            }
        }
        // OnClick fires only on becoming checked, and not while Loading() is true; unchecked
        // siblings fire just their OnStateChange.
        if (!Loading())
            Fire(OnClick);
    }
    update();
    if (!Loading())
        Fire(OnStateChange);
}

void TKrvRadioButton::Clicked()
{
    SetChecked(true);
}

void TKrvRadioButton::AcceleratorPressed()
{
    // The accelerator takes focus even when read-only; only the click is withheld.
    setFocus(Qt::ShortcutFocusReason);
    if (!ReadOnly())
        Clicked();
}

void TKrvRadioButton::focusInEvent(QFocusEvent *event)
{
    // Remembered so Esc can restore the state the button had on focus entry.
    FEnterValue = FChecked;
    update();
    TKrvCustomCheckControl::focusInEvent(event);
}

void TKrvRadioButton::keyPressEvent(QKeyEvent *event)
{
    const TKrvInputValues in = EffectiveInputSettings(UICtrl());
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && in.EnterAsTab && mods == Qt::NoModifier) {
        focusNextChild();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && in.EscAsUndo && mods == Qt::NoModifier) {
        // The field is set directly, not through SetChecked, so siblings are not touched and no
        // event fires.
        FChecked = FEnterValue;
        update();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && mods == Qt::NoModifier) {
        if (!ReadOnly())
            Clicked();
        event->accept();
        return;
    }
    TKrvCustomCheckControl::keyPressEvent(event);
}

void TKrvRadioButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled()) {
        if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        // A press only arms the button; the click happens on release inside the widget, so
        // dragging off before releasing cancels it.
        FPressed = true;
        event->accept();
        return;
    }
    TKrvCustomCheckControl::mousePressEvent(event);
}

void TKrvRadioButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && FPressed) {
        FPressed = false;
        if (rect().contains(event->position().toPoint()) && !ReadOnly())
            Clicked();
        event->accept();
        return;
    }
    TKrvCustomCheckControl::mouseReleaseEvent(event);
}

void TKrvRadioButton::PaintBox(QPainter &p, const QRect &box)
{
    const QColor back = ColorToQColor(StateBackgroundColor(), palette());
    const QColor mark = ColorToQColor(StateMarkColor(), palette());
    const QColor frame = ColorToQColor(StateFrameColor(), palette());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // The half-pixel inset keeps the antialiased outline within the box's pixels.
    const QRectF outer = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    const int inset = box.width() == 2 ? 2 : 1;
    // The frame is filled as a full disc, and the background disc drawn over it is smaller by the
    // inset, leaving the frame as a ring.
    if (frame.isValid()) {
        p.setBrush(frame);
        p.drawEllipse(outer);
    }
    if (back.isValid()) {
        p.setBrush(back);
        p.drawEllipse(outer.adjusted(inset, inset, -inset, -inset));
    }
    if (FChecked && mark.isValid()) {
        // For a 16-pixel box, inset is 1 and m is 1 + 2 + 2 = 5, so the 15-wide outer ellipse
        // yields a dot 5 pixels across.
        const qreal m = inset + 2 + box.width() / 8.0;
        p.setBrush(mark);
        p.drawEllipse(outer.adjusted(m, m, -m, -m));
    }
    p.restore();
}
