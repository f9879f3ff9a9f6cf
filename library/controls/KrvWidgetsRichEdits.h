#pragma once
// The library's multi-line text control over QTextEdit, with the conventions of the single-line
// edits: a null state shown by its null text, a read-only state, the UI control's state colours and
// keyboard conventions (Enter as Tab, Esc as undo, Ctrl+N for null, arrows as Tab). TKrvRichEdit
// adds trimming on leaving and web addresses found in its text, underlined and opened on a click.
//
//   TKrvRichEdit viewer(page);
//   viewer.SetReadOnly(true);
//   viewer.SetText(whatsNew);                    // "see https://example.com" shows a link
//   viewer.OnURLClick = [](QObject *, const QString &url) { … };  // else the browser opens it

#include "KrvNullables.h"
#include "KrvWidgetsUICtrls.h"

#include <QStringList>
#include <QTextEdit>
#include <QVariant>
#include <functional>
#include <vector>

class TKrvFormatter;

class TKrvBaseRichEdit : public QTextEdit, public IKrvComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvBaseRichEdit(QWidget *parent = nullptr);
    ~TKrvBaseRichEdit() override;

    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    void SetUICtrl(TKrvUICtrl *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    int Right() const { return x() + width(); }
    void SetRight(int value) { move(value - width(), y()); }
    int Bottom() const { return y() + height(); }
    void SetBottom(int value) { move(x(), value - height()); }
    QString Version() const { return KrvVersionText(); }

    bool Null() const { return FNull; }
    void SetNull(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The background in the present state: the active colour section's, else Color.
    TColor ColorShowing() const;
    bool MouseOver() const { return FMouseOver; }

    // Empty while null. Writing leaves the null state.
    QString Text() const;
    void SetText(const QString &value);
    QString AsString() const { return Text(); }
    void SetAsString(const QString &value) { SetText(value); }
    // A null QVariant while null, else the text.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant &value);

    // Shows the null text while null, else the value.
    void DisplayText();
    // Takes the control's text as the value (not while null).
    void UpdateValue();
    // An empty text, not null.
    void Clear() { SetText(QString()); }
    // The text shown while null: the formatter's active null text, else "<empty>".
    QString NullText() const;

    TNotifyEvent OnNullChange;
    TNotifyEvent OnReadOnlyChange;
    TNotifyEvent OnEnabledChange;

    void ComponentDestroyed(QObject *sender) override;
    void ComponentChanged(QObject *sender) override;
    QString ComponentVersion() const override { return Version(); }

protected:
    // The value is about to be taken on leaving (neither null nor read-only).
    virtual void PrepareLeave() {}
    // Replaces the shown text without the user's edits being seen as such.
    void ShowPlainText(const QString &text);
    void Recolor();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;

private:
    // A user edit is about to replace the null text: start from an empty, non-null text.
    void LeaveNullForEdit();
    void Fire(const TNotifyEvent &event)
    {
        if (event)
            event(this);
    }

    TKrvNotifierLink<TKrvFormatter, TKrvBaseRichEdit> FFormatter{this};
    TKrvNotifierLink<TKrvUICtrl, TKrvBaseRichEdit> FUICtrl{this};
    bool FNull = false;
    QString FEnterText;
    bool FMouseOver = false;
    bool FReadOnly = false;
    TColor FColor = clWindow;
    bool FStoreValue = true;
    QString FStrValue;
    bool FShowing = false;
};

// A web address found in a text: its character range and the address as written.
struct TKrvTextLink {
    int Start = 0;
    int Length = 0;
    QString Url;
};
// The addresses in text: "scheme://…" for http, https and ftp, "mailto:…" and "www.…"; a
// closing punctuation mark or bracket is not taken as part of an address.
std::vector<TKrvTextLink> FindTextLinks(const QString &text);

class TKrvRichEdit : public TKrvBaseRichEdit {
    Q_OBJECT
public:
    using TURLClickEvent = std::function<void(QObject *sender, const QString &url)>;

    explicit TKrvRichEdit(QWidget *parent = nullptr);

    bool TrimTrailing() const { return FTrimTrailing; }
    void SetTrimTrailing(bool value) { FTrimTrailing = value; }
    bool TrimLeading() const { return FTrimLeading; }
    void SetTrimLeading(bool value) { FTrimLeading = value; }
    NullableString AsNullable() const;
    void SetAsNullable(const NullableString &value);
    QStringList Lines() const;
    void SetLines(const QStringList &value) { SetText(value.join(u'\n')); }
    bool IsTextStored() const { return StoreValue(); }

    // The addresses found in the text shown.
    const std::vector<TKrvTextLink> &Links() const { return FLinks; }
    // The address at a character position, or null.
    const TKrvTextLink *LinkAt(int position) const;
    // What a click on link does: select it, then the handler or the desktop's default action.
    void ClickLink(const TKrvTextLink &link);

    TURLClickEvent OnURLClick;

protected:
    void PrepareLeave() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void FindLinks();

    bool FTrimTrailing = true;
    bool FTrimLeading = false;
    std::vector<TKrvTextLink> FLinks;
};
