#pragma once
// Group boxes and radio groups drawn with the UI control's metrics.
//
// A radio group holds captions laid out in columns, filled column by column, and a null state
// (ItemIndex -1). Its buttons never take the keyboard focus themselves: the group is the one
// focus stop, and the button that would hold the focus (the selected one, else the first) is drawn
// focused while the group has it. Keys reach the group directly.

#include "KrvWidgetsRadioButtons.h"

#include <QStringList>
#include <QVariant>
#include <vector>

class TKrvGroupBox : public QWidget, public IKrvComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvGroupBox(QWidget *parent = nullptr);
    ~TKrvGroupBox() override;

    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    virtual void SetUICtrl(TKrvUICtrl *value);
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    TKrvAlignCaption AlignCaption() const { return FAlignCaption; }
    void SetAlignCaption(TKrvAlignCaption value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool MouseOver() const { return FMouseOver; }
    bool Loading() const { return FLoading; }
    void SetLoading(bool value) { FLoading = value; }

    // The caption's text height (2 without a caption), where the frame's top runs through.
    int CaptionHeight() const;

    TNotifyEvent OnEnabledChange;

    void ComponentDestroyed(QObject *sender) override;
    void ComponentChanged(QObject *sender) override;
    QString ComponentVersion() const override { return KrvVersionText(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    QFont HeaderFont() const;
    void Fire(const TNotifyEvent &event)
    {
        if (event)
            event(this);
    }

private:
    TKrvNotifierLink<TKrvUICtrl, TKrvGroupBox> FUICtrl{this};
    bool FTransparent = false;
    bool FMouseOver = false;
    bool FLoading = false;
    TKrvAlignCaption FAlignCaption = acCaptionLeft;
    QString FCaption;
    TColor FColor = clBtnFace;
};

class TKrvRadioGroup;

// One item of a radio group: owned by it, its 1-based position as tag, no focus of its own.
class TKrvGroupBtn : public TKrvRadioButton {
    Q_OBJECT
public:
    TKrvGroupBtn(TKrvRadioGroup *group, int tag);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

protected:
    void Clicked() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    TColor CaptionColor() const override;
    TKrvControlState ControlStateInGroup() const;
    void paintEvent(QPaintEvent *event) override;

private:
    TKrvRadioGroup *FGroup;
    int FTag;
};

class TKrvRadioGroup : public TKrvGroupBox {
    Q_OBJECT
public:
    static constexpr int MaxColumns = 16;
    // Sender, NewItemIndex, var AllowChange.
    using TBeforeChangeEvent = std::function<void(QObject *sender, int newItemIndex, bool &allowChange)>;
    // Sender, ItemIndex (0-based), var Enabled.
    using TItemEnabledEvent = std::function<void(QObject *sender, int itemIndex, bool &enabled)>;
    // Sender, ItemIndex (0-based), var NormalColor, var ReadOnlyColor, var FocusColor.
    using TItemColorEvent = std::function<void(QObject *sender, int itemIndex, TColor &normal, TColor &readOnly, TColor &focus)>;

    explicit TKrvRadioGroup(QWidget *parent = nullptr);

    QStringList Items() const { return FItems; }
    void SetItems(const QStringList &value);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    bool Null() const { return FItemIndex == -1; }
    void SetNull(bool value);
    NullableInteger AsNullable() const;
    void SetAsNullable(const NullableInteger &value);
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant &value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // True while a form is being read: ItemIndex only stores, items do not rebuild.
    bool Reading() const { return FReading; }
    void BeginReading() { FReading = true; }
    // The end of reading rebuilds once.
    void EndReading();

    void SetUICtrl(TKrvUICtrl *value) override;

    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TKrvGroupBtn *Button(int index) const;
    // The button drawn as holding the focus while the group has it: the selected one, else the first.
    int FocusButtonIndex() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnNullChange;
    TNotifyEvent OnReadOnlyChange;
    TBeforeChangeEvent OnBeforeChange;
    TItemEnabledEvent OnItemEnabled;
    TItemColorEvent OnItemColor;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TKrvGroupBtn;
    // A click (or arrow key) on button index: select it, then let OnBeforeChange refuse.
    void ButtonClicked(int index);
    void GroupKeyPress(QKeyEvent *event);
    TColor ItemCaptionColor(int index, const TKrvControlState &state) const;
    void Rebuild();
    void Arrange();
    void ApplyEnabled();
    void Select(int index);

    QStringList FItems;
    int FItemIndex = -1;
    int FColumns = 1;
    int FEnterValue = -1;
    bool FReading = false;
    bool FReadOnly = false;
    std::vector<TKrvGroupBtn *> FButtons;
};
