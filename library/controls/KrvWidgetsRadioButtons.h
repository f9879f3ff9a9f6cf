#pragma once
// The library's own radio button: checked or not, drawn like the check box; checking one unchecks
// every other radio button with the same parent.

#include "KrvWidgetsCheckBoxes.h"

class TKrvRadioButton : public TKrvCustomCheckControl {
    Q_OBJECT
public:
    explicit TKrvRadioButton(QWidget *parent = nullptr);

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void PaintBox(QPainter &painter, const QRect &box) override;
    void AcceleratorPressed() override;
    // A click of the user: checks the button.
    virtual void Clicked();

private:
    bool FChecked = false;
    bool FEnterValue = false;
    bool FPressed = false;
};
