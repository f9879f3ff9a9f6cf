/*
 * Paints a framed panel with an optional caption, and builds a radio group on top of it that keeps
 * one child TKrvGroupBtn per entry of FItems. Rebuild keeps FButtons at FItems' length and pushes
 * captions and check marks down; Arrange then places the buttons in columns, and it runs again on
 * every resize, column or UI control change. The selection lives only in FItemIndex (-1 is null)
 * and changes through Select. Clicks and keys on a button are handed back to the group. Between
 * BeginReading and EndReading the group only stores values, and EndReading rebuilds once.
 */
#include "KrvWidgetsGroupCtrls.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TKrvGroupBox::TKrvGroupBox(QWidget *parent)
    : QWidget(parent)
{
    resize(200, 100);
    setAttribute(Qt::WA_Hover);
}

TKrvGroupBox::~TKrvGroupBox() = default;

void TKrvGroupBox::SetUICtrl(TKrvUICtrl *value)
{
    // Repaint only when the link reports that it now points elsewhere.
    if (FUICtrl.Set(value))
        update();
}

void TKrvGroupBox::ComponentDestroyed(QObject *sender)
{
    // Forget drops the link when sender is the linked UI control, and only then asks for a
    // repaint.
    if (FUICtrl.Forget(sender))
        update();
}

void TKrvGroupBox::ComponentChanged(QObject *sender)
{
    // Change notices from any object other than the linked UI control are ignored.
    if (sender == FUICtrl)
        update();
}

void TKrvGroupBox::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    update();
}

void TKrvGroupBox::SetAlignCaption(TKrvAlignCaption value)
{
    if (value == FAlignCaption)
        return;
    FAlignCaption = value;
    update();
}

void TKrvGroupBox::SetCaption(const QString &value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    setAccessibleName(value);
    update();
}

void TKrvGroupBox::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    update();
}

QFont TKrvGroupBox::HeaderFont() const
{
    if (FUICtrl && FUICtrl->DrawSettings()->Active())
        return FUICtrl->DrawSettings()->HeaderFont();
    return QFont();
}

int TKrvGroupBox::CaptionHeight() const
{
    // Without a caption the height is 2, so the frame's top edge sits at h / 2 = 1.
    if (FCaption.isEmpty())
        return 2;
    return QFontMetrics(HeaderFont()).height();
}

void TKrvGroupBox::enterEvent(QEnterEvent *event)
{
    FMouseOver = true;
    update();
    QWidget::enterEvent(event);
}

void TKrvGroupBox::leaveEvent(QEvent *event)
{
    FMouseOver = false;
    update();
    QWidget::leaveEvent(event);
}

void TKrvGroupBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        update();
        // The repaint always happens, but OnEnabledChange is not fired while the box is loading.
        if (!FLoading)
            Fire(OnEnabledChange);
    }
    QWidget::changeEvent(event);
}

void TKrvGroupBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const TKrvDrawValues d = EffectiveDrawSettings(FUICtrl);
    const TKrvGroupFrameStyle style = d.GroupFrameStyle; // gfsRound without an active draw section
    const TKrvControlState state{isEnabled(), false, hasFocus(), FMouseOver};
    const bool colorActive = FUICtrl && FUICtrl->ColorSettings()->Active();
    // Without active colour settings the frame falls back to the system colours, chosen by whether
    // the box is enabled.
    const TColor frameColor = colorActive ? FUICtrl->ColorSettings()->FrameColor(state)
                                          : (isEnabled() ? clWindowFrame : clInactiveBorder);
    const TColor itemColor = isEnabled() ? clWindowText : clInactiveCaption;
    const QColor frame = ColorToQColor(frameColor, palette());
    const QColor back = ColorToQColor(FColor, palette());

    const int h = CaptionHeight();
    // The frame starts at half the caption height, so the caption band straddles its top edge:
    // with h = 16 the frame runs from y = 8 and is height() - 8 tall.
    const QRect frameRect(1, h / 2, width() - 1, height() - h / 2);
    // clNone or any other non-colour in FColor gives an invalid QColor, which leaves the
    // background unpainted just as Transparent does.
    if (!FTransparent && back.isValid()) {
        if (style == gfsRound) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(back);
            // The half-pixel inset puts the antialiased edge on pixel centres, so the fill stays
            // inside the widget.
            p.drawRoundedRect(QRectF(frameRect).adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
            p.setRenderHint(QPainter::Antialiasing, false);
        } else {
            p.fillRect(frameRect, back);
        }
    }
    p.setBrush(Qt::NoBrush);
    switch (style) {
    case gfsNormal: {
        // Etched: a shadow line with a highlight line one pixel down and right.
        const QRect r = frameRect.adjusted(0, 0, -2, -2);
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(r.translated(1, 1));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r);
        break;
    }
    case gfsSimple:
        if (frame.isValid()) {
            // A FrameSize of zero or less still draws a 1-pixel pen.
            p.setPen(QPen(frame, std::max(1, d.FrameSize)));
            p.drawRect(frameRect.adjusted(0, 0, -1, -1));
        }
        break;
    case gfsRound:
        if (frame.isValid()) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(frame);
            // The extra pixel off the right and bottom keeps the antialiased stroke inside the
            // widget.
            p.drawRoundedRect(QRectF(frameRect).adjusted(0.5, 0.5, -1.5, -1.5), 7.5, 7.5);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        break;
    case gfsNone:
        break;
    }
    if (FCaption.isEmpty())
        return;
    // The trailing space widens the band cleared behind the text, so the frame line stops short of
    // the last letter.
    const QString text = FCaption + u' ';
    p.setFont(HeaderFont());
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(text);
    int x = 14;
    if (FAlignCaption == acCaptionRight || layoutDirection() == Qt::RightToLeft)
        x = std::max(15, width() - 15 - w);
    const QRect captionRect(x, 0, w, h);
    if (!FTransparent && back.isValid())
        p.fillRect(captionRect, back);
    // A disabled caption stays legible on a dark window (see the check controls).
    const QColor pen = ColorToQColor(itemColor, palette());
    // FaintOn compares against the colour actually under the text: the box colour when it is
    // painted, else the palette's window colour.
    p.setPen(isEnabled() ? pen : FaintOn(pen, !FTransparent && back.isValid() ? back : palette().color(QPalette::Window)));
    p.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

TKrvGroupBtn::TKrvGroupBtn(TKrvRadioGroup *group, int tag)
    : TKrvRadioButton(group)
    , FGroup(group)
    , FTag(tag)
{
    // The group is the only focus stop, and its buttons paint on the group's own background.
    setFocusPolicy(Qt::NoFocus);
    SetTransparent(true);
    SetInGroupCtrl(true);
}

void TKrvGroupBtn::Clicked()
{
    // Tags are 1-based and group indices are 0-based, so tag 1 is item 0.
    FGroup->ButtonClicked(FTag - 1);
}

void TKrvGroupBtn::keyPressEvent(QKeyEvent *event)
{
    // The button's own key handling is skipped: every key goes to the group.
    FGroup->GroupKeyPress(event);
}

void TKrvGroupBtn::mousePressEvent(QMouseEvent *event)
{
    // A left press hands the focus to the group before the normal press handling runs.
    if (event->button() == Qt::LeftButton && isEnabled())
        FGroup->setFocus(Qt::MouseFocusReason);
    TKrvRadioButton::mousePressEvent(event);
}

TKrvControlState TKrvGroupBtn::ControlStateInGroup() const
{
    TKrvControlState st = ControlState();
    // Focused is recomputed: it is true only while the group has the focus and this button is the
    // group's FocusButtonIndex.
    st.Focused = FGroup->hasFocus() && FGroup->FocusButtonIndex() == FTag - 1;
    return st;
}

TColor TKrvGroupBtn::CaptionColor() const
{
    return FGroup->ItemCaptionColor(FTag - 1, ControlStateInGroup());
}

void TKrvGroupBtn::paintEvent(QPaintEvent *event)
{
    TKrvRadioButton::paintEvent(event);
    // The group holds the keyboard focus for its buttons; show it on the button that stands for it.
    if (!ControlStateInGroup().Focused || Caption().isEmpty())
        return;
    const TKrvDrawValues d = DrawValues();
    if (d.FocusPenStyle == psClear)
        return;
    QPainter p(this);
    // The focus rectangle hugs the caption text as drawn and is clipped to the widget's rectangle.
    QRect drawn = p.fontMetrics().boundingRect(CaptionRect(), Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                               Caption());
    QPen pen(ColorToQColor(StateFrameColor(), palette()));
    pen.setStyle(KrvDraw::PenStyle(d.FocusPenStyle));
    p.setPen(pen);
    p.drawRect(drawn.adjusted(-1, 0, 0, -1).intersected(rect().adjusted(0, 0, -1, -1)));
}

TKrvRadioGroup::TKrvRadioGroup(QWidget *parent)
    : TKrvGroupBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

TKrvGroupBtn *TKrvRadioGroup::Button(int index) const
{
    // Out-of-range indices, -1 included, give nullptr, so Select can pass a null selection
    // straight through.
    if (index < 0 || index >= ButtonCount())
        return nullptr;
    return FButtons[static_cast<std::size_t>(index)];
}

int TKrvRadioGroup::FocusButtonIndex() const
{
    if (FButtons.empty())
        return -1;
    return FItemIndex >= 0 ? FItemIndex : 0;
}

void TKrvRadioGroup::SetItems(const QStringList &value)
{
    if (value == FItems)
        return;
    FItems = value;
    // While reading, only the list is stored; EndReading clamps the index and rebuilds.
    if (FReading)
        return;
    if (FItemIndex >= FItems.size())
        FItemIndex = static_cast<int>(FItems.size()) - 1;
    Rebuild();
}

void TKrvRadioGroup::SetColumns(int value)
{
    // A value of 0 becomes 1, which also keeps Arrange from dividing by zero.
    value = std::clamp(value, 1, MaxColumns);
    if (value == FColumns)
        return;
    FColumns = value;
    Arrange();
    update();
}

void TKrvRadioGroup::Select(int index)
{
    // With 3 items, 5 becomes 2 and -4 becomes -1.
    index = std::clamp(index, -1, static_cast<int>(FItems.size()) - 1);
    if (index == FItemIndex)
        return;
    const int old = FItemIndex;
    if (TKrvGroupBtn *b = Button(old))
        b->SetChecked(false);
    if (TKrvGroupBtn *b = Button(index))
        b->SetChecked(true);
    FItemIndex = index;
    // While loading, the buttons and the index change but no event is fired.
    if (Loading())
        return;
    Fire(OnStateChange);
    // OnNullChange fires only when the selection goes from null to an item or from an item to
    // null.
    if (old == -1 || index == -1)
        Fire(OnNullChange);
}

void TKrvRadioGroup::SetItemIndex(int value)
{
    if (FReading) {
        // The raw value is stored without clamping or touching the buttons; EndReading makes it
        // valid.
        FItemIndex = value;
        return;
    }
    Select(value);
}

void TKrvRadioGroup::SetNull(bool value)
{
    if (value)
        SetItemIndex(-1);
    else if (Null() && !FItems.isEmpty())
        SetItemIndex(0);
}

NullableInteger TKrvRadioGroup::AsNullable() const
{
    if (Null())
        return nullptr;
    return NullableInteger(FItemIndex);
}

void TKrvRadioGroup::SetAsNullable(const NullableInteger &value)
{
    SetItemIndex(value.IsNull() ? -1 : value.Value());
}

QVariant TKrvRadioGroup::AsVariant() const
{
    return Null() ? QVariant() : QVariant(FItemIndex);
}

void TKrvRadioGroup::SetAsVariant(const QVariant &value)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    // A null variant, or one that does not convert to an int, makes the group null.
    SetItemIndex(value.isNull() || !ok ? -1 : v);
}

void TKrvRadioGroup::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    FReadOnly = value;
    update();
    // The buttons never take the focus: their constructor sees to that.
    for (TKrvGroupBtn *b : FButtons)
        b->SetReadOnly(value);
    if (!Loading())
        Fire(OnReadOnlyChange);
}

void TKrvRadioGroup::EndReading()
{
    FReading = false;
    // A stored 7 with 3 items becomes 2, and -5 becomes -1.
    if (FItemIndex >= FItems.size())
        FItemIndex = static_cast<int>(FItems.size()) - 1;
    if (FItemIndex < -1)
        FItemIndex = -1;
    Rebuild();
}

void TKrvRadioGroup::SetUICtrl(TKrvUICtrl *value)
{
    TKrvGroupBox::SetUICtrl(value);
    // The buttons share the group's UI control, and the margins Arrange uses come from its draw
    // settings.
    for (TKrvGroupBtn *b : FButtons)
        b->SetUICtrl(value);
    Arrange();
}

void TKrvRadioGroup::ButtonClicked(int index)
{
    // Clicks and arrow keys change nothing while read-only.
    if (FReadOnly)
        return;
    const int previous = FItemIndex;
    // The selection is applied before OnBeforeChange is asked; a refusal selects the previous
    // index again, which fires OnStateChange a second time, and OnClick is not fired.
    Select(index);
    bool allow = true;
    if (OnBeforeChange)
        OnBeforeChange(this, index, allow);
    if (!allow) {
        Select(previous);
        return;
    }
    Fire(OnClick);
}

void TKrvRadioGroup::ApplyEnabled()
{
    for (int i = 0; i < ButtonCount(); ++i) {
        bool enabled = isEnabled();
        // OnItemEnabled is asked only while the group itself is enabled, and it can only turn an
        // item off.
        if (enabled && OnItemEnabled)
            OnItemEnabled(this, i, enabled);
        FButtons[static_cast<std::size_t>(i)]->setEnabled(enabled);
    }
}

void TKrvRadioGroup::Rebuild()
{
    while (ButtonCount() > FItems.size()) {
        delete FButtons.back();
        FButtons.pop_back();
    }
    while (ButtonCount() < FItems.size()) {
        // The tag is the button's 1-based position, while the object name uses the count before
        // the push: the first button gets tag 1 and the suffix _Item0.
        auto *b = new TKrvGroupBtn(this, ButtonCount() + 1);
        b->SetUICtrl(UICtrl());
        b->SetReadOnly(FReadOnly);
        b->setFont(font());
        b->setObjectName(objectName() + QStringLiteral("_Item%1").arg(ButtonCount()));
        FButtons.push_back(b);
        b->show();
    }
    ApplyEnabled();
    // Kept and new buttons alike get their caption and check mark again, so they match FItems and
    // FItemIndex after every rebuild.
    for (int i = 0; i < ButtonCount(); ++i) {
        TKrvGroupBtn *b = FButtons[static_cast<std::size_t>(i)];
        b->SetLoading(true);
        b->SetCaption(FItems[i]);
        b->SetChecked(i == FItemIndex);
        b->SetLoading(false);
    }
    Arrange();
    update();
}

void TKrvRadioGroup::Arrange()
{
    if (FButtons.empty())
        return;
    const TKrvDrawValues d = EffectiveDrawSettings(UICtrl());
    const int count = ButtonCount();
    // Items fill columns top to bottom: 5 items in 2 columns give 3 rows, items 0–2 in column 0
    // and 3–4 in column 1.
    const int rows = (count + FColumns - 1) / FColumns;
    const int columnWidth = (width() - 2 * d.GroupItemMargin) / FColumns;
    int freeHeight = 0;
    int top = 0;
    if (!Caption().isEmpty()) {
        const int textHeight = QFontMetrics(font()).height();
        freeHeight = height() - textHeight - 5;
        // The height left over from whole rows is split above and below: a free height of 101 over
        // 3 rows gives rows of 33 and 1 extra pixel at the top.
        top = d.GroupTopMargin + textHeight + (freeHeight % rows) / 2;
    } else {
        freeHeight = height() - 6;
        top = d.GroupTopMargin + (freeHeight % rows) / 2;
    }
    const int rowHeight = freeHeight / rows;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < count; ++i) {
        int column = i / rows;
        if (rtl)
            column = FColumns - 1 - column;
        const int row = i % rows;
        // Negative widths or heights on a very small group are clamped to 0.
        FButtons[static_cast<std::size_t>(i)]->setGeometry(d.GroupItemMargin + column * columnWidth + 2, row * rowHeight + top,
                                                           std::max(0, columnWidth), std::max(0, rowHeight));
    }
}

void TKrvRadioGroup::resizeEvent(QResizeEvent *event)
{
    TKrvGroupBox::resizeEvent(event);
    Arrange();
}

void TKrvRadioGroup::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        ApplyEnabled();
    else if (event->type() == QEvent::FontChange)
        for (TKrvGroupBtn *b : FButtons)
            b->setFont(font());
    TKrvGroupBox::changeEvent(event);
}

void TKrvRadioGroup::focusInEvent(QFocusEvent *event)
{
    // The index on entry is kept so that Escape can restore it; the buttons repaint so the focus
    // rectangle appears or goes away.
    FEnterValue = FItemIndex;
    for (TKrvGroupBtn *b : FButtons)
        b->update();
    TKrvGroupBox::focusInEvent(event);
}

void TKrvRadioGroup::focusOutEvent(QFocusEvent *event)
{
    for (TKrvGroupBtn *b : FButtons)
        b->update();
    TKrvGroupBox::focusOutEvent(event);
}

void TKrvRadioGroup::keyPressEvent(QKeyEvent *event)
{
    GroupKeyPress(event);
}

void TKrvRadioGroup::GroupKeyPress(QKeyEvent *event)
{
    const TKrvInputValues in = EffectiveInputSettings(UICtrl());
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Each shortcut needs the key without modifiers, Ctrl+N aside; the keypad flag is ignored so
    // the keypad Enter counts.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && in.EnterAsTab && mods == Qt::NoModifier) {
        focusNextChild();
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape && in.EscAsUndo && mods == Qt::NoModifier) {
        SetItemIndex(FEnterValue);
        event->accept();
        return;
    }
    if (key == Qt::Key_N && in.AllowKbdNull && mods == Qt::ControlModifier) {
        if (!FReadOnly)
            SetNull(true);
        // Ctrl+N is consumed even when the group is read-only.
        event->accept();
        return;
    }
    // Arrow keys step through the enabled items, as the platform's radio buttons do.
    const bool next = key == Qt::Key_Down || key == Qt::Key_Right;
    const bool previous = key == Qt::Key_Up || key == Qt::Key_Left;
    if ((next || previous) && mods == Qt::NoModifier && !FButtons.empty()) {
        // The step wraps around and skips disabled items, for at most one pass: from null, Down
        // picks item 0 and Up the last item. ButtonClicked applies read-only and OnBeforeChange,
        // and the key is consumed even when no item is enabled.
        int i = FItemIndex;
        for (int step = 0; step < ButtonCount(); ++step) {
            i = next ? (i + 1) % ButtonCount() : (i <= 0 ? ButtonCount() - 1 : i - 1);
            if (FButtons[static_cast<std::size_t>(i)]->isEnabled()) {
                ButtonClicked(i);
                break;
            }
        }
        event->accept();
        return;
    }
    // Space only selects the first item from the null state.
    if (key == Qt::Key_Space && mods == Qt::NoModifier && Null() && !FButtons.empty()) {
        ButtonClicked(0);
        event->accept();
        return;
    }
    TKrvGroupBox::keyPressEvent(event);
}

TColor TKrvRadioGroup::ItemCaptionColor(int index, const TKrvControlState &state) const
{
    if (OnItemColor) {
        TColor normal = clDefault;
        TColor readOnly = clDefault;
        TColor focus = clDefault;
        OnItemColor(const_cast<TKrvRadioGroup *>(this), index, normal, readOnly, focus);
        TColor chosen = clDefault;
        // Read-only wins over focus, and a colour left at clDefault falls through to the colour
        // settings, then to the system colours.
        if (state.ReadOnly)
            chosen = readOnly;
        else if (state.Focused)
            chosen = focus;
        else
            chosen = normal;
        if (chosen != clDefault)
            return chosen;
    }
    if (UICtrl() && UICtrl()->ColorSettings()->Active())
        return UICtrl()->ColorSettings()->ItemColor(state);
    return state.Enabled ? clWindowText : clInactiveCaption;
}
