#pragma once
// The library's single-line edits. Every one holds a value of its own type behind the visible text
// (or the null state, shown as "<empty>" or the formatter's null text), shows and reads it through
// an optional formatter (KrvEditTexts), filters typed characters, follows the keyboard conventions
// and colours of an optional UI control, and checks its bounds when it is left.
//
// Leaving an edit whose text is no value of its type, or whose value its bounds refuse with a
// message, keeps the value it had when it got the focus, tells the user why (ShowEditMessage) and
// gives the focus back with the typed text still there to correct.
//
//   TKrvIntEdit e;
//   e.Bounds()->SetActive(true);              // 0 .. 100, values outside move to the limit
//   e.SetAsInteger(42);
//   e.SetNull(true);                          // shows "<empty>", AsInteger() reads 0
//
// TKrvEdit is the text edit; the numeric, date and duration edits are in KrvWidgetsEditsNumeric,
// KrvWidgetsEditsDate and KrvWidgetsEditsDuration, the spin edits in KrvWidgetsSpinEdits.

#include "KrvClasses.h"
#include "KrvClassesBounds.h"
#include "KrvEditTexts.h"
#include "KrvNullables.h"
#include "KrvWidgetsLabels.h"
#include "KrvWidgetsUICtrls.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <type_traits>

class TKrvFormatter;

// Shows a message of an edit to the user: by default a warning box over the edit's window. The
// program installs its own message box here; tests install a catcher. Returns the hook replaced;
// an empty hook restores the default.
using TKrvEditMessageHook = std::function<void(QWidget *edit, const QString &message)>;
TKrvEditMessageHook SetEditMessageHook(TKrvEditMessageHook hook);
void ShowEditMessage(QWidget *edit, const QString &message);

class TKrvBaseEdit : public QLineEdit, public IKrvComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvBaseEdit(QWidget *parent = nullptr);
    ~TKrvBaseEdit() override;

    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    void SetUICtrl(TKrvUICtrl *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    bool Null() const { return FNull; }
    // Entering or leaving the null state: stored, a writable control marked modified, redisplayed
    // and reported by OnNullChange.
    void SetNull(bool value)
    {
        ChangeNull(value, true);
        TakeAsEnterState();
    }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // The background without an active colour section.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The background in use now.
    TColor ColorShowing() const { return FColorShowing; }
    bool WantEnter() const { return FWantEnter; }
    void SetWantEnter(bool value) { FWantEnter = value; }
    bool WantEsc() const { return FWantEsc; }
    void SetWantEsc(bool value) { FWantEsc = value; }
    // While set, setters store without firing events (the state of a form being read).
    bool Loading() const { return FLoading; }
    void SetLoading(bool value) { FLoading = value; }
    bool MouseOver() const { return FMouseOver; }
    // -1, 0 or 1 for the numeric edits; 0 for the others.
    int Sign() const { return FSign; }

    // The visible text, or empty while null. Writing a different text (or any text into a null
    // control) leaves the null state and reads the text into the value.
    QString Text() const;
    void SetText(const QString &value);
    QString AsString() const { return Text(); }
    void SetAsString(const QString &value) { SetText(value); }
    // The value as a variant; an invalid variant while null. Writing an invalid variant sets null.
    virtual QVariant AsVariant() const;
    virtual void SetAsVariant(const QVariant &value);

    // Shows the null text or the value.
    void DisplayText();
    // Reads the visible text into the value. Text that does not read leaves the value alone.
    void UpdateValue();
    // The null state with an empty text.
    void Clear();
    // The leaving logic: reads the text, checks the bounds, redisplays. False when the text was
    // refused; the user has then been told why and the value is the one held on entering.
    bool DoExit();

    // What the null state shows.
    QString NullText() const;

    TNotifyEvent OnNullChange;
    TNotifyEvent OnReadOnlyChange;
    TNotifyEvent OnEnabledChange;
    TNotifyEvent OnSignChange;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void ComponentDestroyed(QObject *sender) override;
    void ComponentChanged(QObject *sender) override;
    QString ComponentVersion() const override { return KrvVersionText(); }

protected:
    // Is a typed character allowed.
    virtual bool AcceptChar(QChar c) const
    {
        (void)c;
        return true;
    }
    // The value into FStrValue.
    virtual void ValueToText() {}
    // FStrValue into the value; text that does not read leaves the value alone.
    virtual void TextToValue() {}
    // What leaving makes of the text; False with a message refuses it.
    virtual bool ReadLeavingText(QString &message);
    // The value and null state on entering, and back to them.
    virtual void SaveEnterValue() {}
    virtual void RestoreEnterValue() {}
    // "-" typed with NegativeToggle (numeric edits only).
    virtual bool AllowsNegativeToggle() const { return false; }
    virtual void NegateValue() {}
    // Regroups the digits after a digit key with AutoThousands (numeric edits only).
    virtual void RegroupThousands() {}
    // A change of the formatter link (the bounds follow it).
    virtual void FormatterChanged() {}

    // Handles a typed key by the keyboard conventions; True when the key is consumed.
    virtual bool FilterKey(QKeyEvent *event);
    void UpdateColor();
    void SignChanged(int newSign);
    // Stores the null flag; reports and (with display) redisplays a real change.
    void ChangeNull(bool value, bool display);
    TKrvInputValues InputSettings() const { return EffectiveInputSettings(FUICtrl); }
    // The decimal separator typed values use.
    virtual QChar DecimalSeparator() const;
    void SetVisibleText(const QString &text);
    // A value or state set by the program while the control has the focus is what Esc returns to
    // and what a refused text falls back on.
    void TakeAsEnterState();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

    QString FStrValue;
    QString FEnterText;
    bool FNumeric = false;

private:
    void TextWasEdited(const QString &text);
    void TextWasChanged();

    TKrvNotifierLink<TKrvFormatter, TKrvBaseEdit> FFormatter{this};
    TKrvNotifierLink<TKrvUICtrl, TKrvBaseEdit> FUICtrl{this};
    bool FNull = false;
    bool FMouseOver = false;
    bool FReadOnly = false;
    TColor FColor = clWindow;
    TColor FColorShowing = clWindow;
    bool FStoreValue = true;
    bool FWantEnter = false;
    bool FWantEsc = false;
    bool FLoading = false;
    bool FDisplaying = false;
    bool FExiting = false;
    bool FAwayInOtherWindow = false;
    int FSign = 0;
    int FPrevSign = 0;
};

// The text edit. Its value is its text; leaving trims it.
class TKrvEdit : public TKrvBaseEdit {
    Q_OBJECT
public:
    explicit TKrvEdit(QWidget *parent = nullptr);

    bool TrimTrailing() const { return FTrimTrailing; }
    void SetTrimTrailing(bool value) { FTrimTrailing = value; }
    bool TrimLeading() const { return FTrimLeading; }
    void SetTrimLeading(bool value) { FTrimLeading = value; }
    // Only digits are typed.
    bool NumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool value) { FNumbersOnly = value; }
    // A character shown for every one typed; the null character shows the text.
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar value);

    QVariant AsVariant() const override;

protected:
    bool AcceptChar(QChar c) const override;
    void ValueToText() override {}
    void TextToValue() override {}
    bool ReadLeavingText(QString &message) override;

private:
    bool FTrimTrailing = true;
    bool FTrimLeading = false;
    bool FNumbersOnly = false;
    QChar FPasswordChar;
};

// An edit holding a value of type T, with the null state, the enter value and the leaving check.
// The concrete edits supply the conversions and the bounds.
template <typename T>
class TKrvValueEdit : public TKrvBaseEdit {
public:
    using TValue = T;

    // Nothing happens for the value held by a control that is not null; otherwise the value is
    // stored (made valid for the control first), the null state left and the text redisplayed.
    void SetValue(const T &value)
    {
        ChangeValue(value);
        TakeAsEnterState();
    }
    // The type's zero while null.
    T Value() const { return Null() ? Zero() : FValue; }

    Nullable<T> AsNullable() const { return Null() ? Nullable<T>() : Nullable<T>(FValue); }
    void SetAsNullable(const Nullable<T> &value)
    {
        if (value.IsNull())
            SetNull(true);
        else
            SetValue(value.Value());
    }
    QVariant AsVariant() const override { return Null() ? QVariant() : QVariant::fromValue(FValue); }
    void SetAsVariant(const QVariant &value) override
    {
        if (!value.isValid() || value.isNull()) {
            SetNull(true);
            return;
        }
        if constexpr (std::is_same_v<T, long double>) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (ok)
                SetValue(d);
        } else if (value.canConvert<T>()) {
            SetValue(value.value<T>());
        }
    }

protected:
    explicit TKrvValueEdit(QWidget *parent, const T &initial)
        : TKrvBaseEdit(parent), FValue(initial), FEnterValue(initial)
    {
    }

    // SetValue for what the user does with keys and buttons: Esc still returns to the value held on
    // entering.
    void ChangeValue(const T &value)
    {
        const T v = Normalised(value);
        if (!Null() && SameValue(v, FValue))
            return;
        FValue = v;
        ChangeNull(false, false);
        SignChanged(ValueSign(FValue));
        DisplayText();
    }

    // Value to text and text to value, without the null state.
    virtual QString Format(const T &value) const = 0;
    virtual bool Read(const QString &text, T &value) const = 0;
    // The bounds check of leaving (True when acceptable or not active); may move the value.
    virtual bool CheckBounds(T &value) const
    {
        (void)value;
        return true;
    }
    virtual bool SameValue(const T &a, const T &b) const { return a == b; }
    virtual T Normalised(const T &value) const { return value; }
    virtual int ValueSign(const T &value) const
    {
        (void)value;
        return 0;
    }
    // Whether leaving with the text the value shows keeps the value (which may be more precise).
    virtual bool KeepSameText() const { return true; }
    // The value of the type that counts as zero.
    virtual T Zero() const { return T{}; }
    // The zero value when it shows as the empty text, so that an empty text reads as zero.
    std::optional<T> EmptyValue() const
    {
        const T zero = Zero();
        return Format(zero).isEmpty() ? std::optional<T>(zero) : std::nullopt;
    }

    void ValueToText() override { FStrValue = Format(FValue); }
    void TextToValue() override
    {
        T v{};
        if (!Read(FStrValue.trimmed(), v))
            return;
        FValue = Normalised(v);
        SignChanged(ValueSign(FValue));
    }
    bool ReadLeavingText(QString &message) override
    {
        const QString text = QLineEdit::text();
        if (Null() && text.trimmed() == NullText().trimmed())
            return true;
        const auto r = KrvEditTexts::ReadLeaving<T>(
            text, KeepSameText(), Null() ? QString() : Format(FValue), FValue, EmptyValue(),
            [this](const QString &t, T &v) { return Read(t, v); }, [this](T &v) { return CheckBounds(v); });
        switch (r.Kind) {
        case KrvEditTexts::TKrvLeaveReading<T>::lrNull:
            ChangeNull(true, false);
            return true;
        case KrvEditTexts::TKrvLeaveReading<T>::lrRefused:
            message = r.Message;
            return false;
        case KrvEditTexts::TKrvLeaveReading<T>::lrValue:
            break;
        }
        FValue = Normalised(r.Value);
        ChangeNull(false, false);
        SignChanged(ValueSign(FValue));
        return true;
    }
    void SaveEnterValue() override
    {
        FEnterValue = FValue;
        FEnterNull = Null();
    }
    void RestoreEnterValue() override
    {
        FValue = FEnterValue;
        ChangeNull(FEnterNull, false);
        SignChanged(ValueSign(FValue));
    }

    T FValue;

private:
    T FEnterValue;
    bool FEnterNull = false;
};

// The caption label of the labelled controls. It lies beside its control and follows it.
enum TKrvLabelPosition : std::uint8_t { lpAbove, lpBelow, lpLeft, lpRight };

class TKrvBoundLabel : public TKrvLabel {
    Q_OBJECT
public:
    explicit TKrvBoundLabel(QWidget *parent = nullptr);
};

// Places Label beside Control at Spacing pixels: above or below aligned by the label's horizontal
// alignment (mirrored right to left), left or right aligned by its vertical alignment.
void PlaceBoundLabel(QLabel *label, const QWidget *control, TKrvLabelPosition position, int spacing);

// A control with an EditLabel. The label is a sibling of the control (a child of the same parent)
// and moves whenever the control moves, resizes, changes parent or visibility.
template <typename Control>
class TKrvLabeled : public Control {
public:
    explicit TKrvLabeled(QWidget *parent = nullptr)
        : Control(parent), FLabel(new TKrvBoundLabel(parent))
    {
        FLabel->setBuddy(this);
        PlaceLabel();
    }
    ~TKrvLabeled() override
    {
        if (FLabel)
            delete FLabel.data();
    }

    TKrvBoundLabel *EditLabel() const { return FLabel; }
    TKrvLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TKrvLabelPosition value)
    {
        FLabelPosition = value;
        PlaceLabel();
    }
    int LabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(int value)
    {
        FLabelSpacing = value;
        PlaceLabel();
    }
    // The extent of control and label together.
    int LeftIncl() const { return std::min(this->x(), FLabel ? FLabel->x() : this->x()); }
    int TopIncl() const { return std::min(this->y(), FLabel ? FLabel->y() : this->y()); }
    int RightIncl() const
    {
        return std::max(this->x() + this->width(), FLabel ? FLabel->x() + FLabel->width() : 0);
    }
    int BottomIncl() const
    {
        return std::max(this->y() + this->height(), FLabel ? FLabel->y() + FLabel->height() : 0);
    }
    void PlaceLabel()
    {
        if (FLabel)
            PlaceBoundLabel(FLabel, this, FLabelPosition, FLabelSpacing);
    }

protected:
    void moveEvent(QMoveEvent *event) override
    {
        Control::moveEvent(event);
        PlaceLabel();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        Control::resizeEvent(event);
        PlaceLabel();
    }
    void changeEvent(QEvent *event) override
    {
        Control::changeEvent(event);
        if (FLabel && event->type() == QEvent::EnabledChange)
            FLabel->setEnabled(this->isEnabled());
    }
    bool event(QEvent *event) override
    {
        const bool result = Control::event(event);
        if (!FLabel)
            return result;
        switch (event->type()) {
        case QEvent::ParentChange:
            FLabel->setParent(this->parentWidget());
            FLabel->setVisible(this->isVisible());
            PlaceLabel();
            break;
        case QEvent::Show:
            FLabel->show();
            PlaceLabel();
            break;
        case QEvent::Hide:
            FLabel->hide();
            break;
        default:
            break;
        }
        return result;
    }

private:
    QPointer<TKrvBoundLabel> FLabel;
    TKrvLabelPosition FLabelPosition = lpAbove;
    int FLabelSpacing = 3;
};

class TKrvLabeledEdit : public TKrvLabeled<TKrvEdit> {
public:
    using TKrvLabeled::TKrvLabeled;
};
