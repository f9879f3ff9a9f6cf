#pragma once
// Spin edits: integer edits with step buttons and keys. TKrvSpinRange is the arithmetic of the
// steps, without a display; TKrvSpinning adds the range, the buttons and the keys to an edit.
//
//   TKrvSpinEdit s;                   // 0 .. 100, step 1, page 10
//   s.SetValue(95);
//   // PageUp: 100; again with Wrap: 0; Ctrl+PageDown: 0; Up at 100 without Wrap: 100

#include "KrvWidgetsButtons.h"
#include "KrvWidgetsEditsNumeric.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cstdint>

struct TKrvSpinRange {
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 100;
    std::int32_t Step = 1;
    std::int32_t PageStep = 10;
    bool Wrap = false;

    // Into [MinValue, MaxValue]: clamped, or with Wrap a value below MinValue becomes MaxValue and
    // one above MaxValue becomes MinValue.
    std::int32_t Range(std::int64_t value) const;
    std::int32_t Up(std::int32_t value) const { return Range(std::int64_t(value) + Step); }
    std::int32_t Down(std::int32_t value) const { return Range(std::int64_t(value) - Step); }
    // PageStep on when the result stays within MaxValue; else MinValue with Wrap when the value is
    // already MaxValue; else MaxValue. PageDown mirrors it.
    std::int32_t PageUp(std::int32_t value) const;
    std::int32_t PageDown(std::int32_t value) const;
};

// Edit is an edit of 32-bit integers (its Value, SetValue and Normalised).
template <typename Edit>
class TKrvSpinning : public Edit {
public:
    using TNotifyEvent = typename Edit::TNotifyEvent;

    explicit TKrvSpinning(QWidget *parent, const TKrvSpinRange &range)
        : Edit(parent), FRange(range), FButton(new TKrvSpinButton(this))
    {
        FButton->setCursor(Qt::ArrowCursor);
        FButton->OnUpClick = [this](QObject *) { StepBy(true); };
        FButton->OnDownClick = [this](QObject *) { StepBy(false); };
        this->setTextMargins(0, 0, FButton->width(), 0);
        PlaceButton();
        this->SetValue(this->Value());
    }

    TKrvSpinButton *Button() const { return FButton; }
    const TKrvSpinRange &SpinRange() const { return FRange; }
    std::int32_t MinValue() const { return FRange.MinValue; }
    void SetMinValue(std::int32_t value) { SetRangeField(FRange.MinValue, value); }
    std::int32_t MaxValue() const { return FRange.MaxValue; }
    void SetMaxValue(std::int32_t value) { SetRangeField(FRange.MaxValue, value); }
    std::int32_t Step() const { return FRange.Step; }
    void SetStep(std::int32_t value) { FRange.Step = value; }
    std::int32_t PageStep() const { return FRange.PageStep; }
    void SetPageStep(std::int32_t value) { FRange.PageStep = value; }
    bool Wrap() const { return FRange.Wrap; }
    void SetWrap(bool value) { FRange.Wrap = value; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;
    TNotifyEvent OnClick;

protected:
    std::int32_t Normalised(const std::int32_t &value) const override { return FRange.Range(Edit::Normalised(value)); }

    void keyPressEvent(QKeyEvent *event) override
    {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const int key = event->key();
        if (mods == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            StepBy(key == Qt::Key_Up);
            event->accept();
            return;
        }
        if ((mods == Qt::NoModifier || mods == Qt::ControlModifier) && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
            event->accept();
            if (this->ReadOnly())
                return;
            this->UpdateValue();
            const std::int32_t v = this->Value();
            if (mods == Qt::ControlModifier)
                this->ChangeValue(key == Qt::Key_PageUp ? FRange.MaxValue : FRange.MinValue);
            else
                this->ChangeValue(key == Qt::Key_PageUp ? FRange.PageUp(v) : FRange.PageDown(v));
            this->selectAll();
            return;
        }
        Edit::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        Edit::resizeEvent(event);
        PlaceButton();
    }

private:
    void StepBy(bool up)
    {
        if (this->ReadOnly()) {
            QApplication::beep();
            return;
        }
        this->UpdateValue();
        const std::int32_t v = this->Value();
        this->ChangeValue(up ? FRange.Up(v) : FRange.Down(v));
        if (this->hasFocus())
            this->selectAll();
        const TNotifyEvent &event = up ? OnUpClick : OnDownClick;
        if (event)
            event(this);
        if (OnClick)
            OnClick(this);
    }
    void SetRangeField(std::int32_t &field, std::int32_t value)
    {
        if (field == value)
            return;
        field = value;
        if (!this->Null())
            this->SetValue(this->FValue);
    }
    void PlaceButton()
    {
        const int w = FButton->width();
        const int h = std::min(17, this->height() - 2);
        FButton->setGeometry(this->width() - w - 1, (this->height() - h) / 2, w, h);
    }

    TKrvSpinRange FRange;
    TKrvSpinButton *FButton;
};

class TKrvSpinEdit : public TKrvSpinning<TKrvIntEdit> {
public:
    explicit TKrvSpinEdit(QWidget *parent = nullptr);
};

class TKrvLabeledSpinEdit : public TKrvLabeled<TKrvSpinEdit> {
public:
    using TKrvLabeled::TKrvLabeled;
};
