#pragma once
// The library's panel: a plain widget linked to a formatter and a UI control. It listens to both,
// repaints when either changes and drops a link when its component is freed.

#include "KrvWidgetsUICtrls.h"

#include <QWidget>

class TKrvFormatter;

class TKrvBasePanel : public QWidget, public IKrvComponent {
    Q_OBJECT
public:
    explicit TKrvBasePanel(QWidget *parent = nullptr);
    ~TKrvBasePanel() override;

    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    void SetUICtrl(TKrvUICtrl *value);
    QString Version() const { return KrvVersionText(); }

    void ComponentDestroyed(QObject *sender) override;
    void ComponentChanged(QObject *sender) override;
    QString ComponentVersion() const override { return Version(); }

protected:
    // A new formatter, a change of its settings or its going away; the base repaints.
    virtual void FormatterChanged() { update(); }
    // Likewise for the UI control.
    virtual void UICtrlChanged() { update(); }

private:
    TKrvNotifierLink<TKrvFormatter, TKrvBasePanel> FFormatter{this};
    TKrvNotifierLink<TKrvUICtrl, TKrvBasePanel> FUICtrl{this};
};
