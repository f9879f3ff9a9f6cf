#pragma once
// The library's own check box: three states (unchecked, checked, null), drawn with the UI
// control's metrics and state colours, with its keyboard conventions (Enter as Tab, Esc as undo,
// Ctrl+N for null).
//
// TKrvCustomCheckControl is the ground it shares with the radio button: caption, alignment,
// read-only state, hot tracking, the frame and caption drawing and the UI control link.

#include "KrvNullables.h"
#include "KrvWidgetsUICtrls.h"

#include <QWidget>
#include <functional>

enum TKrvAlignCaption : std::uint8_t { acCaptionLeft, acCaptionRight };

class TKrvCustomCheckControl : public QWidget, public IKrvComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    // Sender, ReadOnly, HasFocus, var FontColor; clDefault keeps the colour.
    using TGetCaptionColorEvent = std::function<void(QObject *sender, bool readOnly, bool hasFocus, TColor &fontColor)>;

    explicit TKrvCustomCheckControl(QWidget *parent = nullptr);
    ~TKrvCustomCheckControl() override;

    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    void SetUICtrl(TKrvUICtrl *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    TKrvAlignCaption AlignCaption() const { return FAlignCaption; }
    void SetAlignCaption(TKrvAlignCaption value);
    bool ReadOnly() const { return FReadOnly; }
    virtual void SetReadOnly(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    QString Caption() const { return FCaption; }
    // "&" marks the accelerator letter ("&&" is a literal ampersand).
    void SetCaption(const QString &value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // Edges; setting one moves the control.
    int Right() const { return x() + width(); }
    void SetRight(int value) { move(value - width(), y()); }
    int Bottom() const { return y() + height(); }
    void SetBottom(int value) { move(x(), value - height()); }
    bool InGroupCtrl() const { return FInGroupCtrl; }
    void SetInGroupCtrl(bool value);
    bool MouseOver() const { return FMouseOver; }
    // While set, setters store without firing events (the state of a form being read).
    bool Loading() const { return FLoading; }
    void SetLoading(bool value) { FLoading = value; }
    QString Version() const { return KrvVersionText(); }

    // The rectangle of the box, for drawing and for tests of the layout.
    QRect BoxRect() const;
    QRect CaptionRect() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnReadOnlyChange;
    TNotifyEvent OnEnabledChange;
    TGetCaptionColorEvent OnGetCaptionColor;

    void ComponentDestroyed(QObject *sender) override;
    void ComponentChanged(QObject *sender) override;
    QString ComponentVersion() const override { return Version(); }

    // The box, the gap and the caption on one line (at least the default 20 pixels high), so that a
    // layout gives the control room for what it shows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

    // The box with its mark, in the box rectangle.
    virtual void PaintBox(QPainter &painter, const QRect &box) = 0;
    // The caption's accelerator was pressed.
    virtual void AcceleratorPressed() {}
    // The caption colour: the item colour of the state, or (in a group) what the group says.
    virtual TColor CaptionColor() const;

    TKrvControlState ControlState() const;
    const TKrvColorSection *ActiveColorSection() const;
    TKrvDrawValues DrawValues() const;
    TColor StateBackgroundColor() const;
    TColor StateFrameColor() const;
    TColor StateMarkColor() const;
    void Fire(const TNotifyEvent &event)
    {
        if (event)
            event(this);
    }

private:
    void UpdateAccelerator();

    TKrvNotifierLink<TKrvUICtrl, TKrvCustomCheckControl> FUICtrl{this};
    bool FStoreValue = true;
    bool FMouseOver = false;
    bool FReadOnly = false;
    TKrvAlignCaption FAlignCaption = acCaptionRight;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FInGroupCtrl = false;
    bool FLoading = false;
    QString FCaption;
    TColor FColor = clWindow;
    int FShortcutId = 0;
};

class TKrvBaseCheckBox : public TKrvCustomCheckControl {
    Q_OBJECT
public:
    explicit TKrvBaseCheckBox(QWidget *parent = nullptr);

    Qt::CheckState State() const { return FState; }
    void SetState(Qt::CheckState value);
    bool Checked() const { return FState == Qt::Checked; }
    void SetChecked(bool value);
    bool Null() const { return FState == Qt::PartiallyChecked; }
    void SetNull(bool value);
    NullableBoolean AsNullable() const;
    void SetAsNullable(const NullableBoolean &value);
    // Unchecked → checked, checked → unchecked, null → checked.
    void Toggle();

    TNotifyEvent OnNullChange;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void PaintBox(QPainter &painter, const QRect &box) override;
    void AcceleratorPressed() override;

private:
    Qt::CheckState FState = Qt::Unchecked;
    Qt::CheckState FEnterValue = Qt::Unchecked;
    bool FPressed = false;
};

class TKrvCheckBox : public TKrvBaseCheckBox {
    Q_OBJECT
public:
    explicit TKrvCheckBox(QWidget *parent = nullptr) : TKrvBaseCheckBox(parent) {}
};

// Drawing helpers shared by the library's check controls and group boxes.
namespace KrvDraw {
// A frame of the given style, Size pixels wide, inside Rect.
void Frame(QPainter &painter, const QRect &rect, TKrvFrameStyle style, int size, const QColor &color);
Qt::PenStyle PenStyle(TKrvPenStyle style);
} // namespace KrvDraw
