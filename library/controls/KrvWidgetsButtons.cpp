/*
 * Sets up the repeating speed button and the spin button made of two of them. The spin button
 * stacks the halves and forwards each half's click to OnUpClick or OnDownClick, with itself as
 * sender.
 */
#include "KrvWidgetsButtons.h"

TKrvSpeedButton::TKrvSpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    // With no focus, a click on the button leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    SetInterval(400);
}

void TKrvSpeedButton::SetInterval(int value)
{
    // A negative interval counts as 0, which turns auto-repeat off. A positive interval is both
    // the delay before the first repeat and the gap between repeats.
    FInterval = value < 0 ? 0 : value;
    setAutoRepeat(FInterval > 0);
    if (FInterval > 0) {
        setAutoRepeatDelay(FInterval);
        setAutoRepeatInterval(FInterval);
    }
}

TKrvSpinButton::TKrvSpinButton(QWidget *parent)
    : QWidget(parent), FUp(new TKrvSpeedButton(this)), FDown(new TKrvSpeedButton(this))
{
    FUp->setObjectName(QStringLiteral("krv_spin_up"));
    FDown->setObjectName(QStringLiteral("krv_spin_down"));
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    FUp->setAccessibleName(QStringLiteral("Up"));
    FDown->setAccessibleName(QStringLiteral("Down"));
    connect(FUp, &QToolButton::clicked, this, [this] {
        if (OnUpClick)
            OnUpClick(this);
    });
    connect(FDown, &QToolButton::clicked, this, [this] {
        if (OnDownClick)
            OnDownClick(this);
    });
    resize(16, 17);
}

void TKrvSpinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The up half gets the rounded-down half. With the initial height of 17, the up button is 8
    // pixels high and the down button 9.
    const int upHeight = height() / 2;
    FUp->setGeometry(0, 0, width(), upHeight);
    FDown->setGeometry(0, upHeight, width(), height() - upHeight);
}
