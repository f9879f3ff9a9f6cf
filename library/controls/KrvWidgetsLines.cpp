/*
 * Draws a solid separator line whose thickness is the widget's height when horizontal or its width
 * when vertical. The size policy lets layouts stretch only the length, and the size hints carry
 * the current thickness. Painting covers the whole thickness with one flat-capped pen stroke along
 * the middle.
 */
#include "KrvWidgetsLines.h"

#include <QPainter>

TKrvCustomLine::TKrvCustomLine(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , FOrientation(orientation)
{
    // Starts as a 65-pixel line one pixel thick; the Fixed axis keeps that thickness in a layout.
    if (orientation == Qt::Horizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        resize(65, 1);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        resize(1, 65);
    }
}

QSize TKrvCustomLine::sizeHint() const
{
    return FOrientation == Qt::Horizontal ? QSize(65, height()) : QSize(width(), 65);
}

QSize TKrvCustomLine::minimumSizeHint() const
{
    // The length may shrink to zero, but the thickness never drops below its present value.
    return FOrientation == Qt::Horizontal ? QSize(0, height()) : QSize(width(), 0);
}

void TKrvCustomLine::SetLineColor(TColor value)
{
    if (value == FLineColor)
        return;
    FLineColor = value;
    update();
}

void TKrvCustomLine::SetLineThickness(int value)
{
    // A negative thickness becomes 0, which paintEvent then draws as nothing.
    value = std::max(0, value);
    if (FOrientation == Qt::Horizontal)
        resize(width(), value);
    else
        resize(value, height());
    // The size hints carry the thickness, so the layout must re-read them.
    updateGeometry();
    update();
}

void TKrvCustomLine::paintEvent(QPaintEvent *)
{
    const int thickness = LineThickness();
    if (thickness <= 0)
        return;
    const QColor color = ColorToQColor(FLineColor, palette());
    // A colour that does not convert to a valid QColor draws nothing.
    if (!color.isValid())
        return;
    QPainter p(this);
    // Flat caps end the stroke exactly at 0 and at the line's length instead of running past them.
    QPen pen(color, thickness, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    // A pen of width w centred on w div 2 covers the whole strip 0..w-1.
    const qreal c = thickness / 2 + (thickness % 2 ? 0.5 : 0.0);
    // For thickness 3, c is 1.5 and the stroke covers 0 to 3; for thickness 4, c is 2.0 and it
    // covers 0 to 4.
    if (FOrientation == Qt::Horizontal)
        p.drawLine(QPointF(0, c), QPointF(width(), c));
    else
        p.drawLine(QPointF(c, 0), QPointF(c, height()));
}
