#pragma once
// Thin separator lines between sections of a form.

#include "KrvWidgetsGraphics.h"

#include <QWidget>

class TKrvCustomLine : public QWidget {
    Q_OBJECT
public:
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor value);
    // The height of a horizontal line, the width of a vertical one: setting the thickness sizes
    // the line, and resizing it sets the thickness.
    int LineThickness() const { return FOrientation == Qt::Horizontal ? height() : width(); }
    void SetLineThickness(int value);
    // In a layout a line keeps its thickness and stretches along its length.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TKrvCustomLine(Qt::Orientation orientation, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation FOrientation;
    TColor FLineColor = clWindowText;
};

class TKrvHLine : public TKrvCustomLine {
    Q_OBJECT
public:
    explicit TKrvHLine(QWidget *parent = nullptr) : TKrvCustomLine(Qt::Horizontal, parent) {}
};

class TKrvVLine : public TKrvCustomLine {
    Q_OBJECT
public:
    explicit TKrvVLine(QWidget *parent = nullptr) : TKrvCustomLine(Qt::Vertical, parent) {}
};
